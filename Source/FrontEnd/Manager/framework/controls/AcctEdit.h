// CAcctEdit: the account field. It takes letters, digits, the underscore,
// Enter and the editing keys (Ctrl+C, Backspace, Ctrl+V, Ctrl+X) and
// swallows every other character before it is dispatched; each character it
// takes is echoed to the parent as a posted WM_CHAR (character, 0) while
// the notify-parent flag is set. Focusing it selects the whole text.
#pragma once

#include "FrontEnd/Manager/framework/QelEdit.h"

class CAcctEdit : public CQelEdit {
public:
    CAcctEdit() = default;
    ~CAcctEdit() override = default;

    void SetNotifyParent(bool notify) { m_bNotifyParent = notify; }
    bool GetNotifyParent() const { return m_bNotifyParent; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    bool m_bNotifyParent = true;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()
};
