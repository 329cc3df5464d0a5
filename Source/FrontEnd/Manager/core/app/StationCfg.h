// The station configuration: the rights, limits and features that the
// server sends at login and that override local settings.
//
// It holds what the sessions read: the feature words and the quote
// entitlements of the login reply. The station configuration message's own
// values are not kept.
#pragma once

class CLoginMsg;
class CStationConfigMsg;

class CStationCfg {
public:
    // Features4: the connect server connection runs TLS.
    static constexpr int TlsToConnectServer = 0x2;
    // QuoteEntitlement0: the "OPT" quote server may be used.
    static constexpr unsigned OptionQuoteServer = 0x200;
    // Features2: the user may choose the connections at the first login.
    static constexpr int ChooseConnections = 0x800000;

    CStationCfg() = default;
    CStationCfg(const CStationCfg&) = delete;
    CStationCfg& operator=(const CStationCfg&) = delete;

    // Takes the feature words and quote entitlements of a login reply.
    void SetFromLogin(const CLoginMsg& reply);
    // Whether the station may use quotes of the exchange; 127 (any exchange)
    // always, ids outside the 128-bit entitlement set never.
    bool GetExchangeAccess(int exchangeId) const;
    // Takes the feature words of a station configuration message.
    void SetFromConfig(const CStationConfigMsg& config);

    int Features = 0;
    int Features2 = 0;
    int Features3 = 0;
    int Features4 = 0;
    int Features5 = 0;
    unsigned QuoteEntitlement0 = 0;
    unsigned QuoteEntitlement1 = 0;
    unsigned QuoteEntitlement2 = 0;
    unsigned QuoteEntitlement3 = 0;
    unsigned EntitlementStatus = 0;
    int RegionFlags = 0;
};
