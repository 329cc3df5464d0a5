// The cells of the Level 2 grids. They hold no text of their own: when the
// grid paints one, it reads the book row its grid line shows (through the
// line's CL2Row) and draws it in the row's colours or a highlight's.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"

class CL2Row;
class CLevelTwoView;

class CL2Cell : public CGridCell {
    DECLARE_DYNCREATE(CL2Cell)
public:
    // The colour step: the row's colours or a highlight's; FALSE (and an
    // empty text) for a line that shows no row.
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;

    CL2Row* DisplayRow = nullptr;
    CLevelTwoView* View = nullptr;

protected:
    BOOL DrawBase(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
    {
        return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    }
};

#define QEL_L2_CELL(name)                                                                                        \
    class name : public CL2Cell {                                                                                \
        DECLARE_DYNCREATE(name)                                                                                  \
    public:                                                                                                      \
        BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE,                             \
                  BOOL bSelectFont = TRUE) override;                                                             \
    };

QEL_L2_CELL(CL2MakerCell)
QEL_L2_CELL(CL2PriceCell)
QEL_L2_CELL(CL2QtyCell)
QEL_L2_CELL(CL2TimeCell)
QEL_L2_CELL(CL2ImageCell)
QEL_L2_CELL(CL2BrokerNameCell)

#undef QEL_L2_CELL

// The routable-destination image, 9 x 10 pixels, and its mask.
constexpr int RoutableImageWidth = 9, RoutableImageHeight = 10;
