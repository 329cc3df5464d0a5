#include "FrontEnd/Manager/core/app/startup/DravonApp.h"

#include "FrontEnd/Manager/framework/BaseFrame.h"

#include "FrontEnd/Manager/core/app/startup/BrandResources.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseDoc.h"
#include "FrontEnd/Manager/protocol/CrashDump.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/ExceptionHandler.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/SystemMessage.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Gdiplus.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/Wnd.h"

#include <clocale>
#include <cstdlib>
#include <vector>

QEL_USE_RESOURCES(DravonApp);
QEL_USE_RESOURCES(CoreStrings);
QEL_USE_RESOURCES(GeneralPages);

namespace {

// The templates after the main window's, in creation order, by resource id;
// the id names the kind's string, menu, icon and accelerators.
const UINT WindowTemplateIds[CDravonApp::TemplateCount - 1] = {
    253, 255, 252, 256, 254, 251, 695, 301, 136, 137, 140, 194, 201, 343, 361, 362, 641, 2308, 366, 526,
    382, 376, 415, 377, 416, 410, 448, 482, 734, 487, 375, 518, 566, 841, 573, 902, 2401, 644, 864, 352,
};
constexpr UINT MainTemplateId = 1;

// Messages that arrive many times a second: WM_TIMER, the framework's
// socket notification and the inbound queue's post.
constexpr UINT SocketNotifyMessage = 0x0373;
constexpr UINT QueuePostMessage = 0x8001;

CString DefaultLocaleValue(LCTYPE type)
{
    const int size = GetLocaleInfo(LOCALE_USER_DEFAULT, type, nullptr, 0);
    if (size <= 0)
        return CString();
    std::vector<TCHAR> buffer(static_cast<std::size_t>(size));
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, type, buffer.data(), size) <= 0)
        return CString();
    return CString(buffer.data());
}

} // namespace

CDravonApp::CDravonApp(CGlobal& global) : CWinApp(_T("Manager")), m_global(global)
{
    Start.InitSockets = [] { return true; };     // the sockets need no start here
    Start.InitOle = [] { return AfxOleInit() != FALSE; };
    Start.StartGdiplus = [this] {
        const GdiplusStartupInput input;
        return GdiplusStartup(&m_gdiplusToken, &input, nullptr) == Ok;
    };
    Start.InitTls = [] { return true; };          // the sockets start the TLS library on first use
    Start.EnableControlContainer = [] { return true; };
    Start.LocaleValue = DefaultLocaleValue;
    Start.ExitProcess = [](int status) { std::exit(status); };
    Start.MakeMainFrame = [this](CDocTemplate& docTemplate) { return CreateMainFrame(docTemplate); };
    Start.ContinueStartUp = [](CFrameWnd& frame) {
        auto* main = dynamic_cast<CMainFrame*>(&frame);
        // The folder of the activity log may be given for a run (the demo puts
        // it beside the servers file).
        const char* logFolder = std::getenv("QEL_LOG_FOLDER");
        return main != nullptr
            && main->StartUp(logFolder != nullptr && *logFolder != 0 ? CString(logFolder).GetString() : nullptr);
    };
}

// The templates go in ExitInstance: the platform's list of them is a static
// made after the program's application object, so it is gone before that
// object's destructor runs. An object that never ran ExitInstance (a test's)
// lets them go here.
CDravonApp::~CDravonApp()
{
    if (!m_templatesReleased)
        qel::gui::ReleaseDocTemplates(this);
}

BOOL CDravonApp::InitInstance()
{
    m_exceptionCookie = AddVectoredExceptionHandler(1, DumpExceptionHandler);
    CWinApp::InitInstance();
    InitCommonControls();
    SetAppMessageBoxLog([](LPCTSTR line) {
        if (CGlobal* global = CGlobal::Instance())
            global->WriteActivityLog(line);
    });
    if (!LoadLanguageModule())
        return FALSE;
    ReadLocaleSeparators();
    LoadProductTitle();
    ApplyCommandLine();
    if (!ClaimSingleInstance())
        return FALSE;
    WriteSpecialValues();
    if (!StartSystemServices())
        return FALSE;
    if (!CreateDocTemplates())
        return FALSE;
    if (!ProcessShellCommand())
        return FALSE;
    ShowMainFrame();
    return TRUE;
}

