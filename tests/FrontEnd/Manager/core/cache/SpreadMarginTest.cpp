// The margin estimate of a spread order by its strategy, against one option
// chain on XYZ (underlying bid 100) whose legs are priced at their ask when
// bought and their bid when sold; the closing-legs test; the naked
// requirement of a short option.
#include "FrontEnd/Manager/core/cache/SpreadMargin.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MarginPrices.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One leg: instrument, symbol, side, put or call, strike, ratio.
struct Leg {
    // 'O' is an option and 'E' a stock; it forms part of the quote key, so the same symbol under
    // another instrument finds another quote.
    char instrument;
    const char* sym;
    char side;
    char putCall;
    double strike;
    int ratio = 1;
    // 0 leaves the leg unmarked, 'C' marks it closing and 'O' opening; the chain's builders leave
    // it at 0.
    char openClose = 0;
};

// Buy and sell legs of the chain's contracts, and of the stock.
Leg Buy(const char* sym, int ratio = 1);
Leg Sell(const char* sym, int ratio = 1);

struct Contract {
    const char* sym;
    char putCall;
    double strike, bid, ask;
};
// The bid lies below the ask in every row, so a leg priced on the wrong side shows in the expected
// figure.
constexpr Contract Chain[] = {
    {"C100", 'C', 100, 4, 5},   {"C110", 'C', 110, 1.5, 2}, {"C120", 'C', 120, 0.5, 1},
    {"C130", 'C', 130, 0.2, 0.3}, {"P90", 'P', 90, 1, 1.5}, {"P100", 'P', 100, 3, 3.5},
};

// Takes type and strike from the chain. XYZ, which is not in it, becomes a stock leg, and another
// unknown name such as NOQUOTE an option leg with strike 0 that has no quote in the cache, which
// is how the unquoted case is built.
Leg Make(const char* sym, char side, int ratio)
{
    for (const Contract& c : Chain)
        if (std::string(c.sym) == sym)
            return {'O', sym, side, c.putCall, c.strike, ratio};
    return {std::string(sym) == "XYZ" ? 'E' : 'O', sym, side, 'C', 0, ratio};
}
Leg Buy(const char* sym, int ratio) { return Make(sym, 'B', ratio); }
Leg Sell(const char* sym, int ratio) { return Make(sym, 'S', ratio); }

