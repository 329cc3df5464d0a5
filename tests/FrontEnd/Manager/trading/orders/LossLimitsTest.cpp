// The order-time loss controls: each over an account, its risk item and a
// connect server wire, then where the order check runs them.
#include "FrontEnd/Manager/trading/orders/LossLimits.h"

#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The two endings of a box's message. The second goes with the message-only action M, where the
// notice is shown but the order passes.
constexpr const char* NotSent = "The following order will not be sent:";
constexpr const char* Continued = "The following order has continued processing:";

// Calls each control directly with chosen figures and gathers what it does: boxes, log lines and
// requests to the connect server. The starting state lets the controls act; if the position
// records, the quotes or the risk item were missing, they would pass any order.
class LossLimits : public COrderDeskTest {
protected:
    void SetUp() override
    {
        COrderDeskTest::SetUp();
        // Answers each modal dialog with OK so that no window waits for a user. Only report boxes
        // are recorded; a dialog of another type is answered but leaves no trace in Boxes.
        Global->ModalDialogHook = [this](CDialog* dialog) {
            if (auto* report = dynamic_cast<CExeReportDlg*>(dialog))
                Boxes.push_back({CStringA(report->Caption()).GetString(), CStringA(report->Message()).GetString(),
                                 CStringA(report->OrderText()).GetString()});
            return IDOK;
        };
        Global->ActivityLogHook = [this](const CString& line) { Log.push_back(CStringA(line).GetString()); };
        Account = &AddTestAccount(*Global, "ACC1");
        Item = new CItemInfo;
        Item->Acct = _T("ACC1");
        Item->Account = Account;
        // Without complete quotes the item's figures are not used and a breach passes, so the
        // tests need this true from the start.
        Item->QuotesComplete = true;
        Global->Cache.m_mapItemInfo.SetAt(_T("ACC1"), Item);
        // Marks the position records as received, which the controls also require before they
        // measure a loss.
        Global->Cache.m_cPositionListState[1] = true;
        FillTestOrder(Order, "ACC1");
        Order.Instrument = 'E';
    }
    void TearDown() override
    {
        // The hook writes to this object's Log, so it is taken off before the base class tears
        // down the desk.
        Global->ActivityLogHook = nullptr;
        COrderDeskTest::TearDown();
    }
    // The account maintenance requests sent to the connect server since the
    // last call.
    std::vector<std::unique_ptr<CAcctMaintRqstMsg>> Requests()
    {
        return Server.Decoded<CAcctMaintRqstMsg>(MsgTypes::AcctMaintRqstMsg);
    }
    // The value is the profit or loss to test, negative for a loss. True means the order may go
    // on, possibly after a notice. Item is read at the call, so a test can make it null.
    bool MaxLoss(double value)
    {
        return CheckOrderMaxLoss(*Global, CString(Order.Sym), Order, *Account, nullptr, &Window, value, Item);
    }
    // The change is added to the account's balance figure; a negative one lowers it.
    bool MinBalance(double change)
    {
        return CheckOrderMinBalance(*Global, CString(Order.Sym), Order, *Account, nullptr, &Window, change, Item);
    }
    // Current figures are passed in here, but the peaks they are measured against, and the daily
    // profit, are read from Item.
    bool LossFromMaxProfit(double realized, double unrealized)
    {
        return CheckOrderLossFromMaxProfit(*Global, CString(Order.Sym), Order, *Account, nullptr, &Window, realized,
                                           unrealized, Item);
    }

    struct Box {
        std::string caption, message, order;
    };
    CBaseFrame Window;
    CAcctItem* Account = nullptr; // the cache's
    CItemInfo* Item = nullptr;    // the cache's
    COrderMsg Order;
    std::vector<Box> Boxes;
    std::vector<std::string> Log;
};

