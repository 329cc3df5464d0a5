// The options montage's rows without a window: quotes, replies and book
// entries into the sorted sides, the exchange layout, levels, aggregation
// and the routing of pushed quotes.
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeMontage.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeCells.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeRouting.h"

#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Side = COptionsOeMontage::Side;
using namespace qel::optionsoe;

// Field order matters, because the tests fill this by position: exchanges, prices, sizes,
// condition, time, symbol, level, feed. The defaults describe a quote that says nothing: a price
// of -1 is not sent at all, and a size of -1 goes out as it is.
struct Q {
    char bidExch = 0, askExch = 0;
    double bid = -1, ask = -1;
    int bidSize = -1, askSize = -1;
    int condition = 0;
    const char* time = "093000";
    const char* sym = "SPY240119C470";
    int level = 2;
    int feed = 127;
};

CQuoteMsg Quote(const Q& q)
{
    CQuoteMsg m;
    m.Sym = q.sym;
    m.Level = q.level;
    m.ExchangeId = q.feed;
    m.BidMarket = q.bidExch;
    m.AskMarket = q.askExch;
    m.BidSize = q.bidSize;
    m.AskSize = q.askSize;
    m.TradeCondition = q.condition;
    m.UpdateTime = q.time;
    // Zero passes this test, so a bid of 0 goes out as a real price with its valid bit set. Only a
    // negative value, such as the default -1, leaves the bit clear and the price untouched.
    if (q.bid >= 0) {
        m.BidPrice = q.bid;
        m.Valid1 |= CQuoteMsg::BidValid;
    }
    if (q.ask >= 0) {
        m.AskPrice = q.ask;
        m.Valid1 |= CQuoteMsg::AskValid;
    }
    return m;
}

class Montage : public ::testing::Test {
protected:
    // The router drops level 2 quotes for other symbols, so the book symbol has to match the
    // default symbol in Q before the first push.
    void SetUp() override { router.SetBookSymbol(_T("SPY240119C470")); }
    OptionsOeRoute Push(const Q& q) { return router.OnQuote(Quote(q)); }
    // Reads one sorted side from top to bottom as plain names, so that an expected order can be
    // written as a list of strings.
    std::vector<std::string> Names(Side side) const
    {
        std::vector<std::string> out;
        for (const auto* row : montage.Rows(side))
            out.push_back(qel::WideToUtf8(row->Name));
        return out;
    }
    COptionsOeMontage montage;
    // The router is built on the montage, so it must be declared after it: members are constructed
    // in this order and destroyed in reverse.
    COptionsOeRouter router{montage};
};

TEST_F(Montage, BidsByPriceThenSizeThenArrivalAndAsksAscending)
{
    // Worked through for bids: ISE leads with 1.15. The other three tie at 1.10, where PHLX's size
    // 20 beats the two of 10, and CBOE came before NASD.
    Push({'C', 'C', 1.10, 1.20, 10, 10});
    Push({'I', 'I', 1.15, 1.25, 5, 10});
    Push({'X', 'X', 1.10, 1.20, 20, 30});  // same bid as CBOE, larger: above it
    Push({'Q', 'Q', 1.10, 1.20, 10, 30});  // same bid and size as CBOE: after it
    EXPECT_EQ(Names(COptionsOeMontage::Bid), (std::vector<std::string>{"ISE", "PHLX", "CBOE", "NASD"}));
    // Asks: the lowest on top, ties by the larger size, then arrival.
    EXPECT_EQ(Names(COptionsOeMontage::Ask), (std::vector<std::string>{"PHLX", "NASD", "CBOE", "ISE"}));
    // A move by one walk: CBOE's bid improves to the top.
    Push({'C', 0, 1.16, -1, -1, -1});
    // The push before this had a valid bid of 1.16 with size -1 and no ask exchange, so CBOE
    // passes ISE's 1.15 while the other three keep their order.
    EXPECT_EQ(Names(COptionsOeMontage::Bid), (std::vector<std::string>{"CBOE", "ISE", "PHLX", "NASD"}));
    EXPECT_EQ(montage.Find(COptionsOeMontage::Bid, _T("CBOE"))->Size, 10) << "a side without size keeps its size";
}

