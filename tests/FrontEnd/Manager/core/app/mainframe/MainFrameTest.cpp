// The main window: its placement, bars, lamps, caption, accelerators, the
// two-pass close, the shutdown request and the shut-down when it goes.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/GlobalSettingsHost.h"
#include "FrontEnd/Manager/core/app/mainframe/MainTitle.h"
#include "FrontEnd/Manager/core/app/startup/QelCmdLineInfo.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include "../../../framework/controls/ControlsTestSupport.h"
#include "../ServicesFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A frame that counts its closes and does nothing else. CloseFrame destroys nothing here, so the
// object can live on a test's stack while it stands in Global.Frames.
class ClosingFrame : public TestFrame {
public:
    void CloseFrame() override { ++Closes; }
    int Closes = 0;
};

// Each test works in a temporary folder that is made the working folder, so the program's relative
// profile files land there. A test first prepares Global and the last-state keys, then calls
// Create, because the window reads them as it is made. It drives the window by messages or direct
// calls and checks the window, the files, the message box records and the satellite sockets. Main
// owns the C++ object, which outlives its window until it is reset.
class MainFrameTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // The process id keeps test programs that run side by side apart. Tests of one process
        // share the name, so the folder is removed first and made anew.
        m_folder = fs::temp_directory_path() / ("qel-main-frame-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_previous = qel::GetWorkingFolder();
        // The names beginning with ".\" are resolved against this folder, so it must be set before
        // a profile is read or written.
        qel::SetWorkingFolder(CString(m_folder.c_str()));
        Global.LastStateIni = _T(".\\$QelLast.ini");
        Global.Settings.ExitConfirm = true;
        // Answers and records are shared by the whole process; what an earlier test left must not
        // answer or count here.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // Many tests close the window themselves, so it is destroyed only if its handle is still
        // there.
        if (Main != nullptr && Main->GetSafeHwnd() != nullptr)
            Main->DestroyWindow();
        // Messages still pending are handled while the frame object exists; it is released only
        // afterwards.
        qel::gui::PumpPending();
        Main.reset();
        qel::gui::ClearMessageBoxAnswers();
        ServicesTest::TearDown();
        // The old working folder is restored before the temporary one is deleted.
        qel::SetWorkingFolder(m_previous);
        fs::remove_all(m_folder);
    }
    // A second call would replace the frame, so tests that need a new window destroy the old one
    // and reset Main first. The check is an EXPECT because an ASSERT cannot leave a function that
    // returns a value.
    CMainFrame& Create()
    {
        Main = std::make_unique<CMainFrame>(Global);
        EXPECT_TRUE(Main->CreateMainWindow(_T("Manager")));
        return *Main;
    }
    void WriteLastState(LPCTSTR key, LPCTSTR value)
    {
        WritePrivateProfileString(_T("Dravon"), key, value, Global.LastStateIni);
        // Flushed at once, so that the file itself holds the value before a window is made from
        // it.
        qel::FlushProfile(Global.LastStateIni);
    }
    // Gives the top menu's texts in order, with their "&" marks. A window without a menu gives an
    // empty list.
    std::vector<CString> TopMenus() const
    {
        std::vector<CString> names;
        CMenu* menu = Main->GetMenu();
        for (UINT i = 0; menu != nullptr && i < menu->GetMenuItemCount(); ++i) {
            CString text;
            menu->GetMenuString(i, text, MF_BYPOSITION);
            names.push_back(text);
        }
        return names;
    }
    std::unique_ptr<CMainFrame> Main;
    fs::path m_folder;
    CString m_previous;
};

TEST_F(MainFrameTest, WindowPosPlacesTheWindowAndOtherTextsAreIgnored)
{
    struct Case {
        LPCTSTR text;
        bool placed;
    };
    // The four numbers are left, top, right and bottom. "10 20 410 320" therefore means a width of
    // 410 - 10 = 400 and a height of 320 - 20 = 300.
    const Case cases[] = {
        {_T("10 20 410 320"), true},
        {_T("10 20 810"), false},
        {_T("a b c d"), false},
        {_T("10 20 810 620 5"), false},
    };
    for (const Case& c : cases) {
        WriteLastState(_T("WindowPos"), c.text);
        CMainFrame& main = Create();
        CRect r;
        main.GetWindowRect(&r);
        if (c.placed) {
            EXPECT_EQ(r.left, 10) << CStringA(c.text).GetString();
            EXPECT_EQ(r.top, 20);
            EXPECT_EQ(r.Width(), 400);
            EXPECT_EQ(r.Height(), 300);
        } else {
            EXPECT_FALSE(r.left == 10 && r.top == 20 && r.Width() == 400) << CStringA(c.text).GetString();
        }
        // The place is read when the window is made, so every case needs a window of its own.
        main.DestroyWindow();
        Main.reset();
    }
}

TEST_F(MainFrameTest, TheFirstStartAfterAnUpgradeBringsTheLastStateFileToThisReleasesForm)
{
    // The last-state file of an old release, without a release stamp: one
    // order quantity and the level 2 routing of its day.
    const CString last = _T(".\\$QelLast.ini");
    WritePrivateProfileString(_T("OES-General"), _T("Qty"), _T("500"), last);
    WritePrivateProfileString(_T("OES-Misc"), _T("RouteToEcn"), _T("0"), last);
    qel::FlushProfile(last);
    // Made as the application makes it: the settings are read before the
    // window exists.
    Main = std::make_unique<CMainFrame>(Global, true);
    // No main window is created in this test: the constructor with its second argument true has
    // already rewritten the file. The default "-" stands for a missing key.
    const auto value = [](LPCTSTR section, LPCTSTR key, LPCTSTR file) {
        return GetPrivateProfileString(section, key, _T("-"), file);
    };
    EXPECT_EQ(Global.LastStateIni, last);
    // The single quantity is split in two with opposite signs: 500 becomes 500 to open and -500 to
    // close.
    EXPECT_EQ(value(_T("OES-General"), _T("QtyToOpen"), last), CString(_T("500")));
    EXPECT_EQ(value(_T("OES-General"), _T("QtyToClose"), last), CString(_T("-500")));
    EXPECT_EQ(value(_T("OES-LevelTwo"), _T("RouteType"), last), CString(_T("-1")));
    EXPECT_EQ(value(_T("OES-Misc"), _T("RouteToEcn"), last), CString(_T("-")));
    // The release stamp goes to $QelValues.ini, a different file from the one that was migrated.
    EXPECT_EQ(value(_T("SpecialValues"), _T("MajorVersion"), _T(".\\$QelValues.ini")), CString(_T("12")));
    EXPECT_EQ(value(_T("SpecialValues"), _T("MinorVersion"), _T(".\\$QelValues.ini")), CString(_T("16")));
}

