/*
 * Drives the quantity edit and the quantity combo through real windows: a helper sets text, focus
 * and selection, keys are typed, and the resulting text, selection or focus is compared. A second
 * edit next to the tested one shows whether the focus moved on. Separators are put in by a step
 * that runs after the key itself, so those checks pump messages before reading. The shortcut
 * setting comes from a replaceable query, which the tests set to what each case needs.
 */
#include "TradingFieldsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/QtyEdit.h"

#include <climits>

namespace {

class QtyEditTest : public TradingFieldsTest {
protected:
    CSkinQtyEdit edit;
    CEdit next;

    // The base class goes first, because both edits are created as children of its parent window.
    void SetUp() override
    {
        TradingFieldsTest::SetUp();
        ASSERT_TRUE(next.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 250, 100, 270), &parent, 101));
        MakeEdit(edit, 100);
    }
    void Set(const wchar_t* text, int start, int end)
    {
        // The selection comes last, since setting the text or the focus can change it. Pumping
        // then lets any delayed work finish before the first key.
        edit.SetWindowText(text);
        edit.SetFocus();
        edit.SetSel(start, end);
        Pump();
    }
    bool FocusMovedOn() const { return CWnd::GetFocus() == &next; }
};

} // namespace

TEST_F(QtyEditTest, ShortcutLettersGiveTheUsualSizesAndMoveTheFocusOn)
{
    struct Case {
        const char* what;
        bool shortcuts;
        const wchar_t* text;
        const wchar_t* typed;
        const wchar_t* want;
        bool movesOn;
    };
    // F and M replace the number with 500 and 1000, while H and K multiply it by 100 and 1000. A
    // product past INT_MAX is refused: 3000000 * 1000 leaves the text and the focus alone, whereas
    // 21474836 * 100 = 2147483600 still fits.
    const Case cases[] = {
        {"F", true, L"", L"f", L"500", true},
        {"M over a number", true, L"7", L"M", L"1000", true},
        {"2 then K", true, L"2", L"k", L"2000", true},
        {"H", true, L"35", L"h", L"3500", true},
        {"K on an empty field", true, L"", L"k", L"", false},
        {"K after a 0", true, L"05", L"k", L"05", false},
        {"K past INT_MAX", true, L"3000000", L"k", L"3000000", false},
        {"H just within INT_MAX", true, L"21474836", L"h", L"2147483600", true},
        {"off: F dropped", false, L"", L"f", L"", false},
        {"off: K dropped", false, L"2", L"k", L"2", false},
        {"other letters and signs", true, L"2", L"x-.", L"2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetQtyShortcutsQuery([&] { return c.shortcuts; });
        edit.SetMinAmt(1000); // the limits never apply to shortcuts
        // 99 lies past the end of every text, so the caret lands at the end.
        Set(c.text, 99, 99);
        Type(c.typed);
        EXPECT_EQ(W(TextOf(edit)), c.want);
        EXPECT_EQ(FocusMovedOn(), c.movesOn);
    }
}

TEST_F(QtyEditTest, ArrowsStepWithinTheLimitsWithoutOverflowing)
{
    struct Case {
        const char* what;
        int increment, minimum, maximum;
        const wchar_t* text;
        UINT key;
        const wchar_t* want;
    };
    // A step adds the increment and then clamps: 950 + 100 stops at 1000, and 2147483600 + 100
    // stops at INT_MAX without wrapping. The start value is not aligned first, so 250 becomes 350.
    const Case cases[] = {
        {"up from empty", 100, 100, INT_MAX, L"", VK_UP, L"100"},
        {"down stays at the minimum", 100, 100, INT_MAX, L"100", VK_DOWN, L"100"},
        {"up to the maximum", 100, 100, 1000, L"950", VK_UP, L"1000"},
        {"stays at the maximum", 100, 100, 1000, L"1000", VK_UP, L"1000"},
        {"no rounding to the increment", 100, 100, INT_MAX, L"250", VK_UP, L"350"},
        {"saturates at INT_MAX", 100, 100, INT_MAX, L"2147483600", VK_UP, L"2147483647"},
        {"from INT_MAX", 1000, 100, INT_MAX, L"2147483647", VK_UP, L"2147483647"},
        {"a text without a number steps from 0", 100, 100, INT_MAX, L"abc", VK_UP, L"100"},
        {"-1 takes the arrows' 100", -1, 0, INT_MAX, L"50", VK_UP, L"150"},
    };
    edit.SetArrows(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One edit serves all cases, so each case sets all three amounts again.
        edit.SetIncAmt(c.increment);
        edit.SetMinAmt(c.minimum);
        edit.SetMaxAmt(c.maximum);
        Set(c.text, 0, 0);
        Key(c.key);
        EXPECT_EQ(W(TextOf(edit)), c.want);
    }
    // A substitute step: |delta|, else the alternative.
    edit.SetIncAmt(-1);
    edit.SetMinAmt(0);
    Set(L"10", 0, 0);
    // The step is the size of the second argument: 10 + 30 = 40. With 0 there the third one
    // counts: 40 + 7 = 47.
    edit.IncrementQty(1, -30, 7);
    EXPECT_EQ(W(TextOf(edit)), L"40");
    edit.IncrementQty(1, 0, 7);
    EXPECT_EQ(W(TextOf(edit)), L"47");
    EXPECT_EQ(edit.GetIncAmt(), -1) << "the increment is kept";

    edit.SetArrows(false);
    Set(L"12", 2, 2);
    Key(VK_LEFT);
    Key(VK_UP);
    EXPECT_EQ(W(TextOf(edit)), L"12") << "arrows off: Up moves the caret";
}

TEST_F(QtyEditTest, SeparatorsFollowTypingStepsAndDelete)
{
    edit.SetCommas(true);
    edit.SetArrows(true);
    Set(L"", 0, 0);
    Type(L"1234");
    Pump();
    EXPECT_EQ(W(TextOf(edit)), L"1,234");
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 5) << "the caret at the end";

    // Delete before the 2: the re-format runs after the deletion.
    Set(L"1,234", 2, 2);
    // Deleting the 2 leaves "1,34", which is re-formatted to "134". The caret keeps its character
    // index 2, so it now stands before the 4.
    Key(VK_DELETE);
    Pump();
    EXPECT_EQ(W(TextOf(edit)), L"134");
    edit.GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);

    // 999,900 plus the step of 100 gains a second separator, which makes nine characters.
    Set(L"999,900", 0, 0);
    Key(VK_UP);
    Pump();
    EXPECT_EQ(W(TextOf(edit)), L"1,000,000");
    edit.GetSel(start, end);
    EXPECT_EQ(end - start, 9) << "a step selects the whole text";

    // Separators and leading blanks are skipped, reading stops at the first character that is no
    // digit, and a number too large becomes INT_MAX.
    EXPECT_EQ(edit.QtyToNum(L"1,234"), 1234);
    EXPECT_EQ(edit.QtyToNum(L"  -5x"), -5);
    EXPECT_EQ(edit.QtyToNum(L"99999999999"), INT_MAX);
}

TEST_F(QtyEditTest, TheQtyComboEditHasItsShortcutsAlwaysAndTheWheelSteps)
{
    // The query says no, yet "3k" must still work in the combo: its edit does not depend on the
    // setting.
    SetQtyShortcutsQuery([] { return false; });
    CQtyCombo combo;
    MakeCombo(combo, CBS_DROPDOWN);
    ASSERT_NE(combo.m_edit.m_hWnd, nullptr);
    Type(L"3k");
    EXPECT_EQ(W(TextOf(combo)), L"3000");
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(W(TextOf(combo)), L"3100");
    // The wheel distance travels as a signed value in the high word; the cast keeps the bits of
    // the negative one. Two notches back take 3100 to 2900.
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(W(TextOf(combo)), L"2900");
}
