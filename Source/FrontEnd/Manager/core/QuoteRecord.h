// What the data cache keeps for one quoted symbol: the level 1 quote and the
// cache's own fields. Spreads read their legs' prices and entitlement numbers
// from these records; the records never own the spreads that use them.
#pragma once

#include "FrontEnd/Messages/QuoteItem.h"

#include <vector>

class CSpreadInfo;

class CQuoteRecord : public CQuoteItem {
public:
    CQuoteRecord() = default;
    ~CQuoteRecord() override = default;

    bool LiveFilled = false; // filled by a live quote reply
    int InstrumentType = 0;
    // The entitlement number of the quote's feed (QuoteEntitlements.h); -1
    // until the cache knows it, which counts as not entitled.
    int Entitlement = -1;
    std::vector<CSpreadInfo*> Spreads; // the spreads that use this record as a leg
};
