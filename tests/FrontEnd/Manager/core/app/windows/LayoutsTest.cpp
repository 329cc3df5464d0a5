// Layouts on the stand-in windows: a save writes every window's section and
// the open-window list and copies the last-state file whole; a load closes
// the windows and reopens the listed ones in order; satellites answer the
// save's code 28, and one that never does cannot hold the save.
#include "../DeskFixture.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class Layouts : public DeskTest {
protected:
    Layouts() : DeskTest("layouts") {}
    void SetUp() override
    {
        DeskTest::SetUp();
        Global.LoginId = _T("STATION1");
        Global.PumpMessagesFor = [](DWORD) {};
    }
    CString Value(LPCTSTR section, LPCTSTR key) const
    {
        return GetPrivateProfileString(section, key, _T("-"), Global.LastStateIni);
    }
    std::vector<int> OpenKinds() const
    {
        std::vector<int> kinds;
        for (POSITION pos = Global.Frames.GetHeadPosition(); pos != nullptr;)
            kinds.push_back(Global.Frames.GetNext(pos)->WindowKind);
        return kinds;
    }


};

TEST_F(Layouts, TwoWatchListsAndALevelOneGoToTheLayoutAndComeBackInOrder)
{
    Global.OpenWatchlist(false);
    Global.OpenWatchlist(false);
    Global.OpenLevelOne(false, CString(), CString());
    ASSERT_EQ(OpenKinds(), (std::vector<int>{104, 104, 101}));
    int x = 10;
    for (POSITION pos = Global.Frames.GetHeadPosition(); pos != nullptr; x += 100)
        Global.Frames.GetNext(pos)->MoveWindow(x, 20, 200, 150);

    const CString layout = Path("Desk.lyt");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Global.SaveLayout(layout, true);
    EXPECT_FALSE(Global.LayoutBusy);
    EXPECT_EQ(Value(_T("Dravon"), _T("OpenApps")), CString(_T("104 104 101")));
    EXPECT_EQ(Value(_T("StockWatch-1"), _T("WindowPos")), CString(_T("10 20 210 170")));
    EXPECT_EQ(Value(_T("StockWatch-2"), _T("WindowPos")), CString(_T("110 20 310 170")));
    EXPECT_EQ(Value(_T("OrderEntry-1"), _T("WindowPos")), CString(_T("210 20 410 170")));
    EXPECT_EQ(Bytes("Desk.lyt"), Bytes("$QelLast.ini")) << "a whole copy";
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(_T("Layout Desk.lyt saved successfully.")));
    CString title;
    Main->GetWindowText(title);
    EXPECT_EQ(title.Left(25), CString(_T("STATION1 - [Desk.lyt]  - "))) << "the main window's title, then the product";

    // The last-state file moves on; the layout brings the saved desk back.
    EXPECT_FALSE(Global.CloseAllWindows());
    EXPECT_TRUE(Global.Frames.IsEmpty());
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("105"), Global.LastStateIni);
    Global.LoadLayout(layout);
    ASSERT_EQ(OpenKinds(), (std::vector<int>{104, 104, 101}));
    EXPECT_TRUE(Global.RestoreFinished);
    std::vector<CRect> places;
    for (POSITION pos = Global.Frames.GetHeadPosition(); pos != nullptr;) {
        CRect rect;
        Global.Frames.GetNext(pos)->GetWindowRect(&rect);
        places.push_back(rect);
    }
    EXPECT_EQ(places, (std::vector<CRect>{CRect(10, 20, 210, 170), CRect(110, 20, 310, 170), CRect(210, 20, 410, 170)}));
    // The Open Windows menu lost its placeholder and lists the three.
    EXPECT_EQ(Main->GetMenu()->GetSubMenu(Main->FindOpenWindowsMenu())->GetMenuItemCount(), 3u);
    // Five seconds after the restore the usage statistics go to the activity
    // log, once.
    ASSERT_TRUE(qel::gui::PumpUntil(
        [&] { return std::find(LogLines.begin(), LogLines.end(), "Windows: 3") != LogLines.end(); }, 20000));
    EXPECT_EQ(std::count(LogLines.begin(), LogLines.end(), "Options L1/L2: 0/0"), 1);
    EXPECT_FALSE(Main->KillTimer(CMainFrame::UsageLogTimer)) << "it stopped itself";
}

