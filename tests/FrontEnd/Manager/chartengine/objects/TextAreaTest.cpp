// The text notes: typing, the box, the caret, selection, the drag frame and
// the watermark.
#include "StudyTestSupport.h"

#include "FrontEnd/Manager/chartengine/objects/TextArea.h"
#include "Platform/Gui/Dc.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

class TextAreaTest : public StudyTest {
protected:
    CTextArea* NewNote(int x, int y, const wchar_t* name = L"Note")
    {
        chart.BeginTextArea(name);
        Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Send(WM_LBUTTONUP, x, y);
        for (CChartPanel* p : chart.m_Panels)
            for (CTextArea* t : p->textAreas)
                if (t->name == name)
                    return t;
        return nullptr;
    }
    void Key(UINT code) { ::SendMessage(chart.m_hWnd, WM_CHAR, code, 0); }
    void Type(const std::string& keys)
    {
        for (const char c : keys)
            Key(static_cast<UINT>(c));
    }
    // A new note with the typed text, finished by a click elsewhere.
    CTextArea* FinishedNote(int x, int y, const std::string& keys)
    {
        CTextArea* t = NewNote(x, y);
        if (t == nullptr)
            return nullptr;
        Type(keys);
        Send(WM_LBUTTONDOWN, 400, 150, MK_LBUTTON);
        Send(WM_LBUTTONUP, 400, 150);
        return t;
    }
};

TEST_F(TextAreaTest, ANewNoteTakesTypingAtOnce)
{
    CTextArea* t = NewNote(120, 80);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->editing);
    EXPECT_TRUE(chart.m_EditingText);
    Key(8); // backspace on an empty note
    EXPECT_TRUE(t->text.IsEmpty());
    Key('H');
    Key('i');
    Key(233);
    Key(7);
    EXPECT_EQ(t->text, CString(L"Hi")) << "233 and 7 are ignored";
    Paint();
    const int oneLine = t->y2 - t->y1;
    EXPECT_GT(oneLine, 5);
    Key(13);
    Key('x');
    t->Paint(chart.GetMemDC());
    EXPECT_EQ(t->y2 - t->y1, 2 * oneLine) << "Enter adds a line";
    EXPECT_EQ(t->text, CString(L"Hi\rx"));
    Key(8);
    Key(8);
    EXPECT_EQ(t->text, CString(L"Hi"));
}

