// CQelEdit: the program's edit control, used like the system's. It takes
// over an edit made by a dialog template (DDX_Control) and, in the dark
// skin, paints a skin border over the system's when the edit has a border
// (WS_BORDER or WS_EX_CLIENTEDGE): an inner frame in the window background
// (the button face while disabled or read-only) inside the outer skin frame.
//
// CAcctEdit: an account field that takes letters, digits and the
// underscore, echoes each typed character to its parent and selects its
// text on focus. CAlNumEdit: a field of letters and digits (and the period
// with m_bAllowDot).
#pragma once

#include "Platform/Gui/StdCtrl.h"

class CQelEdit : public CEdit {
public:
    CQelEdit() = default;
    ~CQelEdit() override = default;

    bool m_bFirst = true;
    // Set by the combo boxes on their embedded edit, which they frame.
    bool m_bNoBorder = false;

protected:
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};

class CAcctEdit : public CQelEdit {
public:
    CAcctEdit() = default;
    ~CAcctEdit() override = default;

    void SetNotifyParent(bool notify) { m_bNotifyParent = notify; }
    bool GetNotifyParent() const { return m_bNotifyParent; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Whether the field takes a typed character code.
    static bool Accepts(UINT code);
    // Whether the field is the edit of a combo box one of whose listed
    // account names holds the character.
    bool ListedAccountHolds(UINT code) const;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bNotifyParent = true;
};

class CAlNumEdit : public CQelEdit {
public:
    CAlNumEdit() = default;
    ~CAlNumEdit() override = default;

    bool m_bAllowDot = false;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool Accepts(UINT code) const;
    // Letters and digits as the C library classifies them under the locale
    // the program runs in (the user's, chosen at start-up): ASCII always; in
    // a single-byte code page the codes up to 255 it has as letters or
    // digits and nothing above; in a multi-byte one any such character.
    static bool IsAlphaNumeric(UINT code);

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
