/*
 * Writes or reads a whole file, carrying one errno value through the steps so that the first
 * failure skips the rest and reaches the caller through FailWithErrno. Writing fills a temporary
 * file and commits it to the target only once all the bytes are in.
 */
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BOOL WriteWholeFile(LPCTSTR fileName, const void* data, std::size_t size)
{
    using namespace qel::detail;
    // Null data is accepted with size 0, which writes an empty file.
    if (!fileName || (!data && size > 0))
        return qel::FailWithErrno(EINVAL);
    const std::string target = ResolveForReplace(qel::ToNativePath(fileName));
    TempFile temp;
    int error = temp.Create(target);
    if (error == 0)
        error = WriteAll(temp.Fd(), data, size);
    if (error == 0)
        error = temp.Commit(target);
    return error != 0 ? qel::FailWithErrno(error) : TRUE;
}

BOOL ReadWholeFile(LPCTSTR fileName, std::string& bytes, std::size_t maxSize)
{
    bytes.clear();
    if (!fileName)
        return qel::FailWithErrno(EINVAL);
    const int fd = ::open(qel::ToNativePath(fileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return qel::FailWithErrno(errno);
    struct stat st {};
    int error = ::fstat(fd, &st) == 0 ? 0 : errno;
    // Only a regular file has a length to check before reading.
    if (error == 0 && !S_ISREG(st.st_mode))
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (error == 0 && static_cast<unsigned long long>(st.st_size) > maxSize)
        error = EFBIG;
    if (error == 0) {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
        error = qel::detail::ReadAll(fd, bytes);
        // The file may have grown since fstat: with maxSize 10, 8 bytes that became 12 end as
        // EFBIG and an empty string.
        if (error == 0 && bytes.size() > maxSize) {
            bytes.clear();
            error = EFBIG;
        }
    }
    ::close(fd);
    return error != 0 ? qel::FailWithErrno(error) : TRUE;
}
