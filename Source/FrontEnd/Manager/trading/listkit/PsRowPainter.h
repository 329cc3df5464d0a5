// The row painting the two position views share: the cell texts of one
// row in display order, the grid lines and the expand box of a row that
// opens (a spread, an account). Each view gives its own column count,
// width table, texts, colours and alignment.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/WinGdi.h"

#include <functional>

struct CPsRowCells {
    int Columns = 0;             // list columns, the filler last
    const int* Widths = nullptr; // by list position
    std::function<CString(int position)> Text;
    std::function<COLORREF(int position)> Colour;
    std::function<int(int position)> Align; // DT_LEFT, DT_CENTER or DT_RIGHT
    bool White = false;                     // a highlighted row: every text white
    bool Ellipsis = false;                  // a cut text ends with "..."
};

class CPosRow;

// The cells of a view's row: its texts and colours by list position
// (GetCellText, GetCellColor); the caller adds the alignment and the rest.
template <class TView>
CPsRowCells ViewRowCells(const TView& view, const CPosRow* row, int columns, const int* widths)
{
    CPsRowCells cells;
    cells.Columns = columns;
    cells.Widths = widths;
    cells.Text = [&view, row](int position) { return view.GetCellText(row, position); };
    cells.Colour = [&view, row](int position) { return view.GetCellColor(row, position); };
    return cells;
}

// A row's background: the 2-pixel margin at the left in `margin`, the rest
// in `back`; the texts then drawn transparent.
void PaintRowBack(CDC& dc, int width, int height, COLORREF margin, COLORREF back);

// The texts of every column before the last display position; a column of
// 12 pixels or less shows none, a right-aligned text too wide for its cell
// goes left (and, with Ellipsis, ends with "..." where it is cut).
void PaintRowCells(CDC& dc, CListCtrl& list, const CPsRowCells& cells, int height);
// A line at the left of every column of some width, and along the left
// and bottom edges.
void PaintRowGridLines(CDC& dc, CListCtrl* list, int columns, const int* widths, int width, int height, CPen& pen);
// The right edge of the display positions before `filler`.
int RowFrameRight(CListCtrl& list, int columns, const int* widths, int filler);
// Grows the memory surface selected into `memDC` to hold a row of width x
// height (it never shrinks); `old` is the bitmap the surface replaced.
void FitRowSurface(CWnd& owner, CDC& memDC, CBitmap& surface, CBitmap* old, int width, int height);
// The box of a row that opens, "+" closed and "-" open, in `box` (the
// marker cell, in row coordinates).
void PaintExpandBox(CDC& dc, CRect box, bool expanded, bool gridLines);
