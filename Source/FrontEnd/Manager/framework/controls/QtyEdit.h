// Quantity fields: digits only, shortcut letters for the usual sizes (F 500,
// M 1000, H and K append two or three zeros to a quantity that starts with
// 1 to 9, then the focus moves on), Up/Down steps within a minimum and a
// maximum, and thousands separators on request. The limits apply to steps
// only, never to typing or to the shortcuts.
//
// CQtyEdit is the edit part of CQtyCombo (whose wheel steps the quantity);
// its shortcuts always work. CSkinQtyEdit is the field the windows place
// themselves; its shortcuts work while the option QtyShortcuts is on (read
// at every key press).
//
// Neither posts a notification of its own: the parent learns of a change
// from the edit's EN_CHANGE. WM_FORMATQTY (wParam 1: select the whole text
// afterwards) re-formats the text with separators.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/BaseCombo.h"
#include "FrontEnd/Manager/framework/controls/FieldPaste.h"

#include <climits>

// The edit base of the program's own quantity fields, the same as CQelEdit.
class CSkinEdit : public CQelEdit {
public:
    CSkinEdit() = default;
};

// The quantity a field's text holds: every occurrence of the first
// character of `thousands` removed, then the leading decimal integer
// (leading blanks and a sign allowed; 0 when there is none), kept within
// the range of an int.
int QuantityOfText(const CString& text, const CString& thousands);

// What both quantity edits share, over their edit base.
template <class TEdit>
class CQtyEditBase : public CPasteCheckedEdit<TEdit> {
public:
    CQtyEditBase();

    int QtyToNum(const CString& text) const { return QuantityOfText(text, m_strThousands); }
    void GoToNextCtrl();

    void SetIncAmt(int amount) { m_nIncAmt = amount; }
    int GetIncAmt() const { return m_nIncAmt; }
    void SetMaxAmt(int amount) { m_nMaxAmt = amount; }
    int GetMaxAmt() const { return m_nMaxAmt; }
    void SetMinAmt(int amount) { m_nMinAmt = amount; }
    int GetMinAmt() const { return m_nMinAmt; }
    void SetCommas(bool commas) { m_bCommas = commas; }
    int GetCommas() const { return m_bCommas ? 1 : 0; }
    void SetArrows(bool arrows) { m_bArrows = arrows; }
    int GetArrows() const { return m_bArrows ? 1 : 0; }

    // Written directly by the owning windows too.
    // Step of the arrows and the wheel; -1: a substitute step.
    int m_nIncAmt = 100;
    int m_nMaxAmt = INT_MAX;
    int m_nMinAmt = 100;
    bool m_bCommas = false;
    bool m_bArrows = false;
    // The user's thousands separator when the field was made.
    CString m_strThousands;

protected:
    // Steps once by `increment` (direction > 0 up), clamped to the limits
    // and without overflowing.
    void StepBy(int direction, int increment);
    // The message handlers of both fields (each class lists them in its
    // own message map).
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnFormatQty(WPARAM wParam, LPARAM lParam);
    // Re-formats with separators while the commas flag is set.
    void FormatWithCommas(bool selectAll, bool keepSelection);

    bool CleanPaste(CString& piece) const override;
    bool AcceptsPastedText(const CString& text) const override;
    void OnPasted() override { FormatWithCommas(false, false); }

    // One step of Up/Down.
    virtual void StepOnce(int direction) = 0;
    // Whether F, M, H and K work now.
    virtual bool ShortcutsOn() const = 0;
};

class CQtyEdit : public CQtyEditBase<CQelEdit> {
public:
    CQtyEdit() = default;
    ~CQtyEdit() override = default;

    // Steps once; an increment of -1 steps by 100. delta and alternative
    // are not used.
    void IncrementQty(int direction, int delta = 0, int alternative = 0);

protected:
    void StepOnce(int direction) override { IncrementQty(direction); }
    bool ShortcutsOn() const override { return true; }
    // As the edit part of a CQtyCombo, hands the wheel to the combo, which
    // steps the quantity.
    afx_msg LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CSkinQtyEdit : public CQtyEditBase<CSkinEdit> {
public:
    CSkinQtyEdit() = default;
    ~CSkinQtyEdit() override = default;

    // Steps once; an increment of -1 steps by |delta|, or by alternative
    // when delta is 0.
    void IncrementQty(int direction, int delta, int alternative);

protected:
    void StepOnce(int direction) override { IncrementQty(direction, 100, 100); }
    bool ShortcutsOn() const override;
    DECLARE_MESSAGE_MAP()
};

class CQtyCombo : public CBaseCombo {
public:
    CQtyCombo();
    ~CQtyCombo() override = default;

    CQtyEdit m_edit;

protected:
    CEdit* EmbeddedEdit() override { return &m_edit; }

    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()
};
