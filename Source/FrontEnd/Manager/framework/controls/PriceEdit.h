// CPriceEdit: the price field. It takes only what can form a price of the
// allowed precision, steps the price with the arrow keys (and, through its
// owners, the wheel and a spin button) and keeps price expressions: a
// reference word in parentheses with a signed offset, "(Bid) + .05", whose
// offset is what a step changes. Letters that start price words are not
// inserted but posted to the parent as WM_CHAR, which is how the price
// combo picks its words.
//
// Every step posts WM_COMMAND (own id, EN_CHANGE) to the parent, besides
// the edit's own EN_CHANGE when the text changes; a derived field may turn
// that post off (m_bStepNotifies).
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/FieldPaste.h"

// The text a price field shows after one step of `step` (up when direction
// > 0): an expression's offset moves; a number (a price word such as MKT
// or PEG, or an empty text, counts as 0) moves when `allowEdit`, not below
// `minimum` unless `negative`. False when the text is left alone;
// `isNumber` tells a stepped number from an expression.
bool StepPriceText(CString& text, int direction, double step, bool allowEdit, bool negative, double minimum,
    bool& isNumber);

class CPriceEdit : public CPasteCheckedEdit<CQelEdit> {
public:
    CPriceEdit() = default;
    ~CPriceEdit() override = default;

    // Steps once: direction > 0 up; vertical chooses the Up/Down increments
    // over the Left/Right ones, shift the Shift increments; setFocus focuses
    // the edit first and selects a stepped number.
    void IncrementPrice(int direction, bool vertical, bool shift, bool setFocus);

    void SetPrecision(int precision) { m_nPrecision = precision; }
    int GetPrecision() const { return m_nPrecision; }
    void SetIncAmt(double amount) { m_dIncAmt = amount; }
    double GetIncAmt() const { return m_dIncAmt; }
    void SetIncAmtLR(double amount) { m_dIncAmtLR = amount; }
    double GetIncAmtLR() const { return m_dIncAmtLR; }
    void SetShiftIncAmt(double amount) { m_dShiftIncAmt = amount; }
    double GetShiftIncAmt() const { return m_dShiftIncAmt; }
    void SetShiftIncAmtLR(double amount) { m_dShiftIncAmtLR = amount; }
    double GetShiftIncAmtLR() const { return m_dShiftIncAmtLR; }
    void SetDecimal(bool decimal) { m_bDecimal = decimal; }
    bool GetDecimal() const { return m_bDecimal; }
    void SetAllowEdit(bool allow) { m_bAllowEdit = allow; }
    bool GetAllowEdit() const { return m_bAllowEdit; }
    void SetNegative(bool negative) { m_bNegative = negative; }
    bool GetNegative() const { return m_bNegative; }
    void SetArrows(bool arrows) { m_bArrows = arrows; }
    int GetArrows() const { return m_bArrows ? 1 : 0; }
    void SetMinPrice(double minimum) { m_dMinPrice = minimum; }
    double GetMinPrice() const { return m_dMinPrice; }

    // Written directly by the owning windows too.
    // Most digits after the decimal separator; 0 or less forbids it.
    int m_nPrecision = 99;
    double m_dIncAmt = 0.01;
    // 0 leaves Left/Right to move the caret.
    double m_dIncAmtLR = 0;
    // 0 disables Shift+Up/Down.
    double m_dShiftIncAmt = 0;
    // 0 leaves Shift+Left/Right to move the caret.
    double m_dShiftIncAmtLR = 0;
    // Kept for the owner; the control does not read it.
    bool m_bDecimal = false;
    // Typing and stepping numbers; when false only expressions step.
    bool m_bAllowEdit = true;
    bool m_bNegative = false;
    bool m_bArrows = true;
    // Lower limit of stepping a number while negatives are not allowed.
    double m_dMinPrice = 0.01;

protected:
    bool AcceptsPastedText(const CString& text) const override;

    // Whether a step posts EN_CHANGE to the parent of its own.
    bool m_bStepNotifies = true;

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // A one-line field has nothing to scroll: the wheel goes on to the
    // parent (the price combo steps the price with it).
    afx_msg LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool AcceptsChar(UINT nChar) const;
    void PostStepChange();
};
