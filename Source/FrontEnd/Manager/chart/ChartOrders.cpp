// The chart view's orders and executions: the trader's working orders of
// the chart's symbol as order lines in the price panel, the executions as
// buy and sell markers on their bars, and the position box.
#include "FrontEnd/Manager/chart/ChartView.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartOrder.h"
#include "FrontEnd/Manager/chartengine/ChartDates.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/Series.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/OrderSymbolIndex.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "FrontEnd/Manager/core/app/marketdata/ChartTimes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {
constexpr int MarkerBuy = 1, MarkerSell = 2;

constexpr bool IsBuySide(char side) { return side == 'B' || side == 'C' || side == 'M'; }
// The marker kind of each side code, read from a table where thousands of
// executions are placed at once.
constexpr auto kSideMarkers = [] {
    std::array<unsigned char, 256> kinds{};
    for (size_t c = 0; c < kinds.size(); ++c)
        kinds[c] = IsBuySide(static_cast<char>(c)) ? MarkerBuy : MarkerSell;
    return kinds;
}();

bool KnownInstrument(char instrument)
{
    return instrument == 'E' || instrument == 'F' || instrument == 'O' || instrument == 'X';
}

// "%.2f" of the value's magnitude as an integer of hundredths, where it
// must be the correctly rounded one: the scaled product lies within half an
// ulp of the exact one, so a fraction farther than that from one half rounds
// alike. False for a value too large, not finite, or on that edge.
bool Hundredths(double value, unsigned long long& hundredths)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e13))
        return false;
    const double scaled = magnitude * 100;
    // Truncation is the floor here (not negative, below 2^53); through the
    // signed type, which converts in one instruction each way.
    const long long whole = static_cast<long long>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= scaled * 1e-15)
        return false;
    hundredths = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}
} // namespace

namespace {
// "<quantity> @ <value>" with the value to 2 decimals, as "%d @ %.2lf" writes
// it where the decimal point is '.', into `out` (room for any double);
// without the formatter's parse of its template (one marker each for
// thousands of executions): the digits as to_chars gives them, by
// hundredths where those are exact. Its end; null when it did not fit.
constexpr size_t kExecutionTextRoom = 440;
char* ExecutionText(int quantity, double value, char* out)
{
    constexpr std::string_view at = " @ ";
    char* end = std::copy(at.begin(), at.end(), std::to_chars(out, out + 16, quantity).ptr);
    unsigned long long hundredths = 0;
    if (Hundredths(value, hundredths)) {
        if (std::signbit(value))
            *end++ = '-';
        end = std::to_chars(end, end + 16, hundredths / 100).ptr;
        *end++ = '.';
        *end++ = static_cast<char>('0' + hundredths / 10 % 10);
        *end++ = static_cast<char>('0' + hundredths % 10);
        return end;
    }
    const auto price = std::to_chars(end, out + kExecutionTextRoom, value, std::chars_format::fixed, 2);
    return price.ec == std::errc() ? price.ptr : nullptr;
}

void FormatExecutionTexts(int count, int quantity, double value, CObjectText* name, CObjectText* text)
{
    CString formatted;
    if (name != nullptr) {
        formatted.Format(_T("Trade_%d"), count);
        *name = formatted;
    }
    if (text != nullptr) {
        formatted.Format(_T("%d @ %.2lf"), quantity, value);
        *text = formatted;
    }
}

// What the two texts are made from when first read.
struct ExecutionTextInputs {
    int quantity;
    double value;
};

void MakeExecutionName(CObjectText& into, const unsigned char* bytes)
{
    int count = 0;
    std::memcpy(&count, bytes, sizeof count);
    constexpr std::string_view trade = "Trade_";
    char named[24];
    const char* end = std::to_chars(std::copy(trade.begin(), trade.end(), named), named + sizeof named, count).ptr;
    into.AssignAscii({named, static_cast<size_t>(end - named)});
}

void MakeExecutionText(CObjectText& into, const unsigned char* bytes)
{
    ExecutionTextInputs inputs{};
    std::memcpy(&inputs, bytes, sizeof inputs);
    char out[kExecutionTextRoom];
    if (const char* end = ExecutionText(inputs.quantity, inputs.value, out))
        into.AssignAscii({out, static_cast<size_t>(end - out)});
    else
        FormatExecutionTexts(0, inputs.quantity, inputs.value, nullptr, &into);
}

// ExecutionTexts and FindRecordByHalves, in line where the executions are
// placed (the named ones are for the other callers).
inline void WriteExecutionTexts(
    bool pointIsDot, int count, int quantity, double value, CObjectText& name, CObjectText& text)
{
    if (!pointIsDot) {
        FormatExecutionTexts(count, quantity, value, &name, &text);
        return;
    }
    // Made when first read (the hover box, a file, a look-up by name): a
    // chart places thousands of markers at once.
    name.AssignLater(MakeExecutionName, count);
    text.AssignLater(MakeExecutionText, ExecutionTextInputs{quantity, value});
}

// What a compact execution marker's texts are written from
// (WriteExecutionMarkerTexts), with the marker's value.
struct ExecutionMarkerInputs {
    int count;
    int quantity;
};

void WriteExecutionMarkerTexts(CCO& marker, const unsigned char* bytes)
{
    ExecutionMarkerInputs inputs{};
    std::memcpy(&inputs, bytes, sizeof inputs);
    WriteExecutionTexts(true, inputs.count, inputs.quantity, marker.value1, marker.name, marker.text);
}

inline int RecordByHalves(const CSeries* series, double jdate, int near)
{
    if (series == nullptr)
        return -1;
    const int count = series->GetCount();
    if (near >= 0 && near < count) {
        const double at = series->records[near].jdate;
        if (at == jdate)
            return near;
        // The dates are in order: the date is on the side of the near
        // record it is beyond, the next record's when later, the one
        // before's when earlier (a date that does not order goes both ways).
        if (!(jdate < at) && near + 1 < count && series->records[near + 1].jdate == jdate)
            return near + 1;
        if (!(jdate > at) && near > 0 && series->records[near - 1].jdate == jdate)
            return near - 1;
    }
    int low = 0, high = count - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const double at = series->records[middle].jdate;
        if (at == jdate)
            return middle;
        if (at < jdate)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}
} // namespace

