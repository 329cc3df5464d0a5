/*
 * Checks the text helpers: conversion between wide and code-page text, profile reads and writes
 * that translate values by interface language, centred headings, the short-symbol test and the
 * search for a visible window. The helpers keep state between calls, such as the conversion
 * buffers, the language, its two maps and the found window. So the tests that change the language,
 * the maps or the visibility query put them back, because later tests in the same process would
 * see the change.
 */
#include "FrontEnd/Manager/protocol/TextHelpers.h"

#include "FrontEnd/Manager/protocol/UiLanguage.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/WindowQuery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>

// A result is valid until the next conversion in the same direction, which writes over it. A
// caller that needs two results must copy the first.
TEST(TextConversion, SharedBufferPerDirection)
{
    char* first = WideToAnsi(L"first");
    EXPECT_STREQ(first, "first");
    char* second = WideToAnsi(L"2nd \u20ac");  // the euro sign is 0x80 in the code page
    EXPECT_EQ(first, second);
    // The first pointer now reads the second text, since both point at the same buffer.
    EXPECT_STREQ(first, "2nd \x80");

    wchar_t* wide = AnsiToWide("a\x80");
    EXPECT_EQ(wide, AnsiToWide("b"));
    EXPECT_STREQ(wide, L"b");
    EXPECT_STREQ(AnsiToWide("a\x80"), L"a\u20ac");

    // A null input gives an empty string, so the result can go straight into string functions.
    EXPECT_STREQ(WideToAnsi(nullptr), "");
    EXPECT_STREQ(AnsiToWide(nullptr), L"");
}

// A conversion yields at most 65535 characters plus the terminator: 70000 are cut to 65535, while
// a text of exactly 65535 comes through whole.
TEST(TextConversion, LongTextIsCutNotOverflowed)
{
    const std::wstring longWide(70000, L'w');
    EXPECT_EQ(std::strlen(WideToAnsi(longWide.c_str())), 65535u);
    const std::string longAnsi(70000, 'a');
    EXPECT_EQ(std::wcslen(AnsiToWide(longAnsi.c_str())), 65535u);
    const std::wstring exact(65535, L'x');
    EXPECT_EQ(std::strlen(WideToAnsi(exact.c_str())), 65535u);
}

namespace {

// Gives each test a settings file in a fresh folder and fills the translation maps: the write map
// turns local words into English, the read map turns them back.
class LanguageProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the template must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/profile-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = CString(dir.c_str()) + _T("/test.ini");
        LanguageWriteMap().SetAt(_T("Vermelho"), _T("Red"));
        LanguageReadMap().SetAt(_T("Red"), _T("Vermelho"));
        LanguageReadMap().SetAt(_T("Blue"), _T("Azul muito muito longo"));
    }
    void TearDown() override
    {
        // The language and the maps outlive the fixture; the English test relies on finding ENG
        // without setting it.
        SetUiLanguage(_T("ENG"));
        LanguageWriteMap().RemoveAll();
        LanguageReadMap().RemoveAll();
        std::filesystem::remove_all(dir);
    }
    CString Stored(LPCTSTR key) const
    {
        return GetPrivateProfileString(_T("Colours"), key, _T("<none>"), file);
    }

    std::string dir;
    CString file;
};

} // namespace

// The maps are filled here too, yet under ENG neither direction consults them.
TEST_F(LanguageProfile, EnglishWritesAndReadsAsGiven)
{
    EXPECT_EQ(GetUiLanguage(), _T("ENG"));
    ASSERT_TRUE(WriteProfileValue(_T("Colours"), _T("Back"), _T("Vermelho"), file));
    EXPECT_EQ(Stored(_T("Back")), _T("Vermelho"));
    ASSERT_TRUE(WritePrivateProfileString(_T("Colours"), _T("Fore"), _T("Red"), file));
    TCHAR buffer[64];
    EXPECT_EQ(ReadProfileValue(_T("Colours"), _T("Fore"), _T(""), buffer, 64, file), 3u);
    EXPECT_STREQ(buffer, _T("Red"));
}

