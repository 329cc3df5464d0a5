// Combo cells: a click opens a drop-down list of texts over the cell
// (CInPlaceList); typing into the cell opens nothing. CGridCellComboPrice
// edits a price (numbers, fractions, price words and expressions, stepped
// with the arrow keys), CGridCellComboQty a share quantity.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/WinCtrl.h"

class CInPlaceList;

class CGridCellCombo : public CGridCell {
    DECLARE_DYNCREATE(CGridCellCombo)
public:
    CGridCellCombo();

    void SetOptions(const CStringArray& ar);
    const CStringArray& GetOptions() const { return Options; }
    void SetStyle(DWORD dwStyle) { Style = dwStyle; }
    DWORD GetStyle() const { return Style; }

    // The open list's edit part; null without one.
    CWnd* GetEditWnd() const override;
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE, BOOL bSelectFont = TRUE) override;
    CSize GetCellExtent(CDC* pDC) override;
    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    void EndEdit() override;

protected:
    // 0 plain, 1 price, 2 quantity.
    virtual int ListMode() const { return 0; }
    virtual void SetUpList(CInPlaceList&) {}

    CStringArray Options;
    DWORD Style = CBS_DROPDOWN;
};

class CGridCellComboPrice : public CGridCellCombo {
    DECLARE_DYNCREATE(CGridCellComboPrice)
public:
    void SetIncAmt(double amount) { IncAmt = amount; }
    double GetIncAmt() const { return IncAmt; }
    void SetIncAmtLR(double amount) { IncAmtLR = amount; }
    double GetIncAmtLR() const { return IncAmtLR; }
    void SetShiftIncAmt(double amount) { ShiftIncAmt = amount; }
    double GetShiftIncAmt() const { return ShiftIncAmt; }
    void SetShiftIncAmtLR(double amount) { ShiftIncAmtLR = amount; }
    double GetShiftIncAmtLR() const { return ShiftIncAmtLR; }
    void SetAllowEdit(bool allow) { AllowEdit = allow; }
    bool GetAllowEdit() const { return AllowEdit; }
    void SetNegative(bool negative) { Negative = negative; }
    bool GetNegative() const { return Negative; }

protected:
    int ListMode() const override { return 1; }
    void SetUpList(CInPlaceList& list) override;

    double IncAmt = 0.01;
    double IncAmtLR = 0;
    double ShiftIncAmt = 0;
    double ShiftIncAmtLR = 0;
    bool AllowEdit = true;
    bool Negative = false;
};

class CGridCellComboQty : public CGridCellCombo {
    DECLARE_DYNCREATE(CGridCellComboQty)
protected:
    int ListMode() const override { return 2; }
};
