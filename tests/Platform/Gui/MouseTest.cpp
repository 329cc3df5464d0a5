/*
 * Feeds simulated mouse input to small trees of logging windows and checks which window got which
 * message, with what flags and coordinates. Each test creates its windows, narrows and empties
 * their logs, simulates input at a screen point, pumps the queue and then reads the logs.
 * Coordinates are given relative to a window's client area and turned into screen points, so that
 * the expected values do not depend on where a window stands. Between them the tests cover clicks,
 * the wheel, hit testing, capture, cursor clipping, transparent and disabled children, and leave
 * tracking.
 */
#include "GuiTest.h"

namespace {

// A logging window whose answer to WM_NCHITTEST a test can replace. hitTest counts only while
// overrideHit is true; otherwise the base class works out the answer from the point.
class CMouseWnd : public CLogWnd {
public:
    LRESULT hitTest = HTCLIENT;
    bool overrideHit = false;

protected:
    afx_msg LRESULT OnNcHitTest(CPoint point)
    {
        return overrideHit ? hitTest : CWnd::OnNcHitTest(point);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMouseWnd, CLogWnd)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CPoint ScreenOf(const CWnd& wnd, int x, int y)
{
    CPoint p(x, y);
    // The client origin includes the border: for a top window at (100, 100) with a one-pixel
    // border, client (0, 0) is (101, 101) on the screen.
    wnd.ClientToScreen(&p);
    return p;
}

} // namespace

using MouseTest = GuiTest;

TEST_F(MouseTest, ClicksReachTheWindowUnderThePointerInClientCoordinates)
{
    CMouseWnd top, child;
    ASSERT_TRUE(CreateTop(top, 100, 100, 200, 150, WS_POPUP | WS_VISIBLE | WS_BORDER));
    ASSERT_TRUE(CreateChild(child, top, 20, 30, 80, 40, 7));
    // The filters keep unrelated traffic out of the logs, because the checks below compare whole
    // message lists and use fixed log indices.
    top.only = {WM_PARENTNOTIFY, WM_LBUTTONDOWN, WM_CONTEXTMENU, WM_MOUSEWHEEL};
    child.only = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_SETCURSOR, WM_RBUTTONUP, WM_CONTEXTMENU,
        WM_MOUSEWHEEL};
    top.log.clear();
    child.log.clear();

    qel::gui::SimulateMouse(WM_LBUTTONDOWN, ScreenOf(child, 5, 6), MK_LBUTTON | MK_SHIFT);
    qel::gui::SimulateMouse(WM_LBUTTONUP, ScreenOf(child, 5, 6), MK_SHIFT);
    Pump();
    // WM_SETCURSOR is sent as the input arrives, the button messages queue.
    EXPECT_EQ(child.Count(WM_SETCURSOR), 2);
    // WM_SETCURSOR carries the hit-test code in the low word and the mouse message that caused it
    // in the high word. It is sent, not queued, so it comes before the press in the log.
    EXPECT_EQ(LOWORD(child.log[0].lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(child.log[0].lParam), WM_LBUTTONDOWN);
    // With the cursor messages gone, index 0 is the press and index 1 the release.
    child.log.erase(std::remove_if(child.log.begin(), child.log.end(),
                        [](const LoggedMessage& m) { return m.message == WM_SETCURSOR; }),
        child.log.end());
    ASSERT_EQ(child.Messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(child.log[0].wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(CPoint(child.log[0].lParam), CPoint(5, 6));
    // The flags tell the state after the event, so the release carries Shift but no longer the
    // left button.
    EXPECT_EQ(child.log[1].wParam, static_cast<WPARAM>(MK_SHIFT));
    // The parent heard of the click on its child, with its own coordinates.
    ASSERT_EQ(top.Messages(), (std::vector<UINT>{WM_PARENTNOTIFY}));
    EXPECT_EQ(LOWORD(top.log[0].wParam), WM_LBUTTONDOWN);
    // The child stands at (20, 30) in its parent's client area, so its point (5, 6) is (25, 36)
    // there.
    EXPECT_EQ(CPoint(top.log[0].lParam), CPoint(25, 36));

    // A double click with CS_DBLCLKS (the default class has it).
    child.log.clear();
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, ScreenOf(child, 1, 1), MK_LBUTTON);
    Pump();
    EXPECT_EQ(child.Count(WM_LBUTTONDBLCLK), 1);

    // Right button up makes WM_CONTEXTMENU, which children pass to their parent.
    child.log.clear();
    top.log.clear();
    const CPoint at = ScreenOf(child, 10, 10);
    qel::gui::SimulateMouse(WM_RBUTTONDOWN, at, MK_RBUTTON);
    qel::gui::SimulateMouse(WM_RBUTTONUP, at, 0);
    Pump();
    EXPECT_EQ(child.Count(WM_CONTEXTMENU), 1);
    ASSERT_EQ(top.Count(WM_CONTEXTMENU), 1);
    EXPECT_EQ(reinterpret_cast<HWND>(top.Last(WM_CONTEXTMENU)->wParam), child.m_hWnd);
    EXPECT_EQ(CPoint(top.Last(WM_CONTEXTMENU)->lParam), at) << "in screen coordinates";

    // The wheel goes to the focus window and on to the parent when unhandled.
    child.SetFocus();
    child.log.clear();
    top.log.clear();
    // The point (150, 5) lies over the parent, outside the child's area of 20 to 100 by 30 to 70.
    // That the child still gets the wheel shows that focus decides, not position.
    qel::gui::SimulateWheel(ScreenOf(top, 150, 5), -120);
    Pump();
    ASSERT_EQ(child.Count(WM_MOUSEWHEEL), 1);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(child.Last(WM_MOUSEWHEEL)->wParam), -120);
    EXPECT_EQ(top.Count(WM_MOUSEWHEEL), 1);
}

TEST_F(MouseTest, HitTestsMakeNonClientMessagesAndCaptureTakesEverything)
{
    CMouseWnd top, child;
    ASSERT_TRUE(CreateTop(top, 50, 50, 200, 150, WS_POPUP | WS_VISIBLE | WS_BORDER));
    ASSERT_TRUE(CreateChild(child, top, 10, 10, 50, 50, 8));
    top.only = {WM_NCLBUTTONDOWN, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_NCMOUSEMOVE};
    child.only = {WM_MOUSEMOVE, WM_LBUTTONUP, WM_CAPTURECHANGED};
    top.log.clear();
    child.log.clear();

    // The one-pixel border is not the client area.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(50, 120));
    Pump();
    ASSERT_EQ(top.Count(WM_NCMOUSEMOVE), 1);
    EXPECT_EQ(top.Last(WM_NCMOUSEMOVE)->wParam, static_cast<WPARAM>(HTBORDER));
    top.overrideHit = true;
    top.hitTest = HTMENU;
    // This point is plain client area outside the child. Only the overridden hit test turns the
    // press into WM_NCLBUTTONDOWN, which carries the hit code in wParam and a screen point in
    // lParam.
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, ScreenOf(top, 150, 100), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, ScreenOf(top, 150, 100), 0);
    Pump();
    ASSERT_EQ(top.Count(WM_NCLBUTTONDOWN), 1);
    EXPECT_EQ(top.Last(WM_NCLBUTTONDOWN)->wParam, static_cast<WPARAM>(HTMENU));
    EXPECT_EQ(CPoint(top.Last(WM_NCLBUTTONDOWN)->lParam), ScreenOf(top, 150, 100));
    EXPECT_EQ(top.Count(WM_LBUTTONDOWN), 0);
    top.overrideHit = false;

