// The main window's menu and toolbars fitted to the station at each login.
#include "SessionTestSupport.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

// Items are found by position and compared with their whole text, so a mnemonic's '&' has to be
// given: "&Windows" matches, "Windows" does not. A null menu ends the loop at once and gives
// false, so the result of Popup can be passed straight in.
bool HasPopup(CMenu* menu, LPCTSTR text)
{
    for (UINT i = 0; menu != nullptr && i < menu->GetMenuItemCount(); ++i) {
        CString item;
        menu->GetMenuString(i, item, MF_BYPOSITION);
        if (item == text)
            return true;
    }
    return false;
}

// Gives null when no item has the text, and also when the item is a plain command, since
// GetSubMenu has no menu for it.
CMenu* Popup(CMenu* menu, LPCTSTR text)
{
    for (UINT i = 0; menu != nullptr && i < menu->GetMenuItemCount(); ++i) {
        CString item;
        menu->GetMenuString(i, item, MF_BYPOSITION);
        if (item == text)
            return menu->GetSubMenu(static_cast<int>(i));
    }
    return nullptr;
}

// The first toolbar that holds the command decides. A command on no toolbar is recorded as a
// failure, so that EXPECT_FALSE cannot pass for a button that does not exist.
bool ButtonHidden(CMainFrame& frame, UINT command)
{
    for (CToolBar& bar : frame.ToolBars) {
        const int index = bar.CommandToIndex(command);
        if (index >= 0)
            return (bar.GetButtonStyle(index) & TBBS_HIDDEN) != 0;
    }
    ADD_FAILURE() << "no button " << command;
    return false;
}

// With MF_BYCOMMAND the search goes down into the submenus too, and -1 is the answer for a command
// found in none.
bool HasCommand(CMenu* menu, UINT command)
{
    return menu->GetMenuState(command, MF_BYCOMMAND) != static_cast<UINT>(-1);
}

TEST(StationMenus, EachLoginPrunesAFreshMenuForItsStation)
{
    CSessionHarness H;
    CMainFrame& frame = *H.Frame;
    ASSERT_NE(frame.GetMenu(), nullptr);

    // A station without options, futures, locate or Brazilian rights.
    EXPECT_FALSE(H.Global->MenusAdjusted);
    H.Global->ApplyStationMenus();
    EXPECT_TRUE(H.Global->MenusAdjusted);
    CMenu* windows = Popup(frame.GetMenu(), _T("&Windows"));
    ASSERT_NE(windows, nullptr);
    EXPECT_FALSE(HasPopup(windows, _T("Options")));
    EXPECT_FALSE(HasPopup(windows, _T("Futures")));
    EXPECT_TRUE(HasPopup(windows, _T("Quotes")));
    EXPECT_FALSE(HasCommand(frame.GetMenu(), 33329));
    EXPECT_FALSE(HasCommand(frame.GetMenu(), 33359));
    EXPECT_FALSE(HasCommand(frame.GetMenu(), 33480));
    EXPECT_FALSE(HasPopup(Popup(frame.GetMenu(), _T("&Actions")), _T("Reports")));
    for (UINT command : {33169u, 33167u, 33259u, 32929u, 33329u, 33359u})
        EXPECT_TRUE(ButtonHidden(frame, command)) << command;
    EXPECT_FALSE(ButtonHidden(frame, 32774));

    // The next trader of the run has the rights, and hides the locate button.
    ASSERT_TRUE(WritePrivateProfileString(frame.SettingsSection, _T("HiddenButtons"), _T("33329,32774,x,"),
                                          _T(".\\$QelGlobal.ini")));
    H.Global->StationCfg.Features = 0x100000 | 0x1000;
    H.Global->StationCfg.Features2 = 0x80000;
    H.Global->StationCfg.RegionFlags = 0x8;
    H.Global->ApplyStationMenus();
    // The popup is looked up again after the menu was fitted anew, because the pointer from the
    // first call may belong to the menu before it.
    windows = Popup(frame.GetMenu(), _T("&Windows"));
    EXPECT_TRUE(HasPopup(windows, _T("Options")));
    EXPECT_TRUE(HasPopup(windows, _T("Futures")));
    EXPECT_TRUE(HasCommand(frame.GetMenu(), 33329));
    EXPECT_TRUE(HasCommand(frame.GetMenu(), 33359));
    for (UINT command : {33169u, 33167u, 33259u, 32929u, 33359u})
        EXPECT_FALSE(ButtonHidden(frame, command)) << command;
    // The station now has the right and the menu holds 33329, so its button is hidden by the
    // HiddenButtons list alone. The same goes for 32774, which was visible after the first call.
    // The list's "x" and its trailing comma do not get in the way.
    EXPECT_TRUE(ButtonHidden(frame, 33329));
    EXPECT_TRUE(ButtonHidden(frame, 32774));
    // The images are set on the commands the menu holds.
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_BITMAP;
    ASSERT_TRUE(frame.GetMenu()->GetMenuItemInfo(32882, &info));
    EXPECT_NE(info.hbmpItem, nullptr);

    // And a third login without them loses them again.
    H.Global->StationCfg.Features = 0;
    // Features2 and RegionFlags keep their bits, so what disappears here depends on Features.
    H.Global->ApplyStationMenus();
    EXPECT_FALSE(HasPopup(Popup(frame.GetMenu(), _T("&Windows")), _T("Options")));
    EXPECT_TRUE(ButtonHidden(frame, 33169));

    H.Global->StationCfg.Features = 0x100000 | 0x1000;
    H.Global->ApplyStationMenus();
    frame.MoveWindow(0, 0, 640, 240);
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Keeps everything up to and including the last '/'. Without a slash, npos + 1 wraps to 0 and
    // the folder is empty, which leaves a relative file name.
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame.GetSafeHwnd(), qel::Utf8ToWide((folder + "main-frame.png").c_str())));
}

} // namespace
