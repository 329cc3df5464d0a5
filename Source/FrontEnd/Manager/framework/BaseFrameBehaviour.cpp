// CBaseFrame's window behaviour: the commands every window kind shares, the
// activation rules while a program-wide dialog or box is open, snapping and
// the group move, and the caption decorations.
#include "FrontEnd/Manager/framework/BaseFrame.h"

#include "FrontEnd/Manager/framework/FrameBehaviour.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

namespace {

constexpr UINT IdRestoreAll = 32816;
constexpr UINT IdMinimizeAll = 32815;
constexpr UINT IdTitleBar = 32920;
constexpr UINT IdExit = 32905;
constexpr UINT IdTopmost = 32923;
constexpr UINT IdLinkTarget = 59157;
constexpr UINT IdFocusWindow = 32931;
constexpr UINT IdTabbedWindow = 33118;
constexpr UINT IdLinkColor = 33482;
constexpr UINT IdIndicator = 59142;

constexpr COLORREF BoxFill = 0x181818;
constexpr COLORREF BoxRing = 0x5C5C5C;
constexpr COLORREF SnapColour = 0x40FF40;
constexpr COLORREF InactiveOuter = 0x181818;
constexpr COLORREF InactiveInner = 0x2D2D2D;
// The mail indicator's phases (red in the low byte).
constexpr COLORREF IndicatorBack = 0x2D2D2D, IndicatorText = 0xE6E6E6;
// Read from the high byte down, 0xC67200 is blue 0xC6, green 0x72 and red 0.
constexpr COLORREF MailBack = 0xC67200, MailText = 0xFFFFFF;

// The high bit of GetKeyState means the key is down, as of the message being handled.
bool ControlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

void Ring(CDC& dc, const CRect& r, COLORREF colour)
{
    // FrameRect draws a border one unit wide just inside the rectangle, so wider borders are built
    // from several calls with a changed rectangle.
    CBrush brush(colour);
    dc.FrameRect(&r, &brush);
}

int VirtualScreenBottom()
{
    // The virtual screen can start above 0 when a monitor stands higher than the primary one: a
    // top of -200 and a height of 1280 put the bottom at 1080.
    return GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

} // namespace

BEGIN_MESSAGE_MAP(CBaseFrame, CFrameWnd)
    ON_COMMAND(IdRestoreAll, &CBaseFrame::OnRestoreAll)
    ON_COMMAND(IdMinimizeAll, &CBaseFrame::OnMinimizeAll)
    ON_COMMAND(IdTitleBar, &CBaseFrame::OnTitleBar)
    ON_UPDATE_COMMAND_UI(IdTitleBar, &CBaseFrame::OnUpdateTitleBar)
    ON_COMMAND_RANGE(SC_SIZE, SC_RESTORE, &CBaseFrame::OnSystemCommandId)
    ON_COMMAND(IdExit, &CBaseFrame::OnExit)
    ON_COMMAND(IdTopmost, &CBaseFrame::OnTopmost)
    ON_UPDATE_COMMAND_UI(IdTopmost, &CBaseFrame::OnUpdateTopmost)
    ON_COMMAND(IdLinkTarget, &CBaseFrame::OnLinkTarget)
    ON_UPDATE_COMMAND_UI(IdLinkTarget, &CBaseFrame::OnUpdateLinkTarget)
    ON_COMMAND(IdFocusWindow, &CBaseFrame::OnFocusWindow)
    ON_UPDATE_COMMAND_UI(IdFocusWindow, &CBaseFrame::OnUpdateFocusWindow)
    ON_COMMAND(IdTabbedWindow, &CBaseFrame::OnTabbedWindow)
    ON_UPDATE_COMMAND_UI(IdTabbedWindow, &CBaseFrame::OnUpdateTabbedWindow)
    ON_COMMAND(IdLinkColor, &CBaseFrame::OnLinkColor)
    ON_UPDATE_COMMAND_UI(IdIndicator, &CBaseFrame::OnUpdateIndicator)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_ACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_MOVE()
    ON_WM_SIZE()
    ON_WM_MOVING()
    ON_WM_SIZING()
    ON_WM_EXITSIZEMOVE()
    ON_MESSAGE(WM_PRINT, &CBaseFrame::OnPrint)
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
END_MESSAGE_MAP()

// --------------------------------------------------------------- creation
int CBaseFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class makes the window's own parts first; -1 makes the creation fail.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    LoadKindIcons();
    GetWindowRect(&WindowRect);
    GetClientRect(&ClientRect);
    ClientToScreen(&ClientRect);
    if (SizeRequested) {
        // A requested width of 400 with an actual width of 380 gives an adjustment of 20.
        WidthAdjust = RequestedWidth - WindowRect.Width();
        HeightAdjust = RequestedHeight - WindowRect.Height();
    }
    // The pop-up is owned by the frame's window, so it is made with it. One
    // that cannot be made is moved and shown to no effect.
    m_linkColorDlg = std::make_unique<CLinkColorDlg>(this);
    m_linkColorDlg->CreateHidden();
    // Snapping runs once for the new window, at the place it ends up in.
    SnapEdges = 0;
    // Posted, not sent, so that OnExitSizeMove runs from the message queue after the creation call
    // has returned.
    PostMessage(WM_EXITSIZEMOVE);
    return 0;
}

