/*
 * Checks how the price fields take typing, arrow keys, the wheel and spin clicks, first on the
 * plain edit and then on the two combos built around it. Input is simulated on real child windows
 * of a test parent that records the messages it receives, so most tests compare both the resulting
 * text and the notices told. Set-up produces notices of its own, so the record is cleared after
 * the message queue is pumped and before the input under test. StepPriceText is also called
 * directly, with no field in between.
 */
#include "TradingFieldsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"

namespace {

// Gives each test a fresh price edit; its id 100 is the one StepNotice expects in the recorded
// commands.
class PriceEditTest : public TradingFieldsTest {
protected:
    CPriceEdit edit;

    void SetUp() override
    {
        TradingFieldsTest::SetUp();
        MakeEdit(edit, 100);
    }
    // Puts in a text and a selection, where start equal to end is a bare caret. The record is
    // cleared only after pumping, so that changes caused here are not counted as step notices.
    void Set(const wchar_t* text, int start, int end)
    {
        edit.SetWindowText(text);
        edit.SetSel(start, end);
        Pump();
        parent.posted.clear();
    }
    // Keeps only the EN_CHANGE commands, so other messages to the parent do not disturb a
    // comparison.
    std::vector<Posted> StepNotices() const { return parent.Commands(EN_CHANGE); }
    Posted StepNotice() const { return Command(edit.m_hWnd, 100, EN_CHANGE); }
};

} // namespace

TEST_F(PriceEditTest, TypingKeepsAPriceOfThePrecision)
{
    // The columns are the user's separator, the precision, whether negatives are allowed, the text
    // before, the selection's start and end, the typed characters and the text after. A key is
    // judged by the text it would produce: a point in front of 123 would leave three decimals
    // where two are allowed, so it is refused, while a 5 over the selected 25 of 1.25 gives 1.5.
    // Words and expressions are replaced as a whole by a digit.
    ExpectTyping(edit, {
        {"a third decimal at the end", L".", 2, false, L"1.25", 4, 4, L"5", L"1.25"},
        {"a digit in front of the separator", L".", 2, false, L"1.25", 0, 0, L"5", L"51.25"},
        {"a digit over a selection", L".", 2, false, L"1.25", 2, 4, L"5", L"1.5"},
        {"precision 0 forbids the separator", L".", 0, false, L"12", 2, 2, L".", L"12"},
        {"precision 99 takes any decimals", L".", 99, false, L"1.23456", 7, 7, L"7", L"1.234567"},
        {"a second separator", L".", 2, false, L"1.2", 3, 3, L".", L"1.2"},
        {"a separator too far from the end", L".", 2, false, L"123", 0, 0, L".", L"123"},
        {"the user's comma", L",", 2, false, L"12", 2, 2, L",", L"12,"},
        {"a point that is not the user's", L",", 2, false, L"12", 2, 2, L".", L"12"},
        {"a comma that is not the user's", L".", 2, false, L"12", 2, 2, L",", L"12"},
        {"minus at the start", L".", 2, true, L"5", 0, 0, L"-", L"-5"},
        {"minus without negatives", L".", 2, false, L"5", 0, 0, L"-", L"5"},
        {"minus after the start", L".", 2, true, L"5", 1, 1, L"-", L"5"},
        {"a second minus", L".", 2, true, L"-5", 0, 0, L"-", L"-5"},
        {"a minus over a selection from 0", L".", 2, true, L"-5", 0, 1, L"-", L"-5"},
        {"no digit in front of a minus", L".", 2, true, L"-5", 0, 0, L"7", L"-5"},
        {"a slash cannot be typed", L".", 2, false, L"12", 2, 2, L"/", L"12"},
        {"a blank cannot be typed", L".", 2, false, L"12", 2, 2, L" ", L"12"},
        {"three digits under the bar", L".", 2, false, L"1/12", 4, 4, L"8", L"1/128"},
        {"a fourth digit under the bar", L".", 2, false, L"1/128", 5, 5, L"8", L"1/128"},
        {"no separator beside a fraction", L".", 2, false, L"12 1/4", 6, 6, L".", L"12 1/4"},
        {"a digit replaces a word", L".", 2, false, L"MKT", 3, 3, L"5", L"5"},
        {"a digit replaces an expression", L".", 2, false, L"(Bid) + .05", 11, 11, L"7", L"7"},
        {"letters outside the price words", L".", 2, false, L"12", 2, 2, L"q", L"12"},
    });
}