// Holds a cache filled with one account and the chain's quotes. Tests build an order with Fill or
// go through Estimate, then change quotes, account flags or positions in this same cache to move
// the result. Each test gets a fresh fixture, so such changes do not reach the next one.
class SpreadMargin : public ::testing::Test {
protected:
    void SetUp() override
    {
        Account = new CAcctItem;
        Account->Acct = "A1";
        Cache.m_mapAccounts.SetAt(L"A1", Account);
        // The stock's multiplier is 0, yet the collar and covered call cases expect 100 x 101 x
        // 0.5 for it: the share count comes from the leg's ratio of 100, and a zero multiplier
        // must not wipe out the stock's cost.
        Quote("XYZ", 'E', 0, 100, 101);
        for (const Contract& c : Chain) {
            CQuoteInfo* q = Quote(c.sym, 'O', 100, c.bid, c.ask);
            // The naked requirement finds the stock's price through this symbol and needs strike
            // and type to work out how far the option is out of the money.
            qel::quote::Underlying(*q) = "XYZ";
            qel::quote::StrikePrice(*q) = c.strike;
            qel::quote::PutCall(*q) = c.putCall;
        }
    }
    // Puts a quote in the cache in place of one already under the same key. The old object is
    // deleted, so a pointer fetched for that key before the call must not be used afterwards.
    // Underlying, strike and type are not set here; a test that needs them sets them on the
    // returned quote.
    CQuoteInfo* Quote(const char* sym, char instrument, double multiplier, double bid, double ask, double last = 0,
                      double close = 0)
    {
        auto* quote = new CQuoteInfo;
        quote->Sym = sym;
        quote->Multiplier = multiplier;
        quote->BidPrice = bid;
        quote->AskPrice = ask;
        quote->LastPrice = last;
        quote->ClosePrice = close;
        const CString key = CBaseCache::MakeSymbolKey(CStringA(sym), instrument);
        CQuoteInfo* old = nullptr;
        if (Cache.m_mapQuoteInfo.Lookup(key, old))
            delete old;
        Cache.m_mapQuoteInfo.SetAt(key, quote);
        return quote;
    }
    static void AddLeg(COrderMsg& order, const Leg& l)
    {
        auto* leg = new COrderLegItem;
        leg->LegInstrument = l.instrument;
        leg->LegSym = l.sym;
        leg->LegSide = l.side;
        leg->LegPutCall = l.putCall;
        leg->LegStrikePrice = l.strike;
        leg->LegRatioQty = l.ratio;
        leg->LegOpenClose = l.openClose;
        order.LegList.Add(leg);
    }
    // The order itself is in the underlying, while the contracts stand only in its legs. The side
    // is the spread's own and is independent of the legs' sides; the closing test depends on it.
    static void Fill(COrderMsg& order, const std::vector<Leg>& legs, int qty = 2, char side = 'B')
    {
        order.Acct = "A1";
        order.Sym = "XYZ";
        order.Instrument = 'O';
        order.Side = side;
        order.Qty = qty;
        for (const Leg& l : legs)
            AddLeg(order, l);
    }
    // For orders whose side does not matter to the test: it stays at Fill's 'B'.
    double Estimate(int command, bool put, const std::vector<Leg>& legs, int qty = 2)
    {
        COrderMsg order;
        Fill(order, legs, qty);
        return EstimateSpreadOrderMargin(Cache, order, command, put);
    }

    CBaseCache Cache;
    CAcctItem* Account = nullptr;
};