void CBaseFrame::OnDestroy()
{
    // Only the pop-up's window goes here; its object lives on until the frame's destructor, so
    // later code has to test the handle as well as the pointer.
    if (m_linkColorDlg && m_linkColorDlg->GetSafeHwnd() != nullptr)
        m_linkColorDlg->DestroyWindow();
    CFrameWnd::OnDestroy();
}

// --------------------------------------------------------------- commands
void CBaseFrame::OnRestoreAll() { FrameBehaviourHost().RestoreAllWindows(this); }
void CBaseFrame::OnMinimizeAll() { FrameBehaviourHost().MinimizeAllWindows(this); }

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Both must be set: a test for nonzero
// would take a window with a plain border for one with a caption.
bool CBaseFrame::HasCaption() const { return (GetStyle() & WS_CAPTION) == WS_CAPTION; }

void CBaseFrame::OnTitleBar()
{
    if (HasCaption())
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    else
        ModifyStyle(0, WS_CAPTION, SWP_FRAMECHANGED);
    // The windows that save their control bars write this flag.
    ShowTitle = HasCaption();
    // Snapping runs for the new frame size.
    PostMessage(WM_EXITSIZEMOVE);
}

void CBaseFrame::OnUpdateTitleBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(HasCaption()); }

void CBaseFrame::OnSystemCommandId(UINT id)
{
    // The message map sends the whole range from SC_SIZE to SC_RESTORE here as ordinary commands.
    // These six are passed on as system commands, and other ids in the range are dropped.
    switch (id) {
    case SC_RESTORE:
    case SC_MOVE:
    case SC_SIZE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_CLOSE: PostMessage(WM_SYSCOMMAND, id); break;
    default: break;
    }
}

// Goes the way of the close box, through OnClose, and only after this command handler has
// returned.
void CBaseFrame::OnExit() { PostMessage(WM_CLOSE); }

void CBaseFrame::OnTopmost()
{
    Topmost = !Topmost;
    ApplyTopmost();
}

void CBaseFrame::OnUpdateTopmost(CCmdUI* pCmdUI) { pCmdUI->SetCheck(Topmost); }

void CBaseFrame::ApplyTopmost()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect r;
    GetWindowRect(&r);
    // The present rectangle is passed back because no flag tells SetWindowPos to ignore place and
    // size; only the order of the windows changes. Without SWP_NOACTIVATE the call also activates
    // the window.
    SetWindowPos(Topmost ? &wndTopMost : &wndNoTopMost, r.left, r.top, r.Width(), r.Height(), 0);
}

