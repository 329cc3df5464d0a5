// The quote feed number each quote of the simulated market carries: one
// per listing exchange, as the quote servers number their feeds. The demo
// station is entitled to the NYSE, Nasdaq and Arca feeds and the options
// feed, not to feed 40 (the symbols listed on exchange 'A'); futures and
// currency pairs come on the open feed 127.
#pragma once

#include <string>

struct CMarketSymbol;

namespace qel::peers {
constexpr int OpenFeed = 127;
int QuoteFeedOf(const CMarketSymbol* symbol);
// The market text of an equity: its listing exchange's code ("N", "Q",
// "P", ...), which its quotes carry as the listing exchange text and its
// exchange alerts as their market; empty for the other instruments.
std::string MarketTextOf(const CMarketSymbol& symbol);
} // namespace qel::peers
