// The symbol markers: their pictures, places, transparency, hover box and
// reports.
#include "StudyTestSupport.h"

#include "FrontEnd/Manager/chartengine/objects/SymbolObject.h"
#include "Platform/Gui/Dc.h"

#include <cstring>
#include <initializer_list>
#include <thread>
#include <vector>

namespace {

class SymbolTest : public StudyTest {
protected:
    CSymbolObject* Marker(int kind, int record, double value, const wchar_t* name = L"M", const wchar_t* text = L"")
    {
        chart.AddSymbolObject(0, value, record, kind, name, text);
        return dynamic_cast<CSymbolObject*>(Price()->objects.back());
    }
    int X(int record) { return ToPixel(Price()->RecordToX(record - chart.m_FirstVisible)); }
    int Y(double v) { return ToPixel(Price()->ValueToY(v)); }
};

TEST_F(SymbolTest, EachKindSitsOnItsRecordAndValue)
{
    const struct {
        int kind, w, h, dx, dy;
    } cases[] = {{1, 13, 8, -6, 0}, {2, 13, 8, -6, -8}, {3, 11, 12, -5, -8}, {5, 13, 11, -6, -2}, {6, 13, 11, -6, -2},
        {7, 9, 9, -4, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CSymbolObject* m = Marker(c.kind, 30, 21);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->typeCode, c.kind);
        EXPECT_EQ(CSize(m->pictureWidth, m->pictureHeight), CSize(c.w, c.h));
        const CRect r = m->GetBounds();
        EXPECT_EQ(r, CRect(X(30) + c.dx, Y(21) + c.dy, X(30) + c.dx + c.w, Y(21) + c.dy + c.h));
    }
    for (const int kind : {4, 9}) {
        CSymbolObject* m = Marker(kind, 30, 21);
        EXPECT_EQ(m->typeCode, 505);
        EXPECT_EQ(m->imageId, 0);
        EXPECT_EQ(m->pictureWidth, 0);
    }
}

TEST_F(SymbolTest, HiddenBeforeTheFirstVisibleRecordAndOverTheScale)
{
    CSymbolObject* m = Marker(1, 10, 21);
    EXPECT_EQ(m->x1, -1);
    EXPECT_EQ(m->GetBounds(), CRect(-1, -1, -1, -1));
    chart.m_FirstVisible = 5;
    chart.Update();
    EXPECT_NE(m->GetBounds().left, -1) << "scrolled back into view";
    chart.m_ScaleAlignment = 1;
    m->x1 = chart.m_ScaleWidth + 10, m->x2 = m->x1 + 13;
    EXPECT_EQ(m->GetBounds().left, -1) << "its left within the scale + 5";
    m->x1 = chart.m_ScaleWidth + 12, m->x2 = m->x1 + 13;
    EXPECT_EQ(m->GetBounds().left, chart.m_ScaleWidth + 6);
}

TEST_F(SymbolTest, ThePicturesGroundIsTransparent)
{
    CSymbolObject* buy = Marker(1, 30, 21);
    CDC* back = chart.GetMemDC();
    const CRect r = buy->GetBounds();
    CBrush green(RGB(0, 120, 0));
    back->FillRect(&r, &green);
    buy->Draw(back);
    EXPECT_EQ(back->GetPixel(r.left + 6, r.top), RGB(32, 32, 255)) << "the tip on the value's row";
    EXPECT_EQ(back->GetPixel(r.left, r.top + 6), RGB(32, 32, 255)) << "the base";
    EXPECT_EQ(back->GetPixel(r.left, r.top), RGB(0, 120, 0)) << "the white ground shows what is under it";
    EXPECT_EQ(back->GetPixel(r.left + 6, r.top + 7), RGB(0, 120, 0)) << "row 7 is empty";
    CSymbolObject* signal = Marker(7, 35, 21, L"S");
    const CRect s = signal->GetBounds();
    back->FillRect(&s, &green);
    signal->Draw(back);
    EXPECT_EQ(back->GetPixel(s.left + 4, s.top), RGB(0, 0, 0)) << "the outline";
    EXPECT_EQ(back->GetPixel(s.left + 4, s.top + 4), RGB(255, 255, 0));
    EXPECT_EQ(back->GetPixel(s.left, s.top), RGB(0, 120, 0));
    // The exit marker's X runs into its corners: its white ground is what
    // shows through, and the X itself is drawn.
    CSymbolObject* exit = Marker(3, 40, 21, L"E");
    const CRect e = exit->GetBounds();
    back->FillRect(&e, &green);
    exit->Draw(back);
    EXPECT_EQ(back->GetPixel(e.left, e.top), RGB(0, 120, 0)) << "the corner key";
    EXPECT_EQ(back->GetPixel(e.left + 5, e.top + 1), RGB(0, 120, 0)) << "white ground between the arms";
    EXPECT_EQ(back->GetPixel(e.left + 5, e.top + 6), RGB(255, 0, 255)) << "the X's crossing";
    EXPECT_EQ(back->GetPixel(e.left + 1, e.top + 1), RGB(255, 0, 255)) << "an arm";
}

TEST_F(SymbolTest, HoverBoxAndReportsOnlyStrictlyInside)
{
    CSymbolObject* m = Marker(1, 30, 21, L"Trade_1", L"100 @ 21.00");
    const CRect r = m->GetBounds();
    Send(WM_MOUSEMOVE, r.left + 5, r.top + 4);
    EXPECT_TRUE(m->hovering);
    EXPECT_EQ(m->hoverBox->boxRect.TopLeft(), CPoint(r.left + 10, r.top + 21));
    EXPECT_EQ(m->hoverBox->labelText, CString(L"100 @ 21.00"));
    Send(WM_MOUSEMOVE, r.left, r.top + 4); // on the edge
    EXPECT_FALSE(m->hovering);
    m->OnRButtonUp(CPoint(r.left, r.top + 4));
    EXPECT_TRUE(studyOwner.rightClicks.empty());
    m->OnRButtonUp(CPoint(r.left + 5, r.top + 4));
    ASSERT_EQ(studyOwner.rightClicks.size(), 1u);
    EXPECT_EQ(studyOwner.rightClicks[0], std::make_pair(505, CString(L"Trade_1")));
    m->OnLButtonDown(CPoint(r.left + 5, r.top + 4));
    EXPECT_FALSE(m->selected);
    CSymbolObject* silent = Marker(2, 40, 21, L"Quiet");
    const CRect q = silent->GetBounds();
    silent->OnMouseMove(CPoint(q.left + 5, q.top + 4));
    EXPECT_FALSE(silent->hovering) << "no text, no box";
    chart.RemoveObject(505, L"Quiet");
    EXPECT_EQ(chart.GetObjectCount(2), 0);
}

// A press on a marker whose text shows does not drag the chart under it; a
// press beside it does, once the pointer has left the marker.
TEST_F(SymbolTest, APressOnAHoveredMarkerDoesNotScrollTheChart)
{
    chart.SetDragChartAreaToScroll(true);
    CSymbolObject* m = Marker(1, 35, 21, L"Trade_1", L"100 @ 21.00");
    const CRect r = m->GetBounds();
    const auto drag = [&](CPoint from) {
        const int first = chart.m_FirstVisible;
        Send(WM_MOUSEMOVE, from.x, from.y);
        Send(WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        for (int dx = 10; dx <= 120; dx += 10)
            Send(WM_MOUSEMOVE, from.x + dx, from.y, MK_LBUTTON);
        Send(WM_LBUTTONUP, from.x + 120, from.y);
        return chart.m_FirstVisible - first;
    };
    EXPECT_EQ(drag(CPoint(r.left + 5, r.top + 4)), 0) << "pressed on the marker";
    const CPoint beside(r.left + 5, r.top + 60);
    Send(WM_MOUSEMOVE, beside.x, beside.y);
    EXPECT_FALSE(m->hovering);
    EXPECT_LT(drag(beside), 0) << "pressed beside it: the chart follows the pointer";
    // A marker without a text shows no box and leaves the chart to scroll.
    CSymbolObject* quiet = Marker(2, 40, 21, L"Quiet");
    const CRect q = quiet->GetBounds();
    EXPECT_LT(drag(CPoint(q.left + 5, q.top + 4)), 0);
}

// The pointer leaves the chart straight from a marker's hover box: the text
// tool started next still places a note at the next click.
TEST_F(SymbolTest, TheTextToolStartsAfterThePointerLeftTheChartFromAMarker)
{
    CSymbolObject* m = Marker(1, 35, 21, L"Trade_1", L"100 @ 21.00");
    const CRect r = m->GetBounds();
    Send(WM_MOUSEMOVE, r.left + 5, r.top + 4);
    ASSERT_TRUE(m->hovering);
    Send(WM_MOUSELEAVE, 0, 0);
    chart.BeginTextArea(L"Note_1");
    EXPECT_EQ(chart.m_Cursor, 4214);
    Send(WM_LBUTTONDOWN, r.left + 60, r.top + 30, MK_LBUTTON);
    Send(WM_LBUTTONUP, r.left + 60, r.top + 30);
    ASSERT_EQ(Price()->textAreas.size(), 1u);
    EXPECT_EQ(Price()->textAreas[0]->name, CString(L"Note_1"));
    EXPECT_TRUE(Price()->textAreas[0]->editing);
}

// The same with a line tool on a chart of one panel: the pointer comes back
// over the marker's panel and crosses the scale strip; the tool keeps its
// cursor and the press and drag place the line.
TEST_F(SymbolTest, ALineToolKeepsItsModeAfterThePointerLeftTheChartFromAMarker)
{
    CSymbolObject* m = Marker(1, 35, 21, L"Trade_1", L"100 @ 21.00");
    const CRect r = m->GetBounds();
    Send(WM_MOUSEMOVE, r.left + 5, r.top + 4);
    ASSERT_TRUE(m->hovering);
    Send(WM_MOUSELEAVE, 0, 0);
    chart.BeginTrendLine(L"Trend Line");
    const int y = r.top + 30;
    Send(WM_MOUSEMOVE, r.left + 40, y);
    Send(WM_MOUSEMOVE, chart.m_Width - chart.m_ScaleWidth / 2, y);
    EXPECT_EQ(chart.m_Cursor, 4212) << "over the scale strip";
    Send(WM_MOUSEMOVE, r.left + 40, y);
    Send(WM_LBUTTONDOWN, r.left + 40, y, MK_LBUTTON);
    Send(WM_MOUSEMOVE, r.left + 100, y - 20, MK_LBUTTON);
    Send(WM_LBUTTONUP, r.left + 100, y - 20);
    ASSERT_TRUE(chart.FindLineStudy(L"Trend Line"));
    EXPECT_FALSE(chart.FindLineStudy(L"Trend Line")->creating);
    EXPECT_FALSE(chart.IsBusy());
}

TEST_F(SymbolTest, TheKindByCodeAndByTypeTextAgree)
{
    // A marker placed by its kind code takes the kind its type text would
    // give it when placed by that text.
    for (const int kind : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 505}) {
        SCOPED_TRACE(kind);
        const std::wstring_view typeText = SymbolKindText(kind);
        EXPECT_EQ(SymbolKindCode(kind), SymbolKindOf(typeText));
        CSymbolObject* byCode = Marker(kind, 30, 21);
        chart.AddSymbolObjectByText(0, 21, 31, kind, L"T", L"", CString(typeText));
        auto* byText = dynamic_cast<CSymbolObject*>(Price()->objects.back());
        ASSERT_NE(byText, nullptr);
        EXPECT_EQ(byCode->typeCode, byText->typeCode);
        EXPECT_EQ(byCode->kind, byText->kind);
        EXPECT_EQ(byCode->typeName, byText->typeName);
        EXPECT_EQ(byCode->imageId, byText->imageId);
    }
}

TEST_F(SymbolTest, MarkersMayBePlacedAndRemovedOnOtherThreads)
{
    // The kept memory of removed markers is each thread's own: a marker
    // placed on one thread and removed on another, and the thread gone with
    // its kept memory, leaves every marker whole.
    std::vector<CSymbolObject*> made(50, nullptr);
    std::thread([&] {
        for (CSymbolObject*& m : made)
            m = new CSymbolObject(30, 21, 4221, CObjectText(L"Trade_1"), CObjectText(L"100 @ 21.00"), L"Buy Symbol",
                Price());
        delete made.back();
        made.pop_back();
    }).join();
    for (CSymbolObject* m : made) {
        EXPECT_EQ(m->name, L"Trade_1");
        EXPECT_EQ(m->text, L"100 @ 21.00");
        EXPECT_EQ(m->typeCode, 1);
        delete m;
    }
    std::thread([] {
        auto* m = new CSymbolObject(1, 2, 4222, CObjectText(L"N"), CObjectText(L"T"), L"Sell Symbol", nullptr);
        EXPECT_EQ(m->typeCode, 2);
        delete m;
    }).join();
    CSymbolObject* again = Marker(2, 35, 22, L"Trade_2", L"100 @ 22.00");
    EXPECT_EQ(again->name, L"Trade_2");
    EXPECT_EQ(again->typeCode, 2);
}

TEST_F(SymbolTest, AMarkerPlacedWithoutTextsIsHandedBackForThem)
{
    CCO* placed = chart.AddSymbolObject(0, 21, 30, 2);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed, Price()->objects.back());
    EXPECT_TRUE(placed->name.IsEmpty());
    EXPECT_TRUE(placed->text.IsEmpty());
    const CSymbolObject* same = Marker(2, 30, 21);
    EXPECT_EQ(placed->typeCode, same->typeCode);
    EXPECT_EQ(placed->typeName, same->typeName);
    EXPECT_EQ(placed->GetBounds(), Price()->objects.back()->GetBounds());
    const size_t count = Price()->objects.size();
    for (const int panel : {-1, 3, 99}) {
        SCOPED_TRACE(panel);
        EXPECT_EQ(chart.AddSymbolObject(panel, 21, 30, 1), nullptr) << "no panel in use there";
    }
    EXPECT_EQ(Price()->objects.size(), count);
}

