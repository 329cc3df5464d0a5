#include "peers/Quote2Feed.h"

#include "FrontEnd/Messages/QuoteMsgs.h"

#include <gtest/gtest.h>

#include <string>

using namespace qel::peers;

namespace {

CQuote2Msg RoundTrip(CQuote2Msg& sent)
{
    BYTE buffer[CBinCode::MaxFrame + 16];
    const int length = sent.QelEncode2(buffer);
    CQuote2Msg back;
    EXPECT_GT(length, 0);
    EXPECT_TRUE(back.QelDecode2(buffer, length));
    return back;
}

} // namespace

// Every row of both cycles, as the client reads it off the wire: the flag
// bytes, the object's kind, and the prices the flags let travel.
TEST(Quote2Feed, EveryRowTravelsWithItsFlagsAndPrices)
{
    for (const char instrument : {'E', 'O'}) {
        CMarketSymbol symbol;
        symbol.Sym = instrument == 'O' ? "AAPL240119C185" : "IBM";
        symbol.Instrument = instrument;
        symbol.ListingExch = instrument == 'O' ? 'O' : 'N';
        CWalkQuote w;
        w.Symbol = &symbol;
        w.Last = 162.37;
        w.LastSize = 300;
        w.Bid = 162.36;
        w.Ask = 162.38;
        w.BidSize = 500;
        w.AskSize = 700;
        w.Volume = 12000;
        const auto& trades = Quote2TradeRows();
        const auto& quotes = Quote2QuoteRows();
        for (std::size_t i = 0; i < trades.size() * quotes.size(); ++i) {
            const int step = static_cast<int>(i);
            w.Trades = step + 1;
            w.Prints = {CWalkPrint{w.Last, w.LastSize, step}};
            std::vector<CQuote2Msg> frames = Quote2Frames(w, step, "093105");
            std::vector<CQuote2Row> rows = {trades[i % trades.size()], quotes[i % quotes.size()]};
            if (const CQuote2Row* other = OtherCompositeSide(quotes[i % quotes.size()])) {
                rows.push_back(*other);
                rows.back().Third = quotes[i % quotes.size()].Third;
            }
            ASSERT_EQ(frames.size(), rows.size());
            for (std::size_t f = 0; f < rows.size(); ++f) {
                const CQuote2Row& row = rows[f];
                SCOPED_TRACE(std::string(1, instrument) + ": " + row.What);
                const CQuote2Msg back = RoundTrip(frames[f]);
                EXPECT_EQ(back.StatusWord, row.First | (row.Second << 8));
                EXPECT_EQ(back.StatusByte, row.Third);
                EXPECT_EQ(back.Object, CStringA(symbol.Sym.c_str()) + "@" + row.Kind);
                EXPECT_EQ(back.Instrument, instrument);
                if (row.Kind == 'x') {
                    if ((row.Third & 0x08) != 0) {
                        EXPECT_DOUBLE_EQ(back.AltLastPrice, w.Last);
                        EXPECT_LT(back.LastSize, 0) << "a price for display, not a print";
                    } else {
                        EXPECT_DOUBLE_EQ(back.LastPrice, w.Last);
                        EXPECT_EQ(back.LastSize, w.LastSize);
                    }
                    EXPECT_EQ(back.VolumeA, w.Volume);
                    EXPECT_EQ(back.LastMarket, CStringA(std::string(1, symbol.ListingExch).c_str()));
                } else if (row.Kind != '2' || (row.First & 0x60) != 0) {
                    if ((row.First & 0x20) != 0 || (row.Second & 0x40) != 0) {
                        EXPECT_DOUBLE_EQ(back.BidPrice, w.Bid);
                    }
                    if ((row.First & 0x40) != 0 || (row.Second & 0x80) != 0) {
                        EXPECT_DOUBLE_EQ(back.AskPrice, w.Ask);
                    }
                }
            }
        }
    }
}

TEST(Quote2Feed, AStepWithoutATradeSendsOnlyTheQuoteRow)
{
    CMarketSymbol symbol;
    symbol.Sym = "IBM";
    CWalkQuote w;
    w.Symbol = &symbol;
    w.Trades = 3;
    w.Prints = {CWalkPrint{160, 100, 6}}; // the last trade was two steps ago
    const std::vector<CQuote2Msg> frames = Quote2Frames(w, 8, "093105");
    ASSERT_EQ(frames.size(), OtherCompositeSide(Quote2QuoteRows()[8 % Quote2QuoteRows().size()]) ? 2u : 1u);
    EXPECT_EQ(frames[0].Object.Right(1), CStringA(std::string(1, Quote2QuoteRows()[8 % Quote2QuoteRows().size()].Kind).c_str()));
}
