#include "FrontEnd/Manager/framework/controls/QelEdit.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/MessageMap.h"

BEGIN_MESSAGE_MAP(CQelEdit, CEdit)
#if !defined(QEL_CLASSIC)
    ON_WM_NCPAINT()
#endif
END_MESSAGE_MAP()

void CQelEdit::OnNcPaint()
{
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
    CQelEdit::OnChar(nChar, nRepCnt, nFlags);
    if (m_bNotifyParent && GetParent() != nullptr)
        GetParent()->PostMessage(WM_CHAR, nChar, 0);
}

void CAcctEdit::OnSetFocus(CWnd* pOldWnd)
{
    CQelEdit::OnSetFocus(pOldWnd);
    PostMessage(EM_SETSEL, 0, -1);
}

BEGIN_MESSAGE_MAP(CAlNumEdit, CQelEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

bool CAlNumEdit::IsAlphaNumeric(UINT code)
{
    if (code < 128)
        return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9');
    if (code > 255)
        return false;
    // Windows-1252: the letters among 0x80-0x9F (S, OE and Z with caron,
    // f with hook, Y with diaeresis), the ordinal indicators and micro sign,
    // the superscript digits, and the accented letters from 0xC0 save the
    // multiplication and division signs.
    switch (code) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB2: case 0xB3: case 0xB5: case 0xB9: case 0xBA:
        return true;
    default:
        return code >= 0xC0 && code != 0xD7 && code != 0xF7;
    }
}

bool CAlNumEdit::Accepts(UINT code) const
{
    if (IsAlphaNumeric(code))
        return true;
    if (code == '.' && m_bAllowDot)
        return true;
    return code == 3 || code == 8 || code == 22 || code == 24;
}

BOOL CAlNumEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR && !Accepts(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CQelEdit::PreTranslateMessage(pMsg);
}

void CAlNumEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { CQelEdit::OnChar(nChar, nRepCnt, nFlags); }
