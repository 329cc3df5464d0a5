// Frame window behaviour: the snap geometry on its own (a table of edges
// and placements), then frames on the screen: a drag that ends 20 pixels
// off a neighbour snaps and 30 does not, a bottom edge stretched near a
// lower window ends 2 pixels below its top, the screen edges, the main
// window dragging the others and the chart programs (Ctrl: alone), clicks
// eaten while a program-wide box is up, and the caption decorations (link
// box, snap strip, borders) on screen and through WM_PRINT.
#include "FrontEnd/Manager/framework/FrameBehaviour.h"
#include "FrameTestSupport.h"

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace qel::frame;

// Checks the snapping at two levels. The SnapGeometry tests call the plain functions on literal
// rectangles; the fixture tests install a CTestHost, open real frames through Frame() and send
// them the messages a move loop would send. The host's public fields are the switches a test
// flips, and its frame list holds the neighbours. A drag has two halves: after Drag() the proposed
// edges can be read from SnapEdges, and after EndDrag() the final rectangle is compared.
TEST(SnapGeometry, TheFirstNearEdgeWithOverlapSnaps)
{
    // Every row is measured against these edges: left 500, top 100, right 800, bottom 400.
    const RECT other{500, 100, 800, 400};
    struct Case { const char* what; RECT r; int edge; };
    // The distance counts on both sides of an edge: 500 - 480 = 20 and 524 - 500 = 24 snap, 500 -
    // 470 = 30 does not, so these rows put the limit somewhere from 24 to below 30.
    const Case cases[] = {
        {"right edge 20 px left of the other's left", {180, 150, 480, 350}, SnapRight},
        {"right edge 30 px left: no snap", {170, 150, 470, 350}, 0},
        {"right edge 24 px right of it still snaps", {224, 150, 524, 350}, SnapRight},
        {"left edge near the other's right", {815, 150, 1000, 350}, SnapLeft},
        {"bottom near the other's top, spans overlapping", {520, 10, 700, 90}, SnapBottom},
        {"top near the other's bottom", {520, 410, 700, 600}, SnapTop},
        {"touching spans count as overlap", {180, 400, 480, 600}, SnapRight},
        // Its right edge is near the other's left but below it: the test ends
        // there, though its bottom is near the other's top as well.
        {"near edge without overlap: no snap at all", {300, -200, 490, 90}, 0},
        {"far from every edge", {100, 600, 300, 700}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared for equality and not with a mask, so a second edge reported along with the
        // right one fails as well.
        EXPECT_EQ(SnapEdgeAgainst(c.r, other), c.edge);
    }
}

TEST(SnapGeometry, PlacesAgainstTheOtherWindowMovingOrStretching)
{
    // The same neighbour as in the test above, so the rectangles that snapped there are placed
    // here.
    const RECT w{500, 100, 800, 400};
    struct Case { const char* what; RECT f; int edge; bool sizing; bool caption; RECT want; };
    // A move shifts both sides and keeps the size: right goes to 500 - 1 = 499 and left to 499 -
    // 300 = 199. A stretch changes the near edge alone, so left stays 180. Under a neighbour, a
    // window with a caption overlaps it by two pixels (400 - 2 = 398), and one without stays a
    // pixel clear (401).
    const Case cases[] = {
        {"right, moved: one pixel left of the other", {180, 150, 480, 350}, SnapRight, false, true, {199, 150, 499, 350}},
        {"right, stretched", {180, 150, 480, 350}, SnapRight, true, true, {180, 150, 499, 350}},
        {"left, moved", {815, 150, 1000, 350}, SnapLeft, false, true, {801, 150, 986, 350}},
        {"left, stretched", {815, 150, 1000, 350}, SnapLeft, true, true, {801, 150, 1000, 350}},
        {"bottom, stretched: 2 px below the other's top", {520, 10, 700, 90}, SnapBottom, true, true, {520, 10, 700, 102}},
        {"bottom, moved", {520, 10, 700, 90}, SnapBottom, false, true, {520, 22, 700, 102}},
        {"top with a caption", {520, 410, 700, 600}, SnapTop, false, true, {520, 398, 700, 588}},
        {"top without a caption", {520, 410, 700, 600}, SnapTop, true, false, {520, 401, 700, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT got = PlaceAgainst(c.f, w, c.edge, c.sizing, c.caption);
        // RECT has no comparison of its own; CRect brings the operator that the macro needs.
        EXPECT_EQ(CRect(got), CRect(c.want));
    }
}

// Unlike the test against a window, which gives one edge, the screen test gathers each near edge
// into a mask, so a window can snap into a corner.
TEST(SnapGeometry, ScreenEdgesAreAllTestedAndPlacedInOrder)
{
    const ScreenBounds screen{0, 0, 1600, 960};
    // The gaps are 10, 20, 10 and 10 pixels, all within reach, so the four bits come back
    // together.
    EXPECT_EQ(ScreenEdges(RECT{10, 20, 1590, 950}, screen), SnapLeft | SnapTop | SnapRight | SnapBottom);
    EXPECT_EQ(ScreenEdges(RECT{100, 100, 400, 400}, screen), 0);
    EXPECT_EQ(ScreenEdges(RECT{1200, 100, 1580, 400}, screen), SnapRight);
    // Both bits are applied to one move: right becomes 1600 - 1 = 1599 and left 1599 - 380 = 1219,
    // then bottom becomes 959 and top 959 - 25 = 934.
    const RECT moved = PlaceOnScreen(RECT{1200, 930, 1580, 955}, screen, SnapRight | SnapBottom, false, true);
    EXPECT_EQ(CRect(moved), CRect(1219, 934, 1599, 959));
    // Stretched by its top left corner: left goes to 1 and, with a caption, top to 0 - 2 = -2,
    // while right and bottom stay where they are.
    const RECT stretched = PlaceOnScreen(RECT{10, 20, 500, 400}, screen, SnapLeft | SnapTop, true, true);
    EXPECT_EQ(CRect(stretched), CRect(1, -2, 500, 400));
}

// A host with the options on and the windows the test makes.
class CTestHost : public CFrameBehaviourHost {
public:
    // The defaults let snapping and group moves happen; a test turns one off to show that the
    // behaviour depends on it.
    bool snap = true, group = true, restoreFinished = true, activeBorder = false;
    // Borrowed pointers: a frame deletes itself with its window, so the list must not be used to
    // free anything.
    std::vector<CBaseFrame*> frames;
    HWND main = nullptr;
    ModalWindows modal;
    // Each request to move the chart programs is recorded here as a (dx, dy) pair and nothing is
    // moved, so a test can check both the distance and the number of calls.
    std::vector<std::pair<int, int>> chartMoves;
    bool RestoreFinished() const override { return restoreFinished; }
    bool SnapPos() const override { return snap; }
    bool MainWndCtrl() const override { return group; }
    bool ActiveBorder() const override { return activeBorder; }
    std::vector<CBaseFrame*> Frames() const override { return frames; }
    HWND MainWindow() const override { return main; }
    ModalWindows Modal() const override { return modal; }
    void MoveChartWindows(int dx, int dy) override { chartMoves.emplace_back(dx, dy); }
};

class FrameBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // Set before a frame exists, because frames ask the host from their creation on. It points
        // into the fixture, so TearDown has to take it back before the fixture goes.
        SetFrameBehaviourHost(&host);
    }
    void TearDown() override
    {
        // Handles are kept and not objects, since a window may already be gone, and its frame
        // object with it; IsWindow skips those.
        for (HWND h : windows)
            if (::IsWindow(h))
                ::DestroyWindow(h);
        // Pumped while the host is still installed, so messages left over from the destroyed
        // windows are handled with it in place.
        qel::gui::PumpPending();
        SetFrameBehaviourHost(nullptr);
        // The key state outlives the fixture. A Ctrl left down by a failed test would make the
        // main window move alone in the next one.
        SetControl(false);
    }
    // A frame at a screen rectangle, in the host's frame list; it deletes
    // itself with its window. The snapping pass that follows a create runs
    // with snapping off unless `snapOnCreate`: the test places its windows.
    CTestFrame& Frame(const CRect& r, bool listed = true, bool snapOnCreate = false)
    {
        const bool snap = host.snap;
        // Combined with the current setting, so a test that has switched snapping off does not get
        // it back through `snapOnCreate`.
        host.snap = snap && snapOnCreate;
        auto* frame = new CTestFrame;
        EXPECT_TRUE(frame->Create(nullptr, L"Window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, r));
        // Places the window once more after the create, so that it starts at exactly the asked
        // rectangle.
        frame->MoveWindow(&r);
        windows.push_back(frame->m_hWnd);
        // The main window is made with `listed` false: it leads the group and is not one of the
        // frames moved along.
        if (listed)
            host.frames.push_back(frame);
        // Must run before the setting is restored; the snapping pass would otherwise come later,
        // with snapping on, and shift the window.
        qel::gui::PumpPending();
        host.snap = snap;
        return *frame;
    }
    static CRect RectOf(CWnd& wnd)
    {
        CRect r;
        wnd.GetWindowRect(&r);
        return r;
    }
    // A drag as the move loop makes it: the proposed rectangle, the move,
    // the end.
    static void Drag(CBaseFrame& frame, CRect to)
    {
        frame.SendMessage(WM_ENTERSIZEMOVE);
        // The message carries a pointer to the rectangle, and the handler may change it. `to` is a
        // copy made for this call, so the caller's value stays as it was and the move below uses
        // what the handler left.
        frame.SendMessage(WM_MOVING, 0, reinterpret_cast<LPARAM>(static_cast<RECT*>(&to)));
        frame.MoveWindow(&to);
    }
    // Kept apart from Drag() so that a test can look at the highlighted edges before the drag
    // ends.
    static void EndDrag(CBaseFrame& frame) { frame.SendMessage(WM_EXITSIZEMOVE); }
    static void SetControl(bool down)
    {
        BYTE keys[256] = {};
        // The whole table is read first and written back with one entry changed, so the other keys
        // keep their state. The high bit, 0x80, marks a key as down.
        GetKeyboardState(keys);
        keys[VK_CONTROL] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }

    CTestHost host;
    std::vector<HWND> windows;
};

TEST_F(FrameBehaviourTest, ADragEndingTwentyPixelsOffANeighbourSnapsAndThirtyDoesNot)
{
    CTestFrame& other = Frame(CRect(600, 150, 900, 450));
    CTestFrame& moving = Frame(CRect(100, 200, 400, 400));
    // Read back from the window, so the expected values follow its real position and not the one
    // asked for.
    const CRect target = RectOf(other);

    // With the neighbour's left at 600 the proposed window spans 280 to 580. At the end of the
    // drag it should span 299 to 599, still 300 wide.
    Drag(moving, CRect(target.left - 20 - 300, 220, target.left - 20, 420));
    EXPECT_EQ(moving.SnapEdges & SnapRight, SnapRight) << "the right edge is highlighted during the drag";
    EXPECT_TRUE(moving.Moving);
    EndDrag(moving);
    EXPECT_EQ(RectOf(moving), CRect(target.left - 1 - 300, 220, target.left - 1, 420)) << "moved, size kept";
    EXPECT_EQ(moving.SnapEdges, 0);
    EXPECT_FALSE(moving.Moving);

    Drag(moving, CRect(target.left - 30 - 300, 220, target.left - 30, 420));
    EXPECT_EQ(moving.SnapEdges & SnapRight, 0);
    EndDrag(moving);
    EXPECT_EQ(RectOf(moving), CRect(target.left - 30 - 300, 220, target.left - 30, 420)) << "30 px: no snap";

    // Snapping off, or while a layout opens: nothing moves.
    host.snap = false;
    // The same 20 pixel gap that snapped above, so the switch alone makes the difference.
    Drag(moving, CRect(target.left - 20 - 300, 220, target.left - 20, 420));
    EndDrag(moving);
    EXPECT_EQ(RectOf(moving).right, target.left - 20);
}

TEST_F(FrameBehaviourTest, ANewWindowSnapsOnceToANeighbourAfterItsCreate)
{
    Frame(CRect(100, 100, 300, 300));
    // The gap is 318 - 300 = 18, so the left edge goes to 300 + 1 = 301 and the width of 200 is
    // kept.
    CTestFrame& near = Frame(CRect(318, 120, 518, 320), true, true);
    EXPECT_EQ(RectOf(near), CRect(301, 120, 501, 320));
    // 30 pixels right of the first window and 80 below the second: out of reach of both.
    CTestFrame& far = Frame(CRect(330, 400, 530, 500), true, true);
    EXPECT_EQ(RectOf(far), CRect(330, 400, 530, 500));
}

TEST_F(FrameBehaviourTest, ABottomEdgeStretchedNearALowerWindowEndsTwoPixelsBelowItsTop)
{
    CTestFrame& lower = Frame(CRect(200, 500, 600, 700));
    CTestFrame& upper = Frame(CRect(220, 150, 520, 400));
    CRect to(220, 150, 520, 480);  // 20 px above the lower window's top
    upper.SendMessage(WM_ENTERSIZEMOVE);
    // The wParam names the edge being dragged. Only the bottom is in play here, so the result is a
    // stretch and the top must not move.
    upper.SendMessage(WM_SIZING, WMSZ_BOTTOM, reinterpret_cast<LPARAM>(static_cast<RECT*>(&to)));
    EXPECT_EQ(upper.SnapEdges, SnapBottom);
    EXPECT_TRUE(upper.Sizing);
    upper.MoveWindow(&to);
    EndDrag(upper);
    // With the lower window's top at 500 the bottom ends at 502, and the height grows from 330 to
    // 352.
    EXPECT_EQ(RectOf(upper), CRect(220, 150, 520, RectOf(lower).top + 2)) << "top unchanged";
}

TEST_F(FrameBehaviourTest, SnapsToTheScreenEdges)
{
    // Taken from the running display, so the test holds for any screen size.
    const ScreenBounds screen = CurrentScreenBounds();
    CTestFrame& frame = Frame(CRect(300, 300, 500, 450));
    Drag(frame, CRect(screen.right - 210, 300, screen.right - 10, 450));
    // No neighbour is listed, so the mask can be compared exactly.
    EXPECT_EQ(frame.SnapEdges, SnapRight);
    EndDrag(frame);
    EXPECT_EQ(RectOf(frame), CRect(screen.right - 201, 300, screen.right - 1, 450));
    Drag(frame, CRect(screen.left + 15, screen.top + 12, screen.left + 215, screen.top + 162));
    EXPECT_EQ(frame.SnapEdges, SnapLeft | SnapTop);
    EndDrag(frame);
    // Both edges are placed and the size of 200 by 150 is kept: top -2 and height 150 give the
    // bottom at +148.
    EXPECT_EQ(RectOf(frame), CRect(screen.left + 1, screen.top - 2, screen.left + 201, screen.top + 148));
}

TEST_F(FrameBehaviourTest, TheMainWindowDragsTheOthersAndTheChartProgramsUnlessCtrlIsHeld)
{
    CTestFrame& main = Frame(CRect(100, 100, 500, 300), false);
    host.main = main.m_hWnd;
    CTestFrame& a = Frame(CRect(520, 100, 720, 300));
    CTestFrame& b = Frame(CRect(100, 320, 300, 520));
    // Cleared so that the check after the group move can only see edges set by that move.
    a.SnapEdges = 0;
    // From (100, 100) to (130, 110) at the same size: the others must follow by 30 and 10.
    main.MoveWindow(130, 110, 400, 200);
    EXPECT_EQ(RectOf(a), CRect(550, 110, 750, 310));
    EXPECT_EQ(RectOf(b), CRect(130, 330, 330, 530));
    EXPECT_EQ(host.chartMoves, (std::vector<std::pair<int, int>>{{30, 10}}));
    EXPECT_TRUE(host.SnapFlag) << "snapping is back once the group has moved";
    EXPECT_EQ(a.SnapEdges, 0) << "the windows moved along do not snap";

    SetControl(true);
    // Each of the next moves shifts the main window 20 pixels further, so there is always a
    // distance the others could have followed.
    main.MoveWindow(150, 110, 400, 200);
    EXPECT_EQ(RectOf(a).left, 550) << "Ctrl moves the main window alone";
    EXPECT_EQ(host.chartMoves.size(), 1u);
    SetControl(false);

    host.group = false;
    main.MoveWindow(170, 110, 400, 200);
    EXPECT_EQ(RectOf(a).left, 550);
    host.group = true;
    host.restoreFinished = false;   // a layout is opening
    main.MoveWindow(190, 110, 400, 200);
    EXPECT_EQ(RectOf(a).left, 550);
    host.restoreFinished = true;

    // Near the screen's edges the windows go the whole distance too, as the
    // chart program's do, and the drag back brings them back.
    const ScreenBounds screen = CurrentScreenBounds();
    CTestFrame& atEdge = Frame(CRect(screen.right - 200, 120, screen.right, 320));
    CTestFrame& nearBottom = Frame(CRect(300, screen.bottom - 220, 500, screen.bottom - 20));
    // Emptied so that the final comparison holds just the way out and the way back.
    host.chartMoves.clear();
    // The main window stands at (190, 110), so this is a move by (60, 40). It pushes one frame 60
    // pixels past the right edge and the other 20 past the bottom; if either were held at the
    // edge, the way back would leave it displaced.
    main.MoveWindow(250, 150, 400, 200);
    EXPECT_EQ(RectOf(atEdge), CRect(screen.right - 140, 160, screen.right + 60, 360));
    EXPECT_EQ(RectOf(nearBottom), CRect(360, screen.bottom - 180, 560, screen.bottom + 20));
    main.MoveWindow(190, 110, 400, 200);
    EXPECT_EQ(RectOf(atEdge), CRect(screen.right - 200, 120, screen.right, 320));
    EXPECT_EQ(RectOf(nearBottom), CRect(300, screen.bottom - 220, 500, screen.bottom - 20));
    EXPECT_EQ(host.chartMoves, (std::vector<std::pair<int, int>>{{60, 40}, {-60, -40}}));
}

TEST_F(FrameBehaviourTest, ClicksAreEatenWhileAProgramWideBoxIsUpAndActivationGivesItTheFocus)
{
    CTestFrame& frame = Frame(CRect(100, 100, 400, 300));
    // The control case: without a box the same message must not be eaten, or the check further
    // down would prove nothing.
    EXPECT_NE(frame.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame.m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATEANDEAT);

    CWnd box;
    ASSERT_TRUE(box.CreateEx(0, nullptr, L"Box", WS_POPUP | WS_VISIBLE, 500, 300, 200, 100, nullptr, nullptr));
    windows.push_back(box.m_hWnd);
    host.modal.messageBox = box.m_hWnd;
    EXPECT_EQ(frame.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame.m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATEANDEAT);
    CRect client;
    frame.GetClientRect(&client);
    frame.ClientToScreen(&client);
    // The box is made active first; if the frame were active already, the check after the click
    // could not tell whether the click had activated it.
    box.SetActiveWindow();
    qel::gui::SimulateClick(client.CenterPoint());
    qel::gui::PumpPending();
    EXPECT_NE(GetActiveWindow(), frame.m_hWnd) << "a click does not activate the window";

    // Sent straight to the frame, so its handler runs without depending on the window system to
    // activate it.
    frame.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(GetFocus(), box.m_hWnd) << "activating the frame gives the focus back to the box";
    // The box is a local object and goes at the end of this test, while the host lives on into
    // TearDown; its handle is taken out first.
    host.modal = {};
}

TEST_F(FrameBehaviourTest, CaptionDecorationsShowOnScreenAndInAPrint)
{
    CTestFrame& frame = Frame(CRect(200, 150, 620, 430));
    frame.LinkGroup = 0x4040FF;
    // A wParam of 1 asks for the whole frame to be painted. LinkBoxRect is read after such a
    // paint, here and in the later tests.
    frame.SendMessage(WM_NCPAINT, 1);
    const CRect box = frame.LinkBoxRect;
    ASSERT_EQ(box.Width(), 16);
    ASSERT_EQ(box.Height(), 5);
    CRect window = RectOf(frame);
    // The box is relative to the window's corner, not to the screen: a width of 420 puts its right
    // side at 346 and its left at 330.
    EXPECT_EQ(box.right, window.Width() - 74);

    qel::gui::CWindowImage image = qel::gui::GrabWindow(frame.m_hWnd);
    ASSERT_FALSE(image.IsNull());
    EXPECT_EQ(image.CountPixels(box, 0x4040FF), 16 * 5) << "the link box in the link colour";
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame.m_hWnd), 0) << "the display shows it too";
    }

    // WM_PRINT paints the decorations into a picture of the whole window.
    CClientDC screen(&frame);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, window.Width(), window.Height()));
    CBitmap* old = memory.SelectObject(&bitmap);
    EXPECT_EQ(frame.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), PRF_NONCLIENT | PRF_CLIENT), 1);
    // The picture starts at the window's corner, so the box has the same coordinates in it.
    EXPECT_EQ(memory.GetPixel(box.CenterPoint()), 0x4040FFu);
    // The bitmap is destroyed before the DC, as it is declared later, and GDI does not delete a
    // bitmap that is still selected.
    memory.SelectObject(old);

    // The snap strip during a drag, green along the right edge.
    CTestFrame& other = Frame(CRect(700, 150, 900, 430));
    (void)other;
    // The right edge stops 700 - 680 = 20 pixels from the neighbour. The drag is left open,
    // because the strip is looked for while it lasts.
    Drag(frame, CRect(260, 150, 680, 430));
    image = qel::gui::GrabWindow(frame.m_hWnd);
    window = RectOf(frame);
    // A band three pixels wide without the top and bottom 20: at a height of 280 that is 3 * 240 =
    // 720 pixels, of which more than 100 must be green.
    EXPECT_GT(image.CountPixels(CRect(window.Width() - 3, 20, window.Width(), window.Height() - 20), 0x40FF40), 100);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame.m_hWnd, GalleryPath(L"frame-snap-highlight.png")));
    EndDrag(frame);

    // No caption: no link box; the caption back: the box again.
    frame.SendMessage(WM_COMMAND, 32920);
    EXPECT_FALSE(frame.GetStyle() & WS_CAPTION);
    frame.SendMessage(WM_COMMAND, 32920);
    // WS_CAPTION is made of two style bits, so the masked value is compared with the whole
    // constant; a plain truth test would pass with one of them.
    EXPECT_EQ(frame.GetStyle() & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    frame.SendMessage(WM_NCPAINT, 1);
    image = qel::gui::GrabWindow(frame.m_hWnd);
    EXPECT_EQ(image.CountPixels(frame.LinkBoxRect, 0x4040FF), 16 * 5);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame.m_hWnd, GalleryPath(L"frame-caption.png")));
}

