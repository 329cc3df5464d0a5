// The program started as Manager starts it (its application object's
// start-up: the document templates of every window kind, the main frame that
// reads the desk's settings and last-state file, the demo login against the
// peers), on a desk folder that outlives the run: windows opened from
// "&Windows", Exit (which saves them), and the program started again on the
// same desk, where each window must come back live from the peers' data.
#include "peers/QelPeers.h"

#include "FrontEnd/Manager/ManagerWindows.h"
#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/startup/DravonApp.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/market/timesales/TasGridView.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr UINT LevelTwoCommand = 32882;
constexpr UINT TimeAndSalesCommand = 32808;
constexpr UINT PositionSummaryCommand = 32823;
constexpr UINT ChartCommand = 33391;
constexpr UINT AlgoOrderEntryCommand = 33990;
constexpr UINT LoadLayoutCommand = 33305;
constexpr UINT SaveLayoutAsCommand = 33307;
constexpr UINT ExitCommand = 57665;

std::string Narrow(const CString& text) { return qel::WideToUtf8(text); }

// The window's picture, as a file beside the test program.
bool GrabToPng(CWnd& window, const char* name)
{
    std::string path = qel::ToNativePath(qel::GetModulePath());
    path = path.substr(0, path.rfind('/') + 1) + name;
    return qel::gui::GrabWindowToPng(window.GetSafeHwnd(), qel::Utf8ToWide(path.c_str()).GetString()) != FALSE;
}

// One run of the program on the desk folder: its global object, its
// application object and its start, as Manager's main() makes them.
class CProgramRun {
public:
    CProgramRun(const CPeerStation& station, int run)
    {
        Global = std::make_unique<CGlobal>();
        Global->ActivityLogHook = [this](const CString& line) { Log.push_back(Narrow(line)); };
        // A dialog nobody answers here (a window that asks for what it
        // should have restored) is counted and cancelled, never waited for;
        // the file dialogs take the test's queued answers.
        Global->ModalDialogHook = [this](CDialog* dialog) -> INT_PTR {
            if (auto* file = dynamic_cast<CFileDialog*>(dialog))
                return file->DoModal();
            Dialogs.push_back(dialog != nullptr ? typeid(*dialog).name() : "?");
            return IDCANCEL;
        };
        const std::string pid = "Pid:" + station.Pid, password = "Password:" + station.Password;
        std::string program = "Manager";
        char* argv[] = {program.data(), const_cast<char*>(pid.c_str()), const_cast<char*>(password.c_str()), nullptr};
        Global->CmdLine.Parse(3, argv, nullptr);
        Global->Cache.NoQuote = !Global->CmdLine.m_bQuote;
        InstallManagerWindows(*Global);
        App = std::make_unique<CDravonApp>(*Global);
        App->Start.InstanceName.Format(_T("QelDeskRestart-%d-%d"), static_cast<int>(::getpid()), run);
    }
    ~CProgramRun()
    {
        if (Global)
            Global->ActivityLogHook = nullptr;
        if (Started)
            App->ExitInstance();
        App.reset();
        Global.reset();
        qel::gui::PumpPending();
    }

    // InitInstance, then the login up to the day's data: the accounts and
    // the positions in.
    bool StartAndLogIn()
    {
        Started = App->InitInstance() != FALSE;
        if (!Started)
            return false;
        CGlobal& g = *Global;
        // The login waits for every quote server, then timer 2 moves it on
        // to the connect server; here the switch is not waited for.
        if (!qel::gui::PumpUntil([&] { return !g.DirectoryPhase && g.AllQuoteServersConnected(); }, 20000))
            return false;
        if (g.RestartLoginPending) {
            g.OnLoginTimer();
            g.OnQuoteServerTimer();
        }
        return qel::gui::PumpUntil(
                   [&] {
                       return g.LoggedIn && g.DataReady && g.Cache.FindAccount(L"DEMO-A2") != nullptr
                              && g.Cache.IsPositionListDone();
                   },
                   20000)
               != FALSE;
    }

    CMainFrame* Main() const { return Global->MainFrame; }

