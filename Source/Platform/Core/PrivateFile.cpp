/*
 * Makes files in a folder checked to be the user's own and keeps their paths in one list guarded
 * by a mutex. Creation checks the folder again on each call, writes the bytes, and lists the path
 * only once the file is complete. Removal empties that list, whether called directly or by the
 * exit handler that the first successful creation registers.
 */
#include "Platform/Core/PrivateFile.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/LastError.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PosixFile.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex g_mutex;
std::vector<std::string>& Made()
{
    // Never deleted, so the list is still there when the exit handler runs.
    static auto* made = new std::vector<std::string>;
    return *made;
}

// The folder, made 0700 when missing; refused when it is not a directory of
// ours (a link, another user's) and narrowed when it is ours but wider.
std::string EnsureFolder()
{
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        folder = std::string(runtime) + "/qel";
    } else {
        const char* tmp = std::getenv("TMPDIR");
        // With no usable XDG_RUNTIME_DIR or TMPDIR, user id 1000 gets "/tmp/qel-1000"; a relative
        // TMPDIR is ignored.
        folder = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/qel-" + std::to_string(getuid());
    }
    // An existing entry passes here and is judged by the checks below.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    struct stat st {};
    // lstat, since stat would follow a link and describe its target.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return std::string();
    // Mode 0755 leaves 055 under the mask and is narrowed; 0700 leaves 0.
    if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
        return std::string();
    return folder;
}

void RemoveAtExit() { qel::RemovePrivateFiles(); }

} // namespace

namespace qel {

CString PrivateFileFolder()
{
    const std::string folder = EnsureFolder();
    return folder.empty() ? CString() : FromNativePath(folder);
}

CString CreatePrivateFile(LPCTSTR prefix, const std::string& bytes)
{
    const std::string folder = EnsureFolder();
    if (folder.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return CString();
    }
    std::string path = folder + "/" + WideToUtf8(prefix != nullptr ? prefix : L"") + "XXXXXX.tmp";
    // mkstemps makes the file new, with O_EXCL, mode 0600.
    const int fd = mkstemps(path.data(), 4);
    if (fd < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return CString();
    }
    const int written = detail::WriteAll(fd, bytes.data(), bytes.size());
    // close comes first in the test so that the descriptor is released even after a failed write.
    if (close(fd) != 0 || written != 0) {
        unlink(path.c_str());
        SetLastError(ERROR_WRITE_FAULT);
        return CString();
    }
    {
        std::lock_guard lock(g_mutex);
        // The static's initializer runs once, so the handler is registered a single time.
        static const bool registered = (std::atexit(&RemoveAtExit), true);
        (void)registered;
        Made().push_back(path);
    }
    return FromNativePath(path);
}

void RemovePrivateFiles()
{
    std::vector<std::string> made;
    {
        std::lock_guard lock(g_mutex);
        // The swap leaves the shared list empty, so a second call does not unlink the same paths
        // again, and the unlinking happens outside the lock.
        made.swap(Made());
    }
    for (const std::string& path : made)
        unlink(path.c_str());
}

} // namespace qel
