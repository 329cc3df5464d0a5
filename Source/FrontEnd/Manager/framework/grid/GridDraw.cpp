// Painting the grid: the background, the fixed and visible cells, the grid
// lines and the cells drawn over them, and the immediate redraw of one cell,
// row or column between paints.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/framework/grid/GridMemDC.h"

#include "Platform/Gui/Dc.h"

#include <climits>

void CGridCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (DoubleBuffering) {
        CGridMemDC memDC(&dc);
        OnDraw(&memDC);
    } else {
        OnDraw(&dc);
    }
}

BOOL CGridCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE; // OnDraw paints the background
}

// Fills each area with the back colour of its default cell, so a position without a cell still
// looks like an empty one. The area beyond the last visible column and row gets GridBkColor.
void CGridCtrl::EraseBkgnd(CDC* pDC)
{
    CRect clip;
    if (pDC->GetClipBox(&clip) == ERROR)
        return;
    CRect vis;
    GetVisibleNonFixedCellRange(&vis);
    const int fcw = GetFixedColumnWidth();
    const int frh = GetFixedRowHeight();

    if (clip.left < fcw) {
        if (clip.top < frh)
            pDC->FillSolidRect(CRect(clip.left, clip.top, fcw, frh), DefaultCornerCell.GetBackClr());
        if (clip.top < vis.bottom)
            pDC->FillSolidRect(CRect(clip.left, clip.top, fcw, vis.bottom), DefaultFixedColCell.GetBackClr());
    }
    if (clip.top < frh && fcw < clip.right && clip.left < vis.right)
        pDC->FillSolidRect(CRect(fcw - 1, clip.top, vis.right, frh), DefaultFixedRowCell.GetBackClr());
    CRect cells;
    if (cells.IntersectRect(&vis, &clip)) {
        // Keeps the cell colour out of the fixed columns and rows filled above.
        cells.left = std::max<LONG>(cells.left, fcw);
        cells.top = std::max<LONG>(cells.top, frh);
        if (cells.left < cells.right && cells.top < cells.bottom)
            pDC->FillSolidRect(&cells, DefaultCell.GetBackClr());
    }
    // This strip takes the full clip height, so the one below the rows stops at vis.right and the
    // two do not overlap.
    if (vis.right < clip.right)
        pDC->FillSolidRect(CRect(vis.right, clip.top, clip.right, clip.bottom), GridBkColor);
    if (vis.bottom < clip.bottom && clip.left < vis.right)
        pDC->FillSolidRect(CRect(clip.left, vis.bottom, vis.right, clip.bottom), GridBkColor);
}

// Calls fn for the cells of the range that touch the clip, laying them out from top and left by
// adding up sizes. Hidden rows and columns, of size zero or less, take no space. A range whose
// maximum is below its minimum, such as 0 to -1 when there are no fixed rows, calls nothing.
template <typename Fn>
void CGridCtrl::ForEachVisibleCell(int minRow, int maxRow, int minCol, int maxCol, int top, int left,
    const CRect& clip, Fn fn)
{
    int y = top;
    for (int row = minRow; row <= maxRow; ++row) {
        const int height = RowHeights[row];
        if (height <= 0)
            continue;
        // Right and bottom are the last pixels inside the cell: a row 20 high at y 40 spans 40 to
        // 59, and the next starts at 60.
        const CRect rowRect(left, y, left, y + height - 1);
        // Advanced before the clip tests, so a row skipped above the clip still pushes the
        // following ones down.
        y += height;
        if (rowRect.top > clip.bottom)
            break;
        if (rowRect.bottom < clip.top)
            continue;
        int x = left;
        for (int col = minCol; col <= maxCol; ++col) {
            const int width = ColumnWidths[col];
            if (width <= 0)
                continue;
            const CRect rect(x, rowRect.top, x + width - 1, rowRect.bottom);
            x += width;
            if (rect.left > clip.right)
                break;
            if (rect.right < clip.left)
                continue;
            fn(row, col, rect);
        }
    }
}

// Selects a font just when it differs from the last one selected. The two font references belong
// to OnDraw and carry over from pass to pass: firstOld receives the font the DC had before the
// first change, which OnDraw needs to restore it.
void CGridCtrl::DrawCellAt(CDC* pDC, CGridCellBase* cell, int row, int col, const CRect& rect, CFont*& lastFont,
    CFont*& firstOld)
{
    CFont* font = cell->GetFontObject();
    if (font != nullptr && font != lastFont) {
        CFont* old = pDC->SelectObject(font);
        if (lastFont == nullptr)
            firstOld = old;
        lastFont = font;
    }
    cell->SetCoords(row, col);
    cell->Draw(pDC, row, col, rect, FALSE, FALSE);
}

