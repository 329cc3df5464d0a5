/*
 * Feeds hand-built messages into CLevelTwoBook and checks the two sorted sides it keeps, BidBook
 * and AskBook, mostly as lines of text. Entry or FillReply builds a message, one of the Apply
 * methods puts it into the list and, for rows that have a key, into BidMap or AskMap, and Side
 * renders the list for comparison. Level rows are keyed by participant and price, participant rows
 * by name alone, and order book rows stand on line numbers. State builds up within a test, so the
 * order of calls matters; callbacks and flags such as FilterOddLot are set before the updates they
 * influence. The later tests cover replies, quotes, locked books and prices of different decimals.
 */
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"

#include "FrontEnd/Messages/BookMsgs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// "participant price size" per row of a side, top first.
std::vector<std::string> Side(const CLevelTwoBook::RowList& rows)
{
    // Visible is not looked at, so a row hidden by HideBookDuplicates would still be listed here.
    // A default row of an order book has an empty participant and comes out as " 0 0", with a
    // leading space.
    std::vector<std::string> out;
    POSITION pos = rows.GetHeadPosition();
    while (pos) {
        const CBidAskRow* row = rows.GetNext(pos);
        CStringA line;
        // The cast makes the argument match %lld whatever integer type L2Price is.
        line.Format("%ls %lld %d", row->Participant.GetString(), static_cast<long long>(row->Price), row->Size);
        out.push_back(line.GetString());
    }
    return out;
}

// Prices are whole ten-thousandths, so 101000 is 10.10. The defaults describe a price-level entry
// that stands on no line; order book tests pass kind 4 and a line from 0 up.
CL2BookMsg Entry(const wchar_t* participant, wchar_t action, L2Price price, int size, const wchar_t* time = L"093000",
                 int kind = 0, int line = -1)
{
    CL2BookMsg msg;
    msg.ParticipantId = participant;
    msg.Action = action;
    msg.Price = price;
    // Without rounding the level is the price itself. A test of rounded levels has to overwrite
    // LevelPrice after this call, while Price keeps the exact value.
    msg.LevelPrice = price;
    msg.Size = size;
    msg.Time = time;
    msg.BookKind = kind;
    msg.LineIndex = line;
    return msg;
}

// GoogleTest builds a new fixture object for each test, so every TEST_F starts with an empty book.
// Tests that run a table of cases make a book per case instead, so that no rows carry over.
class LevelTwoEngine : public ::testing::Test {
protected:
    CLevelTwoBook book;
};

// SecondSort decides between rows of equal price. With 0 the earlier time leads, so ARB at 093001
// stands before NYB at 093005; with 1 the larger size leads, so 500 stands before 100. The better
// price comes first in both cases.
TEST_F(LevelTwoEngine, LevelEntriesTieByTimeOrBySize)
{
    struct Case {
        int secondSort;
        std::vector<std::string> bids;
    } cases[] = {
        {0, {"ARB 101000 100", "NYB 101000 500", "ARB 100900 200"}},
        {1, {"NYB 101000 500", "ARB 101000 100", "ARB 100900 200"}},
    };
    for (const Case& c : cases) {
        CLevelTwoBook b;
        // Set before the first entry, so that all three rows are placed under the same rule.
        b.SecondSort = c.secondSort;
        // NYB arrives first but carries the later time, so arrival order alone cannot give the
        // result expected for SecondSort 0.
        b.ApplyLevelUpdateBid(Entry(L"NYB", L'A', 101000, 500, L"093005"), false);
        b.ApplyLevelUpdateBid(Entry(L"ARB", L'A', 100900, 200), false);
        b.ApplyLevelUpdateBid(Entry(L"ARB", L'A', 101000, 100, L"093001"), false);
        EXPECT_EQ(Side(b.BidBook), c.bids) << "SecondSort " << c.secondSort;
        // A delete of one of two rows at one price takes only its own.
        b.ApplyLevelUpdateBid(Entry(L"NYB", L'D', 101000, 0), false);
        EXPECT_EQ(Side(b.BidBook), (std::vector<std::string>{"ARB 101000 100", "ARB 100900 200"}));
        // ARB has two entries in the map, one per price. The count must fall along with the list
        // when NYB's row is deleted.
        EXPECT_EQ(b.BidMap.GetCount(), 2);
    }
    // Asks ascend; an equal price and time goes behind the row there.
    book.ApplyLevelUpdateAsk(Entry(L"ARB", L'A', 101200, 100), false);
    book.ApplyLevelUpdateAsk(Entry(L"NYB", L'A', 101100, 100), false);
    book.ApplyLevelUpdateAsk(Entry(L"BAB", L'A', 101200, 300), false);
    EXPECT_EQ(Side(book.AskBook),
              (std::vector<std::string>{"NYB 101100 100", "ARB 101200 100", "BAB 101200 300"}));
}

// Follows rows through a change, a removal and a reuse. The steps build on each other: the spare
// row counted below comes from NYB's removal, and the next new participant uses it up.
TEST_F(LevelTwoEngine, UpdatesMoveRowsAndEmptyOnesLeave)
{
    book.ApplyLevelUpdateBid(Entry(L"ARB", L'A', 101000, 100, L"093000"), false);
    book.ApplyLevelUpdateBid(Entry(L"NYB", L'A', 101000, 200, L"093001"), false);
    // A change later in time moves the row behind the other at its price.
    book.ApplyLevelUpdateBid(Entry(L"ARB", L'C', 101000, 300, L"093002"), false);
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"NYB 101000 200", "ARB 101000 300"}));
    // Size 0 removes the row and recycles it.
    book.ApplyLevelUpdateBid(Entry(L"NYB", L'C', 101000, 0), false);
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"ARB 101000 300"}));
    EXPECT_EQ(book.SpareRows.GetCount(), 1);
    book.ApplyLevelUpdateBid(Entry(L"BAB", L'A', 100500, 100), false);
    EXPECT_EQ(book.SpareRows.GetCount(), 0) << "a new row takes the spare first";
    // Unknown actions and empty participants change nothing.
    book.ApplyLevelUpdateBid(Entry(L"BAB", L'Q', 100500, 900), false);
    book.ApplyLevelUpdateBid(Entry(L"", L'A', 100600, 900), false);
    // Had either message been taken, it would show: the unknown action would turn BAB's size into
    // 900, and the entry without a name would stand between the two rows at 100600.
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"ARB 101000 300", "BAB 100500 100"}));
}

