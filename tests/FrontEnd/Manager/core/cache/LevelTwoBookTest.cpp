/*
 * Exercises the level-two book cache from incoming message to display line. Book and quote
 * messages are converted into their cached form, and rows gather sizes per price. In the fixture
 * tests, rows go by hand into a side's list, a colouring pass runs, and the results are read back
 * through the bound lines or the merged levels. That pass binds lines to rows, so lines and rows
 * are set up before it and checked after it. Spare rows, level entries and lines live on in the
 * shared book between passes, which is why several tests run a second pass to catch stale values.
 */
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"

#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(BidAskRow, DefaultsCopiesAndLevels)
{
    CBidAskRow row;
    EXPECT_EQ(row.BookKind, -1);
    EXPECT_EQ(row.LineIndex, -1);
    EXPECT_EQ(row.Decimals, 4);
    EXPECT_TRUE(row.Visible);
    EXPECT_EQ(row.BackColor, RGB(24, 24, 24));
    EXPECT_EQ(row.TextColor, RGB(230, 230, 230));

    // Two adds at different prices make two entries in the map, and Size is their sum: 300 + 200 =
    // 500.
    CL2BookMsg msg;
    msg.Action = L'A';
    msg.Price = 123400;
    msg.Size = 300;
    msg.Time = L"093000";
    row.ApplyBookMsg(msg);
    msg.Price = 123450;
    msg.Size = 200;
    row.ApplyBookMsg(msg);
    EXPECT_EQ(row.Levels.GetCount(), 2);
    EXPECT_EQ(row.Size, 500);
    // The message still carries price 123450, so storing its size over the 200 there would give
    // 309. The odd size of 9 makes such a slip show.
    msg.Action = L'U';
    msg.Size = 9;
    msg.Time = L"093001";
    row.ApplyBookMsg(msg);
    EXPECT_EQ(row.Size, 500) << "'U' changes only the time";
    EXPECT_EQ(row.Time, L"093001");

    CBidAskRow copy(row);
    // Writing to the map directly leaves Size behind, so SumLevels has to run before it is read:
    // 300 + 200 + 1 = 501.
    copy.Levels.SetAt(999, 1);
    copy.SumLevels();
    EXPECT_EQ(row.Levels.GetCount(), 2) << "the copy has its own map";
    EXPECT_EQ(copy.Size, 501);
    // Assignment has to replace the target's map, not add to it: the entry at 999 must go, leaving
    // two.
    copy = row;
    EXPECT_EQ(copy.Levels.GetCount(), 2);
    // A delete takes out the whole entry at its price. The message's size is still 9 and plays no
    // part: 500 - 300 = 200, not 491.
    msg.Action = L'D';
    msg.Price = 123400;
    copy.ApplyBookMsg(msg);
    EXPECT_EQ(copy.Size, 200);

    // Sizes summed past 32 bits stay at the largest.
    CBidAskRow big;
    // The true sum is 4294967294, which an int can't hold; without the limit it could come out as
    // a negative size.
    big.Levels.SetAt(1, INT_MAX);
    big.Levels.SetAt(2, INT_MAX);
    big.SumLevels();
    EXPECT_EQ(big.Size, INT_MAX);

    // The 30-character caches cut a longer text.
    const std::wstring longText(200, L'9');
    // The cache is read back as a null-terminated string, so the cut text must still end in a
    // terminator after its 30 characters.
    CBidAskRow::SetCacheText(row.PriceText, longText.c_str());
    EXPECT_EQ(std::wstring(row.PriceText), std::wstring(30, L'9'));
}

