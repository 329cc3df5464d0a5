// A plot point's label: every length of text, kept inside the label (up to
// 15 characters) or in a block of its own, through copies, moves, swaps and
// a series sorted in place.
#include "FrontEnd/Chart/plot/PlotChart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

std::string TextOf(int length)
{
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

void ExpectHolds(const PlotLabel& label, const std::string& text)
{
    EXPECT_EQ(label.GetLength(), static_cast<int>(text.size()));
    EXPECT_EQ(std::strlen(label.GetString()), text.size()) << "the text ends in a zero";
    EXPECT_EQ(label.View(), text);
    EXPECT_TRUE(label == text.c_str());
    EXPECT_EQ(CStringA(label).Std(), text);
    EXPECT_EQ(label.IsEmpty(), text.empty());
}

TEST(PlotLabel, KeepsTextsOfEveryLengthThroughCopiesMovesAndSwaps)
{
    // Around the 15 characters kept inside and each width of the copy.
    for (int length : {0, 1, 2, 3, 4, 7, 8, 12, 14, 15, 16, 17, 40}) {
        SCOPED_TRACE(length);
        const std::string text = TextOf(length);
        PlotLabel label;
        label = CStringA(text.c_str());
        ExpectHolds(label, text);

        PlotLabel copy(label);
        ExpectHolds(copy, text);
        PlotLabel moved(std::move(copy));
        ExpectHolds(moved, text);
        ExpectHolds(copy, "");

        // Over a longer and a shorter text, either way round.
        PlotLabel other;
        other = CStringA(TextOf(30).c_str());
        other = label;
        ExpectHolds(other, text);
        other = CStringA("0930");
        ExpectHolds(other, "0930");
        const PlotLabel& itself = label;
        label = itself; // onto itself
        ExpectHolds(label, text);

        PlotLabel longer;
        longer = CStringA(TextOf(25).c_str());
        swap(label, longer);
        ExpectHolds(label, TextOf(25));
        ExpectHolds(longer, text);
        moved = std::move(label);
        ExpectHolds(moved, TextOf(25));
    }
}

TEST(PlotLabel, ASortedSeriesKeepsEachPointsLabelWithItsPoint)
{
    CPlotChart chart;
    const int series = chart.AddSeries(L"S", PlotKind::Candle, 0);
    const char* labels[] = {"202612171431", "", "a label longer than fifteen", "20261217", "202612171429"};
    const double xs[] = {4, 0, 2, 1, 3};
    for (int i = 0; i < 5; ++i)
        chart.AddCandle(series, xs[i], 1, 2, 0, 1, CStringA(labels[i]));
    chart.SetPointLabel(series, 3, L"a wide label of twenty");
    chart.SortByX(series);
    const char* sorted[] = {"", "a wide label of twenty", "a label longer than fifteen", "202612171429", "202612171431"};
    for (int i = 0; i < 5; ++i) {
        const PlotPoint* p = chart.GetPoint(series, i);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->x, i);
        EXPECT_EQ(p->label, sorted[i]) << i;
        EXPECT_EQ(chart.GetXLabel(series, i), CString(sorted[i])) << i;
    }
}

} // namespace
