// Bands and channels, the MACD and its histogram: their lines, leads,
// titles and colours; and a chart that shows Bollinger bands, a MACD and an
// RSI as it draws them.
#include "IndicatorTestSupport.h"

#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <memory>

namespace {

bool AllNull(const std::vector<double>& v, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        if (v[i] != kNullValue)
            return false;
    }
    return true;
}

TEST_F(IndicatorTest, BollingerBandsWithTheDefaults)
{
    Feed(Walk(20));
    Add(42, L"B", L"SYM.close", {0, 14, 0, 0}, {0, 0, 2});
    Recalculate();
    const std::vector<double> mid = Values(L"B"), top = Values(L"B Top"), bottom = Values(L"B Bottom");
    ASSERT_EQ(mid.size(), 20u);
    ASSERT_EQ(top.size(), 20u);
    ASSERT_EQ(bottom.size(), 20u);
    EXPECT_TRUE(AllNull(mid, 0, 14) && AllNull(top, 0, 14) && AllNull(bottom, 0, 14));
    const std::vector<double> c = Values(L"SYM.close");
    double mean = 0;
    for (int i = 1; i <= 14; ++i)
        mean += c[static_cast<size_t>(i)] / 14;
    double squares = 0;
    for (int i = 1; i <= 14; ++i)
        squares += (c[static_cast<size_t>(i)] - mean) * (c[static_cast<size_t>(i)] - mean);
    const double d = std::sqrt(squares / 14);
    EXPECT_NEAR(mid[14], mean, 1e-12);
    EXPECT_NEAR(top[14], mean + 2 * d, 1e-12);
    EXPECT_NEAR(bottom[14], mean - 2 * d, 1e-12);
    EXPECT_EQ(chart.FindSeriesByName(L"B Top")->ownerName, L"B");
    EXPECT_EQ(chart.FindSeriesByName(L"B Top")->seriesType, kSeriesLine);

    // Standard Dev 0: the three lines coincide.
    auto* b = dynamic_cast<CIndicatorClass*>(chart.FindIndicator(L"B"));
    b->paramValues[2] = 0;
    Recalculate();
    EXPECT_EQ(Values(L"B Top")[19], Values(L"B")[19]);
    EXPECT_EQ(Values(L"B Bottom")[19], Values(L"B")[19]);
}

TEST_F(IndicatorTest, EnvelopeAndKeltnerChannelLinesAndTitles)
{
    Feed(Walk(40));
    Add(45, L"E", L"SYM.close", {0, 14, 0, 0}, {0, 0, 0, 5});
    Add(0, L"S", L"SYM.close", {0, 14});
    Add(68, L"K", L"SYM", {0, 14, 0, 0}, {0, 0, 1.1});
    Recalculate();
    const std::vector<double> bottom = Values(L"E"), top = Values(L"E Top"), sma = Values(L"S");
    ASSERT_EQ(bottom.size(), 40u);
    EXPECT_TRUE(AllNull(bottom, 0, 28) && AllNull(top, 0, 28));
    for (size_t i = 28; i < 40; ++i) {
        EXPECT_NEAR(top[i], 1.05 * sma[i], 1e-9) << i;
        EXPECT_NEAR(bottom[i], 0.95 * sma[i], 1e-9) << i;
    }
    EXPECT_EQ(chart.FindIndicator(L"E")->title, L"E Bottom");

    const std::vector<double> ktop = Values(L"K"), kbottom = Values(L"K Bottom");
    ASSERT_EQ(ktop.size(), 40u);
    ASSERT_EQ(kbottom.size(), 40u);
    EXPECT_TRUE(AllNull(ktop, 0, 15));
    EXPECT_NE(ktop[15], kNullValue);
    EXPECT_GT(ktop[20], kbottom[20]);
    // The middle line of Keltner: (top + bottom) / 2 is the close's average.
    EXPECT_NEAR((ktop[30] + kbottom[30]) / 2, sma[30], 1e-9);
    EXPECT_EQ(chart.FindIndicator(L"K")->title, L"K Top");
    EXPECT_EQ(chart.FindSeriesByName(L"K Median"), nullptr);
}

