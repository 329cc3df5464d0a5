// The position summary's close-outs: the selected or every listed position
// (or its longs, shorts, calls or puts) closed at market, on close or at
// the default price, whole or by a percentage, after one question.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/QuoteFields.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "Platform/Gui/CommCtrl.h"

#include <unordered_map>

namespace {

// A close-out command: which rows, the kind, and how.
struct CloseOutCommand {
    UINT id;
    bool all; // every listed row, else the selected ones
    UINT kind;
    int percent;
    bool atClose;
    bool defaultPrice;
};
constexpr CloseOutCommand CloseOutCommands[] = {
    {33122, false, CPositionSummaryView::CloseKindAll, 100, false, false},
    {33124, false, CPositionSummaryView::CloseKindAll, 75, false, false},
    {33126, false, CPositionSummaryView::CloseKindAll, 50, false, false},
    {33128, false, CPositionSummaryView::CloseKindAll, 25, false, false},
    {33275, false, CPositionSummaryView::CloseKindAll, 100, true, false},
    {33337, false, CPositionSummaryView::CloseKindAll, 100, false, true},
    {33139, true, CPositionSummaryView::CloseKindAll, 100, false, false},
    {33142, true, CPositionSummaryView::CloseKindLongs, 100, false, false},
    {33159, true, CPositionSummaryView::CloseKindShorts, 100, false, false},
    {33319, true, CPositionSummaryView::CloseKindCalls, 100, false, false},
    {33320, true, CPositionSummaryView::CloseKindPuts, 100, false, false},
    {33276, true, CPositionSummaryView::CloseKindAll, 100, true, false},
    {33338, true, CPositionSummaryView::CloseKindAll, 100, false, true},
};

const CloseOutCommand* FindCloseOut(UINT id)
{
    for (const CloseOutCommand& command : CloseOutCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

CString Loaded(UINT id, LPCTSTR english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

// The kind's text and the cache's selection; false for another kind.
bool KindOf(UINT kind, CString& text, int& selection)
{
    switch (kind) {
    case CPositionSummaryView::CloseKindAll: text = _T(" "); selection = 19; return true;
    case CPositionSummaryView::CloseKindLongs: text = Loaded(6474, _T(" LONG ")); selection = 20; return true;
    case CPositionSummaryView::CloseKindShorts: text = Loaded(2978, _T(" SHORT ")); selection = 21; return true;
    case CPositionSummaryView::CloseKindCalls: text = Loaded(6475, _T(" CALL ")); selection = 59; return true;
    case CPositionSummaryView::CloseKindPuts: text = Loaded(6476, _T(" PUT ")); selection = 58; return true;
    default: text.Empty(); selection = 0; return false;
    }
}

} // namespace

BOOL CPositionSummaryView::OnCloseOut(UINT id)
{
    const CloseOutCommand* command = FindCloseOut(id);
    CGlobal* global = CGlobal::Instance();
    if (command == nullptr || global == nullptr)
        return TRUE;
    // Accelerators and hot keys reach here without the menu's test.
    if (!IsCloseOutEnabled(id))
        return TRUE;
    if (command->all)
        SelectAllRows();
    CloseOutRows(command->kind, command->percent, command->atClose, command->defaultPrice);
    return TRUE;
}

bool CPositionSummaryView::IsCloseOutEnabled(UINT id) const
{
    const CloseOutCommand* command = FindCloseOut(id);
    const CGlobal* global = CGlobal::Instance();
    if (command == nullptr || global == nullptr)
        return false;
    if (command->all)
        return !global->IsStationTypeS() && m_tab != 1;
    if (GetSafeHwnd() == nullptr || m_tab == 1)
        return false;
    CListCtrl& list = GetListCtrl();
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) {
        const CPosRow* row = RowAt(i);
        if (row != nullptr && row->Item != nullptr && !row->Item->Sym.IsEmpty() && !IsSpreadContext(row))
            return true;
    }
    return false;
}

void CPositionSummaryView::OnUpdateCloseOut(CCmdUI* pCmdUI) { pCmdUI->Enable(IsCloseOutEnabled(pCmdUI->m_nID)); }

void CPositionSummaryView::SelectAllRows()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CPositionSummaryView::CloseOutRows(UINT kind, int percent, bool atClose, bool defaultPrice)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || GetSafeHwnd() == nullptr)
        return;
    CString kindText;
    int selection = 0;
    const bool known = KindOf(kind, kindText, selection);
    CString percentText;
    if (percent != 100)
        percentText.Format(_T(" (%d%%)"), percent);
    CString question, caption;
    question.Format(Loaded(6477, _T("Are you sure you want to cover all of the%spositions%s for the selected positions?")),
                    kindText.GetString(), percentText.GetString());
    caption.Format(Loaded(6478, _T("Cover All%sPositions Confirmation")), kindText.GetString());
    caption += percentText;
    if (global->Settings.MultiCoverConfirm) {
        const int answer = ShowAppMessageBox(this, question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        if ((answer & 0xFFFF) != IDYES)
            return;
    }
    if (!known)
        return;

    // Each order's check may show boxes, during which rows can change or
    // go: the rows are named by their keys first and looked up again.
    std::unordered_map<const CPosRow*, CPosRowKey> keys;
    for (const auto& [key, row] : m_rowMap)
        keys.emplace(row, key);
    std::vector<CPosRowKey> chosen;
    CListCtrl& list = GetListCtrl();
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        if (const auto found = keys.find(RowAt(i)); found != keys.end())
            chosen.push_back(found->second);

    CClosePosParams request;
    for (const CPosRowKey& key : chosen) {
        const CPosRow* row = FindRow(key);
        if (row == nullptr || row->Item == nullptr || row->Item->Position == 0 || row->QuoteRecord == nullptr
            || IsFlaggedPosition(row) || (defaultPrice && row->Item->Instrument != 'E'))
            continue;
        const CPositionItemEx& item = *row->Item;
        const CQuoteInfo& quote = *row->QuoteRecord;
        request.Instrument = item.Instrument;
        request.PutCall = static_cast<char>(qel::quote::PutCall(quote));
        request.Symbol = item.Sym;
        request.Account = item.Acct;
        request.Tif = _T("DAY");
        request.Percent = percent;
        request.AtClose = atClose;
        request.DefaultPrice = defaultPrice;
        CString dest = global->GetQuoteInfoText(CString(item.Sym));
        if (dest.IsEmpty())
            dest = GetDefaultCloseDest(quote);
        request.Dest = dest;
        global->Cache.ForEachAccountPosition(request, selection, m_frame, _T("PosSum"));
    }
}
