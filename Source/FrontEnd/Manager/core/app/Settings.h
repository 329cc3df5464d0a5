// The settings object over the ini and data files of the working folder.
//
// It holds what the server sessions use: the connect endpoint (the directory
// server during the directory phase, the connect server afterwards), the
// quote server entries and the directory rotation's counters.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <memory>
#include <vector>

// One quote server to keep connected, per region.
struct CQuoteServerEntry {
    CString Host;
    int Port = 0;
    // A second address under which the same server may report itself.
    CString AltHost;
    int AltPort = 0;
    CString Region; // "NA", "LA", "ASIA", "EUROPE", "OPT"; empty in the direct mode
    bool Connected = false;

    // Whether the entry names this server, by its address or its alternate.
    bool Matches(const CString& host, int port) const
    {
        return (Host == host && Port == port) || (!AltHost.IsEmpty() && AltHost == host && AltPort == port);
    }
};

class CSettings {
public:
    // The connect endpoint holds at most this many characters of host.
    static constexpr int MaxHostLength = 30;

    CSettings() = default;
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // Longer hosts are cut, so that no line of the servers file can overrun
    // the endpoint.
    void SetConnectHost(const CString& host) { ConnectHost = host.Left(MaxHostLength); }
    void ClearQuoteEntries() { QuoteEntries.clear(); }

    CString ConnectHost;
    UINT ConnectPort = 0;
    std::vector<std::unique_ptr<CQuoteServerEntry>> QuoteEntries;
    int DirAttempts = 0;
    int DirIndex = 0;
    // The order-entry option QtyShortcuts of section OES-Misc.
    bool QtyShortcuts = true;

    // Key CountryCode of section General (read at the first load only):
    // the suffix of local symbols on the wire; empty: symbols travel as
    // shown.
    CString CountryCode;

    // How numbers are shown (section "General"; Formatting.cpp).
    int Precision = 2;                 // decimals of a price
    bool MinPrecision = false;         // up to six decimals, trailing zeros dropped
    bool Parentheses = false;          // negative prices as "(2.50)"
    bool VolThousands = true;          // large volumes in thousands, "1,234k"
    UINT VolThreshold = 1000000;       // ... from this volume on
    // The default price increment (section "OES-General").
    double PriceInc = 0.01;

    // Window services and chart bars (last-state ini: "OES-Misc" and
    // "General").
    bool DisableSimLinking = false;    // links skip windows of the origin's kind
    bool MultiCxlConfirm = true;
    bool BreakOpgHourBar = true;       // the 09:00 hour bar ends at 09:30
    bool PrePostTrades = true;         // extended-hours trades make chart bars
};