// A participant has one row whatever its price, so a change at another price has to move that row
// instead of adding a second. The cases cover tail to head, head to tail, a move down and a move
// up into an occupied price, and a change that keeps its price.
TEST(LevelTwoEngineMoves, ARowMovesToItsPlaceFromAnywhere)
{
    // Five makers at 10.05 ... 10.01; one moves to a new price.
    const struct {
        const wchar_t* who;
        L2Price price;
        std::vector<std::string> bids;
    } cases[] = {
        {L"E", 100600, {"E 100600 100", "A 100500 100", "B 100400 100", "C 100300 100", "D 100200 100"}},
        {L"A", 100000, {"B 100400 100", "C 100300 100", "D 100200 100", "E 100100 100", "A 100000 100"}},
        {L"A", 100300, {"B 100400 100", "C 100300 100", "A 100300 100", "D 100200 100", "E 100100 100"}},
        {L"D", 100400, {"A 100500 100", "B 100400 100", "D 100400 100", "C 100300 100", "E 100100 100"}},
        {L"C", 100300, {"A 100500 100", "B 100400 100", "C 100300 100", "D 100200 100", "E 100100 100"}},
    };
    for (const auto& c : cases) {
        CLevelTwoBook book;
        const wchar_t* names[] = {L"A", L"B", L"C", L"D", L"E"};
        // Prices fall by 100 per maker, from 100500 for A to 100100 for E, and all five share the
        // default time 093000.
        for (int i = 0; i < 5; ++i)
            book.ApplyParticipantUpdateBid(Entry(names[i], L'A', 100500 - i * 100, 100), false);
        // The change is one second later than the adds, so a row that joins an occupied price goes
        // behind the one already there: A moved to 100300 stands after C. C changed at its own
        // 100300 has no equal to go behind and stays third.
        book.ApplyParticipantUpdateBid(Entry(c.who, L'C', c.price, 100, L"093001"), false);
        EXPECT_EQ(Side(book.BidBook), c.bids) << CStringA(c.who).GetString() << " to " << c.price;
    }
}

// With FilterOddLot on, 100 is the smallest size a level row may have. An entry of 99 is not
// added, and an existing row that falls to 99 is taken out of the list and the map. Order book
// updates pass by this filter.
TEST_F(LevelTwoEngine, OddLotsWithTheFilter)
{
    book.FilterOddLot = true;
    book.ApplyLevelUpdateBid(Entry(L"ARB", L'A', 101000, 99), false);
    EXPECT_TRUE(book.BidBook.IsEmpty());
    book.ApplyLevelUpdateBid(Entry(L"ARB", L'A', 101000, 100), false);
    book.ApplyLevelUpdateBid(Entry(L"ARB", L'C', 101000, 99), false);
    EXPECT_TRUE(book.BidBook.IsEmpty()) << "a row dropping to 99 leaves";
    EXPECT_TRUE(book.BidMap.IsEmpty());
    book.ApplyOrderBookUpdateBid(Entry(L"ARB", L'A', 101000, 99, L"093000", 4, 0));
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"ARB 101000 99"})) << "the order book keeps odd lots";
    EXPECT_FALSE(CLevelTwoBook::IsHiddenRow(*book.BidBook.GetHead()));
}

// With RoundPrices on, exact prices that round to one level share a row whose size is their sum.
// Bids round down and asks up: 10.123 and 10.127 both become 10.12 on the bid and 10.13 on the
// ask, each with 100 + 200 = 300.
TEST_F(LevelTwoEngine, RoundedLevelsSumTheirPrices)
{
    book.RoundPrices = true;
    // Precision 2: scale 100, unscale 100.
    const struct {
        double price;
        int size;
    } entries[] = {{10.123, 100}, {10.127, 200}};
    for (bool ask : {false, true}) {
        for (const auto& e : entries) {
            CL2BookMsg msg = Entry(L"ARB", L'A', QuoteLevelPrice(e.price), e.size);
            // Replaces the unrounded LevelPrice that Entry filled in. The exact price stays in
            // msg.Price, which is what lets a later delete take only its own share out of the row.
            ASSERT_TRUE(RoundLevelPrice(e.price, ask, 100, 100, msg.LevelPrice));
            ask ? book.ApplyLevelUpdateAsk(msg, false) : book.ApplyLevelUpdateBid(msg, false);
        }
    }
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"ARB 101200 300"}));
    EXPECT_EQ(Side(book.AskBook), (std::vector<std::string>{"ARB 101300 300"}));
    // A delete takes its own price out of the level; the last one takes the row.
    CL2BookMsg del = Entry(L"ARB", L'D', QuoteLevelPrice(10.123), 0);
    RoundLevelPrice(10.123, false, 100, 100, del.LevelPrice);
    book.ApplyLevelUpdateBid(del, false);
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"ARB 101200 200"}));
    // LevelPrice can stay as it is, because 10.127 rounds down to the same 101200 as 10.123. Only
    // the exact price has to name the part that is still left, the 200.
    del.Price = QuoteLevelPrice(10.127);
    book.ApplyLevelUpdateBid(del, false);
    EXPECT_TRUE(book.BidBook.IsEmpty());
    EXPECT_TRUE(book.BidMap.IsEmpty());
}

