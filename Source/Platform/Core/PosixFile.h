// POSIX helpers behind the Windows-shaped file calls: whole-file reads,
// replacement of a file through a temporary file beside it, and advisory
// locks. Paths here are native (UTF-8, '/' separated); results are errno
// values, 0 for success.
#pragma once

#include <string>

#include <sys/stat.h>

namespace qel::detail {

// Writes all of `size` bytes, retrying short writes and interruptions.
int WriteAll(int fd, const void* data, std::size_t size);
// Reads from the current position to the end of the file.
int ReadAll(int fd, std::string& out);
// Opens, stats and reads a whole file; `st` describes exactly what was read.
int ReadWholeFile(const std::string& path, std::string& out, struct stat& st);

// The file a write to `path` must replace: a symbolic link is followed so
// that the link survives the replacement.
std::string ResolveForReplace(const std::string& path);

// A new, empty file in the same folder as `target` (so that the rename that
// commits it stays on one file system), open for writing, with the
// permissions of `target` when that exists.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { Discard(); }

    int Create(const std::string& target);
    int Fd() const { return m_fd; }
    const std::string& Path() const { return m_path; }
    // Flushes the data to the disk, closes the file and renames it over
    // `target` (or, with `noReplace`, only where `target` does not exist:
    // EEXIST otherwise). The temporary file is gone afterwards either way.
    int Commit(const std::string& target, bool noReplace = false);
    void Discard();

private:
    int m_fd = -1;
    std::string m_path;
};

// rename() that fails with EEXIST instead of replacing an existing target.
int RenameNoReplace(const std::string& from, const std::string& to);

// An exclusive advisory lock (flock) on a lock file, held until destruction.
// Locks taken through separate objects exclude each other also between the
// threads of one process.
class FileLock {
public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();
    int Acquire(const std::string& lockPath);

private:
    int m_fd = -1;
};

} // namespace qel::detail
