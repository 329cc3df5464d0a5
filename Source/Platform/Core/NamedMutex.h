// Named mutexes between the processes of one user, for "one instance" checks.
//
// A name is taken by the first process that creates a mutex of that name and
// stays taken until that process closes its last handle of it, or dies: the
// name is an open-file-description lock on a file in the user's private
// runtime folder ($XDG_RUNTIME_DIR/qel, else /tmp/qel-<uid>), which the
// system drops with the process. A later CreateMutex of a taken name, in any
// process of the user, returns a handle with GetLastError() ==
// ERROR_ALREADY_EXISTS; that handle does not hold the name.
//
// Only existence is modelled, which is what the callers test: ownership by
// a thread and waiting for the mutex are not (WaitForSingleObject on it
// fails). Names are case-sensitive; any character may appear in one, and
// none can reach a file outside the folder.
#pragma once

#include <string>

#include "Platform/Core/Sync.h"
#include "Platform/Core/WinTypes.h"

#ifndef SYNCHRONIZE
#define SYNCHRONIZE 0x00100000u
#endif
#ifndef MUTEX_ALL_ACCESS
#define MUTEX_ALL_ACCESS 0x001F0001u
#endif
#ifndef ERROR_NOT_OWNER
#define ERROR_NOT_OWNER 288L
#endif

// Creates or opens the named mutex. The last error is ERROR_SUCCESS when this
// call took the name, ERROR_ALREADY_EXISTS when it was taken already (by
// this process or another). Null, with the error, when the folder or the
// file cannot be used. Unnamed mutexes are not supported (null,
// ERROR_INVALID_PARAMETER). `initialOwner` is not modelled.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCTSTR name);

// A handle to the named mutex when some process has taken the name, else null
// with ERROR_FILE_NOT_FOUND. Never takes the name.
HANDLE OpenMutex(DWORD desiredAccess, BOOL inheritHandle, LPCTSTR name);

// TRUE for a handle that holds its name; the name stays taken until the
// handle is closed, as the object lives on while a handle names it. FALSE
// with ERROR_NOT_OWNER for a handle that does not hold it.
BOOL ReleaseMutex(HANDLE mutex);

// Whether a process (this one included) has taken the name; never takes it.
bool IsNamedMutexHeld(LPCTSTR name);

// The lock file that stands for the named mutex (in the user's private
// runtime folder); empty, with the last error, when there is none.
std::string NamedMutexFilePath(LPCTSTR name);
