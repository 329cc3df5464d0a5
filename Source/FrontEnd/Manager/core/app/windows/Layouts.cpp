// Layouts: whole copies of the last-state file, made after the profile's
// pending writes are flushed; the open-window list in it ("Dravon",
// "OpenApps") from which the windows are reopened one after the other; and
// the save's handshake with the satellite programs (code 28, with the chart
// program's window number).
#include "FrontEnd/Manager/core/app/accounts/AccountView.h"
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/mainframe/MainTitle.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/settings/GlobalSettingsHost.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr LPCTSTR ProjectSection = _T("Dravon");
constexpr LPCTSTR OpenAppsKey = _T("OpenApps");
constexpr UINT IdsSavingLayout = 6595;
constexpr UINT IdsLayoutSaved = 6596;
constexpr UINT IdsOpeningApps = 6546;
constexpr int ChartProgram = 118;
constexpr int DdeServer = 119;

// The kinds whose window number is counted when the windows are saved.
constexpr int CountedKinds[] = {101, 102, 104, 105, 106, 110, 117, 118, 120, 122, 123, 124, 125, 126, 129, 132,
                                134, 135, 136, 137, 138, 139, 141, 142, 145, 146, 149, 150, 152, 153, 156, 158,
                                161, 162, 163, 164, 165, 166, 167, 168, 169, 171, 172, 173, 174, 175};

bool IsCounted(int kind)
{
    return std::find(std::begin(CountedKinds), std::end(CountedKinds), kind) != std::end(CountedKinds);
}

CString GetProjectSectionName()
{
    return ProjectSection;
}

void SendCode(CDataSocket* client, int code, const CStringA& text)
{
    CGeneralMsg msg;
    msg.Action = code;
    msg.Value = text;
    CStringA encoded;
    if (client != nullptr && msg.QelEncode(encoded))
        client->Send(encoded.GetString(), encoded.GetLength(), false);
}

// The satellites a save or close speaks to: those that identified.
std::vector<CDataSocket*> Satellites(const CGlobal& global)
{
    std::vector<CDataSocket*> clients;
    for (POSITION pos = global.ClientSockets.GetHeadPosition(); pos != nullptr;) {
        CDataSocket* client = global.ClientSockets.GetNext(pos);
        if (client != nullptr && client->ProcessType > 0)
            clients.push_back(client);
    }
    return clients;
}

// Code 28 or 8 with "0", or the chart program's next window number.
CStringA WindowNumberText(CGlobal& global, int kind)
{
    if (kind != ChartProgram)
        return "0";
    int* counter = global.KindCounter(ChartProgram);
    CStringA text;
    text.Format("%d", ++*counter);
    return text;
}

void ReplaceProgress(CGlobal& global, UINT textId, int steps)
{
    delete global.LayoutProgress;
    global.LayoutProgress = nullptr;
    if (global.MainFrame == nullptr || global.MainFrame->GetSafeHwnd() == nullptr)
        return;
    auto* progress = new CProgressWnd(global.MainFrame, global.ProductTitle);
    progress->SetRange(0, 1000, 1000 / std::max(steps, 1));
    progress->SetPos(0);
    progress->SetText(LoadResString(textId));
    progress->Show();
    global.LayoutProgress = progress;
}

void EndProgress(CGlobal& global)
{
    if (global.LayoutProgress != nullptr) {
        global.LayoutProgress->Hide();
        delete global.LayoutProgress;
        global.LayoutProgress = nullptr;
    }
}

// Every frame in list order with its window number (a kind that is not
// counted takes the number last handed out), listed in the open-window list.
template <typename Action> void ForEachNumberedFrame(CGlobal& global, Action action)
{
    std::vector<CBaseFrame*> frames;
    for (POSITION pos = global.Frames.GetHeadPosition(); pos != nullptr;)
        frames.push_back(global.Frames.GetNext(pos));
    int lastNumber = 0;
    for (CBaseFrame* frame : frames) {
        if (!global.IsFrameOpen(frame))
            continue;
        global.AddToOpenWindowsList(frame->WindowKind);
        if (IsCounted(frame->WindowKind))
            lastNumber = ++*global.KindCounter(frame->WindowKind);
        action(frame, lastNumber);
    }
}

} // namespace

CString CGlobal::GetStartingLayout() const
{
    TCHAR path[513] = {};
    ReadProfileValue(_T("General"), _T("StartingLayout"), _T(""), path, 512, _T(".\\$QelValues.ini"));
    return path;
}

