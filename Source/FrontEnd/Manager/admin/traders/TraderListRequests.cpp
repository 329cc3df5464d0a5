/*
 * Turns trader list data into requests, and replies and station records into texts, indexes and
 * check results. The functions keep no state: they work on their arguments, and the caller sends
 * the message or shows the text. Reply texts are built through Loaded, which falls back to an
 * English literal, while the password check returns string ids for the caller to load.
 * StatusIndexOf and ApplyStatusIndex are a pair, as are MinVersionParts and MinVersionNumber, so a
 * change to one side needs the same change in the other.
 */
#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"

#include "FrontEnd/Manager/core/app/login/PasswordRule.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/protocol/Version.h"
#include "FrontEnd/Messages/StationMsgs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace traderlist {
namespace {

constexpr UINT IdsAdd = 3386, IdsChange = 4438;
constexpr UINT IdsExistsAddFailed = 7039, IdsFailedTo = 7040, IdsSuccess = 7041, IdsReturned = 7038;
constexpr UINT IdsNoTrader = 7030, IdsNoPassword = 3665, IdsWeakPassword = 3668, IdsError = 2923;
constexpr UINT IdsNewPassword = 3666;
constexpr UINT IdsBadPasswordChars = 27144;
constexpr unsigned DeleteBit = 1u << 8;   // Features2
constexpr unsigned PendingBit = 1u << 20; // Features4

} // namespace

// A string that loads empty counts as missing. Several callers use the result as a format, so a
// resource text must keep the literal's %s placeholders in number and order.
CString Loaded(UINT id, LPCTSTR literal)
{
    const CString text = id != 0 ? LoadResString(id) : CString();
    return text.IsEmpty() ? CString(literal) : text;
}

void FillListRequest(CStationListRqstMsg& request, const CString& loginId, const CString& last)
{
    request.Station = CStringA(loginId);
    request.LastStation = CStringA(last);
    // Adds bit 0 and keeps other flags, whereas FillRecordRequest overwrites them: 14 is 2 + 4 +
    // 8, so bit 0 is clear there.
    request.Flags |= 1;
}

void FillRecordRequest(CStationListRqstMsg& request, const CStringA& station)
{
    request.Station = station;
    request.Trader = request.Manager = request.SuperManager = true;
    request.FullRecord = true;
    request.Csd = false;
    request.Flags = FullRecordFlags;
}

bool IsLastPage(int records, int recordCnt, const CStringA& pageLast, const std::set<std::string>& askedAfter)
{
    // With a page size of 50, 30 records end the list; 50 records go on to the next test.
    if (records <= 0 || records < recordCnt)
        return true;
    // A full page whose last id was already asked after would start the same round again, so it
    // ends the load.
    return askedAfter.count(pageLast.GetString()) != 0;
}

// "add" for an add; every other action (a delete too) is a "change".
CString ActionWord(char action)
{
    return action == 'A' ? Loaded(IdsAdd, _T("add")) : Loaded(IdsChange, _T("change"));
}

CString MaintReplyText(const CStationMaintRplyMsg& reply, bool& failed)
{
    const CString station(reply.Station);
    const CString word = ActionWord(reply.Action);
    CString text;
    // Set on every call, so the caller need not initialise it.
    failed = reply.IsReject();
    if (!failed) {
        text.Format(Loaded(IdsSuccess, _T("Trader %s %s successfully")), station.GetString(), word.GetString());
        return text;
    }
    if (reply.IsRejectReason(MsgRejectReasons::DupeStation))
        text.Format(Loaded(IdsExistsAddFailed, _T("Trader %s already exists. Add failed.")), station.GetString());
    else
        text.Format(Loaded(IdsFailedTo, _T("Failed to %s trader %s")), word.GetString(), station.GetString());
    // The server's own words follow the general text: a refused add of T1 with the text "No right"
    // reads "Failed to add trader T1 - No right".
    if (!reply.Text.IsEmpty())
        text += _T(" - ") + CString(reply.Text);
    return text;
}

CString ReturnedRequestText(const CStationMaintRqstMsg& request)
{
    CString text;
    text.Format(Loaded(IdsReturned, _T("Failed to %s Trader %s")), ActionWord(request.Action).GetString(),
                CString(request.Station).GetString());
    return text;
}

int StatusIndexOf(const CStationRecordFields& station)
{
    // The two bits count only with status 1, and deletion wins when both are set. Status 2 with
    // the deletion bit still gives 2, and an unknown status such as 7 gives 0.
    if (station.Status == 1 && (station.Features2 & DeleteBit) != 0)
        return 3;
    if (station.Status == 1 && (station.Features4 & PendingBit) != 0)
        return 4;
    return station.Status >= 0 && station.Status <= 2 ? station.Status : 0;
}

