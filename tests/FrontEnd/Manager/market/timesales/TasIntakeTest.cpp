// The time and sales intake without a window: entitlement, the market and
// display filters, the irregular, size and mixed-lot filters, the tick rule,
// the best bid/offer completion, the snapshot, the recycling of the 150
// rows and the cells' colours.
#include "FrontEnd/Manager/core/base/TimeSalesFields.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/market/timesales/TasRows.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test gets a fresh fixture, so prints, ticks and best bid/offer records do not carry over.
// Tests change settings after the intake is built and the next message follows the new values.
// Tests that need another combination from the start build a local intake and repeat the SetUp
// calls on it.
class TasIntake : public ::testing::Test {
protected:
    // The entitlement word is read by feed number as a bit position: 1u << 5 sets the bit for feed
    // 5 and leaves the one for feed 6 clear.
    void SetUp() override
    {
        // Feed 5 is the station's, feed 6 is not.
        global.StationCfg.QuoteEntitlement0 = 1u << 5;
        intake.CreateRows();
        intake.SetSymbol(_T("IBM"), _T('N'));
    }
    // Sets LastValid alone, which makes the message a trade without a bid or ask. The defaults,
    // market N and feed 5, match what SetUp asks for, so a plain Print passes entitlement and
    // market.
    static CQuoteMsg Print(double price, int size, char market = 'N', int feed = 5)
    {
        CQuoteMsg m;
        m.Sym = "IBM";
        m.ExchangeId = feed;
        m.LastMarket = market;
        m.LastPrice = price;
        m.LastSize = size;
        m.Valid1 = CQuoteMsg::LastValid;
        m.UpdateTime = "093001";
        return m;
    }
    // A side whose market is 0 gets no price, size or valid bit, which is how tests send a
    // one-sided quote; the 0 and -1 passed for that side are dropped. Feed 127 gets past
    // entitlement without a bit in the station's word.
    static CQuoteMsg Quote(char bidMarket, double bid, int bidSize, char askMarket, double ask, int askSize,
                           char marker = 0)
    {
        CQuoteMsg m;
        m.Sym = "IBM";
        m.ExchangeId = 127;
        m.BidMarket = bidMarket;
        m.AskMarket = askMarket;
        // The bits are or-ed in so that a two-sided quote ends up with both BidValid and AskValid.
        if (bidMarket != 0) {
            m.BidPrice = bid;
            m.BidSize = bidSize;
            m.Valid1 |= CQuoteMsg::BidValid;
        }
        if (askMarket != 0) {
            m.AskPrice = ask;
            m.AskSize = askSize;
            m.Valid1 |= CQuoteMsg::AskValid;
        }
        m.TradePosition = marker;
        return m;
    }
    // Takes the message by value, so temporaries can be passed and the caller's message stays as
    // it was. The result says whether the message gave a row; a false result can still have
    // changed state, as with a hidden quote that updates the best bid and offer.
    bool Take(CQuoteMsg m) { return intake.OnQuoteMsg(m); }
    // Index 0 is the newest end of the row list. Read it again after another Take, because the
    // newest row is then a different one.
    const CTasRow& Newest() const { return *intake.RowList().At(0); }

    CGlobal global;
    CTasSettings settings;
    // Declared last because it is built from settings and global: members are constructed in
    // declaration order and destroyed in reverse, so both outlive it.
    CTasIntake intake{settings, &global};
};

TEST_F(TasIntake, EntitlementDecidesBeforeAnyState)
{
    EXPECT_FALSE(Take(Print(10, 100, 'N', 6))) << "feed 6 is not the station's";
    // Checked before the accepted prints below, since those would move the tick state away from
    // its initial 0.
    EXPECT_EQ(intake.SingleTick().Tick, 0) << "an unentitled print does not tick";
    EXPECT_EQ(intake.SingleTick().Price, 0);
    EXPECT_TRUE(Take(Print(10, 100, 'N', 127)));
    EXPECT_TRUE(Take(Print(10, 100, 'N', 5)));
}