namespace chartwindow {
void ExecutionTexts(bool pointIsDot, int count, int quantity, double value, CObjectText& name, CObjectText& text)
{
    WriteExecutionTexts(pointIsDot, count, quantity, value, name, text);
}

__time64_t ExecutionBarTime(const CStringA& tradeTime, int period, bool halfHour)
{
    if (tradeTime.GetLength() < 14)
        return 0;
    const __time64_t t = DateTimeStringToTime((tradeTime.Left(12) + "00").GetString());
    if (t == 0)
        return 0;
    CLiveBar bar;
    bar.Start(t, PeriodToBarLength(period), false, halfHour);
    return bar.StartTime;
}

ExecutionBars::ExecutionBars(int period_, bool halfHour_)
    : period(period_), halfHour(halfHour_)
{
    // The live bar's rule: the half-hour bars from 09:00 to 10:00, an hourly
    // or longer bar from the top of the hour.
    const int units = PeriodToBarLength(period);
    const auto stepOf = [](int barUnits) { return barUnits >= 60 ? 60 : barUnits; };
    step = stepOf(units);
    nineStep = stepOf(units == 60 && halfHour ? 30 : units);
    stepped = step > 1 || nineStep > 1;
}

const ExecutionBars::Day& ExecutionBars::DayOf(int year, int month, int day)
{
    const int key = (year * 100 + month) * 100 + day;
    for (const Day& d : days) {
        if (d.key == key)
            return d;
    }
    days.push_back(KnownDay(key, year, month, day));
    return days.back();
}

ExecutionBars::Day ExecutionBars::KnownDay(int key, int year, int month, int day)
{
    // Kept on the thread while the TZ text stays what it was (as the local
    // time conversions and TodayAt take the zone): each placing of a chart's
    // executions opens its own ExecutionBars, and a day's calendar work reads
    // the zone's state from the disk for each of its conversions.
    thread_local std::vector<Day> known;
    thread_local std::string knownZone;
    thread_local bool zoneSeen = false;
    const char* tz = std::getenv("TZ");
    const std::string_view zone = tz != nullptr ? std::string_view(tz) : std::string_view("\x01", 1);
    if (!zoneSeen || knownZone != zone) {
        known.clear();
        knownZone.assign(zone);
        zoneSeen = true;
    }
    for (const Day& d : known) {
        if (d.key == key)
            return d;
    }
    Day d;
    d.key = key;
    char text[16];
    std::snprintf(text, sizeof text, "%08d000000", key);
    const __time64_t midnight = DateTimeStringToTime(text);
    std::snprintf(text, sizeof text, "%08d235959", key);
    const __time64_t last = DateTimeStringToTime(text);
    std::tm local{};
    // The date itself must be on the calendar (not 31 April).
    d.plain = midnight != 0 && last - midnight == 86399 && qel::chart::LocalFields(midnight, local)
              && local.tm_year + 1900 == year && local.tm_mon + 1 == month && local.tm_mday == day
              && local.tm_hour == 0 && local.tm_min == 0;
    d.dayNumber = DayNumber(year, month, day);
    if (known.size() >= kKnownDays)
        known.clear();
    known.push_back(d);
    return d;
}

double ExecutionBars::BarJDate(const CStringA& tradeTime) { return ReadBarJDate(tradeTime); }

// In line where the executions are placed.
[[gnu::always_inline]] inline double ExecutionBars::ReadBarJDate(const CStringA& tradeTime)
{
    const char* t = tradeTime.GetString();
    bool digits = tradeTime.GetLength() >= 14;
    // The twelve as words of eight and four bytes: a byte is a digit when
    // its high half is 3 and adding 6 leaves it 3 (no carry from a low half
    // above 9).
    std::uint64_t first = 0;
    std::uint32_t last = 0;
    // The eight of the last day read are digits already: its date (the
    // execution before's, as executions come in time order, most of a
    // day's together) is not read again.
    bool sameDay = false;
    if (digits) {
        std::memcpy(&first, t, sizeof first);
        std::memcpy(&last, t + 8, sizeof last);
        constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0ull, three = 0x3030303030303030ull,
                                six = 0x0606060606060606ull;
        sameDay = lastDay >= 0 && first == lastDate;
        digits = (sameDay || ((first & high) == three && ((first + six) & high) == three))
                 && (last & static_cast<std::uint32_t>(high)) == static_cast<std::uint32_t>(three)
                 && ((last + static_cast<std::uint32_t>(six)) & static_cast<std::uint32_t>(high))
                        == static_cast<std::uint32_t>(three);
    }
    if (digits) {
        const auto field = [t](int at, int n) {
            int v = 0;
            for (int i = at; i < at + n; ++i)
                v = v * 10 + (t[i] - '0');
            return v;
        };
        int hour, minute;
        if constexpr (std::endian::native == std::endian::little) {
            // The four digits (checked above) as one word, a digit a byte:
            // ten times each byte plus the next puts the hour in the first
            // byte and the minute in the third (at most 99: no carry).
            const std::uint32_t d = last & 0x0F0F0F0Fu, pairs = d * 10 + (d >> 8);
            hour = static_cast<int>(pairs & 0xFF);
            minute = static_cast<int>((pairs >> 16) & 0xFF);
        } else {
            hour = field(8, 2);
            minute = field(10, 2);
        }
        const Day* known = nullptr;
        if (sameDay) {
            known = &days[static_cast<size_t>(lastDay)];
        } else {
            const int year = field(0, 4), month = field(4, 2), day = field(6, 2);
            if (year >= 1970 && year <= 2037 && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
                known = &DayOf(year, month, day);
                lastDay = static_cast<int>(known - days.data());
                lastDate = first;
            }
        }
        if (known != nullptr && hour < 24 && minute < 60) {
            const Day& d = *known;
            if (d.plain) {
                int at = minute;
                if (stepped) {
                    const int by = hour == 9 ? nineStep : step;
                    if (by > 1)
                        at = minute - minute % by;
                }
                return DayNumberToJDate(d.dayNumber, hour, at, 0);
            }
        }
    }
    const __time64_t bar = ExecutionBarTime(tradeTime, period, halfHour);
    return bar == 0 ? 0 : CChartView::TimeToJDate(bar);
}

ExecutionRun::ExecutionRun(CChartView& view, const CFamilyContext* global)
    : symbol(view.Symbol), close(view.Chart.FindSeriesByName(view.Symbol + _T(".close"))),
      markers(view.Chart, view.Chart.PanelOfSeries(view.Symbol + _T(".high"))),
      bars(view.Period, global != nullptr && global->Settings.BreakOpgHourBar)
{
    const char* point = std::localeconv()->decimal_point;
    pointIsDot = point != nullptr && point[0] == '.' && point[1] == 0;
}

int FindRecordByHalves(const CSeries* series, double jdate, int near) { return RecordByHalves(series, jdate, near); }
} // namespace chartwindow