TEST_F(SpreadMargin, EachStrategyByItsFormula)
{
    // The put flag chooses the form of the formula and is not derived from the legs: the put forms
    // of the butterfly and the backspread run here on calls. The expected figures are written out
    // from prices and strikes, so a failure can be checked by hand.
    struct Case {
        const char* what;
        int command;
        bool put;
        std::vector<Leg> legs;
        double want;
    };
    // Q = 2 throughout: a leg's figure is its price x 100 x 2.
    const Case cases[] = {
        {"BUY calendar: a net credit stays negative", 40902, false, {Buy("C110"), Sell("C100")}, (2 - 4) * 200.0},
        {"BUY vertical", 40913, false, {Buy("C100"), Sell("C110")}, (5 - 1.5) * 200.0},
        {"BUY backspread, call form", 40904, false, {Buy("C110", 2), Sell("C100")}, (10 + 2 * 2 - 4) * 200.0},
        {"BUY backspread, put form turns the strikes", 40904, true, {Buy("C110", 2), Sell("C100")},
         (-10 + 2 * 2 - 4) * 200.0},
        {"BUY butterfly by the ratios", 40905, false, {Buy("C100"), Sell("C110", 2), Buy("C120")},
         (5 + 1 - 2 * 1.5) * 200.0},
        {"BUY butterfly with a credit is floored at 0", 40905, false, {Buy("C100"), Sell("C110", 5), Buy("C120")}, 0},
        {"BUY butterfly, put form takes the sell twice whatever its ratio", 40905, true,
         {Buy("C100"), Sell("C110", 5), Buy("C120")}, (5 + 1 - 2 * 1.5) * 200.0},
        {"BUY collar: half the stock plus the options", 40906, false, {Buy("XYZ", 100), Buy("P90"), Sell("C110")},
         (100 * 101 * 0.5 + (1.5 - 1.5) * 100) * 2},
        {"BUY condor", 40907, false, {Buy("C100"), Sell("C110"), Sell("C120"), Buy("C130")},
         (5 + 0.3 - 1.5 - 0.5) * 200.0},
        {"BUY covered call", 40908, false, {Buy("XYZ", 100), Sell("C110")}, (100 * 101 * 0.5 - 1.5 * 100) * 2},
        {"BUY covered call of an unquoted option: half the stock", 40908, false, {Buy("XYZ", 100), Sell("NOQUOTE")},
         100 * 101 * 0.5 * 2},
        {"BUY iron condor: the wider wing plus the net", 40910, false,
         {Buy("P90"), Sell("P100"), Sell("C110"), Buy("C120")}, (10 + 1 + 1.5 - 1.5 - 3) * 200.0},
        {"BUY straddle", 40911, false, {Buy("C100"), Buy("P100")}, (5 + 3.5) * 200.0},
        {"BUY strangle", 40912, false, {Buy("C110"), Buy("P90")}, (2 + 1.5) * 200.0},
        // naked(C100, 2) at 4: max(0.2 x 100 x 2, 0.1 x 100 x 2 + 8) x 100 = 4000.
        {"SELL backspread: the net plus the extra short calls naked", 40914, false, {Buy("C110"), Sell("C100", 3)},
         2 * ((2 - 4) * 100 + 4000.0)},
        {"SELL butterfly, call form: not floored", 40915, false, {Sell("C110"), Buy("C100"), Sell("C120")},
         ((100 - 110) + 5 - 1.5 - 0.5) * 200.0},
        {"SELL butterfly, put form from the higher sell", 40915, true, {Sell("C120"), Buy("C100"), Sell("C110")},
         ((120 - 100) + 5 - 1.5 - 0.5) * 200.0},
        // naked(C100, 1) at 4: max(20, 14) x 100 = 2000.
        {"SELL calendar: the sell naked plus the buy", 40916, false, {Buy("C110"), Sell("C100")},
         2 * (2000.0 + 2 * 100)},
        // naked(C100, 1) = 2000 against naked(P90, 1) at 1: max(20 - 10, 9 + 1) x 100 = 1000.
        {"SELL straddle: the larger naked side", 40922, false, {Sell("C100"), Sell("P90")}, 2 * 2000.0},
        {"SELL strangle likewise", 40923, false, {Sell("P90"), Sell("C100")}, 2 * 2000.0},
        {"SELL vertical, call form", 40924, false, {Buy("C110"), Sell("C100")}, ((110 - 100) + 2 - 4) * 200.0},
        {"SELL vertical, put form", 40924, true, {Buy("P90"), Sell("P100")}, ((100 - 90) + 1.5 - 3) * 200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderMsg order;
        Fill(order, c.legs);
        EXPECT_NEAR(EstimateSpreadOrderMargin(Cache, order, c.command, c.put), c.want, 1e-6);
    }
}

// -1 stands for no estimate and must stay apart from 0, which is a real result for closing legs or
// a floored butterfly. A net credit gives other negative figures, such as -400 for the calendar
// above, so a test for less than 0 would not tell them apart.
TEST_F(SpreadMargin, NoFormulaOrAMissingLegGivesMinusOne)
{
    // The legs make a complete vertical, so the -1 can only come from the command.
    for (int command : {40909, 40917, 40918, 40919, 40920, 40921, 40903, 0}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Estimate(command, false, {Buy("C100"), Sell("C110")}), -1);
    }
    struct Case {
        const char* what;
        int command;
        std::vector<Leg> legs;
    };
    // Each row lacks one leg its strategy needs. Side alone is not enough to fill the place: two
    // short calls make no straddle, since the put is missing, and a bought stock does not serve as
    // the vertical's bought option.
    const Case missing[] = {
        {"vertical without a sell", 40913, {Buy("C100"), Buy("C110")}},
        {"butterfly with one buy", 40905, {Buy("C100"), Sell("C110", 2)}},
        {"condor with one sell", 40907, {Buy("C100"), Sell("C110"), Buy("C130")}},
        {"iron condor without its sell call", 40910, {Buy("P90"), Sell("P100"), Buy("C120")}},
        {"collar without the stock", 40906, {Buy("P90"), Sell("C110")}},
        {"straddle of two calls", 40922, {Sell("C100"), Sell("C110")}},
        {"a stock leg is no option leg", 40913, {Buy("XYZ"), Sell("C110")}},
    };
    for (const Case& c : missing) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Estimate(c.command, false, c.legs), -1);
    }
}