TEST_F(Layouts, TheWindowsOfTheLastRunComeBackAfterTheNextLogin)
{
    Global.OpenWatchlist(false);
    Global.OpenClock(false);
    Global.Frames.GetHead()->MoveWindow(30, 40, 200, 100);
    Global.Frames.GetTail()->MoveWindow(300, 40, 120, 80);
    Global.SaveWindowsAndExit();
    EXPECT_TRUE(Global.Frames.IsEmpty()) << "saved and closed";
    EXPECT_EQ(Value(_T("Dravon"), _T("OpenApps")), CString(_T("104 116")));

    Global.RunWindowStartUp();
    EXPECT_TRUE(Global.DataReady);
    ASSERT_EQ(OpenKinds(), (std::vector<int>{104, 116}));
    CRect rect;
    Global.Frames.GetHead()->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(30, 40, 230, 140));
    Global.Frames.GetTail()->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(300, 40, 420, 120)) << "a kind without numbered sections keeps its own";
    Global.RunWindowStartUp();
    EXPECT_EQ(Global.Frames.GetCount(), 2) << "a reconnect reopens nothing";
}

// The kinds that reopen through the openers without start-up values, in
// the list's order; an entry of a kind without a window opens nothing.
TEST_F(Layouts, EveryListedKindReopensThroughItsOpener)
{
    Global.StationType = _T('S');
    Global.StationCfg.Features = 0x100000;   // options
    Global.StationCfg.Features2 = CGlobal::LocateMonitorRight;
    Global.StationCfg.Features5 = CGlobal::CardedTradeRight;
    Global.ProductTitle = _T("Brindlecourt Trader");
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"),
                              _T("110 117 125 126 129 164 138 139 142 146 150 152 153 158 161 162 166 171 173 174"),
                              Global.LastStateIni);
    Global.RestoreOpenWindows();
    EXPECT_EQ(OpenKinds(), (std::vector<int>{110, 117, 125, 126, 129, 138, 139, 142, 146, 150, 152, 153, 158, 161,
                                             162, 166, 171, 173, 174}));
    EXPECT_TRUE(Global.RestoreFinished);
}

TEST_F(Layouts, TheRestoreWaitsForAStartedChartProgramAndGoesOnWithoutOne)
{
    int starts = 0;
    std::vector<CString> numbers;
    const auto appIdOf = [](const std::vector<CString>& arguments) {
        for (const CString& a : arguments)
            if (a.Left(7) == _T("/AppID:"))
                return a.Mid(7);
        return CString();
    };
    Global.StartSatelliteHook = [&](const CString&, const std::vector<CString>& arguments) {
        numbers.push_back(appIdOf(arguments));
        return DWORD(++starts);
    };
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("118 104 118 116"), Global.LastStateIni);
    Global.RestoreOpenWindows();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Global.Frames.IsEmpty()) << "waiting for the chart program to identify";
    // The next chart program cannot start: it does not hold the list.
    Global.StartSatelliteHook = [&](const CString&, const std::vector<CString>& arguments) {
        numbers.push_back(appIdOf(arguments));
        return DWORD(0);
    };
    Global.OnSatelliteIdentified(nullptr);
    EXPECT_EQ(OpenKinds(), (std::vector<int>{104, 116}));
    EXPECT_TRUE(Global.RestoreFinished);
    // Each reopened program under the number it was saved under ("Chart-1",
    // "Chart-2"), as Manager's end numbered them.
    EXPECT_EQ(numbers, (std::vector<CString>{_T("1"), _T("2")}));
}

TEST_F(Layouts, AChartProgramThatNeverIdentifiesHoldsTheRestoreOnlyForAWhile)
{
    Global.StartSatelliteHook = [](const CString&, const std::vector<CString>&) { return DWORD(7); };
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("118 104 116"), Global.LastStateIni);
    Global.RestoreOpenWindows();
    EXPECT_TRUE(Global.Frames.IsEmpty()) << "waiting for the chart program to identify";
    // It never does: the main window's timer ends the wait.
    Main->SendMessage(WM_TIMER, CGlobal::ChartWaitTimer, 0);
    EXPECT_EQ(OpenKinds(), (std::vector<int>{104, 116}));
    EXPECT_TRUE(Global.RestoreFinished);
    // A program that identifies late opens nothing more.
    Global.OnSatelliteIdentified(nullptr);
    EXPECT_EQ(OpenKinds(), (std::vector<int>{104, 116}));
}

