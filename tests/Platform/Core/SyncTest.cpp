/*
 * Checks a Win32-style layer of events, handles, interlocked arithmetic, critical sections,
 * threads and named mutexes on a POSIX system. Tests start real threads or forked processes, hold
 * them at a known point with an event, a suspended start or a pipe, and then look at return values
 * and the last error. What must happen is polled for with a generous deadline; what must not
 * happen is checked after a short pause. The mutex tests redirect XDG_RUNTIME_DIR, which belongs
 * to the whole process, so their fixture puts it back after each test.
 */
#include "Platform/Core/NamedMutex.h"
#include "Platform/Core/Sync.h"
#include "Platform/Core/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The cast truncates, so 59.9 ms counts as 59, and a test that expects at least 60 fails on a wait
// that ends slightly early.
long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Polls `done` for up to five seconds.
template <typename F> bool Eventually(F done)
{
    // The condition is asked before the clock, so one that already holds returns true without a
    // sleep. `done` must not block for long itself, as the limit is checked between calls.
    const auto start = Clock::now();
    while (!done()) {
        if (MillisecondsSince(start) > 5000)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Events and waits

TEST(Event, WaitsByResetModeAndTimeOut)
{
    // `first` and `second` are the results of two waits in a row on the same handle, which tells a
    // wait that consumes the signal from one that leaves it. The zero timeouts make each wait a
    // plain poll.
    struct Case { const char* what; BOOL manual; BOOL initial; bool resetFirst; DWORD first; DWORD second; };
    const Case cases[] = {
        {"auto reset: the wait that is released resets it", FALSE, TRUE, false, WAIT_OBJECT_0, WAIT_TIMEOUT},
        {"manual reset stays set", TRUE, TRUE, false, WAIT_OBJECT_0, WAIT_OBJECT_0},
        {"not set: both time out", TRUE, FALSE, false, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {"ResetEvent clears a manual event", TRUE, TRUE, true, WAIT_TIMEOUT, WAIT_TIMEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HANDLE h = CreateEvent(nullptr, c.manual, c.initial, nullptr);
        ASSERT_NE(h, nullptr);
        if (c.resetFirst) {
            ASSERT_TRUE(ResetEvent(h));
        }
        EXPECT_EQ(WaitForSingleObject(h, 0), c.first);
        EXPECT_EQ(WaitForSingleObject(h, 0), c.second);
        EXPECT_TRUE(CloseHandle(h));
    }
}

TEST(Event, TimeOutWaitsTheTimeAndSetEndsTheWaitEarly)
{
    CEvent event(FALSE, TRUE);
    auto start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(event, 60), WAIT_TIMEOUT);
    EXPECT_GE(MillisecondsSince(start), 60);

    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        event.SetEvent();
    });
    start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(event, 10000), WAIT_OBJECT_0);
    EXPECT_LT(MillisecondsSince(start), 5000);
    setter.join();
    EXPECT_TRUE(event.Lock(0)) << "a manual event stays set after the wait";
    event.ResetEvent();
    EXPECT_FALSE(event.Lock(0));
}

// Waiters that are not yet waiting when the event is set still see it, so
// the counts below do not depend on timing.
TEST(Event, AutoResetReleasesExactlyOneWaiterPerSet)
{
    for (const BOOL manual : {FALSE, TRUE}) {
        SCOPED_TRACE(manual ? "manual reset" : "auto reset");
        constexpr int Waiters = 4;
        CEvent event(FALSE, manual);
        std::atomic<int> released{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < Waiters; ++i)
            threads.emplace_back([&] {
                if (WaitForSingleObject(event, 20000) == WAIT_OBJECT_0)
                    ++released;
            });

        event.SetEvent();
        const int wantAfterOne = manual ? Waiters : 1;
        EXPECT_TRUE(Eventually([&] { return released == wantAfterOne; }));
        // Reaching the expected count is not enough: a surplus waiter could still be on its way,
        // so the count is read again after a pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(released, wantAfterOne) << "more waiters went through than the sets allow";

        // Each further set waits for its waiter before the next one, because an auto-reset event
        // holds a single signal: two sets with no wait between them would release one thread. Auto
        // mode starts at i = 1 and sets three more times, for counts 2, 3 and 4; in manual mode
        // `released` is already 4 and the loop is skipped.
        for (int i = released; i < Waiters; ++i) {
            event.SetEvent();
            EXPECT_TRUE(Eventually([&] { return released == i + 1; }));
        }
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(released, Waiters);
        EXPECT_EQ(event.Lock(0), manual) << "the last waiter resets an auto event";
    }
}

