// Another program's window on the display, for the code that looks for the
// windows of another process: this test program runs again with only its
// window test and QEL_OTHER_PROCESS_WINDOW set, and that process shows one
// top-level window. It hides the window at an 'h' on its standard input,
// shows it again at an 's', and ends when its input ends (the owner closed
// it, or died).
#pragma once

#include "Platform/Core/Paths.h"
#include "Platform/Core/Sync.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

class COtherProcessWindow {
public:
    // `windowTest`: the gtest name of the test that calls
    // RunOtherProcessWindow.
    explicit COtherProcessWindow(const std::string& windowTest)
    {
        int fds[2] = {-1, -1};
        if (::pipe(fds) != 0)
            return;
        const std::string program = qel::ToNativePath(qel::GetModulePath());
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        env.emplace_back("QEL_OTHER_PROCESS_WINDOW=1");
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string filter = "--gtest_filter=" + windowTest;
        char* argv[] = {const_cast<char*>(program.c_str()), filter.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[0]);
        m_in = fds[1];
    }
    ~COtherProcessWindow()
    {
        if (m_in >= 0)
            ::close(m_in);
        if (m_pid > 0) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }
    COtherProcessWindow(const COtherProcessWindow&) = delete;
    COtherProcessWindow& operator=(const COtherProcessWindow&) = delete;

    // The process id, which is also the id of its user-interface thread.
    DWORD ThreadId() const { return static_cast<DWORD>(m_pid); }
    bool Show(bool shown) const { return m_in >= 0 && ::write(m_in, shown ? "s" : "h", 1) == 1; }

private:
    pid_t m_pid = 0;
    int m_in = -1;
};

// The window process's side: false at once in the test program's own run;
// else shows the window and serves its input until it ends.
inline bool RunOtherProcessWindow()
{
    if (std::getenv("QEL_OTHER_PROCESS_WINDOW") == nullptr)
        return false;
    qel::gui::EnsureToolkit();
    CWnd window;
    if (!window.CreateEx(0, nullptr, L"Other program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 240, 160, nullptr,
                         nullptr))
        return true;
    for (;;) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (::poll(&in, 1, 0) > 0) {
            char command = 0;
            if (::read(STDIN_FILENO, &command, 1) != 1)
                break;
            window.ShowWindow(command == 'h' ? SW_HIDE : SW_SHOWNOACTIVATE);
        }
        qel::gui::PumpFor(20);
    }
    window.DestroyWindow();
    return true;
}
