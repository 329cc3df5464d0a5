// The chart window's toolkit-free parts and its keys: periods, the live
// bar's starts and trades, bar time texts, the section's settings, the
// chart file's name and the frame's window keys.
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartPeriods.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteItem.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace chartwindow;

namespace {
// Both helpers work on 14-digit date and time texts, year first, so the live bar tests can state
// and compare times in readable form instead of raw seconds.
__time64_t At(const char* text) { return DateTimeStringToTime(text); }
std::string Text(__time64_t t) { return TimeToDateTimeString(t).GetString(); }
} // namespace

TEST(ChartPeriods, RequestsLengthsAndListTexts)
{
    // Minute periods share granularity 3 and carry their minutes as the interval. From 500 up the
    // granularity itself names the unit, so the interval stays 1 and the length counts days: 7 for
    // a week, 30 for a month.
    struct Row {
        int period, granularity, interval, length;
        const wchar_t* list;
    } rows[] = {{1, 3, 1, 1, L"1min"}, {5, 3, 5, 5, L"5min"}, {60, 3, 60, 60, L"Hourly"},
        {500, 5, 1, 1, L"Daily"}, {501, 6, 1, 7, L"Weekly"}, {502, 7, 1, 30, L"Monthly"}};
    for (const Row& r : rows) {
        int g = 0, i = 0;
        PeriodToRequest(r.period, g, i);
        EXPECT_EQ(g, r.granularity) << r.period;
        EXPECT_EQ(i, r.interval) << r.period;
        EXPECT_EQ(PeriodToBarLength(r.period), r.length) << r.period;
        EXPECT_EQ(PeriodListText(r.period), CString(r.list)) << r.period;
    }
    // An intraday period has no daily granularity, and 0 reports that.
    EXPECT_EQ(DailyPeriodToGranularity(60), 0);
    EXPECT_EQ(EditedBarKey(L"GLDX", 5, "20250110093000"), CString(L"GLDX_5_20250110093000"));
}

TEST(ChartPeriods, DigitKeys)
{
    EXPECT_EQ(DigitKeyToPeriod('0'), 60);
    EXPECT_EQ(DigitKeyToPeriod('8'), 15);
    EXPECT_EQ(DigitKeyToPeriod('7'), 10);
    // The argument is a virtual key code, so the keypad digits have codes of their own and must be
    // mapped beside '0' to '9'. A key that is no digit gives 0, which means no period.
    EXPECT_EQ(DigitKeyToPeriod(VK_NUMPAD9), 30);
    EXPECT_EQ(DigitKeyToPeriod('A'), 0);
}

TEST(ChartBarTimes, HhmmTakesTheNewerFullDateOrTheRequestsAndOtherLengthsAreDropped)
{
    // Newest first.
    CStringA a = "1005", b = "202501101000", c = "0959", d = "20250110095", e = "0958";
    // The texts are passed as pointers because they are rewritten in place, and a dropped one is
    // emptied rather than taken out of the array.
    CStringA* texts[] = {&a, &b, &c, &d, &e};
    EXPECT_EQ(NormaliseBarTimes(texts, 5, "20250111"), 1);
    EXPECT_EQ(a, "20250111100500"); // before any full date: the request's date
    EXPECT_EQ(b, "20250110100000");
    EXPECT_EQ(c, "20250110095900"); // after a 12-digit one: its date
    EXPECT_TRUE(d.IsEmpty());       // 11 characters: dropped
    EXPECT_EQ(e, "20250110095800");
}

TEST(ChartLiveBar, StartsOnThePeriodsBoundaries)
{
    // The start is the trade time rounded down to a multiple of the units: 10:07 with 5 minutes
    // gives 10:05 to 10:10. With halfHour set, an hourly bar for 09:31 runs only from 09:30 to
    // 10:00, and later bars are full hours again. A trade exactly on a boundary, such as 10:00,
    // belongs to the bar that starts there.
    struct Row {
        const char* trade;
        int units;
        bool halfHour;
        const char* start;
        const char* end;
    } rows[] = {
        {"20250110100700", 5, false, "20250110100500", "20250110101000"},
        {"20250110093100", 60, true, "20250110093000", "20250110100000"},
        {"20250110100500", 60, true, "20250110100000", "20250110110000"},
        {"20250110093100", 60, false, "20250110090000", "20250110100000"},
        {"20250110100000", 15, false, "20250110100000", "20250110101500"},
    };
    for (const Row& r : rows) {
        CLiveBar bar;
        bar.Start(At(r.trade), r.units, false, r.halfHour);
        EXPECT_EQ(Text(bar.StartTime), r.start) << r.trade << " " << r.units;
        EXPECT_EQ(Text(bar.EndTime), r.end) << r.trade << " " << r.units;
        // The text comes from the rounded start, not from the trade's own time.
        EXPECT_EQ(bar.TimeText, CStringA(r.start));
    }
}

