// The UI thread's message queue over the toolkit's event loop.
//
// Posted messages and input from the toolkit share one FIFO queue. The Win32
// loop functions (GetMessage, PeekMessage) take from it and run the toolkit's
// loop only to collect new events; while such a loop waits inside the
// toolkit, a posted message merely wakes it. When a foreign toolkit loop runs
// instead (a toolkit dialog, a test calling processEvents), a service event
// drains the queue through the same pre-translation and dispatch. WM_PAINT
// and WM_TIMER are made when the queue is empty, as Windows makes them.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>

#include "Platform/Gui/detail/WindowHost.h"
#include "Platform/Gui/DisplayPlatform.h"
#include "Platform/Gui/detail/CommonControlHost.h"

#include "Platform/Core/EventLoop.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WindowMessage.h"
#include "Platform/Core/WindowQuery.h"
#include "Platform/Gui/Hooks.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cwctype>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace qel::gui::detail {
namespace {

constexpr QEvent::Type kServiceEvent = static_cast<QEvent::Type>(QEvent::User + 0x0C51);

// One SetTimer registration. A windowId of 0 marks a timer without a window; due is set by the
// toolkit's tick and cleared when TakeRaw hands out the WM_TIMER, so several ticks that nobody
// collects merge into one message.
struct Timer {
    std::uint32_t windowId;
    UINT_PTR id;
    TIMERPROC proc;
    int qtId;
    bool due;
};

// A message sent from another thread. It lives on the sender's stack, which is why the sender must
// not return before done is set, and why result and done are written under the queue's mutex.
struct SentItem {
    MSG msg{};
    LRESULT result = 0;
    bool done = false;
};

void OnService();
void OnQtTimer(int qtId);

// Belongs to the thread that creates it, so service events posted from other threads, and its
// timers, come back on the UI thread under whichever toolkit loop is running there.
class Dispatcher : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == kServiceEvent) {
            OnService();
            return true;
        }
        return QObject::event(e);
    }

protected:
    void timerEvent(QTimerEvent* e) override { OnQtTimer(e->timerId()); }
};

// The mutex guards all the fields as well as the result and done of queued SentItems. Quitting is
// a flag and not an entry in posted, so that it can be reported after the messages that are
// waiting.
struct Queue {
    std::mutex mutex;
    std::deque<MSG> posted;
    std::deque<SentItem*> sent;
    std::condition_variable sentDone;
    bool quit = false;
    int quitCode = 0;
};

Queue& TheQueue()
{
    static Queue* q = new Queue; // outlives every thread that may still post
    return *q;
}

// True from the posting of a service event until OnService starts, which keeps a burst of posts
// down to one toolkit event.
std::atomic<bool> g_servicePending{false};
std::atomic<Dispatcher*> g_dispatcher{nullptr};
std::thread::id g_uiThread;
// True while PollToolkit is inside processEvents for a Win32 loop; OnService then leaves the
// posted messages to that loop. CallFrame clears it for the length of a window procedure.
bool g_pumpWaiting = false;
std::vector<Timer> g_timers;
UINT_PTR g_nextThreadTimer = 0x7FFF0000;
std::chrono::steady_clock::time_point g_lastToolkitPoll;

// Input records: the toolkit events behind queued input messages.
std::unordered_map<DWORD, InputRecord> g_inputs;
// Ticket 0 means "no input record", so the counter skips it when it wraps.
DWORD g_nextTicket = 1;
// Records of messages already taken off the queue stay a little while, for
// TranslateMessage and DefWindowProc of the message being handled.
constexpr int kRecent = 16;
// A ring of 16 records: the next one released overwrites, and so destroys, the oldest.
std::pair<DWORD, std::unique_ptr<InputRecord>> g_recent[kRecent];
int g_recentNext = 0;

// The messages being dispatched (for DefWindowProc's replay).
std::vector<MSG> g_dispatchStack;
// The messages being handled by window procedures (CWnd::Default).
std::vector<MSG> g_callStack;

bool InRange(UINT message, UINT lo, UINT hi)
{
    // Both bounds 0 means no filter, as in the Win32 calls.
    if (lo == 0 && hi == 0)
        return true;
    return message >= lo && message <= hi;
}

bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi)
{
    // A handle of -1 asks for thread messages alone, those with a null hwnd, while a null filter
    // accepts everything. A window filter compares the handle itself, so messages of its children
    // do not match.
    if (hwnd == reinterpret_cast<HWND>(-1)) {
        if (m.hwnd != nullptr)
            return false;
    } else if (hwnd != nullptr && m.hwnd != hwnd)
        return false;
    return InRange(m.message, lo, hi);
}

void ReleaseTicket(DWORD ticket)
{
    if (ticket == 0)
        return;
    auto it = g_inputs.find(ticket);
    if (it == g_inputs.end())
        return;
    // Several messages may share a record: a key and the characters made from it. The last one to
    // go moves the record to the recent ring, where FindInput still reaches it.
    if (--it->second.refs > 0)
        return;
    auto& slot = g_recent[g_recentNext];
    g_recentNext = (g_recentNext + 1) % kRecent;
    slot.first = ticket;
    slot.second = std::make_unique<InputRecord>(std::move(it->second));
    g_inputs.erase(it);
}

void ProcessSentMessages()
{
    Queue& q = TheQueue();
    for (;;) {
        SentItem* item = nullptr;
        {
            // The lock covers just the removal. It must be free while the window procedure runs,
            // since that may post or send messages itself and the mutex is not recursive.
            std::lock_guard lock(q.mutex);
            if (q.sent.empty())
                return;
            item = q.sent.front();
            q.sent.pop_front();
        }
        LRESULT result = 0;
        // The window may have been destroyed since the message was sent; the sender then gets 0
        // instead of waiting for ever.
        if (WindowRecord* rec = Find(item->msg.hwnd))
            result = Deliver(*rec, item->msg.message, item->msg.wParam, item->msg.lParam);
        // Once this lock is released the sender can wake and its stack item is gone, so the item
        // must not be touched after this block.
        std::lock_guard lock(q.mutex);
        item->result = result;
        item->done = true;
        q.sentDone.notify_all();
    }
}

// TakeNoQuit is for the service drain under a foreign loop: it leaves the quit flag standing for
// the Win32 loop that has to end on it.
enum TakeMode { TakeAll, TakeNoQuit };

// Takes (or, without remove, looks at) the next message matching the filter.
bool TakeRaw(MSG& out, HWND hwnd, UINT lo, UINT hi, bool remove, TakeMode mode)
{
    Queue& q = TheQueue();
    {
        std::unique_lock lock(q.mutex);
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
            if (!Matches(*it, hwnd, lo, hi))
                continue;
            out = *it;
            if (remove) {
                q.posted.erase(it);
                // The message is already copied and off the queue, so posters need not wait for
                // the rest. Key state changes here, at removal, and a mere look leaves it and the
                // ticket alone.
                lock.unlock();
                ApplySyncKeyState(out);
                ReleaseTicket(out.lPrivate);
            }
            return true;
        }
        // Reached when no posted message matches, so even messages posted after PostQuitMessage
        // come out first. A filter on one window does not see the quit. PostQuitMessage(3) gives a
        // WM_QUIT with wParam 3.
        if (mode == TakeAll && q.quit && (hwnd == nullptr || hwnd == reinterpret_cast<HWND>(-1)) &&
            InRange(WM_QUIT, lo, hi)) {
            out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, GetTickCount(), State().cursorPos, 0};
            if (remove)
                q.quit = false;
            return true;
        }
    }
    // Taking WM_PAINT clears nothing, with or without remove. The window's update region has to be
    // emptied by its handler or by DispatchMessage, or the same window could come up again.
    if (InRange(WM_PAINT, lo, hi) && hwnd != reinterpret_cast<HWND>(-1)) {
        if (WindowRecord* rec = NextWindowToPaint(hwnd)) {
            out = MSG{rec->hwnd, WM_PAINT, 0, 0, GetTickCount(), State().cursorPos, 0};
            return true;
        }
    }
    if (InRange(WM_TIMER, lo, hi)) {
        for (Timer& t : g_timers) {
            if (!t.due)
                continue;
            const HWND th = t.windowId ? HandleOf(t.windowId) : nullptr;
            // The same handle rule as in Matches: -1 takes timers without a window, null takes any
            // timer.
            if (hwnd == reinterpret_cast<HWND>(-1) ? th != nullptr : (hwnd != nullptr && th != hwnd))
                continue;
            out = MSG{th, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), GetTickCount(), State().cursorPos, 0};
            if (remove)
                t.due = false;
            return true;
        }
    }
    return false;
}

