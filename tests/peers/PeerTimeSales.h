// The quote server's time and sales streams ("SYM@t" the prints, "SYM@&"
// the prints and the quotes): each print of the walk as one record, its
// market, condition, place against the quote and brokers drawn from its
// step, so that every run shows the same tape. Five markets trade; every
// seventh print is irregular (condition 'T'), every eleventh a form-T
// print ('F', regular), every fifth an odd lot, and a quote names the best
// bid and offer every other time.
#pragma once

#include "peers/QuoteWalk.h"

#include "FrontEnd/Messages/QuoteItem.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/String.h"

namespace qel::peers {

inline constexpr char TimeSalesMarkets[] = {'N', 'P', 'Q', 'Z', 'K'};
inline constexpr const char* BrokerCodes[] = {"MSCO", "GSCO", "JPMS", "UBSS"};

// What a print or a quote of the tape says.
struct CTapeRecord {
    bool trade = false;
    char market = 0;
    double price = 0;
    int size = 0;
    int condition = 0;
    char place = '0';  // '1' below the bid ... '5' above the ask
    char marker = 0;   // 'B', 'A', 'X' or none
    double bid = 0, ask = 0;
    int bidSize = 0, askSize = 0;
    const char* bidBroker = "";
    const char* askBroker = "";
};

CTapeRecord PrintRecord(const CWalkQuote& quote, const CWalkPrint& print);
CTapeRecord QuoteRecord(const CWalkQuote& quote, int step);

// A record as a quote record of a reply, or as a pushed quote of the stream.
template <class Q> void FillTapeRecord(Q& q, const CTapeRecord& r)
{
    if (r.trade) {
        q.LastMarket = r.market;
        q.LastPrice = r.price;
        q.LastSize = r.size;
        q.TradeCondition = r.condition;
        q.ConditionDigit = r.place;
        q.Valid1 = CQuoteItem::LastValid;
    } else {
        q.BidMarket = r.market;
        q.AskMarket = r.market;
        q.BidPrice = r.bid;
        q.AskPrice = r.ask;
        q.BidSize = r.bidSize;
        q.AskSize = r.askSize;
        q.TradePosition = r.marker;
        q.Valid1 = CQuoteItem::BidValid | CQuoteItem::AskValid;
    }
    q.Text11 = r.bidBroker;
    q.Text12 = r.askBroker;
}

} // namespace qel::peers
