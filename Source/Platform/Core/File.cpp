/*
 * Implements binary files, buffered text files and folder listings over POSIX calls, reporting
 * errors as Windows causes and codes. CFile owns the descriptor and works on it directly;
 * CStdioFile adds a read-ahead buffer, a write buffer and the undelivered rest of a line. At most
 * one of the two byte buffers holds unprocessed data: reading first flushes the output, and
 * writing first drops the read-ahead and seeks back over it. The position that callers see is
 * therefore computed from the system's offset and both buffers. CFileFind takes a sorted snapshot
 * of a folder and then steps through it.
 */
#include "Platform/Core/File.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PosixFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using qel::detail::TextEncoding;

namespace {

int CauseOf(int err)
{
    switch (err) {
    case 0: return CFileException::none;
    case ENOENT: return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return CFileException::badPath;
    case EMFILE:
    case ENFILE: return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return CFileException::accessDenied;
    case EBADF: return CFileException::invalidFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return CFileException::diskFull;
    case EWOULDBLOCK: return CFileException::sharingViolation;
    case EIO: return CFileException::hardIO;
    default: return CFileException::genericException;
    }
}

CString LastComponent(const CString& path)
{
    // Either separator counts, whichever comes last. With neither present both searches give -1,
    // so Mid(0) returns the whole text.
    const int cut = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return path.Mid(cut + 1);
}

CString WithoutExtension(const CString& name)
{
    const int dot = name.ReverseFind(L'.');
    // A dot at index 0 does not start an extension, so ".profile" stays whole, while "a.tar.gz"
    // becomes "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

// Windows wildcards: '*' any run of characters, '?' any one. Both texts are
// folded to lower case by the caller.
bool Matches(const wchar_t* name, const wchar_t* pattern)
{
    // Only the latest '*' needs remembering. On a mismatch the text after it is tried again one
    // character further along the name. For "abcbd" and "*bd", the 'b' at index 1 matches but 'c'
    // is not 'd', so the search resumes at index 2 and succeeds from index 3.
    const wchar_t* star = nullptr;
    const wchar_t* resume = nullptr;
    while (*name) {
        if (*pattern == L'*') {
            star = ++pattern;
            resume = name;
        } else if (*pattern == L'?' || *pattern == *name) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == L'*') ++pattern;
    // The name is used up here, so what is left of the pattern may consist of stars alone.
    return *pattern == 0;
}

bool MatchesName(const CString& name, const CString& pattern)
{
    // For "readme" and "*.*" the plain match fails for want of a dot; the fallback then cuts ".*"
    // off the pattern and matches "readme" against "*".
    CString n(name), p(pattern);
    n.MakeLower();
    p.MakeLower();
    if (Matches(n, p)) return true;
    // "x.*" also names "x" itself, so "*.*" is every name.
    return p.GetLength() >= 2 && p.Right(2) == L".*" && n.Find(L'.') < 0 && Matches(n, p.Left(p.GetLength() - 2));
}

} // namespace

// --- CFileException ---------------------------------------------------------

CString CFileException::GetErrorText() const
{
    const CString file = m_strFileName.IsEmpty() ? CString(L"the file") : L"\"" + m_strFileName + L"\"";
    CString text;
    switch (m_cause) {
    case none: text = L"No error occurred."; break;
    case fileNotFound: text.Format(L"%s was not found.", file.GetString()); break;
    case badPath: text.Format(L"The path of %s is not valid.", file.GetString()); break;
    case tooManyOpenFiles: text.Format(L"%s could not be opened: too many files are open.", file.GetString()); break;
    case accessDenied: text.Format(L"Access to %s was denied.", file.GetString()); break;
    case invalidFile: text.Format(L"%s is not open.", file.GetString()); break;
    case removeCurrentDir: text = L"The current folder cannot be removed."; break;
    case directoryFull: text.Format(L"The folder of %s is full.", file.GetString()); break;
    case badSeek: text.Format(L"A position outside %s was asked for.", file.GetString()); break;
    case hardIO: text.Format(L"A device error occurred on %s.", file.GetString()); break;
    case sharingViolation: text.Format(L"%s is in use.", file.GetString()); break;
    case lockViolation: text.Format(L"Part of %s is locked.", file.GetString()); break;
    case diskFull: text.Format(L"The disk is full: %s could not be written.", file.GetString()); break;
    case endOfFile: text.Format(L"The end of %s was reached.", file.GetString()); break;
    default: text.Format(L"An error occurred on %s.", file.GetString()); break;
    }
    // Without a file name the sentence starts with "the file", which needs its capital here. A
    // quoted name starts with a quotation mark and is left as it is.
    if (!text.IsEmpty() && text[0] >= L'a' && text[0] <= L'z') text.SetAt(0, static_cast<wchar_t>(text[0] - L'a' + L'A'));
    return text;
}

BOOL CFileException::GetErrorMessage(LPTSTR buffer, UINT size, UINT* helpContext) const
{
    if (helpContext) *helpContext = 0;
    if (!buffer || size == 0) return FALSE;
    const CString text = GetErrorText();
    // One character is reserved for the terminator: a buffer of 5 receives at most 4 characters
    // and the NUL.
    const UINT n = std::min<UINT>(static_cast<UINT>(text.GetLength()), size - 1);
    std::char_traits<wchar_t>::copy(buffer, text.GetString(), n);
    buffer[n] = 0;
    return TRUE;
}

void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName)
{
    throw new CFileException(cause, osError, fileName);
}

