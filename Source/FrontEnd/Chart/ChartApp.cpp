/*
 * Starts and ends the chart program. InitInstance gathers the arguments, has PrepareChartStart
 * fill the process-wide state (multi flag, instance flag, parsed command line, resource module and
 * locale), and only then creates the document template and runs the shell command that brings up
 * the window. The hub is contacted last, when the frame exists and holds its pending symbol. The
 * accessor functions return the state that this start has written, so they give defaults until
 * PrepareChartStart has run.
 */
#include "FrontEnd/Chart/ChartApp.h"

#include "Platform/Gui/MessageMap.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartView.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Core/LastError.h"
#include "Platform/Core/NamedMutex.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/Resource.h"

#include <clocale>

IMPLEMENT_DYNCREATE(CQELChartDoc, CDocument)

BEGIN_MESSAGE_MAP(CQELChartApp, CWinApp)
    ON_COMMAND(57664, &CQELChartApp::OnAppAbout)
    ON_COMMAND(57600, &CWinApp::OnFileNew)
    ON_COMMAND(57601, &CWinApp::OnFileOpen)
    ON_COMMAND(57606, &CWinApp::OnFilePrintSetup)
    ON_COMMAND(ID_APP_EXIT_ALL, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

namespace {
bool g_firstInstance = true;
bool g_multi = false;
HANDLE g_instanceMutex = nullptr;
} // namespace

qel::chart::CQelCmdLineInfo& ChartCommandLine()
{
    // Built on the first call and shared by all callers, so InitInstance reads the same object
    // that PrepareChartStart had parsed.
    static qel::chart::CQelCmdLineInfo info;
    return info;
}

bool ChartFirstInstance() { return g_firstInstance; }
bool ChartMultiMode() { return g_multi; }

bool TakeInstanceMutex()
{
    // Held until the process ends.
    HANDLE mutex = CreateMutex(nullptr, FALSE, L"VelmoraTrader-Chart");
    // GetLastError must be read straight after CreateMutex, before another call replaces it. If
    // the mutex could not be created, the handle is null and this counts as the first instance.
    const bool first = !(mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS);
    // A repeated call keeps the first handle and closes the extra one, so the process holds a
    // single handle to the name.
    if (g_instanceMutex == nullptr)
        g_instanceMutex = mutex;
    else if (mutex != nullptr)
        CloseHandle(mutex);
    return first;
}

bool PrepareChartStart(const std::vector<CString>& arguments)
{
    // A missing file or key gives the default 0, which leaves multi mode off.
    g_multi = GetPrivateProfileInt(L"SpecialValues", L"Multi", 0, L".\\$QelValues.ini") != 0;
    // It tells whether another chart program runs; it keeps none out.
    g_firstInstance = TakeInstanceMutex();
    qel::chart::CQelCmdLineInfo& cmd = ChartCommandLine();
    ParseCommandLine(cmd, arguments);
    // ABC-D on the command line becomes ABC D before the frame gets it.
    cmd.m_strSym.Replace(L'-', L' ');
    HINSTANCE module = LoadLibrary(qel::chart::LanguageModuleName(cmd.m_strLang));
    if (module == nullptr)
        AfxMessageBox(L"Error: Cannot find resource dll.", MB_OK);
    AfxSetResourceHandle(module);
    SetGuiResourceModuleQuery([module] { return module != nullptr; });
    // The runtime follows the user's locale, but for numbers: the chart
    // files, the trend-line file and the requests write them with a point.
    std::setlocale(LC_ALL, "");
    // Must follow the LC_ALL call, which sets the numeric category to the user's locale too.
    std::setlocale(LC_NUMERIC, "C");
    return true;
}

BOOL CQELChartApp::InitInstance()
{
    std::vector<CString> arguments;
    for (int i = 1; i < __argc; ++i)
        arguments.emplace_back(__wargv[i]);
    if (!PrepareChartStart(arguments))
        return FALSE;
    auto* docTemplate = new CSingleDocTemplate(IDR_CHARTFRAME, RUNTIME_CLASS(CQELChartDoc),
                                               RUNTIME_CLASS(CQELMainFrame), RUNTIME_CLASS(CQELChartView));
    AddDocTemplate(docTemplate);
    if (!ProcessShellCommand(ChartCommandLine()))
        return FALSE;
    auto* frame = dynamic_cast<CQELMainFrame*>(m_pMainWnd);
    if (frame == nullptr)
        return FALSE;
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    frame->m_strPendingSymbol = ChartCommandLine().m_strSym;
    frame->ConnectToHub();
    return TRUE;
}

int CQELChartApp::ExitInstance()
{
    qel::chart::WipeHubSecret();
    return CWinApp::ExitInstance();
}

BOOL CQELChartApp::IsIdleMessage(MSG* pMsg)
{
    if (!CWinApp::IsIdleMessage(pMsg))
        return FALSE;
    // A FALSE here keeps these frequent messages from starting a new round of idle work.
    return pMsg->message != WM_TIMER && pMsg->message != 0x0373 && pMsg->message != WM_APP + 1;
}

BOOL CQELChartApp::SaveAllModified()
{
    if (AfxGetMainWnd() == nullptr)
        return FALSE;
    // Stops at the first template that refuses, so later ones are not asked.
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
        if (CDocTemplate* docTemplate = GetNextDocTemplate(pos); !docTemplate->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CQELChartApp::OnAppAbout()
{
    CDialog about(IDD_ABOUTBOX, m_pMainWnd);
    about.DoModal();
}
