// What the logged-in station may open and trade: every right is a bit of one
// of the feature words, and a station in lite mode reads its window rights
// from Features3 where an ordinary station has them all.
#include "FrontEnd/Manager/core/station/StationRights.h"

#include "FrontEnd/Manager/core/station/StationCfg.h"
#include "FrontEnd/Messages/StationMsgs.h"

#include <cstdlib>
#include <ctime>

namespace {
// A plain large number, so callers can compare a window count with it without a special case for
// "no limit".
constexpr int NoLimit = 99999;
constexpr unsigned StationLiteFlag = 0x20;  // Features3
constexpr unsigned AccountLiteFlag = 0x4000; // Flags3
constexpr unsigned SymbolLimitLite = 0x10;   // Features3
constexpr unsigned SymbolLimitRight = 0x8000000; // Features
constexpr unsigned EntitlementRight = 0x400000;  // Features5

// The feature words are unsigned and arrive here as int; the cast back restores the same bits, so
// the top bit tests like any other.
bool Bit(int word, unsigned bit)
{
    return (static_cast<unsigned>(word) & bit) != 0;
}
} // namespace

// Outside lite mode the bit is not looked at. A Features3 of 0x200020 is lite with level one
// granted, while level two, whose bit 0x400000 is missing, is refused.
bool CStationCfg::IsLevelOneEnabled() const { return !IsLite() || Bit(Features3, 0x200000); }
bool CStationCfg::IsLevelTwoAllowed() const { return !IsLite() || Bit(Features3, 0x400000); }
bool CStationCfg::IsMiniOrderEntryAllowed() const { return !IsLite() || Bit(Features3, 0x800000); }
bool CStationCfg::IsWatchlistAllowed() const { return !IsLite() || Bit(Features3, 0x1000000); }
bool CStationCfg::IsTimeAndSalesAllowed() const { return !IsLite() || Bit(Features3, 0x2000000); }
bool CStationCfg::IsChartProgramAllowed() const { return !IsLite() || Bit(Features3, 0x4000000); }
bool CStationCfg::IsChartWindowAllowed() const { return !IsLite() || Bit(Features3, 0x8000000); }
bool CStationCfg::IsStationBit28Allowed() const { return !IsLite() || Bit(Features3, 0x10000000); }
bool CStationCfg::IsExchangeAlertsAllowed() const { return !IsLite() || Bit(Features3, 0x20000000); }

// Unlike the window rights above, this one is not granted by default to an ordinary station: it
// needs a bit in either mode, only in a different word.
bool CStationCfg::GetStationPermission1() const
{
    return IsLite() ? Bit(Features3, 0x4) : Bit(Features, 0x100000);
}

bool CStationCfg::GetStationPermission2() const
{
    return IsLite() ? Bit(Features3, 0x8) : Bit(Features, 0x1000);
}

// Uses the same two bits as StationHasSymbolLimit, which asks this of a station record; a change
// to one belongs in the other.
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
    // Either bit is enough, and lite mode plays no part.
    return Bit(Features, 0x8000) || Bit(Features5, 0x2);
}

int CStationCfg::GetWindowKindLimit(int kind) const
{
    // Without this right the kind does not matter. With it, kind 105 gives 10, kind 139 gives 2
    // and an unlisted kind still gives 99999.
    if (!Bit(Features5, 0x80000))
        return NoLimit;
    if (kind == 102 || kind == 105 || kind == 162)
        return 10;
    return kind == 139 ? 2 : NoLimit;
}

bool CStationCfg::IsLite() const { return HasLiteFlag(static_cast<unsigned>(Features3), true); }

// The caller must say whose word it passes, because the two bits differ: 0x20 is lite for a
// station but not for an account.
bool HasLiteFlag(unsigned flags, bool station)
{
    return (flags & (station ? StationLiteFlag : AccountLiteFlag)) != 0;
}

int ModeCodeToIndex(wchar_t code)
{
    return code == L'L' ? 0 : code == L'T' ? 1 : -1;
}

wchar_t ModeIndexToCode(int index)
{
    return index == 0 ? L'L' : index == 1 ? L'T' : 0;
}

CString GetTraderTypeText(wchar_t code, unsigned flags, bool station)
{
    // The flag decides before the code does, so an 'L' or 'T' on a record that is not in lite mode
    // shows no text.
    if (!HasLiteFlag(flags, station))
        return CString();
    switch (ModeCodeToIndex(code)) {
    case 0: return _T("Lite");
    case 1: return _T("Trainee");
    default: return CString();
    }
}

bool StationHasSymbolLimit(const CStationItem& station)
{
    return HasLiteFlag(station.Features3, true) ? (station.Features3 & SymbolLimitLite) != 0
                                                 : (station.Features & SymbolLimitRight) != 0;
}

// -1 means that no limit holds, which differs from 0, a limit of no symbols. The limit comes from
// the same mode whose bit was tested.
int GetStationMaxValue(const CStationItem& station)
{
    if (!StationHasSymbolLimit(station))
        return -1;
    return HasLiteFlag(station.Features3, true) ? station.SymbolLimitLite : station.SymbolLimit;
}

CString GetStationLimitModeText(const CStationItem& station)
{
    return CString(HasLiteFlag(station.Features3, true) ? station.ExpireDateLite : station.ExpireDate);
}

CString GetStationOptModeDate(const CStationItem& station)
{
    // Both conditions are needed, so a date on a record without the right, or with a status other
    // than 1, is not shown and cannot expire.
    if ((station.Features5 & EntitlementRight) == 0 || station.EntitlementStatus != 1)
        return CString();
    return CString(station.ExpireDateKva);
}

bool IsStationOptModeExpired(const CStationItem& station, const CString& today)
{
    const CString date = GetStationOptModeDate(station);
    // No date means not expired.
    if (date.IsEmpty())
        return false;
    const CString now = today.IsEmpty() ? TodayDateText() : today;
    // Year, month and day in fixed width order correctly as whole numbers. The comparison is
    // strict, so the entitlement still holds on the date itself and ends the day after.
    return std::wcstol(now.GetString(), nullptr, 10) > std::wcstol(date.GetString(), nullptr, 10);
}

CString TodayDateText()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // Zeroed so that a failed time conversion gives an empty text. Eight digits and the terminator
    // fit well within it.
    char text[16] = {};
    if (localtime_r(&t, &local) != nullptr)
        std::strftime(text, sizeof text, "%Y%m%d", &local);
    return CString(text);
}

bool IsStationOptModeDisabled(const CStationItem& station)
{
    // Only status 0 counts as disabled. A status other than 0 and 1 is neither disabled here nor
    // given a date by GetStationOptModeDate.
    return (station.Features5 & EntitlementRight) != 0 && station.EntitlementStatus == 0;
}