// --- CFile ------------------------------------------------------------------

CFile::CFile(LPCTSTR fileName, UINT openFlags)
{
    // Inside a constructor the virtual call reaches CFile::Open even when a derived object is
    // being built, which is why CStdioFile's opening constructor starts from the default CFile and
    // calls its own Open.
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (m_fd >= 0) CFile::Abort();
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    // Takes the error number as an argument because the calls made in here, such as stat, can
    // overwrite errno. It sets the last error and fills the caller's exception object, but throws
    // nothing.
    auto fail = [&](int err) {
        // A missing file in a missing folder is a bad path to Windows.
        int cause = CauseOf(err);
        LONG os = static_cast<LONG>(qel::ErrnoToWinError(err));
        if (err == ENOENT && fileName) {
            const std::string native = qel::ToNativePath(fileName);
            const std::size_t slash = native.rfind('/');
            struct stat st;
            // For "a/b.txt" the folder "a" is looked up; if that fails, the cause changes from
            // fileNotFound to badPath. A name without a slash, or directly under the root, keeps
            // fileNotFound.
            if (slash != std::string::npos && slash > 0 && ::stat(native.substr(0, slash).c_str(), &st) != 0) {
                cause = CFileException::badPath;
                os = ERROR_PATH_NOT_FOUND;
            }
        }
        SetLastError(static_cast<DWORD>(os));
        if (error) {
            error->m_cause = cause;
            error->m_lOsError = os;
            error->m_strFileName = fileName ? fileName : L"";
        }
        return FALSE;
    };
    // An object that already holds a file refuses a second Open and keeps the first file
    // untouched.
    if (m_fd >= 0) return fail(EBUSY);
    if (!fileName || !*fileName) return fail(ENOENT);
    const std::string native = qel::ToNativePath(fileName);
    const UINT access = openFlags & 3;
    const bool truncate = (openFlags & modeCreate) && !(openFlags & modeNoTruncate);
    int flags = O_CLOEXEC;
    if (access == modeWrite)
        flags |= O_WRONLY;
    else if (access == modeReadWrite || truncate)
        flags |= O_RDWR; // truncating needs write access even for a file opened to read
    else
        flags |= O_RDONLY;
    if (openFlags & modeCreate) flags |= O_CREAT;
    const int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0) return fail(errno);
    struct stat st;
    int err = ::fstat(fd, &st) == 0 ? 0 : errno;
    // POSIX lets a folder be opened for reading, so it is turned down here and reported as
    // accessDenied.
    if (err == 0 && S_ISDIR(st.st_mode)) err = EACCES;
    const UINT share = openFlags & 0x70;
    if (err == 0 && (share == shareExclusive || share == shareDenyWrite || share == shareDenyRead)) {
        // LOCK_NB makes a conflicting lock fail at once with EWOULDBLOCK, which CauseOf maps to
        // sharingViolation, instead of waiting for the other holder.
        const int op = (share == shareExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
        while (::flock(fd, op) != 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
    }
    // Truncation waits for the lock, so that a refused open destroys nothing.
    if (err == 0 && truncate && st.st_size > 0 && ::ftruncate(fd, 0) != 0) err = errno;
    if (err != 0) {
        ::close(fd);
        return fail(err);
    }
    // The members are set only after every check has passed, so a failed Open leaves the object
    // closed.
    m_fd = fd;
    m_openFlags = openFlags;
    m_strFileName = fileName;
    return TRUE;
}

void CFile::ThrowErrno(int err) const
{
    AfxThrowFileException(CauseOf(err), static_cast<LONG>(qel::ErrnoToWinError(err)), m_strFileName);
}

void CFile::CheckOpen() const
{
    if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count)
{
    CheckOpen();
    if ((m_openFlags & 3) == modeWrite) ThrowErrno(EBADF);
    char* p = static_cast<char*>(buffer);
    UINT done = 0;
    // The system may return fewer bytes than asked, so the loop goes on until the count is met or
    // a read gives 0, the end of the file. An interrupted call is simply repeated.
    while (done < count) {
        const ssize_t n = ::read(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    CheckOpen();
    // A read-only open may hold a read-write descriptor (see Open).
    if ((m_openFlags & 3) == modeRead) AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, m_strFileName);
    if (const int err = qel::detail::WriteAll(m_fd, buffer, count)) ThrowErrno(err);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    CheckOpen();
    // Any value other than current or end counts from the beginning.
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (pos < 0) {
        if (errno == EINVAL) AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, m_strFileName);
        ThrowErrno(errno);
    }
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    CheckOpen();
    struct stat st;
    if (::fstat(m_fd, &st) != 0) ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length)
{
    CheckOpen();
    if ((m_openFlags & 3) == modeRead) AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, m_strFileName);
    // Growing the file fills the new part with zeros. The file position does not move, so after
    // shrinking it can lie beyond the end.
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) ThrowErrno(errno);
}

