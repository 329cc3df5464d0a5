// The live last bar: the quote reply ties the view to the cache's quote
// record; every trade of the symbol moves the newest bar or opens the next.
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <cstdint>
#include <cstring>

namespace {
[[gnu::always_inline]] inline bool SameWide(const CString& a, const CString& b)
{
    const int n = a.GetLength();
    return n == b.GetLength()
        && chartwindow::SameBytes(a.GetString(), b.GetString(), static_cast<size_t>(n) * sizeof(wchar_t));
}

bool SameBytes(const CStringA& a, const CStringA& b)
{
    const int n = a.GetLength();
    return n == b.GetLength() && chartwindow::SameBytes(a.GetString(), b.GetString(), static_cast<size_t>(n));
}

bool HasHighByte(const CStringA& text)
{
    const char* c = text.GetString();
    for (int i = 0; i < text.GetLength(); ++i)
        if (static_cast<unsigned char>(c[i]) >= 0x80)
            return true;
    return false;
}

// The first four characters of a text of at least four.
std::uint32_t FirstFour(const char* text)
{
    std::uint32_t v;
    std::memcpy(&v, text, sizeof v);
    return v;
}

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

bool CChartView::GetAverageDailyVolume(int* adv)
{
    if (QuoteRecord == nullptr || adv == nullptr)
        return false;
    *adv = QuoteRecord->AvgVolume;
    return true;
}

void CChartView::OnQuoteReply(CQuoteRplyMsg* reply)
{
    CFamilyContext* global = Global();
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
    AddSymbolTab(Symbol); // symbol tabs
    if (Frame != nullptr)
        Frame->UpdateTitle();
    if (Settings.PrevDayCloseLine)
        Chart.AddPanelLevel(MainPanel, Settings.PctChange ? 0 : QuoteRecord->ClosePrice, 2);
}

__time64_t CChartView::TradeMinute(const CFamilyContext& global, const CStringA& hms)
{
    // Today is taken at each trade: a chart open across midnight dates the
    // trade on its own day. The date is made once per second of the clock
    // and the minute's time once per minute of the trades; a trade of the
    // same second and minute reads what they gave.
    const __time64_t now = global.Now();
    if (now == m_dateAt && m_minuteText.GetLength() == 12 && hms.GetLength() >= 4
        && FirstFour(m_minuteText.GetString() + 8) == FirstFour(hms.GetString()))
        return m_minuteTime;
    return MakeTradeMinute(now, hms);
}

__time64_t CChartView::MakeTradeMinute(__time64_t now, const CStringA& hms)
{
    if (now != m_dateAt || m_today.IsEmpty()) {
        m_dateAt = now;
        const CStringA today = TimeToDateString(now);
        if (today != m_today) {
            m_today = today;
            m_minuteText.Empty();
        }
    }
    if (hms.GetLength() < 4 || m_today.GetLength() != 8)
        return 0;
    if (m_minuteText.GetLength() != 12 || FirstFour(m_minuteText.GetString() + 8) != FirstFour(hms.GetString())) {
        m_minuteText = m_today + hms.Left(4);
        m_minuteTime = DateTimeStringToTime((m_minuteText + "00").GetString());
    }
    return m_minuteTime;
}

void CChartView::EditLiveBar(const CQuoteMsg& msg, bool extended)
{
    LiveBar.AddTrade(chartwindow::CLiveBar::InMode(msg.LastPrice, Settings.PctChange, QuoteRecord),
        chartwindow::CLiveBar::TradeSize(msg.LastSize, msg.ExtLastSize, extended), false);
    const double values[5] = {LiveBar.Open, LiveBar.High, LiveBar.Low, LiveBar.Close, static_cast<double>(LiveBar.Volume)};
    Chart.EditValuesByDate(m_series, values, 5, LiveStart);
}

void CChartView::KeepPriceSeries()
{
    // Looked up again only after a series was made or destroyed anywhere,
    // or the symbol changed.
    if (m_seriesGeneration != CSeries::Generation() || !SameWide(m_namesOf, Symbol))
        FindPriceSeries();
}

bool CChartView::IsChartSymbol(const CStringA& sym)
{
    KeepPriceSeries();
    // The ASCII symbol kept beside the series is compared as bytes; a text
    // beyond ASCII as SameText does.
    if (m_symbolAscii && SameBytes(sym, m_symbolNarrow))
        return true;
    return (!m_symbolAscii || HasHighByte(sym)) && chartwindow::SameText(sym, Symbol);
}

void CChartView::TradeOutsideLiveBar(const CQuoteMsg& msg)
{
    const int records = Chart.GetRecordCount();
    const int last = Chart.GetLastVisibleRecord();
    if (records == 0) {
        LiveBar.Clear();
        UpdateLastBar(msg);
        Chart.SetSuspendRecalc(true);
        Chart.SetFirstVisibleRecord(1, true);
        Chart.SetLastVisibleRecord(1);
        Chart.SetSuspendRecalc(false);
    } else if (UpdateLastBar(msg)) {
        if (records != last)
            Chart.SetLastVisibleRecord(last);
        else if (Settings.ScrollNewBar)
            Chart.SetFirstVisibleRecord(Chart.GetFirstVisibleRecord() + 1, true);
    }
    if (Frame != nullptr)
        Frame->RepaintPending = true;
}

[[gnu::always_inline]] inline bool CChartView::ChartHasRecords() const
{
    // The close the live bar edits, counted and holding a record, answers at
    // once; otherwise the chart's own count does.
    const CSeries* close = m_series[3];
    if (close != nullptr && !close->records.empty() && CPriceChartCtrl::CountsRecords(*close)
        && close->panel != nullptr && close->panel->inUse)
        return true;
    return Chart.HasRecords();
}

void CChartView::OnQuoteUpdate(CQuoteMsg* msg)
{
    // Trades come many a second: one inside the live bar allocates nothing
    // and looks nothing up by name; no trade repaints (the refresh tick
    // paints once). The application's object straight, not through the
    // view's Global() in another file.
    CFamilyContext* global = CFamilyContext::Instance();
    if (msg == nullptr || global == nullptr || !DataReceived)
        return;
    if (msg->ExchangeId != 127 && !global->StationCfg.GetExchangeAccess(msg->ExchangeId))
        return;
    // Outside the regular hours no trade counts, whatever the period.
    if (Settings.TimeRange && !chartwindow::InRegularHours(msg->UpdateTime, Settings.RangeStart, Settings.RangeEnd))
        return;
    const bool extended = global->Settings.PrePostTrades;
    const bool trade = IsTrade(*msg, extended);
    if (trade && msg->QuoteSource == '*' && (msg->TradeFlags & 0x02) != 0 && IsChartSymbol(msg->Sym)) {
        // Most trades fall into the live bar, which the chart shows. A chart
        // without records starts its bar afresh (TradeOutsideLiveBar).
        const __time64_t t = TradeMinute(*global, msg->UpdateTime);
        if (LiveBar.StartTime != 0 && t >= LiveBar.StartTime && t < LiveBar.EndTime && ChartHasRecords()) {
            EditLiveBar(*msg, extended);
            if (Frame != nullptr)
                Frame->RepaintPending = true;
            if (m_hasOverlays)
                OnOverlayTrade(*msg);
            return;
        }
        TradeOutsideLiveBar(*msg);
    }
    if (trade)
        OnOverlayTrade(*msg);
}

void CChartView::OnOverlayTrade(const CQuoteMsg& trade)
{
    bool overlayChanged = false;
    for (CChartPanel* panel : Chart.m_Panels) {
        if (panel == nullptr || !panel->inUse)
            continue;
        for (const auto& overlay : panel->overlays) {
            if (overlay->GetCount() < 1 || !chartwindow::SameText(trade.Sym, overlay->name))
                continue;
            if (LiveStart > overlay->GetJDateAt(overlay->GetCount() - 1, false)) {
                Chart.m_InsertingRecords = true;
                Chart.AddOverlayValue(overlay->name, LiveStart, trade.LastPrice, false);
                Chart.m_InsertingRecords = false;
            } else {
                Chart.EditOverlayValueByDate(overlay->name, LiveStart, trade.LastPrice);
            }
            overlayChanged = true;
        }
    }
    if (overlayChanged)
        Chart.Update();
}

void CChartView::FindPriceSeries()
{
    static const LPCTSTR Suffixes[] = {_T(".open"), _T(".high"), _T(".low"), _T(".close"), _T(".volume")};
    for (int k = 0; k < 5; ++k) {
        m_names[k] = Symbol + Suffixes[k];
        m_series[k] = Chart.FindSeriesByName(m_names[k]);
    }
    m_namesOf = Symbol;
    m_symbolAscii = true;
    m_symbolNarrow.Empty();
    for (int i = 0; i < Symbol.GetLength(); ++i) {
        const wchar_t c = Symbol.GetString()[i];
        m_symbolAscii = m_symbolAscii && c > 0 && c < 0x80;
        if (m_symbolAscii)
            m_symbolNarrow += static_cast<char>(c);
    }
    m_hasOverlays = false;
    for (const CChartPanel* panel : Chart.m_Panels)
        m_hasOverlays = m_hasOverlays || (panel != nullptr && panel->inUse && !panel->overlays.empty());
    m_seriesGeneration = CSeries::Generation();
}

bool CChartView::UpdateLastBar(const CQuoteMsg& msg)
{
    const CFamilyContext* global = Global();
    return UpdateLastBarAt(msg, global != nullptr ? TradeMinute(*global, msg.UpdateTime) : 0, global);
}

bool CChartView::UpdateLastBarAt(const CQuoteMsg& msg, __time64_t t, const CFamilyContext* global)
{
    const bool extended = global != nullptr && global->Settings.PrePostTrades;
    const bool halfHour = global != nullptr && global->Settings.BreakOpgHourBar;
    const bool daily = chartwindow::IsDailyPeriod(Period);
    const CQuoteItem* quote = QuoteRecord;
    if (t == 0)
        return false;
    if (t >= LiveBar.StartTime && t < LiveBar.EndTime) {
        KeepPriceSeries();
        EditLiveBar(msg, extended);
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
        const int size = chartwindow::CLiveBar::TradeSize(msg.LastSize, msg.ExtLastSize, extended);
        if (size > 0)
            Chart.EditValueByDate(Symbol + _T(".volume"), at, Chart.GetValueByDate(Symbol + _T(".volume"), at) + size);
        return false;
    }
    LiveBar.Clear();
    LiveBar.AddTrade(msg, true, Settings.PctChange, quote, extended);
    LiveBar.Start(t, chartwindow::PeriodToBarLength(Period), daily, halfHour);
    LiveStart = TimeToJDate(LiveBar.StartTime);
    LiveEnd = TimeToJDate(LiveBar.EndTime);
    Chart.AddSeriesValue(Symbol + _T(".open"), LiveStart, LiveBar.Open, false, true);
    Chart.AddSeriesValue(Symbol + _T(".high"), LiveStart, LiveBar.High, false, true);
    Chart.AddSeriesValue(Symbol + _T(".low"), LiveStart, LiveBar.Low, false, true);
    Chart.AddSeriesValue(Symbol + _T(".close"), LiveStart, LiveBar.Close, false, true);
    Chart.AddSeriesValue(Symbol + _T(".volume"), LiveStart, LiveBar.Volume, false, true);
    // Executions waiting for a bar may have it now, also on a chart that
    // had none.
    PlacePendingExecutions();
    return true;
}
