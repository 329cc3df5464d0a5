/*
 * Reads and writes whole files through descriptors, replaces files by way of a temporary one and
 * holds exclusive locks, with 0 or an errno as the result. A replacement has a fixed order: Create
 * opens the temporary file and keeps its descriptor and path, the caller writes through the
 * descriptor, and Commit syncs, closes and renames. Commit and Discard leave both fields empty, so
 * the object can be used again. A descriptor of -1 means that nothing is held.
 */
#include "Platform/Core/PosixFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qel::detail {

namespace {

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace

int WriteAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // No progress with bytes still to write would otherwise loop for ever.
        if (n == 0) return EIO;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Appends to out, and what was read before an error stays there.
int ReadAll(int fd, std::string& out)
{
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        out.append(chunk, static_cast<std::size_t>(n));
    }
}

int ReadWholeFile(const std::string& path, std::string& out, struct stat& st)
{
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (err == 0 && S_ISDIR(st.st_mode)) err = EISDIR;
    if (err == 0) {
        // The size only saves reallocations. Reading goes on to the real end, since a file may
        // grow or, as under /proc, report size 0.
        if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
        err = ReadAll(fd, out);
    }
    ::close(fd);
    return err;
}

std::string ResolveForReplace(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path; // a dangling link: replace the link itself
    std::string resolved(real);
    std::free(real);
    return resolved;
}

int TempFile::Create(const std::string& target)
{
    // A temporary file left from an earlier Create is closed and deleted first.
    Discard();
    static std::atomic<unsigned> counter{0};
    // The temporary file sits beside the target because rename works only within one file system.
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto tick = static_cast<unsigned long long>(
            std::chrono::steady_clock::now().time_since_epoch().count());
        char suffix[64];
        // The process number separates processes, the counter separates calls within one, and the
        // clock helps against leftovers of an earlier process with the same number. "a.ini" may
        // become "a.ini.~4711.0.5f3a2c".
        std::snprintf(suffix, sizeof suffix, ".~%d.%u.%llx", static_cast<int>(::getpid()),
                      counter.fetch_add(1), tick & 0xFFFFFFull);
        std::string candidate = folder + "/" + base + suffix;
        // 0666 so that the umask decides, as for any new file.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // A replacement keeps the permissions of the file it replaces.
            struct stat st;
            if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
            m_fd = fd;
            m_path = std::move(candidate);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int TempFile::Commit(const std::string& target, bool noReplace)
{
    if (m_fd < 0) return EBADF;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    int err = ::fsync(m_fd) == 0 ? 0 : errno;
    if (::close(m_fd) != 0 && err == 0) err = errno;
    // Cleared even when close failed, so that Discard does not close the same number again.
    m_fd = -1;
    if (err == 0) {
        if (noReplace)
            err = RenameNoReplace(m_path, target);
        else
            err = std::rename(m_path.c_str(), target.c_str()) == 0 ? 0 : errno;
    }
    // After a failure the temporary file goes and the target is not replaced.
    if (err != 0) ::unlink(m_path.c_str());
    m_path.clear();
    return err;
}

void TempFile::Discard()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_path.empty()) ::unlink(m_path.c_str());
    m_path.clear();
}

int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Other errors, EEXIST among them, are final; only these two mean that the flag is not
    // supported.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a hard link fails on an existing
    // target just as well, then the old name goes.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

FileLock::~FileLock()
{
    if (m_fd >= 0) ::close(m_fd); // closing releases the flock
}

int FileLock::Acquire(const std::string& lockPath)
{
    // A lock already held is kept, and lockPath is then ignored.
    if (m_fd >= 0) return 0;
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    // Waits until the present holder lets go; a signal only restarts the wait.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd);
        return err;
    }
    // Stored only once the lock is held, so a descriptor in m_fd means a lock.
    m_fd = fd;
    return 0;
}

} // namespace qel::detail
