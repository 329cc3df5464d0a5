// The position summary's fee settings as the fee estimates read them: the
// settings object keeps and saves them, the cache asks for a copy.
#pragma once

struct CFeeSettings {
    bool SecFee = false; // charge the SEC fee on sales
    double SecRate = 0;  // dollars per million of notional
    double EquityComm = 0;
    int EquityCommUnit = 0; // 0 per share, 1 per order
    double FutureComm = 0;  // per side per contract
    double OptionsComm = 0; // per side per contract
    double MinPerOrder = 0;
};
