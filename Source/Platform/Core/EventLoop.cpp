/*
 * Waits on file descriptors with poll and runs timers, with one loop per thread unless another is
 * installed. RunOnce does the work: it limits the wait to the nearest timer, polls a snapshot of
 * the watches, runs the ready callbacks and ends with RunDueTimers; Run and RunUntil repeat it.
 * Callbacks may change the watch and timer maps during a round, so both passes walk a separate
 * list and look each entry up again before calling it.
 */
#include "Platform/Core/EventLoop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace qel {

namespace {

thread_local EventLoop* t_installed = nullptr;

} // namespace

EventLoop& CurrentEventLoop()
{
    return t_installed ? *t_installed : PollEventLoop::ForThisThread();
}

void SetCurrentEventLoop(EventLoop* loop)
{
    t_installed = loop;
}

PollEventLoop& PollEventLoop::ForThisThread()
{
    thread_local PollEventLoop loop;
    return loop;
}

void PollEventLoop::Watch(int fd, unsigned events, IoCallback callback)
{
    auto entry = std::make_shared<WatchEntry>();
    entry->events = events & (IoRead | IoWrite);
    entry->callback = std::move(callback);
    // A fresh entry, rather than an edit of the old one, is what lets RunOnce tell by pointer that
    // the descriptor was watched anew during the round.
    m_watches[fd] = std::move(entry);
}

void PollEventLoop::SetEvents(int fd, unsigned events)
{
    const auto it = m_watches.find(fd);
    if (it != m_watches.end())
        it->second->events = events & (IoRead | IoWrite);
}

void PollEventLoop::Unwatch(int fd)
{
    m_watches.erase(fd);
}

EventLoop::TimerId PollEventLoop::StartTimer(unsigned milliseconds, bool repeat, TimerCallback callback)
{
    auto entry = std::make_shared<TimerEntry>();
    entry->period = std::chrono::milliseconds(milliseconds);
    entry->due = Clock::now() + entry->period;
    entry->repeat = repeat;
    entry->callback = std::move(callback);
    const TimerId id = m_nextTimer++;
    m_timers.emplace(id, std::move(entry));
    return id;
}

void PollEventLoop::StopTimer(TimerId id)
{
    m_timers.erase(id);
}

int PollEventLoop::RunDueTimers()
{
    const Clock::time_point now = Clock::now();
    // Ids are collected first because callbacks may add or erase timers, which could invalidate a
    // live iteration. A timer started by one of these callbacks waits for a later round, even with
    // interval 0.
    std::vector<TimerId> due;
    for (const auto& [id, timer] : m_timers)
        if (timer->due <= now)
            due.push_back(id);
    int ran = 0;
    for (TimerId id : due) {
        const auto it = m_timers.find(id);
        if (it == m_timers.end())
            continue; // stopped by an earlier callback of this round
        const std::shared_ptr<TimerEntry> timer = it->second;
        // Settled before the call, so that a callback stopping its own timer has the last word.
        // The next due time counts from now: a 100 ms timer due at 500 but run at 730 is next due
        // at 830, without catch-up runs.
        if (timer->repeat)
            timer->due = now + timer->period;
        else
            m_timers.erase(it);
        timer->callback();
        ++ran;
    }
    return ran;
}

int PollEventLoop::RunOnce(int timeoutMs)
{
    int wait = timeoutMs;
    if (!m_timers.empty()) {
        Clock::time_point next = Clock::time_point::max();
        for (const auto& [id, timer] : m_timers)
            next = std::min(next, timer->due);
        // Rounded up so that poll does not return just before the timer is due: 0.4 ms left waits
        // 1 ms instead of spinning on 0. An overdue timer gives a negative value, clamped to 0.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
        const int ms = static_cast<int>(std::clamp<long long>(left, 0, 24LL * 3600 * 1000));
        if (wait < 0 || ms < wait)
            wait = ms;
    }

    std::vector<pollfd> fds;
    // Holding the entries keeps a replaced one alive for the round, so a new entry cannot get its
    // address and pass the identity test below.
    std::vector<std::shared_ptr<WatchEntry>> entries;
    fds.reserve(m_watches.size());
    entries.reserve(m_watches.size());
    for (const auto& [fd, entry] : m_watches) {
        // Left out altogether, because poll reports errors and hang-ups even when no event is
        // requested.
        if (!(entry->events & (IoRead | IoWrite)))
            continue;
        short want = 0;
        if (entry->events & IoRead)
            want |= POLLIN | POLLRDHUP;
        if (entry->events & IoWrite)
            want |= POLLOUT;
        fds.push_back({fd, want, 0});
        entries.push_back(entry);
    }

    int ran = 0;
    const int n = ::poll(fds.data(), fds.size(), wait);
    // A timeout or a failed poll, such as one interrupted by a signal, skips the callbacks but
    // still runs due timers.
    if (n > 0) {
        for (std::size_t i = 0; i < fds.size(); ++i) {
            const short revents = fds[i].revents;
            if (!revents)
                continue;
            const auto it = m_watches.find(fds[i].fd);
            if (it == m_watches.end() || it->second != entries[i])
                continue; // removed or replaced by an earlier callback of this round
            if (revents & POLLNVAL) {
                m_watches.erase(it); // closed while watched: it would be ready forever
                continue;
            }
            const std::shared_ptr<WatchEntry> entry = it->second;
            const bool hangup = (revents & (POLLERR | POLLHUP | POLLRDHUP)) != 0;
            const bool broken = (revents & (POLLERR | POLLHUP)) != 0;
            unsigned ready = 0;
            if (revents & (POLLIN | POLLRDHUP) || broken)
                ready |= IoRead;
            if (revents & POLLOUT || broken)
                ready |= IoWrite;
            // Uses the current events, not those polled for, since an earlier callback may have
            // called SetEvents. IoHangup is added afterwards because this mask would strip it.
            ready &= entry->events;
            if (!ready)
                continue;
            if (hangup)
                ready |= IoHangup;
            entry->callback(ready);
            ++ran;
        }
    }
    return ran + RunDueTimers();
}

bool PollEventLoop::RunUntil(const std::function<bool()>& done, int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return done();
        // Short slices, so that a condition that another thread makes true
        // is seen soon even when this loop has nothing to wait for.
        RunOnce(static_cast<int>(std::min<long long>(left, 10)));
    }
    return true;
}

void PollEventLoop::Run()
{
    // Cleared on entry, so only a Quit made during this run ends it; the round in progress still
    // finishes, timers included.
    m_quit = false;
    while (!m_quit)
        RunOnce(-1);
}

} // namespace qel