TEST_F(MainFrameTest, MultiReadsTheLabelsPositionAndSavingWritesBoth)
{
    Global.CmdLine.Multi = true;
    Global.Settings.TitleLabel = _T("Desk2");
    WriteLastState(_T("WindowPos"), _T("1 2 301 202"));
    // The two files name different places, so the rectangle read below tells which one was used.
    WritePrivateProfileString(_T("Desk2"), _T("WindowPos"), _T("30 40 530 440"), _T(".\\$QelValues.ini"));
    qel::FlushProfile(_T(".\\$QelValues.ini"));
    CMainFrame& main = Create();
    CRect r;
    main.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(30, 40, 530, 440)) << "the label's place wins without a layout";

    main.MoveWindow(50, 60, 400, 300);
    main.SaveWindowPos();
    // The text holds corners and not a size: 50 + 400 = 450 and 60 + 300 = 360. Both files get the
    // same text.
    EXPECT_EQ(GetPrivateProfileString(_T("Dravon"), _T("WindowPos"), _T(""), Global.LastStateIni), _T("50 60 450 360"));
    EXPECT_EQ(GetPrivateProfileString(_T("Desk2"), _T("WindowPos"), _T(""), _T(".\\$QelValues.ini")), _T("50 60 450 360"));
}

TEST_F(MainFrameTest, SavedPositionCarriesTheSizeCorrectionsOnlyFromAPlainWindow)
{
    Global.Settings.MainWndCtrl = false;
    Global.CmdLine.Multi = true;
    Global.Settings.TitleLabel = _T("Desk2");
    CMainFrame& main = Create();
    main.ShowWindow(SW_SHOW);
    main.MoveWindow(10, 20, 300, 200);
    // As when the window system gave 6 x 4 pixels less than asked for.
    main.WidthAdjust = 6;
    main.HeightAdjust = -4;
    const auto saved = [&] {
        return std::pair(GetPrivateProfileString(_T("Dravon"), _T("WindowPos"), _T(""), Global.LastStateIni),
                         GetPrivateProfileString(_T("Desk2"), _T("WindowPos"), _T(""), _T(".\\$QelValues.ini")));
    };
    main.SaveWindowPos();
    // The corrections are added with their signs to the right and bottom edges only: 10 + 300 + 6
    // = 316 and 20 + 200 - 4 = 216.
    EXPECT_EQ(saved(), std::pair(CString(_T("10 20 316 216")), CString(_T("10 20 316 216"))));

    main.MoveWindow(30, 40, 300, 200);
    main.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // The same sum at the new place gives 30 + 300 + 6 = 336 and 40 + 200 - 4 = 236. The save must
    // come before the window is minimised, while its rectangle is still the plain one.
    EXPECT_EQ(saved().first, _T("30 40 336 236")) << "minimising saves first";
    ASSERT_TRUE(main.IsIconic());
    // With the correction gone, a save at this point would write another width, so an unchanged
    // text shows that none was made.
    main.WidthAdjust = 0;
    main.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_EQ(saved().first, _T("30 40 336 236")) << "a minimised window's place is not saved";
}

TEST_F(MainFrameTest, MinimiseAllFromTheMainWindowKeepsItAndTellsEachSatelliteOnce)
{
    ASSERT_TRUE(Global.Settings.MainWndCtrl) << "the main window controls all windows by default";
    CMainFrame& main = Create();
    main.ShowWindow(SW_SHOW);
    CDataSocket* satellite = AddSatellite(162);
    TestFrame& frame = AddFrame(101, true);

    main.SendMessage(WM_COMMAND, 32815); // "Minimi&ze All"
    EXPECT_FALSE(main.IsIconic()) << "the window that asks stays";
    EXPECT_TRUE(frame.IsIconic());
    EXPECT_EQ(CodeNumbers(Codes(satellite)), std::vector<int>{11});

    // The main window's own minimise still takes every window with it.
    frame.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    main.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(main.IsIconic());
    EXPECT_TRUE(frame.IsIconic());
    EXPECT_EQ(CodeNumbers(Codes(satellite)), std::vector<int>{11});
}

TEST_F(MainFrameTest, LabelKeepsTheBannerAndTakesTheMinimiseBox)
{
    WriteLastState(_T("ShowLogo"), _T("0"));
    {
        CMainFrame& main = Create();
        EXPECT_FALSE(main.BannerBar.IsWindowVisible()) << "ShowLogo 0 hides the banner";
        EXPECT_NE(main.GetStyle() & WS_MINIMIZEBOX, 0u);
        main.DestroyWindow();
        Main.reset();
    }
    // ShowLogo is still 0 in the file, so the label is the only difference between the two
    // windows.
    Global.CmdLine.Label = _T("Desk2");
    CMainFrame& main = Create();
    main.ShowWindow(SW_SHOW);
    EXPECT_TRUE(main.BannerBar.IsWindowVisible()) << "Label: keeps the banner";
    EXPECT_EQ(main.GetStyle() & WS_MINIMIZEBOX, 0u);
}

