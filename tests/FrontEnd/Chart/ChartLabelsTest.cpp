// The chart's time-axis labels and value texts, with the locale and the
// time zone pinned: "C" (comma grouping, month-day-year) and de_DE
// (day-month-year), America/New_York with its daylight-saving change.
#include "ChartTestSupport.h"

#include "Platform/Core/LocaleInfo.h"

#include <ctime>

namespace {

// Turns calendar values into a time in the zone in force at the call, so a test must pin TZ first.
// tm counts years from 1900 and months from 0, and the -1 leaves it to mktime whether daylight
// saving applies.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// These tests need no main frame: they set the view's request and options directly and read back
// the texts it makes.
class ChartLabels : public ChartViewTest {
protected:
    // The main series of IBM and a chart of `granularity`.
    void MainSeries(int granularity, int interval = 1)
    {
        // The request is filled before the series is added, because the series takes its name from
        // GetSymbolTitle, which reads the symbol and exchange from there.
        View->m_chartRqst.Sym = "IBM";
        View->m_chartRqst.Exch = '*';
        View->m_chartRqst.Granularity = granularity;
        View->m_chartRqst.Interval = interval;
        View->Chart().AddSeries(View->GetSymbolTitle(), PlotKind::Candle, 0);
    }
    // The handler rewrites the text it is given in place, so the label is returned whether it was
    // changed or not. The defaults are the one combination of axis, series and index that the
    // tests expect to be rewritten.
    CString Label(const wchar_t* text, int axis = 3, int series = 0, int index = 0)
    {
        CString label = text;
        View->OnGetAxisLabelTChart(axis, series, index, label);
        return label;
    }
};

TEST_F(ChartLabels, IntradayLabelsShowTheMinuteOnceWithTheColonOption)
{
    MainSeries(3);
    View->m_bColonInTime = true;
    // The remembered label differs from 1035, so the first call shows the minute and remembers it.
    // The second call finds the same minute and empties the label.
    View->m_strLastAxisLabel = L"1030";
    EXPECT_EQ(Label(L"201205141035"), L"10:35");
    EXPECT_EQ(Label(L"201205141035"), L"");
    View->m_bColonInTime = false;
    EXPECT_EQ(Label(L"201205141040"), L"1040");
    // The first label after the remembered one was emptied is empty.
    View->m_strLastAxisLabel.Empty();
    EXPECT_EQ(Label(L"201205141045"), L"");
    // Not 12 characters, another axis, another series, no index: as made.
    EXPECT_EQ(Label(L"2012051410"), L"2012051410");
    EXPECT_EQ(Label(L"201205141050", 1), L"201205141050");
    EXPECT_EQ(Label(L"201205141050", 3, 1), L"201205141050");
    EXPECT_EQ(Label(L"201205141050", 3, 0, -1), L"201205141050");
}

TEST_F(ChartLabels, DailyWeeklyAndMonthlyLabels)
{
    MainSeries(5);
    EXPECT_EQ(Label(L"20120514"), L"14");
    View->m_bDense = true;
    EXPECT_EQ(Label(L"20120514"), L"May 14");
    // Month 13 does not exist, so the label is left as it was given.
    EXPECT_EQ(Label(L"20121314"), L"20121314");
    View->m_chartRqst.Granularity = 7;
    EXPECT_EQ(Label(L"20120514"), L"May");
    EXPECT_EQ(View->GetMonthName(1), L"January");
    EXPECT_EQ(View->GetMonthName(13), L"");
}

TEST_F(ChartLabels, TheSymbolTitleCarriesTheExchangeUnlessItIsNone)
{
    View->m_chartRqst.Sym = "ABC";
    for (const auto& [exchange, title] : {std::pair<char, const wchar_t*>{'*', L"ABC"}, {' ', L"ABC"}, {0, L"ABC"},
                                          {'T', L"ABC.T"}}) {
        View->m_chartRqst.Exch = exchange;
        EXPECT_EQ(View->GetSymbolTitle(), title);
    }
}

TEST_F(ChartLabels, ThePeriodTextsAndTheirTails)
{
    // Minute intervals that fill whole hours are named in hours: 120 / 60 gives "2 Hour". With
    // percent on, the word goes before the last word of the text.
    const struct {
        int granularity, interval;
        bool percent;
        const wchar_t* text;
    } cases[] = {
        {1, 1, false, L"Tick Chart"},     {1, 5, false, L" Bars"},          {2, 30, false, L"30 Second Bars"},
        {3, 5, false, L"5 Minute Bars"},  {3, 120, false, L"2 Hour Bars"},  {4, 1, true, L"1 Hour Percent Bars"},
        {5, 1, false, L"Daily Chart"},    {6, 1, false, L"Weekly Chart"},   {7, 1, true, L"Monthly Percent Chart"},
        {8, 1, false, L"Yearly Chart"},
    };
    for (const auto& c : cases) {
        View->m_chartRqst.Granularity = c.granularity;
        View->m_chartRqst.Interval = c.interval;
        View->m_bPercent = c.percent;
        EXPECT_EQ(View->GetPeriodText(), c.text) << c.granularity << " " << c.interval;
    }
}

TEST_F(ChartLabels, ThousandsWithTheLocalesSeparator)
{
    ScopedEnv locale("LC_ALL", "C");
    // The view is created after the locale has been set, so that it takes its separators from "C"
    // and not from the machine.
    CQELChartView view;
    EXPECT_EQ(view.FormatThousands(999, false, 0), L"999");
    EXPECT_EQ(view.FormatThousands(1000, false, 0), L"1,000");
    EXPECT_EQ(view.FormatThousands(1234567, false, 0), L"1,234,567");
    // From the limit of 1000000 on, the value is cut to thousands without rounding: 1234567
    // becomes 1,234k. 999999 is just below it and stays whole. The largest 32-bit value must not
    // turn negative on the way.
    EXPECT_EQ(view.FormatThousands(1234567, true, 1000000), L"1,234k");
    EXPECT_EQ(view.FormatThousands(999999, true, 1000000), L"999,999");
    EXPECT_EQ(view.FormatThousands(4294967295u, true, 1000000), L"4,294,967k");
    EXPECT_EQ(view.FormatDecimal(-3.14159, false, 2), L"-3.14");
}

TEST_F(ChartLabels, WrappedNegativesKeepTheirParentheses)
{
    View->m_bParentheses = true;
    // The separator is fixed here so that the result does not depend on the machine's locale.
    View->m_strDecimalSep = L".";
    for (const wchar_t* text : {L"(1.25)", L"(12345.50)", L"(125)", L"(-1.25)"})
        EXPECT_EQ(View->NormalizePriceText(text), text);
    EXPECT_EQ(View->NormalizePriceText(L"1234.5"), L"1234.5");
    View->m_bParentheses = false;
    EXPECT_EQ(View->NormalizePriceText(L"(1.25)"), L"(1.25)");
}

TEST_F(ChartLabels, DatesFollowTheLocalesOrder)
{
    ScopedEnv zone("TZ", "America/New_York");
    const std::time_t may14 = LocalTime(2012, 5, 14, 10, 35, 0);
    {
        ScopedEnv locale("LC_ALL", "C");
        CQELChartView view;
        EXPECT_EQ(view.FormatLocaleDate(may14), L"05/14/12");
    }
    {
        ScopedEnv locale("LC_ALL", "de_DE.UTF-8");
        wchar_t order[4] = {};
        ASSERT_GT(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IDATE, order, 4), 0);
        // A LOCALE_IDATE of 1 means day, month, year. Any other answer shows that the German
        // locale did not take effect, so the test is skipped and not failed.
        if (CString(order) != L"1")
            GTEST_SKIP() << "the de_DE locale is not installed";
        CQELChartView view;
        EXPECT_EQ(view.FormatLocaleDate(may14), L"14/05/12");
        EXPECT_EQ(view.m_strThousandSep, L".");
    }
    // The order is set by hand from here on: 2 gives year, month, day and 3 gives year, day,
    // month.
    View->m_nDateOrder = 2;
    EXPECT_EQ(View->FormatLocaleDate(may14), L"12/05/14");
    View->m_nDateOrder = 3;
    EXPECT_EQ(View->FormatLocaleDate(may14), L"12/14/05");
}

