// The quote server's own level 2 stream ("2"): a symbol's inside quote as
// each of a few venues shows it, one quote record per venue that names it.
#pragma once

#include "peers/QuoteWalk.h"

#include <string>

class CQuoteRplyMsg;

namespace qel::peers {
// The venues of the stream, in the order the reply lists them.
inline constexpr const char* LevelTwoVenues[] = {"NSDQ", "ARCA", "EDGX"};
void AddLevelTwoItems(CQuoteRplyMsg& reply, const std::string& sym, const CWalkQuote& quote);
} // namespace qel::peers
