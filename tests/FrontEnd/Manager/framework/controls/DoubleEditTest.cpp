/*
 * Checks the decimal field, the filter field and the decimal combo by giving them text or typed
 * keys and reading back what they show. Tables run one control through many cases, so each row
 * sets the text anew. Changes made through SetValue are complete only after Pump(), because the
 * re-format is posted.
 */
#include "TradingFieldsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"

namespace {

using DoubleEditTest = TradingFieldsTest;

} // namespace

TEST_F(DoubleEditTest, ValuesReadAndShowWithSeparators)
{
    CDoubleEdit edit;
    MakeEdit(edit);
    struct Case {
        const char* what;
        const wchar_t* text;
        double want;
    };
    // GetValue is compared exactly, and where the text holds a number it answers that number plus
    // 1e-15. At 2.5 and -0.25 the addition changes the double; at 1234.5 it is below the double's
    // resolution and vanishes. Text without a number gives a plain 0.
    const Case cases[] = {
        {"an empty field is 0", L"", 0},
        {"blanks only", L"   ", 0},
        {"no number", L"abc", 0},
        {"thousands separators", L"1,234.5", 1234.5 + 1e-15},
        {"the leading number", L" 2.5x ", 2.5 + 1e-15},
        {"negative", L"-0.25", -0.25 + 1e-15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit.SetWindowText(c.text);
        EXPECT_EQ(edit.GetValue(), c.want);
    }
    EXPECT_EQ(edit.QtyToNum(L"1,234.5"), 1234.5);

    edit.SetValue(2.5);
    Pump();
    EXPECT_EQ(W(TextOf(edit)), L"2.5");
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(end - start, 3) << "the whole text selected";
    edit.SetCommas(true);
    edit.SetValue(1234567.5);
    // Read before Pump(), the text is still ungrouped; the commas come with the posted message.
    EXPECT_EQ(W(TextOf(edit)), L"1234567.5");
    Pump();
    EXPECT_EQ(W(TextOf(edit)), L"1,234,567.5") << "after the posted re-format";
    edit.SetValue(0);
    Pump();
    EXPECT_EQ(W(TextOf(edit)), L"0");
}

TEST_F(DoubleEditTest, IncrementStopsAtZeroUnlessNegativesAreAllowed)
{
    CDoubleEdit edit;
    MakeEdit(edit);
    edit.SetWindowText(L"0.005");
    // One step down from 0.005 would give -0.005, a step of 0.01, so without negatives the value
    // is held at 0.
    edit.IncrementAmt(-1);
    EXPECT_EQ(W(TextOf(edit)), L"0");
    edit.SetNegative(true);
    edit.SetWindowText(L"0.005");
    edit.IncrementAmt(-1);
    EXPECT_EQ(W(TextOf(edit)), L"-0.005");
    edit.SetIncAmt(0.25);
    edit.SetWindowText(L"");
    // Empty text counts as 0, so one step of 0.25 up gives 0.25.
    edit.IncrementAmt(1);
    EXPECT_EQ(W(TextOf(edit)), L"0.25");
}

TEST_F(DoubleEditTest, TypingKeepsTheDecimalsAndTheSign)
{
    CDoubleEdit edit;
    MakeEdit(edit);
    // After its name a row gives the decimal separator, the precision, whether negatives are
    // allowed, the text, the selection's start and end, the keys typed and the text wanted. Typing
    // 5 at the end of 3.14 would make three decimals and is refused, while a 2 in front leaves two
    // and is taken.
    ExpectTyping(edit, {
        {"a third decimal", L".", 2, false, L"3.14", 4, 4, L"5", L"3.14"},
        {"a digit in front", L".", 2, false, L"3.14", 0, 0, L"2", L"23.14"},
        {"the user's comma", L",", 2, false, L"3", 1, 1, L",", L"3,"},
        {"a point under a comma locale", L",", 2, false, L"3", 1, 1, L".", L"3"},
        {"letters of any case", L".", 2, false, L"3", 1, 1, L"aZ", L"3"},
        {"minus at the start", L".", 2, true, L"3", 0, 0, L"-", L"-3"},
        {"minus not allowed", L".", 2, false, L"3", 0, 0, L"-", L"3"},
        {"no separator with precision 0", L".", 0, false, L"3", 1, 1, L".", L"3"},
    });
}

TEST_F(DoubleEditTest, AFilterHoldsOneStarAtTheEnd)
{
    CFilterEdit filter;
    MakeEdit(filter);
    struct Case {
        const char* what;
        const wchar_t* text;
        int caret;
        const wchar_t* typed;
        const wchar_t* want;
    };
    const Case cases[] = {
        {"a star at the end", L"AB", 2, L"*", L"AB*"},
        {"a star inside", L"AB", 1, L"*", L"AB"},
        {"nothing after the star", L"AB*", 3, L"C", L"AB*"},
        {"backspace takes the star", L"AB*", 3, L"\b", L"AB"},
        {"a second star", L"AB*", 3, L"*", L"AB*"},
        {"in front of the star", L"AB*", 2, L"C", L"ABC*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        filter.SetWindowText(c.text);
        // An equal start and end place the caret without selecting anything, so typing inserts.
        filter.SetSel(c.caret, c.caret);
        Type(c.typed);
        EXPECT_EQ(W(TextOf(filter)), c.want);
    }
    filter.SetWindowText(L"");
    Type(L"i");
    EXPECT_EQ(W(TextOf(filter)), L"i");
    // The mode affects only what is typed from here on: the "i" already there stays lower case.
    filter.SetSymbolMode(true);
    Type(L"i");
    EXPECT_EQ(W(TextOf(filter)), L"iI") << "symbol mode with Caps Lock off";
}

TEST_F(DoubleEditTest, TheDoubleComboGivesItsEditBackWhenDestroyed)
{
    CDoubleCombo combo;
    MakeCombo(combo, CBS_DROPDOWN);
    // 1001 is the control id Windows gives the edit inside a combo box; m_edit has to be attached
    // to that very window.
    const HWND part = ::GetDlgItem(combo.m_hWnd, 1001);
    ASSERT_EQ(combo.m_edit.m_hWnd, part);
    // The edit part filters keys as the decimal field does, so the x is dropped.
    Type(L"1.5x");
    EXPECT_EQ(W(TextOf(combo)), L"1.5");
    combo.DestroyWindow();
    EXPECT_EQ(combo.m_edit.m_hWnd, nullptr);
}
