// The main window's menu commands: one table of what each command does and
// when it is enabled. Window commands call their opener; the rest run their
// dialog or their own few steps. Commands whose dialogs are not written yet
// are not in the table, so they stay disabled.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/station/LogConversion.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/core/app/dialogs/AboutDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/BrokerCodeDialogs.h"
#include "FrontEnd/Manager/core/app/login/PasswordDlg.h"
#include "FrontEnd/Manager/core/app/login/EditPasswordDlg.h"
#include "FrontEnd/Manager/core/app/login/LoginStatusMaintDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/MlpccExRptDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/core/app/login/RegistrationTableDlg.h"
#include "FrontEnd/Manager/core/app/login/ServerInfoDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/SpreadDialogs.h"
#include "FrontEnd/Manager/core/app/dialogs/StatsDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/TickSizeDlg.h"
#include "FrontEnd/Manager/core/app/firm/AcctAllocDlg.h"
#include "FrontEnd/Manager/core/app/firm/CommissionDlg.h"
#include "FrontEnd/Manager/core/app/firm/EtbListDlgs.h"
#include "FrontEnd/Manager/core/app/firm/InterestRateDlg.h"
#include "FrontEnd/Manager/core/app/firm/PropDestDlg.h"
#include "FrontEnd/Manager/core/app/firm/SectorDialogs.h"
#include "FrontEnd/Manager/core/app/firm/TradePointDlgs.h"
#include "FrontEnd/Manager/core/app/dialogs/ToolbarButtonsDlg.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommonDialogs.h"

