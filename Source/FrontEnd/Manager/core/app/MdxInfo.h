// CMdxInfo: a symbol's opening imbalance record, kept by the data cache
// under "%s_%s" of the symbol and its exchange text.
#pragma once

struct CMdxInfo {
    int ExchangeId = 127;
    double OpeningBid = 0;
    double OpeningAsk = 0;
};
