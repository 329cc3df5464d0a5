// The cells of the ladder grid and the two book grids. They keep no data of
// their own: when the grid paints one, it takes its text and colours from
// the ladder view's current state (the quote record, the depth level of its
// row, the book line it shows), so a repaint is all a change needs.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"

class CDomeView;
class CL2Row;

#define QEL_DOME_CELL(name, extra)                                                                               \
    class name : public CGridCell {                                                                              \
        DECLARE_DYNCREATE(name)                                                                                  \
    public:                                                                                                      \
        BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE,                             \
                  BOOL bSelectFont = TRUE) override;                                                             \
        CDomeView* m_Owner = nullptr;                                                                            \
        CL2Row* m_Line = nullptr;                                                                                \
        extra                                                                                                    \
    };

QEL_DOME_CELL(CDomePriceCell, )
QEL_DOME_CELL(CDomeQtyCell, )
QEL_DOME_CELL(CDomeTotalCell, bool m_BidSide = false;)
QEL_DOME_CELL(CDomeCell, )

#undef QEL_DOME_CELL

// The Open column: the trader's working orders at the row's price, held by
// the cache's record ids and looked up at every paint (the cache drops its
// orders at a new order list).
class CDomeMineCell : public CGridCell {
    DECLARE_DYNCREATE(CDomeMineCell)
public:
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
    int m_OrderCount = 0;
    bool m_AtBestBid = false;
    bool m_AtBestAsk = false;
    CDomeView* m_Owner = nullptr;
};

// The Open cell's text and colour for the orders of its row: `buy` and
// `sell` the leaves summed by side, `count` the orders with leaves.
struct CDomeMineText {
    CString Text;
    COLORREF Colour = 0xE6E6E6;
    int Count = 0;
};
CDomeMineText FormatMineCell(int buy, int sell, int count, bool displayOrders);

// The compare function of the ladder's row sort: the two price cells'
// integer prices.
int CALLBACK ComparePriceCells(LPARAM first, LPARAM second, LPARAM data);
