// The cells of the three montage grids. A cell keeps no data of its own:
// it draws one field of the row its grid line shows (none: nothing), in
// the row's level colours, the highlight colours of a listed exchange or
// the "IND" row's colours.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"

class COptionsOeView;
class COptionsOeRow;
class COptionsOeBidAskRow;

// The texts the exchange and time cells show: the row's exchange code
// letter with "ExchCode" on, else its name; the time as hours, minutes and
// (with `seconds`) seconds.
CString MontageNameText(const COptionsOeBidAskRow& row);
CString MontageTimeText(const CString& time, bool seconds);

class COptionsOeCell : public CGridCell {
    DECLARE_DYNCREATE(COptionsOeCell)
public:
    // Colours the cell for its line's row; false when the line shows none.
    bool Prepare();
    // The text of this cell's field for `row` (the time cell keeps its
    // formatted time in the row).
    virtual CString FieldText(COptionsOeBidAskRow& row) const { return CString(); }
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
    // With "HiliteBorder" on, the selected line's frame: the top and bottom
    // edges of every cell, the left edge of the grid's first shown column
    // and the right edge of its last, in "HiliteBorderClr".
    void DrawSelectionBorder(CDC* pDC, int column, const CRect& rect) const;
    // The montage grid this cell draws in; none outside the view.
    int GridOf() const;
    bool BidSide = false;
    COptionsOeRow* Line = nullptr;
    COptionsOeView* View = nullptr;
};

#define QEL_OPTIONSOE_CELL(name)                                                                                 \
    class name : public COptionsOeCell {                                                                          \
        DECLARE_DYNCREATE(name)                                                                                   \
    public:                                                                                                       \
        CString FieldText(COptionsOeBidAskRow& row) const override;                                               \
    };

QEL_OPTIONSOE_CELL(COptionsOeMakerCell)
QEL_OPTIONSOE_CELL(COptionsOePriceCell)
QEL_OPTIONSOE_CELL(COptionsOeAskPriceCell)
QEL_OPTIONSOE_CELL(COptionsOeQtyCell)
QEL_OPTIONSOE_CELL(COptionsOeAskQtyCell)
QEL_OPTIONSOE_CELL(COptionsOeTimeCell)
QEL_OPTIONSOE_CELL(COptionsOeVolumeCell)
QEL_OPTIONSOE_CELL(COoeBrokerNameCell)

#undef QEL_OPTIONSOE_CELL

// The button column: colours only, no text and no selection frame.
class COptionsOeButtonCell : public COptionsOeCell {
    DECLARE_DYNCREATE(COptionsOeButtonCell)
public:
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
};
