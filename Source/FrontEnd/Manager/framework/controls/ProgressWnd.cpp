/*
 * Shows a small topmost window with a text and a progress bar while the caller works on the same
 * thread. OffsetPos and StepIt end in SetPos, which also shows the window and updates the
 * percentage in the caption. No message loop of its own runs, so the caller has to call
 * PeekAndPump regularly for painting and cancelling to work. GoModal disables the main window, and
 * the ways of closing the window all pass through EndModal, which enables it again. Cancelling
 * sets m_bCancelled, which stops the pumping until Clear resets it.
 */
#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/WinApp.h"

namespace {

// The skin's button face, the system's in the Classic build.
COLORREF Face() { return qel::skin::kClassicControls ? ::GetSysColor(COLOR_BTNFACE) : qel::skin::Face; }

} // namespace

BEGIN_MESSAGE_MAP(CProgressWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_COMMAND(CProgressWnd::kCancelCommand, &CProgressWnd::OnCancel)
END_MESSAGE_MAP()

CProgressWnd::CProgressWnd()
    : m_strTitle(LoadControlText(5512, L"Progress")), m_strCancelLabel(LoadControlText(6545, L" Cancel "))
{
}

// Create's result cannot be returned from here; after a failure m_hWnd is null.
CProgressWnd::CProgressWnd(CWnd* pParent, LPCTSTR pszTitle, BOOL bSmooth) : CProgressWnd()
{
    if (pszTitle != nullptr)
        m_strTitle = pszTitle;
    Create(pParent, pszTitle, bSmooth);
}

CProgressWnd::~CProgressWnd()
{
    // The main window is enabled before this one goes; were it still disabled, Windows could
    // activate another program's window instead.
    EndModal();
    if (m_hWnd != nullptr)
        CWnd::DestroyWindow();
}

BOOL CProgressWnd::Create(CWnd* pParent, LPCTSTR pszTitle, BOOL bSmooth)
{
    // Created once and kept, because the registered window class goes on using the brush.
    static const HBRUSH face = CreateSolidBrush(Face());
    const CString windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
        LoadCursor(nullptr, IDC_APPSTARTING), face);
    if (pszTitle != nullptr)
        m_strTitle = pszTitle;
    NONCLIENTMETRICS metrics{};
    metrics.cbSize = kNonClientMetricsV1Size;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    // Frees the font of an earlier Create, so the window can be created again.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&metrics.lfMessageFont);
    CWnd* owner = pParent != nullptr ? pParent : AfxGetMainWnd();
    if (!CreateEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, windowClass, m_strTitle, WS_POPUP | WS_CAPTION, 0, 0, 390, 130,
            owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    const CRect small(0, 0, 10, 10);
    if (!m_Text.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP, small, this, kTextId) ||
        !m_wndProgress.Create(WS_CHILD | WS_VISIBLE | (bSmooth ? PBS_SMOOTH : 0), small, this, kBarId)) {
        // Leaves m_hWnd null, so that the other methods see no half-built window.
        CWnd::DestroyWindow();
        return FALSE;
    }
    m_Text.SetFont(&m_font);
    // Needs m_font for measuring and must precede centering, which depends on the final size;
    // showing comes last so the window appears in place.
    SetWindowSize(m_nNumTextLines, 390);
    CenterWindow();
    Show();
    return TRUE;
}

void CProgressWnd::SetWindowSize(int lines, int width)
{
    CRect text(10, 10, width - 20, 120);
    // One M per line gives the height of the text area; 0 or fewer lines still measure as one.
    CString probe = L"M";
    for (int i = 1; i < lines; ++i)
        probe += L"\nM";
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    dc.DrawText(probe, &text, DT_CALCRECT | DT_NOCLIP | DT_NOPREFIX);
    text.right = text.left + width;
    const int buttonHeight = 3 * GetSystemMetrics(SM_CYEDGE) + dc.GetTextExtent(m_strCancelLabel + L"  ").cy;
    dc.SelectObject(old);
    // Has no width and only positions the bar. For a width of 390 the text spans 10 to 400, the
    // bar 10 to 390 and the client area 0 to 410. The 30 added to the height is three gaps of 10:
    // above, between and below.
    const CRect button(text.right, text.bottom + 10, text.right, text.bottom + 10 + buttonHeight);
    const CRect bar(text.left, button.top + GetSystemMetrics(SM_CYEDGE), button.left - 10,
        button.bottom - GetSystemMetrics(SM_CYEDGE));
    CRect client(0, 0, width + 20, text.Height() + buttonHeight + 30);
    CRect window;
    GetWindowRect(&window);
    AdjustWindowRectEx(&client, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, window.left, window.top, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndProgress.MoveWindow(&bar);
    m_Text.MoveWindow(&text);
}

// Returns at once instead of waiting for the window to close. The title and style are used only
// when the window has to be created. The main window is disabled after creation succeeds, so a
// failure leaves it usable.
BOOL CProgressWnd::GoModal(LPCTSTR pszTitle, BOOL bSmooth)
{
    CWnd* main = AfxGetMainWnd();
    if (m_hWnd == nullptr && !Create(main, pszTitle, bSmooth))
        return FALSE;
    if (main != nullptr && main != this)
        main->EnableWindow(FALSE);
    EnableWindow(TRUE);
    m_bModal = true;
    return TRUE;
}

void CProgressWnd::EndModal()
{
    // Makes repeated calls harmless, as when DestroyWindow and then OnDestroy both come here.
    if (!m_bModal)
        return;
    m_bModal = false;
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && main != this)
        main->EnableWindow(TRUE);
}