// The price times scale is brought to a whole number, down for a bid and up for an ask, and
// multiplied by unscale. For a bid of 10.126 that is 1012.6, then 1012, then 101200; an ask of
// 10.121 goes from 1012.1 to 1013 and 101300. An ask of 10.12 is already on a level and must not
// go up another one. With an unscale of 0 the function reports false.
TEST(LevelTwoPrices, RoundingAndPlainPrices)
{
    const struct {
        double price;
        bool ask;
        int scale, unscale;
        bool rounds;
        L2Price expected;
    } cases[] = {
        {10.126, false, 100, 100, true, 101200}, {10.121, true, 100, 100, true, 101300},
        {10.12, true, 100, 100, true, 101200},   {12.34, false, 10000, 1, true, 123400},
        {10.126, false, 100000, 0, false, 0},
    };
    for (const auto& c : cases) {
        L2Price rounded = 0;
        EXPECT_EQ(RoundLevelPrice(c.price, c.ask, c.scale, c.unscale, rounded), c.rounds) << c.price;
        // When the function reports false the output is not compared, so callers should go by the
        // return value before using the price.
        if (c.rounds) {
            EXPECT_EQ(rounded, c.expected) << c.price << (c.ask ? " ask" : " bid");
        }
    }
    // QuoteLevelPrice keeps the third decimal: 10.126 becomes 101260, where the rounded bid above
    // is 101200.
    EXPECT_EQ(QuoteLevelPrice(10.126), 101260);
    EXPECT_EQ(QuoteLevelPrice(10.121), 101210);
    EXPECT_EQ(QuoteLevelPrice(12.34), 123400);
}

// Unlike a level row, a participant row survives size 0 and still moves by its price. MSCO goes
// from 100900 to 101100 and so to the top, although its size is now 0.
TEST_F(LevelTwoEngine, ParticipantRowsStayAtSizeZero)
{
    book.ApplyParticipantUpdateBid(Entry(L"GSCO", L'A', 101000, 100), false);
    book.ApplyParticipantUpdateBid(Entry(L"MSCO", L'A', 100900, 100), false);
    book.ApplyParticipantUpdateBid(Entry(L"MSCO", L'C', 101100, 0), false);
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"MSCO 101100 0", "GSCO 101000 100"}));
    // Neither price nor size: nothing.
    book.ApplyParticipantUpdateBid(Entry(L"GSCO", L'C', -1, -1, L"100000"), false);
    // The tail is GSCO. A price and size of -1 mean not given, and then the time of the message,
    // 100000, is not taken over either.
    EXPECT_EQ(book.BidBook.GetTail()->Time, L"093000");
    EXPECT_TRUE(book.BidBook.GetHead()->ShowBookPrefix);
    // The last argument decides the prefix: the bids above were applied with false and show it,
    // this ask is applied with true and does not.
    book.ApplyParticipantUpdateAsk(Entry(L"GSCO", L'A', 101200, 100), true);
    EXPECT_FALSE(book.AskBook.GetHead()->ShowBookPrefix) << "entitlement 24 shows no prefix";
}

// Order book rows are placed by line number, counted from 0 at the top, and not by price. Each
// step works on the rows left by the one before, so the expected lists only hold in this order.
TEST_F(LevelTwoEngine, OrderBookLines)
{
    // Makes a kind 4 message for a given line. The default participant, price and size serve the
    // steps where only the action and the line matter.
    auto line = [](wchar_t action, int index, const wchar_t* who = L"ARB", L2Price price = 101000, int size = 100) {
        return Entry(who, action, price, size, L"093000", 4, index);
    };
    book.ApplyOrderBookUpdateBid(line(L'A', 3));
    ASSERT_EQ(book.BidBook.GetCount(), 4);
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{" 0 0", " 0 0", " 0 0", "ARB 101000 100"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(book.BidBook.GetAt(book.BidBook.FindIndex(i))->BookKind, -1) << "an empty default row above";
    // A size-0 order is kept on its line but not shown.
    book.ApplyOrderBookUpdateAsk(line(L'A', 0, L"ARB", 101300, 0));
    ASSERT_EQ(book.AskBook.GetCount(), 1);
    EXPECT_TRUE(CLevelTwoBook::IsHiddenRow(*book.AskBook.GetHead()));
    book.ApplyOrderBookUpdateAsk(line(L'D', 0));
    EXPECT_TRUE(book.AskBook.IsEmpty()) << "the delete hits the hidden row";
    // An add at an occupied line pushes the rows down: the side now has NYB, three empty rows and
    // ARB, five in all.
    book.ApplyOrderBookUpdateBid(line(L'A', 0, L"NYB", 101100, 200));
    // A change at line 1 hits its own (empty) row in place.
    book.ApplyOrderBookUpdateBid(line(L'C', 1, L"BAB", 100800, 50));
    EXPECT_EQ(Side(book.BidBook),
              (std::vector<std::string>{"NYB 101100 200", "BAB 100800 50", " 0 0", " 0 0", "ARB 101000 100"}));
    book.ApplyOrderBookUpdateBid(line(L'D', 0));
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"BAB 100800 50", " 0 0", " 0 0", "ARB 101000 100"}));
    // A change with no row at its line adds one.
    book.ApplyOrderBookUpdateBid(line(L'C', 9, L"ZZZ"));
    EXPECT_EQ(book.BidBook.GetCount(), 10);
    // Puts a row on the ask side again, so that the clearing action below can be seen to empty
    // both sides.
    book.ApplyOrderBookUpdateAsk(line(L'A', 0));
    book.ApplyOrderBookUpdateBid(line(L'X', -1));
    EXPECT_EQ(book.BidBook.GetCount(), 10) << "a line below 0 is ignored";
    // The 'X' action arrives through the bid update but clears the asks as well. Its line must not
    // be negative: the same action at -1 just above did nothing.
    book.ApplyOrderBookUpdateBid(line(L'X', 0));
    EXPECT_TRUE(book.BidBook.IsEmpty());
    EXPECT_TRUE(book.AskBook.IsEmpty());
}

