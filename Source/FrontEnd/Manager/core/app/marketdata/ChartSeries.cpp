// The chart series cache's serving: a base series (received or cached)
// goes to every window waiting for it, as itself or as the bar size the
// window asked for, built in one pass over the base bars.
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/app/marketdata/ChartTimes.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "Platform/Gui/WinUser.h"

#include <cstring>
#include <ctime>
#include <map>
#include <memory>

namespace {
constexpr int GranularityMinutes = 3;
constexpr int GranularityDay = 5;
constexpr int GranularityWeek = 6;
constexpr int GranularityMonth = 7;
constexpr UINT InvalidTimeCaption = 4923;

using Kind = CChartSeriesCache::Kind;

using qel::chart::BarTime;
using qel::chart::LocalFields;
using qel::chart::LocalMidnight;

// The later of the two ends, as 14-character texts compare.
bool EndsAfter(const CChartItem& newest, const CChartItem& bar)
{
    return std::strcmp(newest.ExtraText.GetString(), bar.DateTime.GetString()) > 0;
}

void MergeInto(CChartItem& newest, const CChartItem& bar)
{
    if (bar.HighPrice > newest.HighPrice)
        newest.HighPrice = bar.HighPrice;
    if (bar.LowPrice < newest.LowPrice)
        newest.LowPrice = bar.LowPrice;
    newest.ClosePrice = bar.ClosePrice;
    newest.Volume += bar.Volume;
}

// A bar of N minutes: its start is the incoming time moved back to the last
// multiple of N minutes of the hour, seconds dropped. False for a time the
// system cannot convert: the bar is left out.
bool MergeAligned(CChartRplyMsg* derived, const CChartItem* bar, int minutes)
{
    CChartItem* newest = derived->GetChartItemCount() > 0 ? derived->Items.At(0) : nullptr;
    if (newest != nullptr && EndsAfter(*newest, *bar)) {
        MergeInto(*newest, *bar);
        return true;
    }
    __time64_t start = DateTimeStringToTime(bar->DateTime.GetString());
    std::tm local{};
    if (start == 0 || minutes <= 0 || !LocalFields(start, local))
        return false;
    start -= (local.tm_min % minutes) * 60 + local.tm_sec;
    auto* copy = new CChartItem(*bar);
    copy->DateTime = BarTime(start);
    copy->ExtraText = BarTime(start + static_cast<__time64_t>(minutes) * 60);
    derived->Items.AddFront(copy);
    return true;
}

struct Family {
    Kind kind;
    int granularity;
    int interval;
    __time64_t unit; // seconds per interval unit of the newest bar's end
};

Family FamilyOf(Kind kind)
{
    switch (kind) {
    case Kind::Minute: return {kind, GranularityMinutes, 1, 60};
    case Kind::QuarterHour: return {kind, GranularityMinutes, 15, 60};
    default: return {kind, GranularityDay, 1, 86400};
    }
}

// The series a window of this setting gets: 0 the base, another number the
// derived series of that interval or granularity, -1 none.
int WantOf(Kind kind, const CBaseFrame& window)
{
    switch (kind) {
    case Kind::Minute:
        switch (window.ChartInterval) {
        case 1: return 0;
        case 2: case 3: case 4: case 5: case 6: case 10: case 12: case 20: return window.ChartInterval;
        default: return -1;
        }
    case Kind::QuarterHour:
        switch (window.ChartInterval) {
        case 15: return 0;
        case 30: case 60: return window.ChartInterval;
        default: return -1;
        }
    default:
        switch (window.ChartGranularity) {
        case GranularityDay: return 0;
        case GranularityWeek: case GranularityMonth: return window.ChartGranularity;
        default: return -1;
        }
    }
}

} // namespace

void CAppServices::CopyChartReplyHeader(CChartRplyMsg* target, const CChartRplyMsg* source, int granularity,
                                        int interval)
{
    target->Granularity = granularity;
    target->Interval = interval;
    target->QuoteEntitlement0 = source->QuoteEntitlement0;
    target->Sym = source->Sym;
    target->Exch = source->Exch;
    target->RqstFields = source->RqstFields;
    target->Duration = source->Duration;
    target->StartTime = source->StartTime;
    target->EndTime = source->EndTime;
    target->MinItems = source->MinItems;
    target->RqstType = source->RqstType;
    target->RecordId = source->RecordId;
    target->Time = source->Time;
    target->PriceDisplay = source->PriceDisplay;
    target->Flags = source->Flags;
}

