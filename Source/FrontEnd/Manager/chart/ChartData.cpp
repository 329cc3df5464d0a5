// The chart's bars: the price series named after the symbol, the chart
// request of the symbol and its overlays, and the reply's items turned into
// records.
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/ChartDates.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/marketdata/ChartTimes.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteItem.h"

#include <algorithm>
#include <vector>

namespace {
const LPCTSTR PriceSuffixes[] = {_T(".open"), _T(".high"), _T(".low"), _T(".close"), _T(".volume")};
constexpr COLORREF StyleFlags = 0x00DC00;

// Looks for the suffix anywhere in the name. The placeholders "fake.main" and "fake.vol" contain
// none of the five, so RemovePriceSeries does not take them away with the price series.
bool IsPriceSeriesName(const CString& name)
{
    for (LPCTSTR suffix : PriceSuffixes)
        if (name.Find(suffix) >= 0)
            return true;
    return false;
}
} // namespace

double CChartView::TimeToJDate(__time64_t t)
{
    std::tm local{};
    // A time that cannot be split into local fields gives one fixed value, so the unfilled fields
    // are never read.
    if (!qel::chart::LocalFields(t, local))
        return CPriceChartCtrl::ToJDate(1900, 0, 0, -1, -1, -1);
    // The C library counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 is January
    // 2024.
    return CPriceChartCtrl::ToJDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
        local.tm_min, local.tm_sec);
}

__time64_t CChartView::EndOfToday() const
{
    const CFamilyContext* global = Global();
    const __time64_t now = global != nullptr ? global->Now() : _time64(nullptr);
    // The last second of the current day, so bars still to come today are within a request's end.
    // A date of 20240105 gives "20240105235959". The day comes from the application's clock when
    // there is one, else from the system's.
    return DateTimeStringToTime((TimeToDateString(now) + "235959").GetString());
}

// Gathers the overlays of the panels in use. The pointers are borrowed from the panels, so do not
// keep them across a call that may remove an overlay.
std::vector<COverlay*> CChartView::Overlays() const
{
    std::vector<COverlay*> out;
    for (CChartPanel* panel : Chart.m_Panels)
        if (panel != nullptr && panel->inUse)
            for (const auto& overlay : panel->overlays)
                out.push_back(overlay.get());
    return out;
}

bool CChartView::OverlayShows(const CString& symbol) const
{
    for (COverlay* overlay : Overlays())
        if (overlay->name == symbol)
            return true;
    return false;
}

void CChartView::ClearAllSeries()
{
    Chart.ClearAllValues();
    // The live bar went with the records: the next trade opens a new one.
    LiveBar.Clear();
}

void CChartView::ChangeSymbol(CString symbol, bool notifyLinks)
{
    symbol.Trim();
    // Compared after trimming. An equal symbol ends here, so this method cannot be used to reload
    // the present one.
    if (symbol == Symbol)
        return;
    // The old symbol's orders are not the new one's.
    DropOrderLines();
    // Gives up the old symbol's quote (false as second argument), unless an overlay still shows
    // that symbol and needs it.
    if (!Symbol.IsEmpty() && !OverlayShows(Symbol) && Frame != nullptr)
        Frame->RequestSymbolQuote(Symbol, false, true);
    // The old symbol's record may be gone from the cache with its
    // subscription; the new symbol's quote reply brings its own.
    ForgetQuoteRecord();
    // Keeping the old symbol here makes the two differ, which is how PrepareSeries knows at the
    // next request that it must exchange the price series.
    PreviousSymbol = Symbol;
    Symbol = symbol;
    RequestEnd = EndOfToday();
    RequestCount = GetRequestCount();
    ClearAllSeries();
    if (Frame != nullptr) {
        Frame->RequestSymbolQuote(Symbol, true, true);
        CFamilyContext* global = Global();
        // Links are told when the caller asks for it and there is either a link group above 0 or a
        // link target.
        if (notifyLinks && global != nullptr && (Frame->LinkGroup > 0 || global->LinkTarget != nullptr))
            global->Services.BroadcastLinkSymbol(Symbol, CString(), Frame->LinkGroup, nullptr, Frame);
    }
}

