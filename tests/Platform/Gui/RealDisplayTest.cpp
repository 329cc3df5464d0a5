// On a real display (X11, under Xvfb in the test run) the screen must show
// every window exactly as the window's own picture does: dialogs, message
// boxes, sheets, pop-up menus and skinned frames, also after being covered
// and uncovered, moved, or minimised and restored. On the offscreen platform
// these tests have nothing to read back and are skipped.
#include "GuiTest.h"
#include "SheetResourceIds.h"

#include "Platform/Gui/DisplayPlatform.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/Skin.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/ToolTip.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>

#include <functional>

namespace {

using qel::gui::WaitUntilScreenShows;

// Skipping in SetUp keeps the test body from running at all, but TearDown still runs after a skip,
// so it has to cope with a test that never applied a skin.
class RealDisplayTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        if (!qel::gui::OnRealDisplay())
            GTEST_SKIP() << "no real display";
        qel::gui::ClearMessageBoxAnswers();
    }
    void TearDown() override
    {
        // The tests apply the skin and leave it on. Removing it here also covers a test that an
        // ASSERT ended early, so the next one starts unskinned.
        if (qel::gui::IsSkinApplied())
            qel::gui::RemoveSkin();
        GuiTest::TearDown();
    }
};

// Runs a check once a modal loop (a message box, a menu) is up, from a
// timer of the thread, then lets the loop end.
std::function<void()> g_whileModal;

// A timer set with SetTimer repeats until killed, and the check may pump messages for longer than
// one period. Killing the timer first and emptying g_whileModal before the call keeps the check
// from being entered a second time.
void CALLBACK RunWhileModal(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (auto check = std::exchange(g_whileModal, nullptr))
        check();
}

// Call this just before the call that blocks. There is one slot, so a second call replaces a check
// that has not run yet. The check itself must end the modal loop, or the blocking call does not
// return; because it runs inside that call, it may capture the caller's locals by reference.
void WhenModal(std::function<void()> check)
{
    g_whileModal = std::move(check);
    ::SetTimer(nullptr, 0, 200, &RunWhileModal);
}

TEST_F(RealDisplayTest, AMessageBoxShowsAsDrawnInItsModalLoop)
{
    // Starting values that fail the test: if the check never runs, -2 is not 0 and flat is still
    // true.
    int difference = -2;
    bool flat = true;
    WhenModal([&] {
        const HWND box = ::GetActiveWindow();
        difference = WaitUntilScreenShows(box);
        RECT r{};
        ::GetWindowRect(box, &r);
        // A box that came up blank could match a blank picture of itself, so the screen must also
        // show more than one colour there.
        flat = qel::gui::GrabScreen(r).IsOneColour();
        ::PostMessage(box, WM_COMMAND, IDOK, 0);
    });
    qel::gui::ApplySkin();
    EXPECT_EQ(IDOK, ::MessageBox(nullptr, L"Unable to open .\\$QelScsd.dat.", L"Error", MB_OK | MB_ICONERROR));
    EXPECT_EQ(0, difference);
    EXPECT_FALSE(flat);
}

// Pixels of a toolkit pop-up (a menu, a drop-down list) that the screen
// shows otherwise than the pop-up draws itself; -1 when the sizes differ.
int ScreenDifferenceOf(QWidget* popup)
{
    // Gives the pop-up time to be mapped and painted before either picture is taken.
    qel::gui::PumpFor(200);
    const QImage own = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect at(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    // Window 0 stands for the whole screen, so this reads what is really visible at the pop-up's
    // place, including anything lying over it.
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, at.x(), at.y(), at.width(), at.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // The loop below uses the bounds of one picture to index both, so the sizes must agree first.
    if (own.size() != shown.size())
        return -1;
    int difference = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            difference += (own.pixel(x, y) & 0xFFFFFF) != (shown.pixel(x, y) & 0xFFFFFF);
    return difference;
}

TEST_F(RealDisplayTest, ADropDownListShowsAsDrawn)
{
    CLogWnd owner;
    ASSERT_TRUE(CreateTop(owner, 100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 150, 150), &owner, 40));
    for (const wchar_t* tif : {L"DAY", L"GTC", L"IOC", L"FOK"})
        combo.AddString(tif);
    combo.SetCurSel(1);
    EXPECT_EQ(0, WaitUntilScreenShows(owner.m_hWnd)) << "closed";
    combo.ShowDropDown(TRUE);
    qel::gui::PumpFor(200);
    // The open list is a window of its own that can reach beyond its owner, so it is compared
    // separately from the owner checked above.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(0, ScreenDifferenceOf(popup));
    combo.ShowDropDown(FALSE);
}