TEST(L2BookMsg, FillsFromABookUpdate)
{
    // Prices are held as whole numbers scaled by the decimals, and the display type sets the
    // decimals: 12.34 at 4 decimals is 123400, 57.0 at 0 is 57, and 5000000.0 at 9 is
    // 5000000000000000, which needs a 64-bit price. The book is the text between '@' and the dash,
    // or up to the end when there is no dash.
    struct Case {
        const char* what;
        double price;
        int priceType;
        const char* object;
        L2Price wantPrice;
        int wantDecimals;
        std::wstring wantBook;
    };
    const std::string longBook(200, 'B');
    const Case cases[] = {
        {"default type, 12.34", 12.34, 14, "ABC@ARCA-0", 123400, 4, L"ARCA"},
        {"0.0001", 0.0001, 14, "ABC@ARCA-1", 1, 4, L"ARCA"},
        {"type 9, 57.0", 57.0, 9, "ABC@NSDQ-4", 57, 0, L"NSDQ"},
        {"no '@': no book", 1.0, 14, "ABCARCA-0", 10000, 4, L""},
        {"no number after the book", 1.0, 14, "ABC@ARCA", 10000, 4, L"ARCA"},
        {"a price far beyond 32 bits", 5000000.0, 19, "X@B-0", 5000000000000000LL, 9, L"B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBookUpdateMsg update;
        update.Price = c.price;
        update.PriceDisplay = c.priceType;
        update.Object = c.object;
        // The origin becomes the participant. It differs from the book names in the table, so
        // mixing up the two fields would fail.
        update.Origin = "ZZZZ";
        update.Action = 'A';
        update.Size = 100;
        update.DisplayType = 1;
        update.Number = -1;
        update.Time = "093000";
        CL2BookMsg msg;
        // A leftover from earlier use: filling the message must set the level price back to 0.
        msg.LevelPrice = 77;
        msg.SetFromBookUpdate(update, true);
        EXPECT_EQ(msg.Price, c.wantPrice);
        EXPECT_EQ(msg.Decimals, c.wantDecimals);
        EXPECT_EQ(std::wstring(msg.BookName), c.wantBook);
        EXPECT_EQ(msg.LevelPrice, 0);
        EXPECT_EQ(msg.Action, L'A');
        EXPECT_EQ(msg.BookKind, 1);
        EXPECT_EQ(msg.ParticipantId, L"ZZZZ");
    }
    // A 200-character book is cut at 51.
    CBookUpdateMsg update;
    // The joined string is destroyed at the end of this statement, so Object has to hold its own
    // copy of the text for the call below.
    update.Object = ("S@" + longBook + "-0").c_str();
    CL2BookMsg msg;
    msg.SetFromBookUpdate(update, true);
    EXPECT_EQ(std::wstring(msg.BookName), std::wstring(51, L'B'));
    // Without the flag the caller's decimals stay.
    update.Price = 1.5;
    // With 2 decimals, 1.5 becomes 150; at the 4 decimals of the table's default type it would be
    // 15000.
    msg.Decimals = 2;
    msg.SetFromBookUpdate(update, false);
    EXPECT_EQ(msg.Price, 150);
}

TEST(L2QuoteMsg, FillsFromAQuote)
{
    // The sizes, condition and time are carried over, a size of -1 included, but the bid price of
    // 10.5 is not: both prices stay 0. The validity byte keeps its low six bits, so 0xFF becomes
    // 0x3F.
    CQuoteMsg quote;
    quote.BidPrice = 10.5;
    quote.BidSize = 300;
    quote.AskSize = -1;
    quote.TradeCondition = 53;
    quote.UpdateTime = "101010";
    quote.Valid1 = 0xFF;
    CL2QuoteMsg msg;
    msg.SetFromQuote(quote);
    EXPECT_EQ(msg.BidPrice, 0);
    EXPECT_EQ(msg.AskPrice, 0);
    EXPECT_EQ(msg.BidSize, 300);
    EXPECT_EQ(msg.AskSize, -1);
    EXPECT_EQ(msg.ConditionCode, 53);
    EXPECT_EQ(msg.Time, L"101010");
    EXPECT_EQ(msg.PriceFlags, 0x3F);
}

// A book of rows given by price, size and participant.
class LevelTwoBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base values encode the level index, so a background of 103 means level 3 and a text
        // colour of 203 the same level.
        for (int i = 0; i < 6; ++i) {
            book.LevelBackColors[i] = 100 + i;
            book.LevelTextColors[i] = 200 + i;
        }
    }

    // Appends at the tail without sorting, so a test adds its rows in the order the book should
    // hold them, best price first. The row comes from the book's spares and belongs to the side's
    // list from then on. The pointer is returned so that a test can set further fields.
    CBidAskRow* Add(CLevelTwoBook::RowList& side, L2Price price, int size, const wchar_t* who = L"ARCA")
    {
        CBidAskRow* row = book.TakeSpareRow();
        row->Price = price;
        row->Size = size;
        row->Participant = who;
        side.AddTail(row);
        return row;
    }
    void Lines(int count)
    {
        for (int i = 0; i < count; ++i) {
            book.AddBidLine();
            book.AddAskLine();
        }
    }
    // The level index (0-5) each bound line shows, by its background.
    static std::vector<int> Colours(const CLevelTwoBook::LineList& lines)
    {
        std::vector<int> out;
        for (POSITION pos = lines.GetHeadPosition(); pos;) {
            const CL2Row* line = lines.GetNext(pos);
            // A line with no row gives -1. The cast comes before the subtraction because COLORREF
            // is unsigned and a background below 100 would wrap.
            out.push_back(line->Row ? static_cast<int>(line->Row->BackColor) - 100 : -1);
        }
        return out;
    }

    // GoogleTest builds a new fixture for each test, so a test starts with its own book. Cases
    // looped inside one test share it and have to clear what they don't want to keep.
    CLevelTwoBook book;
};