// An order with price 0 is pegged and asks ReferencePrice for its side's price, here 10.01 for the
// bid and 10.03 for the ask, stored as 100100 and 100300.
TEST_F(LevelTwoEngine, PeggedOrderTakesTheInsideQuote)
{
    book.ReferencePrice = [](bool bid, double& price) {
        price = bid ? 10.01 : 10.03;
        return true;
    };
    book.ApplyOrderBookUpdateBid(Entry(L"ARB", L'A', 0, 100, L"093000", 4, 0));
    book.ApplyOrderBookUpdateAsk(Entry(L"ARB", L'A', 0, 100, L"093000", 4, 0));
    EXPECT_EQ(book.BidBook.GetHead()->Price, 100100);
    EXPECT_TRUE(book.BidBook.GetHead()->Pegged);
    EXPECT_EQ(book.AskBook.GetHead()->Price, 100300);
    // The callback now reports that it has no price. The change then leaves the row at 0 and does
    // not keep the 100100 from before.
    book.ReferencePrice = [](bool, double&) { return false; };
    book.ApplyOrderBookUpdateBid(Entry(L"ARB", L'C', 0, 100, L"093000", 4, 0));
    EXPECT_EQ(book.BidBook.GetHead()->Price, 0) << "without a reference price the price stays 0";
}

// KeywordBookRow points at a row of the book, so it must not outlive that row's place in it.
// Removing another row leaves it alone; removing the marked one calls KeywordsCleared once, resets
// the pointer and takes the mark off the row.
TEST_F(LevelTwoEngine, RemovingTheKeywordRowClearsTheKeyword)
{
    int cleared = 0;
    book.KeywordsCleared = [&] { ++cleared; };
    book.ApplyLevelUpdateBid(Entry(L"ARB", L'A', 101000, 100), false);
    book.ApplyLevelUpdateBid(Entry(L"NYB", L'A', 100900, 100), false);
    CBidAskRow* row = book.BidBook.GetHead();
    row->KeywordMark = true;
    book.KeywordBookRow = row;
    book.ApplyLevelUpdateBid(Entry(L"NYB", L'D', 100900, 0), false);
    EXPECT_EQ(cleared, 0);
    book.ApplyLevelUpdateBid(Entry(L"ARB", L'D', 101000, 0), false);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(book.KeywordBookRow, nullptr);
    // The row can still be read here because a removed row is kept in SpareRows for reuse and not
    // freed.
    EXPECT_FALSE(row->KeywordMark);
}

// The callback accepts only NSDQ and BYXX, yet CINX, ADFN and BYX must be routable too, so a name
// is not simply passed through. The comparison minds case, as "cinx" fails, and an empty name is
// never routable.
TEST_F(LevelTwoEngine, RoutableAndChosenParticipants)
{
    book.IsRealDestination = [](const CString& name) { return name == L"NSDQ" || name == L"BYXX"; };
    book.ChosenMakerTest = [](const CString& name) { return name == L"GSCO"; };
    const struct {
        const wchar_t* name;
        bool routable;
    } cases[] = {{L"CINX", true}, {L"ADFN", true}, {L"NSDQ", true}, {L"BYX", true},
                 {L"ARCA", false}, {L"cinx", false}, {L"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(book.IsRoutableParticipant(c.name), c.routable) << CStringA(c.name).GetString();
    EXPECT_TRUE(book.IsChosenMaker(L"GSCO"));
    EXPECT_FALSE(book.IsChosenMaker(L""));
    book.ApplyParticipantUpdateBid(Entry(L"CINX", L'A', 101000, 100), false);
    EXPECT_TRUE(book.BidBook.GetHead()->Routable);
    // The row stores its Routable flag when it is made, so a new callback has no effect on it
    // until RefreshRoutableFlags asks again. CINX then loses the flag, which shows that its answer
    // depends on the callback as well.
    book.IsRealDestination = [](const CString&) { return false; };
    book.RefreshRoutableFlags();
    EXPECT_FALSE(book.BidBook.GetHead()->Routable);
}

// The key is the name, a dash and the price in ten-thousandths. A negative price keeps its own
// sign, which gives two dashes in a row. Code that looks up a level must build the key the same
// way.
TEST_F(LevelTwoEngine, LevelKeysJoinParticipantAndPrice)
{
    EXPECT_STREQ(book.LevelKey(L"ARB", 101000), L"ARB-101000");
    EXPECT_STREQ(book.LevelKey(L"ARB", -5), L"ARB--5");
    EXPECT_STREQ(book.LevelKey(L"X", 0), L"X-0");
}

// A book reply of `origin` and `kind` with entries "side participant price size".
struct ReplyEntry {
    char side;
    const char* participant;
    double price;
    int size;
};
void FillReply(CBookRplyMsg& reply, const char* origin, int kind, std::initializer_list<ReplyEntry> entries)
{
    reply.Origin = origin;
    reply.DisplayType = kind;
    int lines[2] = {};
    for (const ReplyEntry& e : entries) {
        auto* item = new CBookItem;
        item->Side = e.side;
        item->Origin = e.participant;
        item->Price = e.price;
        item->Size = e.size;
        item->Time = "093000";
        // An order book's entries stand on their lines.
        if (kind == 4)
            item->Number = lines[e.side == 'S']++;
        // The item is handed over to the reply; nothing here deletes it.
        reply.AddBookItem(item);
    }
}

// Entries of a reply are keyed like level updates, but a repeated key replaces and does not add
// up: two bids at 10.05 with 100 and 300 leave 300. A participant "ATB" is shown as "EAB", and an
// entry without a name takes the origin of the reply.
TEST_F(LevelTwoEngine, BookRepliesReplaceUnderOneKeyAndRename)
{
    CBookRplyMsg reply;
    FillReply(reply, "ARB", 0,
              {{'B', "ARB", 10.05, 100}, {'B', "ARB", 10.05, 300}, {'S', "", 10.07, 200}, {'B', "ATB", 10.04, 100}});
    book.ApplyBookReply(reply);
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"ARB 100500 300", "EAB 100400 100"}))
        << "the second entry under a key replaces the first";
    EXPECT_EQ(Side(book.AskBook), (std::vector<std::string>{"ARB 100700 200"})) << "an empty participant is the book";
    EXPECT_EQ(book.BidBook.GetHead()->BookName, L"ARB");

    // The maker filter drops entries.
    book.MakerFilter = [](const CString& name) { return name != L"NYB"; };
    CBookRplyMsg other;
    FillReply(other, "NYB", 1, {{'B', "NYB", 10.06, 100}});
    book.ApplyBookReply(other);
    // The book still holds ARB and EAB only, as the filter returned false for NYB.
    EXPECT_EQ(book.BidBook.GetCount(), 2);

    // A snapshot takes its book's rows out first, then its first entries.
    book.RemoveBookRows(L"ARB");
    EXPECT_TRUE(book.BidBook.IsEmpty()) << "the renamed row is of the book too";
    EXPECT_TRUE(book.AskBook.IsEmpty());
    // The keys have to go together with the rows, or a later entry at the same price would find a
    // row that is no longer in the list.
    EXPECT_EQ(book.AskMap.GetCount(), 0);
    CBookRplyMsg snap;
    FillReply(snap, "ARB", 0, {{'B', "ARB", 10.02, 100}, {'B', "ARB", 10.01, 100}, {'S', "ARB", 10.09, 100}});
    book.ApplyBookSnapUpdate(snap);
    // Only the first bid and the first ask of the snapshot are applied, so the second bid at 10.01
    // does not appear.
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"ARB 100200 100"}));
    EXPECT_EQ(Side(book.AskBook), (std::vector<std::string>{"ARB 100900 100"}));
}