// The language index chooses the module; the program's own resources serve
// every index but 1 and 2.
bool CDravonApp::LoadLanguageModule()
{
    m_global.LanguageIndex = GetPrivateProfileInt(_T("General"), _T("Language"), 0, Start.GlobalIni);
    LPCTSTR code = _T("ENG");
    HINSTANCE module = AfxGetInstanceHandle();
    if (m_global.LanguageIndex == 1 || m_global.LanguageIndex == 2) {
        const bool portuguese = m_global.LanguageIndex == 1;
        code = portuguese ? _T("POR") : _T("CHI");
        module = LoadLibrary(portuguese ? _T("Verbis_POR.dll") : _T("Verbis_CHI.dll"));
        m_languageModule = module;
    }
    if (module == nullptr) {
        const DWORD error = GetLastError();
        LPTSTR message = nullptr;
        FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                      nullptr, error, 0, reinterpret_cast<LPTSTR>(&message), 0, nullptr);
        CString text;
        text.Format(_T("Resource DLL load failed with error %d:\n%s"), static_cast<int>(error),
                    message != nullptr ? message : _T(""));
        ShowBox(text);
        LocalFree(message);
        Start.ExitProcess(ResourceModuleFailedStatus);
        return false;
    }
    AfxSetResourceHandle(module);
    m_global.ResourceModule = module;
    // The settings sheet shows, and writes back, the language in force.
    m_global.Settings.Language = m_global.LanguageIndex == 1 || m_global.LanguageIndex == 2 ? m_global.LanguageIndex : 0;
    // The code goes to the profile helpers, and the language map is built
    // from the module just made the resource handle.
    m_global.SetLanguageCode(code);
    return true;
}

// The runtime follows the user's locale, but for numbers: the files and the
// protocol write them with a point.
void CDravonApp::ReadLocaleSeparators()
{
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    // Windows gives the separators in buffers of 5 characters.
    m_global.DecimalSeparator = Start.LocaleValue(LOCALE_SDECIMAL).Left(4);
    m_global.DecimalPattern.Format(_T("(%s0123456789)"), m_global.DecimalSeparator.GetString());
    m_global.ThousandsSeparator = Start.LocaleValue(LOCALE_STHOUSAND).Left(4);
}

void CDravonApp::LoadProductTitle()
{
    m_global.ProductTitle = GetProductTitle();
    m_global.SetBrandFlags();
}

void CDravonApp::ApplyCommandLine()
{
    // main() parsed the command line before anything else ran, to blank the
    // password in the process's arguments.
    CQelCmdLineInfo& cmdLine = m_global.CmdLine;
    if (cmdLine.m_strOriginPid.IsEmpty())
        cmdLine.m_strOriginPid = cmdLine.m_strPid;
}

// A second start without Multi brings the first one's window (or its last
// pop-up) to the front and ends; other programs of this user may ask the
// running one to shut down.
bool CDravonApp::ClaimSingleInstance()
{
    CGlobal& global = m_global;
    CSingleInstance::Actions actions;
    actions.Restore = [&global] {
        const HWND main = global.MainWindow();
        if (main == nullptr)
            return;
        if (IsIconic(main))
            ShowWindow(main, SW_RESTORE);
        const HWND popup = GetLastActivePopup(main);
        SetForegroundWindow(popup != nullptr ? popup : main);
    };
    actions.Shutdown = [&global] {
        global.WriteActivityLog(_T("Shutdown asked by another program."));
        if (const HWND main = global.MainWindow(); main != nullptr)
            PostMessage(main, RegisterWindowMessage(_T("QelAppShutdown")), 0, 0);
    };
    actions.Log = [&global](LPCTSTR line) { global.WriteActivityLog(line); };
    return m_instance.Claim(m_global.CmdLine.Multi, Start.ValuesIni, std::move(actions), Start.InstanceName);
}

// The keys the satellite programs read; a null value deletes its key.
void CDravonApp::WriteSpecialValues()
{
    const CQelCmdLineInfo& cmdLine = m_global.CmdLine;
    const struct {
        LPCTSTR key;
        bool set;
    } keys[] = {
        {_T("Echo"), m_global.EchoFlag},
        {_T("ListOE"), cmdLine.ListOe},
        {_T("SymCode"), cmdLine.SymCode},
        {_T("Corvane"), false},
        {_T("Dellmore"), false},
        {_T("KepQuote"), false},
    };
    for (const auto& key : keys)
        WriteProfileValue(_T("SpecialValues"), key.key, key.set ? _T("1") : nullptr, Start.ValuesIni);
}

bool CDravonApp::StartSystemServices()
{
    if (!Start.InitSockets()) {
        ShowBox(qel::gui::LoadResourceString(IdsSocketsFailed));
        return false;
    }
    if (!Start.InitOle()) {
        ShowBox(qel::gui::LoadResourceString(IdsOleFailed));
        return false;
    }
    if (!Start.StartGdiplus())
        return false;
    if (m_global.CmdLine.UseSsl && !Start.InitTls())
        return false;
    // The recent-file list of the standard profile settings holds no entries.
    return Start.EnableControlContainer();
}

