// The quote peer's Quote2Msg stream: for the symbols named in
// CPeerOptions::Quote2Symbols, each market step sends a bid and ask change
// and, when the symbol traded in the step, a trade, as Quote2Msg frames
// (binary links only) in place of the CQuoteMsg update. The frames walk
// through the flag bytes one row a step, so that a few seconds of the
// stream carry every flag the client reads: composite and regional trades
// that set the open, the high and the low, an extended-hours trade, a trade
// for the alternative last price only, bid and ask changes of both kinds
// with and without their level 2 copy, and level 2 changes. An option's
// frames carry its instrument, so the client keys them "@O" and "@^".
#pragma once

#include "FrontEnd/Messages/QuoteMsgs.h"
#include "peers/QuoteWalk.h"

#include <string>
#include <vector>

namespace qel::peers {

// One row of the cycle: the object's kind letter and the three flag bytes
// (the status word's low and high byte and the status byte).
struct CQuote2Row {
    const char* What;
    char Kind; // 'x' trade, 'b' / 'e' bid or ask change, '2' level 2 change
    BYTE First;
    BYTE Second;
    BYTE Third;
};

const std::vector<CQuote2Row>& Quote2TradeRows();
const std::vector<CQuote2Row>& Quote2QuoteRows();

// The first flag byte's composite bid and ask bits of a quote row.
constexpr BYTE CompositeBid = 0x20;
constexpr BYTE CompositeAsk = 0x40;
// The quote row of the other composite side for a row that carries only
// one of them; null for any other row.
const CQuote2Row* OtherCompositeSide(const CQuote2Row& row);

// The frames of one market step of a symbol: a trade row (when the symbol
// traded in `step`, by its count of trades), a quote row (by the step) and,
// after a row of one composite side, the row of the other with the first
// row's status byte (the same level 2 copy).
std::vector<CQuote2Msg> Quote2Frames(const CWalkQuote& quote, int step, const std::string& time);

} // namespace qel::peers
