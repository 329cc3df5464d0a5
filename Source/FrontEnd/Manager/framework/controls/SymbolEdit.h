// Symbol, trader and upper-case fields. The edits fix the case as the user
// types (before the character is dispatched) and echo each character they
// insert to their parent as a posted WM_CHAR (character, 0), which is how
// the characters reach the combos built on them. The symbol and trader
// combos keep a most-recently-used history in their lists and can complete
// a typed prefix from it; the upper-case combo always completes. The combos
// post CBN_CHARTYPED for every character that reaches them.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/BaseCombo.h"
#include "FrontEnd/Manager/framework/controls/FieldPaste.h"

// The case rule of symbol fields: while Caps Lock is neither on nor held, a
// typed capital becomes small and a small letter capital, so that a plain
// key gives a capital and Shift a small letter, Caps Lock or not.
void ApplySymbolCase(MSG* pMsg);

class CSymbolEdit : public CPasteCheckedEdit<CQelEdit> {
public:
    CSymbolEdit() = default;
    ~CSymbolEdit() override = default;

    // Focusing the field leaves its first character unselected.
    void SetIndex(bool index) { m_bIndex = index; }
    bool GetIndex() const { return m_bIndex; }
    void SetNotifyParent(bool notify) { m_bNotifyParent = notify; }
    bool GetNotifyParent() const { return m_bNotifyParent; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    bool m_bIndex = false;
    bool m_bNotifyParent = true;

protected:
    bool CleanPaste(CString& piece) const override;
    bool AcceptsPastedText(const CString& text) const override;
    void OnPastedByCharacter(UINT nChar) override;

    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CTraderEdit : public CPasteCheckedEdit<CQelEdit> {
public:
    CTraderEdit() = default;
    ~CTraderEdit() override = default;

    void SetNotifyParent(bool notify) { m_bNotifyParent = notify; }
    bool GetNotifyParent() const { return m_bNotifyParent; }

    // Swallows every character but letters, digits and the editing keys.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    bool m_bNotifyParent = true;

protected:
    bool AcceptsPastedText(const CString& text) const override { return IsLettersAndDigits(text); }
    void OnPastedByCharacter(UINT nChar) override;

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

class CUpperEdit : public CPasteCheckedEdit<CQelEdit> {
public:
    CUpperEdit() = default;
    ~CUpperEdit() override = default;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    bool CleanPaste(CString& piece) const override;
    bool AcceptsPastedText(const CString& text) const override { return !HasControlCharacter(text); }
    void OnPastedByCharacter(UINT nChar) override;

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()
};

// The history of the symbol and trader combos: the text moves to the top of
// the list (an entry equal to it in any case goes) and is selected.
class CHistoryCombo : public CBaseCombo {
public:
    void SetAutoComplete(bool complete) { m_bAutoComplete = complete; }
    bool GetAutoComplete() const { return m_bAutoComplete; }
    void AddStringToHistory();

    bool m_bAutoComplete = false;

protected:
    // Whether a text may enter the history.
    virtual bool IsHistoryText(const CString& text) const = 0;

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

class CSymbolCombo : public CHistoryCombo {
public:
    CSymbolCombo();
    ~CSymbolCombo() override = default;

    CSymbolEdit m_edit;

protected:
    CEdit* EmbeddedEdit() override { return &m_edit; }
    bool IsHistoryText(const CString& text) const override;

    afx_msg void OnEnChangeEdit();
    DECLARE_MESSAGE_MAP()
};

class CTraderCombo : public CHistoryCombo {
public:
    CTraderCombo() = default;
    ~CTraderCombo() override = default;

    CTraderEdit m_edit;

protected:
    CEdit* EmbeddedEdit() override { return &m_edit; }
    bool IsHistoryText(const CString& text) const override;
};

class CUpperCombo : public CBaseCombo {
public:
    CUpperCombo() = default;
    ~CUpperCombo() override = default;

    CUpperEdit m_edit;

protected:
    CEdit* EmbeddedEdit() override { return &m_edit; }

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