// The same, the thread's WH_GETMESSAGE hooks seeing the message first.
bool Take(MSG& out, HWND hwnd, UINT lo, UINT hi, bool remove, TakeMode mode)
{
    if (!TakeRaw(out, hwnd, lo, hi, remove, mode))
        return false;
    // Hooks run after the queue's lock is released and may change the message; they are told
    // whether it was removed or just looked at.
    RunGetMessageHooks(out, remove);
    return true;
}

// Lets the toolkit deliver what it has; input becomes queued messages.
//
// The toolkit deletes what was released with deleteLater (a destroyed
// window's widgets among them) only when control returns to an event loop
// of its own, which this pump never runs: at the outermost poll, where no
// toolkit handler, no nested loop and no window procedure is running, the
// deletions are carried out here.
void PollToolkit(bool wait)
{
    if (QCoreApplication::instance() == nullptr)
        return;
    static int polling = 0;
    const bool saved = g_pumpWaiting;
    // Saved and restored rather than set to false, because polls nest: a handler run by
    // processEvents can start a Win32 loop of its own.
    g_pumpWaiting = true;
    ++polling;
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    --polling;
    g_pumpWaiting = saved;
    // All three conditions are needed. Deleting while a handler, a nested loop or a window
    // procedure is on the stack could destroy an object that code still uses.
    if (polling == 0 && State().dispatchDepth == 0 && QThread::currentThread()->loopLevel() == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Stamped after the poll, so the interval in PollToolkitIfDue counts from its end and a slow
    // poll does not make the next one due at once.
    g_lastToolkitPoll = std::chrono::steady_clock::now();
}

// A steady stream of posted messages must not starve the toolkit (input,
// timers, repaints); every few milliseconds it gets a turn.
void PollToolkitIfDue()
{
    if (std::chrono::steady_clock::now() - g_lastToolkitPoll > std::chrono::milliseconds(10))
        PollToolkit(false);
}

void DrainSome()
{
    // After 256 messages the drain stops and asks for another service event, which gives the
    // surrounding toolkit loop a turn before the rest.
    constexpr int kBatch = 256;
    int handled = 0;
    MSG msg;
    while (handled < kBatch && Take(msg, nullptr, 0, 0, true, TakeNoQuit)) {
        ProcessMessage(msg);
        ++handled;
    }
    if (handled == kBatch)
        RequestService();
}

void OnService()
{
    // Cleared before any work: a message posted during the drain then posts a fresh event. Cleared
    // afterwards, that request would be lost.
    g_servicePending.store(false);
    // Sent messages are handled even when a Win32 loop is waiting, because their senders are
    // blocked until they get a result.
    ProcessSentMessages();
    if (g_pumpWaiting)
        return; // the Win32 loop that waits in the toolkit takes the messages itself
    DrainSome();
}

void OnQtTimer(int qtId)
{
    for (Timer& t : g_timers) {
        if (t.qtId == qtId) {
            // The tick just marks the timer. TakeRaw builds the WM_TIMER later, once no posted
            // message or paint comes before it.
            t.due = true;
            RequestService();
            return;
        }
    }
}

void StopQtTimer(Timer& t)
{
    if (Dispatcher* d = g_dispatcher.load())
        d->killTimer(t.qtId);
}

} // namespace

bool PumpIsWaiting() { return g_pumpWaiting; }

bool IsUiThread() { return g_dispatcher.load() != nullptr && std::this_thread::get_id() == g_uiThread; }

void RequestService()
{
    // Before the dispatcher exists there is nothing to wake; the message stays queued and the
    // first Win32 loop finds it.
    Dispatcher* d = g_dispatcher.load();
    if (d == nullptr)
        return;
    if (!g_servicePending.exchange(true))
        QCoreApplication::postEvent(d, new QEvent(kServiceEvent));
}

void PostInput(const MSG& msg, bool coalesceMove)
{
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        // Windows keeps only the latest mouse move of a window.
        if (coalesceMove && !q.posted.empty()) {
            MSG& last = q.posted.back();
            // Merges with the last entry alone, so a click between two moves keeps both moves and
            // their order. Entries with a ticket are left out, since overwriting one would lose
            // its reference to the record.
            if (last.hwnd == msg.hwnd && last.message == msg.message && last.wParam == msg.wParam &&
                last.lPrivate == 0 && msg.lPrivate == 0) {
                last = msg;
                return;
            }
        }
        q.posted.push_back(msg);
    }
    RequestService();
}

