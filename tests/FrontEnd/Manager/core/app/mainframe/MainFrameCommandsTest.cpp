// The main menu's commands: when each is enabled, and the commands with
// steps of their own (layout saves, the account menu's one row, the DDE
// server toggle, the password change, the reconciliation).
#include "../DeskFixture.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/dialogs/MlpccExRptDlg.h"
#include "FrontEnd/Manager/core/app/login/EditPasswordDlg.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/NamedMutex.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The fixture drives the main frame's menu commands with the outside world replaced by hooks. A
// test sets the login, data and right flags on Global and asks MenuCommandState for 1 (enabled), 0
// (disabled) or -1 (no command of the table). It then calls RunMenuCommand and looks at what that
// left behind: frames in Global.Frames, recorded message boxes, program starts, codes on satellite
// sockets, or keys in the profile files.
class MainFrameCommands : public DeskTest {
protected:
    MainFrameCommands() : DeskTest("commands") {}
    void SetUp() override
    {
        DeskTest::SetUp();
        // No program is started in these tests; the hook notes the command line instead. It
        // captures the fixture, so it must not be called after the fixture has gone.
        Global.StartSatelliteHook = [this](const CString& path, const std::vector<CString>& arguments) {
            // LaunchLogLine gets an empty path and Mid(1) drops the first character of its result,
            // so an entry reads as the path, one space, then the arguments joined by spaces.
            Started.push_back(path + _T(" ") + CGlobal::LaunchLogLine(_T(""), arguments).Mid(1));
            return DWORD(1);
        };
    }
    // Sets the three flags command 32892 needs together. The first table below shows it disabled
    // when one of them is wrong.
    void Ready()
    {
        Global.LoggedIn = true;
        Global.DataReady = true;
        Global.LayoutBusy = false;
    }
    // The Edit Password dialog answers OK with a new password; the server
    // connection is at `address`.
    CDataSocket* NewPasswordTypedForServerAt(const char* address)
    {
        // The hook takes the place of the dialog's modal run. The cast is unchecked, so it fits
        // only commands whose one modal dialog is the password dialog.
        Global.ModalDialogHook = [](CDialog* dialog) {
            static_cast<CEditPasswordDlg*>(dialog)->NewPassword = _T("n3w-Secret");
            return INT_PTR(IDOK);
        };
        auto* server = new CDataSocket(HWND{});
        server->PeerAddress = address;
        Global.ServerSocket = server;
        // The result is the same object as Global.ServerSocket, so a test can change the peer
        // address between two runs of the command.
        return server;
    }

    // One entry for each start, in the order of the calls.
    std::vector<CString> Started;

};

