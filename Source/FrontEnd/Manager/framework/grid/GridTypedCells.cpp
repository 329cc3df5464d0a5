#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"

#include "FrontEnd/Manager/framework/grid/InPlaceEdit.h"

IMPLEMENT_DYNCREATE(CGridCellNumeric, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellQty, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellDouble, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellUpper, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellFiller, CGridCell)

namespace {

// A number as the typed cells take it: an optional leading "-" (when
// negative is allowed), digits, and with decimals >= 0 at most one "."
// followed by at most that many digits. An empty text clears the cell.
bool IsNumber(LPCTSTR str, bool negative, int decimals)
{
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
