// Files that hand a list to another program of the user's: created new
// (never an existing file or link), readable and writable by the user alone
// (0600), in a folder of the user's alone (0700): "qel" under
// $XDG_RUNTIME_DIR, else "qel-<uid>" in the temporary folder. Every such file
// is removed when the program exits normally, or earlier by
// RemovePrivateFiles.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <string>

namespace qel {

// A new file "<prefix>XXXXXX.tmp" holding `bytes`; its path in the program's
// form, or the empty text (with the last error set) when the folder is not
// the user's alone or the file cannot be made or written.
CString CreatePrivateFile(LPCTSTR prefix, const std::string& bytes);

// The folder those files go to (made when missing); empty when it is not
// usable.
CString PrivateFileFolder();

// Removes every file CreatePrivateFile made that is still there.
void RemovePrivateFiles();

} // namespace qel
