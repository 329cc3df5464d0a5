// Control bars and dialog bars, and the layout that stacks them
// (CWnd::RepositionBars, WM_SIZEPARENT).
#include "Platform/Gui/ControlBar.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/detail/DialogHost.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"

using namespace qel::gui::detail;

namespace {

// The width of the line a CBRS_BORDER_* style draws.
constexpr int kBorder = 1;

// hDWP is only a flag here: null means the layout is being measured and the window stays put. When
// it is set, the window moves at once through SetWindowPos, with no deferred batch to finish
// afterwards.
void PlaceWindow(AFX_SIZEPARENTPARAMS* layout, HWND hWnd, const RECT& rect)
{
    if (layout->hDWP == nullptr)
        return;
    // GetWindowRect answers in screen coordinates while rect is in the parent's client
    // coordinates, so the corners are mapped before the two are compared. A window already in
    // place gets no SetWindowPos call.
    RECT now{};
    ::GetWindowRect(hWnd, &now);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&now), 2);
    if (EqualRect(&now, &rect))
        return;
    ::SetWindowPos(hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// ------------------------------------------------------ CWnd::RepositionBars
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
    LPCRECT lpRectClient, BOOL bStretch)
{
    // One block travels by pointer through the bars in turn. Each takes its strip off rect and
    // adds to sizeTotal, which has to start at zero.
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        GetClientRect(&layout.rect);
    // reposNoPosLeftOver can be combined with a mode, so it is masked off before the mode is
    // compared.
    const UINT mode = nFlags & ~static_cast<UINT>(reposNoPosLeftOver);
    // Only the address matters: it makes hDWP non-null while windows are placed, and the integer
    // itself is not read.
    static int placing = 0;
    layout.hDWP = mode != reposQuery ? &placing : nullptr;

    // The bars take their room in z-order (creation order), the first one outermost.
    HWND leftOver = nullptr;
    // The children are copied first because a bar may show, hide or move windows while it handles
    // WM_SIZEPARENT, which would upset a live walk through the z-order. For the same reason each
    // handle is tested again before use.
    std::vector<HWND> children;
    for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetNextWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    for (HWND h : children) {
        if (!::IsWindow(h))
            continue;
        // Control IDs are compared as 16 bits, so an ID that comes back sign-extended as
        // 0xFFFFE800 counts as 0xE800 and still falls in a range given that way.
        const UINT id = static_cast<UINT>(static_cast<WORD>(::GetDlgCtrlID(h)));
        // The leftover window is recognised before the range test, so it gets no WM_SIZEPARENT
        // even if its ID lies within the range. It has to wait until the bars have taken their
        // room.
        if (id == nIDLeftOver)
            leftOver = h;
        else if (id >= nIDFirst && id <= nIDLast && CWnd::FromHandlePermanent(h) != nullptr)
            ::SendMessage(h, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    // A query moves nothing. Stretched, it returns the room left over; otherwise it returns the
    // size the bars need, from the origin. Two top bars of 200 by 30 and 150 by 20 give 0, 0, 200,
    // 50.
    if (mode == reposQuery) {
        if (lpRectParam != nullptr) {
            if (bStretch)
                *lpRectParam = layout.rect;
            else
                *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
        }
        return;
    }
    if (nIDLeftOver != 0 && leftOver != nullptr && ::IsWindow(leftOver)) {
        // In this mode lpRectParam holds four margins, not a rectangle, which is why right and
        // bottom are subtracted.
        if (mode == reposExtra && lpRectParam != nullptr) {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        if ((nFlags & reposNoPosLeftOver) == 0) {
            // The free room is meant for the client area, so it is converted to a window rectangle
            // first. The clamps after it turn a negative width or height into zero, as when large
            // margins leave right at 100 with left at 120.
            CWnd::FromHandle(leftOver)->CalcWindowRect(&layout.rect);
            layout.rect.right = std::max(layout.rect.left, layout.rect.right);
            layout.rect.bottom = std::max(layout.rect.top, layout.rect.bottom);
            PlaceWindow(&layout, leftOver, layout.rect);
        }
    }
}

// -------------------------------------------------------------- CControlBar
IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar()
    : m_cxLeftBorder(0), m_cxRightBorder(0), m_cyTopBorder(0), m_cyBottomBorder(0), m_dwStyle(0), m_dwDockStyle(0),
      m_pDockSite(nullptr), m_nDelayShow(0), m_bAutoDelete(FALSE)
{
}

// The frame's pointer to the bar is removed before the window goes. The derived part of the object
// is already gone here, so messages sent by DestroyWindow reach this class's virtual methods and
// no override.
CControlBar::~CControlBar()
{
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// A bar with m_bAutoDelete set must come from new, and nobody may touch it once its window has
// been destroyed.
void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

// Returning -1 makes the window creation fail. A bar registers itself only when its direct parent
// is a frame; under another parent m_pDockSite stays null and GetDockingFrame falls back to
// GetParentFrame.
int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CWnd* parent = GetParent()) {
        if (CFrameWnd* frame = parent->AsFrameWnd()) {
            m_pDockSite = frame;
            frame->AddControlBar(this);
        }
    }
    return 0;
}

// The bar leaves the frame while its window still exists. Clearing m_pDockSite keeps the
// destructor from removing it a second time.
void CControlBar::OnDestroy()
{
    if (m_pDockSite != nullptr)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
    CWnd::OnDestroy();
}

// SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, so OnNcCalcSize applies the new borders. The
// bar is not moved here: a changed alignment takes effect at the next WM_SIZEPARENT.
void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle == dwStyle)
        return;
    m_dwStyle = dwStyle;
    if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// A pending DelayShow outranks the window's real state, so callers see the visibility the bar will
// have after the next layout.
BOOL CControlBar::IsVisible() const
{
    if (m_nDelayShow == 1)
        return TRUE;
    if (m_nDelayShow == 2)
        return FALSE;
    return (GetStyle() & WS_VISIBLE) != 0;
}

CFrameWnd* CControlBar::GetDockingFrame() const { return m_pDockSite ? m_pDockSite : GetParentFrame(); }

// Only notes the wish; OnSizeParent carries it out when windows are really placed. A later call
// replaces an earlier one that is still pending.
void CControlBar::DelayShow(BOOL bShow) { m_nDelayShow = bShow ? 1 : 2; }

// The border lines stay on their own sides, but the inner margins turn with the bar.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += kBorder;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += kBorder;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= kBorder;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= kBorder;
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        // In a vertical bar the top margin moves to the left side, the left one to the top, the
        // bottom one to the right and the right one to the bottom.
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // 32767 stands for as long as possible; OnSizeParent cuts it to the room there is.
    CSize size(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
    // Insetting an empty rectangle turns it inside out, so the negated height is the space the
    // borders need. With top and bottom lines and margins of 2 each, top becomes 3 and bottom -3,
    // and the bar asks for a height of 6.
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    // The borders alone, for a bar with nothing inside.
    if (bHorz)
        size.cy = std::max<LONG>(size.cy, -inside.Height());
    else
        size.cx = std::max<LONG>(size.cx, -inside.Width());
    return size;
}

// OnSizeParent passes -1 with a dock flag and takes the first branch, where LM_HORZDOCK gives the
// direction. Other requests go by LM_HORZ. A particular nLength has no effect on the size here.
CSize CControlBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (nLength == -1 && !(dwMode & LM_MRUWIDTH) && !(dwMode & LM_COMMIT) && (dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZDOCK) != 0);
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A delayed show or hide happens now, with the layout.
    if (m_nDelayShow != 0 && layout->hDWP != nullptr) {
        // The request is cleared before ShowWindow, so IsVisible reports the real state to code
        // that runs during the call. This comes before the style is read below, so a bar just
        // shown takes its room in this same pass.
        const int nDelay = m_nDelayShow;
        m_nDelayShow = 0;
        ShowWindow(nDelay == 1 ? SW_SHOWNA : SW_HIDE);
    }
    // Visibility comes from the window, alignment from m_dwStyle. A bar that is hidden or has no
    // alignment takes no room.
    const DWORD style = (GetStyle() & WS_VISIBLE) | m_dwStyle;
    if ((style & WS_VISIBLE) == 0 || (style & CBRS_ALIGN_ANY) == 0)
        return 0;
    // rect becomes the bar's own place, while layout->rect shrinks to what the next bar may use.
    CRect rect(layout->rect);
    const CSize avail(rect.Width(), rect.Height());
    DWORD mode = layout->bStretch ? LM_STRETCH : 0;
    if (style & CBRS_ORIENT_HORZ)
        mode |= LM_HORZ | LM_HORZDOCK;
    else
        mode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, mode);
    // With 800 by 600 free, a top bar asking for 32767 by 30 becomes 800 by 30, and the next bar
    // starts at top 30. A bar never gets more than is left.
    size.cx = std::max<LONG>(0, std::min(size.cx, avail.cx));
    size.cy = std::max<LONG>(0, std::min(size.cy, avail.cy));
    if (style & CBRS_ORIENT_HORZ) {
        layout->sizeTotal.cy += size.cy;
        layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
        if (style & CBRS_ALIGN_TOP) {
            layout->rect.top += size.cy;
        } else if (style & CBRS_ALIGN_BOTTOM) {
            // Bottom and right bars are measured back from the far edge, so their origin moves;
            // for top and left bars the corner of the free room is already right.
            rect.top = rect.bottom - size.cy;
            layout->rect.bottom -= size.cy;
        }
    } else if (style & CBRS_ORIENT_VERT) {
        layout->sizeTotal.cx += size.cx;
        layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
        if (style & CBRS_ALIGN_LEFT) {
            layout->rect.left += size.cx;
        } else if (style & CBRS_ALIGN_RIGHT) {
            rect.left = rect.right - size.cx;
            layout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    PlaceWindow(layout, m_hWnd, rect);
    return 0;
}

// wParam carries the flag that disables items without a handler. The owner is the target if it is
// a frame, otherwise the parent frame is used.
LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    CFrameWnd* pTarget = nullptr;
    if (CWnd* owner = GetOwner())
        pTarget = owner->AsFrameWnd();
    if (pTarget == nullptr)
        pTarget = GetParentFrame();
    if (pTarget != nullptr)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}

void CControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    CRect inside(0, 0, 0, 0);
    // On an empty rectangle CalcInsideRect yields plain offsets, with right and bottom zero or
    // negative, which is why all four are added below. A bar with no orientation bits counts as
    // horizontal.
    CalcInsideRect(inside, (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ORIENT_ANY) == 0);
    RECT& rc = lpncsp->rgrc[0];
    rc.left += inside.left;
    rc.top += inside.top;
    rc.right = std::max(rc.left, rc.right + inside.right);
    rc.bottom = std::max(rc.top, rc.bottom + inside.bottom);
}

void CControlBar::OnNcPaint()
{
    Default();
    // The border lines of the bar's style, in the skin's shadow colour.
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(&rect);
    // A window DC has its origin at the window's own corner, so the screen rectangle is shifted to
    // 0, 0. The lines fall in the strip that OnNcCalcSize kept out of the client area.
    rect.OffsetRect(-rect.left, -rect.top);
    const COLORREF line = ::GetSysColor(COLOR_3DSHADOW);
    if (m_dwStyle & CBRS_BORDER_TOP)
        dc.FillSolidRect(rect.left, rect.top, rect.Width(), kBorder, line);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        dc.FillSolidRect(rect.left, rect.bottom - kBorder, rect.Width(), kBorder, line);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        dc.FillSolidRect(rect.left, rect.top, kBorder, rect.Height(), line);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        dc.FillSolidRect(rect.right - kBorder, rect.top, kBorder, rect.Height(), line);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC) { return CWnd::OnEraseBkgnd(pDC); }