TEST_F(SpreadMargin, TheLastLegOfAKindCountsAndVopChildrenAreIgnored)
{
    COrderMsg order;
    // With two buys the later C100 at 5 is used, giving (5 - 1.5) x 200 = 700; the earlier C120 at
    // 1 would give -100.
    Fill(order, {Buy("C120"), Buy("C100"), Sell("C110")});
    auto* child = new COrderLegItem;
    child->LegInstrument = 'O';
    child->LegSym = "C130";
    child->LegSide = 'S';
    child->LegPutCall = 'C';
    // Without this mark the child would be the last sell leg, and its bid of 0.2 would turn the
    // result into (5 - 0.2) x 200 = 960.
    child->AddReason(MsgReasons::VopChild);
    order.LegList.Add(child);
    EXPECT_NEAR(EstimateSpreadOrderMargin(Cache, order, 40913, false), (5 - 1.5) * 200.0, 1e-9);
}

TEST_F(SpreadMargin, ASellStraddleTieIsChargedThePut)
{
    // Far out of the money both floors decide: the call's 0.1 x 100 + 1 and
    // the put's 0.1 x 85 + its bid; a put bid just under 2.5 leaves the call
    // ahead by less than 1e-10 (after the multiplier), a lower one by more.
    Quote("C115", 'O', 100, 1, 1.2);
    CQuoteInfo* call = Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(CStringA("C115"), 'O'));
    qel::quote::Underlying(*call) = "XYZ";
    qel::quote::StrikePrice(*call) = 115;
    qel::quote::PutCall(*call) = 'C';
    CQuoteInfo* put = Quote("P85", 'O', 100, 2.5, 2.6);
    qel::quote::Underlying(*put) = "XYZ";
    qel::quote::StrikePrice(*put) = 85;
    qel::quote::PutCall(*put) = 'P';
    const Leg legs[] = {{'O', "C115", 'S', 'C', 115}, {'O', "P85", 'S', 'P', 85}};
    // Builds a new order on each call and prices it from the cache, so a change to the put's bid
    // between calls takes effect.
    auto estimate = [&] {
        COrderMsg order;
        Fill(order, {legs[0], legs[1]}, 1);
        return EstimateSpreadOrderMargin(Cache, order, 40922, false);
    };
    const double callNaked = (0.1 * 100 + 1) * 100;
    // The put's requirement falls short of the call's by 4e-13 x 100 = 4e-11, which is inside the
    // 1e-10 tolerance but still large enough for a double to hold at 1100, so the two can be told
    // apart below.
    put->BidPrice = 2.5 - 4e-13;
    const double tie = estimate();
    EXPECT_LT(tie, callNaked) << "within 1e-10 the put's is charged";
    EXPECT_NEAR(tie, callNaked, 1e-9);
    // The put now needs (8.5 + 2.4) x 100 = 1090 against the call's 1100, far outside the
    // tolerance.
    put->BidPrice = 2.4;
    EXPECT_DOUBLE_EQ(estimate(), callNaked) << "clearly larger, the call's";
}

