// The chart control's option setters, visible range setters, panel scales
// and the double click on the scale.
#include "ChartTestSupport.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test starts from thirty daily records, all visible, with price on panel 0 and volume on
// panel 1, so range limits can be checked against the number 30.
class ChartOptionsTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        AddPriceSeries();
        ASSERT_EQ(chart.AddPanel(), 0);
        FeedDaily(30);
        chart.ShowAllRecords();
    }
};

TEST_F(ChartOptionsTest, SettersClampOrKeepOutOfRangeValues)
{
    // Decimals are clamped to 0 through 6, whereas a period code of 50 is ignored and the earlier
    // 4 stays.
    chart.SetDecimals(9);
    EXPECT_EQ(chart.GetDecimals(), 6);
    chart.SetDecimals(-2);
    EXPECT_EQ(chart.GetDecimals(), 0);
    chart.SetPeriodCode(4);
    chart.SetPeriodCode(50);
    EXPECT_EQ(chart.GetPeriodCode(), 4);
    // The getter need not return what was set: 8 comes back as 108, while 80 comes back unchanged.
    chart.SetFontSize(8);
    EXPECT_EQ(chart.GetFontSize(), 108);
    chart.SetFontSize(80);
    EXPECT_EQ(chart.GetFontSize(), 80);
    chart.SetPriceStyleParam(3, 2.5);
    EXPECT_DOUBLE_EQ(chart.GetPriceStyleParam(3), 2.5);
    chart.SetPriceStyleParam(11, 9); // beyond the vector: kept
    EXPECT_DOUBLE_EQ(chart.GetPriceStyleParam(11), 0);
    chart.SetLineUpDown(2);
    EXPECT_EQ(chart.m_LineUpDown, 0);
    chart.SetLineUpDown(1);
    EXPECT_EQ(chart.m_LineUpDown, 1);
    chart.SetInfoPanel(0);
    EXPECT_FALSE(chart.m_ShowValueBox);
    chart.SetPriceStyle(2);
    // The table is filled by the time a paint is done, so the update and paint must come before
    // the check. Going back to style 0 empties it at once.
    chart.Update();
    Paint();
    EXPECT_FALSE(chart.m_XTable.empty());
    chart.SetPriceStyle(0);
    EXPECT_TRUE(chart.m_XTable.empty());
    EXPECT_TRUE(chart.IsChanged());
}

TEST_F(ChartOptionsTest, TheVisibleRangeTakesOnlyRecordsThatExist)
{
    chart.SetFirstVisibleRecord(5, true);
    EXPECT_EQ(chart.GetFirstVisibleRecord(), 5);
    // Records count from 1, so 0 is refused. The first record may not equal the last visible one
    // either; both calls leave 5 in place.
    chart.SetFirstVisibleRecord(0, true);
    EXPECT_EQ(chart.GetFirstVisibleRecord(), 5);
    chart.SetFirstVisibleRecord(chart.GetLastVisibleRecord(), true);
    EXPECT_EQ(chart.GetFirstVisibleRecord(), 5);
    chart.SetLastVisibleRecord(31);
    EXPECT_EQ(chart.GetLastVisibleRecord(), 30);
    chart.SetLastVisibleRecord(20);
    EXPECT_EQ(chart.GetLastVisibleRecord(), 20);
    chart.SetLastVisibleRecord(30);
    EXPECT_EQ(chart.GetLastVisibleRecord(), 30);
}

TEST_F(ChartOptionsTest, LongerIndicatorOutputsLeaveTheRecordCount)
{
    // The indicator is put straight into the panel's list with 50 values against 30 records, and
    // the count must still follow the price data.
    auto* ind = new CIndicator(L"long", chart.m_Panels[0], 54);
    for (int i = 0; i < 50; ++i)
        ind->AddValue(2460000 + i, i, false);
    chart.m_Panels[0]->seriesList.push_back(ind);
    EXPECT_EQ(chart.GetRecordCount(), 30);
}

TEST_F(ChartOptionsTest, PanelScalesAndTheScaleDoubleClick)
{
    // Equal bounds span no range and are refused; the next call names a panel that does not exist
    // and must do nothing.
    chart.SetPanelScale(0, 10, 10);
    EXPECT_EQ(chart.m_Panels[0]->fixedScale, 0);
    chart.SetPanelScale(30, 10, 5);
    chart.SetPanelScale(1, 30, 10);
    EXPECT_NE(chart.m_Panels[1]->fixedScale, 0);
    Paint();
    // The rectangle is read after a paint so that the click below uses the layout just drawn. Five
    // pixels from the right edge lies on the scale, not in the plot.
    const CRect volume = chart.m_Panels[1]->panelRect;
    ::SendMessage(chart.m_hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(chart.m_Width - 5, volume.CenterPoint().y));
    EXPECT_EQ(chart.m_Panels[1]->fixedScale, 0);

    // A panel holding only an RSI keeps its fixed scale.
    const int r = chart.AddPanel(); // the volume moves down, the new panel is above it
    ASSERT_GE(r, 1);
    auto* rsi = new CIndicator(L"rsi", chart.m_Panels[r], 54);
    chart.m_Panels[r]->seriesList.push_back(rsi);
    chart.m_Panels[r]->fixedScale = 1;
    chart.ResetPanelScale(r);
    EXPECT_NE(chart.m_Panels[r]->fixedScale, 0);
}

TEST_F(ChartOptionsTest, TheDebugLogAppendsAndNeverFollowsALink)
{
    // The log is appended to, so a file left by an earlier run has to go before the exact content
    // can be compared.
    const std::string path = qel::ToNativePath(qel::GetLocalAppDataFolder()) + "/PriceChart.log";
    ::unlink(path.c_str());
    chart.WriteDebugLog(L"first");
    chart.WriteDebugLog(L"second");
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[64] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    // Each entry is written with its line break in front, so the file begins with an empty line
    // and has none at its end.
    EXPECT_EQ(std::string(buffer, n), "\nfirst\nsecond");
    const std::string target = path + ".target";
    ::unlink(path.c_str());
    // The target is created empty, so any size above 0 later would show that the log was written
    // through the link.
    std::FILE* t = std::fopen(target.c_str(), "wb");
    std::fclose(t);
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    chart.WriteDebugLog(L"through a link");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    ::unlink(path.c_str());
    ::unlink(target.c_str());
}

} // namespace