void CGlobal::ApplyStartingLayout()
{
    CString path;
    // With several instances each title label has its own starting layout;
    // the label is the settings' (the switch's, else the one the values
    // file keeps for the connect server).
    if (CmdLine.Multi && !Settings.TitleLabel.IsEmpty()) {
        TCHAR text[513] = {};
        ReadProfileValue(Settings.TitleLabel, _T("StartingLayout"), _T(""), text, 512, _T(".\\$QelValues.ini"));
        path = text;
    } else {
        path = GetStartingLayout();
    }
    LayoutFile = path;
    const bool copied = !path.IsEmpty() && CopyFile(path, LastStateIni, FALSE);
    MigrateLastState(copied);
}

// Older releases' keys brought to this one's form, with or without a layout,
// also those of a layout saved by an older release and loaded after the
// upgrade; a layout that was read keeps the migrated form (a missing one is
// not made).
void CGlobal::MigrateLastState(bool copyBack)
{
    Conversion.Run(LastStateIni, true);
    if (copyBack && !LayoutFile.IsEmpty())
        CopyFile(LastStateIni, LayoutFile, FALSE);
}

void CGlobal::AddToOpenWindowsList(int kind)
{
    if (kind <= 0 || kind == 109 || kind == DdeServer)
        return;
    CString entry;
    entry.Format(_T("%d "), kind);
    OpenWindowList += entry;
}

void CGlobal::ResetWindowNumbers()
{
    OpenWindowList.Empty();
    PendingMonitorSection.Empty();
    std::fill(std::begin(KindCounters), std::end(KindCounters), 0);
}

void CGlobal::ShowLayoutTitle()
{
    if (MainFrame == nullptr || MainFrame->GetSafeHwnd() == nullptr)
        return;
    MainFrame->SetWindowTitle(MainTitleText(LoginId, LayoutFile));
}

bool CGlobal::CloseAllWindows()
{
    bool told = false;
    for (CDataSocket* client : Satellites(*this)) {
        if (client->ProcessType == DdeServer)
            continue;
        SendCode(client, 1, "NoSave");
        told = true;
    }
    std::vector<CBaseFrame*> frames;
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;)
        frames.push_back(Frames.GetNext(pos));
    for (CBaseFrame* frame : frames)
        if (IsFrameOpen(frame))
            frame->CloseFrame();
    return told;
}

void CGlobal::LoadLayout(const CString& path)
{
    CWaitCursor wait;
    if (CloseAllWindows())
        PumpMessages(500);
    LayoutFile = path;
    const bool copied = CopyFile(path, LastStateIni, FALSE);
    MigrateLastState(copied);
    ShowLayoutTitle();
    Settings.LoadGeneral(true);
    TakeCacheSettings(*this);
    RestoreFinished = false;
    RestoreOpenWindows();
}

void CGlobal::SaveLayout(const CString& path, bool showMessage)
{
    LayoutBusy = true;
    LayoutFile = path;
    LayoutSilent.clear();
    ResetWindowNumbers();
    // The main window's own state is part of the layout: its account view's
    // and its place.
    if (MainFrame != nullptr && MainFrame->GetSafeHwnd() != nullptr) {
        if (MainFrame->AccountView != nullptr)
            MainFrame->AccountView->SaveState();
        if (!MainFrame->IsIconic() && !MainFrame->IsZoomed())
            MainFrame->SaveWindowPos();
    }
    const std::vector<CDataSocket*> satellites = Satellites(*this);
    if (satellites.empty()) {
        SaveOpenWindows(showMessage);
        return;
    }
    ReplaceProgress(*this, IdsSavingLayout,
                    static_cast<int>(Frames.GetCount()) + std::min(static_cast<int>(satellites.size()), 100));
    for (CDataSocket* client : satellites) {
        AddToOpenWindowsList(client->ProcessType);
        SendCode(client, 28, WindowNumberText(*this, client->ProcessType));
        LayoutSilent.push_back(client);
    }
    // A satellite that never answers must not leave the layout commands
    // disabled: the save ends after 10 seconds with those that answered.
    if (MainFrame != nullptr && MainFrame->GetSafeHwnd() != nullptr)
        MainFrame->SetTimer(LayoutSaveTimer, LayoutSaveTimeoutMs, nullptr);
}

void CGlobal::OnLayoutSaveAnswer(CDataSocket* satellite)
{
    const auto found = std::find(LayoutSilent.begin(), LayoutSilent.end(), satellite);
    if (!LayoutBusy || found == LayoutSilent.end())
        return;
    LayoutSilent.erase(found);
    if (LayoutProgress != nullptr)
        LayoutProgress->StepIt();
    if (LayoutSilent.empty())
        OnLayoutSaveTimeout();
}

void CGlobal::OnLayoutClientGone(CDataSocket* satellite)
{
    const auto found = std::find(LayoutSilent.begin(), LayoutSilent.end(), satellite);
    if (found == LayoutSilent.end())
        return;
    LayoutSilent.erase(found);
    if (LayoutBusy && LayoutSilent.empty())
        OnLayoutSaveTimeout();
}

