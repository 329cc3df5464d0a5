// The controls as their owners and users meet them: the header's drawing,
// vetoes and posts, hover repaints, the picker's strip, the drag list's
// mark, the status bar's panes, where a static field puts a text too wide for
// it, and the progress and popup windows.
#include "FrontEnd/Manager/framework/controls/DragCheckListBox.h"
#include "FrontEnd/Manager/framework/controls/FixedListCtrl.h"
#include "FrontEnd/Manager/framework/controls/PopupText.h"
#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "FrontEnd/Manager/framework/controls/QelStatusBar.h"
#include "FrontEnd/Manager/framework/controls/QelTabCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/framework/controls/QelTreeCtrl.h"
#include "FrontEnd/Manager/framework/controls/SkinButton.h"
#include "FrontEnd/Manager/framework/controls/SkinControls.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/UxTheme.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace qel::skin;

// A memory DC over a bitmap, cleared to white.
class Canvas {
public:
    // The bitmap stays selected for the canvas's whole life, and the one it displaced is kept in
    // `old` for the destructor. With 32 bits a pixel, GetPixel gives back the exact colours that
    // the tests compare.
    Canvas(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, White);
    }
    // Members die in reverse order, so `bitmap` goes before `dc`. A bitmap cannot be deleted while
    // it is selected into a DC, hence the former one is put back here first.
    ~Canvas() { dc.SelectObject(old); }
    // The columns of row y, from x0 up to x1, that have the colour.
    std::vector<int> Run(int y, int x0, int x1, COLORREF colour)
    {
        // Matches are exact, so a pixel blended by font smoothing does not count. The result is in
        // rising order, ready to compare with Span, and is empty when the colour does not occur in
        // the range.
        std::vector<int> xs;
        for (int x = x0; x < x1; ++x)
            if (dc.GetPixel(x, y) == colour)
                xs.push_back(x);
        return xs;
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// Builds the expected answer for Canvas::Run as a half-open range: Span(87, 96) holds the nine
// columns 87 to 95. When `from` is not below `to` the result is empty.
std::vector<int> Span(int from, int to)
{
    std::vector<int> xs;
    for (int x = from; x < to; ++x)
        xs.push_back(x);
    return xs;
}

// Takes the posted messages of one kind for a window off the queue.
std::vector<MSG> TakePosted(HWND hwnd, UINT message)
{
    // The messages are taken off without being dispatched, so the window's handler does not see
    // them; a caller that wants their effect must send them on itself. They come back in the order
    // they were posted. Calling this and dropping the result clears leftovers before a count.
    std::vector<MSG> out;
    MSG msg;
    while (PeekMessage(&msg, hwnd, message, message, PM_REMOVE))
        out.push_back(msg);
    return out;
}

// Gives each test a fresh, visible parent window for its controls. Controls declared in a test
// body are destroyed before TearDown runs, so the parent normally has no live child objects left
// by then.
class ControlBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The toolkit has to be up before the first window is made. If creating the parent fails,
        // the fatal assertion keeps the test body from running at all.
        qel::gui::EnsureToolkit();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 40, 40, 420, 320, nullptr, nullptr));
    }
    void TearDown() override
    {
        // Destroying the parent can itself queue messages, so the queue is pumped afterwards and
        // then emptied with no filter. Tests share one thread queue, and a message left here could
        // be counted by the next test.
        parent.DestroyWindow();
        qel::gui::PumpPending();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // A header of three 100-pixel columns in a holder of the parent.
    void MakeHeader(CQelHeaderCtrl& header, CWnd& holder)
    {
        // The assertions leave this helper, not the calling test. The header is exactly as wide as
        // its three columns together, 3 x 100 = 300, so column i covers the pixels from i * 100 up
        // to i * 100 + 99. Tests pick their points by that rule.
        ASSERT_TRUE(holder.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 100, parent.m_hWnd, nullptr));
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_DRAGDROP, CRect(0, 0, 300, 20), &holder, 7));
        for (int i = 0; i < 3; ++i) {
            HDITEM item{};
            item.mask = HDI_WIDTH | HDI_TEXT;
            item.cxy = 100;
            // The structure's text pointer is not const because the same structure also serves for
            // reading text back; inserting an item does not write through it, so casting a literal
            // is fine.
            item.pszText = const_cast<LPTSTR>(L"T");
            header.InsertItem(i, &item);
        }
    }
    // Sends the notification to the header's parent, as the control itself would, and returns the
    // parent's answer. The answer a test sees is therefore the header's own verdict after it has
    // passed through the holder. Sending is synchronous, so the structure may live on the stack.
    // The id 7 must match the one in MakeHeader.
    LRESULT Notify(CWnd& holder, CQelHeaderCtrl& header, UINT code, int item)
    {
        NMHEADER nm{};
        nm.hdr.hwndFrom = header.m_hWnd;
        nm.hdr.idFrom = 7;
        nm.hdr.code = code;
        nm.iItem = item;
        return holder.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&nm));
    }
    CWnd parent;
};

TEST_F(ControlBehaviourTest, HeaderArrowRowsReserveElevenPixels)
{
    CWnd holder;
    CQelHeaderCtrl header;
    MakeHeader(header, holder);
    // The arrow is drawn in the sorted column, so the column drawn below must have this same
    // index.
    header.SetSortCol(1);
    struct Case {
        const char* what;
        bool up;
        // With the skin, m is 19 / 2 = 9. The upward arrow is widest at row 12 and narrows up to
        // row 8; the downward one is widest at row 8 and narrows down to row 12. Both thus cover
        // the same rows, m - 1 to m + 3.
        int widestRow; // offset from the middle row m
    };
    for (const Case& c : {Case{"upward", true, 3}, Case{"downward", false, -1}}) {
        SCOPED_TRACE(c.what);
        header.SetSortUp(c.up);
        Canvas canvas(120, 20);
        header.DrawColumn(&canvas.dc, 1, CRect(0, 0, 100, 20));
        const COLORREF arrow = kClassicControls ? White : Text;
        // The skin shrinks the column by its separator and bottom line first.
        const int bottom = kClassicControls ? 20 : 19;
        // The column's right edge, exclusive. The scan below starts at r - 16 = 84, three pixels
        // left of the widest row, and runs to the edge, so stray arrow pixels on either side make
        // the comparison fail.
        const int r = 100;
        const int m = bottom / 2;
        const int step = c.up ? -1 : 1;
        // Each row loses one pixel at both ends: k = 0 expects columns 87 to 95, nine pixels, and
        // k = 4 expects column 91 alone, the tip.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(canvas.Run(m + c.widestRow + step * k, r - 16, r, arrow), Span(r - 13 + k, r - 4 - k))
                << "row " << k;
    }
    // With the title emptied, no letter can be mistaken for an arrow in the narrow column.
    header.SetItemText(1, L"");
    Canvas narrow(20, 20);
    header.DrawColumn(&narrow.dc, 1, CRect(0, 0, 9, 20));
    EXPECT_TRUE(narrow.Run(10, 0, 10, kClassicControls ? White : Text).empty()) << "no arrow under 10 pixels";
}

TEST_F(ControlBehaviourTest, HeaderFacesShowTheMarksAutoSortFirst)
{
    CWnd holder;
    CQelHeaderCtrl header;
    MakeHeader(header, holder);
    // Column 0 is filtered, column 1 is both filtered and auto-sorted, and column 2 has no mark.
    // Column 1 must show the auto-sort colour, which proves that one mark takes precedence over
    // the other.
    header.SetFiltered(0, true);
    header.SetFiltered(1, true);
    header.SetAutoSort(1, true);
    // Index 100 is just past the last one that can be marked. The call has to be harmless and the
    // query afterwards has to answer false.
    header.SetFiltered(100, true);
    EXPECT_FALSE(header.GetFiltered(100)) << "no marks past index 99";
    Canvas canvas(300, 20);
    for (int i = 0; i < 3; ++i)
        header.DrawColumn(&canvas.dc, i, CRect(i * 100, 0, i * 100 + 100, 20));
    if (kClassicControls) {
        // Lower halves; the upper half of a filtered column is a blue gradient.
        EXPECT_EQ(canvas.dc.GetPixel(50, 15), RGB(0, 56, 112));
        EXPECT_EQ(canvas.dc.GetPixel(150, 15), RGB(0, 96, 48));
        EXPECT_EQ(canvas.dc.GetPixel(250, 15), RGB(72, 72, 72));
        EXPECT_EQ(canvas.dc.GetPixel(50, 9), RGB(0, 70, 140)) << "the gradient starts at the middle";
        // The two samples fit a gradient that adds 7 to green and 14 to blue per row: from row 9
        // to row 1 is eight rows, so 70 + 56 = 126 and 140 + 112 = 252.
        EXPECT_EQ(canvas.dc.GetPixel(50, 1), RGB(0, 126, 252)) << "eight steps up";
    } else {
        EXPECT_EQ(canvas.dc.GetPixel(50, 10), CQelHeaderCtrl::FilteredColour);
        EXPECT_EQ(canvas.dc.GetPixel(150, 10), CQelHeaderCtrl::AutoSortColour);
        EXPECT_EQ(canvas.dc.GetPixel(250, 10), HeaderFace);
        // The separator takes the first pixel of a column, so x = 100 belongs to column 1. The
        // last column has no right neighbour to draw a line for it, which is why x = 299 is
        // checked separately.
        EXPECT_EQ(canvas.dc.GetPixel(100, 10), Shadow) << "separator at a column's left";
        EXPECT_EQ(canvas.dc.GetPixel(299, 10), Shadow) << "closing line after the last column";
        EXPECT_EQ(canvas.dc.GetPixel(50, 19), Shadow) << "bottom line";
    }
}