bool CDravonApp::CreateDocTemplates()
{
    // The main window's template is the only one with a file-new name, so
    // the new-document step picks it without asking. Its frame is made by
    // Start.MakeMainFrame.
    m_templates[0] = new CMultiDocTemplate(MainTemplateId, RUNTIME_CLASS(CBaseDoc), nullptr, nullptr);
    AddDocTemplate(m_templates[0]);
    const std::vector<std::pair<int, UINT>> kinds = WindowKindTemplates();
    for (int i = 1; i < TemplateCount; ++i) {
        const UINT id = WindowTemplateIds[i - 1];
        int templateKind = 0;
        for (const auto& [kind, templateId] : kinds)
            if (templateId == id && templateKind == 0)
                templateKind = kind;
        // Kinds whose windows are not written yet open as stand-ins.
        m_templates[i] = MakeWindowTemplate(templateKind, id);
        AddDocTemplate(m_templates[i]);
        for (const auto& [kind, templateId] : kinds)
            if (templateId == id)
                m_global.WindowTemplates[kind] = m_templates[i];
    }
    return true;
}

// With no file on the command line: the framework's new document, from the
// one template that has a file-new name.
bool CDravonApp::ProcessShellCommand()
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        CString name;
        if (docTemplate->GetDocString(name, CDocTemplate::fileNewName) && !name.IsEmpty()) {
            m_mainFrame = Start.MakeMainFrame(*docTemplate);
            if (m_mainFrame == nullptr || m_mainFrame->GetSafeHwnd() == nullptr) {
                DestroyMainFrame();
                return false;
            }
            return true;
        }
    }
    return false;
}

CFrameWnd* CDravonApp::CreateMainFrame(CDocTemplate& docTemplate)
{
    // The frame settles the title label and the last-state file, applies
    // the starting layout and reads every option before its window exists.
    auto* frame = new CMainFrame(m_global, true);
    CString title;
    docTemplate.GetDocString(title, CDocTemplate::windowTitle);
    if (!frame->CreateMainWindow(title)) {
        delete frame;
        return nullptr;
    }
    m_ownedFrame = frame;
    return frame;
}

void CDravonApp::ShowMainFrame()
{
    m_pMainWnd = m_mainFrame;
    m_mainWindow = m_mainFrame->GetSafeHwnd();
    if (m_global.MainWnd == nullptr)
        m_global.MainWnd = m_mainWindow;
    m_mainFrame->ShowWindow(SW_SHOW);
    m_mainFrame->UpdateWindow();
    // A continuation that stopped (the satellites' listener would not open,
    // and its box said so) leaves the window up without login or timers.
    Start.ContinueStartUp(*m_mainFrame);
}

void CDravonApp::DestroyMainFrame()
{
    // No longer the main window, its end posts no WM_QUIT; a frame that
    // deletes itself with its window is gone once the window is.
    m_pMainWnd = nullptr;
    if (m_mainWindow != nullptr && ::IsWindow(m_mainWindow))
        ::DestroyWindow(m_mainWindow);
    if (m_global.MainWnd == m_mainWindow)
        m_global.MainWnd = nullptr;
    m_mainWindow = nullptr;
    m_mainFrame = nullptr;
    delete m_ownedFrame;
    m_ownedFrame = nullptr;
}

int CDravonApp::ExitInstance()
{
    // The hidden blank frame goes with its document while the templates and
    // the global object still exist.
    if (CBaseFrame* blank = m_global.BlankFrame; blank != nullptr && blank->GetSafeHwnd() != nullptr)
        blank->DestroyWindow();
    DestroyMainFrame();
    if (m_languageModule != nullptr) {
        if (AfxGetResourceHandle() == m_languageModule)
            AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_languageModule);
        m_languageModule = nullptr;
    }
    m_instance.Release();
    // No window is left that was made from a template.
    qel::gui::ReleaseDocTemplates(this);
    m_templatesReleased = true;
    for (CDocTemplate*& docTemplate : m_templates)
        docTemplate = nullptr;
    m_global.WindowTemplates.clear();
    if (m_gdiplusToken != 0) {
        GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    return CWinApp::ExitInstance();
}

BOOL CDravonApp::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_TIMER || pMsg->message == SocketNotifyMessage || pMsg->message == QueuePostMessage)
        return FALSE;
    return CWinApp::IsIdleMessage(pMsg);
}

int CDravonApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    return ShowAppMessageBox(nullptr, lpszPrompt, m_global.ProductTitle, nType == 0 ? MB_ICONWARNING : nType);
}

int CDravonApp::ShowBox(LPCTSTR text)
{
    return DoMessageBox(text, MB_OK, 0);
}

void CGlobal::SetBrandFlags()
{
    Brindlecourt = ProductTitle.Find(_T("Brindlecourt")) >= 0;
    Norcastle = ProductTitle.Find(_T("Norcastle")) >= 0;
    Halvenor = ProductTitle.Find(_T("Halvenor")) >= 0;
    Tamberlyn = ProductTitle.Find(_T("Tamberlyn")) >= 0;
    Wyncrest = ProductTitle.Find(_T("Wyncrest")) >= 0;
}
