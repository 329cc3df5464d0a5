// The order lines' label and drop prices, and the bars executions go on.
#include "FrontEnd/Manager/chart/ChartOrder.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/Series.h"
#include "FrontEnd/Manager/protocol/Dates.h"

#include "Platform/Core/Convert.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ChartOrderLine, Labels)
{
    struct Row {
        const wchar_t* account;
        bool stop;
        double price;
        int qty, executed;
        const wchar_t* text;
    } rows[] = {
        {L"ACC1", false, 25.4, 500, 200, L"ACC1 - Lmt: 25.40 (200/500)"},
        {L"DEMO-A1", false, 17.9, 100, 0, L"DEMO-A1 - Lmt: 17.90 (100)"},
        {L"DEMO-A1", true, 18.5, 100, 0, L"DEMO-A1 - Stp: 18.50 (100)"},
        {L"DEMO-A1", false, 0.85, 300, 0, L"DEMO-A1 - Lmt: 0.850 (300)"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(chartwindow::OrderLineLabel(r.account, r.stop, r.price, r.qty, r.executed), r.text) << r.price;
}

TEST(ChartOrderLine, DropPrices)
{
    struct Row {
        double old, v, tick, price;
    } rows[] = {
        {25.40, 25.456, 0, 25.46},   // two decimals at 1 or more
        {0.85, 0.8237, 0, 0.824},    // three below
        {0.85, 1.0049, 0, 1.0},      // v at 1 or more: two
        {17.90, -0.3, 0, 0.001},     // below the zero line
        {1.0942, 1.09437, 0.0001, 1.0944}, // a forex pair's tick
        {4500.0, 4500.37, 0.25, 4500.25},  // a future's
        {1.0942, -0.2, 0.0001, 0.0001},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(chartwindow::DropPrice(r.old, r.v, r.tick), r.price) << r.v;
    EXPECT_EQ(chartwindow::OrderLineTick(nullptr, L"EUR/USD", 'X'), 0.0001);
    EXPECT_EQ(chartwindow::OrderLineTick(nullptr, L"USD/JPY", 'X'), 0.01);
    EXPECT_EQ(chartwindow::OrderLineTick(nullptr, L"GLDX", 'E'), 0.0);
}

// The question shows the prices a drop would send, to the digit.
TEST(ChartOrderLine, ChangeQuestions)
{
    struct Row {
        double old, price, tick;
        const wchar_t* text;
    } rows[] = {
        {17.90, 17.96, 0, L"from 17.90 to 17.96?"},
        {0.85, 0.824, 0, L"from 0.850 to 0.824?"},
        {1.0942, 1.0944, 0.0001, L"from 1.0942 to 1.0944?"},
        {4500.0, 4500.25, 0.25, L"from 4500.00 to 4500.25?"},
        {0.9, 1.25, 0, L"from 0.900 to 1.25?"},
    };
    for (const Row& r : rows) {
        const CString question = chartwindow::OrderChangeQuestion(r.old, r.price, r.tick);
        EXPECT_EQ(question, CString(L"Are you sure you want to change the order price ") + r.text) << r.price;
        // What the box shows is what goes out.
        EXPECT_EQ(chartwindow::DropPrice(r.old, r.price, r.tick), r.price) << r.price;
    }
}

TEST(ChartExecutions, BarTimesFollowTheLiveBarsRule)
{
    struct Row {
        const char* trade;
        int period;
        bool halfHour;
        const char* bar;
    } rows[] = {
        {"20250110101327", 5, false, "20250110101000"},
        {"20250110101327", 60, false, "20250110100000"},
        {"20250110094512", 60, true, "20250110093000"},
        {"20250110094512", 60, false, "20250110090000"},
        {"20250110094512", 1, false, "20250110094500"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(chartwindow::ExecutionBarTime(r.trade, r.period, r.halfHour), DateTimeStringToTime(r.bar))
            << r.trade << " " << r.period;
    EXPECT_EQ(chartwindow::ExecutionBarTime("202501101013", 5, false), 0) << "too short to read";
}

// The bar dates worked out for many executions at once are those of the
// live bar's rule and the view's local date, minute by minute, on a plain
// day and on both clock-change days (those take the calendar road).
TEST(ChartExecutions, BarDatesOfARunMatchTheLiveBarsRule)
{
    const char* oldZone = std::getenv("TZ");
    const std::string saved = oldZone != nullptr ? oldZone : "";
    ::setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    ::tzset();
    const auto expect = [](chartwindow::ExecutionBars& bars, const char* day, int minute, int period, bool halfHour) {
        char text[16];
        std::snprintf(text, sizeof text, "%s%02d%02d42", day, minute / 60, minute % 60);
        const __time64_t bar = chartwindow::ExecutionBarTime(text, period, halfHour);
        const double expected = bar == 0 ? 0 : CChartView::TimeToJDate(bar);
        ASSERT_EQ(bars.BarJDate(text), expected) << text << " period " << period << " " << halfHour;
    };
    const char* const days[] = {"20250110", "20250309", "20251102"};
    for (const char* day : days) {
        for (const auto& [period, halfHour] : {std::pair{1, false}, {5, false}, {15, false}, {60, false}, {60, true}}) {
            chartwindow::ExecutionBars bars(period, halfHour);
            for (int minute = 0; minute < 24 * 60; minute += 7)
                expect(bars, day, minute, period, halfHour);
        }
    }
    // The days in turn in one run, and an hour past the day's last on the
    // day just read.
    chartwindow::ExecutionBars mixed(5, false);
    for (int minute = 0; minute < 24 * 60; minute += 53) {
        for (const char* day : days)
            expect(mixed, day, minute, 5, false);
        expect(mixed, days[minute % 3], 24 * 60 + minute % 60, 5, false);
    }
    chartwindow::ExecutionBars bars(5, false);
    for (const char* odd : {"202501101013", "2025011010x327", "20250431101327", "20251310101327", "19690110101327"}) {
        const __time64_t bar = chartwindow::ExecutionBarTime(odd, 5, false);
        EXPECT_EQ(bars.BarJDate(odd), bar == 0 ? 0 : CChartView::TimeToJDate(bar)) << odd;
    }
    if (oldZone != nullptr)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// The days a run works out are kept for the next run while the zone stays:
// a day that is plain in one zone and a clock-change day in the next (its
// skipped hour the calendar moves) is worked out again when the zone
// changes, and back again. The day is one no other case reads: it is first
// worked out here, in the zone where it is plain.
TEST(ChartExecutions, ADayKeptForTheNextRunIsWorkedOutAgainInAnotherZone)
{
    const char* oldZone = std::getenv("TZ");
    const std::string saved = oldZone != nullptr ? oldZone : "";
    const char* const skipped = "20260308021542";
    const auto barIn = [&](const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        const __time64_t bar = chartwindow::ExecutionBarTime(skipped, 5, false);
        const double expected = bar == 0 ? 0 : CChartView::TimeToJDate(bar);
        // Twice: a run that works the day out, and one that finds it kept.
        for (int run = 0; run < 2; ++run) {
            chartwindow::ExecutionBars bars(5, false);
            EXPECT_EQ(bars.BarJDate(skipped), expected) << zone << " run " << run;
        }
        return expected;
    };
    const double plain = barIn("UTC0");
    const double changing = barIn("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_NE(plain, changing) << "02:15 is not on the clock where it moves to 03:00";
    EXPECT_EQ(barIn("UTC0"), plain);
    if (oldZone != nullptr)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// A character other than a digit at any of the twelve places read as
// digits (the bytes either side of '0' and '9' among them, and bytes above
// 127) sends the time the calendar road; the seconds' two are not read.
TEST(ChartExecutions, ABarDateReadsOnlyDigitsForItsTwelvePlaces)
{
    chartwindow::ExecutionBars bars(5, false);
    const std::string plain = "20250110101327";
    for (size_t at = 0; at < 14; ++at) {
        for (const char odd : {'/', ':', '?', ' ', 'A', '\x80', '\xB3', '\xF9'}) {
            std::string text = plain;
            text[at] = odd;
            const __time64_t bar = chartwindow::ExecutionBarTime(text.c_str(), 5, false);
            EXPECT_EQ(bars.BarJDate(text.c_str()), bar == 0 ? 0 : CChartView::TimeToJDate(bar))
                << "at " << at << " " << static_cast<int>(static_cast<unsigned char>(odd));
        }
    }
    EXPECT_EQ(bars.BarJDate(plain.c_str()), CChartView::TimeToJDate(chartwindow::ExecutionBarTime(plain.c_str(), 5, false)));
}

// The marker's texts carry the digits to_chars gives "%.2f" in every case:
// ties and near-ties of the half cent, negative values rounding to zero,
// large and non-finite values; Format's where the decimal point is not '.'.
TEST(ChartExecutions, MarkerTextsHaveTheCorrectlyRoundedPrice)
{
    const auto expected = [](int quantity, double value) {
        char digits[400];
        const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
        return std::to_string(quantity) + " @ " + std::string(digits, end);
    };
    std::vector<double> values = {0, -0.0, 0.005, 0.015, 0.125, 0.375, 1.005, 2.675, 17.9, 30.1, -0.001, -0.005,
        -0.004999, 0.994999, 0.995, 99.995, 1e12 + 0.005, 9.999999999999e12, 1e13, 1e13 + 0.125, 1e300, -1e300,
        std::nextafter(0.125, 1.0), std::nextafter(0.125, 0.0), 5e-324, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (int k = -20000; k <= 20000; ++k)
        values.push_back(k / 1000.0);
    std::mt19937_64 random(129);
    for (int i = 0; i < 20000; ++i)
        values.push_back(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random), i % 50 - 10));
    for (const double value : values) {
        CObjectText name, text;
        chartwindow::ExecutionTexts(true, 42, 100, value, name, text);
        ASSERT_EQ(qel::WideToUtf8(text.GetString()), expected(100, value)) << std::hexfloat << value;
        ASSERT_EQ(name, CString(L"Trade_42"));
    }
    const struct {
        int count, quantity;
        double value;
        const wchar_t *name, *text;
    } cases[] = {{1, 1, 17.9, L"Trade_1", L"1 @ 17.90"}, {2147483647, 2147483647, 12345678.125,
        L"Trade_2147483647", L"2147483647 @ 12345678.12"},
        {-2147483647 - 1, -7, -1.5, L"Trade_-2147483648", L"-7 @ -1.50"}, {0, 0, 0.004, L"Trade_0", L"0 @ 0.00"}};
    for (const auto& c : cases) {
        CObjectText name, text;
        chartwindow::ExecutionTexts(true, c.count, c.quantity, c.value, name, text);
        EXPECT_EQ(name, CString(c.name));
        EXPECT_EQ(text, CString(c.text));
        // A locale whose point is not '.' gets the formatter's own text.
        chartwindow::ExecutionTexts(false, c.count, c.quantity, c.value, name, text);
        CString formatted;
        formatted.Format(_T("%d @ %.2lf"), c.quantity, c.value);
        EXPECT_EQ(text, formatted);
        EXPECT_EQ(name, CString(c.name));
    }
}

TEST(ChartExecutions, SymbolsAreTheSameOnlyWhenEveryCharacterIs)
{
    // Every length around the four- and eight-character words, against
    // a copy, a change at each place and one character more or less.
    const std::string letters = "ABCDEFGHIJKL";
    for (size_t n = 0; n < letters.size(); ++n) {
        const CStringA symbol(letters.substr(0, n).c_str());
        SCOPED_TRACE(symbol.GetString());
        EXPECT_TRUE(chartwindow::SameSymbol(symbol, CStringA(symbol.GetString())));
        for (size_t at = 0; at < n; ++at) {
            std::string changed = letters.substr(0, n);
            changed[at] = 'z';
            EXPECT_FALSE(chartwindow::SameSymbol(symbol, CStringA(changed.c_str()))) << at;
        }
        EXPECT_FALSE(chartwindow::SameSymbol(symbol, CStringA(letters.substr(0, n + 1).c_str())));
        if (n > 0) {
            EXPECT_FALSE(chartwindow::SameSymbol(symbol, CStringA(letters.substr(0, n - 1).c_str())));
        }
    }
}

TEST(ChartExecutions, RecordsAreFoundByHalves)
{
    CSeries series;
    for (int i = 0; i < 9; ++i) {
        ChartRecord record;
        record.jdate = 100 + 2 * i;
        series.records.push_back(record);
    }
    EXPECT_EQ(chartwindow::FindRecordByHalves(&series, 100), 0);
    EXPECT_EQ(chartwindow::FindRecordByHalves(&series, 108), 4);
    EXPECT_EQ(chartwindow::FindRecordByHalves(&series, 116), 8);
    EXPECT_EQ(chartwindow::FindRecordByHalves(&series, 109), -1);
    EXPECT_EQ(chartwindow::FindRecordByHalves(&series, 99), -1);
    EXPECT_EQ(chartwindow::FindRecordByHalves(nullptr, 100), -1);
    // A near record (the last one found) and its neighbours are tried
    // first; a wrong or outside one still finds the record, or none.
    for (int near : {-1, 0, 3, 4, 5, 7, 8, 9, 1000}) {
        SCOPED_TRACE(near);
        EXPECT_EQ(chartwindow::FindRecordByHalves(&series, 108, near), 4);
        EXPECT_EQ(chartwindow::FindRecordByHalves(&series, 116, near), 8);
        EXPECT_EQ(chartwindow::FindRecordByHalves(&series, 109, near), -1);
    }
}

} // namespace
