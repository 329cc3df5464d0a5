// Execution reports and alert boxes: modeless report windows that stay on
// screen without taking the focus, one shared or one per report, and the
// modal alert box.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Gui/WinUser.h"

namespace {

// The program's warning and information icons are the system's.
int MapIcon(int iconId)
{
    switch (iconId) {
    case 199: return 32515;
    case 170: return 32516;
    default: return iconId;
    }
}

// Blue and yellow backgrounds are shown in darker shades.
COLORREF MapColour(COLORREF colour)
{
    switch (colour) {
    case 0xFF8000: return 0xC67200;
    case 0x40FFFF: return 0x006060;
    default: return colour;
    }
}

} // namespace

CExeReportDlg* CGlobal::ShowExecutionReport(CWnd* owner, const CString& caption, const CString& text,
                                            const CString& second, int iconId, TCHAR letter, COLORREF colour,
                                            bool reuse)
{
    if (reuse && ExeReportDlg != nullptr) {
        ExeReportDlg->AddReport(second);
        return ExeReportDlg;
    }
    auto* dialog = new CExeReportDlg(owner, text, second, caption, MapIcon(iconId), letter, MapColour(colour), true);
    if (reuse)
        ExeReportDlg = dialog;
    else
        ExeReportDlgs.push_back(dialog);
    if (!dialog->Create(CExeReportDlg::IDD, nullptr)) {
        // A window that never existed gets no PostNcDestroy.
        if (ExeReportDlg == dialog)
            ExeReportDlg = nullptr;
        std::erase(ExeReportDlgs, dialog);
        delete dialog;
        return nullptr;
    }
    dialog->ShowWindow(SW_SHOWNOACTIVATE);
    return dialog;
}

void CGlobal::ShowOrderMessageBox(CDataSocket* connection, CWnd* window, const CString& caption, const CString& text,
                                  const CString& second, int iconId, const CString&, COLORREF colour)
{
    if (CWnd* owner = GetMessageOwner(connection, window))
        ShowExecutionReport(owner, caption, text, second, iconId, 0, colour, false);
}

void CGlobal::ShowAlertBox(CDataSocket* connection, CWnd* window, const CString& caption, const CString& text,
                           const CString& second, int iconId)
{
    // Quiet while a batch is sent and while the pre-trade checks only list
    // their reasons.
    if (SuppressAlerts || Cache.OrderCheckState.CheckOnly)
        return;
    if (CWnd* owner = GetMessageOwner(connection, window))
        ShowReportModal(owner, caption, text, second, iconId);
}

void CGlobal::ShowReportModal(CWnd* owner, const CString& caption, const CString& text, const CString& second,
                              int iconId)
{
    CExeReportDlg dialog(owner, text, second, caption, MapIcon(iconId), 0, static_cast<COLORREF>(-1), false);
    DoModalDialog(&dialog, true);
}

CWnd* CGlobal::GetMessageOwner(CDataSocket* connection, CWnd* window)
{
    if (connection == nullptr)
        return window;
    // The report answers a satellite program's request: this program comes
    // forward, and the report is shown only while the satellite has a
    // visible top-level window (on its user-interface thread). Another
    // program's window cannot be the parent of this program's dialogs, so
    // the main frame owns the report.
    ReallySetForegroundWindow(MainFrame);
    ResetFoundWindow();
    EnumThreadWindows(connection->ThreadId, FirstVisibleWindowProc, 0);
    return GetFoundWindow() != nullptr ? MainFrame : nullptr;
}

void CGlobal::CloseExeReportDialogs()
{
    const std::vector<CExeReportDlg*> open = ExeReportDlgs;
    ExeReportDlgs.clear();
    for (CExeReportDlg* dialog : open) {
        if (dialog->GetSafeHwnd() != nullptr)
            dialog->PostMessage(WM_CLOSE);
    }
    if (CExeReportDlg* shared = ExeReportDlg) {
        ExeReportDlg = nullptr;
        if (shared->GetSafeHwnd() != nullptr)
            shared->DestroyWindow();
    }
}
