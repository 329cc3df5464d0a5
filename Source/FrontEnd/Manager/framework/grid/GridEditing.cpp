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
    const CString old = GetItemText(nRow, nCol);
    if (old != str) {
        SetItemText(nRow, nCol, str);
        if (ValidateEdit(nRow, nCol, str)
            && SendMessageToParent(nRow, nCol, static_cast<int>(LVN_ENDLABELEDITW)) >= 0) {
            SetModified(TRUE, nRow, nCol);
            RedrawCell(nRow, nCol);
        } else {
            SetItemText(nRow, nCol, old);
        }
    }
    if (CGridCellBase* cell = GetCell(nRow, nCol))
        cell->OnEndEdit();
}

BOOL CGridCtrl::ValidateEdit(int nRow, int nCol, LPCTSTR str)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell == nullptr || cell->ValidateEdit(str);
}

void CGridCtrl::OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* info = reinterpret_cast<const tagGV_DISPINFO*>(pNMHDR);
    if (m_hWnd != nullptr) {
        OnEndEditCell(info->item.row, info->item.col, info->item.text);
        const UINT key = static_cast<UINT>(info->item.data);
        if (key == VK_TAB || (key >= VK_PRIOR && key <= VK_DOWN))
            OnKeyDown(key, 0, 0);
    }
    if (pResult != nullptr)
        *pResult = 0;
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsValid(FocusCell) && (nChar == VK_F2 || nChar == VK_RETURN)) {
        CGridCellBase* cell = GetCell(FocusCell.row, FocusCell.col);
        if (cell != nullptr && !cell->IsEditing())
            OnEditCell(FocusCell.row, FocusCell.col, CPoint(-1, -1), VK_LBUTTON);
        return;
    }
    // Named, not Default(): an editor's closing key comes here from inside
    // its notification.
    DefWindowProc(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

UINT CGridCtrl::OnGetDlgCode()
{
    UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (HandleTabKey && ::GetKeyState(VK_CONTROL) >= 0)
        code |= DLGC_WANTTAB;
    return code;
}

LRESULT CGridCtrl::OnImeChar(WPARAM, LPARAM)
{
    return 0;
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
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && TitleTip.GetSafeHwnd() != nullptr
        && TitleTip.IsWindowVisible())
        TitleTip.Hide();
    return CWnd::PreTranslateMessage(pMsg);
}