// Market 0 follows the symbol's own market, 1 takes any market, and 2 takes the markets in
// MarketList. In list mode with market 0, the listed text decides: "IBM.N" admits N and refuses P,
// while plain "IBM" lets Q through. Mode 2 ignores the listed market, so "IBM.N" with list "PZ"
// shows P and hides N.
TEST_F(TasIntake, MarketModesInBothModes)
{
    struct Case {
        int market;
        bool list;
        const char* listed; // list mode's listed symbol
        char printMarket;
        bool shown;
    } cases[] = {
        {0, false, "", 'N', true},   {0, false, "", 'P', false},    {1, false, "", 'P', true},
        {2, false, "", 'P', true},   {2, false, "", 'Q', false},    {0, true, "IBM.N", 'N', true},
        {0, true, "IBM.N", 'P', false}, {0, true, "IBM", 'Q', true}, {1, true, "IBM.N", 'Q', true},
        {2, true, "IBM.N", 'P', true}, {2, true, "IBM.N", 'N', false},
    };
    for (const Case& c : cases) {
        CTasSettings s;
        s.Market = c.market;
        // One letter per market. It is set in all cases, yet mode 0 still refuses P, which shows
        // that the list counts in mode 2 and not there.
        s.MarketList = _T("PZ");
        s.MultipleSymbols = c.list;
        // A new intake per case keeps a listed symbol or tick of one case out of the next.
        CTasIntake in(s, &global);
        in.CreateRows();
        in.SetSymbol(_T("IBM"), _T('N'));
        if (c.list)
            in.AddListSymbol(CString(c.listed), CString(c.listed));
        CQuoteMsg m = Print(10, 100, c.printMarket);
        EXPECT_EQ(in.OnQuoteMsg(m), c.shown) << c.market << " " << c.list << " " << c.listed << " " << c.printMarket;
    }
}

// Mode 1 shows trades and quotes, 2 trades, 3 quotes. Market 1 keeps the market filter from
// deciding any of the table's cases.
TEST_F(TasIntake, DisplayModesAndTheBestBidOfferOfHiddenQuotes)
{
    struct Case {
        int mode;
        bool trade;
        bool shown;
    } cases[] = {{1, true, true}, {1, false, true}, {2, true, true}, {2, false, false}, {3, true, false}, {3, false, true}};
    for (const Case& c : cases) {
        CTasSettings s;
        s.Mode = c.mode;
        s.Market = 1;
        CTasIntake in(s, &global);
        in.CreateRows();
        in.SetSymbol(_T("IBM"), _T('*'));
        CQuoteMsg m = c.trade ? Print(10, 100) : Quote('N', 9.9, 300, 'N', 10.1, 200);
        EXPECT_EQ(in.OnQuoteMsg(m), c.shown) << c.mode << " " << c.trade;
    }
    // "Trades only": a quote still feeds the best bid and offer.
    EXPECT_FALSE(Take(Quote('N', 9.9, 300, 'P', 10.1, 200, 'X')));
    // Records are keyed by symbol and market for one market's own prices, and by the bare symbol
    // for the overall best. The single quote fills both: "IBM.N" gets the bid 9.9, and "IBM" gets
    // the ask 10.1 with P as its market. FindBbo gives null when there is no record, hence the
    // assertion before each first use.
    ASSERT_NE(intake.FindBbo(_T("IBM.N")), nullptr);
    EXPECT_DOUBLE_EQ(intake.FindBbo(_T("IBM.N"))->BidPrice, 9.9);
    ASSERT_NE(intake.FindBbo(_T("IBM")), nullptr);
    EXPECT_DOUBLE_EQ(intake.FindBbo(_T("IBM"))->AskPrice, 10.1);
    EXPECT_EQ(intake.FindBbo(_T("IBM"))->AskMarket, 'P');
}

