/*
 * Checks how numbers are read from a section of an ini file: window positions, control bars and
 * the rectangle made from a position. Each test writes its text with Put into a file of its own
 * and reads it back through the functions under test. The output arrays are filled with marker
 * values first, so a slot that was not scanned shows by keeping its marker.
 */
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"

#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class SectionNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart. A leftover file is
        // removed because the absent-key test needs the key to be missing at the start.
        m_file = std::filesystem::temp_directory_path() / ("qel-numbers-" + std::to_string(::getpid()) + ".ini");
        std::filesystem::remove(m_file);
        Ini = CString(m_file.c_str());
    }
    void TearDown() override { std::filesystem::remove(m_file); }
    void Put(LPCTSTR key, const CString& text) { WritePrivateProfileString(_T("Win-1"), key, text, Ini); }

    CString Ini;

private:
    std::filesystem::path m_file;
};

TEST_F(SectionNumbers, WindowPosIsReadAsFourNumbersOrAsMuchAsScans)
{
    // The 73 zeros and the 1 scan as the single number 1. The 3 is character 78, a blank is 79 and
    // the 4 is 80, so a limit of 79 yields three numbers and 80 yields four.
    const CString padded = CString(_T('0'), 73) + _T("1 2 3 4");   // "4" falls past the 79th character
    struct Case {
        const char* what;
        CString text;
        int count;
        int values[4];
        bool trailing;
    };
    const Case cases[] = {
        {"well formed", _T("10 20 300 400"), 4, {10, 20, 300, 400}, false},
        {"the two-number form", _T("10 20"), 2, {10, 20, -7, -7}, false},
        {"negative numbers", _T("-800 -20 -100 400"), 4, {-800, -20, -100, 400}, false},
        {"garbage", _T("abc"), 0, {-7, -7, -7, -7}, false},
        {"garbage after three numbers", _T("1 2 3 x"), 3, {1, 2, 3, -7}, false},
        {"text after four numbers", _T("1 2 3 4 x"), 4, {1, 2, 3, 4}, true},
        {"blanks after four numbers", _T("1 2 3 4   "), 4, {1, 2, 3, 4}, false},
        {"over-long text is cut", padded, 3, {1, 2, 3, -7}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(_T("WindowPos"), c.text);
        int values[4] = {-7, -7, -7, -7};
        // Set to the opposite of the expected value, so the call has to write it for the check to
        // hold.
        bool trailing = !c.trailing;
        EXPECT_EQ(ReadWindowPosNumbers(_T("Win-1"), Ini, values, 79, &trailing), c.count);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(values[i], c.values[i]) << i;
        EXPECT_EQ(trailing, c.trailing);
    }
    // The 80-character cut some windows take keeps the last number.
    Put(_T("WindowPos"), padded);
    int values[4] = {};
    EXPECT_EQ(ReadWindowPosNumbers(_T("Win-1"), Ini, values, 80), 4);
    EXPECT_EQ(values[3], 4);
}

TEST_F(SectionNumbers, AnAbsentOrEmptyKeyIsToldFromAKeyWithoutNumbers)
{
    int values[4] = {5, 5, 5, 5};
    EXPECT_EQ(ReadWindowPosNumbers(_T("Win-1"), Ini, values), -1);
    // Unquoted blanks count as an empty value, so the result is -1 as for a missing key, not 0.
    Put(_T("WindowPos"), _T("   "));
    EXPECT_EQ(ReadWindowPosNumbers(_T("Win-1"), Ini, values), -1);
    // Blanks kept by quotes are a text, with no numbers in it.
    Put(_T("WindowPos"), _T("\"   \""));
    EXPECT_EQ(ReadWindowPosNumbers(_T("Win-1"), Ini, values), 0);
    EXPECT_EQ(values[0], 5);
    // The key still holds the quoted blanks; a failed read must leave the caller's rectangle as it
    // was.
    CRect rect(1, 2, 3, 4);
    EXPECT_FALSE(ReadWindowPlace(_T("Win-1"), Ini, rect));
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));
}

TEST_F(SectionNumbers, ControlBarsTakeTheirDefaultTextWhenAbsent)
{
    int bars[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(ReadControlBarNumbers(_T("Win-1"), Ini, bars, _T("1,0,0,1")), 4);
    EXPECT_EQ(bars[0], 1);
    EXPECT_EQ(bars[1], 0);
    EXPECT_EQ(bars[3], 1);
    // The default text has four numbers, so the fifth slot keeps its marker.
    EXPECT_EQ(bars[4], 9);
    Put(_T("ControlBars"), _T("0,1"));
    // A key that is present replaces the default as a whole: two numbers give 2 and are not filled
    // up to four.
    EXPECT_EQ(ReadControlBarNumbers(_T("Win-1"), Ini, bars, _T("1,0,0,1")), 2);
    EXPECT_EQ(bars[0], 0);
    EXPECT_EQ(bars[1], 1);
    // A fifth number, for the windows whose format asks for it.
    Put(_T("ControlBars"), _T("1,1,0,1,1"));
    EXPECT_EQ(ReadSectionNumbers(_T("Win-1"), _T("ControlBars"), Ini, bars, L"%d,%d,%d,%d,%d"), 5);
    EXPECT_EQ(bars[4], 1);
    Put(_T("ControlBars"), _T("x,1"));
    EXPECT_EQ(ReadControlBarNumbers(_T("Win-1"), Ini, bars), 0);
}

TEST_F(SectionNumbers, WindowPlaceNeedsAPositiveRectangle)
{
    struct Case {
        const wchar_t* text;
        bool read;
    };
    // The numbers are left, top, right and bottom. Negative positions pass, as -300 to -10 is 290
    // wide; a right equal to the left or a bottom equal to the top fails.
    const Case cases[] = {
        {L"10 20 300 400", true}, {L"-300 -200 -10 -20", true}, {L"10 20 10 400", false},
        {L"10 20 300 20", false}, {L"10 20", false},            {L"10 20 300 400 junk", true},
    };
    for (const Case& c : cases) {
        Put(_T("WindowPos"), c.text);
        CRect rect;
        EXPECT_EQ(ReadWindowPlace(_T("Win-1"), Ini, rect), c.read) << c.text;
    }
}

}   // namespace
