// The price warning (the trader's questions against bid, ask and last, the
// account's threshold refusals) and the price tick check, over a quote
// record, an account and a window whose boxes the test answers.
#include "FrontEnd/Manager/trading/orders/PriceChecks.h"

#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The narrowed temporary lives until the returned string has copied its characters.
std::string Text(const CString& text)
{
    return CStringA(text).GetString();
}

// Defined ahead of NoQuoteQuestion, which is built from it: strings at namespace scope in one file
// are initialized in the order they are written.
const std::string Continue = "\n\nDo you want to continue with this order?";
const std::string NoQuoteQuestion =
    "Quote unavailable - Unable to enforce the local price warning settings." + Continue;

// Two channels are watched here. The trader's questions are message boxes, answered from a queue
// filled beforehand and read back through Questions; refusals that leave no choice are alerts
// collected in Alerts. A test checks both, so a warning that takes the wrong channel is noticed.
class PriceChecks : public COrderDeskTest {
protected:
    void SetUp() override
    {
        COrderDeskTest::SetUp();
        // The title is the caption of the alert for an unknown account, so it has to be a known
        // text.
        Global->ProductTitle = _T("Velmora Trader(R) Manager");
        RecordAlerts(*Global, Alerts);
        Account = new CAcctItem;
        Account->Acct = "ACC1";
        Global->Cache.m_mapAccounts.SetAt(_T("ACC1"), Account);
        // Last and close differ on purpose, so the price named in a warning tells which of them it
        // was based on.
        Quote.LastPrice = 10.00;
        Quote.ClosePrice = 9.80;
        Quote.BidPrice = 9.99;
        Quote.AskPrice = 10.00;
        // Every warning off: each case turns on what it is about.
        Global->Settings.PriceWarnConfirm = false;
        Global->Settings.PriceWarnConfirmOpt = false;
        // Both the queued answers and the recorded boxes are emptied; a leftover answer would be
        // given to the wrong question, and a leftover record would count as one of this test's.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        COrderDeskTest::TearDown();
    }
    // Builds a new limit order for 100 shares in the known account. Where a test dereferences the
    // result inside a call, the temporary lives until that call has finished.
    static std::unique_ptr<COrderMsg> Order(char side, double price)
    {
        auto order = std::make_unique<COrderMsg>();
        COrderMsg& o = *order;
        o.AddReason(MsgReasons::Create);
        o.Acct = "ACC1";
        o.Sym = "IBM";
        o.Side = side;
        o.Qty = 100;
        o.PriceType = PriceTypes::Lmt;
        o.LmtPrice = price;
        o.Dest = "NSDQ";
        return order;
    }
    // "caption / text" of each question shown since the last call.
    static std::vector<std::string> Questions()
    {
        std::vector<std::string> shown;
        for (const auto& box : qel::gui::TakeMessageBoxRecords()) {
            // The low four bits of a box's type hold its button set and bits 8 to 11 its default
            // button, so each is masked out and compared separately.
            EXPECT_EQ(box.type & 0xF, static_cast<UINT>(MB_YESNO));
            EXPECT_EQ(box.type & 0xF00, static_cast<UINT>(MB_DEFBUTTON2)); // No is the default
            shown.push_back(Text(box.caption) + " / " + Text(box.text));
        }
        return shown;
    }
    static std::string Question(const std::string& text) { return "Price Warning / " + text; }
    // The price is the limit the order crossed, written with four decimals, not the price of the
    // order itself.
    static std::string Bidding(const char* price)
    {
        return Question(std::string("You are bidding above your acceptable market price of $") + price + "." +
                        Continue);
    }
    static std::string Offering(const char* price)
    {
        return Question(std::string("You are offering below your acceptable market price of $") + price + "." +
                        Continue);
    }

    CBaseFrame Window;
    CQuoteInfo Quote;
    CAcctItem* Account = nullptr; // the cache's
    std::vector<std::string> Alerts;
};

