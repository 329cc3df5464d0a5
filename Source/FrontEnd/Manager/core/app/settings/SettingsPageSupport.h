// What the settings pages share: their file choices and their warnings.
#pragma once

#include "Platform/Gui/CommonDialogs.h"

#include <functional>

namespace qel::settings {

// Runs a page's file dialog modally; the program's modal runner by default
// (CGlobal::DoModalDialog without disabling the frames), tests put their own.
using FileDialogRunner = std::function<INT_PTR(CFileDialog&)>;
FileDialogRunner& PageFileDialogRunner();
using FontDialogRunner = std::function<INT_PTR(CFontDialog&)>;
FontDialogRunner& PageFontDialogRunner();

// An open-file dialog for an existing file that leaves the working folder
// as it is; the chosen path, or empty when cancelled.
CString ChooseExistingFile(CWnd* owner, LPCTSTR defaultExt, LPCTSTR initialName, LPCTSTR filter);

// The warning box of a page check: the text, the caption, a warning icon;
// then the focus goes to the control. Always FALSE, for the check to return.
BOOL RefusePage(CWnd& page, const CString& text, const CString& caption, UINT focusId);

// The part of a path after its last backslash or slash.
CString FileNameOf(const CString& path);

} // namespace qel::settings