TEST_F(LevelTwoBook, FourteenPricesTakeTheColoursTwiceThenTheLast)
{
    // Two more lines than rows, so the last two must stay unbound. Prices 1 to 12 run through the
    // six colours twice, and prices 13 and 14 both keep the last one, index 5.
    Lines(16);
    for (int i = 0; i < 14; ++i) {
        Add(book.BidBook, 1000000 - i * 100, 100);
        Add(book.AskBook, 1000000 + i * 100, 100);
    }
    book.ColourBidLevels(false, false);
    book.ColourAskLevels(false, false);
    const std::vector<int> want = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 5, 5, -1, -1};
    EXPECT_EQ(Colours(book.BidRows), want);
    EXPECT_EQ(Colours(book.AskRows), want);
    EXPECT_EQ(book.BidRows.GetHead()->Row->TextColor, 200u);
}

TEST_F(LevelTwoBook, OnePriceOneColourAndZeroKeepsTheOneAbove)
{
    // The colour moves on when a non-zero price differs from the last non-zero one. The leading
    // zero does not use up a colour: 500000 still opens at index 0, and 400000 is the first to
    // step to 1.
    Lines(6);
    Add(book.BidBook, 0, 100);      // first row, no level yet: colour 1
    Add(book.BidBook, 500000, 100);
    Add(book.BidBook, 500000, 200); // same price, same colour
    Add(book.BidBook, 0, 100);      // zero keeps the colour above
    Add(book.BidBook, 400000, 100);
    book.ColourBidLevels(false, false);
    EXPECT_EQ(Colours(book.BidRows), (std::vector<int>{0, 0, 0, 0, 1, -1}));
}

TEST_F(LevelTwoBook, AHiddenRowIsSkippedOnce)
{
    Lines(3);
    Add(book.BidBook, 500000, 100, L"A");
    CBidAskRow* hidden = Add(book.BidBook, 490000, 100, L"B");
    Add(book.BidBook, 480000, 100, L"C");
    hidden->Visible = false;
    book.ColourBidLevels(false, false);
    EXPECT_EQ(book.BidRows.GetAt(book.BidRows.FindIndex(1))->Row->Participant, L"C");
    EXPECT_TRUE(hidden->Visible);
    book.ColourBidLevels(false, false);
    EXPECT_EQ(book.BidRows.GetAt(book.BidRows.FindIndex(1))->Row, hidden);
}

