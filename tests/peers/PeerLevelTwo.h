// The quote server's own level 2 stream ("2"): a symbol's inside quote as
// each of a few venues shows it, one quote record per venue that names it.
#pragma once

#include "peers/QuoteWalk.h"

#include <string>
#include <vector>

#include "Platform/Core/String.h"

class CQuoteRplyMsg;

namespace qel::peers {
// The venues of the stream, in the order the reply lists them.
inline constexpr const char* LevelTwoVenues[] = {"NSDQ", "ARCA", "EDGX"};
// A venue's key text when the stream sends key texts: "NSDQ-Q".
std::string LevelTwoKeyText(const char* venue);
void AddLevelTwoItems(CQuoteRplyMsg& reply, const std::string& sym, const CWalkQuote& quote, bool keyTexts);

// The options montage ("SYM@^", level 2, instrument 'O'): an option's quote
// as each options exchange that lists it shows it, one exchange a record,
// known by its code letter. The first exchange quotes the inside market,
// the others a tick or a few wider, with sizes of their own.
inline constexpr char OptionExchanges[] = {'C', 'I', 'X', 'Q', 'Z', 'W', 'M', 'A'};
inline constexpr char OptionMontageSource = '^';
struct COptionMontageQuote {
    char Exchange = 0;
    double Bid = 0, Ask = 0;
    int BidSize = 0, AskSize = 0;
};
// The exchanges' quotes after `move` moves of the walk.
std::vector<COptionMontageQuote> OptionMontage(const CWalkQuote& quote, unsigned move);
void AddOptionMontageItems(CQuoteRplyMsg& reply, const std::string& sym, const CWalkQuote& quote,
                           const CStringA& time, unsigned move);
} // namespace qel::peers