// The DDE server started at login is not a listed window: the restore
// after it opens every listed window without waiting for it to connect.
TEST_F(Layouts, TheDdeServerStartedAtLoginDoesNotHoldTheRestore)
{
    std::vector<CString> programs;
    Global.StartSatelliteHook = [&](const CString& program, const std::vector<CString>&) {
        programs.push_back(program);
        return DWORD(programs.size());
    };
    Global.StationCfg.Features = 0x4;
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("104 116 104"), Global.LastStateIni);
    Global.RunWindowStartUp();
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_GE(programs[0].Find(_T("QelDde")), 0) << CStringA(programs[0]).GetString();
    EXPECT_EQ(OpenKinds(), (std::vector<int>{104, 116, 104}));
    EXPECT_TRUE(Global.RestoreFinished);
    // Its later identify has nothing left to go on with.
    Global.OnSatelliteIdentified(nullptr);
    EXPECT_EQ(Global.Frames.GetCount(), 3);
}

TEST_F(Layouts, AStartingLayoutReplacesTheLastStateFileAndAMissingOneStillNamesTheLayout)
{
    qel::SetWorkingFolder(CString(Folder.c_str()));
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("104"), Path("Start.lyt"));
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("116"), Global.LastStateIni);
    WritePrivateProfileString(_T("General"), _T("StartingLayout"), Path("Start.lyt"), _T(".\\$QelValues.ini"));
    Global.ApplyStartingLayout();
    EXPECT_EQ(Value(_T("Dravon"), _T("OpenApps")), CString(_T("104")));
    EXPECT_EQ(Global.LayoutFile, Path("Start.lyt"));

    WritePrivateProfileString(_T("General"), _T("StartingLayout"), Path("Gone.lyt"), _T(".\\$QelValues.ini"));
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("116"), Global.LastStateIni);
    Global.ApplyStartingLayout();
    EXPECT_EQ(Value(_T("Dravon"), _T("OpenApps")), CString(_T("116")));
    EXPECT_EQ(Global.LayoutFile, Path("Gone.lyt")) << "Save Layout writes there without asking";
    qel::SetWorkingFolder(nullptr);
}