TEST_F(ControlBehaviourTest, HeaderVetoesResizeAndMovesOfTheFixedColumns)
{
    CWnd holder;
    CQelHeaderCtrl header;
    MakeHeader(header, holder);
    struct Case {
        const char* what;
        bool tree;
        UINT code;
        int item;
        // For both notifications TRUE means a veto: the control then does not start the resize, or
        // does not put the dragged column in its new place.
        LRESULT answer;
    };
    // The last column is fixed in either mode; the first one is fixed only in tree mode. The
    // narrow and the wide form of the begin-track code have to be treated alike.
    const Case cases[] = {
        {"resize the last column", false, HDN_BEGINTRACKW, 2, TRUE},
        {"resize the first", false, HDN_BEGINTRACKW, 0, FALSE},
        {"resize the first, tree", true, HDN_BEGINTRACKW, 0, TRUE},
        {"resize, narrow variant", false, HDN_BEGINTRACKA, 2, TRUE},
        {"move the last column", false, HDN_ENDDRAG, 2, TRUE},
        {"move the first, tree", true, HDN_ENDDRAG, 0, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        header.SetTree(c.tree);
        EXPECT_EQ(Notify(holder, header, c.code, c.item), c.answer);
    }
    // Tree mode has to be on for the third drop below, because without it the first column is free
    // to be displaced.
    header.SetTree(true);
    struct Drop {
        const char* what;
        int x;
        LRESULT answer;
    };
    // The columns' middles lie at 50, 150 and 250. A drop at 260 would land behind the last column
    // and one at 40 in front of the first, so both are refused even though the dragged column 1 is
    // itself movable.
    const Drop drops[] = {
        {"between", 150, FALSE},
        {"right of the last column's middle", 260, TRUE},
        {"left of the first column's middle (tree)", 40, TRUE},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.what);
        CPoint screen(d.x, 10);
        header.ClientToScreen(&screen);
        // The notification carries no position, so the place of the drop has to come from the
        // cursor. It must be set before Notify is called.
        SetCursorPos(screen.x, screen.y);
        TakePosted(holder.m_hWnd, WM_HEADER_DRAGEND);
        EXPECT_EQ(Notify(holder, header, HDN_ENDDRAG, 1), d.answer);
        // An accepted drop posts exactly one WM_HEADER_DRAGEND to the holder and a refused one
        // posts none. The queue was emptied just before, so earlier drops cannot add to the count.
        EXPECT_EQ(TakePosted(holder.m_hWnd, WM_HEADER_DRAGEND).size(), d.answer ? 0u : 1u);
    }
}

TEST_F(ControlBehaviourTest, HeaderPostsMouseCodesAndRelayoutInOrder)
{
    CWnd holder;
    CQelHeaderCtrl header;
    MakeHeader(header, holder);
    header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    header.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(7, 8));
    header.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(9, 10));
    const std::vector<MSG> commands = TakePosted(holder.m_hWnd, WM_COMMAND);
    ASSERT_EQ(commands.size(), 3u);
    // The first two codes equal the mouse messages WM_MOUSEMOVE and WM_RBUTTONDOWN. The release
    // does not use its own message value, 0x0205, but arrives as 0x8204, which is the press code
    // with the top bit set.
    const WORD codes[] = {0x0200, 0x0204, 0x8204};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(HIWORD(commands[i].wParam), codes[i]);
        EXPECT_EQ(LOWORD(commands[i].wParam), 7);
        // The three x positions sent were 5, 7 and 9, so 5 + 2 * i checks both the coordinate and
        // the order of posting.
        EXPECT_EQ(LOWORD(commands[i].lParam), 5 + 2 * i);
    }
    EXPECT_EQ(Notify(holder, header, HDN_DIVIDERDBLCLICKW, 0), FALSE) << "the parent still handles it";
    // The divider double-click and the end of the resize each post one WM_RELAYOUT, hence two in
    // total below. Being posted, they are handled after the notification has returned.
    Notify(holder, header, HDN_ENDTRACKW, 0);
    EXPECT_EQ(TakePosted(holder.m_hWnd, WM_RELAYOUT).size(), 2u);
    // GetItemFromPt takes screen coordinates. The header is 20 pixels high, so y = 50 lies below
    // it and gives -1 although x = 10 is within column 0.
    CPoint below(10, 50);
    header.ClientToScreen(&below);
    EXPECT_EQ(header.GetItemFromPt(below), -1);
    CPoint second(150, 10);
    header.ClientToScreen(&second);
    EXPECT_EQ(header.GetItemFromPt(second), 1);
}

// Counts the paints of any control.
template <class Base> class CCounting : public Base {
public:
    int paints = 0;
    // Sits in front of the control's own handling, so a WM_PAINT counts whatever the base class
    // does with it. Drawing straight to a DC without a WM_PAINT is not counted.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++paints;
        return Base::WindowProc(message, wParam, lParam);
    }
};

// Moves the pointer into the control at `inside`, twice more within the
// same part, then out onto the parent: the paints after entering and after
// leaving.
template <class Control> std::pair<int, int> HoverPaints(Control& control, CWnd& parent, CPoint inside)
{
    // The first paint of a new control has to be over before counting starts, or it would be taken
    // for a hover repaint.
    control.UpdateWindow();
    qel::gui::PumpPending();
    // On a real display the server's exposure of the new control comes on
    // its own time: counted from when the screen shows the control drawn.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(control.GetSafeHwnd(), 30000), 0);
    }
    control.paints = 0;
    CPoint screen = inside;
    control.ClientToScreen(&screen);
    // Pumping after every single move matters: invalidations that wait together are merged into
    // one WM_PAINT, so a control that wrongly repainted on each move would otherwise still count
    // as one.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, screen);
    qel::gui::PumpPending();
    // The pointer shifts by one and then two pixels, so the caller's point needs at least two more
    // pixels of the same part to its right.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(screen.x + 1, screen.y));
    qel::gui::PumpPending();
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(screen.x + 2, screen.y));
    qel::gui::PumpPending();
    const int entering = control.paints;
    control.paints = 0;
    // A point inside the 420 by 320 parent but right of and below all the controls the caller
    // makes, so the pointer really is over the parent.
    CPoint outside(400, 300);
    parent.ClientToScreen(&outside);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, outside);
    qel::gui::PumpPending();
    qel::gui::PumpPending();
    return {entering, control.paints};
}

TEST_F(ControlBehaviourTest, HoverRepaintsOnceOnEnteringAndOnceOnLeaving)
{
    // In the Classic build the buttons have no hover look and must not repaint at all. In the skin
    // a single repaint is allowed in each direction; more would show as flicker.
    const int expected = kClassicControls ? 0 : 1;
    {
        CCounting<CQelButton> button;
        ASSERT_TRUE(button.Create(L"Go", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 110, 40), &parent, 1));
        EXPECT_EQ(HoverPaints(button, parent, CPoint(20, 10)), std::make_pair(expected, expected)) << "button";
        // The flag has to be cleared again on leaving, or the button would go on drawing itself as
        // hovered.
        EXPECT_EQ(button.m_bMouseOver, 0);
    }
    {
        CCounting<CSkinButton> button;
        ASSERT_TRUE(button.Create(L"Go", WS_CHILD | WS_VISIBLE, CRect(10, 50, 110, 80), &parent, 2));
        EXPECT_EQ(HoverPaints(button, parent, CPoint(20, 10)), std::make_pair(expected, expected)) << "skin button";
    }
    if (kClassicControls)
        return; // the system's spin, picker and tabs follow the pointer their own way
    {
        CCounting<CQelSpinButtonCtrl> spin;
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(120, 10, 140, 50), &parent, 3));
        EXPECT_EQ(HoverPaints(spin, parent, CPoint(5, 5)), std::make_pair(1, 1)) << "spin";
    }
    {
        CCounting<CQelDateTimeCtrl> picker;
        ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(150, 10, 290, 34), &parent, 4));
        // The three positions, x = 130 to 132 of 140, lie near the right end, where the picker has
        // its strip, and y = 4 keeps them in the upper half.
        EXPECT_EQ(HoverPaints(picker, parent, CPoint(130, 4)), std::make_pair(1, 1)) << "picker";
    }
    {
        CCounting<CQelTabCtrl> tabs;
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 300, 160), &parent, 5));
        tabs.InsertItem(0, L"One");
        tabs.InsertItem(1, L"Two");
        CRect first;
        // Tab widths depend on the font, so the point is taken from the first tab's real
        // rectangle. The moves end at left + 5, still within that tab.
        tabs.GetItemRect(0, &first);
        EXPECT_EQ(HoverPaints(tabs, parent, CPoint(first.left + 3, first.top + 3)), std::make_pair(1, 1)) << "tabs";
    }
}

