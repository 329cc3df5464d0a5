// The README's run path on a real display: the demo peers and Manager
// started as scripts/run.sh starts them, the login progress window read back
// from the screen and compared with the same window drawn here, then Cancel
// clicked on the screen: Manager ends by itself and the peers are stopped.
#include "SessionTestSupport.h"

#include "peers/ChildProgram.h"

#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Skin.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using qel::peers::CChildProgram;

// A demo run in a folder of its own on a real display: the peers, then
// Manager in the folder, as scripts/run.sh starts them.
class RunPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        if (!qel::gui::OnRealDisplay())
            GTEST_SKIP() << "no real display";
        char pattern[] = "/tmp/qel-runpath-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        Demo = pattern;
    }
    void TearDown() override
    {
        Manager.reset();
        Peers.reset();
        if (Demo.empty())
            return;
        std::string command = "rm -rf '" + Demo + "'";
        [[maybe_unused]] const int rc = std::system(command.c_str());
    }
    // The peers with their own options after the folder; false when they
    // did not say READY.
    bool StartPeers(std::vector<std::string> options = {})
    {
        options.insert(options.begin(), Demo);
        Peers = std::make_unique<CChildProgram>(QEL_PEERS_PROGRAM, CChildProgram::Options{options, {}, Demo, false});
        return Peers->ReadUntil("READY", Ready);
    }
    // Manager as the demo trader, trusting the peers' authority.
    bool StartManager()
    {
        Manager = std::make_unique<CChildProgram>(QEL_MANAGER_PROGRAM,
            CChildProgram::Options{{"Pid:" + Ready["PID"], "Password:" + Ready["PASSWORD"]},
                {"QEL_CA_FILE=" + Ready["CA_FILE"], "QEL_LOG_FOLDER=" + Demo}, Demo, false});
        return Manager->Started();
    }

    std::string Demo;
    std::map<std::string, std::string> Ready;
    std::unique_ptr<CChildProgram> Peers, Manager;
};

TEST_F(RunPath, TheDemoLoginShowsOnTheScreenAndCancelEndsBothPrograms)
{
    const auto pump = [] { qel::gui::PumpFor(20); };
    // The demo peers as scripts/run.sh starts them, but with a slow connect
    // server: it answers the login 5 seconds after it came (the test reaches
    // Cancel within 2), so the login progress window is still on the screen
    // however quickly the quote servers register; the reply still comes
    // before Manager's 6-second login time-out.
    ASSERT_TRUE(StartPeers({"--login-delay", "5000"})) << "the demo peers did not start";
    ASSERT_TRUE(StartManager());

    // The login progress window appears and stays while the login waits for
    // the connect server.
    RECT shown{};
    bool found = false;
    for (int i = 0; i < 200 && !found; ++i) {
        qel::gui::PumpFor(50);
        found = qel::gui::FindDisplayWindow(L"Login Progress", &shown) != FALSE;
    }
    ASSERT_TRUE(found) << "no login progress window on the screen";
    qel::gui::PumpFor(1500);
    ASSERT_TRUE(qel::gui::FindDisplayWindow(L"Login Progress", &shown));
    const qel::gui::CWindowImage screen = qel::gui::GrabScreen(shown);
    ASSERT_FALSE(screen.IsNull());
    EXPECT_FALSE(screen.IsOneColour());

    // The same window drawn here, in the program's skin: everything but its
    // list of steps (whose times and lines differ) is the same on the screen.
    qel::gui::ApplySkin();
    struct SkinOff {
        ~SkinOff() { qel::gui::RemoveSkin(); }
    } skinOff;
    CSessionHarness h;
    h.Global->ShowLoginProgress(_T("Please wait... logging in to system."));
    CLoginProgressDlg* own = h.Global->LoginProgressDlg;
    ASSERT_NE(nullptr, own);
    CRect ownWindow, list, cancel;
    own->GetWindowRect(&ownWindow);
    own->m_stepList.GetWindowRect(&list);
    own->GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
    list.OffsetRect(-ownWindow.left, -ownWindow.top);
    cancel.OffsetRect(-ownWindow.left, -ownWindow.top);
    const qel::gui::CWindowImage drawn = qel::gui::GrabWindow(own->GetSafeHwnd());
    ASSERT_EQ(drawn.Width(), screen.Width());
    ASSERT_EQ(drawn.Height(), screen.Height());
    const RECT parts[] = {
        {0, 0, drawn.Width(), list.top},                     // caption and the line above the list
        {0, list.bottom, drawn.Width(), drawn.Height()},     // the buttons
        {0, list.top, list.left, list.bottom},               // the borders beside the list
        {list.right, list.top, drawn.Width(), list.bottom},
    };
    for (const RECT& part : parts)
        EXPECT_EQ(0, screen.Part(part).CountDifferences(drawn.Part(part), 8))
            << "part " << part.left << ',' << part.top << ' ' << part.right << ',' << part.bottom;
    EXPECT_FALSE(screen.Part(list).IsOneColour()) << "the list of steps shows nothing";
    own->DestroyWindow();
    qel::gui::PumpFor(200);

    // Cancel on the screen ends Manager without a question; then the peers
    // are stopped, as scripts/run.sh stops them.
    ASSERT_TRUE(qel::gui::ClickOnDisplay(POINT{shown.left + cancel.CenterPoint().x, shown.top + cancel.CenterPoint().y}));
    EXPECT_EQ(0, Manager->WaitExit(std::chrono::seconds(15), pump)) << "Manager did not end after Cancel";
    EXPECT_TRUE(Peers->Running());
    EXPECT_EQ(0, Peers->Stop(SIGTERM)) << "the peers end cleanly";
}

