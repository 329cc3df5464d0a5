// The class library's worker threads: AfxBeginThread and CWinThread, over
// std::thread.
//
// The thread's handle (m_hThread) is signalled when the thread function has
// returned, so WaitForSingleObject on it waits for the end. With
// m_bAutoDelete set (the default) the CWinThread deletes itself, closing the
// handle, when the thread ends; a caller that wants to wait for the thread
// starts it with CREATE_SUSPENDED, clears m_bAutoDelete and then calls
// ResumeThread, and deletes the object itself afterwards. Deleting a
// CWinThread whose thread still runs closes the handle and leaves the thread
// running to its end.
//
// Priorities and stack sizes are accepted and not applied: the workers of
// this program need neither.
#pragma once

#include "Platform/Core/Sync.h"
#include "Platform/Core/WinTypes.h"

#include <memory>

using AFX_THREADPROC = UINT (*)(LPVOID);

#ifndef CREATE_SUSPENDED
#define CREATE_SUSPENDED 0x00000004u
#endif

#ifndef THREAD_PRIORITY_NORMAL
#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#endif

namespace qel {
class ThreadObject;
} // namespace qel

class CWinThread {
public:
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    virtual ~CWinThread();

    // Lets a thread made with CREATE_SUSPENDED run. Returns the suspend count
    // before the call (1 for a suspended thread, 0 for a running one).
    DWORD ResumeThread();

    operator HANDLE() const { return m_hThread; }

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;

private:
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD, LPSECURITY_ATTRIBUTES);
    CWinThread() = default;

    std::shared_ptr<qel::ThreadObject> m_state;
};

// Starts `proc(param)` on a new thread. The result's m_nThreadID is the new
// thread's GetCurrentThreadId. Null (with the last error set) when no thread
// can be started.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL,
    UINT stackSize = 0, DWORD createFlags = 0, LPSECURITY_ATTRIBUTES attributes = nullptr);