ULONGLONG CFile::GetPosition() const
{
    CheckOpen();
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0) ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

void CFile::Flush()
{
    CheckOpen();
    // EINVAL and EROFS mean that the descriptor does not support syncing, which is not treated as
    // a failed write.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_fd < 0) return;
    const int fd = m_fd;
    // The descriptor is forgotten before close is called, so even when an error is thrown the
    // object counts as closed and the destructor does not close the same number again.
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

void CFile::Abort()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

CString CFile::GetFileName() const { return LastComponent(m_strFileName); }

CString CFile::GetFileTitle() const { return WithoutExtension(GetFileName()); }

// --- CStdioFile -------------------------------------------------------------

CStdioFile::CStdioFile(LPCTSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    // Must happen in this destructor: by the time CFile's runs, m_out is gone and its text could
    // no longer be written.
    if (IsOpen()) CStdioFile::Abort();
}

BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    // The base call comes first, so a refused Open on a file already in use leaves the buffers and
    // their unwritten text alone.
    if (!CFile::Open(fileName, openFlags, error)) return FALSE;
    m_text = !(openFlags & typeBinary);
    m_in.clear();
    m_inPos = 0;
    m_out.clear();
    m_pending.Empty();
    // The file's first bytes decide; a write-only descriptor cannot read
    // them, so they are read through a second one.
    char head[3] = {};
    // pread leaves the file position at 0, where ReadLine later expects to find and skip the mark.
    ssize_t n = ::pread(Descriptor(), head, sizeof head, 0);
    if (n < 0) {
        const int fd = ::open(qel::ToNativePath(fileName).c_str(), O_RDONLY | O_CLOEXEC);
        n = fd >= 0 ? ::pread(fd, head, sizeof head, 0) : 0;
        // Closing this second descriptor keeps the share lock, since flock ties a lock to the open
        // it was made through and not to the file as a whole.
        if (fd >= 0) ::close(fd);
    }
    if (n > 0)
        m_encoding = qel::detail::DetectEncoding(std::string_view(head, static_cast<std::size_t>(n)));
    else
        m_encoding = (openFlags & typeUnicode) ? TextEncoding::Utf16Le : TextEncoding::Ansi;
    return TRUE;
}

