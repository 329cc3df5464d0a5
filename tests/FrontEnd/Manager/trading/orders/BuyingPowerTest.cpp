// The buying power, margin and futures exposure checks: the netting of
// orders against the position they close, the totals against the limits,
// the limit dialog's wording and its owner, and one buying power account
// through the order check.
#include "FrontEnd/Manager/trading/orders/BuyingPower.h"

#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>
#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

namespace {

// NetOrderAgainstPosition works in place on two values: the signed quantity, which comes back as
// the part that opens something new, and RemainingPos, which moves toward zero by the part that
// closes. For a long 300 and a sell of 500, -500 goes in, 300 of it closes, and -200 and a
// remaining 0 come out.
TEST(NetOrderAgainstPosition, CountsOnlyThePartBeyondThePositionItCloses)
{
    struct Case {
        const char* what;
        int remaining;
        bool buy;
        int qty;
        int counted;
        int remainingAfter;
    };
    const Case cases[] = {
        {"long 300, sell 200: closes only", 300, false, 200, 0, 100},
        {"long 300, sell 500: 200 opens short", 300, false, 500, -200, 0},
        {"long 300, sell 300: closes exactly", 300, false, 300, 0, 0},
        {"long 300, buy 100 adds in full", 300, true, 100, 100, 300},
        {"short 300, buy 200: closes only", -300, true, 200, 0, -100},
        {"short 300, buy 500: 200 opens long", -300, true, 500, 200, 0},
        {"short 300, sell 100 adds in full", -300, false, 100, -100, -300},
        {"flat, a sell counts in full", 0, false, 100, -100, 0},
        {"flat, a buy counts in full", 0, true, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BPINFO entry;
        entry.RemainingPos = c.remaining;
        // The quantity to be counted carries the side in its sign, plus for a buy and minus for a
        // sell, while the third argument stays unsigned. The two must agree with the buy flag.
        int counted = c.buy ? c.qty : -c.qty;
        NetOrderAgainstPosition(entry, counted, c.qty, c.buy);
        EXPECT_EQ(counted, c.counted);
        EXPECT_EQ(entry.RemainingPos, c.remainingAfter);
    }

    // Orders are netted in turn: the first ones close the position.
    BPINFO entry;
    entry.RemainingPos = 300;
    int first = -200;
    NetOrderAgainstPosition(entry, first, 200, false);
    // The first sell has left 100 of the 300. The second closes that 100 and keeps -100, which
    // works only because both calls share the same entry.
    int second = -200;
    NetOrderAgainstPosition(entry, second, 200, false);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, -100);
    EXPECT_EQ(entry.RemainingPos, 0);
}

// An account "BP1" with its risk item, an order to buy 100 IBM at 50, and
// the limit dialog recorded.
class BuyingPower : public COrderDeskTest {
protected:
    // One recorded call of the limit dialog, so that a test can check the figures and the wording
    // without a box on the screen.
    struct ShownLimit {
        double used = 0;
        double limit = 0;
        CGlobal::ExposureLimitWording wording;
    };

    // The base SetUp has to run first, as it provides Global. Derived fixtures call this one first
    // in turn, because they change the account and the order filled in here.
    void SetUp() override
    {
        COrderDeskTest::SetUp();
        Account = &AddTestAccount(*Global, "BP1");
        Item = new CItemInfo;
        Item->Acct = L"BP1";
        Item->Account = Account;
        // The map key is the account's name, the same text as in Acct, in the positions and in the
        // open orders that Open makes by default. With another key the check would not find this
        // item under the order's account.
        Global->Cache.m_mapItemInfo.SetAt(L"BP1", Item);
        FillTestOrder(Order, "BP1");
        Order.PriceType = PriceTypes::Lmt;
        Order.LmtPrice = 50;
        // The hook captures the fixture itself and writes to its two vectors, so it may not be
        // called after the fixture is gone. It records owner and figures at the same index in
        // Owners and Shown.
        Global->ShowExposureLimitDialog = [this](CWnd* owner, const COrderMsg&, double used, double limit,
                                                 const CGlobal::ExposureLimitWording& wording) {
            Owners.push_back(owner);
            Shown.push_back({used, limit, wording});
        };
    }
    // The message box answers and records live outside the fixture. Emptying them here keeps an
    // answer that a test queued but did not use from reaching the next test.
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        COrderDeskTest::TearDown();
    }