void CChartView::ReloadChart(bool fromFile, bool request)
{
    // An empty previous symbol makes the next PrepareSeries treat the loaded symbol as a new one
    // and build its series afresh.
    if (fromFile)
        PreviousSymbol.Empty();
    Symbol = Chart.GetSymbol();
    RequestEnd = EndOfToday();
    RequestCount = GetRequestCount();
    if (fromFile) {
        // Style, period, visible count and volume are read back from the loaded chart first,
        // because RemovePriceSeries below takes away the series that style and volume are read
        // from.
        const int type = Chart.GetSeriesType(Symbol + _T(".close"));
        SeriesStyle = type > 0 ? type : kSeriesCandle;
        Period = chartwindow::CodeToPeriod(Chart.GetPeriodCode());
        // Must follow the line above, which still needs the period code that came with the file.
        Chart.SetPeriodCode(1);
        VisibleCount = Chart.GetVisibleRecordCount();
        HasVolume = Chart.PanelOfSeries(Symbol + _T(".volume")) >= 0;
        SyncPeriodBox();
        RemovePriceSeries(true);
    }
    ClearAllSeries();
    if (Frame == nullptr)
        return;
    if (request)
        Frame->RequestSymbolQuote(Symbol, true, true);
    // The request flag covers the main symbol alone; quotes for the overlays are asked for either
    // way.
    for (COverlay* overlay : Overlays())
        Frame->RequestSymbolQuote(overlay->name, true, true);
}

void CChartView::RequestAllCharts()
{
    RequestCount = GetRequestCount();
    RequestEnd = EndOfToday();
    ClearAllSeries();
    SendChartRequest(RequestCount, Symbol);
    // The names are copied first, because each SendChartRequest runs PrepareSeries, which works on
    // the chart, and overlay pointers should not be held across that.
    std::vector<CString> overlays;
    for (COverlay* overlay : Overlays())
        overlays.push_back(overlay->name);
    for (const CString& name : overlays)
        SendChartRequest(RequestCount, name);
    if (Frame != nullptr)
        Frame->UpdateTitle();
    for (int i = 0; i < Chart.GetUsedPanelCount(); ++i)
        Chart.ResetPanelScale(i);
    if (Frame != nullptr)
        Frame->UpdateWindowListText();
}

void CChartView::SendChartRequest(int count, const CString& symbol)
{
    if (symbol.IsEmpty())
        return;
    // Runs for overlay requests too. After the main symbol's request the symbols agree and Rebuild
    // is false, so the price series are not built again.
    PrepareSeries();
    CFamilyContext* global = Global();
    // Started before the request goes out, so that OnChartReply can stop it. Setting a timer with
    // the same id restarts the wait, so several requests in a row share one timer.
    if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr)
        Frame->SetTimer(chartwindow::RequestTimer, chartwindow::RequestWaitMs, nullptr);
    if (Frame != nullptr)
        Frame->RequestSent(symbol);
    CChartRqstMsg request;
    // OnChartReply cuts the symbol at the '@' again before comparing it.
    request.Sym = CStringA(symbol) + "@*";
    request.Exch = '*';
    request.RqstFields = 1;
    request.Duration = -1;
    // A RequestEnd of 0 means that none is set, and the end of today is used.
    request.EndTime = TimeToDateTimeString(RequestEnd != 0 ? RequestEnd : EndOfToday());
    chartwindow::PeriodToRequest(Period, request.Granularity, request.Interval);
    request.MinItems = count;
    // For the main symbol, OnChartReply takes any type but '<' and '-' as a full set that replaces
    // the bars.
    request.RqstType = '=';
    request.RecordId = 0;
    if (Frame != nullptr)
        request.SourceThreadId = Frame->GetFrameId();
    if (global != nullptr)
        global->Services.RequestChart(&request, Frame);
}

