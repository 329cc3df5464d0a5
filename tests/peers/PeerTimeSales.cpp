/*
 * Derives the tape fields from the step number by remainders, and prices and sizes from the quote
 * and print, with no state kept between calls. Negative steps count as 0, so the table indexes
 * stay in range.
 */
#include "peers/PeerTimeSales.h"

#include <iterator>

namespace qel::peers {

CTapeRecord PrintRecord(const CWalkQuote& quote, const CWalkPrint& print)
{
    CTapeRecord r;
    const auto n = static_cast<unsigned>(print.Step < 0 ? 0 : print.Step);
    r.trade = true;
    r.market = TimeSalesMarkets[n % std::size(TimeSalesMarkets)];
    r.price = print.Price;
    r.size = print.Size > 0 ? print.Size : 100;
    if (n % 5 == 4)
        r.size += 37; // an odd lot
    // Step 76 meets both tests, 76 % 7 == 6 and 76 % 11 == 10; the first one wins, giving 'T'.
    r.condition = n % 7 == 6 ? 'T' : n % 11 == 10 ? 'F' : 0;
    r.place = print.Price <= quote.Bid ? '2' : print.Price >= quote.Ask ? '4' : '3';
    r.bidBroker = BrokerCodes[n % std::size(BrokerCodes)];
    r.askBroker = BrokerCodes[(n + 1) % std::size(BrokerCodes)];
    return r;
}

CTapeRecord QuoteRecord(const CWalkQuote& quote, int step)
{
    CTapeRecord r;
    const auto n = static_cast<unsigned>(step < 0 ? 0 : step);
    r.market = TimeSalesMarkets[(n + 2) % std::size(TimeSalesMarkets)];
    r.bid = quote.Bid;
    r.ask = quote.Ask;
    r.bidSize = quote.BidSize;
    r.askSize = quote.AskSize;
    r.marker = n % 2 == 0 ? 'X' : 'B';
    r.bidBroker = BrokerCodes[(n + 2) % std::size(BrokerCodes)];
    r.askBroker = BrokerCodes[(n + 3) % std::size(BrokerCodes)];
    return r;
}

} // namespace qel::peers