TEST_F(SymbolTest, EachMarkerHasAKeyOfItsOwnThatStands)
{
    // Markers placed one by one and in a run, and one whose slot is taken
    // again after a marker was removed: a key each, the same when asked again.
    CSymbolObject* first = Marker(1, 30, 21);
    CCO* placed = nullptr;
    {
        CSymbolRun run(chart, 0);
        placed = run.Place(22, 31, 2);
    }
    ASSERT_NE(placed, nullptr);
    const CString firstKey = first->Key(), placedKey = placed->Key();
    EXPECT_EQ(firstKey.GetLength(), 38);
    EXPECT_EQ(firstKey[0], L'{');
    EXPECT_NE(firstKey, placedKey);
    EXPECT_EQ(first->Key(), firstKey);
    Price()->objects.pop_back();
    delete placed;
    CSymbolObject* again = Marker(2, 32, 23);
    EXPECT_NE(again->Key(), placedKey) << "a kept slot does not keep the key of the marker before";
    EXPECT_NE(again->Key(), firstKey);
}

TEST_F(SymbolTest, ARunPlacesEachMarkerWhereTheMarkerItselfWould)
{
    // The scale and the records' x as a chart may have them when a run
    // opens: each marker then placed again by its own steps.
    const struct {
        const char* what;
        int scaleType, scaleAlignment, priceStyle, firstVisible;
        bool semiLog;
    } cases[] = {{"linear", 2, 2, 0, 20, false}, {"semi-log", 1, 2, 0, 20, true}, {"scale on the left", 2, 1, 0, 20, false},
        {"x table of a price style", 2, 2, 3, 20, false}, {"scrolled", 2, 2, 0, 33, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        chart.RemoveAllSymbolObjects();
        chart.m_ScaleType = c.scaleType;
        chart.m_ScaleAlignment = c.scaleAlignment;
        chart.m_PriceStyle = c.priceStyle;
        chart.m_XTable.assign(40, 0);
        for (size_t i = 0; i < chart.m_XTable.size(); i += 2)
            chart.m_XTable[i] = 40 + 7.5 * static_cast<double>(i);
        chart.m_FirstVisible = c.firstVisible;
        Price()->semiLog = c.semiLog;
        chart.SetChanged(false);
        {
            CSymbolRun run(chart, 0);
            for (const int kind : {1, 2, 3, 4, 5, 6, 7, 9})
                for (const int record : {10, 21, 30, 44, 49, 70})
                    // A value again straight after itself takes the row
                    // the run found for it; zero's two signs each their own.
                    for (const double value : {19.0, 21.25, 21.25, 23.5, 0.0, -0.0, 0.0})
                        ASSERT_NE(run.Place(value, record, kind), nullptr);
            EXPECT_FALSE(chart.IsChanged()) << "marked once, at the run's end";
        }
        EXPECT_TRUE(chart.IsChanged());
        for (CCO* o : Price()->objects) {
            auto* m = dynamic_cast<CSymbolObject*>(o);
            ASSERT_NE(m, nullptr);
            SCOPED_TRACE(testing::Message() << m->kind << " at " << m->recIndex1 << ", " << m->value1);
            const CRect placed(m->x1, m->y1, m->x2, m->y2), box = m->boxRect;
            const CSize picture(m->pictureWidth, m->pictureHeight);
            EXPECT_TRUE(m->shown);
            m->LoadPicture();
            m->UpdatePosition();
            EXPECT_EQ(picture, CSize(m->pictureWidth, m->pictureHeight));
            EXPECT_EQ(placed, CRect(m->x1, m->y1, m->x2, m->y2));
            EXPECT_EQ(box, m->GetBounds());
        }
    }
    chart.SetChanged(false);
    {
        CSymbolRun none(chart, 7);
        EXPECT_EQ(none.Place(21, 30, 1), nullptr);
    }
    EXPECT_FALSE(chart.IsChanged()) << "a run that placed nothing changed nothing";
}

// Markers a run keeps compact in the panel's list (CSymbolRun::PlaceCompact)
// on a chart with no back buffer yet (not painted): each made from its entry
// when the list hands it out.
class CompactMarkerTest : public SymbolTest {
protected:
    void SetUp() override
    {
        SymbolTest::SetUp();
        DropBackBuffer();
    }
    void DropBackBuffer()
    {
        if (chart.m_pOldBitmap != nullptr)
            chart.m_MemDC.SelectObject(chart.m_pOldBitmap);
        chart.m_pOldBitmap = nullptr;
        chart.m_MemDC.DeleteDC();
        // The next paint makes one, as a chart's first does.
        chart.m_BackBufferStale = true;
        ASSERT_EQ(chart.GetMemDC(), nullptr);
    }
    struct Texts {
        int count;
        int quantity;
    };
    // "C<count>" and "<quantity> at <the marker's value>" to 2 decimals.
    static void WriteTexts(CCO& marker, const unsigned char* bytes)
    {
        Texts t{};
        std::memcpy(&t, bytes, sizeof t);
        CString text;
        text.Format(L"C%d", t.count);
        marker.name = text;
        text.Format(L"%d at %.2f", t.quantity, marker.value1);
        marker.text = text;
    }
    void PlaceCompact(std::initializer_list<int> records, int kind = 1, int firstCount = 1)
    {
        CSymbolRun run(chart, 0);
        int count = firstCount;
        for (const int record : records) {
            const double value = 20 + record / 10.0;
            ASSERT_TRUE(run.PlaceCompact(value, record, kind, WriteTexts, Texts{count++, 100}));
        }
    }
    std::vector<CString> Names()
    {
        std::vector<CString> names;
        for (CCO* o : Price()->objects)
            names.push_back(o->name);
        return names;
    }
    static std::vector<CString> Named(std::initializer_list<const wchar_t*> names)
    {
        return std::vector<CString>(names.begin(), names.end());
    }
    size_t Compact() const { return chart.m_Panels[0]->objects.CompactCount(); }
};

// Everything a reader of a marker sees, the same for one placed at once and
// one made from its compact entry.
void ExpectSameMarker(const CSymbolObject& made, const CSymbolObject& placed)
{
    EXPECT_EQ(made.imageId, placed.imageId);
    EXPECT_EQ(made.typeName, placed.typeName);
    EXPECT_EQ(made.typeCode, placed.typeCode);
    EXPECT_EQ(made.kind, placed.kind);
    EXPECT_EQ(made.name, placed.name);
    EXPECT_EQ(made.text, placed.text);
    EXPECT_EQ(made.recIndex1, placed.recIndex1);
    EXPECT_EQ(made.value1, placed.value1);
    EXPECT_EQ(made.recIndex2, placed.recIndex2);
    EXPECT_EQ(made.value2, placed.value2);
    EXPECT_EQ(CRect(made.x1, made.y1, made.x2, made.y2), CRect(placed.x1, placed.y1, placed.x2, placed.y2));
    EXPECT_EQ(CSize(made.pictureWidth, made.pictureHeight), CSize(placed.pictureWidth, placed.pictureHeight));
    EXPECT_EQ(made.boxRect, placed.boxRect);
    EXPECT_EQ(made.lastRect, placed.lastRect);
    EXPECT_EQ(made.shown, placed.shown);
    EXPECT_EQ(made.selectable, placed.selectable);
    EXPECT_EQ(made.selected, placed.selected);
    EXPECT_EQ(made.layer, placed.layer);
    EXPECT_EQ(made.hasOwner, placed.hasOwner);
    EXPECT_EQ(made.bound, placed.bound);
    EXPECT_EQ(made.owner, placed.owner);
    EXPECT_EQ(made.panel, placed.panel);
    EXPECT_EQ(made.hovering, placed.hovering);
    EXPECT_EQ(made.hoverBox == nullptr, placed.hoverBox == nullptr);
}

TEST_F(CompactMarkerTest, AMarkerMadeFromItsEntryIsTheOneTheRunWouldHavePlaced)
{
    // Before the first visible record, visible, at the last; every kind.
    for (const int kind : {1, 2, 3, 4, 5, 6, 7, 9}) {
        for (const int record : {10, 30, 50}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << record);
            chart.RemoveAllSymbolObjects();
            const double value = 21.25;
            CSymbolObject* placed = nullptr;
            {
                CSymbolRun run(chart, 0);
                placed = run.Place(value, record, kind);
                ASSERT_NE(placed, nullptr);
                const Texts texts{7, 300};
                WriteTexts(*placed, reinterpret_cast<const unsigned char*>(&texts));
                ASSERT_TRUE(run.PlaceCompact(value, record, kind, WriteTexts, texts));
            }
            EXPECT_EQ(Compact(), 1u);
            ASSERT_EQ(Price()->objects.size(), 2u);
            auto* made = dynamic_cast<CSymbolObject*>(Price()->objects.back());
            ASSERT_NE(made, nullptr);
            EXPECT_NE(made, placed);
            EXPECT_EQ(Compact(), 0u);
            EXPECT_EQ(Price()->objects.back(), made) << "made once";
            ExpectSameMarker(*made, *placed);
            EXPECT_EQ(made->GetBounds(), placed->GetBounds());
        }
    }
}