DWORD StoreInput(InputRecord&& record)
{
    DWORD ticket = g_nextTicket++;
    if (g_nextTicket == 0)
        g_nextTicket = 1;
    // The one reference belongs to the message that will carry the ticket; ReleaseTicket gives it
    // back when that message leaves the queue.
    record.refs = 1;
    g_inputs[ticket] = std::move(record);
    return ticket;
}

InputRecord* FindInput(DWORD ticket)
{
    // The pointer returned lasts until the record is released into the ring or its ring slot is
    // reused, so callers should not keep it across message handling.
    if (ticket == 0)
        return nullptr;
    auto it = g_inputs.find(ticket);
    if (it != g_inputs.end())
        return &it->second;
    for (auto& slot : g_recent) {
        if (slot.first == ticket && slot.second)
            return slot.second.get();
    }
    return nullptr;
}

// The innermost message in a window procedure, whether sent or dispatched from the queue. The
// pointer is into a vector, so it is good until the next CallFrame starts or ends.
const MSG* CurrentMessage() { return g_callStack.empty() ? nullptr : &g_callStack.back(); }

// Covers messages that came through DispatchMessage; one sent from inside a handler does not
// change the answer.
const MSG* CurrentDispatchedMessage() { return g_dispatchStack.empty() ? nullptr : &g_dispatchStack.back(); }

void RemoveMessagesFor(std::uint32_t windowId)
{
    const HWND h = HandleOf(windowId);
    std::vector<DWORD> tickets;
    {
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        for (auto it = q.posted.begin(); it != q.posted.end();) {
            if (it->hwnd == h) {
                // Each dropped message must give its reference back, or its record would stay in
                // g_inputs. Tickets are gathered under the lock and released after it.
                tickets.push_back(it->lPrivate);
                it = q.posted.erase(it);
            } else
                ++it;
        }
    }
    for (DWORD t : tickets)
        ReleaseTicket(t);
    for (auto it = g_timers.begin(); it != g_timers.end();) {
        if (it->windowId == windowId) {
            StopQtTimer(*it);
            it = g_timers.erase(it);
        } else
            ++it;
    }
}

CallFrame::CallFrame(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) : m_savedWaiting(g_pumpWaiting)
{
    // A toolkit loop started inside the procedure, such as a dialog, is a foreign loop even if a
    // pump waits further out, so OnService must drain the queue for it. The destructor puts the
    // old value back.
    g_pumpWaiting = false;
    ++State().dispatchDepth;
    g_callStack.push_back(MSG{hwnd, msg, wParam, lParam, 0, {0, 0}, 0});
}

CallFrame::~CallFrame()
{
    g_callStack.pop_back();
    ThreadState& st = State();
    --st.dispatchDepth;
    g_pumpWaiting = m_savedWaiting;
    // Surfaces are flushed when the outermost procedure returns, so the drawing of nested messages
    // goes out together.
    if (st.dispatchDepth == 0)
        FlushSurfaces();
}

LRESULT Deliver(WindowRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // rec may be gone when the procedure returns; nothing here touches it after.
    const HWND hwnd = rec.hwnd;
    WNDPROC proc = rec.wndProc ? rec.wndProc : &::DefWindowProc;
    // The frame must span the call: its destructor takes the message off g_callStack and lowers
    // the depth that PollToolkit tests before deleting objects.
    CallFrame frame(hwnd, msg, wParam, lParam);
    return proc(hwnd, msg, wParam, lParam);
}

BOOL PreTranslate(MSG* msg)
{
    if (CWinThread* thread = AfxGetThread())
        return thread->PreTranslateMessage(msg);
    return CWnd::WalkPreTranslateTree(nullptr, msg);
}

