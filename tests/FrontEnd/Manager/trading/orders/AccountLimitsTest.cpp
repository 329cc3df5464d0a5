// The account and symbol limits by instrument: the equity symbol setting's
// limits through the order check in both modes, the futures contract
// settings, the options account limits, and the order's value.
#include "FrontEnd/Manager/trading/orders/AccountLimits.h"

#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs test orders through CheckOrder and CalcOrderValue against a cache filled by hand, and
// compares refusals, alert texts, reason lists and computed values. The fixture holds one account
// whose positions, open orders, quotes and symbol settings the helpers add. Most tests are tables:
// a case's lambda changes the state after Reset has emptied it, and ExpectInBothModes repeats that
// for the alerting mode and the check-only mode. State lives in the shared cache, so Reset has to
// come before a case's set-up, and the reasons have to be read after the check.
constexpr const char* OpenOrders = "Maximum Open Orders Per Side Violation / Order would exceed the maximum Open "
                                   "Orders Per Side for this symbol/account if processed.";
// These expected texts are compared whole with the recorded alerts, written as box title, " / ",
// then message. A change of wording in the checked code has to be repeated here.
constexpr const char* MaxQty =
    "Maximum Order Quantity Violation / Quantity exceeds the maximum Order Quantity for this symbol/account.";
constexpr const char* Dollar = "Dollar Limit Violation / Order value exceeds the Dollar Limit for this symbol/account.";
// A missing price has its own text, so a case can tell a limit that was exceeded from one that
// could not be worked out.
constexpr const char* DollarNoQuote = "Quote Unavailable - Dollar Limit / Quote unavailable - unable to enforce "
                                      "Dollar Limit for this symbol/account.";
constexpr const char* MaxPos = "Maximum Position Violation / Order would exceed the maximum Position for this "
                               "symbol/account if processed.";
constexpr const char* PosValue = "Maximum Position Value Violation / Order would exceed the maximum Position Value "
                                 "for this symbol/account if processed.";
constexpr const char* PosValueNoQuote = "Quote Unavailable - Maximum Position Value / Quote unavailable - unable to "
                                        "enforce maximum Position Value for this symbol/account.";

std::string Text(const CString& text)
{
    // The narrow temporary lives until the returned std::string has copied from it, so the pointer
    // does not outlive its buffer.
    return CStringA(text).GetString();
}