TEST_F(ChartLabels, TheNextBuildTimeIsTheNextMultipleOfTheInterval)
{
    ScopedEnv zone("TZ", "America/New_York");
    View->m_chartRqst.Granularity = 3;
    View->m_chartRqst.Interval = 5;
    // A time already on a multiple moves on to the following one, so 09:30:00 gives 09:35. From
    // 09:31:20 the seconds are dropped and the result is the same.
    EXPECT_EQ(View->GetNextBuildTime("20120514093000"), LocalTime(2012, 5, 14, 9, 35, 0));
    EXPECT_EQ(View->GetNextBuildTime("20120514093120"), LocalTime(2012, 5, 14, 9, 35, 0));
    // Across the spring change: 01:58 EST, then 03:00 EDT.
    EXPECT_EQ(View->GetNextBuildTime("20120311015800"), LocalTime(2012, 3, 11, 3, 0, 0));
    EXPECT_EQ(View->GetNextBuildTime("20120311015800") - LocalTime(2012, 3, 11, 1, 58, 0), 120);
    View->m_chartRqst.Interval = 1;
    EXPECT_EQ(View->GetNextBuildTime("20120514093000"), LocalTime(2012, 5, 14, 9, 31, 0));
    // An interval of 0 counts as 1, so it cannot lead to a division by zero. The text ends after
    // the hour and is read as 09:00:00.
    View->m_chartRqst.Interval = 0;
    EXPECT_EQ(View->GetNextBuildTime("2012051409"), LocalTime(2012, 5, 14, 9, 1, 0));
    // Other granularities: the time as read, a short text padded with 0.
    View->m_chartRqst.Granularity = 5;
    EXPECT_EQ(View->GetNextBuildTime("20120514"), LocalTime(2012, 5, 14, 0, 0, 0));
    // Each text breaks one rule: a year before 1970, month 13, day 32, hour 24, a letter among the
    // digits, minute 60. The answer is then 0, not a time rolled over into the next unit.
    for (const char* bad : {"19690514093000", "20121314093000", "20120532093000", "20120514243000", "2012051409x000",
                            "20120514096000"})
        EXPECT_EQ(View->GetNextBuildTime(bad), 0) << bad;
}

} // namespace