TEST_F(IndicatorTest, TheMACDWithTheDefaults)
{
    Feed(Walk(120));
    const int panel = chart.AddPanel();
    CIndicatorClass* m = Add(19, L"M", L"SYM.close", {0, 26, 13, 9, 1}, {}, panel);
    Add(62, L"H", L"SYM", {0, 26, 13, 9}, {}, panel);
    Recalculate();
    const std::vector<double> line = Values(L"M"), signal = Values(L"M Signal"), hist = Values(L"M Histogram");
    ASSERT_EQ(line.size(), 120u);
    ASSERT_EQ(signal.size(), 120u);
    ASSERT_EQ(hist.size(), 120u);
    EXPECT_TRUE(AllNull(line, 0, 26));
    EXPECT_NE(line[26], kNullValue);
    EXPECT_TRUE(AllNull(signal, 0, 59));
    EXPECT_NE(signal[59], kNullValue);
    EXPECT_TRUE(AllNull(hist, 0, 40));
    EXPECT_NE(hist[40], kNullValue);
    EXPECT_EQ(m->title, L"MACD");
    EXPECT_EQ(chart.FindSeriesByName(L"M")->lineColor, 0x55CF7Fu);
    EXPECT_EQ(chart.FindSeriesByName(L"M Histogram")->lineColor, 0x1D5EBFu);
    EXPECT_EQ(chart.FindSeriesByName(L"M Signal")->lineColor, 0xCF5F55u);
    EXPECT_EQ(chart.FindSeriesByName(L"M Histogram")->seriesType, kSeriesVolume);
    EXPECT_EQ(chart.FindSeriesByName(L"M Signal")->seriesType, kSeriesLine);
    EXPECT_TRUE(m->HasColor2 && m->HasColor3);
    EXPECT_EQ(m->extraColorLabel1, L"Histogram Color");
    EXPECT_EQ(m->extraColorLabel2, L"Signal Color");
    for (size_t i = 59; i < 120; ++i)
        EXPECT_NEAR(hist[i], line[i] - signal[i], 1e-12) << i;
    // The histogram class equals the MACD's histogram on the close with
    // exponential averages.
    const std::vector<double> own = Values(L"H");
    ASSERT_EQ(own.size(), 120u);
    EXPECT_TRUE(AllNull(own, 0, 40));
    for (size_t i = 40; i < 120; ++i)
        EXPECT_NEAR(own[i], hist[i], 1e-9) << i;

    // New colours from the dialog.
    m->lineColor = RGB(1, 2, 3);
    m->extraColor1 = RGB(4, 5, 6);
    m->extraColor2 = RGB(7, 8, 9);
    m->ApplyOutputColors();
    EXPECT_EQ(chart.FindSeriesByName(L"M")->lineColor, RGB(1, 2, 3));
    EXPECT_EQ(chart.FindSeriesByName(L"M Histogram")->lineColor, RGB(4, 5, 6));
    EXPECT_EQ(chart.FindSeriesByName(L"M Signal")->lineColor, RGB(7, 8, 9));

    // Long 700 becomes 500 without a message (and 500 records are more
    // than the chart has: the lines are null).
    m->paramKindList[1] = 700;
    Recalculate();
    EXPECT_EQ(m->paramKindList[1], 500);
    EXPECT_TRUE(owner.errors.empty());
    EXPECT_TRUE(AllNull(Values(L"M"), 0, 120));
}

