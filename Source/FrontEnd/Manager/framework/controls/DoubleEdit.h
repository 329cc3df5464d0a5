// CDoubleEdit: the field of a decimal number that is not a price (amounts,
// percentages, ratios, limits, strategy parameters): digits, one decimal
// separator (the user's, read at each key press) with at most `precision`
// decimals, and a leading minus when negatives are allowed; thousands
// separators on request. CDoubleCombo: a combo of the trading family over a
// CDoubleEdit. CFilterEdit: the text of row filters and searches, with at
// most one "*", always the last character, and the symbol case rule on
// request.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/BaseCombo.h"
#include "FrontEnd/Manager/framework/controls/FieldPaste.h"

class CDoubleEdit : public CPasteCheckedEdit<CQelEdit> {
public:
    CDoubleEdit();
    ~CDoubleEdit() override = default;

    // The number the field holds (its separators removed) plus 1e-15; 0 for
    // a field that holds no number.
    double GetValue() const;
    // Shows the value ("%.10lg", 1e-15 away from zero), then re-formats and
    // selects the whole text (both posted).
    void SetValue(double value);
    // One step of the increment, down (direction <= 0) not below 0 unless
    // negatives are allowed.
    void IncrementAmt(int direction);
    // The number of a text without its thousands separators; 0 for none.
    double QtyToNum(const CString& text) const;

    void SetPrecision(int precision) { m_nPrecision = precision; }
    int GetPrecision() const { return m_nPrecision; }
    void SetNegative(bool negative) { m_bNegative = negative; }
    bool GetNegative() const { return m_bNegative; }
    void SetCommas(bool commas) { m_bCommas = commas; }
    int GetCommas() const { return m_bCommas ? 1 : 0; }
    void SetIncAmt(double amount) { m_dIncAmt = amount; }
    double GetIncAmt() const { return m_dIncAmt; }

    // 0 or less forbids the decimal separator.
    int m_nPrecision = 99;
    bool m_bNegative = false;
    bool m_bCommas = false;
    double m_dIncAmt = 0.01;
    // The user's thousands separator when the field was made.
    CString m_strThousands;

protected:
    bool CleanPaste(CString& piece) const override;
    bool AcceptsPastedText(const CString& text) const override;
    void OnPasted() override { ReformatAfterTyping(); }

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnFormatQty(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool AcceptsChar(UINT nChar) const;
    CString SeparatorCharacter() const;
    // Grouped again, caret at the end, while the commas flag is set.
    void ReformatAfterTyping();
    void SetGrouped();
};

class CDoubleCombo : public CBaseCombo {
public:
    CDoubleCombo() = default;
    ~CDoubleCombo() override = default;

    CDoubleEdit m_edit;

protected:
    CEdit* EmbeddedEdit() override { return &m_edit; }

    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CFilterEdit : public CQelEdit {
public:
    CFilterEdit() = default;
    ~CFilterEdit() override = default;

    void SetSymbolMode(bool symbolMode) { m_bSymbolMode = symbolMode; }
    bool GetSymbolMode() const { return m_bSymbolMode; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    bool m_bSymbolMode = false;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