TEST_F(FrameBehaviourTest, TheLinkBoxOpensThePopupUnderItAndLinkColorAtTheCursor)
{
    CTestFrame& frame = Frame(CRect(200, 150, 620, 430));
    frame.SendMessage(WM_NCPAINT, 1);
    ASSERT_NE(frame.LinkColorDialog(), nullptr);
    CLinkColorDlg& popup = *frame.LinkColorDialog();
    ASSERT_NE(popup.GetSafeHwnd(), nullptr) << "made hidden with the frame";
    EXPECT_FALSE(popup.IsWindowVisible());

    const CRect window = RectOf(frame);
    // The mouse message carries screen coordinates, so the window's corner is added to the box's
    // centre.
    const CPoint onBox(window.left + frame.LinkBoxRect.CenterPoint().x, window.top + frame.LinkBoxRect.CenterPoint().y);
    frame.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(onBox.x, onBox.y));
    ASSERT_TRUE(popup.IsWindowVisible());
    const CRect shown = RectOf(popup);
    EXPECT_EQ(shown.left, window.left + frame.LinkBoxRect.left);
    EXPECT_EQ(shown.top, window.top + frame.LinkBoxRect.bottom + 1);
    EXPECT_EQ(popup.m_list.GetNextItem(-1, LVNI_SELECTED), 0) << "an unlinked window: the first swatch";

    // Hidden again so that the next call has to open the pop-up anew.
    popup.ShowWindow(SW_HIDE);
    frame.ShowLinkColorDialogAt(CPoint(400, 300));
    const CRect atCursor = RectOf(popup);
    // Centred on the cursor, one pixel to the right of the halved width, and one pixel below it.
    EXPECT_EQ(atCursor.left, 400 - atCursor.Width() / 2 + 1);
    EXPECT_EQ(atCursor.top, 301);
    // Near the bottom of the screen it opens above the cursor.
    popup.ShowWindow(SW_HIDE);
    // The virtual screen may start above or below zero, so its bottom is the top plus the height.
    const int bottom = GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    frame.ShowLinkColorDialogAt(CPoint(400, bottom - 10));
    // Opening upwards leaves no gap: the bottom edge lies on the cursor's own line.
    EXPECT_EQ(RectOf(popup).bottom, bottom - 10);
}

} // namespace