    // With the capture, moves far outside still come to the child.
    child.SetCapture();
    EXPECT_EQ(CWnd::GetCapture()->m_hWnd, child.m_hWnd);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, ScreenOf(top, 180, 120));
    Pump();
    ASSERT_EQ(child.Count(WM_MOUSEMOVE), 1);
    // The move was to (180, 120) in the parent and the child stands at (10, 10), so the child sees
    // (170, 110), beyond its own size of 50 by 50.
    EXPECT_EQ(CPoint(child.Last(WM_MOUSEMOVE)->lParam), CPoint(170, 110));
    EXPECT_EQ(top.Count(WM_MOUSEMOVE), 0);

    // ClipCursor keeps the positions the program sees inside the rectangle.
    const CPoint corner = ScreenOf(child, 0, 0);
    CRect clip(corner.x, corner.y, corner.x + 20, corner.y + 20);
    ClipCursor(&clip);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(corner.x + 100, corner.y - 50));
    Pump();
    // The right edge of the clip rectangle is exclusive: 100 to the right is cut to 19, and 50
    // above the top is cut to 0. The child gets this move because it still holds the capture.
    EXPECT_EQ(CPoint(child.Last(WM_MOUSEMOVE)->lParam), CPoint(19, 0));
    CPoint cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor, CPoint(corner.x + 19, corner.y));
    // The clip holds for the whole display, not for one window, so it must be lifted or it would
    // bend the pointer positions of later tests.
    ClipCursor(nullptr);

    ReleaseCapture();
    // ReleaseCapture sends WM_CAPTURECHANGED directly, so it is in the log without a Pump.
    EXPECT_EQ(child.Count(WM_CAPTURECHANGED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MouseTest, AChildThatHitTestsTransparentLetsClicksThroughToItsParent)
{
    CMouseWnd top, middle, child;
    ASSERT_TRUE(CreateTop(top, 60, 60, 200, 150, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(CreateChild(middle, top, 10, 10, 150, 100, 9));
    ASSERT_TRUE(CreateChild(child, middle, 10, 10, 60, 40, 10));
    for (CMouseWnd* wnd : {&top, &middle, &child}) {
        wnd->only = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
        wnd->log.clear();
    }
    struct Case { const char* what; bool childThrough, middleThrough; CMouseWnd* gets; };
    const Case cases[] = {
        {"the child takes it", false, false, &child},
        {"through the child to the middle", true, false, &middle},
        {"through both to the top", true, true, &top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // HTTRANSPARENT passes the search on to the window below in the same thread. Both hitTest
        // values are set in each case, but the override flags decide whether they are used.
        child.overrideHit = c.childThrough;
        child.hitTest = HTTRANSPARENT;
        middle.overrideHit = c.middleThrough;
        middle.hitTest = HTTRANSPARENT;
        for (CMouseWnd* wnd : {&top, &middle, &child})
            wnd->log.clear();
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, ScreenOf(child, 5, 5), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, ScreenOf(child, 5, 5), 0);
        // The second press of a double click arrives as WM_LBUTTONDBLCLK in place of
        // WM_LBUTTONDOWN, so the taker must count one of each.
        qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, ScreenOf(child, 5, 5), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, ScreenOf(child, 5, 5), 0);
        Pump();
        for (CMouseWnd* wnd : {&top, &middle, &child}) {
            EXPECT_EQ(wnd->Count(WM_LBUTTONDOWN), wnd == c.gets ? 1 : 0);
            EXPECT_EQ(wnd->Count(WM_LBUTTONDBLCLK), wnd == c.gets ? 1 : 0);
        }
        // The EXPECT checks above let the test run on after a failure, so this makes sure there is
        // a press to read.
        if (c.gets->Count(WM_LBUTTONDOWN) == 1) {
            const CPoint local = ScreenOf(child, 5, 5);
            CPoint expected = local;
            // The child's (5, 5) is (15, 15) in the middle window and (25, 25) in the top one,
            // since each child stands at (10, 10) in its parent.
            c.gets->ScreenToClient(&expected);
            EXPECT_EQ(CPoint(c.gets->Last(WM_LBUTTONDOWN)->lParam), expected) << "in the taker's coordinates";
        }
    }
}

TEST_F(MouseTest, ADisabledChildPassesClicksToItsParent)
{
    CMouseWnd top, middle, child;
    ASSERT_TRUE(CreateTop(top, 60, 60, 200, 150, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(CreateChild(middle, top, 10, 10, 150, 100, 9));
    ASSERT_TRUE(CreateChild(child, middle, 10, 10, 60, 40, 10));
    struct Case { const char* what; bool childOn, middleOn; CMouseWnd* gets; };
    const Case cases[] = {
        {"enabled, the child takes it", true, true, &child},
        {"a disabled child: its parent", false, true, &middle},
        {"a disabled parent with its children: the one above", true, false, &top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        child.EnableWindow(c.childOn);
        // In the last case the child itself is enabled, but its disabled parent shuts off the
        // whole branch, and the click falls to the top window.
        middle.EnableWindow(c.middleOn);
        for (CMouseWnd* wnd : {&top, &middle, &child}) {
            wnd->only = {WM_LBUTTONDOWN};
            wnd->log.clear();
        }
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, ScreenOf(child, 5, 5), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, ScreenOf(child, 5, 5), 0);
        Pump();
        for (CMouseWnd* wnd : {&top, &middle, &child})
            EXPECT_EQ(wnd->Count(WM_LBUTTONDOWN), wnd == c.gets ? 1 : 0);
        CPoint expected = ScreenOf(child, 5, 5);
        c.gets->ScreenToClient(&expected);
        if (const LoggedMessage* press = c.gets->Last(WM_LBUTTONDOWN)) {
            EXPECT_EQ(CPoint(press->lParam), expected) << "in the taker's coordinates";
        }
    }
}

TEST_F(MouseTest, MouseLeaveComesOnceWhenThePointerMovesAway)
{
    CMouseWnd top, a, b;
    ASSERT_TRUE(CreateTop(top, 0, 0, 200, 100));
    ASSERT_TRUE(CreateChild(a, top, 0, 0, 50, 50, 1));
    ASSERT_TRUE(CreateChild(b, top, 100, 0, 50, 50, 2));
    a.only = {WM_MOUSELEAVE};
    a.log.clear();
    // The pointer must already be over the window when tracking starts; otherwise the leave would
    // be posted at once.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, ScreenOf(a, 10, 10));
    Pump();
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, a.m_hWnd, HOVER_DEFAULT};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    qel::gui::SimulateMouse(WM_MOUSEMOVE, ScreenOf(a, 12, 10));
    Pump();
    EXPECT_EQ(a.Count(WM_MOUSELEAVE), 0);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, ScreenOf(b, 10, 10));
    // A second move inside the other window must not bring a second leave.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, ScreenOf(b, 12, 10));
    Pump();
    EXPECT_EQ(a.Count(WM_MOUSELEAVE), 1);
    // The pointer enters and leaves again without a new TrackMouseEvent call, so the count must
    // stay at 1.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, ScreenOf(a, 10, 10));
    qel::gui::SimulateMouse(WM_MOUSEMOVE, ScreenOf(b, 10, 10));
    Pump();
    EXPECT_EQ(a.Count(WM_MOUSELEAVE), 1) << "tracking ends with the leave";
}
