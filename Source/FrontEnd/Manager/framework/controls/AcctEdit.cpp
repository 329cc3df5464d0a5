/*
 * Filters characters before dispatch, then lets the base edit handle an accepted one before the
 * parent hears of it.
 */
#include "FrontEnd/Manager/framework/controls/AcctEdit.h"

#include "Platform/Gui/MessageMap.h"

BEGIN_MESSAGE_MAP(CAcctEdit, CQelEdit)
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CAcctEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR) {
        const auto c = static_cast<UINT>(pMsg->wParam);
        const bool passes = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == 3
            || c == 8 || c == 13 || c == 22 || c == 24;
        if (!passes)
            return TRUE;
    }
    return CQelEdit::PreTranslateMessage(pMsg);
}

void CAcctEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CQelEdit::OnChar(nChar, nRepCnt, nFlags);
    if (m_bNotifyParent)
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_CHAR, nChar, 0);
}

void CAcctEdit::OnSetFocus(CWnd* pOldWnd)
{
    CQelEdit::OnSetFocus(pOldWnd);
    // Posted, not sent, so that the selection is made after the messages now being handled, such
    // as a mouse click that would place the caret.
    PostMessage(EM_SETSEL, 0, -1);
}