void CBaseFrame::OnLinkTarget()
{
    LinkTarget = !LinkTarget;
    // The host holds one target frame for the program. Switching the flag off sets it to null, and
    // the destructor does the same for a frame that is still the target.
    FrameBehaviourHost().SetLinkTarget(LinkTarget ? this : nullptr);
}

void CBaseFrame::OnUpdateLinkTarget(CCmdUI* pCmdUI) { pCmdUI->SetCheck(LinkTarget); }

void CBaseFrame::OnFocusWindow()
{
    FocusWindow = !FocusWindow;
    // The host hears of a frame that becomes the focus window, not of one that stops being it. The
    // flag is already set when the host is called.
    if (FocusWindow)
        FrameBehaviourHost().FocusWindowSet(this);
    UpdateIcon();
}

void CBaseFrame::OnUpdateFocusWindow(CCmdUI* pCmdUI) { pCmdUI->SetCheck(FocusWindow); }

void CBaseFrame::UpdateIcon()
{
    // WM_SETICON does not hand over ownership: the frame keeps the handles and destroys them
    // itself, so they must stay valid while the window shows them.
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(FocusWindow ? FocusIcon : SmallIcon));
}

void CBaseFrame::OnTabbedWindow() { TabStop = !TabStop; }
void CBaseFrame::OnUpdateTabbedWindow(CCmdUI* pCmdUI) { pCmdUI->SetCheck(TabStop); }

// ------------------------------------------------------- link colour pop-up
void CBaseFrame::OnLinkColor()
{
    CPoint cursor;
    GetCursorPos(&cursor);
    ShowLinkColorDialogAt(cursor);
}

void CBaseFrame::ShowLinkColorDialogAt(CPoint cursor)
{
    CRect size;
    if (m_linkColorDlg && m_linkColorDlg->GetSafeHwnd() != nullptr)
        m_linkColorDlg->GetWindowRect(&size);
    // Centres the pop-up under the cursor. With a size of 100 by 60 and the cursor at (500, 300),
    // it goes to left 451, top 301; if it has to move up by 61, its top is 240 and its bottom
    // meets the cursor at 300.
    ShowLinkColorDialogAt(cursor.x - size.Width() / 2 + 1, cursor.y + 1, size.Height() + 1);
}

void CBaseFrame::ShowLinkColorDialogAt(int left, int top, int moveUpBy)
{
    if (!m_linkColorDlg || m_linkColorDlg->GetSafeHwnd() == nullptr)
        return;
    CRect size;
    m_linkColorDlg->GetWindowRect(&size);
    // A pop-up that would pass the bottom of the virtual screen is moved up by the caller's
    // distance, which takes it above the cursor or the link box.
    if (top + size.Height() > VirtualScreenBottom())
        top -= moveUpBy;
    m_linkColorDlg->MoveWindow(left, top, size.Width(), size.Height(), TRUE);
    m_linkColorDlg->ShowWindow(SW_SHOW);
    m_linkColorDlg->SelectCurrentColour();
}

bool CBaseFrame::OnLinkBox(UINT hitTest, CPoint screen) const
{
    // The close button wins where it overlaps the box. The rectangle is the one
    // PaintCaptionDecorations last stored, so the hit area follows what was painted.
    if (hitTest == HTCLOSE || !HasCaption() || !LinkBoxShown)
        return false;
    CRect window;
    GetWindowRect(&window);
    return LinkBoxRect.PtInRect(CPoint(screen.x - window.left, screen.y - window.top)) != FALSE;
}

