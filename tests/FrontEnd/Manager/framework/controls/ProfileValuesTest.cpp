/*
 * Checks the profile-value helpers by writing keys to a real ini file and reading them back. Each
 * test gets its own temporary directory as working folder, so the relative ini path leads to a
 * fresh file and no key survives into another test. Most checks set or write a value, then compare
 * either the raw text under the key or what the matching reader returns. Buffers and fonts are
 * filled with marker values beforehand, which shows what a reader leaves alone.
 */
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Relative on purpose: it resolves against the working folder that SetUp points at the temporary
// directory.
constexpr LPCTSTR kIni = L".\\values.ini";

// The -1 defaults also serve as markers: a reader that fills one member must leave the other at
// -1.
struct Column {
    int Id = -1;
    int Width = -1;
};

class ProfileValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/qel-values-XXXXXX";
        m_dir = mkdtemp(pattern);
        qel::SetWorkingFolder(qel::FromNativePath(m_dir));
    }
    void TearDown() override
    {
        // The working folder is reset first, so that it no longer names the directory being
        // removed.
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    static CString Value(LPCTSTR key) { return GetPrivateProfileString(L"Win-1", key, L"<none>", kIni); }
    static void Set(LPCTSTR key, LPCTSTR value) { ASSERT_TRUE(WritePrivateProfileString(L"Win-1", key, value, kIni)); }

    std::string m_dir;
};

TEST_F(ProfileValuesTest, ListsReadAndWriteByTheirRules)
{
    struct ReadCase {
        const char* what;
        const wchar_t* stored; // null: no key
        int n;
        std::vector<int> want;
        int result;
    };
    const ReadCase reads[] = {
        {"runs of blanks, a token that is no number", L"5  7 x 9", 10, {5, 7, 0, 9, 99, 99}, 4},
        {"more numbers than room", L"1 2 3", 2, {1, 2, 99, 99, 99, 99}, 2},
        {"missing key with an empty default", nullptr, 6, {99, 99, 99, 99, 99, 99}, 0},
    };
    for (const ReadCase& c : reads) {
        SCOPED_TRACE(c.what);
        // A null value deletes the key, so the third case reads only the default and not the list
        // left by the case before it.
        WritePrivateProfileString(L"Win-1", L"List", c.stored, kIni);
        // 99 marks the slots the reader must not touch; "5  7 x 9" fills four and leaves the last
        // two at 99.
        std::vector<int> values(6, 99);
        // The first case asks for 10 numbers, but the vector has room for 6, so the count is
        // capped there.
        EXPECT_EQ(ReadProfileIntArrayDef(L"Win-1", L"List", L"", kIni, values.data(), std::min(c.n, 6)), c.result);
        EXPECT_EQ(values, c.want);
    }

    struct WriteCase {
        const char* what;
        std::vector<Column> columns;
        bool allWidths;
        const wchar_t* ids;
        const wchar_t* widths;
    };
    const WriteCase writes[] = {
        {"no column (-1) is left out", {{3, 80}, {-1, 0}, {5, -1}}, false, L"3 5", L"80"},
        {"other negative ids stay", {{3, 80}, {-2, 0}, {5, -1}}, true, L"3 -2 5", L"80 0 -1"},
    };
    for (const WriteCase& c : writes) {
        SCOPED_TRACE(c.what);
        WriteProfileColumnIds(L"Win-1", L"Cols", kIni, c.columns.data(), static_cast<int>(c.columns.size()));
        WriteProfileColumnWidths(L"Win-1", L"Widths", kIni, c.columns.data(), static_cast<int>(c.columns.size()),
                                 c.allWidths);
        EXPECT_EQ(std::wstring(Value(L"Cols").GetString()), c.ids);
        EXPECT_EQ(std::wstring(Value(L"Widths").GetString()), c.widths);
    }
    // The reader puts the compacted ids at the first slots.
    Column read[3];
    // This reads the ids left by the last write case, "3 -2 5", so that case has to stay last.
    EXPECT_EQ(ReadProfileColumnIds(L"Win-1", L"Cols", L"", kIni, read, 3), 3);
    EXPECT_EQ(read[1].Id, -2);
    EXPECT_EQ(read[1].Width, -1) << "the other member is not touched";

    const int none[1] = {};
    EXPECT_TRUE(WriteProfileIntArray(L"Win-1", L"Empty", kIni, none, 0));
    EXPECT_EQ(Value(L"Empty"), L"");
    // An index of -1 is skipped like an absent column: 4, -1, 2 is stored as "4 2".
    const int indexes[] = {4, -1, 2};
    WriteProfileIndexArray(L"Win-1", L"Order", kIni, indexes, 3);
    EXPECT_EQ(Value(L"Order"), L"4 2");
}

