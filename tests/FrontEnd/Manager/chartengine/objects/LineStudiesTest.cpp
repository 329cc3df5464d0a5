// The line-study vocabulary and the control's placement and copies.
#include "StudyTestSupport.h"

#include "FrontEnd/Manager/chartengine/objects/LineStandard.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciArcs.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciRetracements.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciTimeZones.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyHorizontal.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyVertical.h"

namespace {

// Codes 0 to 14 convert to a name and back, and CreateLineStudy must give an object that agrees
// with both. Anyone adding a type has to keep the two lookups and the factory in step.
TEST(LineStudyTypes, TheTableBothWays)
{
    struct Case {
        int code;
        const wchar_t* name;
        bool built;
    } const cases[] = {
        {0, L"Ellipse", true},
        {1, L"Rectangle", true},
        {2, L"TrendLine", true},
        {3, L"SpeedLines", true},
        {4, L"GannFan", true},
        {5, L"FibonacciArcs", true},
        {6, L"FibonacciFan", true},
        {7, L"FibonacciRetracements", true},
        {8, L"FibonacciTimeZones", true},
        {9, L"TironeLevels", true},
        {10, L"QuadrantLines", true},
        {11, L"RaffRegression", true},
        {12, L"ErrorChannel", true},
        {13, L"Freehand", true},
        {14, L"Horizontal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LineStudyTypeName(c.code), CString(c.name));
        EXPECT_EQ(LineStudyTypeCode(c.name), c.code);
        const auto study = CreateLineStudy(c.code, RGB(1, 2, 3), L"n", nullptr);
        ASSERT_EQ(static_cast<bool>(study), c.built);
        if (study) {
            EXPECT_EQ(study->typeCode, c.code);
            EXPECT_EQ(study->typeName, CString(c.name));
            EXPECT_EQ(study->color, RGB(1, 2, 3));
            EXPECT_EQ(study->name, CString(L"n"));
            EXPECT_EQ(study->jDate1, CCOL::kUnsetDate);
        }
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<CLineStandard>(CreateLineStudy(2, 0, L"", nullptr)));
    // Code 15 can be created although its name is not found by the lookup, so the name table and
    // the factory do not cover the same range.
    EXPECT_TRUE(std::dynamic_pointer_cast<CLineStudyVertical>(CreateLineStudy(15, 0, L"", nullptr)));
    EXPECT_EQ(LineStudyTypeCode(L"Vertical"), -1) << "vertical lines are read from a block of their own";
    // The lookup is case sensitive, and an unknown name gives -1. The factory in turn returns null
    // for -1, so a failed lookup can be passed on and caught there.
    EXPECT_EQ(LineStudyTypeCode(L"trendline"), -1);
    EXPECT_EQ(LineStudyTypeCode(L"Nonsense"), -1);
    EXPECT_FALSE(CreateLineStudy(16, 0, L"", nullptr));
    EXPECT_FALSE(CreateLineStudy(-1, 0, L"", nullptr));
}

TEST_F(StudyTest, APlacementTakesTheColourAndThePanelUnderThePointer)
{
    // Twenty pixels below the top of the second panel, so the study must attach to the panel under
    // the press, not to the price panel.
    const int lowerY = static_cast<int>(chart.m_Panels[1]->top) + 20;
    chart.BeginHorizontalLine(L"H");
    Send(WM_LBUTTONDOWN, 200, lowerY, MK_LBUTTON);
    Send(WM_LBUTTONUP, 200, lowerY);
    auto h = chart.FindLineStudy(L"H");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->panel, chart.m_Panels[1]);
    EXPECT_EQ(h->color, RGB(32, 32, 255));
    EXPECT_TRUE(studyOwner.finished.empty()) << "a study in a lower panel is not copied";

    // Both calls are needed: the colour alone has no effect until remembering is switched on, as
    // the blue of the first study shows for the default.
    chart.SetRememberLineStudy(true);
    chart.SetLineStudyColor(RGB(10, 200, 30));
    chart.BeginVerticalLine(L"V");
    Send(WM_LBUTTONDOWN, 250, 100, MK_LBUTTON);
    Send(WM_LBUTTONUP, 250, 100);
    auto v = chart.FindLineStudy(L"V");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->color, RGB(10, 200, 30));
    EXPECT_EQ(v->panel, chart.m_Panels[0]);
    EXPECT_EQ(v->typeCode, 15);
    EXPECT_EQ(chart.GetLineStudyType(L"V"), 15);
}