TEST_F(LevelTwoBook, AggregationMergesOnePrice)
{
    struct Case {
        const char* what;
        bool brazilian;
        const wchar_t* maker;
    };
    for (const Case c : {Case{"US", false, L""}, Case{"Brazilian", true, L"BVMF"}}) {
        SCOPED_TRACE(c.what);
        // Clearing with true drops the lines as well, so they have to be added again for each
        // case.
        book.ClearBook(true);
        Lines(4);
        book.Aggregate = true;
        Add(book.BidBook, 500000, 100, L"ARCA")->Time = L"093000";
        Add(book.BidBook, 500000, 250, L"NSDQ")->Time = L"093005";
        CBidAskRow* own = Add(book.BidBook, 500000, 10, L"ACC");
        own->OwnOrder = true;
        Add(book.BidBook, 0, 999, L"ZERO");
        Add(book.BidBook, 490000, 50, L"EDGX");
        // Five rows give three entries: the two market rows merge into 100 + 250 = 350, the own
        // order at the same price stays separate, and 490000 is its own level. The zero-priced row
        // is left out, so its 999 appears nowhere.
        book.ColourBidLevels(c.brazilian, false);
        ASSERT_EQ(book.BidLevels.GetCount(), 3);
        const CBidAskRow* merged = book.BidLevels.GetHead();
        EXPECT_EQ(merged->Size, 350);
        EXPECT_EQ(merged->Participant, c.maker);
        EXPECT_EQ(merged->Time, L"093005");
        EXPECT_TRUE(book.BidLevels.GetAt(book.BidLevels.FindIndex(1))->OwnOrder);
        // While aggregating, the lines point at the merged entries and not at the rows in the
        // book.
        EXPECT_EQ(book.BidRows.GetHead()->Row, merged);
        // A shorter book next time returns the unused entries to the spares.
        while (book.BidBook.GetCount() > 1)
            book.SpareRows.AddTail(book.BidBook.RemoveTail());
        // Counted after the book rows have been handed back, so the difference is due to the pass
        // alone: of three level entries one is reused and two become spares.
        const INT_PTR spares = book.SpareRows.GetCount();
        book.ColourBidLevels(c.brazilian, false);
        EXPECT_EQ(book.BidLevels.GetCount(), 1);
        EXPECT_EQ(book.SpareRows.GetCount(), spares + 2);
    }
}

// The merge stops one entry past the lines, but not inside a level: a row
// of the level it is on is still summed, after an own order's copy too.
TEST_F(LevelTwoBook, AggregationStopsOneEntryPastTheLinesAfterAWholeLevel)
{
    Lines(2);
    book.Aggregate = true;
    for (int level = 0; level < 5; ++level) {
        Add(book.BidBook, 500000 - level * 100, 10 + level);
        Add(book.BidBook, 500000 - level * 100, 20 + level);
        if (level == 1)
            Add(book.BidBook, 500000 - level * 100, 7)->OwnOrder = true;
        Add(book.BidBook, 500000 - level * 100, 30 + level);
    }
    // Two lines allow three entries. Level 0 sums to 10 + 20 + 30 = 60. Level 1 sums to 11 + 21 +
    // 31 = 63, with the 31 arriving after the own order's entry of 7 has already filled the third
    // place. Stopping right at that entry would give 32 instead of 63.
    book.ColourBidLevels(false, false);
    std::vector<int> sizes;
    for (POSITION pos = book.BidLevels.GetHeadPosition(); pos;)
        sizes.push_back(book.BidLevels.GetNext(pos)->Size);
    EXPECT_EQ(sizes, (std::vector<int>{60, 63, 7}));
}

// A level entry reused from an own order's whole copy drops the copy's
// participant and broker name (and the Brazilian one takes "BVMF").
TEST_F(LevelTwoBook, AReusedEntryDropsTheOwnOrdersNames)
{
    for (const bool brazilian : {false, true}) {
        SCOPED_TRACE(brazilian ? "Brazilian" : "US");
        book.ClearBook(true);
        Lines(3);
        book.Aggregate = true;
        // The own order has the better price, so its whole copy becomes the first level entry, the
        // one at the head of the list for the next pass.
        CBidAskRow* own = Add(book.BidBook, 500100, 5, L"ACC");
        own->OwnOrder = true;
        own->BrokerName = L"Own Broker";
        Add(book.BidBook, 500000, 100, L"ARCA")->BrokerName = L"Arca Broker";
        book.ColourBidLevels(brazilian, false);
        ASSERT_EQ(book.BidLevels.GetCount(), 2);
        EXPECT_EQ(book.BidLevels.GetHead()->BrokerName, L"Own Broker");
        // The view names the merged level's broker between refreshes.
        book.BidLevels.GetTail()->BrokerName = L"Looked Up";

        // Both level entries now hold a broker name from before, "Own Broker" or "Looked Up", so
        // whichever is reused, the empty name below shows that it was reset. The "Arca Broker" of
        // the source row must not reach the merged level either.
        book.SpareRows.AddTail(book.BidBook.RemoveHead());
        book.ColourBidLevels(brazilian, false);
        ASSERT_EQ(book.BidLevels.GetCount(), 1);
        const CBidAskRow* level = book.BidLevels.GetHead();
        EXPECT_FALSE(level->OwnOrder);
        EXPECT_EQ(level->Participant, brazilian ? L"BVMF" : L"");
        EXPECT_EQ(level->BrokerName, L"");
        EXPECT_EQ(level->Size, 100);
    }
}

