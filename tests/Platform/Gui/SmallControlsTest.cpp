// The small common controls: up-down, progress bar, track bar, date-time
// picker, month calendar, IP address field and scroll bar control, driven
// through their messages and their input as the user gives it, with what
// their parent hears in the order Windows tells it.
#include "GuiTest.h"

#include "Platform/Gui/DateTimeCtrl.h"
#include "Platform/Gui/IPAddressCtrl.h"
#include "Platform/Gui/MonthCalCtrl.h"
#include "Platform/Gui/ProgressCtrl.h"
#include "Platform/Gui/SliderCtrl.h"
#include "Platform/Gui/SpinButtonCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <cstdlib>
#include <functional>

namespace {

// What reached the parent: a notification (WM_NOTIFY with its code), a
// scroll message (with its code and position) or a command (its code).
struct Heard {
    // WindowProc fills these members by position, as message, code and then a, so reordering them
    // would silently mix up the records.
    UINT message;
    UINT code;
    // For WM_COMMAND this is the id of the control.
    int a = 0;        // iPos, position, flags, field
    int b = 0;        // iDelta, value
    SYSTEMTIME st{};  // the date, or the first of a range
    SYSTEMTIME st2{}; // the last of a range
    HWND from = nullptr;
};

// Stands as the parent of the controls and logs what they tell it, in order of arrival. Tests
// clear the log just before an action, then compare what that action added.
class CParent : public CWnd {
public:
    std::vector<Heard> heard;
    // The answer to a notification; 0 when unset.
    std::function<LRESULT(NMHDR*)> answer;
    // Commands (EN_CHANGE ...) are recorded unless a test does not watch them.
    bool commands = true;

    // The codes come without their messages, and different messages may use equal numbers, so
    // tests also check the message where it matters.
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> out;
        for (const Heard& h : heard)
            out.push_back(h.code);
        return out;
    }
    // Matches on the code alone, newest first, and gives null when there is none. The pointer
    // leads into heard, so it is good only until the next message is recorded or the list is
    // cleared.
    const Heard* LastOf(UINT code) const
    {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }
    int Count(UINT message, UINT code) const
    {
        int n = 0;
        for (const Heard& h : heard)
            n += h.message == message && h.code == code;
        return n;
    }

    // Scroll messages end here, and so do commands while they are watched. Notifications go to the
    // test's answer, or without one to the base class, which reflects them to the control.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            // Custom draw comes from painting, not from the user's input. Recording it would make
            // the exact lists depend on when a control repaints.
            if (hdr->code == NM_CUSTOMDRAW)
                break;
            // The values are copied because the notification structure belongs to the sender and
            // lasts only for the call.
            Heard h{WM_NOTIFY, hdr->code};
            h.from = hdr->hwndFrom;
            if (hdr->code == UDN_DELTAPOS) {
                const auto* nm = reinterpret_cast<NMUPDOWN*>(hdr);
                h.a = nm->iPos;
                h.b = nm->iDelta;
            } else if (hdr->code == DTN_DATETIMECHANGE) {
                const auto* nm = reinterpret_cast<NMDATETIMECHANGE*>(hdr);
                h.a = static_cast<int>(nm->dwFlags);
                h.st = nm->st;
            } else if (hdr->code == MCN_SELCHANGE || hdr->code == MCN_SELECT) {
                const auto* nm = reinterpret_cast<NMSELCHANGE*>(hdr);
                h.st = nm->stSelStart;
                h.st2 = nm->stSelEnd;
            } else if (hdr->code == IPN_FIELDCHANGED) {
                const auto* nm = reinterpret_cast<NMIPADDRESS*>(hdr);
                h.a = nm->iField;
                h.b = nm->iValue;
            }
            // Recorded before anyone answers. A refused notification is thus still in the list,
            // and a notification sent from within the answer comes after it: closing a calendar
            // during DTN_DROPDOWN logs DTN_DROPDOWN, then DTN_CLOSEUP.
            heard.push_back(h);
            // Without an answer of the test's, the class library reflects it.
            if (answer)
                return answer(hdr);
            break;
        }
        case WM_HSCROLL:
        case WM_VSCROLL: {
            // The position travels in the high word of wParam, so it is limited to 16 bits; the
            // positions in these tests fit.
            Heard h{message, LOWORD(wParam), HIWORD(wParam)};
            h.from = reinterpret_cast<HWND>(lParam);
            heard.push_back(h);
            return 0;
        }
        case WM_COMMAND: {
            // An unwatched command still goes to the base class for its normal handling.
            if (!commands)
                break;
            Heard h{WM_COMMAND, HIWORD(wParam), LOWORD(wParam)};
            h.from = reinterpret_cast<HWND>(lParam);
            heard.push_back(h);
            return 0;
        }
        default: break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Text longer than 255 characters is cut. The buffer starts zeroed, so a window without text gives
// an empty string.
CString TextOf(HWND hwnd)
{
    TCHAR buffer[256] = {};
    GetWindowText(hwnd, buffer, 256);
    return buffer;
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// The button flag is set on the press and gone on the release, as Windows sends it; keys such as
// MK_SHIFT go with both. The messages are sent, not posted, so the control has handled them when
// this returns.
void Click(HWND hwnd, int x, int y, WPARAM keys = 0)
{
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(x, y));
    SendMessage(hwnd, WM_LBUTTONUP, keys, At(x, y));
}

// Sends no WM_CHAR, because that comes from a message loop translating the key. Text for a control
// goes through Type instead.
void Key(HWND hwnd, UINT vk)
{
    SendMessage(hwnd, WM_KEYDOWN, vk, 0);
    SendMessage(hwnd, WM_KEYUP, vk, 0);
}

// Sends characters without key messages. A "\b" in the text arrives as the Backspace character.
void Type(HWND hwnd, const wchar_t* text)
{
    for (; *text; ++text)
        SendMessage(hwnd, WM_CHAR, static_cast<WPARAM>(*text), 0);
}

