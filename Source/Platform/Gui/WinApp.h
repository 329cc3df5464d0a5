// The application object and its message loop.
//
// A program defines one global object of a CWinApp subclass and calls
// AfxWinMain from main(). AfxWinMain starts the toolkit, runs InitInstance,
// and when that succeeds runs the message loop (Run) until WM_QUIT, then
// returns ExitInstance's value.
//
// The loop is the class library's: PreTranslateMessage along the parent
// chain of the message's window (CWinThread::PreTranslateMessage), then
// TranslateMessage and DispatchMessage; OnIdle runs while the queue is empty,
// its first pass sending WM_IDLEUPDATECMDUI to the visible top-level windows
// and their descendants so that bars and frames refresh their command states.
// IsIdleMessage decides which messages restart the idle passes.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/WinUser.h"

class CWnd;
class CDocTemplate;
class CDocument;
class CCommandLineInfo;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    BOOL m_bAutoDelete;
    DWORD m_nThreadID;
    // The message being pumped.
    MSG m_msgCur;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Takes one message (waiting for it) and handles it; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // lCount counts the idle passes since the last idle-breaking message;
    // returning TRUE asks for another pass.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd();
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
    // Posts a message without a window; it reaches this object's
    // ON_THREAD_MESSAGE entries.
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    DECLARE_MESSAGE_MAP()
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName;
    HINSTANCE m_hInstance;
    // The command line after the program's name.
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;
    // The program's file name without folder and extension.
    LPCTSTR m_pszExeName;
    LPCTSTR m_pszProfileName;
    LPCTSTR m_pszRegistryKey;
    LPCTSTR m_pszHelpFilePath;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;

    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    // nCode 1 shows the wait cursor, -1 takes it away, 0 shows it again.
    virtual void DoWaitCursor(int nCode);
    // Every AfxMessageBox comes here (the program's own message box takes
    // them over); the box of the dialog layer by default.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // The document templates (DocTemplate.h); the application deletes them at exit.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    // A document opened from the file through the template whose filter
    // extension the file's name ends in, else through the first template;
    // with no name a new document of the first template.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // The standard handler of ID_FILE_PRINT_SETUP: the print set-up dialog,
    // whose OK changes the program's current printer set-up.
    afx_msg void OnFilePrintSetup();
    // The standard handlers of ID_FILE_NEW (a new document of the first
    // template) and ID_FILE_OPEN (the open-file dialog with the templates'
    // filters, then OpenDocumentFile with the chosen file) (AppFileCommands.cpp).
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    // The standard handler of ID_APP_EXIT: the main window is asked to
    // close (WM_CLOSE), as its own close box would; the program ends when
    // it goes.
    afx_msg void OnAppExit();
    // What the parsed command line asks for: FileNew a new document of the
    // first template, FileOpen the named file, FileNothing nothing; any
    // other shell command (print, DDE, registration) is not served here
    // and fails.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

protected:
    DECLARE_MESSAGE_MAP()

private:
    friend int AfxWinMain(int argc, char** argv);
    CString m_strAppName;
    CString m_strCmdLine;
    CString m_strExeName;
    int m_nWaitCursorCount;
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// The module resources are looked up in (the language modules replace it).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// Takes one message and handles it the way the thread's loop does.
BOOL AfxPumpMessage();
BOOL AfxIsIdleMessage(MSG* pMsg);
// Starts the toolkit with the program's arguments and runs the application.
int AfxWinMain(int argc, char** argv);
// The program's arguments as the C runtime of Windows offers them (wide).
extern int __argc;
extern wchar_t** __wargv;
#define __targv __wargv

namespace qel::gui {
// Starts the toolkit if it is not running yet (tests and tools call the
// window functions without AfxWinMain). The calling thread becomes the UI
// thread.
void EnsureToolkit();
// Handles every message and toolkit event that is waiting, without blocking:
// what a message loop would do before going idle. Tests use it between steps.
void PumpPending();
// Runs the message loop until done() is true or timeoutMs passes; TRUE when
// done() became true.
template <typename Pred> BOOL PumpUntil(Pred done, DWORD timeoutMs);
BOOL PumpUntilImpl(BOOL (*done)(void*), void* context, DWORD timeoutMs);
} // namespace qel::gui

template <typename Pred> BOOL qel::gui::PumpUntil(Pred done, DWORD timeoutMs)
{
    return PumpUntilImpl([](void* p) -> BOOL { return (*static_cast<Pred*>(p))() ? TRUE : FALSE; }, &done, timeoutMs);
}
