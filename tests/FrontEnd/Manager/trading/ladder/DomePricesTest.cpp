// The ladder's arithmetic: price keys, the step rules of centring, level
// totals, the Open cell's text and the value forms of a ladder section.
#include "FrontEnd/Manager/trading/ladder/DomeCells.h"
#include "FrontEnd/Manager/trading/ladder/DomePrices.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Scaling by 10^decimals leaves binary noise, so a key is rounded rather than cut: 0.29 * 100 is
// 28.999..., which a plain cast would turn into 28. 30000000.0 at two decimals gives 3000000000,
// more than the 2147483647 a 32-bit int can hold. NaN has no nearest integer and becomes key 0.
TEST(DomePriceKeys, RoundToNearestIn64Bits)
{
    struct Case {
        const char* what;
        double price;
        int decimals;
        DomePrice want;
    };
    const Case cases[] = {
        {"a quarter", 100.25, 2, 10025},
        {"0.29 is 28.999... in binary", 0.29, 2, 29},
        {"a spread below zero", -0.25, 2, -25},
        {"a negative off-step price", -0.3, 2, -30},
        {"above 2^31 / 10^d", 30000000.0, 2, 3000000000LL},
        {"no decimals", 4321.0, 0, 4321},
        {"not a number", std::nan(""), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DomePriceKey(c.price, c.decimals), c.want);
    }
    EXPECT_DOUBLE_EQ(DomeKeyPrice(-25, 2), -0.25);
    EXPECT_DOUBLE_EQ(DomeKeyPrice(3000000000LL, 2), 30000000.0);
}

// C++ division truncates towards zero, so negative keys need a correction: -30 / 25 is -1, which
// leads to -25, the ceiling, while the floor lies one step lower at -50. A key on a step is its
// own floor and ceiling, and a step of 0 must never reach the division.
TEST(DomePriceKeys, StepRulesFloorAndCeilOnBothSidesOfZero)
{
    struct Case {
        DomePrice key, step, floor, ceil;
    };
    const Case cases[] = {
        {10030, 25, 10025, 10050}, // 100.30 between 100.25 and 100.50
        {10025, 25, 10025, 10025}, // on the step
        {-30, 25, -50, -25},       // -0.30 between -0.50 and -0.25
        {-25, 25, -25, -25},
        {0, 25, 0, 0},
        {-10, 25, -25, 0},
        {17, 0, 17, 17}, // no step: the key itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(StepFloor(c.key, c.step), c.floor);
        EXPECT_EQ(StepCeil(c.key, c.step), c.ceil);
    }
}

TEST(DomePriceKeys, CentredTopRow)
{
    // An odd remainder rounds its half up: 7 / 2 is 3, plus 1 makes 4, and 1 - 4 = -3. Ten rows
    // leave 8, half of which is 4, and 10 - 4 = 6. The result may be negative; it is not clamped
    // to row 0.
    EXPECT_EQ(CentredTopRow(1, 9), -3); // c - 2 = 7: 1 - 3 - 1
    EXPECT_EQ(CentredTopRow(10, 10), 6);
}

TEST(DomeLevelTotals, SumByIndexWhateverTheOrderOfArrival)
{
    DomeLevels levels;
    // The total runs by index, not by insertion: 5, then 5 + 7 = 12, then 12 + 3 = 15.
    levels[2] = CDomeInfo{9975, 3, 0};
    levels[0] = CDomeInfo{10025, 5, 0};
    levels[1] = CDomeInfo{10000, 7, 0};
    SumDomeLevels(levels);
    EXPECT_EQ(levels[0].m_CumQty, 5);
    EXPECT_EQ(levels[1].m_CumQty, 12);
    EXPECT_EQ(levels[2].m_CumQty, 15);

    // 15 + INT_MAX would overflow a signed int, which is undefined behaviour, so the total has to
    // stop at the limit.
    levels[3] = CDomeInfo{9950, INT_MAX, 0};
    SumDomeLevels(levels);
    EXPECT_EQ(levels[3].m_CumQty, INT_MAX) << "saturates";
}

