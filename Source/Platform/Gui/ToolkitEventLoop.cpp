// The event loop of the user-interface thread for the code below the window
// layer (sockets): descriptor readiness through the toolkit's socket
// notifiers and timers through its timers, so that socket events arrive
// while the toolkit runs its own loop.
//
// A notifier or timer released while its own signal may be running cannot
// be deleted at once, and the toolkit's deferred deletion never runs under
// the program's message pump (which lets the toolkit process events but is
// no event loop of its own). Released objects wait in a list instead and are
// deleted at the next call that is not inside their signal, so that a watch
// removed is gone for good.
#include <QSocketNotifier>
#include <QTimer>

#include "Platform/Core/EventLoop.h"
#include "Platform/Gui/detail/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qel::gui::detail {
namespace {

class ToolkitEventLoop final : public qel::EventLoop {
public:
    void Watch(int fd, unsigned events, IoCallback callback) override
    {
        std::shared_ptr<WatchEntry>& entry = m_watches[fd];
        if (entry) {
            // A replaced watch gets no further callback in this round.
            Release(*entry);
        }
        entry = std::make_shared<WatchEntry>();
        entry->callback = std::move(callback);
        entry->read = MakeNotifier(fd, QSocketNotifier::Read, IoRead, entry.get());
        entry->write = MakeNotifier(fd, QSocketNotifier::Write, IoWrite, entry.get());
        Apply(*entry, events);
    }

    void SetEvents(int fd, unsigned events) override
    {
        auto it = m_watches.find(fd);
        if (it != m_watches.end())
            Apply(*it->second, events);
    }

    void Unwatch(int fd) override
    {
        auto it = m_watches.find(fd);
        if (it == m_watches.end())
            return;
        Release(*it->second);
        m_watches.erase(it);
    }

    TimerId StartTimer(unsigned milliseconds, bool repeat, TimerCallback callback) override
    {
        const TimerId id = m_nextTimer++;
        auto entry = std::make_shared<TimerEntry>();
        entry->callback = std::move(callback);
        entry->repeat = repeat;
        entry->period = std::chrono::milliseconds(milliseconds);
        entry->due = Clock::now() + entry->period;
        entry->timer = new QTimer;
        entry->timer->setTimerType(Qt::PreciseTimer);
        entry->timer->setSingleShot(true);
        QObject::connect(entry->timer, &QTimer::timeout, entry->timer, [this, id] { OnTimer(id); });
        entry->timer->start(static_cast<int>(milliseconds));
        m_timers[id] = entry;
        return id;
    }

    void StopTimer(TimerId id) override
    {
        auto it = m_timers.find(id);
        if (it == m_timers.end())
            return;
        it->second->stopped = true;
        it->second->timer->stop();
        Retire(it->second->timer);
        m_timers.erase(it);
        FreeRetired();
    }

private:
    using Clock = std::chrono::steady_clock;

    struct WatchEntry {
        IoCallback callback;
        unsigned events = 0;
        bool released = false;
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    struct TimerEntry {
        TimerCallback callback;
        bool repeat = false;
        bool stopped = false;
        std::chrono::milliseconds period{0};
        Clock::time_point due;
        QTimer* timer = nullptr;
    };

    QSocketNotifier* MakeNotifier(int fd, QSocketNotifier::Type type, unsigned event, WatchEntry* raw)
    {
        auto* notifier = new QSocketNotifier(fd, type);
        notifier->setEnabled(false);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                         [this, fd, event, raw, notifier] { OnReady(fd, event, raw, notifier); });
        return notifier;
    }

    static void Apply(WatchEntry& entry, unsigned events)
    {
        entry.events = events & (IoRead | IoWrite);
        entry.read->setEnabled((entry.events & IoRead) != 0);
        entry.write->setEnabled((entry.events & IoWrite) != 0);
    }

    // Notifiers may be in the middle of their own signal: they go later.
    void Release(WatchEntry& entry)
    {
        entry.released = true;
        for (QSocketNotifier* n : {entry.read, entry.write}) {
            if (n) {
                n->setEnabled(false);
                Retire(n);
            }
        }
        entry.read = entry.write = nullptr;
        FreeRetired();
    }

    void Retire(QObject* object) { m_retired.push_back(object); }

    // Deletes the retired objects whose signal is not running: none is while
    // no callback runs; inside callbacks, those of the running ones wait.
    // `emitting` is a sender whose slot has returned but whose signal has
    // not yet.
    void FreeRetired(const QObject* emitting = nullptr)
    {
        std::size_t kept = 0;
        for (QObject* object : m_retired) {
            const bool running = object == emitting
                                 || std::find(m_running.begin(), m_running.end(), object) != m_running.end();
            if (running)
                m_retired[kept++] = object;
            else
                delete object;
        }
        m_retired.resize(kept);
    }

    // Runs `call` as the slot of `sender`'s signal.
    template <class Call> void RunSlot(const QObject* sender, Call&& call)
    {
        FreeRetired();
        m_running.push_back(sender);
        struct Pop {
            ToolkitEventLoop& loop;
            const QObject* sender;
            ~Pop()
            {
                loop.m_running.pop_back();
                loop.FreeRetired(sender);
            }
        } pop{*this, sender};
        call();
    }

    void OnReady(int fd, unsigned event, WatchEntry* raw, const QObject* sender)
    {
        auto it = m_watches.find(fd);
        if (it == m_watches.end() || it->second.get() != raw || raw->released || (raw->events & event) == 0)
            return;
        // The callback may unwatch or replace its own watch.
        std::shared_ptr<WatchEntry> keep = it->second;
        IoCallback callback = keep->callback;
        RunSlot(sender, [&] { callback(event); });
    }

    void OnTimer(TimerId id)
    {
        auto it = m_timers.find(id);
        if (it == m_timers.end())
            return;
        std::shared_ptr<TimerEntry> keep = it->second;
        const Clock::time_point now = Clock::now();
        if (now < keep->due) {
            // Never early: the toolkit rounds its timers.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(keep->due - now);
            keep->timer->start(static_cast<int>(left.count()));
            return;
        }
        QTimer* const timer = keep->timer;
        if (keep->repeat) {
            keep->due = now + keep->period;
            keep->timer->start(static_cast<int>(keep->period.count()));
        } else {
            Retire(keep->timer);
            m_timers.erase(it);
        }
        TimerCallback callback = keep->callback;
        RunSlot(timer, [&] { callback(); });
    }

    std::unordered_map<int, std::shared_ptr<WatchEntry>> m_watches;
    std::vector<QObject*> m_retired;       // released, to be deleted
    std::vector<const QObject*> m_running; // senders whose slot runs, innermost last
    std::unordered_map<TimerId, std::shared_ptr<TimerEntry>> m_timers;
    TimerId m_nextTimer = 1;
};

} // namespace

qel::EventLoop& ToolkitLoop()
{
    static auto* loop = new ToolkitEventLoop;
    return *loop;
}

} // namespace qel::gui::detail
