// The commission and fee estimates: one trade by the fee settings, a
// position's fees and net P&L from its trades, the commission schedules and
// the account's estimate over its trades, and an order priced before it goes.
#include "FrontEnd/Manager/core/cache/Commissions.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// One cache with account A1 and its item, and helpers that file trades, orders, positions and
// schedules there. The two fee hooks read Fees and DestFees whenever they are called, so a test
// can change the settings between two calculations without filing its trades again.
class Commissions : public ::testing::Test {
protected:
    void SetUp() override
    {
        Account = new CAcctItem;
        Account->Acct = "A1";
        Cache.m_mapAccounts.SetAt(L"A1", Account);
        Item = new CItemInfo;
        Item->Acct = L"A1";
        Item->Account = Account;
        Cache.m_mapItemInfo.SetAt(L"A1", Item);
        Cache.FeeSettings = [this] { return Fees; };
        Cache.DestinationFee = [this](const CString& dest) -> const CPsFee* {
            const auto it = DestFees.find(std::string(CStringA(dest).GetString()));
            // Null stands for a destination without a fee record; its trades then bear no
            // destination charges.
            return it == DestFees.end() ? nullptr : &it->second;
        };
    }
    // A trade filed as the server's update files it.
    CTradeUpdateItem* Trade(int id, char side, int qty, double price, int order = 1, const char* dest = "NSDQ",
                            char bill = 0, char liquidity = 0, char instrument = 'E', const char* sym = "IBM")
    {
        CTradeUpdateMsg update;
        update.RecordId = id;
        update.Acct = "A1";
        update.Sym = sym;
        update.Instrument = instrument;
        update.Side = side;
        update.Qty = qty;
        update.ExecPrice = price;
        // Trades share order 1 unless a test says otherwise, which matters wherever amounts are
        // summed or bounded per order.
        update.OrderRecordId = order;
        update.Dest = dest;
        update.BillNoBill = bill;
        update.Liquidity = liquidity;
        return Cache.StoreTradeUpdate(update);
    }
    // An order the cache still holds.
    COrderUpdateItem* Order(int id, const char* commName = "", char instrument = 'E')
    {
        COrderUpdateMsg update;
        update.RecordId = id;
        update.Acct = "A1";
        update.Sym = "IBM";
        update.Side = 'S';
        update.Qty = update.LvsQty = 100;
        update.Status = 2;
        update.CommName = commName;
        // The instrument is no field of the update; it is passed beside it and decides whether the
        // order counts as an equity or an option order.
        return Cache.StoreOrderUpdate(update, instrument);
    }
    // Each call appends one more position to the item, even for the same symbol. The caller gets a
    // reference to the listed object and may still change it, for example its symbol, before the
    // fees are calculated.
    CPositionItemEx& Position(char instrument = 'E')
    {
        auto* position = new CPositionItemEx;
        position->Acct = "A1";
        position->Sym = "IBM";
        position->Instrument = instrument;
        Item->Positions.AddTail(position);
        return *position;
    }
    // Files a schedule under its name, by which a trade, an order or the account refers to it
    // through CommName. A bound or addition left at 0 means there is none.
    void Schedule(const char* name, char unit, double rate, double min = 0, double max = 0, double addition = 0)
    {
        auto* item = new CCommItem;
        item->CommName = name;
        item->Unit = unit;
        item->Rate = rate;
        item->Min = min;
        item->Max = max;
        item->Addition = addition;
        Cache.m_mapCommItems.SetAt(CString(name), item);
    }
    // Works out the position again from the cached trades and returns its signed fees: charges are
    // negative, rebates count upwards.
    double FeesOf(CPositionItemEx& position)
    {
        Cache.RecalcPositionFromTrades(position);
        return position.Fees;
    }

    CBaseCache Cache;
    CAcctItem* Account = nullptr;
    CItemInfo* Item = nullptr;
    CFeeSettings Fees;
    std::map<std::string, CPsFee> DestFees;
};

