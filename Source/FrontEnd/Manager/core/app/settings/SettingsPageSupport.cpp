#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <vector>

namespace qel::settings {

FileDialogRunner& PageFileDialogRunner()
{
    static FileDialogRunner runner = [](CFileDialog& dialog) { return dialog.DoModal(); };
    return runner;
}

FontDialogRunner& PageFontDialogRunner()
{
    static FontDialogRunner runner = [](CFontDialog& dialog) { return dialog.DoModal(); };
    return runner;
}

CString ChooseExistingFile(CWnd* owner, LPCTSTR defaultExt, LPCTSTR initialName, LPCTSTR filter)
{
    CFileDialog dialog(TRUE, defaultExt, initialName,
        OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter, owner);
    if (PageFileDialogRunner()(dialog) != IDOK)
        return CString();
    return dialog.GetPathName();
}

BOOL RefusePage(CWnd& page, const CString& text, const CString& caption, UINT focusId)
{
    ShowAppMessageBox(&page, text, caption, MB_OK | MB_ICONWARNING);
    if (CWnd* control = page.GetDlgItem(static_cast<int>(focusId)))
        control->SetFocus();
    return FALSE;
}

CString FileNameOf(const CString& path)
{
    const int cut = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
    return path.Mid(cut + 1);
}

} // namespace qel::settings
