// CFormView: a view whose window is a child dialog from a template.
#include "Platform/Gui/FormView.h"

#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>

using namespace qel::gui::detail;

// Turns a dialog template into a view's window: Create finds the template, rewrites its styles for
// a child and has the dialog host make the window for this object. The create context is held in a
// member just for that call, where OnCreate picks it up. Create also records the size the template
// gave, which ResizeParentToFit later uses to size the frame. The two activation handlers store
// the focused control, and OnSetFocus gives the focus back to it.
IMPLEMENT_DYNAMIC(CFormView, CView)

BEGIN_MESSAGE_MAP(CFormView, CView)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFormView::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_hWndFocus(nullptr), m_pCreateContext(nullptr)
{
}

CFormView::CFormView(LPCTSTR lpszTemplateName)
    : m_lpszTemplateName(lpszTemplateName), m_hWndFocus(nullptr), m_pCreateContext(nullptr)
{
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
    CCreateContext* pContext)
{
    // The class and window names are ignored; what the window looks like comes from the template
    // named in the constructor.
    const qel::gui::res::Dialog* found = qel::gui::res::FindDialog(AfxGetResourceHandle(), m_lpszTemplateName);
    if (found == nullptr || m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCT cs{};
    // PreCreateWindow may change any field of cs, but only WS_BORDER and WS_EX_CLIENTEDGE are
    // taken over from it below.
    cs.style = static_cast<LONG>(dwStyle ? dwStyle : AFX_WS_DEFAULT_VIEW);
    if (!PreCreateWindow(cs))
        return FALSE;
    // The template made a child of the frame, with the view's border.
    qel::gui::res::Dialog child = *found;
    // A child cannot keep the pop-up and caption styles. WS_VISIBLE is dropped too, so the form
    // stays hidden until it has been moved to rect.
    child.style = (found->style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE |
                                      WS_BORDER | DS_CENTER)) |
        WS_CHILD | (static_cast<DWORD>(cs.style) & WS_BORDER);
    child.exStyle = (found->exStyle & ~WS_EX_DLGMODALFRAME) | (cs.dwExStyle & WS_EX_CLIENTEDGE);
    m_pCreateContext = pContext;
    const HWND hWnd = CreateDialogFromTemplate(AfxGetResourceHandle(), child, pParentWnd->GetSafeHwnd(), &AfxDlgProc,
        0, this);
    m_pCreateContext = nullptr;
    // The second test catches a window that was made but is not attached to this object.
    if (hWnd == nullptr || m_hWnd != hWnd)
        return FALSE;
    SetDlgCtrlID(static_cast<int>(nID));
    RECT made{};
    ::GetClientRect(hWnd, &made);
    // Measured before SetWindowPos: afterwards the client area is that of rect, which
    // CFrameWnd::CreateView passes empty.
    m_totalDev = CSize(made.right - made.left, made.bottom - made.top);
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

void CFormView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* frame = GetParentFrame();
    if (m_hWnd == nullptr || frame == nullptr)
        return;
    RECT client{};
    GetClientRect(&client);
    const int cx = client.right - client.left, cy = client.bottom - client.top;
    CSize want = m_totalDev;
    if (bShrinkOnly) {
        // With a form of 400 x 300 in a client area of 500 x 200, want becomes 400 x 200: the
        // frame loses 100 in width and keeps its height.
        want.cx = std::min(want.cx, cx);
        want.cy = std::min(want.cy, cy);
    }
    // The view fills the frame's client area beside its bars: the frame
    // grows or shrinks by the view's difference.
    RECT outer{};
    frame->GetWindowRect(&outer);
    frame->SetWindowPos(nullptr, 0, 0, outer.right - outer.left + want.cx - cx, outer.bottom - outer.top + want.cy - cy,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CFormView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The context goes into a copy, so the caller's structure stays as it was.
    CREATESTRUCT cs = *lpCreateStruct;
    cs.lpCreateParams = m_pCreateContext;
    return CView::OnCreate(&cs);
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    // The frames' accelerators come before the dialog keys.
    for (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr; pFrame = pFrame->GetParentFrame()) {
        if (pFrame->PreTranslateMessage(pMsg))
            return TRUE;
    }
    // Without a child control there is nothing for the dialog keys to work on.
    if (::GetWindow(m_hWnd, GW_CHILD) == nullptr)
        return FALSE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}

void CFormView::OnInitialUpdate()
{
    // The controls get their values before the base class's initial update runs.
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

// Nothing to draw: the form's content is its controls, which paint themselves.
void CFormView::OnDraw(CDC*) {}

void CFormView::OnSetFocus(CWnd* pOldWnd)
{
    // The remembered control may have been destroyed or moved out of the form since, so the handle
    // is checked before use.
    if (m_hWndFocus != nullptr && ::IsWindow(m_hWndFocus) && ::IsChild(m_hWnd, m_hWndFocus)) {
        ::SetFocus(m_hWndFocus);
        return;
    }
    CView::OnSetFocus(pOldWnd);
}

LRESULT CFormView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The form's controls follow their update handlers; a control without
    // one keeps its state.
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (!bActivate) {
        // A focus outside the form does not overwrite the control remembered earlier.
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(m_hWnd, focus))
            m_hWndFocus = focus;
    }
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CFormView::OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd)
{
    if (nState == WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(m_hWnd, focus))
            m_hWndFocus = focus;
    }
    CView::OnActivateFrame(nState, pFrameWnd);
}