void CBaseFrame::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // Read before Default(), which may hide the pop-up by changing the activation. A click on the
    // box while the pop-up is open therefore does not show it again.
    const bool wasVisible = m_linkColorDlg && m_linkColorDlg->GetSafeHwnd() && m_linkColorDlg->IsWindowVisible();
    const HWND self = m_hWnd;
    // A press on the caption can start the system's move loop, which returns only when the drag
    // ends; the window may be gone by then. The saved handle is tested first, before a member is
    // read.
    Default();
    if (!::IsWindow(self) || wasVisible || !OnLinkBox(nHitTest, point))
        return;
    CRect window;
    GetWindowRect(&window);
    ShowLinkColorDialogAt(window.left + LinkBoxRect.left, window.top + LinkBoxRect.bottom + 1,
                          [&] {
                              CRect size;
                              if (m_linkColorDlg && m_linkColorDlg->GetSafeHwnd() != nullptr)
                                  m_linkColorDlg->GetWindowRect(&size);
                              // This distance clears the box as well. For a box from 113 to 118 on
                              // the screen and a pop-up 60 high, the top is 119; moved up by 60 +
                              // 5 + 2 = 67 it is 52, and the bottom at 112 lies just above the
                              // box.
                              return size.Height() + LinkBoxRect.Height() + 2;
                          }());
}

void CBaseFrame::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    // A double click on the link box does not maximise.
    if (OnLinkBox(nHitTest, point))
        return;
    Default();
}

// ------------------------------------------------------------- activation
void CBaseFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    CFrameBehaviourHost& host = FrameBehaviourHost();
    if (nState == WA_ACTIVE || nState == WA_CLICKACTIVE) {
        const CFrameBehaviourHost::ModalWindows modal = host.Modal();
        // The first visible one of these takes the focus, and the frame stops before it marks
        // itself active or brings other windows forward.
        for (HWND up : {modal.dialog, modal.window, modal.messageBox}) {
            if (up != nullptr && ::IsWindow(up) && ::IsWindowVisible(up)) {
                ::SetFocus(up);
                return;
            }
        }
    }
    // Windows gives no other window when the activation comes from another program, so null is
    // read as coming from outside.
    const bool outside = pWndOther == nullptr;
    bool bringForward = false;
    // A click brings the windows forward. Activation by other means does so only from outside the
    // program and once the restore has finished; what remains is deactivation.
    if (nState == WA_CLICKACTIVE)
        bringForward = true;
    else if (nState == WA_ACTIVE)
        bringForward = host.RestoreFinished() && outside;
    else {
        Active = false;
        return;
    }
    Active = true;
    host.ClearCaptionMarks();
    if (!bringForward)
        return;
    if (host.BringToFront()) {
        host.RestoreAllWindows(this);
        return;
    }
    // A switch between two windows of the program ends here, since only a return from outside
    // calls for the repaint below.
    if (!outside)
        return;
    // The active borders of every window are repainted.
    for (CBaseFrame* frame : host.Frames()) {
        if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
            continue;
        // Cleared before the repaint, because PaintCaptionDecorations leaves out the borders while
        // an edge is marked. The 1 sent with WM_NCPAINT stands for the whole window frame.
        frame->SnapEdges = 0;
        frame->SendMessage(WM_NCPAINT, 1);
    }
    if (HWND main = host.MainWindow(); main != nullptr && ::IsWindow(main))
        ::SendMessage(main, WM_NCPAINT, 1, 0);
}

int CBaseFrame::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const CFrameBehaviourHost::ModalWindows modal = FrameBehaviourHost().Modal();
    // Unlike OnActivate, this does not ask for visibility and includes the login progress window:
    // while one of the four exists, even hidden, a click neither activates the frame nor reaches
    // it.
    for (HWND up : {modal.dialog, modal.window, modal.loginProgress, modal.messageBox})
        if (up != nullptr && ::IsWindow(up))
            return MA_NOACTIVATEANDEAT;
    return CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

// ---------------------------------------------------------- move and size
void CBaseFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // OnMove clears this flag, so the later of the two messages decides whether OnExitSizeMove
    // stretches the window or moves it.
    Sized = true;
    GetWindowRect(&WindowRect);
    GetClientRect(&ClientRect);
    ClientToScreen(&ClientRect);
}

