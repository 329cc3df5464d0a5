// The chart window's bar periods and its live last bar, free of the
// toolkit: periods are minutes 1 to 60, 500 daily, 501 weekly and 502
// monthly; a request asks for granularity 3 with the minutes as interval,
// or 5, 6 and 7 with interval 1.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/ShortText.h"
#include "Platform/Core/Time.h"
#include "FrontEnd/Messages/ChartMsgs.h"

#include <functional>
#include <map>
#include <memory>

class CQuoteItem;
class CQuoteMsg;

namespace chartwindow {
constexpr int Daily = 500, Weekly = 501, Monthly = 502;
constexpr int GranularityMinutes = 3;

inline bool IsDailyPeriod(int period) { return period >= Daily; }
// 500, 501, 502 -> 5, 6, 7; any other value 0.
int DailyPeriodToGranularity(int period);
// The request's granularity and interval of a period.
void PeriodToRequest(int period, int& granularity, int& interval);
// Days for daily, weekly and monthly periods (1, 7, 30), else the minutes.
int PeriodToBarLength(int period);
// The period codes 1 to 15 that chart files keep: 1 to 6 minutes are 1 to
// 6, 10 7, 12 8, 15 9, 20 10, 30 11, 60 12, daily 13, weekly 14, monthly
// 15; any other period gives 1, any other code period 1.
int PeriodToCode(int period);
int CodeToPeriod(int code);
// The names of the line-study types 0 to 15 ("Ellipse" ... "Vertical");
// empty for any other code.
CString GetLineStudyTypeName(int type);
// The name of a new line study: the type's name, then with " 2", " 3" ...
// the first that `taken` does not hold.
CString MakeLineStudyName(int type, const std::function<bool(const CString&)>& taken);
// "%s_%d_%s": the key of a hand-corrected bar in the edited-bars map.
CString EditedBarKey(const CString& symbol, int period, const CStringA& timeText);
// The window-list text's period part: "5min", "Hourly", "Daily", "Weekly",
// "Monthly".
CString PeriodListText(int period);

// Whether the HHMMSS text `hms` lies in the regular hours from `start` up
// to (not including) `end`, compared as texts, without a copy.
bool InRegularHours(const CStringA& hms, const CString& start, const CString& end);
using qel::SameBytes;
// A narrow text equal to a wide one (a symbol of a message against the
// chart's), without a copy; a text beyond ASCII is converted to compare.
bool SameTextConverted(const CStringA& narrow, const CString& wide);
inline bool SameText(const CStringA& narrow, const CString& wide)
{
    const int n = narrow.GetLength();
    if (n == wide.GetLength()) {
        // Texts of one length are compared whole, without a branch a
        // character; an ASCII text converts to itself.
        const char* a = narrow.GetString();
        const wchar_t* b = wide.GetString();
        unsigned seen = 0, differ = 0;
#pragma GCC unroll 8
        for (int i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(a[i]);
            seen |= c;
            differ |= static_cast<unsigned>(b[i]) ^ c;
        }
        if (seen < 0x80)
            return differ == 0;
    } else {
        // Of two lengths only a text beyond ASCII can be the same.
        const char* a = narrow.GetString();
        for (int i = 0; i < n; ++i)
            if (static_cast<unsigned char>(a[i]) >= 0x80)
                return SameTextConverted(narrow, wide);
        return false;
    }
    return SameTextConverted(narrow, wide);
}

// The time texts of a reply's items, newest first, made 14 digits: an HHMM
// text takes the date of the nearest newer 12- or 14-digit text, or
// `requestDate` ("YYYYMMDD") before any; a text of another length is
// emptied (its item is dropped). The number of texts emptied.
int NormaliseBarTimes(CStringA* const* texts, int count, const CStringA& requestDate);

// The newest bar of a chart, built from trades.
class CLiveBar {
public:
    void Clear();
    // The bar from the newest item of a full history: units are the bar
    // length (PeriodToBarLength), `today` the date put before an HHMM text.
    void SetFromChartItem(const CChartItem& item, int units, bool daily, bool percentMode, const CQuoteItem* quote,
        bool halfHour, const CStringA& today);
    // One trade into the bar; a new bar starts at its price. A negative size
    // takes the extended-hours size when `extendedTrades`, else adds nothing.
    void AddTrade(const CQuoteMsg& trade, bool newBar, bool percentMode, const CQuoteItem* quote, bool extendedTrades);
    // The same with the trade's price as the bar holds it (InMode) and its
    // size (TradeSize): a negative size adds nothing.
    void AddTrade(double price, int size, bool newBar)
    {
        if (newBar) {
            High = Open = Low = price;
        } else {
            High = High > price ? High : price;
            Low = Low < price ? Low : price;
        }
        Close = price;
        if (size >= 0)
            Volume += size;
    }
    // A trade's size: a negative last size takes the extended-hours size
    // when `extendedTrades`.
    static int TradeSize(int lastSize, int extendedSize, bool extendedTrades)
    {
        return lastSize < 0 && extendedTrades ? extendedSize : lastSize;
    }
    // A bar starting at `t` moved back to the period's boundary: minutes
    // multiple of the units (an hourly bar from 09:00 to 10:00 lasts 30
    // minutes while `halfHour`), days from t, a month from its 1st.
    void Start(__time64_t t, int units, bool daily, bool halfHour);
    // A month's bar (the daily units of the monthly period) runs by the
    // calendar: from the 1st at midnight to the 1st of the next month.
    static bool IsMonthBar(int units, bool daily);
    // The local midnight of the 1st of the month after t's (30 days on when t
    // has no local calendar form).
    static __time64_t NextMonthStart(__time64_t t);
    // The 30-minute rule of the hourly bars.
    static int UnitsAt(__time64_t t, int units, bool halfHour);
    // The price as the bar holds it: a percent change against the previous
    // close in percent mode (0 without one).
    static double InMode(double value, bool percentMode, const CQuoteItem* quote)
    {
        return percentMode ? PercentOfClose(value, quote) : value;
    }
    // The percent change against the quote's previous close (0 without one).
    static double PercentOfClose(double value, const CQuoteItem* quote);

    CStringA TimeText;
    double High = 0, Low = 0, Open = 0, Close = 0;
    int Volume = 0;
    __time64_t StartTime = 0, EndTime = 0;
};
} // namespace chartwindow