void ProcessMessage(MSG& msg)
{
    // Paints and timers go straight to dispatch. For the others a true result means the message
    // was used up, as with an accelerator key, so it is neither translated nor dispatched.
    if (msg.message != WM_PAINT && msg.message != WM_TIMER && PreTranslate(&msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
}

void StartDispatcher()
{
    if (g_dispatcher.load() != nullptr)
        return;
    // Set before the dispatcher is published. IsUiThread tests the dispatcher first, so a thread
    // that sees it non-null also sees the id.
    g_uiThread = std::this_thread::get_id();
    g_dispatcher.store(new Dispatcher);
    // The toolkit would otherwise quit when its last window closes; here the program's end is
    // decided by PostQuitMessage.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);
    // The code below the window layer (sockets, utilities) reaches windows
    // and this thread's loop through these.
    qel::SetCurrentEventLoop(&ToolkitLoop());
    qel::SetWindowMessagePoster(&::PostMessage);
    qel::SetWindowMessageSender(&::SendMessage);
    qel::SetMainWindowQuery([]() -> HWND {
        CWnd* main = AfxGetMainWnd();
        return main ? main->GetSafeHwnd() : nullptr;
    });
    qel::SetWindowVisibleQuery([](HWND h) { return ::IsWindowVisible(h) != FALSE; });
    g_dispatchStack.reserve(16);
    g_callStack.reserve(64);
}

void FinishSentMessages()
{
    // Frees the threads blocked in SendMessage with a result of 0. An item already taken by
    // ProcessSentMessages is no longer in the list and gets its result there.
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    for (SentItem* item : q.sent) {
        item->result = 0;
        item->done = true;
    }
    q.sent.clear();
    q.sentDone.notify_all();
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// ------------------------------------------------------------------ API
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // Each top-level window gets its own copy, and the result is TRUE whatever the single posts
    // return.
    if (hWnd == HWND_BROADCAST) {
        for (WindowRecord* rec : TopLevels())
            PostMessage(rec->hwnd, Msg, wParam, lParam);
        return TRUE;
    }
    // A null handle is allowed and makes a thread message; a handle whose window no longer exists
    // is refused.
    if (hWnd != nullptr && FindById(IdOf(hWnd)) == nullptr)
        return FALSE;
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        // Time and cursor position are those of the posting, and GetMessageTime and GetMessagePos
        // report them during dispatch.
        q.posted.push_back(MSG{hWnd, Msg, wParam, lParam, GetTickCount(), State().cursorPos, 0});
    }
    RequestService();
    return TRUE;
}

BOOL SendNotifyMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // On the UI thread the window is called at once. Another thread must not wait for the result,
    // so there the message is simply posted.
    if (IsUiThread()) {
        SendMessage(hWnd, Msg, wParam, lParam);
        return IsWindow(hWnd) || hWnd == HWND_BROADCAST;
    }
    return PostMessage(hWnd, Msg, wParam, lParam);
}

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        // Handles are copied first because a procedure may create or destroy windows during the
        // broadcast; each one is looked up again when its turn comes.
        std::vector<HWND> targets;
        for (WindowRecord* rec : TopLevels())
            targets.push_back(rec->hwnd);
        for (HWND h : targets)
            SendMessage(h, Msg, wParam, lParam);
        return 0;
    }
    if (!IsUiThread()) {
        // Without a dispatcher nobody would answer, and the wait below would not end.
        if (g_dispatcher.load() == nullptr || FindById(IdOf(hWnd)) == nullptr)
            return 0;
        SentItem item;
        item.msg = MSG{hWnd, Msg, wParam, lParam, GetTickCount(), {0, 0}, 0};
        Queue& q = TheQueue();
        {
            std::lock_guard lock(q.mutex);
            q.sent.push_back(&item);
        }
        RequestService();
        std::unique_lock lock(q.mutex);
        // The caller blocks until the UI thread next runs ProcessSentMessages, so it must not hold
        // a lock the UI thread needs. The condition variable is shared by all senders, hence the
        // test of this item's own flag.
        q.sentDone.wait(lock, [&] { return item.done; });
        return item.result;
    }
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return 0;
    return Deliver(*rec, Msg, wParam, lParam);
}

