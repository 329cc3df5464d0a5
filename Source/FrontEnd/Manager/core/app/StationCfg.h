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

    // --- Rights, lite mode and limits (StationRights.cpp) ---
    // Features3: the station is in lite mode.
    static constexpr int LiteModeFlag = 0x20;
    bool IsLite() const { return (Features3 & LiteModeFlag) != 0; }
    // The lite code ('L' lite, 'T' trainee) while in lite mode, else 0.
    wchar_t GetStationLiteMode() const { return IsLite() ? LiteMode : 0; }
    bool IsLevelOneEnabled() const;
    bool IsLevelTwoAllowed() const;
    bool IsMiniOrderEntryAllowed() const;
    bool IsWatchlistAllowed() const;
    bool IsTimeAndSalesAllowed() const;
    bool IsChartProgramAllowed() const;
    bool IsChartWindowAllowed() const;
    bool IsStationBit28Allowed() const;
    bool IsExchangeAlertsAllowed() const;
    bool GetStationPermission1() const; // options
    bool GetStationPermission2() const; // futures
    bool IsSymbolLimitEnforced() const;
    int GetMaxWindowsPerKind() const;
    bool CanViewAllAccounts() const;
    // 10 windows of kinds 102, 105 and 162 and 2 of kind 139 with the limit
    // right (Features5 0x80000); 99999 otherwise.
    int GetWindowKindLimit(int kind) const;
    // The symbol limit in force for the station: the lite one in lite mode.
    int GetSymbolLimit() const { return IsLite() ? SymbolLimitLite : SymbolLimit; }

    int Features6 = 0;
    int Features7 = 0;
    int Features8 = 0;
    int MaxWndPerType = 0;
    wchar_t LiteMode = 0;
    int SymbolLimit = 0;
    int SymbolLimitLite = 0;
};