// The mixed-lot filter drops sizes above 100 that are not whole hundreds: 150 and 250 go, while
// 99, 100 and 300 stay. The size filter keeps a print equal to the limit, so 200 passes and 199
// does not. Condition 70 is regular for instrument 'E' but is dropped for 'O'. An exception list
// matters by its contents: empty, it lets nothing more through.
TEST_F(TasIntake, IrregularSizeAndMixedLotFilters)
{
    struct Case {
        const char* what;
        bool irregular, exceptions, sizeFilter, mixed;
        std::vector<int> list;
        int condition;
        char instrument;
        int size;
        bool shown;
    } cases[] = {
        {"70 is regular", true, false, false, false, {}, 70, 'E', 100, true},
        {"78 is regular", true, false, false, false, {}, 78, 'E', 100, true},
        {"84 is irregular", true, false, false, false, {}, 84, 'E', 100, false},
        {"any option code", true, false, false, false, {}, 70, 'O', 100, false},
        {"empty exceptions drop all", true, true, false, false, {}, 84, 'E', 100, false},
        {"an exception lets 84 through", true, true, false, false, {84}, 84, 'E', 100, true},
        {"without the filter", false, false, false, false, {}, 84, 'E', 100, true},
        {"size below 200", false, false, true, false, {}, 0, 'E', 199, false},
        {"size at 200", false, false, true, false, {}, 0, 'E', 200, true},
        {"mixed 150", false, false, false, true, {}, 0, 'E', 150, false},
        {"mixed 250", false, false, false, true, {}, 0, 'E', 250, false},
        {"odd 99", false, false, false, true, {}, 0, 'E', 99, true},
        {"round 100", false, false, false, true, {}, 0, 'E', 100, true},
        {"round 300", false, false, false, true, {}, 0, 'E', 300, true},
    };
    for (const Case& c : cases) {
        CTasSettings s;
        s.FilterIrregular = c.irregular;
        s.UseExceptions = c.exceptions;
        s.ExceptionList = c.list;
        s.FilterBySize = c.sizeFilter;
        // The limit alone filters nothing: cases of size 99 and 100 still pass while FilterBySize
        // is off.
        s.FilterSize = 200;
        s.FilterMixedLots = c.mixed;
        CTasIntake in(s, &global);
        in.CreateRows();
        in.SetSymbol(_T("IBM"), _T('N'));
        CQuoteMsg m = Print(10, c.size);
        m.TradeCondition = c.condition;
        m.Instrument = c.instrument;
        EXPECT_EQ(in.OnQuoteMsg(m), c.shown) << c.what;
    }
}

// Prices 10, 10, 9, 9, 9 are compared with the previous price, starting from 0. A change gives 'U'
// or 'D'; an equal price gives '+' or '-' after the last direction, so the second 10 is '+' and
// the later 9s stay '-'.
TEST_F(TasIntake, TicksFromZeroAndAfterAReset)
{
    const double prices[] = {10, 10, 9, 9, 9};
    const char ticks[] = {'U', '+', 'D', '-', '-'};
    for (int i = 0; i < 5; ++i) {
        // Asserted rather than expected, because after a refused print Newest would return an
        // earlier row and the tick check would be about the wrong print.
        ASSERT_TRUE(Take(Print(prices[i], 100)));
        EXPECT_EQ(Newest().Quote.LastTick, ticks[i]) << i;
    }
    // A new symbol's first print ticks against 0, not the old price.
    intake.ResetRows();
    // The last price was 9, so a kept tick state would make the next print at 5 a 'D'. 'U' shows
    // that the comparison started from 0 again.
    intake.SetSymbol(_T("IBM"), _T('N'));
    ASSERT_TRUE(Take(Print(5, 100)));
    EXPECT_EQ(Newest().Quote.LastTick, 'U');
    // An irregular print does not tick.
    CQuoteMsg irregular = Print(4, 100);
    // The result of the Take is ignored because only the tick state matters here: the price must
    // stay 5, not become 4.
    irregular.TradeCondition = 84;
    Take(irregular);
    EXPECT_DOUBLE_EQ(intake.SingleTick().Price, 5);
}