TEST(Handle, ClosedAndUnknownHandlesFailCleanly)
{
    HANDLE h = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(h));

    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(CloseHandle(h)) << "a second close";
    EXPECT_FALSE(SetEvent(h));
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(INVALID_HANDLE_VALUE, 0), WAIT_FAILED);

    // Creating an event straight after the close is when an old value could most easily come back.
    // A stale handle must keep failing instead of reaching a newer object.
    HANDLE next = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_NE(next, h) << "handle values are not reused";
    CloseHandle(next);
    EXPECT_EQ(CreateEvent(nullptr, TRUE, TRUE, L"named"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
}

// A wait in progress keeps the object alive when another thread closes the
// handle; setting it through a surviving reference still releases the wait.
TEST(Handle, CloseDuringWaitDoesNotFreeTheObject)
{
    HANDLE h = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    // The lookup has to come before CloseHandle, since the closed handle no longer finds the
    // object and `object` is then used to signal it.
    const auto object = qel::LookupHandleAs<qel::EventObject>(h);
    ASSERT_TRUE(object);
    std::atomic<DWORD> result{WAIT_FAILED};
    std::thread waiter([&] { result = WaitForSingleObject(h, 10000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(CloseHandle(h));
    object->Set();
    waiter.join();
    // Both orders are accepted: a waiter that was blocked before the close gets WAIT_OBJECT_0, one
    // that starts after it gets WAIT_FAILED. A timeout would mean that the signal was lost.
    EXPECT_NE(result, WAIT_TIMEOUT);
}

// ---------------------------------------------------------------------------
// Interlocked arithmetic

TEST(Interlocked, ReturnValues)
{
    volatile LONG v = 5;
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&v, 10), 5);
    EXPECT_EQ(v, 15);
    EXPECT_EQ(InterlockedExchange(&v, -3), 15);
    EXPECT_EQ(v, -3);
    // The arguments are target, new value, expected value. The old value comes back in both cases,
    // so a caller learns whether the swap took place by comparing the result with what it
    // expected.
    EXPECT_EQ(InterlockedCompareExchange(&v, 7, 99), -3) << "no match: unchanged";
    EXPECT_EQ(v, -3);
    EXPECT_EQ(InterlockedCompareExchange(&v, 7, -3), -3) << "match: swapped";
    EXPECT_EQ(v, 7);

    // Plain signed overflow is undefined in C++, but the interlocked call must wrap: 2147483647
    // plus 1 gives -2147483648.
    volatile LONG top = INT_MAX;
    EXPECT_EQ(InterlockedIncrement(&top), INT_MIN) << "32-bit wrap";
}

TEST(Interlocked, NoUpdateIsLostAcrossThreads)
{
    // Each round adds 1 and 2 to `counter` and takes 1 away, a net 2, so it ends at 2 * 8 * 50000
    // = 800000. `casCounter` gains 1 a round and ends at 400000.
    constexpr int Threads = 8;
    constexpr int Rounds = 50000;
    volatile LONG counter = 0;
    volatile LONG casCounter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < Rounds; ++i) {
                InterlockedIncrement(&counter);
                InterlockedExchangeAdd(&counter, 2);
                InterlockedDecrement(&counter);
                for (;;) {
                    const LONG seen = InterlockedCompareExchange(&casCounter, 0, 0); // an atomic read
                    // If another thread changed the value since it was read, the result differs
                    // from `seen` and the loop reads again, so the increment is retried and not
                    // lost.
                    if (InterlockedCompareExchange(&casCounter, seen + 1, seen) == seen)
                        break;
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counter, 2 * Threads * Rounds);
    EXPECT_EQ(casCounter, Threads * Rounds);
}

// ---------------------------------------------------------------------------
// Critical sections

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads)
{
    CCriticalSection cs;
    ASSERT_TRUE(cs.Lock());
    ASSERT_TRUE(cs.Lock()) << "the holder takes it again";

    // The attempt needs a thread of its own because the section is recursive and the holder would
    // succeed at once. That thread also unlocks what it took, before the join makes `got` ready to
    // read.
    const auto tryFromOtherThread = [&cs](DWORD timeout) {
        BOOL got = FALSE;
        std::thread([&] {
            got = cs.Lock(timeout);
            if (got)
                cs.Unlock();
        }).join();
        return got;
    };
    EXPECT_FALSE(tryFromOtherThread(30));
    cs.Unlock();
    EXPECT_FALSE(tryFromOtherThread(30)) << "still held once";
    cs.Unlock();
    EXPECT_TRUE(tryFromOtherThread(30));
}

TEST(CriticalSection, SingleLockReleasesAtScopeEnd)
{
    CCriticalSection cs;
    {
        CSingleLock lock(&cs, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        // Were this call to raise the recursive count, the later Unlock, Lock and scope end would
        // leave the section held once, and the other thread below would fail to get it.
        EXPECT_TRUE(lock.Lock()) << "a second Lock of the same CSingleLock takes nothing more";
        EXPECT_TRUE(lock.Unlock());
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(lock.Lock());
    }
    BOOL freeElsewhere = FALSE;
    std::thread([&] {
        CSingleLock lock(&cs);
        freeElsewhere = lock.Lock(0);
    }).join();
    EXPECT_TRUE(freeElsewhere) << "the scope released it exactly once";

    CEvent event(FALSE, FALSE);
    CSingleLock onEvent(&event);
    EXPECT_FALSE(onEvent.Lock(10));
    event.SetEvent();
    EXPECT_TRUE(onEvent.Lock(10));
}

// `counter` is not atomic, so its total of 8 * 20000 = 160000 depends on the lock alone, both to
// exclude other threads and to make each write visible to the next one.
TEST(CriticalSection, GuardsAPlainCounter)
{
    CCriticalSection cs;
    long long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                CSingleLock lock(&cs, TRUE);
                ++counter;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counter, 8 * 20000);
}

// ---------------------------------------------------------------------------
// Thread and process ids

TEST(ThreadId, UniqueAmongLiveThreadsAndFitsTheWire)
{
    constexpr int Threads = 16;
    std::vector<std::atomic<DWORD>> ids(Threads);
    CEvent release(FALSE, TRUE);
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i)
        threads.emplace_back([&, i] {
            ids[static_cast<std::size_t>(i)] = GetCurrentThreadId();
            EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));
            // The system may give the id of an ended thread to a new one, so ids are sure to
            // differ only among threads that live at the same time.
            release.Lock(); // all alive at once
        });
    ASSERT_TRUE(Eventually([&] {
        for (const auto& id : ids)
            if (id == 0)
                return false;
        return true;
    }));
    release.SetEvent();
    for (std::thread& t : threads)
        t.join();
    std::vector<DWORD> all(ids.begin(), ids.end());
    all.push_back(GetCurrentThreadId());
    const std::set<DWORD> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), all.size());
    for (DWORD id : all)
        EXPECT_LE(id, static_cast<DWORD>(INT_MAX));
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
}

