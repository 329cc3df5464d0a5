// Cells that open their editor in an input mode and check an edited text by
// their type (the whole digits may be grouped with the user's thousands
// separator, as owners show them): whole numbers, share quantities,
// decimal numbers and upper-case text, and a filler that draws nothing and opens nothing. They
// show their text as the standard cell does; the owner formats it.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"

class CGridCellNumeric : public CGridCell {
    DECLARE_DYNCREATE(CGridCellNumeric)
public:
    void SetNegative(bool negative) { Negative = negative; }
    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    // Digits, with a leading "-" when Negative; an empty text too.
    BOOL ValidateEdit(LPCTSTR str) override;

protected:
    bool Negative = false;
};

class CGridCellQty : public CGridCell {
    DECLARE_DYNCREATE(CGridCellQty)
public:
    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    // Digits only (or empty).
    BOOL ValidateEdit(LPCTSTR str) override;
};

class CGridCellDouble : public CGridCell {
    DECLARE_DYNCREATE(CGridCellDouble)
public:
    void SetPrecision(int precision) { Precision = precision; }
    void SetNegative(bool negative) { Negative = negative; }
    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    // Digits with at most one "." and Precision digits after it, a leading
    // "-" when Negative; an empty text too.
    BOOL ValidateEdit(LPCTSTR str) override;

protected:
    int Precision = 99;
    bool Negative = false;
};

class CGridCellUpper : public CGridCell {
    DECLARE_DYNCREATE(CGridCellUpper)
public:
    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
};

// A check box centred in the cell, painted disabled where the user cannot
// change it; every click anywhere in an editable cell flips it.
class CGridCellCheck : public CGridCell {
    DECLARE_DYNCREATE(CGridCellCheck)
public:
    // Returns the previous state.
    int SetCheck(int nChecked);
    int GetCheck() const { return Check; }
    // The box within the cell as last drawn.
    CRect GetCheckPlacement() const;

    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
    // No text area, so no title tip.
    BOOL GetTextRect(LPRECT) override { return FALSE; }
    CSize GetCellExtent(CDC* pDC) override;
    BOOL Edit(int, int, CRect, CPoint, UINT, UINT) override { return TRUE; }
    void OnClick(CPoint point) override;

protected:
    BOOL Check = FALSE;
    CRect CheckRect;
};

class CGridCellFiller : public CGridCell {
    DECLARE_DYNCREATE(CGridCellFiller)
public:
    BOOL Draw(CDC*, int, int, CRect, BOOL = TRUE, BOOL = TRUE) override { return TRUE; }
    BOOL Edit(int, int, CRect, CPoint, UINT, UINT) override { return TRUE; }
};