void CGlobal::OnLayoutSaveTimeout()
{
    if (MainFrame != nullptr && MainFrame->GetSafeHwnd() != nullptr)
        MainFrame->KillTimer(LayoutSaveTimer);
    LayoutSilent.clear();
    if (LayoutBusy)
        SaveOpenWindows(true);
}

void CGlobal::SaveOpenWindows(bool showMessage)
{
    ForEachNumberedFrame(*this, [this](CBaseFrame* frame, int number) {
        frame->SaveSettings(number);
        if (LayoutProgress != nullptr) {
            LayoutProgress->Show();
            LayoutProgress->StepIt();
        }
    });
    WritePrivateProfileString(GetProjectSectionName(), OpenAppsKey, OpenWindowList.Trim(), LastStateIni);
    if (!LayoutFile.IsEmpty())
        CopyFile(LastStateIni, LayoutFile, FALSE);
    EndProgress(*this);
    if (showMessage) {
        ShowLayoutTitle();
        CString text;
        text.Format(LoadResString(IdsLayoutSaved), qel::settings::FileNameOf(LayoutFile).GetString());
        ShowAppMessageBox(MainFrame, text, ProductTitle, MB_OK | MB_ICONINFORMATION);
    }
    ResetWindowNumbers();
    LayoutSilent.clear();
    LayoutBusy = false;
}

void CGlobal::SaveWindowsAndExit()
{
    UpdateUsageStats(true);
    ResetWindowNumbers();
    for (CDataSocket* client : Satellites(*this)) {
        AddToOpenWindowsList(client->ProcessType);
        SendCode(client, 8, WindowNumberText(*this, client->ProcessType));
    }
    ForEachNumberedFrame(*this, [](CBaseFrame* frame, int number) { frame->SaveAndClose(number); });
    WritePrivateProfileString(GetProjectSectionName(), OpenAppsKey, OpenWindowList.Trim(), LastStateIni);
    qel::FlushProfile(LastStateIni);
}

void CGlobal::RestoreOpenWindows()
{
    if (RestoreFinished)
        return;
    // Until the list is worked off the frames open as the layout placed
    // them: no snapping, no link from an activated chart.
    LayoutOpening = true;
    WaitingForSatellite = false;
    ResetWindowNumbers();
    TCHAR text[1025] = {};
    ReadProfileValue(GetProjectSectionName(), OpenAppsKey, _T(""), text, 1024, LastStateIni);
    const CString list = text;
    if (!list.IsEmpty()) {
        int entries = 1;
        for (int i = 0; i < list.GetLength(); ++i)
            entries += list[i] == _T(' ') ? 1 : 0;
        ReplaceProgress(*this, IdsOpeningApps, std::min(entries, 1000));
    }
    OpenWindowList = list;
    if (MainFrame != nullptr && MainFrame->GetSafeHwnd() != nullptr) {
        const int position = MainFrame->FindOpenWindowsMenu();
        CMenu* windows = position >= 0 ? MainFrame->GetMenu()->GetSubMenu(position) : nullptr;
        if (windows != nullptr && windows->GetMenuItemCount() > 0 && windows->GetSubMenu(0) == nullptr
            && windows->GetMenuItemID(0) == 0)
            windows->DeleteMenu(0, MF_BYPOSITION);
    }
    OpenNextListedWindow();
}

void CGlobal::OpenNextListedWindow()
{
    // A window's opening calls back here for the next entry; the loop (not
    // the recursion) works the list off.
    while (!OpenWindowList.IsEmpty()) {
        CString entry;
        const int blank = OpenWindowList.Find(_T(' '));
        if (blank <= 0) {
            entry = OpenWindowList;
            OpenWindowList.Empty();
        } else {
            entry = OpenWindowList.Left(blank);
            OpenWindowList = OpenWindowList.Mid(blank + 1);
        }
        if (LayoutProgress != nullptr)
            LayoutProgress->StepIt();
        const int kind = static_cast<int>(std::wcstol(entry.GetString(), nullptr, 10));
        OpenWindowOfKind(kind);
        if (WaitingForSatellite)
            return;
    }
    if (RestoreFinished)
        return;
    EndProgress(*this);
    ResetWindowNumbers();
    RelocateOffScreenWindows();
    Settings.RenumberWindowGroups();
    // The statistics once the restored windows have asked for their data.
    if (MainFrame != nullptr && MainFrame->GetSafeHwnd() != nullptr)
        MainFrame->SetTimer(CMainFrame::UsageLogTimer, CMainFrame::UsageLogDelayMs, nullptr);
    RestoreFinished = true;
    LayoutOpening = false;
}