void ApplyStatusIndex(CStationRecordFields& station, int index)
{
    // Both bits are cleared first, so going from index 3 to index 4 leaves no deletion bit that
    // StatusIndexOf would find before the pending one.
    station.Features2 &= ~DeleteBit;
    station.Features4 &= ~PendingBit;
    switch (index) {
    case 3: station.Status = 1, station.Features2 |= DeleteBit; break;
    case 4: station.Status = 1, station.Features4 |= PendingBit; break;
    default: station.Status = index >= 0 && index <= 2 ? index : 0; break;
    }
}

std::array<int, 4> MinVersionParts(int number)
{
    std::array<int, 4> parts{};
    const CStringA text = NumberToVersion(number);
    // Unless four numbers are read the result is all zeros, even when some parts were already
    // filled.
    if (std::sscanf(text.GetString(), "%d.%d.%d.%d", &parts[0], &parts[1], &parts[2], &parts[3]) != 4)
        return {};
    for (int& part : parts)
        part = std::clamp(part, 0, 99);
    return parts;
}

int MinVersionNumber(const std::array<int, 4>& parts)
{
    CStringA text;
    text.Format("%d.%d.%d.%d", std::clamp(parts[0], 0, 99), std::clamp(parts[1], 0, 99), std::clamp(parts[2], 0, 99),
                std::clamp(parts[3], 0, 99));
    return VersionToNumber(text.GetString());
}

CString WithoutCommas(CString text)
{
    // Commas go first, since removing one can expose a blank: ", 12" becomes " 12" and then "12".
    text.Remove(_T(','));
    text.Trim();
    return text;
}

CCheckResult CheckTraderAndPassword(const CString& trader, const CString& password, bool strong, bool required)
{
    // Trimmed copies serve the checks only, so a password of blanks counts as empty and the
    // caller's texts stay as typed.
    CString id = trader, typed = password;
    id.Trim();
    typed.Trim();
    if (id.IsEmpty())
        return {IdsNoTrader, IdsError, 0};
    // An empty password that is not required passes here, before the strength rule could refuse
    // it.
    if (typed.IsEmpty())
        return required ? CCheckResult{IdsNoPassword, IdsError, 1} : CCheckResult{};
    if (strong && !IsValidPassword(typed))
        return {IdsWeakPassword, IdsError, 1};
    if (!strong && (typed.Find(_T('~')) >= 0 || typed.Find(_T('=')) >= 0))
        return {IdsBadPasswordChars, IdsNewPassword, 1};
    return {};
}

bool CarriesPrivateData(const CStationRecordFields& s, const CStationRecordFields* from)
{
    // Each private field of both records: a text that is not empty (for an
    // Add) or that differs from the record the edit started from.
    using Text = CStringA CStationRecordFields::*;
    using Number = double CStationRecordFields::*;
    // A pointer-to-member table, so one loop covers the text fields. A new private field has to be
    // added here or in the numbers below, or it goes unnoticed.
    static constexpr Text texts[] = {
        &CStationRecordFields::Password, &CStationRecordFields::EqpPassword, &CStationRecordFields::Name,
        &CStationRecordFields::Email, &CStationRecordFields::Email2, &CStationRecordFields::Street,
        &CStationRecordFields::City, &CStationRecordFields::State, &CStationRecordFields::ZipCode,
        &CStationRecordFields::Country, &CStationRecordFields::MailStreet, &CStationRecordFields::MailCity,
        &CStationRecordFields::MailState, &CStationRecordFields::MailZipCode, &CStationRecordFields::MailCountry,
        &CStationRecordFields::Phone, &CStationRecordFields::WorkPhone, &CStationRecordFields::MobilePhone,
        &CStationRecordFields::InvestObj, &CStationRecordFields::FinancialInfo,
        &CStationRecordFields::EmploymentStatus, &CStationRecordFields::Employer,
        &CStationRecordFields::RelatedAccts, &CStationRecordFields::RiskTolerance, &CStationRecordFields::Contact,
        &CStationRecordFields::MaritalStatus, &CStationRecordFields::LimitedTrader, &CStationRecordFields::BankRef,
        &CStationRecordFields::TimeHorizon, &CStationRecordFields::Entity, &CStationRecordFields::StationAcctType};
    static constexpr Number numbers[] = {&CStationRecordFields::AnnualIncome, &CStationRecordFields::LiquidNetWorth,
                                         &CStationRecordFields::TotalNetWorth};
    // For an edit, emptying a field counts as a change too: an Email that was filled and is now
    // blank returns true.
    for (const Text text : texts)
        if (from != nullptr ? s.*text != from->*text : !(s.*text).IsEmpty())
            return true;
    for (const Number number : numbers)
        if (from != nullptr ? s.*number != from->*number : s.*number != 0)
            return true;
    return from != nullptr ? s.Dependents != from->Dependents : s.Dependents != 0;
}


} // namespace traderlist