TEST_F(CompactMarkerTest, EachRunsMarkersKeepWhereThatRunPlacedThem)
{
    // Two runs with the chart scrolled, rescaled and its scale moved in
    // between and after, the markers made only at the end: each as a marker
    // placed at once by its own run.
    std::vector<CSymbolObject*> placed;
    const auto run = [&](int firstVisible, double low, int scaleAlignment) {
        chart.m_FirstVisible = firstVisible;
        Price()->minValue = low;
        chart.m_ScaleAlignment = scaleAlignment;
        CSymbolRun r(chart, 0);
        for (const int record : {22, 30, 48}) {
            const double value = 20 + record / 10.0;
            CSymbolObject* m = r.Place(value, record, 2);
            ASSERT_NE(m, nullptr);
            const Texts texts{record, 200};
            WriteTexts(*m, reinterpret_cast<const unsigned char*>(&texts));
            placed.push_back(m);
            ASSERT_TRUE(r.PlaceCompact(value, record, 2, WriteTexts, texts));
        }
    };
    const double low = Price()->minValue;
    run(20, low, 2);
    run(26, low - 3, 1);
    chart.m_FirstVisible = 30;
    chart.m_ScaleAlignment = 2;
    ASSERT_EQ(Compact(), 6u);
    ASSERT_EQ(Price()->objects.size(), 12u);
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        auto* made = dynamic_cast<CSymbolObject*>(Price()->objects[2 * i + 1]);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(Price()->objects[2 * i], placed[i]);
        ExpectSameMarker(*made, *placed[i]);
    }
}

