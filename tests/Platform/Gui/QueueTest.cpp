/*
 * Exercises the UI thread's message queue, timers and event loop with real windows, worker threads
 * and socket pairs. A small window records what its message map delivers; the tests post, send or
 * arm something, pump the loop until a condition holds or a time limit runs out, and then compare
 * the record. Nothing is delivered to a handler from the queue unless the test thread pumps, so
 * the order of arming, pumping and checking matters throughout. Time limits are generous upper
 * bounds, while the short sleeps are there to let something unwanted show itself.
 */
#include "GuiTest.h"

#include "../../ResidentMemory.h"

#include "Platform/Core/EventLoop.h"
#include "Platform/Core/WindowMessage.h"
#include "Platform/Core/WindowQuery.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Lies in the WM_APP range and so differs from WM_USER, which lets one test filter for either of
// the two messages alone.
constexpr UINT WM_DATA = WM_APP + 1;

// The vectors need no lock: the handlers run on the thread that pumps, and the tests read them
// from that same thread. Workers are given only the window handle.
class CSink : public CWnd {
public:
    std::vector<std::pair<int, int>> received; // (producer, sequence)
    int timerTicks = 0;
    std::vector<UINT_PTR> timerIds;

protected:
    afx_msg LRESULT OnData(WPARAM producer, LPARAM sequence)
    {
        received.emplace_back(static_cast<int>(producer), static_cast<int>(sequence));
        // The answer differs from the input, so a sender can tell that this handler ran: 41 comes
        // back as 42.
        return static_cast<LRESULT>(sequence) + 1;
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        ++timerTicks;
        timerIds.push_back(nIDEvent);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSink, CWnd)
    ON_MESSAGE(WM_DATA, &CSink::OnData)
    ON_WM_TIMER()
END_MESSAGE_MAP()

int g_procTicks = 0;
// A plain function has no object to count in, so the ticks go to a global that the test sets to
// zero before it arms the timers.
void TickProc(HWND, UINT message, UINT_PTR, DWORD)
{
    if (message == WM_TIMER)
        ++g_procTicks;
}

} // namespace

using QueueTest = GuiTest;

TEST_F(QueueTest, PostsFromWorkerThreadsArriveInOrder)
{
    CSink sink;
    ASSERT_TRUE(CreateTop(sink, 0, 0, 50, 50));
    const HWND target = sink.m_hWnd;
    constexpr int kPerProducer = 5000;
    std::atomic<int> failures{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < 3; ++p) {
        // The producer number and the handle are copied, because p changes while the threads run.
        // Only the failure counter is shared, and it is atomic.
        producers.emplace_back([=, &failures] {
            for (int i = 0; i < kPerProducer; ++i) {
                if (!PostMessage(target, WM_DATA, static_cast<WPARAM>(p), i))
                    ++failures;
            }
        });
    }
    // The UI thread keeps handling while the producers post.
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return sink.received.size() == 3u * kPerProducer; }, 20000));
    // Destroying a joinable std::thread ends the program. That is why the wait above is an EXPECT,
    // which carries on to these joins, and the first ASSERT comes after them.
    for (auto& t : producers)
        t.join();
    // Takes in whatever is still queued once the producers are done, so a message delivered twice
    // would raise the count above 15000.
    qel::gui::PumpPending();
    EXPECT_EQ(failures.load(), 0);
    ASSERT_EQ(sink.received.size(), 3u * kPerProducer);
    // Holds the sequence number due next from each producer. Producers may interleave freely, so
    // (0,0), (2,0), (0,1) passes, but (0,1) before (0,0) fails.
    int next[3] = {0, 0, 0};
    for (const auto& [producer, sequence] : sink.received) {
        ASSERT_EQ(sequence, next[producer]) << "producer " << producer << " out of order";
        ++next[producer];
    }
}

