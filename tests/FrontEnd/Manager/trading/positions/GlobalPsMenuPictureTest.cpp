// The global window's row menu as the screen shows it, its order and
// cancel entries enabled for a selected position, and its header menu,
// each grabbed from inside its loop on a real display into
// global-position-menu.png and global-header-menu.png beside the test
// program.
#include "GlobalPsFixture.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"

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

TEST_F(GlobalPsTest, TheRowMenuShowsOnTheScreen)
{
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "the menu is grabbed from a real display (the Xvfb run)";
    Account("A1");
    Quote("IBM");
    Position("A1", "IBM", 100);
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(400, 100, 700, 300);
    frame->ShowWindow(SW_SHOW);
    CGlobalPsView& view = GViewOf(frame);
    view.ToggleAccount(0);
    view.GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    view.GetListCtrl().SetSelectionMark(1);
    ASSERT_TRUE(view.IsOrderCommandEnabled(CPsRowCommands::IdBuy));
    qel::gui::PumpPending();
    g_grabbed = g_drawn = false;
    ::SetTimer(frame->GetSafeHwnd(), 79, 600, GrabGlobalRowMenu);
    view.ShowRowMenu(CPoint(MenuAt.x, MenuAt.y));
    ::KillTimer(frame->GetSafeHwnd(), 79);
    EXPECT_TRUE(g_drawn) << "the menu was on the screen";
    EXPECT_TRUE(g_grabbed);
}

TEST_F(GlobalPsTest, TheHeaderMenuShowsOnTheScreen)
{
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "the menu is grabbed from a real display (the Xvfb run)";
    Account("A1");
    Quote("IBM");
    Position("A1", "IBM", 100);
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(400, 100, 700, 300);
    frame->ShowWindow(SW_SHOW);
    CGlobalPsView& view = GViewOf(frame);
    qel::gui::PumpPending();
    g_grabbed = g_drawn = false;
    ::SetTimer(frame->GetSafeHwnd(), 80, 600, GrabGlobalHeaderMenu);
    view.ShowHeaderMenu(CPoint(MenuAt.x, MenuAt.y));
    ::KillTimer(frame->GetSafeHwnd(), 80);
    EXPECT_TRUE(g_drawn) << "the menu was on the screen";
    EXPECT_TRUE(g_grabbed);
}

} // namespace
