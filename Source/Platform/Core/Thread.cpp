#include "Platform/Core/Thread.h"

#include <system_error>
#include <thread>

namespace qel {

// A thread's shared state: the handle's object (signalled at the end), the
// start hand-shake and the suspend gate. The thread, its CWinThread and any
// wait in progress each hold it, so none of them outlives it.
class ThreadObject : public EventObject {
public:
    explicit ThreadObject(bool suspended) : EventObject(true, false), m_suspendCount(suspended ? 1 : 0) {}

    static void Run(const std::shared_ptr<ThreadObject>& self, AFX_THREADPROC proc, LPVOID param);
    void WaitStarted();
    DWORD Resume();
    void Forget(CWinThread* owner);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    DWORD m_suspendCount;
    // Null once the CWinThread is gone.
    CWinThread* m_owner = nullptr;

    friend CWinThread* ::AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD, LPSECURITY_ATTRIBUTES);
};

void ThreadObject::Run(const std::shared_ptr<ThreadObject>& self, AFX_THREADPROC proc, LPVOID param)
{
    {
        std::unique_lock<std::mutex> lock(self->m_mutex);
        // The creator is still waiting for this, so the owner exists.
        self->m_owner->m_nThreadID = GetCurrentThreadId();
        self->m_started = true;
        self->m_changed.notify_all();
        self->m_changed.wait(lock, [&] { return self->m_suspendCount == 0; });
    }

    proc(param);

    CWinThread* autoDelete = nullptr;
    {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        if (self->m_owner && self->m_owner->m_bAutoDelete) {
            autoDelete = self->m_owner;
            self->m_owner = nullptr;
        }
    }
    delete autoDelete;
    self->Set();
}

void ThreadObject::WaitStarted()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_started; });
}

DWORD ThreadObject::Resume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const DWORD before = m_suspendCount;
    if (m_suspendCount > 0 && --m_suspendCount == 0)
        m_changed.notify_all();
    return before;
}

void ThreadObject::Forget(CWinThread* owner)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_owner == owner)
        m_owner = nullptr;
}

} // namespace qel

CWinThread::~CWinThread()
{
    if (m_state)
        m_state->Forget(this);
    if (m_hThread)
        CloseHandle(m_hThread);
}

DWORD CWinThread::ResumeThread()
{
    if (!m_state) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    return m_state->Resume();
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int, UINT, DWORD createFlags, LPSECURITY_ATTRIBUTES)
{
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    CWinThread* thread = nullptr;
    std::shared_ptr<qel::ThreadObject> state;
    try {
        thread = new CWinThread;
        state = std::make_shared<qel::ThreadObject>((createFlags & CREATE_SUSPENDED) != 0);
    } catch (const std::bad_alloc&) {
        delete thread;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    state->m_owner = thread;
    thread->m_state = state;
    thread->m_hThread = qel::RegisterHandle(state);
    if (!thread->m_hThread) {
        delete thread;
        return nullptr;
    }
    try {
        std::thread(&qel::ThreadObject::Run, state, proc, param).detach();
    } catch (const std::system_error&) {
        delete thread;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY); // out of threads or memory
        return nullptr;
    }
    // Once started the thread may end and delete its object at any moment;
    // nothing here touches it after this.
    state->WaitStarted();
    return thread;
}
