/*
 * Runs short series of updates against a CLevelTwoInfo and checks the order of its Bids and Asks,
 * the best prices and the lookup of levels. Updates come in through several entry points, which
 * find a level by its key, either the plain participant or the participant with its price, then
 * change, move or remove it. A side is ordered by price, then by larger size, then by arrival.
 * Removed levels go to a pool that both sides share, and new levels are taken from there first.
 */
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"

#include "CacheTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using cachetest::BookLevels;

using Lines = std::vector<std::string>;

// A price or size of -1 means that the quote does not give it, so a test can send one side or one
// value only. Prices are in ten-thousandths, as in 100100 for 10.01.
CL2QuoteMsg Quote(const wchar_t* participant, L2Price bid, int bidSize, L2Price ask, int askSize, int condition = 0)
{
    CL2QuoteMsg quote;
    quote.ParticipantId = participant;
    quote.BidPrice = bid;
    quote.BidSize = bidSize;
    quote.AskPrice = ask;
    quote.AskSize = askSize;
    quote.ConditionCode = condition;
    return quote;
}

// The steps run on an empty book. Expected lines read "participant price size" from the top down,
// while the best prices are plain decimals, with 0 for a side that has no levels.
struct BookCase {
    const char* what;
    std::function<void(CLevelTwoInfo&)> steps;
    Lines bids;
    Lines asks;
    double bestBid;
    double bestAsk;
};

