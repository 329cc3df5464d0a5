/*
 * Plays smart swipes through the cache: an order is worked by sending one child at a time to the
 * venues of a named list. A swipe sends at once if its quote and books are in; otherwise it waits
 * until ContinueSwipesForSymbol finds them complete or CheckSwipeTimeouts gives up waiting. While
 * a child is out, the end of that child moves the swipe on, until the shares are done, no level
 * fits or ten children in a row go unfilled. Fixture hooks record children, requests and end
 * notices, and the clock moves when a test moves it. The later tests cover releasing books,
 * removal by side and books built from quotes.
 */
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

namespace {

// Holds copies of a child's fields, since the order message is passed to the hook by reference and
// need not outlive the call.
struct Child {
    std::string dest;
    double price;
    int qty;
    char tif;
    std::string tracking;
    std::string batch;
};

// A cache with the swipe hooks recording what a swipe asks for and sends,
// and the swipe list "FAST": ARCA, NSDQ, EDGX (books ARB, ISB, NOB).
class SmartSwipe : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_list.AddTail(L"ARCA");
        m_list.AddTail(L"NSDQ");
        m_list.AddTail(L"EDGX");
        // Gives out a pointer to the fixture's own list, or null for an unknown name.
        Cache.Swipe.List = [this](const CString& name) { return name == L"FAST" ? &m_list : nullptr; };
        // Copies field by field and leaves Tracking out, so the "SmartSwipe" seen on a child does
        // not come from the parent order.
        Cache.FillOrder = [](COrderMsg& to, const COrderMsg& from) {
            to.Acct = from.Acct;
            to.Sym = from.Sym;
            to.Side = from.Side;
            to.Qty = from.Qty;
            to.LmtPrice = from.LmtPrice;
            to.StpPrice = from.StpPrice;
            to.PriceType = from.PriceType;
            to.Tif = from.Tif;
            to.Dest = from.Dest;
            to.ExecBroker = from.ExecBroker;
            to.TempId = from.TempId;
            to.BatchId = from.BatchId;
            to.OrderFlags = from.OrderFlags;
            to.Instrument = from.Instrument;
        };
        Cache.Swipe.SendChild = [this](COrderMsg& child) {
            Children.push_back({child.Dest.GetString(), child.LmtPrice, child.Qty, child.Tif,
                                child.Tracking.GetString(), child.BatchId.GetString()});
            // These three checks sit in the hook and so apply to every child of every test. The
            // flag is the same one that ChildDone reports back by default.
            EXPECT_NE(child.OrderFlags & 0x100000, 0);
            EXPECT_EQ(child.PriceType, 5);
            // In the parent order ExecBroker carries the name of the swipe list, which must not
            // travel on to a venue.
            EXPECT_TRUE(child.ExecBroker.IsEmpty());
        };
        Cache.Swipe.RequestQuotes = [this](CQuoteRqstMsg& request) {
            CStringA line;
            line.Format("L%d %s %s", request.Level, request.Registering ? "reg" : "end",
                        request.Syms.empty() ? "" : request.Syms.front().GetString());
            Requests.push_back(line.GetString());
        };
        Cache.Swipe.RegisterBook = [this](CBookRqstMsg& book) {
            CStringA line;
            line.Format("B %s %s %s %d", book.Object.GetString(), book.Origin.GetString(), book.Sym.GetString(),
                        book.Registering);
            Requests.push_back(line.GetString());
        };
        Cache.Swipe.Ended = [this](int, const CString& text, const CString& detail) {
            Notices.push_back(CStringA(text).GetString() + std::string(" | ") + CStringA(detail).GetString());
        };
        Cache.Swipe.SideText = [](char side) { return CString(side == 'B' ? L"Buy" : L"Sell"); };
        Cache.Swipe.PriceText = [](const COrderMsg& order) {
            CString text;
            text.Format(L"%.2f", order.LmtPrice);
            return text;
        };
        // Returns seconds, and reads the member at each call, so adding to Clock is enough to let
        // time pass.
        Cache.Swipe.Now = [this] { return Clock; };
    }

    void Quote(const char* sym, double bid, double ask)
    {
        CQuoteInfo* quote = nullptr;
        // A known symbol keeps its record and gets new prices. A second SetAt under the same key
        // would replace the stored pointer and leave the old record behind.
        if (!Cache.m_mapQuoteInfo.Lookup(CString(sym), quote)) {
            quote = new CQuoteInfo;
            Cache.m_mapQuoteInfo.SetAt(CString(sym), quote);
        }
        quote->Sym = sym;
        quote->BidPrice = bid;
        quote->AskPrice = ask;
    }
    // A book reply of one source with (side, participant, price) entries.
    void Book(const char* sym, const char* origin, std::vector<std::tuple<char, const char*, double>> levels)
    {
        // A reply without entries still counts as the book of that source having arrived; the
        // tests use this for sources whose content does not matter.
        CBookRplyMsg reply;
        reply.Sym = sym;
        reply.Origin = origin;
        for (const auto& [side, who, price] : levels) {
            auto* item = new CBookItem;
            item->Side = side;
            item->Origin = who;
            item->Price = price;
            item->Size = 100;
            reply.AddBookItem(item);
        }
        Cache.StoreBookReply(reply, true);
    }
    // Every awaited book of an equity swipe on FAST in.
    void AllBooks(const char* sym, std::vector<std::tuple<char, const char*, double>> levels)
    {
        // These four arrive empty. The levels all come in the ARB reply below, whichever
        // participant they name, so the venue is picked by the participant and not by the source.
        for (const char* origin : {"2", "NSDQ", "ISB", "NOB"})
            Book(sym, origin, {});
        Book(sym, "ARB", std::move(levels));
    }
    void Start(const char* sym, char side, int qty, double delta, const char* id = "T1")
    {
        COrderMsg order;
        order.Acct = "ACC1";
        order.Sym = sym;
        order.Side = side;
        order.Qty = qty;
        // For a swipe the limit price field carries the delta, the distance allowed beyond the
        // quote. ExecBroker names the swipe list, and TempId becomes the key under which the swipe
        // is stored.
        order.LmtPrice = delta;
        order.Dest = "SWIPE";
        order.ExecBroker = "FAST";
        order.TempId = id;
        order.SourceThreadId = 77;
        Cache.StartSmartSwipe(order);
    }
    void ChildDone(const char* id, int executed, int leaves = 0, int flags = 0x100000)
    {
        COrderUpdateMsg update;
        // The batch id leads back to the swipe. The executed quantity is that of this child alone,
        // and leaves above 0 mean that the child is still working.
        update.BatchId = id;
        update.CumExecQty = executed;
        update.LvsQty = leaves;
        update.OrderFlags = flags;
        Cache.ApplySwipeChildDone(update);
    }
    bool HasBook(const wchar_t* key) const
    {
        CLevelTwoInfo* book = nullptr;
        return Cache.m_mapLevelTwo.Lookup(key, book);
    }

    CBaseCache Cache;
    CStringList m_list;
    std::int64_t Clock = 1000;
    std::vector<Child> Children;
    std::vector<std::string> Requests;
    std::vector<std::string> Notices;
};