TEST_F(Layouts, KeysOfAnOlderReleaseAreMigratedOnTheFirstLoadAndTheLayoutKeepsThem)
{
    qel::SetWorkingFolder(CString(Folder.c_str()));
    const auto stamp = [] {
        return GetPrivateProfileString(_T("SpecialValues"), _T("MajorVersion"), _T("-"), _T(".\\$QelValues.ini"));
    };
    // A start without a starting layout still migrates the last-state file.
    WritePrivateProfileString(_T("OES-Misc"), _T("RouteToEcn"), _T("1"), Global.LastStateIni);
    Global.ApplyStartingLayout();
    EXPECT_EQ(Value(_T("OES-LevelTwo"), _T("RouteType")), CString(_T("0")));
    EXPECT_EQ(Value(_T("OES-Misc"), _T("RouteToEcn")), CString(_T("-")));
    EXPECT_EQ(stamp(), CString(_T("12")));

    // A layout written before the stamp existed, loaded after an upgrade.
    WritePrivateProfileString(_T("SpecialValues"), _T("MajorVersion"), nullptr, _T(".\\$QelValues.ini"));
    const CString old = Path("Old.lyt");
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T(""), old);
    WritePrivateProfileString(_T("OES-General"), _T("Qty"), _T("300"), old);
    WritePrivateProfileString(_T("Chart-0"), _T("DefaultChartType"), _T("1"), old);
    WritePrivateProfileString(_T("Chart-0"), _T("DefaultBarInterval"), _T("2"), old);
    WritePrivateProfileString(_T("OES-Misc"), _T("RouteToEcn"), _T("0"), old);
    Global.LoadLayout(old);
    EXPECT_EQ(Value(_T("OES-General"), _T("QtyToOpen")), CString(_T("300")));
    EXPECT_EQ(Value(_T("OES-General"), _T("QtyToClose")), CString(_T("-300")));
    EXPECT_EQ(Value(_T("Chart-0"), _T("ChartType")), CString(_T("11")));
    EXPECT_EQ(Value(_T("Chart-0"), _T("BS_Interval")), CString(_T("10")));
    EXPECT_EQ(Value(_T("Chart-0"), _T("DefaultChartType")), CString(_T("-")));
    EXPECT_EQ(Value(_T("OES-LevelTwo"), _T("RouteType")), CString(_T("-1")));
    EXPECT_EQ(Bytes("Old.lyt"), Bytes("$QelLast.ini")) << "the layout keeps the migrated form";
    EXPECT_EQ(stamp(), CString(_T("12")));

    // The stamp is raised now: a later load of another old layout still
    // migrates the keys it holds, and only those.
    const CString later = Path("Later.lyt");
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T(""), later);
    WritePrivateProfileString(_T("OES-General"), _T("Qty"), _T("500"), later);
    WritePrivateProfileString(_T("Chart-0"), _T("DefaultChartType"), _T("1"), later);
    Global.LoadLayout(later);
    EXPECT_EQ(Value(_T("OES-General"), _T("QtyToOpen")), CString(_T("500")));
    EXPECT_EQ(Value(_T("Chart-0"), _T("ChartType")), CString(_T("11")));
    EXPECT_EQ(Value(_T("Chart-0"), _T("DefaultChartType")), CString(_T("-")));
    EXPECT_EQ(Value(_T("OES-LevelTwo"), _T("RouteType")), CString(_T("-"))) << "no older routing key";
    EXPECT_EQ(Bytes("Later.lyt"), Bytes("$QelLast.ini"));

    // A layout in this release's form keeps every key as it stands.
    const CString current = Path("Current.lyt");
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T(""), current);
    WritePrivateProfileString(_T("Chart-0"), _T("ChartType"), _T("12"), current);
    WritePrivateProfileString(_T("Chart-0"), _T("BS_Interval"), _T("15"), current);
    WritePrivateProfileString(_T("OES-LevelTwo"), _T("RouteType"), _T("2"), current);
    const std::string before = Bytes("Current.lyt");
    Global.LoadLayout(current);
    EXPECT_EQ(Bytes("Current.lyt"), before);
    EXPECT_EQ(Value(_T("OES-General"), _T("QtyToOpen")), CString(_T("-")));
    qel::SetWorkingFolder(nullptr);
}

