// The global window's row menu as the screen shows it, its order and
// cancel entries enabled for a selected position, and its header menu,
// each grabbed from inside its loop on a real display into
// global-position-menu.png and global-header-menu.png beside the test
// program.
#include "GlobalPsFixture.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"

#include <functional>
#include <string>

namespace {

using pstest::GlobalPsTest;

constexpr POINT MenuAt{40, 30};
bool g_grabbed = false;
bool g_drawn = false;

void GrabMenu(int height, const char* file)
{
    const RECT area{MenuAt.x - 2, MenuAt.y - 2, MenuAt.x + 300, MenuAt.y + height};
    const qel::gui::CWindowImage image = qel::gui::GrabScreen(area);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    g_drawn = !image.IsNull() && !image.IsOneColour();
    g_grabbed = g_drawn && image.SavePng(qel::Utf8ToWide((folder + file).c_str()));
    EndMenu();
}

void GrabGlobalRowMenu(HWND, UINT, UINT_PTR, DWORD) { GrabMenu(560, "global-position-menu.png"); }
void GrabGlobalHeaderMenu(HWND, UINT, UINT_PTR, DWORD) { GrabMenu(180, "global-header-menu.png"); }

class GlobalPsMenuPictureTest : public GlobalPsTest {
protected:
    // The window on the screen with account A1 holding IBM.
    CGlobalPsFrame* OpenShown()
    {
        Account("A1");
        Quote("IBM");
        Position("A1", "IBM", 100);
        CGlobalPsFrame* frame = OpenGlobal();
        if (frame != nullptr) {
            frame->MoveWindow(400, 100, 700, 300);
            frame->ShowWindow(SW_SHOW);
        }
        return frame;
    }
    // `show` runs the menu's loop; `grab` takes its picture and ends it.
    static void ShowAndGrab(CGlobalPsFrame* frame, TIMERPROC grab, const std::function<void()>& show)
    {
        qel::gui::PumpPending();
        g_grabbed = g_drawn = false;
        ::SetTimer(frame->GetSafeHwnd(), 79, 600, grab);
        show();
        ::KillTimer(frame->GetSafeHwnd(), 79);
        EXPECT_TRUE(g_drawn) << "the menu was on the screen";
        EXPECT_TRUE(g_grabbed);
    }
};

TEST_F(GlobalPsMenuPictureTest, TheRowMenuShowsOnTheScreen)
{
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "the menu is grabbed from a real display (the Xvfb run)";
    CGlobalPsFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr);
    CGlobalPsView& view = GViewOf(frame);
    view.ToggleAccount(0);
    view.GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    view.GetListCtrl().SetSelectionMark(1);
    ASSERT_TRUE(view.IsOrderCommandEnabled(CPsRowCommands::IdBuy));
    ShowAndGrab(frame, GrabGlobalRowMenu, [&] { view.ShowRowMenu(CPoint(MenuAt.x, MenuAt.y)); });
}

TEST_F(GlobalPsMenuPictureTest, TheHeaderMenuShowsOnTheScreen)
{
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "the menu is grabbed from a real display (the Xvfb run)";
    CGlobalPsFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr);
    CGlobalPsView& view = GViewOf(frame);
    ShowAndGrab(frame, GrabGlobalHeaderMenu, [&] { view.ShowHeaderMenu(CPoint(MenuAt.x, MenuAt.y)); });
}

} // namespace