void CAppServices::MergeMinuteBar(CChartRplyMsg* derived, const CChartItem* bar)
{
    MergeAligned(derived, bar, derived->Interval);
}

void CAppServices::MergeHourBar(CChartRplyMsg* derived, const CChartItem* bar) const
{
    int minutes = derived->Interval;
    if (minutes == 60 && m_global.Settings.BreakOpgHourBar && bar->DateTime.GetLength() >= 6) {
        // The opening hour splits at 09:30.
        const CStringA clock = bar->DateTime.Right(6);
        if (clock >= "090000" && clock < "100000")
            minutes = 30;
    }
    MergeAligned(derived, bar, minutes);
}

void CAppServices::MergeCalendarBar(CChartRplyMsg* derived, const CChartItem* bar)
{
    CChartItem* newest = derived->GetChartItemCount() > 0 ? derived->Items.At(0) : nullptr;
    if (newest != nullptr && EndsAfter(*newest, *bar)) {
        MergeInto(*newest, *bar);
        return;
    }
    const __time64_t t = DateTimeStringToTime(bar->DateTime.GetString());
    std::tm local{};
    if (t == 0 || !LocalFields(t, local))
        return;
    __time64_t start = t;
    __time64_t end = 0;
    if (derived->Granularity == GranularityWeek) {
        // Calendar days, so that a week across a daylight-saving change
        // still starts and ends at midnight.
        start = LocalMidnight(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday - local.tm_wday);
        end = LocalMidnight(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday - local.tm_wday + 7);
    } else if (derived->Granularity == GranularityMonth) {
        start = LocalMidnight(local.tm_year + 1900, local.tm_mon + 1, 1);
        end = local.tm_mon == 11 ? LocalMidnight(local.tm_year + 1901, 1, 1)
                                 : LocalMidnight(local.tm_year + 1900, local.tm_mon + 2, 1);
    }
    if (start == 0)
        return;
    auto* copy = new CChartItem(*bar);
    copy->DateTime = BarTime(start);
    copy->ExtraText = BarTime(end);
    derived->Items.AddFront(copy);
}

void CAppServices::ServeMinuteChart(CChartRplyMsg* series, bool fromCache)
{
    ServeSeries(SeriesKind::Minute, series, fromCache);
}

void CAppServices::ServeQuarterHourChart(CChartRplyMsg* series, bool fromCache)
{
    ServeSeries(SeriesKind::QuarterHour, series, fromCache);
}

void CAppServices::ServeDailyChart(CChartRplyMsg* series, bool fromCache)
{
    ServeSeries(SeriesKind::Daily, series, fromCache);
}

void CAppServices::HandleChartReplyClass1(CChartRplyMsg* reply)
{
    ServeMinuteChart(reply, false);
}

void CAppServices::HandleChartReplyClass2(CChartRplyMsg* reply)
{
    ServeQuarterHourChart(reply, false);
}

void CAppServices::HandleChartReplyClass3(CChartRplyMsg* reply)
{
    ServeDailyChart(reply, false);
}