TEST_F(ControlBehaviourTest, SpinHalvesAndTheExactMiddleLine)
{
    CQelSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 40), &parent, 3));
    // Part 2 is the upper half and part 1 the lower. In a control 40 pixels high, row 20 is the
    // dividing line and belongs to neither, and neither does a point outside; both give 0.
    EXPECT_EQ(spin.HitPart(CPoint(5, 5)), 2);
    EXPECT_EQ(spin.HitPart(CPoint(5, 20)), 0);
    EXPECT_EQ(spin.HitPart(CPoint(5, 30)), 1);
    EXPECT_EQ(spin.HitPart(CPoint(-1, -1)), 0);
}

// A holder that notes what SpinUpDelta makes of each UDN_DELTAPOS and
// refuses the step.
class CSpinOwner : public CWnd {
public:
    std::vector<int> deltas;

protected:
    // Answers UDN_DELTAPOS with 1, which makes the control drop the step. The position thus stays
    // the same from one press to the next, and a step cannot influence the one after it. Other
    // notifications return FALSE and go on to the normal handling.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || header->code != UDN_DELTAPOS)
            return FALSE;
        deltas.push_back(SpinUpDelta(header));
        *pResult = 1;
        return TRUE;
    }
};

TEST_F(ControlBehaviourTest, SpinUpDeltaIsPositiveForTheUpArrowWhicheverWayTheRangeRuns)
{
    // The up arrow moves the position towards the range's upper end. Over 100 down to 0 its raw
    // delta is therefore negative, over 0 up to 32767 positive. SpinUpDelta has to give +1 for it
    // in both.
    struct Case {
        const char* name;
        bool setRange;
        int lower, upper;
    } const cases[] = {
        {"default range 100 down to 0", false, 0, 0},
        {"0 up to 32767", true, 0, 32767},
        {"50 down to 10", true, 50, 10},
        {"-5 up to 5", true, -5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSpinOwner owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent.m_hWnd, nullptr));
        CQelSpinButtonCtrl spin;
        // Without UDS_ARROWKEYS the control would ignore the two key messages sent below.
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, CRect(0, 0, 20, 40), &owner, 3));
        if (c.setRange)
            spin.SetRange32(c.lower, c.upper);
        // The control is 40 pixels high, so y = 5 presses the upper arrow and y = 35 the lower
        // one. The release follows at once, before holding the button down can repeat the step.
        const auto press = [&](int y) {
            spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
            spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, y));
        };
        press(5);
        press(35);
        spin.SendMessage(WM_KEYDOWN, VK_UP, 0);
        spin.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_EQ(owner.deltas, (std::vector<int>{1, -1, 1, -1})) << "up arrow, down arrow, Up key, Down key";
        // Without a control there is no direction, and the null pointer must be accepted.
        EXPECT_EQ(SpinUpDirection(nullptr), 0);
        spin.DestroyWindow();
        owner.DestroyWindow();
    }
}

TEST_F(ControlBehaviourTest, PickerStripStepsTheFieldAndRefusesTheCalendar)
{
    CQelDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT, CRect(10, 10, 160, 34), &parent, 4));
    // The third value is the day of the week and the fourth the day of the month, so this is 10
    // March 2026 at midnight.
    SYSTEMTIME start{2026, 3, 0, 10, 0, 0, 0, 0};
    picker.SetTime(&start);
    CRect client;
    picker.GetClientRect(&client);
    const int stripX = client.right - 4;
    EXPECT_EQ(picker.HitPart(CPoint(stripX, client.Height() / 2)), 0) << "the middle row is no part";
    // A click on the strip does not change the date itself but posts an arrow key to the picker.
    // The keys are taken off the queue so that they can be checked, then sent to the picker so
    // that the date really moves.
    auto click = [&](int y) {
        picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(stripX, y));
        const std::vector<MSG> keys = TakePosted(picker.m_hWnd, WM_KEYDOWN);
        for (const MSG& key : keys)
            picker.SendMessage(key.message, key.wParam, key.lParam);
        return keys;
    };
    SYSTEMTIME before{}, after{};
    picker.GetTime(&before);
    const std::vector<MSG> up = click(2);
    if (kClassicControls) {
        EXPECT_TRUE(up.empty()) << "the Classic picker has no strip of its own";
    } else {
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0].wParam, static_cast<WPARAM>(VK_UP));
        picker.GetTime(&after);
        // Which of the date's parts the key steps depends on the selected field, so the test asks
        // merely that the date has changed. The click on the lower half must then bring back
        // exactly the starting date.
        EXPECT_NE(std::make_tuple(before.wYear, before.wMonth, before.wDay),
            std::make_tuple(after.wYear, after.wMonth, after.wDay));
        const std::vector<MSG> down = click(client.Height() - 2);
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(down[0].wParam, static_cast<WPARAM>(VK_DOWN));
        picker.GetTime(&after);
        EXPECT_EQ(std::make_tuple(before.wYear, before.wMonth, before.wDay),
            std::make_tuple(after.wYear, after.wMonth, after.wDay));
    }
    // F4 is the key that drops the calendar down. After pumping, a null calendar handle shows that
    // none was opened.
    picker.SendMessage(WM_KEYDOWN, VK_F4, 0);
    qel::gui::PumpPending();
    EXPECT_EQ(picker.SendMessage(DTM_GETMONTHCAL), 0) << "the calendar is refused";
}

// The skinned picker paints its value state: a field with the check box
// clear shows grey text on the window colour (a drop-down field a grey
// arrow, an up-down field no arrows at all); a focused field with a value
// shows white text on the hot band two pixels inside the field.
TEST_F(ControlBehaviourTest, PickerPaintsItsValueStateAndItsStrip)
{
    if (kClassicControls)
        return; // the system's picker
    struct Case {
        const char* what;
        bool dropDown, showNone, focused;
    };
    const Case cases[] = {
        {"up-down, no value", false, true, false},
        {"drop-down, no value", true, true, false},
        {"up-down, focused with a value", false, false, true},
        {"drop-down, unfocused with a value", true, false, false},
    };
    CWnd other;
    // A second control to hold the focus, so that the picker is certain to be without it in the
    // three unfocused cases.
    ASSERT_TRUE(other.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 200, 80, 20, parent.m_hWnd, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQelDateTimeCtrl picker;
        picker.m_bDropDown = c.dropDown;
        // DTS_SHOWNONE gives the field its check box. Without that style the control cannot hold
        // "no value", so the style goes together with the null time set below.
        ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT | (c.showNone ? DTS_SHOWNONE : 0),
            CRect(10, 10, 170, 34), &parent, 4));
        picker.SetFont(parent.GetFont());
        SYSTEMTIME day{2026, 3, 0, 10, 0, 0, 0, 0};
        picker.SetTime(&day);
        // A null time clears the check box. The cast chooses between the overloads of SetTime,
        // which a bare nullptr would leave ambiguous.
        if (c.showNone)
            picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
        (c.focused ? static_cast<CWnd&>(picker) : other).SetFocus();
        CRect client;
        picker.GetClientRect(&client);
        // Splits the inside of the one-pixel frame into two parts: the strip, as wide as a system
        // scroll bar, and the text area left of it. Counting colours separately keeps arrow pixels
        // from being taken for text.
        const CRect strip(client.right - ::GetSystemMetrics(SM_CXVSCROLL) + 1, 1, client.right - 1, client.bottom - 1);
        const CRect text(client.left + 1, 1, strip.left, client.bottom - 1);
        picker.Invalidate();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(picker.m_hWnd, TRUE);
        EXPECT_EQ(image.GetPixel(0, 0), Border) << "the frame";
        if (c.showNone) {
            EXPECT_EQ(image.CountPixels(text, Text), 0) << "no value: no bright text";
            EXPECT_GT(image.CountPixels(text, GrayText), 0);
            // Compares "some grey was found" with the field's kind, so the one line demands an
            // arrow on the drop-down field and forbids one on the up-down field.
            EXPECT_EQ(image.CountPixels(strip, GrayText) > 0, c.dropDown) << "a grey arrow on a drop-down field only";
            if (!c.dropDown) {
                // Each pixel of the strip has to be plain window colour: the count must equal the
                // strip's whole area.
                EXPECT_EQ(image.CountPixels(strip, Window), strip.Width() * strip.Height()) << "no arrows";
            }
        } else if (c.focused) {
            // The frame takes pixel 0 and the field begins at 1. Two pixels further in is 3, so
            // (2, 2) still shows the window colour and (3, 3) is the band's first pixel.
            EXPECT_EQ(image.GetPixel(2, 2), Window) << "the band starts 2 pixels inside";
            EXPECT_EQ(image.GetPixel(3, 3), Hot);
            EXPECT_GT(image.CountPixels(text, White), 0) << "white text";
            EXPECT_EQ(image.CountPixels(text, Text), 0);
        } else {
            EXPECT_GT(image.CountPixels(text, Text), 0);
            EXPECT_EQ(image.CountPixels(text, Hot), 0) << "no band without the focus";
            EXPECT_GT(image.CountPixels(strip, Text), 0) << "the drop-down arrow";
        }
        picker.DestroyWindow();
    }
}

