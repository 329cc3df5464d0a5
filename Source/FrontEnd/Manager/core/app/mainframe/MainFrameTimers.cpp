// The main frame's clock: the refresh (timer 5), the 1-second tick (timer 6)
// with its periodic work and the frames' tick classes, and the automatic
// shutdown near the settings' exit time.
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/RefreshPeriod.h"
#include "FrontEnd/Manager/core/app/dialogs/StatsDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>
#include <vector>

namespace {
constexpr UINT ExitCommand = 57665;       // ID_APP_EXIT
constexpr int ShutdownWindowSeconds = 60; // either side of the exit time
constexpr int ShutdownBoxSeconds = 60;

// The exit time's hour, minute and second on the day of `now`, local time.
__time64_t ExitTimeToday(const CTime& exitTime, __time64_t now)
{
    struct tm local = {};
    const time_t t = static_cast<time_t>(now);
    localtime_r(&t, &local);
    local.tm_hour = exitTime.GetHour();
    local.tm_min = exitTime.GetMinute();
    local.tm_sec = exitTime.GetSecond();
    local.tm_isdst = -1;
    return static_cast<__time64_t>(mktime(&local));
}
} // namespace

void CMainFrame::OnSecondTick()
{
    SecondTicks = SecondTicks >= 300 ? 1 : SecondTicks + 1;
    const int tick = SecondTicks;
    CBaseCache& cache = m_global.Cache;

    // Every tick: the swipes whose step timed out, the accounts' risen
    // maximum values (three at most) and the second liquidation steps that
    // are due; every even tick the orders held for a locate too long.
    cache.ProcessDueSwipes();
    cache.SendAcctMaxValuesUpdates(false);
    m_global.SendDueAutoLiquidations();
    if (tick % 2 == 0)
        cache.DropUnlocatedOrders();

    if (tick % 5 == 0) {
        // Nor can a read notification of the connect server that went
        // unanswered (a full buffer, a read that found nothing yet): its
        // events are selected again.
        if (CDataSocket* server = m_global.ServerSocket; server != nullptr && server->State == LinkStates::Ok)
            server->AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
        // A lost wake-up cannot strand queued messages for more than 5 seconds.
        if (m_global.InboundQueue.GetCount() > 0 && !m_global.SocketThreads.IsEmpty())
            PostMessage(WM_SOCKET_MSG, reinterpret_cast<WPARAM>(m_global.SocketThreads.GetHead()), 0);
        const unsigned long long total = m_global.InboundQueue.QueuedTotal();
        m_global.QueuedInFiveSeconds = static_cast<UINT>(total - QueuedAtLastCount);
        m_global.MsgsPerSecond = m_global.QueuedInFiveSeconds / 2;
        QueuedAtLastCount = total;
        // The open statistics window: the rate, the CPU and memory over the
        // last five seconds, and the counts.
        if (auto* stats = dynamic_cast<CStatsDlg*>(m_global.StatsDlg)) {
            stats->ShowQuoteRate(m_global.QueuedInFiveSeconds);
            m_global.SampleCpuUsage(false);
            m_global.UpdateUsageStats(false);
        }
    }
    if (tick % 10 == 0) {
        const UINT period = static_cast<UINT>(RefreshPeriodForRate(static_cast<int>(m_global.MsgsPerSecond)));
        if (period != m_global.RefreshPeriod) {
            m_global.RefreshPeriod = period;
            SetTimer(RefreshTimer, period, nullptr);
            if (auto* stats = dynamic_cast<CStatsDlg*>(m_global.StatsDlg))
                stats->ShowRefreshRate(period);
        }
    }
    if (tick % 30 == 0) {
        // The accounts whose maximum values rose, for every station type:
        // sent three a tick from the next one on.
        cache.QueueChangedMaxValues();
        cache.RebuildTotals(true, true);
        cache.RecalcOptionValues(CStringA(), false);
        CheckAutoShutdown(m_global.Now());
    }
    if (tick % 60 == 0) {
        m_global.Services.RefreshStaleQuotes();
        cache.ExpireRequestStamps();
    }
    if (tick == 300) {
        // Every five minutes: the servers' round trips on the probe's own
        // thread, the first of two CPU samples (the second on timer 22),
        // and the commission schedules again, so that a schedule an
        // administrator changed reaches the figures within five minutes.
        if (m_global.LoggedIn) {
            m_global.StartRoundTripProbe();
            m_global.RequestCommissionList();
        }
        m_global.SampleCpuUsage(true);
    }
    RunFrameTicks(tick);
}