// These are the messages controls send to their parent. The bar's own message map is tried first,
// so a derived bar can handle its controls itself.
LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        // What the bar does not take goes to its owner, the frame.
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        CWnd* owner = GetOwner();
        // A bar that is its own owner must not forward to itself, or the message would go round
        // without end.
        if (owner != nullptr && owner->m_hWnd != m_hWnd)
            return owner->SendMessage(message, wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

// --------------------------------------------------------------- CDialogBar
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BEGIN_MESSAGE_MAP(CDialogBar, CControlBar)
END_MESSAGE_MAP()

CDialogBar::CDialogBar() : m_sizeDefault(0, 0) {}

// The window is destroyed here, while the object is still a CDialogBar, so its overrides still
// apply to the messages this causes.
CDialogBar::~CDialogBar()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    const qel::gui::res::Dialog* found = qel::gui::res::FindDialog(AfxGetResourceHandle(), lpszTemplateName);
    if (found == nullptr || pParentWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    // Set before the window exists, because creation already sends WM_NCCALCSIZE, whose handler
    // reads m_dwStyle.
    m_dwStyle = nStyle & CBRS_ALL;
    // The changes go into a copy and leave the found template as it is. The popup and caption
    // styles give way to WS_CHILD, and WS_VISIBLE is dropped so that the bar does not appear
    // before its size is known.
    qel::gui::res::Dialog child = *found;
    child.style = (found->style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE |
                                      DS_CENTER)) |
        WS_CHILD | WS_CLIPSIBLINGS;
    child.exStyle = found->exStyle & ~WS_EX_DLGMODALFRAME;
    child.x = child.y = 0;
    const HWND hWnd =
        CreateDialogFromTemplate(AfxGetResourceHandle(), child, pParentWnd->m_hWnd, &AfxDlgProc, 0, this);
    // Creation has to attach the new window to this object as well; a handle that is not in m_hWnd
    // counts as failure.
    if (hWnd == nullptr || m_hWnd != hWnd)
        return FALSE;
    SetDlgCtrlID(static_cast<int>(nID));
    // The bar asks for the template's size with its borders around it.
    CRect window;
    GetWindowRect(&window);
    CRect inside(0, 0, 0, 0);
    // inside.right and inside.bottom are zero or negative, so subtracting them adds space. A
    // template window of 200 by 40 with only a bottom line gives 200 by 41.
    CalcInsideRect(inside, TRUE);
    m_sizeDefault = CSize(window.Width() + inside.left - inside.right, window.Height() + inside.top - inside.bottom);
    // The layout places it; until then it takes no room.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID);
}

// Stretching affects only the bar's length; its thickness stays that of the template.
CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (bStretch)
        return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CDialogBar::PreTranslateMessage(MSG* pMsg)
{
    // The frame's accelerators come before the dialog keys of the bar.
    if (CFrameWnd* pFrame = GetDockingFrame()) {
        if (pFrame->PreTranslateMessage(pMsg))
            return TRUE;
    }
    // IsDialogMessage translates and dispatches the message itself, so its TRUE must reach the
    // message loop to keep the key from being handled twice.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && ::GetWindow(m_hWnd, GW_CHILD) != nullptr)
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}