bool CStdioFile::ReadRawLine(std::string& raw)
{
    raw.clear();
    // Scanning moves in whole characters. In UTF-16 little-endian the character U+0A05 is stored
    // as 05 0A, and a search byte by byte could take its second byte for part of a line feed.
    const std::size_t unit = qel::detail::UnitSize(m_encoding);
    for (;;) {
        std::size_t i = m_inPos;
        while (i + unit <= m_in.size()) {
            if (m_in[i] == '\n' && (unit == 1 || m_in[i + 1] == 0)) {
                raw.append(m_in, m_inPos, i + unit - m_inPos);
                m_inPos = i + unit;
                return true;
            }
            i += unit;
        }
        // No line end was found in the buffer, so its complete characters move to raw and the next
        // 64 KB block is read. A line may thus span any number of blocks.
        raw.append(m_in, m_inPos, i - m_inPos);
        m_in.erase(0, i); // an odd byte of UTF-16 waits for its partner
        m_inPos = 0;
        const std::size_t kept = m_in.size();
        m_in.resize(kept + 65536);
        const UINT got = CFile::Read(m_in.data() + kept, 65536);
        m_in.resize(kept + got);
        if (got == 0) {
            m_in.clear(); // a lone odd byte at the end is no character
            // A last line without a line end is still returned; only when nothing at all was
            // collected is the end of the file reported.
            return !raw.empty();
        }
    }
}

bool CStdioFile::ReadLine(CString& line)
{
    FlushOut();
    const std::string_view mark = qel::detail::ByteOrderMark(m_encoding);
    // At the start of the file the mark is read and skipped. If the bytes there differ from it,
    // the position goes back to 0 so that they are read as text.
    if (!mark.empty() && GetPosition() == 0) {
        DropReadAhead();
        std::string head(mark.size(), '\0');
        const UINT got = CFile::Read(head.data(), static_cast<UINT>(head.size()));
        if (got != mark.size() || head != mark) CFile::Seek(0, begin);
    }
    std::string raw;
    if (!ReadRawLine(raw)) return false;
    const std::size_t unit = qel::detail::UnitSize(m_encoding);
    bool newline = false;
    if (raw.size() >= unit && raw[raw.size() - unit] == '\n') {
        raw.resize(raw.size() - unit);
        newline = true;
        // A CR is removed only directly before a line feed, so "ab\r\n" gives "ab\n", while a CR
        // at the end of an unterminated last line stays.
        if (m_text && raw.size() >= unit && raw[raw.size() - unit] == '\r' && (unit == 1 || raw.back() == 0))
            raw.resize(raw.size() - unit);
    }
    line = qel::detail::DecodeText(m_encoding, raw);
    if (newline) line += L'\n';
    return true;
}

BOOL CStdioFile::ReadString(CString& line)
{
    CheckOpen();
    // A rest left by the buffer version is delivered first, so mixing the two versions loses no
    // text. If that version stopped just before the LF, this call returns an empty line.
    if (m_pending.IsEmpty() && !ReadLine(m_pending)) {
        line.Empty();
        return FALSE;
    }
    line = m_pending;
    m_pending.Empty();
    if (!line.IsEmpty() && line[line.GetLength() - 1] == L'\n') line.Delete(line.GetLength() - 1);
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR buffer, UINT max)
{
    CheckOpen();
    if (!buffer || max == 0) return nullptr;
    if (m_pending.IsEmpty() && !ReadLine(m_pending)) {
        buffer[0] = 0;
        return nullptr;
    }
    // With max 4, the line "hello\n" comes as "hel" and then "lo\n". With max 1 the result is an
    // empty string and nothing is consumed.
    const int take = std::min(static_cast<int>(max - 1), m_pending.GetLength());
    std::char_traits<wchar_t>::copy(buffer, m_pending.GetString(), static_cast<std::size_t>(take));
    buffer[take] = 0;
    m_pending.Delete(0, take);
    return buffer;
}

