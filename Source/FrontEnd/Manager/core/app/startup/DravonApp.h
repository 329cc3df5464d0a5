// CDravonApp: the application object of Manager. InitInstance takes the
// program from its start to a shown main window, in this order: the crash
// handler, the language module (made the resource handle), the locale's
// separators, the product title and its brand flags, the command line, the
// single instance, the special values the satellite programs read, the
// system services, the forty-one document templates and the main frame, made
// through the first of them.
//
// What start-up asks of the system goes through Services, so that tests can
// make each step fail and run start-up without a real main window.
#pragma once

#include "FrontEnd/Manager/core/app/startup/SingleInstance.h"
#include "Platform/Core/LocaleInfo.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/WinApp.h"

#include <functional>

class CDocTemplate;
class CFrameWnd;
class CGlobal;

class CDravonApp : public CWinApp {
public:
    struct Services {
        // Steps 10 to 14; false ends start-up (sockets and OLE with a box).
        std::function<bool()> InitSockets, InitOle, StartGdiplus, InitTls, EnableControlContainer;
        // The user's locale value (LOCALE_SDECIMAL, LOCALE_STHOUSAND), whole.
        std::function<CString(LCTYPE type)> LocaleValue;
        // Ends the process when the language module cannot be loaded.
        std::function<void(int status)> ExitProcess;
        // Makes the main frame from the first template and returns it, shown
        // or not; null ends start-up. The default is CreateMainFrame.
        std::function<CFrameWnd*(CDocTemplate& docTemplate)> MakeMainFrame;
        // The main frame's start-up continuation; false when it stopped
        // early, which leaves the main window up without login or timers.
        std::function<bool(CFrameWnd& frame)> ContinueStartUp;
        // The name of the single-instance mutex and its channel.
        CString InstanceName = CSingleInstance::MutexName;
        CString GlobalIni = _T(".\\$QelGlobal.ini");
        CString ValuesIni = _T(".\\$QelValues.ini");
    };

    static constexpr int TemplateCount = 41;
    static constexpr UINT IdsSocketsFailed = 846;
    static constexpr UINT IdsOleFailed = 6772;
    // A language module that cannot be loaded ends the process with this
    // status: the start failed, which a launcher must be able to see.
    static constexpr int ResourceModuleFailedStatus = 1;

    explicit CDravonApp(CGlobal& global);
    ~CDravonApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Timer ticks, socket notifications and the inbound queue's posts do not
    // start the idle passes again.
    BOOL IsIdleMessage(MSG* pMsg) override;
    // Every framework box goes to the application message box, captioned
    // with the product title; a type of 0 becomes MB_ICONWARNING.
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    // The templates in creation order; index 0 is the main window's.
    CDocTemplate* Template(int index) const { return m_templates[index]; }
    bool HoldsInstanceMutex() const { return m_instance.HoldsMutex(); }

    // The main frame of the real program: made, placed from its settings,
    // and its window created with the template's title.
    CFrameWnd* CreateMainFrame(CDocTemplate& docTemplate);

    Services Start;

protected:
    // New (57600), open (57601) and print set-up (57606): the framework's
    // standard handlers (DravonAppCommands.cpp).
    DECLARE_MESSAGE_MAP()

private:
    bool LoadLanguageModule();
    void ReadLocaleSeparators();
    void LoadProductTitle();
    void ApplyCommandLine();
    bool ClaimSingleInstance();
    void WriteSpecialValues();
    bool StartSystemServices();
    bool CreateDocTemplates();
    bool ProcessShellCommand();
    void ShowMainFrame();
    int ShowBox(LPCTSTR text);

    CGlobal& m_global;
    CSingleInstance m_instance;
    void* m_exceptionCookie = nullptr;
    ULONG_PTR m_gdiplusToken = 0;
    HINSTANCE m_languageModule = nullptr;   // null: the program's own resources
    CFrameWnd* m_mainFrame = nullptr;      // only while its window is up
    HWND m_mainWindow = nullptr;
    CFrameWnd* m_ownedFrame = nullptr;     // CreateMainFrame's, which its window does not delete
    void DestroyMainFrame();
    CDocTemplate* m_templates[TemplateCount] = {};
    bool m_templatesReleased = false;
};
