// The object bases: anchors kept as pixels, records and dates; the hit
// tests; the value box base.
#include "StudyTestSupport.h"

#include "FrontEnd/Manager/chartengine/objects/TwoPointStudy.h"

#include <cfloat>

namespace {

using qel::chart::kNullValue;

// The study is set up in pixels between two bars, and MoveAnchor(true) rounds each end to its
// nearest record before recIndex1 and jDate1 are derived. Position 6 of the visible range with 20
// records before it gives index 26, and the date is the one at that index.
TEST_F(StudyTest, MoveAnchorSnapsAnAnchorBetweenBarsOntoARecord)
{
    auto s = Add(2, 0, 0, 0, 0);
    const int bar = static_cast<int>(Price()->RecordToX(6));
    s->x1 = bar + static_cast<int>(Spacing() / 3);
    s->x2 = static_cast<int>(Price()->RecordToX(12)) - 2;
    s->y1 = s->y2 = 150;
    s->MoveAnchor(true);
    EXPECT_EQ(s->x1, bar);
    EXPECT_EQ(s->x2, static_cast<int>(Price()->RecordToX(12)));
    EXPECT_DOUBLE_EQ(s->recIndex1, 6 + 20);
    EXPECT_EQ(s->jDate1, chart.GetJDate(CString(), 26, false));
}

TEST_F(StudyTest, StoreAnchorDatesTakesDatesOnlyForARestoredStudyOnRecords)
{
    auto s = Add(2, 0, 150, 300, 150);
    s->jDate1 = s->jDate2 = CCOL::kUnsetDate;
    s->StoreAnchorDates(false);
    EXPECT_EQ(s->jDate1, CCOL::kUnsetDate) << "x1 0 keeps the dates unset";
    // Passing true forces the dates to be taken even with x1 at 0, which the unforced call just
    // above declined.
    s->StoreAnchorDates(true);
    EXPECT_NE(s->jDate1, CCOL::kUnsetDate);
    EXPECT_NE(s->jDate2, CCOL::kUnsetDate);

    // Right of pixel 60 (the record count): the record positions are what
    // is held against the count, so the dates are taken.
    auto right = Add(2, 400, 150, 500, 150, L"R");
    right->jDate1 = right->jDate2 = CCOL::kUnsetDate;
    right->StoreAnchorDates(false);
    EXPECT_EQ(right->jDate1, chart.GetJDate(CString(), static_cast<int>(Price()->XToRecord(400)) + 21, false));
    // A study that has dates keeps them without force.
    const double kept = right->jDate1;
    // Moving x1 without clearing the dates separates keeping from recomputing: a fresh lookup at
    // 200 would give an earlier date than the one taken at 400.
    right->x1 = 200;
    right->StoreAnchorDates(false);
    EXPECT_EQ(right->jDate1, kept);
}

TEST_F(StudyTest, AfterAScrollTheAnchorsFollowTheirDatesOffTheLeftEdge)
{
    auto s = Add(2, static_cast<int>(Price()->RecordToX(3)), 150, static_cast<int>(Price()->RecordToX(10)), 120);
    s->MoveAnchor(true);
    const int width = s->x2 - s->x1;
    // Anchor 1 sits at position 3 of a range starting at 20, so at 23; with 28 as the first
    // visible record it lands five positions left of the plot. UpdateAnchorPixels has to rebuild x
    // from the stored date, since the old pixel is still on screen.
    chart.m_FirstVisible = 28;
    chart.m_LastVisible = 58;
    chart.Update();
    s->UpdateAnchorPixels();
    EXPECT_LT(s->x1, 0) << "anchor 1 scrolled off to the left";
    EXPECT_NEAR(s->x2 - s->x1, width, 1);
    EXPECT_EQ(s->y1, static_cast<int>(Price()->ValueToY(s->value1)));
}

TEST_F(StudyTest, ACopyHasNoKeyUntilItIsBound)
{
    auto s = Add(2, 100, 150, 200, 120);
    // The copy constructor leaves both the key and the level values behind. The constructor taking
    // a shared_ptr, used below, ends with 101 levels, and SetOwner then gives that object a key
    // different from the source's.
    const CCOL copy(*s);
    EXPECT_TRUE(copy.key.IsEmpty());
    EXPECT_TRUE(copy.levelValues.empty());
    auto shared = std::make_shared<CCOL>(std::shared_ptr<CCOL>(s));
    EXPECT_EQ(shared->levelValues.size(), 101u);
    shared->SetOwner(&chart);
    EXPECT_FALSE(shared->key.IsEmpty());
    EXPECT_NE(shared->key, s->key);
}

TEST_F(StudyTest, HitTestLineTable)
{
    auto s = Add(2, 0, 0, 0, 0);
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        int mx, my;
        bool hit;
    };
    // The reach is under 10 px: the sloped segment is at y 150 for x 200, so 141 hits and 140
    // misses. The point (350, 225) lies exactly on the slope continued past x 300, so its miss
    // shows that the ends count. Vertical segments have no slope and are tried in both directions.
    const Case cases[] = {
        {"9 px above a sloped segment", 100, 100, 300, 200, 200, 141, true},
        {"10 px above", 100, 100, 300, 200, 200, 140, false},
        {"9 px below", 100, 100, 300, 200, 200, 159, true},
        {"beyond the segment's ends", 100, 100, 300, 200, 350, 225, false},
        {"vertical, top to bottom", 200, 100, 200, 300, 205, 250, true},
        {"vertical, bottom to top", 200, 300, 200, 100, 205, 250, true},
        {"vertical, below its end", 200, 100, 200, 300, 205, 320, false},
        {"vertical, far right near its top", 200, 100, 200, 300, 500, 105, false},
        {"horizontal", 100, 200, 300, 200, 150, 209, true},
        {"horizontal, right to left", 300, 200, 100, 200, 150, 195, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseAt(c.mx, c.my);
        EXPECT_EQ(s->HitTestLine(c.x1, c.y1, c.x2, c.y2), c.hit);
    }
}

TEST_F(StudyTest, HitTestBoxWithin15PxOfACorner)
{
    auto s = Add(7, 100, 100, 200, 160);
    struct Case {
        // Both distances must be below 15: 14 and 14 hits, while 15 across misses even at the same
        // height. The point (86, 174) is 14 px from (100, 160), a corner made of x1 and y2, so the
        // corners between the anchors count as well.
        int mx, my;
        bool hit;
    } const cases[] = {{114, 114, true}, {115, 100, false}, {186, 146, true}, {150, 130, false}, {86, 174, true}};
    for (const Case& c : cases) {
        MouseAt(c.mx, c.my);
        EXPECT_EQ(s->HitTestBox(), c.hit) << c.mx << "," << c.my;
    }
    // A study without an owner reports no hit even with the pointer exactly on its first corner.
    CCOL unbound;
    unbound.x1 = 100, unbound.y1 = 100;
    MouseAt(100, 100);
    EXPECT_FALSE(unbound.HitTestBox());
}

TEST(ContrastColour, GreysAndHues)
{
    // Inverting a middle grey gives nearly the same grey, 127 becoming 128, so these go to white
    // or black instead. Farther out plain inversion is enough, as 255 - 200 = 55 shows.
    struct Case {
        COLORREF fill, want;
    } const cases[] = {
        {RGB(127, 127, 127), RGB(255, 255, 255)},
        {RGB(128, 128, 128), RGB(0, 0, 0)},
        {RGB(200, 200, 200), RGB(55, 55, 55)},
        {RGB(255, 0, 0), RGB(0, 254, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetContrastColor(c.fill), c.want) << std::hex << c.fill;
}

// Lets a test dictate the bounds that RefreshBox asks for and count the Draw calls it makes,
// without painting anything.
class CCountingBox : public CCO {
public:
    CRect GetBounds() override { return bounds; }
    void Draw(CDC*) override { ++draws; }
    CRect bounds;
    int draws = 0;
};

TEST_F(StudyTest, ABoxWithoutBoundsIsNotDrawn)
{
    CCountingBox box;
    box.SetOwner(&chart);
    // A rectangle of four -1 values is the mark for no box. RefreshBox must skip Draw for it, and
    // lastRect holds the same mark afterwards.
    box.bounds = CRect(-1, -1, -1, -1);
    box.RefreshBox();
    EXPECT_EQ(box.draws, 0);
    EXPECT_EQ(box.lastRect, CRect(-1, -1, -1, -1));
    box.bounds = CRect(10, 10, 40, 30);
    box.RefreshBox();
    EXPECT_EQ(box.draws, 1);
    EXPECT_EQ(box.lastRect, CRect(10, 10, 40, 30));
}

TEST_F(StudyTest, AbsurdAnchorsAndAnEmptyChartDoNotCrash)
{
    // The coordinates are near the limits of a 32-bit int, so products of two such distances no
    // longer fit. The null value and DBL_MAX put equally extreme input through the value and date
    // conversions.
    auto far = Add(2, 1000000000, -1000000000, 2000000000, 5, L"far");
    far->value1 = kNullValue;
    far->jDate1 = kNullValue;
    far->jDate2 = DBL_MAX;
    Add(7, -1000000000, 1000000000, 1000000000, -5, L"fib");
    Add(5, 1000000000, 1000000000, -1000000000, -1000000000, L"arcs");
    Add(8, 1000000000, 0, -1000000000, 1000000000, L"zones");
    Add(15, 1000000000, 0, 1000000000, 0, L"v");
    for (const auto& s : Price()->lineStudies) {
        s->UpdateAnchorPixels();
        s->MoveAnchor(false);
        s->StoreAnchorDates(true);
    }
    Paint();
    chart.FreePanels(false);
    // This chart has no panels and the study has a null panel, so each call has to cope without a
    // scale, records or a device context.
    CPriceChartCtrl empty;
    auto lonely = CreateLineStudy(2, 0, L"x", nullptr);
    lonely->SetOwner(&empty);
    lonely->MoveAnchor(true);
    lonely->UpdateAnchorPixels();
    lonely->Paint(nullptr);
    SUCCEED();
}

} // namespace
