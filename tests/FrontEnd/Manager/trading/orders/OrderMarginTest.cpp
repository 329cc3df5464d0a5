// The margin an order adds: the strategy engine's before and after for a
// strategy-margined account, with its text, log line and test-mode box, and
// the plain requirement for other margin accounts.
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"

#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"
#include "../../framework/controls/ControlsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixture gives each test a margin account that already holds a covered call. A test builds
// one order, passes it to ShowOrderMarginCalculation with the cache's check state, and reads the
// margins back from that state, from the logged lines and from the recorded boxes.
class OrderMargin : public COrderDeskTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the next line already dereferences Global.
        COrderDeskTest::SetUp();
        Account = &AddTestAccount(*Global, "OPT1");
        Account->Flags = 0x4000;  // margin
        Account->Flags4 = 0x200;  // by strategy
        Item = new CItemInfo;
        Item->Acct = L"OPT1";
        Item->Account = Account;
        Global->Cache.m_mapItemInfo.SetAt(L"OPT1", Item);
        Global->ActivityLogHook = [this](const CString& line) { Logged.push_back(std::string(CStringA(line))); };
        // Drains boxes left by earlier tests, since the tests below assert on the exact number of
        // records.
        qel::gui::TakeMessageBoxRecords();
        // A covered call held today: 100 XYZ at 50 against one short call.
        auto* stock = new CQuoteInfo;
        stock->Sym = "XYZ";
        stock->ClosePrice = 52;
        Global->Cache.m_mapQuoteInfo.SetAt(L"XYZ", stock);
        auto* call = new CQuoteInfo;
        call->Sym = "C55";
        call->Instrument = 'O';
        call->Multiplier = 100;
        qel::quote::Underlying(*call) = "XYZ";
        qel::quote::ExpireDate(*call) = "20250117";
        qel::quote::StrikePrice(*call) = 55;
        qel::quote::PutCall(*call) = 'C';
        qel::quote::SharesPerContract(*call) = 100;
        // The option is stored under a key made from its symbol and instrument, while the stock
        // above goes under its plain symbol.
        Global->Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CString("C55"), 'O'), call);
        // Together the two positions make up the margin before any order: 100 x 50 = 5,000 for the
        // stock and 1 x 100 x 1.5 = 150 for the call, 5,150 in total.
        Position("XYZ", 'E', 100, 50);
        Position("C55", 'O', -1, 1.5);
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the base tears down and before
        // Logged goes away.
        Global->ActivityLogHook = nullptr;
        COrderDeskTest::TearDown();
    }
    // A negative qty is a short position. The average price is per share, so an option's value
    // also takes the contract multiplier. Item must exist before this is called.
    void Position(const char* sym, char instrument, int qty, double avgPrice)
    {
        auto* position = new CPositionItemEx;
        position->Acct = "OPT1";
        position->Sym = sym;
        position->Instrument = instrument;
        position->Position = qty;
        position->PosAvgPrice = avgPrice;
        Item->Positions.AddTail(position);
    }
    // Fills an order for the call that is already held short, so 'B' closes that position and 'S'
    // adds to it. At 1.5 with 100 shares a contract, each contract carries a premium of 150.
    static void CallOrder(COrderMsg& order, char side, int qty)
    {
        order.AddReason(MsgReasons::Create);
        order.Acct = "OPT1";
        order.Sym = "C55";
        order.Instrument = 'O';
        order.Underlying = "XYZ";
        order.Side = side;
        order.Qty = qty;
        order.LmtPrice = 1.5;
    }
    COrderCheckState& State() { return Global->Cache.OrderCheckState; }
    std::string Text() const { return std::string(CStringA(Global->Cache.OrderCheckState.MarginText)); }

    CAcctItem* Account = nullptr;
    CItemInfo* Item = nullptr;
    std::vector<std::string> Logged;
};

// Buying back the one short call takes the margin from 5,150 to 5,000, so the order reads -150.
// The total stays at the 5,150 from before the order.
TEST_F(OrderMargin, AnOrderThatBreaksACoveredCallReadsNegativeAndLeavesTheTotal)
{
    COrderMsg buyBack;
    CallOrder(buyBack, 'B', 1);

    ShowOrderMarginCalculation(*Global, State(), buyBack, 0, false);

    // Before: the pair, 150 + 5,000; after: the stock alone.
    EXPECT_DOUBLE_EQ(State().OrderMargin, -150);
    EXPECT_DOUBLE_EQ(State().TotalMargin, 5150) << "a negative order margin does not lower the total";
    EXPECT_NE(Text().find("\nOrder Margin: -$150.00"), std::string::npos) << Text();
    EXPECT_NE(Text().find("\nTotal Margin: $5,150.00"), std::string::npos) << Text();
    EXPECT_NE(Text().find("\nXYZ (Premium) 100@50.00 ($5000.00)"), std::string::npos) << Text();
    ASSERT_EQ(Logged.size(), 1u) << "logged without the test mode";
    EXPECT_EQ(Logged[0], Text());
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "no box without the test mode";
}