TEST_F(CompactMarkerTest, OnAChartWithABackBufferAShownMarkerIsMadeAndDrawnAtOnce)
{
    Paint();
    ASSERT_NE(chart.GetMemDC(), nullptr);
    PlaceCompact({30, 10});
    EXPECT_EQ(Compact(), 1u) << "the one before the first visible record draws nothing and waits";
    auto* shown = dynamic_cast<CSymbolObject*>(Price()->objects[0]);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, L"C1");
    EXPECT_EQ(shown->text, L"100 at 23.00");
    EXPECT_EQ(shown->lastRect, shown->GetBounds()) << "drawn at its placing";
    EXPECT_EQ(Names(), Named({L"C1", L"C2"}));
}

// A run on a painted chart leaves the back buffer as the markers drawn one
// after another leave it: a picture placed again where it was drawn, with
// another drawn over it since, goes on top again; each marker reads as
// drawn at its placing.
TEST_F(CompactMarkerTest, ARunsMarkersDrawnOnTheBackBufferAsEachOneDrawnInTurn)
{
    Paint();
    CDC* back = chart.GetMemDC();
    ASSERT_NE(back, nullptr);
    const struct {
        int kind;
        double value;
    } steps[] = {{1, 21}, {1, 21}, {3, 21.02}, {1, 21}, {2, 21}, {1, 21}};
    const auto pixels = [&](const CRect& r) {
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                out.push_back(back->GetPixel(x, y));
        return out;
    };
    CBrush green(RGB(0, 120, 0));
    const CRect area(X(40) - 20, Y(21.02) - 20, X(40) + 20, Y(21) + 20);
    back->FillRect(&area, &green);
    const std::vector<COLORREF> ground = pixels(area);
    {
        CSymbolRun run(chart, 0);
        for (const auto& step : steps) {
            CSymbolObject* m = run.Place(step.value, 40, step.kind);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->lastRect, m->GetBounds()) << "drawn at its placing";
            EXPECT_TRUE(area.PtInRect(m->lastRect.TopLeft()) && area.PtInRect(m->lastRect.BottomRight()));
        }
    }
    const std::vector<COLORREF> placed = pixels(area);
    EXPECT_NE(placed, ground);
    back->FillRect(&area, &green);
    for (const auto& step : steps) {
        CSymbolObject* m = Marker(step.kind, 40, step.value);
        m->Draw(back);
    }
    EXPECT_EQ(placed, pixels(area));
}