namespace {

// Looks up a command id in one static table and uses its row both to tell whether the menu item is
// enabled and to run it. OnCmdMsg is the way in: ids that belong to open windows are handled
// first, and the others go through MenuCommandState and RunMenuCommand. The state joins the row's
// rule, its optional right and a few tests on single ids, and it is worked out again just before a
// command runs. Several dialogs are published through a pointer on the frame only while they run.
enum class Rule {
    Always,
    Ready,      // logged in, no layout busy, the post-login start-up done
    Layout,     // logged in, no layout busy
    NotBusy,    // no layout busy
    Supervisor, // logged in, station type 'S'
    Never,
};

using Right = bool (*)(const CGlobal&);
using Action = void (*)(CMainFrame&, CGlobal&);

// One row of the table. Plain function pointers hold the lambdas, so these cannot capture anything
// and get the frame and the global as arguments. An action does not test its own rule or right;
// RunMenuCommand does that first.
struct Command {
    UINT id;
    Rule rule;
    Right right;   // null: none
    Action run;
};

// String resource ids. The two filter ids also go to FileDialogHook as they are, so a hook can
// tell a layout dialog from a log file dialog.
constexpr UINT IdsLayoutFilter = 3356;
constexpr UINT IdsTextFilter = 2754;
constexpr UINT IdsReportWritten = 6850;
constexpr UINT IdsReportCaption = 6851;
constexpr UINT IdsTextDefault = 2755;
constexpr UINT IdsLayoutDefault = 3355;
constexpr UINT IdsBackupTitle = 3358;
constexpr UINT IdsRestoreTitle = 3359;
constexpr UINT IdsListenPort = 3354;
constexpr UINT IdsReconcileQuestion = 6846;
constexpr UINT IdsReconcileCaption = 6847;
constexpr UINT IdsReconcileSent = 6848;
constexpr UINT IdsPasswordNeedsTls = 28901;
constexpr UINT IdsPasswordNeedsTlsCaption = 28902;

bool IsLoopback(const CStringA& address)
{
    return address.Left(4) == "127." || address == "::1" || address == "localhost";
}

// The layout dialogs; `open` asks for an existing file. The chosen path, or
// empty when cancelled.
CString AskLayoutPath(CMainFrame& frame, CGlobal& global, bool open)
{
    // Opening starts from the default name in the resources; saving starts from the current layout
    // file when there is one.
    CString path = open || global.LayoutFile.IsEmpty() ? LoadResString(IdsLayoutDefault) : global.LayoutFile;
    // A hook that is set replaces the dialog. Its false return becomes an empty path, the same
    // result as a cancelled dialog.
    if (frame.FileDialogHook)
        return frame.FileDialogHook(open, IdsLayoutFilter, path) ? path : CString();
    // Opening accepts only a file that exists, and saving asks before it overwrites one.
    const DWORD flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR
        | (open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : OFN_OVERWRITEPROMPT);
    CFileDialog dialog(open, _T(".lyt"), path, flags, LoadResString(IdsLayoutFilter), &frame);
    return global.DoModalDialog(&dialog, false) == IDOK ? dialog.GetPathName() : CString();
}

// Gives an empty string both for a cancel and for a choice that has no file system path, so
// callers need just one test.
CString AskFolder(CMainFrame& frame, UINT titleId)
{
    CString folder;
    if (frame.FolderDialogHook)
        return frame.FolderDialogHook(titleId, folder) ? folder : CString();
    // Kept in a local because info.lpszTitle points into its buffer, which must stay valid until
    // the folder dialog has closed.
    const CString title = LoadResString(titleId);
    // The shell writes the display name here without being told a size, so the buffer must hold
    // MAX_PATH characters. The name itself is not used; the path is taken from the id list below.
    TCHAR name[MAX_PATH] = {};
    BROWSEINFO info{};
    info.hwndOwner = frame.GetSafeHwnd();
    info.pszDisplayName = name;
    info.lpszTitle = title;
    // The new dialog style needs OLE to be initialised on this thread beforehand.
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolder(&info);
    if (chosen == nullptr)
        return CString();
    TCHAR path[MAX_PATH] = {};
    if (SHGetPathFromIDList(chosen, path))
        folder = path;
    // The shell allocates the id list and leaves it to the caller to free, so this runs whether or
    // not a path was found.
    ILFree(chosen);
    return folder;
}

// A backup or restore with the folder the user chose.
void CopyWithFolder(CMainFrame& frame, CGlobal& global, UINT titleId, bool (CGlobal::*copy)(const CString&))
{
    const CString folder = AskFolder(frame, titleId);
    if (folder.IsEmpty())
        return;
    frame.BeginWaitCursor();
    (global.*copy)(folder);
    frame.EndWaitCursor();
}

// Also the fallback of command 33306 while no layout file is set. A cancelled dialog saves
// nothing.
void SaveLayoutAs(CMainFrame& frame, CGlobal& global)
{
    const CString path = AskLayoutPath(frame, global, false);
    if (!path.IsEmpty())
        global.SaveLayout(path, true);
}

// The account view's one selected row, or empty.
CString SelectedAccount(CMainFrame& frame)
{
    // SelectedAccounts may be unset, which counts as no selection. Two selected rows give an empty
    // string just as none do, because the commands that use this act on one account.
    const std::vector<CString> rows = frame.SelectedAccounts ? frame.SelectedAccounts() : std::vector<CString>();
    return rows.size() == 1 ? rows.front() : CString();
}

// Wider than Rule::Supervisor: it also accepts SuperUserMode and does not look at the login. The
// rows that use it have Rule::Ready, which covers the login.
bool Supervisor(const CGlobal& g) { return g.StationType == _T('S') || g.SuperUserMode; }

// The search takes the first row with a matching id, so a second row with the same id would never
// be reached. A row with a null right is decided by its rule and by the tests on single ids in
// MenuCommandState.
const Command Commands[] = {
    {33305, Rule::Layout, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         const CString path = AskLayoutPath(f, g, true);
         if (!path.IsEmpty())
             g.LoadLayout(path);
     }},
    {33306, Rule::Layout, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         // Without a current file this becomes a save under a chosen name; with one it writes
         // straight to that file and shows no dialog.
         if (g.LayoutFile.IsEmpty())
             SaveLayoutAs(f, g);
         else
             g.SaveLayout(g.LayoutFile, true);
     }},
    {33307, Rule::Layout, nullptr, SaveLayoutAs},
    {32854, Rule::Always, nullptr,
     [](CMainFrame& f, CGlobal& g) { CopyWithFolder(f, g, IdsBackupTitle, &CGlobal::CreateBackup); }},
    {32855, Rule::Always, nullptr,
     [](CMainFrame& f, CGlobal& g) { CopyWithFolder(f, g, IdsRestoreTitle, &CGlobal::RestoreBackup); }},
    {33376, Rule::Always, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         CEditPasswordDlg dialog(g.SessionPassword, &f);
         // The socket is tested after the dialog closes, because messages are still handled while
         // it is open and the connection may have gone by then.
         if (g.DoModalDialog(&dialog, true) != IDOK || g.ServerSocket == nullptr)
             return;
         // The new password never crosses a network in the clear.
         if (!g.ServerSocket->IsSsl() && !IsLoopback(g.ServerSocket->PeerAddress)) {
             ShowAppMessageBox(&f, LoadResString(IdsPasswordNeedsTls), LoadResString(IdsPasswordNeedsTlsCaption),
                               MB_OK | MB_ICONWARNING);
             return;
         }
         // The new password travels as an argument of the login message. This is reached only over
         // TLS or to a loopback address.
         g.SendLoginMsg(g.ServerSocket, dialog.NewPassword);
     }},
    {33443, Rule::Always, nullptr, [](CMainFrame&, CGlobal& g) { g.EditProfile(false); }},
    {33442, Rule::Always, nullptr, [](CMainFrame&, CGlobal& g) { g.EditProfile(true); }},
    {32850, Rule::NotBusy, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         f.BeginWaitCursor();
         // Messages are pumped only when CloseAllWindows reports success, and still under the wait
         // cursor, so that what the closing has queued is handled before the command ends.
         if (g.CloseAllWindows())
             g.PumpMessages(500);
         f.EndWaitCursor();
     }},
    {32904, Rule::Always, nullptr,
     [](CMainFrame& f, CGlobal&) {
         if (f.BannerBar.GetSafeHwnd() == nullptr)
             return;
         // Turns the banner over between shown and hidden. The layout must be worked out again
         // afterwards, or the client area keeps its old size until the next resize.
         f.BannerBar.ShowWindow(f.BannerBar.IsWindowVisible() ? SW_HIDE : SW_SHOW);
         f.RecalcLayout();
     }},
    {32867, Rule::Always, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         // The station list replies without an account go to the dialog
         // while it runs.
         CLoginStatusMaintDlg dialog(&f);
         // The dialog is a local object, so the pointer must be null again before this action
         // returns; otherwise a later reply would be handed to a destroyed dialog.
         f.TraderStatusDlg = &dialog;
         g.DoModalDialog(&dialog, true);
         f.TraderStatusDlg = nullptr;
         dialog.ReleaseDragDataSource();
     }},
    {32866, Rule::Always, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         // The question comes first and the socket is tested after the answer, since the
         // connection can drop while the box is open.
         if (ShowAppMessageBox(&f, LoadResString(IdsReconcileQuestion), LoadResString(IdsReconcileCaption),
                               MB_YESNO | MB_ICONQUESTION) != IDYES
             || g.ServerSocket == nullptr)
             return;
         CLoginStatusMsg request;
         request.MsgType = MsgTypes::LoginStatusMaintMsg;
         request.Reconcile = true;
         // Only the request is known to have gone: the server reconciles on
         // its own time, given a quarter of a second before the report.
         if (!g.SendToServer(&request))
             return;
         g.PumpMessages(250);
         ShowAppMessageBox(&f, LoadResString(IdsReconcileSent), g.ProductTitle, MB_OK | MB_ICONINFORMATION);
     }},
    // The firm dialogs: the frame points to the open one while it runs, so
    // that the dispatcher hands it the replies of its types.
    {32865, Rule::Supervisor, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         CPropDestDlg dialog;
         // Set before the modal loop starts, so the dialog has its filter from the moment its
         // window is created.
         dialog.m_filter = LoadResString(6849);
         // The same pattern serves the other firm dialogs with a pointer: set it before the modal
         // loop, in which replies are dispatched, and clear it after the loop while the local
         // dialog still exists.
         f.PropDestDlg = &dialog;
         g.DoModalDialog(&dialog, true);
         dialog.ClearList();
         f.PropDestDlg = nullptr;
     }},
    {33225, Rule::Supervisor, nullptr,
     [](CMainFrame&, CGlobal& g) {
         CInterestRateDlg dialog(nullptr, nullptr);
         g.DoModalDialog(&dialog, true);
     }},
    {32862, Rule::Always, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         CSectorListDlg dialog(&f);
         g.DoModalDialog(&dialog, true);
     }},
    {32873, Rule::Layout, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         CAcctAllocDlg dialog;
         f.AcctAllocDlg = &dialog;
         g.DoModalDialog(&dialog, true);
         f.AcctAllocDlg = nullptr;
     }},
    {32868, Rule::Layout, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         CHtbListMaintDlg dialog;
         f.HtbListMaintDlg = &dialog;
         g.DoModalDialog(&dialog, true);
         f.HtbListMaintDlg = nullptr;
     }},
    {33279, Rule::Layout, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         CEtbReloadDlg dialog;
         f.EtbReloadDlg = &dialog;
         g.DoModalDialog(&dialog, true);
         f.EtbReloadDlg = nullptr;
     }},
    {32860, Rule::Layout, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         CTradePointListDlg dialog;
         f.TradePointListDlg = &dialog;
         g.DoModalDialog(&dialog, true);
         f.TradePointListDlg = nullptr;
     }},
    {32879, Rule::Layout, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         CCommissionDlg dialog;
         f.CommissionDlg = &dialog;
         g.DoModalDialog(&dialog, true);
         f.CommissionDlg = nullptr;
     }},
    {32922, Rule::Always, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         CSpreadListDlg dialog(&g.Cache, &f);
         // The windows showing a spread take its new definition.
         if (g.DoModalDialog(&dialog, true) == IDOK)
             g.Cache.ReloadSpreads();
     }},
    {33375, Rule::Always, nullptr,
     [](CMainFrame&, CGlobal& g) {
         CBrokerCodeListDlg dialog(&g);
         g.DoModalDialog(&dialog, true);
     }},
    {32892, Rule::Ready, [](const CGlobal& g) { return g.IsLevelOneEnabled(); },
     [](CMainFrame&, CGlobal& g) { g.OpenLevelOne(false, CString(), CString()); }},
    {32882, Rule::Ready, [](const CGlobal& g) { return g.IsLevelTwoEnabled(); },
     [](CMainFrame&, CGlobal& g) { g.OpenLevelTwo(false, CString(), CString()); }},
    {32881, Rule::Ready, [](const CGlobal& g) { return g.IsMiniOrderEntryEnabled(); },
     [](CMainFrame&, CGlobal& g) { g.OpenMiniOrderEntry(CString(), CString()); }},
    {33109, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenAlgoOrderEntry(nullptr); }},
    {32774, Rule::Ready, nullptr,
     [](CMainFrame&, CGlobal& g) {
         // The section name goes through the global and not as an argument, so it has to be set
         // before the monitor is opened.
         g.PendingMonitorSection = _T("SingleMonitor-0");
         g.OpenTradingMonitor(CString(), CString(), 0);
     }},
    {32837, Rule::Ready, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         g.PendingMonitorSection = _T("SingleMonitor-0");
         // MenuCommandState has just refused this id unless exactly one row is selected, so the
         // account passed here is not empty.
         g.OpenTradingMonitor(SelectedAccount(f), CString(), 0);
     }},
    {32875, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenTradeSummary(); }},
    {32823, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenPositionSummary(nullptr); }},
    {32839, Rule::Ready, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         // A list with one account, alive until this action returns. The row for 32823 opens the
         // same window with a null pointer in place of a list.
         CStringList accounts;
         accounts.AddTail(SelectedAccount(f));
         g.OpenPositionSummary(&accounts);
     }},
    {33497, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenGlobalPositionSummary(); }},
    {33290, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenGroupRisk(); }},
    {32781, Rule::Ready, [](const CGlobal& g) { return g.IsWatchlistEnabled(); },
     [](CMainFrame&, CGlobal& g) { g.OpenWatchlist(false); }},
    {32808, Rule::Ready, [](const CGlobal& g) { return g.IsTimeAndSalesEnabled(); },
     [](CMainFrame&, CGlobal& g) { g.OpenTimeAndSales(0, CString()); }},
    {33391, Rule::Ready, [](const CGlobal& g) { return g.IsChartWindowAllowed(); },
     [](CMainFrame&, CGlobal& g) { g.OpenChart(0, CString()); }},
    {32817, Rule::Ready, [](const CGlobal& g) { return g.IsChartProgramAllowed(); },
     [](CMainFrame&, CGlobal& g) { g.LaunchChart(CString()); }},
    {32874, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenTopTen(); }},
    {33971, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenRisersAndFallers(); }},
    {33359, Rule::Ready, [](const CGlobal& g) { return (g.StationCfg.RegionFlags & 0x8) != 0; },
     [](CMainFrame&, CGlobal& g) { g.OpenBookOfBrokers(); }},
    {32864, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenFundamentalData(); }},
    {32858, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenNews(CString()); }},
    {33373, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenRssFeeds(); }},
    {33471, Rule::Ready, [](const CGlobal& g) { return g.IsImbalanceMonitorAllowed(); },
     [](CMainFrame&, CGlobal& g) { g.OpenImbalanceMonitor(); }},
    {32847, Rule::Ready, [](const CGlobal& g) { return g.IsExchangeAlertsAllowed(); },
     [](CMainFrame&, CGlobal& g) { g.OpenExchangeAlerts(CString()); }},
    {33475, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenScanner(); }},
    {32929, Rule::Ready, [](const CGlobal& g) { return g.GetStationPermission2(); },
     [](CMainFrame&, CGlobal& g) { g.OpenDome(CString(), CString(), CString()); }},
    {33169, Rule::Ready, [](const CGlobal& g) { return g.GetStationPermission1(); },
     [](CMainFrame&, CGlobal& g) { g.OpenOptionsOrderEntry(false, CString(), CString()); }},
    {33259, Rule::Ready, [](const CGlobal& g) { return g.GetStationPermission1(); },
     [](CMainFrame&, CGlobal& g) { g.OpenOptionsRisk(CString()); }},
    {33167, Rule::Ready, [](const CGlobal& g) { return g.GetStationPermission1(); },
     [](CMainFrame&, CGlobal& g) { g.OpenOptionsChain(); }},
    {33972, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenOptionsMostActive(); }},
    {33103, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenListOrderEntry(CString(), nullptr, nullptr); }},
    {33392, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenVopGroupOrder(); }},
    {33480, Rule::Ready, [](const CGlobal& g) { return g.ProductTitle.Find(_T("Brindlecourt")) >= 0 && CMainFrame::NewslettersRunner() != nullptr; },
     [](CMainFrame& f, CGlobal&) { CMainFrame::NewslettersRunner()(f); }},
    {33329, Rule::Ready, [](const CGlobal& g) { return (g.StationCfg.Features2 & CGlobal::LocateMonitorRight) != 0; },
     [](CMainFrame&, CGlobal& g) { g.OpenLocateMonitor(); }},
    {33207, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenActivityMonitor(); }},
    {33990, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenWindow(137, {}); }}, // the staged algo order window
    {33222, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenNotificationLog(false); }},
    {32775, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenMessenger(false); }},
    {32812, Rule::Ready, nullptr, [](CMainFrame&, CGlobal& g) { g.OpenClock(false); }},
    {32825, Rule::Ready,
     [](const CGlobal& g) { return (g.StationCfg.Features2 & CGlobal::TraderListRight) != 0 || Supervisor(g); },
     [](CMainFrame&, CGlobal&) { OpenTraderList(); }},
    {32836, Rule::Ready,
     [](const CGlobal& g) { return (g.StationCfg.Features2 & CGlobal::AccountListRight) != 0 || Supervisor(g); },
     [](CMainFrame&, CGlobal&) { OpenAccountList(); }},
    {32829, Rule::Ready, [](const CGlobal& g) { return (g.StationCfg.Features & CGlobal::MaintenanceRight) != 0; },
     [](CMainFrame&, CGlobal& g) { g.OpenTradeMaintenance(0, CString(), 0); }},
    {33141, Rule::Ready, [](const CGlobal& g) { return (g.StationCfg.Features5 & CGlobal::CardedTradeRight) != 0; },
     [](CMainFrame&, CGlobal& g) { g.OpenCardedTradeEntry(); }},
    {32852, Rule::Ready, [](const CGlobal& g) { return (g.StationCfg.Features & 0x4) != 0; },
     [](CMainFrame&, CGlobal& g) { g.ToggleDdeServer(); }},
    {32786, Rule::Never, nullptr, [](CMainFrame&, CGlobal&) {}},
    {32831, Rule::Always, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         CServerInfoDlg dialog(&f);
         // The session values are put into the dialog before it runs, so it shows the state at the
         // time of the command.
         dialog.FillFromSession(g);
         g.DoModalDialog(&dialog, true);
     }},
    {32810, Rule::Always, nullptr,
     [](CMainFrame&, CGlobal& g) {
         // Each use opens another snapshot; one opened earlier stays until
         // it is closed and then deletes itself. Only a dialog whose window
         // never came up is still the global's to free.
         if (g.RegistrationDlg != nullptr && g.RegistrationDlg->GetSafeHwnd() == nullptr)
             delete g.RegistrationDlg;
         // On the heap because the window stays open after this action returns; a local object
         // would be destroyed under it.
         auto* dialog = new CRegistrationTableDlg;
         g.RegistrationDlg = dialog;
         dialog->CreateAndShow();
     }},
    {32828, Rule::Always, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         CString text;
         // Format takes variable arguments and %d reads an int, so both ports are cast to exactly
         // that type.
         text.Format(_T("Listen port:\t%d\nVendor port:\t%d"), static_cast<int>(g.ClientPort),
                     static_cast<int>(g.BridgePort));
         ShowAppMessageBox(&f, text, LoadResString(IdsListenPort), MB_OK | MB_ICONWARNING);
     }},
    {33134, Rule::Always, nullptr, [](CMainFrame&, CGlobal&) {}},
    {33288, Rule::Always, nullptr,
     [](CMainFrame& f, CGlobal& g) {
         // The names the settings hold (read at start, their defaults when
         // the file has none); the file name starts from its default.
         CMlpccExRptDlg dialog(&f);
         dialog.Company = g.Settings.MlpccExCompany;
         dialog.ExecFirm = g.Settings.MlpccExExecFirm;
         // The other windows wait while it runs.
         if (g.DoModalDialog(&dialog, true) != IDOK)
             return;
         // The accepted names go to the settings, to the global and to the state file. This comes
         // before the report, whose call passes on just the output file, and it means that the
         // names are kept even when the report fails.
         g.Settings.MlpccExCompany = g.ExerciseCompany = dialog.Company;
         g.Settings.MlpccExExecFirm = g.ExerciseFirm = dialog.ExecFirm;
         WriteProfileValue(_T("Reports"), _T("MlpccExCompany"), g.ExerciseCompany, g.LastStateIni);
         WriteProfileValue(_T("Reports"), _T("MlpccExExecFirm"), g.ExerciseFirm, g.LastStateIni);
         // The message appears only on success; a false return ends the command without a word
         // from here.
         if (f.WriteExerciseReport(dialog))
             ShowAppMessageBox(&f, LoadResString(IdsReportWritten), LoadResString(IdsReportCaption),
                               MB_OK | MB_ICONINFORMATION);
     }},
    {33237, Rule::Always, [](const CGlobal&) { return IsLogConversionEnabled(); },
     [](CMainFrame& f, CGlobal& g) {
         CPasswordDlg dialog(&f);
         const bool entered = g.DoModalDialog(&dialog, false) == IDOK;
         // A cancelled dialog stops at the first test, so the password check is not called for it.
         const bool matches = entered && g.CheckLogConversionPassword(dialog.Password);
         // Wiped before the test below, so the typed password is cleared on each way out: match,
         // mismatch and cancel.
         SecureWipe(dialog.Password);
         if (!matches)
             return;
         CString path = LoadResString(IdsTextDefault);
         bool chosen = false;
         // With a hook the path is changed in place and the return value tells whether a file was
         // chosen, as in AskLayoutPath.
         if (f.FileDialogHook) {
             chosen = f.FileDialogHook(true, IdsTextFilter, path);
         } else {
             CFileDialog files(TRUE, path, path, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                               LoadResString(IdsTextFilter), &f);
             chosen = g.DoModalDialog(&files, false) == IDOK;
             // Read after a cancel as well, which does no harm because path is used only when
             // chosen is true.
             path = files.GetPathName();
         }
         if (chosen)
             g.ConvertLogFile(path);
     }},
    {33481, Rule::Always, nullptr, [](CMainFrame&, CGlobal& g) { ShowToolbarButtonsDialog(g); }},
    {33473, Rule::Always, nullptr, [](CMainFrame&, CGlobal& g) { ShowTickSizeDialog(g); }},
    {32848, Rule::Always, nullptr, [](CMainFrame&, CGlobal& g) { g.Settings.ShowSettingsDialog(); }},
    {33495, Rule::Always, nullptr, [](CMainFrame&, CGlobal& g) { ShowStatisticsDialog(g); }},
    {33356, Rule::Always, nullptr,
     [](CMainFrame&, CGlobal& g) { g.LogoutFromCS(99, -1, true, _T("Admin disconnect")); }},
    {32771, Rule::Always, nullptr, [](CMainFrame&, CGlobal& g) { g.PromptLogin(false); }},
    {57664, Rule::Always, nullptr, [](CMainFrame&, CGlobal& g) { ShowAboutBox(g); }},
};