// The action decides what follows a breach: N nothing, C a request for status 2 (close and cancel
// only), D a request for status 1 (disabled), M a box alone. C and D also refuse the order.
TEST_F(LossLimits, MaxLossBreachesStrictlyBeyondTheLimitInForce)
{
    struct Case {
        const char* what;
        char action;
        // Bit 0x400 measures in percent of NetLiq: -2500 of 50000 is -5, past the 4 allowed,
        // though the same account's money limit is 1000.
        int flags3;
        double netLiq, maxLoss, maxLossPct, value;
        bool passes;
        const char* message; // empty: no box
        int newStatus;       // -1: no request
    };
    const Case cases[] = {
        {"action N lets any loss through", 'N', 0, 0, 1000, 0, -1e9, true, "", -1},
        {"a loss at the limit is no breach", 'C', 0, 0, 1000, 0, -1000, true, "", -1},
        {"a cent beyond is", 'C', 0, 0, 1000, 0, -1000.01, false,
         "The maximimum loss for account ACC1 has been exceeded: ($1,000.01).  ", 2},
        {"disable", 'D', 0, 0, 1000, 0, -1500, false,
         "The maximimum loss for account ACC1 has been exceeded: ($1,500.00).  ", 1},
        {"percent: -2500 of 50000 is -5 against 4", 'C', 0x400, 50000, 1000, 4, -2500, false,
         "The maximimum loss for account ACC1 has been exceeded: (5.00)%.  ", 2},
        {"percent: -1500 of 50000 is -3, within 4", 'C', 0x400, 50000, 1000, 4, -1500, true, "", -1},
        {"percent without a base value meets the money loss", 'C', 0x400, 0, 1000, 4, -5, false,
         "The maximimum loss for account ACC1 has been exceeded: ($5.00).  ", 2},
        {"message only: the order goes on with the notice", 'M', 0, 0, 1000, 0, -1000.01, true,
         "The maximimum loss for account ACC1 has been exceeded: ($1,000.01).  ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes.clear();
        Account->AcctStatus = 0;
        Account->MaxLossAction = c.action;
        Account->Flags3 = c.flags3;
        Account->NetLiq = c.netLiq;
        Account->MaxLoss = c.maxLoss;
        Account->MaxLossPct = c.maxLossPct;
        EXPECT_EQ(MaxLoss(c.value), c.passes);
        if (*c.message == 0) {
            EXPECT_TRUE(Boxes.empty());
        } else {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].caption, "Maximum Loss Exceeded");
            // The ending must agree with the result: a passing order that still shows a box is the
            // message-only case.
            EXPECT_EQ(Boxes[0].message, std::string(c.message) + (c.passes ? Continued : NotSent));
            EXPECT_EQ(Boxes[0].order, CStringA(Order.FormatLog(false)).GetString());
        }
        // Reading the requests also empties the wire, so the next case counts only its own.
        const auto sent = Requests();
        ASSERT_EQ(sent.size(), c.newStatus < 0 ? 0u : 1u);
        if (c.newStatus >= 0) {
            EXPECT_EQ(sent[0]->AcctStatus, c.newStatus);
            EXPECT_EQ(sent[0]->Text, "Max Loss");
        }
    }
}