// An account ACC1 with a risk item, IBM quoted 9.99 / 10.00, the station
// allowed futures and options.
class AccountLimits : public COrderDeskTest {
protected:
    void SetUp() override
    {
        COrderDeskTest::SetUp();
        // The product title shows up as the box title in an expected alert, "Manager / Options
        // orders not allowed...", so that case depends on this value.
        Global->ProductTitle = _T("Manager");
        // Alerts is filled from here on. Reset clears it between cases, which lets a case compare
        // the whole vector.
        RecordAlerts(*Global, Alerts);
        Account = &AddTestAccount(*Global, "ACC1");
        Account->Flags4 = 0x20; // every options level
        // Account and Item are kept for the whole test. Reset empties what they hold but leaves
        // the objects in place, so the pointers stay usable from case to case.
        Item = &AddTestRiskItem(*Global, "ACC1");
        Global->Settings.PriceWarnConfirm = false;
        Global->Settings.PriceWarnConfirmOpt = false;
        Global->StationCfg.Features = 0x1000 | 0x100000; // futures, options
        Global->StationCfg.Features4 = OrderChangeRight;
        Quote("IBM", 'E', 9.99, 10.00);
    }
    void TearDown() override
    {
        // Prepared answers and recorded boxes are dropped before the base fixture goes down, so
        // that neither carries over into the next test.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        COrderDeskTest::TearDown();
    }
    // Creates the quote for a symbol and instrument, or overwrites the one already cached, so that
    // repeated calls change the same object. The cache map holds the pointer. Passing 0, 0 leaves
    // no price at all, because last and close are taken from the ask.
    CQuoteInfo& Quote(const char* sym, char instrument, double bid, double ask, double multiplier = 0)
    {
        const CString key = CBaseCache::MakeSymbolKey(CString(sym), instrument);
        CQuoteInfo* quote = nullptr;
        if (!Global->Cache.m_mapQuoteInfo.Lookup(key, quote) || quote == nullptr) {
            quote = new CQuoteInfo;
            Global->Cache.m_mapQuoteInfo.SetAt(key, quote);
        }
        quote->Sym = sym;
        quote->Instrument = instrument;
        quote->BidPrice = bid;
        quote->AskPrice = ask;
        // Last and close follow the ask. If they kept an older price, the "no price" cases could
        // still find something to value the order with.
        quote->LastPrice = quote->ClosePrice = ask;
        quote->Multiplier = multiplier;
        return *quote;
    }
    // Adds a position to the account's risk item; a negative quantity is a short. The cost is
    // signed too: the cases give a long of 100 bought for 1000 a cost of -1000. A second call for
    // the same symbol appends another entry instead of changing the first.
    void Position(const char* sym, char instrument, int qty, double cost = 0)
    {
        auto* position = new CPositionItemEx;
        position->Instrument = instrument;
        position->Acct = "ACC1";
        position->Sym = sym;
        position->Position = qty;
        position->PositionCost = cost;
        Item->Positions.AddTail(position);
    }
    // An open order of the account, owned by the cache's order map.
    void OpenOrder(const char* sym, char instrument, char side, int leaves, double limit = 10.00)
    {
        auto* open = new COrderUpdateItem;
        open->Acct = "ACC1";
        open->Sym = sym;
        open->Instrument = instrument;
        open->Side = side;
        // Quantity and leaves are equal, so the order counts as wholly unfilled.
        open->Qty = open->LvsQty = leaves;
        open->LmtPrice = limit;
        open->PriceType = PriceTypes::Lmt;
        // The counter runs on through the cases and is not set back by Reset, so each open order
        // of a test gets its own id and map key.
        open->RecordId = ++m_recordId;
        CString key;
        key.Format(L"%d", m_recordId);
        // The same pointer goes into the full map and the open map. Reset deletes it through the
        // full map alone, so an order put only into the open map would leak.
        Global->Cache.GetOrderMap(instrument)->SetAt(key, open);
        Global->Cache.GetOpenOrderMap(instrument)->SetAt(key, open);
    }
    // No positions, open orders or symbol settings; the account's flags off.
    void Reset()
    {
        while (!Item->Positions.IsEmpty())
            delete Item->Positions.RemoveHead();
        for (char instrument : {'E', 'F', 'O'}) {
            CBaseCache::CStringMap<COrderUpdateItem>* all = Global->Cache.GetOrderMap(instrument);
            for (POSITION pos = all->GetStartPosition(); pos != nullptr;) {
                CString key;
                COrderUpdateItem* order = nullptr;
                all->GetNextAssoc(pos, key, order);
                // The iterator has already moved past this entry, and the map still holds the dead
                // pointer until RemoveAll below. Nothing may look up an order in between.
                delete order;
            }
            all->RemoveAll();
            // These entries point to the orders just deleted, so the map is emptied without a
            // second delete.
            Global->Cache.GetOpenOrderMap(instrument)->RemoveAll();
        }
        CBaseCache::CPtrList<CRiskItem>* list = nullptr;
        // The list of settings does not exist until one has been added for the account, hence the
        // test for a failed lookup. The emptied list stays in the map.
        if (Global->Cache.m_mapRiskItemLists.Lookup(L"ACC1", list) && list != nullptr) {
            while (!list->IsEmpty())
                delete list->RemoveHead();
        }
        Account->Flags = Account->Flags2 = Account->Flags3 = 0;
        Account->AcctStatus = 0;
        // For these two account limits 0 means no limit, unlike a symbol setting's QtyLmt or
        // PosLmt, where 0 refuses a single share.
        Account->MaxOptionsQty = Account->MaxOptionsPos = 0;
        Global->StationCfg.Features2 = 0;
        // Puts back the price that some cases set to 0, and the multiplier that one sets to 100,
        // as the default argument is 0.
        Quote("IBM", 'E', 9.99, 10.00);
        Alerts.clear();
    }
    // The check with nothing sent; in the check-only mode its reasons.
    COrderCheckOutcome Check(COrderMsg& order, bool checkOnly = false)
    {
        COrderCheckState& state = Global->Cache.OrderCheckState;
        state.CheckOnly = checkOnly;
        COrderCheckOutcome outcome;
        CheckOrder(*Global, state, order, nullptr, &Window, false, nullptr, outcome);
        state.CheckOnly = false;
        return outcome;
    }
    // The order `prepare` makes over a fresh cache, in the normal mode
    // refused with `alert` alone (none: it passes), in the check-only mode
    // listing `fragment` alone.
    void ExpectInBothModes(const std::function<void(COrderMsg&)>& prepare, const std::string& alert,
                           const std::string& fragment)
    {
        for (const bool checkOnly : {false, true}) {
            SCOPED_TRACE(checkOnly ? "check-only" : "normal");
            Reset();
            COrderMsg order;
            prepare(order);
            const COrderCheckOutcome outcome = Check(order, checkOnly);
            // Refusal is expected in both modes; what differs is how it is reported.
            EXPECT_EQ(outcome.Refused, !alert.empty()) << Text(outcome.Refusal);
            if (checkOnly) {
                // The whole string is compared, so an extra fragment from another limit fails the
                // case, as does a missing one.
                EXPECT_EQ(Text(Global->Cache.OrderCheckState.Reasons), fragment);
                EXPECT_TRUE(Alerts.empty());
            } else {
                // Comparing the whole vector means that one refusal must raise exactly one alert,
                // even where the check-only list names two limits.
                EXPECT_EQ(Alerts, alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{alert});
            }
        }
    }
    // A limit order for one call series. The limit of 2.50 gives the order a price without any
    // quote, so the account limit cases need none for this symbol.
    static void Option(COrderMsg& order, char side, int contracts)
    {
        FillTestOrder(order, "ACC1", contracts);
        order.Sym = "XYZ 240119C50";
        order.Instrument = 'O';
        order.Underlying = "XYZ";
        order.PutCall = 'C';
        order.Side = side;
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = 2.50;
        order.Dest = "OPTX";
    }
    // The side is left as FillTestOrder sets it. The futures cases rely on that being a buy, which
    // adds to the long position.
    static void Future(COrderMsg& order, const char* sym, int qty)
    {
        FillTestOrder(order, "ACC1", qty);
        order.Sym = sym;
        order.Instrument = 'F';
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = 4700;
        order.Dest = "FUTX";
    }

