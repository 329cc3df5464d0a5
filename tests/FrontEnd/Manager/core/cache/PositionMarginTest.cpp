/*
 * Pins down what margin an order or a position is charged, at what price an order is valued and
 * when an order counts as closing. A World is a cache with the one account A1, and its helpers
 * write settings, tiers, quotes and positions straight into the cache's maps, where the margin
 * functions look them up. The fixture is itself a World, but the tables that need a cache build
 * another one for each case, so nothing filed for one case reaches the next. Requests for missing
 * quotes are caught by callbacks and checked along with the amounts. The closing-order test works
 * on bare orders and needs no cache.
 */
#include "FrontEnd/Manager/core/cache/PositionMargin.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MarginPrices.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Without this bit neither the plain list nor the BO group list is consulted for the account, even
// if it names the symbol.
constexpr int SymbolLists = 0x10;       // Flags3
// Sends the account to the list in m_mapPmMarginSyms, whose entries are read by their Pm percent
// and multiplier.
constexpr int ThirdList = 0x10000000;   // Flags3

// An account A1 with its risk item, and the cache around it.
struct World {
    // The subscription callback captures this, so a World has to stay where it was built: a copy
    // or a moved one would go on recording into the first. Account and Item point to the very
    // records the cache holds, so a flag changed through them counts from the next call on.
    World()
    {
        Account = new CAcctItem;
        Account->Acct = "A1";
        Account->BoGroupId = "G1";
        Cache.m_mapAccounts.SetAt(L"A1", Account);
        Item = new CItemInfo;
        Item->Acct = L"A1";
        Item->Account = Account;
        Cache.m_mapItemInfo.SetAt(L"A1", Item);
        Cache.EnsureQuoteSubscription = [this](const CString& key) { Subscribed.push_back(key); };
    }

    // An entry has two percent and multiplier pairs, and the list it is filed in decides which is
    // read. A positive percent is charged as it stands; with percent 0 the multiplier scales a
    // basic factor, 0.25 for a buy and 0.3 for a sale.
    static CSymItem* ListEntry(const char* sym, int pct, double multi, int pctPm = 0, double multiPm = 0)
    {
        auto* entry = new CSymItem;
        entry->Sym = sym;
        entry->MarginPct = pct;
        entry->MarginMulti = multi;
        entry->MarginPctPm = pctPm;
        entry->MarginMultiPm = multiPm;
        return entry;
    }
    // Puts a new list in place of the account's present one, so a World has one setting at a time;
    // Tier, by contrast, adds to the list it finds.
    void Setting(const char* product, int percent)
    {
        auto* list = new CBaseCache::CPtrList<CRiskItem>;
        auto* setting = new CRiskItem;
        setting->Acct = "A1";
        setting->Product = product;
        setting->Type = 'E';
        setting->MarginAdj = percent;
        list->AddTail(setting);
        Cache.m_mapRiskItemLists.SetAt(L"A1", list);
    }
    // The two type and value pairs are added up: 'P' is a percent of the order's value, 'D' an
    // amount per unit. A type of 0 leaves its pair out.
    void Tier(char side, char type1, double value1, char type2, double value2, char instrument = 'E')
    {
        auto* tier = new CMarginTierItem;
        tier->Instrument = instrument;
        tier->Acct = "A1";
        tier->Side = side;
        tier->Type1 = type1;
        tier->Value1 = value1;
        tier->Type2 = type2;
        tier->Value2 = value2;
        // Side 'B' goes to the buy tiers and whatever else to the sell tiers, the same split by
        // which a long or a short position later finds its tier.
        auto& map = side == 'B' ? Cache.m_mapMarginTiersBuy : Cache.m_mapMarginTiersSell;
        CBaseCache::CPtrList<CMarginTierItem>* list = nullptr;
        if (!map.Lookup(L"A1", list)) {
            list = new CBaseCache::CPtrList<CMarginTierItem>;
            map.SetAt(L"A1", list);
        }
        list->AddTail(tier);
    }
    // A price left at -1 counts as missing, which is how the tests make the pricing fall back from
    // bid or ask to last and from last to close.
    CQuoteInfo* Quote(const char* sym, char instrument, double multiplier, double bid = -1, double ask = -1,
                      double last = -1, double close = -1)
    {
        auto* quote = new CQuoteInfo;
        quote->Sym = sym;
        quote->Multiplier = multiplier;
        quote->BidPrice = bid;
        quote->AskPrice = ask;
        quote->LastPrice = last;
        quote->ClosePrice = close;
        Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CStringA(sym), instrument), quote);
        return quote;
    }
    // The quantity is signed, negative for a short position. The average price is set directly, so
    // no recalculation is needed before the position is valued.
    CPositionItemEx* Position(const char* sym, int qty, double avgPrice)
    {
        auto* position = new CPositionItemEx;
        position->Acct = "A1";
        position->Sym = sym;
        position->Position = qty;
        position->PosAvgPrice = avgPrice;
        Item->Positions.AddTail(position);
        return position;
    }
    // A limit of 0 makes an order without a price. The instrument keeps its default, so the option
    // test has to set it after this call.
    static void Fill(COrderMsg& order, char side, int qty, double limit, const char* sym = "IBM")
    {
        order.AddReason(MsgReasons::Create);
        order.Acct = "A1";
        order.Sym = sym;
        order.Side = side;
        order.Qty = qty;
        order.LmtPrice = limit;
    }
    double RequiredFor(char side, int qty, double limit)
    {
        COrderMsg order;
        Fill(order, side, qty, limit);
        return Required(order);
    }
    // With a limit of 0 the price has to come from the quote or from what replaces it.
    double PriceFor(char side, const char* sym)
    {
        COrderMsg order;
        Fill(order, side, 1, 0, sym);
        return GetOrderMarginPrice(Cache, order);
    }
    double Required(const COrderMsg& order)
    {
        return OrderMarginRequirement(Cache, Cache.OrderCheckState, order, order.Qty, nullptr);
    }

    CBaseCache Cache;
    CAcctItem* Account = nullptr;
    CItemInfo* Item = nullptr;
    std::vector<CString> Subscribed;
};

