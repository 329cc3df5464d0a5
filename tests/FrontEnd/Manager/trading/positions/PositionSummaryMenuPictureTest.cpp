// The row menu 521 as the screen shows it, grabbed from inside its loop on
// a real display into position-menu.png beside the test program.
#include "PositionSummaryFixture.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"

#include <string>

namespace {

using pstest::PositionSummaryTest;

constexpr POINT MenuAt{40, 30};
bool g_grabbed = false;
bool g_drawn = false;

// Runs as a timer callback because ShowRowMenu does not return while its menu is up: the picture
// is taken from inside the menu's message loop, and EndMenu then lets that call return.
void GrabRowMenu(HWND, UINT, UINT_PTR, DWORD)
{
    const RECT area{MenuAt.x - 2, MenuAt.y - 2, MenuAt.x + 300, MenuAt.y + 640};
    const qel::gui::CWindowImage image = qel::gui::GrabScreen(area);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    // A null or single-colour picture counts as not drawn, and nothing is saved for it, so the two
    // flags tell a menu that never appeared from a file that could not be written.
    g_drawn = !image.IsNull() && !image.IsOneColour();
    g_grabbed = g_drawn && image.SavePng(qel::Utf8ToWide((folder + "position-menu.png").c_str()));
    EndMenu();
}

TEST_F(PositionSummaryTest, TheRowMenuShowsOnTheScreen)
{
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "the menu is grabbed from a real display (the Xvfb run)";
    Global.StationCfg.Features2 = 0x10; // "Exercise..." offered
    Account("A1");
    Position("A1", "IBM", 100);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(400, 100, 700, 300);
    frame->ShowWindow(SW_SHOW);
    CPositionSummaryView& view = ViewOf(frame);
    view.GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    view.GetListCtrl().SetSelectionMark(0);
    qel::gui::PumpPending();
    g_grabbed = g_drawn = false;
    ::SetTimer(frame->GetSafeHwnd(), 78, 600, GrabRowMenu);
    // Blocks until the callback ends the menu. The timer repeats every 600 ms until it is killed,
    // hence the KillTimer right after.
    view.ShowRowMenu(CPoint(MenuAt.x, MenuAt.y));
    ::KillTimer(frame->GetSafeHwnd(), 78);
    EXPECT_TRUE(g_drawn) << "the menu was on the screen";
    EXPECT_TRUE(g_grabbed);
}

} // namespace
