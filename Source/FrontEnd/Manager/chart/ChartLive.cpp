// The live last bar: the quote reply ties the view to the cache's quote
// record; every trade of the symbol moves the newest bar or opens the next.
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

namespace {
bool IsTrade(const CQuoteMsg& m, bool extendedTrades)
{
    return (m.Valid1 & CQuoteMsg::LastValid) != 0 || (extendedTrades && (m.Valid1 & CQuoteMsg::ExtTradeValid) != 0);
}
} // namespace

void CChartView::ForgetQuoteRecord()
{
    QuoteRecord = nullptr;
    PositionRecord = nullptr;
}

void CChartView::OnQuoteReply(CQuoteRplyMsg* reply)
{
    CGlobal* global = Global();
    if (reply == nullptr || global == nullptr)
        return;
    const CQuoteItem* item = reply->GetFirstQuoteItem();
    if (item == nullptr || CString(item->Sym) != Symbol
        || (item->ExchangeId != 127 && !global->StationCfg.GetExchangeAccess(item->ExchangeId)))
        return;
    Chart.ClearPanelLevels(MainPanel);
    QuoteRecord = global->Cache.FindQuoteInfo(Symbol);
    if (QuoteRecord == nullptr)
        return;
    if (Frame != nullptr)
        Frame->UpdateTitle();
    if (Settings.PrevDayCloseLine)
        Chart.AddPanelLevel(MainPanel, Settings.PctChange ? 0 : QuoteRecord->ClosePrice, 2);
}

void CChartView::OnQuoteUpdate(CQuoteMsg* msg)
{
    CGlobal* global = Global();
    if (msg == nullptr || global == nullptr || !DataReceived)
        return;
    if (msg->ExchangeId != 127 && !global->StationCfg.GetExchangeAccess(msg->ExchangeId))
        return;
    if (Settings.TimeRange) {
        const CStringA hms = msg->UpdateTime;
        if (hms < CStringA(Settings.RangeStart) || hms >= CStringA(Settings.RangeEnd))
            return;
    }
    const bool extended = global->Settings.PrePostTrades;
    const CString symbol(msg->Sym);
    if (symbol == Symbol && msg->QuoteSource == '*' && IsTrade(*msg, extended) && (msg->TradeFlags & 0x02) != 0) {
        const int records = Chart.GetRecordCount();
        const int last = Chart.GetLastVisibleRecord();
        if (records == 0) {
            LiveBar.Clear();
            UpdateLastBar(*msg);
            Chart.SetSuspendRecalc(true);
            Chart.SetFirstVisibleRecord(1, true);
            Chart.SetLastVisibleRecord(1);
            Chart.SetSuspendRecalc(false);
        } else if (UpdateLastBar(*msg)) {
            PlacePendingExecutions();
            if (records != last)
                Chart.SetLastVisibleRecord(last);
            else if (Settings.ScrollNewBar)
                Chart.SetFirstVisibleRecord(Chart.GetFirstVisibleRecord() + 1, true);
        }
        if (Frame != nullptr)
            Frame->RepaintPending = true;
    }
    bool overlayChanged = false;
    for (COverlay* overlay : Overlays()) {
        if (overlay->name != symbol || !IsTrade(*msg, extended) || overlay->GetCount() < 1)
            continue;
        if (LiveStart > overlay->GetJDateAt(overlay->GetCount() - 1, false)) {
            Chart.m_InsertingRecords = true;
            Chart.AddOverlayValue(overlay->name, LiveStart, msg->LastPrice, false);
            Chart.m_InsertingRecords = false;
        } else {
            Chart.EditOverlayValueByDate(overlay->name, LiveStart, msg->LastPrice);
        }
        overlayChanged = true;
    }
    if (overlayChanged)
        Chart.Update();
}

