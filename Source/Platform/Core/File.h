// The class library's file classes: CFile (binary access), CStdioFile (lines
// of text) and CFileFind (folder listings), over POSIX files. File names go
// through qel::ToNativePath (Paths.h).
#pragma once

#include "Platform/Core/Exception.h"
#include "Platform/Core/LastError.h"
#include "Platform/Core/String.h"
#include "Platform/Core/TextEncoding.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"

#include <string>
#include <vector>

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName ? fileName : L"")
    {
    }

    // A sentence that names the cause and the file.
    CString GetErrorText() const;
    BOOL GetErrorMessage(LPTSTR buffer, UINT size, UINT* helpContext = nullptr) const override;

    int m_cause;
    LONG m_lOsError; // the Windows error code, -1 when there is none
    CString m_strFileName;
};

// Throws a new CFileException (caught as a pointer, released with Delete).
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);

// Binary file access. Reads and writes go straight to the system; errors
// throw CFileException*. The share modes are advisory locks among the
// program's own opens: shareExclusive takes an exclusive lock, shareDenyWrite
// and shareDenyRead a shared one, shareCompat and shareDenyNone none; an open
// whose lock conflicts with another's fails with sharingViolation.
class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        // CStdioFile: a new or empty file is written as UTF-16 with its
        // byte-order mark.
        typeUnicode = 0x40000,
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    CFile() = default;
    // Opens the file or throws CFileException*.
    CFile(LPCTSTR fileName, UINT openFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes an open file without reporting errors.
    virtual ~CFile();

    // FALSE on failure, with `error` (when given) describing it.
    virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // The number of bytes read; fewer than asked only at the end.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    // A position before the start throws badSeek.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual ULONGLONG GetPosition() const;
    // Writes the system's buffers to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();

    bool IsOpen() const { return m_fd >= 0; }
    // The name as given to Open.
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    // The name without its extension.
    CString GetFileTitle() const;

protected:
    [[noreturn]] void ThrowErrno(int err) const;
    void CheckOpen() const;
    int Descriptor() const { return m_fd; }
    UINT OpenFlagsUsed() const { return m_openFlags; }

private:
    int m_fd = -1;
    UINT m_openFlags = 0;
    CString m_strFileName;
};

// Lines of text. A file that starts with a byte-order mark is read (and
// written) in that encoding, UTF-16 little-endian or UTF-8; other files are
// 8-bit text in the ANSI code page; a new or empty file opened with
// typeUnicode is written as UTF-16 with its mark. Text mode (the default)
// reads CR LF as LF and writes LF as CR LF; typeBinary leaves line ends
// alone. Lines may be of any length.
class CStdioFile : public CFile {
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR fileName, UINT openFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;

    // The next line without its line end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& line);
    // At most max-1 characters of the line, its LF kept when it fits;
    // nullptr at the end of the file. Where the line does not fit, the rest
    // comes with the next call, and the position is that of the line's end.
    virtual LPTSTR ReadString(LPTSTR buffer, UINT max);
    virtual void WriteString(LPCTSTR text);

    // Raw bytes, no translation.
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG length) override;
    ULONGLONG GetPosition() const override;
    // Hands the buffered text to the system (as fflush does).
    void Flush() override;
    void Close() override;
    void Abort() override;

private:
    bool ReadRawLine(std::string& raw);
    bool ReadLine(CString& line); // decoded, with its LF when it had one
    void DropReadAhead();
    void FlushOut();

    qel::detail::TextEncoding m_encoding = qel::detail::TextEncoding::Ansi;
    bool m_text = true;
    std::string m_in;  // bytes read ahead
    std::size_t m_inPos = 0;
    std::string m_out; // bytes not yet written
    CString m_pending; // what ReadString(LPTSTR) left of a line
};

// Folder listings. The last component of the name may hold the wildcards *
// and ?; names match without regard to case, and "*.*" (like any pattern
// that ends in ".*") also matches names without a dot. The listing holds
// "." and ".." where the pattern matches them, and is sorted by name.
//
//     CFileFind finder;
//     BOOL more = finder.FindFile(L".\\Layouts\\*.lyt");
//     while (more) {
//         more = finder.FindNextFile();
//         ... finder.GetFilePath() ...
//     }
class CFileFind {
public:
    CFileFind() = default;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;
    virtual ~CFileFind() = default;

    // Null means "*.*". TRUE when anything matches; FindNextFile then
    // steps to the first entry.
    virtual BOOL FindFile(LPCTSTR name = nullptr, DWORD unused = 0);
    // Steps to the next entry; FALSE when that entry is the last.
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    // The folder part of the pattern as given, then the name.
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const { return m_root; }
    ULONGLONG GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;
    BOOL GetLastWriteTime(CTime& time) const;
    BOOL GetLastWriteTime(FILETIME* time) const;

private:
    struct Entry {
        CString name;
        ULONGLONG length = 0;
        bool directory = false;
        __time64_t writeSeconds = 0;
        long writeNanoseconds = 0;
    };
    const Entry* Current() const;

    CString m_root;
    std::vector<Entry> m_entries;
    std::size_t m_next = 0; // entries stepped to so far
};

// Writes `text` as a Unicode text file: UTF-16 little-endian with its mark,
// each LF as CR LF, into a temporary file beside `fileName` that is renamed
// over it, so that a reader never sees half a file and a failed write leaves
// the old one whole. FALSE (with the last error set) when it could not be
// written.
BOOL WriteUnicodeTextFile(LPCTSTR fileName, const CString& text);

// Writes `size` bytes as a whole file, as WriteUnicodeTextFile writes its
// text: into a temporary file beside `fileName` that is renamed over it, so
// that a failed write leaves the old file whole. FALSE (with the last error
// set) when it could not be written.
BOOL WriteWholeFile(LPCTSTR fileName, const void* data, std::size_t size);
// Reads a whole file's bytes; FALSE (with the last error set) when it cannot
// be opened or read, or holds more than `maxSize` bytes (EFBIG).
BOOL ReadWholeFile(LPCTSTR fileName, std::string& bytes, std::size_t maxSize);

// Reads a whole Unicode text file as the C runtime's "ccs=UNICODE" does: by
// its byte-order mark (UTF-16 little-endian or UTF-8), and without one as
// UTF-16 little-endian; CR LF becomes LF. FALSE (with the last error set)
// when the file cannot be opened or read.
BOOL ReadUnicodeTextFile(LPCTSTR fileName, CString& text);

// The lines of a Unicode text file (read as ReadUnicodeTextFile reads it),
// without their line ends; empty lines are left out, and so are lines
// longer than `maxLength` characters when it is above 0, so that no field
// of a bounded record is ever cut into another, and lines holding a NUL,
// which would end a record's text or key early.
BOOL ReadUnicodeTextLines(LPCTSTR fileName, std::vector<CString>& lines, int maxLength = 0);
// Writes each line and a CR LF as WriteUnicodeTextFile writes: a failed
// write leaves the old file whole.
BOOL WriteUnicodeTextLines(LPCTSTR fileName, const std::vector<CString>& lines);