TEST_F(IndicatorTest, TheMACDOfTheOpenHasItsHistogramFromTheClose)
{
    Feed(Walk(120));
    // Opens that are not the closes moved by a constant.
    for (ChartRecord& r : chart.FindSeriesByName(L"SYM.open")->records)
        r.value *= 1.1;
    int panel = chart.AddPanel();
    if (panel == 0)
        panel = chart.AddPanel();
    Add(19, L"M", L"SYM.open", {0, 26, 13, 9, 0}, {}, panel);
    Add(19, L"C", L"SYM.close", {0, 26, 13, 9, 1}, {}, chart.AddPanel());
    Add(62, L"H", L"SYM", {0, 26, 13, 9}, {}, chart.AddPanel());
    Recalculate();
    EXPECT_TRUE(owner.errors.empty()) << Text(owner.errors);
    chart.Update();
    const qel::gui::CWindowImage image = Paint();
    ASSERT_FALSE(image.IsNull());
    image.SavePng(qel::Utf8ToWide(PngNextToTests("indicators-macd-of-the-open.png").c_str()));
    const CChartPanel* macd = chart.m_Panels[static_cast<size_t>(panel)];
    const CRect macdRect(0, static_cast<int>(macd->top), chart.m_Width - chart.m_ScaleWidth, static_cast<int>(macd->bottom));
    EXPECT_GT(image.CountPixels(macdRect, 0x1D5EBF), 20); // histogram bars
    EXPECT_GT(image.CountPixels(macdRect, 0x55CF7F), 20); // the line
    // The simple averages of the opens draw the lines; the histogram is the
    // close's, with exponential averages, whatever the Source and MA Type.
    const std::vector<double> line = Values(L"M"), hist = Values(L"M Histogram");
    ASSERT_EQ(hist.size(), 120u);
    EXPECT_NE(Values(L"C")[100], line[100]);
    EXPECT_EQ(hist, Values(L"C Histogram"));
    EXPECT_EQ(hist, Values(L"H"));
    EXPECT_TRUE(AllNull(hist, 0, 40));
    EXPECT_NE(hist[40], kNullValue);

    // A live edit of the newest close moves the histogram of the MACD of
    // the open towards what a full calculation gives (over its window of
    // the newest records), not its lines.
    const double lineBefore = line.back();
    EditNewestClose(Values(L"SYM.close").back() + 2);
    Recalculate();
    EXPECT_EQ(Values(L"M").back(), lineBefore);
    const double liveHist = Values(L"M Histogram").back();
    Recalculate();
    EXPECT_EQ(Values(L"M").back(), lineBefore);
    const double fullHist = Values(L"M Histogram").back();
    EXPECT_EQ(fullHist, Values(L"H").back());
    EXPECT_LT(std::fabs(liveHist - fullHist), std::fabs(hist.back() - fullHist));
}

// The library's columns of the newest `records` bars of SYM (open, high,
// low and close, as a window of the chart hands them).
struct NewestBars {
    CRecordset set;
    CNavigator cursor;
    NewestBars(const CPriceChartCtrl& chart, int records)
    {
        for (const auto& [member, field] : {std::pair{L"SYM.open", L"Open"}, {L"SYM.high", L"High"},
                 {L"SYM.low", L"Low"}, {L"SYM.close", L"Close"}}) {
            const std::vector<ChartRecord>& v = chart.FindSeriesByName(member)->records;
            const size_t from = v.size() - static_cast<size_t>(records);
            set.AddField(
                std::make_unique<CField>(records, field, [&](int r) { return v[from + static_cast<size_t>(r)].value; }));
        }
        cursor.SetRecordset(&set);
    }
    double Histogram()
    {
        auto h = COscillator().MACDHistogram(cursor, set, 9, 26, 13, L"x");
        return h->GetValue(L"x", cursor.GetRecordCount());
    }
};