TEST_F(SpreadMargin, ClosingLegsGoFree)
{
    // The legs stay the same, a bought C100 and a sold C110; only the order's side and the mark on
    // both legs vary, so a changed result comes from those or from the cache's state.
    auto vertical = [&](char side, char openClose) {
        COrderMsg order;
        Leg buy = Buy("C100"), sell = Sell("C110");
        buy.openClose = sell.openClose = openClose;
        Fill(order, {buy, sell}, 2, side);
        return EstimateSpreadOrderMargin(Cache, order, 40913, false);
    };
    const double charged = (5 - 1.5) * 200.0;
    EXPECT_DOUBLE_EQ(vertical('S', 0), charged) << "no positions: nothing closes";

    // The closing test runs with the spread order's own side: a sell spread
    // closes legs held long.
    auto* item = new CItemInfo;
    item->Acct = L"A1";
    item->Account = Account;
    Cache.m_mapItemInfo.SetAt(L"A1", item);
    // Both contracts are held long, 2 each, which is just what an order of 2 with ratio 1 needs to
    // close.
    for (const char* sym : {"C100", "C110"}) {
        auto* position = new CPositionItemEx;
        position->Acct = "A1";
        position->Sym = sym;
        position->Instrument = 'O';
        position->Position = 2;
        item->Positions.AddTail(position);
    }
    EXPECT_EQ(vertical('S', 0), 0);
    EXPECT_DOUBLE_EQ(vertical('B', 0), charged);

    // Counted open orders in the spread's symbol use the positions up.
    Account->Flags |= 0x8;
    COrderUpdateMsg open;
    open.RecordId = 5;
    open.Acct = "A1";
    open.Sym = "XYZ";
    open.Side = 'S';
    open.Qty = open.LvsQty = 1;
    open.Status = 2;
    ASSERT_NE(Cache.StoreOrderUpdate(open, 'O'), nullptr);
    // Of the 2 held only 1 remains, short of the 2 this order needs, so the full charge returns
    // and not half of it.
    EXPECT_DOUBLE_EQ(vertical('S', 0), charged) << "2 held, 1 to sell already: 2 more do not close";
    Account->Flags &= ~0x8;
    EXPECT_EQ(vertical('S', 0), 0);

    // Legs marked closing pass on an account that trusts the mark.
    EXPECT_DOUBLE_EQ(vertical('B', 'C'), charged);
    // The mark now decides for a buy spread, which the long positions would not let through; a leg
    // marked opening is still charged.
    Account->Flags2 |= 0x200;
    EXPECT_EQ(vertical('B', 'C'), 0);
    EXPECT_DOUBLE_EQ(vertical('B', 'O'), charged);

    // Without the account record every leg counts as closing, but a collar
    // takes no closing test.
    Cache.m_mapAccounts.RemoveKey(L"A1");
    EXPECT_EQ(Estimate(40913, false, {Buy("C100"), Sell("C110")}), 0);
    EXPECT_GT(Estimate(40906, false, {Buy("XYZ", 100), Buy("P90"), Sell("C110")}), 0);
    Cache.m_mapAccounts.SetAt(L"A1", Account);
}

