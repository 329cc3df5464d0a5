// The README's run path on a real display: the demo peers and Manager
// started as scripts/run.sh starts them, the login progress window read back
// from the screen and compared with the same window drawn here, then Cancel
// clicked on the screen: Manager ends by itself and the peers are stopped.
#include "SessionTestSupport.h"

#include "FrontEnd/Manager/core/app/dialogs/LoginProgressDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A program started with a folder, arguments and extra environment, its
// standard output in a file; killed if the test leaves it running.
class CChild {
public:
    ~CChild() { Stop(SIGKILL); }

    bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
        const std::vector<std::string>& extraEnv, const std::string& outFile)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> envp, argv;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int rc = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            m_pid = 0;
        return rc == 0;
    }
    // Waits for the program to end by itself; its exit status, or -1 when it
    // is still running at the end of the time.
    int WaitExit(std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (m_pid != 0) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > end)
                return -1;
            qel::gui::PumpFor(50);
        }
        return -1;
    }
    void Stop(int signal)
    {
        if (m_pid == 0)
            return;
        kill(m_pid, signal);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = 0;
    }
    bool Running() const { return m_pid != 0 && kill(m_pid, 0) == 0; }

private:
    pid_t m_pid = 0;
};

std::map<std::string, std::string> ReadReady(const std::string& file)
{
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (line == "READY")
            values["READY"] = "1";
        else if (eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

TEST(RunPath, TheDemoLoginShowsOnTheScreenAndCancelEndsBothPrograms)
{
    qel::gui::EnsureToolkit();
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "no real display";
    char pattern[] = "/tmp/qel-runpath-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string demo = pattern;

    CChild peers;
    ASSERT_TRUE(peers.Start(QEL_PEERS_PROGRAM, {demo}, demo, {}, demo + "/peers.out"));
    std::map<std::string, std::string> ready;
    for (int i = 0; i < 100 && ready.count("READY") == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ready = ReadReady(demo + "/peers.out");
    }
    ASSERT_EQ(1u, ready.count("READY")) << "the demo peers did not start";

    CChild manager;
    ASSERT_TRUE(manager.Start(QEL_MANAGER_PROGRAM, {"Pid:" + ready["PID"], "Password:" + ready["PASSWORD"]}, demo,
        {"QEL_CA_FILE=" + ready["CA_FILE"], "QEL_LOG_FOLDER=" + demo}, demo + "/manager.out"));

    // The login progress window appears and the login runs to its end.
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

    // The same window drawn here: everything but its list of steps (whose
    // times and lines differ) is the same on the screen.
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
    EXPECT_EQ(0, manager.WaitExit(std::chrono::seconds(15))) << "Manager did not end after Cancel";
    EXPECT_TRUE(peers.Running());
    peers.Stop(SIGTERM);
    EXPECT_FALSE(peers.Running());
    std::string command = "rm -rf '" + demo + "'";
    [[maybe_unused]] const int rc = std::system(command.c_str());
}

} // namespace