// The trader's warnings: what is asked, with which price, and what the
// answer makes of the order.
TEST_F(PriceChecks, TheTradersWarningsAskThroughTheMarketAndOnlyYesLetsTheOrderGo)
{
    // The answers are queued before the call, and asked lists the questions that must appear, in
    // order. An empty list means that the order passes or fails without a box.
    struct Case {
        const char* what;
        char side;
        double price;
        double aboveAsk, belowBid;
        int askUnit;
        bool lastWarning;
        double awayFromLast;
        std::vector<int> answers;
        bool passes;
        std::vector<std::string> asked;
    };
    // The quote is 9.99 bid, 10.00 ask and 10.00 last. An allowance of 0.05 puts the limits at
    // 10.05 for buys and 9.94 for sells, and a price exactly on the limit passes. AskUnit 1 reads
    // the allowance as a percentage, so 1 gives 10.10. With AwayFromLast at 0.02 the last-price
    // limits are 10.02 and 9.98. The buy at 10.30 crosses both the ask limit and the last-price
    // limit of 10.10, yet is asked about once.
    const Case cases[] = {
        {"a buy 0.06 over the ask, 0.05 allowed", 'B', 10.06, 0.05, 0, 0, false, 0, {IDNO}, false,
         {Bidding("10.0500")}},
        {"a buy at the ask plus the allowance", 'B', 10.05, 0.05, 0, 0, false, 0, {}, true, {}},
        {"Yes lets the order on", 'B', 10.06, 0.05, 0, 0, false, 0, {IDYES}, true, {Bidding("10.0500")}},
        {"the allowance is 1 percent of the ask", 'B', 10.11, 1, 0, 1, false, 0, {IDNO}, false,
         {Bidding("10.1000")}},
        {"a sell below the bid less the allowance", 'S', 9.93, 0, 0.05, 0, false, 0, {IDNO}, false,
         {Offering("9.9400")}},
        {"a short sale is a sell", 'T', 9.94, 0, 0.05, 0, false, 0, {}, true, {}},
        {"Yes to the bid/ask question skips the last-price one", 'B', 10.30, 0.05, 0, 0, true, 0.10, {IDYES},
         true, {Bidding("10.0500")}},
        {"within the ask, over the last price", 'B', 10.04, 0.05, 0, 0, true, 0.02, {IDNO}, false,
         {Bidding("10.0200")}},
        {"BUY CVR is a buy side", 'C', 10.04, 0.05, 0, 0, true, 0.02, {IDCANCEL}, false, {Bidding("10.0200")}},
        {"a sell under the last price", 'S', 9.97, 0, 0.05, 0, true, 0.02, {IDNO}, false, {Offering("9.9800")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global->Settings.PriceWarnConfirm = true;
        Global->Settings.AboveAsk = c.aboveAsk;
        Global->Settings.BelowBid = c.belowBid;
        Global->Settings.AskUnit = c.askUnit;
        Global->Settings.LastPriceConfirm = c.lastWarning;
        Global->Settings.AwayFromLast = c.awayFromLast;
        for (int answer : c.answers)
            qel::gui::QueueMessageBoxAnswer(answer);
        EXPECT_EQ(CheckPriceWarning(*Global, *Order(c.side, c.price), &Quote, &Window), c.passes);
        EXPECT_EQ(Questions(), c.asked);
        // Answers that were not used are dropped, or they would answer a question of the next
        // case.
        qel::gui::ClearMessageBoxAnswers();
    }
    EXPECT_TRUE(Alerts.empty());
}

// One percent of the ask of 50.00 is 0.50, so 50.50 passes and 50.51 is questioned. The last price
// is still 10.00; an allowance taken from it would be 0.10 and would already stop 50.50.
TEST_F(PriceChecks, PercentModeTakesItsAllowanceFromTheAsk)
{
    Global->Settings.PriceWarnConfirm = true;
    Global->Settings.AskUnit = 1;
    Global->Settings.AboveAsk = 1;
    Quote.AskPrice = 50.00;
    EXPECT_TRUE(CheckPriceWarning(*Global, *Order('B', 50.50), &Quote, &Window));
    EXPECT_TRUE(Questions().empty());
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(CheckPriceWarning(*Global, *Order('B', 50.51), &Quote, &Window));
    EXPECT_EQ(Questions(), std::vector<std::string>{Bidding("50.5000")});
}

// The option settings allow up to 10.50, so 10.40 passes unasked. The other settings allow nothing
// over the ask of 10.00 and would have raised a question.
TEST_F(PriceChecks, OptionsFollowTheirOwnWarningSettings)
{
    Global->Settings.PriceWarnConfirmOpt = true;
    Global->Settings.AboveAskOpt = 0.50;
    Global->Settings.AboveAsk = 0; // the other set would ask
    Global->Settings.PriceWarnConfirm = true;
    auto order = Order('B', 10.40);
    order->Instrument = 'O';
    EXPECT_TRUE(CheckPriceWarning(*Global, *order, &Quote, &Window));
    EXPECT_TRUE(Questions().empty());
}

// Without a quote, or without the price a warning needs, the trader is asked
// whether to go on unwarned.
TEST_F(PriceChecks, AMissingPriceAsksWhetherToGoOnUnwarned)
{
    Global->Settings.PriceWarnConfirm = true;
    Global->Settings.AboveAsk = 0.05;
    qel::gui::QueueMessageBoxAnswer(IDYES);
    // A null quote makes the check look in the cache, which holds no record for IBM in this test.
    EXPECT_TRUE(CheckPriceWarning(*Global, *Order('B', 10.06), nullptr, &Window)); // none in the cache either
    EXPECT_EQ(Questions(), std::vector<std::string>{Question(NoQuoteQuestion)});

    // A price of 0 counts as missing, so a buy without an ask gets the same question as an order
    // without any quote.
    Quote.AskPrice = 0;
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(CheckPriceWarning(*Global, *Order('B', 10.06), &Quote, &Window));
    EXPECT_EQ(Questions(), std::vector<std::string>{Question(NoQuoteQuestion)});

    // A quote without a last price warns against the previous close.
    Global->Settings.PriceWarnConfirm = false;
    // Only the last-price warning is on now, and no allowance was set for it, so the limit is the
    // close of 9.80 itself and a buy at 9.90 crosses it.
    Global->Settings.LastPriceConfirm = true;
    Quote.LastPrice = 0;
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(CheckPriceWarning(*Global, *Order('B', 9.90), &Quote, &Window));
    EXPECT_EQ(Questions(), std::vector<std::string>{Bidding("9.8000")});
    // With neither a last price nor a close there is nothing to compare with, and the trader is
    // asked whether to go on.
    Quote.ClosePrice = 0;
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(CheckPriceWarning(*Global, *Order('B', 9.90), &Quote, &Window));
    EXPECT_EQ(Questions(), std::vector<std::string>{Question(NoQuoteQuestion)});
}

// Orders that are never warned, and the quiet mode where every box answers
// Cancel, so a warning that would ask refuses.
TEST_F(PriceChecks, SomeOrdersAreNeverWarnedAndAQuietBoxRefuses)
{
    Global->Settings.PriceWarnConfirm = true;
    Global->Settings.AboveAsk = 0.05;
    Account->AwayValue = 0.10; // the threshold would refuse them too
    struct Case { const char* what; int type; double limit; const char* dest; int flags2; };
    // A limit of 11 is over both the ask limit of 10.05 and the threshold of 10.10, so these cases
    // pass only because the checks are skipped. No answer is queued for them.
    const Case cases[] = {
        {"a market order", PriceTypes::Mkt, 0, "NSDQ", 0},
        {"a stop-limit order", PriceTypes::LmtStpLmt, 11, "NSDQ", 0},
        {"a stop order with a limit", PriceTypes::LmtStp, 11, "NSDQ", 0},
        {"a smart swipe", PriceTypes::Lmt, 11, "SWIPE", 0},
        {"an order that skips the quote checks", PriceTypes::Lmt, 11, "NSDQ", 0x8},
        {"a NaN limit is no limit", PriceTypes::Lmt, std::nan(""), "NSDQ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto order = Order('B', c.limit);
        order->PriceType = c.type;
        order->Dest = c.dest;
        order->OrderFlags2 = c.flags2;
        EXPECT_TRUE(CheckPriceWarning(*Global, *order, &Quote, &Window));
    }
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(Alerts.empty());

    // "SWIPEX" is an ordinary destination.
    auto order = Order('B', 10.06);
    // The destination is compared as a whole word, so a longer name starting with SWIPE gets the
    // normal checks.
    order->Dest = "SWIPEX";
    // With the threshold off, the refusal below can come only from the trader's warning.
    Account->AwayValue = 0;
    SuppressAppMessageBoxes(true);
    EXPECT_FALSE(CheckPriceWarning(*Global, *order, &Quote, &Window));
    // Boxes are switched back on at once, because the setting is not part of this fixture and
    // would carry over to later tests.
    SuppressAppMessageBoxes(false);
    // An order no trader typed is not warned.
    EXPECT_TRUE(CheckPriceWarning(*Global, *order, &Quote, nullptr));
    // This also shows that the suppressed box left no record.
    EXPECT_TRUE(Questions().empty());
}

// The account's threshold refuses outright; its box shows only over a window.
TEST_F(PriceChecks, TheAccountThresholdRefusesThroughTheLastPrice)
{
    const std::string caption = "Order Not Sent (Threshold) / ";
    struct Case {
        const char* what;
        char side;
        double price;
        double awayValue;
        int awayUnit;
        bool withQuote;
        bool passes;
        std::string alert;
    };
    // With a last price of 10.00, a threshold of 0.10 puts the limits at 10.10 and 9.90, and a
    // price on the limit passes. AwayUnit 1 reads the threshold as a percentage: 1 percent of
    // 10.00 is again 0.10. Without a quote the order is refused even at 10.00, where the trader's
    // own warning would have asked. A threshold of 0 switches the check off, so a missing quote no
    // longer matters.
    const Case cases[] = {
        {"a buy over last plus threshold", 'B', 10.11, 0.10, 0, true, false,
         caption + "You are bidding above your account's threshold of $10.1000."},
        {"a buy at last plus threshold", 'B', 10.10, 0.10, 0, true, true, ""},
        {"a sell under last less threshold", 'S', 9.89, 0.10, 0, true, false,
         caption + "You are offering below your account's threshold of $9.9000."},
        {"a sell at last less threshold", 'S', 9.90, 0.10, 0, true, true, ""},
        {"one percent of the last price", 'B', 10.11, 1, 1, true, false,
         caption + "You are bidding above your account's threshold of $10.1000."},
        {"no quote", 'B', 10.00, 0.10, 0, false, false,
         caption + "Quote unavailable - Unable to enforce the account's threshold settings."},
        {"no threshold, no quote needed", 'B', 99, 0, 0, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Account->AwayValue = c.awayValue;
        Account->AwayUnit = c.awayUnit;
        Alerts.clear();
        // Each case runs twice, with and without a window. The verdict must be the same both
        // times; only the alert depends on the window.
        EXPECT_EQ(CheckPriceWarning(*Global, *Order(c.side, c.price), c.withQuote ? &Quote : nullptr, &Window),
                  c.passes);
        EXPECT_EQ(Alerts, c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert});
        // Without a window the same refusal, silently.
        Alerts.clear();
        EXPECT_EQ(CheckPriceWarning(*Global, *Order(c.side, c.price), c.withQuote ? &Quote : nullptr, nullptr),
                  c.passes);
        EXPECT_TRUE(Alerts.empty());
    }
    EXPECT_TRUE(Questions().empty());
}

// The option is held to its own threshold of 0.10, a limit of 10.10; the other one would have
// allowed 15.00. The second half shows that an account missing from the cache is refused even at a
// price that crosses no limit.
TEST_F(PriceChecks, TheThresholdOfOptionsAndOfAnUnknownAccount)
{
    Account->AwayValue = 5; // the non-options threshold would pass
    Account->OptionsAwayValue = 0.10;
    auto option = Order('B', 10.11);
    option->Instrument = 'O';
    EXPECT_FALSE(CheckPriceWarning(*Global, *option, &Quote, &Window));
    // Fatal on purpose, because the next line reads the first element.
    ASSERT_EQ(Alerts.size(), 1u);
    EXPECT_EQ(Alerts[0], "Order Not Sent (Threshold) / You are bidding above your account's threshold of $10.1000.");

    Alerts.clear();
    auto unknown = Order('B', 10.00);
    unknown->Acct = "NOPE";
    EXPECT_FALSE(CheckPriceWarning(*Global, *unknown, &Quote, &Window));
    EXPECT_EQ(Alerts, std::vector<std::string>{"Velmora Trader(R) Manager / Invalid Account"});
}

// The result tells the cases apart: 0 for a valid price, -1 for one that is off the tick, -2 when
// there is a quote but no tick, and -3 when both are missing. A price of 0 returns 0 before the
// missing tick is noticed.
TEST_F(PriceChecks, APriceMustBeAWholeMultipleOfTheTick)
{
    struct Case {
        const char* what;
        double price, tick;
        bool withQuote;
        int want;
        const char* alert;
    };
    const Case cases[] = {
        {"10.03 at 0.05", 10.03, 0.05, true, -1,
         "Invalid Order Price / Order price is not a multiple of the symbol's price tick (0.05)."},
        {"10.05 at 0.05", 10.05, 0.05, true, 0, nullptr},
        {"0.05 at 0.05", 0.05, 0.05, true, 0, nullptr},
        {"a price of 0 is not checked", 0, 0, false, 0, nullptr},
        {"no tick, a quote", 10.05, 0, true, -2, "Price Tick Unavailable / Unable to enforce price tick."},
        {"no tick, no quote", 10.05, 0, false, -3, "Quote Unavailable / Unable to enforce price tick."},
        {"a NaN price", std::nan(""), 0.05, true, -1,
         "Invalid Order Price / Order price is not a multiple of the symbol's price tick (0.05)."},
    };
    // One order serves all cases, since the price under test is passed separately.
    const auto order = Order('B', 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Alerts.clear();
        EXPECT_EQ(CheckPriceTick(*Global, c.price, c.tick, *order, c.withQuote ? &Quote : nullptr, &Window), c.want);
        EXPECT_EQ(Alerts, c.alert != nullptr ? std::vector<std::string>{c.alert} : std::vector<std::string>{});
        Alerts.clear();
        EXPECT_EQ(CheckPriceTick(*Global, c.price, c.tick, *order, c.withQuote ? &Quote : nullptr, nullptr), c.want);
        EXPECT_TRUE(Alerts.empty());
    }
    // The rounding tolerance is narrow: 0.049999 is 0.99998 ticks and is refused. A negative price
    // is refused even when it is a whole number of ticks.
    EXPECT_FALSE(IsPriceMultipleOfTick(0.049999, 0.05));
    EXPECT_FALSE(IsPriceMultipleOfTick(-0.05, 0.05));
    EXPECT_TRUE(IsPriceMultipleOfTick(1.15, 0.05)); // 22.999... in binary
}

// A stop-limit order carries two prices and both must fit the tick of 0.05. The limit of 10.05 is
// 201 ticks and passes, so the -1 comes from the stop at 10.03; at 10.10, which is 202 ticks, the
// order passes.
TEST_F(PriceChecks, AnOrdersPricesAreCheckedLimitFirstAgainstTheSymbolsTick)
{
    Global->Settings.PriceInc = 0.05;
    auto order = Order('B', 10.05);
    order->PriceType = PriceTypes::LmtStpLmt;
    order->StpPrice = 10.03;
    EXPECT_EQ(CheckOrderPriceTicks(*Global, *order, &Quote, &Window), -1);
    order->StpPrice = 10.10;
    EXPECT_EQ(CheckOrderPriceTicks(*Global, *order, &Quote, &Window), 0);
    // Without a quote record there is no tick: the limit price reports it.
    EXPECT_EQ(CheckOrderPriceTicks(*Global, *order, nullptr, &Window), -3);
    // With both prices at 0 there is nothing to check, so the missing quote is not reported.
    order->LmtPrice = order->StpPrice = 0;
    EXPECT_EQ(CheckOrderPriceTicks(*Global, *order, nullptr, &Window), 0);
    // One alert is for the stop price and one for the missing quote. The check ends at the first
    // price that fails, so the order without a quote is reported once although it has two prices.
    EXPECT_EQ(Alerts.size(), 2u);
}

} // namespace