TEST(DomeMineCell, TextAndColourBySide)
{
    struct Case {
        const char* what;
        int buy, sell, count;
        bool display;
        const wchar_t* text;
        COLORREF colour;
    };
    // The number is buys plus sells, as in 5 + 2 = 7. The count follows in brackets only if orders
    // are shown and there is more than one. A COLORREF keeps red in its low byte, so 0xFEB858 is
    // blue for buys and 0x4848FF red for sells; a mixed or empty cell is grey.
    const Case cases[] = {
        {"two buys, orders shown", 8, 0, 2, true, L"8 (2)", 0xFEB858},
        {"two buys, sum only", 8, 0, 2, false, L"8", 0xFEB858},
        {"a buy and a sell", 5, 2, 2, true, L"7 (2)", 0xE6E6E6},
        {"one sell", 0, 4, 1, true, L"4", 0x4848FF},
        {"no orders", 0, 0, 0, true, L"", 0xE6E6E6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CDomeMineText out = FormatMineCell(c.buy, c.sell, c.count, c.display);
        EXPECT_EQ(out.Text, CString(c.text));
        EXPECT_EQ(out.Colour, c.colour);
    }
}

TEST(DomeSectionValues, QtyButtonsDefaultRoundTripAndBadValues)
{
    CDomeQtyButtons buttons;
    ParseQtyButtons(DefaultQtyButtons, buttons);
    const int want[6] = {100, 50, 20, 10, 5, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(buttons.Qty[i], want[i]) << i;
    EXPECT_EQ(buttons.Selected, 5) << "the sixth button";

    CDomeQtyButtons again;
    ParseQtyButtons(FormatQtyButtons(buttons), again);
    EXPECT_EQ(FormatQtyButtons(again), FormatQtyButtons(buttons));
    // The stored order is five quantities, then the selected index, then the sixth quantity: the
    // second 5 here is the selection and the closing 1 is Qty[5].
    EXPECT_EQ(FormatQtyButtons(again), CString(L"100,50,20,10,5,5,1"));

    CDomeQtyButtons bad;
    ParseQtyButtons(L"lots", bad);
    EXPECT_EQ(FormatQtyButtons(bad), CString(L"1,1,1,1,1,0,1")) << "constructed values kept";
    // The same object is parsed into again, so members the text does not reach keep what they held
    // before.
    ParseQtyButtons(L"7,8", bad);
    EXPECT_EQ(FormatQtyButtons(bad), CString(L"7,8,1,1,1,0,1")) << "only the leading members";
    ParseQtyButtons(L"1,2,3,4,5,99,6", bad);
    EXPECT_EQ(bad.Selected, 0) << "a selection outside the six buttons is not taken";
    EXPECT_EQ(bad.Qty[5], 6);
}

TEST(DomeSectionValues, WindowPosAndColoursNeedWholeValues)
{
    int rect[4] = {1, 2, 3, 4};
    EXPECT_TRUE(ParseWindowPos(L"10 20 376 560", rect));
    EXPECT_EQ(rect[2], 376);
    // A refused text must leave the caller's values alone, so a bad setting cannot half overwrite
    // a position.
    for (const wchar_t* bad : {L"", L"10 20 376", L"a b c d", L"10,20,30,40"}) {
        int keep[4] = {1, 2, 3, 4};
        EXPECT_FALSE(ParseWindowPos(bad, keep)) << CStringA(bad).GetString();
        EXPECT_EQ(keep[0], 1);
    }
    COLORREF colour = 0x123456;
    EXPECT_TRUE(ParseDomeColour(L"24 48 255", colour));
    // Red goes to the low byte: 24 is 0x18, 48 is 0x30 and 255 is 0xFF, which makes 0xFF3018.
    EXPECT_EQ(colour, 0xFF3018u);
    EXPECT_EQ(FormatDomeColour(colour), CString(L"24 48 255"));
    for (const wchar_t* bad : {L"", L"1 2", L"300 0 0", L"-1 0 0", L"red"}) {
        COLORREF keep = 0x123456;
        EXPECT_FALSE(ParseDomeColour(bad, keep)) << CStringA(bad).GetString();
        EXPECT_EQ(keep, 0x123456u);
    }
}

} // namespace
