// The Windows private-profile (ini file) calls.
//
// Reading: section and key names compare without regard to case and with
// the blanks around them ignored; the first of several equal sections or
// keys is the one read. A value loses the blanks around it and one pair of
// matching double or single quotes. A line without '=' inside a section is
// a key without a value (its value is empty). There are no comments, as on
// Windows, where the files the program shares with other tools are written:
// a line whose first non-blank character is ';' is a key that a read by its
// name finds (";note=x" gives "x"), but the lists of a section's keys and
// lines leave it out. The list of section names gives every header as
// written, "[Sec]" and "[sec]" both. Lines end in CR LF, LF or CR; the last
// line needs no line end. A missing file, section or key gives the default.
//
// Files: one that starts with the UTF-16 little-endian byte-order mark is
// read and written as UTF-16; one that starts with the UTF-8 mark as UTF-8;
// any other as 8-bit text in the ANSI code page. A file the write calls
// create is 8-bit, as on Windows; qel::CreateUnicodeProfile makes a new
// file UTF-16 first.
//
// Writing changes only the lines it must: every other byte of the file
// stays as it was. A write (or a qel::CProfileBatch of writes) replaces the file through a
// temporary file and a rename, under an advisory lock on "<file>.lock", so
// that a reader never sees half a file and writers in several threads or
// processes lose none of each other's changes. Line breaks inside written
// names and values become blanks, since they would split the line.
//
// Parsed files are cached by path and by the file's identity, size and time
// of last write, so the many reads of a settings load parse the file once.
#pragma once

#include "Platform/Core/LastError.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

// The value of key `key` in `section`, or the default (without its trailing
// blanks) into `buffer` of `size` characters; a value that does not fit is
// cut to size-1 characters. With a null section: every section name; with a
// null key: every key of the section; each name zero-terminated and the list
// closed by another zero, a list that does not fit being cut with two zeros
// at its end and the result size-2. Returns the characters copied without
// the terminator.
DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
                              LPCTSTR fileName);
// The whole value, however long; null section or key give the default.
CString GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPCTSTR fileName);

// The value read as an integer: blanks, an optional sign, an optional base
// prefix (0x hexadecimal, 0o octal, 0b binary) and the digits up to the first
// character that is not one; a value without digits is 0, wider values wrap
// to 32 bits. A missing key or an empty value gives the default.
UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, INT defaultValue, LPCTSTR fileName);

// Every line of the section as "key=value" (key and value as written, blanks
// around them removed) or, for a line without '=', the line; comments and
// empty lines left out. The list form and cutting of GetPrivateProfileString.
DWORD GetPrivateProfileSection(LPCTSTR section, LPTSTR buffer, DWORD size, LPCTSTR fileName);
DWORD GetPrivateProfileSectionNames(LPTSTR buffer, DWORD size, LPCTSTR fileName);

// Sets the key, adding the key, the section and the file as needed. A null
// value deletes the key (every line of it in the section); a null key deletes
// the section (every section of that name). Deleting what is not there
// succeeds without touching the file.
BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName);
// The integer as decimal text ("%d") under the key.
BOOL WritePrivateProfileInt(LPCTSTR section, LPCTSTR key, int value, LPCTSTR fileName);
// Replaces the lines of the section with `lines` ("key=value\0...\0\0");
// null deletes the section.
BOOL WritePrivateProfileSection(LPCTSTR section, LPCTSTR lines, LPCTSTR fileName);

namespace qel {

// Holds the profile writes of the calling thread from its construction to
// its end: each file written is read once, changed in memory (the thread's
// reads see the changes) and replaced once, through one temporary file and
// one rename under its lock, at the end of the outermost batch. The held
// changes are replayed on the file as it is then, so that a writer in
// another thread or process loses nothing. Writes inside a batch fail only
// when the file cannot be read; Commit says whether the files were written
// (FALSE, with the last error of the first failure, when one was not).
// Batches nest; an inner one commits nothing by itself.
class CProfileBatch {
public:
    CProfileBatch();
    ~CProfileBatch();
    CProfileBatch(const CProfileBatch&) = delete;
    CProfileBatch& operator=(const CProfileBatch&) = delete;

    BOOL Commit();

private:
    bool m_open = true;
    BOOL m_result = TRUE;
};

// Writes now what the thread's batch holds for the file (every file with
// null), so that a copy of the whole file sees it; the batch goes on. TRUE
// when nothing was held. CopyFile and MoveFile flush both of their files
// first; WritePrivateProfileString(nullptr, nullptr, nullptr, file) flushes
// everything.
BOOL FlushProfile(LPCTSTR fileName);

// Creates the file as an empty UTF-16 file (the byte-order mark only) when it
// does not exist or is empty, so that the write calls keep it UTF-16. A file
// with content is left as it is.
BOOL CreateUnicodeProfile(LPCTSTR fileName);

} // namespace qel

inline DWORD GetPrivateProfileStringW(LPCTSTR s, LPCTSTR k, LPCTSTR d, LPTSTR b, DWORD n, LPCTSTR f)
{
    return GetPrivateProfileString(s, k, d, b, n, f);
}
inline UINT GetPrivateProfileIntW(LPCTSTR s, LPCTSTR k, INT d, LPCTSTR f) { return GetPrivateProfileInt(s, k, d, f); }
inline DWORD GetPrivateProfileSectionW(LPCTSTR s, LPTSTR b, DWORD n, LPCTSTR f)
{
    return GetPrivateProfileSection(s, b, n, f);
}
inline DWORD GetPrivateProfileSectionNamesW(LPTSTR b, DWORD n, LPCTSTR f) { return GetPrivateProfileSectionNames(b, n, f); }
inline BOOL WritePrivateProfileStringW(LPCTSTR s, LPCTSTR k, LPCTSTR v, LPCTSTR f)
{
    return WritePrivateProfileString(s, k, v, f);
}
inline BOOL WritePrivateProfileSectionW(LPCTSTR s, LPCTSTR l, LPCTSTR f) { return WritePrivateProfileSection(s, l, f); }