// An account is asked back when it is in status 2, was put there by Max Loss, may be re-enabled,
// is not in limit mode, and its loss is no more than MaxLossEnable. A loss of exactly 500 still
// qualifies; 500.01 does not.
TEST_F(LossLimits, MaxLossAsksACloseOnlyAccountBackWithinTheReenableLoss)
{
    // 0x2000 allows the re-enabling and 0x1000 marks an account that Max Loss moved to close only.
    // The cases with one bit missing show that both are needed.
    constexpr int Both = 0x2000 | 0x1000;
    struct Case {
        const char* what;
        int status, flags3, flags4;
        double netLiq, value;
        bool requested;
    };
    const Case cases[] = {
        {"within 500", 2, 0, Both, 0, -400, true},
        {"at minus 500", 2, 0, Both, 0, -500, true},
        {"a cent beyond", 2, 0, Both, 0, -500.01, false},
        {"not moved there by Max Loss", 2, 0, 0x2000, 0, -400, false},
        {"re-enable not allowed", 2, 0, 0x1000, 0, -400, false},
        {"in limit mode", 2, 0x4000, Both, 0, -400, false},
        {"already enabled", 0, 0, Both, 0, -400, false},
        {"disabled", 1, 0, Both, 0, -400, false},
        {"percent: -0.8% within 1% of 50000", 2, 0x400, Both, 50000, -400, true},
        {"percent: -1.2% beyond it", 2, 0x400, Both, 50000, -600, false},
    };
    Account->MaxLossAction = 'C';
    Account->MaxLoss = Account->MaxLossLite = 1000;
    Account->MaxLossPct = 4;
    // In percent mode the same 500 is taken against the base value: 500 of 50000 is 1%, so -400
    // (-0.8%) qualifies and -600 (-1.2%) does not.
    Account->MaxLossEnable = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log.clear();
        Boxes.clear();
        Account->AcctStatus = c.status;
        Account->Flags3 = c.flags3;
        // An unrelated bit that must come back in the request: the flags are sent as a whole, and
        // only the 0x1000 mark may be gone.
        Account->Flags4 = c.flags4 | 0x4;
        Account->NetLiq = c.netLiq;
        // The order itself passes in each case, as the losses stay within the limit of 1000 or 4
        // percent; only the request to the server differs.
        EXPECT_TRUE(MaxLoss(c.value));
        EXPECT_TRUE(Boxes.empty());
        const auto sent = Requests();
        ASSERT_EQ(sent.size(), c.requested ? 1u : 0u);
        // The record changes only when the server's update arrives.
        EXPECT_EQ(Account->AcctStatus, c.status);
        if (!c.requested)
            continue;
        EXPECT_EQ(sent[0]->AcctStatus, 0);
        EXPECT_EQ(sent[0]->Text, "Max Loss Re-enable");
        EXPECT_EQ(sent[0]->Flags4, 0x2000 | 0x4) << "the mark cleared";
        // Only the first 44 characters are compared; what follows them in the tracking text is not
        // checked.
        EXPECT_EQ(sent[0]->Tracking.Left(44), "AcctMaintRqstMsg(Max Loss Re-enable),ACC1,IB");
        EXPECT_EQ(Log, std::vector<std::string>{"(ChangeAccountStatus-Max Loss Re-enable)"});
    }
    // A check-only run asks nothing of the server.
    Account->AcctStatus = 2;
    Account->Flags3 = 0;
    Account->Flags4 = Both | 0x4;
    Account->NetLiq = 0;
    Global->Cache.OrderCheckState.CheckOnly = true;
    EXPECT_TRUE(MaxLoss(-400));
    // The flag is put back before the result is read, because this state belongs to the shared
    // cache and not to one call.
    Global->Cache.OrderCheckState.CheckOnly = false;
    EXPECT_TRUE(Requests().empty());
}

// Equities and options use NetLiq plus the change, 10000 - 2000 = 8000. Futures use the exposure
// limit instead, 5000 - 2000 = 3000, and forex counts as 0. Only a balance strictly below the
// minimum is a breach, so 8000 against 8000 passes.
TEST_F(LossLimits, MinBalanceCountsTheBalanceByTheOrdersInstrument)
{
    struct Case {
        const char* what;
        char instrument, action;
        double minBal;
        bool passes;
        // An empty text means that no box is expected.
        const char* balance;
    };
    // Base value 10000, exposure limit 5000, change -2000.
    const Case cases[] = {
        {"equity at the minimum", 'E', 'C', 8000, true, ""},
        {"equity below it", 'E', 'C', 8000.01, false, "$8,000.00"},
        {"option below it", 'O', 'D', 8000.01, false, "$8,000.00"},
        {"futures: the change on the exposure limit", 'F', 'C', 3000.01, false, "$3,000.00"},
        {"futures at it", 'F', 'C', 3000, true, ""},
        {"forex counts 0", 'X', 'C', 0.01, false, "$0.00"},
        {"forex with no minimum", 'X', 'C', 0, true, ""},
        {"action N", 'E', 'N', 1e9, true, ""},
        {"message only goes on", 'E', 'M', 8000.01, true, "$8,000.00"},
    };
    Account->NetLiq = 10000;
    Account->ExposureLmt = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes.clear();
        Order.Instrument = c.instrument;
        Account->MinBalAction = c.action;
        Account->MinBal = c.minBal;
        EXPECT_EQ(MinBalance(-2000), c.passes);
        if (*c.balance == 0) {
            EXPECT_TRUE(Boxes.empty());
        } else {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].caption, "Minimum Balance Violation");
            EXPECT_EQ(Boxes[0].message, "The balance for account ACC1 has fallen below the minimum: " +
                                            std::string(c.balance) + ".  " + (c.passes ? Continued : NotSent));
        }
        const auto sent = Requests();
        // Counts requests only: one for each refused order, and none for the message-only action,
        // whose order passes.
        EXPECT_EQ(sent.size(), c.passes ? 0u : 1u);
    }
}