void CChartView::PrepareSeries()
{
    if (Symbol != PreviousSymbol) {
        Chart.SetDisplayTitles(1);
        Chart.SetSymbol(Symbol);
        // The new series are created before the old ones go, so the main panel is not left without
        // price series in between.
        CreatePriceSeries();
        RemovePriceSeries(false);
        PreviousSymbol = Symbol;
        Chart.ChangeIndicatorSymbol(Symbol);
        for (int i = 0; i < Chart.GetUsedPanelCount(); ++i)
            Chart.ResetPanelScale(i);
    } else if (Rebuild) {
        // Rebuild works once and is cleared here. The old series must go first this time: they
        // have the same names, and CreatePriceSeries would find them and keep them in their old
        // style.
        Rebuild = false;
        RemovePriceSeries(true);
        CreatePriceSeries();
    }
    // The placeholders that RemovePriceSeries(true) put in go last, when the real series are back.
    Chart.RemoveSeries(_T("fake.main"));
    Chart.RemoveSeries(_T("fake.vol"));
    Chart.SetRealTimeXLabels(chartwindow::IsDailyPeriod(Period) ? 0 : 1);
    if (Frame != nullptr)
        Frame->UpdateWindowListText();
}

void CChartView::CreatePriceSeries()
{
    if (Chart.GetUsedPanelCount() == 0)
        MainPanel = Chart.AddPanel();
    // A series that already exists is left alone, so repeated calls add no duplicates, but they do
    // not change its style either.
    for (LPCTSTR suffix : {_T(".open"), _T(".high"), _T(".low"), _T(".close")})
        if (Chart.FindSeriesByName(Symbol + suffix) == nullptr)
            Chart.AddSeriesToPanel(Symbol + suffix, SeriesStyle, MainPanel, true, StyleFlags);
    if (HasVolume && Chart.FindSeriesByName(Symbol + _T(".volume")) == nullptr) {
        // Volume goes to the last panel in use, and a second panel is made if there is just one.
        // One panel becomes two and volume takes index 1; with four it takes index 3.
        if (Chart.GetUsedPanelCount() < 2)
            Chart.AddPanel();
        Chart.AddSeriesToPanel(Symbol + _T(".volume"), kSeriesVolume, Chart.GetUsedPanelCount() - 1, true,
            StyleFlags);
    }
    // A line chart shows the close alone. The other three series are hidden, not removed, and
    // AddChartItem still fills them.
    const bool line = SeriesStyle == kSeriesLine;
    for (LPCTSTR suffix : {_T(".open"), _T(".high"), _T(".low")})
        Chart.SetSeriesVisible(Symbol + suffix, !line);
    if (line) {
        Chart.SetSeriesThickLine(Symbol + _T(".close"));
        Chart.SetSeriesColor(Symbol + _T(".close"), RGB(64, 255, 64));
    } else {
        Chart.SetSeriesColor(Symbol + _T(".close"), Chart.GetAxisColor());
    }
}

void CChartView::RemovePriceSeries(bool all)
{
    if (all) {
        // Placeholders stand in the main and the last panel while the real series are away. The
        // std::max keeps the index at 0 when no panel is in use.
        Chart.AddSeriesToPanel(_T("fake.main"), SeriesStyle, MainPanel, false, StyleFlags);
        Chart.AddSeriesToPanel(_T("fake.vol"), SeriesStyle, std::max(0, Chart.GetUsedPanelCount() - 1), false,
            StyleFlags);
    }
    // Runs from the end, so removing a series does not shift the ones still to be looked at.
    for (int n = Chart.GetSeriesCount() - 1; n >= 0; --n) {
        const CString name = Chart.GetSeriesName(n);
        if (!IsPriceSeriesName(name))
            continue;
        // The dot belongs to the test: without it, symbol "AB" would also keep "ABC.close". Price
        // series of other symbols are removed.
        if (!all && name.Find(Symbol + _T(".")) == 0)
            continue;
        Chart.RemoveSeries(name);
    }
}