// Messages go into the row list first, and the display slots in DataRows point at rows of that
// list once ShowRows runs. ShowRows also cuts the list back to 150 and hands the surplus to the
// free list. With 150 empty rows and 151 prints there are 301 rows, which leaves 150 listed and
// 151 free.
TEST_F(TasIntake, RowsAreRecycledAndShownOnlyWhenAsked)
{
    ASSERT_EQ(intake.DataRows().size(), 150u);
    for (int i = 0; i < 151; ++i)
        ASSERT_TRUE(Take(Print(10 + i * 0.01, 100)));
    EXPECT_EQ(intake.DataRows()[0]->Row->Quote.Sym, CStringA()) << "nothing shown before ShowRows";
    intake.ShowRows();
    EXPECT_EQ(intake.RowList().Count(), 150);
    // The 150 empty rows and the oldest print left for the free list.
    EXPECT_EQ(intake.FreeCount(), 151);
    // Print 0 has already dropped out, so this is print 1 at 10.01. It is kept for comparing
    // pointers, since the row itself can be reused for a later message.
    const CTasRow* oldest = intake.RowList().At(149);
    EXPECT_NE(intake.DataRows()[0]->Row, nullptr);
    EXPECT_EQ(CString(intake.DataRows()[0]->Row->PriceText), CString(Newest().PriceText));
    ASSERT_TRUE(Take(Print(20, 100)));
    // The count falls by one and does not recover within the message, because the row pushed past
    // the end goes back at the next ShowRows.
    EXPECT_EQ(intake.FreeCount(), 150) << "a message takes a row from the free list";
    intake.ShowRows();
    EXPECT_NE(intake.RowList().At(149), oldest) << "the oldest print left the display";
}

TEST_F(TasIntake, AOneSidedQuoteIsCompletedFromTheBestBidOffer)
{
    // Quotes need mode 1 to get a row; the default shows trades only, and Newest would not return
    // the quote.
    settings.Mode = 1;
    settings.Market = 1;
    intake.SetSymbol(_T("IBM"), _T('*'));
    // The best ask is at P; N has its own ask.
    Take(Quote(0, 0, -1, 'P', 10.2, 500, 'A'));
    // Sent without a marker, so it sets N's own prices and leaves the best ask at P. Otherwise the
    // completed row below would show 10.3 instead of 10.2.
    Take(Quote('N', 9.8, 100, 'N', 10.3, 400));
    ASSERT_TRUE(Take(Quote('N', 9.9, 300, 0, 0, -1, 'B')));
    // The quote came in as 'B', best bid only. Completed with P's best ask it holds the best of
    // both sides, so the marker becomes 'X'. Sizes are shown in hundreds: 300 and 500 give "3x5".
    EXPECT_EQ(qel::quote::BboMarker(Newest().Quote), 'X');
    EXPECT_EQ(CString(Newest().AskText), CString(global.FormatPrice(10.2)));
    EXPECT_EQ(CString(Newest().MarketText), CString(_T("NxP")));
    EXPECT_EQ(CString(Newest().SizeText), CString(_T("3x5")));
    // With P outside the market list, the row takes N's own ask.
    settings.Market = 2;
    // The intake sees this change without being rebuilt. P's ask of 10.2 may no longer be used, so
    // the row falls back to N's 10.3, and since that is not the best ask the marker stays 'B'.
    settings.MarketList = _T("N");
    ASSERT_TRUE(Take(Quote('N', 9.9, 300, 0, 0, -1, 'B')));
    EXPECT_EQ(qel::quote::BboMarker(Newest().Quote), 'B');
    EXPECT_EQ(CString(Newest().AskText), CString(global.FormatPrice(10.3)));
}

// P holds the best bid of 9.9 and N's own bid is 9.7. N's ask of 10.1 is therefore shown against
// 9.9 while P is allowed, and against 9.7 once the market list holds N alone.
TEST_F(TasIntake, AnAskOnlyQuoteIsCompletedFromTheBestBidTheSameWay)
{
    settings.Mode = 1;
    settings.Market = 1;
    intake.SetSymbol(_T("IBM"), _T('*'));
    // The best bid is at P; N has its own bid.
    Take(Quote('P', 9.9, 500, 0, 0, -1, 'B'));
    Take(Quote('N', 9.7, 100, 'N', 10.3, 400));
    ASSERT_TRUE(Take(Quote(0, 0, -1, 'N', 10.1, 200, 'A')));
    EXPECT_EQ(qel::quote::BboMarker(Newest().Quote), 'X') << "both sides are now the best";
    EXPECT_EQ(CString(Newest().BidText), CString(global.FormatPrice(9.9)));
    EXPECT_EQ(CString(Newest().MarketText), CString(_T("PxN")));
    // The bid cell was filled in from P and not sent with this quote, yet it gets the best colour
    // because the colour follows the completed marker.
    EXPECT_EQ(CTasIntake::TextColor(Newest(), tas::ColBid, settings), settings.Colour(tas::BestBidOffer));
    settings.Market = 2;
    settings.MarketList = _T("N");
    ASSERT_TRUE(Take(Quote(0, 0, -1, 'N', 10.1, 200, 'A')));
    EXPECT_EQ(qel::quote::BboMarker(Newest().Quote), 'A');
    EXPECT_EQ(CString(Newest().BidText), CString(global.FormatPrice(9.7)));
}