    // A window of "&Windows" by its command: the new frame, else null.
    template <class Frame> Frame* Open(UINT command)
    {
        const auto before = Global->Frames.GetCount();
        Main()->SendMessage(WM_COMMAND, command);
        if (Global->Frames.GetCount() != before + 1)
            return nullptr;
        return dynamic_cast<Frame*>(Global->Frames.GetTail());
    }
    template <class Frame> Frame* Find() const
    {
        for (POSITION pos = Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (auto* frame = dynamic_cast<Frame*>(Global->Frames.GetNext(pos)))
                return frame;
        return nullptr;
    }

    // "Exit" answered Yes: the windows are saved, the main window goes and
    // the program's message loop takes its quit message.
    bool Exit()
    {
        qel::gui::QueueMessageBoxAnswer(IDYES);
        Main()->SendMessage(WM_COMMAND, ExitCommand);
        qel::gui::ClearMessageBoxAnswers();
        const auto gone = [&] { return Global->MainFrame == nullptr || Global->MainFrame->GetSafeHwnd() == nullptr; };
        const bool ended = qel::gui::PumpUntil(gone, 10000) != FALSE;
        MSG quit{};
        ::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        return ended;
    }

    std::string LogText() const
    {
        std::string text;
        for (const std::string& line : Log)
            text += line + "\n";
        return text;
    }

    std::unique_ptr<CGlobal> Global;
    std::unique_ptr<CDravonApp> App;
    std::vector<std::string> Log;
    std::vector<std::string> Dialogs; // the classes of the dialogs cancelled
    bool Started = false;
};

class DeskRestart : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        InitCommonControls();
        char pattern[] = "/tmp/qel-desk-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        Folder = made;
        // The desk's layouts folder, as the demo run makes it.
        ASSERT_EQ(::mkdir((Folder + "/Layouts").c_str(), 0700), 0);
        m_previousFolder = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(Folder.c_str()));
        ASSERT_NO_FATAL_FAILURE(StartPeers());
        std::string error;
        ASSERT_TRUE(Peers->WriteDeskDefaults(Folder, &error)) << error;
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        Run.reset();
        Peers.reset();
        CMainFrame::AccountViewFactory() = nullptr;
        CDataSocket::SetCaFile("");
        qel::SetWorkingFolder(m_previousFolder);
        std::string command = "rm -rf '" + Folder + "'";
        [[maybe_unused]] const int rc = std::system(command.c_str());
    }

    // A new market, as each demo run starts one: the servers file of the
    // desk names its servers.
    void StartPeers()
    {
        Peers.reset();
        Peers = std::make_unique<CQelPeers>();
        std::string error;
        ASSERT_TRUE(Peers->Start(&error)) << error;
        CDataSocket::SetCaFile(Peers->CaFile().c_str());
        ASSERT_TRUE(Peers->WriteDirectoryFile(Folder));
    }
    // The program started (again) on the desk.
    bool Start()
    {
        Run.reset();
        Run = std::make_unique<CProgramRun>(Peers->Station(), ++m_runs);
        return Run->StartAndLogIn();
    }

    // A symbol typed into a box and Enter, as the bar that holds the box
    // takes the key first.
    static void Enter(CWnd& bar, CWnd& box, const wchar_t* symbol)
    {
        box.SetWindowText(symbol);
        CWnd* edit = box.GetWindow(GW_CHILD);
        MSG msg{edit != nullptr ? edit->GetSafeHwnd() : box.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
        bar.PreTranslateMessage(&msg);
    }

    static bool BookIsLive(CLevelTwoFrame& frame)
    {
        CLevelTwoView* view = frame.View;
        return view != nullptr && frame.GetSymbol() == L"AAPL" && !view->Book.BidRows.IsEmpty()
               && view->Book.BidRows.GetHead()->Row != nullptr && !view->Book.AskRows.IsEmpty()
               && view->Book.AskRows.GetHead()->Row != nullptr;
    }
    static bool PrintsAreLive(CTasFrame& frame)
    {
        if (frame.View == nullptr || frame.GetSymbol() != L"AAPL" || frame.View->Intake.DataRows().empty())
            return false;
        for (const CTasDataRow* shown : frame.View->Intake.DataRows())
            if (shown->Row != nullptr && !CString(shown->Row->PriceText).IsEmpty())
                return true;
        return false;
    }
    static bool PositionsAreListed(CPositionSummaryFrame& frame)
    {
        return frame.View != nullptr && frame.View->GetListCtrl().GetItemCount() > 0;
    }
    static bool BarsAreIn(CChartFrame& frame)
    {
        return frame.View != nullptr && frame.View->Symbol == L"AAPL" && frame.View->Chart.GetRecordCount() > 0;
    }

    std::unique_ptr<CQelPeers> Peers;
    std::string Folder;
    std::unique_ptr<CProgramRun> Run;

private:
    CString m_previousFolder;
    int m_runs = 0;
};