TEST_F(ControlBehaviourTest, DragListLeavesNoMarkAfterACancel)
{
    CDragCheckListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 200, 120), &parent,
        30));
    for (const wchar_t* text : {L"A", L"B", L"C", L"D"})
        list.AddString(text);
    qel::gui::PumpPending();
    // The picture without a mark, used twice: the mark must change it during the drag, and after
    // the cancel not one pixel may differ from it.
    const qel::gui::CWindowImage before = qel::gui::GrabWindow(list.m_hWnd, TRUE);
    CRect item;
    list.GetItemRect(2, &item);
    // A point two pixels into the third item. The drag functions take screen coordinates, so it is
    // converted first.
    CPoint point(10, item.top + 2);
    list.ClientToScreen(&point);
    list.BeginDrag(point);
    EXPECT_EQ(list.Dragging(point), static_cast<UINT>(DL_MOVECURSOR));
    EXPECT_GT(qel::gui::GrabWindow(list.m_hWnd, TRUE).CountDifferences(before), 0) << "the mark shows";
    // Already a screen point, so it is not converted. The list ends at screen row 40 + 120 = 160,
    // which puts row 400 far below it. The cancel then comes from out there and still has to
    // remove the mark.
    CPoint below(10, 400);
    EXPECT_EQ(list.Dragging(below), static_cast<UINT>(DL_STOPCURSOR));
    list.CancelDrag(below);
    EXPECT_EQ(qel::gui::GrabWindow(list.m_hWnd, TRUE).CountDifferences(before), 0);
}

TEST_F(ControlBehaviourTest, StatusBarPanesByPointAndTheirDefaults)
{
    CQelStatusBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    bar.SetIndicators(panes, 3);
    bar.MoveWindow(0, 290, 420, 22);
    CRect second;
    bar.GetItemRect(1, &second);
    // With a plain parent the point is relative to the bar itself: y = 5 is within its 22 pixels
    // though the bar sits at row 290 of the parent. The point at y = 50 is past it and gives -1.
    CPoint inBar(second.left + 2, 5);
    EXPECT_EQ(bar.GetPaneAtPoint(inBar), 1);
    CPoint past(419, 50);
    EXPECT_EQ(bar.GetPaneAtPoint(past), -1);
    EXPECT_EQ(bar.GetTextFormat(0), static_cast<UINT>(DT_CENTER));
    EXPECT_FALSE(bar.GetBold(0));

    // A dialog parent gives its own client coordinates.
    CWnd dialog;
    // #32770 is the system's window class for dialogs, by which a parent can be recognised as one.
    ASSERT_TRUE(dialog.CreateEx(0, L"#32770", L"Dialog", WS_POPUP | WS_VISIBLE, 50, 50, 400, 200, nullptr, nullptr));
    CQelStatusBar inDialog;
    ASSERT_TRUE(inDialog.Create(&dialog));
    inDialog.SetIndicators(panes, 3);
    inDialog.MoveWindow(0, 150, 400, 22);
    CRect pane;
    inDialog.GetItemRect(2, &pane);
    // The bar starts at row 150 of the dialog, so y = 155 is five pixels into it. Read as the
    // bar's own coordinate it would lie outside the 22-pixel bar and find no pane.
    CPoint dialogPoint(pane.left + 2, 155);
    EXPECT_EQ(inDialog.GetPaneAtPoint(dialogPoint), 2);
    dialog.DestroyWindow();
}

TEST_F(ControlBehaviourTest, FixedListRefusesResizingUntilReleased)
{
    CFixedListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 100), &parent, 40));
    list.InsertColumn(0, L"A", LVCFMT_LEFT, 100);
    list.InsertColumn(1, L"B", LVCFMT_LEFT, 100);
    NMHEADER nm{};
    // The header is a child of the list, so its notifications go to the list, and the test sends
    // this one there directly. TRUE as the answer stops the resize before it begins.
    nm.hdr.hwndFrom = list.GetHeaderCtrl()->m_hWnd;
    nm.hdr.code = HDN_BEGINTRACKW;
    nm.iItem = 0;
    EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), TRUE);
    list.SetFixed(false);
    EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), FALSE);
    // Empties the queue first, so that the count below holds nothing but the relayed message.
    TakePosted(parent.m_hWnd, WM_RELAYOUT);
    list.SendMessage(WM_RELAYOUT, 0, 0);
    EXPECT_EQ(TakePosted(parent.m_hWnd, WM_RELAYOUT).size(), 1u) << "relayed to the parent";
    // Neither moves nor resizes the list; SWP_FRAMECHANGED merely makes it recalculate its frame.
    // That alone is enough to post a WM_RELAYOUT once the list has a row, as the second round
    // shows.
    list.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_TRUE(TakePosted(parent.m_hWnd, WM_RELAYOUT).empty()) << "an empty list posts nothing";
    list.InsertItem(0, L"row");
    list.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(TakePosted(parent.m_hWnd, WM_RELAYOUT).size(), 1u);
}

TEST_F(ControlBehaviourTest, SkinButtonPaintsAtItsNewSize)
{
    CSkinButton button;
    ASSERT_TRUE(button.Create(L"Go", WS_CHILD | WS_VISIBLE, CRect(10, 10, 70, 30), &parent, 2));
    // Paints once at 60 by 20, so that anything the button kept from that size would show up in
    // the second picture.
    qel::gui::GrabWindow(button.m_hWnd, TRUE);
    button.MoveWindow(10, 10, 120, 40);
    button.Invalidate();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(button.m_hWnd, TRUE);
    if (!kClassicControls) {
        // (119, 39) is the last pixel of the new size. (100, 20) lies outside the old 60 by 20
        // area and has to be filled with the button's background.
        EXPECT_EQ(image.GetPixel(119, 39), Outline);
        EXPECT_EQ(image.GetPixel(100, 20), button.m_crBkgrnd);
    }
}

TEST_F(ControlBehaviourTest, EscapeCancelsThePumpOnlyWithTheFlag)
{
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "flag set" : "flag clear");
        CProgressWnd progress(&parent, L"Work");
        ASSERT_NE(progress.m_hWnd, nullptr);
        // The key as the keyboard sends it, to the window with the focus.
        parent.SetActiveWindow();
        parent.SetFocus();
        qel::gui::SimulateKeyStroke(VK_ESCAPE, 0, L"\x1b");
        // The flag decides whether Escape cancels. In both cases the key itself is taken off the
        // queue, which the check for a waiting WM_CHAR confirms. With the flag set the window is
        // also hidden, otherwise it stays visible.
        progress.PeekAndPump(flag);
        EXPECT_EQ(progress.Cancelled(), flag);
        EXPECT_EQ(progress.IsWindowVisible() != FALSE, !flag);
        MSG msg;
        EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_CHAR, WM_CHAR, PM_NOREMOVE)) << "the key was pumped";
    }
}

