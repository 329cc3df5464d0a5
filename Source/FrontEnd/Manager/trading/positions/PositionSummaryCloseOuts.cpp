// The position summary's close-outs: the selected or every listed position
// (or its longs, shorts, calls or puts) closed at market, on close or at
// the default price, whole or by a percentage, after one question.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/PsCloseOuts.h"
#include "Platform/Gui/CommCtrl.h"

#include <unordered_map>

BOOL CPositionSummaryView::OnCloseOut(UINT id)
{
    const CPsCloseOut* command = FindPsCloseOut(id);
    CGlobal* global = CGlobal::Instance();
    if (command == nullptr || global == nullptr)
        return TRUE;
    // Accelerators and hot keys reach here without the menu's test.
    if (!IsCloseOutEnabled(id))
        return TRUE;
    if (command->AllRows)
        SelectAllRows();
    CloseOutRows(command->Kind, command->Percent, command->AtClose, command->DefaultPrice);
    return TRUE;
}

bool CPositionSummaryView::IsCloseOutEnabled(UINT id) const
{
    const CPsCloseOut* command = FindPsCloseOut(id);
    const CGlobal* global = CGlobal::Instance();
    if (command == nullptr || global == nullptr)
        return false;
    if (command->AllRows)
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
    SelectAllListRows(GetListCtrl());
}

void CPositionSummaryView::CloseOutRows(UINT kind, int percent, bool atClose, bool defaultPrice)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (!ConfirmPsCloseOut(this, kind, percent))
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

    for (const CPosRowKey& key : chosen) {
        const CPosRow* row = FindRow(key);
        if (row != nullptr && !IsFlaggedPosition(row))
            SendPsCloseOut(*row, kind, percent, atClose, defaultPrice, m_frame);
    }
}
