// The station configuration: the rights, limits and features that the
// server sends about the logged-in station and that override local
// settings.
//
// Filled three ways: in full from the station configuration message or a
// station update for the own station, and in part (feature words,
// entitlements) from every login reply. It holds no window code, so that
// the chart program can compile it: whoever shows the banner that follows
// the configuration sets OnChanged.
#pragma once

#include "Platform/Core/String.h"

#include <functional>

class CLoginMsg;
class CStationConfigMsg;
class CStationMaintRqstMsg;
struct CStationSettingFields;

class CStationCfg {
public:
    // Features4: the connect server connection runs TLS.
    static constexpr unsigned TlsToConnectServer = 0x2;
    // QuoteEntitlement0: the "OPT" quote server may be used.
    static constexpr unsigned OptionQuoteServer = 0x200;
    // Features2: the user may choose the connections at the first login.
    static constexpr unsigned ChooseConnections = 0x800000;
    // Features3: limit mode (symbol and window limits of their own).
    static constexpr unsigned LimitMode = 0x20;
    // Exchange number that stands for any exchange.
    static constexpr int AnyExchange = 127;

    CStationCfg() { Reset(); }
    virtual ~CStationCfg();
    CStationCfg(const CStationCfg&) = delete;
    CStationCfg& operator=(const CStationCfg&) = delete;

    // Every member 0 or empty.
    void Reset();
    // A full load from the station configuration message: everything but
    // EntitlementStatus and ExpireDateKva, which stay 0 and empty.
    void LoadFromConfigMsg(const CStationConfigMsg& config);
    // A full load from a station update for the own station.
    void LoadFromStationUpdate(const CStationMaintRqstMsg& update);
    // The feature words, entitlement status and words of a login reply; the
    // other members keep the last full load.
    void SetFromLogin(const CLoginMsg& reply);
    void UpdateFromLogin(const CLoginMsg& reply) { SetFromLogin(reply); }
    // Both flags true for exchange 127; otherwise both the exchange's
    // entitlement bit. An exchange outside 0..127 is granted nothing.
    void GetExchangeAccess(const int& exchange, bool& first, bool& second) const;
    bool GetExchangeAccess(int exchange) const;

    // Called after each of the three loads (the main frame's banner).
    std::function<void()> OnChanged;

    // The station rights word: bit 0x08 maintenance, bit 0x4000 allocation,
    // bit 24 the back-office columns and lists (account group, back-office
    // group and account, locate broker).
    unsigned Features = 0;
    // The second rights word: value 4 lets the position summary create and
    // adjust opening positions.
    unsigned Features2 = 0;
    unsigned Features3 = 0;
    unsigned Features4 = 0;
    unsigned Features5 = 0;
    unsigned Features6 = 0;
    unsigned Features7 = 0;
    unsigned Features8 = 0;
    int SymbolLimit = 0;
    unsigned QuoteEntitlement0 = 0;
    unsigned QuoteEntitlement1 = 0;
    unsigned QuoteEntitlement2 = 0;
    unsigned QuoteEntitlement3 = 0;
    int RegionFlags = 0;
    int SymbolLimitLite = 0;
    int MaxWndPerType = 0;
    unsigned EntitlementStatus = 0;
    CString ExpireDateKva;
    TCHAR LiteMode = 0;
    TCHAR TaxCode = 0;
    CString Name, Email, City, State, Country, Street, ZipCode;
    CString CQGUserName;
    CString EqpUserName, EqpPassword, EqpUserGroup, EqpIp;
    int EqpPort = 0;

    // --- Rights, lite mode and limits (StationRights.cpp) ---
    // Features3: the station is in lite mode.
    static constexpr int LiteModeFlag = 0x20;
    bool IsLite() const;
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


private:
    void LoadFull(const CStationSettingFields& fields);
};