TEST_F(QueueTest, SendMessageFromAWorkerWaitsForTheUiThread)
{
    CSink sink;
    ASSERT_TRUE(CreateTop(sink, 0, 0, 50, 50));
    const HWND target = sink.m_hWnd;
    std::atomic<LRESULT> result{-1};
    // SendMessage blocks the worker until the handler has answered on the UI thread, so this
    // thread must pump before it joins; the other way round both would wait for ever. The -1 means
    // no answer yet.
    std::thread worker([&] { result = SendMessage(target, WM_DATA, 9, 41); });
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return result.load() != -1; }, 30000));
    worker.join();
    EXPECT_EQ(result.load(), 42);
    ASSERT_EQ(sink.received.size(), 1u);
    EXPECT_EQ(sink.received[0], std::make_pair(9, 41));
}

TEST_F(QueueTest, QuitComesAfterWhatWasPostedBefore)
{
    CSink sink;
    ASSERT_TRUE(CreateTop(sink, 0, 0, 50, 50));
    PostMessage(sink.m_hWnd, WM_DATA, 0, 1);
    PostQuitMessage(3);
    PostMessage(sink.m_hWnd, WM_DATA, 0, 2);
    MSG msg;
    std::vector<UINT> order;
    // GetMessage returns zero only for WM_QUIT, which ends the loop. The message posted after the
    // quit request is still expected to be handled first, and the exit code 3 arrives in wParam.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        order.push_back(msg.message);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    ASSERT_EQ(sink.received.size(), 2u);
    // Filters take only what they ask for.
    PostMessage(sink.m_hWnd, WM_DATA, 0, 3);
    PostMessage(sink.m_hWnd, WM_USER, 0, 0);
    // WM_DATA was posted first, but a range of WM_USER to WM_USER must pass over it and leave it
    // queued.
    EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    // PM_NOREMOVE only looks, so the next call can still take the same message, and the one after
    // that finds nothing.
    EXPECT_TRUE(PeekMessage(&msg, sink.m_hWnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_DATA));
    EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_DATA, WM_DATA, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_DATA, WM_DATA, PM_REMOVE | PM_NOYIELD));
}

TEST_F(QueueTest, TimersTickUntilKilledAndNeverPileUp)
{
    CSink sink;
    ASSERT_TRUE(CreateTop(sink, 0, 0, 50, 50));
    EXPECT_EQ(sink.SetTimer(7, 20), 7u);
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return sink.timerTicks >= 3; }, 30000));
    EXPECT_TRUE(std::all_of(sink.timerIds.begin(), sink.timerIds.end(), [](UINT_PTR id) { return id == 7; }));

    // A busy thread gets one WM_TIMER for a timer, however long it was away.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    qel::gui::PumpPending();
    MSG msg;
    int pending = 0;
    // The 150 ms away cover more than seven periods of the 20 ms timer, yet no more than one tick
    // may be waiting. The messages are removed without being dispatched, so timerTicks does not
    // move here.
    while (PeekMessage(&msg, sink.m_hWnd, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD))
        ++pending;
    EXPECT_LE(pending, 1);

    EXPECT_TRUE(sink.KillTimer(7));
    EXPECT_FALSE(sink.KillTimer(7));
    const int ticks = sink.timerTicks;
    // Four periods of the killed timer: had it survived, the count would have moved.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    qel::gui::PumpPending();
    EXPECT_EQ(sink.timerTicks, ticks);

    // A timer procedure is called instead of the window; a thread timer gets a new id.
    g_procTicks = 0;
    sink.SetTimer(8, 10, &TickProc);
    // Without a window the id passed in is ignored, and the returned one is needed to kill the
    // timer.
    const UINT_PTR threadTimer = SetTimer(nullptr, 0, 10, &TickProc);
    EXPECT_NE(threadTimer, 0u);
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return g_procTicks >= 4; }, 30000));
    // Timer 8 belongs to the sink's window, but its ticks went to TickProc, so OnTimer has counted
    // nothing new.
    EXPECT_EQ(sink.timerTicks, ticks);
    KillTimer(nullptr, threadTimer);

    // Destroying the window stops its timers.
    const HWND h = sink.m_hWnd;
    sink.DestroyWindow();
    EXPECT_FALSE(KillTimer(h, 8));
}