    // The two quantities serve different rules: orders net against the day opening position, while
    // the current one tells whether a side adds to the position or reverses it. A requirement of 0
    // makes the position itself add nothing to the total, which leaves the orders' own value to be
    // tested.
    CPositionItemEx& Position(const char* sym, int now, int dayOpening, double requirement, char instrument = 'E')
    {
        auto* position = new CPositionItemEx;
        position->Acct = "BP1";
        position->Sym = sym;
        position->Instrument = instrument;
        position->Position = now;
        position->DayOpeningPos = dayOpening;
        position->AccumMarginReq = requirement;
        Item->Positions.AddTail(position);
        return *position;
    }
    // One record goes into both the order map and the open order map under its record id as text.
    // The id must be unique within an instrument, since a second SetAt with the same key would
    // replace the first entry. The returned reference lets a test set more fields after the
    // insertion, as the maps hold the pointer.
    COrderUpdateItem& Open(const char* sym, char side, int leaves, double price, int recordId,
                           const char* account = "BP1", char instrument = 'E')
    {
        auto* open = new COrderUpdateItem;
        open->Acct = account;
        open->Sym = sym;
        open->Instrument = instrument;
        open->Side = side;
        // Total and leaves are equal, so the order stands as wholly unfilled.
        open->Qty = open->LvsQty = leaves;
        open->LmtPrice = price;
        open->PriceType = PriceTypes::Lmt;
        open->RecordId = recordId;
        CString key;
        key.Format(L"%d", recordId);
        Global->Cache.GetOrderMap(instrument)->SetAt(key, open);
        Global->Cache.GetOpenOrderMap(instrument)->SetAt(key, open);
        return *open;
    }
    // Every position and open order gone.
    void Reset()
    {
        while (!Item->Positions.IsEmpty())
            delete Item->Positions.RemoveHead();
        for (char instrument : {'E', 'O', 'F'}) {
            // Both maps hold the same pointers, so both must be emptied. The open map goes first
            // and is not left pointing at records that ClearOrders drops.
            Global->Cache.GetOpenOrderMap(instrument)->RemoveAll();
            Global->Cache.ClearOrders(instrument);
        }
        Shown.clear();
        Owners.clear();
    }
    // The default symbol limit is far above the amounts used in these tests, so that a refusal
    // comes from the account limit unless a test passes a lower one. The socket is null, which
    // makes the window the order's source. With regularRun false this is the floating run.
    bool Check(double accountLimit, double symbolLimit = 1e12, double multiplier = 1, double adjustment = 0,
               bool openOrders = true, bool includeOrder = true, bool regularRun = true)
    {
        return CheckBuyingPower(*Global, Global->Cache.OrderCheckState, Order, nullptr, &Window, accountLimit,
                                symbolLimit, multiplier, adjustment, openOrders, includeOrder, regularRun);
    }
    // Whether a total above the available amount leads to a refusal also depends on OrderMargin in
    // the check state, so a test that expects a refusal sets that above 0 first.
    bool Margin(double available, bool openOrders = true)
    {
        return CheckMargin(*Global, Global->Cache.OrderCheckState, Order, nullptr, &Window, available, openOrders,
                           *Account, nullptr);
    }
    // The figure left by the last regular run. A floating run does not touch it, so after one this
    // still reads the older value.
    double Used() const { return Global->LastBuyingPowerUsed; }

    // The order's source in the checks. Its address is what the tests compare the recorded dialog
    // owner with.
    CBaseFrame Window;
    CAcctItem* Account = nullptr;
    CItemInfo* Item = nullptr;
    COrderMsg Order;
    std::vector<ShownLimit> Shown;
    std::vector<CWnd*> Owners;
};

// The order's symbol has 2000 from the position and 60 x 50 = 3000 from the order on its buy side,
// 5000 together. The open order on the other symbol adds 10 x 100 = 1000, which makes 6000 for the
// account.
TEST_F(BuyingPower, SumsEachSymbolsLargestSideAndPassesATotalEqualToTheLimit)
{
    Position("IBM", 100, 100, 2000); // long: the buy adds to it
    Open("MSFT", 'B', 10, 100, 1);
    Order.Qty = 60;                   // 3000
    Order.ApproxPrice = 1234;         // the whole order's value, as the order check left it

    EXPECT_TRUE(Check(6000));
    EXPECT_TRUE(Shown.empty());
    EXPECT_DOUBLE_EQ(Used(), 6000);
    EXPECT_DOUBLE_EQ(Global->OrderCheckValues[CGlobal::CheckExp], 6000);
    // The symbol figure covers the order's own symbol alone, without the 1000 of the other one.
    EXPECT_DOUBLE_EQ(Global->OrderCheckValues[CGlobal::CheckSExp], 5000);
    // The check must leave ApproxPrice as it found it, both when it passes and when it refuses,
    // hence the same expectation again at the end.
    EXPECT_DOUBLE_EQ(Order.ApproxPrice, 1234);

    // A cent less than the total is enough for a refusal, which fixes the comparison as strictly
    // greater than the limit.
    EXPECT_FALSE(Check(5999.99));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_DOUBLE_EQ(Shown[0].used, 6000);
    EXPECT_DOUBLE_EQ(Shown[0].limit, 5999.99);
    EXPECT_FALSE(Shown[0].wording.SymbolScope);
    EXPECT_FALSE(Shown[0].wording.Margin);
    EXPECT_FALSE(Shown[0].wording.Floating);
    EXPECT_TRUE(Shown[0].wording.IncludingOrder);
    EXPECT_EQ(Owners[0], &Window);
    EXPECT_DOUBLE_EQ(Order.ApproxPrice, 1234);
}

