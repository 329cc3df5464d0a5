/*
 * Turns a grid cell into one that opens a list of texts on a mouse click. Edit creates the list
 * window over the cell, keeps it in EditWnd and then calls SetUpList, where the price cell hands
 * its step settings to the list's edit part. While Editing is set, Draw hides the cell's own text
 * and button.
 */
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/framework/grid/InPlaceList.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/UxTheme.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CGridCellCombo, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellComboPrice, CGridCellCombo)
IMPLEMENT_DYNCREATE(CGridCellComboQty, CGridCellCombo)

namespace {

// The drop-down button: the themed scroll bar's down arrow over the
// parent's background, or the classic scroll arrow without visual styles.
void DrawDropButton(CWnd* grid, CDC* pDC, CRect button)
{
    // A theme handle that cannot be opened falls through to the classic arrow as well.
    if (HTHEME theme = ::IsAppThemed() ? ::OpenThemeData(grid->GetSafeHwnd(), L"SCROLLBAR") : nullptr) {
        ::DrawThemeParentBackground(grid->GetSafeHwnd(), pDC->GetSafeHdc(), &button);
        ::DrawThemeBackground(theme, pDC->GetSafeHdc(), SBP_ARROWBTN, ABS_DOWNNORMAL, &button, nullptr);
        ::CloseThemeData(theme);
        return;
    }
    ::DrawFrameControl(pDC->GetSafeHdc(), &button, DFC_SCROLL, DFCS_SCROLLDOWN);
}

} // namespace

CGridCellCombo::CGridCellCombo() = default;

void CGridCellCombo::SetOptions(const CStringArray& ar)
{
    // The old options go first, so ar must not be this cell's own array.
    Options.RemoveAll();
    for (INT_PTR i = 0; i < ar.GetSize(); ++i)
        Options.Add(ar[i]);
}

CWnd* CGridCellCombo::GetEditWnd() const
{
    if (EditWnd == nullptr)
        return nullptr;
    // The cast holds because Edit stores nothing but a CInPlaceList in EditWnd.
    return static_cast<CInPlaceList*>(EditWnd)->GetEdit();
}

BOOL CGridCellCombo::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (Grid != nullptr && Grid->IsEditable() && !Editing && IsFocused()
        && (Grid->GetItemState(nRow, nCol) & CellReadOnly) == 0) {
        // The text gives up the button's width: with a 17 pixel scroll bar, a cell from 0 to 100
        // has its button at 83 to 100 and its text in 0 to 83.
        CRect button(rect.right - ::GetSystemMetrics(SM_CXVSCROLL), rect.top, rect.right,
            rect.top + ::GetSystemMetrics(SM_CYHSCROLL));
        DrawDropButton(Grid, pDC, button);
        rect.right = button.left;
    }
    // The open list shows the text; the cell behind it shows none.
    CString kept;
    if (Editing)
        std::swap(kept, Text);
    const BOOL drawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    if (Editing)
        std::swap(kept, Text);
    return drawn;
}

CSize CGridCellCombo::GetCellExtent(CDC* pDC)
{
    CSize size = CGridCell::GetCellExtent(pDC);
    // Room for the button is counted even while it is not drawn, so gaining the focus does not cut
    // off the text of a cell sized to fit.
    size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    size.cy = std::max<LONG>(size.cy, ::GetSystemMetrics(SM_CYHSCROLL));
    return size;
}

BOOL CGridCellCombo::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    // Typing into a combo cell opens nothing; only a click does.
    if (nChar != VK_LBUTTON || Editing)
        return TRUE;
    Editing = TRUE;
    // The list deletes itself when its window goes.
    auto* list = new CInPlaceList(Grid, rect, Style, nID, nRow, nCol, GetTextClr(), GetBackClr(), Options,
        GetText(), nChar, ListMode());
    // Without a window the list cannot delete itself, so it is deleted here and Editing is taken
    // back. This is the one path that returns FALSE.
    if (list->GetSafeHwnd() == nullptr) {
        delete list;
        Editing = FALSE;
        return FALSE;
    }
    EditWnd = list;
    SetUpList(*list);
    return TRUE;
}

void CGridCellCombo::EndEdit()
{
    if (EditWnd != nullptr)
        static_cast<CInPlaceList*>(EditWnd)->EndEdit();
}

void CGridCellComboPrice::SetUpList(CInPlaceList& list)
{
    CComboEdit* edit = list.GetEdit();
    if (edit == nullptr)
        return;
    edit->SetIncAmt(IncAmt);
    edit->SetIncAmtLR(IncAmtLR);
    edit->SetShiftIncAmt(ShiftIncAmt);
    edit->SetShiftIncAmtLR(ShiftIncAmtLR);
    edit->SetAllowEdit(AllowEdit);
    edit->SetNegative(Negative);
}