// A merged level shows the latest time of its rows: six-digit times by
// their numbers, other texts in their ordinal order, as before.
TEST_F(LevelTwoBook, AMergedLevelTakesTheLatestTimeOfItsRows)
{
    struct Case {
        std::vector<const wchar_t*> times;
        const wchar_t* latest;
    };
    // Where a text is not six digits, character order decides: "93000" beats "093000" because '9'
    // is above '0', and "09:30" beats it because ':' is above '3'. An empty text loses to a time.
    // There is no wrap at midnight, so "235959" stays later than "000000".
    const Case cases[] = {
        {{L"093000", L"093005", L"092959"}, L"093005"},
        {{L"093005", L"093000"}, L"093005"},
        {{L"093000", L"93000"}, L"93000"},
        {{L"", L"093000"}, L"093000"},
        {{L"09:30", L"093000"}, L"09:30"},
        {{L"235959", L"000000"}, L"235959"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << CStringA(c.times[0]).GetString());
        book.ClearBook(true);
        Lines(2);
        book.Aggregate = true;
        for (const wchar_t* time : c.times)
            Add(book.BidBook, 500000, 100)->Time = time;
        book.ColourBidLevels(false, false);
        ASSERT_EQ(book.BidLevels.GetCount(), 1);
        EXPECT_EQ(book.BidLevels.GetHead()->Time, c.latest);
    }
    // The level entry is reused: a later first row's time replaces its own.
    book.BidBook.GetHead()->Time = L"235959";
    book.ColourBidLevels(false, false);
    EXPECT_EQ(book.BidLevels.GetHead()->Time, L"235959");
}

TEST(BookTime, KeepsTheNumberOfASixDigitTime)
{
    // A time has a number when its text is exactly six digits, and -1 otherwise. The leading zero
    // is lost in the number: "093001" gives 93001.
    CBookTime time;
    EXPECT_EQ(time.Number(), -1);
    time = L"093001";
    EXPECT_EQ(time.Number(), 93001);
    time = CStringA("235959");
    EXPECT_EQ(time.Number(), 235959);
    // The object still holds a valid time before the first of these, so assigning must drop the
    // old number. " 93001" has six characters, but its leading space is not a digit; a lenient
    // parser would accept it.
    for (const wchar_t* other : {L"93001", L"0930011", L"09300a", L" 93001", L""}) {
        time = other;
        EXPECT_EQ(time.Number(), -1) << CStringA(other).GetString();
    }
    time = L"101010";
    CBookTime copy = time;
    EXPECT_EQ(copy.Number(), 101010);
    copy.Empty();
    EXPECT_EQ(copy.Number(), -1);
    EXPECT_TRUE(copy.IsEmpty());
}

TEST_F(LevelTwoBook, FullBrazilGrowsTheLinesToTheBook)
{
    Lines(50);
    for (int i = 0; i < 1000; ++i)
        Add(book.AskBook, 100000 + i, 100);
    // Without the full-book flag the 50 lines are the limit, and the other 950 rows get no line.
    book.ColourAskLevels(false, false);
    EXPECT_EQ(book.AskRows.GetCount(), 50);
    EXPECT_NE(book.AskRows.GetTail()->Row, nullptr);
    INT_PTR grown = 0;
    // The book asks for the missing lines, and the callback has to add them itself before it
    // returns. Counts are added up, so the check is on the total: 1000 rows - 50 lines = 950.
    book.GrowLines = [&](bool bid, INT_PTR count) {
        EXPECT_FALSE(bid);
        grown += count;
        for (INT_PTR i = 0; i < count; ++i)
            book.AddAskLine();
    };
    book.ColourAskLevels(false, true);
    EXPECT_EQ(grown, 950);
    EXPECT_EQ(book.AskRows.GetCount(), 1000);
    EXPECT_EQ(book.AskRows.GetTail()->Row, book.AskBook.GetTail());
}