// The position carries no requirement here, so the figure is the part of the orders that opens
// something, times the price of 50. The limits are set high because the figure is tested and not
// the refusal.
TEST_F(BuyingPower, NetsOpenOrdersAndTheOrderAgainstTheDayOpeningPosition)
{
    struct OpenOrder {
        char side;
        int leaves;
    };
    struct Case {
        const char* what;
        int position;
        int dayOpening;
        std::vector<OpenOrder> open;
        char side;
        int qty;
        bool include;
        double used;
    };
    // In the third case the first open sell takes the 300 down to 100, and the second closes that
    // and opens 100, giving 5000. In the last case the buys come to 200 and the sells to 300; the
    // sides are not added, and the larger gives 15000.
    const Case cases[] = {
        {"long 300, sell 200 uses nothing", 300, 300, {}, 'S', 200, true, 0},
        {"long 300, SELL 500 leaves 200 opening", 300, 300, {}, 'S', 500, true, 200 * 50},
        {"two open sells of 200 on long 300: 100 counts", 300, 300, {{'S', 200}, {'S', 200}}, 'B', 0, false,
         100 * 50},
        {"open sells close first, the order's sell opens", 300, 300, {{'S', 200}}, 'S', 200, true, 100 * 50},
        {"short 300, buy 500 leaves 200 opening", -300, -300, {}, 'B', 500, true, 200 * 50},
        {"bought today: nothing to net against", 300, 0, {}, 'S', 200, true, 200 * 50},
        {"a short sale 'T' is a sell", 300, 300, {}, 'T', 400, true, 100 * 50},
        {"buys and sells of one symbol: the larger side", 0, 0, {{'B', 100}, {'S', 300}}, 'B', 100, true,
         300 * 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the positions and open orders of the previous case would still count.
        Reset();
        Position("IBM", c.position, c.dayOpening, 0);
        int id = 1;
        for (const OpenOrder& open : c.open)
            Open("IBM", open.side, open.leaves, 50, id++);
        Order.Side = c.side;
        Order.Qty = c.qty;
        EXPECT_TRUE(Check(1e9, 1e9, 1, 0, true, c.include));
        EXPECT_DOUBLE_EQ(Used(), c.used);
    }
}

// The open orders net against the position one after another in the open
// map's order, so which of them opens past it depends on that order: a
// dozen orders at a price each (more than the check reads ahead), the
// expected figure netted by hand along the map's own walk.
TEST_F(BuyingPower, OpenOrdersNetInTheOpenMapsOrder)
{
    struct Case {
        const char* what;
        int position;
        char side;
    };
    const Case cases[] = {
        {"sells against a long position", 1000, 'S'},
        {"buys against a short position", -1000, 'B'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Position("IBM", c.position, c.position, 0);
        // Twelve orders of 150 make 1800 against a position of 1000, so 800 stays counted. The
        // first six in the walk close 900, the seventh closes 100 and counts 50, and the last five
        // count in full. With prices from 10 to 21, the sum tells which orders came last.
        for (int i = 0; i < 12; ++i)
            Open("IBM", c.side, 150, 10 + i, 7 + i * 13);
        // Netted by hand in the map's order, and in the reverse order to
        // show that the order tells.
        std::vector<const COrderUpdateItem*> walk;
        CString key;
        COrderUpdateItem* record = nullptr;
        const auto* open = Global->Cache.GetOpenOrderMap('E');
        for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
            open->GetNextAssoc(pos, key, record);
            walk.push_back(record);
        }
        ASSERT_EQ(walk.size(), 12u);
        // Takes a pair of iterators so that the same sum can run forward and backward. Each call
        // starts with a fresh entry holding the full position; a shared one would already be used
        // up on the second run.
        const auto netted = [&](auto first, auto last) {
            BPINFO entry;
            entry.RemainingPos = c.position;
            double sum = 0;
            for (; first != last; ++first) {
                const bool buy = (*first)->Side == 'B';
                int counted = buy ? (*first)->LvsQty : -(*first)->LvsQty;
                NetOrderAgainstPosition(entry, counted, (*first)->LvsQty, buy);
                // Sells come back negative, so the absolute value is taken: -50 at a price of 16
                // adds 800.
                sum += std::abs(counted) * (*first)->LmtPrice;
            }
            return sum;
        };
        const double expected = netted(walk.begin(), walk.end());
        // If both directions gave the same sum, the check could net in the wrong order unnoticed.
        // The test stops here in that case.
        ASSERT_NE(expected, netted(walk.rbegin(), walk.rend()));
        // The order itself is left out, so the figure consists of the open orders alone.
        EXPECT_TRUE(Check(1e9, 1e9, 1, 0, true, false));
        EXPECT_DOUBLE_EQ(Used(), expected);
    }
}

// Open orders in other currencies count at the rate of their currency into
// the account's: one rate per currency, pence a hundredth of a pound, and a
// currency without a usable rate at 1.
TEST_F(BuyingPower, OpenOrdersCountAtTheRateOfTheirCurrency)
{
    auto* pound = new CQuoteInfo;
    pound->Sym = "GBP/USD";
    pound->LastPrice = 1.25;
    // The rate counts only with this flag set. The euro order has no quote at all and falls back
    // to a rate of 1.
    pound->QuoteUsable = true;
    Global->Cache.m_mapQuoteInfo.SetAt(L"GBP/USD", pound);
    Open("VOD", 'B', 10, 100, 1).Currency = "GBP";
    Open("BP", 'B', 10, 100, 2).Currency = "GBP";
    Open("TSCO", 'B', 100, 100, 3).Currency = "GBX";
    Open("SAP", 'B', 10, 100, 4).Currency = "EUR";
    Order.Qty = 100; // 100 IBM at 50
    EXPECT_TRUE(Check(1e9));
    // The order gives 5000 and the two pound orders 1250 each. The pence order is worth 10000
    // pence, that is 100 pounds or 125, and the euro order 1000, for a total of 8625.
    EXPECT_DOUBLE_EQ(Used(), 5000 + 1000 * 1.25 + 1000 * 1.25 + 10000 * 1.25 / 100 + 1000);
}

// However many open orders there are, each counts once and at its own
// symbol's quote (a sell at the higher of its limit and the bid): symbols
// of every length one after another, and an entry of the map without a
// record.
TEST_F(BuyingPower, EveryOpenOrderCountsOnceAtItsOwnSymbolsQuote)
{
    const char* symbols[] = {"GOOGL", "GE", "F", "BRK.B", "T", "AAPL", "GM", "INTC", "X", "NVDA", "MU"};
    double expected = 0;
    int id = 100;
    for (const char* symbol : symbols) {
        auto* quote = new CQuoteInfo;
        quote->Sym = symbol;
        // The bid is above the limit, so the sell is valued at the bid. The first order has 10
        // leaves at a bid of 20 and gives 200, the last 20 at 30 and gives 600. Bids and leaves
        // differ from symbol to symbol, so a quote taken from a neighbour would change the sum.
        quote->BidPrice = id - 80; // above the limit of 10
        Global->Cache.m_mapQuoteInfo.SetAt(CString(symbol), quote);
        Open(symbol, 'S', id - 90, 10, id);
        expected += (id - 90) * (id - 80.0);
        ++id;
    }
    // An entry with a null record must be passed over without a crash and without adding to the
    // figure.
    Global->Cache.GetOpenOrderMap('E')->SetAt(L"999", nullptr);
    EXPECT_TRUE(Check(1e9, 1e9, 1, 0, true, false));
    EXPECT_DOUBLE_EQ(Used(), expected);
}

TEST_F(BuyingPower, LeavesOutTheReplacedOrderOtherAccountsOrdersAndOptionPositions)
{
    Position("IBM", 300, 300, 0);
    // The requirement is large enough to show at once in the total if the option position were
    // counted.
    Position("IBM 240119C50", 10, 10, 99999, 'O');
    // The ClOrdId is what ties this order to the replace below, through OldClOrdId. Were it still
    // counted, it would use up 200 of the 300 and the replacement would open 400 instead of 200.
    Open("IBM", 'S', 200, 50, 7).ClOrdId = "OLD";
    Open("IBM", 'B', 1000, 50, 8, "OTHER");
    Open("MSFT", 'B', 10, 100, 9);
    // A replace of order 7 to 500: the 500 nets against the 300 alone.
    Order.AddReason(MsgReasons::Replace);
    Order.ClOrdId = "NEW";
    Order.OldClOrdId = "OLD";
    Order.Side = 'S';
    // For a replace the leaves count and not the full quantity: 500 less the 300 held gives 200.
    // With Qty it would be 400.
    Order.LvsQty = 500;
    Order.Qty = 700;
    EXPECT_TRUE(Check(1e9));
    EXPECT_DOUBLE_EQ(Used(), 200 * 50 + 1000);

    // Without the open orders only the order counts.
    EXPECT_TRUE(Check(1e9, 1e9, 1, 0, false));
    EXPECT_DOUBLE_EQ(Used(), 200 * 50);
}

TEST_F(BuyingPower, AMultiplierOfZeroOrLessCountsOneForTheAdjustment)
{
    Order.Qty = 130; // 6500
    struct Case {
        double multiplier;
        bool passes;
        double limitShown;
    };
    // Adjustment 1000 on an account limit of 5000.
    const Case cases[] = {{0, false, 6000}, {-3, false, 6000}, {1, false, 6000}, {2, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        Shown.clear();
        EXPECT_EQ(Check(5000, 1e9, c.multiplier, 1000), c.passes);
        if (!c.passes) {
            ASSERT_EQ(Shown.size(), 1u);
            EXPECT_DOUBLE_EQ(Shown[0].limit, c.limitShown);
        }
    }
}

// The order's symbol uses 5000 and the account 6000, so the figure in the dialog tells which of
// the two limits was hit.
TEST_F(BuyingPower, TheSymbolLimitBindsTheRegularRunOnlyAndTheFloatingRunKeepsItsOwnFigure)
{
    Open("MSFT", 'B', 10, 100, 1); // 1000 on another symbol
    EXPECT_FALSE(Check(1e9, 4999.99));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(Shown[0].wording.SymbolScope);
    EXPECT_DOUBLE_EQ(Shown[0].used, 5000);
    EXPECT_DOUBLE_EQ(Shown[0].limit, 4999.99);
    EXPECT_TRUE(Check(1e9, 5000));

    // The floating run: no symbol limit; its total is the floating figure.
    Shown.clear();
    // A marker value: if the floating run wrote its total here, the 123 would be gone.
    Global->LastBuyingPowerUsed = 123;
    // The symbol limit of 1 would refuse this order in a regular run, so passing shows that the
    // floating run ignores it.
    EXPECT_TRUE(Check(1e9, 1, 1, 0, true, true, false));
    EXPECT_DOUBLE_EQ(Global->OrderCheckValues[CGlobal::CheckFExp], 6000);
    EXPECT_DOUBLE_EQ(Used(), 123);
    EXPECT_FALSE(Check(5999, 1e9, 1, 0, true, true, false));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(Shown[0].wording.Floating);
    EXPECT_FALSE(Shown[0].wording.SymbolScope);

    // Without the order, the dialog says the limit is already exceeded.
    Shown.clear();
    // With the order left out the 1000 of the other symbol remains, which is above 999 already.
    EXPECT_FALSE(Check(999, 1e9, 1, 0, true, false));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_FALSE(Shown[0].wording.IncludingOrder);
    EXPECT_DOUBLE_EQ(Shown[0].used, 1000);
}

// The limit of 5010 lies between the order's 5000 and the 5025 with commissions, so the same limit
// passes in the normal mode and refuses in the check-only mode.
TEST_F(BuyingPower, TheCheckOnlyModeAddsTheEstimatedCommissionsAndShowsNothing)
{
    Item->EstCommissions = 25;
    COrderCheckState& state = Global->Cache.OrderCheckState;
    EXPECT_TRUE(Check(5010));
    EXPECT_DOUBLE_EQ(Used(), 5000);
    state.CheckOnly = true;
    EXPECT_FALSE(Check(5010));
    state.CheckOnly = false;
    EXPECT_DOUBLE_EQ(Used(), 5025);
    EXPECT_TRUE(Shown.empty());
}

TEST_F(BuyingPower, TheMarginCheckRefusesOnlyAnOrderThatAddsMargin)
{
    COrderCheckState& state = Global->Cache.OrderCheckState;
    // Any positive value would do here; it marks the order as one that adds margin.
    state.OrderMargin = 1;
    Order.OrderFlags2 = 0x10; // skipped outright
    // This value must survive the call, which shows that a skipped order returns before the total
    // is worked out, even with nothing available.
    state.TotalMargin = 77;
    EXPECT_TRUE(Margin(0));
    EXPECT_DOUBLE_EQ(state.TotalMargin, 77);

    Order.OrderFlags2 = 0;
    EXPECT_FALSE(Margin(4999.99));
    EXPECT_DOUBLE_EQ(state.TotalMargin, 5000); // 100 at 50, the full value
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(Shown[0].wording.Margin);
    EXPECT_TRUE(Shown[0].wording.IncludingOrder);
    EXPECT_FALSE(Shown[0].wording.SymbolScope);
    EXPECT_TRUE(Margin(5000));

    // An order that adds no margin goes whatever the total.
    Shown.clear();
    // The total of 5000 is far above the available 0, yet the order passes, because a refusal
    // needs both a total above the limit and a positive order margin.
    state.OrderMargin = 0;
    EXPECT_TRUE(Margin(0));
    EXPECT_TRUE(Shown.empty());

    // A strategy-margined account: the margin calculation's total as it stands.
    Account->Flags = 0x4000;
    Account->Flags4 = 0x200;
    state.OrderMargin = 1;
    // Were the total worked out anew from the order it would be 5000 and pass under 8000. The
    // refusal shows that the 9000 already in the state is compared.
    state.TotalMargin = 9000;
    EXPECT_FALSE(Margin(8000));
    EXPECT_DOUBLE_EQ(state.TotalMargin, 9000);
}

TEST_F(BuyingPower, TheMarginCheckScalesTheSideThatReversesAPosition)
{
    COrderCheckState& state = Global->Cache.OrderCheckState;
    struct Case {
        const char* what;
        int position;
        double requirement;
        char side;
        int qty;
        double total;
    };
    // Bought or sold today, so that nothing nets; each order at 10.
    const Case cases[] = {
        // Sell side: 3000 x (300 - 100) / 300; the position's side 500.
        {"long 100, sell 300", 100, 500, 'S', 300, 2000},
        // Buy side: 3000 x (300 - 100) / 300.
        {"short 100, buy 300", -100, 500, 'B', 300, 2000},
        {"long 100, buy 300 adds", 100, 500, 'B', 300, 3500},
        {"short 100, sell 50 adds", -100, 500, 'S', 50, 1000},
        {"long 100, sell 50: the position's figure", 100, 500, 'S', 50, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Position("IBM", c.position, 0, c.requirement);
        Order.Side = c.side;
        Order.Qty = c.qty;
        Order.LmtPrice = 10;
        EXPECT_TRUE(Margin(1e9));
        EXPECT_DOUBLE_EQ(state.TotalMargin, c.total);
    }
}

// Futures: ES at 5000 a contract (the root's margin value 5000 at the
// setting's rate of 100%), NQ at 1000.
class FuturesExposure : public BuyingPower {
protected:
    void SetUp() override
    {
        BuyingPower::SetUp();
        for (const auto& [root, value] : {std::pair{L"ES", 5000.0}, std::pair{L"NQ", 1000.0}}) {
            auto record = std::make_unique<CSymItem>();
            record->Sym = CStringA(root);
            record->Margin = value;
            // The map takes over the ownership of the record, so it must be filled in before the
            // move.
            Global->Cache.FuturesRoots[root] = std::move(record);
        }
        // The contract's "Margin %", as the account sheet's contract page
        // and the server's settings carry it.
        Setting = &AddSymbolSetting(*Global, "BP1", "ESZ3", 'F');
        Setting->MarginAdj = 100;
        Order.Sym = "ESZ3";
        Order.Instrument = 'F';
        Order.Qty = 1;
    }
    // This hides the Check of the base class, whose arguments mean something else. The limit is
    // written to the account first because the futures check reads it from there. The projected
    // quantity is the root's position before the order: 5 with a buy of 1 counts 6.
    bool Check(double limit, int projected, bool openOrders = false, double adjustment = 0)
    {
        Account->ExposureLmt = limit;
        return CheckFuturesExposure(*Global, L"ES", Order, *Account, nullptr, &Window, openOrders, adjustment,
                                    projected);
    }
    CRiskItem* Setting = nullptr;
};

TEST_F(FuturesExposure, TheContractsMarginPercentScalesTheRootsMargin)
{
    Position("ESZ3", 5, 5, 0, 'F');
    Order.Side = 'B';
    // The margin is 50% of 5000, so 6 contracts come to 15000, and a limit one below that refuses.
    Setting->MarginAdj = 50; // buy 1: ES counts 6 at 2500
    EXPECT_FALSE(Check(14999, 5));
    EXPECT_TRUE(Check(15000, 5));
    Setting->MarginAdj = 0; // no rate: nothing is exposed
    EXPECT_TRUE(Check(1, 5));
}

TEST_F(FuturesExposure, AnOrderThatAddsPastTheLimitFailsAndOneThatReducesPasses)
{
    Position("ESZ3", 5, 5, 0, 'F');
    Position("NQH4", -2, -2, 0, 'F');
    Position("IBM", 100, 100, 0); // no root
    struct Case {
        const char* what;
        double limit;
        char side;
        int qty;
        bool passes;
        bool closing;
    };
    // Buy 1: ES counts 6 (30000), NQ 2 (2000).
    const Case cases[] = {
        {"a buy past the limit", 31999, 'B', 1, false, false},
        {"a buy to exactly the limit", 32000, 'B', 1, true, false},
        {"a sell that reduces, whatever the exposure", 1, 'S', 2, true, true},
        {"no limit set", 0, 'B', 100, true, false},
        {"a sell through the position adds", 1, 'S', 11, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown.clear();
        Order.Side = c.side;
        Order.Qty = c.qty;
        // The check writes this field on the order, so it is put back for each case.
        Order.ClosingOrder = false;
        EXPECT_EQ(Check(c.limit, 5), c.passes);
        EXPECT_EQ(Order.ClosingOrder, c.closing);
        EXPECT_EQ(Shown.size(), c.passes ? 0u : 1u);
    }
    // Shown is cleared at the start of each case, so this is the dialog of the last one. A new
    // case that passes must not go to the end of the table.
    ASSERT_FALSE(Shown.empty());
    EXPECT_DOUBLE_EQ(Shown[0].used, 5000 * 6 + 1000 * 2); // sell 11: ES counts |5 - 11|
    EXPECT_TRUE(Shown[0].wording.IncludingOrder);
    EXPECT_FALSE(Shown[0].wording.Margin);

    // The open orders' leaves count with the flag; the P&L moves the limit.
    Order.Side = 'B';
    Order.Qty = 1;
    // The price of 0 does not matter, as futures count by contracts. With the 2 leaves the root
    // stands at 5 + 1 + 2 = 8.
    Open("ESZ3", 'B', 2, 0, 1, "BP1", 'F');
    Shown.clear();
    EXPECT_TRUE(Check(32000, 5));
    EXPECT_FALSE(Check(32000, 5, true));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_DOUBLE_EQ(Shown[0].used, 5000 * 8 + 1000 * 2);
    EXPECT_DOUBLE_EQ(Shown[0].limit, 32000);
    // The exposure is 40000 + 2000 = 42000. The adjustment is added to the limit, so 9999.99
    // leaves it a cent short and 10000 meets it exactly.
    EXPECT_FALSE(Check(32000, 5, true, 9999.99));
    EXPECT_TRUE(Check(32000, 5, true, 10000));
}

TEST_F(FuturesExposure, ARootWithoutItsRecordOrAnOrderWithoutASettingCountsNothing)
{
    Position("ESZ3", 5, 5, 0, 'F');
    // Without the record there is no margin value for the root, so even a limit of 1 is not
    // exceeded.
    Global->Cache.FuturesRoots.erase(L"ES");
    EXPECT_TRUE(Check(1, 5));
    Order.Sym = "NQH4"; // no setting of its own
    EXPECT_TRUE(Check(1, 5));
}

TEST_F(BuyingPower, TheLimitBoxWordsTheScopeKindAndWhetherTheOrderIsIncluded)
{
    // With the hook empty, ShowLimitExceeded falls back to a message box, which the test harness
    // answers and records.
    Global->ShowExposureLimitDialog = nullptr;
    struct Case {
        // The first flag chooses between the symbol and the account, the next two name the kind of
        // limit, and the last decides whether the text warns about the order or says that the
        // limit is already exceeded.
        bool symbol, margin, floating, including;
        const char* caption;
        const char* head;
        const char* usedLine;
        const char* limitLine;
    };
    const Case cases[] = {
        {false, false, false, true, "Buying Power Exceeded",
         "The following order would exceed your account's Buying Power if processed:",
         "BP used, including order: $6,000.50", "Buying Power: $5,000.00"},
        {true, false, false, true, "Buying Power Exceeded",
         "The following order would exceed your symbol's Buying Power if processed:",
         "BP used, including order: $6,000.50", "Buying Power: $5,000.00"},
        {false, true, false, true, "Margin Exceeded",
         "The following order would exceed your account's Margin if processed:",
         "Margin used, including order: $6,000.50", "Margin: $5,000.00"},
        {false, false, true, true, "Floating BP Exceeded",
         "The following order would exceed your account's Floating BP if processed:",
         "Floating BP used, including order: $6,000.50", "Floating BP: $5,000.00"},
        {false, false, false, false, "Buying Power Exceeded", "Your account's Buying Power has been exceeded:",
         "BP used: $6,000.50", "Buying Power: $5,000.00"},
        {false, false, true, false, "Floating BP Exceeded", "Your account's Floating BP has been exceeded:",
         "Floating BP used: $6,000.50", "Floating BP: $5,000.00"},
        {false, true, false, false, "Margin Exceeded", "Your account's Margin has been exceeded:",
         "Margin used: $6,000.50", "Margin: $5,000.00"},
    };
    const CString orderLine = FormatOrderAlertText(*Global, Order);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        // The answer has to be waiting before the call, since the box is asked for inside it. The
        // function returns false even though the answer is OK.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(ShowLimitExceeded(*Global, nullptr, &Window, Order, c.symbol, 6000.5, 5000, c.margin,
                                       c.floating, c.including));
        // Taking the records also removes them, so each case sees exactly its own box.
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, CString(c.caption));
        EXPECT_EQ(boxes[0].text, CString(c.head) + L"\n\n" + orderLine + L"\n\n" + CString(c.usedLine) + L"\n" +
                                     CString(c.limitLine));
    }
}