// A watch or timer removed is gone, also when it is removed from its own
// callback: twenty thousand connections' worth of watches, each ended by
// its callback, and as many timers, leave resident memory where it was.
TEST_F(QueueTest, WatchesAndTimersRemovedLeaveNoMemoryBehind)
{
    qel::EventLoop& loop = qel::CurrentEventLoop();
    const auto cycle = [&](int count) {
        for (int i = 0; i < count; ++i) {
            int fds[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
                return false;
            bool seen = false;
            // A fresh stream socket is writable at once, so the callback fires without any data
            // being sent.
            loop.Watch(fds[0], qel::IoRead | qel::IoWrite, [&, fd = fds[0]](unsigned) {
                seen = true;
                loop.Unwatch(fd);
            });
            bool fired = false;
            loop.StartTimer(0, false, [&] { fired = true; });
            // Stopped before the loop runs again, so this covers removal of a timer that never
            // fired, beside the one-shot that ends by firing.
            const qel::EventLoop::TimerId stopped = loop.StartTimer(1000, true, [] {});
            loop.StopTimer(stopped);
            const bool done = qel::gui::PumpUntil([&] { return seen && fired; }, 30000) != FALSE;
            ::close(fds[0]);
            ::close(fds[1]);
            if (!done)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(cycle(2000)); // the toolkit's own tables settle first
    const std::size_t before = ResidentBytes();
    ASSERT_TRUE(cycle(20000));
    const std::size_t after = ResidentBytes();
    if (ResidentMemoryMeasurable()) {
        // Two megabytes over 20000 rounds is about 104 bytes a round, and a round makes one watch
        // and two timers, so even a small record left behind each time would show.
        EXPECT_LT(after, before + 2 * 1024 * 1024) << "grew by " << (after - before) / 1024 << " KB";
    }
}

TEST_F(QueueTest, SocketsAndTimersOfTheUiThreadRunInTheToolkitLoop)
{
    qel::EventLoop& loop = qel::CurrentEventLoop();
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    int reads = 0;
    loop.Watch(fds[0], qel::IoRead, [&](unsigned events) {
        // The socket is writable as well, but only reading was asked for and only reading may be
        // reported.
        EXPECT_EQ(events, static_cast<unsigned>(qel::IoRead));
        char buffer[16];
        if (::read(fds[0], buffer, sizeof buffer) > 0)
            ++reads;
    });
    Pump();
    EXPECT_EQ(reads, 0);
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return reads == 1; }, 30000));
    // A watch removed from its own callback is never called again.
    loop.Watch(fds[0], qel::IoRead, [&](unsigned) {
        ++reads;
        loop.Unwatch(fds[0]);
    });
    ASSERT_EQ(::write(fds[1], "y", 1), 1);
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return reads == 2; }, 30000));
    // The callback above does not read the byte, so the socket stays readable; a watch that had
    // survived would be called again during these 30 ms.
    qel::gui::PumpUntil([] { return false; }, 30);
    EXPECT_EQ(reads, 2);

    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration fired{};
    bool done = false;
    loop.StartTimer(40, false, [&] {
        fired = std::chrono::steady_clock::now() - start;
        done = true;
    });
    // Due every 10 ms, it would run before the 40 ms one-shot if stopping it had no effect.
    const qel::EventLoop::TimerId stopped = loop.StartTimer(10, true, [&] { ADD_FAILURE() << "a stopped timer ran"; });
    loop.StopTimer(stopped);
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return done; }, 30000));
    EXPECT_GE(fired, std::chrono::milliseconds(40)) << "never early";
    ::close(fds[0]);
    ::close(fds[1]);

    // Code below the window layer posts through the hook.
    CSink sink;
    ASSERT_TRUE(CreateTop(sink, 0, 0, 50, 50));
    EXPECT_TRUE(qel::PostWindowMessage(sink.m_hWnd, WM_DATA, 4, 5));
    // A send on the window's own thread runs the handler at once and returns 6 + 1. The posted
    // message waits for the Pump below, which brings the count to two.
    EXPECT_EQ(qel::SendWindowMessage(sink.m_hWnd, WM_DATA, 4, 6), 7);
    Pump();
    EXPECT_EQ(sink.received.size(), 2u);
    EXPECT_TRUE(qel::IsWindowVisible(sink.m_hWnd));
}