TEST_F(MainFrameCommands, EachCommandFollowsItsRule)
{
    struct Case {
        const char* what;
        bool loggedIn, dataReady, busy;
        int rows;   // selected in the account view
        UINT id;
        int want;
    };
    // The groups show different rules. 32892 needs login, data and no busy layout; 33305 is
    // enabled by the login before the data is ready; 32850 stays enabled while logged out but not
    // while a layout is busy; 32786 is disabled even when all is ready. An id outside the table
    // gives -1, which is not the same answer as a disabled command's 0.
    const Case cases[] = {
        {"R: not before login", false, false, false, 0, 32892, 0},
        {"R: not before the post-login start-up", true, false, false, 0, 32892, 0},
        {"R: ready", true, true, false, 0, 32892, 1},
        {"R: not while a layout is busy", true, true, true, 0, 32892, 0},
        {"L: before the start-up", true, false, false, 0, 33305, 1},
        {"L: not while busy", true, true, true, 0, 33306, 0},
        {"L: not logged in", false, false, false, 0, 33307, 0},
        {"Close All: not while busy", true, true, true, 0, 32850, 0},
        {"Close All: logged out", false, false, false, 0, 32850, 1},
        {"always", false, false, true, 0, 32831, 1},
        {"never", true, true, false, 0, 32786, 0},
        {"the account menu: one row", true, true, false, 1, 32837, 1},
        {"the account menu: two rows", true, true, false, 2, 32839, 0},
        {"the account menu: none", true, true, false, 0, 32837, 0},
        {"not a command of this table", true, true, false, 0, 32841, -1},
        {"the broker code list, always", false, false, false, 0, 33375, 1},
        {"a firm dialog: logged in", true, false, false, 0, 32868, 1},
        {"a firm dialog: not logged in", false, false, false, 0, 32879, 0},
        {"the tick-size table, always", false, false, false, 0, 33473, 1},
        {"About, always", false, false, true, 0, 57664, 1},
        {"the spread list, always", false, false, false, 0, 32922, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.LoggedIn = c.loggedIn;
        Global.DataReady = c.dataReady;
        Global.LayoutBusy = c.busy;
        // The row count is copied into the hook, because the hook stays in Main after this turn of
        // the loop.
        Main->SelectedAccounts = [rows = c.rows] {
            std::vector<CString> list;
            for (int i = 0; i < rows; ++i)
                list.push_back(i == 0 ? _T("DEMO-A1") : _T("DEMO-A2"));
            return list;
        };
        EXPECT_EQ(Main->MenuCommandState(c.id), c.want);
    }
    // The firm's destinations and interest rates are a super manager's.
    Global.LoggedIn = true;
    // The last case left DataReady and LayoutBusy false, so these two commands are enabled by
    // station type 'S' without a finished start-up. With 'M' the same login is not enough.
    for (UINT id : {32865u, 33225u}) {
        Global.StationType = _T('M');
        EXPECT_EQ(Main->MenuCommandState(id), 0) << id;
        Global.StationType = _T('S');
        EXPECT_EQ(Main->MenuCommandState(id), 1) << id;
    }
}

TEST_F(MainFrameCommands, RightsDisableTheirWindowsAndADisabledCommandDoesNothing)
{
    Ready();
    Global.StationCfg.Features3 = 0x20;   // limit mode without any window right
    EXPECT_EQ(Main->MenuCommandState(32892), 0);
    EXPECT_EQ(Main->MenuCommandState(33329), 0);
    EXPECT_EQ(Main->MenuCommandState(32825), 0);
    // A true result does not mean that a window opened. The disabled command also returns true,
    // and only the empty frame list shows that nothing was done.
    EXPECT_TRUE(Main->RunMenuCommand(32892));
    EXPECT_TRUE(Global.Frames.IsEmpty());
    // The bit is added to 0x20, giving 0x200020, so the limit mode stays on and 32892 is enabled
    // by its own right and not by leaving the mode.
    Global.StationCfg.Features3 |= 0x200000;
    Global.StationCfg.Features2 = CGlobal::LocateMonitorRight;
    // Several grants are made together here. The table of the next test gives the rights one at a
    // time and shows which command follows which right.
    Global.StationType = _T('S');
    EXPECT_EQ(Main->MenuCommandState(32892), 1);
    EXPECT_EQ(Main->MenuCommandState(33329), 1);
    EXPECT_EQ(Main->MenuCommandState(32825), 1);
    // This run goes through OnCmdMsg with CN_COMMAND, the way a real menu choice is routed, and
    // not straight to RunMenuCommand.
    Main->OnCmdMsg(32892, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(Global.Frames.GetCount(), 1);
    EXPECT_EQ(Global.Frames.GetHead()->WindowKind, 101);
}

// Every window command of the menu opens its kind through the kind's
// opener; a command with a right is disabled without it.
TEST_F(MainFrameCommands, EachWindowCommandOpensItsKindAndItsRightEnablesIt)
{
    using Grant = void (*)(CGlobal&);
    // A row names at most one right, either a bit or a grant. A row with neither is expected to be
    // enabled in lite mode as it is.
    struct Case {
        UINT id;
        int kind;
        unsigned liteBit;   // the Features3 right in lite mode; 0: see grant
        Grant grant;        // another right; null with liteBit 0: none
        bool menuTestsRight = true;   // false: the opener alone tests it
    };
    // Bit 0x4 serves four rows. One of them, 33972, is the row whose menu state is 1 even without
    // the bit; there the opener refuses instead. The grant functions assign whole fields, which is
    // fine because the loop has cleared them just before.
    const Case cases[] = {
        {32892, 101, 0x200000, nullptr},
        {32882, 102, 0x400000, nullptr},
        {32881, 124, 0x800000, nullptr},
        {32781, 104, 0x1000000, nullptr},
        {32808, 105, 0x2000000, nullptr},
        {33391, 162, 0x8000000, nullptr},
        {33471, 158, 0x10000000, nullptr},
        {32847, 122, 0x20000000, nullptr},
        {33169, 141, 0x4, nullptr},
        {33259, 145, 0x4, nullptr},
        {33167, 139, 0x4, nullptr},
        {32929, 135, 0x8, nullptr},
        {32774, 156, 0, nullptr},
        {32875, 129, 0, nullptr},
        {32823, 106, 0, nullptr},
        {33497, 173, 0, nullptr},
        {33290, 146, 0, nullptr},
        {32874, 126, 0, nullptr},
        {33971, 171, 0, nullptr},
        {32864, 125, 0, nullptr},
        {32858, 120, 0, nullptr},
        {33373, 152, 0, nullptr},
        {33475, 161, 0, nullptr},
        {33972, 174, 0x4, nullptr, false},
        {33392, 166, 0, nullptr},
        {33207, 142, 0, nullptr},
        {33222, 143, 0, nullptr},
        {32775, 108, 0, nullptr},
        {32812, 116, 0, nullptr},
        {33359, 153, 0, [](CGlobal& g) { g.StationCfg.RegionFlags = 0x8; }},
        {33329, 150, 0, [](CGlobal& g) { g.StationCfg.Features2 = CGlobal::LocateMonitorRight; }},
        {32825, 110, 0, [](CGlobal& g) { g.StationCfg.Features2 = CGlobal::TraderListRight; }},
        {32836, 117, 0, [](CGlobal& g) { g.StationCfg.Features2 = CGlobal::AccountListRight; }},
        {32829, 111, 0, [](CGlobal& g) { g.StationCfg.Features = CGlobal::MaintenanceRight; }},
        {33141, 138, 0, [](CGlobal& g) { g.StationCfg.Features5 = CGlobal::CardedTradeRight; }},
    };
    Ready();
    Global.ProductTitle = _T("Brindlecourt Trader");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // All rights are cleared for each row, as one left over would hide a missing test. Bit 0x4
        // kept from 33169, for example, would enable 33259 before its own grant.
        Global.StationCfg.Features3 = 0x20;   // lite mode without any right
        Global.StationCfg.Features = Global.StationCfg.Features2 = Global.StationCfg.Features5 = 0;
        Global.StationCfg.RegionFlags = 0;
        if (c.liteBit != 0 || c.grant != nullptr) {
            EXPECT_EQ(Main->MenuCommandState(c.id), c.menuTestsRight ? 0 : 1);
            if (!c.menuTestsRight) {
                Main->RunMenuCommand(c.id);
                EXPECT_TRUE(Global.Frames.IsEmpty()) << "the opener tests the right";
            }
            if (c.grant != nullptr)
                c.grant(Global);
            // For a row with a grant function the bit is 0 and this changes nothing, so one line
            // serves both kinds of row.
            Global.StationCfg.Features3 |= c.liteBit;
        }
        EXPECT_EQ(Main->MenuCommandState(c.id), 1);
        EXPECT_TRUE(Main->RunMenuCommand(c.id));
        ASSERT_EQ(Global.Frames.GetCount(), 1);
        EXPECT_EQ(Global.Frames.GetHead()->WindowKind, c.kind);
        // Destroying a frame must take it off Global.Frames, or this loop would not end. The next
        // row counts on an empty list when it expects exactly one frame.
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
    }
}

TEST_F(MainFrameCommands, TheAccountMenusTradingMonitorOpensForTheSelectedRow)
{
    Ready();
    // Exactly one row is given, as 32837 is disabled without a selected row.
    Main->SelectedAccounts = [] { return std::vector<CString>{_T("DEMO-A2")}; };
    EXPECT_TRUE(Main->RunMenuCommand(32837));
    ASSERT_EQ(Global.Frames.GetCount(), 1);
    // Kind 156 is also what 32774 opens, so two commands lead to the same kind of window.
    EXPECT_EQ(Global.Frames.GetHead()->WindowKind, 156);
    EXPECT_EQ(Global.Frames.GetHead()->SectionName, CString(_T("SingleMonitor-0")));
}

// Load Layout... on a layout saved by an older release, after the upgrade's
// first start raised the stamp: its older keys are migrated as at start-up,
// in the last-state file and in the layout itself.
TEST_F(MainFrameCommands, LoadLayoutMigratesALayoutOfAnOlderRelease)
{
    Ready();
    // With an empty hook, code that asks to pump messages for a time goes on at once and the test
    // does not wait.
    Global.PumpMessagesFor = [](DWORD) {};
    Global.ApplyStartingLayout();
    // This is the precondition of the test: the stamp is already 12, so the migration seen below
    // comes from loading the layout and not from the first start.
    ASSERT_EQ(GetPrivateProfileInt(_T("SpecialValues"), _T("MajorVersion"), 0, _T(".\\$QelValues.ini")), 12u);

    const CString old = Path("Old.lyt");
    WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T(""), old);
    // Each old key has a new form that is checked in both files. Qty 300 becomes QtyToOpen 300 and
    // QtyToClose -300, chart type 2 becomes 12, bar interval 3 becomes BS_Interval 15, and
    // RouteToEcn 0 becomes RouteType -1 under OES-LevelTwo.
    WritePrivateProfileString(_T("OES-General"), _T("Qty"), _T("300"), old);
    WritePrivateProfileString(_T("Chart-0"), _T("DefaultChartType"), _T("2"), old);
    WritePrivateProfileString(_T("Chart-0"), _T("DefaultBarInterval"), _T("3"), old);
    WritePrivateProfileString(_T("OES-Misc"), _T("RouteToEcn"), _T("0"), old);
    std::vector<CString> asked;
    Main->FileDialogHook = [&](bool open, UINT, CString& path) {
        // The path carries the question in and the answer out, so it must be recorded before it is
        // overwritten.
        asked.push_back(CString(open ? _T("open ") : _T("save ")) + path);
        path = old;
        return true;
    };
    ASSERT_TRUE(Main->RunMenuCommand(33305));
    EXPECT_EQ(asked, (std::vector<CString>{_T("open .\\Layouts\\.lyt")}));
    EXPECT_EQ(Global.LayoutFile, old);
    for (const CString& file : {Global.LastStateIni, old}) {
        SCOPED_TRACE(CStringA(file).GetString());
        const auto value = [&](LPCTSTR section, LPCTSTR key) {
            // The default "-" stands for a missing key. Where "-" is expected below, the old key
            // must have been removed and not just copied to its new name.
            return GetPrivateProfileString(section, key, _T("-"), file);
        };
        EXPECT_EQ(value(_T("OES-General"), _T("QtyToOpen")), CString(_T("300")));
        EXPECT_EQ(value(_T("OES-General"), _T("QtyToClose")), CString(_T("-300")));
        EXPECT_EQ(value(_T("Chart-0"), _T("ChartType")), CString(_T("12")));
        EXPECT_EQ(value(_T("Chart-0"), _T("BS_Interval")), CString(_T("15")));
        EXPECT_EQ(value(_T("Chart-0"), _T("DefaultBarInterval")), CString(_T("-")));
        EXPECT_EQ(value(_T("OES-LevelTwo"), _T("RouteType")), CString(_T("-1")));
        EXPECT_EQ(value(_T("OES-Misc"), _T("RouteToEcn")), CString(_T("-")));
    }
}