TEST_F(LevelTwoBook, LondonZeroBidTopsItsLevels)
{
    Lines(2);
    // With the mark, the zero-priced "LSE" bid is a level of its own and takes index 0, pushing
    // 500000 to index 1. Without it, a leading zero shares index 0 with the first real price.
    book.LondonTop = true;
    Add(book.BidBook, 0, 100, L"LSE");
    Add(book.BidBook, 500000, 100, L"ARCA");
    book.ColourBidLevels(false, false);
    EXPECT_EQ(Colours(book.BidRows), (std::vector<int>{0, 1}));
}

// Merged, the zero-priced "LSE" rows make the top level of the bids while
// the London market is marked, and are left out otherwise: without the
// mark, on the ask side, and for another maker at zero.
TEST_F(LevelTwoBook, AggregationKeysLondonZeroBidsAtTheTop)
{
    struct Case {
        const char* what;
        bool bid;
        bool londonTop;
        const wchar_t* maker;
        std::vector<int> sizes; // of the merged entries, best first
    };
    // In the first case the two zero rows merge into 10 + 20 = 30 ahead of the 100. In the others
    // they vanish, and the 100 at 500000 is the one entry left.
    const Case cases[] = {
        {"London bids", true, true, L"LSE", {30, 100}},
        {"bids without the mark", true, false, L"LSE", {100}},
        {"asks", false, true, L"LSE", {100}},
        {"another maker", true, true, L"ARCA", {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        book.ClearBook(true);
        Lines(3);
        book.Aggregate = true;
        book.LondonTop = c.londonTop;
        CLevelTwoBook::RowList& side = c.bid ? book.BidBook : book.AskBook;
        Add(side, 0, 10, c.maker);
        Add(side, 0, 20, c.maker);
        Add(side, 500000, 100);
        c.bid ? book.ColourBidLevels(false, false) : book.ColourAskLevels(false, false);
        const CLevelTwoBook::RowList& levels = c.bid ? book.BidLevels : book.AskLevels;
        std::vector<int> sizes;
        for (POSITION pos = levels.GetHeadPosition(); pos;)
            sizes.push_back(levels.GetNext(pos)->Size);
        EXPECT_EQ(sizes, c.sizes);
    }
}

// A merged level's size is its rows' sum, held at the ends of 32 bits at
// every step, as the rows come; a reused entry starts from its first row.
TEST_F(LevelTwoBook, AMergedLevelsSizeStaysWithin32Bits)
{
    struct Case {
        const char* what;
        std::vector<int> sizes;
        int merged;
    };
    // The third case tells a limit at every step from one applied at the end: INT_MAX + 10 is held
    // at INT_MAX, then -10 gives INT_MAX - 10. Adding in 64 bits and limiting once would give
    // INT_MAX.
    const Case cases[] = {
        {"up to the largest", {INT_MAX - 5, 5}, INT_MAX},
        {"past the largest", {INT_MAX, 1, 1}, INT_MAX},
        {"held, then taken from", {INT_MAX, 10, -10}, INT_MAX - 10},
        {"past the smallest", {INT_MIN, -1}, INT_MIN},
    };
    Lines(2);
    book.Aggregate = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The book rows are returned by hand instead of calling ClearBook, so the level entries of
        // the previous case survive and get reused. A size left in them would spoil the next sum.
        while (!book.BidBook.IsEmpty())
            book.SpareRows.AddTail(book.BidBook.RemoveHead());
        for (const int size : c.sizes)
            Add(book.BidBook, 500000, size);
        // A second level shows that neither the held size nor an old one runs over into the next
        // entry.
        Add(book.BidBook, 490000, 7);
        book.ColourBidLevels(false, false);
        ASSERT_EQ(book.BidLevels.GetCount(), 2);
        EXPECT_EQ(book.BidLevels.GetHead()->Size, c.merged);
        EXPECT_EQ(book.BidLevels.GetTail()->Size, 7);
    }
}

TEST_F(LevelTwoBook, ClearBookDeletesRowsAndDropsMarks)
{
    Lines(2);
    CBidAskRow* row = Add(book.BidBook, 100, 1);
    book.BidMap.SetAt(L"ARCA", row);
    book.KeywordBookRow = row;
    book.KeywordHotKeyRow = 11001;
    // Binds the row to the first line, so that the null pointer checked below is the work of
    // ClearBook. The local row pointer is not used after the clear.
    book.ColourBidLevels(false, false);
    book.ClearBook(false);
    EXPECT_EQ(book.BidRows.GetCount(), 2);
    EXPECT_EQ(book.BidRows.GetHead()->Row, nullptr) << "lines kept, pointing at nothing";
    EXPECT_TRUE(book.BidBook.IsEmpty());
    EXPECT_TRUE(book.BidMap.IsEmpty());
    EXPECT_EQ(book.KeywordBookRow, nullptr);
    EXPECT_EQ(book.KeywordHotKeyRow, 0);
    book.ClearBook(true);
    EXPECT_TRUE(book.BidRows.IsEmpty());
}

TEST_F(LevelTwoBook, RemoveRowKeyTakesTheRowsEntry)
{
    CBidAskRow* a = Add(book.AskBook, 1, 1);
    CBidAskRow* b = Add(book.AskBook, 2, 1);
    book.AskMap.SetAt(L"A", a);
    book.AskMap.SetAt(L"B", b);
    // The entry is found by the row it points to, not by its key, and the result tells whether
    // there was one. A second call for the same row therefore returns false, and "A" stays in the
    // map.
    EXPECT_TRUE(CLevelTwoBook::RemoveRowKey(b, book.AskMap));
    EXPECT_FALSE(CLevelTwoBook::RemoveRowKey(b, book.AskMap));
    EXPECT_EQ(book.AskMap.GetCount(), 1);
}

TEST(LevelTwoTheme, ThemesFlipAndNeon)
{
    COLORREF custom[6] = {1, 2, 3, 4, 5, 6};
    COLORREF sets[9][7];
    // Each value names its place: 2006 is set 1, column 6. The expected colours can so be read as
    // theme 1 using set 0, theme 2 set 2, theme 4 set 1 and theme 10 set 4. Columns 0 to 5 are the
    // level backgrounds and column 6 is the shared text colour.
    for (int s = 0; s < 9; ++s)
        for (int i = 0; i < 7; ++i)
            sets[s][i] = 1000 * (s + 1) + i;
    struct Case {
        const char* what;
        int theme;
        bool flip;
        COLORREF back0, text0, ecnBack;
    };
    // A theme number outside the known ones, such as 12 or -1, falls back to soft. The custom
    // theme takes its backgrounds from the first array and its text from the separate argument,
    // 77.
    const Case cases[] = {
        {"custom", 0, false, 1, 77, 0},
        {"classic", 1, false, 1000, 1006, 0},
        {"dark sets the ECN pair", 2, false, 3000, 3006, 0xB4B4B4},
        {"neon ignores the stored sets", 3, false, 0x003030, 0x00FFFF, 0xB4B4B4},
        {"soft", 4, false, 2000, 2006, 0},
        {"storm", 10, false, 5000, 5006, 0},
        {"12 is soft", 12, false, 2000, 2006, 0},
        {"-1 is soft", -1, false, 2000, 2006, 0},
        {"flip in soft", 4, true, 2006, 2000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CLevelColours colours = ThemeColours(c.theme, custom, 77, sets, c.flip);
        EXPECT_EQ(colours.LevelBackColors[0], c.back0);
        EXPECT_EQ(colours.LevelTextColors[0], c.text0);
        EXPECT_EQ(colours.EcnHiliteBack, c.ecnBack);
    }
    // Flipping swaps the roles: the one text colour, 2006, becomes the background of all six
    // levels, and the six backgrounds 2000 to 2005 become their text colours.
    const CLevelColours flipped = ThemeColours(4, custom, 0, sets, true);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(flipped.LevelBackColors[i], 2006u);
        EXPECT_EQ(flipped.LevelTextColors[i], static_cast<COLORREF>(2000 + i));
    }
}

} // namespace