void CGlobal::OnSatelliteIdentified(CDataSocket*)
{
    if (!WaitingForSatellite)
        return;
    WaitingForSatellite = false;
    if (MainFrame != nullptr && MainFrame->GetSafeHwnd() != nullptr)
        MainFrame->KillTimer(ChartWaitTimer);
    OpenNextListedWindow();
}

void CGlobal::OnChartWaitTimeout()
{
    if (MainFrame != nullptr && MainFrame->GetSafeHwnd() != nullptr)
        MainFrame->KillTimer(ChartWaitTimer);
    OnSatelliteIdentified(nullptr);
}

void CGlobal::OpenWindowOfKind(int kind)
{
    const auto counted = [this, kind] {
        if (int* counter = KindCounter(kind))
            ++*counter;
    };
    const auto monitor = [this](int kind, LPCTSTR section, short instrument) {
        CString name;
        name.Format(_T("%s-%d"), section, ++*KindCounter(kind));
        PendingMonitorSection = name;
        OpenTradingMonitor(CString(), CString(), instrument);
    };
    switch (kind) {
    case 103: monitor(103, _T("TradingMonitor"), _T('E')); break;
    case 128: monitor(128, _T("FuturesMonitor"), _T('F')); break;
    case 140: monitor(140, _T("OptionsMonitor"), _T('O')); break;
    case 144: monitor(144, _T("ForexMonitor"), _T('X')); break;
    case 156: monitor(156, _T("SingleMonitor"), 0); break;
    case 101: counted(); OpenLevelOne(true, CString(), CString()); break;
    case 102: counted(); OpenLevelTwo(true, CString(), CString()); break;
    case 104: counted(); OpenWatchlist(false); break;
    case 115: OpenWatchlist(true); break;
    case 105: counted(); OpenTimeAndSales(0, CString()); break;
    case 106: counted(); OpenPositionSummary(nullptr); break;
    case 108: OpenMessenger(true); break;
    case 116: OpenClock(true); break;
    case 143: OpenNotificationLog(true); break;
    case 120: counted(); OpenNews(CString()); break;
    case 122: counted(); OpenExchangeAlerts(CString()); break;
    case 124: counted(); OpenMiniOrderEntry(CString(), CString()); break;
    case 135: counted(); OpenDome(CString(), CString(), CString()); break;
    case 136: counted(); OpenListOrderEntry(CString(), nullptr, nullptr); break;
    case 141: counted(); OpenOptionsOrderEntry(true, CString(), CString()); break;
    case 145: counted(); OpenOptionsRisk(CString()); break;
    case 110: counted(); OpenTraderList(); break;
    case 117: counted(); OpenAccountList(); break;
    case 125: counted(); OpenFundamentalData(); break;
    case 126: counted(); OpenTopTen(); break;
    case 129: counted(); OpenTradeSummary(); break;
    case 138: counted(); OpenCardedTradeEntry(); break;
    case 139: counted(); OpenOptionsChain(); break;
    case 142: counted(); OpenActivityMonitor(); break;
    case 146: counted(); OpenGroupRisk(); break;
    case 150: counted(); OpenLocateMonitor(); break;
    case 152: counted(); OpenRssFeeds(); break;
    case 153: counted(); OpenBookOfBrokers(); break;
    case 158: counted(); OpenImbalanceMonitor(); break;
    case 161: counted(); OpenScanner(); break;
    case 162: counted(); OpenChart(0, CString()); break;
    case 166: counted(); OpenVopGroupOrder(); break;
    case 171: counted(); OpenRisersAndFallers(); break;
    case 173: counted(); OpenGlobalPositionSummary(); break;
    case 174: counted(); OpenOptionsMostActive(); break;
    case 164: case 165: case 167: case 168: case 169: case 172: case 175:
        counted();
        break;
    case ChartProgram:
        counted();
        // The window number the program saved under (codes 8 and 28): its
        // section "Chart-%d" brings back its chart and place. The chain goes
        // on when the started program has identified.
        WaitingForSatellite = LaunchChart(CString(), *KindCounter(ChartProgram));
        if (WaitingForSatellite && MainFrame != nullptr && MainFrame->GetSafeHwnd() != nullptr)
            MainFrame->SetTimer(ChartWaitTimer, ChartWaitTimeoutMs, nullptr);
        return;
    case DdeServer:
        // Started by the post-login start-up, never listed: no list entry
        // waits for it, so the restore that follows runs straight through.
        if (!IsDdeServerRunning())
            ToggleDdeServer();
        return;
    default:
        break;
    }
}

void CGlobal::RunWindowStartUp()
{
    if (!RestoreFinished) {
        if ((StationCfg.Features & 0x4) != 0
            && GetPrivateProfileInt(_T("General"), _T("StartDDE"), 1, _T(".\\$QelValues.ini")) != 0)
            OpenWindowOfKind(DdeServer);
        RestoreOpenWindows();
    }
    DataReady = true;
}