TEST_F(MainFrameCommands, SaveLayoutWithoutANameAsksLikeSaveAs)
{
    Ready();
    std::vector<CString> asked;
    const CString chosen = CString((Folder / "Desk.lyt").c_str());
    Main->FileDialogHook = [&](bool open, UINT filterId, CString& path) {
        asked.push_back(CString(open ? _T("open ") : _T("save ")) + path);
        EXPECT_EQ(filterId, 3356u);
        path = chosen;
        return true;
    };
    for (int i = 0; i < 3; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);   // each save's "saved" box
    // No layout file is set yet, so this Save has to ask. It offers the layouts folder and the
    // extension with no name between them.
    Main->RunMenuCommand(33306);
    EXPECT_EQ(asked, (std::vector<CString>{_T("save .\\Layouts\\.lyt")}));
    EXPECT_EQ(Global.LayoutFile, chosen);
    EXPECT_TRUE(fs::exists(Folder / "Desk.lyt"));
    Main->RunMenuCommand(33306);
    EXPECT_EQ(asked.size(), 1u) << "with a current layout it saves without asking";
    Main->RunMenuCommand(33307);
    EXPECT_EQ(asked.back(), CString(_T("save ")) + chosen) << "Save As starts at the current layout";
}

TEST_F(MainFrameCommands, TheDdeToggleStartsTheServerOrTellsItToClose)
{
    Ready();
    // This one bit enables the toggle; the end of the test clears it and expects the command
    // disabled.
    Global.StationCfg.Features = 0x4;
    Global.ClientPort = 19061;
    Global.CmdLine.m_strPid = _T("JSMITH");
    Global.ProgramFolder = _T("/opt/qel");
    // Two satellites of different kinds are connected, to show that the request to close reaches
    // the DDE server alone.
    CDataSocket* dde = AddSatellite(119);
    CDataSocket* chart = AddSatellite(118);
    EXPECT_EQ(Main->MenuCommandState(32852), 1);
    Main->RunMenuCommand(32852);
    // The same id fills /Pid and /OriginPid, and the port is the ClientPort set above.
    EXPECT_EQ(Started, (std::vector<CString>{
                           _T("/opt/qel/QelDde /Pid:JSMITH /OriginPid:JSMITH /ServerIp:127.0.0.1 /ServerPort:19061 /MGR")}));

    // Holding the named mutex makes the server count as running: the menu item shows a check mark
    // and the same command now asks the server to close. The handle must stay open until the
    // second run is over.
    const HANDLE running = CreateMutex(nullptr, FALSE, _T("Velmora DDE Server"));
    ASSERT_NE(running, nullptr);
    bool checked = false;
    Main->MenuCommandState(32852, &checked);
    EXPECT_TRUE(checked);
    Main->RunMenuCommand(32852);
    CloseHandle(running);
    EXPECT_EQ(Started.size(), 1u);
    // Code 1 is also what the main window's shut-down sends to its satellites.
    EXPECT_EQ(CodeNumbers(Codes(dde)), (std::vector<int>{1}));
    EXPECT_TRUE(Codes(chart).empty());

    Global.StationCfg.Features = 0;
    EXPECT_EQ(Main->MenuCommandState(32852), 0);
}