// fork copies the parent's memory, including an id cached there. Asking for the parent's id first
// means that a stale copy in the child would show up as a mismatch with gettid.
TEST(ThreadId, ForkedChildHasItsOwnId)
{
    const DWORD parent = GetCurrentThreadId();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const DWORD id = GetCurrentThreadId();
        const char ok = id == static_cast<DWORD>(gettid()) && id != parent ? 'y' : 'n';
        (void)!write(fds[1], &ok, 1);
        // _exit ends the child without returning into the test runner and without running exit
        // handlers or flushing stdio buffers inherited from the parent.
        _exit(0);
    }
    char got = 0;
    EXPECT_EQ(read(fds[0], &got, 1), 1);
    EXPECT_EQ(got, 'y');
    waitpid(pid, nullptr, 0);
    close(fds[0]);
    close(fds[1]);
}

// ---------------------------------------------------------------------------
// Worker threads

namespace {

// Shared between a test and its worker. It lives on the test's stack, so the test must not return
// before the worker has set `done` or has been seen to end.
struct WorkerArgs {
    CEvent go{FALSE, TRUE};
    std::atomic<bool> ran{false};
    std::atomic<DWORD> idInside{0};
    std::atomic<bool> done{false}; // the worker's last touch of these
};

// Stores its id before it sets `ran`, so a test that has seen `ran` can read `idInside`. It then
// blocks on `go`, which keeps the thread alive for as long as the test needs.
UINT Worker(LPVOID p)
{
    auto* args = static_cast<WorkerArgs*>(p);
    args->idInside = GetCurrentThreadId();
    args->ran = true;
    args->go.Lock();
    args->done = true;
    return 7;
}

} // namespace

