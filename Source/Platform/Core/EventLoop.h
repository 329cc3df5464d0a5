// The event loop of the current thread, as code below the window layer sees
// it: readiness of file descriptors and timers, each with a callback.
//
// Every thread has a loop. Until one is installed (SetCurrentEventLoop) it is
// the thread's own PollEventLoop, which programs without windows, tests and
// test peers drive with RunOnce/RunUntil/Run. The window layer installs a loop
// over the toolkit's notifiers on the user-interface thread, so that socket
// events arrive while the toolkit runs its own loop.
//
// Rules every implementation keeps (the socket layer relies on them):
// - Readiness is level-triggered: a callback runs in every round in which
//   the descriptor is ready for one of the watched events, until the watch
//   changes. The callback gets the ready events, limited to those watched.
//   An error or hang-up on the descriptor counts as ready for every watched
//   event; a loop that can tell adds IoHangup as a hint (optional).
// - Callbacks run on the loop's thread, never nested inside Watch, Unwatch,
//   StartTimer or StopTimer.
// - A callback may watch, unwatch and change any descriptor or timer, its own
//   included, and may destroy the object that owns the watch. A watch removed
//   or replaced during a round gets no further callback in that round; a
//   stopped timer never runs again.
// - Timers run no earlier than their interval; a repeating timer keeps its
//   period from the time it last ran. An interval of 0 runs in the next
//   round (a deferred call).
// - Not thread-safe: a loop is used from its own thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

namespace qel {

enum IoEvents : unsigned {
    IoRead = 1,
    IoWrite = 2,
    IoHangup = 4, // a hint that comes with IoRead or IoWrite, never alone
};

class EventLoop {
public:
    using IoCallback = std::function<void(unsigned events)>;
    using TimerCallback = std::function<void()>;
    using TimerId = std::uint64_t; // never 0

    EventLoop() = default;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;
    virtual ~EventLoop() = default;

    // Watches `fd` for `events` (IoRead, IoWrite or both), replacing an
    // earlier watch of it. Events 0 keep the watch but wait for nothing.
    virtual void Watch(int fd, unsigned events, IoCallback callback) = 0;
    // Changes the events of a watched descriptor, keeping its callback;
    // nothing for a descriptor that is not watched.
    virtual void SetEvents(int fd, unsigned events) = 0;
    virtual void Unwatch(int fd) = 0;

    virtual TimerId StartTimer(unsigned milliseconds, bool repeat, TimerCallback callback) = 0;
    virtual void StopTimer(TimerId id) = 0;
};

// The loop of the calling thread: the installed one, else the thread's own
// PollEventLoop.
EventLoop& CurrentEventLoop();
// Installs `loop` for the calling thread (not owned); null goes back to the
// thread's own PollEventLoop.
void SetCurrentEventLoop(EventLoop* loop);

class PollEventLoop final : public EventLoop {
public:
    PollEventLoop() = default;
    ~PollEventLoop() override = default;

    // The calling thread's own loop (made on first use, ended with the thread).
    static PollEventLoop& ForThisThread();

    void Watch(int fd, unsigned events, IoCallback callback) override;
    void SetEvents(int fd, unsigned events) override;
    void Unwatch(int fd) override;
    TimerId StartTimer(unsigned milliseconds, bool repeat, TimerCallback callback) override;
    void StopTimer(TimerId id) override;

    // One round: waits up to `timeoutMs` (-1: until something happens) for
    // readiness or the next timer, then runs the ready callbacks and the due
    // timers. Returns the number of callbacks run.
    int RunOnce(int timeoutMs);
    // Runs rounds until `done` answers true or `timeoutMs` has passed;
    // returns `done()`.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs);
    // Runs rounds until Quit is called from a callback.
    void Run();
    void Quit() { m_quit = true; }

    bool IsWatched(int fd) const { return m_watches.count(fd) != 0; }
    std::size_t WatchCount() const { return m_watches.size(); }
    std::size_t TimerCount() const { return m_timers.size(); }

private:
    using Clock = std::chrono::steady_clock;
    struct WatchEntry {
        unsigned events = 0;
        IoCallback callback;
    };
    struct TimerEntry {
        Clock::time_point due;
        std::chrono::milliseconds period{0};
        bool repeat = false;
        TimerCallback callback;
    };

    int RunDueTimers();

    // Entries are shared so that a callback that removes its own watch or
    // timer does not destroy the function that is running.
    std::unordered_map<int, std::shared_ptr<WatchEntry>> m_watches;
    std::map<TimerId, std::shared_ptr<TimerEntry>> m_timers;
    TimerId m_nextTimer = 1;
    bool m_quit = false;
};

} // namespace qel