    CBaseFrame Window;
    CAcctItem* Account = nullptr;
    CItemInfo* Item = nullptr;
    std::vector<std::string> Alerts;

private:
    int m_recordId = 100;
};

// Each case over IBM's symbol setting: in the normal mode its box (or
// none), in the check-only mode its fragment alone.
TEST_F(AccountLimits, TheEquitySymbolSettingRefusesWithItsBoxOrListsItsFragment)
{
    // The lambdas work on the order and on a setting for IBM that already exists, so a case states
    // just what it changes. Limits it leaves alone keep the values AddSymbolSetting gave them,
    // which the "no limits" case shows to let the order pass.
    struct Case {
        const char* what;
        std::function<void(COrderMsg&, CRiskItem&)> setUp; // the order buys 100 IBM at the market
        std::string alert;                                  // "" passes
        std::string fragment;
    };
    const Case cases[] = {
        {"no limits", [](COrderMsg&, CRiskItem&) {}, "", ""},
        {"open orders per side hold a closing buy too",
         [this](COrderMsg&, CRiskItem& s) {
             // Short 300 makes the buy of 100 a closing one. The four limits set to 0 would refuse
             // an opening order, so getting the open orders text alone shows that this limit still
             // holds while the others are skipped. Two open buys already fill the limit of 2.
             Position("IBM", 'E', -300);
             OpenOrder("IBM", 'E', 'B', 50);
             OpenOrder("IBM", 'E', 'B', 50);
             s.OpenOrderLmt = 2;
             s.QtyLmt = s.PosLmt = 0;
             s.DollarLmt = s.PositionCostLmt = 0;
         },
         OpenOrders, "Max open orders per side, "},
        {"open orders on the other side do not count",
         [this](COrderMsg&, CRiskItem& s) {
             // Two open orders would fill the limit of 2 if sides were counted together. Neither
             // 'S' nor 'T' counts against a buy.
             OpenOrder("IBM", 'E', 'S', 50);
             OpenOrder("IBM", 'E', 'T', 50);
             s.OpenOrderLmt = 2;
         },
         "", ""},
        {"a closing buy skips the quantity, dollar, position and value limits",
         [this](COrderMsg&, CRiskItem& s) {
             Position("IBM", 'E', -300);
             s.QtyLmt = s.PosLmt = 0;
             s.DollarLmt = s.PositionCostLmt = 0;
         },
         "", ""},
        {"order quantity 0 refuses one share",
         [](COrderMsg& o, CRiskItem& s) {
             o.Qty = 1;
             s.QtyLmt = 0;
         },
         MaxQty, "Max order qty, "},
        {"order quantity -1 is no limit", [](COrderMsg& o, CRiskItem&) { o.Qty = 9000; }, "", ""},
        {"order quantity at the limit", [](COrderMsg&, CRiskItem& s) { s.QtyLmt = 100; }, "", ""},
        {"order quantity one above",
         [](COrderMsg& o, CRiskItem& s) {
             // 101 against 100 refuses, while the case above passes at exactly 100: the limit
             // itself is allowed.
             o.Qty = 101;
             s.QtyLmt = 100;
         },
         MaxQty, "Max order qty, "},
        {"the quantity limit weighs the opening part of a buy through a short",
         [this](COrderMsg& o, CRiskItem& s) {
             Position("IBM", 'E', -300);
             // The first 300 cover the short and 51 open a long, one over the limit of 50.
             // Weighing all 351 would refuse as well; the dollar cases below are the ones that
             // separate the two readings.
             o.Qty = 351;
             s.QtyLmt = 50;
         },
         MaxQty, "Max order qty, "},
        {"position 0 refuses one share",
         [](COrderMsg& o, CRiskItem& s) {
             o.Qty = 1;
             s.PosLmt = 0;
         },
         MaxPos, "Max position, "},
        {"long 900 and 200 bought pass 1000",
         [this](COrderMsg& o, CRiskItem& s) {
             // 900 + 200 = 1100, over 1000.
             Position("IBM", 'E', 900);
             o.Qty = 200;
             s.PosLmt = 1000;
         },
         MaxPos, "Max position, "},
        {"short 900 and 200 bought",
         [this](COrderMsg& o, CRiskItem& s) {
             Position("IBM", 'E', -900);
             // -900 + 200 = -700: the order brings the position closer to flat and passes.
             o.Qty = 200;
             s.PosLmt = 1000;
         },
         "", ""},
        {"short 900 and 1000 bought end long 100, a smaller position, over a limit of 50",
         [this](COrderMsg& o, CRiskItem& s) {
             Position("IBM", 'E', -900);
             o.Qty = 1000;
             // The order ends at +100, above the limit of 50, yet passes because 100 is smaller in
             // size than the 900 held before. Comparing the end position with the limit alone
             // would refuse it.
             s.PosLmt = 50;
         },
         "", ""},
        {"open buys count toward the position with Flags3 0x1",
         [this](COrderMsg&, CRiskItem& s) {
             // 800 held + 150 open + 100 ordered = 1050, over 1000. The next case has the same
             // numbers without the flag and comes to 900, which passes.
             Account->Flags3 = 0x1;
             Position("IBM", 'E', 800);
             OpenOrder("IBM", 'E', 'B', 150);
             s.PosLmt = 1000;
         },
         MaxPos, "Max position, "},
        {"open buys do not count without Flags3 0x1",
         [this](COrderMsg&, CRiskItem& s) {
             Position("IBM", 'E', 800);
             OpenOrder("IBM", 'E', 'B', 150);
             s.PosLmt = 1000;
         },
         "", ""},
        {"100 at 10.00 over a dollar limit of 999", [](COrderMsg&, CRiskItem& s) { s.DollarLmt = 999; }, Dollar,
         "Max dollar limit, "},
        {"100 at 10.00 within 1000", [](COrderMsg&, CRiskItem& s) { s.DollarLmt = 1000; }, "", ""},
        {"the dollar limit prices the opening 200 of a buy of 500 through a short of 300",
         [this](COrderMsg& o, CRiskItem& s) {
             // 500 bought less 300 to cover leaves 200 opening, and 200 x 10.00 = 2000, just
             // within the limit. Pricing the whole order would give 5000 and refuse.
             Position("IBM", 'E', -300);
             o.Qty = 500;
             s.DollarLmt = 2000;
         },
         "", ""},
        {"and 1999 refuses that opening part",
         [this](COrderMsg& o, CRiskItem& s) {
             Position("IBM", 'E', -300);
             o.Qty = 500;
             s.DollarLmt = 1999;
         },
         Dollar, "Max dollar limit, "},
        {"no price for the dollar limit without the quote right",
         [this](COrderMsg&, CRiskItem& s) {
             Quote("IBM", 'E', 0, 0);
             // A limit of 0 would refuse any priced opening buy, so passing here shows that
             // without a price the limit is not applied.
             s.DollarLmt = 0;
         },
         "", ""},
        {"no price for the dollar limit with the quote right",
         [this](COrderMsg&, CRiskItem& s) {
             Quote("IBM", 'E', 0, 0);
             // Features2 0x200000 turns the missing price from a pass into a refusal. Reset clears
             // it again, so it does not reach the next case.
             Global->StationCfg.Features2 = 0x200000;
             s.DollarLmt = 0;
         },
         DollarNoQuote, "Quote unavailable (dollar limit), "},
        {"long 100 costing 1000 and 1000 more over a value of 1999",
         [this](COrderMsg&, CRiskItem& s) {
             // 1000 already paid plus 100 x 10.00 makes 2000, one over 1999. The case below passes
             // with the limit at 2000.
             Position("IBM", 'E', 100, -1000);
             s.PositionCostLmt = 1999;
         },
         PosValue, "Max position value, "},
        {"the same within 2000",
         [this](COrderMsg&, CRiskItem& s) {
             Position("IBM", 'E', 100, -1000);
             s.PositionCostLmt = 2000;
         },
         "", ""},
        {"open buys add their value with Flags3 0x1",
         [this](COrderMsg&, CRiskItem& s) {
             Account->Flags3 = 0x1;
             Position("IBM", 'E', 100, -1000);
             OpenOrder("IBM", 'E', 'B', 50, 10.00);
             // Held 1000 + open buys 50 x 10.00 = 500 + this order's 1000 = 2500, one over the
             // limit. If the open sell of 5000 were netted off, the order would pass.
             OpenOrder("IBM", 'E', 'S', 500, 10.00); // the other side
             s.PositionCostLmt = 2499;
         },
         PosValue, "Max position value, "},
        {"no price for the position value with the quote right",
         [this](COrderMsg&, CRiskItem& s) {
             Quote("IBM", 'E', 0, 0);
             Global->StationCfg.Features2 = 0x200000;
             // The limit is far above any value here, so the missing price is the one thing that
             // can refuse.
             s.PositionCostLmt = 1e9;
         },
         PosValueNoQuote, "Quote unavailable (max pos value), "},
        {"a setting of another symbol does not apply",
         [this](COrderMsg&, CRiskItem& s) {
             // Retargets the IBM setting, which leaves IBM without one of its own. The added
             // wildcard belongs to options and must not reach an equity order, though its limit of
             // 0 would refuse it.
             s.Product = "MSFT";
             s.QtyLmt = 0;
             AddSymbolSetting(*Global, "ACC1", "*", 'O').QtyLmt = 0;
         },
         "", ""},
        {"the account's wildcard applies",
         [](COrderMsg&, CRiskItem& s) {
             s.Product = "*";
             s.QtyLmt = 0;
         },
         MaxQty, "Max order qty, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectInBothModes(
            [&](COrderMsg& order) {
                // The setting and the order have to exist before the case's lambda runs, since the
                // lambda overwrites fields of both.
                CRiskItem& setting = AddSymbolSetting(*Global, "ACC1", "IBM", 'E');
                FillTestOrder(order, "ACC1");
                c.setUp(order, setting);
            },
            c.alert, c.fragment);
    }
    // Passing orders are checked too, and none of them may have reached the server.
    EXPECT_TRUE(Server.Orders().empty());
}

