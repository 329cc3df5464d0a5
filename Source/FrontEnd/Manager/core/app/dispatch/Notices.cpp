// The handlers' notices: an execution report window owned by the main
// frame, and the warning beep or the wave file the settings ask for.
#include "FrontEnd/Manager/core/app/Global.h"

#include "Platform/Gui/Sound.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/Wnd.h"
#include "Platform/Gui/WinUser.h"

void CGlobal::AlertSound(bool beep, bool sound, const CString& file)
{
    if (beep)
        MessageBeep(MB_ICONWARNING);
    if (!sound)
        return;
    // A sound without a file beeps instead.
    if (file.IsEmpty())
        MessageBeep(MB_ICONWARNING);
    else
        PlaySound(file, nullptr, SND_ASYNC | SND_FILENAME);
}

void CGlobal::ShowNotice(const CString& title, const CString& text, const CString& detail, int kind, TCHAR side,
                         COLORREF colour, bool reuse)
{
    if (NoticeHook)
        NoticeHook(title, text, detail);
    ShowExecutionReport(CWnd::FromHandle(MainWindow()), title, text, detail, kind, side, colour, reuse);
}