TEST_F(LevelTwoEngine, OrderBookRepliesPegToTheInsideQuote)
{
    // The callback captures this variable by reference, so assigning to it later changes the price
    // the book is given.
    double insideBid = 10.01;
    book.InsidePrice = [&](bool bid, double& price) {
        price = bid ? insideBid : 10.05;
        return true;
    };
    book.ApplyLevelUpdateBid(Entry(L"NYB", L'A', 100200, 100), false);
    CBookRplyMsg reply;
    FillReply(reply, "BMFB", 4, {{'B', "AAA", 0.0, 100}, {'B', "BBB", 10.00, 100}});
    book.ApplyBookReply(reply);
    ASSERT_EQ(book.BidBook.GetCount(), 3);
    const CBidAskRow* pegged = book.BidBook.GetAt(book.BidBook.FindIndex(0));
    EXPECT_TRUE(pegged->Pegged);
    EXPECT_EQ(pegged->Price, 100100) << "a pegged row takes the inside bid after the reply";
    insideBid = 10.03;
    // Pegged prices do not follow the inside quote by themselves; this call asks InsidePrice
    // again. The row object stays the same, which is why the pointer taken above can be read
    // afterwards.
    book.RepricePeggedRows();
    EXPECT_EQ(pegged->Price, 100300);
    EXPECT_EQ(book.BidBook.GetHead(), pegged) << "a row on its line stays there";
}

// One quote message carries both sides, and each Apply call takes only its own half, so a maker's
// quote needs a bid call and an ask call. Rows are keyed by the name passed in, and a second quote
// from a maker updates its row.
TEST_F(LevelTwoEngine, ParticipantQuotes)
{
    auto quote = [](L2Price bid, int bidSize, L2Price ask, int askSize, BYTE flags = 0x06, int condition = 0) {
        CL2QuoteMsg q;
        q.BidPrice = bid;
        q.BidSize = bidSize;
        q.AskPrice = ask;
        q.AskSize = askSize;
        q.PriceFlags = flags;
        q.ConditionCode = condition;
        q.Time = L"093000";
        return q;
    };
    auto both = [&](const CL2QuoteMsg& q, const wchar_t* who) {
        book.ApplyQuoteBid(q, who);
        book.ApplyQuoteAsk(q, who);
    };
    both(quote(100100, 100, 100300, 300), L"GSCO");
    both(quote(100000, 200, 100400, 200), L"MSCO");
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"GSCO 100100 100", "MSCO 100000 200"}));
    EXPECT_EQ(Side(book.AskBook), (std::vector<std::string>{"GSCO 100300 300", "MSCO 100400 200"}));
    // A better bid moves up; condition 53 takes the maker off both sides.
    both(quote(100200, 200, 100400, 200), L"MSCO");
    EXPECT_EQ(book.BidBook.GetHead()->Participant, L"MSCO");
    // The message still carries valid prices and sizes; the condition code alone is what removes
    // the maker.
    both(quote(100200, 200, 100400, 200, 0x06, 53), L"GSCO");
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"MSCO 100200 200"}));
    EXPECT_EQ(Side(book.AskBook), (std::vector<std::string>{"MSCO 100400 200"}));
    // Neither price nor size for a new maker inserts nothing.
    both(quote(0, -1, 0, -1, 0), L"UBSS");
    EXPECT_EQ(book.BidBook.GetCount(), 1);
    EXPECT_EQ(book.AskBook.GetCount(), 1);

    // A quote reply item: its ask row takes the ask size.
    CL2QuoteMsg item = quote(100100, 100, 100300, 300);
    book.ApplyQuoteReplyBid(item, L"NITE", L"NITE");
    book.ApplyQuoteReplyAsk(item, L"NITE", L"NITE");
    EXPECT_EQ(book.BidMap[L"NITE"]->Size, 100);
    EXPECT_EQ(book.AskMap[L"NITE"]->Size, 300);
    // The two bids at this point are MSCO and NITE. With ShowLevel2 off, CDEL's reply item must
    // not become a third, although its price would be the best.
    book.ShowLevel2 = false;
    book.ApplyQuoteReplyBid(quote(100500, 100, 0, -1), L"CDEL", L"CDEL");
    EXPECT_EQ(book.BidMap.GetCount(), 2) << "without level 2 a reply item shows nothing";
}