// The two flags choose the trade half and the quote half; within a chosen half the valid bits
// decide field by field. The second item carries a valid last price of 11, but its trade flag is
// false, so 10 stays. Its ask is valid and is taken, while its bid has no bit and cannot overwrite
// 9.9.
TEST_F(TasIntake, UpdateFromQuoteTakesTheHalvesAsked)
{
    CTasRow row;
    CQuoteItem first;
    first.Sym = "IBM";
    first.LastPrice = 10;
    first.LastSize = 100;
    first.BidPrice = 9.9;
    first.Valid1 = CQuoteItem::LastValid | CQuoteItem::BidValid;
    row.UpdateFromQuote(first, true, true, &global);
    CQuoteItem second;
    second.Sym = "IBM";
    second.LastPrice = 11;
    second.LastSize = 200;
    second.AskPrice = 10.1;
    second.Valid1 = CQuoteItem::LastValid | CQuoteItem::AskValid;
    row.UpdateFromQuote(second, false, true, &global);
    EXPECT_DOUBLE_EQ(row.Quote.LastPrice, 10) << "only the quote part: the last price stays";
    EXPECT_EQ(row.Quote.LastSize, 100);
    EXPECT_DOUBLE_EQ(row.Quote.BidPrice, 9.9) << "no bid bit: the bid stays";
    EXPECT_DOUBLE_EQ(row.Quote.AskPrice, 10.1);
}

// Items arrive newest first, at 20, 19, 18 and 17, and the 19 is an option. The remaining three
// fill neighbouring rows without a gap.
TEST_F(TasIntake, ASnapshotFillsFromTheNewestEndAndSkipsOptions)
{
    settings.Market = 1;
    CQuoteRplyMsg reply;
    for (int i = 0; i < 4; ++i) {
        auto* item = new CQuoteItem;
        item->Sym = "IBM";
        item->LastMarket = 'N';
        item->LastPrice = 20 - i;
        item->LastSize = 100;
        item->LastTime = "093000";
        item->Valid1 = CQuoteItem::LastValid;
        item->Instrument = i == 1 ? 'O' : 'E';
        reply.AddQuoteItem(item);
    }
    ASSERT_TRUE(intake.OnQuoteReply(reply));
    // A reference to the intake's own slots, so the later checks through it see what each further
    // reply did.
    const auto& rows = intake.DataRows();
    EXPECT_EQ(CString(rows[0]->Row->PriceText), global.FormatPrice(20));
    EXPECT_EQ(CString(rows[1]->Row->PriceText), global.FormatPrice(18)) << "the option item takes no row";
    EXPECT_EQ(CString(rows[2]->Row->PriceText), global.FormatPrice(17));
    EXPECT_TRUE(rows[0]->Row->FromSnapshot);
    EXPECT_EQ(rows[0]->Row->TimeText, CString(_T("09:30:00")));
    // Ticked again oldest first, from 0: 17, 18 and 20 all up.
    EXPECT_EQ(rows[2]->Row->Quote.LastTick, 'U');
    // Replayed from the oldest, 17 beats 0, 18 beats 17 and 20 beats 18. Ticking in arrival order
    // would have made 18 and 17 down ticks.
    EXPECT_EQ(rows[0]->Row->Quote.LastTick, 'U');
    // Newest at the bottom fills from the last row.
    settings.NewestAtBottom = true;
    ASSERT_TRUE(intake.OnQuoteReply(reply));
    EXPECT_EQ(CString(rows[149]->Row->PriceText), global.FormatPrice(20));
    // A reply for another symbol (an older request) leaves the display.
    CQuoteRplyMsg other;
    auto* item = new CQuoteItem;
    item->Sym = "AAPL";
    other.AddQuoteItem(item);
    EXPECT_FALSE(intake.OnQuoteReply(other));
    EXPECT_EQ(CString(rows[149]->Row->PriceText), global.FormatPrice(20));
    // No items: nothing, no crash; in list mode the rows stay.
    CQuoteRplyMsg empty;
    EXPECT_FALSE(intake.OnQuoteReply(empty));
    // The same reply was accepted twice above, so the refusal comes from list mode and not from
    // the contents.
    settings.MultipleSymbols = true;
    EXPECT_FALSE(intake.OnQuoteReply(reply));
    EXPECT_EQ(CString(rows[149]->Row->PriceText), global.FormatPrice(20));
}