bool CChartView::OrdersAndTradesShown() const
{
    const CFamilyContext* global = Global();
    return global != nullptr && !global->ManagerMode && global->LoginProgressDlg == nullptr;
}

bool CChartView::ExecutionsShown() const
{
    const CFamilyContext* global = Global();
    return Settings.ShowExes && !chartwindow::IsDailyPeriod(Period) && OrdersAndTradesShown() && QuoteRecord != nullptr
           && global->Cache.IsTradeListDone(QuoteRecord->Instrument);
}

CChartPanel* CChartView::PricePanel() const { return Chart.GetPanelOfSeries(Symbol + _T(".high")); }

void CChartView::DropOrderLines()
{
    if (CChartPanel* panel = PricePanel())
        panel->orderLines.clear();
}

void CChartView::ApplyOrderSettings()
{
    Chart.m_ShowOrders = Settings.ShowOrders;
    Chart.m_EnableOrderChange = Settings.EnableOrderChange;
    Chart.m_ConfirmOrderChange = Settings.ConfirmOrderChange;
}

void CChartView::RefreshOrderLines()
{
    OrderLinesPending = false;
    CFamilyContext* global = Global();
    CChartPanel* panel = PricePanel();
    // The lines wait for the order list of the chart's own instrument, as
    // the markers wait for its trade list.
    if (!Settings.ShowOrders || panel == nullptr || !OrdersAndTradesShown() || QuoteRecord == nullptr
        || !global->Cache.IsOrderListDone(QuoteRecord->Instrument))
        return;
    const char instrument = QuoteRecord->Instrument;
    if (!KnownInstrument(instrument))
        return;
    panel->orderLines.clear();
    for (COrderUpdateItem* order : qel::cache::OrdersOfSymbol(global->Cache, instrument, CStringA(Symbol)))
        AddOrderLine(order);
    ++OrderLineBuilds;
    if (Chart.GetSafeHwnd() != nullptr) {
        Chart.Update();
        Chart.Redraw();
    }
}