TEST_F(MainFrameCommands, ANewPasswordGoesOnlyOverTlsOrToThisMachine)
{
    CDataSocket* server = NewPasswordTypedForServerAt("10.20.30.40");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Main->RunMenuCommand(33376);
    // Taking the records empties the list, so the check after the second run sees only that run's
    // boxes.
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(_T("The new password was not sent: the connection to the server is not encrypted.")));

    // The socket stays the same and only its peer address changes to this machine, so the missing
    // box comes from the address alone.
    server->PeerAddress = "127.0.0.1";
    Main->RunMenuCommand(33376);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

// Under a language module the refusal shows that module's own texts, not
// those of another window's ids.
TEST_F(MainFrameCommands, ThePasswordRefusalShowsTheLanguageModulesTexts)
{
    NewPasswordTypedForServerAt("10.20.30.40");
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    AfxSetResourceHandle(portuguese);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Main->RunMenuCommand(33376);
    // The handle is set back straight after the command and before the assertions, because a
    // failed ASSERT leaves the test at once and later tests would run with the Portuguese texts.
    AfxSetResourceHandle(english);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(qel::WideToUtf8(boxes[0].caption), "Editar Senha");
    EXPECT_EQ(qel::WideToUtf8(boxes[0].text),
              "A nova senha nao foi enviada: a conexao com o servidor nao e criptografada.");
}