void PostQuitMessage(int nExitCode)
{
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        // A second call before the quit is taken replaces the exit code; there is one WM_QUIT, not
        // two.
        q.quit = true;
        q.quitCode = nExitCode;
    }
    RequestService();
}

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    if (lpMsg == nullptr)
        return -1;
    qel::gui::EnsureToolkit();
    for (;;) {
        ProcessSentMessages();
        PollToolkitIfDue();
        if (Take(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true, TakeAll))
            return lpMsg->message != WM_QUIT;
        // A post arriving between the failed Take and this wait is not missed: its service event
        // is already in the toolkit's queue and ends the wait.
        PollToolkit(true);
    }
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    if (lpMsg == nullptr)
        return FALSE;
    qel::gui::EnsureToolkit();
    ProcessSentMessages();
    const bool remove = (wRemoveMsg & PM_REMOVE) != 0;
    if (remove)
        PollToolkitIfDue();
    if (Take(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, remove, TakeAll))
        return TRUE;
    // With PM_NOYIELD one look at the queue is enough. Otherwise the toolkit delivers what it has
    // and the queue is tried a second time.
    if ((wRemoveMsg & PM_NOYIELD) == 0) {
        PollToolkit(false);
        ProcessSentMessages();
        if (Take(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, remove, TakeAll))
            return TRUE;
    }
    return FALSE;
}

BOOL WaitMessage()
{
    qel::gui::EnsureToolkit();
    MSG msg;
    // Uses TakeRaw without removal, so the message stays for the next GetMessage and the hooks do
    // not see it here.
    while (!TakeRaw(msg, nullptr, 0, 0, false, TakeAll))
        PollToolkit(true);
    return TRUE;
}

BOOL TranslateMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    InputRecord* rec = FindInput(lpMsg->lPrivate);
    if (rec == nullptr || rec->text.empty())
        return FALSE;
    const UINT charMsg = lpMsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The characters come next, ahead of anything queued after the key.
    std::vector<MSG> chars;
    for (std::size_t i = 0; i < rec->text.size(); ++i) {
        char32_t ch = rec->text[i];
        // Joins a surrogate pair into one character message: 0xD83D and 0xDE00 give 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. A half without its partner is passed on as it is.
        if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < rec->text.size()) {
            const char32_t low = rec->text[i + 1];
            if (low >= 0xDC00 && low < 0xE000) {
                ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        chars.push_back(MSG{lpMsg->hwnd, charMsg, static_cast<WPARAM>(ch), lpMsg->lParam, lpMsg->time, lpMsg->pt,
            lpMsg->lPrivate});
    }
    // Taking a key off the queue usually drops its last reference, so the record is found in the
    // ring and the other branch runs. This one applies while something else still holds it.
    if (auto it = g_inputs.find(lpMsg->lPrivate); it != g_inputs.end())
        it->second.refs += static_cast<int>(chars.size());
    else {
        // The record has left the live set; bring it back for the characters.
        InputRecord copy;
        copy.text = rec->text;
        copy.vk = rec->vk;
        copy.lParam = rec->lParam;
        copy.sysKey = rec->sysKey;
        copy.target = rec->target;
        if (rec->event)
            copy.event.reset(rec->event->clone());
        const DWORD ticket = StoreInput(std::move(copy));
        // Replaces the 1 set by StoreInput: the new record is referred to by the character
        // messages alone, so three characters mean three references.
        g_inputs[ticket].refs = static_cast<int>(chars.size());
        for (MSG& m : chars)
            m.lPrivate = ticket;
    }
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.posted.insert(q.posted.begin(), chars.begin(), chars.end());
    return TRUE;
}