// The weekday and milliseconds stay zero; the weekday is not worked out from the date.
SYSTEMTIME Date(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

bool SameDay(const SYSTEMTIME& st, int y, int m, int d) { return st.wYear == y && st.wMonth == m && st.wDay == d; }

class SmallControlsTest : public GuiTest {
protected:
    // A member of the fixture, so it outlives the controls that are local to a test body.
    CParent parent;

    void SetUp() override
    {
        GuiTest::SetUp();
        // Registers the common control classes, which must exist before a test creates such a
        // window.
        InitCommonControls();
        // A fatal failure here keeps the test body from running without a parent window.
        ASSERT_TRUE(CreateTop(parent, 0, 0, 400, 300));
    }

    // The id is passed in the menu parameter, as for any child window. The edit belongs to the
    // parent and goes when the parent is destroyed, so tests do not destroy it.
    HWND MakeEdit(int x, int y, int cx, int cy, UINT id)
    {
        return CreateWindowEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, x, y, cx, cy, parent.GetSafeHwnd(),
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
};

// ------------------------------------------------------------------ up-down
TEST_F(SmallControlsTest, UpDownAsksThenMovesThenScrollsAndWritesItsBuddy)
{
    // The edit must exist before the up-down: UDS_AUTOBUDDY takes the window just before it in the
    // z-order as its buddy.
    const HWND edit = MakeEdit(10, 10, 80, 22, 1);
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS,
        CRect(0, 0, 16, 22), &parent, 2));
    EXPECT_EQ(spin.GetBuddy()->GetSafeHwnd(), edit);

    // Beside the buddy, over its right border, the buddy made narrower.
    RECT spinRect, editRect;
    spin.GetWindowRect(&spinRect);
    GetWindowRect(edit, &editRect);
    // The edit covered x 10 to 90, so the up-down now ends at 90, and the narrowed edit reaches
    // two pixels under it. Screen coordinates can be compared directly because the parent sits at
    // 0, 0.
    EXPECT_EQ(spinRect.right, 10 + 80);
    EXPECT_EQ(spinRect.bottom - spinRect.top, 22);
    EXPECT_EQ(editRect.right, spinRect.left + 2);

    spin.SetRange32(0, 2000);
    spin.SetPos32(1234);
    EXPECT_EQ(TextOf(edit), L"1,234");

    // The buddy's own EN_CHANGE comes between the question and the scroll message.
    parent.heard.clear();
    Click(spin.GetSafeHwnd(), 8, 3); // the upper arrow
    ASSERT_GE(parent.heard.size(), 3u);
    EXPECT_EQ(parent.heard.front().code, UDN_DELTAPOS);
    const auto change = std::find_if(parent.heard.begin(), parent.heard.end(),
        [](const Heard& h) { return h.message == WM_COMMAND && h.code == EN_CHANGE; });
    ASSERT_NE(change, parent.heard.end());
    EXPECT_EQ(change->from, edit);
    EXPECT_EQ(std::next(change)->message, static_cast<UINT>(WM_VSCROLL));

    // From here on EN_CHANGE is not recorded, so the lists hold only what the up-down itself sends
    // and can be compared exactly.
    parent.commands = false;
    // The click above moved the number on, so the text is set back to give the next step a known
    // start.
    SetWindowText(edit, L"1,234");
    parent.heard.clear();
    Click(spin.GetSafeHwnd(), 8, 3);
    ASSERT_EQ(parent.heard.size(), 3u);
    EXPECT_EQ(parent.heard[0].code, UDN_DELTAPOS);
    // The question carries the position before the step and the step itself, 1234 and +1. The
    // scroll message that follows carries the result, 1235.
    EXPECT_EQ(parent.heard[0].a, 1234);
    EXPECT_EQ(parent.heard[0].b, 1);
    EXPECT_EQ(parent.heard[0].from, spin.GetSafeHwnd());
    EXPECT_EQ(parent.heard[1].message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(parent.heard[1].code, static_cast<UINT>(SB_THUMBPOSITION));
    EXPECT_EQ(parent.heard[1].a, 1235);
    EXPECT_EQ(parent.heard[1].from, spin.GetSafeHwnd());
    EXPECT_EQ(parent.heard[2].code, static_cast<UINT>(SB_ENDSCROLL));
    EXPECT_EQ(TextOf(edit), L"1,235");

    // A non-zero answer refuses the step: no scroll message, nothing moves.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == UDN_DELTAPOS; };
    parent.heard.clear();
    Click(spin.GetSafeHwnd(), 8, 18); // the lower arrow
    // The release of the button still sends SB_ENDSCROLL, even though the step was refused.
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{UDN_DELTAPOS, static_cast<UINT>(SB_ENDSCROLL)}));
    EXPECT_EQ(parent.heard[0].b, -1);
    EXPECT_EQ(spin.GetPos32(), 1235);
    EXPECT_EQ(TextOf(edit), L"1,235");
    parent.answer = nullptr;

    // The buddy's Up key steps too (UDS_ARROWKEYS), from the number typed in it.
    SetWindowText(edit, L"77");
    parent.heard.clear();
    // The key goes to the edit, not to the up-down, which has to notice its buddy's keys by
    // itself.
    SendMessage(edit, WM_KEYDOWN, VK_UP, 0);
    ASSERT_FALSE(parent.heard.empty());
    EXPECT_EQ(parent.heard[0].code, UDN_DELTAPOS);
    // The step starts from the 77 now in the edit, not from the 1235 the up-down held before.
    EXPECT_EQ(parent.heard[0].a, 77);
    EXPECT_EQ(TextOf(edit), L"78");
}

TEST_F(SmallControlsTest, UpDownDirectionFollowsTheRangeAndWrapsOnlyWhenAsked)
{
    CSpinButtonCtrl plain, wrap;
    ASSERT_TRUE(plain.Create(WS_VISIBLE, CRect(10, 10, 26, 32), &parent, 3));
    ASSERT_TRUE(wrap.Create(WS_VISIBLE | UDS_WRAP | UDS_HORZ, CRect(40, 10, 72, 26), &parent, 4));

    // The default range runs from 100 down to 0: the up arrow lowers the position.
    int lower = 0, upper = 0;
    plain.GetRange32(lower, upper);
    EXPECT_EQ(lower, 100);
    EXPECT_EQ(upper, 0);
    plain.SetPos(50);
    // Up moves towards the upper end of the range, which is 0 here, so the step is -1 and 50
    // becomes 49.
    Click(plain.GetSafeHwnd(), 8, 3);
    EXPECT_EQ(parent.heard[0].b, -1);
    EXPECT_EQ(plain.GetPos32(), 49);

    // Without UDS_WRAP the ends hold; with it the position goes round.
    plain.SetRange(0, 10);
    // Now the range runs upwards, and the next step would be 11. Without wrapping the position
    // stays at 10; the wrapping control below goes on to 0.
    plain.SetPos(10);
    Click(plain.GetSafeHwnd(), 8, 3);
    EXPECT_EQ(plain.GetPos32(), 10);
    wrap.SetRange(0, 10);
    wrap.SetPos(10);
    parent.heard.clear();
    Click(wrap.GetSafeHwnd(), 28, 8); // the right arrow of a horizontal pair
    EXPECT_EQ(wrap.GetPos32(), 0);
    ASSERT_GE(parent.heard.size(), 2u);
    // A horizontal up-down reports through WM_HSCROLL where a vertical one uses WM_VSCROLL.
    EXPECT_EQ(parent.heard[1].message, static_cast<UINT>(WM_HSCROLL));
}