TEST_F(MainFrameCommands, ReconcileAllAsksFirstAndNeedsAServer)
{
    // The answers are queued one by one, each just before its run: the first run is refused, the
    // second is confirmed but finds no server socket.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    Main->RunMenuCommand(32866);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    Main->RunMenuCommand(32866);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u) << "two questions, no report without a server";
    EXPECT_EQ(boxes[1].caption, CString(_T("Reconcile Login Status Confirmation")));
}

// "MLPCC Exercise..." (33288): the dialog starts from the company and firm
// the settings hold and from the default file; only "Generate" keeps what
// was typed, writes it to "Reports" and the report to the chosen file.
TEST_F(MainFrameCommands, TheExerciseReportCommandStartsFromTheSettingsAndKeepsOnlyWhatGenerateTakes)
{
    Global.Settings.MlpccExCompany = _T("Corrivale Exercise"); // as read at start with no file
    Global.Settings.MlpccExExecFirm = _T("");
    std::vector<std::pair<CString, CString>> shown;
    const CString report = Path("exercise.txt");
    // The hook captures this by reference, so setting it to IDOK further down turns the next runs
    // from Cancel into Generate.
    INT_PTR answer = IDCANCEL;
    Global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        // Another dialog that comes through the hook is cancelled and leaves no entry in the list.
        auto* settings = dynamic_cast<CMlpccExRptDlg*>(dialog);
        if (settings == nullptr)
            return IDCANCEL;
        // What the dialog was given is noted before the hook types over it, so each entry shows
        // the start values of one run.
        shown.emplace_back(settings->Company, settings->ExecFirm);
        // This holds in all three runs, the one after a Generate too. The chosen output file is
        // therefore not carried over, while company and firm are.
        EXPECT_EQ(settings->OutputFile, CString(_T(".\\Reports\\KPX317TZ.TALLOEXR")));
        settings->Company = _T("ACME CLEARING");
        settings->ExecFirm = _T("XF");
        settings->OutputFile = report;
        return answer;
    };
    Main->RunMenuCommand(33288); // cancelled: nothing kept
    TCHAR company[64] = {};
    GetPrivateProfileString(_T("Reports"), _T("MlpccExCompany"), _T("<none>"), company, 64, Global.LastStateIni);
    EXPECT_EQ(CString(company), CString(_T("<none>")));
    answer = IDOK;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Main->RunMenuCommand(33288);
    Main->RunMenuCommand(33288);
    Global.ModalDialogHook = nullptr;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (std::pair<CString, CString>(_T("Corrivale Exercise"), _T(""))));
    EXPECT_EQ(shown[1], shown[0]) << "Cancel kept nothing";
    EXPECT_EQ(shown[2], (std::pair<CString, CString>(_T("ACME CLEARING"), _T("XF"))));
    GetPrivateProfileString(_T("Reports"), _T("MlpccExCompany"), _T("<none>"), company, 64, Global.LastStateIni);
    EXPECT_EQ(CString(company), CString(_T("ACME CLEARING")));
    EXPECT_TRUE(std::filesystem::exists(Folder / "exercise.txt"));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, CString(_T("MLPCC Exercise Report created successfully.")));
}

// The exercise report's dialog from its menu command: the file name's edit
// is the program's own skinned edit.
TEST_F(MainFrameCommands, TheExerciseReportDialogsFileEditIsTheProgramsOwn)
{
    bool checked = false;
    Global.ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* settings = dynamic_cast<CMlpccExRptDlg*>(dialog);
        // The hook replaces the modal run, so it has to create the window itself. If that fails,
        // checked stays false and the last line of the test reports it.
        if (settings == nullptr || !settings->Create(CMlpccExRptDlg::IDD, Main))
            return IDCANCEL;
        // FromHandlePermanent finds only an object that is attached to the handle and makes no
        // temporary one. A plain edit gives null, and the cast below then gives null too.
        CWnd* file = CWnd::FromHandlePermanent(settings->GetDlgItem(IDC_MLPCC_FILE)->GetSafeHwnd());
        EXPECT_NE(dynamic_cast<CQelEdit*>(file), nullptr) << "file name edit";
        checked = true;
        // The window goes before the hook returns, since the dialog object belongs to the command
        // that called it.
        settings->DestroyWindow();
        return IDCANCEL;
    };
    Main->RunMenuCommand(33288);
    Global.ModalDialogHook = nullptr;
    EXPECT_TRUE(checked);
}

} // namespace