LRESULT DispatchMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr)
        return 0;
    if (lpMsg->hwnd == nullptr) {
        if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
            reinterpret_cast<TIMERPROC>(lpMsg->lParam)(nullptr, WM_TIMER, lpMsg->wParam, GetTickCount());
            return 0;
        }
        // A thread message: the thread object's ON_THREAD_MESSAGE entries.
        if (CWinThread* thread = AfxGetThread()) {
            if (const AFX_MSGMAP_ENTRY* e = thread->FindMessageEntry(lpMsg->message))
                return e->pfn(thread, lpMsg->wParam, lpMsg->lParam);
        }
        return 0;
    }
    WindowRecord* rec = Find(lpMsg->hwnd);
    if (rec == nullptr)
        return 0;
    // A timer with a callback bypasses the window procedure, but not the check above that its
    // window still exists.
    if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
        reinterpret_cast<TIMERPROC>(lpMsg->lParam)(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, GetTickCount());
        return 0;
    }
    // Tool tips watch the mouse over their tools before the tools see it.
    if ((lpMsg->message >= WM_MOUSEFIRST && lpMsg->message <= WM_MOUSELAST) || lpMsg->message == WM_MOUSELEAVE
        || lpMsg->message == WM_NCMOUSEMOVE || (lpMsg->message >= WM_KEYFIRST && lpMsg->message <= WM_KEYLAST)) {
        RelayToolTipInput(*lpMsg);
        // The relay can run code that destroys the window, so the record is looked up afresh.
        if ((rec = Find(lpMsg->hwnd)) == nullptr)
            return 0;
    }
    // The id outlives the record and lets the code below ask whether the window is still there.
    const std::uint32_t id = rec->id;
    QRegion paintRegion;
    const bool isPaint = lpMsg->message == WM_PAINT;
    if (isPaint)
        paintRegion = rec->update;
    if (lpMsg->message == WM_LBUTTONDOWN || lpMsg->message == WM_RBUTTONDOWN || lpMsg->message == WM_MBUTTONDOWN) {
        // The parents learn of a click on a child before the child does.
        WindowRecord* child = rec;
        while (child->IsChild() && child->parent && (child->exStyle & WS_EX_NOPARENTNOTIFY) == 0) {
            // Turns the screen position into the client coordinates of each parent in turn: a
            // click at (310, 220) over a parent whose client area starts at (300, 200) is reported
            // as (10, 20).
            POINT pt = lpMsg->pt;
            const POINT origin = ClientOriginOnScreen(*child->parent);
            pt.x -= origin.x;
            pt.y -= origin.y;
            WindowRecord* parent = child->parent;
            Deliver(*parent, WM_PARENTNOTIFY, MAKEWPARAM(lpMsg->message, 0), MAKELPARAM(pt.x, pt.y));
            child = FindById(parent->id);
            if (child == nullptr || FindById(id) == nullptr)
                return 0;
        }
    }
    g_dispatchStack.push_back(*lpMsg);
    const LRESULT result = Deliver(*rec, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
    g_dispatchStack.pop_back();
    if (isPaint) {
        // A WM_PAINT handler that validated nothing would be asked again and
        // again; the region it was asked for counts as painted.
        if (WindowRecord* again = FindById(id)) {
            // Cleared just when the region is exactly as before. If the handler validated a part
            // or invalidated more, the remainder stays for another WM_PAINT.
            if (!again->update.isEmpty() && again->update == paintRegion) {
                again->update = QRegion();
                again->eraseNeeded = false;
            }
            again->internalPaint = false;
        }
    }
    return result;
}

DWORD GetMessageTime()
{
    if (const MSG* m = CurrentDispatchedMessage())
        return m->time;
    return GetTickCount();
}

DWORD GetMessagePos()
{
    POINT pt = State().cursorPos;
    if (const MSG* m = CurrentDispatchedMessage())
        pt = m->pt;
    return static_cast<DWORD>(MAKELONG(pt.x, pt.y));
}

BOOL InSendMessage() { return FALSE; }