TEST_F(ControlBehaviourTest, ModalProgressEnablesTheMainWindowOnEveryWayOut)
{
    // Makes an application object only when the program has none, and owns it just for this test.
    std::unique_ptr<CWinApp> own;
    if (AfxGetApp() == nullptr)
        own = std::make_unique<CWinApp>(L"Controls");
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    // The main window is shared by the whole program. It is put back at the end, because `parent`
    // is destroyed after the test and the pointer would dangle.
    CWnd* previous = app->m_pMainWnd;
    app->m_pMainWnd = &parent;
    {
        CProgressWnd progress;
        ASSERT_TRUE(progress.GoModal(L"Saving"));
        EXPECT_FALSE(parent.IsWindowEnabled());
        progress.DestroyWindow();
        EXPECT_TRUE(parent.IsWindowEnabled());
    }
    {
        // Leaves the window to the destructor at the end of the block, the second way out. The
        // check follows after the block.
        CProgressWnd progress;
        ASSERT_TRUE(progress.GoModal(L"Saving"));
        EXPECT_FALSE(parent.IsWindowEnabled());
    }
    EXPECT_TRUE(parent.IsWindowEnabled()) << "the destructor enables it too";
    {
        CProgressWnd progress;
        ASSERT_TRUE(progress.GoModal(L"Saving"));
        EXPECT_TRUE(progress.GetExStyle() & WS_EX_TOPMOST);
        // Another window takes the focus first, and the assertion makes sure it really has it.
        // Otherwise the check after pumping would also pass if the progress window had simply kept
        // the focus.
        CWnd other;
        ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
        other.SetFocus();
        qel::gui::PumpPending();
        ASSERT_EQ(::GetFocus(), other.m_hWnd);
        progress.PeekAndPump(FALSE);
        EXPECT_EQ(::GetFocus(), progress.m_hWnd) << "pumping, a modal window takes the focus, where Escape goes";
        // Sends the cancel button's command directly. Afterwards the object still exists and can
        // be asked whether it was cancelled, although its window is gone.
        progress.SendMessage(WM_COMMAND, CProgressWnd::kCancelCommand);
        EXPECT_TRUE(progress.Cancelled());
        EXPECT_EQ(progress.m_hWnd, nullptr) << "a modal cancel closes the window";
        EXPECT_TRUE(parent.IsWindowEnabled());
    }
    app->m_pMainWnd = previous;
}

TEST_F(ControlBehaviourTest, PopupTextKeepsItsLeftOrRightEdge)
{
    for (const UINT style : {0u, CPopupText::kRightJustify}) {
        SCOPED_TRACE(style ? "right-justified" : "left-justified");
        CPopupText popup;
        ASSERT_TRUE(popup.Create(CPoint(200, 100), &parent, style));
        popup.SetWindowText(L"short");
        CRect first;
        popup.GetWindowRect(&first);
        // The longer text has to widen the window while the top and the edge chosen by the style
        // stay where they are; the opposite edge moves.
        popup.SetWindowText(L"a much longer text than before");
        CRect second;
        popup.GetWindowRect(&second);
        EXPECT_GT(second.Width(), first.Width());
        EXPECT_EQ(second.top, first.top);
        if (style) {
            EXPECT_EQ(second.right, first.right);
        } else {
            EXPECT_EQ(second.left, first.left);
        }
        popup.DestroyWindow();
        EXPECT_TRUE(popup.Create(CPoint(10, 10), &parent)) << "the object survives its window";
        // A delay of 0 shows the window at once: it is already visible here without any messages
        // being pumped.
        popup.ShowDelayed(0);
        EXPECT_TRUE(popup.IsWindowVisible());
        popup.Cancel();
        EXPECT_FALSE(popup.IsWindowVisible());
    }
}

TEST_F(ControlBehaviourTest, PopupTextShowsAfterItsDelayAndHidesAfterItsTimeout)
{
    CPopupText popup;
    ASSERT_TRUE(popup.Create(CPoint(100, 100), &parent));
    popup.SetWindowText(L"hint");
    // Hides the window explicitly, so that becoming visible later can be put down to the delay
    // timer.
    popup.ShowWindow(SW_HIDE);
    popup.SetTimeout(150);
    popup.ShowDelayed(50);
    EXPECT_FALSE(popup.IsWindowVisible());
    // Waits in steps of 10 ms and stops as soon as the window shows. The limit of 400 ms is well
    // above the 50 ms delay, so a slow machine does not fail the test. The loop below allows 600
    // ms for the 150 ms timeout.
    for (int i = 0; i < 40 && !popup.IsWindowVisible(); ++i)
        qel::gui::PumpFor(10);
    EXPECT_TRUE(popup.IsWindowVisible()) << "timer 1 shows it";
    for (int i = 0; i < 60 && popup.IsWindowVisible(); ++i)
        qel::gui::PumpFor(10);
    EXPECT_FALSE(popup.IsWindowVisible()) << "timer 2 hides it";
    popup.SetTimeout(0);
    popup.ShowDelayed(0);
    // Pumps for longer than the earlier timeout of 150 ms, so a hide timer still running from the
    // first round would be caught.
    qel::gui::PumpFor(250);
    EXPECT_TRUE(popup.IsWindowVisible()) << "without a timeout it stays";
}

TEST_F(ControlBehaviourTest, StatusBarPaneDrawsItsTextOverAndBeyondTheBar)
{
    CQelStatusBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    const UINT panes[] = {ID_SEPARATOR};
    bar.SetIndicators(panes, 1);
    // A text wide enough to run across the whole pane, so that there is ink both over the bar and
    // beyond it.
    bar.SetPaneText(0, L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    bar.SetTextFormat(0, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    bar.SetTextColor(0, RGB(255, 0, 0));
    bar.SetBkgrndColor(0, RGB(0, 0, 0));
    bar.SetHistogram(0, true, true, RGB(0, 0, 255), RGB(0, 0, 255));
    // A value of 1 out of 2 fills half of the pane: 201 pixels wide, so the bar ends at about
    // column 100. That is where the counts below divide the picture.
    bar.SetHistogramValues(0, 1, 2);
    // One column wider than the pane, because the separator is drawn just right of it, at column
    // 201.
    Canvas canvas(202, 20);
    CRect pane(0, 0, 201, 20);
    bar.DrawPane(0, pane, &canvas.dc);
    int red = 0, light = 0;
    for (int y = 0; y < 20; ++y) {
        red += static_cast<int>(canvas.Run(y, 0, 100, RGB(255, 0, 0)).size());
        light += static_cast<int>(canvas.Run(y, 100, 200, kClassicControls ? GetSysColor(COLOR_MENUTEXT) : Text).size());
    }
    if (!kClassicControls) {
        EXPECT_GT(red, 0) << "the pane's colour over the bar";
        EXPECT_GT(light, 0) << "the light colour beyond it";
        EXPECT_TRUE(canvas.Run(10, 100, 200, RGB(255, 0, 0)).empty());
        EXPECT_EQ(canvas.dc.GetPixel(201, 10), Shadow) << "the separator right of the pane";
    }
}

// The first and last column in [x0, x1) of a picture `height` rows high
// that hold a pixel passing the test (-1 when none).
struct InkSpan {
    int first, last;
};
// Goes through the columns from left to right and leaves a column at its first hit, so `last` ends
// up as the rightmost one. Ink in columns 12 and 15 alone gives {12, 15}; the gap between them
// does not show in the result.
template <class Test> InkSpan InkColumns(CDC& dc, int x0, int x1, int height, Test test)
{
    InkSpan span{-1, -1};
    for (int x = x0; x < x1; ++x)
        for (int y = 0; y < height; ++y)
            if (test(dc.GetPixel(x, y))) {
                if (span.first < 0)
                    span.first = x;
                span.last = x;
                break;
            }
    return span;
}
InkSpan ColourColumns(CDC& dc, int x0, int x1, int height, COLORREF colour)
{
    // Exact comparison: the shaded pixels at a smoothed letter's edge do not count as its colour.
    return InkColumns(dc, x0, x1, height, [colour](COLORREF c) { return c == colour; });
}

TEST_F(ControlBehaviourTest, AStaticFieldShowsTheEndItsAlignmentKeeps)
{
    // Blanks at both ends of a text much wider than the field: the end the
    // alignment keeps shows its blanks, the other end is cut off.
    struct Case {
        const char* what;
        int align;
        bool inkAtLeft, inkAtRight;
    };
    const Case cases[] = {
        {"left: the beginning shows", 0, false, true},
        {"centre: the overhang is split", 1, true, true},
        {"right: the end shows", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQelStatic field;
        // The alignment is 0 for left, 1 for centre and 2 for right, as the cases below use it. It
        // is set before the window is made.
        field.m_nAlign = c.align;
        ASSERT_TRUE(field.Create(L"      WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW      ", WS_CHILD | WS_VISIBLE, CRect(20, 20, 100, 40),
            &parent, 13));
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(field.m_hWnd, TRUE);
        const COLORREF ground = field.GetBkgrndColor();
        // Tells whether a strip of columns holds anything but the background. The field is 80
        // pixels wide, so columns 0 to 5 and 74 to 79 are its two ends; blanks leave them empty
        // and a cut-off W leaves ink.
        auto inked = [&](int x0, int x1) {
            int n = 0;
            for (int x = x0; x < x1; ++x)
                for (int y = 0; y < 20; ++y)
                    n += image.GetPixel(x, y) != ground ? 1 : 0;
            return n > 0;
        };
        EXPECT_EQ(inked(0, 6), c.inkAtLeft);
        EXPECT_EQ(inked(74, 80), c.inkAtRight);
        field.DestroyWindow();
    }
}

TEST_F(ControlBehaviourTest, ARightAlignedHeaderTitleThatWouldNotFitIsDrawnFromTheLeft)
{
    if (kClassicControls)
        GTEST_SKIP() << "the Classic header draws its titles in the DC's own font";
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 100, parent.m_hWnd, nullptr));
    CQelHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 20), &holder, 7));
    HDITEM item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = 200;
    item.fmt = HDF_RIGHT | HDF_STRING;
    item.pszText = const_cast<LPTSTR>(L"Qty");
    header.InsertItem(0, &item);

    // The fit is judged in the DC's font, here much larger than the title's
    // own: the title would fit as drawn, but not as measured.
    CFont large;
    // The size is in tenths of a point, so 400 means 40 points.
    large.CreatePointFont(400, L"Sans");
    struct Case {
        const char* what;
        bool listCtrl;
        double share; // of the measured width that the text room holds
        bool fromLeft;
    };
    // Suppose the title measures 100 pixels: a share of 0.85 leaves room for 85, which is under
    // the 90 an ordinary header demands but over the 80 that is enough in a list's header. A share
    // of 0.75 fails both limits.
    const Case cases[] = {
        {"room for the whole title", false, 1.0, false},
        {"beyond 9 tenths of it", false, 0.85, true},
        {"a list's header allows 8 tenths", true, 0.85, false},
        {"below 8 tenths of it", true, 0.75, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        header.SetIsListCtrl(c.listCtrl);
        Canvas canvas(400, 20);
        CFont* old = canvas.dc.SelectObject(&large);
        // Has to be measured while the large font is selected, since the column's width is derived
        // from it and DrawColumn judges the fit with the same font.
        const int measured = canvas.dc.GetTextExtent(CString(L"Qty")).cx;
        // The column minus its separator and its 6-pixel margins.
        const int width = static_cast<int>(measured * c.share) + 1 + 12;
        header.DrawColumn(&canvas.dc, 0, CRect(0, 0, width, 20));
        canvas.dc.SelectObject(old);
        // The title's ink: whatever is neither the column's face nor its edges.
        const auto [first, last] = InkColumns(canvas.dc, 0, width, 20,
            [](COLORREF c) { return c != HeaderFace && c != Shadow && c != White; });
        ASSERT_GE(first, 0) << "the title is drawn";
        // From the left, the ink must begin within 2 pixels after the separator and the 6-pixel
        // margin, so by column 9. Otherwise it must reach to within 3 pixels of the right margin.
        // The slack allows for blank space inside the letters' own cells.
        if (c.fromLeft)
            EXPECT_LE(first, 1 + 6 + 2) << "from the left margin";
        else
            EXPECT_GE(last, width - 1 - 6 - 3) << "up to the right margin";
    }
}