void CMainFrame::RunFrameTicks(int tick)
{
    const int due = TickClassesDue(tick);
    // A frame may close inside its tick: the list is copied and each frame
    // is checked before its call.
    std::vector<CBaseFrame*> frames;
    for (POSITION pos = m_global.Frames.GetHeadPosition(); pos != nullptr;)
        frames.push_back(m_global.Frames.GetNext(pos));
    using Tick = void (CBaseFrame::*)();
    static constexpr struct {
        int bit;
        Tick call;
    } calls[] = {{0x002, &CBaseFrame::OnTick1s},   {0x004, &CBaseFrame::OnTick2s},  {0x008, &CBaseFrame::OnTick5s},
                 {0x010, &CBaseFrame::OnTick10s},  {0x020, &CBaseFrame::OnTick15s}, {0x040, &CBaseFrame::OnTick20s},
                 {0x080, &CBaseFrame::OnTick30s},  {0x100, &CBaseFrame::OnTick60s}, {0x200, &CBaseFrame::OnTick300s}};
    for (CBaseFrame* frame : frames) {
        for (const auto& c : calls) {
            if (!m_global.IsFrameOpen(frame))
                break;
            if ((due & c.bit) != 0 && (frame->TickMask & c.bit) != 0)
                (frame->*c.call)();
        }
    }
}

void CMainFrame::OnRefreshTimer()
{
    BlinkOn = !BlinkOn;
    PostsSinceRefresh = 0;
    std::vector<CBaseFrame*> frames;
    for (POSITION pos = m_global.BlinkFrames.GetHeadPosition(); pos != nullptr;)
        frames.push_back(m_global.BlinkFrames.GetNext(pos));
    for (CBaseFrame* frame : frames)
        if (m_global.IsFrameOpen(frame))
            frame->OnBlinkTimer();
}

void CMainFrame::NoteQueuedPost()
{
    if (++PostsSinceRefresh <= PostLimitForPeriod(static_cast<int>(m_global.RefreshPeriod)))
        return;
    SetTimer(RefreshTimer, m_global.RefreshPeriod, nullptr);
    OnRefreshTimer();
}

void CMainFrame::CheckAutoShutdown(__time64_t now)
{
    const CSettings& settings = m_global.Settings;
    if (!settings.AutoExit || !AutoShutdownArmed)
        return;
    // The exit time of the clock's day: the check fires after midnight too.
    const __time64_t exit = ExitTimeToday(settings.ExitTime, now);
    if (std::llabs(static_cast<long long>(now - exit)) > ShutdownWindowSeconds) {
        AutoShutdownAskable = true;
        return;
    }
    if (!AutoShutdownAskable)
        return;
    AutoShutdownAskable = false;
    m_global.EnableAllWindows(false);
    MessageBoxParams params;
    InitMessageBoxParams(params);
    params.Timeout = ShutdownBoxSeconds;
    const int answer = ShowAppMessageBox(
        this,
        _T("Application will automatically shutdown shortly.  Do you want to cancel shutdown and keep the ")
        _T("application open?"),
        _T("Auto Shutdown"), MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING, &params);
    if (answer == IDYES) {
        AutoShutdownArmed = false;
    } else {
        AutoShutdownStarted = true;
        m_global.SaveOnExit = false;
        PostMessage(WM_COMMAND, ExitCommand, 0);
    }
    m_global.EnableAllWindows(true);
}