void CAppServices::ServeSeries(SeriesKind seriesKind, CChartRplyMsg* series, bool fromCache)
{
    if (series == nullptr)
        return;
    const Kind kind = static_cast<Kind>(seriesKind);
    const Family family = FamilyOf(kind);
    CChartSeriesCache& cache = m_global.Cache.ChartSeries;
    const bool raiseFlag = kind != Kind::Daily;
    if (raiseFlag)
        ChartDeliveryActive = true;
    const std::string key(CChartSeriesCache::KeyOf(series->Sym.GetString()));
    CChartSeriesCache::Waiting* waiting = cache.Waiters(kind, key);
    // A received reply serves the waiters only when it answers their
    // request: one addressed elsewhere (a satellite's own chart request)
    // goes to its addressee.
    const int blank = CGlobal::FrameIdOf(m_global.BlankFrame);
    bool ours = waiting != nullptr;
    if (ours && !fromCache && series->DestThreadId != waiting->Requester
        && (blank == 0 || series->DestThreadId != blank)) {
        ours = false;
        for (int token : waiting->Windows)
            ours = ours || token == series->DestThreadId;
    }
    if (!ours) {
        m_global.RouteToClient(series);
        if (raiseFlag)
            ChartDeliveryActive = false;
        return;
    }
    // The windows in queue order, taken off the list before any is called
    // (a window may ask again, or close, inside its call).
    const std::vector<int> windows = waiting->Windows;
    cache.RemoveWaiters(kind, key);

    std::map<int, std::unique_ptr<CChartRplyMsg>> derived;
    for (int token : windows) {
        const CBaseFrame* window = m_global.FindFrameById(token);
        const int want = window != nullptr ? WantOf(kind, *window) : -1;
        if (want <= 0 || derived.count(want) != 0)
            continue;
        auto made = std::make_unique<CChartRplyMsg>();
        if (kind == Kind::Daily)
            CopyChartReplyHeader(made.get(), series, want, 1);
        else
            CopyChartReplyHeader(made.get(), series, GranularityMinutes, want);
        derived.emplace(want, std::move(made));
    }

    // Bar times, newest to oldest: a time of day takes the date of a newer
    // bar; every time ends up 14 digits.
    bool badTime = false;
    CStringA badText;
    CStringA date;
    const int count = series->GetChartItemCount();
    for (int i = 0; i < count; ++i) {
        CChartItem& bar = *series->Items.At(i);
        const int length = bar.DateTime.GetLength();
        if (length == 4)
            bar.DateTime = date + bar.DateTime;
        else if (length == 12 || length == 14)
            date = bar.DateTime.Left(8);
        else if (!badTime) {
            badTime = true;
            badText = bar.DateTime;
        }
        while (bar.DateTime.GetLength() < 14)
            bar.DateTime += '0';
    }
    if (count > 0) {
        CChartItem& newest = *series->Items.At(0);
        const __time64_t start = DateTimeStringToTime(newest.DateTime.GetString());
        newest.ExtraText = start == 0 ? CStringA() : BarTime(start + series->Interval * family.unit);
    }

    std::unique_ptr<CChartRplyMsg> copy;
    if (!fromCache) {
        copy = std::make_unique<CChartRplyMsg>();
        CopyChartReplyHeader(copy.get(), series, family.granularity, family.interval);
    }
    for (int i = count - 1; i >= 0; --i) {
        const CChartItem* bar = series->Items.At(i);
        for (auto& [want, out] : derived) {
            if (kind == Kind::Minute)
                MergeMinuteBar(out.get(), bar);
            else if (kind == Kind::QuarterHour)
                MergeHourBar(out.get(), bar);
            else
                MergeCalendarBar(out.get(), bar);
        }
    }
    const __time64_t now = m_global.Now();
    CChartRplyMsg* base = series;
    if (copy) {
        // The cache copy takes the bars in the same newest-first order.
        for (int i = 0; i < count; ++i)
            copy->AddChartItem(series->Items.At(i));
        series->Items.ReleaseAll();
        base = cache.Store(kind, key, std::move(copy), now).Reply.get();
    } else if (CChartSeriesCache::Series* cached = cache.Find(kind, key)) {
        cached->Stamp = now;
    }
    base->Time = qel::chart::LocalText(now, "%H%M%S");

    for (int token : windows) {
        CBaseFrame* window = m_global.FindFrameById(token);
        if (window == nullptr)
            continue;
        const int want = WantOf(kind, *window);
        if (want == 0)
            window->OnReplyMsg(base);
        else if (want > 0)
            window->OnReplyMsg(derived[want].get());
    }
    if (raiseFlag)
        ChartDeliveryActive = false;
    // One warning for the reply, once every window has its bars.
    if (badTime)
        ShowAppMessageBox(CWnd::FromHandle(m_global.MainWindow()), CString(badText),
                          LoadResString(InvalidTimeCaption), MB_ICONWARNING);
}