TEST_F(Montage, ConditionsThirteenAndFiftyThreeClearTheQuote)
{
    struct Case {
        int condition;
        // Only the bid row depends on this option, so bidRowStays equals showZeroBid for both
        // conditions.
        bool showZeroBid;
        bool bidRowStays;
    } cases[] = {{13, true, true}, {13, false, false}, {53, true, true}, {53, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // The montage is shared by all four cases, so rows left from the case before would spoil
        // the checks on presence and order.
        montage.Clear(false);
        montage.Options.ShowZeroBid = c.showZeroBid;
        montage.Options.ShowZeroAsk = false;
        Push({'C', 'C', 1.10, 1.20, 10, 10});
        // A second exchange gives the sort checks something to prove: with CBOE alone, its row
        // would be last in any order.
        Push({'I', 'I', 1.05, 1.30, 10, 10});
        // Neither price is valid in this quote, so the clearing can come only from the condition
        // code.
        Push({'C', 'C', -1, -1, -1, -1, c.condition});
        const auto* bid = montage.Find(COptionsOeMontage::Bid, _T("CBOE"));
        EXPECT_EQ(bid != nullptr, c.bidRowStays);
        if (bid != nullptr) {
            // NoBid is a sort key that puts the row at the bottom of the bids, as NoAsk does for
            // the asks. It is not a price to show.
            EXPECT_EQ(bid->Price, NoBid);
            EXPECT_EQ(bid->Size, 0);
            EXPECT_EQ(montage.Rows(COptionsOeMontage::Bid).back(), bid) << "a cleared bid sorts last";
        }
        // The cleared ask is no ask: it stays whatever ShowZeroAsk says,
        // last, and stands for no price.
        const auto* ask = montage.Find(COptionsOeMontage::Ask, _T("CBOE"));
        // An assertion rather than an expectation, because the pointer is dereferenced right
        // below.
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->Price, NoAsk);
        EXPECT_EQ(montage.Rows(COptionsOeMontage::Ask).back(), ask);
        EXPECT_EQ(COptionsOeMontage::RowPrice(*ask, true), 0.0);
        // Its cell is blank, not 99,999.00.
        COptionsOePriceCell cell;
        EXPECT_TRUE(cell.FieldText(*montage.Find(COptionsOeMontage::Ask, _T("CBOE"))).IsEmpty());
    }
}

TEST_F(Montage, ThirteenBidPricesGiveLevelsZeroToFiveTwiceThenFive)
{
    // Each level gets its own colour, so a row's level can be read back as its background less
    // 100.
    for (int i = 0; i < 6; ++i) {
        montage.LevelBack[static_cast<size_t>(i)] = static_cast<COLORREF>(100 + i);
        montage.LevelText[static_cast<size_t>(i)] = static_cast<COLORREF>(200 + i);
    }
    // Thirteen different known exchange letters give thirteen rows. Their bids fall by 0.05 from
    // 2.00 to 1.40, so each row has a price of its own and arrival order is also display order.
    const char codes[] = "ABCINXQZWTMHJ";
    for (int i = 0; i < 13; ++i)
        Push({codes[i], 0, 2.00 - 0.05 * i, -1, 10});
    const auto& rows = montage.LayoutRows(COptionsOeMontage::Bid);
    ASSERT_EQ(rows.size(), 13u);
    std::vector<int> levels;
    for (const auto* row : rows)
        levels.push_back(static_cast<int>(row->BackColour) - 100);
    // Rows 1 to 6 take levels 0 to 5 and rows 7 to 12 take them again. From there the level no
    // longer starts over, so row 13 stays at 5.
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(rows.front()->TextColour, 200u);
}

TEST_F(Montage, AggregationSumsSizesKeepsTheLaterTimeAndNamesBrazilianRows)
{
    montage.Options.Aggregate = true;
    for (bool brazil : {false, true}) {
        montage.Clear(true);
        montage.Options.BrazilUnderlying = brazil;
        // CBOE and ISE share 1.10 and merge into one row of 10 + 25 = 35 with the later time,
        // 093005. PHLX at 1.05 stays a row of its own, with size 5.
        Push({'C', 0, 1.10, -1, 10, -1, 0, "093000"});
        Push({'I', 0, 1.10, -1, 25, -1, 0, "093005"});
        Push({'X', 0, 1.05, -1, 5, -1, 0, "092959"});
        Push({'Q', 0, 0, -1, 5});  // no bid: left out
        const auto& rows = montage.LayoutRows(COptionsOeMontage::Bid);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]->Size, 35);
        EXPECT_EQ(rows[0]->Time, CString(_T("093005")));
        // A merged row belongs to no single exchange, so its name is empty unless the underlying
        // is Brazilian.
        EXPECT_EQ(rows[0]->Name, brazil ? CString(_T("BVMF")) : CString());
        EXPECT_EQ(rows[1]->Size, 5);
        EXPECT_EQ(montage.Rows(COptionsOeMontage::Bid).size(), 4u) << "the sorted list keeps every exchange";
    }
}

