// Backup and restore of the settings: plain copies of the working folder's
// settings and data files and of its Charts, Filters, Layouts and Stocks
// folders (the files directly inside), into a folder the user chose and back.
// The working folder itself is never changed: every path is formed from it.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "Platform/Core/Paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr LPCTSTR Patterns[] = {_T(".ini"), _T(".dat"), _T(".txt"), _T(".chr"), _T(".ftr"),
                                _T(".lyt"), _T(".stk"), _T(".bsk"), _T(".idx")};
constexpr UINT SubfolderIds[] = {3180, 6597, 6598, 6599};
constexpr LPCTSTR Subfolders[] = {_T("\\Charts"), _T("\\Filters"), _T("\\Layouts"), _T("\\Stocks")};
constexpr UINT IdsBackupDone = 3185, IdsBackupFailed = 3184, IdsRestoreDone = 3187, IdsRestoreFailed = 3186;
constexpr UINT IdsNextStart = 6855;

// The files directly in `folder`, by name, whose name ends in `ending` (in
// any case, as the system's patterns match); a missing folder has none.
std::vector<CString> FilesIn(const CString& folder, LPCTSTR ending)
{
    std::vector<CString> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(qel::ToNativePath(folder), error)) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored))
            continue;
        const CString name = qel::FromNativePath(entry.path().filename().string());
        if (ending == nullptr || name.Right(static_cast<int>(wcslen(ending))).CompareNoCase(ending) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One file over another; a read-only target is not overwritten.
bool CopyOver(const CString& from, const CString& to)
{
    const DWORD attributes = GetFileAttributes(to);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return false;
    return CopyFile(from, to, FALSE) != FALSE;
}

// The settings files, pattern by pattern; the first pattern with a failed
// copy ends the step.
bool CopySettingsFiles(const CString& from, const CString& to)
{
    for (LPCTSTR pattern : Patterns) {
        bool copied = true;
        for (const CString& name : FilesIn(from, pattern))
            copied = CopyOver(from + _T("\\") + name, to + _T("\\") + name) && copied;
        if (!copied)
            return false;
    }
    return true;
}

// One subfolder: made in `to` (existing is fine), then the files directly
// in it copied; a subfolder missing from `from` copies nothing.
bool CopySubfolder(const CString& from, const CString& to, LPCTSTR subfolder)
{
    const CString target = to + subfolder;
    if (!CreateDirectory(target, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    bool copied = true;
    const CString source = from + subfolder;
    for (const CString& name : FilesIn(source, nullptr))
        copied = CopyOver(source + _T("\\") + name, target + _T("\\") + name) && copied;
    return copied;
}

bool CopyEverything(const CString& from, const CString& to, bool backup)
{
    bool copied = CopySettingsFiles(from, to);
    for (std::size_t i = 0; i < std::size(Subfolders); ++i) {
        // The backup names its folders from the string table; the restore
        // uses the fixed names.
        const CString name = backup ? LoadResString(SubfolderIds[i]) : CString(Subfolders[i]);
        copied = CopySubfolder(from, to, name) && copied;
    }
    return copied;
}

void Report(CGlobal& global, bool copied, UINT done, UINT failed, const CString& more = CString())
{
    ShowAppMessageBox(global.MainFrame, LoadResString(copied ? done : failed) + more, global.ProductTitle,
                      MB_OK | (copied ? MB_ICONINFORMATION : MB_ICONWARNING));
}

} // namespace

bool CGlobal::CreateBackup(const CString& folder)
{
    const bool copied = CopyEverything(qel::GetWorkingFolder(), folder, true);
    Report(*this, copied, IdsBackupDone, IdsBackupFailed);
    return copied;
}

bool CGlobal::RestoreBackup(const CString& folder)
{
    const bool copied = CopyEverything(folder, qel::GetWorkingFolder(), false);
    // The running program would write its window state over the restored
    // files when it exits; the restored settings take effect at the next
    // start.
    SaveOnExit = false;
    Report(*this, copied, IdsRestoreDone, IdsRestoreFailed, _T("\n\n") + LoadResString(IdsNextStart));
    return copied;
}