TEST_F(StudyTest, TheRememberedColourOutlastsStudiesDrawnWithoutIt)
{
    // The chart window hands the control its colour once and the switch at
    // every change of the settings.
    const auto colourDrawn = [&](const wchar_t* name) {
        // Each drawing needs a name of its own, because the study is looked up by name afterwards.
        // A missing study yields CLR_INVALID, which matches neither expected colour, so the test
        // fails cleanly instead of following a null pointer.
        chart.BeginLineStudy(7, name);
        Send(WM_LBUTTONDOWN, 200, 100, MK_LBUTTON);
        Send(WM_LBUTTONUP, 260, 140);
        const auto study = chart.FindLineStudy(name);
        return study ? study->color : CLR_INVALID;
    };
    // The colour is set once, before the switch goes off. Turning the switch off must only hide
    // it, since nothing sets it again before the second study.
    chart.SetLineStudyColor(RGB(200, 40, 90));
    chart.SetRememberLineStudy(false);
    EXPECT_EQ(colourDrawn(L"Plain"), RGB(32, 32, 255));
    chart.SetRememberLineStudy(true);
    EXPECT_EQ(colourDrawn(L"Kept"), RGB(200, 40, 90));
}

TEST_F(StudyTest, AStudyWhosePanelWentIsNotPlaced)
{
    const int lowerY = static_cast<int>(chart.m_Panels[1]->top) + 20;
    chart.BeginTrendLine(L"T");
    Send(WM_LBUTTONDOWN, 200, lowerY, MK_LBUTTON);
    // After the press the study is pending and tied to the lower panel. Removing that panel has to
    // drop it at once, so that the release below has nothing left to place.
    ASSERT_TRUE(chart.m_pNewLineStudy);
    chart.RemovePanelAt(1);
    EXPECT_FALSE(chart.m_pNewLineStudy);
    Send(WM_LBUTTONUP, 220, lowerY - 10);
    EXPECT_FALSE(chart.FindLineStudy(L"T"));
}

TEST_F(StudyTest, ACopyForALinkedChartKeepsTheStudyAndItsDates)
{
    auto s = Add(7, static_cast<int>(Price()->RecordToX(4)), 120, static_cast<int>(Price()->RecordToX(12)), 200);
    s->MoveAnchor(true);
    // Values that can be told apart from one another, so that a field missed in the copy shows up.
    s->penWidth = 2, s->penStyle = 1, s->layer = -1, s->symbolTag = L"SYM";
    // Marked as still being placed, to show that the copy starts out finished even when its source
    // is not. The flag is cleared again before the study goes through the control.
    s->creating = true;
    const auto copy = CopyLineStudy(s);
    // The copy must be of the same concrete class, not just carry the same type code, because
    // levels and drawing belong to the derived type.
    ASSERT_TRUE(std::dynamic_pointer_cast<CLineStudyFibonacciRetracements>(copy));
    EXPECT_TRUE(copy->key.IsEmpty());
    EXPECT_FALSE(copy->creating);
    for (const auto& l : {s, copy}) {
        EXPECT_EQ(l->name, CString(L"S"));
        EXPECT_EQ(l->typeCode, 7);
    }
    EXPECT_EQ(copy->color, s->color);
    EXPECT_EQ(copy->penWidth, 2);
    EXPECT_EQ(copy->penStyle, 1);
    EXPECT_EQ(copy->layer, -1);
    EXPECT_EQ(copy->symbolTag, CString(L"SYM"));
    EXPECT_EQ(copy->jDate1, s->jDate1);
    EXPECT_EQ(copy->value2, s->value2);

    // Through the control: placed at the same dates and values.
    s->creating = false;
    ASSERT_TRUE(chart.AddLinkedLineStudy(*s));
    // The new study is the last in the panel's list. It gets its own key on being bound, and since
    // this is the same chart, equal dates and values must lead back to equal pixels.
    const auto linked = Price()->lineStudies.back();
    ASSERT_NE(linked, s);
    EXPECT_FALSE(linked->key.IsEmpty());
    EXPECT_NE(linked->key, s->key);
    EXPECT_EQ(linked->x1, s->x1);
    EXPECT_EQ(linked->y2, s->y2);
}

TEST_F(StudyTest, AddTrendLineAnchorsOnRecordsAndValues)
{
    // The arguments are the panel, then a value and a record for each end: 21 at record 25 and 22
    // at record 35. With 20 records before the visible range, record 25 is position 5.
    chart.AddTrendLine(0, 21, 25, 22, 35, L"TL");
    auto line = chart.FindLineStudy(L"TL");
    ASSERT_TRUE(std::dynamic_pointer_cast<CLineStandard>(line));
    EXPECT_EQ(line->jDate1, chart.GetJDate(CString(), 25, false));
    EXPECT_EQ(line->x1, static_cast<int>(Price()->RecordToX(5)));
    EXPECT_EQ(line->y2, static_cast<int>(Price()->ValueToY(22)));
    // The chart still points to the line as its newest study after the call, although no mouse
    // placement took place.
    EXPECT_EQ(chart.m_pNewLineStudy, line);
}

} // namespace