// The loss is the drop from the peak in percent of the peak: from 2000 down to 900 is 1100 / 2000
// = 55%. A tier is reached when the peak is above its threshold, and the highest one reached and
// enabled gives both the percent and the action. A drop of exactly the percent is no breach.
TEST_F(LossLimits, LossFromMaxProfitMeasuresFromThePeakOfTheHighestTierReached)
{
    // With this bit the peak is MaxTotalPl and the current figure is realized plus unrealized.
    // Without it they are MaxRealPl and realized alone, which is why an unrealized 5000 does not
    // help the third case.
    constexpr int TotalPl = 0x100000;               // Flags2
    // Daily puts MaxDailyPl and DailyPl in place of the other figures even when the total bit is
    // set: 2000 down to 800 is 60%. Tiers 2 and 3 each need their own bit; a peak of 4000 with
    // only Tier2 set is still judged by tier 2.
    constexpr int Daily = 0x800, Tier2 = 0x4000, Tier3 = 0x8000; // Flags4
    struct Case {
        const char* what;
        int flags2, flags4;
        double peakReal, peakTotal, peakDaily, dailyPl, realized, unrealized;
        bool passes;
        const char* loss;
        int newStatus; // the tier's action: tier 1 'C' (2), tier 2 'D' (1), tier 3 'M' (none)
    };
    // Thresholds 1000, 1500, 3000; percents 50, 40, 30.
    const Case cases[] = {
        {"peak total 2000, current 900: 55% at tier 1", TotalPl, 0, 0, 2000, 0, 0, 500, 400, false, "55.00", 2},
        {"a loss of exactly the percent", TotalPl, 0, 0, 2000, 0, 0, 600, 400, true, "", -1},
        {"realized only without the total bit", 0, 0, 2000, 5000, 0, 0, 900, 5000, false, "55.00", 2},
        {"a peak at the threshold stays below the tier", 0, 0, 1000, 0, 0, 0, -5000, 0, true, "", -1},
        {"no peak", 0, 0, 0, 0, 0, 0, -5000, 0, true, "", -1},
        {"tier 2 when enabled: 45% past 40", TotalPl, Tier2, 0, 2000, 0, 0, 1100, 0, false, "45.00", 1},
        {"tier 2 needs its bit", TotalPl, 0, 0, 2000, 0, 0, 1100, 0, true, "", -1},
        {"tier 3 needs its own bit", TotalPl, Tier2, 0, 4000, 0, 0, 2000, 0, false, "50.00", 1},
        {"tier 3: 35% past 30 only warns", TotalPl, Tier2 | Tier3, 0, 4000, 0, 0, 2600, 0, true, "35.00", -1},
        {"daily: 60% of the daily peak", TotalPl, Daily, 9000, 9000, 2000, 800, 9000, 9000, false, "60.00", 2},
    };
    // The tiers get stricter as the peak grows: a higher threshold goes with a smaller percent.
    // They stay the same for the whole table, and the cases change only flags and figures.
    Account->LmpThreshold = 1000;
    Account->LmpThreshold2 = 1500;
    Account->LmpThreshold3 = 3000;
    Account->LmpPercent = 50;
    Account->LmpPercent2 = 40;
    Account->LmpPercent3 = 30;
    Account->LmpAction = 'C';
    Account->LmpAction2 = 'D';
    Account->LmpAction3 = 'M';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes.clear();
        Account->Flags2 = c.flags2;
        Account->Flags4 = c.flags4;
        Item->MaxRealPl = c.peakReal;
        Item->MaxTotalPl = c.peakTotal;
        Item->MaxDailyPl = c.peakDaily;
        Item->DailyPl = c.dailyPl;
        EXPECT_EQ(LossFromMaxProfit(c.realized, c.unrealized), c.passes);
        if (*c.loss == 0) {
            EXPECT_TRUE(Boxes.empty());
        } else {
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].caption, "Loss From Max Profit Exceeded");
            EXPECT_EQ(Boxes[0].message, "The loss from max profit for account ACC1 has been exceeded: " +
                                            std::string(c.loss) + "%.  " + (c.passes ? Continued : NotSent));
        }
        const auto sent = Requests();
        ASSERT_EQ(sent.size(), c.newStatus < 0 ? 0u : 1u);
        if (c.newStatus >= 0) {
            EXPECT_EQ(sent[0]->AcctStatus, c.newStatus);
            EXPECT_EQ(sent[0]->Text, "Loss From Max Profit");
        }
    }

    // No control at all, or none in the tier reached.
    Boxes.clear();
    // From a peak of 2000 down to 0 is a loss of 100%, so the passes below can only come from a
    // control that is off.
    Account->Flags2 = TotalPl;
    Account->Flags4 = 0;
    Item->MaxTotalPl = 2000;
    Account->LmpAction = Account->LmpAction2 = Account->LmpAction3 = 'N';
    EXPECT_TRUE(LossFromMaxProfit(0, 0));
    // Tier 2 now has an action but its bit is not set, so tier 1 and its N still decide.
    Account->LmpAction2 = 'C';
    EXPECT_TRUE(LossFromMaxProfit(0, 0));
    Account->LmpAction = 'C';
    // A percent of 0 switches the tier off even though its action is C; otherwise the drop of 100%
    // would be refused.
    Account->LmpPercent = 0;
    EXPECT_TRUE(LossFromMaxProfit(0, 0));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(Requests().empty());
}

