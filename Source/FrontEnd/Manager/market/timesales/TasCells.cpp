/*
 * Paints a grid cell from the row its data row shows at that moment: Draw copies the column's text
 * in, lends the cell the row's colour while the base class paints, then restores its own.
 */
#include "FrontEnd/Manager/market/timesales/TasCells.h"

#include "FrontEnd/Manager/market/timesales/TasGridView.h"
#include "FrontEnd/Manager/market/timesales/TasRows.h"

#include <cwchar>

IMPLEMENT_DYNCREATE(CTasCell, CGridCell)

COLORREF CTasCell::GetTextColor() const
{
    if (DataRow == nullptr || DataRow->Row == nullptr || View == nullptr)
        return GetTextClr();
    return CTasIntake::TextColor(*DataRow->Row, ColumnId, View->Settings);
}

BOOL CTasCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (DataRow == nullptr || DataRow->Row == nullptr) {
        SetText(_T(""));
        return FALSE;
    }
    wchar_t text[200];
    const wchar_t* source = DataRow->Row->ColumnText(ColumnId);
    // wcsncpy adds no terminator to a source of 199 characters or more.
    std::wcsncpy(text, source, 199);
    text[199] = 0;
    SetText(text);
    const COLORREF kept = GetTextClr();
    SetTextClr(GetTextColor());
    const BOOL drawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    SetTextClr(kept);
    return drawn;
}