// A live edit of the newest bar writes the histogram from the newest
// 3 x (26 + 9 + 1) = 108 bars through the library's histogram, and the MACD
// and signal lines of a Source other than the exponential close's from its
// newest 2 x (26 + 9) + 2 = 72 records.
TEST_F(IndicatorTest, TheMACDsLiveEditTakesEachLineFromItsOwnWindow)
{
    struct Case {
        int code;
        const wchar_t* source;
        std::vector<int> ints;
        const wchar_t* histogram;
        const wchar_t* line; // the MACD line's field, null for the histogram alone
    };
    const Case cases[] = {
        {19, L"SYM.open", {0, 26, 13, 9, 1}, L"I Histogram", L"Open"},
        {19, L"SYM.close", {0, 26, 13, 9, 0}, L"I Histogram", L"Close"},
        {62, L"SYM", {0, 26, 13, 9}, L"I", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(CStringA(k.source).GetString());
        SCOPED_TRACE(k.code);
        CIndicatorClass* ind = AddCalculated(k.code, k.source, k.ints, {}, 150);
        ASSERT_EQ(ind->GetCount(), 150);
        EditNewestClose(Values(L"SYM.close").back() + 2);
        Recalculate();
        NewestBars wide(chart, 108), narrow(chart, 72);
        const double live = Values(k.histogram).back();
        EXPECT_NEAR(live, wide.Histogram(), 1e-12);
        EXPECT_GT(std::fabs(live - narrow.Histogram()), 1e-9) << "the two windows give other values";
        if (k.line != nullptr) {
            auto lines = COscillator().MACD(narrow.cursor, *narrow.set.FindField(k.line), 9, 26, 13, k.ints[4], L"x");
            EXPECT_NEAR(Values(L"I").back(), lines->GetValue(L"x", 72), 1e-12);
            EXPECT_NEAR(Values(L"I Signal").back(), lines->GetValue(L"xSignal", 72), 1e-12);
        }
    }
}

TEST_F(IndicatorTest, TheMACDReadsTheBarsOfItsSourcesSymbol)
{
    Feed(Walk(60));
    // Another indicator's series as the Source: its symbol is the whole
    // name, whose ".open" is missing.
    Add(0, L"A", L"SYM.close", {0, 5});
    CIndicatorClass* m = Add(19, L"M", L"A", {0, 26, 13, 9, 1});
    Recalculate();
    EXPECT_EQ(owner.errors, (std::vector<CString>{L"Invalid source field A.open for indicator M",
                                L"Missing source field A.open for indicator M"}));
    EXPECT_EQ(m->GetCount(), 0);
    owner.errors.clear();
    // A symbol without its close.
    chart.RemoveSeries(L"SYM.close");
    m->paramTexts[0] = L"SYM.open";
    Recalculate();
    ASSERT_FALSE(owner.errors.empty());
    EXPECT_EQ(owner.errors.back(), L"Missing source field SYM.close for indicator M");
    EXPECT_EQ(m->GetCount(), 0);
}

// The exponential lines of the close read no other member of the symbol,
// yet one missing ends the calculation as for any other Source.
TEST_F(IndicatorTest, TheMACDOfTheCloseEndsWithoutTheSymbolsOtherBars)
{
    Feed(Walk(60));
    chart.RemoveSeries(L"SYM.low");
    CIndicatorClass* m = Add(19, L"M", L"SYM.close", {0, 26, 13, 9, 1});
    Recalculate();
    EXPECT_EQ(owner.errors, (std::vector<CString>{L"Invalid source field SYM.low for indicator M",
                                L"Missing source field SYM.low for indicator M"}));
    EXPECT_EQ(m->GetCount(), 0);
    EXPECT_EQ(chart.FindSeriesByName(L"M Histogram"), nullptr);
}

TEST_F(IndicatorTest, AChartWithBollingerMACDAndRSIShowsWhatItDraws)
{
    Feed(Walk(90));
    Add(42, L"BB", L"SYM.close", {0, 14, 0, 0}, {0, 0, 2});
    // The first new panel takes the volume along and leaves the price panel's index.
    int macdPanel = chart.AddPanel();
    if (macdPanel == 0)
        macdPanel = chart.AddPanel();
    Add(19, L"MACD 1", L"SYM.close", {0, 26, 13, 9, 1}, {}, macdPanel);
    const int rsiPanel = chart.AddPanel();
    Add(54, L"RSI 1", L"SYM.close", {0, 14}, {}, rsiPanel);
    Recalculate();
    chart.Update();
    ASSERT_TRUE(owner.errors.empty()) << Text(owner.errors);
    qel::gui::CWindowImage image = Paint();
    // The first paint fixes the RSI panel at 0..100; the second shows it.
    image = Paint();
    ASSERT_FALSE(image.IsNull());
    image.SavePng(qel::Utf8ToWide(PngNextToTests("indicators-bollinger-macd-rsi.png").c_str()));

    const CChartPanel* rsi = chart.m_Panels[static_cast<size_t>(rsiPanel)];
    EXPECT_EQ(rsi->maxValue, 100);
    EXPECT_EQ(rsi->minValue, 0);
    const CSeries* rsiSeries = chart.FindSeriesByName(L"RSI 1");
    const COLORREF guide = ToneTowardGray(rsiSeries->lineColor, 0.75);
    for (double level : {70.0, 30.0}) {
        const int y = static_cast<int>(rsiSeries->ValueToY(level));
        const CRect row(0, y, chart.m_Width - chart.m_ScaleWidth, y + 1);
        EXPECT_GT(image.CountPixels(row, guide), (chart.m_Width - chart.m_ScaleWidth) / 2) << level;
    }
    const CChartPanel* macd = chart.m_Panels[static_cast<size_t>(macdPanel)];
    const CRect macdRect(0, static_cast<int>(macd->top),
        chart.m_Width - chart.m_ScaleWidth, static_cast<int>(macd->bottom));
    EXPECT_GT(image.CountPixels(macdRect, 0x1D5EBF), 20); // histogram bars
    EXPECT_GT(image.CountPixels(macdRect, 0x55CF7F), 20); // the line
    const CChartPanel* price = chart.m_Panels[0];
    const CRect priceRect(0, static_cast<int>(price->top),
        chart.m_Width - chart.m_ScaleWidth, static_cast<int>(price->bottom));
    EXPECT_GT(image.CountPixels(priceRect, chart.FindSeriesByName(L"BB")->lineColor), 20);
}

} // namespace