TEST_F(BuyingPower, TheLimitDialogShowsOnlyForASourceAndSendsAClientProgramBackToTheFront)
{
    // Neither a socket nor a window, or the check-only mode: nothing.
    EXPECT_FALSE(ShowLimitExceeded(*Global, nullptr, nullptr, Order, false, 2, 1, false, false, true));
    Global->Cache.OrderCheckState.CheckOnly = true;
    EXPECT_FALSE(ShowLimitExceeded(*Global, nullptr, &Window, Order, false, 2, 1, false, false, true));
    Global->Cache.OrderCheckState.CheckOnly = false;
    EXPECT_TRUE(Shown.empty());

    // A client program's order: the main window owns the dialog, and the
    // client is told to come forward after it.
    Client.Read([](const std::string&) {});
    EXPECT_FALSE(ShowLimitExceeded(*Global, Client.Socket, &Window, Order, false, 2, 1, false, false, true));
    ASSERT_EQ(Owners.size(), 1u);
    EXPECT_EQ(Owners[0], nullptr); // the main window (none here), not the window passed
    std::vector<int> codes;
    Client.Read([&codes](const std::string& frame) {
        std::unique_ptr<CBaseMsg> received = ReceiveText(CStringA(frame.c_str()));
        // Other messages may arrive on the same connection; they and text that gives no message
        // are passed over.
        if (received == nullptr || received->MsgType != MsgTypes::GeneralMsg)
            return;
        CGeneralMsg general(received.get());
        // Action is read only after the decoding has succeeded.
        if (general.QelDecode())
            codes.push_back(general.Action);
    });
    // The whole list is compared, so a second such message would fail the test as well as a
    // missing one.
    EXPECT_EQ(codes, std::vector<int>{15});
}

