// The defaults a new order takes from its window's one-shot attributes and
// its destination's local record.
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "../../core/app/CoreTestResources.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Time.h"

#include <gtest/gtest.h>

namespace {

// The bit of OrderFlags that says an order carries a locate; the locate test sets it beforehand
// and expects it back only when the locate fields were filled.
constexpr int CarriesLocate = 0x2;
constexpr unsigned LocateEntryRight = 0x40;
// Stands for "no override set". It needs a value of its own because 0 and -1 are both real
// overrides in the cases below.
constexpr int None = COrderCheckState::NoOverride;

// Builds the order the tests start from: a new buy of 500, with a limit price for the plain limit
// type only. Other types get 0, which the peg defaults read as unset. MinQty and Display stay as
// the message's constructor leaves them, 0 and -1.
void Order(COrderMsg& order, int priceType = PriceTypes::Lmt, const char* execInst = "")
{
    // The defaults apply to orders with this reason; ReplacesAndCancelsAreLeftAlone takes it off
    // again and expects an untouched order.
    order.AddReason(MsgReasons::Create);
    order.Acct = "ACC1";
    order.Sym = "IBM";
    order.Side = 'B';
    order.Qty = 500;
    order.PriceType = priceType;
    order.LmtPrice = priceType == PriceTypes::Lmt ? 10.5 : 0;
    order.ExecInst = execInst;
    order.Dest = "NSDQ";
}

// A default or override of -1 means all or none: MinQty becomes the order's quantity, 500, and the
// code G replaces the instructions already there. A positive number is the minimum itself, and a
// default of 0 changes nothing.
TEST(DestinationDefaults, MinimumQuantityFollowsTheDefaultTheOverrideAndTheWindowsFlags)
{
    struct Case {
        const char* what;
        // Copied to FullMinQtyDefault and SkipMinQtyDefault. With full false, a default is held
        // back in two cases: the order already holds G, or the default is -1.
        bool full, skip;
        int override, minQty, def;
        const char* execInst;
        int wantMinQty;
        const char* wantExecInst;
    };
    // Traced: with full false, a minimum of 300 and a default of 200, "2 G" keeps 300 because G is
    // found among the codes, while "2" takes 200. An override of -1 ignores the cleared flag and
    // still gives 500 and "G".
    const Case cases[] = {
        {"all or none replaces the instructions", true, false, None, 0, -1, "2 6", 500, "G"},
        {"a positive default", true, false, None, 0, 200, "2", 200, "2"},
        {"no default", true, false, None, 300, 0, "", 300, ""},
        {"cleared: an all-or-none order keeps its minimum", false, false, None, 300, 200, "G", 300, "G"},
        {"cleared: G among other codes", false, false, None, 300, 200, "2 G", 300, "2 G"},
        {"cleared: an order without G takes it", false, false, None, 300, 200, "2", 200, "2"},
        {"cleared: all or none is not applied", false, false, None, 300, -1, "2", 300, "2"},
        {"skipped", true, true, None, 300, -1, "2", 300, "2"},
        {"the override wins over the default", true, false, 100, 0, -1, "", 100, ""},
        {"an all-or-none override", true, false, -1, 0, 0, "6", 500, "G"},
        {"an override applies in full when cleared", false, false, -1, 0, 0, "G", 500, "G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderCheckState state;
        state.FullMinQtyDefault = c.full;
        state.SkipMinQtyDefault = c.skip;
        state.MinQtyOverride = c.override;
        COrderMsg order;
        Order(order, PriceTypes::Lmt, c.execInst);
        order.MinQty = c.minQty;
        ApplyMinQtyDefault(state, order, c.def);
        EXPECT_EQ(order.MinQty, c.wantMinQty);
        EXPECT_EQ(order.ExecInst, c.wantExecInst);
        // The window's clearing lasts one order; the skip leaves it be.
        EXPECT_EQ(state.FullMinQtyDefault, c.skip ? c.full : true);
    }
}

// A Display of -1 means unset, while 0 and 100 are the trader's own choices and beat the default.
// An override beats both, and -1 as an override or a default stands for the whole quantity.
TEST(DestinationDefaults, DisplayQuantityTakesTheDefaultOnlyWhenUnset)
{
    struct Case {
        const char* what;
        int override, display, def, want;
    };
    // Traced: display -1 with default -1 gives 500, the order's quantity; display 200 with
    // override 50 gives 50, although the default is 300.
    const Case cases[] = {
        {"unset takes the default", None, -1, 300, 300},
        {"a negative default means the quantity", None, -1, -1, 500},
        {"the trader's 0 stays", None, 0, 300, 0},
        {"the trader's 100 stays", None, 100, 300, 100},
        {"override -1 is the quantity", -1, 100, 300, 500},
        {"override 0", 0, -1, 300, 0},
        {"override 50", 50, 200, 300, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderCheckState state;
        state.DisplayOverride = c.override;
        COrderMsg order;
        Order(order);
        order.Display = c.display;
        ApplyDisplayDefault(state, order, c.def);
        EXPECT_EQ(order.Display, c.want);
    }
}

// Limit and stop limit orders can take a discretion here. Market, market on close, market to limit
// and pegged orders keep what they had, even with attributes pending; a pegged order gets its
// discretion from ApplyPegDefaults instead.
TEST(DestinationDefaults, DiscretionGoesOnPricedOrdersOnly)
{
    struct Case {
        const char* what;
        int priceType;
        // Pending attributes count even when apply is false: that case gives 0.07, not the default
        // 0.03.
        bool pending, apply;
        double want;
    };
    const Case cases[] = {
        {"limit, applied", PriceTypes::Lmt, false, true, 0.03},
        {"limit, not applied", PriceTypes::Lmt, false, false, 0.5},
        {"limit, the attributes win", PriceTypes::Lmt, true, false, 0.07},
        {"market", PriceTypes::Mkt, true, true, 0.5},
        {"market on close", PriceTypes::MktClo, false, true, 0.5},
        {"pegged", PriceTypes::Pegged, true, true, 0.5},
        {"market to limit", PriceTypes::Mtl, false, true, 0.5},
        {"stop limit", PriceTypes::LmtStpLmt, false, true, 0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderCheckState state;
        state.AttributesPending = c.pending;
        // Set in each case but to be used only while AttributesPending is true, so "limit,
        // applied" must give 0.03 and not 0.07.
        state.DiscretionOverride = 0.07;
        COrderMsg order;
        Order(order, c.priceType);
        // Differs from both the default and the override, so an order left alone can be told from
        // one that was written.
        order.Discretion = 0.5;
        ApplyDiscretionDefault(state, order, 0.03, c.apply);
        EXPECT_DOUBLE_EQ(order.Discretion, c.want);
    }
}

// The peg code is added behind a space unless the order already holds a peg code, even a different
// one: "2 R" stays as it is when the destination offers P. An offset or limit of 0 counts as unset
// and is filled; other values stay.
TEST(DestinationDefaults, APeggedOrderGetsItsPegCodeOnceAndItsOffsetAndLimitWhenUnset)
{
    struct Case {
        const char* what;
        int priceType;
        const char* execInst;
        // A code of 0 means the destination has none: the instructions stay "6", yet the offset
        // and limit are still filled in.
        wchar_t code;
        double pegDiff, lmtPrice;
        const char* wantExecInst;
        double wantPegDiff, wantLmtPrice;
    };
    const Case cases[] = {
        {"a bare pegged order", PriceTypes::Pegged, "", L'P', 0, 0, "P", 0.02, 9.98},
        {"after other codes", PriceTypes::Pegged, "2", L'M', 0, 0, "2 M", 0.02, 9.98},
        {"already holding P", PriceTypes::Pegged, "P", L'P', 0, 0, "P", 0.02, 9.98},
        {"already holding R among codes", PriceTypes::Pegged, "2 R", L'P', 0, 0, "2 R", 0.02, 9.98},
        {"its own offset and limit stay", PriceTypes::Pegged, "", L'T', 0.05, 9.9, "T", 0.05, 9.9},
        {"no peg code on the destination", PriceTypes::Pegged, "6", 0, 0, 0, "6", 0.02, 9.98},
        {"a limit order is no pegged order", PriceTypes::Lmt, "", L'P', 0, 10.5, "", 0, 10.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrderCheckState state;
        COrderMsg order;
        Order(order, c.priceType, c.execInst);
        order.PegDiff = c.pegDiff;
        order.LmtPrice = c.lmtPrice;
        ApplyPegDefaults(state, order, c.code, 0.02, 9.98);
        EXPECT_EQ(order.ExecInst, c.wantExecInst);
        EXPECT_DOUBLE_EQ(order.PegDiff, c.wantPegDiff);
        EXPECT_DOUBLE_EQ(order.LmtPrice, c.wantLmtPrice);
    }
}

// Unlike the destination's defaults, pending attributes overwrite values the order already has:
// the offset goes from 0.05 to 0.01 and the limit from 9.9 to 10.1. The code M also wins over the
// P passed in, and the discretion is set on the same path.
TEST(DestinationDefaults, ThePeggedAttributesReplaceTheOrdersValues)
{
    COrderCheckState state;
    state.AttributesPending = true;
    state.DiscretionOverride = 0.04;
    state.PegDiffOverride = 0.01;
    state.PegPriceOverride = 10.1;
    state.PegCodeOverride = 'M';
    COrderMsg order;
    Order(order, PriceTypes::Pegged, "2");
    order.PegDiff = 0.05;
    order.LmtPrice = 9.9;
    ApplyPegDefaults(state, order, L'P', 0.02, 9.98);
    EXPECT_EQ(order.ExecInst, "2 M");
    EXPECT_DOUBLE_EQ(order.Discretion, 0.04);
    EXPECT_DOUBLE_EQ(order.PegDiff, 0.01);
    EXPECT_DOUBLE_EQ(order.LmtPrice, 10.1);
}

// Each function appends its code when its flag is true, with a space only if something is there
// already: "" becomes "2", and "G" becomes "G 2 6".
TEST(DestinationDefaults, TheExtraInstructionsAppendWhenTheirFlagsAreSet)
{
    struct Case {
        const char* execInst;
        bool two, six;
        const char* want;
    };
    const Case cases[] = {
        {"", true, false, "2"}, {"", false, true, "6"}, {"G", true, true, "G 2 6"}, {"G", false, false, "G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        COrderMsg order;
        Order(order, PriceTypes::Lmt, c.execInst);
        // The calls fix the order of the codes, 2 ahead of 6, since each one appends at the end.
        AppendExecInst2(order, c.two);
        AppendExecInst6(order, c.six);
        EXPECT_EQ(order.ExecInst, c.want);
    }
}

class NewOrderDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseCoreStrings();
        auto* quote = new CQuoteInfo;
        quote->Sym = "IBM";
        // Goes with the entitlement bit 1u << 5 set below; change the two together, or the bid
        // that the peg limit is worked out from may not be open to this station.
        quote->ExchangeId = 5;
        quote->BidPrice = 9.99;
        quote->AskPrice = 10.05;
        Global.StationCfg.QuoteEntitlement0 = 1u << 5;
        Global.Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CString(L"IBM"), 'E'), quote);
    }
    // The record goes into the cache's list first and is filled through the returned reference, so
    // a test must finish filling it before it calls ApplyDestinationDefaults.
    CPropDestItemEx& AddDest(const char* name)
    {
        auto* record = new CPropDestItemEx;
        record->Dest = name;
        record->Instrument = 'E';
        Global.Cache.m_listPropDest.AddTail(record);
        return *record;
    }
    COrderCheckState& State() { return Global.Cache.OrderCheckState; }
    CGlobal Global;
};

// MinQty -1 turns "X" into "G" and sets the minimum to 500, then the two flags add 2 and 6. Were
// all or none applied last, it would wipe the appended codes and leave "G" alone.
TEST_F(NewOrderDefaults, ADestinationsDefaultsApplyInTheirOrder)
{
    CPropDestItemEx& dest = AddDest("NSDQ");
    dest.MinQty = -1;
    dest.DisplayQty = -1;
    dest.SweepReserve = true;
    dest.KeepOnBook = true;
    dest.PriceDisc = 0.03;
    dest.AllDisc = true;
    COrderMsg order;
    Order(order, PriceTypes::Lmt, "X");
    // All or none first, then the appended codes, then the display.
    ApplyDestinationDefaults(Global, State(), order);
    EXPECT_EQ(order.MinQty, 500);
    EXPECT_EQ(order.ExecInst, "G 2 6");
    EXPECT_EQ(order.Display, 500);
    EXPECT_DOUBLE_EQ(order.Discretion, 0.03);
}

// The limit is the keyword's price plus the increment: bid 9.99 with -0.01 gives 9.98. It is
// filled because Order leaves a pegged order's limit at 0.
TEST_F(NewOrderDefaults, APeggedOrderIsLimitedByTheDestinationsPriceKeyword)
{
    CPropDestItemEx& dest = AddDest("NSDQ");
    dest.PegType = L'P';
    dest.PegDiff = 0.02;
    dest.PegLmtBase = L"(Bid)";
    dest.PegLmtInc = -0.01;
    COrderMsg order;
    Order(order, PriceTypes::Pegged);
    ApplyDestinationDefaults(Global, State(), order);
    EXPECT_EQ(order.ExecInst, "P");
    EXPECT_DOUBLE_EQ(order.PegDiff, 0.02);
    EXPECT_NEAR(order.LmtPrice, 9.98, 1e-9);
}

TEST_F(NewOrderDefaults, TheAttributesLocateAndReceivedTimeComeEvenWithoutADestinationRecord)
{
    // Built from local clock time, as are the texts expected below, so "093105" does not depend on
    // the machine's time zone.
    const __time64_t locateTime = CTime(2024, 1, 5, 9, 31, 5).GetTime();
    struct Case {
        const char* what;
        bool right, pending;
        const char* wantBroker;
        int wantQty;
        const char* wantTime;
        bool carries;
    };
    const Case cases[] = {
        {"with the locate right", true, true, "GSCO", 400, "093105", true},
        {"without the right", false, true, "", 0, "", false},
        {"no attributes", true, false, "", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.StationCfg.Features2 = c.right ? LocateEntryRight : 0;
        // The cases share one state, so each starts from a cleared block before it sets its own
        // attributes.
        State().ClearAttributes();
        State().AttributesPending = c.pending;
        State().LocateBrokerOverride = L"GSCO";
        State().LocateQtyOverride = 400;
        State().LocateTimeOverride = locateTime;
        State().ReceivedTimeSet = true;
        State().ReceivedTimeOverride = CTime(2024, 1, 5, 9, 30, 0).GetTime();
        State().MinQtyOverride = 100; // no destination record: not applied
        COrderMsg order;
        Order(order);
        // Starting with the bit set shows that it is cleared when no locate is given, not merely
        // left unset.
        order.OrderFlags = CarriesLocate; // stale
        ApplyDestinationDefaults(Global, State(), order);
        EXPECT_EQ(order.LocateBroker, c.wantBroker);
        EXPECT_EQ(order.LocateQty, c.wantQty);
        EXPECT_EQ(order.LocateTime, c.wantTime);
        EXPECT_EQ((order.OrderFlags & CarriesLocate) != 0, c.carries);
        // The received time depends on the attributes alone: the case without the locate right
        // still gets 093000.
        EXPECT_EQ(order.OrderRcvdTime, c.pending ? "093000" : "");
        EXPECT_EQ(order.MinQty, 0);
        EXPECT_EQ(order.Display, -1);
    }
}

// A replace or cancel is returned unchanged, though this destination would turn a new order's
// minimum of 7 into 500 and its X into G.
TEST_F(NewOrderDefaults, ReplacesAndCancelsAreLeftAlone)
{
    CPropDestItemEx& dest = AddDest("NSDQ");
    dest.MinQty = -1;
    dest.SweepReserve = true;
    for (MsgReasons reason : {MsgReasons::Replace, MsgReasons::Cancel}) {
        COrderMsg order;
        Order(order, PriceTypes::Lmt, "X");
        // Order adds the Create reason, which has to go first, or the order would still count as a
        // new one.
        order.RemoveReason(MsgReasons::Create);
        order.AddReason(reason);
        order.MinQty = 7;
        ApplyDestinationDefaults(Global, State(), order);
        EXPECT_EQ(order.MinQty, 7);
        EXPECT_EQ(order.ExecInst, "X");
        EXPECT_EQ(order.Display, -1);
    }
}

TEST(OrderCheckState, ClearingTheAttributesResetsTheWholeBlock)
{
    COrderCheckState state;
    state.AttributesPending = true;
    state.DisplayOverride = 100;
    state.MinQtyOverride = -1;
    state.PegDiffOverride = state.DiscretionOverride = state.PegPriceOverride = 1;
    state.PegCodeOverride = 'P';
    state.LocateBrokerOverride = L"GSCO";
    state.LocateQtyOverride = 5;
    state.LocateTimeOverride = state.ReceivedTimeOverride = 99;
    state.ReceivedTimeSet = true;
    // Must still be false after the clearing: ApplyMinQtyDefault is what sets this flag back, once
    // it has handled an order.
    state.FullMinQtyDefault = false; // not part of the block
    state.ClearAttributes();
    EXPECT_FALSE(state.AttributesPending);
    EXPECT_EQ(state.DisplayOverride, -2);
    EXPECT_EQ(state.MinQtyOverride, -2);
    // The three were set to 1, so one left uncleared would make the sum positive.
    EXPECT_EQ(state.PegDiffOverride + state.DiscretionOverride + state.PegPriceOverride, 0);
    EXPECT_EQ(state.PegCodeOverride, 0);
    EXPECT_TRUE(state.LocateBrokerOverride.IsEmpty());
    EXPECT_EQ(state.LocateQtyOverride, 0);
    EXPECT_EQ(state.LocateTimeOverride + state.ReceivedTimeOverride, 0);
    EXPECT_FALSE(state.ReceivedTimeSet);
    EXPECT_FALSE(state.FullMinQtyDefault);
}

} // namespace