TEST_F(ControlBehaviourTest, StatusPaneTextKeepsOffTheEdgesAndAnEmptyHistogramDrawsNoBar)
{
    CQelStatusBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    const UINT panes[] = {ID_SEPARATOR};
    bar.SetIndicators(panes, 1);
    bar.SetPaneText(0, L"WW");
    bar.SetTextColor(0, RGB(255, 0, 0));
    bar.SetBkgrndColor(0, RGB(0, 0, 64));
    const CRect pane(0, 0, 100, 20);
    // Draws the pane on a fresh canvas for each format and returns the text's extent, so nothing
    // of an earlier text remains to widen the result.
    auto columns = [&](UINT format) {
        bar.SetTextFormat(0, format);
        Canvas canvas(101, 20);
        CRect rect = pane;
        bar.DrawPane(0, rect, &canvas.dc);
        return ColourColumns(canvas.dc, 0, 100, 20, RGB(255, 0, 0));
    };
    // Only the bare formats are nudged: against the same format with
    // DT_SINGLELINE added, the text moves one pixel off the edge.
    EXPECT_EQ(columns(0).first, columns(DT_SINGLELINE).first + 1) << "left: 1 pixel in";
    EXPECT_EQ(columns(DT_RIGHT).last, columns(DT_RIGHT | DT_SINGLELINE).last - 1) << "right: 2 pixels before the separator";
    EXPECT_EQ(columns(DT_CENTER).first, columns(DT_CENTER | DT_SINGLELINE).first) << "centred: no nudge";

    // A histogram with no maximum: no bar, and the text drawn twice in the
    // same place, the pane's colour last.
    bar.SetTextFormat(0, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    bar.SetHistogram(0, true, true, RGB(0, 0, 255), RGB(0, 255, 0));
    // With a maximum of 0 the proportion 50 / 0 has no value, so the bar's width must not be
    // computed from it.
    bar.SetHistogramValues(0, 50, 0);
    Canvas canvas(101, 20);
    CRect rect = pane;
    bar.DrawPane(0, rect, &canvas.dc);
    EXPECT_EQ(ColourColumns(canvas.dc, 0, 100, 20, RGB(0, 0, 255)).first, -1) << "no bar";
    EXPECT_NE(ColourColumns(canvas.dc, 0, 100, 20, RGB(255, 0, 0)).first, -1) << "the text in the pane's colour";
    const COLORREF light = kClassicControls ? GetSysColor(COLOR_MENUTEXT) : Text;
    // The first drawing is in the light colour and the second in the pane's. If they were a single
    // pixel apart, some light pixels would remain visible beside the red ones.
    EXPECT_EQ(ColourColumns(canvas.dc, 0, 100, 20, light).first, -1) << "nothing left of the first drawing";
}


// A tab strip that notes which tabs its paint hands to DrawItem.
class CNotingTabs : public CQelTabCtrl {
public:
    std::vector<UINT> drawn;
    // Notes the tab's index and then lets the real drawing happen, so the same paint supplies both
    // the order and the picture.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        drawn.push_back(lpDrawItemStruct->itemID);
        CQelTabCtrl::DrawItem(lpDrawItemStruct);
    }
};

// The tab strip: an empty strip is the dark face alone; tabs at the top
// frame the page area below the first tab, tabs at the bottom draw a dark
// line along the top instead; every tab goes through DrawItem and the
// selected one again last, so that it lies 2 pixels larger over its
// neighbours; under the pointer it shows the 0x444444 face in white.
TEST_F(ControlBehaviourTest, TabStripPaintsItsFrameAndTheSelectedTabOnTop)
{
    if (kClassicControls)
        return; // the system's strip
    {
        CQelTabCtrl empty;
        ASSERT_TRUE(empty.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 60), &parent, 6));
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(empty.m_hWnd, TRUE);
        EXPECT_TRUE(image.IsOneColour());
        EXPECT_EQ(image.GetPixel(0, 0), Face);
    }
    for (const bool bottom : {false, true}) {
        SCOPED_TRACE(bottom ? "tabs at the bottom" : "tabs at the top");
        CNotingTabs tabs;
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | (bottom ? TCS_BOTTOM : 0), CRect(0, 0, 300, 80), &parent, 6));
        tabs.SetFont(parent.GetFont());
        for (const wchar_t* text : {L"General", L"Orders", L"Quotes"})
            tabs.InsertItem(tabs.GetItemCount(), text);
        // Selects the middle tab, since it has a neighbour on either side to overlap.
        tabs.SetCurSel(1);
        CRect client, first, selected;
        tabs.GetClientRect(&client);
        tabs.GetItemRect(0, &first);
        tabs.GetItemRect(1, &selected);
        // Inserting and selecting tabs may already have caused painting. Cleared here, the list
        // holds just the one paint of the grab below.
        tabs.drawn.clear();
        qel::gui::CWindowImage image = qel::gui::GrabWindow(tabs.m_hWnd, TRUE);
        EXPECT_EQ(tabs.drawn, (std::vector<UINT>{0, 1, 2, 1}));
        if (bottom) {
            EXPECT_EQ(image.GetPixel(client.right - 2, 0), Shadow) << "the line along the top";
        } else {
            EXPECT_EQ(image.GetPixel(0, first.bottom + 3), Border) << "the page area's frame";
            EXPECT_EQ(image.GetPixel(client.right - 1, client.bottom - 1), Border);
        }
        // Grown by 2 on every side and drawn last: its outline lies 2 pixels
        // left of its own rectangle and 1 right of it, over both neighbours.
        const int middle = (selected.top + selected.bottom) / 2;
        // A rectangle's right side is exclusive. Grown by 2 it runs from left - 2 up to, but not
        // including, right + 2, so its last column is right + 1. Column `right` itself is then
        // inside the outline and shows the face.
        EXPECT_EQ(image.GetPixel(selected.left - 2, middle), Outline);
        EXPECT_EQ(image.GetPixel(selected.right + 1, middle), Outline);
        EXPECT_EQ(image.GetPixel(selected.right, middle), bottom ? Light : Face);
        EXPECT_EQ(image.GetPixel(selected.left + 4, selected.top + 2), bottom ? Light : Face) << "the selected face";

        tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(selected.left + 4, selected.top + 4));
        ASSERT_EQ(tabs.GetHotTab(), 1);
        image = qel::gui::GrabWindow(tabs.m_hWnd, TRUE);
        const CRect face(selected.left, selected.top, selected.right, selected.bottom);
        EXPECT_EQ(image.GetPixel(selected.left + 4, selected.top + 2), RGB(68, 68, 68)) << "hot and selected";
        EXPECT_GT(image.CountPixels(face, White), 0) << "white text";
        // Moves the pointer to a tab that is not selected, which has a look of its own: a rim and
        // the hot face instead of the lighter grey of a hot selected tab.
        tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(first.left + 4, first.top + 4));
        image = qel::gui::GrabWindow(tabs.m_hWnd, TRUE);
        EXPECT_EQ(image.GetPixel(first.left, first.bottom - 3), HoverRim) << "a hot tab's rim";
        EXPECT_EQ(image.GetPixel(first.left + 4, first.bottom - 3), Hot) << "and its face";
    }
}

