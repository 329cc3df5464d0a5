/*
 * Draws a skinned border around edit fields and filters what can be typed into two special kinds.
 * The filters sit in PreTranslateMessage: a refused WM_CHAR is reported as handled there, so it is
 * not dispatched and OnChar does not see it. The account field also takes characters found in the
 * names its combo box lists; the alphanumeric field can be set to take a dot.
 */
#include "FrontEnd/Manager/framework/controls/QelEdit.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/MessageMap.h"

#include <cctype>
#include <cstdlib>
#include <cwctype>

BEGIN_MESSAGE_MAP(CQelEdit, CEdit)
#if !defined(QEL_CLASSIC)
    ON_WM_NCPAINT()
#endif
END_MESSAGE_MAP()

void CQelEdit::OnNcPaint()
{
    // The default painting has to come first, as it would otherwise cover the skin border.
    Default();
    if (m_bNoBorder)
        return;
    if ((GetStyle() & WS_BORDER) == 0 && (GetExStyle() & WS_EX_CLIENTEDGE) == 0)
        return;
    const bool plain = IsWindowEnabled() && (GetStyle() & ES_READONLY) == 0;
    qel::skin::DrawSkinBorder(*this, plain ? qel::skin::Window : qel::skin::Face);
}

BEGIN_MESSAGE_MAP(CAcctEdit, CQelEdit)
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

bool CAcctEdit::Accepts(UINT code)
{
    // The numbers are control characters that arrive as WM_CHAR: 3 is Ctrl+C, 8 Backspace, 13
    // Enter, 22 Ctrl+V and 24 Ctrl+X.
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') ||
           code == '_' || code == 3 || code == 8 || code == 13 || code == 22 || code == 24;
}

bool CAcctEdit::ListedAccountHolds(UINT code) const
{
    const HWND parent = ::GetParent(m_hWnd);
    TCHAR className[16] = {};
    if (parent == nullptr || code == 0 || code > 0xFFFF || ::GetClassName(parent, className, 16) == 0
        || CString(className).CompareNoCase(_T("ComboBox")) != 0)
        return false;
    // A failed count is -1, so the loop does not run. The list is read afresh on each call, so a
    // changed list counts at once.
    const auto count = static_cast<int>(::SendMessage(parent, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto length = static_cast<int>(::SendMessage(parent, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
        if (length <= 0)
            continue;
        CString name;
        ::SendMessage(parent, CB_GETLBTEXT, static_cast<WPARAM>(i),
                      reinterpret_cast<LPARAM>(name.GetBuffer(length + 1)));
        name.ReleaseBuffer();
        if (name.Find(static_cast<TCHAR>(code)) >= 0)
            return true;
    }
    return false;
}

BOOL CAcctEdit::PreTranslateMessage(MSG* pMsg)
{
    // Beyond the characters every account field takes, the field of an
    // account box takes the characters its listed accounts' names hold
    // ("-" of DEMO-A2), so that each listed name can be typed.
    if (pMsg->message == WM_CHAR && !Accepts(static_cast<UINT>(pMsg->wParam))
        && !ListedAccountHolds(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CQelEdit::PreTranslateMessage(pMsg);
}

void CAcctEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The field takes the character first, so a parent handling the posted message finds the text
    // already changed.
    CQelEdit::OnChar(nChar, nRepCnt, nFlags);
    if (m_bNotifyParent && GetParent() != nullptr)
        GetParent()->PostMessage(WM_CHAR, nChar, 0);
}

void CAcctEdit::OnSetFocus(CWnd* pOldWnd)
{
    CQelEdit::OnSetFocus(pOldWnd);
    // Posted so that it runs after a mouse click that brought the focus has placed the caret,
    // which would otherwise undo the selection.
    PostMessage(EM_SETSEL, 0, -1);
}

BEGIN_MESSAGE_MAP(CAlNumEdit, CQelEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

bool CAlNumEdit::IsAlphaNumeric(UINT code)
{
    // std::isalnum is defined only for unsigned char values and EOF, so larger codes are refused
    // before the call.
    if (MB_CUR_MAX == 1)
        return code <= 255 && std::isalnum(static_cast<int>(code)) != 0;
    return std::iswalnum(static_cast<wint_t>(code)) != 0;
}

bool CAlNumEdit::Accepts(UINT code) const
{
    if (IsAlphaNumeric(code))
        return true;
    if (code == '.' && m_bAllowDot)
        return true;
    // Enter (13) is not taken here, unlike in CAcctEdit.
    return code == 3 || code == 8 || code == 22 || code == 24;
}

BOOL CAlNumEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR && !Accepts(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CQelEdit::PreTranslateMessage(pMsg);
}

void CAlNumEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { CQelEdit::OnChar(nChar, nRepCnt, nFlags); }