// A buying power account through the whole order check.
class BuyingPowerInCheck : public BuyingPower {
protected:
    void SetUp() override
    {
        BuyingPower::SetUp();
        PrepareOrderCheck(*Global);
        auto* quote = new CQuoteInfo;
        // Every price equals the order's limit of 50, so 100 shares are worth 5000 whichever of
        // them the check uses.
        quote->ClosePrice = quote->LastPrice = quote->BidPrice = quote->AskPrice = 50;
        Global->Cache.m_mapQuoteInfo.SetAt(L"IBM", quote);
        Account->Flags = 0x40000000;
        // With a multiplier of 1 the limit is DayBuyPower as it stands.
        Account->DayMulti = 1;
    }
    COrderCheckOutcome Run(bool checkOnly = false) { return CheckTestOrder(*Global, Order, &Window, checkOnly); }
};

TEST_F(BuyingPowerInCheck, AnOrderBeyondTheDayBuyingPowerIsRefusedWithTheLimitDialog)
{
    Account->DayBuyPower = 4999;
    COrderCheckOutcome outcome = Run();
    EXPECT_TRUE(outcome.Refused);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_DOUBLE_EQ(Shown[0].used, 5000);
    EXPECT_DOUBLE_EQ(Shown[0].limit, 4999);

    Shown.clear();
    // The same order in the check-only mode is still refused, but the cause goes into the state's
    // reason text instead of a dialog.
    outcome = Run(true);
    EXPECT_TRUE(outcome.Refused);
    EXPECT_NE(Global->Cache.OrderCheckState.Reasons.Find(L"BP exceeded, "), -1)
        << CStringA(Global->Cache.OrderCheckState.Reasons).GetString();
    EXPECT_TRUE(Shown.empty());

    // The limit now equals the order's value, which passes here just as it does when the buying
    // power check is called directly.
    Account->DayBuyPower = 5000;
    outcome = Run();
    EXPECT_FALSE(outcome.Refused) << CStringA(outcome.Refusal).GetString();
    EXPECT_TRUE(Shown.empty());
    EXPECT_DOUBLE_EQ(Used(), 5000);
}

} // namespace
