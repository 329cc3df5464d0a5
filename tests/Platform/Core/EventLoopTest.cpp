/*
 * Drives PollEventLoop with real pipes and short timers, one round at a time through RunOnce.
 * Callbacks run inside those rounds and change the loop while it is working, so most checks
 * concern what may still run after a watch or timer is removed.
 */
#include "Platform/Core/EventLoop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <vector>

using qel::EventLoop;
using qel::PollEventLoop;

namespace {

// A byte written to fd[1] makes fd[0] readable, and it stays so until someone reads it.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fd), 0); }
    ~Pipe()
    {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    int fd[2] = {-1, -1};
};

} // namespace

TEST(EventLoop, ReadinessIsLevelTriggeredUntilTheWatchChanges)
{
    PollEventLoop loop;
    Pipe p;
    int calls = 0;
    unsigned last = 0;
    loop.Watch(p.fd[0], qel::IoRead, [&](unsigned events) {
        ++calls;
        last = events;
    });
    EXPECT_EQ(loop.RunOnce(0), 0);
    ASSERT_EQ(::write(p.fd[1], "x", 1), 1);
    loop.RunOnce(0);
    loop.RunOnce(0);
    EXPECT_EQ(calls, 2) << "still readable: called again";
    EXPECT_EQ(last & (qel::IoRead | qel::IoWrite), unsigned(qel::IoRead));
    // An empty event set silences the watch without removing it.
    loop.SetEvents(p.fd[0], 0);
    loop.RunOnce(0);
    EXPECT_EQ(calls, 2);
    loop.SetEvents(p.fd[0], qel::IoRead);
    loop.RunOnce(0);
    EXPECT_EQ(calls, 3) << "the callback is kept across SetEvents";
    loop.Unwatch(p.fd[0]);
    loop.RunOnce(0);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(loop.IsWatched(p.fd[0]));
}

TEST(EventLoop, CallbacksMayRemoveThemselvesAndOthers)
{
    PollEventLoop loop;
    Pipe a, b;
    ASSERT_EQ(::write(a.fd[1], "x", 1), 1);
    ASSERT_EQ(::write(b.fd[1], "x", 1), 1);
    int calls = 0;
    // Whichever runs first removes both: the other must not run this round.
    auto removeBoth = [&](unsigned) {
        ++calls;
        loop.Unwatch(a.fd[0]);
        loop.Unwatch(b.fd[0]);
    };
    loop.Watch(a.fd[0], qel::IoRead, removeBoth);
    loop.Watch(b.fd[0], qel::IoRead, removeBoth);
    loop.RunOnce(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loop.WatchCount(), 0u);

    // A callback that destroys what its own lambda captured keeps running.
    auto owned = std::make_shared<int>(7);
    int seen = 0;
    loop.Watch(a.fd[0], qel::IoRead, [&, owned](unsigned) {
        loop.Unwatch(a.fd[0]); // destroys the stored copy of this callback
        seen = *owned;
    });
    // The captured copy is now the last owner, so the 7 lives only as long as the running callback
    // does.
    owned.reset();
    loop.RunOnce(0);
    EXPECT_EQ(seen, 7);
}

TEST(EventLoop, TimersRunOnceOrRepeatUntilStopped)
{
    PollEventLoop loop;
    int once = 0;
    int repeats = 0;
    // Declared before the callback, which captures it by reference and so sees the id that
    // StartTimer returns later.
    EventLoop::TimerId repeating = 0;
    loop.StartTimer(0, false, [&] { ++once; });
    repeating = loop.StartTimer(1, true, [&] {
        if (++repeats == 3)
            loop.StopTimer(repeating);
    });
    EXPECT_NE(repeating, 0u);
    EXPECT_TRUE(loop.RunUntil([&] { return repeats == 3; }, 30000));
    // Further rounds give a timer that was not really stopped the time to run again.
    for (int i = 0; i < 5; ++i)
        loop.RunOnce(2);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(loop.TimerCount(), 0u);

    // A stopped timer never runs, also when it was due in the same round.
    int ran = 0;
    EventLoop::TimerId second = 0;
    loop.StartTimer(0, false, [&] { loop.StopTimer(second); });
    second = loop.StartTimer(0, false, [&] { ++ran; });
    ::usleep(2000);
    // Both timers are due after the sleep, and the one started first stops the other.
    loop.RunOnce(0);
    EXPECT_EQ(ran, 0);
}

TEST(EventLoop, EachThreadHasItsOwnLoopUntilOneIsInstalled)
{
    PollEventLoop installed;
    EXPECT_EQ(&qel::CurrentEventLoop(), &PollEventLoop::ForThisThread());
    qel::SetCurrentEventLoop(&installed);
    EXPECT_EQ(&qel::CurrentEventLoop(), &installed);
    // The loop is installed by address, so it has to be taken out before the local object ends.
    qel::SetCurrentEventLoop(nullptr);
    EXPECT_EQ(&qel::CurrentEventLoop(), &PollEventLoop::ForThisThread());
}