// Paints in layers, and the order matters: background, fixed cells, unmarked cells, grid lines,
// then the cells marked PostDraw, which would otherwise have lines drawn across them.
void CGridCtrl::OnDraw(CDC* pDC)
{
    CRect clip;
    if (!DrawEnabled || pDC->GetClipBox(&clip) == ERROR)
        return;
    EraseBkgnd(pDC);

    const int frh = GetFixedRowHeight();
    const int fcw = GetFixedColumnWidth();
    GetTopleftNonFixedCell();
    CRect vis;
    const CCellRange vr = GetVisibleNonFixedCellRange(&vis);
    // Sent before any cell is fetched for drawing, so the parent learns which range is about to be
    // asked for.
    if (VirtualMode)
        SendCacheHintToParent(vr);

    CFont* lastFont = nullptr;
    CFont* firstOld = nullptr;
    // Positions without a cell keep the background; cells with the post-draw
    // mark wait for the pass after the grid lines.
    auto draw = [&](int row, int col, const CRect& rect) {
        if (CGridCellBase* cell = GetCell(row, col))
            DrawCellAt(pDC, cell, row, col, rect, lastFont, firstOld);
    };
    auto drawMarked = [&](bool marked) {
        // The mark is captured by value because the returned function outlives this parameter; a
        // reference to it would dangle.
        return [&, marked](int row, int col, const CRect& rect) {
            CGridCellBase* cell = GetCell(row, col);
            if (cell != nullptr && (cell->PostDraw != 0) == marked)
                DrawCellAt(pDC, cell, row, col, rect, lastFont, firstOld);
        };
    };
    // Stands in for the clip so that the corner cells are drawn whatever part needs painting.
    // Halving the limits leaves room for arithmetic on the coordinates without overflow.
    const CRect everywhere(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
    ForEachVisibleCell(0, FixedRowCount - 1, 0, FixedColumnCount - 1, 0, 0, everywhere, draw);
    // Fixed columns follow the visible rows and fixed rows the visible columns, so they scroll
    // along with the cells in one direction and stay put in the other.
    ForEachVisibleCell(vr.GetMinRow(), vr.GetMaxRow(), 0, FixedColumnCount - 1, frh, 0, clip, draw);
    ForEachVisibleCell(0, FixedRowCount - 1, vr.GetMinCol(), vr.GetMaxCol(), 0, fcw, clip, draw);
    ForEachVisibleCell(vr.GetMinRow(), vr.GetMaxRow(), vr.GetMinCol(), vr.GetMaxCol(), frh, fcw, clip,
        drawMarked(false));

    if (GridLines != 0) {
        CPen pen;
        pen.CreatePen(PS_SOLID, 0, GridLineColor);
        pDC->SelectObject(&pen);
        // GridLines is 1 for horizontal lines, 2 for vertical ones, 3 for both and 0 for none.
        if (GridLines == 2 || GridLines == 3) {
            int x = fcw;
            for (int col = vr.GetMinCol(); col <= vr.GetMaxCol(); ++col) {
                const int width = col >= 0 ? ColumnWidths[col] : 0;
                if (width <= 0)
                    continue;
                x += width;
                // The line takes the last pixel column of the cell: with fcw 30 and a width of 50,
                // x becomes 80 and the line is at 79, the right edge ForEachVisibleCell gave that
                // cell.
                pDC->MoveTo(x - 1, frh);
                pDC->LineTo(x - 1, vis.bottom);
            }
        }
        if (GridLines == 1 || GridLines == 3) {
            int y = frh;
            for (int row = vr.GetMinRow(); row <= vr.GetMaxRow(); ++row) {
                const int height = row >= 0 ? RowHeights[row] : 0;
                if (height <= 0)
                    continue;
                y += height;
                pDC->MoveTo(fcw, y - 1);
                pDC->LineTo(vis.right, y - 1);
            }
        }
        // Takes the pen out of the DC before it is destroyed at the end of this block.
        pDC->SelectStockObject(NULL_PEN);
    }

    if (PostDrawCells) {
        ForEachVisibleCell(vr.GetMinRow(), vr.GetMaxRow(), vr.GetMinCol(), vr.GetMaxCol(), frh, fcw, clip,
            drawMarked(true));
    }
    if (lastFont != nullptr && firstOld != nullptr)
        pDC->SelectObject(firstOld);
    // A range of -1 throughout tells the parent that the paint is over and no range is in use.
    if (VirtualMode)
        SendCacheHintToParent(CCellRange(-1, -1, -1, -1));
}

// Draws one cell at once, without waiting for a paint. Returns FALSE when drawing is off or the
// cell is out of view; a position without a cell gets its grid lines and counts as drawn.
BOOL CGridCtrl::RedrawCell(int nRow, int nCol, CDC* pDC)
{
    CRect rect;
    if (!DrawEnabled || !IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, &rect))
        return FALSE;
    CDC* windowDC = nullptr;
    if (pDC == nullptr) {
        // windowDC is set just for a DC obtained here, so that the caller's own is not released at
        // the end.
        pDC = windowDC = GetDC();
        if (pDC == nullptr) {
            // The cell's right and bottom are inside it, while Windows leaves those edges out of a
            // rectangle: a cell from 30 to 79 needs 80 here.
            CRect invalid(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
            InvalidateRect(&invalid, TRUE);
            return TRUE;
        }
    }
    BOOL result = TRUE;
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (cell != nullptr)
        result = cell->Draw(pDC, nRow, nCol, rect, TRUE, TRUE);
    // The lines run along the cell's last pixels, which drawing the cell has just covered, so they
    // are put back.
    if (!IsCellFixed(nRow, nCol)) {
        CPen pen;
        pen.CreatePen(PS_SOLID, 0, GridLineColor);
        CPen* old = pDC->SelectObject(&pen);
        if (GridLines == 1 || GridLines == 3) {
            pDC->MoveTo(rect.left, rect.bottom);
            // LineTo stops short of its end point, so one more pixel is needed to reach the
            // corner.
            pDC->LineTo(rect.right + 1, rect.bottom);
        }
        if (GridLines == 2 || GridLines == 3) {
            pDC->MoveTo(rect.right, rect.top);
            pDC->LineTo(rect.right, rect.bottom + 1);
        }
        pDC->SelectObject(old);
    }
    if (windowDC != nullptr)
        ReleaseDC(windowDC);
    return result;
}

BOOL CGridCtrl::RedrawCells(bool byRow, int index)
{
    if (index < 0 || index >= (byRow ? RowCount : ColumnCount))
        return FALSE;
    CDC* dc = GetDC();
    BOOL result = TRUE;
    const int count = byRow ? ColumnCount : RowCount;
    for (int i = 0; i < count; ++i) {
        const int row = byRow ? index : i, col = byRow ? i : index;
        // Goes on after a failure, so the remaining cells are still drawn. One cell scrolled out
        // of view is enough to make the result FALSE.
        if (dc == nullptr || !RedrawCell(row, col, dc))
            result = FALSE;
    }
    if (dc != nullptr)
        ReleaseDC(dc);
    return result;
}

BOOL CGridCtrl::RedrawRow(int nRow)
{
    return RedrawCells(true, nRow);
}

BOOL CGridCtrl::RedrawColumn(int nCol)
{
    return RedrawCells(false, nCol);
}

void CGridCtrl::SetRedraw(BOOL bAllow, BOOL bResetScrollBars)
{
    // While drawing is off, OnDraw and RedrawCell do nothing, so switching it on must repaint the
    // whole window. Allowing it when it is already on repaints nothing.
    if (bAllow && !DrawEnabled) {
        DrawEnabled = TRUE;
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
    }
    DrawEnabled = bAllow;
    if (bResetScrollBars)
        ResetScrollBars();
}

void CGridCtrl::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    // Changes just the colours that still equal the old defaults; a colour set to something else
    // stays.
    for (CGridDefaultCell* cell : {&DefaultCell, &DefaultFixedRowCell, &DefaultFixedColCell, &DefaultCornerCell}) {
        if (cell->GetTextClr() == DefaultTextColor)
            cell->SetTextClr(0xE6E6E6);
        if (cell->GetBackClr() == DefaultBkColor)
            cell->SetBackClr(0x181818);
    }
    if (GridBkColor == DefaultShadowColor)
        GridBkColor = 0x1E1E1E;
    // Updated last, because the comparisons above need the old values.
    DefaultTextColor = 0xE6E6E6;
    DefaultBkColor = 0x181818;
    DefaultFaceColor = 0x2D2D2D;
    DefaultShadowColor = 0x1E1E1E;
}