// The 100 shares already cover the call held short, so both new calls are naked. The strike of 55
// is 3 above the close of 52, which gives the 3 x 2 deduction below; 14.8 x 100 shares plus the
// premium of 300 is 1,780.
TEST_F(OrderMargin, ANakedSellAddsItsMarginAndTheLevelItNeeds)
{
    COrderMsg sell;
    CallOrder(sell, 'S', 2);

    ShowOrderMarginCalculation(*Global, State(), sell, 0, false);

    // Premium 300; base 0.2 x 52 x 2 - 3 x 2 = 14.8 over the floor 10.4.
    EXPECT_DOUBLE_EQ(State().OrderMargin, 1480 + 300);
    EXPECT_DOUBLE_EQ(State().TotalMargin, 5150 + 1780);
    EXPECT_EQ(State().ShownOptionLevel, 5);
    EXPECT_EQ(State().RequiredOptionLevel, 5);
    EXPECT_NE(Text().find("\nOption Level: 5"), std::string::npos) << Text();
}

TEST_F(OrderMargin, TheTestModeShowsTheTextWithItsSeparator)
{
    Global->CmdLine.TestMode = true;
    bool saved = false;
    // The box waits for an answer, so the hook that photographs and closes it has to be in place
    // before the calculation runs.
    SetAppMessageBoxOpenHook([&](HWND box) {
        // Pending messages are handled first so that the box is painted before it is grabbed.
        qel::gui::PumpPending();
        saved = qel::gui::GrabWindowToPng(box, GalleryPath(L"order-margin-calculation.png")) != FALSE;
        // Posted rather than sent, so the box handles OK only after this hook has returned.
        PostMessage(box, WM_COMMAND, IDOK, 0);
    });
    COrderMsg sell;
    CallOrder(sell, 'S', 1);

    ShowOrderMarginCalculation(*Global, State(), sell, 0, false);
    // The hook refers to the local variable saved, so it must not outlive this test. A true value
    // there also proves that the hook ran.
    SetAppMessageBoxOpenHook(nullptr);
    EXPECT_TRUE(saved);

    const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    // The caption names the underlying XYZ, not the option C55 that the order trades.
    EXPECT_EQ(boxes[0].caption, CString(L"New Order Margin Calculations - XYZ"));
    const std::string shown(CStringA(boxes[0].text));
    EXPECT_NE(shown.find("\n\n------------------------------\n\nOrder Margin: $"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Covered Call"), std::string::npos) << shown;
    EXPECT_EQ(Text().find("------"), std::string::npos) << "the state and the log keep the text as it is";
    EXPECT_EQ(Logged.size(), 1u);
}

TEST_F(OrderMargin, OtherMarginAccountsChargeTheOrderByItself)
{
    // Without the strategy flag the held positions play no part: 100 shares at 50 are charged as
    // 5,000, and no line is logged.
    Account->Flags4 = 0;
    COrderMsg buy;
    FillTestOrder(buy, "OPT1", 100);
    buy.PriceType = PriceTypes::Lmt;
    buy.LmtPrice = 50;

    ShowOrderMarginCalculation(*Global, State(), buy, 0, false);
    EXPECT_DOUBLE_EQ(State().OrderMargin, 5000);
    EXPECT_TRUE(Logged.empty());

    // The state still holds 5,000 from the call above, so the 0 below shows that the result is
    // overwritten even for an account without margin.
    Account->Flags = 0;
    ShowOrderMarginCalculation(*Global, State(), buy, 0, false);
    EXPECT_DOUBLE_EQ(State().OrderMargin, 0) << "no margin account";
}

// The spread's quantity of 2 times the leg ratio of 10 gives 20 shares a leg. The spread's own
// limit price of 1.5 does not enter the sum.
TEST_F(OrderMargin, ASpreadWithoutAnEstimateIsTheSumOfItsLegs)
{
    Account->Flags4 = 0;
    COrderMsg spread;
    CallOrder(spread, 'B', 2);
    spread.OrderFlags2 = 0x08;
    for (const char* sym : {"ABC", "DEF"}) {
        auto* leg = new COrderLegItem;
        leg->LegInstrument = 'E';
        leg->LegSym = sym;
        leg->LegSide = 'B';
        leg->LegRatioQty = 10;
        leg->LastPrice = 5;
        spread.LegList.Add(leg);
    }
    // This mark is what excludes the DEF leg; counted, it would bring the margin to 200.
    spread.LegList.At(1)->AddReason(MsgReasons::VopChild);

    ShowOrderMarginCalculation(*Global, State(), spread, 0, false);

    // The ABC leg: 20 shares at its last price of 5; the other leg is left out.
    EXPECT_DOUBLE_EQ(State().OrderMargin, 100);
}

} // namespace