// Passes an order when the position records are missing, quotes are off, a position has no price,
// or there is no risk item. Each case takes away one of these and leaves the rest in place.
TEST_F(LossLimits, NoControlStopsAnOrderBeforeItsFiguresCanBeTrusted)
{
    // Figures that breach all three.
    Account->MaxLossAction = Account->MinBalAction = Account->LmpAction = 'D';
    Account->MaxLoss = 1000;
    Account->MinBal = 1e6;
    Account->Flags2 = 0x100000;
    Account->LmpThreshold = 1000;
    Account->LmpPercent = 50;
    Item->MaxTotalPl = 2000;
    auto allPass = [this] {
        // The chain stops at the first control that refuses, which is enough here. An order that
        // passes still fails the check if a box, a request or a log line was left behind.
        const bool passes = MaxLoss(-5000) && MinBalance(-5000) && LossFromMaxProfit(-5000, 0);
        return passes && Boxes.empty() && Requests().empty() && Log.empty();
    };
    struct Case {
        const char* what;
        bool records, quoted, complete, item;
    };
    const Case cases[] = {
        {"position records not received", false, true, true, true},
        {"quotes off on the command line", true, false, true, true},
        {"a position without a price", true, true, false, true},
        {"no risk item", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global->Cache.m_cPositionListState[1] = c.records;
        Global->CmdLine.m_bQuote = c.quoted;
        Item->QuotesComplete = c.complete;
        // The helpers pass the Item member, so setting it to null stands for a missing risk item.
        // The pointer is kept and put back because the object stays in the cache and later lines
        // write to it.
        CItemInfo* item = Item;
        if (!c.item)
            Item = nullptr;
        EXPECT_TRUE(allPass());
        Item = item;
    }
    Global->Cache.m_cPositionListState[1] = true;
    Global->CmdLine.m_bQuote = true;
    Item->QuotesComplete = true;
    // With the four conditions restored the same loss is refused, so the passes above came from
    // the missing data and not from figures that were too mild.
    EXPECT_FALSE(MaxLoss(-5000));
}

// Through the order check: the risk item recalculated, the loss controls
// by the account's flags, the refusal box naming the order.
class LossLimitsInCheck : public LossLimits {
protected:
    // The base SetUp must run first: it creates the account, the item and the order that are
    // adjusted here.
    void SetUp() override
    {
        LossLimits::SetUp();
        PrepareCheckedOrder(*Global, Order);
        auto* quote = new CQuoteInfo;
        quote->ClosePrice = quote->LastPrice = quote->BidPrice = quote->AskPrice = 4.0;
        quote->AvgVolume = 50;
        Global->Cache.m_mapQuoteInfo.SetAt(L"IBM", quote);
        // Only the Max Loss control is switched on by the account's flags, so the other two do not
        // add boxes or reasons in these tests.
        Account->Flags = 0x40000; // Max Loss, on realized P&L
        Account->MaxLoss = 1000;
        Account->MaxLossAction = 'C';
    }
    COrderCheckOutcome Check(bool checkOnly = false) { return CheckTestOrder(*Global, Order, &Window, checkOnly); }
    // A closed IBM position of the item, whose realized P&L the check's
    // recalculation takes (its quote complete).
    CPositionItemEx& ClosedPosition(double realized)
    {
        CPositionItem closed;
        closed.Acct = "ACC1";
        closed.Sym = "IBM";
        // Bought equals sold, so nothing is left open and the position's profit or loss is the
        // realized amount alone.
        closed.SharesBot = closed.SharesSld = 100;
        closed.Real = realized;
        auto* position = new CPositionItemEx(closed);
        Item->Positions.AddTail(position);
        // The recalculation needs a usable quote; without one the item's quotes would not count as
        // complete and the controls would pass the order.
        Global->Cache.FindQuoteInfo(L"IBM")->QuoteUsable = true;
        return *position;
    }
};

TEST_F(LossLimitsInCheck, AnOrderPastTheMaximumLossIsRefusedWithItsBox)
{
    // The check recalculates the item: its realized P&L comes from a closed
    // position.
    CPositionItemEx* position = &ClosedPosition(-1000);
    COrderCheckOutcome outcome = Check();
    EXPECT_FALSE(outcome.Refused) << CStringA(outcome.Refusal).GetString();
    EXPECT_TRUE(Boxes.empty());

    // The check recalculates the item from its positions, so changing this one figure is enough to
    // push the next check past the limit.
    position->NativeReal = -1500;
    outcome = Check();
    EXPECT_TRUE(outcome.Refused);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].caption, "Maximum Loss Exceeded");
    EXPECT_EQ(Boxes[0].message,
              std::string("The maximimum loss for account ACC1 has been exceeded: ($1,500.00).  ") + NotSent);
    EXPECT_NE(Boxes[0].order.find("100 IBM"), std::string::npos) << Boxes[0].order;
    // The item's own Max Loss, run by the check's recalculation, and the
    // order's: each asks for close and cancel only, the account changing
    // only when the server's update arrives.
    const auto sent = Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->AcctStatus, 2);
    EXPECT_EQ(sent[1]->AcctStatus, 2);

    // Check-only: the fragment, no box, and the order's check leaves the
    // account alone; only the item's own control, recalculated, asks again.
    Boxes.clear();
    // In check-only mode the outcome is still a refusal, but it is told through Reasons instead of
    // a box. Each reason ends in a comma and a space, so that further ones can follow it.
    outcome = Check(true);
    EXPECT_TRUE(outcome.Refused);
    EXPECT_EQ(Global->Cache.OrderCheckState.Reasons, CString(L"Max loss, "));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Requests().size(), 1u);
}