TEST(ChartLiveBar, TradesMoveTheBarAndANegativeSizeAddsNoVolume)
{
    CLiveBar bar;
    CQuoteMsg trade;
    trade.LastPrice = 10;
    trade.LastSize = 100;
    // The second argument true makes this trade begin the bar, so all four prices become 10 and
    // the volume 100. Later trades pass false and only extend it.
    bar.AddTrade(trade, true, false, nullptr, false);
    trade.LastPrice = 12;
    // The price still counts and lifts the high to 12. The 50 in ExtLastSize is ignored while the
    // last argument is false, so the volume goes from 100 straight to 110 with the next trade.
    trade.LastSize = -1;
    trade.ExtLastSize = 50;
    bar.AddTrade(trade, false, false, nullptr, false);
    trade.LastPrice = 9;
    trade.LastSize = 10;
    bar.AddTrade(trade, false, false, nullptr, false);
    EXPECT_DOUBLE_EQ(bar.Open, 10);
    EXPECT_DOUBLE_EQ(bar.High, 12);
    EXPECT_DOUBLE_EQ(bar.Low, 9);
    EXPECT_DOUBLE_EQ(bar.Close, 9);
    EXPECT_EQ(bar.Volume, 110);
    // With the extended-hours trades the other size counts.
    trade.LastSize = -1;
    // ExtLastSize still holds 50 from above, so the volume becomes 110 + 50 = 160.
    bar.AddTrade(trade, false, false, nullptr, true);
    EXPECT_EQ(bar.Volume, 160);
    // Percent mode without a previous close: 0.
    bar.AddTrade(trade, true, true, nullptr, false);
    // The trade still carries the price 9, so the 0 comes from percent mode and not from the
    // message.
    EXPECT_DOUBLE_EQ(bar.Close, 0);
}

TEST(ChartLiveBar, FromTheNewestItem)
{
    CChartItem item;
    item.OpenPrice = 1, item.HighPrice = 3, item.LowPrice = 0.5, item.ClosePrice = 2, item.Volume = 7;
    item.DateTime = "0930";
    CLiveBar bar;
    // The item has only a time of day, so the date in the last argument completes it.
    bar.SetFromChartItem(item, 60, false, false, nullptr, true, "20250110");
    EXPECT_EQ(bar.TimeText, "20250110093000");
    EXPECT_EQ(bar.EndTime - bar.StartTime, 30 * 60); // the half hour
    CQuoteItem quote;
    quote.ClosePrice = 2;
    // In percent mode prices become the change from the quote's close: (3 - 2) / 2 * 100 = 50. The
    // bar now spans a whole day.
    bar.SetFromChartItem(item, 1, true, true, &quote, false, "20250110");
    EXPECT_DOUBLE_EQ(bar.High, 50);
    EXPECT_EQ(bar.EndTime - bar.StartTime, 86400);
}

// Each test gets its own settings file in the temporary directory. The process id in its name
// keeps test processes running at the same time apart.
class ChartKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini = CString(qel::Utf8ToWide((std::filesystem::temp_directory_path() / ("chart-keys-test-" + std::to_string(::getpid()) + ".ini")).string().c_str()));
        // A file left by an earlier run with the same process id would spoil the checks on
        // defaults. Removing a missing file merely fails, so the result is ignored.
        std::remove(qel::WideToUtf8(ini.GetString()).c_str());
    }
    void TearDown() override { std::remove(qel::WideToUtf8(ini.GetString()).c_str()); }
    CString ini;
};