// TextColor is static and works from a row, a column and the settings, so rows are built by hand
// without an intake. For a trade, place '2' gives the at-bid colour and '0' the plain text colour.
// The tick colour replaces the place colour when UseLastTick is on or the row came from a
// snapshot.
TEST_F(TasIntake, CellColoursFollowTheRowAndTheSettings)
{
    using tas::ColourIndex;
    CTasSettings s;
    // Distinct values make a lookup of the wrong index fail; two entries sharing a colour could
    // hide it.
    for (int i = 0; i < tas::ColourCount; ++i)
        s.Colours[static_cast<std::size_t>(i)] = RGB(i, i, i); // each its own
    auto colour = [&](int index) { return s.Colour(index); };
    CTasRow trade;
    trade.Quote.Valid1 = CQuoteItem::LastValid;
    qel::quote::TradePlace(trade.Quote) = '2';
    trade.Quote.LastTick = '+';
    for (int column = 0; column < tas::ColumnCount; ++column)
        EXPECT_EQ(CTasIntake::TextColor(trade, column, s), colour(tas::AtBid)) << "every column, " << column;
    s.UseLastTick = true;
    EXPECT_EQ(CTasIntake::TextColor(trade, tas::ColPrice, s), colour(tas::UpNeutral));
    s.UseLastTick = false;
    trade.FromSnapshot = true;
    EXPECT_EQ(CTasIntake::TextColor(trade, tas::ColPrice, s), colour(tas::UpNeutral)) << "a snapshot row ticks";
    trade.FromSnapshot = false;
    qel::quote::TradePlace(trade.Quote) = '0';
    EXPECT_EQ(CTasIntake::TextColor(trade, tas::ColPrice, s), colour(tas::Text));
    CTasRow quote;
    quote.Quote.Valid1 = CQuoteItem::BidValid;
    // 'B' highlights the bid cell and leaves the ask in the text colour; 'X' highlights both.
    qel::quote::BboMarker(quote.Quote) = 'B';
    EXPECT_EQ(CTasIntake::TextColor(quote, tas::ColBid, s), colour(tas::BestBidOffer));
    EXPECT_EQ(CTasIntake::TextColor(quote, tas::ColAsk, s), colour(tas::Text));
    qel::quote::BboMarker(quote.Quote) = 'X';
    EXPECT_EQ(CTasIntake::TextColor(quote, tas::ColAsk, s), colour(tas::BestBidOffer));
    quote.Quote.TradeCondition = 84;
    EXPECT_EQ(CTasIntake::TextColor(quote, tas::ColBid, s), colour(tas::Irregular)) << "irregular comes first";
}

