// In-place editing: when a cell may be edited, the owner's veto before an
// edit opens and after it changed the text, and the title tip over cells
// whose text does not fit.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include "Platform/Gui/Dc.h"

void CGridCtrl::EndEditing()
{
    if (!IsValid(FocusCell))
        return;
    if (CGridCellBase* cell = GetCell(FocusCell.row, FocusCell.col))
        cell->EndEdit();
}

void CGridCtrl::OnEditCell(int nRow, int nCol, CPoint point, UINT nChar)
{
    if (TitleTip.GetSafeHwnd() != nullptr)
        TitleTip.Hide();
    if (!IsValid(nRow, nCol) || !Editable)
        return;
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (cell != nullptr && cell->IsReadOnly())
        return;
    EnsureVisible(nRow, nCol);
    CRect rect;
    if (!IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, &rect))
        return;
    if (SendMessageToParent(nRow, nCol, static_cast<int>(LVN_BEGINLABELEDITW)) < 0)
        return;
    cell = GetCell(nRow, nCol);
    if (cell != nullptr)
        cell->Edit(nRow, nCol, rect, point, IDC_INPLACE_CONTROL, nChar);
}

void CGridCtrl::OnEndEditCell(int nRow, int nCol, CString str)
{
    // An editor closing after its row went (the grid being emptied) has no
    // cell to put its text in.
    if (!IsValid(nRow, nCol))
        return;
    ReplaceCellText(nRow, nCol, str);
    if (CGridCellBase* cell = GetCell(nRow, nCol))
        cell->OnEndEdit();
}

BOOL CGridCtrl::ValidateEdit(int nRow, int nCol, LPCTSTR str)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell == nullptr || cell->ValidateEdit(str);
}

void CGridCtrl::ShowTitleTip(int nRow, int nCol)
{
    if (!TitleTips || m_hWnd == nullptr)
        return;
    CGridCellBase* cell = GetCell(nRow, nCol);
    CRect cellRect, textRect;
    if (cell == nullptr || !GetCellRect(nRow, nCol, &cellRect))
        return;
    textRect = cellRect;
    if (!cell->GetTipTextRect(&textRect))
        return;
    TitleTip.SetParentWnd(this);
    TitleTip.Show(textRect, cell->GetTipText(), &cellRect, cell->GetFont(), TitleTipTextClr, TitleTipBackClr);
}

BOOL CGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && MouseMode == MouseDraggingColumn) {
        MouseMode = MouseIdle;
        DragFromColumn = -1;
        DragToColumn = -1;
        RedrawRow(0);
        return TRUE;
    }
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && TitleTip.GetSafeHwnd() != nullptr
        && TitleTip.IsWindowVisible())
        TitleTip.Hide();
    return CWnd::PreTranslateMessage(pMsg);
}