// ShowLogo 0 hides the banner whatever banner is shown; only Label: keeps
// it. The switches come from the command line as the program reads it, each
// case's added to those before.
TEST_F(MainFrameTest, ShowLogoHidesEitherBannerUnlessALabelIsGiven)
{
    struct Case {
        LPCTSTR added;
        LPCTSTR showLogo;
        bool shown;
    };
    const Case cases[] = {
        {_T("/Brackwater"), _T("0"), false},
        {nullptr, _T("1"), true},
        {_T("/Label:Desk2"), _T("0"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.added != nullptr ? c.added : _T("-")).GetString() << " ShowLogo "
                                        << CStringA(c.showLogo).GetString());
        // A null entry adds no switch. The command line object lives through the loop, so the
        // second case still runs with the first case's switch.
        if (c.added != nullptr)
            Global.CmdLine.ParseToken(c.added);
        WriteLastState(_T("ShowLogo"), c.showLogo);
        CMainFrame& main = Create();
        main.ShowWindow(SW_SHOW);
        // The call gives a BOOL, which is turned into a real bool before it is compared with the
        // expected one.
        EXPECT_EQ(main.BannerBar.IsWindowVisible() != FALSE, c.shown);
        main.DestroyWindow();
        Main.reset();
    }
}

TEST_F(MainFrameTest, TheAdminMenuNeedsTheAdminSwitch)
{
    Create();
    std::vector<CString> menus = TopMenus();
    // The size is asserted before the positions are used, as a short list would be read past its
    // end.
    ASSERT_GE(menus.size(), 7u);
    EXPECT_EQ(std::count(menus.begin(), menus.end(), CString(_T("Admin"))), 0);
    EXPECT_EQ(menus[5], _T("&Open Windows"));
    EXPECT_EQ(menus[6], _T("&Help"));
    Main->DestroyWindow();
    Main.reset();

    Global.CmdLine.Admin = true;
    Create();
    menus = TopMenus();
    ASSERT_GE(menus.size(), 8u);
    // The Admin menu takes position 6 and moves Help from 6 to 7; the menus before it keep their
    // places.
    EXPECT_EQ(menus[6], _T("Admin"));
    EXPECT_EQ(menus[7], _T("&Help"));
    // The login status commands sit in their own pop-up of the Admin menu;
    // "Level II Cache" follows "Registration Table" and does nothing.
    const auto items = [](CMenu* menu) {
        std::vector<std::pair<CString, UINT>> list;
        for (UINT i = 0; menu != nullptr && i < menu->GetMenuItemCount(); ++i) {
            CString text;
            menu->GetMenuString(i, text, MF_BYPOSITION);
            list.emplace_back(text, menu->GetMenuItemID(static_cast<int>(i)));
        }
        return list;
    };
    // Position 6 is where the list above found the Admin menu.
    CMenu* admin = Main->GetMenu()->GetSubMenu(6);
    ASSERT_NE(admin, nullptr);
    ASSERT_FALSE(items(admin).empty());
    EXPECT_EQ(items(admin)[0].first, CString(_T("Login Status")));
    const std::vector<std::pair<CString, UINT>> loginStatus = {{_T("Maintenance..."), 32867}, {_T("Reconcile All"), 32866}};
    EXPECT_EQ(items(admin->GetSubMenu(0)), loginStatus);
    const auto last = items(admin);
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(last[last.size() - 2], (std::pair<CString, UINT>(_T("Registration Table"), 32810)));
    EXPECT_EQ(last.back(), (std::pair<CString, UINT>(_T("Level II Cache"), 33134)));
    EXPECT_EQ(Main->MenuCommandState(33134), 1);
}

TEST_F(MainFrameTest, BarsPanesAndThePicture)
{
    CMainFrame& main = Create();
    main.MoveWindow(0, 0, 1100, 360);
    main.ShowWindow(SW_SHOW);
    // The bars are laid out for the new size at once, since their places are read below.
    main.RecalcLayout();

    EXPECT_EQ(main.WindowKind, CMainFrame::Kind);
    EXPECT_EQ(main.IndicatorPane, 7);
    EXPECT_EQ(Global.Frames.Find(&main), nullptr) << "the main frame is no listed frame";
    EXPECT_EQ(main.ToolBars[0].GetDlgCtrlID(), 59392);
    EXPECT_EQ(main.ToolBars[1].GetDlgCtrlID(), 1724);
    // Both tool bars hold the same 29 commands in this order, the hidden ones included.
    const UINT order[] = {32892, 32882, 32774, 32875, 32823, 33290, 32781, 32808, 33391, 32874,
                          33359, 32864, 32858, 33373, 33471, 32847, 32971, 33475, 32929, 33169,
                          33259, 33167, 33109, 32930, 33329, 32786, 33222, 32775, 32812};
    for (CQelToolBar& bar : main.ToolBars) {
        ASSERT_EQ(bar.GetCount(), 29);
        for (int i = 0; i < 29; ++i)
            EXPECT_EQ(bar.GetItemID(i), order[i]) << i;
        // A hidden button stays in the bar at its index and only carries the hidden style, so
        // hiding one does not shift the buttons after it.
        for (UINT hidden : CMainFrame::HiddenButtons)
            EXPECT_NE(bar.GetButtonStyle(bar.CommandToIndex(hidden)) & TBBS_HIDDEN, 0u) << hidden;
        EXPECT_EQ(bar.GetButtonStyle(0) & TBBS_HIDDEN, 0u);
        // The two bars share the one image list held by the frame, so it must live as long as both
        // of them.
        EXPECT_EQ(bar.GetImageList(), main.ToolBarImageList.GetSafeHandle());
    }
    EXPECT_EQ(main.ToolBarImageList.GetImageCount(), 31);
    EXPECT_TRUE(main.ToolBars[0].IsWindowVisible());
    EXPECT_FALSE(main.ToolBars[1].IsWindowVisible()) << "the Windows bar starts hidden";
    CString caption;
    main.ToolBars[1].GetWindowText(caption);
    EXPECT_EQ(caption, _T("Windows"));

    CQelStatusBar& status = main.StatusBar;
    EXPECT_EQ(status.GetDlgCtrlID(), 59393);
    ASSERT_EQ(status.GetCount(), 10);
    // A pane is addressed by its position in this list. Panes 7 to 9, used for the lamps below,
    // have the ids 59142, 32772 and 59154.
    const UINT ids[] = {0, 59155, 32834, 32833, 59144, 59145, 59143, 59142, 32772, 59154};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(status.GetItemID(i), ids[i]) << i;
    EXPECT_NE(status.GetPaneStyle(0) & SBPS_STRETCH, 0u);
    EXPECT_EQ(status.GetPaneText(1), _T(""));
    UINT id = 0, style = 0;
    int width = 0, previous = 0;
    for (int pane = 2; pane <= 6; ++pane) {
        status.GetPaneInfo(pane, id, style, width);
        EXPECT_NE(style & SBPS_OWNERDRAW, 0u) << pane;
        EXPECT_GT(width, 40) << "measured from the sample text, pane " << pane;
        previous = width;
    }
    (void)previous;
    // Pane 8 is the lamp of the server link and pane 9 that of the quote servers. These are the
    // texts as created; in the mail timer's test pane 7 has an empty text once UpdateIndicatorPane
    // has set its normal phase.
    const LPCTSTR lamps[] = {_T("M"), _T("D"), _T("Q")};
    for (int pane = 7; pane <= 9; ++pane) {
        status.GetPaneInfo(pane, id, style, width);
        EXPECT_EQ(width, 15) << pane;
        EXPECT_EQ(status.GetPaneText(pane), lamps[pane - 7]);
    }
    EXPECT_NE(main.GetIcon(FALSE), nullptr);

    // Connect server up, one of two quote servers up.
    Global.LoggedIn = true;
    Global.Settings.QuoteEntries.push_back(std::make_unique<CQuoteServerEntry>());
    Global.Settings.QuoteEntries.push_back(std::make_unique<CQuoteServerEntry>());
    // With one of two entries connected the quote lamp must show the warning colour, the olive
    // that is counted in the picture below.
    Global.Settings.QuoteEntries[0]->Connected = true;
    main.UpdateLinkLamp();
    main.UpdateQuoteLamp();
    // The test runs no idle loop, so it sends the idle update itself to bring buttons and panes up
    // to date before the picture is taken.
    main.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    qel::gui::PumpFor(50);
    const qel::gui::CWindowImage shot = qel::gui::GrabWindow(main.GetSafeHwnd(), TRUE);
    CRect quote;
    status.GetItemRect(9, &quote);
    // The pane's rectangle is in the status bar's coordinates, while the picture is of the main
    // window, so it goes through screen coordinates to the main window's.
    status.ClientToScreen(&quote);
    main.ScreenToClient(&quote);
    EXPECT_GT(shot.CountPixels(quote, RGB(192, 192, 0)), 10) << "olive Q";
    // The whole window for a person to look at: caption, menu, bars, lamps.
    EXPECT_TRUE(qel::gui::GrabWindowToPng(main.GetSafeHwnd(), GalleryPath(L"main-frame.png")));
    Global.Settings.QuoteEntries.clear();
}

