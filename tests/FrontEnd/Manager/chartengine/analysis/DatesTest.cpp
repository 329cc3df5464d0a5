// The library's dates, the volume-weighted average price and the pivot
// lines, in the New York time zone.
#include "AnalysisFixture.h"

#include "FrontEnd/Manager/chartengine/analysis/AnalysisDates.h"
#include "FrontEnd/Manager/chartengine/analysis/Bands.h"
#include "FrontEnd/Manager/chartengine/analysis/Index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

class AnalysisDates : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        m_savedTz = tz ? tz : "";
        m_hadTz = tz != nullptr;
        setenv("TZ", "America/New_York", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            setenv("TZ", m_savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_savedTz;
    bool m_hadTz = false;
};

// The JDate of a local date and time as the chart engine makes it: the day number plus
// the time of day (with half a millisecond, so that truncation keeps the minute), less a half.
double JDate(int year, int month, int day, int hour, int minute)
{
    return static_cast<double>(qel::DaysFromCivil(year, month, day) + 2440588)
        + ((0.0005 / 60 + minute) / 60 + hour) / 24 - 0.5;
}

const CString kOut(L"out");

} // namespace

TEST_F(AnalysisDates, CalendarDayAgreesWithTheCalendar)
{
    struct Day {
        int year, month, day;
    };
    const Day days[] = {{2024, 2, 29}, {2023, 3, 1}, {1999, 12, 31}, {2000, 1, 1}, {1583, 1, 1}};
    for (const Day& d : days) {
        for (const auto& [hour, minute] : {std::pair{0, 0}, std::pair{11, 59}, std::pair{12, 0}, std::pair{23, 59}}) {
            const auto civil = analysis::JDateToCivil(JDate(d.year, d.month, d.day, hour, minute));
            ASSERT_TRUE(civil.has_value());
            EXPECT_EQ(civil->year, d.year);
            EXPECT_EQ(civil->month, d.month);
            EXPECT_EQ(civil->day, d.day) << d.year << "-" << d.month << " " << hour << ":" << minute;
        }
    }
    EXPECT_FALSE(analysis::JDateToCivil(std::nan("")).has_value());
    EXPECT_FALSE(analysis::JDateToCivil(HUGE_VAL).has_value());
}

TEST_F(AnalysisDates, LocalTimeOfAJDate)
{
    const analysis::DayTime t = analysis::LocalDayTime(JDate(2024, 7, 1, 9, 45));
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 9);
    EXPECT_EQ(t.minute, 45);
    std::tm expected{};
    expected.tm_year = 124;
    expected.tm_mon = 6;
    expected.tm_mday = 1;
    expected.tm_hour = 9;
    expected.tm_min = 45;
    expected.tm_isdst = -1;
    EXPECT_EQ(analysis::JDateToTime(JDate(2024, 7, 1, 9, 45)), static_cast<std::int64_t>(std::mktime(&expected)));
    // Rejected dates: before 1970, no date at all.
    for (double bad : {JDate(1969, 12, 31, 12, 0), std::nan(""), kAnalysisNull, -HUGE_VAL}) {
        EXPECT_FALSE(analysis::JDateToTime(bad).has_value()) << bad;
        const analysis::DayTime none = analysis::LocalDayTime(bad);
        EXPECT_EQ(none.day, 0);
        EXPECT_EQ(none.hour, -1);
        EXPECT_EQ(none.minute, -1);
    }
}

TEST_F(AnalysisDates, VwapRestartsOnANewCalendarDay)
{
    AnalysisInput in;
    // Typical prices 10, 20, 30, 40, 50, 60 (H = L = C).
    const std::vector<double> prices = {10, 20, 30, 40, 50, 60};
    in.Add(L"High", prices);
    in.Add(L"Low", prices);
    in.Add(L"Close", prices);
    in.Add(L"Volume", {1, 3, 0, 1, 1, 1});
    // 9 March 23:00, then after midnight and across the change to daylight saving
    // (10 March, 02:00 -> 03:00), then 11 March.
    CField& dates = in.Add(L"Date", {JDate(2024, 3, 9, 22, 0), JDate(2024, 3, 9, 23, 0), JDate(2024, 3, 10, 0, 30),
                                        JDate(2024, 3, 10, 1, 30), JDate(2024, 3, 10, 3, 30), JDate(2024, 3, 11, 9, 30)});
    CIndex index;
    double spv = 0, sv = 0;
    const auto vwap = Values(index.VWAP(in.cursor, in.set, 0, dates, spv, sv, kOut).get(), L"out");
    ASSERT_EQ(vwap.size(), 6u);
    EXPECT_DOUBLE_EQ(vwap[0], 10);
    EXPECT_DOUBLE_EQ(vwap[1], (10 + 60) / 4.0);
    EXPECT_DOUBLE_EQ(vwap[2], 30);              // a new day; volume 0 counts as 1
    EXPECT_DOUBLE_EQ(vwap[3], (30 + 40) / 2.0); // the same day
    EXPECT_DOUBLE_EQ(vwap[4], (30 + 40 + 50) / 3.0); // after the clock change, the same day
    EXPECT_DOUBLE_EQ(vwap[5], 60);
    EXPECT_DOUBLE_EQ(spv, 120); // the sums after record n - 1
    EXPECT_DOUBLE_EQ(sv, 3);

    // A date column shorter than the records: the records without a date stay on the last day.
    CField shortDates(3, CString(L"Date"));
    for (int r = 1; r <= 3; ++r)
        shortDates.SetValue(r, dates.GetValue(r));
    const auto partial = Values(index.VWAP(in.cursor, in.set, 0, shortDates, spv, sv, kOut).get(), L"out");
    EXPECT_DOUBLE_EQ(partial[5], (30 + 40 + 50 + 60) / 4.0);
}

