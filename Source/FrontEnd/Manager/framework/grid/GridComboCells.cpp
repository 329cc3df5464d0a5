#include "FrontEnd/Manager/framework/grid/GridComboCells.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/framework/grid/InPlaceList.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/SystemDrawing.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CGridCellCombo, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellComboPrice, CGridCellCombo)
IMPLEMENT_DYNCREATE(CGridCellComboQty, CGridCellCombo)

namespace {

// The drop-down button: in the dark skin a flat face framed like the
// skin's combo boxes, in the Classic look the system's push button; a
// downward triangle on it.
void DrawDropButton(CDC* pDC, CRect button)
{
    COLORREF arrow = qel::skin::Text;
    if (qel::skin::kClassicControls) {
        ::DrawFrameControl(pDC->GetSafeHdc(), &button, DFC_BUTTON, DFCS_BUTTONPUSH);
        arrow = ::GetSysColor(COLOR_BTNTEXT);
    } else {
        pDC->FillSolidRect(&button, qel::skin::Face);
        pDC->Draw3dRect(&button, qel::skin::Border, qel::skin::Border);
    }
    CPen pen(PS_SOLID, 1, arrow);
    CPen* old = pDC->SelectObject(&pen);
    const int x = (button.left + button.right) / 2;
    const int y = (button.top + button.bottom) / 2 - 1;
    for (int row = 0; row < 4; ++row) {
        pDC->MoveTo(x - 3 + row, y + row);
        pDC->LineTo(x + 4 - row, y + row);
    }
    pDC->SelectObject(old);
}

} // namespace

CGridCellCombo::CGridCellCombo() = default;

void CGridCellCombo::SetOptions(const CStringArray& ar)
{
    Options.RemoveAll();
    for (INT_PTR i = 0; i < ar.GetSize(); ++i)
        Options.Add(ar[i]);
}

CWnd* CGridCellCombo::GetEditWnd() const
{
    if (EditWnd == nullptr)
        return nullptr;
    return static_cast<CInPlaceList*>(EditWnd)->GetEdit();
}

BOOL CGridCellCombo::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (Grid != nullptr && Grid->IsEditable() && !Editing && IsFocused()
        && (Grid->GetItemState(nRow, nCol) & CellReadOnly) == 0) {
        CRect button(rect.right - ::GetSystemMetrics(SM_CXVSCROLL), rect.top, rect.right,
            rect.top + ::GetSystemMetrics(SM_CYHSCROLL));
        DrawDropButton(pDC, button);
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