bool CChartView::AddChartItem(const CChartItem& source, const CStringA& limitText, bool atFront)
{
    // Texts of the form YYYYMMDDHHMMSS sort in order of time, so a plain comparison is enough. A
    // bar exactly at the limit is taken. An empty limit refuses each bar, as any text is greater
    // than it.
    if (source.DateTime.IsEmpty() || source.DateTime > limitText)
        return false;
    // The last six characters are the time of day. Daily bars are not filtered by hours.
    if (Settings.TimeRange && !chartwindow::IsDailyPeriod(Period)
        && !chartwindow::InRegularHours(source.DateTime.Right(6), Settings.RangeStart, Settings.RangeEnd))
        return false;
    CChartItem item(source);
    if (const CFamilyContext* global = Global(); global != nullptr && !global->EditedBars.empty()) {
        const auto& edited = global->EditedBars;
        const auto found = edited.find(chartwindow::EditedBarKey(Symbol, Period, item.DateTime));
        // A bar edited by hand replaces the received one as a whole, on a copy, so the reply stays
        // as it came. The time checks above saw the received item.
        if (found != edited.end() && found->second)
            item = *found->second;
    }
    const double jdate = TimeToJDate(DateTimeStringToTime(item.DateTime.GetString()));
    double open = item.OpenPrice, high = item.HighPrice, low = item.LowPrice, close = item.ClosePrice;
    // The four prices are converted for percent mode; the volume below is stored as it is.
    if (Settings.PctChange) {
        const CQuoteItem* quote = reinterpret_cast<const CQuoteItem*>(QuoteRecord);
        open = chartwindow::CLiveBar::InMode(open, true, quote);
        high = chartwindow::CLiveBar::InMode(high, true, quote);
        low = chartwindow::CLiveBar::InMode(low, true, quote);
        close = chartwindow::CLiveBar::InMode(close, true, quote);
    }
    // All five series get a value at the same date, so their records stay in step.
    AddPriceValue(_T(".open"), jdate, open, atFront);
    AddPriceValue(_T(".high"), jdate, high, atFront);
    AddPriceValue(_T(".low"), jdate, low, atFront);
    AddPriceValue(_T(".close"), jdate, close, atFront);
    AddPriceValue(_T(".volume"), jdate, static_cast<double>(item.Volume), atFront);
    return true;
}

void CChartView::AddPriceValue(const CString& suffix, double jdate, double value, bool atFront)
{
    Chart.AddSeriesValue(Symbol + suffix, jdate, value, atFront, true);
}

