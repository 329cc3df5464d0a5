/*
 * Holds what the server has granted the logged-in station and answers whether an exchange may be
 * used. The two full loads reset everything, copy the shared fields through LoadFull and then call
 * OnChanged; a login reply overwrites only the feature and entitlement words, the entitlement
 * status and its date. Access questions are answered from the four entitlement words as they stand
 * after the latest load.
 */
#include "FrontEnd/Manager/core/station/StationCfg.h"
#include "FrontEnd/Manager/core/station/StationRights.h"

#include "FrontEnd/Manager/core/base/QuoteEntitlements.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/SecureWipe.h"

#include <iterator>

namespace {

// Bit 27 of the first entitlement word grants exchange 50 (bit 18 of the
// second) whenever a full load sets it.
constexpr unsigned Entitlement27 = 1u << 27;
constexpr unsigned Exchange50 = 1u << 18;

CString Wide(const CStringA& text) { return qel::AnsiToWide(text.GetString()); }

// The words a login reply and a full load both carry.
template <class M> void CopyWords(CStationCfg& cfg, const M& m)
{
    // Members and values are paired by position, so a new word must go into both lists at the same
    // place. The loop takes its length from this list alone.
    unsigned CStationCfg::*const words[] = {&CStationCfg::Features, &CStationCfg::Features2, &CStationCfg::Features3,
        &CStationCfg::Features4, &CStationCfg::Features5, &CStationCfg::Features6, &CStationCfg::Features7,
        &CStationCfg::Features8, &CStationCfg::QuoteEntitlement0, &CStationCfg::QuoteEntitlement1,
        &CStationCfg::QuoteEntitlement2, &CStationCfg::QuoteEntitlement3};
    const unsigned values[] = {static_cast<unsigned>(m.Features), static_cast<unsigned>(m.Features2),
        static_cast<unsigned>(m.Features3), static_cast<unsigned>(m.Features4), static_cast<unsigned>(m.Features5),
        static_cast<unsigned>(m.Features6), static_cast<unsigned>(m.Features7), static_cast<unsigned>(m.Features8),
        m.QuoteEntitlement0, m.QuoteEntitlement1, m.QuoteEntitlement2, m.QuoteEntitlement3};
    for (std::size_t i = 0; i < std::size(words); ++i)
        cfg.*words[i] = values[i];
}

} // namespace

CStationCfg::~CStationCfg() { SecureWipe(EqpPassword); }

void CStationCfg::Reset()
{
    Features = Features2 = Features3 = Features4 = Features5 = Features6 = Features7 = Features8 = 0;
    SymbolLimit = SymbolLimitLite = MaxWndPerType = RegionFlags = EqpPort = 0;
    QuoteEntitlement0 = QuoteEntitlement1 = QuoteEntitlement2 = QuoteEntitlement3 = 0;
    EntitlementStatus = 0;
    LiteMode = TaxCode = 0;
    for (CString* text : {&ExpireDateKva, &Name, &Email, &City, &State, &Country, &Street, &ZipCode, &CQGUserName,
                          &EqpUserName, &EqpUserGroup, &EqpIp})
        text->Empty();
    // Wiped before Empty, because once the string lets go of its text the characters can no longer
    // be reached to overwrite them.
    SecureWipe(EqpPassword);
    EqpPassword.Empty();
}

// Takes the part that both full messages share. It neither clears anything nor sets
// EntitlementStatus and ExpireDateKva, so the callers reset first, and the station update adds
// those two afterwards.
void CStationCfg::LoadFull(const CStationSettingFields& f)
{
    CopyWords(*this, f);
    RegionFlags = static_cast<int>(f.RegionFlags);
    SymbolLimit = f.SymbolLimit;
    LiteMode = static_cast<unsigned char>(f.LiteMode);
    SymbolLimitLite = f.SymbolLimitLite;
    MaxWndPerType = f.MaxWndPerType;
    TaxCode = static_cast<unsigned char>(f.TaxCode);
    Name = Wide(f.Name);
    Email = Wide(f.Email);
    City = Wide(f.City);
    State = Wide(f.State);
    Country = Wide(f.Country);
    Street = Wide(f.Street);
    ZipCode = Wide(f.ZipCode);
    CQGUserName = Wide(f.CQGUserName);
    EqpUserName = Wide(f.EqpUserName);
    EqpPassword = Wide(f.EqpPassword);
    EqpUserGroup = Wide(f.EqpUserGroup);
    EqpIp = Wide(f.EqpIp);
    EqpPort = f.EqpPort;
    // Has to come after CopyWords, which assigns QuoteEntitlement1 outright and would drop the
    // added bit.
    if (QuoteEntitlement0 & Entitlement27)
        QuoteEntitlement1 |= Exchange50;
    // Both limits must be loaded by now. With a limit of 200 and a lite limit of 50, a lite
    // station ends with 50 in both members, so code that reads SymbolLimit directly sees the lite
    // value too.
    if (HasRiskLimitFlag(Features3, true))
        SymbolLimit = SymbolLimitLite;
}

void CStationCfg::LoadFromConfigMsg(const CStationConfigMsg& config)
{
    // Clears the entitlement status and date, which this message does not fill, and wipes the old
    // password before LoadFull assigns the new one.
    Reset();
    LoadFull(config);
    // Called last, so that the handler sees the finished configuration and not a half-loaded one.
    if (OnChanged)
        OnChanged();
}

void CStationCfg::LoadFromStationUpdate(const CStationMaintRqstMsg& update)
{
    Reset();
    LoadFull(update);
    EntitlementStatus = static_cast<unsigned>(update.EntitlementStatus);
    ExpireDateKva = Wide(update.ExpireDateKva);
    if (OnChanged)
        OnChanged();
}

void CStationCfg::SetFromLogin(const CLoginMsg& reply)
{
    // No Reset here: names, limits and the connection data of the last full load have to survive a
    // login.
    CopyWords(*this, reply);
    EntitlementStatus = reply.EntitlementStatus;
    ExpireDateKva = Wide(reply.ExpireDateKva);
    if (OnChanged)
        OnChanged();
}

void CStationCfg::GetExchangeAccess(const int& exchange, bool& first, bool& second) const
{
    // AnyExchange is answered before any entitlement bit is read, so even a station with all four
    // words 0 gets true for both flags.
    first = second = true;
    if (exchange == AnyExchange)
        return;
    first = second = GetExchangeAccess(exchange);
}

// AnyExchange has no shortcut in this overload; the number goes to the entitlement test like any
// other.
bool CStationCfg::GetExchangeAccess(int exchange) const
{
    return CQuoteEntitlements::IsEntitled(exchange, QuoteEntitlement0, QuoteEntitlement1, QuoteEntitlement2,
                                          QuoteEntitlement3);
}