TEST_F(SmallControlsTest, UpDownRepeatsWhileTheArrowIsHeldAndThePointerOnIt)
{
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE, CRect(10, 10, 26, 32), &parent, 3));
    spin.SetRange32(0, 100);
    const HWND h = spin.GetSafeHwnd();
    SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 3));
    // The ticks are sent by hand, so the test does not wait on the clock. The press makes the
    // first step and two ticks two more, which gives 3.
    SendMessage(h, WM_TIMER, 1, 0); // the repeat timer's ticks
    SendMessage(h, WM_TIMER, 1, 0);
    EXPECT_EQ(parent.Count(WM_NOTIFY, UDN_DELTAPOS), 3);
    EXPECT_EQ(spin.GetPos32(), 3);
    // The control is 22 pixels high, so y 40 lies below it. The button is still held, and coming
    // back on the arrow lets the ticks step again.
    SendMessage(h, WM_MOUSEMOVE, MK_LBUTTON, At(8, 40)); // off the arrow: no steps
    SendMessage(h, WM_TIMER, 1, 0);
    EXPECT_EQ(parent.Count(WM_NOTIFY, UDN_DELTAPOS), 3);
    SendMessage(h, WM_MOUSEMOVE, MK_LBUTTON, At(8, 3));
    SendMessage(h, WM_TIMER, 1, 0);
    SendMessage(h, WM_LBUTTONUP, 0, At(8, 3));
    EXPECT_EQ(spin.GetPos32(), 4);
    // The whole hold ends in a single SB_ENDSCROLL, sent at the release and not after each step.
    EXPECT_EQ(parent.Count(WM_VSCROLL, SB_ENDSCROLL), 1);
    EXPECT_EQ(parent.heard.back().code, static_cast<UINT>(SB_ENDSCROLL));
    SendMessage(h, WM_TIMER, 1, 0); // a late tick after the release does nothing
    EXPECT_EQ(spin.GetPos32(), 4);
}

TEST_F(SmallControlsTest, SliderBuddiesSitAtItsEnds)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE, CRect(100, 50, 300, 80), &parent, 6));
    const HWND low = MakeEdit(0, 0, 40, 20, 1);
    const HWND high = MakeEdit(0, 0, 40, 20, 2);
    // SetBuddy returns the buddy it replaces, and there was none at this end.
    EXPECT_EQ(slider.SetBuddy(CWnd::FromHandle(low), TRUE), nullptr);
    slider.SetBuddy(CWnd::FromHandle(high), FALSE);
    EXPECT_EQ(slider.GetBuddy(TRUE)->GetSafeHwnd(), low);
    EXPECT_EQ(slider.GetBuddy(FALSE)->GetSafeHwnd(), high);
    RECT a, b;
    GetWindowRect(low, &a);
    GetWindowRect(high, &b);
    EXPECT_EQ(a.right, 100);
    EXPECT_EQ(b.left, 300);
    // The bar runs from y 50 to 80 and the edit is 20 high: 50 + (30 - 20) / 2 = 55.
    EXPECT_EQ(a.top, 55); // centred on the bar
    // They follow the bar when it moves.
    slider.MoveWindow(120, 50, 200, 30);
    GetWindowRect(low, &a);
    EXPECT_EQ(a.right, 120);
}

TEST_F(SmallControlsTest, UpDownReadsItsBuddysNumberAndReportsWhatItCannotRead)
{
    const HWND edit = MakeEdit(10, 10, 80, 22, 1);
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_NOTHOUSANDS, CRect(90, 10, 106, 32), &parent, 2));
    // This up-down lacks UDS_AUTOBUDDY, so its buddy is set by hand.
    spin.SetBuddy(CWnd::FromHandle(edit));
    spin.SetRange32(0, 20000);
    spin.SetPos32(12345);
    EXPECT_EQ(TextOf(edit), L"12345");

    struct Case {
        const wchar_t* text;
        int pos;
        bool error;
    };
    // The order of the cases matters. A text that cannot be used reports the last good position,
    // so the three failing rows expect the 1500 left by the row before them.
    const Case cases[] = {
        {L"77", 77, false},
        {L" 1,500 ", 1500, false},
        {L"abc", 1500, true},   // not a number: the position stays
        {L"30000", 1500, true}, // outside the range
        {L"", 1500, true},
    };
    for (const Case& c : cases) {
        SetWindowText(edit, c.text);
        const int answer = spin.GetPos();
        // The answer packs the position into the low word and an error flag into the high word.
        // The cast to short keeps the sign of the position.
        EXPECT_EQ(static_cast<short>(LOWORD(answer)), c.pos) << c.text;
        EXPECT_EQ(HIWORD(answer) != 0, c.error) << c.text;
    }
}

// --------------------------------------------------------------- progress bar
TEST_F(SmallControlsTest, ProgressKeepsItsPositionInRangeAndStepsRound)
{
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | PBS_SMOOTH, CRect(10, 10, 210, 30), &parent, 5));
    int low = -1, high = -1;
    bar.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);

    bar.SetRange32(0, 200);
    // SetPos returns the position it replaces, and 250 is cut to the upper end, 200.
    EXPECT_EQ(bar.SetPos(250), 0);
    EXPECT_EQ(bar.GetPos(), 200);
    // The value returned is the step before the change, 10 by default.
    EXPECT_EQ(bar.SetStep(30), 10);
    bar.SetPos(190);
    EXPECT_EQ(bar.StepIt(), 190);
    EXPECT_EQ(bar.GetPos(), 20); // past the end by 20: from the start again
    // OffsetPos does not go round as StepIt does: 20 - 50 is -30, which is held at the lower end,
    // 0.
    EXPECT_EQ(bar.OffsetPos(-50), 20);
    EXPECT_EQ(bar.GetPos(), 0);

    // Half of the bar in its colour, the rest in the background's.
    bar.SetRange32(0, 100);
    bar.SetPos(50);
    EXPECT_EQ(bar.SetBarColor(RGB(255, 0, 0)), CLR_DEFAULT);
    bar.SetBkColor(RGB(0, 0, 255));
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(bar.GetSafeHwnd(), TRUE);
    // The bar is 200 pixels wide and half full, so the colours meet near x 100. The samples at 50
    // and 150 keep well away from that edge.
    EXPECT_EQ(image.GetPixel(50, 10), RGB(255, 0, 0));
    EXPECT_EQ(image.GetPixel(150, 10), RGB(0, 0, 255));
}

