/*
 * Builds real main frame windows and checks the banner bar in two ways: by whether its GDI bitmap
 * handles are still alive, and by counting pixels of known colours in a grabbed image of the
 * frame. The frame has to be sized, shown and laid out before the grab, and the bar's screen
 * rectangle is converted to the frame's client area before it selects pixels. The first test
 * reloads the banner and expects only the newest bitmap to survive; the second parses a command
 * line argument before creating the frame and checks which banner appears.
 */
#include "FrontEnd/Manager/core/app/mainframe/BannerBar.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

TEST(BannerBar, OneBannerBitmapLivesAfterTwoLoadsAndTheMainFrameShowsIt)
{
    qel::gui::EnsureToolkit();
    CGlobal global;
    auto* main = new CMainFrame(global); // deletes itself with its window
    ASSERT_TRUE(main->CreateMainWindow(_T("Manager")));
    main->MoveWindow(0, 0, 640, 300);
    main->ShowWindow(SW_SHOW);
    main->RecalcLayout();

    const HBITMAP first = main->BannerBar.Bitmap();
    ASSERT_NE(first, nullptr);
    main->BannerBar.LoadBanner(false);
    const HBITMAP second = main->BannerBar.Bitmap();
    main->BannerBar.LoadBanner(false);
    const HBITMAP third = main->BannerBar.Bitmap();
    BITMAP info{};
    // GetObject returns 0 for a handle that no longer names a GDI object, so 0 is the proof that a
    // reload released the bitmap it replaced.
    EXPECT_EQ(::GetObject(first, sizeof info, &info), 0) << "the first banner was freed";
    EXPECT_EQ(::GetObject(second, sizeof info, &info), 0) << "the second banner was freed";
    ASSERT_NE(::GetObject(third, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 400);

    // The bar shows the artwork on the banner colour, under the toolbars.
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(main->GetSafeHwnd(), TRUE);
    ASSERT_FALSE(image.IsNull());
    CRect bar;
    main->BannerBar.GetWindowRect(&bar);
    main->ScreenToClient(&bar);
    EXPECT_GT(bar.Height(), 30);
    const RECT top = bar;
    EXPECT_GT(image.CountPixels(top, RGB(52, 52, 52)), 1000);
    EXPECT_GT(image.CountPixels(top, RGB(0x3c, 0xa0, 0xdc)), 50) << "the mark's brightest bar";
    // The process id in the name keeps test runs in parallel from overwriting each other's
    // picture.
    const std::filesystem::path png = std::filesystem::temp_directory_path() / ("qel-main-frame-banner-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(image.SavePng(CString(png.c_str())));
    EXPECT_TRUE(std::filesystem::exists(png));
    // Setting QEL_KEEP_PNG to any value, even an empty one, keeps the picture for a look by eye.
    if (!std::getenv("QEL_KEEP_PNG"))
        std::filesystem::remove(png);
    main->DestroyWindow();
}

// The banner bar shows the partner banner (orange) for the switches that ask
// for it, the brand's (blue) otherwise.
TEST(BannerBar, TheBannerSwitchesChooseThePartnerBanner)
{
    qel::gui::EnsureToolkit();
    const COLORREF partner = RGB(224, 140, 40), brand = RGB(60, 160, 220);
    struct Case {
        const char* argument;
        bool partnerBanner;
    };
    for (const Case& c : {Case{"-Label:Desk2", false}, Case{"/Radudide", true}, Case{"-radudide", true},
                          Case{"/Brackwater", true}}) {
        CGlobal global;
        char program[] = "Manager";
        // Parse takes a char* array, so the literal is copied into a string whose buffer is
        // writable and lives until the end of the case.
        std::string argument = c.argument;
        char* argv[] = {program, argument.data()};
        global.CmdLine.Parse(2, argv);
        auto* main = new CMainFrame(global); // deletes itself with its window
        ASSERT_TRUE(main->CreateMainWindow(_T("Manager")));
        main->MoveWindow(0, 0, 640, 300);
        main->ShowWindow(SW_SHOW);
        main->RecalcLayout();
        ASSERT_TRUE(main->BannerBar.IsWindowVisible()) << c.argument;
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(main->GetSafeHwnd(), TRUE);
        ASSERT_FALSE(image.IsNull());
        CRect bar;
        main->BannerBar.GetWindowRect(&bar);
        main->ScreenToClient(&bar);
        const RECT area = bar;
        // Both colours are counted, so a case passes only with the expected banner present and the
        // other one absent; 50 pixels or fewer count as absent.
        EXPECT_EQ(image.CountPixels(area, partner) > 50, c.partnerBanner) << c.argument;
        EXPECT_EQ(image.CountPixels(area, brand) > 50, !c.partnerBanner) << c.argument;
        main->DestroyWindow();
    }
}