namespace {

struct Bar {
    int day, hour, minute;
    double high, low, close;
};

struct PivotInput {
    AnalysisInput in;
    CField* dates = nullptr;

    explicit PivotInput(const std::vector<Bar>& bars)
    {
        std::vector<double> h, l, c, d;
        for (const Bar& b : bars) {
            h.push_back(b.high);
            l.push_back(b.low);
            c.push_back(b.close);
            d.push_back(JDate(2024, 7, b.day, b.hour, b.minute));
        }
        in.Add(L"High", h);
        in.Add(L"Low", l);
        in.Add(L"Close", c);
        dates = &in.Add(L"Date", d);
    }
};

} // namespace

TEST_F(AnalysisDates, PivotLinesScanThePreviousSession)
{
    // The 09:45 and 10:00 bars of 1 July count; the 09:30 bar ends the scan (the 08:45 one
    // behind it is not reached); the 16:00 bar is skipped but gives the close.
    PivotInput p({{1, 8, 45, 100, 1, 50}, {1, 9, 30, 99, 2, 50}, {1, 9, 45, 12, 8, 10}, {1, 10, 0, 11, 9, 10},
        {1, 16, 0, 50, 1, 10.5}, {2, 9, 45, 10, 10, 10}, {2, 10, 0, 10, 10, 10}});
    CBands bands;
    auto floor = bands.PivotLines(p.in.cursor, p.in.set, *p.dates);
    const double high = 12, low = 8, close = 10.5;
    const double pivot = (high + low + close) / 3;
    const double r1 = 2 * pivot - low, s1 = 2 * pivot - high;
    const std::map<const wchar_t*, double> floorLevels = {{L"P", pivot}, {L"R1", r1}, {L"S1", s1},
        {L"R2", pivot + (high - low)}, {L"S2", pivot - (high - low)}};
    for (const auto& [name, value] : floorLevels) {
        const auto column = Values(floor.get(), name);
        ASSERT_EQ(column.size(), 2u) << "one record per bar of the last day";
        EXPECT_DOUBLE_EQ(column[0], value);
        EXPECT_DOUBLE_EQ(column[1], value);
    }
    auto camarilla = bands.CamarillaPivotLines(p.in.cursor, p.in.set, *p.dates);
    const double range = (high - low) * 1.1;
    const std::map<const wchar_t*, double> camarillaLevels = {{L"P", pivot}, {L"R1", close + range / 12},
        {L"R2", close + range / 6}, {L"R3", close + range / 4}, {L"R4", close + range / 2},
        {L"S1", close - range / 12}, {L"S2", close - range / 6}, {L"S3", close - range / 4},
        {L"S4", close - range / 2}};
    for (const auto& [name, value] : camarillaLevels)
        EXPECT_DOUBLE_EQ(Values(camarilla.get(), name).at(1), value);
}

TEST_F(AnalysisDates, PivotScanEndsAtAnEarlyHourAndMinute)
{
    // The scan ends at a bar whose hour is at most 9 and whose minute is at most 30: 08:45
    // takes part (minute 45), 08:15 ends it.
    PivotInput early({{1, 8, 45, 100, 1, 50}, {1, 10, 0, 11, 9, 10}, {2, 10, 0, 10, 10, 10}});
    CBands bands;
    EXPECT_DOUBLE_EQ(Values(bands.PivotLines(early.in.cursor, early.in.set, *early.dates).get(), L"P").at(0),
        (100 + 1 + 10) / 3.0);
    PivotInput earlier({{1, 8, 15, 100, 1, 50}, {1, 10, 0, 11, 9, 10}, {2, 10, 0, 10, 10, 10}});
    EXPECT_DOUBLE_EQ(Values(bands.PivotLines(earlier.in.cursor, earlier.in.set, *earlier.dates).get(), L"P").at(0),
        (11 + 9 + 10) / 3.0);
    // Prices below zero: the high is the day's own high -5, so P = (-5 - 7 - 6) / 3 = -6 and
    // R1 = 2 P - L = -5.
    PivotInput negative({{1, 10, 0, -5, -7, -6}, {2, 10, 0, -5, -5, -5}});
    EXPECT_DOUBLE_EQ(Values(bands.PivotLines(negative.in.cursor, negative.in.set, *negative.dates).get(), L"R1").at(0),
        -5);
    // One day only, or no usable bar of the previous day: null levels.
    PivotInput oneDay({{2, 10, 0, 10, 9, 9.5}, {2, 11, 0, 10, 9, 9.5}});
    PivotInput onlyEarly({{1, 9, 0, 10, 9, 9.5}, {2, 11, 0, 10, 9, 9.5}});
    for (PivotInput* input : {&oneDay, &onlyEarly}) {
        auto set = bands.CamarillaPivotLines(input->in.cursor, input->in.set, *input->dates);
        for (const wchar_t* name : {L"P", L"R4", L"S4"}) {
            for (double v : Values(set.get(), name))
                EXPECT_EQ(v, kAnalysisNull);
        }
    }
}
