// The control's operations on objects by type and name: colour,
// selectable, text, layer, pen, position and selection.
#include "StudyTestSupport.h"

namespace {

// An object is found by type code and name together. 604 reaches the line studies; a wrong code or
// an unknown name gives a neutral value, such as 0, and no error.
TEST_F(StudyTest, PropertiesOfALineStudyByTypeAndName)
{
    Add(14, 0, 150, 0, 150, L"H");
    // With this on, colouring an existing study also sets the chart's colour for the next one.
    chart.SetRememberLineStudy(true);
    chart.SetObjectColor(604, L"H", RGB(1, 2, 3));
    EXPECT_EQ(chart.GetObjectColor(604, L"H"), RGB(1, 2, 3));
    EXPECT_EQ(chart.GetLineStudyColor(), RGB(1, 2, 3)) << "remembered for the next study";
    EXPECT_EQ(chart.GetObjectColor(505, L"H"), 0u) << "another type's list";
    EXPECT_EQ(chart.GetObjectColor(604, L"none"), 0u);

    chart.SetObjectSelectable(604, L"H", false);
    EXPECT_FALSE(chart.GetObjectSelectable(604, L"H"));
    chart.SetObjectZOrder(604, L"H", -1);
    EXPECT_EQ(chart.GetObjectZOrder(604, L"H"), -1);
    EXPECT_EQ(chart.GetObjectZOrder(604, L"none"), 0);
    chart.SetLineStyle(604, L"H", 2);
    chart.SetLineWidth(604, L"H", 3);
    EXPECT_EQ(chart.GetLineStyle(604, L"H"), 2);
    EXPECT_EQ(chart.GetLineWidth(604, L"H"), 3);
    EXPECT_EQ(chart.GetLineWidth(505, L"H"), 0);

    chart.SetObjectPosition(604, L"H", 25, 21.5, 35, 21.5);
    const auto at = chart.GetObjectPosition(604, L"H");
    EXPECT_EQ(at.startRecord, 25);
    EXPECT_NEAR(at.startValue, 21.5, 0.05);
    // Moving a study by record also renews its stored date, which must match that of record 25.
    EXPECT_EQ(chart.FindLineStudy(L"H")->jDate1, chart.GetJDate(CString(), 25, false));
    const auto none = chart.GetObjectPosition(604, L"none");
    // An object that is not found is reported with this number in the position fields. Callers
    // must test for it before using the result.
    EXPECT_EQ(none.startRecord, -987654321);
    EXPECT_EQ(none.endValue, -987654321);

    EXPECT_FALSE(chart.IsObjectSelected(L"H"));
    chart.FindLineStudy(L"H")->selected = true;
    EXPECT_TRUE(chart.IsObjectSelected(L"H"));
    EXPECT_FALSE(chart.IsObjectSelected(L"SYM.close"));
}

TEST_F(StudyTest, MarkersAndTextsByTypeAndName)
{
    chart.AddSymbolObject(0, 21, 25, 1, L"Trade_1", L"100 @ 21.00");
    EXPECT_EQ(chart.GetObjectText(1, L"Trade_1"), CString(L"100 @ 21.00"));
    // Marker kinds 1 and 2 and the type 505 lead to the same markers: the text set through 505
    // belongs to a marker placed as kind 1, and its layer is set below through kind 2.
    chart.SetObjectText(505, L"Trade_1", L"200 @ 21.00");
    EXPECT_EQ(chart.GetObjectText(505, L"Trade_1"), CString(L"200 @ 21.00"));
    EXPECT_TRUE(chart.GetObjectText(604, L"Trade_1").IsEmpty());
    chart.SetObjectZOrder(2, L"Trade_1", -1);
    EXPECT_EQ(chart.GetObjectZOrder(505, L"Trade_1"), -1);
    EXPECT_EQ(chart.GetObjectZOrder(4, L"Trade_1"), 0) << "kind 4 has no layer operations";
    chart.SetObjectPosition(1, L"Trade_1", 30, 22, 30, 22);
    EXPECT_EQ(chart.GetObjectPosition(505, L"Trade_1").startRecord, 30);
    EXPECT_DOUBLE_EQ(chart.GetObjectStartValue(505, L"Trade_1"), 22);

    chart.AddWatermark(0, L"SYM", RGB(40, 40, 40));
    // The name Watermark_1 is given by the chart. Codes 504 and 510 both reach it, so a colour set
    // through one is read back through the other.
    chart.SetObjectColor(504, L"Watermark_1", RGB(9, 9, 9));
    EXPECT_EQ(chart.GetObjectColor(510, L"Watermark_1"), RGB(9, 9, 9));
    chart.SetObjectSelectable(504, L"Watermark_1", true);
    EXPECT_TRUE(chart.GetObjectSelectable(504, L"Watermark_1"));
    chart.SetObjectSelectable(502, L"SYM.volume", false);
    EXPECT_FALSE(chart.GetObjectSelectable(503, L"SYM.volume"));
}

} // namespace