TEST_F(MainFrameTest, LampsFollowTheLinksAndRepaintOnlyWhenTheirIconChanges)
{
    CMainFrame& main = Create();
    const HICON off = Global.Icons[CGlobal::LampOffIcon];
    const HICON on = Global.Icons[CGlobal::LampOnIcon];
    const HICON warning = Global.Icons[CGlobal::LampWarningIcon];
    struct Case {
        int configured;
        int connected;
        bool allUp; // no entry down: an empty list too
        HICON icon;
        COLORREF background;
        COLORREF text;
    };
    // Without entries the lamp is off; with all connected it is on; with at least one down it
    // warns, even when none is connected (2 and 0). AllQuoteServersUp is also true for an empty
    // list, so it cannot tell "off" from "on" by itself.
    const Case quote[] = {
        {0, 0, true, off, RGB(128, 0, 0), RGB(255, 255, 255)},
        {2, 1, false, warning, RGB(192, 192, 0), RGB(0, 0, 0)},
        {2, 2, true, on, RGB(0, 128, 0), RGB(255, 255, 255)},
        {2, 0, false, warning, RGB(192, 192, 0), RGB(0, 0, 0)},
    };
    for (const Case& c : quote) {
        Global.Settings.QuoteEntries.clear();
        for (int i = 0; i < c.configured; ++i) {
            Global.Settings.QuoteEntries.push_back(std::make_unique<CQuoteServerEntry>());
            // The first entries count as connected: for 2 and 1, entry 0 is up and entry 1 is
            // down.
            Global.Settings.QuoteEntries.back()->Connected = i < c.connected;
        }
        main.UpdateQuoteLamp();
        EXPECT_EQ(Global.AllQuoteServersUp(), c.allUp) << c.configured << "/" << c.connected;
        EXPECT_EQ(main.LampIcons[9], c.icon) << c.configured << "/" << c.connected;
        EXPECT_EQ(main.StatusBar.GetPaneIcon(9), c.icon);
        EXPECT_EQ(main.StatusBar.GetBkgrndColor(9), c.background);
        EXPECT_EQ(main.StatusBar.GetTextColor(9), c.text);
    }
    Global.Settings.QuoteEntries.clear();
    // The last case left the lamp on warning, so emptying the list changes its icon and the result
    // is true.
    EXPECT_TRUE(main.UpdateQuoteLamp()) << "olive to dark red";

    struct Link {
        bool loggedIn;
        int warning;
        HICON icon;
        COLORREF background;
    };
    // Being logged out gives the off lamp; while logged in, a warning state other than 0 turns the
    // on lamp into the warning one.
    const Link links[] = {
        {false, 0, off, RGB(128, 0, 0)},
        {true, 0, on, RGB(0, 128, 0)},
        {true, 2, warning, RGB(192, 192, 0)},
    };
    for (const Link& l : links) {
        Global.LoggedIn = l.loggedIn;
        Global.WarningState = l.warning;
        main.UpdateLinkLamp();
        EXPECT_EQ(main.LampIcons[8], l.icon);
        EXPECT_EQ(main.StatusBar.GetBkgrndColor(8), l.background);
    }

    // From here on the inputs are those of the last calls. Neither the direct updates nor the idle
    // update may raise the count; only the cleared warning below does, by exactly one.
    const int repaints = main.LampRepaints;
    EXPECT_FALSE(main.UpdateLinkLamp()) << "the same icon changes nothing";
    EXPECT_FALSE(main.UpdateQuoteLamp());
    main.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_EQ(main.LampRepaints, repaints);
    Global.WarningState = 0;
    EXPECT_TRUE(main.UpdateLinkLamp());
    EXPECT_EQ(main.LampRepaints, repaints + 1);
    Global.LoggedIn = false;
}