TEST_F(LanguageProfile, OtherLanguagesTranslateThroughTheMaps)
{
    SetUiLanguage(_T("POR"));
    ASSERT_TRUE(WriteProfileValue(_T("Colours"), _T("Back"), _T("Vermelho"), file));
    EXPECT_EQ(Stored(_T("Back")), _T("Red"));
    ASSERT_TRUE(WriteProfileValue(_T("Colours"), _T("Other"), _T("Verde"), file));
    EXPECT_EQ(Stored(_T("Other")), _T("Verde"));  // not in the map: as given

    TCHAR buffer[64];
    // The count is 3 for the stored "Red", although the buffer ends up with the eight characters
    // of "Vermelho". It must not be taken as the length of the buffer's text.
    EXPECT_EQ(ReadProfileValue(_T("Colours"), _T("Back"), _T(""), buffer, 64, file), 3u);  // the read's own count
    EXPECT_STREQ(buffer, _T("Vermelho"));
    EXPECT_EQ(ReadProfileValue(_T("Colours"), _T("Missing"), _T("Red"), buffer, 64, file), 3u);
    EXPECT_STREQ(buffer, _T("Vermelho"));  // the default is translated too

    ASSERT_TRUE(WritePrivateProfileString(_T("Colours"), _T("Fore"), _T("Blue"), file));
    // Eight characters leave room for seven and the terminator, hence "Azul mu".
    TCHAR small[8];
    ReadProfileValue(_T("Colours"), _T("Fore"), _T(""), small, 8, file);
    EXPECT_STREQ(small, _T("Azul mu"));  // a translation longer than the buffer is cut
    EXPECT_EQ(ReadProfileValue(_T("Colours"), _T("Fore"), _T(""), nullptr, 8, file), 0u);
}

TEST_F(LanguageProfile, NullValueDeletesAndIntegersAreDecimal)
{
    SetUiLanguage(_T("POR"));
    ASSERT_TRUE(WriteProfileInt(_T("Colours"), _T("Count"), -42, file));
    EXPECT_EQ(Stored(_T("Count")), _T("-42"));
    // Null removes the key itself, so the next read falls back to its default.
    ASSERT_TRUE(WriteProfileValue(_T("Colours"), _T("Count"), nullptr, file));
    EXPECT_EQ(Stored(_T("Count")), _T("<none>"));
}

// The text gets one blank on each side and the fill shares what is left of the width. "Totals"
// takes 8 of 20, leaving 6 and 6; "ab" takes 4 of 7, leaving 1 on the left and 2 on the right.
TEST(TextHelpers, CenterText)
{
    struct Case { const char* what; LPCTSTR text; TCHAR fill; int width; LPCTSTR want; };
    const Case cases[] = {
        {"centred", _T("Totals"), _T('*'), 20, _T("****** Totals ******")},
        {"the odd one goes right", _T("ab"), _T('-'), 7, _T("- ab --")},
        {"too narrow: blanks only", _T("Totals"), _T('*'), 5, _T(" Totals ")},
        {"negative width", _T("x"), _T('*'), -3, _T(" x ")},
        {"empty text", _T(""), _T('='), 4, _T("=  =")},
        {"absent text", nullptr, _T('*'), 20, _T("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(CenterText(c.text, c.fill, c.width), c.want);
    }
}

// The part before a dot decides: "IBM.A" passes by its three characters, while ".A" has nothing
// there and fails. Digits may follow letters, lower case fails.
TEST(TextHelpers, ShortSymbols)
{
    struct Case { LPCTSTR text; bool want; };
    const Case cases[] = {
        {_T("IBM"), true}, {_T("IBM.A"), true}, {_T("F"), true}, {_T("GE2"), true},
        {_T("MSFT"), false}, {_T("ibm"), false}, {_T(""), false}, {nullptr, false}, {_T(".A"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : L"(null)");
        EXPECT_EQ(IsShortSymbol(c.text), c.want);
    }
}

namespace {

// The handles are plain numbers that are compared and never used as real windows.
HWND Fake(std::uintptr_t id) { return reinterpret_cast<HWND>(id); }
bool OnlyThreeAndFourVisible(HWND h) { return h == Fake(3) || h == Fake(4); }

// What EnumThreadWindows does with the callback: windows in order until one
// answers FALSE. Returns how many were visited.
int Enumerate(int count)
{
    // Ids start at 1 because 0 would be a null handle.
    for (int i = 1; i <= count; ++i)
        if (!FirstVisibleWindowProc(Fake(static_cast<std::uintptr_t>(i)), 0))
            return i;
    return count;
}

} // namespace

TEST(TextHelpers, FirstVisibleWindowEndsTheSearch)
{
    ResetFoundWindow();
    EXPECT_EQ(Enumerate(5), 5);  // without the window layer no window is visible
    EXPECT_EQ(GetFoundWindow(), nullptr);

    qel::SetWindowVisibleQuery(OnlyThreeAndFourVisible);
    // Windows 1 and 2 let the search go on and 3 ends it, so 4, visible as well, is not reached.
    EXPECT_EQ(Enumerate(5), 3);
    EXPECT_EQ(GetFoundWindow(), Fake(3));
    qel::SetWindowVisibleQuery(nullptr);
    ResetFoundWindow();
    EXPECT_EQ(GetFoundWindow(), nullptr);
}