TEST_F(AccountLimits, TheCheckOnlyModeListsEveryEquityLimitAndTheDollarLimitLeavesTheOrdersValue)
{
    Reset();
    CRiskItem& setting = AddSymbolSetting(*Global, "ACC1", "IBM", 'E');
    // The order of 100 breaks both limits of 10, and the two money limits fail for want of a
    // price, so four reasons are due. They are compared in the order in which the check adds them.
    setting.QtyLmt = setting.PosLmt = 10;
    setting.DollarLmt = 0;
    setting.PositionCostLmt = 1e9;
    // Has to follow Reset, which sets the IBM price back and clears Features2.
    Quote("IBM", 'E', 0, 0);
    Global->StationCfg.Features2 = 0x200000;
    COrderMsg order;
    FillTestOrder(order, "ACC1");
    Check(order, true);
    EXPECT_EQ(Text(Global->Cache.OrderCheckState.Reasons),
              "Max order qty, Quote unavailable (dollar limit), Max position, Quote unavailable (max pos value), ");
    EXPECT_TRUE(Alerts.empty());

    // The whole order's value stays after the limit priced its opening part.
    Reset();
    // The limit looks at the opening 200, worth 2000, but ApproxPrice must end as 500 x 10.00 =
    // 5000. The limit of 1e6 is there so that this partial pricing takes place without refusing.
    Position("IBM", 'E', -300);
    AddSymbolSetting(*Global, "ACC1", "IBM", 'E').DollarLmt = 1e6;
    COrderMsg through;
    FillTestOrder(through, "ACC1", 500);
    EXPECT_FALSE(Check(through).Refused);
    EXPECT_DOUBLE_EQ(through.ApproxPrice, 5000);
}