// Hides level rows of an exchange's book that the exchange's own quote already covers. With an
// ARCA bid of 10.05, the ARB bids at 10.06 and 10.05 are at or above it and are hidden, while
// 10.04 stays. Hidden rows remain in BidBook with Visible off, so the test walks the list itself.
TEST_F(LevelTwoEngine, BookRowsThatRepeatTheExchangeQuoteAreHidden)
{
    book.ApplyParticipantUpdateBid(Entry(L"ARCA", L'A', 100500, 100), false);
    for (L2Price price : {100600, 100500, 100400})
        book.ApplyLevelUpdateBid(Entry(L"ARB", L'A', price, 100), false);
    book.ApplyLevelUpdateBid(Entry(L"NYB", L'A', 100450, 100), false);
    CLevelTwoBook::BookFlags flags;
    flags.Arca = flags.Nyse = true;
    book.HideBookDuplicates(flags);
    std::vector<std::string> hidden;
    POSITION pos = book.BidBook.GetHeadPosition();
    while (pos) {
        const CBidAskRow* row = book.BidBook.GetNext(pos);
        if (!row->Visible)
            hidden.push_back(CStringA(row->Participant).GetString() + std::string(" ") + std::to_string(row->Price));
    }
    EXPECT_EQ(hidden, (std::vector<std::string>{"ARB 100600", "ARB 100500"}))
        << "the 10.04 row stays; no NYSE quote keeps every NYB row";
    // Without an ARCA row every ARB row is hidden.
    book.ApplyParticipantUpdateBid(Entry(L"ARCA", L'C', 100500, 100), false);
    // The pointer has to be fetched before the key is removed, since the map is what leads to the
    // row. Map and list are separate, so the row is then taken out of the list by its own call.
    CBidAskRow* arca = book.BidMap[L"ARCA"];
    book.BidMap.RemoveKey(L"ARCA");
    book.RemoveBidRow(arca);
    // Visibility is worked out anew: the 10.04 row, shown after the first call, is hidden by this
    // one, which raises the count from two to three.
    book.HideBookDuplicates(flags);
    int arbHidden = 0;
    pos = book.BidBook.GetHeadPosition();
    while (pos) {
        const CBidAskRow* row = book.BidBook.GetNext(pos);
        arbHidden += row->Participant == L"ARB" && !row->Visible;
    }
    EXPECT_EQ(arbHidden, 3);
}

// When the best bid and ask meet, the side whose top row has the older time gives it up, provided
// the times are at least two seconds apart. The rows behind are at 10.04 and 10.06, so one removal
// is enough to part the sides again.
TEST(LevelTwoCrossing, TheOlderTopRowLeavesALockedBook)
{
    const struct {
        const char* what;
        const wchar_t* bidTime;
        const wchar_t* askTime;
        bool removed;
        std::vector<std::string> bids, asks;
    } cases[] = {
        {"1 s apart", L"093000", L"093001", false, {"ARB 100500 100", "NYB 100400 100"},
         {"BAB 100500 100", "BAB 100600 100"}},
        {"2 s apart", L"093000", L"093002", true, {"NYB 100400 100"}, {"BAB 100500 100", "BAB 100600 100"}},
        {"the ask older", L"093005", L"093000", true, {"ARB 100500 100", "NYB 100400 100"}, {"BAB 100600 100"}},
    };
    for (const auto& c : cases) {
        CLevelTwoBook book;
        book.ApplyLevelUpdateBid(Entry(L"ARB", L'A', 100500, 100, c.bidTime), false);
        book.ApplyLevelUpdateBid(Entry(L"NYB", L'A', 100400, 100, L"093009"), false);
        book.ApplyLevelUpdateAsk(Entry(L"BAB", L'A', 100500, 100, c.askTime), false);
        book.ApplyLevelUpdateAsk(Entry(L"BAB", L'A', 100600, 100, L"093009"), false);
        // The return value tells whether a row was taken out, not whether the book was locked: the
        // first case is locked at 10.05 and still gives false.
        EXPECT_EQ(book.FixCrossedBook(true), c.removed) << c.what;
        EXPECT_EQ(Side(book.BidBook), c.bids) << c.what;
        EXPECT_EQ(Side(book.AskBook), c.asks) << c.what;
    }
    // A top row without a key (an order book's) stays, and the book crossed.
    CLevelTwoBook book;
    // The bid of 10.05 is above the ask of 10.04 and ten seconds older, so by time alone it would
    // have to leave. As an order book row it has no key in the map, and so it is kept.
    CL2BookMsg line = Entry(L"ARB", L'A', 100500, 100, L"093000", 4, 0);
    book.ApplyOrderBookUpdateBid(line);
    book.ApplyLevelUpdateAsk(Entry(L"BAB", L'A', 100400, 100, L"093010"), false);
    EXPECT_FALSE(book.FixCrossedBook(true));
    EXPECT_EQ(book.BidBook.GetCount(), 1);
    // NYB rows count only when asked to.
    CLevelTwoBook nyb;
    nyb.ApplyLevelUpdateBid(Entry(L"NYB", L'A', 100500, 100, L"093000"), false);
    nyb.ApplyLevelUpdateAsk(Entry(L"BAB", L'A', 100500, 100, L"093010"), false);
    // With NYB left out there is no best bid at all, so there is nothing to cross. This check and
    // the next must come before the call with true, which removes a row.
    EXPECT_EQ(nyb.BestBidRow(false), nullptr);
    EXPECT_FALSE(nyb.FixCrossedBook(false));
    EXPECT_TRUE(nyb.FixCrossedBook(true));
}

