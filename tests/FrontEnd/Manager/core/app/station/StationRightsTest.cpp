/*
 * Checks how the rights, limits and dates of a station depend on bit flags and on lite mode. The
 * lite bit in Features3 switches the source: without it the rights come from Features and the
 * ordinary limits count, with it Features3 and the lite values take over. Similar rules are tested
 * on CStationCfg and on the CStationItem record, next to the helpers for lite flags, mode codes
 * and trader texts.
 */
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Messages/StationMsgs.h"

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
    // The second row sets bits in both fields, while the third keeps Features and leaves Features3
    // with the lite bit alone, so the rights fall away. Level 2 needs no bit in ordinary mode, but
    // in lite mode it too depends on Features3.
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
    // The letter is set from the start, yet GetStationLiteMode returns 0 until the lite bit is set
    // as well.
    station.LiteMode = L'T';
    EXPECT_EQ(station.GetMaxWindowsPerKind(), 99999); // outside lite mode MaxWndPerType does not count
    EXPECT_EQ(station.GetSymbolLimit(), 50);
    EXPECT_EQ(station.GetStationLiteMode(), 0);
    station.Features3 = Lite;
    EXPECT_EQ(station.GetMaxWindowsPerKind(), 3);
    EXPECT_EQ(station.GetSymbolLimit(), 5);
    EXPECT_EQ(station.GetStationLiteMode(), L'T');

    EXPECT_EQ(station.GetWindowKindLimit(102), 99999);
    // This bit brings in limits for single window kinds; without it the answer is 99999, as it
    // stays for kind 101.
    station.Features5 = 0x80000;
    EXPECT_EQ(station.GetWindowKindLimit(102), 10); // a third level 2 window still opens
    EXPECT_EQ(station.GetWindowKindLimit(139), 2);  // a third of kind 139 does not
    EXPECT_EQ(station.GetWindowKindLimit(101), 99999);
}

TEST(StationRights, LiteFlagCodesAndTraderTypeTexts)
{
    // A station's lite bit is 0x20 of Features3, an account's 0x4000 of Flags3.
    struct Case {
        const char* what;
        wchar_t code;
        unsigned flags;
        bool station;
        bool lite;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"lite station, L", L'L', 0x20, true, true, L"Lite"},
        {"lite station, T", L'T', 0x20, true, true, L"Trainee"},
        {"lite station, other letter", L'X', 0x20, true, true, L""},
        {"station without the bit", L'L', 0x4000, true, false, L""},
        {"lite account", L'T', 0x4000, false, true, L"Trainee"},
        {"account flags read with the station bit", L'L', 0x20, false, false, L""},
    };
    // HasRiskLimitFlag must agree with HasLiteFlag in these rows. The text depends on both the
    // flag and the letter: an L without the lite bit gives an empty text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HasLiteFlag(c.flags, c.station), c.lite);
        EXPECT_EQ(HasRiskLimitFlag(c.flags, c.station), HasLiteFlag(c.flags, c.station));
        EXPECT_EQ(GetTraderTypeText(c.code, c.flags, c.station), CString(c.text));
    }
    EXPECT_EQ(ModeCodeToIndex(L'L'), 0);
    EXPECT_EQ(ModeCodeToIndex(L'T'), 1);
    // An unknown letter gives -1 and an index past the last mode gives 0, so the two failure
    // values differ.
    EXPECT_EQ(ModeCodeToIndex(L'X'), -1);
    EXPECT_EQ(ModeIndexToCode(1), L'T');
    EXPECT_EQ(ModeIndexToCode(2), 0);
}

TEST(StationRights, StationRecordLimitsAndEntitlementDates)
{
    // The steps below change one record in turn, so later checks depend on the flags set by
    // earlier steps.
    CStationItem station;
    station.SymbolLimit = 500;
    station.SymbolLimitLite = 50;
    station.ExpireDate = "20270101";
    station.ExpireDateLite = "20261231";
    station.ExpireDateKva = "20260615";

    EXPECT_EQ(GetStationMaxValue(station), -1); // no limit right
    station.Features = 0x8000000;
    EXPECT_EQ(GetStationMaxValue(station), 500);
    EXPECT_EQ(GetStationLimitModeText(station), CString(L"20270101"));
    station.Features3 = 0x20; // lite: Features no longer counts
    EXPECT_EQ(GetStationMaxValue(station), -1);
    // 0x10 is the limit right in lite mode, as 0x8000000 is in Features; it brings the lite limit
    // of 50 and the lite date.
    station.Features3 = 0x20 | 0x10;
    EXPECT_EQ(GetStationMaxValue(station), 50);
    EXPECT_EQ(GetStationLimitModeText(station), CString(L"20261231"));

    // The entitlement date needs the right and status 1 (prompt).
    EXPECT_EQ(GetStationOptModeDate(station), CString());
    EXPECT_FALSE(IsStationOptModeExpired(station, L"20990101"));
    station.Features5 = 0x400000;
    station.EntitlementStatus = 0;
    EXPECT_TRUE(IsStationOptModeDisabled(station));
    EXPECT_EQ(GetStationOptModeDate(station), CString());
    station.EntitlementStatus = 1;
    EXPECT_FALSE(IsStationOptModeDisabled(station));
    EXPECT_EQ(GetStationOptModeDate(station), CString(L"20260615"));
    EXPECT_FALSE(IsStationOptModeExpired(station, L"20260615")); // the day itself is not expired
    // The dates are yyyymmdd, so their order as text is also their order in time.
    EXPECT_TRUE(IsStationOptModeExpired(station, L"20260616"));
    EXPECT_FALSE(IsStationOptModeExpired(station, L"20260101"));
}

} // namespace
