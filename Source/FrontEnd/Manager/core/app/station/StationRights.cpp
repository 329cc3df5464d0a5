// What the logged-in station may open and trade: every right is a bit of one
// of the feature words, and a station in lite mode reads its window rights
// from Features3 where an ordinary station has them all.
#include "FrontEnd/Manager/core/app/station/StationCfg.h"

namespace {
constexpr int NoLimit = 99999;

bool Bit(int word, unsigned bit)
{
    return (static_cast<unsigned>(word) & bit) != 0;
}
} // namespace

bool CStationCfg::IsLevelOneEnabled() const { return !IsLite() || Bit(Features3, 0x200000); }
bool CStationCfg::IsLevelTwoAllowed() const { return !IsLite() || Bit(Features3, 0x400000); }
bool CStationCfg::IsMiniOrderEntryAllowed() const { return !IsLite() || Bit(Features3, 0x800000); }
bool CStationCfg::IsWatchlistAllowed() const { return !IsLite() || Bit(Features3, 0x1000000); }
bool CStationCfg::IsTimeAndSalesAllowed() const { return !IsLite() || Bit(Features3, 0x2000000); }
bool CStationCfg::IsChartProgramAllowed() const { return !IsLite() || Bit(Features3, 0x4000000); }
bool CStationCfg::IsChartWindowAllowed() const { return !IsLite() || Bit(Features3, 0x8000000); }
bool CStationCfg::IsStationBit28Allowed() const { return !IsLite() || Bit(Features3, 0x10000000); }
bool CStationCfg::IsExchangeAlertsAllowed() const { return !IsLite() || Bit(Features3, 0x20000000); }

bool CStationCfg::GetStationPermission1() const
{
    return IsLite() ? Bit(Features3, 0x4) : Bit(Features, 0x100000);
}

bool CStationCfg::GetStationPermission2() const
{
    return IsLite() ? Bit(Features3, 0x8) : Bit(Features, 0x1000);
}

bool CStationCfg::IsSymbolLimitEnforced() const
{
    return IsLite() ? Bit(Features3, 0x10) : Bit(Features, 0x8000000);
}

int CStationCfg::GetMaxWindowsPerKind() const
{
    return IsLite() ? MaxWndPerType : NoLimit;
}

bool CStationCfg::CanViewAllAccounts() const
{
    return Bit(Features, 0x8000) || Bit(Features5, 0x2);
}

int CStationCfg::GetWindowKindLimit(int kind) const
{
    if (!Bit(Features5, 0x80000))
        return NoLimit;
    if (kind == 102 || kind == 105 || kind == 162)
        return 10;
    return kind == 139 ? 2 : NoLimit;
}