TEST_F(MainFrameTest, TheMailTimerBlinksTheIndicatorPaneAndRepaintsOnlyOnAChangeOfPhase)
{
    CMainFrame& main = Create();
    main.MoveWindow(0, 0, 1100, 360);
    main.ShowWindow(SW_SHOW);
    main.RecalcLayout();
    CQelStatusBar& status = main.StatusBar;
    const int pane = main.IndicatorPane;
    struct Phase {
        HICON icon;
        LPCTSTR text;
        COLORREF background;
        COLORREF colour;
    };
    // A COLORREF written as a number has blue in the high byte: 0xC67200 is RGB(0, 0x72, 0xC6),
    // the blue that is counted in the picture below.
    const Phase normal{Global.Icons[CGlobal::MailNormalIcon], _T(""), 0x2D2D2D, 0xE6E6E6};
    const Phase mail{Global.Icons[CGlobal::MailAlternateIcon], _T("M"), 0xC67200, 0xFFFFFF};
    // Both icons must exist, or the comparisons could pass with two null handles.
    ASSERT_NE(normal.icon, nullptr);
    ASSERT_NE(mail.icon, nullptr);
    auto expectPhase = [&](const Phase& phase) {
        EXPECT_EQ(status.GetPaneIcon(pane), phase.icon);
        EXPECT_EQ(status.GetPaneText(pane), phase.text);
        EXPECT_EQ(status.GetBkgrndColor(pane), phase.background);
        EXPECT_EQ(status.GetTextColor(pane), phase.colour);
    };
    // The first call brings the pane to the normal phase whatever it showed before, so that the
    // second call has nothing to change.
    main.UpdateIndicatorPane();
    expectPhase(normal);
    EXPECT_FALSE(main.UpdateIndicatorPane()) << "the same phase repaints nothing";

    Global.OnMailTimer(); // timer 3
    EXPECT_TRUE(Global.MailBlink);
    // The timer handler has already updated the pane, as no update is called between the two
    // lines. The direct call that follows therefore finds nothing to do.
    expectPhase(mail);
    EXPECT_FALSE(main.UpdateIndicatorPane());
    qel::gui::PumpFor(50);
    const qel::gui::CWindowImage shot = qel::gui::GrabWindow(main.GetSafeHwnd(), TRUE);
    CRect rect;
    status.GetItemRect(pane, &rect);
    status.ClientToScreen(&rect);
    main.ScreenToClient(&rect);
    EXPECT_GT(shot.CountPixels(rect, RGB(0, 0x72, 0xC6)), 10) << "the blue pane";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(main.GetSafeHwnd(), GalleryPath(L"main-frame-mail.png")));

    Global.OnMailTimer();
    EXPECT_FALSE(Global.MailBlink);
    expectPhase(normal);
    // The third tick turns the blink on again, so that StopMailBlink has a phase to end.
    Global.OnMailTimer();
    Global.Services.StopMailBlink(); // the mail was read
    EXPECT_FALSE(Global.MailBlink);
    // Sent by hand, as no idle loop runs here; after it the pane must be back in its normal phase.
    main.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    expectPhase(normal);
}

TEST_F(MainFrameTest, TitleAndStartUpAccelerators)
{
    CMainFrame& main = Create();
    Global.ProductTitle = _T("Velmora Trader(R) Manager");
    struct Case {
        LPCTSTR label;
        bool delayed;
        bool demo;
        LPCTSTR title;
        LPCTSTR caption;
    };
    // The parts stand in a fixed order: label, delayed notice, demo notice, title, product. An
    // empty label or an unset notice leaves no separator, but an empty title does, so the first
    // caption begins with " - ".
    const Case cases[] = {
        {_T(""), false, false, _T(""), _T(" - Velmora Trader(R) Manager")},
        {_T(""), false, false, _T("DEMO1"), _T("DEMO1 - Velmora Trader(R) Manager")},
        {_T("Desk2"), true, true, _T("DEMO1"),
         _T("Desk2 - Market Data Delayed - DEMO SYSTEM - DEMO1 - Velmora Trader(R) Manager")},
        {_T(""), false, true, _T("X"), _T("DEMO SYSTEM - X - Velmora Trader(R) Manager")},
    };
    for (const Case& c : cases) {
        Global.Settings.TitleLabel = c.label;
        Global.MarketDataDelayed = c.delayed;
        Global.DemoFlag = c.demo;
        main.SetWindowTitle(c.title);
        CString caption;
        main.GetWindowText(caption);
        EXPECT_EQ(caption, c.caption);
    }

    // Copies the entries out of the table handle to compare them. There is room for four, so an
    // entry beyond the expected two would show in the size.
    const auto entries = [&] {
        ACCEL table[4] = {};
        const int count = CopyAcceleratorTable(main.BaseAccelerators, table, 4);
        return std::vector<ACCEL>(table, table + count);
    };
    main.BuildBaseAccelerators();
    std::vector<ACCEL> accel = entries();
    ASSERT_EQ(accel.size(), 1u) << "no toggle key: Alt+R alone";
    EXPECT_EQ(accel[0].key, 'R');
    EXPECT_EQ(accel[0].cmd, 18);
    EXPECT_EQ(accel[0].fVirt, FVIRTKEY | FALT | FNOINVERT);

    // The toggle key is taken from the last-state file when the table is built, so the keys are
    // written first and the table is built again.
    WriteLastState(_T("ToggleHKCode"), _T("70"));
    WriteLastState(_T("ToggleHKModifier"), _T("3"));
    main.BuildBaseAccelerators();
    accel = entries();
    ASSERT_EQ(accel.size(), 2u);
    EXPECT_EQ(accel[1].key, 70);
    EXPECT_EQ(accel[1].cmd, 32880);
    // Modifier 3 stands for Shift and Control together, without Alt.
    EXPECT_EQ(accel[1].fVirt, FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL);
    EXPECT_EQ(main.ToggleKeyCode, 70);
    EXPECT_EQ(main.ToggleKeyModifier, 3);
}