// The processes whose parent is `parent` and whose name is `name`.
std::vector<pid_t> ChildrenNamed(pid_t parent, const std::string& name)
{
    std::vector<pid_t> found;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return found;
    while (const dirent* entry = ::readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string text;
        std::getline(stat, text);
        // "pid (name) state ppid ..."
        const std::size_t open = text.find('('), close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 > text.size())
            continue;
        const pid_t ppid = static_cast<pid_t>(std::atoi(text.c_str() + close + 4));
        if (ppid == parent && text.substr(open + 1, close - open - 1) == name)
            found.push_back(pid);
    }
    ::closedir(proc);
    return found;
}

// Whether the process runs (neither gone nor ended and waiting for its
// parent).
bool IsRunning(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return false;
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

// The demo desk of a trader whose last run had a Classic Chart open: Manager
// started on it starts the chart program found beside itself (the same
// command as "Classic Chart" of "&Windows"), which connects to Manager's hub
// and, taken in without a symbol, asks for one on the screen.
TEST_F(RunPath, TheChartProgramOfTheLastRunStartsBesideManagerAndJoinsItsHub)
{
    ASSERT_TRUE(StartPeers()) << "the demo peers did not start";
    const CString last((Demo + "/$QelLast.ini").c_str());
    ASSERT_TRUE(WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("118"), last));
    qel::FlushProfile(last);
    ASSERT_TRUE(StartManager());

    std::vector<pid_t> charts;
    RECT symbolEntry{};
    bool asked = false;
    for (int i = 0; i < 600 && !asked; ++i) {
        qel::gui::PumpFor(50);
        if (charts.empty())
            charts = ChildrenNamed(Manager->Pid(), "Chart");
        asked = !charts.empty() && qel::gui::FindDisplayWindow(L"New Chart", &symbolEntry) != FALSE;
    }
    EXPECT_EQ(charts.size(), 1u) << "the chart program was not started";
    EXPECT_TRUE(asked) << "the chart program did not join the hub";
    EXPECT_TRUE(Manager->Running());
    Manager->Stop(SIGTERM);
    // The chart program, no longer Manager's child, is ended too.
    for (pid_t chart : charts) {
        ::kill(chart, SIGTERM);
        for (int i = 0; i < 100 && IsRunning(chart); ++i)
            qel::gui::PumpFor(50);
        if (IsRunning(chart))
            ::kill(chart, SIGKILL);
    }
    EXPECT_EQ(0, Peers->Stop(SIGTERM));
}

} // namespace