class MarginRequirement : public ::testing::Test, public World {};

TEST_F(MarginRequirement, AnOrderIsChargedByTheFirstRuleThatApplies)
{
    struct Case {
        const char* what;
        // Works on the World it is handed and captures nothing, since the table is built before
        // the World of a case exists.
        std::function<void(World&)> arrange;
        char side;
        double want;
    };
    // Every case is an order for 100 at 50, a full value of 5000, so the wanted amount shows which
    // rule was used and with what factor.
    const Case cases[] = {
        {"nothing applies: the full value", [](World&) {}, 'B', 5000},
        {"a currency rate scales the value",
         [](World& t) { t.Cache.SymbolFxRate = [](auto&&...) { return 1.5; }; }, 'B', 7500},
        {"the account's setting, percent 30",
         [](World& t) {
             // Both the setting and the list apply here; 30 percent gives 1500 where the list's 40
             // would give 2000, so the setting comes first.
             t.Setting("IBM", 30);
             t.Account->Flags3 = SymbolLists;
             t.Cache.m_mapLeveragedEtfs.SetAt(L"IBM", ListEntry("IBM", 40, 0));
         },
         'B', 1500},
        {"a setting below 1 percent is passed over",
         [](World& t) { t.Setting("IBM", 0); }, 'B', 5000},
        {"plain list, percent 0, multiplier 1: a buy",
         [](World& t) {
             // The multiplier 1 scales the buy factor: 5000 * 0.25 = 1250. The short sale in the
             // next case takes 0.3 and gives 1500.
             t.Account->Flags3 = SymbolLists;
             t.Cache.m_mapLeveragedEtfs.SetAt(L"IBM", ListEntry("IBM", 0, 1.0));
         },
         'B', 1250},
        {"plain list, percent 0, multiplier 1: a short sale",
         [](World& t) {
             t.Account->Flags3 = SymbolLists;
             t.Cache.m_mapLeveragedEtfs.SetAt(L"IBM", ListEntry("IBM", 0, 1.0));
         },
         'T', 1500},
        {"plain list with a percent",
         [](World& t) {
             // With both given the percent wins: 5000 * 40 / 100 = 2000, and the multiplier plays
             // no part.
             t.Account->Flags3 = SymbolLists;
             t.Cache.m_mapLeveragedEtfs.SetAt(L"IBM", ListEntry("IBM", 40, 1.0));
         },
         'B', 2000},
        {"a futures root's record of the same name is no symbol margin entry",
         [](World& t) {
             t.Account->Flags3 = SymbolLists;
             t.Cache.m_mapSymItems.SetAt(L"IBM", ListEntry("IBM", 40, 1.0));
         },
         'B', 5000},
        {"the lists are the account's only with Flags3 0x10",
         [](World& t) { t.Cache.m_mapLeveragedEtfs.SetAt(L"IBM", ListEntry("IBM", 40, 1.0)); }, 'B', 5000},
        {"the BO group list, keyed by the account's group",
         [](World& t) {
             // The key is the symbol, an underscore and the account's BoGroupId. The group's 20
             // percent gives 1000 and goes before the 40 of the plain list.
             t.Account->Flags3 = SymbolLists;
             t.Cache.m_mapBoGroupMarginSyms.SetAt(L"IBM_G1", ListEntry("IBM", 20, 0));
             t.Cache.m_mapLeveragedEtfs.SetAt(L"IBM", ListEntry("IBM", 40, 0));
         },
         'B', 1000},
        {"a BO group list without the symbol hides the plain list",
         [](World& t) {
             // One entry of group G1 is enough for the group to have a list of its own. IBM is not
             // in it and the plain list is not tried after it, so the full value stands.
             t.Account->Flags3 = SymbolLists;
             t.Cache.m_mapBoGroupMarginSyms.SetAt(L"MSFT_G1", ListEntry("MSFT", 20, 0));
             t.Cache.m_mapLeveragedEtfs.SetAt(L"IBM", ListEntry("IBM", 40, 0));
         },
         'B', 5000},
        {"the third list reads its second pair",
         [](World& t) {
             // The first pair's 90 percent would give 4500. The second has percent 0 and
             // multiplier 2, so the sale is charged 5000 * 0.3 * 2 = 3000.
             t.Account->Flags3 = ThirdList;
             t.Cache.m_mapPmMarginSyms.SetAt(L"IBM", ListEntry("IBM", 90, 0, 0, 2.0));
         },
         'S', 3000},
        {"a tier of the order's side",
         [](World& t) {
             // Both pairs of the buy tier count: 30 percent of 5000 and 0.5 for each of the 100
             // units. The sell tier would give 100 instead.
             t.Tier('B', 'P', 30, 'D', 0.5);
             t.Tier('S', 'D', 1, 0, 0);
         },
         'B', 1500 + 50},
        {"a tier of the other side does not apply",
         [](World& t) { t.Tier('S', 'D', 1, 0, 0); }, 'B', 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World fresh;
        c.arrange(fresh);
        EXPECT_DOUBLE_EQ(fresh.RequiredFor(c.side, 100, 50), c.want);
    }
}

// For 200 units at 10 the percent part is 30 percent of 2000 = 600 and the unit part 0.5 * 200 =
// 100, together 700. With a quote the sum is multiplied by the quote's multiplier 10 and the rate
// 2, which makes 14000.
TEST_F(MarginRequirement, ATierChargesPerUnitAndByPercentAndScalesWithTheQuote)
{
    CMarginTierItem tier;
    tier.Instrument = 'E';
    tier.Acct = "A1";
    tier.Type1 = 'P';
    tier.Value1 = 30;
    tier.Type2 = 'D';
    tier.Value2 = 0.5;
    EXPECT_DOUBLE_EQ(MarginTierRequirement(Cache, tier, 200, 10, nullptr, "USD"), 700);

    const CQuoteInfo* quote = Quote("IBM", 'E', 10);
    std::vector<CStringA> rated;
    Cache.SymbolFxRate = [&](const CStringA& sym, char, const CStringA& account, const CStringA& currency) {
        rated.push_back(sym + "/" + account + "/" + currency);
        return 2.0;
    };
    EXPECT_DOUBLE_EQ(MarginTierRequirement(Cache, tier, 200, 10, quote, "CAD"), 700 * 10 * 2);
    // The rate is asked for once, with the symbol of the quote, the account of the tier and the
    // currency passed in.
    EXPECT_EQ(rated, (std::vector<CStringA>{"IBM/A1/CAD"}));

    tier.Value1 = -30; // a value not above 0 charges nothing
    tier.Type2 = 'X';  // nor does an unknown type
    EXPECT_DOUBLE_EQ(MarginTierRequirement(Cache, tier, 200, 10, nullptr, "USD"), 0);
}

TEST_F(MarginRequirement, AnOpeningOptionSaleOfAPlainAccountIsChargedNaked)
{
    CQuoteInfo* option = Quote("XYZ 261218P90", 'O', 100);
    qel::quote::Underlying(*option) = "XYZ";
    qel::quote::StrikePrice(*option) = 90;
    qel::quote::PutCall(*option) = 'P';
    COrderMsg sale;
    Fill(sale, 'S', 1, 2, "XYZ 261218P90");
    sale.Instrument = 'O';
    // The naked charge needs an option sale marked as opening; with 'C' here the same order is
    // valued by the ordinary rules.
    sale.OpenClose = 'O';

    // Without the underlying's quote: the premium times the multiplier,
    // and the underlying is asked for.
    EXPECT_DOUBLE_EQ(Required(sale), 200);
    EXPECT_EQ(Subscribed, (std::vector<CString>{CBaseCache::MakeSymbolKey(CStringA("XYZ"), 'E')}));

    // Underlying bid 100: base 20 - 10 out of the money, floor 9 + 2.
    Quote("XYZ", 'E', 1, 100, 101);
    // Of the two amounts the larger counts: 20 percent of the bid 100 less the 10 out of the money
    // is 10, a tenth of the strike 90 plus the premium 2 is 11. 11 * 100 = 1100.
    EXPECT_DOUBLE_EQ(Required(sale), 1100);

    // A closing sale, or any sale of a strategy-margined account, is valued
    // by the rules (here: the full value).
    sale.OpenClose = 'C';
    EXPECT_DOUBLE_EQ(Required(sale), 200);
    // Set back to opening, so that the account's flags alone account for the 200 that follows.
    sale.OpenClose = 'O';
    Account->Flags = 0x4000;
    Account->Flags4 = 0x200;
    EXPECT_DOUBLE_EQ(Required(sale), 200);
}

// The new order has neither a limit nor a quote, so it borrows the limit 40 of the cached order.
// The quantity stays its own: 100 * 40 = 4000.
TEST_F(MarginRequirement, AnOrderWithoutAPriceIsValuedAsTheCachedOrderOfItsSymbol)
{
    auto* cached = new COrderUpdateItem;
    cached->Acct = "A1";
    cached->Sym = "IBM";
    cached->Side = 'B';
    cached->LmtPrice = 40;
    Cache.GetOrderMap('E')->SetAt(L"7", cached);
    EXPECT_DOUBLE_EQ(RequiredFor('B', 100, 0), 4000);
}

// The account is passed as null, yet the charge is 100 * 50 * 0.3 = 1500. The list applies through
// the account's flag, so the account was found by the order's Acct. The second call must give the
// same amount without a second request.
TEST_F(MarginRequirement, AnOpenOrderAsksForItsMissingQuoteOnlyOnce)
{
    int requests = 0;
    Cache.RequestMainQuotes = [&requests](CQuoteRqstMsg&) { ++requests; };
    COrderUpdateItem open;
    open.Acct = "A1";
    open.Sym = "IBM";
    open.Side = 'S';
    open.LmtPrice = 50;
    Account->Flags3 = SymbolLists;
    Cache.m_mapLeveragedEtfs.SetAt(L"IBM", ListEntry("IBM", 0, 1.0));
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(OrderItemMarginRequirement(Cache, Cache.OrderCheckState, open, 100, nullptr, nullptr), 1500);
    EXPECT_EQ(requests, 1);

    // A setting handed in is used as it stands.
    CRiskItem setting;
    setting.MarginAdj = 10;
    // The setting names neither account nor product, so it is not matched against the order: 10
    // percent of 5000 is charged, ahead of the list.
    EXPECT_DOUBLE_EQ(OrderItemMarginRequirement(Cache, Cache.OrderCheckState, open, 100, Account, &setting), 500);
}

// The sign of a position picks the side of the tier or factor, and its size is charged without the
// sign: -200 at 2 per unit gives 400. A quantity of 0 in the call means the whole position.
TEST_F(MarginRequirement, APositionIsValuedAtItsAverageCost)
{
    Position("IBM", 300, 50);
    Position("MSFT", -200, 10);
    Position("FLAT", 0, 0);
    Tier('B', 'D', 1, 0, 0);
    Tier('S', 'D', 2, 0, 0);
    Cache.SymbolFxRate = [](auto&&...) { return 3.0; }; // not applied to a position's value
    COrderCheckState& state = Cache.OrderCheckState;

    EXPECT_DOUBLE_EQ(PositionMarginRequirement(Cache, state, "IBM", L"A1", 0, 'E'), 300) << "buy tier, per unit";
    EXPECT_DOUBLE_EQ(PositionMarginRequirement(Cache, state, "MSFT", L"A1", 0, 'E'), 400) << "sell tier";
    EXPECT_DOUBLE_EQ(PositionMarginRequirement(Cache, state, "FLAT", L"A1", 0, 'E'), 0) << "flat";
    EXPECT_DOUBLE_EQ(PositionMarginRequirement(Cache, state, "NONE", L"A1", 0, 'E'), 0) << "no position";
    EXPECT_DOUBLE_EQ(PositionMarginRequirement(Cache, state, "IBM", L"B9", 0, 'E'), 0) << "no account";

    // The tiers have to go before the list factors can be seen on the same positions.
    Cache.ClearMarginTiers();
    Account->Flags3 = SymbolLists;
    Cache.m_mapLeveragedEtfs.SetAt(L"IBM", ListEntry("IBM", 0, 1.0));
    Cache.m_mapLeveragedEtfs.SetAt(L"MSFT", ListEntry("MSFT", 0, 1.0));
    // 300 * 50 * 0.25 = 3750; the rate of 3 set above would have made it 11250.
    EXPECT_DOUBLE_EQ(PositionMarginRequirement(Cache, state, "IBM", L"A1", 0, 'E'), 300 * 50 * 0.25);
    EXPECT_DOUBLE_EQ(PositionMarginRequirement(Cache, state, "IBM", L"A1", 100, 'E'), 100 * 50 * 0.25) << "part of it";
    EXPECT_DOUBLE_EQ(PositionMarginRequirement(Cache, state, "MSFT", L"A1", 0, 'E'), 200 * 10 * 0.3) << "short factor";
}

// No list or tier applies, so the full value is charged. With the flag set, calls add up instead
// of replacing one another: 100 * 50 and then 40 * 50 make 7000. The first call, made without the
// flag, leaves no trace.
TEST_F(MarginRequirement, APositionAddsToItsAccumulatedRequirementOnlyWhenAsked)
{
    CPositionItemEx* position = Position("IBM", 100, 50);
    COrderCheckState& state = Cache.OrderCheckState;
    PositionMarginRequirement(Cache, state, "IBM", L"A1", 0, 'E');
    EXPECT_DOUBLE_EQ(position->AccumMarginReq, 0);
    state.AccumulatePositionMargin = true;
    PositionMarginRequirement(Cache, state, "IBM", L"A1", 0, 'E');
    PositionMarginRequirement(Cache, state, "IBM", L"A1", 40, 'E');
    EXPECT_DOUBLE_EQ(position->AccumMarginReq, 5000 + 2000);
    EXPECT_DOUBLE_EQ(CPositionItemEx(*position).AccumMarginReq, 7000) << "a copy keeps it";
}

// A sell limit is raised to the bid and a buy stop to the ask when the market is higher; a buy
// limit stays at 10 although the ask is 11. 'C' is priced as a buy and 'T' as a sale.
TEST_F(MarginRequirement, OrdersArePricedForMarginByTheirSideAndTheQuote)
{
    struct Case {
        const char* what;
        char side;
        double limit, stop;
        bool quoted;
        double want;
    };
    const Case cases[] = {
        {"buy limit", 'B', 10, 0, true, 10},
        {"sell limit under the bid: the bid", 'S', 10, 0, true, 10.5},
        {"sell limit without a quote", 'S', 10, 0, false, 10},
        {"buy stop under the ask: the ask", 'B', 0, 10, true, 11},
        {"sell stop", 'S', 0, 12, true, 12},
        {"buy market: the ask", 'C', 0, 0, true, 11},
        {"sell market: the bid", 'T', 0, 0, true, 10.5},
        {"buy market without a quote: the order's ask", 'B', 0, 0, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World fresh;
        if (c.quoted)
            fresh.Quote("IBM", 'E', 1, 10.5, 11, 10.75, 10);
        COrderMsg order;
        fresh.Fill(order, c.side, 100, c.limit);
        order.StpPrice = c.stop;
        // The order's own ask and bid stand in for a missing quote. They differ from each other
        // and from the quote's prices, so a price from the wrong source would show.
        order.AskPrice = 9;
        order.BidPrice = 8;
        EXPECT_DOUBLE_EQ(GetOrderMarginPrice(fresh.Cache, order), c.want);
        // A missing quote is asked for even when the order's limit already gives the price.
        EXPECT_EQ(fresh.Subscribed.size(), c.quoted ? 0u : 1u);
    }
    // Falling back: last, then close with a quote; last, then 0 without.
    Quote("IBM", 'E', 1, -1, -1, 10.75, 10);
    EXPECT_DOUBLE_EQ(PriceFor('B', "IBM"), 10.75);
    Quote("MSFT", 'E', 1, -1, -1, -1, 20);
    EXPECT_DOUBLE_EQ(PriceFor('S', "MSFT"), 20);
    COrderMsg unquoted;
    Fill(unquoted, 'S', 1, 0, "NONE");
    unquoted.LastPrice = 7;
    EXPECT_DOUBLE_EQ(GetOrderMarginPrice(Cache, unquoted), 7);
    unquoted.LastPrice = 0;
    EXPECT_DOUBLE_EQ(GetOrderMarginPrice(Cache, unquoted), 0);
}

// The mark and the result answer different questions. The mark says that the order runs against
// the position; the result says that it also fits into what is left to close. SELL 500 on +300 is
// therefore marked but does not close, and 500 - 300 = 200 is handed back as the opening part.
TEST(ClosingOrder, MarksAReducingOrderAndSplitsOffTheOpeningPart)
{
    struct Case {
        const char* what;
        char side;
        int qty;
        bool replace;
        // The projected position is given apart from the present one: with +300 held but 0
        // projected, a sell of 100 is still marked and yet closes nothing.
        int position, projected;
        bool closes, marked;
        int opening; // -1: left as it was
    };
    const Case cases[] = {
        {"SELL 500 on +300 leaves opening 200", 'S', 500, false, 300, 300, false, true, 200},
        {"SELL 500 on +300 projected +600 closes", 'S', 500, false, 300, 600, true, true, -1},
        {"a sell within the position closes", 'S', 300, false, 300, 300, true, true, -1},
        {"a buy to cover a short", 'C', 100, false, -300, -300, true, true, -1},
        {"a buy on a long position opens", 'B', 100, false, 300, 300, false, false, -1},
        {"a sell on a flat account opens", 'S', 100, false, 0, 0, false, false, -1},
        {"open sells use up the projection", 'S', 100, false, 300, 0, false, true, -1},
        {"a replace is measured by its leaves", 'S', 900, true, 300, 300, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderMsg order;
        order.AddReason(c.replace ? MsgReasons::Replace : MsgReasons::Create);
        order.Side = c.side;
        order.Qty = c.qty;
        // The replace has quantity 900 but leaves 200, which fits into the 300 held; measured by
        // its quantity it would not close.
        order.LvsQty = c.replace ? 200 : 0;
        int opening = -1;
        EXPECT_EQ(IsClosingOrder(order, opening, c.position, c.projected), c.closes);
        EXPECT_EQ(order.ClosingOrder, c.marked);
        EXPECT_EQ(opening, c.opening);
    }
    COrderMsg marked;
    marked.Side = 'B';
    marked.Qty = 100;
    marked.ClosingOrder = true;
    int opening = 0;
    // A buy on a long position gets no mark in the table above, so a mark that is still there
    // after this call was not reset by it.
    IsClosingOrder(marked, opening, 300, 300);
    EXPECT_TRUE(marked.ClosingOrder) << "the mark is never cleared here";
}

} // namespace