// An account whose item has lost past its maximum loss.
class LossLimitsOfALosingAccount : public LossLimitsInCheck {
protected:
    void SetUp() override
    {
        LossLimitsInCheck::SetUp();
        // NativeReal is the figure the recalculation reads, so it is set here directly; the loss
        // of 1500 is 500 past the limit.
        ClosedPosition(-1500).NativeReal = -1500;
    }
    // The reasons of a check-only run.
    std::string Reasons()
    {
        Check(true);
        return CStringA(Global->Cache.OrderCheckState.Reasons).GetString();
    }
};

// The first run matters: it recalculates the item and leaves the loss of 1500 in its figures. The
// later runs skip that step and must still find the loss there.
TEST_F(LossLimitsOfALosingAccount, AnOrderThatSkipsTheRecalculationMeetsTheItemsFiguresAsTheyStand)
{
    // A first order recalculates the item and meets its loss.
    EXPECT_EQ(Reasons(), "Max loss, ");
    // One that asks for no recalculation (a satellite's) is measured by the
    // same figures, not by none.
    Order.OrderFlags2 |= 0x10;
    Item->Positions.GetHead()->NativeReal = 0; // would pass if recalculated
    EXPECT_EQ(Reasons(), "Max loss, ");
    Boxes.clear();
    // The same holds in normal mode: the figures left by the first run refuse the order and bring
    // up the box.
    EXPECT_TRUE(Check().Refused);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].caption, "Maximum Loss Exceeded");
}

// In check-only mode the check carries on after the contract is refused, so the loss control is
// reached and both reasons are listed in the order they were met.
TEST_F(LossLimitsOfALosingAccount, AFuturesOrderWithoutASettingStillListsItsLossControlsInTheCheckOnlyMode)
{
    Global->StationCfg.Features |= 0x1000; // futures
    Order.Sym = "ESH4";
    Order.Instrument = 'F';
    Order.Dest = "FUTX";
    Order.LmtPrice = 4700;
    EXPECT_EQ(Reasons(), "Restricted contract, Max loss, ");
    // The normal mode stops at the contract.
    Boxes.clear();
    // The normal mode ends at the first refusal: there is one box, for the contract, and none for
    // the maximum loss.
    EXPECT_TRUE(Check().Refused);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].caption, "Restricted Contract");
}

} // namespace