TEST_F(PriceEditTest, PriceWordLettersGoToTheParent)
{
    Set(L"12", 2, 2);
    Type(L"lMz");
    EXPECT_EQ(W(TextOf(edit)), L"12");
    // The letters arrive with their case unchanged and in the order typed, and the edit keeps its
    // 12.
    const std::vector<Posted> want = {{WM_CHAR, 'l', 0}, {WM_CHAR, 'M', 0}, {WM_CHAR, 'z', 0}};
    EXPECT_EQ(parent.posted, want);
}

TEST_F(PriceEditTest, StepsNumbersWithinTheMinimumAndExpressionsWithout)
{
    struct Case {
        const char* what;
        bool negative;
        double increment;
        double minimum;
        const wchar_t* text;
        int direction;
        int times;
        const wchar_t* want;
    };
    // A number is held at the minimum unless negatives are allowed: 1.02 - 0.05 = 0.97 is below 1
    // and becomes 1. In an expression only the offset moves, and no minimum applies: two steps
    // down take + .05 through zero to - .05. Empty text and price words count as 0, so MKT goes up
    // to 0.05, and PEG down would be -0.01 and ends at the minimum 0.01.
    const Case cases[] = {
        {"up from empty", false, 0.01, 0.01, L"", 1, 1, L"0.01"},
        {"down stays at the minimum", false, 0.01, 0.01, L"0.01", -1, 1, L"0.01"},
        {"down with negatives", true, 0.01, 0.01, L"0.01", -1, 1, L"0"},
        {"below zero with negatives", true, 0.01, 0.01, L"-1", -1, 1, L"-1.01"},
        {"a higher minimum", false, 0.05, 1, L"1.02", -1, 1, L"1"},
        {"an expression up", false, 0.05, 0.01, L"(Bid)", 1, 1, L"(Bid) + .05"},
        {"an expression down twice", false, 0.05, 0.01, L"(Bid) + .05", -1, 2, L"(Bid) - .05"},
        {"no minimum for an offset", false, 0.05, 1, L"(Ask) - .05", -1, 1, L"(Ask) - .1"},
        {"a price word steps from 0", false, 0.05, 0.01, L"MKT", 1, 1, L"0.05"},
        {"another price word down stops at the minimum", false, 0.01, 0.01, L"PEG", -1, 1, L"0.01"},
        {"a price word down with negatives", true, 0.25, 0.01, L"MKT CLO", -1, 1, L"-0.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One edit serves all cases, so each sets all three values and inherits nothing from the
        // case before.
        edit.SetNegative(c.negative);
        edit.SetIncAmt(c.increment);
        edit.SetMinPrice(c.minimum);
        Set(c.text, 0, 0);
        for (int i = 0; i < c.times; ++i)
            Key(c.direction > 0 ? VK_UP : VK_DOWN);
        EXPECT_EQ(W(TextOf(edit)), c.want);
        // One notice is due for each key press, even when the minimum keeps the text as it was.
        EXPECT_EQ(StepNotices(), std::vector<Posted>(static_cast<std::size_t>(c.times), StepNotice()));
    }
}

TEST_F(PriceEditTest, WithoutEditingOnlyExpressionsStepAndTypingDoesNothing)
{
    edit.SetAllowEdit(false);
    Set(L"1.5", 3, 3);
    Type(L"7");
    EXPECT_EQ(W(TextOf(edit)), L"1.5");
    Key(VK_UP);
    EXPECT_EQ(W(TextOf(edit)), L"1.5");
    EXPECT_EQ(StepNotices(), std::vector<Posted>{StepNotice()}) << "the step is still told";
    Set(L"(Ask)", 0, 0);
    Key(VK_UP);
    EXPECT_EQ(W(TextOf(edit)), L"(Ask) + .01");
}

TEST_F(PriceEditTest, ShiftAndSidewaysStepsNeedTheirIncrements)
{
    // The caret starts behind the 2, so that Left has somewhere to go while it has no increment.
    Set(L"2", 1, 1);
    Key(VK_UP, qel::gui::kInputShift);
    EXPECT_EQ(W(TextOf(edit)), L"2");
    EXPECT_TRUE(StepNotices().empty()) << "Shift+Up without its increment does nothing at all";
    Key(VK_LEFT);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(W(TextOf(edit)), L"2");
    EXPECT_EQ(start, 0) << "Left moves the caret";

    // Each pair of arrows has its own increment, with and without Shift: 2 + 0.5 = 2.5 by
    // Shift+Up, then + 0.1 = 2.6 by Right, then - 1 = 1.6 by Shift+Left.
    edit.SetShiftIncAmt(0.5);
    edit.SetIncAmtLR(0.1);
    edit.SetShiftIncAmtLR(1);
    Key(VK_UP, qel::gui::kInputShift);
    EXPECT_EQ(W(TextOf(edit)), L"2.5");
    Key(VK_RIGHT);
    EXPECT_EQ(W(TextOf(edit)), L"2.6");
    Key(VK_LEFT, qel::gui::kInputShift);
    EXPECT_EQ(W(TextOf(edit)), L"1.6");
    // This overrides the increments, which are still set from above.
    edit.SetArrows(false);
    Key(VK_UP);
    EXPECT_EQ(W(TextOf(edit)), L"1.6") << "arrows off";
}

TEST_F(PriceEditTest, TheStepRuleForOtherPriceFields)
{
    // Set by StepPriceText: true when the new text is a plain number, false when it is still an
    // expression. The test reads it only after calls that returned true.
    bool number = false;
    CString text = L"MKT";
    EXPECT_TRUE(StepPriceText(text, 1, 0.01, true, false, 0.01, number));
    EXPECT_EQ(W(text), L"0.01");
    EXPECT_TRUE(number);
    text = L"PEG";
    // The fourth argument allows editing. Without it a word cannot turn into a number and the call
    // returns false, whereas the expression further down still steps.
    EXPECT_FALSE(StepPriceText(text, 1, 0.01, false, false, 0.01, number)) << "no editing: a word stays";
    EXPECT_EQ(W(text), L"PEG");
    text = L"";
    EXPECT_TRUE(StepPriceText(text, 1, 0.25, true, false, 0.01, number));
    EXPECT_EQ(W(text), L"0.25");
    EXPECT_TRUE(number);
    text = L"(Last)";
    EXPECT_TRUE(StepPriceText(text, -1, 0.25, false, false, 0.01, number));
    EXPECT_EQ(W(text), L"(Last) - .25");
    EXPECT_FALSE(number);
}

TEST_F(PriceEditTest, ThePriceComboPicksWordsByLetterAndStepsWithTheWheel)
{
    CPriceCombo withRefs, plain;
    // Type names no target, and withRefs, made last, is typed into first without a SetFocus. The
    // later move to plain sets the focus by hand, so keep this order.
    MakeCombo(plain, CBS_DROPDOWN, 301, 10, 120);
    MakeCombo(withRefs, CBS_DROPDOWN, 300, 10, 60);
    withRefs.Fill(false, true);
    plain.Fill(true, false);
    // The references make the difference that matters below: (Last) is in the first list and
    // missing from the second.
    EXPECT_EQ(withRefs.GetCount(), 9);
    EXPECT_EQ(plain.GetCount(), 3);
    ASSERT_NE(withRefs.m_edit.m_hWnd, nullptr);

    parent.posted.clear();
    Type(L"l");
    EXPECT_EQ(W(TextOf(withRefs)), L"(Last)");
    // The edit's new text is told first, then the selection pair.
    const std::vector<Posted> told = {Command(withRefs.m_hWnd, 300, EN_CHANGE), Command(withRefs.m_hWnd, 300, CBN_SELCHANGE),
        Command(withRefs.m_hWnd, 300, CBN_SELENDOK)};
    EXPECT_EQ(parent.posted, told);

    ::SetFocus(::GetDlgItem(plain.m_hWnd, 1001));
    Pump();
    // Entry 1 is MKT CLO. Starting from a chosen word shows that a letter without a match neither
    // clears the field nor picks another entry.
    plain.SetCurSel(1);
    Pump();
    parent.posted.clear();
    Type(L"l");
    EXPECT_EQ(W(TextOf(plain)), L"MKT CLO") << "no (Last) in the list: nothing changes";
    EXPECT_TRUE(parent.posted.empty());

    plain.SetWindowText(L"1.5");
    Pump();
    // Setting the text is a change too; without this its notices would add to those of the wheel.
    parent.posted.clear();
    CRect field;
    ::GetWindowRect(::GetDlgItem(plain.m_hWnd, 1001), &field);
    // The wheel is turned over the combo's inner edit. One notch is one step: 1.5 goes up to 1.51,
    // and the opposite notch brings it back.
    qel::gui::SimulateWheel(field.CenterPoint(), WHEEL_DELTA);
    Pump();
    EXPECT_EQ(W(TextOf(plain)), L"1.51");
    qel::gui::SimulateWheel(field.CenterPoint(), -WHEEL_DELTA);
    Pump();
    EXPECT_EQ(W(TextOf(plain)), L"1.5");
    // Each step: the edit's change and the step notice, told by the combo.
    const std::vector<Posted> changes(4, Command(plain.m_hWnd, 301, EN_CHANGE));
    // Two notches with two notices each make the four.
    EXPECT_EQ(parent.Commands(EN_CHANGE), changes);
}

TEST_F(PriceEditTest, TheSpinComboStepsAndForwardsEachChangeTwice)
{
    CPriceSpinCombo spin;
    // The control has id 400 and creates its combo and spin as children with ids of their own, so
    // the source of a notice can be told from its id.
    ASSERT_TRUE(spin.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 200, 130, 224), &parent, 400));
    ASSERT_NE(spin.m_combo.m_hWnd, nullptr);
    ASSERT_NE(spin.m_spin.m_hWnd, nullptr);
    EXPECT_EQ(spin.m_combo.GetDlgCtrlID(), 601);
    EXPECT_EQ(spin.m_spin.GetDlgCtrlID(), 602);
    AskEditColours(spin.m_combo);
    spin.m_combo.SetWindowText(L"10");
    Pump();
    parent.posted.clear();

    CRect arrows;
    spin.m_spin.GetWindowRect(&arrows);
    // Three pixels below the top edge is inside the upper arrow, so the click steps up from 10 to
    // 10.01.
    qel::gui::SimulateClick(CPoint(arrows.CenterPoint().x, arrows.top + 3));
    Pump();
    Pump();
    EXPECT_EQ(W(TextOf(spin.m_combo)), L"10.01");
    const Posted combos = Command(spin.m_combo.m_hWnd, 601, EN_CHANGE);
    const Posted own = Command(spin.m_hWnd, 400, EN_CHANGE);
    // One click gives two notices from the combo, and the control follows each with one under its
    // own id, hence the alternating four.
    EXPECT_EQ(parent.Commands(EN_CHANGE), (std::vector<Posted>{combos, own, combos, own}));

    // The tip of the combo names the field.
    NMTTDISPINFO tip{};
    tip.hdr.hwndFrom = nullptr;
    // With TTF_IDISHWND the idFrom field carries a window handle in place of a control id, so the
    // combo is identified by its handle.
    tip.hdr.idFrom = reinterpret_cast<UINT_PTR>(spin.m_combo.m_hWnd);
    tip.hdr.code = TTN_NEEDTEXTW;
    tip.uFlags = TTF_IDISHWND;
    EXPECT_EQ(spin.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip)), 0);
    EXPECT_EQ(std::wstring(tip.szText), L"Price");
}

