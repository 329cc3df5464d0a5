// The group risk window's section: the defaults, a round trip, the balance
// levels under a decimal-comma locale, the template's rules (no per-window
// keys, window 1 also writes the template), a short column order, bad
// values, and the place of two new windows from the template.
#include "GroupRiskFixture.h"

#include "Platform/Core/Profile.h"

#include <clocale>
#include <cwchar>

namespace {

using grtest::GroupRiskTest;
// The path is relative to the current folder and is used for both the keys the tests write and the
// ones they read back, so it has to name the same file that SaveSettings and LoadSettings use.
constexpr LPCTSTR Ini = _T(".\\$QelLast.ini");

// A missing key and an empty value both come back as an empty string, so a comparison with ""
// below stands for "nothing was written here".
CString Value(LPCTSTR section, LPCTSTR key) { return GetPrivateProfileString(section, key, _T(""), Ini); }

TEST_F(GroupRiskTest, ANewWindowTakesTheDefaults)
{
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const CGrLook& look = frame->View->Look;
    EXPECT_EQ(look.FirstColor, RGB(24, 24, 24));
    EXPECT_EQ(look.SecondColor, RGB(12, 12, 12));
    EXPECT_EQ(look.TextColor, RGB(230, 230, 230));
    EXPECT_EQ(look.BpCritBack, RGB(255, 0, 0));
    EXPECT_EQ(look.BpCritText, RGB(255, 255, 255));
    EXPECT_EQ(look.Theme, 100);
    EXPECT_TRUE(look.GridLines);
    // The five switches are joined in one check, so a failure says that one of them is on but not
    // which.
    EXPECT_FALSE(look.HiliteBp || look.HiliteUnreal || look.HiliteReal || look.HiliteTotal || look.HiliteBalance);
    EXPECT_EQ(look.BpInitialLevel, 50);
    EXPECT_EQ(look.BpWarningLevel, 75);
    EXPECT_EQ(look.BpCriticalLevel, 95);
    EXPECT_DOUBLE_EQ(look.BalWarningLevel, 1000);
    EXPECT_DOUBLE_EQ(look.BalCriticalLevel, 500);
    // -1 stands for no totals row. Other values are positions in the settings page's list, 0 for
    // the top and 1 for the bottom.
    EXPECT_EQ(frame->View->m_totalRowPos, -1);
    EXPECT_TRUE(frame->View->AllGroups());
}

TEST_F(GroupRiskTest, TheSettingsComeBackAndTheBalanceLevelsIgnoreTheLocale)
{
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    view.Look.HiliteBalance = true;
    view.Look.BpWarningLevel = 80;
    // The fraction matters: a save that followed the comma locale would write 1234,5, while a
    // whole number would look the same either way.
    view.Look.BalWarningLevel = 1234.5;
    view.Look.BpWarnBack = RGB(1, 2, 3);
    // The first -1 ends the set. Elements left out of the braces become 0, which is a column id
    // too, yet the saved text must be just "3 1".
    view.m_totalCols = {3, 1, -1};
    view.m_totalRowPos = 1;
    frame->SectionName = _T("GroupRisk-2");
    // The name is copied into a string because a later setlocale call may overwrite the buffer the
    // returned pointer refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // When the locale is not installed, setlocale returns null and changes nothing. The round trip
    // still runs then, and only the check of the written text is skipped.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.utf8") != nullptr;
    view.SaveSettings(false);
    std::setlocale(LC_NUMERIC, before.c_str());
    if (comma) {
        EXPECT_EQ(Value(_T("GroupRisk-2"), _T("BalWarningLevel")), _T("1234.5"));
    }
    EXPECT_EQ(Value(_T("GroupRisk-2"), _T("BpWarnBack")), _T("1 2 3"));
    EXPECT_EQ(Value(_T("GroupRisk-2"), _T("TotalCols")), _T("3 1"));
    // The look and the totals columns are wiped, so the values checked for them after LoadSettings
    // can come only from the section.
    view.Look = CGrLook();
    view.m_totalCols.fill(-1);
    // Reading needs the comma locale as well: a parser that follows it would stop at the point in
    // "1234.5" and give 1234.
    if (comma)
        std::setlocale(LC_NUMERIC, "de_DE.utf8");
    view.LoadSettings();
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_TRUE(view.Look.HiliteBalance);
    EXPECT_EQ(view.Look.BpWarningLevel, 80);
    EXPECT_DOUBLE_EQ(view.Look.BalWarningLevel, 1234.5);
    EXPECT_EQ(view.Look.BpWarnBack, RGB(1, 2, 3));
    EXPECT_EQ(view.m_totalCols[0], 3);
    EXPECT_EQ(view.m_totalCols[1], 1);
    EXPECT_EQ(view.m_totalCols[2], -1);
    EXPECT_EQ(view.m_totalRowPos, 1);
}

TEST_F(GroupRiskTest, TheTemplateHoldsNoPerWindowKeysAndOnlyWindowOneRewritesIt)
{
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    frame->TabStop = true;
    frame->SectionName = _T("GroupRisk-0");
    // With false the settings go to the section named by SectionName, here the template itself.
    // With true they go to the template, and only when the window is number 1.
    view.SaveSettings(false);
    EXPECT_EQ(Value(_T("GroupRisk-0"), _T("Tabstop")), _T(""));
    frame->SectionName = _T("GroupRisk-2");
    // 90 differs from the 95 that the first save put in the template, so the stored number shows
    // whether a later save reached it.
    view.Look.BpCriticalLevel = 90;
    view.SaveSettings(true);
    EXPECT_EQ(Value(_T("GroupRisk-0"), _T("BpCriticalLevel")), _T("95")) << "window 2 leaves the template";
    EXPECT_EQ(Value(_T("GroupRisk-2"), _T("BpCriticalLevel")), _T("")) << "and writes nothing with toTemplate";
    frame->SectionName = _T("GroupRisk-1");
    view.SaveSettings(true);
    EXPECT_EQ(Value(_T("GroupRisk-0"), _T("BpCriticalLevel")), _T("90"));
    EXPECT_EQ(Value(_T("GroupRisk-0"), _T("Tabstop")), _T(""));
    // The template section reads no Tabstop.
    WritePrivateProfileString(_T("GroupRisk-0"), _T("Tabstop"), _T("1"), Ini);
    // The flag is cleared while the section holds 1, so a load that did read the key would turn it
    // on and be noticed.
    frame->TabStop = false;
    frame->SectionName = _T("GroupRisk-0");
    view.LoadSettings();
    EXPECT_FALSE(frame->TabStop);
}

TEST_F(GroupRiskTest, AShortOrBadColumnOrderAndBadColoursAreRepaired)
{
    // The keys are written before Open because a new window reads the template as it is made. In
    // this order 3 and 0 are kept, the second 3 is a duplicate and 40 is out of range.
    WritePrivateProfileString(_T("GroupRisk-0"), _T("TraderCols"), _T("3 0 3 40"), Ini);
    WritePrivateProfileString(_T("GroupRisk-0"), _T("SkinTextColor"), _T("a b c"), Ini);
    WritePrivateProfileString(_T("GroupRisk-0"), _T("SkinGridColor"), _T("300 20"), Ini);
    WritePrivateProfileString(_T("GroupRisk-0"), _T("WindowPos"), _T("10 20 x"), Ini);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    EXPECT_EQ(view.m_order[0], 3);
    EXPECT_EQ(view.m_order[1], 0);
    // Columns the stored order lacks follow in ascending order. After 3 and 0 come 1 and 2 at
    // places 2 and 3, then from place 4 on each column stands at its own index.
    for (int i = 2; i < grouprisk::DataColumns; ++i)
        EXPECT_EQ(view.m_order[static_cast<std::size_t>(i)], i <= 3 ? i - 1 : i) << i;
    std::array<int, grouprisk::ListColumns> order{};
    // The list control is asked too, so that the repaired order is known to have reached the
    // header and not just m_order.
    view.GetListCtrl().GetColumnOrderArray(order.data(), grouprisk::ListColumns);
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(view.Look.TextColor, RGB(0, 0, 0)) << "numbers that do not read stay 0";
    // RGB keeps the low byte of each part, so 300 becomes 44. The missing third number stays 0.
    EXPECT_EQ(view.Look.GridColor, RGB(300 & 0xFF, 20, 0));
}

TEST_F(GroupRiskTest, TwoNewWindowsFromTheTemplateTheFirstPlacedTheSecondSizedOnly)
{
    // The four numbers are left, top, right and bottom, so this place is 400 wide and 300 high.
    WritePrivateProfileString(_T("GroupRisk-0"), _T("WindowPos"), _T("100 120 500 420"), Ini);
    CGroupRiskFrame* first = Open();
    ASSERT_NE(first, nullptr);
    CGroupRiskFrame* second = Open();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    CRect a, b;
    first->GetWindowRect(&a);
    second->GetWindowRect(&b);
    EXPECT_EQ(a.left, 100);
    EXPECT_EQ(a.top, 120);
    EXPECT_EQ(b.Width(), a.Width());
    EXPECT_EQ(b.Height(), a.Height());
    EXPECT_FALSE(b.left == 100 && b.top == 120) << "the second keeps the default position";
}

// Minimising or maximising a normal window keeps its rectangle in its own
// section and the template first; a minimised one keeps nothing. A window
// the user closes leaves its state as the template; one closed without
// saving leaves nothing.
TEST_F(GroupRiskTest, AMinimiseKeepsTheNormalPlaceAndOnlyTheUsersCloseWritesTheTemplate)
{
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->NumberSection(3);
    frame->MoveWindow(40, 50, 420, 260);
    CRect normal;
    frame->GetWindowRect(&normal);
    for (UINT command : {static_cast<UINT>(SC_MINIMIZE), static_cast<UINT>(SC_MAXIMIZE)}) {
        SCOPED_TRACE(command);
        // Both keys are removed on each pass, so the text found afterwards was written by this
        // command and not by the one before.
        for (LPCTSTR section : {_T("GroupRisk-3"), _T("GroupRisk-0")})
            WritePrivateProfileString(section, _T("WindowPos"), nullptr, Ini);
        frame->SendMessage(WM_SYSCOMMAND, command, 0);
        qel::gui::PumpPending();
        const CString kept = Value(_T("GroupRisk-3"), _T("WindowPos"));
        int left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_EQ(std::swscanf(kept.GetString(), L"%d %d %d %d", &left, &top, &right, &bottom), 4) << CStringA(kept);
        EXPECT_EQ(left, normal.left);
        EXPECT_EQ(top, normal.top);
        EXPECT_EQ(Value(_T("GroupRisk-0"), _T("WindowPos")), kept);
        // Changed already: nothing is kept again.
        WritePrivateProfileString(_T("GroupRisk-3"), _T("WindowPos"), nullptr, Ini);
        frame->SendMessage(WM_SYSCOMMAND, command, 0);
        EXPECT_EQ(Value(_T("GroupRisk-3"), _T("WindowPos")), _T(""));
        // Only a normal window keeps its place, so the window has to be restored before the next
        // command is tried.
        frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
        qel::gui::PumpPending();
    }

    // A null key removes the whole section, so a ControlBars value found after the close could
    // come only from that close.
    WritePrivateProfileString(_T("GroupRisk-0"), nullptr, nullptr, Ini);
    frame->CloseFrame(); // without saving
    qel::gui::PumpPending();
    EXPECT_EQ(Value(_T("GroupRisk-0"), _T("ControlBars")), _T(""));
    CGroupRiskFrame* closed = Open();
    ASSERT_NE(closed, nullptr);
    closed->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_NE(Value(_T("GroupRisk-0"), _T("ControlBars")), _T("")) << "the user's close writes the template";
    EXPECT_NE(Value(_T("GroupRisk-0"), _T("TotalRowPos")), _T(""));
}

} // namespace
