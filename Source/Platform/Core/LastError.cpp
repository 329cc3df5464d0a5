/*
 * Keeps one error code per thread and turns POSIX errno values into Windows codes, so that a
 * failing call can translate, store and return FALSE in one step.
 */
#include "Platform/Core/LastError.h"

#include <cerrno>

namespace {

// Starts as ERROR_SUCCESS in every new thread; a failure in one thread is not seen by another.
thread_local DWORD t_lastError = ERROR_SUCCESS;

} // namespace

// Reading does not reset the code: it stays until the thread's next SetLastError.
DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

namespace qel {

DWORD ErrnoToWinError(int err)
{
    switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ESPIPE: return ERROR_SEEK;
    // On Linux EAGAIN has the same value, so it lands here too and a separate case for it would
    // not compile.
    case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EBUSY: return ERROR_BUSY;
    case EIO: return ERROR_IO_DEVICE;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    // An errno value not listed still gives a non-zero code, so it cannot pass for success.
    default: return ERROR_INVALID_FUNCTION;
    }
}

BOOL FailWithErrno(int err)
{
    // Uses only the argument and never reads errno; an `err` of 0 stores ERROR_SUCCESS yet still
    // returns FALSE.
    SetLastError(ErrnoToWinError(err));
    return FALSE;
}

} // namespace qel