TEST_F(ProfileValuesTest, FontsReadBackAndRefuseWhatIsMalformed)
{
    struct Case {
        const char* what;
        int dpi;
        long height;
    };
    for (const Case& c : {Case{"96 dots per inch", 96, -11}, Case{"120 dots per inch", 120, -13}}) {
        SCOPED_TRACE(c.what);
        LOGFONT font{};
        // Nothing is stored yet, so this is the built-in font. Its heights match 8 points: 8 * 96
        // / 72 = 10.67 gives -11, and 8 * 120 / 72 = 13.33 gives -13.
        ASSERT_TRUE(ReadProfileFont(L"Win-1", kIni, font, c.dpi, L""));
        EXPECT_EQ(std::wstring(font.lfFaceName), L"Microsoft Sans Serif");
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        EXPECT_EQ(font.lfPitchAndFamily, 34);
    }
    for (const wchar_t* bad : {L"Arial,0,1,0,0,0,0,0,0,1,3,2,1,34", L"Arial,9", L""}) {
        Set(L"MdxSkinFont", bad);
        LOGFONT font{};
        // 77 is a marker: a refused font must leave the caller's structure as it was.
        font.lfHeight = 77;
        EXPECT_FALSE(ReadProfileFont(L"Win-1", kIni, font, 96, L"Mdx")) << CStringA(bad).GetString();
        EXPECT_EQ(font.lfHeight, 77);
    }

    // Weight 600 is not bold; a positive height reads back by its size.
    LOGFONT font{};
    wcscpy(font.lfFaceName, L"Arial");
    // 16 pixels at 96 dots per inch are 16 * 72 / 96 = 12 points, the size stored. Reading turns
    // 12 points back into -16, so the sign is not kept.
    font.lfHeight = 16;
    font.lfWeight = 600;
    Set(L"ItemsFontName", L"Old");
    Set(L"ItemsFontSize", L"9");
    ASSERT_TRUE(WriteProfileFont(L"Win-1", kIni, font, 96, L"Items"));
    EXPECT_EQ(Value(L"ItemsSkinFont"), L"Arial,12,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(Value(L"ItemsFontName"), L"<none>") << "the older keys go";
    EXPECT_EQ(Value(L"ItemsFontSize"), L"<none>");
    LOGFONT back{};
    ASSERT_TRUE(ReadProfileFont(L"Win-1", kIni, back, 96, L"Items"));
    EXPECT_EQ(back.lfHeight, -16);
    EXPECT_EQ(back.lfWeight, FW_NORMAL);
}

TEST_F(ProfileValuesTest, ColoursKeepTheLowEightBitsOfEachPart)
{
    // 300 does not fit eight bits; 300 - 256 leaves 44.
    Set(L"Color", L"300 0 0");
    TCHAR buffer[64];
    EXPECT_EQ(GetPrivateProfileColor(L"Win-1", L"Color", L"0 0 0", buffer, 64, kIni), RGB(44, 0, 0));
    ASSERT_TRUE(WritePrivateProfileColor(L"Win-1", L"Color", RGB(255, 0, 16), kIni));
    EXPECT_EQ(Value(L"Color"), L"255 0 16");
}

} // namespace
