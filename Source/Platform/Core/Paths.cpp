/*
 * Carries out Windows-shaped file calls with POSIX system calls. A name goes through ToNativePath,
 * which turns backslashes into slashes and puts a relative name under the working folder; the
 * system gets the result, and a failing errno becomes a Windows error code on the way out. Module,
 * temporary and user folders go back to the caller through FromNativePath. The working folder is
 * the state the calls share, and a mutex guards it. Copies, and moves across file systems, go
 * through CopyFileNative, which fills a temporary file and commits it under the target's name.
 */
#include "Platform/Core/Paths.h"

#include "Platform/Core/Profile.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/PosixFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

std::mutex g_folderMutex;
std::string g_workingFolder; // native; empty: the current directory

std::string SlashForm(LPCTSTR path)
{
    std::string s = path ? qel::WideToUtf8(path) : std::string();
    // Going byte by byte is enough: in UTF-8 each byte of a multi-byte character is 0x80 or above,
    // so a backslash byte is a real backslash.
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

// Copies `text` into a caller's buffer of `size` characters the Windows way
// for calls that return the length copied: a buffer too small gets what fits
// and the result is `size` with ERROR_INSUFFICIENT_BUFFER.
DWORD CopyOut(const CString& text, LPTSTR buffer, DWORD size)
{
    const auto len = static_cast<DWORD>(text.GetLength());
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Strictly less, because the terminator needs a place too. For "abcde", size 6 takes the whole
    // text and returns 5; size 5 takes "abcd" with a terminator and returns 5, which equals the
    // size and so marks the cut.
    if (len < size) {
        std::char_traits<wchar_t>::copy(buffer, text.GetString(), len + 1);
        SetLastError(ERROR_SUCCESS);
        return len;
    }
    std::char_traits<wchar_t>::copy(buffer, text.GetString(), size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

bool IsDirectory(const std::string& native)
{
    struct stat st;
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Unlike stat, lstat does not follow a link, so a dangling link still counts as a name that is
// taken.
bool Exists(const std::string& native)
{
    struct stat st;
    return ::lstat(native.c_str(), &st) == 0;
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can be opened or tested
// as it is.
std::string FolderOf(const std::string& native)
{
    const std::size_t slash = native.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : native.substr(0, slash);
}

// A rename changes the entries of the folder, and syncing the file does not put those on the disk;
// the folder needs an fsync of its own.
int SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

// A missing file whose folder is missing too is a missing path to Windows.
BOOL FailMissing(int err, const std::string& native)
{
    if (err == ENOENT && !IsDirectory(FolderOf(native))) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return qel::FailWithErrno(err);
}

// Returns 0 or an errno. The first error stays in err and switches off the later steps, so the
// source is closed in one place whatever happened.
int CopyFileNative(const std::string& from, const std::string& to, bool failIfExists)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat st;
    int err = ::fstat(in, &st) == 0 ? 0 : errno;
    // Opening a folder for reading succeeds, so the type is tested here; anything but a regular
    // file is refused.
    if (err == 0 && !S_ISREG(st.st_mode)) err = EACCES;
    // When the target is a link, the file it points to is replaced and the link stays. The
    // temporary file is then made beside that real file, where the final rename stays within one
    // file system.
    const std::string target = qel::detail::ResolveForReplace(to);
    // An early refusal that spares the copying. Commit gets failIfExists as well and catches a
    // target that appears while the data is being copied.
    if (err == 0 && failIfExists && Exists(target)) err = EEXIST;
    qel::detail::TempFile temp;
    if (err == 0) err = temp.Create(target);
    std::vector<char> chunk(1 << 16);
    while (err == 0) {
        const ssize_t n = ::read(in, chunk.data(), chunk.size());
        // After EINTR the read is tried again; any other error ends the loop through its
        // condition.
        if (n < 0) {
            if (errno != EINTR) err = errno;
            continue;
        }
        if (n == 0) break;
        err = qel::detail::WriteAll(temp.Fd(), chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(in);
    if (err == 0) {
        ::fchmod(temp.Fd(), st.st_mode & 07777);
        // Access time first, then modification time, as futimens expects. This has to follow the
        // last write, which would set the modification time anew.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(temp.Fd(), times);
        err = temp.Commit(target, failIfExists);
    }
    return err;
}

} // namespace

namespace qel {

void SetWorkingFolder(LPCTSTR folder)
{
    std::string native;
    if (folder && *folder) {
        native = SlashForm(folder);
        // A relative folder is tied to the current directory at the time of this call, so a later
        // change of directory does not move it. With /srv as the current directory, "logs\"
        // becomes "/srv/logs".
        if (native.empty() || native[0] != '/') {
            // Given a null buffer and size 0, getcwd allocates one that fits, and it has to be
            // released with free.
            char* cwd = ::getcwd(nullptr, 0);
            if (cwd) {
                native = std::string(cwd) + "/" + native;
                std::free(cwd);
            }
        }
        while (native.size() > 1 && native.back() == '/') native.pop_back();
    }
    // The path is complete by now, so the lock covers the assignment alone.
    std::lock_guard<std::mutex> lock(g_folderMutex);
    g_workingFolder = std::move(native);
}

CString GetWorkingFolder()
{
    {
        std::lock_guard<std::mutex> lock(g_folderMutex);
        if (!g_workingFolder.empty()) return FromNativePath(g_workingFolder);
    }
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return CString();
    CString result = FromNativePath(cwd);
    std::free(cwd);
    return result;
}

std::string ToNativePath(LPCTSTR path)
{
    std::string s = SlashForm(path);
    // An empty name stays empty instead of turning into the working folder, and callers test for
    // that to refuse it.
    if (s.empty() || s[0] == '/') return s;
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(g_folderMutex);
        folder = g_workingFolder;
    }
    if (folder.empty()) return s; // the system resolves it in the current directory
    std::size_t skip = 0;
    // Drops leading "./" steps and the extra slashes after them. With the working folder "/srv/q",
    // ".\.\\Desk.lyt" becomes "././/Desk.lyt", skip runs to 2, 4 and then 5, and the result is
    // "/srv/q/Desk.lyt". A lone ".\" leaves nothing, which means the folder itself.
    while (s.compare(skip, 2, "./") == 0) {
        skip += 2;
        while (skip < s.size() && s[skip] == '/') ++skip;
    }
    s.erase(0, skip);
    if (s.empty() || s == ".") return folder;
    // The root already ends in a slash; adding another would give "//name".
    return folder == "/" ? "/" + s : folder + "/" + s;
}

CString FromNativePath(const std::string& native)
{
    CString s = Utf8ToWide(native.c_str(), native.size());
    s.Replace(L'/', L'\\');
    return s;
}

// $<variable> when it is an absolute path, else the home folder and `fallback`.
static CString XdgFolder(const char* variable, const char* fallback)
{
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/') return FromNativePath(xdg);
    std::string home;
    // A HOME that is set but empty counts as unset, and the user database is asked instead.
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else {
        struct passwd pw;
        struct passwd* found = nullptr;
        // The strings in pw point into this buffer, so the folder is copied into home before the
        // buffer goes.
        std::vector<char> buf(16384);
        if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return FromNativePath(home + fallback);
}

CString GetLocalAppDataFolder()
{
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

CString GetUserConfigFolder()
{
    return XdgFolder("XDG_CONFIG_HOME", "/.config");
}

CString GetModulePath()
{
    std::vector<char> buf(4096);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return CString();
        // readlink adds no terminator and cuts a long path without saying so. A result that fills
        // the buffer may therefore be incomplete: 4096 bytes in the first buffer lead to another
        // try with 8192.
        if (static_cast<std::size_t>(n) < buf.size()) return FromNativePath(std::string(buf.data(), static_cast<std::size_t>(n)));
        buf.resize(buf.size() * 2);
    }
}

CString ProgramBesideModule(LPCTSTR name, const CString& folder)
{
    std::string native;
    if (!folder.IsEmpty()) {
        native = ToNativePath(folder);
    } else {
        const CString module = GetModulePath();
        if (module.IsEmpty())
            return CString();
        native = ToNativePath(module);
        const std::size_t slash = native.rfind('/');
        // The slash goes too and is put back below: "/opt/qel/Main" leaves "/opt/qel", and "/Main"
        // leaves an empty string, which still gives "/" and the name.
        native.erase(slash == std::string::npos ? 0 : slash);
    }
    // The result keeps forward slashes, unlike the folders that come from FromNativePath.
    return Utf8ToWide((native + "/").c_str()) + name;
}

int CreateDirectoryTree(LPCTSTR path)
{
    const std::string native = ToNativePath(path);
    if (native.empty()) return ERROR_BAD_PATHNAME;
    struct stat st;
    // Tested before anything is created, because the loop below accepts existing folders and could
    // not tell an old one from a new one.
    if (::stat(native.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
    // Each prefix that ends before a separator, then the whole path.
    for (std::size_t end = native.find('/', 1);; end = native.find('/', end + 1)) {
        // For "/a/b" the parts are "/a" and "/a/b"; the search starts at 1 to pass over the root.
        // At the end of the string end is npos, and substr then yields the whole path.
        const std::string part = native.substr(0, end);
        // A part that ends in a slash comes from a doubled or trailing separator and names a
        // folder already handled. EEXIST is accepted, since upper folders usually exist and
        // another process may create one at the same moment.
        if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            const DWORD code = ErrnoToWinError(errno);
            return static_cast<int>(code == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : code);
        }
        if (end == std::string::npos) break;
    }
    // EEXIST does not tell a folder from a file, so the last name is checked once more.
    return IsDirectory(native) ? ERROR_SUCCESS : ERROR_PATH_NOT_FOUND;
}

} // namespace qel

DWORD GetModuleFileName(HMODULE hModule, LPTSTR buffer, DWORD size)
{
    const CString path = qel::GetModulePath();
    if (path.IsEmpty()) {
        qel::FailWithErrno(errno);
        return 0;
    }
    return CopyOut(path, buffer, size);
}

// The security argument is not used; the permissions are 0777 less the umask.
BOOL CreateDirectory(LPCTSTR path, LPSECURITY_ATTRIBUTES security)
{
    const std::string native = qel::ToNativePath(path);
    if (native.empty()) return qel::FailWithErrno(ENOENT);
    if (::mkdir(native.c_str(), 0777) == 0) return TRUE;
    // mkdir does not need the folder itself to exist, so ENOENT here is about its parent.
    if (errno == ENOENT) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return qel::FailWithErrno(errno);
}

BOOL DeleteFile(LPCTSTR path)
{
    const std::string native = qel::ToNativePath(path);
    if (native.empty()) return qel::FailWithErrno(ENOENT);
    // For a link, unlink removes the link and leaves what it points to.
    if (::unlink(native.c_str()) == 0) return TRUE;
    return FailMissing(errno, native);
}

BOOL MoveFile(LPCTSTR existing, LPCTSTR newName) { return MoveFileEx(existing, newName, MOVEFILE_COPY_ALLOWED); }

BOOL MoveFileEx(LPCTSTR existing, LPCTSTR newName, DWORD flags)
{
    // A whole-file operation sees what a profile batch still holds.
    if (!qel::FlushProfile(existing) || !qel::FlushProfile(newName)) return FALSE;
    const std::string from = qel::ToNativePath(existing);
    const std::string to = qel::ToNativePath(newName);
    if (from.empty() || to.empty()) return qel::FailWithErrno(ENOENT);
    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    int err = 0;
    if (replace) {
        // Windows never replaces a folder, rename() would replace an empty one.
        if (IsDirectory(to)) return qel::FailWithErrno(EACCES);
        err = std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    } else {
        err = qel::detail::RenameNoReplace(from, to);
    }
    // rename cannot cross file systems and reports EXDEV. The copy is then committed first and the
    // source removed after it, so a failed copy leaves the source in place; if only the removal
    // fails, both files remain and the call reports failure. A folder does not get across this
    // way, as CopyFileNative takes regular files only.
    if (err == EXDEV && (flags & MOVEFILE_COPY_ALLOWED)) {
        err = CopyFileNative(from, to, !replace);
        if (err == 0 && ::unlink(from.c_str()) != 0) err = errno;
    }
    if (err == 0 && (flags & MOVEFILE_WRITE_THROUGH)) err = SyncFolder(FolderOf(to));
    // ENOENT can concern either name. If the source exists, the target's folder is what is
    // missing: moving "a.txt" to "none\b.txt" makes FailMissing look at "none" and report
    // ERROR_PATH_NOT_FOUND.
    if (err != 0) return FailMissing(err, err == ENOENT && Exists(from) ? to : from);
    return TRUE;
}

BOOL CopyFile(LPCTSTR existing, LPCTSTR newName, BOOL failIfExists)
{
    // A whole-file operation sees what a profile batch still holds.
    if (!qel::FlushProfile(existing) || !qel::FlushProfile(newName)) return FALSE;
    const std::string from = qel::ToNativePath(existing);
    const std::string to = qel::ToNativePath(newName);
    if (from.empty() || to.empty()) return qel::FailWithErrno(ENOENT);
    const int err = CopyFileNative(from, to, failIfExists != FALSE);
    // Handled apart from other errors so that the code is ERROR_FILE_EXISTS, without going through
    // FailWithErrno.
    if (err == EEXIST) {
        SetLastError(ERROR_FILE_EXISTS);
        return FALSE;
    }
    if (err != 0) return FailMissing(err, err == ENOENT && Exists(from) ? to : from);
    return TRUE;
}

DWORD GetFileAttributes(LPCTSTR path)
{
    const std::string native = qel::ToNativePath(path);
    struct stat st;
    // stat follows links, so a dangling link is reported as missing here.
    if (native.empty() || ::stat(native.c_str(), &st) != 0) {
        FailMissing(native.empty() ? ENOENT : errno, native);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // Looks at the owner's write bit alone, which does not say whether this process may write the
    // file.
    if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

// FALSE covers any failure of stat, such as a folder that may not be searched, and leaves the last
// error set.
BOOL PathFileExists(LPCTSTR path)
{
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

DWORD GetTempPath(DWORD size, LPTSTR buffer)
{
    std::string native = "/tmp";
    if (const char* env = std::getenv("TMPDIR"); env && env[0] == '/') native = env;
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    CString path = qel::FromNativePath(native);
    // Only the root already ends in a backslash after the trimming above.
    if (path.Right(1) != L"\\") path += L'\\';
    const auto len = static_cast<DWORD>(path.GetLength());
    // "/tmp" gives "\tmp\" with length 5. Size 6 copies it and returns 5; size 5 writes nothing
    // and returns 6, so a result above the size tells the caller to enlarge the buffer.
    if (!buffer || size <= len) return len + 1;
    std::char_traits<wchar_t>::copy(buffer, path.GetString(), len + 1);
    return len;
}

UINT GetTempFileName(LPCTSTR path, LPCTSTR prefix, UINT unique, LPTSTR tempFileName)
{
    if (!path || !tempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    CString folder(path);
    if (!folder.IsEmpty() && folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L'\\';
    const CString head = folder + CString(prefix ? prefix : L"").Left(3);
    auto nameFor = [&head](UINT number) {
        CString name;
        // Folder "\tmp", prefix "qelx" and number 0x1A2B give "\tmp\qel1A2B.TMP".
        name.Format(L"%s%X.TMP", head.GetString(), number);
        return name;
    };
    auto deliver = [tempFileName](const CString& name) {
        // MAX_PATH includes the terminator, so the name itself must be shorter.
        if (name.GetLength() >= MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return false;
        }
        std::char_traits<wchar_t>::copy(tempFileName, name.GetString(), static_cast<std::size_t>(name.GetLength()) + 1);
        return true;
    };
    if (unique != 0) {
        // Only the low 16 bits count: 0x12345 becomes 0x2345. No file is created on this path, and
        // an existing one is not noticed.
        unique &= 0xFFFF;
        return deliver(nameFor(unique)) ? unique : 0;
    }
    // Start from the clock, as Windows does, and take the first free number.
    UINT number = static_cast<UINT>(std::chrono::steady_clock::now().time_since_epoch().count() / 1000) & 0xFFFF;
    for (int tries = 0; tries < 0x10000; ++tries, number = (number + 1) & 0xFFFF) {
        // Zero is the failure result, so it cannot be handed out as a number. The loop still
        // passes each other 16-bit value once, wrapping from 0xFFFF.
        if (number == 0) continue;
        const CString name = nameFor(number);
        const std::string native = qel::ToNativePath(name);
        // O_EXCL makes the test and the creation one step, so two processes cannot both take the
        // same number.
        const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            // A name too long for the caller's buffer is found only now, so the new file is
            // removed again instead of being left behind.
            if (deliver(name)) return number;
            ::unlink(native.c_str());
            return 0;
        }
        // Only a taken name is worth another number; a missing folder or a lack of permission
        // would fail the same way each time.
        if (errno != EEXIST) {
            FailMissing(errno, native);
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}
