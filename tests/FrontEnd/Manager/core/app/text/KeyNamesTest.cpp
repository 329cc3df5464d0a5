/*
 * Checks the text shown for a hotkey, built from its modifiers and key name, and the table of
 * special actions with its reverse lookup.
 */
#include "FrontEnd/Manager/core/app/text/KeyNames.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyNames, AKeyShowsItsModifiersInOrderThenItsName)
{
    struct Case {
        UINT key, modifiers;
        const wchar_t* text;
    };
    // Function keys run from 112 (F1) to 135 (F24), and the numeric pad digits from 96 to 105. The
    // modifiers are bits, and 15 sets all four. A key without a name still keeps its modifier
    // prefix.
    const Case cases[] = {
        {65, HotkeyControl | HotkeyShift, L"Ctrl + Shift + A"},
        {65, HotkeyAlt | HotkeyExtended, L"Alt + Ext + A"},
        {65, 15, L"Ctrl + Shift + Alt + Ext + A"},
        {112, 0, L"F1"},
        {135, 0, L"F24"},
        {136, 0, L""},
        {13, 0, L"Return"},
        {110, 0, L"Num Del"},
        {220, 0, L"\\"},
        {96, 0, L"Num 0"},
        {105, 0, L"Num 9"},
        {55, 0, L"7"},
        {3, 0, L"Cxl"},
        {35, 0, L"End"},
        {46, HotkeyControl, L"Ctrl + "}, // Delete has no name
        {44, 0, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetHotkeyText(c.key, c.modifiers), CString(c.text)) << c.key << " " << c.modifiers;
}

TEST(KeyNames, ActionNamesAndTheirLookUp)
{
    EXPECT_EQ(GetSpecialHotkeyActionText(29), CString(L"Invalid"));
    EXPECT_EQ(GetSpecialHotkeyActionText(1), CString(L"BUY"));
    EXPECT_EQ(GetSpecialHotkeyActionText(72), CString(L"Add Alert - 52W Low"));
    // 28 is a gap inside the range, while 0, 73 and -1 lie outside it.
    for (int empty : {0, 28, 73, -1})
        EXPECT_TRUE(GetSpecialHotkeyActionText(empty).IsEmpty()) << empty;

    EXPECT_EQ(ParseSpecialHotkeyActionText(L"Close 3/4"), 68);
    EXPECT_EQ(ParseSpecialHotkeyActionText(L"Cxl All"), 22);
    EXPECT_EQ(ParseSpecialHotkeyActionText(L"cxl all"), 0);
    // "Buy" and "BUY" are different actions, so the lookup has to respect case.
    EXPECT_EQ(ParseSpecialHotkeyActionText(L"Buy"), 13);
    EXPECT_EQ(ParseSpecialHotkeyActionText(L"BUY"), 1);
    EXPECT_EQ(ParseSpecialHotkeyActionText(L""), 0) << "the empty text of 28 is never an action";
    // Every named action reads back as itself.
    for (int code = 1; code <= 72; ++code) {
        // 28 has no text to read back, so the round trip leaves it out.
        if (code != 28) {
            EXPECT_EQ(ParseSpecialHotkeyActionText(GetSpecialHotkeyActionText(code)), code) << code;
        }
    }
}

} // namespace