// Runs the same steps with one symbol and with listed symbols. ResetRows drops both the market's
// record and the overall one, but keeps the symbol list: in list mode the next IBM quote is
// accepted without adding the symbol again. SetSymbol by itself drops no records.
TEST_F(TasIntake, TheBestBidOfferStartsAgainAfterAResetAndASymbolChange)
{
    for (const bool list : {false, true}) {
        SCOPED_TRACE(list ? "listed symbols" : "one symbol");
        CTasSettings s;
        s.Mode = 1;
        s.Market = 1;
        s.MultipleSymbols = list;
        CTasIntake in(s, &global);
        in.CreateRows();
        in.SetSymbol(_T("IBM"), _T('*'));
        in.AddListSymbol(_T("IBM"), _T("IBM"));
        in.AddListSymbol(_T("MSFT"), _T("MSFT"));
        CQuoteMsg first = Quote('N', 9.9, 300, 'N', 10.1, 200, 'X');
        ASSERT_TRUE(in.OnQuoteMsg(first));
        ASSERT_NE(in.FindBbo(_T("IBM.N")), nullptr);
        in.ResetRows();
        EXPECT_EQ(in.FindBbo(_T("IBM.N")), nullptr);
        EXPECT_EQ(in.FindBbo(_T("IBM")), nullptr);
        // The same symbol and market after the reset: new records.
        CQuoteMsg again = Quote('N', 9.7, 100, 'N', 10.4, 200, 'X');
        // Both prices are worse than before the reset, 9.7 against 9.9 and 10.4 against 10.1, so
        // an old record surviving as the better one would show in the checks.
        ASSERT_TRUE(in.OnQuoteMsg(again));
        ASSERT_NE(in.FindBbo(_T("IBM.N")), nullptr);
        EXPECT_DOUBLE_EQ(in.FindBbo(_T("IBM.N"))->BidPrice, 9.7);
        ASSERT_NE(in.FindBbo(_T("IBM")), nullptr);
        EXPECT_DOUBLE_EQ(in.FindBbo(_T("IBM"))->AskPrice, 10.4);
        // Another symbol's quote leaves IBM's records as they are.
        in.SetSymbol(_T("MSFT"), _T('*'));
        CQuoteMsg other = Quote('N', 50.1, 100, 'N', 50.3, 100, 'X');
        other.Sym = "MSFT";
        ASSERT_TRUE(in.OnQuoteMsg(other));
        ASSERT_NE(in.FindBbo(_T("MSFT.N")), nullptr);
        EXPECT_DOUBLE_EQ(in.FindBbo(_T("MSFT.N"))->BidPrice, 50.1);
        EXPECT_DOUBLE_EQ(in.FindBbo(_T("IBM.N"))->BidPrice, 9.7);
        EXPECT_DOUBLE_EQ(in.FindBbo(_T("IBM"))->AskPrice, 10.4);
    }
}

// Markets are grouped under the bare symbol, one character per listing: plain "IBM" adds '*' and
// "IBM.N" adds 'N', giving "*N" in the order added.
TEST_F(TasIntake, ListedSymbolsKeepTheirMarkets)
{
    settings.MultipleSymbols = true;
    intake.AddListSymbol(_T("IBM"), _T("IBM"));
    intake.AddListSymbol(_T("IBM.N"), _T("IBM.N"));
    ASSERT_EQ(intake.Markets().count(L"IBM"), 1u);
    EXPECT_EQ(intake.Markets().at(L"IBM").Markets, std::wstring(L"*N"));
    // Removal returns true once the symbol's last market is gone, which is when its subscription
    // can end. Here '*' remains, so it is false.
    EXPECT_FALSE(intake.RemoveListSymbol(_T("IBM.N"), _T("IBM.N"))) << "the subscription stays";
    EXPECT_EQ(intake.Markets().at(L"IBM").Markets, std::wstring(L"*"));
    intake.AddListSymbol(_T("IBM.N"), _T("IBM.N"));
    // The list text puts a comma after each entry, the last one included.
    EXPECT_EQ(intake.SymbolListText(), CString(_T("IBM,IBM.N,")));
    EXPECT_TRUE(intake.RemoveListSymbol(_T("IBM"), _T("IBM")) == false);
    // "IBM" went first and left 'N' behind, so this removal takes the last market and returns
    // true.
    EXPECT_TRUE(intake.RemoveListSymbol(_T("IBM.N"), _T("IBM.N")));
    // A quote of a symbol not listed is skipped.
    CQuoteMsg other = Print(10, 100);
    other.Sym = "AAPL";
    EXPECT_FALSE(intake.OnQuoteMsg(other));
}

} // namespace
