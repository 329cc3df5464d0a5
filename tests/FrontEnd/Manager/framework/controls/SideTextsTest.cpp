/*
 * Checks the conversion from side codes to short texts and back, and the choice between short and
 * long texts. The two directions are not exact inverses: several short texts read back as 0.
 */
#include "FrontEnd/Manager/framework/controls/SideTexts.h"

#include "FrontEnd/Manager/framework/controls/GuiCodes.h"

#include <gtest/gtest.h>

namespace {

TEST(SideTexts, ShortTextsAndTheirWayBack)
{
    struct Case {
        TCHAR side;
        const wchar_t* text;
        TCHAR parsed;   // what the short text reads back as
    };
    // 'T' shows as "SS" and returns as 'T', but 'E' shows as "SSX", which the parser does not
    // take; only the bare letter "E" gives 'E'. Unknown codes such as 'X' show as "?".
    const Case cases[] = {
        {'B', L"B", 'B'}, {'S', L"S", 'S'}, {'T', L"SS", 'T'}, {'E', L"SSX", 0},
        {'M', L"B-", 0},  {'P', L"S+", 0},  {'C', L"?", 0},    {'X', L"?", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.side));
        EXPECT_EQ(ShortSideText(c.side), CString(c.text));
        EXPECT_EQ(ParseShortSideText(c.text), c.parsed);
    }
    // The one-letter codes read back too; nothing else does, case counts.
    for (TCHAR code : {'T', 'M', 'P', 'E', 'C'})
        EXPECT_EQ(ParseShortSideText(CString(code, 1)), code);
    EXPECT_EQ(ParseShortSideText(L"b"), 0);
    EXPECT_EQ(ParseShortSideText(L""), 0);
}

TEST(SideTexts, BriefChoosesTheShortTextOverTheLongOrderOrTradeText)
{
    EXPECT_EQ(OrderSideText('T', true), CString(L"SS"));
    EXPECT_EQ(OrderSideText('T', false), QelGuiOrderSideCodeToString('T'));
    EXPECT_EQ(GetTradeSideText('B', false), QelGuiTradeSideCodeToString('B'));
    // The same code has different long texts for an order and for a trade, so the two functions
    // cannot replace each other.
    EXPECT_NE(OrderSideText('B', false), GetTradeSideText('B', false));
}

} // namespace