void CBaseFrame::OnMove(int x, int y)
{
    CFrameWnd::OnMove(x, y);
    // Kept before WindowRect is overwritten: the distance of a group move is the difference of the
    // two, so a left edge going from 100 to 130 moves the others by 30. A changed width or height
    // means this was no plain move, and nothing follows.
    const CRect oldWindow = WindowRect;
    Sized = false;
    GetWindowRect(&WindowRect);
    GetClientRect(&ClientRect);
    ClientToScreen(&ClientRect);
    CFrameBehaviourHost& host = FrameBehaviourHost();
    if (!host.RestoreFinished() || oldWindow.Width() != WindowRect.Width() || oldWindow.Height() != WindowRect.Height())
        return;
    if (host.MainWndCtrl() && m_hWnd == host.MainWindow() && !ControlHeld()) {
        // The window's own distance: a client area that shifts inside an
        // unmoved window moves nothing.
        MoveWindowsWithMainWindow(WindowRect.left - oldWindow.left, WindowRect.top - oldWindow.top);
        return;
    }
    if (host.SnapPos()) {
        // Only marks the edges. The window is put onto them in OnExitSizeMove, once the drag has
        // ended.
        SnapCheck(false, false, &WindowRect);
        if (host.SnapFlag)
            SendMessage(WM_NCPAINT, 1);
    }
}

void CBaseFrame::OnSizing(UINT fwSide, LPRECT pRect)
{
    CFrameWnd::OnSizing(fwSide, pRect);
    CFrameBehaviourHost& host = FrameBehaviourHost();
    if (!host.RestoreFinished() || !host.SnapPos())
        return;
    Sizing = true;
    Moving = false;
    // The rectangle is the one proposed by the drag, which the window does not have yet, so the
    // marks show where it would snap.
    SnapCheck(true, false, pRect);
    SendMessage(WM_NCPAINT, 1);
}

void CBaseFrame::OnMoving(UINT fwSide, LPRECT pRect)
{
    CFrameWnd::OnMoving(fwSide, pRect);
    CFrameBehaviourHost& host = FrameBehaviourHost();
    if (!host.RestoreFinished() || !host.SnapPos())
        return;
    // The main window drags the others along; nothing snaps.
    if (host.MainWndCtrl() && m_hWnd == host.MainWindow() && !ControlHeld())
        return;
    Moving = true;
    Sizing = false;
    SnapCheck(false, false, pRect);
    SendMessage(WM_NCPAINT, 1);
}

void CBaseFrame::OnExitSizeMove()
{
    CFrameWnd::OnExitSizeMove();
    CFrameBehaviourHost& host = FrameBehaviourHost();
    if (host.RestoreFinished() && host.SnapPos()) {
        // Without a rectangle the check uses the window's actual place, now that the drag is over.
        SnapCheck(Sized, true);
        // Cleared after the check, because its MoveWindow calls run OnMove and OnSize, which set
        // Sized again. With the marks and drag flags gone, the repaint replaces the green strips
        // with the borders.
        Sized = Sizing = Moving = false;
        SnapEdges = 0;
        SendMessage(WM_NCPAINT, 1);
    } else if (m_hWnd == host.MainWindow()) {
        SendMessage(WM_NCPAINT, 1);
    }
}