TEST_F(SmartSwipe, AsksForItsDataWaitsForEveryBookThenSendsOneChildToTheFirstListedVenue)
{
    Start("IBM", 'B', 500, 0.05);
    EXPECT_EQ(Requests, (std::vector<std::string>{"L1 reg IBM@*", "L2 reg IBM@2", "B -BOOKARCA- ARB IBM 1",
                                                  "B -BOOKISLD- ISB IBM 1", "B -BOOKNOCI- NOB IBM 1"}));
    EXPECT_TRUE(Children.empty());

    Quote("IBM", 9.98, 10.00);
    // NSDQ (ISB) quotes 10.00 ahead of ARCA in the book, but ARCA is listed first.
    Book("IBM", "ISB", {{'S', "ISB", 10.00}});
    Book("IBM", "ARB", {{'S', "ARB", 10.00}, {'S', "ARB", 10.02}});
    Cache.ContinueSwipesForSymbol(L"IBM");
    EXPECT_TRUE(Children.empty()) << "three of five books";
    for (const char* origin : {"2", "NSDQ", "NOB"})
        Book("IBM", origin, {});
    Cache.ContinueSwipesForSymbol(L"IBM");
    ASSERT_EQ(Children.size(), 1u);
    EXPECT_EQ(Children[0].dest, "ARCA");
    EXPECT_DOUBLE_EQ(Children[0].price, 10.00);
    // The child asks for everything still open, although the level shows just 100 shares.
    EXPECT_EQ(Children[0].qty, 500);
    EXPECT_EQ(Children[0].tif, 'I');
    EXPECT_EQ(Children[0].tracking, "SmartSwipe");
    EXPECT_EQ(Children[0].batch, "T1");
    // The step was taken: the symbol has no swipe waiting on its books.
    CStringList* ids = nullptr;
    EXPECT_FALSE(Cache.m_mapSwipeIdsBySymbol.Lookup(L"IBM", ids));

    // A partial fill lowers Qty and steps on to the next untaken 10.00 level.
    ChildDone("T1", 200, 100);
    // The 200 shares of this update are not counted yet. They count once, with the update that
    // ends the child, which leaves 500 - 200 = 300.
    EXPECT_EQ(Children.size(), 1u) << "leaves above 0: not done";
    ChildDone("T1", 200);
    ASSERT_EQ(Children.size(), 2u);
    EXPECT_EQ(Children[1].dest, "NSDQ");
    EXPECT_EQ(Children[1].qty, 300);
    EXPECT_DOUBLE_EQ(Children[1].price, 10.00);
    // Both 10.00 levels are taken now: 10.02 is next, within the thru price 10.05.
    ChildDone("T1", 0);
    ASSERT_EQ(Children.size(), 3u);
    EXPECT_DOUBLE_EQ(Children[2].price, 10.02);
    // This brings the total to 200 + 0 + 300 = 500, so the swipe ends, gives its notice and leaves
    // the maps.
    ChildDone("T1", 300);
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0], "Smart Swipe has been completed (500 of 500 shares executed) for the following order: | "
                          "Buy 500 IBM Delta: 0.05 SWIPE ACC1");
    EXPECT_TRUE(Cache.m_mapSwipeOrders.IsEmpty());
    EXPECT_FALSE(HasBook(L"IBM")) << "released with the last swipe";
}

