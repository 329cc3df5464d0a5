/*
 * Builds and tears down the program's shared object and carries its small common operations: the
 * instance pointer, the login progress dialog, modal dialogs and the posted exit. The constructor
 * creates the subsystems, links them with each other through pointers and callbacks, and publishes
 * the instance pointer near its end. The destructor goes the other way: it withdraws the pointer
 * and the program-wide callbacks first, then ends the background work and frees sockets, drawing
 * objects and socket workers. Posting goes through MainWnd and does nothing while that handle is
 * null.
 */
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/settings/GlobalSettingsHost.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/marketdata/RssHeadlines.h"
#include "FrontEnd/Manager/core/app/station/RouteTrace.h"
#include "FrontEnd/Manager/core/app/startup/SystemVersion.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/FrameBehaviour.h"
#include "FrontEnd/Manager/framework/ProgressWnd.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelErasableEdit.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/ListenSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/PeerOwnerWorker.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/ServerPing.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/session/HubAuth.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/protocol/UiLanguage.h"
#include "Platform/Core/MemoryPolicy.h"
#include "Platform/Core/WindowToken.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Process.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Core/TextEncoding.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/Wnd.h"

#include <ctime>
#include <mutex>
#include <string>

namespace {
CGlobal* g_instance = nullptr;
std::mutex g_progressLock;
} // namespace

// Null until the constructor body has stored the pointer, so whatever the constructor runs before
// that step cannot reach the object this way; null again from the start of the destructor.
CGlobal* CGlobal::Instance()
{
    return g_instance;
}

CGlobal::CGlobal()
    : m_mapLabelToKeyword(LanguageWriteMap()), m_mapKeywordToLabel(LanguageReadMap()),
      CacheOwner(std::make_unique<CBaseCache>()), Cache(*CacheOwner)
{
    // Bursts of large frames through the hub give their memory back.
    qel::ReturnLargeBlocksToSystem();
    StartTime = _time64(nullptr);
    LastStateIni = _T(".\\$QelLast.ini");
    SettingsHost = MakeGlobalSettingsHost(*this);
    // Settings only borrows the host; the SettingsHost member owns it and has to stay filled as
    // long as Settings may call it.
    Settings.Host = SettingsHost.get();
    LanguageCode = GetUiLanguage();
    ReadLocaleSeparators();

    ClearOrderCheckValues();
    PendingSymbols.RemoveAll();
    FailedSymbolTicks.RemoveAll();
    InboundQueue.Clear();

    IsWindows10 = IsWindows10OrLater();
    IsWindows11 = IsWindows11OrLater();
    EditionFlag = true;

    OldRegistration = std::make_unique<COldRegistration>();
    RegTable = std::make_unique<CRegTable>();
    // The two tables hold plain pointers to each other, so both must exist before either link is
    // made.
    OldRegistration->SetWindowTable(RegTable.get());
    RegTable->SetSatelliteTable(OldRegistration.get());
    MsgHandler = std::make_unique<CMsgHandler>(*this);
    // The banner follows every station configuration, own station update
    // and login reply.
    StationCfg.OnChanged = [this] {
        // The configuration can change before there is a main window, hence the test; such a
        // change draws no banner.
        if (MainFrame != nullptr)
            MainFrame->BannerBar.LoadBanner(CmdLine.PartnerBanner());
    };
    OldRegistration->SetQuoteReleaseHandler([this](CQuoteRqstMsg* request) { MsgHandler->ReleaseClientQuotes(*request); });
    HubSecret = MakeHubRandom(32);
    ConnectCache();
    RegTable->SetUpstream(&Services);
    // A pushed message reaches a registered window (the main window too) by
    // its token.
    RegTable->SetUpdateHandler([this](RegWindowId window, CBaseMsg* msg, LPARAM record) {
        // The main frame is not in the frame list, so it is compared separately. A token that
        // matches neither, such as that of a window closed meanwhile, drops the message.
        if (CBaseFrame* frame = FindFrameById(window))
            frame->OnUpdateMsg(msg, record);
        else if (MainFrame != nullptr && FrameIdOf(MainFrame) == window)
            MainFrame->OnUpdateMsg(msg, record);
    });
    // Only the first object installs the program-wide hooks. A second one built while the first
    // lives leaves them alone, and the destructor makes the same test before it clears them.
    if (g_instance == nullptr) {
        g_instance = this;
        InstallControlServices();
        // Window tokens never equal a thread id a local client proved, and a
        // closing frame leaves the lists and tables in its destructor.
        qel::SetWindowTokenFilter([this](int token) { return !IsClientThreadId(token); });
        // Captures nothing and looks the object up at each call, so a frame destroyed after the
        // instance pointer is cleared skips the removal.
        CBaseFrame::SetRemoveHook([](CBaseFrame* frame) {
            if (CGlobal* global = CGlobal::Instance())
                global->Services.RemoveFrame(frame);
        });
    }
}

