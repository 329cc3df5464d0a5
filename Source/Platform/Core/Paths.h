// File names and file-system calls in the Windows shape.
//
// The program names files as Windows does: ".\$QelGlobal.ini",
// "Layouts\Desk.lyt". Here a backslash is a separator like '/', and a
// relative name (".\" or none at all, even a bare file name) is taken in the
// program's working folder: the current directory, unless a test has set
// another with qel::SetWorkingFolder. Names are UTF-8 for the system.
//
// Paths that these calls hand out (module, temporary and application-data
// folders) use backslashes, so that code which splits at '\\' keeps working;
// qel::ToNativePath turns any of them back into a system path.
// Drive letters ("C:\...") are not mapped: such a name is relative.
#pragma once

#include "Platform/Core/LastError.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <string>

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

#ifndef INVALID_FILE_ATTRIBUTES
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#endif
#ifndef FILE_ATTRIBUTE_READONLY
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#endif
#ifndef MOVEFILE_REPLACE_EXISTING
#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_WRITE_THROUGH 0x00000008u
#endif

namespace qel {

// Null or empty goes back to the current directory.
void SetWorkingFolder(LPCTSTR folder);
CString GetWorkingFolder();

// A program path as the system's UTF-8 path.
std::string ToNativePath(LPCTSTR path);
inline std::string ToNativePath(const CString& path) { return ToNativePath(path.GetString()); }
// A system path in the program's form (backslashes).
CString FromNativePath(const std::string& native);

// The user's local application-data folder: $XDG_DATA_HOME, else
// ~/.local/share. No trailing separator.
CString GetLocalAppDataFolder();
// The running program's file.
CString GetModulePath();
// A program of that name in the running program's folder, as the system
// names it ("/opt/qel/Chart"), empty when the running program's file is
// unknown; `folder`, when not empty, in place of the running program's folder.
CString ProgramBesideModule(LPCTSTR name, const CString& folder = CString());
// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config. No
// trailing separator.
CString GetUserConfigFolder();

// Creates the folder and every missing folder above it. Returns
// ERROR_SUCCESS, ERROR_ALREADY_EXISTS when the folder was already there,
// ERROR_FILE_EXISTS when a file has its name, or the failure's code.
int CreateDirectoryTree(LPCTSTR path);

} // namespace qel

// The running program's path; hModule is ignored (one module). A buffer too
// small takes size-1 characters and the terminator, and the result is the
// size with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE hModule, LPTSTR buffer, DWORD size);

// Fails with ERROR_ALREADY_EXISTS or ERROR_PATH_NOT_FOUND (missing parent).
BOOL CreateDirectory(LPCTSTR path, LPSECURITY_ATTRIBUTES security);
// The shell's form of qel::CreateDirectoryTree; hwnd and security unused.
inline int SHCreateDirectoryEx(HWND hwnd, LPCTSTR path, const SECURITY_ATTRIBUTES* security)
{
    return qel::CreateDirectoryTree(path);
}

BOOL DeleteFile(LPCTSTR path);
// Fails when the new name exists; moves files across file systems by copying.
BOOL MoveFile(LPCTSTR existing, LPCTSTR newName);
// MOVEFILE_REPLACE_EXISTING replaces a file; MOVEFILE_COPY_ALLOWED copies
// across file systems; MOVEFILE_WRITE_THROUGH returns only once the new
// name is on the disk.
BOOL MoveFileEx(LPCTSTR existing, LPCTSTR newName, DWORD flags);
// The copy is written beside the target and renamed over it, so a reader
// never sees half a file; it keeps the source's permissions and time of
// last write.
BOOL CopyFile(LPCTSTR existing, LPCTSTR newName, BOOL failIfExists);

// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_ARCHIVE for a file,
// with FILE_ATTRIBUTE_READONLY when the owner may not write it;
// INVALID_FILE_ATTRIBUTES when it does not exist.
DWORD GetFileAttributes(LPCTSTR path);
BOOL PathFileExists(LPCTSTR path);

// $TMPDIR or /tmp, with a trailing backslash. Returns the length copied, or
// when the buffer is too small the size needed with the terminator.
DWORD GetTempPath(DWORD size, LPTSTR buffer);
// "<path>\<up to three characters of prefix><hex number>.TMP" into a buffer
// of MAX_PATH. With unique 0 a free number is chosen and the file is created
// empty; otherwise the name is only formed. Returns the number, 0 on failure.
UINT GetTempFileName(LPCTSTR path, LPCTSTR prefix, UINT unique, LPTSTR tempFileName);

// The wide names, which the program also uses.
inline DWORD GetModuleFileNameW(HMODULE h, LPTSTR b, DWORD n) { return GetModuleFileName(h, b, n); }
inline BOOL CreateDirectoryW(LPCTSTR p, LPSECURITY_ATTRIBUTES s) { return CreateDirectory(p, s); }
inline BOOL DeleteFileW(LPCTSTR p) { return DeleteFile(p); }
inline BOOL MoveFileW(LPCTSTR a, LPCTSTR b) { return MoveFile(a, b); }
inline BOOL MoveFileExW(LPCTSTR a, LPCTSTR b, DWORD f) { return MoveFileEx(a, b, f); }
inline BOOL CopyFileW(LPCTSTR a, LPCTSTR b, BOOL f) { return CopyFile(a, b, f); }
inline DWORD GetFileAttributesW(LPCTSTR p) { return GetFileAttributes(p); }
inline BOOL PathFileExistsW(LPCTSTR p) { return PathFileExists(p); }
inline DWORD GetTempPathW(DWORD n, LPTSTR b) { return GetTempPath(n, b); }
inline UINT GetTempFileNameW(LPCTSTR p, LPCTSTR x, UINT u, LPTSTR b) { return GetTempFileName(p, x, u, b); }
