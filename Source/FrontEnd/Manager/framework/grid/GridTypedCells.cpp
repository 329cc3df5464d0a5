#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"

#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/framework/grid/InPlaceEdit.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/UxTheme.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNCREATE(CGridCellNumeric, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellQty, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellDouble, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellUpper, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellFiller, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellCheck, CGridCell)

namespace {

// The box centred in a cell rectangle.
CRect CheckBox(const CRect& cell)
{
    const int side = ::GetSystemMetrics(SM_CXMENUCHECK) + ::GetSystemMetrics(SM_CXBORDER) - 1;
    const int left = cell.left + (cell.Width() - side) / 2;
    const int top = cell.top + (cell.Height() - side) / 2;
    return CRect(left, top, left + side, top + side);
}

// A number as the typed cells take it: an optional leading "-" (when
// negative is allowed), digits, and with decimals >= 0 at most one "."
// followed by at most that many digits. The whole digits may carry the
// user's thousands separator, as the owners show their numbers ("1,500" is
// an edit of "1,000"). A "." groups only where no decimals are taken (a
// whole number or a quantity shown as "1.500"). An empty text clears the
// cell.
bool IsNumber(LPCTSTR str, bool negative, int decimals)
{
    const CUserNumberFormat& format = UserNumberFormat();
    const CString thousands(format.Thousands, format.ThousandsLength);
    const bool grouped = !thousands.IsEmpty() && (thousands != _T(".") || decimals <= 0);
    const TCHAR* p = str;
    if (*p == _T('-')) {
        if (!negative)
            return false;
        ++p;
    }
    int digits = 0;
    int after = -1;
    for (; *p != 0; ++p) {
        if (*p >= '0' && *p <= '9') {
            ++digits;
            if (after >= 0 && ++after > decimals)
                return false;
        } else if (grouped && after < 0 && digits > 0
            && std::wcsncmp(p, thousands.GetString(), static_cast<std::size_t>(thousands.GetLength())) == 0) {
            p += thousands.GetLength() - 1;
        } else if (*p == _T('.') && decimals > 0 && after < 0) {
            after = 0;
        } else {
            return false;
        }
    }
    return digits > 0 || *str == 0;
}

} // namespace

BOOL CGridCellNumeric::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    return OpenEditor(nRow, nCol, rect, nID, nChar, ES_RIGHT, CInPlaceEdit::ModeInteger, 99, Negative);
}

BOOL CGridCellNumeric::ValidateEdit(LPCTSTR str)
{
    return IsNumber(str, Negative, 0);
}

BOOL CGridCellQty::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    return OpenEditor(nRow, nCol, rect, nID, nChar, ES_RIGHT | ES_NUMBER, CInPlaceEdit::ModeQuantity);
}

BOOL CGridCellQty::ValidateEdit(LPCTSTR str)
{
    return IsNumber(str, false, 0);
}

BOOL CGridCellDouble::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    return OpenEditor(nRow, nCol, rect, nID, nChar, ES_RIGHT, CInPlaceEdit::ModeDecimal, Precision, Negative);
}

BOOL CGridCellDouble::ValidateEdit(LPCTSTR str)
{
    return IsNumber(str, Negative, Precision);
}

BOOL CGridCellUpper::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    return OpenEditor(nRow, nCol, rect, nID, nChar, ES_UPPERCASE, CInPlaceEdit::ModeText);
}

int CGridCellCheck::SetCheck(int nChecked)
{
    const int old = Check;
    Check = nChecked;
    if (!CheckRect.IsRectEmpty() && Grid != nullptr && Grid->GetSafeHwnd() != nullptr)
        Grid->InvalidateRect(&CheckRect, TRUE);
    return old;
}

CRect CGridCellCheck::GetCheckPlacement() const
{
    return CheckBox(CheckRect);
}

BOOL CGridCellCheck::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    const BOOL drawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    if (!drawn)
        return FALSE;
    CheckRect = rect;
    CRect box = CheckBox(rect);
    if (rect.bottom < box.bottom)
        box = CRect(box.left, rect.top, box.left + rect.Height(), rect.bottom);
    // A cell too narrow for the box shows none.
    if (rect.right < box.right)
        return drawn;
    const HWND grid = Grid != nullptr ? Grid->GetSafeHwnd() : nullptr;
    if (HTHEME theme = grid != nullptr && ::IsThemeActive() ? ::OpenThemeData(grid, L"BUTTON") : nullptr) {
        // A box the user cannot change looks disabled.
        const bool changeable = Grid->IsEditable() && !IsReadOnly();
        const int state = Check ? (changeable ? CBS_CHECKEDNORMAL : CBS_CHECKEDDISABLED)
                                : (changeable ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED);
        ::DrawThemeParentBackground(grid, pDC->GetSafeHdc(), &box);
        ::DrawThemeBackground(theme, pDC->GetSafeHdc(), BP_CHECKBOX, state, &box, nullptr);
        ::CloseThemeData(theme);
    } else {
        ::DrawFrameControl(pDC->GetSafeHdc(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | (Check ? DFCS_CHECKED : 0));
    }
    return drawn;
}

CSize CGridCellCheck::GetCellExtent(CDC* pDC)
{
    CSize size = CGridCell::GetCellExtent(pDC);
    const int box = ::GetSystemMetrics(SM_CXHSCROLL) + 2 * static_cast<int>(GetMargin());
    size.cx += box;
    size.cy = std::max<LONG>(size.cy, box);
    return size;
}

void CGridCellCheck::OnClick(CPoint point)
{
    if (Grid == nullptr || !Grid->IsEditable())
        return;
    const CCellID cell = Grid->GetCellFromPt(CPoint(CheckRect.left + point.x, CheckRect.top + point.y));
    if (!Grid->IsValid(cell) || (Grid->GetItemState(cell.row, cell.col) & CellReadOnly) != 0)
        return;
    SetCheck(!Check);
}