TEST_F(PriceEditTest, TheSpinComboArrowsArePaintedInTheSkinAndLightUnderTheMouse)
{
    if (qel::skin::kClassicControls)
        GTEST_SKIP() << "the system draws the Classic spin";
    CPriceSpinCombo spin;
    ASSERT_TRUE(spin.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 200, 130, 224), &parent, 400));
    spin.m_combo.SetWindowText(L"10.25");
    Pump();
    CRect arrows;
    spin.m_spin.GetClientRect(&arrows);
    // The grabbed image starts at 0, 0, so the counting areas are given in the spin's client
    // co-ordinates, not in those of the screen.
    const CRect whole(0, 0, arrows.Width(), arrows.Height());
    qel::gui::CWindowImage image = qel::gui::GrabWindow(spin.m_spin.m_hWnd, TRUE);
    EXPECT_GT(image.CountPixels(whole, qel::skin::Border), 0) << "the skin's frame";
    EXPECT_GT(image.CountPixels(whole, qel::skin::Window), 0) << "the dark field";
    // No highlight may be there before the mouse moves; otherwise the count after the move would
    // prove nothing.
    EXPECT_EQ(image.CountPixels(whole, qel::skin::Hot), 0);

    CRect screen;
    spin.m_spin.GetWindowRect(&screen);
    // Mouse input takes screen co-ordinates, hence the window rectangle here and not the client
    // one.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(screen.CenterPoint().x, screen.top + 3));
    Pump();
    // The first image is a snapshot, so a new one is needed once the move has been handled. Only
    // the upper half is counted, because the pointer is over that arrow.
    image = qel::gui::GrabWindow(spin.m_spin.m_hWnd, TRUE);
    EXPECT_GT(image.CountPixels(CRect(0, 0, whole.Width(), whole.Height() / 2), qel::skin::Hot), 0)
        << "the upper half under the pointer";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(spin.m_hWnd, GalleryPath(L"price-spin-combo.png")));
}