TEST_F(Montage, ExchangeLayoutKeepsOneRowPerExchangeByName)
{
    // With this set, the router's quotes fill the exchange rows, which hold bid and ask together,
    // and not just the two sorted sides.
    router.ExchangeView = true;
    montage.Options.ShowZeroBid = false;
    Push({'I', 'I', 1.10, 1.20, 10, 20});
    Push({'C', 'C', 1.05, 1.25, 10, 20});
    ASSERT_EQ(montage.ExchRows().size(), 2u);
    // ISE was pushed first and has the better bid, yet CBOE leads: these rows are ordered by name
    // alone.
    EXPECT_EQ(montage.ExchRows()[0]->Name, CString(_T("CBOE")));
    const auto* ise = montage.FindExch(_T("ISE"));
    // Prices are kept as integers in ten-thousandths, so 1.10 becomes 11000.
    EXPECT_EQ(ise->Price, 11000);
    EXPECT_EQ(ise->AskPrice, 12000);
    EXPECT_EQ(ise->AskSize, 20);
    // A bid gone to 0 without ShowZeroBid removes the exchange's row.
    Push({'I', 'I', -1, -1, -1, -1, 13});
    EXPECT_EQ(montage.FindExch(_T("ISE")), nullptr);
    EXPECT_EQ(montage.ExchRows().size(), 1u);
}

TEST_F(Montage, RoutingRefusesOtherSymbolsEntitlementsAndUnknownExchanges)
{
    EXPECT_EQ(Push({'C', 'C', 1.1, 1.2, 1, 1, 0, "093000", "SPY240119P470"}), OptionsOeRoute::Ignored);
    // The last value is the feed, 5, which is checked against bit 5 of the entitlement words. The
    // default feed, 127, passes in the other tests without any bit being set.
    EXPECT_EQ(Push({'C', 'C', 1.1, 1.2, 1, 1, 0, "093000", "SPY240119C470", 2, 5}), OptionsOeRoute::Ignored)
        << "entitlement bit 5 clear";
    router.Entitlements.Words[0] = 1u << 5;
    EXPECT_EQ(Push({'C', 'C', 1.1, 1.2, 1, 1, 0, "093000", "SPY240119C470", 2, 5}), OptionsOeRoute::Montage);
    EXPECT_EQ(Push({'K', 'K', 1.1, 1.2, 1, 1}), OptionsOeRoute::Ignored) << "an unknown exchange letter";
    router.Exchanges.Shown[3] = false; // ISE off
    EXPECT_EQ(Push({'I', 'I', 1.1, 1.2, 1, 1}), OptionsOeRoute::Ignored);
    // Of all the pushes so far only the entitled one was routed to the montage, so there is
    // exactly one bid row.
    EXPECT_EQ(montage.Rows(COptionsOeMontage::Bid).size(), 1u);
    // Level 1: the underlying and the contract.
    router.SetUnderlyingBase(_T("SPY"));
    // Level 1 quotes carry no exchange letter here. They are told apart by symbol: the underlying
    // base, the book's contract, or neither, which is ignored.
    EXPECT_EQ(Push({0, 0, 470, 470.1, 1, 1, 0, "093000", "SPY", 1}), OptionsOeRoute::UnderlyingQuote);
    EXPECT_EQ(Push({0, 0, 1, 1.1, 1, 1, 0, "093000", "SPY240119C470", 1}), OptionsOeRoute::ContractQuote);
    EXPECT_EQ(Push({0, 0, 1, 1.1, 1, 1, 0, "093000", "QQQ", 1}), OptionsOeRoute::Ignored);
}

