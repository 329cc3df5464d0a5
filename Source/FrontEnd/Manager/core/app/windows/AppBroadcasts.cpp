// Broadcasts: one operation per event that concerns every window, each a
// walk over a snapshot of the frames' tokens (a frame that closes inside its
// call, or closes another, breaks nothing); the post-login start-up, the
// data refresh and the server clock's corrections.
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/login/LoginProgressDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr int TradeMaintenanceKind = 111;
constexpr int OrderMaintenanceKind = 112;
constexpr int TradingMonitorKind = 156;
constexpr int TradeSummaryKind = 129;
constexpr int PriceChartKind = 162;
constexpr int GlobalPositionKind = 173;
constexpr UINT InitialDataString = 6628;
constexpr __int64 HalfDay = 12 * 3600;
constexpr __int64 Day = 24 * 3600;

int SecondsOfDay(int hours, int minutes, int seconds)
{
    return hours * 3600 + minutes * 60 + seconds;
}
} // namespace

bool CAppServices::IsLoading() const
{
    return m_global.LoginProgressDlg != nullptr;
}

void CAppServices::RefreshAllStatusBars()
{
    ForEachFrame([](CBaseFrame& f) { f.RefreshStatusBar(); });
}

void CAppServices::StopMailBlink()
{
    m_global.SendGeneralMsg(17);
    // The next mail shows the indicator again.
    m_global.NewMailShown = false;
    m_global.MailBlink = false;
    if (HWND main = m_global.MainWindow())
        ::KillTimer(main, CGlobal::MailTimer);
    // The main frame's bars (its mail pane among them) show the stop at
    // once, not at the next idle time.
    if (CMainFrame* frame = m_global.MainFrame; frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    if (HWND main = m_global.MainWindow())
        ::InvalidateRect(main, nullptr, TRUE);
    RefreshAllStatusBars();
}

void CAppServices::BroadcastSettingsChanged(LPARAM argument)
{
    m_global.SendGeneralMsg(82);
    ForEachFrame([&](CBaseFrame& f) { f.OnSettingsChanged(nullptr, argument); });
}

void CAppServices::BroadcastRefreshData()
{
    // ReconnectPending also marks a quote server's reconnect, after which no
    // new login fills the lists again: the refresh keeps the login's data.
    // The reference quotes, the exchange alerts and the index lists are
    // asked for again with every data refresh.
    m_global.Cache.RefreshReferenceQuotes();
    m_global.SendGeneralMsg(4);
    ForEachFrame([](CBaseFrame& f) { f.RefreshData(); });
    if (m_global.RestartLoginPending) {
        m_global.RestartLoginPending = false;
        m_global.LogoutFromCS(6, MsgReasons::LoginInProgress, false, _T("Login in process"));
        m_global.ConnectCS(!m_global.CmdLine.DirectConnect);
    }
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

void CAppServices::BroadcastLoginTimeout()
{
    m_global.Cache.ClearQuoteSocketData(nullptr);
    m_global.SendGeneralMsg(5);
    ForEachFrame([](CBaseFrame& f) { f.OnLoginTimeout(); });
}

void CAppServices::SetServerTimeDelta(const CString& serverTime)
{
    const CStringA text(serverTime);
    if (text.GetLength() < 6)
        return;
    auto field = [&](int at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    const __time64_t now = m_global.Now();
    const CTime local(now);
    // Only the time of day travels: the delta is the shortest way round the
    // clock, so a server just past midnight is not a day ahead.
    __int64 delta = SecondsOfDay(field(0), field(2), field(4))
                    - SecondsOfDay(local.GetHour(), local.GetMinute(), local.GetSecond());
    delta %= Day;
    if (delta <= -HalfDay)
        delta += Day;
    else if (delta > HalfDay)
        delta -= Day;
    m_global.ServerTimeDelta = delta;
    const CTimeSpan span(delta);
    CString line;
    line.Format(_T("Server time delta updated (%s)"), span.Format(_T("%Dd, %Hh, %Mm, %Ss")).GetString());
    m_global.WriteActivityLog(line);
    m_global.SendGeneralMsg(90000);
    BroadcastServerTimeDelta();
}

void CAppServices::BroadcastServerTimeDelta()
{
    ForEachFrame([](CBaseFrame& f) { f.OnServerTimeDelta(); });
}

void CAppServices::SetTimeZoneOffset(const CString& hours)
{
    const double value = wcstod(hours.GetString(), nullptr);
    // No zone is two days away: a shift beyond that, or not a number, is a
    // bad value, and would overflow the seconds.
    if (!std::isfinite(value) || std::fabs(value) > 48) {
        CString ignored;
        ignored.Format(_T("Time zone offset ignored (%s)"), hours.Left(40).GetString());
        m_global.WriteActivityLog(ignored);
        return;
    }
    m_global.TimeZoneOffset = static_cast<__int64>(std::trunc(value * 3600));
    const CTimeSpan span(m_global.TimeZoneOffset);
    CString line;
    line.Format(_T("Time zone offset updated (%s)"), span.Format(_T("%Hh")).GetString());
    m_global.WriteActivityLog(line);
    m_global.SendGeneralMsg(90016);
    m_global.SetupDailyTimers();
    ForEachFrame([](CBaseFrame& f) { f.OnTimeZoneOffset(); });
}

void CAppServices::BroadcastOrderListReply(CBaseMsg* reply)
{
    if (!IsLoading())
        ForEachFrame([&](CBaseFrame& f) { f.OnOrderListReply(reply); });
}

void CAppServices::BroadcastOrderListEnd(CBaseMsg* msg)
{
    if (IsLoading())
        return;
    ForEachFrame([&](CBaseFrame& f) {
        if (f.WindowKind == TradingMonitorKind)
            f.OnOrderListEnd(msg);
    });
}

void CAppServices::BroadcastTradeListPage(CBaseMsg* reply)
{
    if (!IsLoading())
        ForEachFrame([&](CBaseFrame& f) { f.OnTradeListReply(reply); });
}

void CAppServices::BroadcastTradeListReply(CBaseMsg* reply)
{
    if (IsLoading())
        return;
    BroadcastTradeListPage(reply);
    CBaseCache& cache = m_global.Cache;
    if (m_global.StationType == _T('S'))
        return;
    for (char instrument : {'E', 'F', 'O', 'X'}) {
        if (!cache.IsTradeListDone(instrument))
            return;
    }
    IndexTradesAndRecalcPositions();
}

void CAppServices::IndexTradesAndRecalcPositions()
{
    m_global.Cache.IndexTrades();
    m_global.Cache.RecalcAllPositions();
}

void CAppServices::BroadcastTradeListEnd(CBaseMsg* msg)
{
    if (IsLoading())
        return;
    // The trade monitors and the trade summaries (kind 129) take the end of a kind's list.
    ForEachFrame([&](CBaseFrame& f) {
        if (f.WindowKind == TradingMonitorKind || f.WindowKind == TradeSummaryKind)
            f.OnTradeListEnd(msg);
    });
}

void CAppServices::BroadcastCacheRecalcA()
{
    ForEachFrame([](CBaseFrame& f) { f.OnCacheRecalculated(); });
    if (m_global.MainFrame != nullptr)
        m_global.MainFrame->OnCacheRecalculated();
}

void CAppServices::BroadcastCacheRecalcB()
{
    ForEachFrame([](CBaseFrame& f) { f.OnOptionValuesRecalculated(); });
}

void CAppServices::BroadcastPeerSettingsChanged(CBaseFrame* origin)
{
    if (origin == nullptr)
        return;
    const int kind = origin->WindowKind;
    ForEachFrame([&](CBaseFrame& f) {
        if (&f != origin && f.WindowKind == kind)
            f.OnPeerSettingsChanged();
    });
}

void CAppServices::BroadcastDestinationsChanged()
{
    ForEachFrame([](CBaseFrame& f) { f.OnDestinationsChanged(); });
}

void CAppServices::BroadcastInterestRates()
{
    ForEachFrame([](CBaseFrame& f) { f.OnInterestRates(); });
}

void CAppServices::BroadcastMdxListReply(CBaseMsg* msg)
{
    ForEachFrame([&](CBaseFrame& f) { f.OnMdxListReply(msg); });
}

void CAppServices::BroadcastEcnFiltersChanged(LPARAM argument)
{
    ForEachFrame([&](CBaseFrame& f) { f.OnEcnFiltersChanged(argument); });
}

void CAppServices::BroadcastFeesChanged()
{
    ForEachFrame([](CBaseFrame& f) { f.OnFeesChanged(); });
}

void CAppServices::RefreshAllCaptions()
{
    // The main window's title takes the new prefixes first, then every frame's.
    if (m_global.MainFrame != nullptr && m_global.MainFrame->GetSafeHwnd() != nullptr) {
        m_global.MainFrame->RefreshWindowTitle();
        m_global.MainFrame->Invalidate(TRUE);
    }
    ForEachFrame([](CBaseFrame& f) { f.UpdateCaption(); });
}

void CAppServices::RebuildAllCaptions()
{
    RefreshAllCaptions();
}

void CAppServices::BroadcastBrokerCodesChanged()
{
    ForEachFrame([](CBaseFrame& f) { f.OnBrokerCodesChanged(); });
}

void CAppServices::BroadcastGeneralEvent9()
{
    ForEachFrame([](CBaseFrame& f) { f.OnGeneralEvent9(); });
}

void CAppServices::BroadcastGeneralEvent10()
{
    ForEachFrame([](CBaseFrame& f) { f.OnGeneralEvent10(); });
}

void CAppServices::BroadcastGeneralEvent13()
{
    ForEachFrame([](CBaseFrame& f) { f.OnGeneralEvent13(); });
}

void CAppServices::BroadcastGeneralText41(const CString& text)
{
    ForEachFrame([&](CBaseFrame& f) { f.OnGeneralText41(text); });
}

void CAppServices::BroadcastAccountAliasChanged(CBaseFrame* origin)
{
    ForEachFrame([&](CBaseFrame& f) {
        if (&f != origin && f.WindowKind == GlobalPositionKind)
            f.OnAccountAliasChanged();
    });
}

void CAppServices::BroadcastItemInfo(LPARAM first, LPARAM second)
{
    if (!IsLoading())
        ForEachFrame([&](CBaseFrame& f) { f.OnItemInfo(first, second); });
}

void CAppServices::BroadcastRiskItemEvent(void* first, void* second, WORD value)
{
    ForEachFrame([&](CBaseFrame& f) { f.OnRiskItemChanged(first, second, value); });
}

void CAppServices::BroadcastMasterGroupsLoaded()
{
    ForEachFrame([](CBaseFrame& f) { f.OnMasterGroupsLoaded(); });
}

void CAppServices::BroadcastQuoteRequestEvent()
{
    ForEachFrame([](CBaseFrame& f) { f.OnQuoteRequestEvent(); });
}

void CAppServices::BroadcastQuoteRegistration(const CString& recordKey, int registrantId)
{
    ForEachFrame([&](CBaseFrame& f) {
        CQuoteInfo* record = nullptr;
        if (f.GetFrameId() != registrantId && m_global.Cache.m_mapQuoteInfo.Lookup(recordKey, record)
            && record != nullptr)
            f.OnQuoteRegistration(record);
    });
}

void CAppServices::BroadcastAccountReply()
{
    ForEachFrame([](CBaseFrame& f) { f.OnAccountReply(); });
    if (m_global.MainFrame != nullptr)
        m_global.MainFrame->OnAccountReply();
}

void CAppServices::BroadcastAccountsUpdated()
{
    ForEachFrame([](CBaseFrame& f) { f.OnAccountsUpdated(); });
    if (m_global.MainFrame != nullptr)
        m_global.MainFrame->OnAccountsUpdated();
}

void CAppServices::BroadcastLoggedIn()
{
    ForEachFrame([](CBaseFrame& f) { f.OnLoggedIn(); });
    if (m_global.MainFrame != nullptr)
        m_global.MainFrame->OnLoggedIn();
}

void CAppServices::BroadcastChartDataChanged(CBaseFrame* origin, const CString& key)
{
    ForEachFrame([&](CBaseFrame& f) {
        if (&f != origin && f.WindowKind == PriceChartKind)
            f.OnChartDataChanged(key);
    });
}

void CAppServices::CloseMaintenanceWindows()
{
    ForEachFrame([](CBaseFrame& f) {
        if (f.WindowKind == TradeMaintenanceKind || f.WindowKind == OrderMaintenanceKind)
            f.CloseFrame();
    });
}

void CAppServices::BroadcastLogout()
{
    if (CDialog* dialog = m_global.ModalDialog) {
        m_global.ModalDialog = nullptr;
        if (dialog->GetSafeHwnd() != nullptr)
            dialog->EndDialog(IDCANCEL);
    }
    if (CWnd* sheet = m_global.ModalWindow) {
        m_global.ModalWindow = nullptr;
        if (sheet->GetSafeHwnd() != nullptr)
            sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    }
    ForEachFrame([](CBaseFrame& f) { f.OnLogout(); });
    if (m_global.MainFrame != nullptr)
        m_global.MainFrame->OnLogout();
}

void CAppServices::RunPostLoginStartup()
{
    if (!m_global.LoginComplete)
        return;
    m_global.ReportLoginProgress(LoadResString(InitialDataString));
    CBaseCache& cache = m_global.Cache;
    // Run from the position handling, the start-up finds this login's
    // positions in: they are kept.
    if (!cache.IsPositionListDone())
        cache.ResetLoginData();
    m_global.LoadMasterGroups();
    if (m_global.BuildHotKeys)
        m_global.BuildHotKeys();
    if (CLoginProgressDlg* dialog = m_global.LoginProgressDlg) {
        m_global.LoginProgressDlg = nullptr;
        dialog->DetachFromGlobal();
        if (dialog->GetSafeHwnd() != nullptr)
            dialog->DestroyWindow();
        else
            delete dialog;
        BroadcastLoggedIn();
        if (m_global.RefocusWindow != nullptr && ::IsWindow(m_global.RefocusWindow))
            ReallySetForegroundWindow(m_global.RefocusWindow);
    }
    // The DDE server when the station and StartDDE ask for it, then the
    // windows of the last run, once the login's first data are in (the
    // accounts come before the positions): a window opened before them
    // would register for no account and list none of the day's positions.
    // Until then the position handling runs the window start-up when the
    // list is complete.
    if (!m_global.LayoutOpening && cache.IsPositionListDone())
        m_global.RunWindowStartUp();
    if (m_global.StationType != _T('S'))
        IndexTradesAndRecalcPositions();
    m_global.DataReady = true;
    m_global.UpdateLoadStatistics(true, true);
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}
