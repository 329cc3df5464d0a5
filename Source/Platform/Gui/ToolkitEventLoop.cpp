// The event loop of the user-interface thread for the code below the window
// layer (sockets): descriptor readiness through the toolkit's socket
// notifiers and timers through its timers, so that socket events arrive
// while the toolkit runs its own loop.
#include <QSocketNotifier>
#include <QTimer>

#include "Platform/Core/EventLoop.h"
#include "Platform/Gui/detail/WindowHost.h"

#include <chrono>
#include <memory>
#include <unordered_map>

namespace qel::gui::detail {
namespace {

// Each watch or timer is an entry in a map, held by shared_ptr, with toolkit objects that signal
// into OnReady or OnTimer. Those look the entry up again, hold a reference and run a copy of the
// callback, so a callback may stop, remove or replace its own entry. Toolkit objects are disposed
// of with deleteLater because they may be the ones signalling. The maps have no lock, so calls
// belong on the user-interface thread.
class ToolkitEventLoop final : public qel::EventLoop {
public:
    void Watch(int fd, unsigned events, IoCallback callback) override
    {
        // A new descriptor gets an empty pointer here; a non-empty one is an earlier watch to be
        // replaced.
        std::shared_ptr<WatchEntry>& entry = m_watches[fd];
        if (entry) {
            // A replaced watch gets no further callback in this round.
            Release(*entry);
        }
        entry = std::make_shared<WatchEntry>();
        entry->callback = std::move(callback);
        entry->read = MakeNotifier(fd, QSocketNotifier::Read, IoRead, entry.get());
        entry->write = MakeNotifier(fd, QSocketNotifier::Write, IoWrite, entry.get());
        // Comes last because Apply uses both notifiers, which were created disabled.
        Apply(*entry, events);
    }

    void SetEvents(int fd, unsigned events) override
    {
        auto it = m_watches.find(fd);
        if (it != m_watches.end())
            Apply(*it->second, events);
    }

    // The entry itself can outlive the erase for as long as a running OnReady holds it.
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
        // Repeating timers are single-shot too: OnTimer restarts them, so it decides the length of
        // every wait.
        entry->timer->setSingleShot(true);
        // The lambda carries the id, not the entry, so a timeout for a removed timer finds nothing
        // in the map.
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
        it->second->timer->deleteLater();
        m_timers.erase(it);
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

    // The raw pointer tells OnReady which watch the notifier was made for; it does not keep that
    // entry alive.
    QSocketNotifier* MakeNotifier(int fd, QSocketNotifier::Type type, unsigned event, WatchEntry* raw)
    {
        auto* notifier = new QSocketNotifier(fd, type);
        notifier->setEnabled(false);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this, fd, event, raw] { OnReady(fd, event, raw); });
        return notifier;
    }

    static void Apply(WatchEntry& entry, unsigned events)
    {
        // Bits other than IoRead and IoWrite are dropped; 0 keeps the watch but silences both
        // notifiers.
        entry.events = events & (IoRead | IoWrite);
        entry.read->setEnabled((entry.events & IoRead) != 0);
        entry.write->setEnabled((entry.events & IoWrite) != 0);
    }

    // Notifiers may be in the middle of their own signal: they go later.
    static void Release(WatchEntry& entry)
    {
        entry.released = true;
        for (QSocketNotifier* n : {entry.read, entry.write}) {
            if (n) {
                n->setEnabled(false);
                n->deleteLater();
            }
        }
        entry.read = entry.write = nullptr;
    }

    void OnReady(int fd, unsigned event, WatchEntry* raw)
    {
        auto it = m_watches.find(fd);
        // The order matters: raw is dereferenced only after it is known to equal the live entry.
        // If descriptor 7 was unwatched and watched again, a signal from the old notifier fails
        // the comparison and is ignored.
        if (it == m_watches.end() || it->second.get() != raw || raw->released || (raw->events & event) == 0)
            return;
        // The callback may unwatch or replace its own watch.
        std::shared_ptr<WatchEntry> keep = it->second;
        IoCallback callback = keep->callback;
        callback(event);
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
            // Rounding up avoids a wait of 0: with 0.4 ms left the timer runs 1 ms more.
            keep->timer->start(static_cast<int>(left.count()));
            return;
        }
        if (keep->repeat) {
            // Counts from now, not from the old due time, so lateness is not caught up: a 100 ms
            // timer that fires at 130 is next due at 230. Rearming before the callback lets the
            // callback stop the timer by its id.
            keep->due = now + keep->period;
            keep->timer->start(static_cast<int>(keep->period.count()));
        } else {
            // A one-shot leaves the map before its callback runs, so StopTimer on its id from
            // there does nothing.
            keep->timer->deleteLater();
            m_timers.erase(it);
        }
        TimerCallback callback = keep->callback;
        callback();
    }

    std::unordered_map<int, std::shared_ptr<WatchEntry>> m_watches;
    std::unordered_map<TimerId, std::shared_ptr<TimerEntry>> m_timers;
    TimerId m_nextTimer = 1;
};

} // namespace

qel::EventLoop& ToolkitLoop()
{
    // Made at the first call and not deleted here, so no static destructor takes the loop down at
    // exit.
    static auto* loop = new ToolkitEventLoop;
    return *loop;
}

} // namespace qel::gui::detail
