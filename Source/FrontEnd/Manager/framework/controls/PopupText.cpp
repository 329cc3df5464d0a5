/*
 * Shows a small tooltip-like window that sizes itself to its text. Setting the text measures it
 * and resizes the window; ShowDelayed then shows it at once or through a timer, and a second timer
 * may hide it again. Both timers end in OnTimer, and Cancel stops them and hides the window.
 */
#include "FrontEnd/Manager/framework/controls/PopupText.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/SystemDrawing.h"

IMPLEMENT_DYNAMIC(CPopupText, CWnd)

BEGIN_MESSAGE_MAP(CPopupText, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, &CPopupText::OnSetText)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CPopupText::CPopupText()
{
    NONCLIENTMETRICS metrics{};
    metrics.cbSize = kNonClientMetricsV1Size;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    m_font.CreateFontIndirect(&metrics.lfStatusFont);
}

CPopupText::~CPopupText()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CPopupText::Create(CPoint point, CWnd* pParentWnd, UINT nStyle, UINT nID)
{
    m_nStyle = nStyle;
    return CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, point.x, point.y, 0, 0,
        pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

BOOL CPopupText::PreCreateWindow(CREATESTRUCT& cs)
{
    static const CString windowClass = AfxRegisterWndClass(0);
    cs.lpszClass = windowClass;
    // Replaces the style passed by Create, WS_VISIBLE included, so the window starts hidden.
    cs.style = static_cast<LONG>(WS_POPUP | WS_BORDER); // the style word's bits, its top one set
    cs.dwExStyle |= WS_EX_TOOLWINDOW;
    return CWnd::PreCreateWindow(cs);
}

LRESULT CPopupText::OnSetText(WPARAM, LPARAM lParam)
{
    CRect window;
    GetWindowRect(&window);
    const int left = window.left, right = window.right, top = window.top;
    const auto* text = reinterpret_cast<LPCTSTR>(lParam);
    CRect measured(window.left, window.top, window.left, window.top);
    {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_font);
        // Measured from the message, because the window keeps its old text until Default stores
        // the new one.
        dc.DrawText(text != nullptr ? text : L"", -1, &measured, DT_CALCRECT);
        dc.SelectObject(old);
    }
    measured.InflateRect(m_szMargins);
    // Right-justified text keeps the old right edge: a window from 100 to 180 that shrinks to a
    // width of 50 moves to 130.
    const int x = (m_nStyle & kRightJustify) ? right - measured.Width() : left;
    SetWindowPos(nullptr, x, top, measured.Width(), measured.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    return Default();
}

void CPopupText::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_INFOBK));
    CString text;
    GetWindowText(text);
    CFont* old = dc.SelectObject(&m_font);
    dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(old);
}

void CPopupText::ShowDelayed(UINT msec)
{
    if (msec == 0)
        OnTimer(kShowTimer);
    else
        SetTimer(kShowTimer, msec, nullptr);
}

void CPopupText::Cancel()
{
    if (m_hWnd == nullptr)
        return;
    KillTimer(kShowTimer);
    // Both timers stop, so a show still pending cannot bring the window back.
    KillTimer(kHideTimer);
    ShowWindow(SW_HIDE);
}

void CPopupText::SetTextFont(CFont& font)
{
    // Copying the description gives this window its own font, independent of the caller's. The
    // window is not measured again until the next text is set.
    LOGFONT lf{};
    font.GetLogFont(&lf);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
}

void CPopupText::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kShowTimer) {
        ShowWindow(SW_SHOWNA);
        Invalidate();
        UpdateWindow();
        // Windows timers repeat, so this one is stopped after its first tick.
        KillTimer(kShowTimer);
        // A timeout of zero or less leaves the window up until Cancel.
        if (m_nTimeout > 0)
            SetTimer(kHideTimer, static_cast<UINT>(m_nTimeout), nullptr);
    } else if (nIDEvent == kHideTimer) {
        Cancel();
    }
}