TEST_F(DeskRestart, LevelTwoTimeAndSalesPositionsAndAChartSavedAsALayoutComeBackLiveAfterARestart)
{
    ASSERT_TRUE(Start()) << Run->LogText();
    CProgramRun& first = *Run;

    auto* levelTwo = first.Open<CLevelTwoFrame>(LevelTwoCommand);
    ASSERT_NE(levelTwo, nullptr) << first.LogText();
    Enter(levelTwo->LevelOneBar, *levelTwo->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL), L"AAPL");
    auto* tas = first.Open<CTasFrame>(TimeAndSalesCommand);
    ASSERT_NE(tas, nullptr) << first.LogText();
    Enter(tas->SymbolBar, tas->SymbolBar.Combo, L"AAPL");
    auto* positions = first.Open<CPositionSummaryFrame>(PositionSummaryCommand);
    ASSERT_NE(positions, nullptr) << first.LogText();
    auto* chart = first.Open<CChartFrame>(ChartCommand);
    ASSERT_NE(chart, nullptr) << first.LogText();
    ASSERT_NE(chart->View, nullptr);
    // Opened without a symbol, the chart asks for one ("Edit Symbol..."
    // posted to its view); the answer is AAPL, as the dialog's OK gives it.
    MSG posted{};
    ASSERT_TRUE(::PeekMessage(&posted, chart->View->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    ASSERT_EQ(posted.wParam, static_cast<WPARAM>(chartwindow::CmdEditSymbol));
    chart->View->ChangeSymbol(L"AAPL", true);

    EXPECT_TRUE(qel::gui::PumpUntil([&] { return BookIsLive(*levelTwo); }, 20000)) << "Level II, first run";
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return PrintsAreLive(*tas); }, 20000)) << "time and sales, first run";
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return PositionsAreListed(*positions); }, 20000)) << "positions, first run";
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return BarsAreIn(*chart); }, 20000)) << "chart, first run";

    // The desk saved as a layout first ("Save Layout As...", the file named
    // in its dialog, the box that says it is saved answered).
    qel::gui::FileDialogAnswer layout;
    layout.paths = {CString((Folder + "/Layouts/Desk.lyt").c_str())};
    qel::gui::QueueFileDialogAnswer(layout);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    first.Main()->SendMessage(WM_COMMAND, SaveLayoutAsCommand);
    qel::gui::ClearFileDialogAnswers();
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return !first.Global->LayoutBusy; }, 20000));
    EXPECT_EQ(Narrow(first.Global->LayoutFile.Right(8)), "Desk.lyt");

    ASSERT_TRUE(first.Exit()) << first.LogText();
    const CString saved = GetPrivateProfileString(_T("Dravon"), _T("OpenApps"), _T(""), _T(".\\$QelLast.ini"));
    EXPECT_EQ(Narrow(saved), "102 105 106 162");

    // The next start on the same desk, against a market started anew,
    // reopens the four windows from the
    // saved files, each live from the peers' data.
    ASSERT_NO_FATAL_FAILURE(StartPeers());
    ASSERT_TRUE(Start()) << Run->LogText();
    CProgramRun& second = *Run;
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return second.Global->RestoreFinished; }, 20000)) << second.LogText();
    qel::gui::PumpPending();
    EXPECT_EQ(second.Dialogs, std::vector<std::string>{}) << "no restored window asks for anything";
    auto* levelTwoAgain = second.Find<CLevelTwoFrame>();
    auto* tasAgain = second.Find<CTasFrame>();
    auto* positionsAgain = second.Find<CPositionSummaryFrame>();
    auto* chartAgain = second.Find<CChartFrame>();
    ASSERT_NE(levelTwoAgain, nullptr);
    ASSERT_NE(tasAgain, nullptr);
    ASSERT_NE(positionsAgain, nullptr);
    ASSERT_NE(chartAgain, nullptr);
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return BookIsLive(*levelTwoAgain); }, 20000))
        << "Level II after the restart: " << Narrow(levelTwoAgain->GetSymbol());
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return PrintsAreLive(*tasAgain); }, 20000))
        << "time and sales after the restart: " << Narrow(tasAgain->GetSymbol());
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return PositionsAreListed(*positionsAgain); }, 20000))
        << "positions after the restart";
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return BarsAreIn(*chartAgain); }, 20000))
        << "chart after the restart: " << Narrow(chartAgain->View->Symbol);
    for (CBaseFrame* frame : std::vector<CBaseFrame*>{levelTwoAgain, tasAgain, positionsAgain, chartAgain})
        frame->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    EXPECT_TRUE(GrabToPng(*tasAgain, "desk-restart-time-and-sales.png"));
    EXPECT_TRUE(GrabToPng(*positionsAgain, "desk-restart-positions.png"));
    EXPECT_TRUE(GrabToPng(*chartAgain, "desk-restart-chart.png"));
    EXPECT_TRUE(GrabToPng(*levelTwoAgain, "desk-restart-level-two.png"));

    // "Load Layout..." of the saved layout brings its chart back too.
    qel::gui::QueueFileDialogAnswer(layout);
    second.Main()->SendMessage(WM_COMMAND, LoadLayoutCommand);
    qel::gui::ClearFileDialogAnswers();
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return second.Global->RestoreFinished; }, 20000)) << second.LogText();
    CChartFrame* chartOfLayout = second.Find<CChartFrame>();
    ASSERT_NE(chartOfLayout, nullptr);
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return BarsAreIn(*chartOfLayout); }, 20000))
        << "chart of the layout: " << Narrow(chartOfLayout->View->Symbol);
    EXPECT_EQ(second.Dialogs, std::vector<std::string>{});
}

