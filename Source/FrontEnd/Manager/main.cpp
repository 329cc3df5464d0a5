// Manager: the application object and the program's start.
//
// The command line is parsed before anything else sees it, and a password
// given with "Password:" is blanked in the process's argument memory right
// away, so that the process list never shows it.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/SendOrder.h"
#include "FrontEnd/Manager/core/app/MainFrame.h"
#include "FrontEnd/Manager/core/app/SingleInstance.h"
#include "FrontEnd/Manager/core/app/StandInFrame.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/trading/HotKeyTable.h"
#include "Platform/Core/Process.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"

#include <cstdlib>
#include <vector>

class CDravonApp : public CWinApp {
public:
    CDravonApp() : CWinApp(_T("Manager")) {}

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    bool ClaimSingleInstance();

    CMainFrame* m_frame = nullptr;
    CSingleInstance m_instance;
};

// The application object first, then the global object: built in this
// order, destroyed the other way round.
CDravonApp theApp;
CGlobal theGlobal;
CHotKeyTable theHotKeys;

BOOL CDravonApp::InitInstance()
{
    CWinApp::InitInstance();
    InitCommonControls();
    theGlobal.ProductTitle = _T("Velmora Manager");
    InstallOrderSend(theGlobal);
    SetAppMessageBoxLog([](LPCTSTR line) { theGlobal.WriteActivityLog(line); });
    if (!ClaimSingleInstance())
        return FALSE;
    m_frame = new CMainFrame(theGlobal);
    // Every window kind opens from its template; kinds whose windows are not
    // written yet get a stand-in frame.
    RegisterStandInTemplates(*this, theGlobal);
    theGlobal.HotKeyModes = [](int mode, int overrideKey) {
        theHotKeys.Mode = mode;
        theHotKeys.SetModeMask(overrideKey);
    };
    // The title label settles the last-state file; then every option is
    // read, before the main window exists.
    theGlobal.Settings.LoadTitleLabel();
    theGlobal.LastStateIni = theGlobal.Settings.GetLastIniName(theGlobal.LastStateIni);
    theGlobal.ApplyStartingLayout();
    theGlobal.Settings.LoadGeneral(false);
    if (!m_frame->CreateMainWindow(_T("Manager"))) {
        delete m_frame;
        m_frame = nullptr;
        return FALSE;
    }
    m_pMainWnd = m_frame;
    m_frame->ShowWindow(SW_SHOW);
    m_frame->UpdateWindow();
    // The folder of the activity log may be given for a run (the demo puts
    // it beside the servers file).
    const char* logFolder = std::getenv("QEL_LOG_FOLDER");
    if (!m_frame->StartUp(logFolder != nullptr && *logFolder != 0 ? CString(logFolder).GetString() : nullptr)) {
        m_frame->DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

// A second start without Multi brings the first one's window (or its last
// pop-up) to the front and ends; other programs of this user may ask the
// running one to shut down.
bool CDravonApp::ClaimSingleInstance()
{
    CSingleInstance::Actions actions;
    actions.Restore = [] {
        const HWND main = theGlobal.MainWindow();
        if (main == nullptr)
            return;
        if (IsIconic(main))
            ShowWindow(main, SW_RESTORE);
        const HWND popup = GetLastActivePopup(main);
        SetForegroundWindow(popup != nullptr ? popup : main);
    };
    actions.Shutdown = [] {
        theGlobal.WriteActivityLog(_T("Shutdown asked by another program."));
        if (const HWND main = theGlobal.MainWindow(); main != nullptr)
            PostMessage(main, RegisterWindowMessage(_T("QelAppShutdown")), 0, 0);
    };
    actions.Log = [](LPCTSTR line) { theGlobal.WriteActivityLog(line); };
    return m_instance.Claim(theGlobal.CmdLine.Multi, _T(".\\$QelValues.ini"), std::move(actions));
}

int CDravonApp::ExitInstance()
{
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->DestroyWindow();
    delete m_frame;
    m_frame = nullptr;
    m_pMainWnd = nullptr;
    m_instance.Release();
    return CWinApp::ExitInstance();
}

int main(int argc, char** argv)
{
    std::vector<int> secrets;
    theGlobal.CmdLine.Parse(argc, argv, &secrets);
    theGlobal.Cache.NoQuote = !theGlobal.CmdLine.m_bQuote;
    for (int index : secrets)
        BlankArgument(argc, argv, index);
    // The trust store of the TLS connections (the demo and the tests point
    // it at their own certificate authority).
    if (const char* caFile = std::getenv("QEL_CA_FILE"); caFile != nullptr && *caFile != 0)
        CDataSocket::SetCaFile(caFile);
    return AfxWinMain(argc, argv);
}
