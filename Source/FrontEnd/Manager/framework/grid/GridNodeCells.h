// Draw-only cells of grids whose rows are groups with detail rows.
// CGridCellNode marks a group row that opens and closes: an expand or
// collapse glyph on its background (the selection highlight while
// selected), and the owner's data for the group's detail rows.
// CGridCellButton draws a flat push-button face with a caption. Neither
// opens an editor nor handles the mouse: the owner reacts to the grid's
// click notifications, changes the fields and has the grid redraw.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"

class CGridCellNode : public CGridCell {
    DECLARE_DYNCREATE(CGridCellNode)
public:
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
    BOOL Edit(int, int, CRect, CPoint, UINT, UINT) override { return TRUE; }
    void DrawNode(CDC* pDC, CRect& rect);
    void DrawLeg(CDC*, CRect&) {}

    bool IsNode = false;
    bool Expanded = false;
    bool LegsValid = true;
    int LegCount = 0;
    COLORREF StatusColor = 0x3C3C3C;
    COLORREF GlyphColor = 0xE6E6E6;
    // The owner's nested grid of the detail rows; the cell never touches it.
    CGridCtrl* LegGrid = nullptr;
};

class CGridCellButton : public CGridCell {
    DECLARE_DYNCREATE(CGridCellButton)
public:
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
    BOOL Edit(int, int, CRect, CPoint, UINT, UINT) override { return TRUE; }
    void DrawButton(CDC* pDC, CRect& rect);

    CString Caption;

private:
    void DrawFace(CDC* pDC, CRect& rect);
};
