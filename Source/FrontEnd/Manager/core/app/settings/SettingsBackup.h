// The steps of the settings backup and restore. Each copies plain files,
// overwriting those of the same name, and tells whether every copy of it
// succeeded; a pattern or folder with nothing to copy succeeds. The working
// folder is the program's (qel::GetWorkingFolder) and is never changed.
#pragma once

#include "Platform/Core/String.h"

// The settings files of the working folder, flat into `folder`: the files
// of each of "*.ini", "*.dat", "*.txt", "*.chr", "*.ftr", "*.lyt", "*.stk",
// "*.bsk" and "*.idx" in that order; the first pattern with a failed copy
// ends the step.
bool CopySettingsFilesTo(const CString& folder);
// The files of the working folder matching `pattern`, to "folder\name".
bool CopyMatchingFilesTo(LPCTSTR pattern, const CString& folder);
// The files directly in `workingFolder` + `subfolder` into `backupFolder` +
// `subfolder` (made when missing; `subfolder` begins with "\").
bool BackupSubfolder(const CString& workingFolder, const CString& backupFolder, const CString& subfolder);

// The settings files of `folder` back into the working folder, pattern by
// pattern as CopySettingsFilesTo.
bool CopySettingsFilesFrom(const CString& folder);
// The files of `folder` matching `pattern`, to ".\name".
bool CopyMatchingFilesFrom(const CString& folder, LPCTSTR pattern);
// The files directly in `backupFolder` + `subfolder` into `workingFolder` +
// `subfolder` (made when missing).
bool RestoreSubfolder(const CString& workingFolder, const CString& backupFolder, const CString& subfolder);
