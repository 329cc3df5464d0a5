#include "Platform/Core/NamedMutex.h"

#include "Platform/Core/Convert.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

// Longest encoded name; keeps the file name well below the system's limit.
constexpr std::size_t MaxEncodedName = 200;

// The names this process holds: one open lock file per name, shared by all
// of the process's handles of that name. Counted under the mutex, so that a
// name is either held here or its file is closed, never half of each.
struct HeldNames {
    struct Entry {
        int fd;
        int handles;
    };
    std::mutex mutex;
    std::unordered_map<std::string, Entry> byPath;
};

HeldNames& Held()
{
    static HeldNames* held = new HeldNames;
    return *held;
}

// Counts one handle of a held name less; the last one closes the file,
// which drops the lock and frees the name.
void DropHandle(const std::string& path)
{
    HeldNames& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    const auto it = held.byPath.find(path);
    if (it != held.byPath.end() && --it->second.handles == 0) {
        close(it->second.fd);
        held.byPath.erase(it);
    }
}

class NamedMutexObject : public qel::KernelObject {
public:
    // `holds`: the handle counts in Held() for `path`.
    NamedMutexObject(std::string path, bool holds) : m_path(std::move(path)), m_holds(holds) {}
    ~NamedMutexObject() override
    {
        if (m_holds)
            DropHandle(m_path);
    }
    bool Holds() const { return m_holds; }

private:
    const std::string m_path;
    const bool m_holds;
};

// A folder that only this user can enter and change.
bool IsPrivateFolder(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

bool MakePrivateFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return IsPrivateFolder(path);
}

// The folder of the lock files, made when missing; empty when neither place
// is safe to use (someone else owns the folder or can write to it).
std::string LockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        struct stat st {};
        if (stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 022) == 0) {
            const std::string folder = std::string(runtime) + "/qel";
            if (MakePrivateFolder(folder))
                return folder;
        }
    }
    const std::string folder = "/tmp/qel-" + std::to_string(geteuid());
    return MakePrivateFolder(folder) ? folder : std::string();
}

// The lock file's path for a mutex name: letters, digits, '-' and '_' stand
// for themselves, every other byte of the UTF-8 name is written %XX, so no
// name can contain a separator or be "." or "..", and distinct names give
// distinct files. Empty with the last error set when there is no path.
std::string LockPath(LPCTSTR name)
{
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return {};
    }
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : qel::WideToUtf8(name)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    if (encoded.size() > MaxEncodedName) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return {};
    }
    const std::string folder = LockFolder();
    if (folder.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return {};
    }
    return folder + "/mutex-" + encoded;
}

// Opens a lock file of this user; -1 with the last error set otherwise.
int OpenLockFile(const std::string& path, bool create)
{
    const int fd = open(path.c_str(), (create ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) {
        SetLastError(qel::ErrnoToWinError(errno));
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    return fd;
}

struct flock WholeFileWriteLock()
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0; // required for open-file-description locks
    return lock;
}

// Whether another open file description, in any process, locks the file.
// Open-file-description locks can be tested without being taken, and they
// conflict between two opens within one process too.
bool IsLockedElsewhere(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0)
        return false; // no file: never taken
    struct flock lock = WholeFileWriteLock();
    const bool locked = fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    close(fd);
    return locked;
}

// A handle for the name; `holds`: one handle of the name has been counted
// for it, which the handle's object gives back when it goes.
HANDLE RegisterMutex(const std::string& path, bool holds)
{
    std::shared_ptr<NamedMutexObject> object;
    try {
        object = std::make_shared<NamedMutexObject>(path, holds);
    } catch (const std::bad_alloc&) {
        if (holds)
            DropHandle(path);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return qel::RegisterHandle(std::move(object));
}

// Counts one more handle of a name this process holds; false when it holds
// none. Called under Held().mutex.
bool AddHandleLocked(HeldNames& held, const std::string& path)
{
    const auto it = held.byPath.find(path);
    if (it == held.byPath.end())
        return false;
    ++it->second.handles;
    return true;
}

} // namespace

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL, LPCTSTR name)
{
    const std::string path = LockPath(name);
    if (path.empty())
        return nullptr;

    HeldNames& held = Held();
    std::unique_lock<std::mutex> lock(held.mutex);
    const auto issue = [&](bool holds, DWORD outcome) {
        lock.unlock();
        HANDLE handle = RegisterMutex(path, holds);
        if (handle)
            SetLastError(outcome);
        return handle;
    };
    if (AddHandleLocked(held, path))
        return issue(true, ERROR_ALREADY_EXISTS);

    const int fd = OpenLockFile(path, true);
    if (fd < 0)
        return nullptr;
    struct flock fileLock = WholeFileWriteLock();
    if (fcntl(fd, F_OFD_SETLK, &fileLock) != 0) {
        const int error = errno;
        close(fd);
        if (error == EAGAIN || error == EACCES)
            return issue(false, ERROR_ALREADY_EXISTS);
        SetLastError(qel::ErrnoToWinError(error));
        return nullptr;
    }
    try {
        held.byPath.emplace(path, HeldNames::Entry{fd, 1});
    } catch (const std::bad_alloc&) {
        close(fd);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return issue(true, ERROR_SUCCESS);
}

HANDLE OpenMutex(DWORD, BOOL, LPCTSTR name)
{
    const std::string path = LockPath(name);
    if (path.empty())
        return nullptr;
    HeldNames& held = Held();
    std::unique_lock<std::mutex> lock(held.mutex);
    const bool holdsHere = AddHandleLocked(held, path);
    lock.unlock();
    if (!holdsHere && !IsLockedElsewhere(path)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return RegisterMutex(path, holdsHere);
}

BOOL ReleaseMutex(HANDLE mutex)
{
    const auto object = qel::LookupHandleAs<NamedMutexObject>(mutex);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!object->Holds()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    return TRUE;
}

bool IsNamedMutexHeld(LPCTSTR name)
{
    const std::string path = LockPath(name);
    if (path.empty())
        return false;
    {
        HeldNames& held = Held();
        std::lock_guard<std::mutex> lock(held.mutex);
        if (held.byPath.count(path))
            return true;
    }
    return IsLockedElsewhere(path);
}

std::string NamedMutexFilePath(LPCTSTR name)
{
    return LockPath(name);
}