TEST_F(SmartSwipe, ThruPriceAndLevelChoice)
{
    struct Case {
        const char* what;
        char side;
        double delta, bid, ask;
        std::vector<std::tuple<char, const char*, double>> levels;
        const char* dest; // null: the swipe ends
        double price;
    };
    // The limit is ask plus delta for a buy and bid minus delta for a sell: 10.00 + 0.05 = 10.05
    // takes the level at 10.05 and refuses 10.06. For the sell at a bid of 20.00 it is 19.90, so
    // 19.89 is refused. In the last row 300000.50 is 3,000,005,000 ten-thousandths, more than the
    // 2,147,483,647 that a signed 32-bit integer can hold.
    const Case cases[] = {
        {"buy within ask + delta", 'B', 0.05, 9.98, 10.00, {{'S', "ARB", 10.05}}, "ARCA", 10.05},
        {"buy beyond the thru price", 'B', 0.05, 9.98, 10.00, {{'S', "ARB", 10.06}}, nullptr, 0},
        {"a sell with no bid uses the book's best bid", 'S', 0.10, 0, 20.50,
         {{'B', "ARB", 20.00}, {'B', "ISB", 19.89}}, "ARCA", 20.00},
        {"a sell takes nothing below bid - delta", 'S', 0.10, 20.00, 20.50, {{'B', "ISB", 19.89}}, nullptr, 0},
        {"a negative delta has no limit", 'B', -1, 9.98, 10.00, {{'S', "NOB", 12.00}}, "EDGX", 12.00},
        {"a venue not in the list is passed over", 'B', 0.05, 9.98, 10.00,
         {{'S', "BAB", 10.00}, {'S', "ISB", 10.01}}, "NSDQ", 10.01},
        {"an ask of 99999 is no ask", 'B', -1, 9.98, 10.00, {{'S', "ARB", 99999}}, nullptr, 0},
        {"prices beyond 32 bits of ten-thousandths", 'B', 1, 299999, 300000.00, {{'S', "ARB", 300000.50}},
         "ARCA", 300000.50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Children.clear();
        Notices.clear();
        Quote("XYZ", c.bid, c.ask);
        // Levels of the previous row would otherwise stay in the book and could be chosen again.
        Cache.ClearLevelTwo();
        // Quote and books are in before the start, so Start itself sends the first child or ends
        // the swipe; no continue call is needed.
        AllBooks("XYZ", c.levels);
        Start("XYZ", c.side, 100, c.delta);
        if (c.dest == nullptr) {
            EXPECT_TRUE(Children.empty());
            EXPECT_EQ(Notices.size(), 1u);
            EXPECT_TRUE(Cache.m_mapSwipeOrders.IsEmpty());
            continue;
        }
        ASSERT_EQ(Children.size(), 1u);
        EXPECT_EQ(Children[0].dest, c.dest);
        EXPECT_DOUBLE_EQ(Children[0].price, c.price);
        // The child is still out, so the swipe has to be dropped before the next row starts
        // another one under the same id.
        Cache.DropAllSwipeOrders();
    }
}

TEST_F(SmartSwipe, TenChildrenInARowWithoutAFillEndItWithTheNote)
{
    Quote("IBM", 9.98, 10.00);
    std::vector<std::tuple<char, const char*, double>> levels;
    // Twelve levels with no price limit, more than the ten children allowed, so the swipe cannot
    // end for want of a level.
    for (int i = 0; i < 12; ++i)
        levels.emplace_back('S', "ARB", 10.00 + i * 0.01);
    AllBooks("IBM", levels);
    Start("IBM", 'B', 500, -1);
    // Stops as soon as the swipe has left the map; the bound of 12 keeps the loop finite if it
    // never does.
    for (int i = 0; i < 12 && !Cache.m_mapSwipeOrders.IsEmpty(); ++i)
        ChildDone("T1", 0);
    EXPECT_EQ(Children.size(), 10u);
    ASSERT_EQ(Notices.size(), 1u);
    // A negative delta, meaning no limit, appears as None in the detail text.
    EXPECT_EQ(Notices[0], "Smart Swipe has been completed (0 of 500 shares executed) for the following order: (Note: "
                          "process stopped due to no executions from last ten orders.) | Buy 500 IBM None SWIPE ACC1");
}

TEST_F(SmartSwipe, AMissingBookWaitsForTheTimerAfterMoreThanASecond)
{
    Quote("IBM", 9.98, 10.00);
    // Two of the five awaited books arrive. The quote and a fitting level are there, yet the swipe
    // must hold back until the wait has run out.
    Book("IBM", "2", {});
    Book("IBM", "ARB", {{'S', "ARB", 10.00}});
    Start("IBM", 'B', 100, 0.05);
    Cache.ContinueSwipesForSymbol(L"IBM");
    EXPECT_TRUE(Children.empty());
    Clock += 1;
    Cache.CheckSwipeTimeouts();
    EXPECT_TRUE(Children.empty()) << "one second is not more than one";
    // The clock is now 1002 against a start at 1000. Two seconds are more than one, so the swipe
    // goes on with the books it has.
    Clock += 1;
    Cache.CheckSwipeTimeouts();
    ASSERT_EQ(Children.size(), 1u);
    Clock += 5;
    Cache.CheckSwipeTimeouts();
    EXPECT_EQ(Children.size(), 1u) << "a child is out: only its end moves the swipe";
}

TEST_F(SmartSwipe, ReleasingABookSendsOneLevelTwoAndOneBookReleasePerSource)
{
    Book("IBM", "2", {});
    Book("IBM", "NSDQ", {});
    Book("IBM", "ARCA", {});
    Cache.ReleaseSymbolBooks(L"IBM", 'E');
    // No swipe was started here, so the list holds nothing but releases. It is sorted because the
    // order of the sources is not part of the check.
    std::sort(Requests.begin(), Requests.end());
    EXPECT_EQ(Requests, (std::vector<std::string>{"B -TOTALVIEW- NSDQ IBM 0", "B ARCA ARCA IBM 0", "L2 end IBM@2"}));
    EXPECT_FALSE(HasBook(L"IBM"));
}

TEST_F(SmartSwipe, RemovalBySideKeepsOtherSidesAndTheirBooks)
{
    Start("IBM", 'S', 100, 0.05, "S1");
    Start("IBM", 'P', 100, 0.05, "P1");
    Start("IBM", 'B', 100, 0.05, "B1");
    Start("MSFT", 'S', 100, 0.05, "M1");
    Book("IBM", "2", {});
    Cache.RemoveSwipeOrdersBySide(L"", ';', L"", 'E');
    EXPECT_EQ(Cache.m_mapSwipeOrders.GetCount(), 4) << "a cancel over every symbol matches only swipes without one";
    EXPECT_TRUE(HasBook(L"IBM"));
    // The code '=' takes both the S and the P swipe of IBM, 4 - 2 = 2. The B swipe and the one on
    // MSFT stay.
    Cache.RemoveSwipeOrdersBySide(L"IBM", '=', L"", 'E');
    EXPECT_EQ(Cache.m_mapSwipeOrders.GetCount(), 2);
    CSwipeOrder* left = nullptr;
    EXPECT_TRUE(Cache.m_mapSwipeOrders.Lookup(L"B1", left));
    EXPECT_TRUE(Cache.m_mapSwipeOrders.Lookup(L"M1", left));
    EXPECT_TRUE(HasBook(L"IBM")) << "the buy still uses it";
    CStringList* ids = nullptr;
    ASSERT_TRUE(Cache.m_mapSwipeIdsBySymbol.Lookup(L"IBM", ids));
    // The symbol's list of waiting ids must shrink together with the swipes; B1 alone is left in
    // it.
    EXPECT_EQ(ids->GetCount(), 1);

    // Does nothing while a swipe still needs the books, so it may be called at any time.
    Cache.ReleaseUnusedBooks(L"IBM", 'E');
    EXPECT_TRUE(HasBook(L"IBM"));
    Cache.RemoveSwipeOrdersBySide(L"IBM", ';', L"OTHER", 'E');
    EXPECT_EQ(Cache.m_mapSwipeOrders.GetCount(), 2) << "another account's group cancel";
    // Now side and account both match. The last swipe on IBM goes, and the symbol's book and id
    // list go with it.
    Cache.RemoveSwipeOrdersBySide(L"IBM", '<', L"ACC1", 'E');
    EXPECT_FALSE(HasBook(L"IBM"));
    EXPECT_FALSE(Cache.m_mapSwipeIdsBySymbol.Lookup(L"IBM", ids));

    Cache.DropAllSwipeOrders();
    EXPECT_TRUE(Cache.m_mapSwipeOrders.IsEmpty());
    EXPECT_TRUE(Cache.m_mapSwipeIdsBySymbol.IsEmpty());
}

TEST_F(SmartSwipe, ALevelTwoQuoteReplyFillsTheBookUnderSourceTwo)
{
    // The participant in the book is the name this hook gives for the source letter, not the
    // letter itself.
    Cache.ExchangeName = [](char code, char) { return CString(code == 'P' ? L"ARCA" : L"NSDQ"); };
    CQuoteRplyMsg reply;
    reply.Level = 2;
    for (char source : {'P', 'Q'}) {
        auto* item = new CQuoteItem;
        item->Sym = "IBM";
        item->QuoteSource = source;
        // The two bids differ so that the check of the head shows the order of the list: the best
        // bid, 9.99, comes first.
        item->BidPrice = source == 'P' ? 9.99 : 9.98;
        item->AskPrice = 10.01;
        item->BidSize = item->AskSize = 100;
        reply.AddQuoteItem(item);
    }
    Cache.StoreQuoteReplyBook(reply);
    CLevelTwoInfo* book = nullptr;
    ASSERT_TRUE(Cache.m_mapLevelTwo.Lookup(L"IBM", book));
    CString unused;
    // Both quotes count as the one source "2", whatever exchange they come from; this is the
    // source a waiting swipe looks for.
    EXPECT_TRUE(book->Sources.Lookup(L"2", unused));
    EXPECT_EQ(book->Bids.GetCount(), 2);
    EXPECT_EQ(book->Bids.GetHead()->ParticipantId, L"ARCA");
    // Book prices are whole ten-thousandths: 9.99 * 10000 = 99900.
    EXPECT_EQ(book->Bids.GetHead()->Price, 99900);
}

} // namespace