TEST_F(Montage, ExchangeNamesAndCodes)
{
    // A separate table, so that changing its flags leaves the router's own exchanges alone.
    COptionsOeExchanges exchanges;
    EXPECT_EQ(exchanges.CodeToName(L'W'), CString(_T("C2")));
    EXPECT_EQ(exchanges.CodeToName(L'v'), CString(_T("MEMX")));
    EXPECT_EQ(exchanges.CodeToName(L'B'), CString(_T("BOSX")));
    EXPECT_TRUE(exchanges.CodeToName(L'K').IsEmpty());
    // Index 1 is the flag of BOSX. Once it is off, the letter 'B' gives an empty name, just like
    // an unknown letter.
    exchanges.Shown[1] = false;
    EXPECT_TRUE(exchanges.CodeToName(L'B').IsEmpty());
    exchanges.Brazil = true;
    EXPECT_EQ(exchanges.CodeToName(L'B'), CString(_T("BVMF"))) << "shown whatever its flag";
    // Both names lead back to the same letter, even while the Brazilian name is the one in use.
    EXPECT_EQ(exchanges.NameToCode(_T("BVMF")), L'B');
    EXPECT_EQ(exchanges.NameToCode(_T("BOSX")), L'B');
    EXPECT_EQ(exchanges.NameToCode(_T("EMLD")), L'd');
    // The lookup is case-sensitive, and 0 means no such name.
    EXPECT_EQ(exchanges.NameToCode(_T("cboe")), 0);
}

TEST_F(Montage, RoundBidAskPriceCutsBidsAndRaisesAsks)
{
    struct Case {
        double price;
        bool round;
        int decimals;
        int32_t bid, ask;
    } cases[] = {{1.2345, false, 2, 12345, 12345}, {1.2345, true, 2, 12300, 12400},
                 {1.15, true, 2, 11500, 11500},    {1.2345, true, 6, 12345, 12345}};
    // At two decimals 1.2345 is cut to 12300 for a bid and raised to 12400 for an ask. 1.15 must
    // stay 11500 on both sides although a double cannot hold it exactly, and six decimals are
    // finer than the key, so nothing changes.
    for (const Case& c : cases) {
        EXPECT_EQ(BidKey(c.price, c.round, c.decimals), c.bid) << c.price << " " << c.decimals;
        EXPECT_EQ(AskKey(c.price, c.round, c.decimals), c.ask) << c.price << " " << c.decimals;
    }
    // The same rounding reached through a pushed quote: both sides arrive at 1.2345 and are stored
    // a cent apart.
    router.RoundBidAskPrice = true;
    Push({'C', 'C', 1.2345, 1.2345, 1, 1});
    EXPECT_EQ(montage.Find(COptionsOeMontage::Bid, _T("CBOE"))->Price, 12300);
    EXPECT_EQ(montage.Find(COptionsOeMontage::Ask, _T("CBOE"))->Price, 12400);
}

// The origin becomes the row's name. Left empty, the row falls back to the symbol passed with the
// item.
CBookItem BookItem(char side, double price, int size, int number, const char* origin = "")
{
    CBookItem item;
    item.Side = side;
    item.Price = price;
    item.Size = size;
    item.Number = number;
    item.Origin = origin;
    item.Time = "100000";
    return item;
}

TEST_F(Montage, BookRowsKeepTheirBooksDecimals)
{
    // Format 12: two decimals; the integer is price x 100, shown back right.
    ASSERT_TRUE(montage.AddBookReplyRow(BookItem('B', 12.34, 100, 0, "XP"), _T("PETRA10.BR"), 4, 12, CString()));
    ASSERT_TRUE(montage.AddBookReplyRow(BookItem('S', 12.40, 100, 0), _T("PETRA10.BR"), 4, 14, CString()));
    // An item with price and size of -1 adds no row, and the false result tells the caller so.
    EXPECT_FALSE(montage.AddBookReplyRow(BookItem('B', -1, -1, 1), _T("PETRA10.BR"), 4, 12, CString()));
    const auto* bid = montage.Rows(COptionsOeMontage::Bid).front();
    EXPECT_EQ(bid->Price, 1234);
    EXPECT_EQ(bid->Decimals, 2);
    // The row carries its own number of decimals, so 1234 with 2 decimals reads as 12.34, while
    // the ask row below was stored under another format and still reads back as 12.40.
    EXPECT_DOUBLE_EQ(COptionsOeMontage::RowPrice(*bid, false), 12.34);
    const auto* ask = montage.Rows(COptionsOeMontage::Ask).front();
    EXPECT_EQ(ask->Name, CString(_T("PETRA10.BR"))) << "no participant: the book's symbol";
    EXPECT_DOUBLE_EQ(COptionsOeMontage::RowPrice(*ask, true), 12.40);
}