// The indicative row has the key "IND" and size 0, at which an ordinary level row would leave.
// Because the key holds no price, a new price moves the row: from 102500, below ARB's 102600, to
// 102700 above it.
TEST_F(LevelTwoEngine, TheIndicativeRowStaysAtSizeZeroUntilTakenAway)
{
    book.ApplyIndicativeRow(true, QuoteLevelPrice(10.25), L"090000");
    ASSERT_EQ(Side(book.BidBook), (std::vector<std::string>{"IND 102500 0"}));
    EXPECT_TRUE(book.BidBook.GetHead()->Indicative);
    EXPECT_TRUE(book.AskBook.IsEmpty()) << "no ask price, no ask row";
    book.ApplyLevelUpdateBid(Entry(L"ARB", L'A', 102600, 100), false);
    // A new indicative price moves the row; it is never a second one.
    book.ApplyIndicativeRow(true, QuoteLevelPrice(10.27), L"090100");
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"IND 102700 0", "ARB 102600 100"}));
    book.RemoveIndicativeRows();
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"ARB 102600 100"}));
    // Lookup needs somewhere to put its result even if only the answer matters. The unique_ptr
    // owns just that pointer slot, not a row, and lasts until the end of the statement.
    EXPECT_FALSE(book.BidMap.Lookup(L"IND", *std::make_unique<CBidAskRow*>()));
    book.RemoveIndicativeRows();
    EXPECT_EQ(book.BidBook.GetCount(), 1) << "removed once";
}

} // namespace

namespace {

// Bids descend and asks ascend by price, whatever order the rows came in.
bool InPriceOrder(const CLevelTwoBook::RowList& rows, bool bid)
{
    // Compares each row with the one before it. Equal prices pass, and so does a side with no row
    // or one row. The raw Price numbers are compared, so this is meaningful only where all rows
    // have the same number of decimals.
    POSITION pos = rows.GetHeadPosition();
    const CBidAskRow* previous = nullptr;
    while (pos) {
        const CBidAskRow* row = rows.GetNext(pos);
        if (previous != nullptr && (bid ? row->Price > previous->Price : row->Price < previous->Price))
            return false;
        previous = row;
    }
    return true;
}

// Price-level and participant books number their entries (the level of
// the entry in its book); the number places only an order book's rows.
// Three books' replies of five levels a side, then changes at "line 0" at
// new prices, as a quote server walking a symbol sends them.
TEST(LevelTwoWalk, PriceBooksStayInPriceOrderWhateverTheirEntryNumbers)
{
    // Both kinds go through the same walk: kind 0 has rows per price, kind 1 a row per named
    // participant.
    for (int kind : {0, 1}) {
        CLevelTwoBook book;
        for (const char* origin : {"BAB", "ATB", "NYB"}) {
            CBookRplyMsg reply;
            reply.Origin = origin;
            reply.DisplayType = kind;
            for (int level = 0; level < 5; ++level)
                for (char side : {'B', 'S'}) {
                    auto* item = new CBookItem;
                    item->Side = side;
                    // Bids run from 162.40 down to 162.36 and asks from 162.41 up to 162.45, the
                    // same for each of the three books.
                    item->Price = side == 'B' ? 162.40 - 0.01 * level : 162.41 + 0.01 * level;
                    item->Size = 100 * (level + 1);
                    item->Time = "091300";
                    // Three books each send an entry numbered 0, 1 and so on. If the number placed
                    // these rows, a later book's worse levels would land among better ones and
                    // break the price order.
                    item->Number = level;
                    // A participant book names a participant per entry.
                    if (kind == 1)
                        item->Origin = CStringA(origin) + static_cast<char>('0' + level) + side;
                    reply.AddBookItem(item);
                }
            book.ApplyBookReply(reply);
            EXPECT_TRUE(InPriceOrder(book.BidBook, true)) << origin << " kind " << kind;
            EXPECT_TRUE(InPriceOrder(book.AskBook, false)) << origin << " kind " << kind;
        }
        // Three books with five bids each; equal prices from different books must not merge.
        ASSERT_EQ(book.BidBook.GetCount(), 15);
        // The walk goes down a tick: each book's new inside levels at line 0.
        for (const wchar_t* origin : {L"BAB", L"ATB", L"NYB"}) {
            // Reply rows of "ATB" stand under "EAB", so the level updates have to use that name to
            // reach them. The participant names built below keep their own spelling.
            const CString level = CString(origin) == L"ATB" ? CString(L"EAB") : CString(origin);
            CL2BookMsg bid = Entry(kind == 0 ? level.GetString() : (CString(origin) + L"0B").GetString(), L'C',
                                   1623900, 700, L"091301", kind, 0);
            CL2BookMsg ask = Entry(kind == 0 ? level.GetString() : (CString(origin) + L"0S").GetString(), L'C',
                                   1624000, 800, L"091301", kind, 0);
            if (kind == 0) {
                book.ApplyLevelUpdateBid(bid, false);
                book.ApplyLevelUpdateAsk(ask, false);
            } else {
                book.ApplyParticipantUpdateBid(bid, false);
                book.ApplyParticipantUpdateAsk(ask, false);
            }
        }
        EXPECT_TRUE(InPriceOrder(book.BidBook, true)) << Side(book.BidBook).front() << " kind " << kind;
        EXPECT_TRUE(InPriceOrder(book.AskBook, false)) << Side(book.AskBook).front() << " kind " << kind;
        // 162.40 is a tick below the old best ask of 162.41. In kind 0 no ask has that price yet,
        // so the change has to bring in a row; in kind 1 it moves the participant's row there.
        EXPECT_EQ(book.AskBook.GetHead()->Price, 1624000);
    }
    // An order book's entries still stand on their lines.
    CLevelTwoBook orders;
    orders.ApplyOrderBookUpdateBid(Entry(L"ARB", L'A', 100400, 100, L"093000", 4, 0));
    orders.ApplyOrderBookUpdateBid(Entry(L"ARB", L'A', 100500, 100, L"093000", 4, 1));
    EXPECT_EQ(Side(orders.BidBook), (std::vector<std::string>{"ARB 100400 100", "ARB 100500 100"}));
}

} // namespace