void CGlobal::InstallControlServices()
{
    // What the controls ask of the program (framework/controls/GuiServices.h).
    SetGuiResourceModuleQuery([] { return AfxGetResourceHandle() != nullptr; });
    // These queries capture this object, so the destructor must replace each with an empty one; a
    // query added here needs its counterpart there.
    SetOpenLinkGroupsQuery([this] { return GetLinkGroupsInUse(); });
    SetQtyShortcutsQuery([this] { return Settings.QtyShortcuts; });
    CQelErasableEdit::SetDefaultListFontQuery([this] { return Font; });
    InstallFrameBehaviour(true);
}

CGlobal::~CGlobal()
{
    // Done before anything is freed: the teardown below can destroy windows, and their code must
    // find neither the instance nor a callback into a half-destroyed object.
    if (g_instance == this) {
        g_instance = nullptr;
        SetGuiResourceModuleQuery({});
        SetOpenLinkGroupsQuery({});
        SetQtyShortcutsQuery({});
        CQelErasableEdit::SetDefaultListFontQuery({});
        InstallFrameBehaviour(false);
        qel::SetWindowTokenFilter({});
        CBaseFrame::SetRemoveHook({});
    }
    // The trace and upload calls wait for their threads. A std::thread member destroyed while
    // still joinable would end the process through std::terminate.
    StopRouteTrace();
    StopLogUpload();
    AbortHeadlineFetches(*this);
    // The progress dialog clears its pointer here when it goes.
    if (LoginProgressDlg != nullptr) {
        // The member is cleared before the dialog goes, so nothing reached from its destruction
        // finds it there. A dialog with a window goes through DestroyWindow, which also deletes
        // the object; one without a window has to be deleted directly.
        CLoginProgressDlg* dialog = LoginProgressDlg;
        LoginProgressDlg = nullptr;
        dialog->DetachFromGlobal();
        if (dialog->GetSafeHwnd() != nullptr)
            dialog->DestroyWindow();
        else
            delete dialog;
    }
    delete ServerSocket;
    ServerSocket = nullptr;
    EndOwnerQuestions();
    while (!ClientSockets.IsEmpty()) {
        // Taken off the list first, then out of the registrations while the pointer is still
        // valid, and deleted last.
        CDataSocket* client = ClientSockets.RemoveHead();
        if (OldRegistration)
            OldRegistration->RemoveSocket(client);
        delete client;
    }
    // What the clients left is released now; no slice runs after this.
    if (OldRegistration)
        OldRegistration->FinishReleases();
    delete ClientListener;
    ClientListener = nullptr;
    delete BridgeListener;
    BridgeListener = nullptr;
    SecureWipe(HubSecret);
    SecureWipe(SessionPassword);
    for (CPen& pen : Pens)
        pen.DeleteObject();
    for (CBitmap& bitmap : Bitmaps)
        bitmap.DeleteObject();
    WindowMenu.DestroyMenu();
    for (HICON& icon : Icons) {
        if (icon != nullptr)
            DestroyIcon(icon);
        icon = nullptr;
    }
    for (CDC& dc : MemoryDCs) {
        if (dc.GetSafeHdc() != nullptr)
            dc.DeleteDC();
    }

    delete Font;
    Font = nullptr;
    for (CBrush*& brush : Brushes) {
        delete brush;
        brush = nullptr;
    }
    delete BridgeThread;
    BridgeThread = nullptr;
    delete LayoutProgress;
    LayoutProgress = nullptr;
    delete RegistrationDlg;
    RegistrationDlg = nullptr;
    delete StatsDlg;
    StatsDlg = nullptr;

    if (LogFile != nullptr) {
        std::fclose(LogFile);
        LogFile = nullptr;
    }

    // The workers go before the queue's entries: a worker still running could
    // otherwise queue a message behind the clearing.
    while (!SocketThreads.IsEmpty())
        delete SocketThreads.RemoveHead();
    InboundQueue.Clear();
}

