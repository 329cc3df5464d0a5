// Lite mode and the rights of a station of the station list: the flag
// tests of a station's or an account's words, the lite codes and the
// symbol limit and entitlement dates of a station record.
#pragma once

#include "Platform/Core/String.h"

class CStationItem;

// Lite mode: bit 0x20 of a station's Features3 (`station` set), bit 0x4000
// of an account's Flags3 otherwise.
bool HasLiteFlag(unsigned flags, bool station);
// The same test under the name the station configuration reads it by.
inline bool HasRiskLimitFlag(unsigned flags, bool station) { return HasLiteFlag(flags, station); }
// 'L' 0, 'T' 1, any other -1; and back, 0 for any other index.
int ModeCodeToIndex(wchar_t code);
wchar_t ModeIndexToCode(int index);
// "Lite" for 'L' and "Trainee" for 'T' when the flags are in lite mode;
// otherwise, and for any other code, empty.
CString GetTraderTypeText(wchar_t code, unsigned flags, bool station);

// A station record of the list: whether a symbol limit holds, the limit
// in force (-1 for none), the expiry date of its mode (the lite date in
// lite mode), the entitlement date ("" unless the entitlement right is set
// and its status is 1), whether that date is before `today` ("%Y%m%d";
// empty: the local date now), and whether the entitlement is disabled.
bool StationHasSymbolLimit(const CStationItem& station);
int GetStationMaxValue(const CStationItem& station);
CString GetStationLimitModeText(const CStationItem& station);
CString GetStationOptModeDate(const CStationItem& station);
bool IsStationOptModeExpired(const CStationItem& station, const CString& today = CString());
bool IsStationOptModeDisabled(const CStationItem& station);
// Today's local date as "%Y%m%d", the form the expiry dates are compared in.
CString TodayDateText();
