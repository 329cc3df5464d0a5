// Linked into every test program: a test that runs far longer than any test
// should (a modal loop nobody answers, a wait without an end) is named on
// standard error with the main thread's stack, and the program aborts, so
// that a hang under load says where it is instead of only running into the
// test runner's timeout. QEL_TEST_WATCHDOG sets the limit in seconds (0 turns
// the watchdog off); the default is 300.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {

std::atomic<bool> g_dumped{false};

void WriteText(const char* text) { (void)!::write(STDERR_FILENO, text, std::strlen(text)); }

void OnStackSignal(int)
{
    WriteText("test watchdog: the main thread's stack:\n");
    if (__sanitizer_print_stack_trace != nullptr)
        __sanitizer_print_stack_trace();
    else {
        void* frames[64];
        const int n = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, n, STDERR_FILENO);
    }
    g_dumped.store(true);
}

// What the watching thread reads: never freed, since the thread outlives
// the listener (the test framework deletes its listeners at exit).
struct WatchState {
    pthread_t main;
    int limit = 300;
    std::mutex mutex;
    std::string name;
    std::chrono::steady_clock::time_point start;
    bool running = false;
};

WatchState* g_state = nullptr; // keeps it reachable to the leak checker

void Watch(WatchState& state)
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::string name;
        {
            std::lock_guard lock(state.mutex);
            if (!state.running || std::chrono::steady_clock::now() - state.start < std::chrono::seconds(state.limit))
                continue;
            name = state.name;
        }
        std::fprintf(stderr, "test watchdog: %s has run for more than %d s\n", name.c_str(), state.limit);
        std::fflush(stderr);
        ::pthread_kill(state.main, SIGUSR2);
        for (int i = 0; i < 50 && !g_dumped.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::abort();
    }
}

class Watchdog : public ::testing::EmptyTestEventListener {
public:
    Watchdog() : m_state(*(g_state = new WatchState))
    {
        m_state.main = ::pthread_self();
        const char* limit = std::getenv("QEL_TEST_WATCHDOG");
        m_state.limit = limit != nullptr ? std::atoi(limit) : 300;
    }

    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        if (m_state.limit <= 0)
            return;
        std::signal(SIGUSR2, &OnStackSignal);
        WatchState* state = &m_state;
        std::thread([state] { Watch(*state); }).detach();
    }
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::lock_guard lock(m_state.mutex);
        m_state.name = std::string(info.test_suite_name()) + "." + info.name();
        m_state.start = std::chrono::steady_clock::now();
        m_state.running = true;
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard lock(m_state.mutex);
        m_state.running = false;
    }

private:
    WatchState& m_state;
};

const bool g_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    return true;
}();

} // namespace