TEST_F(Montage, BookUpdatesByPosition)
{
    montage.AddBookReplyRow(BookItem('B', 10.0, 100, 0, "A1"), _T("X.BR"), 4, 14, CString());
    montage.AddBookReplyRow(BookItem('B', 9.9, 100, 1, "A2"), _T("X.BR"), 4, 14, CString());
    CL2BookMsg entry;
    entry.Action = L'A';
    entry.LineIndex = 5;
    // Updates carry the price already as an integer in the book's format: with format 14, 99000 is
    // 9.9.
    entry.Price = 99000;
    entry.Size = 300;
    entry.ParticipantId = _T("A6");
    // Index 5 lies beyond the two rows present, so empty rows fill indexes 2 to 4 first. Without
    // them, later updates by position would hit the wrong row.
    montage.ApplyBookUpdate(COptionsOeMontage::Bid, entry, CString());
    ASSERT_EQ(montage.Rows(COptionsOeMontage::Bid).size(), 6u) << "three empty rows, then the new sixth";
    EXPECT_EQ(montage.Rows(COptionsOeMontage::Bid)[5]->Name, CString(_T("A6")));
    EXPECT_EQ(montage.Rows(COptionsOeMontage::Bid)[3]->Size, 0);
    // 'C' in place, no re-sorting; 'D' removes the index; negative index ignored.
    entry.Action = L'C';
    entry.LineIndex = 0;
    // A price of -1 means unchanged: the row keeps 100000, the 10.0 it was added with, and takes
    // only the new size.
    entry.Price = -1;
    entry.Size = 50;
    entry.ParticipantId = _T("A1");
    montage.ApplyBookUpdate(COptionsOeMontage::Bid, entry, CString());
    EXPECT_EQ(montage.Rows(COptionsOeMontage::Bid)[0]->Size, 50);
    EXPECT_EQ(montage.Rows(COptionsOeMontage::Bid)[0]->Price, 100000);
    entry.Action = L'D';
    entry.LineIndex = 1;
    montage.ApplyBookUpdate(COptionsOeMontage::Bid, entry, CString());
    EXPECT_EQ(montage.Rows(COptionsOeMontage::Bid).size(), 5u);
    entry.LineIndex = -1;
    montage.ApplyBookUpdate(COptionsOeMontage::Bid, entry, CString());
    EXPECT_EQ(montage.Rows(COptionsOeMontage::Bid).size(), 5u);
    entry.Action = L'X';
    entry.LineIndex = 0;
    montage.ApplyBookUpdate(COptionsOeMontage::Bid, entry, CString());
    // 'X' at index 0 took away all five remaining rows, where 'D' would have removed just one.
    EXPECT_TRUE(montage.Rows(COptionsOeMontage::Bid).empty());
}

TEST_F(Montage, AlphabeticalOrderByCodeWithoutLevels)
{
    montage.Options.SortAlphabetical = true;
    montage.Options.ExchCode = true;
    montage.LevelBack[0] = 7;
    // By price these would stand PHLX, ISE, CBOE, the exact reverse of the expected order, so
    // price cannot be what sorts them.
    Push({'X', 0, 1.3, -1, 1});
    Push({'C', 0, 1.1, -1, 1});
    Push({'I', 0, 1.2, -1, 1});
    EXPECT_EQ(Names(COptionsOeMontage::Bid), (std::vector<std::string>{"CBOE", "ISE", "PHLX"}));
    Push({'C', 0, 1.5, -1, 1});
    EXPECT_EQ(Names(COptionsOeMontage::Bid), (std::vector<std::string>{"CBOE", "ISE", "PHLX"})) << "no repositioning";
    for (const auto* row : montage.LayoutRows(COptionsOeMontage::Bid))
        EXPECT_EQ(row->BackColour, 7u);
}

TEST_F(Montage, APooledRowIsReusedWithoutANewOne)
{
    montage.Options.ShowZeroBid = false;
    Push({'C', 0, 1.1, -1, 1});
    Push({'I', 0, 1.2, -1, 1});
    // Counted once both rows exist, so any later growth means a fresh allocation.
    const size_t made = montage.RowsMade();
    // A bid of 0 with ShowZeroBid off takes the row out of the side. PHLX then gets that pooled
    // row, which is why the count of rows made does not move.
    Push({'C', 0, 0, -1, 1}); // to the pool
    EXPECT_EQ(montage.PoolSize(), 1u);
    Push({'X', 0, 1.3, -1, 1});
    EXPECT_EQ(montage.RowsMade(), made);
    EXPECT_EQ(montage.PoolSize(), 0u);
}

} // namespace