TEST_F(SpreadMargin, LegPriceFallsBackToLastThenClose)
{
    struct Case {
        const char* what;
        double bid, ask, last, close;
        char side;
        double want;
    };
    // Only a positive price counts: the ask of -1 and the last of 0 are both passed over on the
    // way to the close. When nothing is positive the price is 0, the same as for a leg without a
    // quote, so a caller cannot tell the two apart by the price.
    const Case cases[] = {
        {"a buy takes the ask", 1, 2, 3, 4, 'B', 2},
        {"BUY CVR and BUY- are buys", 1, 2, 3, 4, 'C', 2},
        {"a sell takes the bid", 1, 2, 3, 4, 'S', 1},
        {"no bid: the last", 0, 2, 3, 4, 'S', 3},
        {"no ask nor last: the close", 1, -1, 0, 4, 'B', 4},
        {"nothing positive", 0, 0, 0, 0, 'B', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the quote of the case before, so no price carries over.
        Quote("ABC", 'O', 100, c.bid, c.ask, c.last, c.close);
        COrderLegItem leg;
        leg.LegInstrument = 'O';
        leg.LegSym = "ABC";
        leg.LegSide = c.side;
        EXPECT_EQ(GetSpreadLegPrice(Cache, leg), c.want);
    }
    COrderLegItem unquoted;
    unquoted.LegInstrument = 'O';
    unquoted.LegSym = "NONE";
    unquoted.LegSide = 'B';
    EXPECT_EQ(GetSpreadLegPrice(Cache, unquoted), 0);
}

TEST_F(SpreadMargin, NakedShortOptionRequirement)
{
    std::vector<CString> asked;
    // Records the key of every quote the calculation asks for, so the test can check both that
    // nothing is requested while XYZ is quoted and what is requested when the underlying is
    // missing.
    Cache.EnsureQuoteSubscription = [&](const CString& key) { asked.push_back(key); };
    CQuoteInfo* put = Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(CStringA("P90"), 'O'));
    CQuoteInfo* call = Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(CStringA("C110"), 'O'));
    ASSERT_NE(put, nullptr);
    ASSERT_NE(call, nullptr);
    // premium 2; base 0.2 x 100 - (100 - 90) = 10; floor 0.1 x 90 + 2 = 11.
    EXPECT_DOUBLE_EQ(CalcPlainNakedOptionMargin(Cache, 1, 2, put, 1), 1100);
    EXPECT_DOUBLE_EQ(CalcPlainNakedOptionMargin(Cache, -1, 2, put, 1), 1100) << "n is taken as |n|";
    // A call 10 out of the money: base 40 - 20 = 20; floor 20 + 4 = 24.
    EXPECT_DOUBLE_EQ(CalcPlainNakedOptionMargin(Cache, 2, 2, call, 1.5), 24 * 100 * 1.5);
    // 3 x 2 x 2 = 12: contracts, price and the last argument, which scales the result as the 1.5
    // above does. The contract multiplier is held by the quote, so without one it cannot enter.
    EXPECT_DOUBLE_EQ(CalcPlainNakedOptionMargin(Cache, 3, 2, nullptr, 2), 12) << "no option quote: the premium";
    EXPECT_TRUE(asked.empty());

    // No quote of the underlying: premium x multiplier, and it is asked for.
    CQuoteInfo* orphan = Quote("ORPH", 'O', 100, 1, 1.1);
    qel::quote::Underlying(*orphan) = "GONE";
    qel::quote::StrikePrice(*orphan) = 50;
    qel::quote::PutCall(*orphan) = 'C';
    // 1 x 3 x 100 = 300; strike and type have no effect, as there is no underlying price to
    // compare them with.
    EXPECT_DOUBLE_EQ(CalcPlainNakedOptionMargin(Cache, 1, 3, orphan, 1), 300);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], CBaseCache::MakeSymbolKey(CString(L"GONE"), 'E'));

    // A sell leg's requirement takes its quote and its currency rate.
    std::vector<CStringA> rated;
    // The fixed rate of 2 makes a forgotten or doubled conversion visible in the result.
    Cache.SymbolFxRate = [&](const CStringA& symbol, char, const CStringA& account, const CStringA& currency) {
        rated.push_back(symbol + "/" + account + "/" + currency);
        return 2.0;
    };
    COrderMsg order;
    // No legs are needed: the order supplies only the account and currency, while the leg is
    // passed on its own.
    Fill(order, {});
    order.Currency = "CAD";
    COrderLegItem leg;
    leg.LegInstrument = 'O';
    leg.LegSym = "P90";
    leg.LegSide = 'S';
    // 1100 as for the plain put above, times the rate of 2. The price of 2 is the one passed in;
    // the quote's own bid of 1 would give 10 x 100 x 2 = 2000.
    EXPECT_DOUBLE_EQ(CalcSpreadLegNakedMargin(Cache, leg, 1, 2, order), 2200);
    ASSERT_EQ(rated.size(), 1u);
    // The rate is looked up once, by the leg's symbol and not by the order's XYZ.
    EXPECT_EQ(rated[0], "P90/A1/CAD");
}

} // namespace