UINT RegisterWindowMessage(LPCTSTR lpString)
{
    if (lpString == nullptr || *lpString == 0)
        return 0;
    static std::mutex m;
    static std::vector<CString>* names = new std::vector<CString>;
    std::lock_guard lock(m);
    for (std::size_t i = 0; i < names->size(); ++i) {
        // Names compare without regard to case and are not removed, so an index, and the id made
        // from it, stays the same for the life of the process: the first name is 0xC000, the
        // second 0xC001.
        if ((*names)[i].CompareNoCase(lpString) == 0)
            return static_cast<UINT>(0xC000 + i);
    }
    // At most 0x3FFF names fit, the last being 0xFFFE, which keeps the ids within 16 bits.
    if (names->size() >= 0x3FFF)
        return 0;
    names->push_back(lpString);
    return static_cast<UINT>(0xC000 + names->size() - 1);
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    qel::gui::EnsureToolkit();
    // g_timers has no lock and the toolkit's timers belong to the dispatcher's thread, so other
    // threads get 0.
    if (!IsUiThread())
        return 0;
    std::uint32_t windowId = 0;
    if (hWnd != nullptr) {
        WindowRecord* rec = Find(hWnd);
        if (rec == nullptr)
            return 0;
        windowId = rec->id;
    }
    uElapse = std::clamp<UINT>(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    Dispatcher* d = g_dispatcher.load();
    if (d == nullptr)
        return 0;
    Timer* existing = nullptr;
    for (Timer& t : g_timers) {
        // A window's timer is replaced when its id is used again, even id 0. Without a window, id
        // 0 asks for a new timer, and another value replaces a timer if it is one handed out
        // earlier.
        if (t.windowId == windowId && t.id == nIDEvent && (windowId != 0 || nIDEvent != 0)) {
            existing = &t;
            break;
        }
    }
    const Qt::TimerType type = uElapse < 1000 ? Qt::PreciseTimer : Qt::CoarseTimer;
    if (existing) {
        StopQtTimer(*existing);
        existing->qtId = d->startTimer(static_cast<int>(std::min<UINT>(uElapse, 0x7FFFFFFF)), type);
        existing->proc = lpTimerFunc;
        // A tick of the old interval that was not collected is dropped.
        existing->due = false;
        return windowId ? (nIDEvent ? nIDEvent : 1) : existing->id;
    }
    const UINT_PTR id = windowId ? nIDEvent : g_nextThreadTimer++;
    g_timers.push_back(Timer{windowId, id, lpTimerFunc, d->startTimer(static_cast<int>(uElapse), type), false});
    // 0 would mean failure, so a window timer with id 0 reports 1. Its stored id remains 0, and
    // that is what KillTimer compares.
    return windowId ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    const std::uint32_t windowId = hWnd ? IdOf(hWnd) : 0;
    for (auto it = g_timers.begin(); it != g_timers.end(); ++it) {
        if (it->windowId == windowId && it->id == uIDEvent) {
            StopQtTimer(*it);
            // The due mark goes with the entry, so a tick not yet taken produces no WM_TIMER after
            // this.
            g_timers.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

// ------------------------------------------------------------ toolkit start
namespace {
// Static because QApplication keeps a reference to argc and uses argv for as long as it lives.
int g_argc = 1;
char g_arg0[] = "qel";
char* g_argvDefault[] = {g_arg0, nullptr};
} // namespace

namespace qel::gui {

const char* PreferredDisplayPlatform(const char* qpaPlatform, const char* waylandDisplay, const char* x11Display)
{
    const auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
    // Picks "xcb" when both displays are offered and no platform was chosen: (null, "wayland-0",
    // ":0") gives "xcb", and without the last value the result is null, which leaves the choice to
    // the toolkit. Empty strings count as unset.
    if (set(qpaPlatform) || !set(waylandDisplay) || !set(x11Display))
        return nullptr;
    return "xcb";
}

void StartToolkit(int& argc, char** argv)
{
    if (QCoreApplication::instance() == nullptr) {
        // Must come before the QApplication is built, as it reads the variable while starting. An
        // application object that already exists is used as it is.
        if (const char* platform =
                PreferredDisplayPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY")))
            setenv("QT_QPA_PLATFORM", platform, 1);
        new QApplication(argc, argv);
    }
    StartDispatcher();
}

void EnsureToolkit()
{
    if (g_dispatcher.load() != nullptr)
        return;
    StartToolkit(g_argc, g_argvDefault);
}

void PumpPending()
{
    EnsureToolkit();
    for (int round = 0; round < 1000; ++round) {
        ProcessSentMessages();
        PollToolkit(false);
        bool any = false;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            if (msg.message == WM_QUIT) {
                // The quit was taken off by PeekMessage; it is put back so that the caller's own
                // loop ends too.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            any = true;
            ProcessMessage(msg);
        }
        // A round without messages means nothing is left. Otherwise another follows, since
        // handling may have given the toolkit new work, up to 1000 rounds.
        if (!any)
            return;
    }
}

BOOL PumpUntilImpl(BOOL (*done)(void*), void* context, DWORD timeoutMs)
{
    EnsureToolkit();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Pumping and testing come before the deadline check, so even a timeout of 0 gives the
        // condition one chance.
        PumpPending();
        if (done(context))
            return TRUE;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return FALSE;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // The empty timer ends the wait below if nothing else does, so the condition is tested
        // again within about 51 ms. With 20 ms left it is set to 21, the extra one making up for
        // the rounding down.
        QTimer::singleShot(static_cast<int>(std::min<long long>(left, 50)) + 1, [] {});
        PollToolkit(true);
    }
}

} // namespace qel::gui