// A layout of an older release is migrated when it becomes the last-state
// file, and keeps the migrated form itself: at start-up and on a load.
TEST_F(Layouts, ALayoutIsMigratedWhenItIsAppliedAndKeepsTheMigratedForm)
{
    const auto olderDesk = [this](const char* name) {
        WritePrivateProfileString(_T("OES-Misc"), _T("RouteToEcn"), _T("0"), Path(name));
        WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T(""), Path(name));
    };
    struct Case {
        const char* what;
        const char* layout;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"the starting layout", "Start.lyt",
         [this] {
             WritePrivateProfileString(_T("General"), _T("StartingLayout"), Path("Start.lyt"), _T(".\\$QelValues.ini"));
             Global.ApplyStartingLayout();
         }},
        {"a layout loaded", "Old.lyt", [this] { Global.LoadLayout(Path("Old.lyt")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each time the first start after an upgrade from a release without
        // the stamp.
        WritePrivateProfileString(_T("SpecialValues"), _T("MajorVersion"), nullptr, _T(".\\$QelValues.ini"));
        WritePrivateProfileString(_T("SpecialValues"), _T("MinorVersion"), nullptr, _T(".\\$QelValues.ini"));
        olderDesk(c.layout);
        c.apply();
        EXPECT_EQ(Value(_T("OES-LevelTwo"), _T("RouteType")), CString(_T("-1"))) << "routing taken from RouteToEcn";
        EXPECT_EQ(Value(_T("OES-Misc"), _T("RouteToEcn")), CString(_T("-")));
        EXPECT_EQ(GetPrivateProfileString(_T("OES-LevelTwo"), _T("RouteType"), _T("-"), Path(c.layout)),
                  CString(_T("-1")));
        EXPECT_EQ(GetPrivateProfileString(_T("OES-Misc"), _T("RouteToEcn"), _T("-"), Path(c.layout)), CString(_T("-")));
        EXPECT_EQ(GetPrivateProfileInt(_T("SpecialValues"), _T("MinorVersion"), 0, _T(".\\$QelValues.ini")), 16u)
            << "this release's stamp";
    }
    // Without a starting layout the last-state file is migrated all the same.
    WritePrivateProfileString(_T("SpecialValues"), _T("MajorVersion"), nullptr, _T(".\\$QelValues.ini"));
    WritePrivateProfileString(_T("SpecialValues"), _T("MinorVersion"), nullptr, _T(".\\$QelValues.ini"));
    WritePrivateProfileString(_T("General"), _T("StartingLayout"), nullptr, _T(".\\$QelValues.ini"));
    WritePrivateProfileString(_T("OES-LevelTwo"), _T("RouteType"), nullptr, Global.LastStateIni);
    WritePrivateProfileString(_T("OES-Misc"), _T("RouteToEcn"), _T("1"), Global.LastStateIni);
    Global.ApplyStartingLayout();
    EXPECT_EQ(Value(_T("OES-LevelTwo"), _T("RouteType")), CString(_T("0")));
}

// When the listed windows are open the groups of the open windows become
// pool colours (once, while LinksConverted is clear), the chart programs
// hear of it, and 5 seconds later the usage statistics are logged.
TEST_F(Layouts, TheEndOfARestoreRenumbersTheGroupsAndLogsTheUsageLater)
{
    CDataSocket* chart = AddSatellite(CGlobal::ChartProgramKind);
    Global.OpenWatchlist(false);
    Global.OpenWatchlist(false);
    const int old = static_cast<int>(RGB(1, 2, 3));
    for (POSITION pos = Global.Frames.GetHeadPosition(); pos != nullptr;)
        Global.Frames.GetNext(pos)->LinkGroup = old;
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("116"), Global.LastStateIni);
    LogLines.clear();
    Global.RestoreOpenWindows();
    ASSERT_TRUE(Global.RestoreFinished);
    const int pool = static_cast<int>(Global.Settings.WindowGroups[0]);
    EXPECT_EQ(Global.Frames.GetHead()->LinkGroup, pool);
    EXPECT_EQ(Global.Frames.GetAt(Global.Frames.FindIndex(1))->LinkGroup, pool) << "one group stays one group";
    EXPECT_EQ(Global.Frames.GetTail()->LinkGroup, 0) << "the clock was in no group";
    const auto codes = Codes(chart);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].code, 22);
    EXPECT_EQ(codes[0].text, std::to_string(old) + "," + std::to_string(pool));

    EXPECT_TRUE(std::none_of(LogLines.begin(), LogLines.end(), [](const std::string& l) { return l.rfind("Windows: ", 0) == 0; }))
        << "not at once";
    EXPECT_TRUE(qel::gui::PumpUntil(
        [this] {
            return std::any_of(LogLines.begin(), LogLines.end(), [](const std::string& l) { return l == "Windows: 3"; });
        },
        20000));
}

// With several instances the starting layout is the title label's, also
// when the label is not given on the command line but kept for the
// connect server.
TEST_F(Layouts, WithSeveralInstancesTheTitleLabelsStartingLayoutApplies)
{
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("104"), Path("Mine.lyt"));
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("116"), Path("Other.lyt"));
    WritePrivateProfileString(_T("General"), _T("StartingLayout"), Path("Other.lyt"), _T(".\\$QelValues.ini"));
    Global.CmdLine.Multi = true;
    Global.CmdLine.m_strServerIP = _T("cs7.example");
    Global.CmdLine.m_nServerPort = 7010;
    WritePrivateProfileString(_T("CS,cs7.example,7010"), _T("TitleLabel"), _T("Desk B"), _T(".\\$QelValues.ini"));
    WritePrivateProfileString(_T("Desk B"), _T("StartingLayout"), Path("Mine.lyt"), _T(".\\$QelValues.ini"));
    Global.Settings.LoadTitleLabel();
    ASSERT_EQ(Global.Settings.TitleLabel, CString(_T("Desk B")));
    Global.ApplyStartingLayout();
    EXPECT_EQ(Global.LayoutFile, Path("Mine.lyt"));
    EXPECT_EQ(Value(_T("Dravon"), _T("OpenApps")), CString(_T("104")));
}