TEST_F(RealDisplayTest, AToolTipShowsAsDrawnOverItsTool)
{
    CLogWnd owner;
    ASSERT_TRUE(CreateTop(owner, 100, 100, 300, 200));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&owner));
    tip.SetDelayTime(TTDT_INITIAL, 20);
    ASSERT_TRUE(tip.AddTool(&owner, L"Last 12.50  Bid 12.49  Ask 12.51", CRect(0, 0, 100, 50), 7));
    // The tool's rectangle is in client coordinates but the simulated mouse wants screen
    // coordinates. The point (20, 20) lies inside the 100 by 50 tool before it is converted.
    CPoint pt(20, 20);
    owner.ClientToScreen(&pt);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, pt);
    // The tip comes up from a timer, so this polls for at most 100 times 20 ms, two seconds, and
    // stops as soon as it is visible.
    for (int i = 0; i < 100 && !tip.IsWindowVisible(); ++i)
        qel::gui::PumpFor(20);
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(0, WaitUntilScreenShows(tip.m_hWnd));
}

TEST_F(RealDisplayTest, APopupMenuShowsAsDrawn)
{
    CLogWnd owner;
    ASSERT_TRUE(CreateTop(owner, 100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 101, L"&Buy");
    menu.AppendMenu(MF_STRING, 102, L"&Sell");
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 103, L"Short sell");
    int difference = -2;
    WhenModal([&] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(nullptr, popup);
        // Must come before EndMenu, which closes the pop-up that is being compared.
        difference = ScreenDifferenceOf(popup);
        ::EndMenu();
    });
    // Returns only when the menu has ended, so the check has already stored its result when the
    // next line reads it.
    menu.TrackPopupMenu(TPM_LEFTALIGN, 150, 150, &owner);
    EXPECT_EQ(0, difference);
}

TEST_F(RealDisplayTest, APropertySheetShowsItsPageAndTabsAsDrawn)
{
    qel::gui::ApplySkin();
    // The pages are declared before the sheet and so are destroyed after it; the sheet never holds
    // a page that is gone.
    CPropertyPage general(IDD_SHEET_GENERAL), columns(IDD_SHEET_COLUMNS);
    CPropertySheet sheet(L"Settings");
    sheet.AddPage(&general);
    sheet.AddPage(&columns);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    EXPECT_EQ(0, WaitUntilScreenShows(sheet.m_hWnd));
    // Page index 1 is the second one added. The changed page and tab must reach the screen too,
    // not only the first picture.
    sheet.SetActivePage(1);
    EXPECT_EQ(0, WaitUntilScreenShows(sheet.m_hWnd));
    sheet.DestroyWindow();
}