// The keyword maps depend on the language, so they are rebuilt after both the member and the
// protocol's setting have the new code.
void CGlobal::SetLanguageCode(LPCTSTR code)
{
    LanguageCode = code;
    SetUiLanguage(code);
    BuildKeywordMaps();
}

void CGlobal::ClearOrderCheckValues()
{
    for (double& value : OrderCheckValues)
        value = 0;
}

// Gives a pointer into the counter array, so the caller changes the counter itself. With the kinds
// 101 to 175, kind 101 is slot 0 and kind 154 is slot 53. Callers must test for null.
int* CGlobal::KindCounter(int kind)
{
    if (kind < FirstWindowKind || kind > LastWindowKind)
        return nullptr;
    return &KindCounters[kind - FirstWindowKind];
}

// ------------------------------------------------- activity log and progress

void CGlobal::ShowLoginProgress(LPCTSTR heading)
{
    // Nor while an automatic shutdown or another program's shutdown request
    // has the exit on its way.
    if (Closing || (MainFrame != nullptr && MainFrame->AutoShutdownStarted))
        return;
    LastProgressHeading = heading;
    CWnd* foreground = CWnd::GetForegroundWindow();
    RefocusWindow = foreground != nullptr ? foreground->GetSafeHwnd() : nullptr;
    // The step list is a common control.
    InitCommonControls();
    auto* dialog = new CLoginProgressDlg(CWnd::FromHandle(MainWindow()), heading);
    // Stored before Create, because a dialog destroyed during Create clears this pointer. The
    // comparison after a failed Create then tells whether the object still exists and has to be
    // deleted here.
    LoginProgressDlg = dialog;
    if (!dialog->Create(CLoginProgressDlg::IDD, CWnd::FromHandle(MainWindow()))) {
        // A window that was made and destroyed on the way has deleted its
        // object and cleared the pointer already.
        if (LoginProgressDlg == dialog) {
            LoginProgressDlg = nullptr;
            delete dialog;
        }
        return;
    }
    dialog->ShowWindow(SW_SHOW);
    dialog->RedrawWindow();
}

void CGlobal::ReportLoginProgress(LPCTSTR text, bool success)
{
    // The hook gets every line, even when no progress dialog is open, and runs outside the lock.
    if (ProgressHook)
        ProgressHook(text, success);
    if (LoginProgressDlg == nullptr)
        return;
    std::lock_guard<std::mutex> lock(g_progressLock);
    LoginProgressDlg->AddStep(text, success);
}

// Gives -1 for a missing dialog. The test hook comes before the tracking, so a dialog it answers
// neither disables windows nor sets ModalDialog.
INT_PTR CGlobal::DoModalDialog(CDialog* dialog, bool track)
{
    if (dialog == nullptr)
        return -1;
    if (ModalDialogHook)
        return ModalDialogHook(dialog);
    if (!track)
        return dialog->DoModal();
    // Every trading window and the main window wait for the dialog.
    EnableAllWindows(false);
    // Set only while the dialog runs, which is how a logout finds the dialog it has to end.
    ModalDialog = dialog;
    const INT_PTR result = dialog->DoModal();
    ModalDialog = nullptr;
    EnableAllWindows(true);
    return result;
}

HWND CGlobal::MainWindow() const
{
    return MainWnd;
}

void CGlobal::PostToMainFrame(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (MainWnd != nullptr)
        ::PostMessage(MainWnd, message, wParam, lParam);
}

// The flags are set before the command is posted because the close reads them later, when the
// message is handled. Each call overwrites ExitMayAsk, so the last one decides whether a question
// may be asked. The flags are mutable, which lets this const method set them.
void CGlobal::PostExit(bool mayAsk) const
{
    ExitPosted = true;
    ExitMayAsk = mayAsk;
    PostToMainFrame(WM_COMMAND, ID_APP_EXIT, 0);
}

void CGlobal::PostExitAskingWhileInUse()
{
    // Both conditions are needed: two open frames and one satellite give true, two frames without
    // a satellite give false, and the exit then neither saves nor asks. Set before the post, since
    // the close reads it.
    CloseWithSave = !Frames.IsEmpty() && !ClientSockets.IsEmpty();
    PostExit(true);
}
