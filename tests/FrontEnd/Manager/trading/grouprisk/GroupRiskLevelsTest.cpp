// The level rule: the percentage of a limit truncated toward zero against
// the three levels, the balance below its two levels, and which test's
// colours a row takes.
#include "FrontEnd/Manager/core/cache/MasterGroup.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskLevels.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks the level rule on plain values, with no window and no cache. Levels builds a look with
// limit levels of 50, 75 and 95 percent, balance levels of 1000 and 500, and a colour of its own
// for each outcome, so a returned colour tells which test decided. The first tests call GetLevel
// and GetBalanceLevel directly, and the highlight fixture then passes a whole group through
// GetHighlight.
CGrLook Levels(int initial = 50, int warning = 75, int critical = 95)
{
    CGrLook look;
    look.BpInitialLevel = initial;
    look.BpWarningLevel = warning;
    look.BpCriticalLevel = critical;
    look.BalWarningLevel = 1000;
    look.BalCriticalLevel = 500;
    look.BpInitBack = RGB(0, 255, 0);
    look.BpWarnBack = RGB(255, 255, 0);
    look.BpCritBack = RGB(255, 0, 0);
    // One step of blue sets the balance colours apart from the limit colours, so a mix-up of the
    // two tests is noticed.
    look.BalWarnBack = RGB(255, 255, 1);
    look.BalCritBack = RGB(255, 0, 1);
    return look;
}

// 74,999.99 of 100,000 is 74.99999 percent, cut to 74 and so below the warning level of 75.
// Likewise 49,999 gives 49 and no level, where rounding would give 50.
TEST(GroupRiskLevels, ThePercentageIsTruncatedAndALevelReachedExactlyCounts)
{
    const CGrLook look = Levels();
    const struct {
        double used;
        GrLevel level;
    } cases[] = {
        {75'000, GrLevel::Warning},    {74'999.99, GrLevel::Initial}, // 74
        {57'000, GrLevel::Initial},    // 56.99...: 56
        {95'000, GrLevel::Critical},   {50'000, GrLevel::Initial},
        {49'999, GrLevel::None},       {0, GrLevel::None},
        {-10'000, GrLevel::None},      {250'000, GrLevel::Critical},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetLevel(c.used, 100'000, look), c.level) << c.used;
    EXPECT_EQ(static_cast<int>(57'000.0 / 100'000.0 * 100.0), 56) << "the product lies just below 57";
}

TEST(GroupRiskLevels, AZeroLimitOrARatioBeyondTheIntegersIsNeverConverted)
{
    const CGrLook look = Levels();
    EXPECT_EQ(GetLevel(75'000, 0, look), GrLevel::None);
    EXPECT_EQ(GetLevel(0, 0, look), GrLevel::None);
    EXPECT_EQ(GetLevel(-5, 0, look), GrLevel::None);
    EXPECT_EQ(GetLevel(std::numeric_limits<double>::quiet_NaN(), 100, look), GrLevel::None);
    // The quotient overflows to infinity, which has no int value; it has to be sorted by its sign
    // before any conversion.
    EXPECT_EQ(GetLevel(1e300, 1e-300, look), GrLevel::Critical);
    EXPECT_EQ(GetLevel(-1e300, 1e-300, look), GrLevel::None);
}

// The comparison is strictly below, unlike that for limits: 1000 is still plain and 500 is still
// only a warning.
TEST(GroupRiskLevels, ABalanceEqualToItsLevelIsPlain)
{
    const CGrLook look = Levels();
    EXPECT_EQ(GetBalanceLevel(1000, look), GrLevel::None);
    EXPECT_EQ(GetBalanceLevel(999.99, look), GrLevel::Warning);
    EXPECT_EQ(GetBalanceLevel(500, look), GrLevel::Warning);
    EXPECT_EQ(GetBalanceLevel(499, look), GrLevel::Critical);
}

// The starting group has used nothing of its limits and its balance of 5,000 lies well above 1000,
// so each test sets just the figures it needs.
class GroupRiskHighlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        Group.Name = L"DESK";
        Group.BuyingPower = 100'000;
        Group.UnrealRisk = 10'000;
        Group.Balance = 5'000;
        Look.HiliteBp = Look.HiliteUnreal = Look.HiliteReal = Look.HiliteTotal = Look.HiliteBalance = true;
    }
    COLORREF Back()
    {
        COLORREF back = 0, text = 0;
        // CLR_INVALID lies outside the RGB range, so it can't be confused with a real colour.
        return GetHighlight(Group, Look, back, text) ? back : CLR_INVALID;
    }
    CMasterGroup Group;
    CGrLook Look = Levels();
};

// Each step leaves the earlier figures in place, so the new colour has to win against them. The
// percentages are 60 for buying power, then 8,000 of 10,000 = 80 for unreal, then 95.
TEST_F(GroupRiskHighlight, TheStrongestTestDecides)
{
    EXPECT_EQ(Back(), CLR_INVALID) << "nothing reached: the stripe";
    Group.MaxBpUsed = 60'000;
    EXPECT_EQ(Back(), Look.BpInitBack);
    Group.Balance = 900;
    EXPECT_EQ(Back(), Look.BalWarnBack) << "a balance warning beats a limit's initial level";
    Group.MaxUnrealUsed = 8'000;
    EXPECT_EQ(Back(), Look.BpWarnBack) << "a limit warning beats a balance warning";
    Group.Balance = 100;
    EXPECT_EQ(Back(), Look.BalCritBack) << "a critical balance beats a limit warning";
    Group.MaxBpUsed = 95'000;
    EXPECT_EQ(Back(), Look.BpCritBack) << "a critical limit beats a critical balance";
}

TEST_F(GroupRiskHighlight, EverySwitchOffLeavesTheStripe)
{
    // 99 percent and a negative balance are both critical, so only the switches can keep the
    // colours away.
    Group.MaxBpUsed = 99'000;
    Group.Balance = -1;
    Look.HiliteBp = Look.HiliteUnreal = Look.HiliteReal = Look.HiliteTotal = Look.HiliteBalance = false;
    EXPECT_EQ(Back(), CLR_INVALID);
    Look.HiliteBalance = true;
    EXPECT_EQ(Back(), Look.BalCritBack) << "only the switched-on test colours";
}

} // namespace
