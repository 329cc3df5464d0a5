// A program started by a test (the peers as their own program, Manager as
// scripts/run.sh starts it): its arguments, extra environment and working
// folder, its standard output in a pipe the test reads, and an end the test
// controls. Killed if the test leaves it running.
#pragma once

#include "Platform/Core/SecureWipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace qel::peers {

class CChildProgram {
public:
    struct Options {
        std::vector<std::string> args;     // after the program's name
        std::vector<std::string> env;      // "NAME=value", added to the test's own
        std::string folder;                // working folder; empty: the test's
        bool withErrors = false;           // standard error into the same pipe
    };

    CChildProgram(const std::string& program, Options options)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        env.insert(env.end(), options.env.begin(), options.env.end());
        std::vector<std::string> args{program};
        args.insert(args.end(), options.args.begin(), options.args.end());
        std::vector<char*> argv, envp;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0)
            return;
        // fork and exec rather than posix_spawn, so that the child asks to be
        // killed when the test program ends: a test program that aborts (its
        // watchdog, a sanitizer) runs no destructor, and a child left running
        // would hold the test runner's output pipe open until its time-out.
        const pid_t parent = ::getpid();
        const char* folder = options.folder.empty() ? nullptr : options.folder.c_str();
        const bool withErrors = options.withErrors;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only calls that are safe after a fork of a threaded program.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
                ::_exit(127);
            ::dup2(out[1], STDOUT_FILENO);
            if (withErrors)
                ::dup2(out[1], STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            if (folder != nullptr && ::chdir(folder) != 0)
                ::_exit(127);
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        if (m_pid < 0)
            m_pid = 0;
        // A password among the arguments or the variables leaves no copy in
        // the test's memory (the memory scans look for one).
        for (auto* texts : {&args, &env, &options.args, &options.env})
            for (std::string& text : *texts)
                SecureWipe(text);
        ::close(out[1]);
        m_out = out[0];
    }
    CChildProgram(const CChildProgram&) = delete;
    CChildProgram& operator=(const CChildProgram&) = delete;
    ~CChildProgram()
    {
        Stop(SIGKILL);
        if (m_out >= 0)
            ::close(m_out);
    }

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    bool Running() const { return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; }
    int Output() const { return m_out; }

    // Reads the output until a line equal to `line` has come or the time is
    // up; the "NAME=value" lines before it, by name. `idle` runs between reads
    // (a test's message pump).
    bool ReadUntil(const std::string& line, std::map<std::string, std::string>& values,
        std::chrono::milliseconds timeout = std::chrono::seconds(10), const std::function<void()>& idle = {})
    {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            std::size_t end;
            while ((end = m_text.find('\n')) != std::string::npos) {
                const std::string got = m_text.substr(0, end);
                m_text.erase(0, end + 1);
                if (got == line)
                    return true;
                if (const std::size_t eq = got.find('='); eq != std::string::npos)
                    values[got.substr(0, eq)] = got.substr(eq + 1);
            }
            if (std::chrono::steady_clock::now() >= until)
                return false;
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, idle ? 20 : 200) > 0) {
                char buffer[4096];
                const ssize_t r = ::read(m_out, buffer, sizeof buffer);
                if (r <= 0)
                    return false;
                m_text.append(buffer, static_cast<std::size_t>(r));
            }
            if (idle)
                idle();
        }
    }

    // Waits for the program to end by itself: its exit status (128 plus the
    // signal when one ended it), or -1 when it still runs at the end of the time.
    int WaitExit(std::chrono::milliseconds timeout, const std::function<void()>& idle = {})
    {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (m_pid > 0) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() >= until)
                return -1;
            if (idle)
                idle();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    // Sends the signal and waits for the end: the exit status as WaitExit.
    int Stop(int signal)
    {
        if (m_pid <= 0)
            return -1;
        ::kill(m_pid, signal);
        int status = 0;
        const bool ended = ::waitpid(m_pid, &status, 0) == m_pid;
        m_pid = 0;
        if (!ended)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t m_pid = 0;
    int m_out = -1;
    std::string m_text;
};

} // namespace qel::peers
