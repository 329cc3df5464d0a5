// CTasCell: a cell of the time and sales grid. It owns no text: when the
// grid paints it, it copies its column's text from the row its grid row's
// data row shows and picks the colour from the row and the view's settings.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"

class CTasDataRow;
class CTasGridView;

class CTasCell : public CGridCell {
    DECLARE_DYNCREATE(CTasCell)
public:
    // FALSE, drawing nothing, without a data row or a row.
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
    COLORREF GetTextColor() const;

    int ColumnId = -1;
    CTasDataRow* DataRow = nullptr; // not owned
    CTasGridView* View = nullptr;   // not owned
};