// A frame with a child control, so that the repaint checks cover the child's area as well as the
// frame's own.
class CStatusFrame : public CFrameWnd {
public:
    CStatic m_label;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        // Returning -1 from WM_CREATE makes the creation of the whole frame fail, so a missing
        // label shows up at the ASSERT on Create.
        return m_label.Create(L"Logged in to DBS", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), this, 1000) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStatusFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(RealDisplayTest, ASkinnedFrameRepaintsWhenUncoveredMovedAndRestored)
{
    qel::gui::ApplySkin();
    auto* frame = new CStatusFrame; // deletes itself when destroyed
    ASSERT_TRUE(frame->Create(nullptr, L"Manager", WS_OVERLAPPEDWINDOW, CRect(60, 60, 460, 360)));
    frame->ShowWindow(SW_SHOW);
    // The frame object deletes itself with its window, so the final DestroyWindow goes through the
    // handle and the pointer is not used after it.
    const HWND hFrame = frame->m_hWnd;
    ASSERT_EQ(0, WaitUntilScreenShows(hFrame));

    // Another window over it, then gone: the uncovered part is drawn again.
    CLogWnd cover;
    ASSERT_TRUE(CreateTop(cover, 100, 50, 250, 200));
    qel::gui::PumpFor(100);
    cover.DestroyWindow();
    EXPECT_EQ(0, WaitUntilScreenShows(hFrame)) << "uncovered";

    // The zeros are no size: SWP_NOSIZE makes them ignored, just as SWP_NOMOVE ignores the zero
    // position in the resize below, which takes the frame from 400 by 300 to 500 by 380.
    frame->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(0, WaitUntilScreenShows(hFrame)) << "moved";

    frame->SetWindowPos(nullptr, 0, 0, 500, 380, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(0, WaitUntilScreenShows(hFrame)) << "resized";

    frame->ShowWindow(SW_MINIMIZE);
    qel::gui::PumpFor(100);
    EXPECT_TRUE(::IsIconic(hFrame));
    frame->ShowWindow(SW_RESTORE);
    EXPECT_FALSE(::IsIconic(hFrame));
    EXPECT_EQ(0, WaitUntilScreenShows(hFrame)) << "restored";
    ::DestroyWindow(hFrame);
}

TEST_F(RealDisplayTest, AModalBoxOverItsOwnerLeavesActivationWhereItIs)
{
    // A message box over the main frame: the display's late report of the
    // frame's activation must not take activation back from the box.
    CLogWnd owner;
    ASSERT_TRUE(CreateTop(owner, 80, 80, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    owner.only = {WM_ACTIVATE};
    int activations = -1;
    HWND active = nullptr, box = nullptr;
    WhenModal([&] {
        box = ::GetActiveWindow();
        // Opening the box may rightly change the owner's activation, so the log is emptied once
        // the box is up and only what arrives in the following second counts.
        owner.log.clear();
        qel::gui::PumpFor(1000);
        activations = owner.Count(WM_ACTIVATE);
        active = ::GetActiveWindow();
        ::PostMessage(box, WM_COMMAND, IDOK, 0);
    });
    ::MessageBox(owner.m_hWnd, L"Order sent.", L"Manager", MB_OK);
    EXPECT_EQ(0, activations);
    EXPECT_EQ(box, active);
}

// A plain TEST without the fixture: the function gets the settings as arguments, so the cases run
// on any platform and need no display.
TEST(DisplayPlatform, AWaylandSessionRunsTheWindowsOnXWaylandUnlessAPlatformIsChosen)
{
    struct Case {
        // A null input stands for a variable that is not set, and a null want means that no
        // platform is preferred.
        const char* what;
        const char* qpa;
        const char* wayland;
        const char* x11;
        const char* want;
    };
    const Case cases[] = {
        {"Wayland with XWayland", nullptr, "wayland-0", ":0", "xcb"},
        {"Wayland, platform chosen", "wayland", "wayland-0", ":0", nullptr},
        {"Wayland, offscreen chosen", "offscreen", "wayland-0", ":0", nullptr},
        {"Wayland without XWayland", nullptr, "wayland-0", nullptr, nullptr},
        {"empty values count as unset", "", "wayland-0", "", nullptr},
        {"X11 session", nullptr, nullptr, ":0", nullptr},
        {"no display at all", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* got = qel::gui::PreferredDisplayPlatform(c.qpa, c.wayland, c.x11);
        // EXPECT_STREQ takes two null pointers as equal and a null as different from any text, so
        // the cases without a preference need no branch.
        EXPECT_STREQ(c.want, got);
    }
}

} // namespace