TEST_F(MainFrameTest, TheLoginTheLayoutAndTheSettingsCaptionTheMainWindowThroughItsTitle)
{
    CMainFrame& main = Create();
    Global.ProductTitle = _T("Velmora Trader(R) Manager");
    Global.CmdLine.m_strPid = _T("TR7");
    Global.LoginId = _T("STATION1");
    const auto caption = [&] {
        CString text;
        main.GetWindowText(text);
        return text;
    };
    // The host is the settings sheet's way to the title; the loop checks that it gives the same
    // caption as the login does.
    const std::unique_ptr<CSettingsHost> host = MakeGlobalSettingsHost(Global);
    struct Case {
        const char* what;
        LPCTSTR layout;
        LPCTSTR label;
        bool demo;
        LPCTSTR login;    // after the login reply, and after the settings sheet's multi-instance title
        LPCTSTR station;  // after a layout was loaded or saved (the logged-in station)
    };
    // The name is what follows the last "\" or "/" of the path. It is put in brackets with a space
    // after them, which makes two spaces before the next dash.
    const Case cases[] = {
        {"no layout", _T(""), _T(""), false, _T("TR7 - Velmora Trader(R) Manager"),
         _T("STATION1 - Velmora Trader(R) Manager")},
        {"a layout's file name", _T("C:\\Layouts\\Desk.lyt"), _T(""), false,
         _T("TR7 - [Desk.lyt]  - Velmora Trader(R) Manager"), _T("STATION1 - [Desk.lyt]  - Velmora Trader(R) Manager")},
        {"a name without folder", _T("Desk.lyt"), _T(""), false, _T("TR7 - [Desk.lyt]  - Velmora Trader(R) Manager"),
         _T("STATION1 - [Desk.lyt]  - Velmora Trader(R) Manager")},
        {"label and demo", _T("/home/u/Layouts/Day.lyt"), _T("Desk2"), true,
         _T("Desk2 - DEMO SYSTEM - TR7 - [Day.lyt]  - Velmora Trader(R) Manager"),
         _T("Desk2 - DEMO SYSTEM - STATION1 - [Day.lyt]  - Velmora Trader(R) Manager")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.LayoutFile = c.layout;
        Global.Settings.TitleLabel = c.label;
        // A demo system is the login's bit 5.
        CLoginMsg login;
        login.Flags = c.demo ? 0x20 : 0;
        Global.ApplyLoginValues(login);
        EXPECT_EQ(caption(), c.login);
        // The caption is emptied so that the next check cannot pass on the text the login left
        // there.
        main.SetWindowText(_T(""));
        host->SetMainWindowTitle(MainTitleText(host->TraderId(), host->LayoutFile()));
        EXPECT_EQ(caption(), c.login);
        // The station's caption is compared only for the cases that have a layout. It shows the
        // LoginId, where the login and the settings sheet show the id from the command line.
        if (*c.layout != 0) {
            Global.ShowLayoutTitle();
            EXPECT_EQ(caption(), c.station);
        }
    }
    Global.DemoFlag = false;
    Global.LayoutFile.Empty();
}

TEST_F(MainFrameTest, AnsweringNoKeepsEveryWindowAndTimerAndYesClosesInTwoPasses)
{
    CMainFrame& main = Create();
    TestFrame& other = AddFrame(150, true);
    Global.LoggedIn = true;
    // All four timers are set by the test, so that a close which stops one of them before the
    // answer can be noticed.
    main.SetTimer(CMainFrame::SecondTimer, 1000, nullptr);
    for (UINT_PTR timer : {UINT_PTR{PingTimer}, UINT_PTR{LoginTimer}, UINT_PTR{CMainFrame::RefreshTimer}})
        main.SetTimer(timer, 100000, nullptr);

    qel::gui::QueueMessageBoxAnswer(IDNO);
    main.SendMessage(WM_CLOSE);
    std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, _T("Exit Confirmation"));
    EXPECT_NE(boxes[0].text.Find(_T("Are you sure you want to exit ")), -1);
    ASSERT_NE(main.GetSafeHwnd(), nullptr) << "No keeps the main window";
    EXPECT_NE(other.GetSafeHwnd(), nullptr) << "and the others";
    EXPECT_TRUE(main.AskOnClose);
    for (UINT_PTR timer : {CMainFrame::SecondTimer, UINT_PTR{PingTimer}, UINT_PTR{LoginTimer}, UINT_PTR{CMainFrame::RefreshTimer}}) {
        // KillTimer succeeds only for a timer that exists, so it serves as the test here. The
        // timer is then set again and the second close starts with all of them running.
        EXPECT_TRUE(main.KillTimer(timer)) << "timer " << timer << " still runs";
        main.SetTimer(timer, 100000, nullptr);
    }

    qel::gui::QueueMessageBoxAnswer(IDYES);
    // One close message is enough: both passes are over when SendMessage returns. Only the window
    // has gone; the frame object still belongs to Main, so its members can be read below.
    main.SendMessage(WM_CLOSE);
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);
    EXPECT_EQ(main.GetSafeHwnd(), nullptr) << "the second pass closed the frame";
    EXPECT_FALSE(main.AskOnClose);
    EXPECT_TRUE(Global.Closing);
    EXPECT_NE(GetPrivateProfileString(_T("Dravon"), _T("WindowPos"), _T(""), Global.LastStateIni), _T(""));
    Global.LoggedIn = false;
}

namespace {
// Counts its own deletion. The counter is held by reference and must outlive every message made
// with it.
struct CountedMsg : CBaseMsg {
    explicit CountedMsg(int& deleted) : Deleted(deleted) {}
    ~CountedMsg() override { ++Deleted; }
    int& Deleted;
};
} // namespace