// ----------------------------------------------------------------- track bar
TEST_F(SmallControlsTest, SliderKeysMoveTheThumbThenTellTheParent)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE, CRect(10, 10, 210, 40), &parent, 6));
    slider.SetRange(0, 100);
    slider.SetPos(0);
    // The page size was not set; it comes from the range as a fifth of it, 100 / 5.
    EXPECT_EQ(slider.GetPageSize(), 20);
    parent.heard.clear();

    struct Step {
        UINT key;
        UINT code;
        int pos;
    };
    // Each row starts where the one before it ended: 0, 1, 21, 20, 100, 100, 80, 0. The second
    // VK_RIGHT is already at the end; it is still reported, but the position does not move.
    const Step steps[] = {
        {VK_RIGHT, TB_LINEDOWN, 1},
        {VK_NEXT, TB_PAGEDOWN, 21},
        {VK_UP, TB_LINEUP, 20},   // Up lowers a horizontal bar
        {VK_END, TB_BOTTOM, 100},
        {VK_RIGHT, TB_LINEDOWN, 100},
        {VK_PRIOR, TB_PAGEUP, 80},
        {VK_HOME, TB_TOP, 0},
    };
    for (const Step& step : steps) {
        parent.heard.clear();
        Key(slider.GetSafeHwnd(), step.key);
        // One message comes from the key going down and one from its release, which sends
        // TB_ENDTRACK.
        ASSERT_EQ(parent.heard.size(), 2u) << step.key;
        EXPECT_EQ(parent.heard[0].message, static_cast<UINT>(WM_HSCROLL));
        EXPECT_EQ(parent.heard[0].code, step.code) << step.key;
        EXPECT_EQ(parent.heard[0].from, slider.GetSafeHwnd());
        EXPECT_EQ(parent.heard[1].code, static_cast<UINT>(TB_ENDTRACK));
        EXPECT_EQ(slider.GetPos(), step.pos) << step.key;
    }

    // Positions set by the program are not reported.
    parent.heard.clear();
    slider.SetPos(40);
    EXPECT_TRUE(parent.heard.empty());
}

TEST_F(SmallControlsTest, SliderThumbDragTracksThenEndsAndTicksCount)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_VERT | TBS_AUTOTICKS, CRect(10, 10, 50, 210), &parent, 6));
    slider.SetRange(0, 10);
    slider.SetTicFreq(2);
    EXPECT_EQ(slider.GetNumTics(), 6u); // the ends and 2, 4, 6, 8
    EXPECT_TRUE(slider.SetTic(5));
    // The tick marks at the ends are always there, so adding one at 10 is refused and the count
    // goes up by one only, for the 5.
    EXPECT_FALSE(slider.SetTic(10));
    EXPECT_EQ(slider.GetNumTics(), 7u);
    // The index counts the inner ticks in order of position and leaves out the ends: 2, 4, 5, so
    // index 2 is the 5 that was added last.
    EXPECT_EQ(slider.GetTic(2), 5);
    slider.ClearTics();
    // Clearing takes away the inner ticks and leaves the two ends.
    EXPECT_EQ(slider.GetNumTics(), 2u);

    RECT thumb;
    // The thumb's place is asked for rather than assumed, so the press below lands on it and not
    // on the channel, where it would page.
    slider.GetThumbRect(&thumb);
    const HWND h = slider.GetSafeHwnd();
    const int x = (thumb.left + thumb.right) / 2;
    parent.heard.clear();
    SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, At(x, (thumb.top + thumb.bottom) / 2));
    SendMessage(h, WM_MOUSEMOVE, MK_LBUTTON, At(x, 400)); // far past the end
    SendMessage(h, WM_LBUTTONUP, 0, At(x, 400));
    // The drag sends its position while it moves and again on release, then ends. The pointer was
    // far outside, yet the position stops at the range's end, 10.
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
    EXPECT_EQ(parent.heard[0].message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(parent.heard[0].a, 10);
    EXPECT_EQ(parent.heard[1].a, 10);
    EXPECT_EQ(slider.GetPos(), 10);

    // A click on the channel above the thumb pages up.
    parent.heard.clear();
    // After the drag the thumb stands at the bottom, so y 15 is on the channel above it. On a
    // vertical bar, up means a lower position.
    Click(h, x, 15);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{TB_PAGEUP, TB_ENDTRACK}));
    EXPECT_LT(slider.GetPos(), 10);
}

// ---------------------------------------------------------- date-time picker
TEST_F(SmallControlsTest, DateTimeShowsItsFormatsAndTakesTheValueBack)
{
    struct Case {
        DWORD style;
        const wchar_t* format;
        const wchar_t* text;
    };
    // Rows without a format use the one their style brings. In the others, quoted text is copied
    // as it is, and two quotes inside quoted text stand for one.
    const Case cases[] = {
        {DTS_SHORTDATEFORMAT, nullptr, L"3/5/2024"},
        {DTS_LONGDATEFORMAT, nullptr, L"Tuesday, March 5, 2024"},
        {DTS_TIMEFORMAT, nullptr, L"9:30:15 AM"},
        {0, L"HH:mm:ss", L"09:30:15"},
        {0, L"MM/dd/yyyy", L"03/05/2024"},
        {0, L"ddd d MMM yy 'at' h tt", L"Tue 5 Mar 24 at 9 AM"},
        {0, L"'It''s' HH'h'", L"It's 09h"},
    };
    UINT id = 20;
    for (const Case& c : cases) {
        // A new picker for each row, because the style is given when the window is created.
        CDateTimeCtrl picker;
        ASSERT_TRUE(picker.Create(WS_VISIBLE | c.style, CRect(10, 10, 250, 34), &parent, id++));
        if (c.format)
            picker.SetFormat(c.format);
        EXPECT_TRUE(picker.SetTime(COleDateTime(2024, 3, 5, 9, 30, 15)));
        EXPECT_EQ(TextOf(picker.GetSafeHwnd()), c.text);
        COleDateTime back;
        EXPECT_TRUE(picker.GetTime(back));
        // The whole value has to come back, including the parts the format does not show, such as
        // the time under a date format.
        EXPECT_EQ(back, COleDateTime(2024, 3, 5, 9, 30, 15));
        picker.DestroyWindow();
    }
}

