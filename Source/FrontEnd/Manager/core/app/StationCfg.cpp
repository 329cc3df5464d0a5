/*
 * Copies the feature words, quote entitlements and limits that arrive in server messages into the
 * station configuration, and answers exchange access from them. Both setters overwrite in place,
 * so for the fields they share the message applied last wins. GetExchangeAccess works on whatever
 * entitlement words are held at the time of the call.
 */
#include "FrontEnd/Manager/core/app/StationCfg.h"

#include "FrontEnd/Manager/core/QuoteEntitlements.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"

// Features6 to Features8, LiteMode and the limits are not touched here and keep what an earlier
// configuration message set.
void CStationCfg::SetFromLogin(const CLoginMsg& reply)
{
    Features = reply.Features;
    Features2 = reply.Features2;
    Features3 = reply.Features3;
    Features4 = reply.Features4;
    Features5 = reply.Features5;
    QuoteEntitlement0 = reply.QuoteEntitlement0;
    QuoteEntitlement1 = reply.QuoteEntitlement1;
    QuoteEntitlement2 = reply.QuoteEntitlement2;
    QuoteEntitlement3 = reply.QuoteEntitlement3;
    EntitlementStatus = reply.EntitlementStatus;
}

// EntitlementStatus is not assigned, so it stays as the login reply left it.
void CStationCfg::SetFromConfig(const CStationConfigMsg& config)
{
    Features = static_cast<int>(config.Features);
    Features2 = static_cast<int>(config.Features2);
    Features3 = static_cast<int>(config.Features3);
    Features4 = static_cast<int>(config.Features4);
    Features5 = static_cast<int>(config.Features5);
    Features6 = static_cast<int>(config.Features6);
    Features7 = static_cast<int>(config.Features7);
    Features8 = static_cast<int>(config.Features8);
    // The entitlements of a configuration replace the login reply's: an
    // administrator's change takes effect without a new login.
    QuoteEntitlement0 = config.QuoteEntitlement0;
    QuoteEntitlement1 = config.QuoteEntitlement1;
    QuoteEntitlement2 = config.QuoteEntitlement2;
    QuoteEntitlement3 = config.QuoteEntitlement3;
    MaxWndPerType = config.MaxWndPerType;
    // Going through unsigned char keeps the code within 0 to 255; where char is signed, a char of
    // 0xE9 would otherwise widen from a negative number.
    LiteMode = static_cast<wchar_t>(static_cast<unsigned char>(config.LiteMode));
    SymbolLimit = config.SymbolLimit;
    SymbolLimitLite = config.SymbolLimitLite;
}

bool CStationCfg::GetExchangeAccess(int exchangeId) const
{
    // Word 0 comes first; the order of the four words decides which exchange id each bit answers
    // for.
    const CQuoteEntitlements set{{QuoteEntitlement0, QuoteEntitlement1, QuoteEntitlement2, QuoteEntitlement3}};
    return set.IsEntitled(exchangeId);
}