TEST_F(MainFrameTest, ReceivedMessagesStillQueuedGoWithTheWindow)
{
    // A socket's messages wait in the queue as pointers: a window closed
    // before they are handled deletes them (the quote drain's empty post is
    // no message and is only dropped).
    CMainFrame& main = Create();
    int deleted = 0;
    const auto socket = reinterpret_cast<WPARAM>(&main); // never dereferenced: the window goes first
    ASSERT_TRUE(main.PostMessage(WM_SOCKET_MSG, socket, reinterpret_cast<LPARAM>(new CountedMsg(deleted))));
    // The empty post stands between two real messages, so dropping it must not end the clean-up
    // early.
    ASSERT_TRUE(main.PostMessage(WM_SOCKET_MSG, 0, 0));
    ASSERT_TRUE(main.PostMessage(WM_SOCKET_MSG, socket, reinterpret_cast<LPARAM>(new CountedMsg(deleted))));
    main.DestroyWindow();
    // Counted before any pumping: the messages are deleted while the window is being destroyed.
    EXPECT_EQ(deleted, 2);
    // Pumping afterwards must not reach the messages again; a second delivery or deletion could
    // raise the count above 2.
    qel::gui::PumpPending();
    EXPECT_EQ(deleted, 2);
}

TEST_F(MainFrameTest, WithoutTheQuestionOrWithAFailedLoginTheCloseDoesNotAsk)
{
    // ExitConfirm off; a login that could not go on; the program closing
    // itself.
    struct Case {
        bool confirm;
        bool closeWithSave;
        bool posted;
    };
    // Each case changes one of the three values from the state in which the close would ask: no
    // confirmation wanted, no saving on close, or an exit already posted.
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        CMainFrame& main = Create();
        Global.Settings.ExitConfirm = c.confirm;
        Global.CloseWithSave = c.closeWithSave;
        Global.ExitPosted = c.posted;
        // A finished close leaves this flag true, so it is cleared before the next window is
        // closed.
        Global.Closing = false;
        main.SendMessage(WM_CLOSE);
        EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
        EXPECT_EQ(main.GetSafeHwnd(), nullptr);
        Main.reset();
    }
    Global.CloseWithSave = true;
    Global.ExitPosted = false;
}

TEST_F(MainFrameTest, TheShutdownRequestClosesWithSavingAndWithoutAQuestion)
{
    CMainFrame& main = Create();
    Global.LoggedIn = true;
    Global.DataReady = true;
    AddFrame(150, true);
    // The request is posted, so it is handled from the message queue like one from outside.
    main.PostMessage(CMainFrame::ShutdownMessage(), 0, 0);
    // Pumps for at most 50 turns of 10 each and stops when the window has gone, so a shutdown that
    // does not finish fails the checks below and does not hang the test.
    for (int i = 0; i < 50 && main.GetSafeHwnd() != nullptr; ++i)
        qel::gui::PumpFor(10);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "no question";
    EXPECT_EQ(main.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(main.AutoShutdownStarted);
    EXPECT_FALSE(Global.SaveOnExit);
    // The open windows went into the last-state file.
    EXPECT_NE(GetPrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("?"), Global.LastStateIni), _T("?"));
    Global.LoggedIn = false;
}

TEST_F(MainFrameTest, NoLoginProgressWindowOpensOnceAShutdownIsOnItsWay)
{
    CMainFrame& main = Create();
    // First shows that the progress window does open normally; without this the null pointer after
    // the request would prove nothing.
    Global.ShowLoginProgress(_T("Connecting"));
    ASSERT_NE(Global.LoginProgressDlg, nullptr);
    Global.LoginProgressDlg->DestroyWindow();
    // Destroying the window must also clear the pointer in Global, as ShowLoginProgress is called
    // once more below.
    ASSERT_EQ(Global.LoginProgressDlg, nullptr);
    // The request posts the exit; a login starting before it runs shows
    // nothing.
    main.SendMessage(CMainFrame::ShutdownMessage(), 0, 0);
    Global.ShowLoginProgress(_T("Connecting"));
    EXPECT_EQ(Global.LoginProgressDlg, nullptr);
    for (int i = 0; i < 50 && main.GetSafeHwnd() != nullptr; ++i)
        qel::gui::PumpFor(10);
    EXPECT_EQ(main.GetSafeHwnd(), nullptr);
}

TEST_F(MainFrameTest, TheShutDownTellsOnlyConnectedSatellitesAndLogsIt)
{
    Create();
    CDataSocket* proved = AddSatellite(162);
    CDataSocket* unproved = AddSatellite(119);
    // Sets the socket back to connected but not yet proved, the state in which it must be told
    // nothing.
    unproved->State = LinkStates::Connected;
    ClosingFrame frame;
    // Put on the list by hand. The frame stays valid through the shut-down because its CloseFrame
    // only counts.
    Global.Frames.AddTail(&frame);
    Main->DestroyWindow();
    Main.reset();

    EXPECT_TRUE(Global.ClientSockets.IsEmpty()) << "every satellite socket is deleted";
    const std::vector<ReceivedCode> told = Codes(proved);
    ASSERT_EQ(told.size(), 1u);
    // The satellite hears exactly one code, 1, with the text "NoSave".
    EXPECT_EQ(told[0].code, 1);
    EXPECT_EQ(told[0].text, "NoSave");
    EXPECT_TRUE(Codes(unproved).empty()) << "an unproved socket hears nothing";
    EXPECT_EQ(frame.Closes, 1) << "every frame is closed once";
    // Asserted first, as the last line of an empty log cannot be read.
    ASSERT_FALSE(LogLines.empty());
    EXPECT_EQ(LogLines.back(), "Shutdown\n");
}

} // namespace

