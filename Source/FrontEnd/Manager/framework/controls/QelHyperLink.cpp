#include "FrontEnd/Manager/framework/controls/QelHyperLink.h"

#include "Platform/Core/Process.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"

namespace {

bool OpenWithDesktop(const CString& url)
{
    // The address is one argument of the opener, never a shell line.
    return StartProgram(BuildCommandLine({CString(_T("xdg-open")), url})) != 0;
}

// Answers of OpenURL, in the shell's sense: above 32 is success.
constexpr int kOpened = 42;
constexpr int kNothingToOpen = 36;
constexpr int kOpeningOff = 33;
constexpr int kNotOpened = 2;

} // namespace

bool (*CQelHyperLink::OpenUrl)(const CString& url) = &OpenWithDesktop;

BEGIN_MESSAGE_MAP(CQelHyperLink, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_CONTROL_REFLECT(STN_CLICKED, &CQelHyperLink::OnClicked)
END_MESSAGE_MAP()

UINT CQelHyperLink::ClickedMessage()
{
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

int CQelHyperLink::OpenURL(const CString& url, BOOL)
{
    // The desktop's opener has one verb, so "open in a new window" opens too.
    if (url.IsEmpty())
        return kNothingToOpen;
    if (!IsSafeUrl(url) || OpenUrl == nullptr)
        return kNotOpened;
    return OpenUrl(url) ? kOpened : kNotOpened;
}

void CQelHyperLink::Repaint()
{
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CQelHyperLink::SetURL(const CString& url)
{
    m_strURL = url;
    if (m_hWnd == nullptr)
        return;
    PositionWindow();
    if (m_toolTip.m_hWnd == nullptr) {
        if (m_bToolTip && m_toolTip.Create(this))
            m_toolTip.AddTool(this, m_strURL);
    } else {
        m_toolTip.UpdateTipText(m_strURL, this);
    }
}

CString CQelHyperLink::GetToolTipText() const
{
    CString text;
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.GetText(text, const_cast<CQelHyperLink*>(this));
    return text;
}

void CQelHyperLink::SetColours(COLORREF crLink, COLORREF crVisited, COLORREF crHover)
{
    m_crLink = crLink;
    m_crVisited = crVisited;
    m_crHover = crHover == static_cast<COLORREF>(-1) ? HoverColour : crHover;
    Repaint();
}

void CQelHyperLink::SetBackgroundColour(COLORREF crBackground)
{
    m_crBackground = crBackground;
    m_brBackground.DeleteObject();
    m_brBackground.CreateSolidBrush(crBackground);
}

void CQelHyperLink::SetVisited(BOOL bVisited)
{
    m_bVisited = bVisited;
    Repaint();
}

void CQelHyperLink::SetLinkCursor(HCURSOR hCursor)
{
    m_hLinkCursor = hCursor;
    if (m_hLinkCursor == nullptr)
        SetDefaultCursor();
}

void CQelHyperLink::SetDefaultCursor()
{
    if (m_hLinkCursor == nullptr)
        m_hLinkCursor = ::LoadCursor(nullptr, IDC_HAND);
}

void CQelHyperLink::SetAutoSize(BOOL bAutoSize)
{
    m_bAutoSize = bAutoSize;
    PositionWindow();
}

void CQelHyperLink::SetWindowText(LPCTSTR lpszString)
{
    if (lpszString == nullptr)
        return;
    if (m_hWnd != nullptr) {
        CWnd::SetWindowText(_T(""));
        Invalidate(TRUE);
        UpdateWindow();
    }
    CWnd::SetWindowText(lpszString);
    PositionWindow();
}

void CQelHyperLink::PositionWindow()
{
    if (m_hWnd == nullptr || !m_bAutoSize)
        return;
    CRect window;
    CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const CSize border(window.Width() - client.Width(), window.Height() - client.Height());
    if (CWnd* parent = GetParent(); parent != nullptr)
        parent->ScreenToClient(&window);

    CString text;
    GetWindowText(text);
    CClientDC dc(this);
    CFont* old = m_fontUnderline.GetSafeHandle() ? dc.SelectObject(&m_fontUnderline) : nullptr;
    CSize extent = dc.GetTextExtent(text);
    if (old != nullptr)
        dc.SelectObject(old);
    extent += border;

    const DWORD style = GetStyle();
    if (style & SS_CENTERIMAGE) {
        const int dy = (window.Height() - extent.cy) / 2;
        window.top += dy;
        window.bottom = window.top + extent.cy;
    } else {
        window.bottom = window.top + extent.cy;
    }
    if ((style & SS_TYPEMASK) == SS_CENTER) {
        const int dx = (window.Width() - extent.cx) / 2;
        window.left += dx;
        window.right = window.left + extent.cx;
    } else if ((style & SS_TYPEMASK) == SS_RIGHT) {
        window.left = window.right - extent.cx;
    } else {
        window.right = window.left + extent.cx;
    }
    SetWindowPos(nullptr, window.left, window.top, window.Width(), window.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQelHyperLink::PreSubclassWindow()
{
    // Clicks reach a static only with SS_NOTIFY.
    ModifyStyle(0, SS_NOTIFY);
    CString text;
    GetWindowText(text);
    if (m_strURL.IsEmpty())
        m_strURL = text;

    // The text keeps the dialog's font; the underlined copy only measures.
    LOGFONT lf{};
    CFont* font = GetFont();
    if (font == nullptr || !font->GetLogFont(&lf))
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfUnderline = TRUE;
    m_fontUnderline.DeleteObject();
    m_fontUnderline.CreateFontIndirect(&lf);

    if (text.IsEmpty())
        SetWindowText(m_strURL);
    PositionWindow();
    SetDefaultCursor();
    if (m_bToolTip && m_toolTip.m_hWnd == nullptr && m_toolTip.Create(this))
        m_toolTip.AddTool(this, m_strURL);
    CStatic::PreSubclassWindow();
}

BOOL CQelHyperLink::DestroyWindow()
{
    if (m_hWnd != nullptr)
        KillTimer(m_nTimerID);
    return CStatic::DestroyWindow();
}

BOOL CQelHyperLink::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

HBRUSH CQelHyperLink::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_bHover ? m_crHover : m_bVisited ? m_crVisited : m_crLink);
    pDC->SetBkMode(TRANSPARENT);
    if (m_brBackground.GetSafeHandle() != nullptr) {
        pDC->SetBkColor(m_crBackground);
        return static_cast<HBRUSH>(m_brBackground);
    }
    return reinterpret_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CQelHyperLink::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hLinkCursor == nullptr)
        return FALSE;
    ::SetCursor(m_hLinkCursor);
    return TRUE;
}

void CQelHyperLink::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bHover) {
        m_bHover = TRUE;
        Invalidate(TRUE);
        SetTimer(m_nTimerID, 100, nullptr);
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CQelHyperLink::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != m_nTimerID) {
        CStatic::OnTimer(nIDEvent);
        return;
    }
    const DWORD pos = ::GetMessagePos();
    CPoint point(static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point))
        return;
    m_bHover = FALSE;
    KillTimer(m_nTimerID);
    client.bottom += 10;
    InvalidateRect(&client, TRUE);
}

bool CQelHyperLink::Follow()
{
    m_bHover = FALSE;
    const int result = m_bURLEnabled ? OpenURL(m_strURL, m_bAlwaysOpenNew) : kOpeningOff;
    if (result > 32) {
        SetVisited(TRUE);
    } else {
        m_bVisited = FALSE;
        ::MessageBeep(MB_ICONEXCLAMATION);
    }
    NotifyParent();
    return result == kOpened;
}

void CQelHyperLink::OnClicked() { Follow(); }

void CQelHyperLink::NotifyParent()
{
    if (!m_bNotifyParent)
        return;
    if (CWnd* parent = GetParent(); parent != nullptr && parent->GetSafeHwnd() != nullptr)
        parent->SendMessage(ClickedMessage(), static_cast<WPARAM>(GetDlgCtrlID()), 0);
}