void CStdioFile::WriteString(LPCTSTR text)
{
    CheckOpen();
    if ((OpenFlagsUsed() & 3) == modeRead) AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, GetFilePath());
    if (!text || !*text) return;
    DropReadAhead();
    CString s(text);
    if (m_text) s.Replace(L"\n", L"\r\n");
    // The position includes the bytes waiting in m_out, so the mark is added once, before the
    // first text. In UTF-16 text mode, "a\n" at the start gives 2 bytes of mark and 6 of text.
    if (GetPosition() == 0) m_out += qel::detail::ByteOrderMark(m_encoding);
    m_out += qel::detail::EncodeText(m_encoding, s);
    if (m_out.size() >= 65536) FlushOut();
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    CheckOpen();
    FlushOut();
    // The rest of a partly delivered line is discarded, because the position already counts as the
    // end of that line. Bytes read ahead are handed out first, then the file itself is read.
    m_pending.Empty();
    char* p = static_cast<char*>(buffer);
    const UINT fromBuffer = static_cast<UINT>(std::min<std::size_t>(count, m_in.size() - m_inPos));
    std::memcpy(p, m_in.data() + m_inPos, fromBuffer);
    m_inPos += fromBuffer;
    return fromBuffer + (fromBuffer < count ? CFile::Read(p + fromBuffer, count - fromBuffer) : 0);
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    CheckOpen();
    DropReadAhead();
    FlushOut();
    CFile::Write(buffer, count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    CheckOpen();
    FlushOut();
    if (from == current) {
        // The system's offset runs ahead of the caller's by the unread bytes, so a relative move
        // is made absolute first. With the offset at 100 and 60 bytes unread, moving by 10 leads
        // to 50.
        offset += static_cast<LONGLONG>(GetPosition());
        from = begin;
    }
    m_in.clear();
    m_inPos = 0;
    m_pending.Empty();
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetLength() const
{
    // Text not yet written always ends at the position.
    const ULONGLONG stored = CFile::GetLength();
    // With 100 bytes stored, 30 buffered bytes at position 20 end at 50 and the length stays 100;
    // written at the end, they make it 130.
    return m_out.empty() ? stored : std::max(stored, GetPosition());
}

void CStdioFile::SetLength(ULONGLONG length)
{
    CheckOpen();
    FlushOut();
    DropReadAhead();
    CFile::SetLength(length);
}

ULONGLONG CStdioFile::GetPosition() const
{
    // The system's offset, less what was read ahead but not used, plus what is waiting to be
    // written.
    return CFile::GetPosition() - (m_in.size() - m_inPos) + m_out.size();
}

void CStdioFile::Flush()
{
    CheckOpen();
    FlushOut();
}

void CStdioFile::Close()
{
    if (!IsOpen()) return;
    try {
        FlushOut();
    } catch (CFileException*) {
        // CFile::Abort closes the descriptor before the error goes on to the caller, so the file
        // does not stay open after a failed Close.
        CFile::Abort();
        throw;
    }
    m_in.clear();
    m_inPos = 0;
    m_pending.Empty();
    CFile::Close();
}

void CStdioFile::Abort()
{
    if (IsOpen() && !m_out.empty()) {
        // The text written so far is kept when it can be; no error is reported.
        qel::detail::WriteAll(Descriptor(), m_out.data(), m_out.size());
    }
    m_out.clear();
    m_in.clear();
    m_inPos = 0;
    m_pending.Empty();
    CFile::Abort();
}

void CStdioFile::DropReadAhead()
{
    const std::size_t unread = m_in.size() - m_inPos;
    m_in.clear();
    m_inPos = 0;
    m_pending.Empty();
    // Moves the system's offset back to the caller's position, so that the next write or length
    // change starts from there.
    if (unread > 0) CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

void CStdioFile::FlushOut()
{
    if (m_out.empty()) return;
    std::string out;
    // The buffer is emptied before the write, so if that throws, a later Abort or destructor does
    // not write the same text again.
    out.swap(m_out);
    CFile::Write(out.data(), static_cast<UINT>(out.size()));
}

// --- CFileFind --------------------------------------------------------------

BOOL CFileFind::FindFile(LPCTSTR name, DWORD unused)
{
    Close();
    const CString pattern(name && *name ? name : L"*.*");
    const int cut = std::max(pattern.ReverseFind(L'\\'), pattern.ReverseFind(L'/'));
    // The root keeps its separator, so GetFilePath can simply join it to a name: "Layouts\\*.lyt"
    // splits into "Layouts\\" and "*.lyt".
    m_root = pattern.Left(cut + 1);
    const CString namePattern = pattern.Mid(cut + 1);
    const std::string folder = qel::ToNativePath(m_root.IsEmpty() ? CString(L".") : m_root);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : qel::ErrnoToWinError(errno));
        return FALSE;
    }
    while (const struct dirent* d = ::readdir(dir)) {
        Entry e;
        e.name = qel::Utf8ToWide(d->d_name);
        if (!MatchesName(e.name, namePattern)) continue;
        struct stat st;
        // A dangling link is listed as what it is.
        if (::fstatat(::dirfd(dir), d->d_name, &st, 0) != 0 && ::fstatat(::dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        e.directory = S_ISDIR(st.st_mode);
        e.length = e.directory ? 0 : static_cast<ULONGLONG>(st.st_size);
        e.writeSeconds = st.st_mtim.tv_sec;
        e.writeNanoseconds = st.st_mtim.tv_nsec;
        m_entries.push_back(std::move(e));
    }
    ::closedir(dir);
    // Names that differ only in case are ordered by an exact comparison, so the result does not
    // depend on the order in which the system lists them.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        const int folded = a.name.CompareNoCase(b.name);
        return folded != 0 ? folded < 0 : a.name.Compare(b.name) < 0;
    });
    if (m_entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    // m_next is one more than the index of the current entry. With two entries the first call
    // returns TRUE, the second returns FALSE but makes the last entry current, and a third sets
    // ERROR_NO_MORE_FILES and stays there.
    if (m_next >= m_entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    ++m_next;
    return m_next < m_entries.size();
}

void CFileFind::Close()
{
    m_root.Empty();
    m_entries.clear();
    m_next = 0;
}

const CFileFind::Entry* CFileFind::Current() const
{
    // Null until FindNextFile has been called once; the getters then answer with an empty name, 0
    // or FALSE.
    return m_next > 0 && m_next <= m_entries.size() ? &m_entries[m_next - 1] : nullptr;
}

CString CFileFind::GetFileName() const
{
    const Entry* e = Current();
    return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* e = Current();
    return e ? m_root + e->name : CString();
}

CString CFileFind::GetFileTitle() const { return WithoutExtension(GetFileName()); }

ULONGLONG CFileFind::GetLength() const
{
    const Entry* e = Current();
    return e ? e->length : 0;
}

BOOL CFileFind::IsDirectory() const
{
    const Entry* e = Current();
    return e && e->directory;
}

BOOL CFileFind::IsDots() const
{
    const Entry* e = Current();
    return e && e->directory && (e->name == L"." || e->name == L"..");
}

BOOL CFileFind::GetLastWriteTime(CTime& time) const
{
    const Entry* e = Current();
    if (!e) return FALSE;
    time = CTime(e->writeSeconds);
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* time) const
{
    const Entry* e = Current();
    if (!e || !time) return FALSE;
    // 100-nanosecond ticks from 1601, which lies 11644473600 s before 1970.
    const ULONGLONG ticks = static_cast<ULONGLONG>(e->writeSeconds + 11644473600LL) * 10000000ULL +
                            static_cast<ULONGLONG>(e->writeNanoseconds / 100);
    // The 64-bit count is split into two halves. A time of 1 s and 500 ns after 1970 gives
    // 116444736010000005 ticks.
    time->dwLowDateTime = static_cast<DWORD>(ticks);
    time->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return TRUE;
}
