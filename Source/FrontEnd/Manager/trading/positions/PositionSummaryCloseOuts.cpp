// The position summary's close-out commands and their enabling: the
// selected or every listed position (or its longs, shorts, calls or puts)
// closed through the worker the two position views share (PsCloseOuts.cpp).
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/PsCloseOuts.h"
#include "Platform/Gui/CommCtrl.h"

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