void CBaseFrame::SnapCheck(bool sizing, bool apply, const RECT* rect)
{
    CFrameBehaviourHost& host = FrameBehaviourHost();
    if (!host.SnapFlag || GetSafeHwnd() == nullptr)
        return;
    // Each check starts afresh and then gathers the edges of all the windows it meets and of the
    // screen.
    SnapEdges = 0;
    CRect r;
    if (rect != nullptr)
        r = *rect;
    else
        GetWindowRect(&r);
    // MoveWindow delivers its messages before it returns, and a handler may destroy the window.
    // The copied handle allows that to be asked between steps.
    const HWND self = m_hWnd;
    const auto snapTo = [&](HWND other) {
        // Closed or hidden windows are skipped.
        if (other == nullptr || other == self || !::IsWindow(other) || !::IsWindowVisible(other))
            return;
        CRect w;
        ::GetWindowRect(other, &w);
        const int edge = qel::frame::SnapEdgeAgainst(r, w);
        if (edge == 0)
            return;
        SnapEdges |= edge;
        if (!apply)
            return;
        // The window is placed from its actual rectangle, since r may be one that the caller
        // passed in.
        CRect f;
        GetWindowRect(&f);
        const RECT placed = qel::frame::PlaceAgainst(f, w, edge, sizing, HasCaption());
        // This can come back into SnapCheck through OnMove, but with apply false, so the inner
        // check marks edges and does not place the window again.
        MoveWindow(&placed, TRUE);
        // Later windows and the screen are compared with the new place, so a frame can snap to one
        // window at its side and to another below it.
        GetWindowRect(&r);
    };
    for (CBaseFrame* frame : host.Frames())
        if (frame != nullptr && ::IsWindow(self))
            snapTo(frame->GetSafeHwnd());
    if (!::IsWindow(self))
        return;
    snapTo(host.MainWindow());
    const qel::frame::ScreenBounds screen = qel::frame::CurrentScreenBounds();
    // The screen comes last, so its placement starts from where the other windows have put the
    // frame.
    const int edges = qel::frame::ScreenEdges(r, screen);
    SnapEdges |= edges;
    if (edges != 0 && apply) {
        CRect f;
        GetWindowRect(&f);
        const RECT placed = qel::frame::PlaceOnScreen(f, screen, edges, sizing, HasCaption());
        MoveWindow(&placed, TRUE);
    }
}

void CBaseFrame::RecalcLayout(BOOL bNotify)
{
    CFrameWnd::RecalcLayout(bNotify);
    // A size drag lays the frame out again and again; clearing the marks then would wipe what
    // OnSizing has just found.
    if (!Sizing)
        SnapEdges = 0;
}

// ---------------------------------------------------- caption decorations
void CBaseFrame::PaintCaptionDecorations(CDC* dc)
{
    if (GetSafeHwnd() == nullptr || dc == nullptr)
        return;
    CRect a;
    GetWindowRect(&a);
    // A window device context has its origin at the window's top left corner, so the rectangle is
    // shifted to start at (0, 0).
    a.OffsetRect(-a.left, -a.top);
    const bool caption = HasCaption();
    if (caption)
        a.top += 3;
    const int t = a.top;

    if (LinkBoxShown && caption) {
        // In a window 400 wide the box runs from 310 to 326 across and, with t at 3, from 16 to 21
        // down. OnLinkBox tests clicks against this stored rectangle.
        LinkBoxRect.SetRect(a.right - 90, t + 13, a.right - 74, t + 18);
        // LinkGroup is itself the colour to fill with, which is why 0 or less can stand for a
        // window that is not linked.
        dc->FillSolidRect(&LinkBoxRect, LinkGroup > 0 ? static_cast<COLORREF>(LinkGroup) : BoxFill);
        CRect ring = LinkBoxRect;
        // The two rings grow outward from the box of 16 by 5: the first is 18 by 7, the second 20
        // by 9.
        ring.InflateRect(1, 1);
        Ring(*dc, ring, BoxFill);
        ring.InflateRect(1, 1);
        Ring(*dc, ring, BoxRing);
    }

    if (SnapEdges != 0) {
        if (SnapEdges & qel::frame::SnapRight)
            dc->FillSolidRect(a.right - 3, a.top, 3, a.Height(), SnapColour);
        if (SnapEdges & qel::frame::SnapLeft)
            dc->FillSolidRect(a.left, a.top, 3, a.Height(), SnapColour);
        if (SnapEdges & qel::frame::SnapBottom)
            dc->FillSolidRect(a.left, a.bottom - 3, a.Width(), 3, SnapColour);
        if (SnapEdges & qel::frame::SnapTop)
            dc->FillSolidRect(a.left, a.top, a.Width(), 3, SnapColour);
        // The strips take the place of the active borders, which would otherwise be drawn over
        // them.
        return;
    }

    const CFrameBehaviourHost& host = FrameBehaviourHost();
    if (Sizing || Moving)
        return;
    COLORREF outer = 0, inner = 0;
    if (host.ActiveBorder()) {
        // With active borders switched on, only these two kinds get one; other kinds end here and
        // do not fall back to the caption colours below.
        if (WindowKind != 102 && WindowKind != 141)
            return;
        outer = Active ? host.ActiveBorderColor() : InactiveOuter;
        inner = Active ? host.ActiveBorderColor() : InactiveInner;
    } else if (host.MultiSwitch()) {
        outer = inner = Active ? host.ActiveCaptionColor() : host.InactiveCaptionColor();
    } else {
        return;
    }
    CRect ring = a;
    // Three rings, each one unit further in, make a border three units wide: one in the outer
    // colour and two in the inner one.
    Ring(*dc, ring, outer);
    ring.DeflateRect(1, 1);
    Ring(*dc, ring, inner);
    ring.DeflateRect(1, 1);
    Ring(*dc, ring, inner);
}