TEST_F(ControlBehaviourTest, TabStripTakesOverItsScrollArrows)
{
    CQelTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 60), &parent, 6));
    // Eight long tabs cannot fit in 120 pixels, so the system control adds its scroll arrows as a
    // child window. The skin build has to have attached its own object to them by the time the
    // strip is grabbed; the Classic build leaves them alone.
    for (int i = 0; i < 8; ++i)
        tabs.InsertItem(i, L"A long tab");
    qel::gui::GrabWindow(tabs.m_hWnd);
    EXPECT_EQ(tabs.Arrows().m_hWnd != nullptr, !kClassicControls);
}

// The push button's frame comes from the visual style while themes are
// active and from the classic frame control otherwise; the face follows.
TEST_F(ControlBehaviourTest, ButtonDrawsThemedOrClassicByTheThemeSwitch)
{
    CQelButton button;
    ASSERT_TRUE(button.Create(L"Go", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 80, 30), &parent, 1));
    for (const bool themes : {true, false}) {
        SCOPED_TRACE(themes ? "themes active" : "themes off");
        // The switch applies to the whole program and not to this button, so it is turned on again
        // after the loop for the tests that follow.
        qel::gui::SetThemeActive(themes);
        for (const int hover : {0, 1}) {
            SCOPED_TRACE(hover ? "hovered" : "plain");
            // Sets the hover state by hand, which keeps the drawing independent of where the
            // pointer is.
            button.m_bMouseOver = hover;
            Canvas canvas(80, 30);
            // An item state of 0 means neither pressed, focused nor disabled. The hand-made
            // structure lets DrawItem paint onto the canvas instead of the screen.
            DRAWITEMSTRUCT dis{ODT_BUTTON, 1, 0, ODA_DRAWENTIRE, 0, button.m_hWnd, canvas.dc.m_hDC, {0, 0, 80, 30}, 0};
            button.DrawItem(&dis);
            if (!themes) {
                EXPECT_EQ(canvas.dc.GetPixel(0, 0), GetSysColor(COLOR_3DLIGHT)) << "the classic frame";
            }
            // Near the top of the face, to stay clear of the caption in the middle.
            const COLORREF centre = canvas.dc.GetPixel(40, 4);
            if (kClassicControls) {
                EXPECT_EQ(centre, GetSysColor(COLOR_BTNFACE)) << "the system face, no hover";
            } else if (hover) {
                EXPECT_EQ(centre, Hot);
                if (!themes) {
                    EXPECT_EQ(canvas.dc.GetPixel(2, 2), HoverRim) << "the rim inside the edges";
                }
            } else {
                EXPECT_NE(centre, Hot);
            }
        }
    }
    qel::gui::SetThemeActive(true);
}

TEST_F(ControlBehaviourTest, TreeButtonsShowTheItemsState)
{
    CQelTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 120), &parent, 8));
    tree.SetBkColor(Window);
    const HTREEITEM open = tree.InsertItem(L"Open");
    tree.InsertItem(L"Child", open);
    const HTREEITEM shut = tree.InsertItem(L"Shut");
    tree.InsertItem(L"Hidden", shut);
    const HTREEITEM leaf = tree.InsertItem(L"Leaf");
    tree.Expand(open, TVE_EXPAND);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(tree.m_hWnd, TRUE);
    // Finds the middle of an item's expand button, or returns false when it has none, and then
    // leaves `at` unchanged. The horizontal middle is the button's, while the vertical one is that
    // of the whole row.
    auto centre = [&](HTREEITEM item, CPoint& at) {
        RECT button{};
        TVGETITEMPARTRECTINFO info{item, &button, TVGIPR_BUTTON};
        if (!tree.SendMessage(TVM_GETITEMPARTRECT, 0, reinterpret_cast<LPARAM>(&info)) || button.bottom <= button.top)
            return false;
        CRect row;
        tree.GetItemRect(item, &row, FALSE);
        at = CPoint((button.left + button.right) / 2, (row.top + row.bottom) / 2);
        return true;
    };
    CPoint c;
    ASSERT_TRUE(centre(open, c));
    if (kClassicControls) {
        EXPECT_NE(image.GetPixel(c.x, c.y + 3), Text);
    } else {
        // The rectangle is one row high and six columns wide, c.x - 3 to c.x + 2, so a count of 6
        // means that the base is solid.
        EXPECT_EQ(image.CountPixels(CRect(c.x - 3, c.y + 3, c.x + 3, c.y + 4), Text), 6) << "the filled triangle's base";
        ASSERT_TRUE(centre(shut, c));
        EXPECT_EQ(image.GetPixel(c.x - 2, c.y - 5), Text) << "the outline's corner";
        // The hollow is recognised by the tree's background, which was set to the window colour at
        // the start.
        EXPECT_EQ(image.GetPixel(c.x - 1, c.y - 1), Window) << "hollow";
    }
    EXPECT_FALSE(centre(leaf, c)) << "a leaf has no button";
}

TEST_F(ControlBehaviourTest, AccountFieldEchoesToItsParentAndSelectsOnFocus)
{
    CAcctEdit field;
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 22), &parent, 9));
    field.SendMessage(WM_CHAR, 'A', 0);
    std::vector<MSG> echoes = TakePosted(parent.m_hWnd, WM_CHAR);
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].wParam, static_cast<WPARAM>('A'));
    // The echo repeats the character but not the key data, so the parent gets 0 there.
    EXPECT_EQ(echoes[0].lParam, 0);
    field.SetNotifyParent(false);
    field.SendMessage(WM_CHAR, 'B', 0);
    EXPECT_TRUE(TakePosted(parent.m_hWnd, WM_CHAR).empty());
    // The hyphen is stopped before it is dispatched. SendMessage would bypass that stage, so the
    // message is built by hand and passed to PreTranslateMessage.
    MSG hyphen{field.m_hWnd, WM_CHAR, '-', 0, 0, {0, 0}};
    EXPECT_TRUE(field.PreTranslateMessage(&hyphen)) << "swallowed";
    field.SetFocus();
    // The selection is posted rather than made at once, so it takes effect after the focus change
    // has been dealt with. An end of -1 extends it to the end of the text.
    const std::vector<MSG> selects = TakePosted(field.m_hWnd, EM_SETSEL);
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0].lParam, -1);
}

// Records the double-clicks the status bar passes on.
class CClickedFrame : public CWnd {
public:
    std::vector<CPoint> clicks;

protected:
    afx_msg void OnLButtonDblClk(UINT, CPoint point) { clicks.push_back(point); }
    DECLARE_MESSAGE_MAP()
};

// The map connects the double-click message to OnLButtonDblClk; without the entry the handler
// would not be called.
BEGIN_MESSAGE_MAP(CClickedFrame, CWnd)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

TEST_F(ControlBehaviourTest, StatusBarDoubleClickMapsBackToItsPane)
{
    CClickedFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Frame", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
    CQelStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    bar.SetIndicators(panes, 3);
    bar.MoveWindow(0, 170, 400, 22);
    CRect third;
    bar.GetItemRect(2, &third);
    // The point is sent in the bar's own coordinates. What the frame receives has to be a point
    // that GetPaneAtPoint understands unchanged, so an owner can ask for the pane without
    // converting anything.
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(third.left + 3, 4));
    ASSERT_EQ(frame.clicks.size(), 1u);
    EXPECT_EQ(bar.GetPaneAtPoint(frame.clicks[0]), 2);
    frame.DestroyWindow();
}