TEST_F(CompactMarkerTest, TheListKeepsItsOrderAndCountsThroughRemovalsAndRuns)
{
    Marker(1, 25, 21, L"A");
    PlaceCompact({30, 31, 32});
    Marker(2, 40, 21, L"B");
    EXPECT_EQ(Price()->objects.size(), 5u);
    EXPECT_EQ(Compact(), 3u);
    EXPECT_EQ(Price()->objects.front()->name, L"A") << "an object handed out makes no other";
    EXPECT_EQ(Compact(), 3u);

    // A marker made and deleted.
    CCO* second = Price()->objects[2];
    EXPECT_EQ(Compact(), 2u);
    EXPECT_EQ(second->name, L"C2");
    chart.RemoveObject(505, L"C2");
    EXPECT_EQ(Names(), Named({L"A", L"C1", L"C3", L"B"}));
    EXPECT_EQ(Compact(), 0u);

    // A second run over the same panel, then a compact marker taken out
    // without being made, then the last.
    PlaceCompact({33, 34}, 2, 4);
    EXPECT_EQ(Compact(), 2u);
    Price()->objects.pop_back();
    EXPECT_EQ(Compact(), 1u);
    EXPECT_EQ(Price()->objects.size(), 5u);
    PlaceCompact({35}, 2, 6);
    EXPECT_EQ(Names(), Named({L"A", L"C1", L"C3", L"B", L"C4", L"C6"}));
    EXPECT_EQ(chart.GetObjectCount(2), 3);
    const auto at = chart.GetObjectPosition(505, L"C6");
    EXPECT_EQ(at.startRecord, 35);
    EXPECT_DOUBLE_EQ(at.startValue, 23.5);

    // Clearing takes the compact ones without making them; the next run
    // starts the block again.
    PlaceCompact({36, 37}, 1, 7);
    EXPECT_EQ(Compact(), 2u);
    chart.RemoveAllSymbolObjects();
    EXPECT_TRUE(Price()->objects.empty());
    EXPECT_EQ(Compact(), 0u);
    PlaceCompact({38, 39}, 1, 9);
    EXPECT_EQ(Names(), Named({L"C9", L"C10"}));
    EXPECT_EQ(Price()->objects[1]->recIndex1, 39);
}