TEST_F(AccountLimits, AFuturesContractNeedsASettingAndOnlyAnExactOneLimitsTheContract)
{
    struct Case {
        const char* what;
        const char* product; // "" none
        int flags;
        int qty;
        std::string alert;
        std::string fragment;
    };
    const std::string restricted = "Restricted Contract / Account not enabled for this contract.";
    const std::string position =
        "Maximum Position Violation / Order would exceed the maximum position for this contract/account if processed.";
    const std::string quantity =
        "Maximum Order Quantity Violation / Quantity exceeds the maximum order quantity for this contract/account.";
    // Long 900 and short 900 separate the contract from its root. A buy of 200 ESH4 takes the
    // contract to 1100, over 1000, but the root just to 200. The exact setting therefore refuses
    // on position and the wildcard does not. The quantity of 200 breaks the limit of 100 at both
    // levels, so the exact setting lists its fragment twice. The last case sits on both limits:
    // 900 + 100 = 1000, and 100 ordered.
    const Case cases[] = {
        {"no setting", "", 0x100000, 200, restricted, "Restricted contract, "},
        {"a setting of another root", "CLG4", 0x100000, 200, restricted, "Restricted contract, "},
        {"the exact setting limits the contract's position", "ESH4", 0x100000, 200, position, "Max position, "},
        {"a wildcard only limits the root's", "*", 0x100000, 200, "", ""},
        {"the position limit needs Flags 0x100000", "ESH4", 0, 200, "", ""},
        // The exact setting is also the one the whole root meets.
        {"the exact quantity limit", "ESH4", 0x200000, 200, quantity, "Max order qty, Max order qty, "},
        {"the quantity limit needs Flags 0x200000", "ESH4", 0, 200, "", ""},
        {"a wildcard's quantity limit weighs the whole order", "*", 0x200000, 200, quantity, "Max order qty, "},
        {"within both limits", "ESH4", 0x300000, 100, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ESH4 long 900 and ESM4 short 900: the contract is long, the root flat.
        ExpectInBothModes(
            [&](COrderMsg& order) {
                // Set inside the lambda because Reset clears the account's flags before each run.
                // 0x300000 in the table switches on both limits.
                Account->Flags = c.flags;
                Position("ESH4", 'F', 900);
                Position("ESM4", 'F', -900);
                // Without a product no setting is added, which is the restricted contract case.
                if (*c.product != 0) {
                    CRiskItem& setting = AddSymbolSetting(*Global, "ACC1", c.product, 'F');
                    setting.PosLmt = 1000;
                    setting.QtyLmt = 100;
                }
                Future(order, "ESH4", c.qty);
            },
            c.alert, c.fragment);
    }
}

TEST_F(AccountLimits, TheOptionsAccountLimitsRefuseWithTheirBoxOrListTheirFragment)
{
    struct Case {
        const char* what;
        std::function<void(COrderMsg&)> setUp; // the order buys 5 calls at 2.50
        std::string alert;
        std::string fragment;
    };
    // No symbol setting is added here, so the refusals come from the account's own fields. The
    // quantity limit refuses 5 contracts at 4 and passes them at 5; the position limit refuses 6 +
    // 5 = 11 at 10 and passes 5 + 5 = 10.
    const Case cases[] = {
        {"no limits", [](COrderMsg&) {}, "", ""},
        {"a buying power account",
         [this](COrderMsg&) { Account->Flags = 0x40000000; },
         "Manager / Options orders not allowed for accounts set up for Buying Power.", "Options with BP, "},
        {"a disabled account", [this](COrderMsg&) { Account->AcctStatus = 1; },
         "Account Status Violation / This account is disabled.", "Account disabled, "},
        {"close and cancel only, opening",
         [this](COrderMsg&) { Account->AcctStatus = 2; },
         "Account Status Violation / This account is allowed to close positions and cancel orders only.",
         "Close/cancel only, "},
        {"close and cancel only, closing a short",
         [this](COrderMsg&) {
             Account->AcctStatus = 2;
             // Short 5 makes the buy of 5 a pure close, which status 2 still allows.
             Position("XYZ 240119C50", 'O', -5);
         },
         "", ""},
        {"contracts over the options quantity",
         [this](COrderMsg&) { Account->MaxOptionsQty = 4; },
         "Maximum Order Quantity Violation / Quantity exceeds the maximum Order Quantity for this symbol/account.",
         "Max order qty, "},
        {"contracts at the options quantity", [this](COrderMsg&) { Account->MaxOptionsQty = 5; }, "", ""},
        {"an options position past the limit",
         [this](COrderMsg&) {
             Position("XYZ 240119C50", 'O', 6);
             Account->MaxOptionsPos = 10;
         },
         "Maximum Position Violation / Order would exceed the maximum position for Options.", "Max position, "},
        {"an options position at the limit",
         [this](COrderMsg&) {
             Position("XYZ 240119C50", 'O', 5);
             Account->MaxOptionsPos = 10;
         },
         "", ""},
        {"a closing buy passes the quantity and position limits",
         [this](COrderMsg&) {
             Position("XYZ 240119C50", 'O', -5);
             // Both limits of 1 are below the 5 ordered, so the order passes because it closes,
             // not because it is small.
             Account->MaxOptionsQty = Account->MaxOptionsPos = 1;
         },
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectInBothModes(
            [&](COrderMsg& order) {
                Option(order, 'B', 5);
                c.setUp(order);
            },
            c.alert, c.fragment);
    }
}

TEST_F(AccountLimits, TheOrdersValueIsItsUnitPriceTimesQuantityMultiplierAndRate)
{
    struct Case {
        const char* what;
        std::function<void(COrderMsg&)> setUp; // a buy of 100 IBM at the market
        // 0 stands for the order's own quantity, or its leaves when it is a replace. Other values
        // take its place: 7 gives 7 x 10.00 = 70 for an order of 100.
        int quantity;
        bool priced;
        double value;
    };
    const Case cases[] = {
        {"3 option contracts at 2.50 of 100 shares",
         [this](COrderMsg& o) {
             Option(o, 'B', 1);
             // 3 x 2.50 x 100 = 750. The quantity of 3 overrides the single contract in the order,
             // and the buy limit is used although the ask is 2.60.
             Quote("XYZ 240119C50", 'O', 2.40, 2.60, 100);
         },
         3, true, 750},
        {"a market buy at the ask", [](COrderMsg&) {}, 0, true, 1000},
        {"a market sell at the bid", [](COrderMsg& o) { o.Side = 'S'; }, 0, true, 999},
        {"a sell limit under the bid at the bid",
         [](COrderMsg& o) {
             o.Side = 'S';
             o.PriceType = PriceTypes::Lmt;
             // A sell limit of 9.50 is below the bid of 9.99, so the better price counts: 100 x
             // 9.99 = 999, not 950.
             o.LmtPrice = 9.50;
         },
         0, true, 999},
        {"a buy limit at its limit",
         [](COrderMsg& o) {
             o.PriceType = PriceTypes::Lmt;
             o.LmtPrice = 9.50;
         },
         0, true, 950},
        {"a replace by its leaves",
         [](COrderMsg& o) {
             o.SetReason(MsgReasons::Replace);
             // The leaves of 40 are valued, 40 x 10.00 = 400, and not the full 100.
             o.LvsQty = 40;
         },
         0, true, 400},
        {"the quantity given", [](COrderMsg&) {}, 7, true, 70},
        {"an equity takes no multiplier", [this](COrderMsg&) { Quote("IBM", 'E', 9.99, 10.00, 100); }, 0, true, 1000},
        {"a future's point value",
         [this](COrderMsg& o) {
             Future(o, "ESH4", 2);
             // 2 x 4700 x 50 = 470000. The limit price is used; the ask of 4701 would give 470100.
             Quote("ESH4", 'F', 4699, 4701, 50);
         },
         0, true, 470000},
        {"no price: the old value is only scaled",
         [this](COrderMsg& o) {
             Quote("IBM", 'E', 0, 0);
             // The function returns false and the earlier value survives. For an equity the
             // scaling changes nothing, so 123 stays 123.
             o.ApproxPrice = 123;
         },
         0, false, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        COrderMsg order;
        FillTestOrder(order, "ACC1");
        c.setUp(order);
        // Looked up after the case's lambda, which may have changed the order's symbol and
        // instrument or added the quote for them.
        const CQuoteInfo* quote = Global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(order.Sym, order.Instrument));
        EXPECT_EQ(CalcOrderValue(*Global, order, quote, c.quantity), c.priced);
        EXPECT_DOUBLE_EQ(order.ApproxPrice, c.value);
    }
}

} // namespace