// The result points into the constant table, so it stays valid for the whole run and callers never
// free it. Null means that the id is not in the table.
const Command* FindCommand(UINT id)
{
    for (const Command& command : Commands)
        if (command.id == id)
            return &command;
    return nullptr;
}

} // namespace

// Gives -1 for an id outside the table, 0 for disabled and 1 for enabled. The caller needs -1
// apart from 0, because only unlisted ids are passed on to the framework. The checked pointer may
// be null, and it is left untouched when the result is -1.
int CMainFrame::MenuCommandState(UINT id, bool* checked)
{
    const Command* command = FindCommand(id);
    if (command == nullptr)
        return -1;
    // Two commands are toggles: the banner, checked while its window is visible, and the DDE
    // server, checked while it runs. Each other listed id gets false.
    if (checked != nullptr) {
        *checked = (id == 32904 && BannerBar.GetSafeHwnd() != nullptr && BannerBar.IsWindowVisible())
            || (id == 32852 && m_global.IsDdeServerRunning());
    }
    const bool linked = m_global.LoggedIn;
    bool enabled = true;
    // For example, with a login, DataReady set and LayoutBusy true, a Ready or Layout row is
    // disabled but an Always row stays enabled. NotBusy does not ask for a login, so its command
    // also works when disconnected.
    switch (command->rule) {
    case Rule::Always: break;
    case Rule::Ready: enabled = linked && !m_global.LayoutBusy && m_global.DataReady; break;
    case Rule::Layout: enabled = linked && !m_global.LayoutBusy; break;
    case Rule::NotBusy: enabled = !m_global.LayoutBusy; break;
    case Rule::Supervisor: enabled = linked && m_global.StationType == _T('S'); break;
    case Rule::Never: enabled = false; break;
    }
    // The right is asked only after the rule has passed, so it can narrow a rule but never widen
    // it.
    if (enabled && command->right != nullptr)
        enabled = command->right(m_global);
    // The account menu's commands act on exactly one selected row.
    if (enabled && (id == 32837 || id == 32839))
        enabled = !SelectedAccount(*this).IsEmpty();
    // The banner stays with a title label.
    if (id == 32904 && !m_global.CmdLine.Label.IsEmpty())
        enabled = false;
    return enabled ? 1 : 0;
}