TEST_F(SmallControlsTest, DateTimeFieldsStepAndTakeDigitsAndEachChangeIsTold)
{
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_UPDOWN, CRect(10, 10, 200, 34), &parent, 7));
    picker.SetFormat(L"MM/dd/yyyy HH:mm");
    // The 31st is chosen so that going to February must change the day; 2024 is a leap year, so it
    // becomes the 29th.
    SYSTEMTIME st = Date(2024, 1, 31, 23, 5);
    picker.SetTime(&st);
    const HWND h = picker.GetSafeHwnd();
    EXPECT_TRUE(parent.heard.empty()); // the program's own change is not told

    Key(h, VK_UP); // month: February keeps the day within it
    EXPECT_EQ(TextOf(h), L"02/29/2024 23:05");
    const Heard* change = parent.LastOf(DTN_DATETIMECHANGE);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->a, GDT_VALID);
    EXPECT_TRUE(SameDay(change->st, 2024, 2, 29));

    Key(h, VK_RIGHT);
    // The day goes from 29, the last of this February, to 1, and the month does not move on.
    Key(h, VK_UP); // the day goes round within its month
    EXPECT_EQ(TextOf(h), L"02/01/2024 23:05");
    Key(h, VK_RIGHT);
    Type(h, L"1999");
    EXPECT_EQ(TextOf(h), L"02/01/1999 23:05");
    Key(h, VK_RIGHT);
    Key(h, VK_UP); // the hour goes round, the date stays
    EXPECT_EQ(TextOf(h), L"02/01/1999 00:05");
    Key(h, VK_RIGHT);
    parent.heard.clear();
    // Both digits together make the minute, but the value changes after the first as well, so the
    // parent is told twice.
    Type(h, L"47");
    EXPECT_EQ(TextOf(h), L"02/01/1999 00:47");
    EXPECT_EQ(parent.Count(WM_NOTIFY, DTN_DATETIMECHANGE), 2); // 04, then 47
    Type(h, L"9"); // a third digit starts the field anew
    EXPECT_EQ(TextOf(h), L"02/01/1999 00:09");

    // A click on the lower arrow of DTS_UPDOWN steps the field down.
    RECT client;
    GetClientRect(h, &client);
    // The arrows sit at the right edge, and a point near the bottom is on the lower one. It steps
    // the field that has the focus, still the minutes, from 09 to 08.
    Click(h, client.right - 4, client.bottom - 3);
    EXPECT_EQ(TextOf(h), L"02/01/1999 00:08");
}

TEST_F(SmallControlsTest, DateTimeStaysInItsRangeAndHoldsNoValueWithItsBoxClear)
{
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 200, 34), &parent, 8));
    picker.SetFormat(L"MM/dd/yyyy");
    const COleDateTime first(2024, 3, 1, 0, 0, 0), last(2024, 3, 10, 0, 0, 0);
    picker.SetRange(&first, &last);
    // The 20th lies past the end of the range, so the picker takes the last allowed day instead of
    // refusing.
    picker.SetTime(COleDateTime(2024, 3, 20, 0, 0, 0));
    const HWND h = picker.GetSafeHwnd();
    EXPECT_EQ(TextOf(h), L"03/10/2024");
    COleDateTime low, high;
    EXPECT_EQ(picker.GetRange(&low, &high), static_cast<DWORD>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(low, first);
    // Moves from the month to the day. The Up key after it would give the 11th, outside the range,
    // so the date stays and the parent hears nothing.
    Key(h, VK_RIGHT);
    Key(h, VK_UP);
    EXPECT_EQ(TextOf(h), L"03/10/2024");
    EXPECT_TRUE(parent.heard.empty());

    // The check box: clear, no value and GDT_NONE told; Up does nothing.
    Key(h, VK_SPACE);
    SYSTEMTIME st{};
    EXPECT_EQ(picker.GetTime(&st), static_cast<DWORD>(GDT_NONE));
    ASSERT_NE(parent.LastOf(DTN_DATETIMECHANGE), nullptr);
    EXPECT_EQ(parent.LastOf(DTN_DATETIMECHANGE)->a, GDT_NONE);
    COleDateTime none;
    EXPECT_FALSE(picker.GetTime(none));
    // The COleDateTime form reports the missing value twice: by its FALSE return and by the null
    // status of the date.
    EXPECT_EQ(none.GetStatus(), COleDateTime::null);
    parent.heard.clear();
    Key(h, VK_UP);
    EXPECT_TRUE(parent.heard.empty());
    // Checking the box again brings back a valid value, and the parent is told with GDT_VALID.
    Key(h, VK_SPACE);
    EXPECT_EQ(picker.GetTime(&st), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(parent.LastOf(DTN_DATETIMECHANGE)->a, GDT_VALID);
}

TEST_F(SmallControlsTest, DateTimeCalendarDropsDownPicksADayAndCanBeRefused)
{
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE, CRect(10, 10, 200, 34), &parent, 9));
    picker.SetFormat(L"MM/dd/yyyy HH:mm");
    SYSTEMTIME st = Date(2024, 3, 5, 14, 45);
    picker.SetTime(&st);
    const HWND h = picker.GetSafeHwnd();

    Key(h, VK_F4);
    ASSERT_EQ(parent.Codes(), (std::vector<UINT>{DTN_DROPDOWN}));
    CMonthCalCtrl* calendar = picker.GetMonthCalCtrl();
    // The calendar exists only while it is dropped down; before and after that the picker returns
    // null.
    ASSERT_NE(calendar, nullptr);
    // The handle is kept apart from the pointer, so that IsWindow can still be asked about it once
    // the calendar is gone.
    const HWND cal = calendar->GetSafeHwnd();
    SYSTEMTIME shown{};
    SendMessage(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_TRUE(SameDay(shown, 2024, 3, 5));
    // Keys move within the calendar; Enter picks the day, keeping the time.
    Key(cal, VK_RIGHT);
    // Moving the selection inside the calendar is not yet a choice, so the picker has told nothing
    // new.
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DTN_DROPDOWN}));
    Key(cal, VK_RETURN);
    // The change is told before the calendar closes. In the text, the date comes from the calendar
    // and 14:45 from the old value.
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP}));
    EXPECT_EQ(TextOf(h), L"03/06/2024 14:45");
    EXPECT_EQ(picker.GetMonthCalCtrl(), nullptr);
    EXPECT_FALSE(IsWindow(cal));

    // A parent that closes the calendar while it is told of it.
    parent.heard.clear();
    // The answer closes the calendar while the picker is still sending DTN_DROPDOWN, so the picker
    // must cope with its calendar vanishing during its own call.
    parent.answer = [h](NMHDR* hdr) -> LRESULT {
        if (hdr->code == DTN_DROPDOWN)
            SendMessage(h, DTM_CLOSEMONTHCAL, 0, 0);
        return 0;
    };
    // Alt+Down reaches a window as WM_SYSKEYDOWN, and opens the calendar as F4 does.
    SendMessage(h, WM_SYSKEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP}));
    EXPECT_EQ(picker.GetMonthCalCtrl(), nullptr);
    EXPECT_EQ(TextOf(h), L"03/06/2024 14:45");
}

