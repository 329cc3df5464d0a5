// The level 1 quote the quote benchmarks encode and decode: a trade, a bid
// and an ask of one symbol.
#pragma once

#include "FrontEnd/Messages/QuoteMsgs.h"

inline void FillQuote(CQuoteMsg& m)
{
    m.ExchangeId = 3;
    m.Sym = "MSFT";
    m.QuoteSource = 'N';
    m.QuoteKind = 'S';
    m.Level = 1;
    m.Valid1 = CQuoteMsg::LastValid | CQuoteMsg::BidValid | CQuoteMsg::AskValid;
    m.LastMarket = 'Q';
    m.LastPrice = 415.37;
    m.LastSize = 100;
    m.LastTick = 'U';
    m.BidMarket = 'P';
    m.BidPrice = 415.36;
    m.BidSize = 300;
    m.AskMarket = 'Z';
    m.AskPrice = 415.38;
    m.AskSize = 500;
    m.CumVolume = 18234567;
    m.UpdateTime = "093105";
}
