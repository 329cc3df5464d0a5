/*
 * Closes out the positions of a list's selected rows after one confirmation for the whole batch.
 * FindPsCloseOut turns a command id into its table entry. CloseOutRows asks through
 * ConfirmPsCloseOut, notes the keys of the selected rows, then passes each row that is still found
 * and not barred to SendPsCloseOut. That function fills a CClosePosParams from the row's position
 * and quote records and hands it to the cache's ForEachAccountPosition, so both records must be
 * present.
 */
#include "FrontEnd/Manager/trading/positions/PsCloseOuts.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ClosePosParams.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/trading/positions/PsRowCommands.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"

#include <vector>

namespace {

// The ids must stay unique, because FindPsCloseOut returns the first match. Only entries of kind
// All have a percentage below 100.
constexpr CPsCloseOut Commands[] = {
    {33122, false, CPsCloseOut::All, 100, false, false},   {33124, false, CPsCloseOut::All, 75, false, false},
    {33126, false, CPsCloseOut::All, 50, false, false},    {33128, false, CPsCloseOut::All, 25, false, false},
    {33275, false, CPsCloseOut::All, 100, true, false},    {33337, false, CPsCloseOut::All, 100, false, true},
    {33139, true, CPsCloseOut::All, 100, false, false},    {33142, true, CPsCloseOut::Longs, 100, false, false},
    {33159, true, CPsCloseOut::Shorts, 100, false, false}, {33319, true, CPsCloseOut::Calls, 100, false, false},
    {33320, true, CPsCloseOut::Puts, 100, false, false},   {33276, true, CPsCloseOut::All, 100, true, false},
    {33338, true, CPsCloseOut::All, 100, false, true},
};

// The English text is used only when the resource gives an empty one. Where the text is a format,
// both versions must take the same arguments in the same order.
CString Loaded(UINT id, LPCTSTR english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

// Each text brings its own surrounding spaces because the formats set %s directly against the
// neighbouring words: "the%spositions" becomes "the LONG positions", and for All the single space
// gives "the positions".
CString KindText(UINT kind)
{
    switch (kind) {
    case CPsCloseOut::All: return _T(" ");
    case CPsCloseOut::Longs: return Loaded(6474, _T(" LONG "));
    case CPsCloseOut::Shorts: return Loaded(2978, _T(" SHORT "));
    case CPsCloseOut::Calls: return Loaded(6475, _T(" CALL "));
    case CPsCloseOut::Puts: return Loaded(6476, _T(" PUT "));
    default: return CString();
    }
}

} // namespace

const CPsCloseOut* FindPsCloseOut(UINT id)
{
    for (const CPsCloseOut& command : Commands)
        if (command.Id == id)
            return &command;
    return nullptr;
}

// A result of 0 means an unknown kind; ConfirmPsCloseOut and SendPsCloseOut both refuse it.
int PsCloseOutSelection(UINT kind)
{
    switch (kind) {
    case CPsCloseOut::All: return CloseAll;
    case CPsCloseOut::Longs: return CloseLongs;
    case CPsCloseOut::Shorts: return CloseShorts;
    case CPsCloseOut::Calls: return CloseCalls;
    case CPsCloseOut::Puts: return ClosePuts;
    default: return 0;
    }
}

// For Longs at 50 percent, the English question reads "cover all of the LONG positions (50%) for
// the selected positions?" and the caption "Cover All LONG Positions Confirmation (50%)". At 100
// percent no figure is shown.
bool ConfirmPsCloseOut(CWnd* owner, UINT kind, int percent)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return false;
    const CString kindText = KindText(kind);
    CString percentText;
    if (percent != 100)
        percentText.Format(_T(" (%d%%)"), percent);
    CString question, caption;
    question.Format(Loaded(6477, _T("Are you sure you want to cover all of the%spositions%s for the selected positions?")),
                    kindText.GetString(), percentText.GetString());
    caption.Format(Loaded(6478, _T("Cover All%sPositions Confirmation")), kindText.GetString());
    caption += percentText;
    // With MultiCoverConfirm off no box appears, and the result depends on the kind alone.
    if (global->Settings.MultiCoverConfirm) {
        // No is the default button, so pressing Enter at once sends nothing.
        const int answer = ShowAppMessageBox(owner, question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        if ((answer & 0xFFFF) != IDYES)
            return false;
    }
    return PsCloseOutSelection(kind) != 0;
}

void SendPsCloseOut(const CPosRow& row, UINT kind, int percent, bool atClose, bool defaultPrice, CBaseFrame* frame)
{
    CGlobal* global = CGlobal::Instance();
    const int selection = PsCloseOutSelection(kind);
    // Rows without a position record, flat rows and rows without a quote record are skipped
    // silently. A default price request goes out only for the instrument 'E'.
    if (global == nullptr || selection == 0 || row.Item == nullptr || row.Item->Position == 0
        || row.QuoteRecord == nullptr || (defaultPrice && row.Item->Instrument != 'E'))
        return;
    const CPositionItemEx& item = *row.Item;
    const CQuoteInfo& quote = *row.QuoteRecord;
    CClosePosParams request;
    request.Instrument = item.Instrument;
    request.PutCall = static_cast<char>(qel::quote::PutCall(quote));
    request.Symbol = item.Sym;
    request.Account = item.Acct;
    request.Tif = _T("DAY");
    request.Percent = percent;
    request.AtClose = atClose;
    request.DefaultPrice = defaultPrice;
    // The symbol's own destination, else the close-out destination of its
    // listing exchange.
    CString dest = global->GetQuoteInfoText(CString(item.Sym));
    // The position's symbol and the quote record's symbol are tried in turn; the exchange is
    // consulted only when both give an empty destination.
    if (dest.IsEmpty())
        dest = global->GetQuoteInfoText(CString(quote.Sym));
    if (dest.IsEmpty())
        dest = global->GetListExchField4(&quote, static_cast<TCHAR>(quote.Instrument));
    request.Dest = dest;
    global->Cache.ForEachAccountPosition(request, selection, frame, _T("PosSum"));
}

void CPsRowCommands::SelectAllRows()
{
    if (CommandList().GetSafeHwnd() != nullptr)
        SelectAllListRows(CommandList());
}

bool CPsRowCommands::HasListRows() const
{
    return CommandList().GetSafeHwnd() != nullptr && CommandList().GetItemCount() > 0;
}

void CPsRowCommands::CloseOutRows(UINT kind, int percent, bool atClose, bool defaultPrice)
{
    CListCtrl& list = CommandList();
    // The question comes before the selection is read, so the rows taken are those selected once
    // the box has closed.
    if (list.GetSafeHwnd() == nullptr || !ConfirmPsCloseOut(GetDialogOwner(), kind, percent))
        return;
    // Each order's check may show boxes, during which rows can change or
    // go: the rows are named by their keys first and looked up again.
    std::vector<CPosRowKey> chosen;
    // Starting at -1 includes row 0, and the loop ends when GetNextItem returns -1. A row for
    // which GetRowKey finds no key is left out.
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        if (CPosRowKey key; GetRowKey(RowAt(i), key))
            chosen.push_back(key);
    // BarsCloseOut is asked just before each send, so it judges the row as it stands then, not as
    // it was when selected. A key whose row has gone is passed over and the rest continue.
    for (const CPosRowKey& key : chosen)
        if (const CPosRow* row = FindRow(key); row != nullptr && !BarsCloseOut(row))
            SendPsCloseOut(*row, kind, percent, atClose, defaultPrice, CommandFrame());
}