TEST_F(ControlBehaviourTest, HeaderComputesItsHeightFromItsFontWhenAsked)
{
    CWnd holder;
    CQelHeaderCtrl header;
    MakeHeader(header, holder);
    header.SetAdjustHeight(true);
    RECT area{0, 0, 300, 100};
    // The layout message works both ways: `area` comes in as the space available and goes out
    // without the header's part, while `pos` receives the header's place. Hence area.top ends up
    // equal to the height.
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    EXPECT_TRUE(header.SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    TEXTMETRIC tm{};
    {
        CClientDC dc(nullptr);
        // Measures with the header's own font. The former font is selected back before the DC is
        // released at the end of the block.
        CFont* old = dc.SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(header.SendMessage(WM_GETFONT))));
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
    }
    // With a font 13 pixels high, no external leading and a border of 1, the height is 13 + 0 + 2
    // + 2 = 17.
    const int height = tm.tmHeight + tm.tmExternalLeading + 2 * GetSystemMetrics(SM_CYBORDER) + 2;
    EXPECT_EQ(pos.cy, height);
    EXPECT_EQ(pos.cx, 300);
    EXPECT_EQ(area.top, height);
    EXPECT_EQ(pos.flags, static_cast<UINT>(SWP_NOZORDER | SWP_NOACTIVATE));
}

TEST_F(ControlBehaviourTest, GradientMeterFillsItsLevel)
{
    CGradStatic meter;
    ASSERT_TRUE(meter.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 2400, 10), &parent, 10));
    struct Case {
        const char* what;
        double level;
        bool greenAtStart;
        bool filledAtEnd;
    };
    for (const Case& c : {Case{"empty", 0.0, false, false}, Case{"half", 0.5, true, false}, Case{"full", 1.0, true, true}}) {
        SCOPED_TRACE(c.what);
        meter.m_dLevel = c.level;
        meter.Invalidate();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(meter.m_hWnd, TRUE);
        const COLORREF start = image.GetPixel(2, 5);
        // The start of the meter counts as green when it is filled and has more green than red. At
        // level 0 it must show the bare background.
        EXPECT_EQ(start != meter.m_crBkgrnd && GetGValue(start) > GetRValue(start), c.greenAtStart);
        EXPECT_EQ(image.GetPixel(2390, 5) != meter.m_crBkgrnd, c.filledAtEnd) << "wider than 2,000 pixels";
        if (c.level == 0.5) {
            // Half of 2400 pixels is 1200, so column 1205 is just past the filled part.
            EXPECT_EQ(image.GetPixel(1205, 5), meter.m_crBkgrnd);
        }
    }
}

TEST_F(ControlBehaviourTest, DisabledSpinShowsNoHotHalf)
{
    if (kClassicControls)
        GTEST_SKIP() << "the system draws the Classic spin";
    CQelEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), &parent, 11));
    CQelSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(60, 0, 80, 40), &parent, 12));
    spin.SetBuddy(&buddy);
    // Marks the upper half as hot by hand, using HitPart's numbering, so no pointer is needed.
    spin.m_nHotPart = 2;
    spin.Invalidate();
    qel::gui::CWindowImage image = qel::gui::GrabWindow(spin.m_hWnd, TRUE);
    EXPECT_GT(image.CountPixels(CRect(0, 0, 20, 40), Hot), 0) << "the hot half while enabled";
    // The buddy edit is disabled, not the spin. The spin has to look disabled along with it, and
    // its hot mark, which is still set, must no longer show.
    buddy.EnableWindow(FALSE);
    spin.Invalidate();
    image = qel::gui::GrabWindow(spin.m_hWnd, TRUE);
    EXPECT_EQ(image.CountPixels(CRect(0, 0, 20, 40), Hot), 0);
    EXPECT_GT(image.CountPixels(CRect(0, 0, 20, 40), GrayText), 0) << "grey arrows";
    EXPECT_EQ(image.GetPixel(3, 30), Face);
}

TEST_F(ControlBehaviourTest, DialogBarDrawsItsValueFieldOnTheEditColour)
{
    CQelDlgBar bar;
    ASSERT_TRUE(bar.Create(&parent, 259, CBRS_ALIGN_TOP, 201, 1008));
    CWnd* combo = bar.GetDlgItem(1008);
    CWnd* text = bar.GetDlgItem(1009);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(text, nullptr);
    CClientDC dc(&bar);
    // Sets an unlikely colour first, so the background colour read afterwards shows what the bar
    // did: had it set none, RGB(1, 2, 3) would come back. The brush and the colour have to agree,
    // or the area behind the text would differ from the rest of the field.
    auto answer = [&](CWnd* control, UINT message) {
        dc.SetBkColor(RGB(1, 2, 3));
        const auto brush = reinterpret_cast<HBRUSH>(
            bar.SendMessage(message, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(control->m_hWnd)));
        return std::make_pair(brush, dc.GetBkColor());
    };
    const COLORREF field = kClassicControls ? GetSysColor(COLOR_WINDOW) : Window;
    EXPECT_EQ(answer(combo, WM_CTLCOLOREDIT).second, field);
    EXPECT_NE(answer(text, WM_CTLCOLORSTATIC).second, field) << "the text keeps the bar's colours";
    bar.m_crEdit = RGB(0, 64, 0);
    // Called after changing the colour, so that the brush follows it. Both the DC's background
    // colour and the brush itself are checked below.
    bar.UpdateEditBrush();
    EXPECT_EQ(answer(combo, WM_CTLCOLOREDIT).second, RGB(0, 64, 0));
    LOGBRUSH lb{};
    GetObject(answer(combo, WM_CTLCOLOREDIT).first, sizeof(lb), &lb);
    EXPECT_EQ(lb.lbColor, RGB(0, 64, 0));
    TakePosted(parent.m_hWnd, WM_LBUTTONDOWN);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    const std::vector<MSG> clicks = TakePosted(parent.m_hWnd, WM_LBUTTONDOWN);
    ASSERT_EQ(clicks.size(), 1u);
    // The click is passed on to the parent without the button flag and with its coordinates as
    // they were, relative to the bar and not to the parent.
    EXPECT_EQ(clicks[0].wParam, 0u);
    EXPECT_EQ(clicks[0].lParam, MAKELPARAM(3, 4));
}

TEST_F(ControlBehaviourTest, PropertySheetTakesOverItsTabStripInTheSkin)
{
    CQelPropertySheet sheet(L"Settings", &parent);
    // Both pages use the same dialog template; two of them are enough to give the sheet tabs to
    // show.
    CPropertyPage first(260), second(260);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    ASSERT_TRUE(sheet.Create(&parent));
    const HWND tab = reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL));
    ASSERT_NE(tab, nullptr);
#if !defined(QEL_CLASSIC)
    // The sheet's own tab object has to be attached to the very window that the system made, not
    // to a second one.
    EXPECT_EQ(sheet.Tabs().m_hWnd, tab);
#endif
    // The pages are declared after the sheet and so die before it. Destroying the sheet's window
    // here makes sure that it no longer uses them.
    sheet.DestroyWindow();
}

// Sees, when the header's own handling tells it of a right click, whether
// the header's WM_COMMAND for the release is already waiting.
class CRightClickHolder : public CWnd {
public:
    bool sawClick = false;
    bool commandWaiting = false;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (reinterpret_cast<NMHDR*>(lParam)->code == NM_RCLICK) {
            sawClick = true;
            MSG msg;
            // Looks without removing, so the message stays in the queue. The code in the high word
            // tells the release apart from the header's other commands.
            commandWaiting = PeekMessage(&msg, m_hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE) &&
                             HIWORD(msg.wParam) == 0x8204;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

TEST_F(ControlBehaviourTest, HeaderPostsItsCommandBeforeItsOwnHandling)
{
    CRightClickHolder holder;
    CQelHeaderCtrl header;
    MakeHeader(header, holder);
    // The header's default handling of the release sends NM_RCLICK to the holder while this call
    // is still running. A command already waiting at that moment must have been posted before the
    // default handling began.
    header.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(20, 5));
    ASSERT_TRUE(holder.sawClick);
    EXPECT_TRUE(holder.commandWaiting);
}

TEST_F(ControlBehaviourTest, StaticRepaintsItsBorderAtOnceInItsParent)
{
    CQelStatic field;
    field.m_bFrame = true;
    field.SetBkgrndColor(RGB(0, 0, 96));
    ASSERT_TRUE(field.Create(L"12.50", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 40), &parent, 13));
    // Paints everything once first. What changes after this can come only from DrawSkinBorder,
    // which draws without waiting for a WM_PAINT.
    qel::gui::GrabWindow(parent.m_hWnd, TRUE);
    field.DrawSkinBorder();
    // Drawn into the parent's picture now, not at the next paint.
    CClientDC dc(&parent);
    if (kClassicControls) {
        EXPECT_NE(dc.GetPixel(20, 20), Border) << "no repaint in the parent";
    } else {
        EXPECT_EQ(dc.GetPixel(20, 20), Border);
        // One pixel inside the left edge the field's background begins, so the border is a single
        // pixel wide. (20, 20) and (119, 39) are its opposite corners in the parent's coordinates.
        EXPECT_EQ(dc.GetPixel(21, 30), RGB(0, 0, 96));
        EXPECT_EQ(dc.GetPixel(119, 39), Border);
    }
}

} // namespace
