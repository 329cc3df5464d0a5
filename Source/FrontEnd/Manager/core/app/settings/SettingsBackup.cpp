// Backup and restore of the settings: plain copies of the working folder's
// settings and data files and of its Charts, Filters, Layouts and Stocks
// folders (the files directly inside), into a folder the user chose and back.
// Every path is formed from the working folder rather than by changing it,
// so that nothing else that reads a relative path meanwhile is misled.
#include "FrontEnd/Manager/core/app/settings/SettingsBackup.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"

#include <iterator>

namespace {

constexpr LPCTSTR Patterns[] = {_T("*.ini"), _T("*.dat"), _T("*.txt"), _T("*.chr"), _T("*.ftr"),
                                _T("*.lyt"), _T("*.stk"), _T("*.bsk"), _T("*.idx")};
constexpr UINT SubfolderIds[] = {3180, 6597, 6598, 6599};
constexpr LPCTSTR Subfolders[] = {_T("\\Charts"), _T("\\Filters"), _T("\\Layouts"), _T("\\Stocks")};
constexpr UINT IdsBackupDone = 3185, IdsBackupFailed = 3184, IdsRestoreDone = 3187, IdsRestoreFailed = 3186;
constexpr UINT IdsNextStart = 28903;

// One file over another; a read-only target is not overwritten.
bool CopyOver(const CString& from, const CString& to)
{
    const DWORD attributes = GetFileAttributes(to);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return false;
    return CopyFile(from, to, FALSE) != FALSE;
}

// The files (not folders) of `from` matching `pattern`, each to "to\name";
// true when every copy succeeded.
bool CopyMatching(const CString& from, const CString& to, LPCTSTR pattern)
{
    CFileFind finder;
    bool copied = true;
    BOOL more = finder.FindFile(from + _T("\\") + pattern);
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        CString target;
        target.Format(_T("%s\\%s"), to.GetString(), finder.GetFileName().GetString());
        copied = CopyOver(finder.GetFilePath(), target) && copied;
    }
    return copied;
}

template <typename CopyPattern>
bool CopyEachPattern(CopyPattern copy)
{
    for (LPCTSTR pattern : Patterns)
        if (!copy(pattern))
            return false;
    return true;
}

// One subfolder: `target` made (an existing one is fine), then the files
// directly in `source`; a missing `source` copies nothing and succeeds.
bool CopySubfolder(const CString& source, const CString& target)
{
    if (!CreateDirectory(target, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    const DWORD attributes = GetFileAttributes(source);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return true;
    return CopyMatching(source, target, _T("*.*"));
}

void Report(CGlobal& global, bool copied, UINT done, UINT failed, const CString& more = CString())
{
    ShowAppMessageBox(global.MainFrame, LoadResString(copied ? done : failed) + more, global.ProductTitle,
                      MB_OK | (copied ? MB_ICONINFORMATION : MB_ICONWARNING));
}

} // namespace

bool CopyMatchingFilesTo(LPCTSTR pattern, const CString& folder)
{
    return CopyMatching(_T("."), folder, pattern);
}

bool CopySettingsFilesTo(const CString& folder)
{
    return CopyEachPattern([&folder](LPCTSTR pattern) { return CopyMatchingFilesTo(pattern, folder); });
}

bool BackupSubfolder(const CString& workingFolder, const CString& backupFolder, const CString& subfolder)
{
    return CopySubfolder(workingFolder + subfolder, backupFolder + subfolder);
}

bool CopyMatchingFilesFrom(const CString& folder, LPCTSTR pattern)
{
    return CopyMatching(folder, _T("."), pattern);
}

bool CopySettingsFilesFrom(const CString& folder)
{
    return CopyEachPattern([&folder](LPCTSTR pattern) { return CopyMatchingFilesFrom(folder, pattern); });
}

bool RestoreSubfolder(const CString& workingFolder, const CString& backupFolder, const CString& subfolder)
{
    return CopySubfolder(backupFolder + subfolder, workingFolder + subfolder);
}

bool CGlobal::CreateBackup(const CString& folder)
{
    const CString working = qel::GetWorkingFolder();
    bool copied = CopySettingsFilesTo(folder);
    // Every subfolder is tried, whatever happened before; the backup names
    // them from the string table.
    for (UINT id : SubfolderIds)
        copied = BackupSubfolder(working, folder, LoadResString(id)) && copied;
    Report(*this, copied, IdsBackupDone, IdsBackupFailed);
    return copied;
}

bool CGlobal::RestoreBackup(const CString& folder)
{
    const CString working = qel::GetWorkingFolder();
    bool copied = CopySettingsFilesFrom(folder);
    for (LPCTSTR subfolder : Subfolders)
        copied = RestoreSubfolder(working, folder, subfolder) && copied;
    // The running program would write its window state over the restored
    // files when it exits; the restored settings take effect at the next
    // start.
    SaveOnExit = false;
    Report(*this, copied, IdsRestoreDone, IdsRestoreFailed, _T("\n\n") + LoadResString(IdsNextStart));
    return copied;
}