// A new note takes the colour new studies take: the remembered one only
// while the switch is on.
TEST_F(TextAreaTest, ANewNoteTakesTheRememberedColourOnlyWhileTheSwitchIsOn)
{
    chart.SetLineStudyColor(RGB(200, 10, 10));
    chart.SetRememberLineStudy(false);
    CTextArea* plain = NewNote(120, 80, L"Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->color, RGB(32, 32, 255));
    Send(WM_LBUTTONDOWN, 400, 150, MK_LBUTTON);
    Send(WM_LBUTTONUP, 400, 150);
    chart.SetRememberLineStudy(true);
    CTextArea* remembered = NewNote(200, 60, L"Remembered");
    ASSERT_NE(remembered, nullptr);
    EXPECT_EQ(remembered->color, RGB(200, 10, 10));
}

TEST_F(TextAreaTest, TypingEndsWithAReleaseInItsPanelOnly)
{
    CTextArea* t = NewNote(120, 80);
    ASSERT_NE(t, nullptr);
    Key('A');
    const int volumeY = static_cast<int>(chart.m_Panels[1]->top) + 20;
    Send(WM_LBUTTONDOWN, 300, volumeY, MK_LBUTTON);
    Send(WM_LBUTTONUP, 300, volumeY);
    EXPECT_TRUE(t->editing) << "a click in another panel";
    Send(WM_LBUTTONDOWN, 400, 150, MK_LBUTTON);
    Send(WM_LBUTTONUP, 400, 150);
    EXPECT_FALSE(t->editing);
    EXPECT_TRUE(t->placed);
    EXPECT_FALSE(chart.m_EditingText);
    Paint();
    // Selected by a click inside: every release in the panel reports 504.
    const CPoint inside((t->x1 + t->x2) / 2, (t->y1 + t->y2) / 2);
    Send(WM_LBUTTONDOWN, inside.x, inside.y, MK_LBUTTON);
    Send(WM_LBUTTONUP, inside.x, inside.y);
    ASSERT_TRUE(t->selected);
    studyOwner.events.clear();
    Send(WM_LBUTTONDOWN, 500, 170, MK_LBUTTON);
    Send(WM_LBUTTONUP, 500, 170);
    ASSERT_FALSE(studyOwner.events.empty());
    EXPECT_EQ(studyOwner.events.front(), std::make_pair(504, CString(L"Note")));
}

// A note read back from a chart file is finished: a click selects it, and
// keys typed after it do not reach it.
TEST_F(TextAreaTest, ANoteLoadedFromAChartFileTakesNoTyping)
{
    CTextArea* t = FinishedNote(120, 80, "A");
    ASSERT_NE(t, nullptr);
    ASSERT_FALSE(t->editing);
    char folder[] = "/tmp/notefile-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const CString path = qel::AnsiToWide((std::string(folder) + "/note.scx").c_str());
    ASSERT_EQ(chart.SaveFile(path), 1);
    ASSERT_EQ(chart.LoadFile(path), 1);
    std::remove((std::string(folder) + "/note.scx").c_str());
    ::rmdir(folder);
    ASSERT_EQ(Price()->textAreas.size(), 1u);
    CTextArea* loaded = Price()->textAreas[0];
    Paint();
    const CPoint inside((loaded->x1 + loaded->x2) / 2, (loaded->y1 + loaded->y2) / 2);
    Send(WM_LBUTTONDOWN, inside.x, inside.y, MK_LBUTTON);
    Send(WM_LBUTTONUP, inside.x, inside.y);
    EXPECT_TRUE(loaded->selected);
    EXPECT_FALSE(loaded->editing);
    EXPECT_FALSE(chart.m_EditingText);
    Key('B');
    EXPECT_EQ(loaded->text, CString(L"A"));
}

// Notes are drawn in the control's text font, which follows its font size:
// the one the chart window sets and the one a chart file brings along.
TEST_F(TextAreaTest, NotesFollowTheChartsFontSize)
{
    CTextArea* t = FinishedNote(120, 80, "Wide note");
    ASSERT_NE(t, nullptr);
    Paint();
    const CSize small(t->x2 - t->x1, t->y2 - t->y1);
    chart.SetFontSize(16); // a size below 72 is taken as 100 more: 11.6 points
    Paint();
    const CSize large(t->x2 - t->x1, t->y2 - t->y1);
    EXPECT_GT(large.cx, small.cx * 3 / 2);
    EXPECT_GT(large.cy, small.cy * 3 / 2);

    char folder[] = "/tmp/notefont-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/note.scx";
    const CString path = qel::AnsiToWide(file.c_str());
    ASSERT_EQ(chart.SaveFile(path), 1);
    chart.SetFontSize(80);
    Paint();
    EXPECT_LT(t->x2 - t->x1, large.cx) << "rebuilt for the smaller size";
    ASSERT_EQ(chart.LoadFile(path), 1);
    std::remove(file.c_str());
    ::rmdir(folder);
    ASSERT_EQ(Price()->textAreas.size(), 1u);
    CTextArea* loaded = Price()->textAreas[0];
    Paint();
    EXPECT_EQ(chart.GetFontSize(), 116);
    EXPECT_EQ(loaded->x2 - loaded->x1, large.cx) << "the file's font size";
}

// The chart window deletes a note by its type and name, which may come while
// the note is still typed into: the typing ends with it, and new data is
// drawn again.
TEST_F(TextAreaTest, DeletingANoteBeingTypedIntoLetsTheChartRecalculate)
{
    // An average as a chart file brings it: its parameters set.
    ASSERT_EQ(chart.AddIndicator(0, L"avg", 0, false), 1);
    CIndicator* avg = chart.FindIndicator(L"avg");
    ASSERT_NE(avg, nullptr);
    avg->paramTexts[0] = L"SYM.close";
    avg->paramKindList[1] = 5;
    chart.Update();
    const int counted = avg->GetCount();
    ASSERT_EQ(counted, 60);

    CTextArea* t = NewNote(120, 80);
    ASSERT_NE(t, nullptr);
    Type("Ab");
    ASSERT_TRUE(chart.m_EditingText);
    chart.RemoveObject(504, L"Note");
    EXPECT_TRUE(Price()->textAreas.empty());
    EXPECT_FALSE(chart.m_EditingText);
    chart.AddOHLCRecord(L"SYM", 3, 2, 2024, 40, 61, 39, 60);
    chart.AddSeriesValue(L"SYM.volume", CPriceChartCtrl::ToJDate(2024, 3, 2, 12, 30, 0), 1000, false, true);
    chart.Update();
    EXPECT_EQ(avg->GetCount(), counted + 1) << "the average takes the new bar in";
}

TEST_F(TextAreaTest, TheDragFrameIsSevenWiderAndFourTaller)
{
    CTextArea* t = FinishedNote(120, 80, "W");
    ASSERT_NE(t, nullptr);
    Paint();
    const CRect box(t->x1, t->y1, t->x2, t->y2);
    t->OnLButtonDown(CPoint(box.left + 2, box.top + 2));
    ASSERT_TRUE(t->dragging);
    t->OnMouseMove(CPoint(box.left + 32, box.top + 12));
    EXPECT_EQ(t->frameRect, CRect(box.left + 30, box.top + 10, box.right + 37, box.bottom + 14));
    EXPECT_EQ(t->dragRect, t->frameRect);
}

TEST_F(TextAreaTest, AWatermarkIsCentredAndNotSelectable)
{
    chart.AddWatermark(0, L"SYM", RGB(90, 90, 90));
    CTextArea* w = Price()->textAreas.back();
    ASSERT_TRUE(w->watermark);
    chart.m_FirstVisible = 55; // past its anchors
    chart.Update();
    Paint();
    EXPECT_EQ(w->textRect.top, 10);
    const int centre = (w->textRect.left + w->x2) / 2, plotMiddle = (chart.m_Width - chart.m_ScaleWidth) / 2;
    EXPECT_NEAR(centre, plotMiddle, 40);
    w->OnLButtonDown(CPoint(centre, 15));
    EXPECT_FALSE(w->selected);
    chart.RemoveObject(504, L"Watermark_1");
    EXPECT_FALSE(Price()->hasWatermark);
}

// A press that starts a drag, of a note or of a selected series, shows the
// drag cursor at once: the platform asked for the cursor before the press,
// and holds no further query until the pointer moves.
TEST_F(TextAreaTest, APressThatStartsADragShowsTheDragCursorAtOnce)
{
    CTextArea* t = FinishedNote(120, 80, "Drag me");
    ASSERT_NE(t, nullptr);
    Paint();
    CSeries* close = chart.FindSeriesByName(L"SYM.close");
    ASSERT_NE(close, nullptr);
    const int x = static_cast<int>(Price()->RecordToX(25));
    const int record = chart.m_FirstVisible + static_cast<int>(Price()->XToRecord(x));
    const int y = static_cast<int>(close->ValueToY(close->displayRecords[static_cast<size_t>(record)].value));
    ASSERT_FALSE(t->Inside(CPoint(x, y)));

    const HCURSOR drag = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(4216));
    ASSERT_NE(drag, nullptr);
    const struct {
        const char* what;
        CPoint at;
        std::function<void()> prepare;
        std::function<bool()> dragging;
    } cases[] = {
        {"a note", CPoint((t->x1 + t->x2) / 2, (t->y1 + t->y2) / 2), [] {}, [&] { return t->dragging; }},
        {"a selected series", CPoint(x, y),
            [&] {
                close->selectable = true;
                close->selected = true;
            },
            [&] { return !chart.m_DragSeriesNames.empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        CPoint screen = c.at;
        chart.ClientToScreen(&screen);
        qel::gui::SimulateMouse(WM_MOUSEMOVE, screen);
        qel::gui::PumpPending();
        ASSERT_EQ(chart.m_Cursor, 4209) << "the pointer rests on it";
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
        qel::gui::PumpPending();
        ASSERT_TRUE(c.dragging());
        EXPECT_EQ(::GetCursor(), drag);
        qel::gui::SimulateMouse(WM_LBUTTONUP, screen);
        qel::gui::PumpPending();
    }
}

} // namespace

TEST_F(TextAreaTest, APressOnANoteOverASelectedSeriesDragsTheNoteAlone)
{
    CSeries* close = chart.FindSeriesByName(L"SYM.close");
    ASSERT_NE(close, nullptr);
    const int x = static_cast<int>(Price()->RecordToX(15));
    const int record = chart.m_FirstVisible + static_cast<int>(Price()->XToRecord(x));
    const int y = static_cast<int>(close->ValueToY(close->displayRecords[static_cast<size_t>(record)].value));
    CTextArea* t = NewNote(x - 10, y - 6);
    ASSERT_NE(t, nullptr);
    Type("A wide note");
    Send(WM_LBUTTONDOWN, 500, 40, MK_LBUTTON);
    Send(WM_LBUTTONUP, 500, 40);
    Paint();
    ASSERT_TRUE(t->Inside(CPoint(x, y))) << t->x1 << "," << t->y1 << " " << t->x2 << "," << t->y2;
    close->selectable = true;
    close->selected = true;
    Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    EXPECT_TRUE(t->dragging);
    EXPECT_FALSE(close->selected);
    EXPECT_TRUE(chart.m_DragSeriesNames.empty()) << "the series under the note does not follow the press";
}
