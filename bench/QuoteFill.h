// The level 1 quote the quote benchmarks encode and decode: a trade, a bid
// and an ask of one symbol.
#pragma once

#include "FrontEnd/Messages/QuoteMsgs.h"

#include <string>
#include <vector>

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

// The stream a window's quote row sees: `count` quotes of one symbol of
// source '*', every third a trade (ticks alternating down and up), the
// others a bid and an ask (sizes 100 and 200).
inline std::vector<CQuoteMsg> RowQuoteStream(const char* sym, int count)
{
    std::vector<CQuoteMsg> quotes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CQuoteMsg& q = quotes[static_cast<std::size_t>(i)];
        q.Sym = sym;
        q.QuoteSource = '*';
        q.LastTick = (i % 2) != 0 ? 'U' : 'D';
        q.Valid1 = static_cast<BYTE>((i % 3) == 0 ? CQuoteMsg::LastValid : CQuoteMsg::BidValid | CQuoteMsg::AskValid);
        q.BidSize = 100;
        q.AskSize = 200;
    }
    return quotes;
}