TEST_F(Layouts, AnEmptyDeskStillCopiesTheFile)
{
    Global.SaveLayout(Path("Empty.lyt"), false);
    EXPECT_EQ(Value(_T("Dravon"), _T("OpenApps")), CString(_T("")));
    EXPECT_TRUE(fs::exists(Folder / "Empty.lyt"));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

TEST_F(Layouts, SatellitesAnswerCode28AndASilentOneEndsTheSaveAfterTenSecondsOrWhenItGoes)
{
    for (const bool disconnect : {false, true}) {
        SCOPED_TRACE(disconnect ? "the silent one disconnects" : "the ten seconds run out");
        CDataSocket* chart = AddSatellite(118);
        CDataSocket* chart2 = AddSatellite(118);
        CDataSocket* silent = AddSatellite(143);
        Global.OpenWatchlist(false);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Global.SaveLayout(Path("Sat.lyt"), true);
        EXPECT_TRUE(Global.LayoutBusy);
        EXPECT_EQ(Codes(chart).at(0).code, 28);
        EXPECT_EQ(Codes(chart2).at(0).text, "2") << "the chart programs' window numbers";
        const auto asked = Codes(silent);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, "0");

        CGeneralMsg done;
        done.Action = 28;
        Global.Services.HandleClientGeneral(done, chart);
        Global.Services.HandleClientGeneral(done, chart2);
        EXPECT_TRUE(Global.LayoutBusy) << "one has not answered";
        if (disconnect)
            Global.DropClient(silent);
        else
            Global.OnLayoutSaveTimeout();
        EXPECT_FALSE(Global.LayoutBusy);
        EXPECT_EQ(Value(_T("Dravon"), _T("OpenApps")), CString(_T("118 118 143 104")));
        EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);
        while (!Global.ClientSockets.IsEmpty())
            delete Global.ClientSockets.RemoveHead();
        Global.CloseAllWindows();
    }
}

TEST_F(Layouts, TheMainWindowsPlaceIsSavedWithTheLayoutUnlessItIsMinimised)
{
    Main->ShowWindow(SW_SHOW);
    Main->MoveWindow(30, 40, 500, 300);
    Global.SaveLayout(Path("Place.lyt"), false);
    EXPECT_EQ(Value(_T("Dravon"), _T("WindowPos")), CString(_T("30 40 530 340")));
    EXPECT_EQ(GetPrivateProfileString(_T("Dravon"), _T("WindowPos"), _T("-"), Path("Place.lyt")), CString(_T("30 40 530 340")));

    Main->MoveWindow(60, 70, 500, 300);
    Main->ShowWindow(SW_MINIMIZE);
    Global.SaveLayout(Path("Place.lyt"), false);
    EXPECT_EQ(Value(_T("Dravon"), _T("WindowPos")), CString(_T("30 40 530 340")));
}

// The saved place carries the size corrections of the frame's creation; a
// layout load takes them off again, so that the window comes back at the
// size it had, not larger or smaller by them at every load.
TEST_F(Layouts, ALoadedLayoutPutsTheMainWindowBackAtTheSizeItWasSavedWith)
{
    Main->ShowWindow(SW_SHOW);
    struct Case {
        const char* what;
        int widthAdjust, heightAdjust;
    };
    for (const Case& c : {Case{"no correction", 0, 0}, Case{"the window system gave 6 x 4 less", 6, 4},
                          Case{"and 8 x 2 more", -8, -2}}) {
        SCOPED_TRACE(c.what);
        // As the frame measures them when the window system changes the
        // size it asked for at its creation.
        Main->WidthAdjust = c.widthAdjust;
        Main->HeightAdjust = c.heightAdjust;
        Main->MoveWindow(30, 40, 500, 300);
        Global.SaveLayout(Path("Place.lyt"), false);
        Main->MoveWindow(5, 6, 400, 250);
        Global.LoadLayout(Path("Place.lyt"));
        CRect r;
        Main->GetWindowRect(&r);
        EXPECT_EQ((std::vector<long>{r.left, r.top, r.Width(), r.Height()}), (std::vector<long>{30, 40, 500, 300}));
    }
}

} // namespace
