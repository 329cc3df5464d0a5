#include "FrontEnd/Manager/core/app/station/StationCfg.h"

#include <gtest/gtest.h>

namespace {

constexpr int Lite = CStationCfg::LiteModeFlag;

TEST(StationRights, LiteModeReadsTheWindowRightsFromFeatures3)
{
    struct Case {
        const char* what;
        int features;
        int features3;
        bool levelTwo;
        bool options;
        bool futures;
        bool symbolLimit;
    };
    const Case cases[] = {
        {"ordinary: every window whatever Features3 says", 0, 0, true, false, false, false},
        {"ordinary: options, futures and the limit by Features", 0x100000 | 0x1000 | 0x8000000, 0x4 | 0x8 | 0x10,
         true, true, true, true},
        {"lite: Features no longer counts", 0x100000 | 0x1000 | 0x8000000, Lite, false, false, false, false},
        {"lite: each right needs its bit", 0, Lite | 0x400000 | 0x4 | 0x8 | 0x10, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStationCfg station;
        station.Features = c.features;
        station.Features3 = c.features3;
        EXPECT_EQ(station.IsLevelTwoAllowed(), c.levelTwo);
        EXPECT_EQ(station.GetStationPermission1(), c.options);
        EXPECT_EQ(station.GetStationPermission2(), c.futures);
        EXPECT_EQ(station.IsSymbolLimitEnforced(), c.symbolLimit);
    }
}

TEST(StationRights, WindowLimitsAndTheLiteSymbolLimit)
{
    CStationCfg station;
    station.MaxWndPerType = 3;
    station.SymbolLimit = 50;
    station.SymbolLimitLite = 5;
    station.LiteMode = L'T';
    EXPECT_EQ(station.GetMaxWindowsPerKind(), 99999); // outside lite mode MaxWndPerType does not count
    EXPECT_EQ(station.GetSymbolLimit(), 50);
    EXPECT_EQ(station.GetStationLiteMode(), 0);
    station.Features3 = Lite;
    EXPECT_EQ(station.GetMaxWindowsPerKind(), 3);
    EXPECT_EQ(station.GetSymbolLimit(), 5);
    EXPECT_EQ(station.GetStationLiteMode(), L'T');

    EXPECT_EQ(station.GetWindowKindLimit(102), 99999);
    station.Features5 = 0x80000;
    EXPECT_EQ(station.GetWindowKindLimit(102), 10); // a third level 2 window still opens
    EXPECT_EQ(station.GetWindowKindLimit(139), 2);  // a third of kind 139 does not
    EXPECT_EQ(station.GetWindowKindLimit(101), 99999);
}

} // namespace
