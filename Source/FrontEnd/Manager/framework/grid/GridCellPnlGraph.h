// CGridCellPnlGraph: a draw-only cell showing a small schematic profit and
// loss diagram of an option strategy over the underlying's price: a grey
// outline, a thin zero line, green above it and red below. The owner sets
// the strategy's spread command (the BUY or SELL command of the spread
// builder's menus) and whether its legs are puts, which inverts the
// vertical and mirrors the backspread and the diagonal. Any other command
// draws the background only. The cell is drawn after the grid lines.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"

class CGridCellPnlGraph : public CGridCell {
    DECLARE_DYNCREATE(CGridCellPnlGraph)
public:
    CGridCellPnlGraph();

    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
    BOOL Edit(int, int, CRect, CPoint, UINT, UINT) override { return TRUE; }
    void Clear();

    COLORREF GraphBackColor = 0x0C0C0C;
    int StrategyCommand = 0;
    bool PutStrategy = false;

protected:
    void DrawCalendar(CDC* pDC, CRect& rect, bool bLong);
    void DrawBackspread(CDC* pDC, CRect& rect, bool bLong);
    void DrawButterfly(CDC* pDC, CRect& rect, bool bLong);
    void DrawCondor(CDC* pDC, CRect& rect, bool bLong);
    void DrawCoveredCall(CDC* pDC, CRect& rect, bool bLong);
    void DrawDiagonal(CDC* pDC, CRect& rect, bool bLong);
    void DrawStraddle(CDC* pDC, CRect& rect, bool bLong);
    void DrawStrangle(CDC* pDC, CRect& rect, bool bLong);
    void DrawVertical(CDC* pDC, CRect& rect, bool bLong, bool bVertical);
};