TEST(CachedLevelTwoBook, UpdatesKeepEachSideInBookOrder)
{
    const CL2QuoteMsg open = Quote(L"MM", 100000, 100, 100100, 200);
    // The returned function copies the condition, since the parameter is gone once closeWith
    // returns. The open quote can be held by reference because it lives until the end of the test.
    auto closeWith = [&open](int condition) {
        return [&open, condition](CLevelTwoInfo& book) {
            book.UpdateBidFromParticipantQuote(open);
            book.UpdateAskFromParticipantQuote(open);
            book.UpdateBidFromQuote(open, L"NYSE");
            book.UpdateAskFromQuote(open, L"NYSE");
            // Carries good prices and sizes on purpose. None of them may reach the book when the
            // condition is 13 or 53: the bid becomes 0, the ask 999990000 and both sizes 0.
            const CL2QuoteMsg closed = Quote(L"MM", 100200, 500, 100300, 600, condition);
            book.UpdateBidFromParticipantQuote(closed);
            book.UpdateAskFromParticipantQuote(closed);
            book.UpdateBidFromQuote(closed, L"NYSE");
            book.UpdateAskFromQuote(closed, L"NYSE");
        };
    };
    const BookCase cases[] = {
        {"a bid goes by price, then the larger size first, ties behind, whichever way it comes in",
         [](CLevelTwoInfo& book) {
             // Five different entry points feed one side, and all must keep the same order. At
             // 102500, C leads with 300; A and D both have 200, so A stands first as the earlier
             // arrival.
             book.UpdateBidItem(L"A", 102500, 200, false);
             book.UpdateFromBookEntry(true, L"B", 102600, 100);
             book.ApplyBidOrderAction('A', L"C", 102500, 300);
             book.UpdateBidFromParticipantQuote(Quote(L"D", 102500, 200, -1, -1));
             book.UpdateBidFromQuote(Quote(L"", 102400, 900, -1, -1), L"E");
         },
         {"B 102600 100", "C 102500 300", "A 102500 200", "D 102500 200", "E 102400 900"}, {}, 10.26, 0},
        {"asks ascend; equal sizes keep their arrival order",
         [](CLevelTwoInfo& book) {
             book.UpdateAskItem(L"X", 102600, 100, false);
             book.UpdateAskItem(L"Y", 102500, 100, false);
             book.UpdateAskItem(L"Z", 102500, 100, false);
             book.UpdateAskItem(L"W", 102500, 500, false);
         },
         {}, {"W 102500 500", "Y 102500 100", "Z 102500 100", "X 102600 100"}, 0, 10.25},
        {"a level updated in place moves behind its new equals",
         [](CLevelTwoInfo& book) {
             // B ends up last at 102500: its price drops there from 102600 while it keeps its size
             // of 100, which ranks behind the 200 of D and A. The best bid falls with it from
             // 10.26 to 10.25.
             book.UpdateBidItem(L"A", 102500, 200, false);
             book.UpdateBidItem(L"D", 102500, 200, false);
             book.UpdateFromBookEntry(true, L"B", 102600, 100);
             book.UpdateFromBookEntry(true, L"E", 102400, 900);
             book.UpdateBidItem(L"A", 102500, 200, false);    // replaced: goes behind D
             book.UpdateFromBookEntry(true, L"E", -1, 300);    // size only
             book.UpdateFromBookEntry(true, L"B", 102500, -1); // price only
         },
         {"D 102500 200", "A 102500 200", "B 102500 100", "E 102400 300"}, {}, 10.25, 0},
        {"an update without price and size deletes the level; other updates that give nothing change nothing",
         [](CLevelTwoInfo& book) {
             // The same empty update has different effects. Through UpdateBidItem it deletes A,
             // while through the book entry and the participant quote it leaves B at 99000
             // untouched.
             book.UpdateBidItem(L"A", 100000, 100, false);
             book.UpdateBidItem(L"B", 99000, 100, false);
             book.UpdateBidItem(L"A", -1, -1, false);
             book.UpdateFromBookEntry(true, L"B", -1, -1);
             book.UpdateBidFromParticipantQuote(Quote(L"B", -1, -1, -1, -1));
             book.UpdateFromBookEntry(true, L"N", -1, -1); // adds nothing
             book.ApplyBidOrderAction('A', L"N", -1, -1);
         },
         {"B 99000 100"}, {}, 9.9, 0},
        {"a quote that gives nothing replaces its level by nothing: the best of an empty side is 0",
         [](CLevelTwoInfo& book) {
             book.UpdateBidItem(L"B", 99000, 100, false);
             // Here the level does go, unlike with UpdateBidFromParticipantQuote, which ignores a
             // quote without values.
             book.UpdateBidFromQuote(Quote(L"", -1, -1, -1, -1), L"B");
         },
         {}, {}, 0, 0},
        {"per-price levels of one participant coexist and update apart",
         [](CLevelTwoInfo& book) {
             // The last argument makes the price part of the key. The third call finds the level
             // at 100000 and sets its size to 300, and the one at 99900 is not affected.
             book.UpdateBidItem(L"NSDQ", 100000, 100, true);
             book.UpdateBidItem(L"NSDQ", 99900, 200, true);
             book.UpdateBidItem(L"NSDQ", 100000, 300, true);
         },
         {"NSDQ 100000 300", "NSDQ 99900 200"}, {}, 10.0, 0},
        {"order by order: 'C' resizes and moves within its price, 'D' removes, others do nothing",
         [](CLevelTwoInfo& book) {
             book.ApplyBidOrderAction('A', L"NSDQ", 100000, 300);
             book.ApplyBidOrderAction('A', L"NSDQ", 99900, 200);
             book.ApplyBidOrderAction('A', L"ARCA", 100000, 200);
             // NSDQ led at 100000 with 300 against 200 for ARCA. Down to 50 it falls behind ARCA,
             // but stays above its own level at 99900.
             book.ApplyBidOrderAction('C', L"NSDQ", 100000, 50);
         },
         {"ARCA 100000 200", "NSDQ 100000 50", "NSDQ 99900 200"}, {}, 10.0, 0},
        {"order by order: 'U' resizes, 'D' of a level not there and an unknown action change nothing",
         [](CLevelTwoInfo& book) {
             book.ApplyBidOrderAction('A', L"NSDQ", 100000, 50);
             book.ApplyBidOrderAction('A', L"NSDQ", 99900, 200);
             book.ApplyBidOrderAction('A', L"ARCA", 100000, 200);
             // A size of 400 puts NSDQ ahead of ARCA's 200 at the same price, where its earlier 50
             // had placed it behind.
             book.ApplyBidOrderAction('U', L"NSDQ", 100000, 400);
             book.ApplyBidOrderAction('D', L"NSDQ", 99900, -1);
             book.ApplyBidOrderAction('D', L"NSDQ", 99800, -1);
             book.ApplyBidOrderAction('X', L"ARCA", 100000, 1);
             book.ApplyAskOrderAction('A', L"ARCA", 100100, -1); // no size: 0
         },
         {"NSDQ 100000 400", "ARCA 100000 200"}, {"ARCA 100100 0"}, 10.0, 10.01},
        {"condition 13 leaves a bid of 0 and an ask of 99999.0000, size 0", closeWith(13),
         {"MM 0 0", "NYSE 0 0"}, {"MM 999990000 0", "NYSE 999990000 0"}, 0, 99999.0},
        {"condition 53 as 13", closeWith(53),
         {"MM 0 0", "NYSE 0 0"}, {"MM 999990000 0", "NYSE 999990000 0"}, 0, 99999.0},
        {"a new quote-fed ask without a price reads 99999.0000, a bid 0; a size alone keeps the price",
         [](CLevelTwoInfo& book) {
             const CL2QuoteMsg sizes = Quote(L"MM", -1, 100, -1, 200);
             book.UpdateBidFromParticipantQuote(sizes);
             book.UpdateAskFromParticipantQuote(sizes);
             book.UpdateAskFromQuote(sizes, L"BOX");
             // A price alone keeps the size of 200, and the size alone that follows keeps the
             // price of 100100. The ask thereby leaves the placeholder 999990000 and moves ahead
             // of BOX.
             book.UpdateAskFromParticipantQuote(Quote(L"MM", -1, -1, 100100, -1));
             book.UpdateAskFromParticipantQuote(Quote(L"MM", -1, -1, -1, 300));
         },
         {"MM 0 100"}, {"MM 100100 300", "BOX 999990000 200"}, 0, 10.01},
        {"levels at 250,000.00 and 250,000.01 keep their prices",
         [](CLevelTwoInfo& book) {
             // 250,000.00 is stored as 2500000000, which is more than a signed 32-bit integer can
             // hold, so L2Price and everything that carries it must be wider.
             book.UpdateBidItem(L"A", ToL2Price(250000.00), 100, true);
             book.ApplyAskOrderAction('A', L"B", ToL2Price(250000.01), 100);
         },
         {"A 2500000000 100"}, {"B 2500000100 100"}, 250000.0, 250000.01},
    };
    for (const BookCase& c : cases) {
        SCOPED_TRACE(c.what);
        CLevelTwoInfo book;
        c.steps(book);
        EXPECT_EQ(BookLevels(book.Bids), c.bids);
        EXPECT_EQ(BookLevels(book.Asks), c.asks);
        EXPECT_DOUBLE_EQ(book.GetBestBid(), c.bestBid);
        EXPECT_DOUBLE_EQ(book.GetBestAsk(), c.bestAsk);
    }
}