// A picker of the program's own that refuses its calendar through the
// reflected DTN_DROPDOWN, letting the parent hear of it too.
class CUpDownOnlyPicker : public CDateTimeCtrl {
public:
    int refusals = 0;

protected:
    // Called through the parent, which reflects the notification. The parent records DTN_DROPDOWN
    // before reflecting it, and the close message sent here then causes DTN_CLOSEUP, which gives
    // the order the test expects.
    BOOL OnDropDown(NMHDR*, LRESULT* pResult)
    {
        ++refusals;
        SendMessage(DTM_CLOSEMONTHCAL);
        *pResult = 0;
        // With ON_NOTIFY_REFLECT_EX, FALSE lets the notification go on to the parent's own
        // handling; TRUE would end it here.
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpDownOnlyPicker, CDateTimeCtrl)
    ON_NOTIFY_REFLECT_EX(DTN_DROPDOWN, &CUpDownOnlyPicker::OnDropDown)
END_MESSAGE_MAP()

TEST_F(SmallControlsTest, DateTimeOfTheProgramsOwnRefusesItsCalendarThroughReflection)
{
    CUpDownOnlyPicker picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE, CRect(10, 10, 200, 34), &parent, 13));
    RECT client;
    picker.GetClientRect(&client);
    Click(picker.GetSafeHwnd(), client.right - 4, client.bottom / 2); // the drop button
    EXPECT_EQ(picker.refusals, 1);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP}));
    EXPECT_EQ(picker.GetMonthCalCtrl(), nullptr);
}

// ----------------------------------------------------------- month calendar
POINT PointOfDay(CMonthCalCtrl& calendar, int y, int m, int d)
{
    RECT rc;
    calendar.GetClientRect(&rc);
    // Tries points two pixels apart and takes the first on the wanted day. MCHT_CALENDARDATE alone
    // leaves out the grey days of neighbouring months, so the month must be the one shown.
    for (int py = 0; py < rc.bottom; py += 2)
        for (int px = 0; px < rc.right; px += 2) {
            MCHITTESTINFO info{};
            info.pt = POINT{px, py};
            if (calendar.HitTest(&info) == MCHT_CALENDARDATE && SameDay(info.st, y, m, d))
                return info.pt;
        }
    // Marks the test as failed without stopping it. The point returned lies outside the calendar,
    // so a click there picks no other day by mistake.
    ADD_FAILURE() << "no point shows " << y << "-" << m << "-" << d;
    return POINT{-1, -1};
}

POINT PointOfHit(CMonthCalCtrl& calendar, UINT hit)
{
    RECT rc;
    calendar.GetClientRect(&rc);
    // The same search as PointOfDay, but for a part of the calendar such as a title button, and
    // without looking at the date.
    for (int py = 0; py < rc.bottom; py += 2)
        for (int px = 0; px < rc.right; px += 2) {
            MCHITTESTINFO info{};
            info.pt = POINT{px, py};
            if (calendar.HitTest(&info) == hit)
                return info.pt;
        }
    ADD_FAILURE() << "nothing is hit " << hit;
    return POINT{-1, -1};
}

TEST_F(SmallControlsTest, MonthCalendarSelectsRangesUpToItsMaximumCount)
{
    CMonthCalCtrl calendar;
    ASSERT_TRUE(calendar.Create(WS_VISIBLE | MCS_MULTISELECT, POINT{10, 10}, &parent, 10));
    // Seven days is the default limit for a selection.
    EXPECT_EQ(calendar.GetMaxSelCount(), 7);
    ASSERT_TRUE(calendar.SetMaxSelCount(31));

    // Set by the program: within the count only, and never a single day's call.
    EXPECT_TRUE(calendar.SetSelRange(COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTime(2024, 3, 31, 0, 0, 0)));
    // Both ends count: March 1 to 31 is 31 days and fits, while going on to April 1 makes 32 and
    // is refused.
    EXPECT_FALSE(calendar.SetSelRange(COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTime(2024, 4, 1, 0, 0, 0)));
    EXPECT_FALSE(calendar.SetSelRange(COleDateTime(2024, 3, 9, 0, 0, 0), COleDateTime(2024, 3, 8, 0, 0, 0)));
    COleDateTime first, last;
    // The refused calls must have left the last good range as it was.
    ASSERT_TRUE(calendar.GetSelRange(first, last));
    EXPECT_EQ(first, COleDateTime(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(last, COleDateTime(2024, 3, 31, 0, 0, 0));
    SYSTEMTIME one = Date(2024, 3, 3);
    // A multiple-selection calendar takes ranges, so the call for a single day is refused.
    EXPECT_FALSE(calendar.SetCurSel(&one));

    // A click, then a Shift+click: the range from the first day, cut to the count.
    ASSERT_TRUE(calendar.SetMaxSelCount(7));
    const HWND h = calendar.GetSafeHwnd();
    parent.heard.clear();
    const POINT day4 = PointOfDay(calendar, 2024, 3, 4);
    Click(h, day4.x, day4.y);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{MCN_SELCHANGE, MCN_SELECT}));
    EXPECT_TRUE(SameDay(parent.heard[0].st, 2024, 3, 4));
    EXPECT_TRUE(SameDay(parent.heard[0].st2, 2024, 3, 4));
    parent.heard.clear();
    const POINT day20 = PointOfDay(calendar, 2024, 3, 20);
    // Shift keeps the 4th as the fixed end. From the 4th to the 20th is 17 days, so the limit of 7
    // cuts the range to the 4th through the 10th.
    Click(h, day20.x, day20.y, MK_SHIFT);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{MCN_SELCHANGE, MCN_SELECT}));
    EXPECT_TRUE(SameDay(parent.heard[1].st, 2024, 3, 4));
    EXPECT_TRUE(SameDay(parent.heard[1].st2, 2024, 3, 10));

    // Another month shown: the selection stays.
    const POINT next = PointOfHit(calendar, MCHT_TITLEBTNNEXT);
    parent.heard.clear();
    Click(h, next.x, next.y);
    // Turning to another month is not a selection, so the parent hears nothing of it here.
    EXPECT_TRUE(parent.heard.empty());
    SYSTEMTIME visible[2] = {};
    calendar.GetMonthRange(&visible[0], &visible[1], GMR_VISIBLE);
    EXPECT_TRUE(SameDay(visible[0], 2024, 4, 1));
    ASSERT_TRUE(calendar.GetSelRange(first, last));
    EXPECT_EQ(first, COleDateTime(2024, 3, 4, 0, 0, 0));
    EXPECT_EQ(last, COleDateTime(2024, 3, 10, 0, 0, 0));
}

