// The chart window's bar periods and its live last bar, free of the
// toolkit: periods are minutes 1 to 60, 500 daily, 501 weekly and 502
// monthly; a request asks for granularity 3 with the minutes as interval,
// or 5, 6 and 7 with interval 1.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "FrontEnd/Messages/ChartMsgs.h"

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
// "%s_%d_%s": the key of a hand-corrected bar in the edited-bars map.
CString EditedBarKey(const CString& symbol, int period, const CStringA& timeText);
// The window-list text's period part: "5min", "Hourly", "Daily", "Weekly",
// "Monthly".
CString PeriodListText(int period);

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
    // A bar starting at `t` moved back to the period's boundary: minutes
    // multiple of the units (an hourly bar from 09:00 to 10:00 lasts 30
    // minutes while `halfHour`), days from t.
    void Start(__time64_t t, int units, bool daily, bool halfHour);
    // The 30-minute rule of the hourly bars.
    static int UnitsAt(__time64_t t, int units, bool halfHour);
    // The price as the bar holds it: a percent change against the previous
    // close in percent mode (0 without one).
    static double InMode(double value, bool percentMode, const CQuoteItem* quote);

    CStringA TimeText;
    double High = 0, Low = 0, Open = 0, Close = 0;
    int Volume = 0;
    __time64_t StartTime = 0, EndTime = 0;
};
} // namespace chartwindow