TEST(WinThread, SuspendedThreadRunsOnResumeAndCanBeWaitedFor)
{
    WorkerArgs args;
    // The suspended start gives the test time to clear m_bAutoDelete before the thread can end and
    // delete its own object.
    CWinThread* thread = AfxBeginThread(Worker, &args, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    EXPECT_NE(thread->m_nThreadID, 0u) << "the id is known before the thread runs";
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(args.ran) << "a suspended thread waits for ResumeThread";

    // ResumeThread returns the suspend count from before the call: 1 for the thread held at its
    // start, then 0 once it runs.
    EXPECT_EQ(thread->ResumeThread(), 1u);
    EXPECT_TRUE(Eventually([&] { return args.ran.load(); }));
    EXPECT_EQ(args.idInside, thread->m_nThreadID);
    EXPECT_EQ(thread->ResumeThread(), 0u) << "not suspended any more";
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 20), WAIT_TIMEOUT) << "still running";

    args.go.SetEvent();
    EXPECT_EQ(WaitForSingleObject(*thread, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 0), WAIT_OBJECT_0) << "an ended thread stays signalled";
    delete thread;
}

TEST(WinThread, AutoDeleteClosesTheHandleWhenTheThreadEnds)
{
    WorkerArgs args;
    args.go.SetEvent();
    // A thread started running may delete its object at once: the handle
    // is read while it is still held back.
    CWinThread* thread = AfxBeginThread(Worker, &args, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    const HANDLE handle = thread->m_hThread;
    thread->ResumeThread();
    // WAIT_FAILED means that the handle no longer exists. WAIT_TIMEOUT while the thread runs and
    // WAIT_OBJECT_0 between its end and the close both count as not yet, and the poll goes on.
    EXPECT_TRUE(Eventually([&] { return WaitForSingleObject(handle, 10) == WAIT_FAILED; }));
    EXPECT_TRUE(args.ran);
}

// Deleting the object of a running thread leaves the thread running to its
// end; under the sanitizers this shows the thread never touches the object.
TEST(WinThread, DeletingTheObjectOfARunningThreadIsSafe)
{
    WorkerArgs args;
    CWinThread* thread = AfxBeginThread(Worker, &args, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    const HANDLE handle = thread->m_hThread;
    delete thread;
    // The worker is still blocked on `go`, so the failure comes from the closed handle and not
    // from the end of the thread.
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
    args.go.SetEvent();
    EXPECT_TRUE(Eventually([&] { return args.done.load(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST(WinThread, RefusesANullProcedure)
{
    EXPECT_EQ(AfxBeginThread(nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// ---------------------------------------------------------------------------
// Named mutexes

namespace {

// Each test gets a private runtime folder of its own, so that nothing here
// meets a running program's names or another test's.
class NamedMutexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Kept apart from the text, so that a variable that was set but empty is restored as empty
        // and an unset one is unset again.
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // array.
        char pattern[] = "/tmp/qel-sync-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_runtime = pattern;
        setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadOld)
            setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_runtime, ignored);
    }
    std::string Folder() const { return m_runtime + "/qel"; }

    std::string m_runtime;
    std::string m_old;
    bool m_hadOld = false;
};

// A forked child that creates the mutex and then waits to be killed. The
// byte it reports: 'S' it took the name, 'E' the name was taken, 'F' failure.
pid_t StartHolder(const wchar_t* name, char& report)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        HANDLE h = CreateMutex(nullptr, FALSE, name);
        // A valid handle does not say who came first, so the last error decides between 'S' and
        // 'E'. It is read before another call can change it.
        const char c = !h ? 'F' : GetLastError() == ERROR_SUCCESS ? 'S' : 'E';
        (void)!write(fds[1], &c, 1);
        for (;;)
            pause();
    }
    // With the parent's copy of the write end closed, a child that dies before it reports ends the
    // read with 0 bytes instead of blocking it, and `report` stays 0.
    close(fds[1]);
    report = 0;
    if (pid > 0 && read(fds[0], &report, 1) != 1)
        report = 0;
    close(fds[0]);
    return pid;
}

} // namespace

TEST_F(NamedMutexTest, SecondCreateInTheProcessSeesItAndTheLastCloseFreesIt)
{
    const wchar_t* name = L"QelManager-Base";
    EXPECT_FALSE(IsNamedMutexHeld(name));
    EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, name), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    HANDLE first = CreateMutex(nullptr, FALSE, name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // An existing name is no failure: the caller gets a working handle, and the last error is what
    // says that it was not the first.
    HANDLE second = CreateMutex(nullptr, FALSE, name);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(IsNamedMutexHeld(name));
    EXPECT_TRUE(ReleaseMutex(first));
    EXPECT_TRUE(IsNamedMutexHeld(name)) << "ReleaseMutex leaves the object, and so the name";

    EXPECT_TRUE(CloseHandle(first));
    EXPECT_TRUE(IsNamedMutexHeld(name)) << "the second handle keeps it";
    EXPECT_TRUE(CloseHandle(second));
    EXPECT_FALSE(IsNamedMutexHeld(name));

    HANDLE again = CreateMutex(nullptr, FALSE, name);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(again);
}

TEST_F(NamedMutexTest, HeldByAChildUntilTheChildIsKilled)
{
    const wchar_t* name = L"Velmora DDE Server";
    char report = 0;
    const pid_t child = StartHolder(name, report);
    ASSERT_GT(child, 0);
    ASSERT_EQ(report, 'S');

    EXPECT_TRUE(IsNamedMutexHeld(name));
    HANDLE opened = OpenMutex(SYNCHRONIZE, FALSE, name);
    EXPECT_NE(opened, nullptr);
    CloseHandle(opened);
    HANDLE mine = CreateMutex(nullptr, FALSE, name);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(ReleaseMutex(mine));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    CloseHandle(mine);
    EXPECT_TRUE(IsNamedMutexHeld(name)) << "closing a handle that does not hold the name frees nothing";

    // SIGKILL gives the child no chance to clean up, so the name must come free through the end of
    // the process alone. waitpid keeps the next check from racing with that end.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    EXPECT_FALSE(IsNamedMutexHeld(name));
    mine = CreateMutex(nullptr, FALSE, name);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));

    // And the other way round: a child now finds the parent's.
    const pid_t second = StartHolder(name, report);
    ASSERT_GT(second, 0);
    EXPECT_EQ(report, 'E');
    kill(second, SIGKILL);
    waitpid(second, nullptr, 0);
    CloseHandle(mine);
}

// Both queries run in this process first. Had either kept a hold on the name, the child would
// report 'E' instead of 'S'.
TEST_F(NamedMutexTest, AskingDoesNotTakeTheName)
{
    const wchar_t* name = L"VelmoraTrader-Chart";
    EXPECT_FALSE(IsNamedMutexHeld(name));
    EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, name), nullptr);
    char report = 0;
    const pid_t child = StartHolder(name, report);
    ASSERT_GT(child, 0);
    EXPECT_EQ(report, 'S');
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST_F(NamedMutexTest, NamesStayInsideThePrivateFolder)
{
    struct Case { const char* what; const wchar_t* name; };
    const Case cases[] = {
        {"parent folder", L"../escape"},
        {"separator", L"a/b"},
        {"dot dot", L".."},
        {"dot", L"."},
        {"backslash", L"Local\\Name"},
        {"space", L"a b"},
        {"underscore that a space must not become", L"a_b"},
        {"percent that an encoding must not meet", L"a%20b"},
        {"non-ASCII", L"Mutex\u00e9\u4e2d"},
    };
    // The handles stay open together, so two names that shared one file would give
    // ERROR_ALREADY_EXISTS for the second.
    std::vector<HANDLE> handles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HANDLE h = CreateMutex(nullptr, FALSE, c.name);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "distinct names, distinct files";
        handles.push_back(h);
    }
    EXPECT_FALSE(std::filesystem::exists(m_runtime + "/escape"));
    EXPECT_FALSE(std::filesystem::exists(m_runtime + "/a"));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        ++files;
        EXPECT_TRUE(entry.is_regular_file());
        EXPECT_EQ(entry.path().filename().string().rfind("mutex-", 0), 0u) << entry.path();
        struct stat st {};
        ASSERT_EQ(stat(entry.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << entry.path();
    }
    EXPECT_EQ(files, std::size(cases));
    struct stat folder {};
    ASSERT_EQ(stat(Folder().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    for (HANDLE h : handles)
        CloseHandle(h);

    struct Bad { const char* what; const wchar_t* name; DWORD error; };
    // Held in a variable because `bad` keeps the bare pointer from c_str. Common Linux file
    // systems allow 255 bytes for one file name, fewer than these 300.
    const std::wstring tooLong(300, L'x');
    const Bad bad[] = {
        {"no name", nullptr, ERROR_INVALID_PARAMETER},
        {"empty name", L"", ERROR_INVALID_PARAMETER},
        {"too long", tooLong.c_str(), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(CreateMutex(nullptr, FALSE, b.name), nullptr);
        EXPECT_EQ(GetLastError(), b.error);
    }
}

TEST_F(NamedMutexTest, RuntimeFolderOpenToOthersIsNotUsed)
{
    // A runtime folder that others may write to could hold planted files;
    // the names then live in the /tmp fallback instead. That folder is the
    // user's own, shared with every program of the user (a running Manager,
    // another test run), so the name is this process's alone.
    ASSERT_EQ(chmod(m_runtime.c_str(), 0777), 0);
    const std::string name = "qel-sync-test-open-folder-" + std::to_string(getpid());
    HANDLE h = CreateMutex(nullptr, FALSE, std::wstring(name.begin(), name.end()).c_str());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    // The path carries the effective user id, which keeps users apart. Letters, digits and hyphens
    // reach the file name unchanged, so it can be spelled out here.
    const std::string fallback = "/tmp/qel-" + std::to_string(geteuid()) + "/mutex-" + name;
    EXPECT_TRUE(std::filesystem::exists(fallback));
    CloseHandle(h);
    // The error code overload does not throw, so a file that is already gone does no harm.
    std::error_code ignored;
    std::filesystem::remove(fallback, ignored);
}
