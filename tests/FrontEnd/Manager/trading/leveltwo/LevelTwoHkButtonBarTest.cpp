// The Level 2 window's hot button bar: its settings read and written as
// they were although no button is ever shown, its zero size, and the two
// hot button commands disabled.
#include "LevelTwoFixture.h"

#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "Platform/Gui/AfxRes.h"

namespace {

using namespace leveltwo_test;
using trading_test::UpdateOf;

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

TEST(LevelTwoHkButtonRecords, ReadWholeAndWrittenAsTwentyFour)
{
    struct Case {
        const char* what;
        const wchar_t* text;
        std::vector<CHkButtonEntry> first; // the slots read; the rest empty
    } const cases[] = {
        {"two records", L"~11001,255,16777215,~11002,65280,0,", {{11001, 255, 16777215}, {11002, 65280, 0}}},
        {"a malformed number reads as 0", L"~11003,x,7,", {{11003, 0, 7}}},
        {"a missing colour reads as 0", L"~11004,5,", {{11004, 5, 0}}},
        {"empty", L"", {}},
        {"text before the first record is skipped", L"9,9,~11005,1,2,", {{11005, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HkButtonEntries entries = ParseHkButtons(c.text);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const CHkButtonEntry expected = i < c.first.size() ? c.first[i] : CHkButtonEntry{};
            EXPECT_EQ(entries[i], expected) << i;
        }
    }
    // Thirty records: the first 24 are taken.
    CString many;
    for (int i = 0; i < 30; ++i) {
        CString record;
        record.Format(L"~%d,%d,%d,", 11000 + i, i, i);
        many += record;
    }
    const HkButtonEntries entries = ParseHkButtons(many);
    EXPECT_EQ(entries[23].HotKeyId, 11023);
    const CString written = FormatHkButtons(entries);
    EXPECT_EQ(written.Find(L"~11024"), -1);
    EXPECT_EQ(ParseHkButtons(written), entries);
    // Fewer records: the empty slots are written with three zeros.
    const CString two = FormatHkButtons(ParseHkButtons(L"~11001,255,16777215,"));
    EXPECT_EQ(two.Left(27), CString(L"~11001,255,16777215,~0,0,0,"));
    int records = 0;
    for (int at = two.Find(L'~'); at >= 0; at = two.Find(L'~', at + 1))
        ++records;
    EXPECT_EQ(records, 24);
}

using LevelTwoHkButtonBar = LevelTwoWindow;

TEST_F(LevelTwoHkButtonBar, TheSettingsSurviveALoadAndASaveAndTheBarHasNoSize)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const LPCTSTR s = _T("LevelTwo-7");
    WritePrivateProfileString(s, nullptr, nullptr, Ini());
    const CString records = FormatHkButtons(ParseHkButtons(L"~11001,255,16777215,~11002,65280,0,"));
    Write(s, _T("HkButtons"), records);
    Write(s, _T("NumHkButtonRows"), _T("3"));
    frame->SectionName = s;
    frame->View->LoadSettings(true, 0);
    EXPECT_EQ(frame->HotButtonBar.Buttons[1].HotKeyId, 11002);
    EXPECT_EQ(frame->HotButtonBar.NumRows, 3);
    WritePrivateProfileString(s, _T("HkButtons"), nullptr, Ini());
    frame->View->SaveSettings(false);
    EXPECT_EQ(Key(s, _T("HkButtons")), Narrow(records));
    EXPECT_EQ(Key(s, _T("NumHkButtonRows")), "3");

    CL2HkButtonBar& bar = frame->HotButtonBar;
    EXPECT_EQ(bar.CalcDynamicLayout(0, 0), CSize(0, 0));
    EXPECT_EQ(bar.CalcDynamicLayout(0, LM_STRETCH | LM_HORZ), CSize(32767, 0));
    EXPECT_EQ(bar.CalcDynamicLayout(0, LM_STRETCH), CSize(0, 32767));
    EXPECT_FALSE(bar.IsWindowVisible());

    // The setup command is disabled (the bar's own command is tested with
    // the frame's menu).
    EXPECT_EQ(UpdateOf(*frame, ID_L2_HOT_BUTTON_SETUP).enabled, 0);
}

} // namespace