bool CChartView::UpdateLastBar(const CQuoteMsg& msg)
{
    const CGlobal* global = Global();
    const __time64_t now = global != nullptr ? global->Now() : _time64(nullptr);
    // Today is taken at each trade: a chart open across midnight dates the
    // trade on its own day.
    // The conversions are made once per second of the clock and once per
    // trade minute: trades come many to a minute.
    if (now != m_dateAt || m_today.IsEmpty()) {
        m_dateAt = now;
        m_today = TimeToDateString(now);
    }
    const CStringA minute = m_today + msg.UpdateTime.Left(4);
    if (minute != m_minuteText) {
        m_minuteText = minute;
        m_minuteTime = DateTimeStringToTime((minute + "00").GetString());
    }
    const __time64_t t = m_minuteTime;
    const bool extended = global != nullptr && global->Settings.PrePostTrades;
    const bool halfHour = global != nullptr && global->HalfHourBars;
    const bool daily = chartwindow::IsDailyPeriod(Period);
    const CQuoteItem* quote = QuoteRecord;
    if (t == 0)
        return false;
    if (t >= LiveBar.StartTime && t < LiveBar.EndTime) {
        LiveBar.AddTrade(msg, false, Settings.PctChange, quote, extended);
        const double at = LiveStart;
        Chart.EditValueByDate(Symbol + _T(".open"), at, LiveBar.Open);
        Chart.EditValueByDate(Symbol + _T(".high"), at, LiveBar.High);
        Chart.EditValueByDate(Symbol + _T(".low"), at, LiveBar.Low);
        Chart.EditValueByDate(Symbol + _T(".close"), at, LiveBar.Close);
        Chart.EditValueByDate(Symbol + _T(".volume"), at, LiveBar.Volume);
        return false;
    }
    // A trade before the live bar belongs to an older bar: it changes that
    // bar when the chart has it and never starts a new one.
    if (LiveBar.StartTime != 0 && t < LiveBar.StartTime) {
        chartwindow::CLiveBar own;
        own.Start(t, chartwindow::PeriodToBarLength(Period), daily, halfHour);
        const double at = TimeToJDate(own.StartTime);
        if (Chart.GetRecordByJDate(at) <= 0 || Chart.GetValueByDate(Symbol + _T(".close"), at) == qel::chart::kNullValue)
            return false;
        const double p = chartwindow::CLiveBar::InMode(msg.LastPrice, Settings.PctChange, quote);
        const double high = Chart.GetValueByDate(Symbol + _T(".high"), at);
        const double low = Chart.GetValueByDate(Symbol + _T(".low"), at);
        Chart.EditValueByDate(Symbol + _T(".high"), at, p > high ? p : high);
        Chart.EditValueByDate(Symbol + _T(".low"), at, p < low ? p : low);
        Chart.EditValueByDate(Symbol + _T(".close"), at, p);
        int size = msg.LastSize < 0 && extended ? msg.ExtLastSize : msg.LastSize;
        if (size > 0)
            Chart.EditValueByDate(Symbol + _T(".volume"), at, Chart.GetValueByDate(Symbol + _T(".volume"), at) + size);
        return false;
    }
    LiveBar.Clear();
    LiveBar.AddTrade(msg, true, Settings.PctChange, quote, extended);
    LiveBar.Start(t, chartwindow::PeriodToBarLength(Period), daily, halfHour);
    if (Period == chartwindow::Monthly) {
        // Monthly bars run by calendar month.
        std::tm local{};
        const std::time_t value = static_cast<std::time_t>(t);
        if (localtime_r(&value, &local) != nullptr) {
            char first[32];
            std::snprintf(first, sizeof first, "%04d%02d01000000", local.tm_year + 1900, local.tm_mon + 1);
            char next[32];
            std::snprintf(next, sizeof next, "%04d%02d01000000", local.tm_mon == 11 ? local.tm_year + 1901
                                                                                   : local.tm_year + 1900,
                local.tm_mon == 11 ? 1 : local.tm_mon + 2);
            LiveBar.StartTime = DateTimeStringToTime(first);
            LiveBar.EndTime = DateTimeStringToTime(next);
            LiveBar.TimeText = first;
        }
    }
    LiveStart = TimeToJDate(LiveBar.StartTime);
    LiveEnd = TimeToJDate(LiveBar.EndTime);
    Chart.AddSeriesValue(Symbol + _T(".open"), LiveStart, LiveBar.Open, false, true);
    Chart.AddSeriesValue(Symbol + _T(".high"), LiveStart, LiveBar.High, false, true);
    Chart.AddSeriesValue(Symbol + _T(".low"), LiveStart, LiveBar.Low, false, true);
    Chart.AddSeriesValue(Symbol + _T(".close"), LiveStart, LiveBar.Close, false, true);
    Chart.AddSeriesValue(Symbol + _T(".volume"), LiveStart, LiveBar.Volume, false, true);
    return true;
}
