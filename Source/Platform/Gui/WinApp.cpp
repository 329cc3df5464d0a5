// The application object, the thread's message loop and the idle passes.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include "Platform/Gui/WinApp.h"

#include "Platform/Core/Convert.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/detail/WindowHost.h"
#include "Platform/Gui/Wnd.h"

#include <cstring>

using namespace qel::gui::detail;

namespace {

CWinApp* g_app = nullptr;
HINSTANCE const g_instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x00400000));
HINSTANCE g_resource = nullptr;

// The last mouse move seen by IsIdleMessage.
POINT g_lastCursor{-1, -1};
UINT g_lastMouseMessage = 0;

CString QuoteArgument(const CString& arg)
{
    if (!arg.IsEmpty() && arg.FindOneOf(L" \t\"") < 0)
        return arg;
    CString quoted = L"\"";
    for (int i = 0; i < arg.GetLength(); ++i) {
        if (arg[i] == L'"')
            quoted += L'\\';
        quoted += arg[i];
    }
    quoted += L'"';
    return quoted;
}

} // namespace

int __argc = 0;
wchar_t** __wargv = nullptr;

// --------------------------------------------------------------- CWinThread
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

CWinThread::CWinThread() : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(FALSE), m_nThreadID(0), m_msgCur{} {}

CWinThread::~CWinThread() = default;

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != nullptr)
        return m_pActiveWnd;
    return m_pMainWnd;
}

BOOL CWinThread::ProcessMessageFilter(int, LPMSG) { return FALSE; }

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == nullptr) {
        // A thread message goes to this object's ON_THREAD_MESSAGE entries.
        if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(pMsg->message)) {
            entry->pfn(this, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        return FALSE;
    }
    CWnd* pMainWnd = AfxGetMainWnd();
    // Read once, and not through a member call on a null window: the checks
    // below it would then count on the window being there.
    const HWND hMainWnd = pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(hMainWnd, pMsg))
        return TRUE;
    // A modeless window outside the main window still gets the main
    // window's accelerators, last.
    if (hMainWnd != nullptr) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd != nullptr && pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessage(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslate(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // A move to where the mouse already was is no reason to go idle again.
        if (g_lastCursor.x == pMsg->pt.x && g_lastCursor.y == pMsg->pt.y && pMsg->message == g_lastMouseMessage)
            return FALSE;
        g_lastCursor = pMsg->pt;
        g_lastMouseMessage = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != WM_SYSTIMER;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        // Bars and frames bring their command states up to date.
        std::vector<HWND> tops;
        CWnd* main = m_pMainWnd;
        if (main && main->GetSafeHwnd())
            tops.push_back(main->m_hWnd);
        for (WindowRecord* r : TopLevels()) {
            if (!main || r->hwnd != main->GetSafeHwnd())
                tops.push_back(r->hwnd);
        }
        for (HWND h : tops) {
            CWnd* pWnd = CWnd::FromHandlePermanent(h);
            if (pWnd == nullptr || !::IsWindowVisible(h))
                continue;
            AfxCallWndProc(pWnd, h, WM_IDLEUPDATECMDUI, TRUE, 0);
            if (::IsWindow(h))
                pWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    }
    return lCount < 0;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        while (bIdle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(nullptr, message, wParam, lParam);
}

// ------------------------------------------------------------------ CWinApp
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(nullptr), m_hInstance(g_instance), m_lpCmdLine(nullptr), m_nCmdShow(SW_SHOWNORMAL),
      m_pszExeName(nullptr), m_pszProfileName(nullptr), m_pszRegistryKey(nullptr), m_pszHelpFilePath(nullptr),
      m_nWaitCursorCount(0)
{
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName.GetString();
    }
    m_lpCmdLine = m_strCmdLine.GetBuffer();
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

int CWinApp::Run()
{
    // Without a main window there is nothing to wait for.
    if (m_pMainWnd == nullptr)
        ::PostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0)
        CWinThread::OnIdle(lCount);
    return lCount < 1;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }

void CWinApp::DoWaitCursor(int nCode)
{
    if (QCoreApplication::instance() == nullptr || !IsUiThread())
        return;
    if (nCode > 0) {
        if (m_nWaitCursorCount++ == 0)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (nCode < 0) {
        if (m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0)
            QGuiApplication::restoreOverrideCursor();
    } else if (m_nWaitCursorCount > 0 && QGuiApplication::overrideCursor() == nullptr)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

// ------------------------------------------------------------------- globals
CWinApp* AfxGetApp() { return g_app; }
CWinThread* AfxGetThread() { return g_app; }

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return g_instance; }
HINSTANCE AfxGetResourceHandle() { return g_resource ? g_resource : g_instance; }
void AfxSetResourceHandle(HINSTANCE hInstResource) { g_resource = hInstResource; }

BOOL AfxPumpMessage()
{
    if (CWinThread* thread = AfxGetThread())
        return thread->PumpMessage();
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    if (msg.message != WM_KICKIDLE && !PreTranslate(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

BOOL AfxIsIdleMessage(MSG* pMsg)
{
    if (CWinThread* thread = AfxGetThread())
        return thread->IsIdleMessage(pMsg);
    return pMsg->message != WM_PAINT && pMsg->message != WM_SYSTIMER;
}

int AfxWinMain(int argc, char** argv)
{
    static int s_argc = argc;
    static char** s_argv = argv;
    qel::gui::StartToolkit(s_argc, s_argv);
    // The wide arguments, for the command-line parsers.
    static std::vector<CString> wide;
    static std::vector<wchar_t*> pointers;
    wide.clear();
    for (int i = 0; i < argc; ++i)
        wide.push_back(qel::Utf8ToWide(argv[i]));
    pointers.clear();
    for (CString& w : wide)
        pointers.push_back(w.GetBuffer());
    pointers.push_back(nullptr);
    __argc = argc;
    __wargv = pointers.data();

    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return -1;
    if (argc > 0) {
        CString exe = wide[0];
        const int slash = std::max(exe.ReverseFind(L'/'), exe.ReverseFind(L'\\'));
        exe = exe.Mid(slash + 1);
        const int dot = exe.ReverseFind(L'.');
        if (dot > 0)
            exe = exe.Left(dot);
        app->m_strExeName = exe;
        app->m_pszExeName = app->m_strExeName.GetString();
        if (app->m_pszAppName == nullptr) {
            app->m_strAppName = exe;
            app->m_pszAppName = app->m_strAppName.GetString();
        }
    }
    CString cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            cmdLine += L' ';
        cmdLine += QuoteArgument(wide[static_cast<std::size_t>(i)]);
    }
    app->m_strCmdLine = cmdLine;
    app->m_lpCmdLine = app->m_strCmdLine.GetBuffer();
    int code;
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd != nullptr)
            app->m_pMainWnd->DestroyWindow();
        code = app->ExitInstance();
    } else
        code = app->Run();
    FinishSentMessages();
    return code;
}