TEST_F(CompactMarkerTest, TheHoverBoxAndReportsOfACompactMarker)
{
    PlaceCompact({30, 40});
    Paint();
    ASSERT_EQ(Compact(), 0u) << "painted: each one drawn";
    auto* m = dynamic_cast<CSymbolObject*>(Price()->objects[0]);
    ASSERT_NE(m, nullptr);
    const CRect r = m->GetBounds();
    Send(WM_MOUSEMOVE, r.left + 5, r.top + 4);
    EXPECT_TRUE(m->hovering);
    ASSERT_NE(m->hoverBox, nullptr);
    EXPECT_EQ(m->hoverBox->labelText, CString(L"100 at 23.00"));
    m->OnRButtonUp(CPoint(r.left + 5, r.top + 4));
    ASSERT_EQ(studyOwner.rightClicks.size(), 1u);
    EXPECT_EQ(studyOwner.rightClicks[0], std::make_pair(505, CString(L"C1")));

    // Hovered while still compact: the mouse move makes it.
    chart.RemoveAllSymbolObjects();
    DropBackBuffer();
    PlaceCompact({30});
    ASSERT_EQ(Compact(), 1u);
    Price()->OnMouseMove(CPoint(r.left + 5, r.top + 4));
    EXPECT_EQ(Compact(), 0u);
    auto* hovered = dynamic_cast<CSymbolObject*>(Price()->objects[0]);
    ASSERT_NE(hovered, nullptr);
    EXPECT_TRUE(hovered->hovering);
    EXPECT_EQ(hovered->hoverBox->labelText, CString(L"100 at 23.00"));
}

} // namespace