void CBaseFrame::OnNcPaint()
{
    // The system draws its frame first; in the other order it would paint over the decorations.
    // The same holds for the handlers below.
    Default();
    CWindowDC dc(this);
    PaintCaptionDecorations(&dc);
}

BOOL CBaseFrame::OnNcActivate(BOOL bActive)
{
    Default();
    // Default() may redraw the caption for the new state, so a full frame paint follows to put the
    // decorations back.
    SendMessage(WM_NCPAINT, 1);
    (void)bActive;
    // Returning FALSE would stop a window from being deactivated.
    return TRUE;
}

LRESULT CBaseFrame::OnNcHitTest(CPoint point)
{
    const LRESULT hit = Default();
    CWindowDC dc(this);
    // Hit tests come with mouse movement, so the decorations are drawn again whenever the mouse
    // passes over the window. The hit result itself is returned unchanged.
    PaintCaptionDecorations(&dc);
    (void)point;
    return hit;
}

LRESULT CBaseFrame::OnPrint(WPARAM wParam, LPARAM lParam)
{
    Default();
    // WM_PRINT brings its target device context in wParam, so the decorations go there and not to
    // the screen.
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        PaintCaptionDecorations(dc);
    (void)lParam;
    return 1;
}

// --------------------------------------------------------- mail indicator

void CBaseFrame::OnUpdateIndicator(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    UpdateIndicatorPane();
}

bool CBaseFrame::UpdateIndicatorPane()
{
    if (IndicatorPane < 0 || StatusBar.GetSafeHwnd() == nullptr)
        return false;
    const CFrameBehaviourHost& host = FrameBehaviourHost();
    const bool mail = host.MailBlink();
    const HICON icon = host.MailIndicatorIcon(mail);
    // The icon handle alone tells the phases apart. Text and colours change only along with it, so
    // the host has to give a different handle for each phase.
    if (StatusBar.GetPaneIcon(IndicatorPane) == icon)
        return false;
    StatusBar.SetPaneIcon(IndicatorPane, icon);
    StatusBar.SetBkgrndColor(IndicatorPane, mail ? MailBack : IndicatorBack);
    StatusBar.SetTextColor(IndicatorPane, mail ? MailText : IndicatorText);
    StatusBar.SetPaneText(IndicatorPane, mail ? _T("M") : _T(""), FALSE);
    // One repaint after the four changes, carried out at once by UpdateWindow, so no half-changed
    // pane is shown.
    StatusBar.InvalidateRect(nullptr, FALSE);
    StatusBar.UpdateWindow();
    return true;
}
