#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "participant price size" per row of a side, top first.
std::vector<std::string> Side(const CLevelTwoBook::RowList& rows)
{
    std::vector<std::string> out;
    POSITION pos = rows.GetHeadPosition();
    while (pos) {
        const CBidAskRow* row = rows.GetNext(pos);
        CStringA line;
        line.Format("%ls %lld %d", row->Participant.GetString(), static_cast<long long>(row->Price), row->Size);
        out.push_back(line.GetString());
    }
    return out;
}

CL2BookMsg Entry(const wchar_t* participant, wchar_t action, L2Price price, int size, const wchar_t* time = L"093000",
                 int kind = 0, int line = -1)
{
    CL2BookMsg msg;
    msg.ParticipantId = participant;
    msg.Action = action;
    msg.Price = price;
    msg.LevelPrice = price;
    msg.Size = size;
    msg.Time = time;
    msg.BookKind = kind;
    msg.LineIndex = line;
    return msg;
}

class LevelTwoEngine : public ::testing::Test {
protected:
    CLevelTwoBook book;
};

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
        b.SecondSort = c.secondSort;
        b.ApplyLevelUpdateBid(Entry(L"NYB", L'A', 101000, 500, L"093005"), false);
        b.ApplyLevelUpdateBid(Entry(L"ARB", L'A', 100900, 200), false);
        b.ApplyLevelUpdateBid(Entry(L"ARB", L'A', 101000, 100, L"093001"), false);
        EXPECT_EQ(Side(b.BidBook), c.bids) << "SecondSort " << c.secondSort;
        // A delete of one of two rows at one price takes only its own.
        b.ApplyLevelUpdateBid(Entry(L"NYB", L'D', 101000, 0), false);
        EXPECT_EQ(Side(b.BidBook), (std::vector<std::string>{"ARB 101000 100", "ARB 100900 200"}));
        EXPECT_EQ(b.BidMap.GetCount(), 2);
    }
    // Asks ascend; an equal price and time goes behind the row there.
    book.ApplyLevelUpdateAsk(Entry(L"ARB", L'A', 101200, 100), false);
    book.ApplyLevelUpdateAsk(Entry(L"NYB", L'A', 101100, 100), false);
    book.ApplyLevelUpdateAsk(Entry(L"BAB", L'A', 101200, 300), false);
    EXPECT_EQ(Side(book.AskBook),
              (std::vector<std::string>{"NYB 101100 100", "ARB 101200 100", "BAB 101200 300"}));
}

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
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"ARB 101000 300", "BAB 100500 100"}));
}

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
    del.Price = QuoteLevelPrice(10.127);
    book.ApplyLevelUpdateBid(del, false);
    EXPECT_TRUE(book.BidBook.IsEmpty());
    EXPECT_TRUE(book.BidMap.IsEmpty());
}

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
        if (c.rounds) {
            EXPECT_EQ(rounded, c.expected) << c.price << (c.ask ? " ask" : " bid");
        }
    }
    EXPECT_EQ(QuoteLevelPrice(10.126), 101260);
    EXPECT_EQ(QuoteLevelPrice(10.121), 101210);
    EXPECT_EQ(QuoteLevelPrice(12.34), 123400);
}

TEST_F(LevelTwoEngine, ParticipantRowsStayAtSizeZero)
{
    book.ApplyParticipantUpdateBid(Entry(L"GSCO", L'A', 101000, 100), false);
    book.ApplyParticipantUpdateBid(Entry(L"MSCO", L'A', 100900, 100), false);
    book.ApplyParticipantUpdateBid(Entry(L"MSCO", L'C', 101100, 0), false);
    EXPECT_EQ(Side(book.BidBook), (std::vector<std::string>{"MSCO 101100 0", "GSCO 101000 100"}));
    // Neither price nor size: nothing.
    book.ApplyParticipantUpdateBid(Entry(L"GSCO", L'C', -1, -1, L"100000"), false);
    EXPECT_EQ(book.BidBook.GetTail()->Time, L"093000");
    EXPECT_TRUE(book.BidBook.GetHead()->ShowBookPrefix);
    book.ApplyParticipantUpdateAsk(Entry(L"GSCO", L'A', 101200, 100), true);
    EXPECT_FALSE(book.AskBook.GetHead()->ShowBookPrefix) << "entitlement 24 shows no prefix";
}

TEST_F(LevelTwoEngine, OrderBookLines)
{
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
    book.ApplyOrderBookUpdateAsk(line(L'A', 0));
    book.ApplyOrderBookUpdateBid(line(L'X', -1));
    EXPECT_EQ(book.BidBook.GetCount(), 10) << "a line below 0 is ignored";
    book.ApplyOrderBookUpdateBid(line(L'X', 0));
    EXPECT_TRUE(book.BidBook.IsEmpty());
    EXPECT_TRUE(book.AskBook.IsEmpty());
}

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
    book.ReferencePrice = [](bool, double&) { return false; };
    book.ApplyOrderBookUpdateBid(Entry(L"ARB", L'C', 0, 100, L"093000", 4, 0));
    EXPECT_EQ(book.BidBook.GetHead()->Price, 0) << "without a reference price the price stays 0";
}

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
    EXPECT_FALSE(row->KeywordMark);
}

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
    book.IsRealDestination = [](const CString&) { return false; };
    book.RefreshRoutableFlags();
    EXPECT_FALSE(book.BidBook.GetHead()->Routable);
}

TEST_F(LevelTwoEngine, LevelKeysJoinParticipantAndPrice)
{
    EXPECT_STREQ(book.LevelKey(L"ARB", 101000), L"ARB-101000");
    EXPECT_STREQ(book.LevelKey(L"ARB", -5), L"ARB--5");
    EXPECT_STREQ(book.LevelKey(L"X", 0), L"X-0");
}

} // namespace
