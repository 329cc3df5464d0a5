/*
 * Maps a bar period to the numbers and texts that requests, chart files, map keys and window lists
 * use, and keeps the times and prices of a chart's newest bar. Bar times travel as 14-digit local
 * texts (date, then HHMMSS), and shorter ones are filled up before they are turned into clock
 * times. A live bar gets its time window from SetFromChartItem or from Start; AddTrade then folds
 * prices in without looking at that window, so the caller decides when a new bar begins. The daily
 * flag says whether a bar length counts days or minutes and has to travel with it.
 */
#include "FrontEnd/Manager/chart/ChartPeriods.h"

#include "FrontEnd/Manager/core/app/marketdata/ChartTimes.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteItem.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <cstdio>
#include <ctime>

namespace chartwindow {

int DailyPeriodToGranularity(int period)
{
    switch (period) {
    case Daily: return 5;
    case Weekly: return 6;
    case Monthly: return 7;
    default: return 0;
    }
}

void PeriodToRequest(int period, int& granularity, int& interval)
{
    // The test is a plain "500 or more", so minutes never reach the daily mapping: 5 goes out as
    // granularity 3 with interval 5, 501 as granularity 6 with interval 1.
    if (IsDailyPeriod(period)) {
        granularity = DailyPeriodToGranularity(period);
        interval = 1;
    } else {
        granularity = GranularityMinutes;
        interval = period;
    }
}

// Monthly and the 30-minute period both give 30, so the length alone is ambiguous. IsMonthBar
// tells them apart by the daily flag.
int PeriodToBarLength(int period)
{
    switch (period) {
    case Daily: return 1;
    case Weekly: return 7;
    case Monthly: return 30;
    default: return period;
    }
}

namespace {
// The period of each code 1 to 15.
constexpr int CodePeriods[] = {1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30, 60, Daily, Weekly, Monthly};
} // namespace

int PeriodToCode(int period)
{
    // A code is the table position plus one: 60 sits at index 11 and gives 12, and
    // CodeToPeriod(12) reads index 11 again. Moving or inserting entries would change the meaning
    // of codes already stored, and the bound 15 here and in CodeToPeriod has to match the table's
    // length.
    for (int i = 0; i < 15; ++i)
        if (CodePeriods[i] == period)
            return i + 1;
    return 1;
}

int CodeToPeriod(int code) { return code >= 1 && code <= 15 ? CodePeriods[code - 1] : 1; }

CString GetLineStudyTypeName(int type)
{
    static const LPCTSTR Names[] = {_T("Ellipse"), _T("Rectangle"), _T("Trend Line"), _T("Speed Lines"),
        _T("Gann Fann"), _T("Fibonacci Arcs"), _T("Fibonacci Fan"), _T("Fibonacci Retracements"), _T("Time Zones"),
        _T("Tirone Levels"), _T("Quadrant Lines"), _T("Raff Regression"), _T("Error Channel"), _T("Freehand"),
        _T("Horizontal"), _T("Vertical")};
    return type >= 0 && type < 16 ? CString(Names[type]) : CString();
}

CString MakeLineStudyName(int type, const std::function<bool(const CString&)>& taken)
{
    const CString base = GetLineStudyTypeName(type);
    CString name = base;
    // Each try is formatted from the base, so suffixes don't pile up: with "Ellipse" and "Ellipse
    // 2" taken, the result is "Ellipse 3". An empty `taken` ends the loop at once with the bare
    // name. There is no upper limit, so `taken` has to refuse some name in the end.
    for (int n = 2; taken && taken(name); ++n)
        name.Format(_T("%s %d"), base.GetString(), n);
    return name;
}

CString EditedBarKey(const CString& symbol, int period, const CStringA& timeText)
{
    CString key;
    // The widened copy of timeText is a temporary that lives until the end of this statement, long
    // enough for Format to read its pointer.
    key.Format(_T("%s_%d_%s"), symbol.GetString(), period, CString(timeText).GetString());
    return key;
}

CString PeriodListText(int period)
{
    CString text;
    // The tests depend on their order: 60 to 499 reads "Hourly", and what is left after Weekly
    // reads "Monthly".
    if (period < 60)
        text.Format(_T("%dmin"), period);
    else if (period < Daily)
        text = _T("Hourly");
    else if (period == Daily)
        text = _T("Daily");
    else if (period == Weekly)
        text = _T("Weekly");
    else
        text = _T("Monthly");
    return text;
}

namespace {
// <0, 0 or >0 as the narrow text sorts before, with or after the wide one.
int CompareText(const CStringA& narrow, const CString& wide)
{
    const int n = narrow.GetLength(), m = wide.GetLength();
    const char* a = narrow.GetString();
    const wchar_t* b = wide.GetString();
    for (int i = 0; i < n && i < m; ++i) {
        // The byte goes through unsigned char first; where char is signed, a byte from 0x80 up
        // would otherwise widen to a very different character and sort wrongly.
        const auto x = static_cast<wchar_t>(static_cast<unsigned char>(a[i]));
        if (x != b[i])
            return x < b[i] ? -1 : 1;
    }
    // With an equal common part the shorter text sorts first: "0930" against "093000" gives 4 - 6
    // = -2.
    return n - m;
}
} // namespace

bool InRegularHours(const CStringA& hms, const CString& start, const CString& end)
{
    // Bounds without seconds work too. With "0930" and "1600", "093000" is longer than the start
    // and so counts as inside, while "160000" is longer than the end and so counts as outside. A
    // range whose end doesn't sort after its start holds no time.
    return CompareText(hms, start) >= 0 && CompareText(hms, end) < 0;
}

bool SameTextConverted(const CStringA& narrow, const CString& wide) { return CString(narrow) == wide; }

int NormaliseBarTimes(CStringA* const* texts, int count, const CStringA& requestDate)
{
    int dropped = 0;
    // The date carries over from item to item, so the texts have to be walked in their given
    // order. An HHMM text only uses the date; a 12- or 14-digit one replaces it for the items
    // after it.
    CStringA date = requestDate;
    for (int i = 0; i < count; ++i) {
        CStringA& text = *texts[i];
        const int length = text.GetLength();
        if (length == 4) {
            text = date + text;
        } else if (length == 12 || length == 14) {
            date = text.Left(8);
        } else {
            text.Empty();
            ++dropped;
            // Skips the padding below, which would turn the emptied text into fourteen zeros.
            continue;
        }
        while (text.GetLength() < 14)
            text += '0';
    }
    return dropped;
}

void CLiveBar::Clear()
{
    *this = CLiveBar();
}

double CLiveBar::PercentOfClose(double value, const CQuoteItem* quote)
{
    // A close of 0 counts as no close, which also avoids dividing by zero. With a close of 50, a
    // price of 51 gives 2.
    if (quote == nullptr || quote->ClosePrice == 0)
        return 0;
    return (value - quote->ClosePrice) / quote->ClosePrice * 100;
}

int CLiveBar::UnitsAt(__time64_t t, int units, bool halfHour)
{
    if (units != 60 || !halfHour)
        return units;
    const CStringA hms = TimeToTimeString(t);
    // Texts of equal length compare in time order, so 09:59:59 still gets 30 minutes and 10:00:00
    // the full hour.
    return hms >= "090000" && hms < "100000" ? 30 : units;
}

void CLiveBar::SetFromChartItem(const CChartItem& item, int units, bool daily, bool percentMode,
    const CQuoteItem* quote, bool halfHour, const CStringA& today)
{
    Open = InMode(item.OpenPrice, percentMode, quote);
    High = InMode(item.HighPrice, percentMode, quote);
    Low = InMode(item.LowPrice, percentMode, quote);
    Close = InMode(item.ClosePrice, percentMode, quote);
    Volume = item.Volume;
    TimeText = item.DateTime;
    if (TimeText.GetLength() == 4)
        TimeText = today + TimeText;
    // An HHMM text has 12 digits once it has its date, so it gets "00" for seconds here, as a
    // 12-digit item does.
    while (TimeText.GetLength() < 14)
        TimeText += '0';
    // The item's own time is the start; unlike Start, nothing is moved back to a period boundary.
    StartTime = DateTimeStringToTime(TimeText.GetString());
    if (IsMonthBar(units, daily))
        EndTime = NextMonthStart(StartTime);
    else if (daily)
        EndTime = StartTime + static_cast<__time64_t>(units) * 86400;
    else
        EndTime = StartTime + static_cast<__time64_t>(UnitsAt(StartTime, units, halfHour)) * 60;
}

void CLiveBar::AddTrade(const CQuoteMsg& trade, bool newBar, bool percentMode, const CQuoteItem* quote,
    bool extendedTrades)
{
    // The bar doesn't remember its mode, so percentMode and the quote's close have to be the ones
    // it was filled with, or High and Low would compare percents with prices. A new bar resets the
    // four prices but not Volume, which carries on unless Clear came first.
    AddTrade(InMode(trade.LastPrice, percentMode, quote), TradeSize(trade.LastSize, trade.ExtLastSize, extendedTrades),
        newBar);
}

bool CLiveBar::IsMonthBar(int units, bool daily)
{
    return daily && units == PeriodToBarLength(Monthly);
}

// The local midnight of the 1st of t's month, `months` months on; 0 when t
// has no local calendar form.
static __time64_t MonthStartAt(__time64_t t, int months)
{
    std::tm local{};
    if (!qel::chart::LocalFields(t, local))
        return 0;
    // Counting months from 1900 lets December roll into the next year: tm_year 99, tm_mon 11 and
    // one month on give 1200, which is year 2000 and month 01.
    const int month = local.tm_year * 12 + local.tm_mon + months;
    char first[32];
    std::snprintf(first, sizeof first, "%04d%02d01000000", month / 12 + 1900, month % 12 + 1);
    return DateTimeStringToTime(first);
}

__time64_t CLiveBar::NextMonthStart(__time64_t t)
{
    const __time64_t next = MonthStartAt(t, 1);
    return next != 0 ? next : t + static_cast<__time64_t>(PeriodToBarLength(Monthly)) * 86400;
}

void CLiveBar::Start(__time64_t t, int units, bool daily, bool halfHour)
{
    if (IsMonthBar(units, daily)) {
        // A month's bar runs from the 1st to the 1st of the next month.
        const __time64_t first = MonthStartAt(t, 0);
        // Without a calendar form the month falls through to the general case: the minute steps
        // are skipped because daily is set, and the bar runs 30 days from t.
        if (first != 0) {
            StartTime = first;
            EndTime = NextMonthStart(t);
            TimeText = TimeToDateString(first) + TimeToTimeString(first);
            return;
        }
    }
    if (!daily) {
        // Asked with the unmoved time, and the result also sets the end below: with halfHour, an
        // hourly bar begun at 09:47 goes back to 09:30 and ends at 10:00, one begun at 10:47 runs
        // from 10:00 to 11:00.
        units = UnitsAt(t, units, halfHour);
        // An hourly or longer bar starts at the top of the hour.
        const int step = units >= 60 ? 60 : units;
        std::tm local{};
        // Steps back a minute at a time until the local minute is a multiple of the step: 10:07
        // with 5-minute bars takes two steps to 10:05. The test for a positive step keeps the
        // remainder from dividing by zero, and the guard ends the search after a day's worth of
        // minutes.
        for (int guard = 0; step > 0 && guard < 24 * 60 && qel::chart::LocalFields(t, local)
             && local.tm_min % step != 0;
             ++guard)
            t -= 60;
    }
    TimeText = TimeToDateString(t) + TimeToTimeString(t);
    StartTime = t;
    EndTime = t + static_cast<__time64_t>(units) * (daily ? 86400 : 60);
}
} // namespace chartwindow