TEST_F(SmallControlsTest, MonthCalendarRangeEndsTheDaysThatCanBeChosen)
{
    CMonthCalCtrl calendar;
    ASSERT_TRUE(calendar.Create(WS_VISIBLE | MCS_MULTISELECT, POINT{10, 10}, &parent, 10));
    calendar.SetMaxSelCount(31);
    const CTime end(2024, 3, 15, 0, 0, 0);
    // A null lower end leaves the range open below, so GetRange reports GDTR_MAX alone.
    ASSERT_TRUE(calendar.SetRange(static_cast<const CTime*>(nullptr), &end));
    SYSTEMTIME range[2] = {};
    EXPECT_EQ(calendar.GetRange(&range[0], &range[1]), static_cast<DWORD>(GDTR_MAX));
    EXPECT_TRUE(SameDay(range[1], 2024, 3, 15));
    // One day past the limit is enough for the whole range to be refused; a range set by the
    // program is not shortened to fit.
    EXPECT_FALSE(calendar.SetSelRange(COleDateTime(2024, 3, 10, 0, 0, 0), COleDateTime(2024, 3, 16, 0, 0, 0)));
    ASSERT_TRUE(calendar.SetSelRange(COleDateTime(2024, 3, 10, 0, 0, 0), COleDateTime(2024, 3, 10, 0, 0, 0)));

    // A drag past the last allowed day stops at it.
    const HWND h = calendar.GetSafeHwnd();
    const POINT from = PointOfDay(calendar, 2024, 3, 12);
    // The 20th cannot be chosen, but it is still drawn and the hit test still names it, so the
    // drag has a real target past the limit.
    const POINT to = PointOfDay(calendar, 2024, 3, 20);
    SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, At(from.x, from.y));
    SendMessage(h, WM_MOUSEMOVE, MK_LBUTTON, At(to.x, to.y));
    SendMessage(h, WM_LBUTTONUP, 0, At(to.x, to.y));
    CTime first, last;
    ASSERT_TRUE(calendar.GetSelRange(first, last));
    EXPECT_EQ(first, CTime(2024, 3, 12, 0, 0, 0));
    // Unlike the refused SetSelRange above, the drag is cut to the limit and selects the 12th to
    // the 15th.
    EXPECT_EQ(last, CTime(2024, 3, 15, 0, 0, 0));
}

// --------------------------------------------------------------- IP address
TEST_F(SmallControlsTest, IPAddressClampsFieldsAndMovesOnAtDotsAndFullFields)
{
    CIPAddressCtrl ip;
    ASSERT_TRUE(ip.Create(WS_VISIBLE, CRect(10, 10, 200, 34), &parent, 11));
    const HWND h = ip.GetSafeHwnd();
    EXPECT_TRUE(ip.IsBlank());

    Type(h, L"300"); // above 255: 255, and the caret moves on after three digits
    const Heard* field = parent.LastOf(IPN_FIELDCHANGED);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->a, 0);
    EXPECT_EQ(field->b, 255);
    // The parent gets an EN_CHANGE for each of the three digits, and it comes from the address
    // control itself, not from a field inside it.
    EXPECT_EQ(parent.Count(WM_COMMAND, EN_CHANGE), 3);
    EXPECT_EQ(parent.heard.back().from, h);
    parent.heard.clear();
    // The dot ends a field that has fewer than three digits, and the field's value is told as the
    // caret leaves it.
    Type(h, L"1.");
    ASSERT_NE(parent.LastOf(IPN_FIELDCHANGED), nullptr);
    EXPECT_EQ(parent.LastOf(IPN_FIELDCHANGED)->a, 1);
    EXPECT_EQ(parent.LastOf(IPN_FIELDCHANGED)->b, 1);
    Type(h, L"..2"); // a dot in an empty field stays there
    EXPECT_EQ(TextOf(h), L"255.1.2.");
    // The last byte starts at 9, so the 0 expected below must have been written by the call for
    // the blank field.
    BYTE b0 = 0, b1 = 0, b2 = 0, b3 = 9;
    // The return value is the number of filled fields, three here.
    EXPECT_EQ(ip.GetAddress(b0, b1, b2, b3), 3);
    EXPECT_EQ(b0, 255);
    EXPECT_EQ(b2, 2);
    EXPECT_EQ(b3, 0);

    // Backspace in an empty field goes back to the end of the one before.
    Type(h, L"\b\b\b3");
    // The first Backspace erased the 2, the second moved from the empty field to the end of the 1,
    // and the third erased that. The 3 then took its place.
    EXPECT_EQ(TextOf(h), L"255.3..");

    // A range of the field's own, and a parent that answers another value.
    ip.SetFieldRange(3, 0, 99);
    // The first dot leaves the second field, 4 and another dot fill the third, and 150 is cut to
    // the 99 set as the last field's limit.
    Type(h, L".4.150");
    EXPECT_EQ(TextOf(h), L"255.3.4.99");
    EXPECT_EQ(parent.LastOf(IPN_FIELDCHANGED)->a, 3);
    EXPECT_EQ(parent.LastOf(IPN_FIELDCHANGED)->b, 99);
    // The parent answers by changing iValue in the notification itself, and the control reads it
    // back from there. The return value plays no part.
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        if (hdr->code == IPN_FIELDCHANGED)
            reinterpret_cast<NMIPADDRESS*>(hdr)->iValue = 42;
        return 0;
    };
    // Two Backspaces empty the last field of its 99. Whatever is typed then, the parent's 42 is
    // what the field ends up showing.
    Type(h, L"\b\b120");
    EXPECT_EQ(TextOf(h), L"255.3.4.42");
}

