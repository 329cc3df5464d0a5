#include "Platform/Core/Sync.h"

#include <chrono>
#include <pthread.h>
#include <unistd.h>
#include <unordered_map>

namespace {

// The handle table. Handles count up from 4 in steps of 4, as the system's
// do; a 64-bit count never wraps, so a value is never handed out twice.
struct HandleTable {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<qel::KernelObject>> objects;
    std::uintptr_t next = 4;
};

HandleTable& Handles()
{
    // Never destroyed: threads still running while the process exits may
    // close their handles after static destructors have run.
    static HandleTable* table = new HandleTable;
    return *table;
}

// Ids are cached per thread. A forked child's thread has a new id, so the
// child forgets the one it inherited.
thread_local DWORD t_threadId = 0;

[[maybe_unused]] const int g_forkHandler = pthread_atfork(nullptr, nullptr, [] { t_threadId = 0; });

// Waits on `cv` until `flag` is set or the time is up; true when it is set.
bool WaitForFlag(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, DWORD milliseconds, const bool& flag)
{
    const auto ready = [&flag] { return flag; };
    if (milliseconds == INFINITE) {
        cv.wait(lock, ready);
        return true;
    }
    return cv.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
}

} // namespace

namespace qel {

KernelObject::~KernelObject() = default;

DWORD KernelObject::Wait(DWORD)
{
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object)
{
    if (!object) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HandleTable& table = Handles();
    try {
        std::lock_guard<std::mutex> lock(table.mutex);
        const std::uintptr_t value = table.next;
        table.objects.emplace(value, std::move(object));
        table.next += 4;
        return reinterpret_cast<HANDLE>(value);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle)
{
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == table.objects.end() ? nullptr : it->second;
}

DWORD EventObject::Wait(DWORD milliseconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!WaitForFlag(m_changed, lock, milliseconds, m_signalled))
        return WAIT_TIMEOUT;
    if (!m_manualReset)
        m_signalled = false;
    return WAIT_OBJECT_0;
}

void EventObject::Set()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_signalled = true;
    // An auto-reset event lets one waiter through; the one woken resets it,
    // and any other sees it reset when it gets the lock.
    if (m_manualReset)
        m_changed.notify_all();
    else
        m_changed.notify_one();
}

void EventObject::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_signalled = false;
}

} // namespace qel

BOOL CloseHandle(HANDLE handle)
{
    std::shared_ptr<qel::KernelObject> object;
    {
        HandleTable& table = Handles();
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto it = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == table.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        object = std::move(it->second);
        table.objects.erase(it);
    }
    // The object may go here, outside the table's lock: its destructor may
    // close handles of its own.
    object.reset();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    const std::shared_ptr<qel::KernelObject> object = qel::LookupHandle(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return object->Wait(milliseconds);
}

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCTSTR name)
{
    if (name && *name) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    try {
        return qel::RegisterHandle(std::make_shared<qel::EventObject>(manualReset != FALSE, initialState != FALSE));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

namespace {

BOOL OnEvent(HANDLE event, void (qel::EventObject::*operation)())
{
    const auto object = qel::LookupHandleAs<qel::EventObject>(event);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    ((*object).*operation)();
    return TRUE;
}

} // namespace

BOOL SetEvent(HANDLE event)
{
    return OnEvent(event, &qel::EventObject::Set);
}

BOOL ResetEvent(HANDLE event)
{
    return OnEvent(event, &qel::EventObject::Reset);
}

CSyncObject::~CSyncObject() = default;

BOOL CCriticalSection::Lock(DWORD timeout)
{
    if (timeout == INFINITE) {
        m_mutex.lock();
        return TRUE;
    }
    return m_mutex.try_lock_for(std::chrono::milliseconds(timeout)) ? TRUE : FALSE;
}

BOOL CCriticalSection::Unlock()
{
    m_mutex.unlock();
    return TRUE;
}

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset)
    : m_event(std::make_shared<qel::EventObject>(manualReset != FALSE, initiallyOwn != FALSE))
{
    m_hObject = qel::RegisterHandle(m_event);
    if (!m_hObject)
        throw std::bad_alloc();
}

CEvent::~CEvent()
{
    CloseHandle(m_hObject);
}

BOOL CEvent::SetEvent()
{
    m_event->Set();
    return TRUE;
}

BOOL CEvent::ResetEvent()
{
    m_event->Reset();
    return TRUE;
}

BOOL CEvent::Lock(DWORD timeout)
{
    return m_event->Wait(timeout) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_object(object)
{
    if (initialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD timeout)
{
    if (!m_object)
        return FALSE;
    if (m_locked)
        return TRUE;
    m_locked = m_object->Lock(timeout);
    return m_locked;
}

BOOL CSingleLock::Unlock()
{
    if (m_object && m_locked)
        m_locked = !m_object->Unlock();
    return !m_locked;
}

DWORD GetCurrentThreadId()
{
    if (t_threadId == 0)
        t_threadId = static_cast<DWORD>(gettid());
    return t_threadId;
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}