namespace {
// A book update as the level 2 window reads it: its price in the decimals
// of the message's price type (9 whole numbers, 12 two places).
CL2BookMsg PricedUpdate(const char* participant, char side, double price, int priceType, const char* time)
{
    // Goes through SetFromBookUpdate and not Entry, because the number of decimals has to come
    // from the price type. A price of 57 with type 9 is stored as 57, and 10.24 with type 12 as
    // 1024.
    CBookUpdateMsg update;
    update.Origin = participant;
    update.Action = 'A';
    update.Side = side;
    update.Price = price;
    update.Size = 100;
    update.Time = time;
    update.DisplayType = 0;
    update.Number = -1;
    update.PriceDisplay = priceType;
    CL2BookMsg msg;
    msg.SetFromBookUpdate(update, true);
    // The level is set to the converted price, as no rounding takes part here.
    msg.LevelPrice = msg.Price;
    return msg;
}
} // namespace

// The stored numbers cannot be compared directly. The asks are stored as 57, 1024 and 105 but
// stand for 57, 10.24 and 10.5, so the row with the smallest number ranks last.
TEST(LevelTwoMixedDecimals, RowsOfDifferentDecimalsRankByTheirPrices)
{
    CLevelTwoBook book;
    book.ApplyLevelUpdateAsk(PricedUpdate("BAB", 'S', 57, 9, "093000"), false);
    book.ApplyLevelUpdateAsk(PricedUpdate("ARB", 'S', 10.24, 12, "093001"), false);
    book.ApplyLevelUpdateAsk(PricedUpdate("CDB", 'S', 10.5, 11, "093002"), false);
    EXPECT_EQ(Side(book.AskBook), (std::vector<std::string>{"ARB 1024 100", "CDB 105 100", "BAB 57 100"}));
    ASSERT_NE(book.BestAskRow(true), nullptr);
    EXPECT_DOUBLE_EQ(book.BestAskRow(true)->PriceValue(), 10.24);

    // On the bid side the largest stored number, 100000, stands for 10.0000 and belongs below
    // 1020, which is 10.20.
    book.ApplyLevelUpdateBid(PricedUpdate("ARB", 'B', 10.2, 12, "093000"), false);
    book.ApplyLevelUpdateBid(PricedUpdate("BAB", 'B', 10, 9, "093001"), false);
    book.ApplyLevelUpdateBid(PricedUpdate("CDB", 'B', 10.0, 14, "093002"), false);
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"ARB 1020 100", "BAB 10 100", "CDB 100000 100"}));

    // 10.20 bid under a 10.24 ask is no crossed book, whatever the raw
    // numbers say; 10 and 10.0000 are one level, the earlier first.
    EXPECT_FALSE(book.FixCrossedBook(true));
    EXPECT_EQ(book.BidBook.GetCount(), 3);
    EXPECT_EQ(book.AskBook.GetCount(), 3);
}

// Each price comes with its number of decimals, so 105 with one and 1050 with two are equal.
// L2EmptyAskPrice ranks above 99999.0000 and, even with 0 decimals, above the number just below
// it. A decimals value of 42 compares like 4.
TEST(LevelTwoMixedDecimals, PriceComparisonIsAnOrderOfPrices)
{
    const struct {
        L2Price a;
        int ad;
        L2Price b;
        int bd;
        int sign;
    } cases[] = {
        {57, 0, 1024, 2, 1},          {1024, 2, 57, 0, -1},       {10, 0, 100000, 4, 0},
        {105, 1, 1050, 2, 0},         {-1, 2, 0, 0, -1},          {L2EmptyAskPrice, 4, 999990000, 4, 1},
        {L2EmptyAskPrice - 1, 4, L2EmptyAskPrice, 0, -1}, {999999999, 9, 1, 0, -1}, {5, 42, 5, 4, 0},
    };
    for (const auto& c : cases) {
        // Only the sign is checked, so callers should not rely on the size of the result.
        const int got = CompareLevelPrices(c.a, c.ad, c.b, c.bd);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << "/" << c.ad << " vs " << c.b << "/" << c.bd;
        // Swapping the arguments must flip the sign and keep 0 at 0, or the place of a row would
        // depend on which one was passed first.
        const int back = CompareLevelPrices(c.b, c.bd, c.a, c.ad);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}
