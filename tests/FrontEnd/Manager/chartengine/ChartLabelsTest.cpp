// The texts and steps the painters use, free of drawing: the y-scale's step
// and volume labels, titles, the position box, the off-hours runs, the bar
// widths and the date axis's layout.
#include "FrontEnd/Manager/chartengine/CalendarPanel.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartLabels, NiceScaleSteps)
{
    struct Case {
        double low, high;
        int count;
        double first, step;
    };
    // In each row the first label is a multiple of the step at or below the low bound. For -5..-1
    // the step is 2, so the labels start at -6; for -0.1..1.1 the step is 0.6 and they start at
    // -0.6.
    const Case cases[] = {
        {0, 1, 4, 0, 0.4},
        {9, 21, 6, 9, 3},
        {-5, -1, 4, -6, 2},
        {-0.1, 1.1, 4, -0.6, 0.6},
    };
    for (const Case& c : cases) {
        double first = 0, step = 0;
        EXPECT_TRUE(NiceScaleStep(c.low, c.high, c.count, &first, &step));
        EXPECT_NEAR(first, c.first, 1e-9) << c.low << ".." << c.high;
        EXPECT_NEAR(step, c.step, 1e-9) << c.low << ".." << c.high;
    }
    double first = 0, step = 0;
    NiceScaleStep(5, 5, 4, &first, &step); // equal bounds: finite
    EXPECT_TRUE(std::isfinite(first) && std::isfinite(step) && step > 0);
}

TEST(ChartLabels, VolumeLabels)
{
    // From a thousand up the volume is divided by 1000 and rounded to two decimals, so 1234567
    // becomes 1,234.57. A whole result drops its decimals, and 45 million still reads in k.
    EXPECT_EQ(FormatVolumeLabel(1234567), CString(L"1,234.57 k"));
    EXPECT_EQ(FormatVolumeLabel(3000), CString(L"3 k"));
    EXPECT_EQ(FormatVolumeLabel(999), CString(L"999"));
    EXPECT_EQ(FormatVolumeLabel(45000000), CString(L"45,000 k"));
}

TEST(ChartLabels, PositionBoxTexts)
{
    // The sign of the size chooses the word and only its magnitude is printed, so -200 reads
    // "Short 200". The last argument is the neutral colour, which must not show up here.
    const PositionTexts shortLoss = FormatPositionTexts(-12.3, 25.5, -200, RGB(1, 2, 3));
    EXPECT_EQ(shortLoss.position, CString(L"Short 200 @ 25.50"));
    EXPECT_EQ(shortLoss.pnl, CString(L"-12.30"));
    EXPECT_EQ(shortLoss.positionColor, RGB(255, 72, 72));
    EXPECT_EQ(shortLoss.pnlColor, RGB(255, 72, 72));
    // A size of zero leaves the count out of the text, and the position takes the colour passed
    // in.
    const PositionTexts flat = FormatPositionTexts(0, 0, 0, RGB(1, 2, 3));
    EXPECT_EQ(flat.position, CString(L"Flat @ 0.00"));
    EXPECT_EQ(flat.positionColor, RGB(1, 2, 3));
    EXPECT_EQ(FormatPositionTexts(5, 10, 100, 0).position, CString(L"Long 100 @ 10.00"));
}

TEST(ChartLabels, OffHoursRuns)
{
    // One record every five minutes from 08:00 to 17:00 makes 109 records.
    std::vector<double> fiveMinutes;
    for (int m = 8 * 60; m <= 17 * 60; m += 5)
        fiveMinutes.push_back(CPriceChartCtrl::ToJDate(2024, 3, 5, m / 60, m % 60, 0));
    const auto runs = OffHoursRuns(fiveMinutes);
    ASSERT_EQ(runs.size(), 2u);
    // Runs count records from 1 and include both ends. 09:30 is 90 minutes after 08:00, so index
    // 18 and record 19; 16:00 is index 96 and record 97.
    EXPECT_EQ(runs[0].first, 1);
    EXPECT_EQ(runs[0].second, 19); // the 09:30 record
    EXPECT_EQ(runs[1].first, 97);  // the 16:00 record
    EXPECT_EQ(runs[1].second, static_cast<int>(fiveMinutes.size()));
    std::vector<double> daily;
    for (int d = 1; d <= 20; ++d)
        daily.push_back(CPriceChartCtrl::ToJDate(2024, 3, d, 0, 0, 0));
    // Daily records all fall at midnight, outside trading hours, so the whole series forms a
    // single run.
    const auto one = OffHoursRuns(daily);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], std::make_pair(1, 20));
}

TEST(ChartLabels, BarAndCandleWidths)
{
    // The four calls leave 6, 60, 2 and no pixels per record to share out. A view without records
    // must still give a width of 1, with no division by zero.
    EXPECT_EQ(MeasureBars(600, 100, 1).width, 3);
    EXPECT_EQ(MeasureBars(600, 10, 1).width, 29);
    EXPECT_EQ(MeasureBars(600, 300, 1).width, 2);
    EXPECT_EQ(MeasureBars(600, 0, 1).width, 1);
    EXPECT_EQ(CandleHalfWidth(7, 2), 6);
    EXPECT_EQ(CandleHalfWidth(7, 1), 7);
    EXPECT_EQ(CandleHalfWidth(2, 1), 2);
}

// The date axis over c (character width + 2) and p (pixels per record).
struct Axis {
    std::vector<int> xs;
    std::vector<double> dates;
};

