// Live bars: every trade a quote reports updates the newest bar of the
// symbol's cached 1-minute, 15-minute and daily series, or opens a new bar
// at their front. Costs three look-ups and, for a trade inside the newest
// bars, no allocation: today's date text is kept until the next midnight.
// Trade times are the server's, so the day and the time of day they are
// dated by are the server's clock (the local one shifted by the server's
// delta and zone offset), the clock whose dates the server's bars carry.
#include "FrontEnd/Manager/core/app/AppServices.h"

#include "FrontEnd/Manager/core/app/marketdata/ChartTimes.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <cstring>
#include <ctime>

namespace {
constexpr BYTE TradeReported = 0x02; // of TradeFlags
// A trade time this far after the current time of day is yesterday's.
constexpr __time64_t FutureSlack = 10 * 60;

using Kind = CChartSeriesCache::Kind;

using qel::chart::BarTime;

__time64_t Midnight(const std::tm& day, int addDays)
{
    return qel::chart::LocalMidnight(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday + addDays);
}

void DateText(__time64_t t, char (&out)[9])
{
    std::tm local{};
    out[0] = 0;
    if (qel::chart::LocalFields(t, local))
        std::strftime(out, sizeof out, "%Y%m%d", &local);
}
} // namespace

void CAppServices::RefreshDay(__time64_t now)
{
    if (now >= m_dayStart && now < m_dayEnd)
        return;
    std::tm local{};
    if (!qel::chart::LocalFields(now, local))
        return;
    m_dayStart = Midnight(local, 0);
    m_dayEnd = Midnight(local, 1);
    m_yesterdayStart = Midnight(local, -1);
    DateText(m_dayStart, m_today);
    DateText(m_yesterdayStart, m_yesterday);
}

void CAppServices::UpdateChartSeriesFromQuote(const CQuoteMsg* quote)
{
    if (quote == nullptr || quote->Instrument == 'O' || (quote->TradeFlags & TradeReported) == 0)
        return;
    const bool last = (quote->Valid1 & CQuoteMsg::LastValid) != 0;
    const bool extended = (quote->Valid1 & CQuoteMsg::ExtTradeValid) != 0 && m_global.Settings.PrePostTrades;
    if (!last && !extended)
        return;
    CChartSeriesCache& cache = m_global.Cache.ChartSeries;
    const std::string_view key = CChartSeriesCache::KeyOf(quote->Sym.GetString());
    if (CChartRplyMsg* series = cache.FindReply(Kind::Minute, key))
        ApplyTradeToMinuteSeries(series, quote);
    if (CChartRplyMsg* series = cache.FindReply(Kind::QuarterHour, key))
        ApplyTradeToMinuteSeries(series, quote);
    if (CChartRplyMsg* series = cache.FindReply(Kind::Daily, key))
        ApplyTradeToDailySeries(series, quote);
}

void CAppServices::UpdateChartsFromTrade(const CQuoteMsg* quote)
{
    UpdateChartSeriesFromQuote(quote);
}

void CAppServices::ApplyTradeToMinuteSeries(CChartRplyMsg* series, const CQuoteMsg* quote)
{
    ApplyTradeToSeries(series, quote, false);
}

void CAppServices::ApplyTradeToDailySeries(CChartRplyMsg* series, const CQuoteMsg* quote)
{
    ApplyTradeToSeries(series, quote, true);
}

void CAppServices::ApplyTradeToSeries(CChartRplyMsg* series, const CQuoteMsg* quote, bool daily)
{
    const CStringA& clock = quote->UpdateTime;
    if (series == nullptr || clock.GetLength() < 4)
        return;
    const __time64_t now = m_global.Now() + m_global.ServerTimeDelta + m_global.TimeZoneOffset;
    RefreshDay(now);
    if (m_today[0] == 0)
        return;
    // Only the hour and minute travel: a trade stamped well after the
    // server's time of day now (one from before its midnight, received after
    // it) is dated the day before.
    const char* c = clock.GetString();
    const int minuteOfDay = ((c[0] - '0') * 10 + (c[1] - '0')) * 60 + (c[2] - '0') * 10 + (c[3] - '0');
    const bool yesterday = static_cast<__time64_t>(minuteOfDay) * 60 > now - m_dayStart + FutureSlack;
    char barTime[15];
    std::memcpy(barTime, yesterday ? m_yesterday : m_today, 8);
    std::memcpy(barTime + 8, c, 4);
    barTime[12] = '0';
    barTime[13] = '0';
    barTime[14] = 0;

    CChartItem* newest = series->GetChartItemCount() > 0 ? series->Items.At(0) : nullptr;
    if (newest != nullptr && std::strcmp(barTime, newest->ExtraText.GetString()) < 0) {
        ApplyTradeToBar(newest, quote, false);
        return;
    }
    __time64_t start = 0;
    __time64_t end = 0;
    if (daily) {
        start = yesterday ? m_yesterdayStart : m_dayStart;
        std::tm local{};
        if (start == 0 || !qel::chart::LocalFields(start, local))
            return;
        end = Midnight(local, series->Interval > 0 ? series->Interval : 1);
    } else {
        start = DateTimeStringToTime(barTime);
        const int minutes = series->Interval > 0 ? series->Interval : 1;
        if (start == 0)
            return;
        start -= static_cast<__time64_t>(minuteOfDay % 60 % minutes) * 60;
        end = start + static_cast<__time64_t>(minutes) * 60;
    }
    auto* bar = new CChartItem;
    ApplyTradeToBar(bar, quote, true);
    bar->DateTime = BarTime(start);
    bar->ExtraText = BarTime(end);
    series->Items.AddFront(bar);
}

void CAppServices::ApplyTradeToBar(CChartItem* bar, const CQuoteMsg* quote, bool newBar) const
{
    const double price = quote->LastPrice;
    if (newBar) {
        bar->HighPrice = bar->OpenPrice = bar->LowPrice = price;
    } else {
        if (price > bar->HighPrice)
            bar->HighPrice = price;
        if (price < bar->LowPrice)
            bar->LowPrice = price;
    }
    bar->ClosePrice = price;
    if (quote->LastSize >= 0)
        bar->Volume += quote->LastSize;
    else if (m_global.Settings.PrePostTrades && quote->ExtLastSize >= 0)
        bar->Volume += quote->ExtLastSize;
}
