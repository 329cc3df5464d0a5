// The level 1 quote the quote benchmarks encode and decode: a trade, a bid
// and an ask of one symbol.
#pragma once

#include "FrontEnd/Messages/QuoteMsgs.h"

#include <string>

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

// The quote above for MSFT@N as its text and its binary frame.
inline std::string QuoteText()
{
    CQuoteMsg m;
    FillQuote(m);
    m.Object = "MSFT@N";
    CStringA wire;
    m.QelEncode(wire);
    // The binary tail holds zero bytes: the frame is its length, not a C string.
    return std::string(wire.GetString(), static_cast<std::size_t>(wire.GetLength()));
}

inline std::string QuoteBinary()
{
    CQuoteMsg m;
    FillQuote(m);
    m.Object = "MSFT@N";
    BYTE buf[CBinCode::MaxFrame];
    const int n = m.QelEncode2(buf);
    return n > 0 ? std::string(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n)) : std::string();
}