TEST_F(ChartKeys, DefaultsRoundTripAndBlackBackgrounds)
{
    CChartSettings read;
    // No file exists yet, so every value read here is a default.
    read.Load(L"PriceChart-1", ini);
    const CChartSettings defaults;
    EXPECT_EQ(read.Back1, defaults.Back1);
    EXPECT_EQ(read.BarDown, RGB(255, 72, 72));
    EXPECT_TRUE(read.TimeRange);
    EXPECT_EQ(read.RangeStart, CString(L"093000"));
    EXPECT_LT(read.LabelFontSize, 0); // 70 tenths of a point as a font height

    CChartSettings changed = read;
    changed.Axis = RGB(1, 2, 3);
    changed.ScrollNewBar = true;
    changed.FontSize = 30;
    changed.DarvasPct = 2.5;
    changed.RangeEnd = L"150000";
    changed.Save(L"PriceChart-1", ini);
    CChartSettings again;
    again.Load(L"PriceChart-1", ini);
    EXPECT_EQ(again.Axis, RGB(1, 2, 3));
    EXPECT_TRUE(again.ScrollNewBar);
    EXPECT_EQ(again.FontSize, 30);
    EXPECT_DOUBLE_EQ(again.DarvasPct, 2.5);
    EXPECT_EQ(again.RangeEnd, CString(L"150000"));
    EXPECT_EQ(again.LabelFontSize, read.LabelFontSize); // a negative height is kept

    // Black and an empty text both load as RGB(1, 0, 0), so a background never comes back as pure
    // black from either.
    WriteProfileValue(L"PriceChart-1", L"SkinBack1Color", L"0 0 0", ini);
    WriteProfileValue(L"PriceChart-1", L"SkinBack2Color", L"", ini);
    again.Load(L"PriceChart-1", ini);
    EXPECT_EQ(again.Back1, RGB(1, 0, 0));
    EXPECT_EQ(again.Back2, RGB(1, 0, 0));
}

TEST_F(ChartKeys, WindowPlaceAndBars)
{
    // The four numbers are left, top, right and bottom. Here right equals left and bottom equals
    // top, so the empty size is replaced by 700 by 500 while the position is kept.
    WriteProfileValue(L"PriceChart-2", L"WindowPos", L"10 20 10 20", ini);
    WriteProfileValue(L"PriceChart-2", L"ControlBars", L"0,1,1", ini);
    const CChartWindowKeys keys = ReadChartWindowKeys(L"PriceChart-2", ini, true);
    EXPECT_TRUE(keys.TakePlace);
    EXPECT_EQ(keys.Left, 10);
    EXPECT_EQ(keys.Top, 20);
    EXPECT_EQ(keys.Width, 700);
    EXPECT_EQ(keys.Height, 500);
    EXPECT_FALSE(keys.ShowCaption);
    // The template's place goes to the first chart window only.
    WriteProfileValue(L"PriceChart-0", L"WindowPos", L"5 5 305 205", ini);
    EXPECT_TRUE(ReadChartWindowKeys(L"PriceChart-0", ini, false).TakePlace);
    const CChartWindowKeys second = ReadChartWindowKeys(L"PriceChart-0", ini, true);
    // Only the position is refused: the stored size still applies, 305 - 5 = 300 wide.
    EXPECT_FALSE(second.TakePlace);
    EXPECT_EQ(second.Width, 300);
    // A section without keys shows the caption and reports no rectangle.
    const CChartWindowKeys none = ReadChartWindowKeys(L"PriceChart-5", ini, false);
    EXPECT_TRUE(none.ShowCaption);
    EXPECT_FALSE(none.HasRect);
}

TEST(ChartFiles, NamesFromTheSectionAndASafeLayoutName)
{
    EXPECT_TRUE(IsTemplateSection(L"PriceChart-0"));
    // The name also ends in 0, so looking at the last character alone would take it for the
    // template.
    EXPECT_FALSE(IsTemplateSection(L"PriceChart-10"));
    // The layout name replaces the part before the dash and the section's number stays. An empty
    // layout name keeps the whole section name, and the template section ignores the layout.
    EXPECT_EQ(ChartFileName(L"PriceChart-3", L"Desk"), CString(L"Desk-3.scx"));
    EXPECT_EQ(ChartFileName(L"PriceChart-3", L""), CString(L"PriceChart-3.scx"));
    EXPECT_EQ(ChartFileName(L"PriceChart-0", L"Desk"), CString(L"PriceChart-0.scx"));
    // The layout name becomes part of a file name, so separators, ".." and control characters make
    // it fall back to the section name. In the last text the escape ends before y, which is no hex
    // digit.
    for (const wchar_t* unsafe : {L"../x", L"a/b", L"a\\b", L"..", L"x\x01y"})
        EXPECT_EQ(ChartFileName(L"PriceChart-3", unsafe), CString(L"PriceChart-3.scx")) << unsafe;
}
