/*
 * Sorts symbols into feeds and market texts by their instrument and listing exchange alone, and
 * keeps no state.
 */
#include "QuoteFeeds.h"

#include "MarketData.h"

namespace qel::peers {

int QuoteFeedOf(const CMarketSymbol* symbol)
{
    if (symbol == nullptr)
        return OpenFeed;
    if (symbol->Instrument == 'O')
        return 9;
    if (symbol->Instrument != 'E')
        return OpenFeed;
    switch (symbol->ListingExch) {
    case 'N':
        return 1;
    case 'Q':
    case 'T':
        return 2;
    case 'P':
        return 3;
    case 'A':
        return 40;
    default:
        return OpenFeed;
    }
}

std::string MarketTextOf(const CMarketSymbol& symbol)
{
    // An unset exchange is 0; without this test it would give a string of one null character,
    // which is not empty.
    if (symbol.Instrument != 'E' || symbol.ListingExch == 0)
        return std::string();
    return std::string(1, symbol.ListingExch);
}

} // namespace qel::peers