// True means that the id is in the table, not that anything ran: 32786 has Rule::Never, so it
// gives true and does nothing.
bool CMainFrame::RunMenuCommand(UINT id)
{
    const Command* command = FindCommand(id);
    if (command == nullptr)
        return false;
    // Tested again here because a command can arrive without its menu item having been updated
    // first, for example from an accelerator or a sent WM_COMMAND.
    if (MenuCommandState(id) == 1)
        command->run(*this, m_global);
    return true;
}

// Sent as an ordinary command, so it passes through OnCmdMsg and is subject to the same enabling
// test as the menu item. SendMessage returns only after the command has been handled.
void CMainFrame::OnMessenger() { SendMessage(WM_COMMAND, MessengerCommand, 0); }

// Returns the result of the global's writer unchanged; the message to the user is left to the
// caller.
bool CMainFrame::WriteExerciseReport(const CMlpccExRptDlg& dialog)
{
    BeginWaitCursor();
    const bool written = m_global.WriteExerciseReport(dialog.OutputFile);
    EndWaitCursor();
    return written;
}

// The framework calls this both to update a menu item and to run a command. Returning TRUE ends
// the routing, so it is done only for ids that were recognised here.
BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT base = 0;
    CBaseFrame* windowTarget = OpenWindowCommandTarget(nID, base);
    bool checked = false;
    // A nonzero base marks an id that belongs to an open window, and the table is then not
    // searched. Such an id is enabled while its window is found and disabled once the target is
    // null, so the state is 1 or 0 and never -1.
    const int state = base != 0 ? (windowTarget != nullptr ? 1 : 0) : MenuCommandState(nID, &checked);
    if (state >= 0) {
        if (nCode == CN_UPDATE_COMMAND_UI) {
            // With CN_UPDATE_COMMAND_UI the framework passes a CCmdUI in pExtra. The cast is valid
            // for this code only, so it must stay inside this branch.
            auto* item = static_cast<CCmdUI*>(pExtra);
            item->Enable(state == 1);
            // Only the two toggles have their check mark set; other items are left alone, so a
            // mark put on them elsewhere is not cleared.
            if (nID == 32904 || nID == 32852)
                item->SetCheck(checked ? 1 : 0);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            // A non-null pHandlerInfo means that the framework only asks whether a handler exists,
            // so nothing may run, yet the answer is still TRUE. On a real command the open windows
            // are tried first, and the table runs only if they did not take the id.
            if (pHandlerInfo == nullptr && !OnOpenWindowCommand(nID))
                RunMenuCommand(nID);
            return TRUE;
        }
    }
    // Unlisted ids, and other notification codes for listed ones, go on to the framework's own
    // routing.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
