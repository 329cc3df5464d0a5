// The trader list's requests and answers, free of windows: the list
// request and its paging, the full record of one trader, the texts of the
// maintenance replies, and the General page's conversions between a
// station record and what the page shows (status index, minimum version,
// cleaned texts, the trader id and password checks).
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <array>
#include <set>
#include <string>

class CStationListRqstMsg;
class CStationMaintRplyMsg;
class CStationMaintRqstMsg;
struct CStationRecordFields;

namespace traderlist {

// The text of string `id` in the current resource module; `literal` when
// the module has none (or `id` is 0).
CString Loaded(UINT id, LPCTSTR literal);

constexpr int FullRecordFlags = 14;      // bits 1, 2 and 3
constexpr int FullRecordReplyBit = 2;    // the reply's Flags bit 1
constexpr int MaintVersion = 556;

// The list of `loginId`'s stations after `last` (none: from the start);
// Flags bit 0; the empty object goes as "-ALLSTATIONS-".
void FillListRequest(CStationListRqstMsg& request, const CString& loginId, const CString& last);
// The full record of one station (the edit and the import ask so).
void FillRecordRequest(CStationListRqstMsg& request, const CStringA& station);
// Whether a page ends the list: fewer records than the page size, no
// records at all, or a last id that some page of this load was already
// asked after (a server that pages without end). The server's order is its
// own: a last id that sorts before the one asked after does not end it.
bool IsLastPage(int records, int recordCnt, const CStringA& pageLast, const std::set<std::string>& askedAfter);

// "add" for 'A', "delete" for 'D', "change" for any other action.
CString ActionWord(char action);
// A maintenance reply: with reject reasons the error box's text ("Trader %s
// already exists. Add failed." for DupeStation, else "Failed to %s trader
// %s", then " - " and the reply's text) and `failed` set; otherwise the
// status text "Trader %s %s successfully".
CString MaintReplyText(const CStationMaintRplyMsg& reply, bool& failed);
// A request the server handed back: "Failed to %s Trader %s".
CString ReturnedRequestText(const CStationMaintRqstMsg& request);

// The General page's status list: 0 "Enabled", 1 "Disabled", 2 "Suspended",
// 3 "Disabled for deletion" (status 1, Features2 bit 8), 4 "Pending"
// (status 1, Features4 bit 20).
int StatusIndexOf(const CStationRecordFields& station);
// Clears Features2 bit 8 and Features4 bit 20, then sets the status (and
// the bit) of the index.
void ApplyStatusIndex(CStationRecordFields& station, int index);
// The four parts of a MinVersion number as the version text of it reads
// (NumberToVersion: a number of up to six digits is a three-part version,
// 10203 is 1.2.3.0), and back (VersionToNumber, two digits a part); parts
// outside 0 to 99 are clamped.
std::array<int, 4> MinVersionParts(int number);
int MinVersionNumber(const std::array<int, 4>& parts);
// Every comma removed, then the blanks at both ends.
CString WithoutCommas(CString text);

// The trader id and password checks of the General page, in order: an
// empty id; an empty password when one is required (a new trader, or an
// edited one whose record holds one; otherwise none keeps the stored one);
// a typed password that the strong rule refuses; a typed one with '~' or
// '='. Text 0: passed.
struct CCheckResult {
    UINT Text = 0;
    UINT Caption = 0;
    int Field = 0; // 0 the trader id, 1 the password
};
CCheckResult CheckTraderAndPassword(const CString& trader, const CString& password, bool strong, bool required);
// Whether a request carries a password or the trader's profile data, which
// go only over an encrypted session unless the administrator agrees: any
// of them for an Add (`from` null), for an Edit those that differ from the
// record `from` the edit started from (the rest only go back as they came).
bool CarriesPrivateData(const CStationRecordFields& station, const CStationRecordFields* from = nullptr);

} // namespace traderlist
