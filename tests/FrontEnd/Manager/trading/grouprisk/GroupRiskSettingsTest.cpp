// The group risk window's section: the defaults, a round trip, the balance
// levels under a decimal-comma locale, the template's rules (no per-window
// keys, window 1 also writes the template), a short column order, bad
// values, and the place of two new windows from the template.
#include "GroupRiskFixture.h"

#include "Platform/Core/Profile.h"

#include <clocale>

namespace {

using grtest::GroupRiskTest;
constexpr LPCTSTR Ini = _T(".\\$QelLast.ini");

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
    EXPECT_FALSE(look.HiliteBp || look.HiliteUnreal || look.HiliteReal || look.HiliteTotal || look.HiliteBalance);
    EXPECT_EQ(look.BpInitialLevel, 50);
    EXPECT_EQ(look.BpWarningLevel, 75);
    EXPECT_EQ(look.BpCriticalLevel, 95);
    EXPECT_DOUBLE_EQ(look.BalWarningLevel, 1000);
    EXPECT_DOUBLE_EQ(look.BalCriticalLevel, 500);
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
    view.Look.BalWarningLevel = 1234.5;
    view.Look.BpWarnBack = RGB(1, 2, 3);
    view.m_totalCols = {3, 1, -1};
    view.m_totalRowPos = 1;
    frame->SectionName = _T("GroupRisk-2");
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.utf8") != nullptr;
    view.SaveSettings(false);
    std::setlocale(LC_NUMERIC, before.c_str());
    if (comma) {
        EXPECT_EQ(Value(_T("GroupRisk-2"), _T("BalWarningLevel")), _T("1234.5"));
    }
    EXPECT_EQ(Value(_T("GroupRisk-2"), _T("BpWarnBack")), _T("1 2 3"));
    EXPECT_EQ(Value(_T("GroupRisk-2"), _T("TotalCols")), _T("3 1"));
    view.Look = CGrLook();
    view.m_totalCols.fill(-1);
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
    view.SaveSettings(false);
    EXPECT_EQ(Value(_T("GroupRisk-0"), _T("Tabstop")), _T(""));
    frame->SectionName = _T("GroupRisk-2");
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
    frame->TabStop = false;
    frame->SectionName = _T("GroupRisk-0");
    view.LoadSettings();
    EXPECT_FALSE(frame->TabStop);
}

TEST_F(GroupRiskTest, AShortOrBadColumnOrderAndBadColoursAreRepaired)
{
    WritePrivateProfileString(_T("GroupRisk-0"), _T("TraderCols"), _T("3 0 3 40"), Ini);
    WritePrivateProfileString(_T("GroupRisk-0"), _T("SkinTextColor"), _T("a b c"), Ini);
    WritePrivateProfileString(_T("GroupRisk-0"), _T("SkinGridColor"), _T("300 20"), Ini);
    WritePrivateProfileString(_T("GroupRisk-0"), _T("WindowPos"), _T("10 20 x"), Ini);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    EXPECT_EQ(view.m_order[0], 3);
    EXPECT_EQ(view.m_order[1], 0);
    for (int i = 2; i < grouprisk::DataColumns; ++i)
        EXPECT_EQ(view.m_order[static_cast<std::size_t>(i)], i <= 3 ? i - 1 : i) << i;
    std::array<int, grouprisk::ListColumns> order{};
    view.GetListCtrl().GetColumnOrderArray(order.data(), grouprisk::ListColumns);
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(view.Look.TextColor, RGB(0, 0, 0)) << "numbers that do not read stay 0";
    EXPECT_EQ(view.Look.GridColor, RGB(300 & 0xFF, 20, 0));
}

TEST_F(GroupRiskTest, TwoNewWindowsFromTheTemplateTheFirstPlacedTheSecondSizedOnly)
{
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

} // namespace