TEST_F(SmallControlsTest, IPAddressSetAndGetInBothForms)
{
    CIPAddressCtrl ip;
    ASSERT_TRUE(ip.Create(WS_VISIBLE, CRect(10, 10, 200, 34), &parent, 11));
    ip.SetAddress(MAKEIPADDRESS(192, 168, 10, 7));
    DWORD address = 0;
    EXPECT_EQ(ip.GetAddress(address), 4);
    EXPECT_EQ(address, MAKEIPADDRESS(192, 168, 10, 7));
    EXPECT_EQ(TextOf(ip.GetSafeHwnd()), L"192.168.10.7");
    ip.SetAddress(10, 0, 0, 255);
    BYTE f[4] = {};
    EXPECT_EQ(ip.GetAddress(f[0], f[1], f[2], f[3]), 4);
    EXPECT_EQ(f[0], 10);
    EXPECT_EQ(f[3], 255);
    EXPECT_FALSE(ip.IsBlank());
    ip.ClearAddress();
    EXPECT_TRUE(ip.IsBlank());
    // With the fields blank the count is 0, and the address is set to 0 instead of keeping its
    // earlier value.
    EXPECT_EQ(ip.GetAddress(address), 0);
    EXPECT_EQ(address, 0u);
}

// ----------------------------------------------------------- scroll bar control
TEST_F(SmallControlsTest, ScrollBarControlReportsPressesAndLeavesMovingToItsParent)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_VERT, CRect(10, 10, 27, 210), &parent, 12));
    // The position asked for, 500, is far outside the range, to see it cut. A page of 10 in a
    // range of 0 to 100 leaves 100 - 10 + 1 = 91 as the highest position.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 500, 0};
    bar.SetScrollInfo(&si);
    EXPECT_EQ(bar.GetScrollPos(), 91);
    EXPECT_EQ(bar.GetScrollLimit(), 91);
    bar.SetScrollPos(0);
    const HWND h = bar.GetSafeHwnd();

    Click(h, 8, 4); // the upper arrow
    Click(h, 8, 196); // the lower arrow
    // The position is 0, so the thumb is at the top and y 150 lies on the track below it.
    Click(h, 8, 150); // the track below the thumb
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEDOWN,
                                  SB_ENDSCROLL}));
    for (const Heard& heard : parent.heard) {
        EXPECT_EQ(heard.message, static_cast<UINT>(WM_VSCROLL));
        EXPECT_EQ(heard.from, h);
    }
    // The bar reports the presses but does not move itself. Scrolling is up to the parent, and
    // this one just records.
    EXPECT_EQ(bar.GetScrollPos(), 0);

    // The thumb follows a drag; the position stays until the parent sets it.
    parent.heard.clear();
    // With the position at 0 the thumb lies right below the upper arrow, so y 22 takes hold of it.
    SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 22));
    SendMessage(h, WM_MOUSEMOVE, MK_LBUTTON, At(8, 400));
    SCROLLINFO track{sizeof(track), SIF_TRACKPOS | SIF_POS};
    bar.GetScrollInfo(&track, SIF_TRACKPOS | SIF_POS);
    // During the drag the thumb's place is in nTrackPos, cut to 91, while nPos still holds the
    // position last set.
    EXPECT_EQ(track.nTrackPos, 91);
    EXPECT_EQ(track.nPos, 0);
    SendMessage(h, WM_LBUTTONUP, 0, At(8, 400));
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(parent.heard[0].a, 91);
    EXPECT_EQ(parent.heard[1].a, 91);
    EXPECT_EQ(bar.GetScrollPos(), 0);

    // A disabled arrow takes no presses; the other still works.
    bar.EnableScrollBar(ESB_DISABLE_UP);
    parent.heard.clear();
    Click(h, 8, 4);
    EXPECT_TRUE(parent.heard.empty());
    Click(h, 8, 196);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));
}

// A scroll bar made through its class before anything else made a common
// control: it registers its class itself. Run in a fresh copy of the program,
// where no other test has registered the classes yet.
TEST(ScrollBarCreate, RegistersItsClassAndTellsItsParentOfPresses)
{
    // In this style the child process starts the program anew and runs only this test. A plain
    // fork would carry over the classes registered by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child process and reports through its exit code. std::_Exit ends it at once,
    // with no destructors or exit handlers that could change the result.
    const auto run = [] {
        // A plain TEST has no GuiTest fixture to set things up, so the toolkit is started here.
        qel::gui::EnsureToolkit();
        CParent parent;
        if (!CreateTop(parent, 0, 0, 400, 300))
            std::_Exit(3);
        CScrollBar bar;
        if (!bar.Create(WS_VISIBLE | SBS_HORZ, CRect(10, 10, 210, 27), &parent, 12))
            std::_Exit(2);
        bar.SetScrollRange(0, 100);
        Click(bar.GetSafeHwnd(), 196, 8); // the right arrow
        // The list is tested for being empty first, so the later conditions do not read a missing
        // element.
        const bool told = !parent.heard.empty() && parent.heard[0].message == WM_HSCROLL
            && parent.heard[0].code == SB_LINERIGHT && parent.heard[0].from == bar.GetSafeHwnd();
        std::_Exit(told ? 0 : 1);
    };
    // The empty pattern matches whatever the child writes to its error output, so the exit code
    // alone decides.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "")
        << "exit 2: the class was not there; 1: the parent heard no WM_HSCROLL";
}

} // namespace