// Builds one record per calendar day, weekends included. A JDate counts in days, so adding 1
// crosses month and year ends by itself. The x positions are truncated to whole pixels.
Axis DailyAxis(int n, double p, int year = 2024, int month = 1, int day = 1)
{
    Axis a;
    double jd = CPriceChartCtrl::ToJDate(year, month, day, 0, 0, 0);
    for (int i = 0; i < n; ++i, jd += 1) {
        a.xs.push_back(static_cast<int>(i * p));
        a.dates.push_back(jd);
    }
    return a;
}

TEST(ChartLabels, DayLabelsEveryTwoLabelWidths)
{
    const Axis a = DailyAxis(60, 10);
    const CalendarLayout layout = LayoutCalendar(7, 10, a.xs, a.dates, false);
    EXPECT_EQ(layout.mode, CalendarMode::Days);
    ASSERT_GE(layout.labels.size(), 2u);
    // W = 42: the first label on the first record past 42 pixels, the
    // next once more than 84 pixels have gathered.
    EXPECT_EQ(layout.labels[0].x, 50);
    EXPECT_EQ(layout.labels[0].text, CString(L"Jan 06"));
    // From the label at 50, the record at 130 is only 80 pixels on, short of the 84 needed, so the
    // record at 140 is the next to get one.
    EXPECT_EQ(layout.labels[1].x, 140);
    EXPECT_EQ(layout.ticks[0], 0); // entry 0 is never written
}

TEST(ChartLabels, MonthlyDataNeverGetsDays)
{
    Axis a;
    // Records lie 30 pixels apart, wider than in the daily test above, so it is the dates and not
    // the spacing that must rule out day labels.
    for (int m = 0; m < 24; ++m) {
        a.xs.push_back(m * 30);
        a.dates.push_back(CPriceChartCtrl::ToJDate(2023 + m / 12, m % 12 + 1, 1, 0, 0, 0));
    }
    const CalendarLayout layout = LayoutCalendar(7, 30, a.xs, a.dates, false);
    EXPECT_NE(layout.mode, CalendarMode::Days);
}

TEST(ChartLabels, ShortMonthsFrameTheNewYear)
{
    // 300 days from 1 September 2023 run to 26 June 2024 and cross one new year, hence the single
    // major line expected below.
    const Axis a = DailyAxis(300, 3, 2023, 9, 1);
    const CalendarLayout layout = LayoutCalendar(7, 3, a.xs, a.dates, false);
    EXPECT_EQ(layout.mode, CalendarMode::ShortMonths);
    bool sawYear = false;
    for (const CalendarLabel& l : layout.labels) {
        if (l.separator) {
            EXPECT_EQ(l.text, CString(L"2024"));
            EXPECT_EQ(l.right - l.left, 34); // 4c + 6
            sawYear = true;
        } else {
            EXPECT_EQ(l.text.GetLength(), 3);
        }
    }
    EXPECT_TRUE(sawYear);
    EXPECT_EQ(layout.majors.size(), 1u);
}

TEST(ChartLabels, InitialsAndYears)
{
    // 700 days from 1 June 2008 end on 1 May 2010. The same axis is laid out twice: only the
    // character width grows from 7 to 14, which is enough to turn initials into years.
    const Axis a = DailyAxis(700, 1, 2008, 6, 1);
    const CalendarLayout initials = LayoutCalendar(7, 1, a.xs, a.dates, false);
    EXPECT_EQ(initials.mode, CalendarMode::Initials);
    bool saw09 = false;
    for (const CalendarLabel& l : initials.labels)
        saw09 |= l.separator && l.text == L"09";
    EXPECT_TRUE(saw09);
    const CalendarLayout years = LayoutCalendar(14, 1, a.xs, a.dates, false);
    EXPECT_EQ(years.mode, CalendarMode::Years);
    ASSERT_FALSE(years.labels.empty());
    EXPECT_EQ(years.labels[0].text, CString(L"2008"));
    EXPECT_TRUE(years.majors.empty());
}

TEST(ChartLabels, TimeLabelsFrameTheDayChange)
{
    Axis a;
    int x = 0;
    for (int day = 4; day <= 5; ++day) {
        // x keeps growing across both days, so the night between 16:00 and 09:30 takes just one 6
        // pixel step, like any other pair of records.
        for (int m = 9 * 60 + 30; m <= 16 * 60; m += 5, x += 6) {
            a.xs.push_back(x);
            a.dates.push_back(CPriceChartCtrl::ToJDate(2024, 3, day, m / 60, m % 60, 0));
        }
    }
    const CalendarLayout layout = LayoutCalendar(7, 6, a.xs, a.dates, true);
    EXPECT_EQ(layout.mode, CalendarMode::Time);
    int separators = 0;
    for (const CalendarLabel& l : layout.labels) {
        if (l.separator) {
            EXPECT_EQ(l.text, CString(L"Mar 05"));
            ++separators;
        } else {
            EXPECT_EQ(l.text.GetLength(), 5) << l.text.GetString();
        }
    }
    // Two days have one change between them. The first day gets no framed label of its own.
    EXPECT_EQ(separators, 1);
    // No record at 0 crashes nor labels: JDates of 0 are skipped.
    a.dates[3] = 0;
    EXPECT_NO_FATAL_FAILURE(LayoutCalendar(7, 6, a.xs, a.dates, true));
}

} // namespace