namespace {

TEST_F(MainFrameTest, TheDelayedDataCodeFillsTheNoticePaneAndTheCaption)
{
    CMainFrame& main = Create();
    ASSERT_NE(Global.MsgHandler, nullptr);
    CGeneralMsg code;
    code.Action = 90015;
    CMsgOrigin origin;
    // The code is handed to the handler as if it had come from the server, without a socket.
    origin.From = CMsgOrigin::Server;
    ASSERT_TRUE(Global.MsgHandler->HandleServerGeneralCode(code, origin));
    EXPECT_EQ(main.StatusBar.GetPaneText(1), _T("Market data delayed by at least 20 minutes"));
    CString caption;
    main.GetWindowText(caption);
    // 22 is the length of the prefix, the three characters of " - " included.
    EXPECT_EQ(caption.Left(22), _T("Market Data Delayed - ")) << "at once, before anything retitles the window";
    // A new title must build the prefix once from the flag and not add it to the caption already
    // there; the search from position 22 would find a second one.
    main.SetWindowTitle(_T("DEMO1"));
    main.GetWindowText(caption);
    EXPECT_EQ(caption.Left(22), _T("Market Data Delayed - "));
    EXPECT_EQ(caption.Find(_T("Delayed"), 22), -1) << "one prefix: " << CStringA(caption).GetString();
    Global.MarketDataDelayed = false;
}

} // namespace

namespace {

TEST_F(MainFrameTest, OnlyProvedSatellitesGetTheStationConfiguration)
{
    CDataSocket* proved = AddSatellite(162);
    CDataSocket* unproved = AddSatellite(119);
    unproved->State = LinkStates::Connected;
    // No main window is made here; the function is static and works from Global alone. The
    // unproved socket and the null pointer must both be passed over without a send.
    CMainFrame::SendStationConfigToClient(Global, unproved);
    CMainFrame::SendStationConfigToClient(Global, proved);
    CMainFrame::SendStationConfigToClient(Global, nullptr);
    char bytes[4096];
    // Peers holds the far ends in the order in which the satellites were added. MSG_DONTWAIT makes
    // recv return -1 at once when nothing has come, where it would otherwise block.
    EXPECT_GT(::recv(Peers[0], bytes, sizeof bytes, MSG_DONTWAIT), 0) << "the proved chart program";
    EXPECT_LT(::recv(Peers[1], bytes, sizeof bytes, MSG_DONTWAIT), 0) << "nothing to an unproved socket";
}

} // namespace

namespace {

TEST_F(MainFrameTest, SatelliteSocketsByIdAndOffTheirList)
{
    CDataSocket* chart = AddSatellite(162);
    CDataSocket* dde = AddSatellite(119);
    EXPECT_EQ(CMainFrame::FindClientSocketById(Global, CGlobal::FrameIdOf(dde)), dde);
    EXPECT_EQ(CMainFrame::FindClientSocketById(Global, CGlobal::FrameIdOf(chart)), chart);
    // Id 0 belongs to no socket and finds nothing, even with two satellites on the list.
    EXPECT_EQ(CMainFrame::FindClientSocketById(Global, 0), nullptr);
    // Removing takes the socket off the list and does not delete it, so the pointer can still be
    // passed to the second call.
    EXPECT_TRUE(CMainFrame::RemoveClientSocket(chart, Global.ClientSockets));
    EXPECT_FALSE(CMainFrame::RemoveClientSocket(chart, Global.ClientSockets)) << "already off";
    EXPECT_EQ(Global.ClientSockets.GetCount(), 1);
    // Off the list, the socket is owned by the test, which has to delete it.
    delete chart;
}

} // namespace

namespace {

TEST_F(MainFrameTest, MaximisingSavesThePlainPositionFirstAndTheSmallestSizeHolds)
{
    Global.Settings.MainWndCtrl = false;
    CMainFrame& main = Create();
    main.ShowWindow(SW_SHOW);
    main.MoveWindow(10, 20, 300, 200);
    main.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    // 10 + 300 = 310 and 20 + 200 = 220: the place saved is that of the plain window, taken before
    // it was maximised.
    EXPECT_EQ(GetPrivateProfileString(_T("Dravon"), _T("WindowPos"), _T(""), Global.LastStateIni), _T("10 20 310 220"));

    // The structure starts at zero, so the two sizes read below were filled in by the window's
    // handler.
    MINMAXINFO info{};
    main.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 240);
    EXPECT_EQ(info.ptMinTrackSize.y, 52);
}

} // namespace

TEST_F(MainFrameTest, TheMainToolBarIsFlatWithItsOwnEraseAndABottomBorder)
{
    CMainFrame& main = Create();
    main.MoveWindow(0, 0, 1100, 360);
    main.ShowWindow(SW_SHOW);
    main.RecalcLayout();
    CQelToolBar& bar = main.ToolBars[0];
    // The mask keeps both style bits, and comparing with the same mask demands both; a test
    // against 0 would be content with one.
    EXPECT_EQ(bar.GetStyle() & (TBSTYLE_FLAT | TBSTYLE_CUSTOMERASE), DWORD(TBSTYLE_FLAT | TBSTYLE_CUSTOMERASE));
    EXPECT_NE(bar.GetBarStyle() & CBRS_BORDER_BOTTOM, 0u);
    // Paints what is still pending, so the first picture shows the bar at rest and not half drawn.
    bar.UpdateWindow();
    CRect first;
    bar.GetItemRect(0, &first);
    // The button's top left corner is kept as the colour at rest, to be compared with the same
    // pixel once the mouse is over the button.
    const COLORREF rest = qel::gui::GrabWindow(bar.GetSafeHwnd(), TRUE).GetPixel(first.left, first.top);
    CPoint over = first.CenterPoint();
    // The simulated mouse takes a screen position, while the button's rectangle is in the bar's
    // own coordinates.
    bar.ClientToScreen(&over);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, over);
    qel::gui::PumpPending();
    bar.UpdateWindow();
    const qel::gui::CWindowImage hot = qel::gui::GrabWindow(bar.GetSafeHwnd(), TRUE);
    EXPECT_NE(hot.GetPixel(first.left, first.top), rest) << "the button under the mouse is raised";
    // A raised button has its light edge at the top and left, so this corner takes the system's
    // highlight colour.
    EXPECT_EQ(hot.GetPixel(first.left, first.top), ::GetSysColor(COLOR_3DHILIGHT));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(main.GetSafeHwnd(), GalleryPath(L"main-frame-hot-button.png")));
}
