// Windows-shaped synchronisation: kernel-object handles, events, critical
// sections, waits, interlocked arithmetic and thread and process ids.
//
// A HANDLE names a kernel object in a process-wide table. Handle values are
// never reused, so a wait or close on a handle that was already closed fails
// cleanly (WAIT_FAILED, ERROR_INVALID_HANDLE) instead of touching a freed
// object. An object lives while a handle names it or a wait on it is in
// progress. Other parts of the platform add their own kinds of object by
// deriving from qel::KernelObject.
#pragma once

#include "Platform/Core/LastError.h"
#include "Platform/Core/WinTypes.h"

#include <condition_variable>
#include <memory>
#include <mutex>

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using PSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

#ifndef WAIT_OBJECT_0
#define WAIT_OBJECT_0 0x00000000u
#endif
#ifndef WAIT_ABANDONED
#define WAIT_ABANDONED 0x00000080u
#endif
#ifndef WAIT_TIMEOUT
#define WAIT_TIMEOUT 0x00000102u
#endif
#ifndef WAIT_FAILED
#define WAIT_FAILED 0xFFFFFFFFu
#endif

namespace qel {

// A waitable object behind a HANDLE.
class KernelObject {
public:
    virtual ~KernelObject();
    // Waits at most `milliseconds` (INFINITE: without limit) for the object
    // to be signalled: WAIT_OBJECT_0 or WAIT_TIMEOUT. Objects that cannot be
    // waited on give WAIT_FAILED with ERROR_INVALID_HANDLE.
    virtual DWORD Wait(DWORD milliseconds);
};

// Enters an object in the handle table and returns its new handle; null
// (with ERROR_NOT_ENOUGH_MEMORY) when it cannot be entered.
HANDLE RegisterHandle(std::shared_ptr<KernelObject> object);
// The object a handle names, or null for a handle that is not open.
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
template <typename T> std::shared_ptr<T> LookupHandleAs(HANDLE handle)
{
    return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

// The state of an event, shared by CEvent and the handle functions.
class EventObject : public KernelObject {
public:
    EventObject(bool manualReset, bool initialState) : m_manualReset(manualReset), m_signalled(initialState) {}
    DWORD Wait(DWORD milliseconds) override;
    void Set();
    void Reset();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const bool m_manualReset;
    bool m_signalled;
};

} // namespace qel

// Closes a handle of any kind; FALSE with ERROR_INVALID_HANDLE when it is not
// open. The object goes when its last handle is closed and no wait on it is
// in progress.
BOOL CloseHandle(HANDLE handle);

// WAIT_OBJECT_0 when the object is signalled within the time, else
// WAIT_TIMEOUT; WAIT_FAILED for a handle that is not open. An auto-reset
// event is reset by the wait that it releases. A thread is signalled when it
// has ended.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Events by handle. Names are not supported: a named event would have to be
// shared with other processes, which nothing here needs; a name gives null
// with ERROR_NOT_SUPPORTED.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCTSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// The class library's synchronisation objects.
class CSyncObject {
public:
    CSyncObject() = default;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;
    virtual ~CSyncObject();

    virtual BOOL Lock(DWORD timeout = INFINITE) = 0;
    virtual BOOL Unlock() = 0;

    operator HANDLE() const { return m_hObject; }
    HANDLE m_hObject = nullptr;
};

// A recursive lock within the process: the thread that holds it may take it
// again and must release it as often. A Lock with a time-out other than
// INFINITE fails when the lock is not free within that time.
class CCriticalSection : public CSyncObject {
public:
    CCriticalSection() = default;
    BOOL Lock(DWORD timeout = INFINITE) override;
    BOOL Unlock() override;

private:
    std::recursive_timed_mutex m_mutex;
};

// An event: set, it releases every waiter (manual reset) or exactly one
// waiter, which resets it (auto reset). Lock waits for it; Unlock does
// nothing.
class CEvent : public CSyncObject {
public:
    explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE);
    ~CEvent() override;

    BOOL SetEvent();
    BOOL ResetEvent();
    BOOL Lock(DWORD timeout = INFINITE) override;
    BOOL Unlock() override { return TRUE; }

private:
    std::shared_ptr<qel::EventObject> m_event;
};

// Holds a CSyncObject for a scope: the destructor releases what Lock took.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock();

    BOOL Lock(DWORD timeout = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return m_locked; }

private:
    CSyncObject* m_object;
    BOOL m_locked = FALSE;
};

// Interlocked arithmetic on 32-bit values, full barriers. Increment,
// Decrement return the new value; Exchange, ExchangeAdd and CompareExchange
// return the value before.
inline LONG InterlockedIncrement(volatile LONG* target)
{
    return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedDecrement(volatile LONG* target)
{
    return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchange(volatile LONG* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchangeAdd(volatile LONG* target, LONG value)
{
    return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand)
{
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}

// The kernel's id of the calling thread: unique among the live threads of
// the system, and below 2^31, so it travels as the protocol's signed 32-bit
// thread id. Ids of ended threads may come back.
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