void CChartView::OnChartReply(CChartRplyMsg* reply)
{
    if (reply == nullptr)
        return;
    CString symbol(reply->Sym);
    if (const int at = symbol.Find(_T('@')); at >= 0)
        symbol = symbol.Left(at);

    // Times, newest first; the request's date stands before any full date.
    std::vector<CStringA*> texts;
    // Pointers into the reply itself, so the times are put right in place and the loops below read
    // the corrected texts. Items whose DateTime is empty are skipped there.
    for (int i = 0; i < reply->GetChartItemCount(); ++i)
        texts.push_back(&reply->Items.At(i)->DateTime);
    const CStringA requestDate = TimeToDateString(RequestEnd != 0 ? RequestEnd : EndOfToday());
    const int dropped = chartwindow::NormaliseBarTimes(texts.data(), static_cast<int>(texts.size()), requestDate);
    if (dropped > 0) {
        ++DroppedTimeTexts;
        if (CFamilyContext* global = Global())
            global->WriteActivityLog(CString(_T("Chart ")) + symbol + _T(": items with an invalid time field dropped"));
    }

    // Set, and the timer stopped, before the reply is judged: an empty or refused reply also ends
    // the wait.
    DataReceived = true;
    if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr)
        Frame->KillTimer(chartwindow::RequestTimer);
    if (Frame != nullptr)
        Frame->ReplyReceived(symbol);
    const CFamilyContext* global = Global();
    // Leaves the present bars untouched when there are no items or the user has no access to the
    // exchange.
    if (reply->GetChartItemCount() == 0
        || (global != nullptr && reply->QuoteEntitlement0 != 127
            && !global->StationCfg.GetExchangeAccess(reply->QuoteEntitlement0)))
        return;

    const char type = reply->RqstType;
    // Taken before bars are added, because bars put at the front shift the record numbers.
    const int before = Chart.GetFirstVisibleRecord(), lastBefore = Chart.GetLastVisibleRecord();
    int added = 0;
    // A reply for another symbol, such as an overlay or a symbol since changed, passes over the
    // price series.
    if (symbol == Symbol) {
        if (type == '<' || type == '-') {
            const double first = Chart.GetJDate(Chart.GetSeriesName(MainPanel), 1, false);
            CStringA limit;
            if (Chart.GetRecordCount() > 0) {
                const auto t = JDateToTime(first);
                // One minute before the first bar on the chart, so that bar is not added twice:
                // with a first bar at 09:31:00 the limit is 09:30:00. With no records the limit
                // stays empty and AddChartItem takes nothing.
                if (t && *t != 0)
                    limit = TimeToDateTimeString(static_cast<__time64_t>(*t) - 60);
            }
            // Items come newest first. Each goes to the front, so the oldest ends up first; the
            // full reply below is walked from its other end and appended.
            for (CChartItem* item = reply->GetFirstChartItem(); item != nullptr; item = reply->GetNextChartItem())
                added += AddChartItem(*item, limit, true) ? 1 : 0;
        } else {
            ClearAllSeries();
            const CStringA limit = TimeToDateTimeString(RequestEnd != 0 ? RequestEnd : EndOfToday());
            for (CChartItem* item = reply->GetLastChartItem(); item != nullptr; item = reply->GetPrevChartItem())
                if (AddChartItem(*item, limit, false))
                    ++added;
        }
        const int visible = VisibleCount < 1 ? DefaultVisible : VisibleCount;
        // Holds back recalculation while the bounds pass through intermediate values. Each branch
        // lifts it before setting its final first record.
        Chart.SetSuspendRecalc(true);
        if (type == '<') {
            Chart.SetFirstVisibleRecord(1, true);
            Chart.SetLastVisibleRecord(added < visible ? visible : before);
            Chart.SetSuspendRecalc(false);
            // The view ends at the record that was first before: with before 101 and visible 60 it
            // shows records 42 to 101.
            if (added >= visible)
                Chart.SetFirstVisibleRecord(std::max(1, before - visible + 1), true);
        } else if (type == '-') {
            Chart.SetFirstVisibleRecord(1, true);
            // Keeps the old view in sight with ten more records on each side. If records 1 to 80
            // were visible and 50 were added, they are now 51 to 130, and the view becomes 41 to
            // 140, or less if the chart ends sooner.
            Chart.SetLastVisibleRecord(std::min(lastBefore + added + 10, Chart.GetRecordCount()));
            Chart.SetSuspendRecalc(false);
            Chart.SetFirstVisibleRecord(std::max(1, added + before - 10), true);
            VisibleCount = Chart.GetVisibleRecordCount();
        } else {
            LiveBar.Clear();
            // The live bar is the reply's newest bar, whether or not the
            // series took it (later than the request's end, or outside the
            // regular hours).
            const CChartItem* newest = nullptr;
            for (CChartItem* item = reply->GetFirstChartItem(); item != nullptr && newest == nullptr;
                 item = reply->GetNextChartItem())
                if (!item->DateTime.IsEmpty())
                    newest = item;
            // If no item has a time, the live bar stays cleared.
            if (newest != nullptr) {
                LiveBar.SetFromChartItem(*newest, chartwindow::PeriodToBarLength(Period),
                    chartwindow::IsDailyPeriod(Period), Settings.PctChange,
                    reinterpret_cast<const CQuoteItem*>(QuoteRecord), Global() != nullptr && Global()->Settings.BreakOpgHourBar,
                    TimeToDateString(EndOfToday()));
                if (const CFamilyContext* global = Global(); global != nullptr && !global->EditedBars.empty()) {
                    const auto& edited = global->EditedBars;
                    const auto found = edited.find(chartwindow::EditedBarKey(Symbol, Period, newest->DateTime));
                    if (found != edited.end() && found->second) {
                        // An edited bar overrides the prices and the volume; the start and end
                        // times remain those worked out from the item.
                        LiveBar.High = found->second->HighPrice;
                        LiveBar.Low = found->second->LowPrice;
                        LiveBar.Open = found->second->OpenPrice;
                        LiveBar.Close = found->second->ClosePrice;
                        LiveBar.Volume = found->second->Volume;
                    }
                }
            }
            LiveStart = TimeToJDate(LiveBar.StartTime);
            LiveEnd = TimeToJDate(LiveBar.EndTime);
            Chart.SetFirstVisibleRecord(1, true);
            Chart.SetLastVisibleRecord(added);
            Chart.SetSuspendRecalc(false);
            // Shows the newest bars: with 300 added and 60 visible, records 241 to 300. With fewer
            // bars than that, the view starts at 1.
            Chart.SetFirstVisibleRecord(std::max(1, added - visible + 1), false);
            Chart.ClearCalculatedFlags();
        }
        // A study without dates yet takes those of the bars under it.
        Chart.StoreLineStudyDates();
        Chart.SetSuspendRecalc(false);
    }
    // Not an alternative to the part above: an overlay may carry the main symbol's name, and
    // several overlays may share one, so each match is filled.
    for (COverlay* overlay : Overlays()) {
        if (overlay->name != symbol)
            continue;
        // True for the whole time that values go in. An exit added between here and the reset
        // below would leave it set.
        Chart.m_InsertingRecords = true;
        // The same filter by hours as in AddChartItem. Overlays take the close alone, without the
        // limit, the edited bars or the percent conversion.
        auto take = [&](const CChartItem& item) {
            if (!Settings.TimeRange || chartwindow::IsDailyPeriod(Period))
                return true;
            return chartwindow::InRegularHours(item.DateTime.Right(6), Settings.RangeStart, Settings.RangeEnd);
        };
        if (type == '<' || type == '-') {
            for (CChartItem* item = reply->GetFirstChartItem(); item != nullptr; item = reply->GetNextChartItem())
                if (!item->DateTime.IsEmpty() && take(*item))
                    Chart.AddOverlayValue(overlay->name,
                        TimeToJDate(DateTimeStringToTime(item->DateTime.GetString())), item->ClosePrice, true);
        } else {
            // A full reply replaces the overlay's values; the other two types add in front of
            // them.
            overlay->ClearValues();
            for (CChartItem* item = reply->GetLastChartItem(); item != nullptr; item = reply->GetPrevChartItem())
                if (!item->DateTime.IsEmpty() && take(*item))
                    Chart.AddOverlayValue(overlay->name,
                        TimeToJDate(DateTimeStringToTime(item->DateTime.GetString())), item->ClosePrice, false);
        }
        // The values have changed, so an earlier calculation no longer holds.
        overlay->computed = false;
        Chart.m_InsertingRecords = false;
    }
    // Orders and executions on the new data.
    if (symbol == Symbol)
        ShowOrdersOnNewData(type != '<' && type != '-');
    Chart.Update();
    Chart.Redraw();
    if (Frame != nullptr) {
        Frame->UpdateTitle();
        CWnd* focus = CWnd::GetFocus();
        // The chart takes the focus just when it is already inside this frame, so a reply that
        // arrives while the user works in another window does not pull it away.
        if (focus != nullptr && focus->GetParentFrame() == Frame && Chart.GetSafeHwnd() != nullptr)
            Chart.SetFocus();
    }
}