void CChartView::AddOrderLine(COrderUpdateItem* order)
{
    if (order == nullptr || QuoteRecord == nullptr || chartwindow::IsDoneOrderStatus(order->Status) || CString(order->Sym) != Symbol
        || order->Instrument != QuoteRecord->Instrument || order->Qty < 1
        || order->PriceType == OrderLineUnnamedType)
        return;
    CChartPanel* panel = PricePanel();
    if (panel == nullptr)
        return;
    auto line = std::make_shared<ChartOrder>(panel, order);
    line->SetOwner(&Chart);
    line->PlaceAtPrice();
    panel->orderLines.push_back(line);
}

void CChartView::ShowAllExecutions()
{
    if (!ExecutionsShown())
        return;
    // The symbol's executions from the cache's index, by record id.
    const std::vector<CTradeUpdateItem*>* trades =
        Global()->Cache.TradesOfSymbol(QuoteRecord->Instrument, CStringA(Symbol));
    if (trades == nullptr)
        return;
    chartwindow::ExecutionRun run(*this, Global());
    const size_t n = trades->size();
    for (size_t k = 0; k < n; ++k) {
        // What a marker reads of the record two on (a record is two dozen
        // lines, these four of them) is on its way while this one is placed.
        // The trade time's and the symbol's texts are in the record, and at
        // some of a record's places in memory their last bytes are on the
        // line after the string's first: that line too.
        if (k + 2 < n) {
            const CTradeUpdateItem* next = (*trades)[k + 2];
            __builtin_prefetch(&next->Qty);
            __builtin_prefetch(&next->ExecPrice);
            __builtin_prefetch(&next->TradeTime);
            __builtin_prefetch(reinterpret_cast<const char*>(&next->TradeTime + 1) - 1);
            __builtin_prefetch(reinterpret_cast<const char*>(&next->Sym + 1) - 1);
            __builtin_prefetch(&next->Instrument);
        }
        AddExecutionMarker((*trades)[k], run);
    }
}