TEST_F(Commissions, OneFillByTheFeeSettings)
{
    struct Case {
        const char* what;
        char instrument, side;
        int qty;
        double price;
        bool secFee;
        double equityComm;
        int mode;
        double want;
    };
    // The rate is per million of the sale's value: 100 * 10 * 22.10 / 1000000 = 0.0221, which is
    // rounded up to 0.03.
    Fees.SecRate = 22.10;
    Fees.FutureComm = 2.5;
    Fees.OptionsComm = 0.75;
    const Case cases[] = {
        {"a sale of 100 at 10.00: 2.21 cents rounded up", 'E', 'S', 100, 10, true, 0, 0, 0.03},
        {"a short sale pays it too", 'E', 'E', 100, 10, true, 0, 0, 0.03},
        {"a buy pays none", 'E', 'B', 100, 10, true, 0, 0, 0},
        {"BUY CVR and BUY- are buys", 'E', 'C', 100, 10, true, 0, 0, 0},
        {"SEC fee off", 'E', 'S', 100, 10, false, 0, 0, 0},
        {"per share adds its commission", 'E', 'B', 100, 10, true, 0.005, 0, 0.5},
        {"per order adds none per share", 'E', 'S', 100, 10, true, 0.005, 1, 0.03},
        {"futures per contract", 'F', 'S', 3, 4000, true, 0.005, 0, 7.5},
        {"options per contract", 'O', 'B', 4, 2, true, 0.005, 0, 3},
        {"other instruments pay nothing", 'X', 'S', 100000, 1.1, true, 0.005, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fees.SecFee = c.secFee;
        Fees.EquityComm = c.equityComm;
        // Mode 0 charges EquityComm for each share, so 100 * 0.005 = 0.5. In mode 1 the amount
        // belongs to the order, so a single fill shows only its SEC fee.
        Fees.EquityCommUnit = c.mode;
        CTradeUpdateItem trade;
        trade.Instrument = c.instrument;
        trade.Side = c.side;
        trade.Qty = c.qty;
        trade.ExecPrice = c.price;
        EXPECT_NEAR(EstimateFillCommission(Cache, &trade), c.want, 1e-12);
    }
    // A fee of whole cents is not rounded up further.
    Fees.SecFee = true;
    // 100 * 10 * 20 / 1000000 is 0.02 exactly, and floating-point noise in the product must not
    // push it up to 0.03.
    Fees.SecRate = 20;
    Fees.EquityComm = 0;
    CTradeUpdateItem exact;
    exact.Side = 'S';
    exact.Qty = 100;
    exact.ExecPrice = 10;
    EXPECT_NEAR(EstimateFillCommission(Cache, &exact), 0.02, 1e-12);
    // A null trade is accepted and costs nothing.
    EXPECT_EQ(EstimateFillCommission(Cache, nullptr), 0);
    Cache.FeeSettings = nullptr;
    EXPECT_EQ(EstimateFillCommission(Cache, &exact), 0) << "no settings, no fees";
}

TEST_F(Commissions, PerOrderModeAndTheMinimumApplyToCachedOrdersOnly)
{
    Fees.SecFee = true;
    Fees.SecRate = 22.10;
    Fees.EquityComm = 5;
    Fees.EquityCommUnit = 1;
    CPositionItemEx& position = Position();
    Order(1);
    Trade(1, 'S', 100, 10, 1); // SEC fee 0.03 each
    Trade(2, 'S', 100, 10, 1);
    Trade(3, 'S', 100, 10, 2); // its order is no longer cached
    // Trades 1 and 2 belong to the cached order 1, so a single 5 takes the place of their 0.06.
    // Trade 3 points to order 2, which is not cached, and keeps its own 0.03.
    EXPECT_NEAR(FeesOf(position), -(5 + 0.03), 1e-9) << "the order's commission replaces its trades' fees";

    Fees.EquityCommUnit = 0;
    // Each trade now costs 100 * 0.001 + 0.03 = 0.13. The two trades of order 1 make 0.26, below
    // the minimum of 1; the minimum applies to the order's sum, not to each trade.
    Fees.EquityComm = 0.001; // 0.1 a trade
    Fees.MinPerOrder = 1;
    EXPECT_NEAR(FeesOf(position), -(1 + 0.13), 1e-9) << "0.26 raised to the minimum; the uncached order keeps 0.13";

    // An option order is no equity order: per-order mode leaves it alone.
    Fees = {};
    Fees.EquityComm = 5;
    Fees.EquityCommUnit = 1;
    Fees.OptionsComm = 0.5;
    CPositionItemEx& options = Position('O');
    options.Sym = "IBM";
    Order(7, "", 'O');
    // Order 7 is cached, so an equity amount charged by mistake would show as 5; the expected fee
    // is 4 contracts * 0.5 = 2.
    Trade(70, 'B', 4, 2, 7, "OPTX", 0, 0, 'O');
    EXPECT_NEAR(FeesOf(options), -2, 1e-9);
}

TEST_F(Commissions, DestinationChargesRebatesAndNotionalBands)
{
    CPsFee arca;
    arca.Billable = 0.003;
    arca.NonBillable = 0.001;
    arca.AddLiq = 0.002;
    arca.RemoveLiq = 0.0025;
    arca.RoutedOut = 0.004;
    DestFees.emplace("ARCA", arca);
    CPsFee bands;
    bands.PctNotionalUnder = 1;
    bands.PctNotionalOver = 0.1;
    DestFees.emplace("SUBP", bands);

    // The general fee settings stay at their defaults here, so only the destination's charges show
    // in the result.
    CPositionItemEx& position = Position();
    Trade(1, 'B', 100, 20, 1, "ARCA", 'B', 'A');
    Trade(2, 'B', 200, 20, 1, "ARCA", 'N', 'R');
    Trade(3, 'B', 300, 20, 1, "ARCA", 'B', 'X');
    Trade(4, 'B', 50, 20, 1, "NSDQ", 'B', 'R'); // no fee record
    Trade(5, 'B', 10, 20, 1, "ARCA", '?', '?'); // neither billable nor of a liquidity
    // Billing and liquidity are charged independently of each other. Trades 1 and 3 make the 400
    // billable shares, trade 2 the 200 non-billable ones, and trades 1, 2 and 3 in turn add,
    // remove and route. Trades 4 and 5 contribute nothing, so the total is -1.2 - 0.2 + 0.2 - 0.5
    // - 1.2 = -2.9.
    const double billable = 400 * 0.003, nonBillable = 200 * 0.001, rebate = 100 * 0.002, removed = 200 * 0.0025,
                 routed = 300 * 0.004;
    EXPECT_NEAR(FeesOf(position), -billable - nonBillable + rebate - removed - routed, 1e-9);

    struct Case {
        const char* what;
        double price;
        double want;
    };
    // The bands are percentages of quantity times price: 1000 at 0.99 costs 1 percent, 9.90, while
    // 1000 at 1.00 costs 0.1 percent, 1.00. The middle case keeps a price that is 1.00 but for
    // rounding out of the dearer band.
    const Case cases[] = {
        {"0.99 is under 1.00", 0.99, -1000 * 0.99 * 1 / 100},
        {"within 1e-10 of 1.00 counts as 1.00 or more", 0.99999999995, -1000 * 0.99999999995 * 0.1 / 100},
        {"1.00", 1, -1000 * 0.1 / 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPositionItemEx& sub = Position();
        sub.Sym = "SUB";
        // The trade id is the same in each round, so the new fill takes the place of the last one;
        // with different ids the fees of the rounds would add up.
        Trade(100, 'B', 1000, c.price, 9, "SUBP", 0, 0, 'E', "SUB");
        EXPECT_NEAR(FeesOf(sub), c.want, 1e-9);
    }
}

TEST_F(Commissions, NetPnlAfterFeesInBothCurrencies)
{
    Fees.EquityComm = 0.01;
    // The stub gives 1.25 for any pair of currencies, so an amount that was converted can be told
    // from one that was not.
    Cache.SymbolFxRate = [](const CStringA&, char, const CStringA&, const CStringA&) { return 1.25; };
    CPositionItemEx& position = Position();
    Trade(1, 'B', 200, 10, 1);
    position.Real = 100;
    position.Unreal = 50;
    position.RealNc = 80;
    position.UnrealNc = 40;
    Cache.RecalcPositionFromTrades(position);
    // 200 shares at 0.01 make fees of 2, kept in the position's own currency. NetPlNc takes them
    // as they are, 120 - 2 = 118; NetPl converts them first, 150 - 2.5 = 147.5.
    EXPECT_DOUBLE_EQ(position.Fees, -2);
    EXPECT_DOUBLE_EQ(position.NetPlNc, 80 + 40 - 2);
    EXPECT_DOUBLE_EQ(position.NetPl, 100 + 50 - 2 * 1.25) << "the fees converted to the base currency";
    void* unused = nullptr;
    // The recalculation also records in the position which trades it counted.
    EXPECT_TRUE(position.TradeIds.Lookup(1, unused));

    // A type 'S' station computes nothing.
    Cache.StationType = 'S';
    // With this second trade a calculation would give -4; the unchanged -2 shows that the position
    // was left alone.
    Trade(2, 'B', 200, 10, 1);
    Cache.RecalcPositionFromTrades(position);
    EXPECT_DOUBLE_EQ(position.Fees, -2);
}

TEST_F(Commissions, ScheduleOfTheTradeItsOrderOrItsAccount)
{
    // The units as the cases below price them, for 100 at 20: 'C' is per share, 100 * 0.01 = 1;
    // 'E' is a flat amount per execution, 1.5; 'N' is a percentage of the value, 2000 * 0.1 / 100
    // = 2.
    Schedule("TRADE", 'C', 0.01);
    Schedule("ORDER", 'E', 1.5);
    Schedule("ACCT", 'N', 0.1, 1, 10, 0.25);
    Schedule("OPT", 'C', 0.7);
    Schedule("FLAT", 'D', 4);
    Schedule("DAY", 'Y', 9);
    Schedule("ODD", 'Q', 3);
    // Order 1 names a schedule, order 2 is cached without a name, and order 3, used by one case,
    // is never filed. The last two both have to fall through to the account.
    Order(1, "ORDER");
    Order(2);
    Account->CommName = "ACCT";
    Account->OptionsCommName = "OPT";

    struct Case {
        const char* what;
        const char* tradeName;
        char tradeUnit;
        int order;
        char instrument;
        double want, minimum, maximum, addition, perOrder, perAccount;
    };
    // 100 at 20 throughout.
    const Case cases[] = {
        {"the trade's own name first", "TRADE", 'E', 1, 'E', 1, 0, 0, 0, 0, 0},
        {"an unknown name charges nothing", "NOSUCH", 0, 1, 'E', 0, 0, 0, 0, 0, 0},
        {"then its own unit and rate, bare", "", 'E', 1, 'E', 9, 0, 0, 0, 0, 0},
        {"then its order's name", "", 0, 1, 'E', 1.5, 0, 0, 0, 0, 0},
        {"then the account's stock schedule", "", 0, 2, 'E', 2, 1, 10, 0.25, 0, 0},
        {"an order not cached: the account's", "", 0, 3, 'E', 2, 1, 10, 0.25, 0, 0},
        {"options take the options schedule", "", 0, 2, 'O', 70, 0, 0, 0, 0, 0},
        {"'D' is a flat amount per order", "FLAT", 0, 2, 'E', 0, 0, 0, 0, 4, 0},
        {"'Y' is a flat amount per account", "DAY", 0, 2, 'E', 0, 0, 0, 0, 0, 9},
        {"an unknown unit charges nothing", "ODD", 0, 2, 'E', 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTradeUpdateItem trade;
        trade.Acct = "A1";
        trade.CommName = c.tradeName;
        trade.CommType = c.tradeUnit;
        // Every case carries this rate, but it counts only when the trade has a unit and no name.
        // In the first case the name wins although unit and rate are there too.
        trade.CommRate = 9;
        trade.OrderRecordId = c.order;
        trade.Instrument = c.instrument;
        trade.Qty = 100;
        trade.ExecPrice = 20;
        // The outputs start at -1 so that one the function forgets to set fails against the
        // expected 0.
        double minimum = -1, maximum = -1, addition = -1, perOrder = -1, perAccount = -1;
        // Flat amounts per order or per account come back in outputs of their own with a result of
        // 0, so that a caller summing trades can charge them once.
        EXPECT_DOUBLE_EQ(GetScheduleCommission(Cache, trade, minimum, maximum, addition, perOrder, perAccount), c.want);
        EXPECT_DOUBLE_EQ(minimum, c.minimum);
        EXPECT_DOUBLE_EQ(maximum, c.maximum);
        EXPECT_DOUBLE_EQ(addition, c.addition);
        EXPECT_DOUBLE_EQ(perOrder, c.perOrder);
        EXPECT_DOUBLE_EQ(perAccount, c.perAccount);
    }

    // The account's inline schedule when it names none; none without the account.
    Account->CommName = "";
    Account->Unit = 'C';
    Account->Rate = 0.02;
    // The minimum is only reported: the result stays 100 * 0.02 = 2 although the minimum is 3.
    // Raising to it is left to the caller, since it applies to a whole order.
    Account->Min = 3;
    CTradeUpdateItem trade;
    trade.Acct = "A1";
    trade.OrderRecordId = 2;
    trade.Qty = 100;
    trade.ExecPrice = 20;
    double minimum = 0, maximum = 0, addition = 0, perOrder = 0, perAccount = 0;
    EXPECT_DOUBLE_EQ(GetScheduleCommission(Cache, trade, minimum, maximum, addition, perOrder, perAccount), 2);
    EXPECT_DOUBLE_EQ(minimum, 3);
    trade.Acct = "NOBODY";
    EXPECT_EQ(GetScheduleCommission(Cache, trade, minimum, maximum, addition, perOrder, perAccount), 0);
    // The 3 left by the call before must be reset, not kept, when no account is found.
    EXPECT_EQ(minimum, 0);
}

TEST_F(Commissions, AccountEstimateByOrderWithItsBounds)
{
    // A maximum of 0 sets no limit; otherwise order 1 below would be held to nothing.
    Schedule("MIN5", 'C', 0.01, 5, 0, 0.5);
    Schedule("MAX1", 'C', 0.01, 0, 1);
    Schedule("FLAT", 'D', 4);
    Schedule("DAY", 'Y', 10);
    // The name is set on the cached trade after filing, so the estimate has to read it from the
    // cache when it runs.
    auto named = [&](int id, int order, int qty, const char* name) {
        CTradeUpdateItem* trade = Trade(id, 'B', qty, 10, order);
        trade->CommName = name;
    };
    named(1, 1, 100, "MIN5"); // order 1: 1 + 1 raised to 5, plus 0.5
    named(2, 1, 100, "MIN5");
    named(3, 2, 300, "MAX1"); // order 2: 3 held to 1
    named(4, 3, 900, "FLAT"); // order 3: its flat 4
    named(5, 4, 100, "DAY");  // the account's 10, once
    named(6, 5, 100, "DAY");
    // Filing recorded the six trade ids in the item, and this makes seven. The estimate looks each
    // id up in the cache and must pass over one that finds no trade.
    Item->TradeIds.SetAt(99, nullptr); // a trade no longer cached
    EXPECT_EQ(Item->TradeIds.GetCount(), 7);
    // The total is 20.5. The addition comes after the minimum: order 1 is 2 raised to 5 and then
    // 5.5, whereas adding first would give 2.5 raised to 5. 'DAY' counts once although two orders
    // use it.
    EXPECT_DOUBLE_EQ(Item->EstimateCommissions(Cache), 10 + 5.5 + 1 + 4);
}

TEST_F(Commissions, AnOrderIsPricedAsATradeOfItsQuantity)
{
    Schedule("PCT", 'N', 0.1);
    Schedule("PER", 'C', 0.02);
    COrderMsg order;
    order.Acct = "A1";
    order.Sym = "IBM";
    order.Side = 'B';
    order.Qty = 100;
    order.LvsQty = 50;
    order.LmtPrice = 20;
    order.CommName = "PCT";
    EXPECT_DOUBLE_EQ(EstimateOrderCommission(Cache, order), 100 * 20 * 0.1 / 100);
    // The reason alone switches the quantity from Qty to LvsQty: 2000 * 0.1 / 100 = 2 becomes 1000
    // * 0.1 / 100 = 1.
    order.AddReason(MsgReasons::Replace);
    EXPECT_DOUBLE_EQ(EstimateOrderCommission(Cache, order), 50 * 20 * 0.1 / 100) << "a replace: its leaves";

    // Without a name of its own the cached order of its record id names it.
    COrderMsg replace;
    replace.Acct = "A1";
    replace.Sym = "IBM";
    replace.Qty = 100;
    replace.LmtPrice = 20;
    replace.RecordId = 8;
    Order(8, "PER");
    // The name PER is found through record id 8. No Replace reason is set here, so the full 100
    // counts: 100 * 0.02 = 2.
    EXPECT_DOUBLE_EQ(EstimateOrderCommission(Cache, replace), 2);
}

} // namespace