// "Algo Order Entry" after the demo login opens the staged algo order
// window from its own document template, with no box.
TEST_F(DeskRestart, AlgoOrderEntryOpensFromTheWindowsMenu)
{
    ASSERT_TRUE(Start()) << Run->LogText();
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK); // a box would close at once
    auto* frame = Run->Open<CAoeFrame>(AlgoOrderEntryCommand);
    qel::gui::ClearMessageBoxAnswers();
    for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
        ADD_FAILURE() << "box: " << Narrow(box.text);
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(0, 0, 900, 560);
    frame->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    EXPECT_TRUE(GrabToPng(*frame, "desk-algo-order-entry.png"));
}

// Registration tables still open when the program exits close with the
// main window and free themselves, also those the shared pointer no longer
// names (the command opens one more each time; closing one clears it).
TEST_F(DeskRestart, RegistrationTablesStillOpenAtExitCloseWithTheProgram)
{
    constexpr UINT RegistrationTableCommand = 32810;
    ASSERT_TRUE(Start()) << Run->LogText();
    std::vector<HWND> tables;
    for (int i = 0; i < 3; ++i) {
        Run->Main()->SendMessage(WM_COMMAND, RegistrationTableCommand);
        ASSERT_NE(Run->Global->RegistrationDlg, nullptr);
        tables.push_back(Run->Global->RegistrationDlg->GetSafeHwnd());
        ASSERT_TRUE(::IsWindow(tables.back()));
    }
    ::SendMessage(tables[1], WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(Run->Global->RegistrationDlg, nullptr) << "closing one clears the pointer";
    ASSERT_TRUE(Run->Exit());
    for (HWND table : tables)
        EXPECT_FALSE(::IsWindow(table));
    EXPECT_EQ(Run->Global->RegistrationDlg, nullptr);
}

} // namespace