void CChartView::PlacePendingExecutions()
{
    // They wait while markers are not shown (executions switched off).
    if (PendingExecutions.empty() || !ExecutionsShown())
        return;
    CFamilyContext* global = Global();
    chartwindow::ExecutionRun run(*this, Global());
    for (auto it = PendingExecutions.begin(); it != PendingExecutions.end();) {
        const auto [id, instrument] = *it++;
        const int i = qel::cache::TradeMapIndex(instrument);
        CTradeUpdateItem* trade = nullptr;
        // A trade the cache no longer holds is forgotten.
        if (i < 0 || !global->Cache.m_mapTrades[i].Lookup(id, trade) || trade == nullptr)
            PendingExecutions.erase(id);
        else
            AddExecutionMarker(trade, run);
    }
}

void CChartView::AddExecutionMarker(CTradeUpdateItem* trade)
{
    chartwindow::ExecutionRun run(*this, Global());
    AddExecutionMarker(trade, run);
}

void CChartView::AddExecutionMarker(CTradeUpdateItem* trade, chartwindow::ExecutionRun& run)
{
    if (trade == nullptr || QuoteRecord == nullptr || !run.sameSymbol(trade->Sym.Std())
        || trade->Instrument != QuoteRecord->Instrument || trade->Qty < 1)
        return;
    ++ExecutionCount;
    const double barDate = run.bars.ReadBarJDate(trade->TradeTime);
    const int record = barDate == 0 ? -1 : RecordByHalves(run.close, barDate, run.lastRecord);
    if (record < 0) {
        PendingExecutions[trade->RecordId] = trade->Instrument;
        return;
    }
    run.lastRecord = record;
    double value = trade->ExecPrice;
    if (Settings.PctChange) {
        const double close = QuoteRecord->ClosePrice;
        value = close != 0 ? (value - close) / close * 100 : 0;
    }
    const int kind = kSideMarkers[static_cast<unsigned char>(trade->Side)];
    if (run.pointIsDot) {
        // Kept compact on the panel, its texts written when it is made.
        run.markers.PlaceCompact(
            value, record + 1, kind, WriteExecutionMarkerTexts, ExecutionMarkerInputs{ExecutionCount, trade->Qty});
    } else if (CCO* marker = run.markers.Place(value, record + 1, kind)) {
        WriteExecutionTexts(false, ExecutionCount, trade->Qty, value, marker->name, marker->text);
    }
    if (!PendingExecutions.empty())
        PendingExecutions.erase(trade->RecordId);
}

void CChartView::ShowOrdersOnNewData(bool full)
{
    RefreshOrderLines();
    if (full)
        ShowExecutionsAfresh();
    else
        PlacePendingExecutions();
}

void CChartView::ShowExecutionsAfresh()
{
    bool markers = false;
    for (const CChartPanel* p : Chart.m_Panels)
        markers = markers || !p->objects.empty();
    if (markers)
        Chart.RemoveAllSymbolObjects();
    // Every execution is tried again: those of another symbol leave, and
    // none is marked twice.
    PendingExecutions.clear();
    ShowAllExecutions();
}

void CChartView::UpdatePositionBox()
{
    int quantity = 0;
    double pnl = 0, average = 0;
    PositionRecord = nullptr;
    CFamilyContext* global = Global();
    if (QuoteRecord != nullptr && global != nullptr) {
        CString key = Symbol + _T("-");
        key += static_cast<TCHAR>(QuoteRecord->Instrument);
        CItemInfo* position = nullptr;
        if (global->Cache.m_mapSymbolItemInfo.Lookup(key, position) && position != nullptr) {
            // Looked up at each call: the recalculation makes the records anew.
            PositionRecord = position;
            // The accounts' positions in the symbol together: the average
            // price weighted by each position's quantity.
            double cost = 0;
            for (POSITION pos = position->Positions.GetHeadPosition(); pos != nullptr;) {
                const CPositionItemEx* each = position->Positions.GetNext(pos);
                if (each == nullptr)
                    continue;
                quantity += each->Position;
                pnl += each->TotalPl;
                cost += each->Position * each->PosAvgPrice;
                if (average == 0)
                    average = each->PosAvgPrice;
            }
            if (quantity != 0)
                average = cost / quantity;
        }
    }
    Chart.SetPositionInfo(Settings.PosInfo ? 1 : 0, Settings.PnlGrad ? 1 : 0, pnl, average, quantity);
}