BOOL CProgressWnd::DestroyWindow()
{
    EndModal();
    return m_hWnd != nullptr ? CWnd::DestroyWindow() : FALSE;
}

void CProgressWnd::SetRange(int nLower, int nUpper, int nStep)
{
    if (m_hWnd == nullptr)
        return;
    m_wndProgress.SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
    m_nMinValue = nLower;
    m_nMaxValue = nUpper;
    m_nStep = nStep;
    m_wndProgress.SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep));
}

int CProgressWnd::SetPos(int nPos)
{
    if (m_hWnd == nullptr)
        return m_nPrevPos;
    Show();
    m_nPrevPos = nPos;
    const int span = m_nMaxValue - m_nMinValue;
    // The 64-bit product keeps nPos * 100 from overflowing above 21,474,836. Position 50 in a
    // range of 0 to 200 shows 25%.
    const int percent = span > 0 ? static_cast<int>(static_cast<long long>(nPos) * 100 / span) : 0;
    if (percent != m_nPrevPercent) {
        m_nPrevPercent = percent;
        CString caption;
        caption.Format(L"%s [%d%%]", m_strTitle.GetString(), percent);
        SetWindowText(caption);
    }
    return static_cast<int>(m_wndProgress.SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos)));
}

int CProgressWnd::OffsetPos(int nPos) { return m_hWnd != nullptr ? SetPos(m_nPrevPos + nPos) : m_nPrevPos; }

// Goes through SetPos instead of PBM_STEPIT, so m_nPrevPos and the caption stay in step with the
// bar.
int CProgressWnd::StepIt() { return m_hWnd != nullptr ? SetPos(m_nPrevPos + m_nStep) : m_nPrevPos; }

int CProgressWnd::SetStep(int nStep)
{
    const int previous = m_nStep;
    m_nStep = nStep;
    if (m_hWnd != nullptr)
        m_wndProgress.SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep));
    return previous;
}

void CProgressWnd::SetText(LPCTSTR text)
{
    if (m_hWnd != nullptr)
        m_Text.SetWindowText(text != nullptr ? text : L"");
}

void CProgressWnd::Clear()
{
    SetText(L"");
    SetPos(0);
    m_bCancelled = false;
    // Needed when there is no window, since SetPos then returns before storing the position.
    m_nPrevPos = 0;
    // Paints now, as the caller may not pump messages for a while.
    if (m_hWnd != nullptr)
        UpdateWindow();
}

void CProgressWnd::Show()
{
    if (m_hWnd == nullptr || IsWindowVisible())
        return;
    ModifyStyle(0, WS_VISIBLE);
    // Shows the window without activating it.
    ShowWindow(SW_SHOWNA);
    EnableWindow(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
}

void CProgressWnd::Hide()
{
    if (m_hWnd == nullptr || !IsWindowVisible())
        return;
    ShowWindow(SW_HIDE);
    ModifyStyle(WS_VISIBLE, 0);
    EnableWindow(FALSE);
}

void CProgressWnd::OnDestroy()
{
    // Covers destruction that bypasses DestroyWindow, such as WM_CLOSE or the owner being
    // destroyed.
    EndModal();
    CWnd::OnDestroy();
}

BOOL CProgressWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, Face());
    return TRUE;
}

void CProgressWnd::OnCancel()
{
    m_bCancelled = true;
    Hide();
    // By default WM_CLOSE destroys the window, and OnDestroy then enables the main window. Sending
    // it gets that done before the main window is brought forward. When not modal, the window is
    // only hidden and can be shown again.
    if (m_bModal)
        SendMessage(WM_CLOSE);
    if (CWnd* main = AfxGetMainWnd())
        main->SetForegroundWindow();
}

void CProgressWnd::PeekAndPump(BOOL bCancelOnESCkey)
{
    if (m_bModal && ::GetFocus() != m_hWnd)
        SetFocus();
    MSG msg;
    // The message is only looked at here; AfxPumpMessage removes and dispatches it. After a cancel
    // by Escape that one message is still pumped before the loop ends.
    while (!m_bCancelled && ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (bCancelOnESCkey && msg.message == WM_CHAR && msg.wParam == VK_ESCAPE)
            OnCancel();
        // Zero means WM_QUIT was taken from the queue, so it is posted again for the outer message
        // loop to see.
        if (!AfxPumpMessage()) {
            ::PostQuitMessage(0);
            return;
        }
    }
}
