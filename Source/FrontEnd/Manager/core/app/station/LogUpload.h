// The day's log-manager file sent to the maker's support server over FTPS
// on a worker thread; the outcome is shown on the user-interface thread.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"


// The main window's "Upload log file" command.
constexpr UINT ID_UPLOAD_LOG_FILE = 33492;

// The main window's message: the upload has ended; wParam 1 on success.
constexpr UINT WM_LOG_UPLOAD_DONE = 0x8000 + 527;

// The support server's settings file; read only while no one but its owner
// may read it (mode 0600), since it holds the accounts' passwords.
constexpr LPCTSTR UploadSettingsFile = _T(".\\$QelUpload.ini");

// "ABC_20261219_$QelLogManager.txt": the trader id (only its letters,
// digits, "_" and "-"), the local date of `now`, the log's name.
CString UploadRemoteName(const CString& traderId, __time64_t now);

// Copies the log to `copy` (mode 0600) with every "Password:" value masked;
// false when either file cannot be used.
bool CopyLogForUpload(const CString& log, const CString& copy);