// A level added per price is found only under "name-price", and one added without it only under
// the plain name. The price stays out of ParticipantId, so what is displayed does not depend on
// the kind of key.
TEST(CachedLevelTwoBook, EachLevelIsFoundByItsKeyAndKeepsThePlainName)
{
    CLevelTwoInfo book;
    book.UpdateBidItem(L"NSDQ", 100000, 100, true);
    book.UpdateBidItem(L"NSDQ", 99900, 200, true);
    book.UpdateBidItem(L"ARCA", 99900, 200, false);
    book.UpdateBidItem(L"A", ToL2Price(250000.00), 100, true);
    ASSERT_NE(book.FindLevel(true, L"NSDQ-99900"), nullptr);
    EXPECT_EQ(book.FindLevel(true, L"NSDQ-99900")->ParticipantId, L"NSDQ");
    EXPECT_EQ(book.FindLevel(true, L"NSDQ"), nullptr);
    EXPECT_NE(book.FindLevel(true, L"ARCA"), nullptr);
    EXPECT_NE(book.FindLevel(true, L"A-2500000000"), nullptr);
    // Each side has its own keys: ARCA has a bid level but no ask level.
    EXPECT_EQ(book.FindLevel(false, L"ARCA"), nullptr);
    book.UpdateBidItem(L"A", -1, -1, false); // the plain key: not the per-price level
    EXPECT_NE(book.FindLevel(true, L"A-2500000000"), nullptr);
    book.UpdateBidItem(L"ARCA", -1, -1, false);
    EXPECT_EQ(book.FindLevel(true, L"ARCA"), nullptr);
}

TEST(CachedLevelTwoBook, RemovedLevelsAreReusedAndRemoveAllEmptiesEverything)
{
    CLevelTwoInfo book;
    // The prices 100000 to 100004 make five separate levels of one participant, because order
    // actions are keyed by price too.
    for (int i = 0; i < 5; ++i)
        book.ApplyBidOrderAction('A', L"P", 100000 + i, 100);
    for (int i = 0; i < 5; ++i)
        book.ApplyBidOrderAction('D', L"P", 100000 + i, -1);
    EXPECT_EQ(book.GetPoolCount(), 5);
    for (int i = 0; i < 3; ++i)
        book.UpdateAskItem(CString(L"Q") + wchar_t(L'0' + i), 100500 + i, 10, false);
    // The three new asks were taken from the five removed bids, which leaves two.
    EXPECT_EQ(book.GetPoolCount(), 2);
    // A reused level starts clear.
    EXPECT_EQ(BookLevels(book.Asks), (Lines{"Q0 100500 10", "Q1 100501 10", "Q2 100502 10"}));
    EXPECT_FALSE(book.Asks.GetHead()->Taken);

    book.RemoveAll();
    EXPECT_TRUE(book.Bids.IsEmpty() && book.Asks.IsEmpty());
    // RemoveAll empties the pool as well as the sides and the keys, so nothing is left over for
    // reuse.
    EXPECT_EQ(book.GetPoolCount(), 0);
    EXPECT_EQ(book.FindLevel(false, L"Q0"), nullptr);
    book.UpdateAskItem(L"Q0", 100, 1, false); // usable after
    EXPECT_EQ(BookLevels(book.Asks), (Lines{"Q0 100 1"}));
}

TEST(CachedLevelTwoBook, AnUpdateInPlaceClearsTheFreshMarkAndALongIdStillFindsItsLevel)
{
    CLevelTwoInfo book;
    // Long enough to show a key that is cut short or an id that does not fit a small buffer.
    const std::wstring longId(100, L'x');
    book.UpdateFromBookEntry(true, longId, 100000, 100);
    // FindLevel returns a pointer to const, and the test has to set the mark by hand to see it
    // cleared. The pointer stays good over the next update, since that changes the level in place.
    auto* level = const_cast<CLevelTwoItem*>(book.FindLevel(true, CString(longId.c_str())));
    ASSERT_NE(level, nullptr);
    level->Fresh = true;
    book.UpdateFromBookEntry(true, longId, -1, 200);
    EXPECT_FALSE(level->Fresh);
    EXPECT_EQ(level->Size, 200);
    // A second level here would mean that the long id was not recognised as the same key.
    EXPECT_EQ(book.Bids.GetCount(), 1);
}

} // namespace
