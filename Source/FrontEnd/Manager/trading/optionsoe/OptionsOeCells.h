// The cells of the three montage grids. A cell keeps no data of its own:
// it draws one field of the row its grid line shows (none: nothing), in
// the row's level colours, the highlight colours of a listed exchange or
// the "IND" row's colours.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"

class COptionsOeView;
class COptionsOeRow;
class COptionsOeBidAskRow;

class COptionsOeCell : public CGridCell {
    DECLARE_DYNCREATE(COptionsOeCell)
public:
    // Colours the cell for its line's row; false when the line shows none.
    bool Prepare();
    // The text of this cell's field for `row` (the time cell keeps its
    // formatted time in the row).
    virtual CString FieldText(COptionsOeBidAskRow& row) const { return CString(); }
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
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

// The button column: colours only, no text.
class COptionsOeButtonCell : public COptionsOeCell {
    DECLARE_DYNCREATE(COptionsOeButtonCell)
};
