/*
 * Turns a static control into an underlined link that opens an https address through the desktop.
 * A click runs Follow, which tells the parent window first and then passes the address, if it
 * meets the checks, to the replaceable OpenUrl function. SetURL keeps the address, the tool tip
 * and the window size in step once the window exists.
 */
#include "FrontEnd/Manager/framework/QelHyperLink.h"

#include "Platform/Core/Process.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"

namespace {

bool OpenWithDesktop(const CString& url)
{
    // The address is one argument of the opener, never a shell line.
    return StartProgram(BuildCommandLine({CString(_T("xdg-open")), url})) != 0;
}

} // namespace

// Shared by all links, so replacing it changes where each of them opens; null turns opening off.
bool (*CQelHyperLink::OpenUrl)(const CString& url) = &OpenWithDesktop;

BEGIN_MESSAGE_MAP(CQelHyperLink, CStatic)
    ON_WM_LBUTTONUP()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

UINT CQelHyperLink::ClickedMessage()
{
    // Registered once; the same name gives the same number throughout the session.
    static const UINT message = RegisterWindowMessage(_T("WM_QELHYPERLINK_CLICKED"));
    return message;
}

bool CQelHyperLink::IsSafeUrl(const CString& url)
{
    // "https://" and at least one character of host; no blanks or control
    // characters that an opener could take for more than one address.
    if (url.GetLength() <= 8 || url.Left(8).CompareNoCase(_T("https://")) != 0)
        return false;
    for (int i = 0; i < url.GetLength(); ++i)
        if (url[i] <= _T(' ') || url[i] == 0x7F)
            return false;
    return url[8] != _T('/');
}

void CQelHyperLink::SetURL(const CString& url)
{
    m_url = url;
    // Before the window exists only the address is stored; size and tip need a call made
    // afterwards.
    if (m_hWnd == nullptr)
        return;
    PositionWindow();
    if (m_tip.m_hWnd == nullptr) {
        if (m_tip.Create(this))
            m_tip.AddTool(this, m_url);
    } else {
        m_tip.UpdateTipText(m_url, this);
    }
}

CString CQelHyperLink::GetToolTipText() const
{
    CString text;
    if (m_tip.m_hWnd != nullptr)
        m_tip.GetText(text, const_cast<CQelHyperLink*>(this));
    return text;
}

void CQelHyperLink::PositionWindow()
{
    if (m_hWnd == nullptr)
        return;
    CString text;
    GetWindowText(text);
    CClientDC dc(this);
    CFont* font = GetFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    // A blank stands in for empty text, so the control keeps a height.
    const CSize extent = dc.GetTextExtent(text.IsEmpty() ? CString(_T(" ")) : text);
    if (old != nullptr)
        dc.SelectObject(old);
    CRect rect;
    GetWindowRect(&rect);
    CWnd* parent = GetParent();
    // SetWindowPos takes a child's position in the parent's client coordinates, not the screen's.
    if (parent != nullptr)
        parent->ScreenToClient(&rect);
    SetWindowPos(nullptr, rect.left, rect.top, extent.cx, extent.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CQelHyperLink::Follow()
{
    // Sent whether or not the address is accepted, with the control's id in wParam.
    if (CWnd* parent = GetParent(); parent != nullptr)
        parent->SendMessage(ClickedMessage(), static_cast<WPARAM>(GetDlgCtrlID()), 0);
    if (!IsSafeUrl(m_url) || OpenUrl == nullptr)
        return false;
    return OpenUrl(m_url);
}

void CQelHyperLink::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // Clicks reach a static only with SS_NOTIFY.
    ModifyStyle(0, SS_NOTIFY);
    LOGFONT lf{};
    if (CFont* font = GetFont(); font != nullptr && font->GetLogFont(&lf)) {
        lf.lfUnderline = TRUE;
        // The font is a member because the control goes on using it; SetFont does not copy it.
        if (m_underlined.CreateFontIndirect(&lf))
            SetFont(&m_underlined, FALSE);
    }
}

HBRUSH CQelHyperLink::CtlColor(CDC* pDC, UINT nCtlColor)
{
    pDC->SetTextColor(LinkColour);
    pDC->SetBkMode(TRANSPARENT);
    // A system brush, which must not be deleted.
    return GetSysColorBrush(COLOR_BTNFACE);
}

void CQelHyperLink::OnLButtonUp(UINT nFlags, CPoint point)
{
    Follow();
}
