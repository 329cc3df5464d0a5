// Temporary order ids and the one-action-per-second rule, on a fake clock.
#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Manager/trading/orders/OrderIds.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The time sits at file scope because the hook is a plain function that can carry no state; tests
// move the clock by assigning to it.
__time64_t g_now = 0;
__time64_t FakeNow() { return g_now; }

// Fixture with a clock that stands still until a test moves it, and a real main frame, which holds
// the counter the temporary ids draw on.
class OrderIds : public COrderDeskTest {
protected:
    void SetUp() override
    {
        COrderDeskTest::SetUp();
        // CTime reads these parts as local time, which is what puts 102030 into the expected ids.
        g_now = CTime(2024, 1, 5, 10, 20, 30).GetTime();
        SetTime64Hook(&FakeNow);
        Main = std::make_unique<CMainFrame>(*Global);
        Main->CreateMainWindow(_T("Manager"));
        Global->ProductTitle = _T("Manager");
        AddTestAccount(*Global, "DEMO-A1");
        Global->StationCfg.Features4 |= OrderChangeRight;
    }
    void TearDown() override
    {
        // The hook is process-wide, so it is taken out to keep the frozen clock from reaching
        // other tests.
        SetTime64Hook(nullptr);
        // A test may have closed the window already, so the handle is checked. The window goes
        // before its object, and the object before the base tears down the desk it was built on.
        if (Main->GetSafeHwnd() != nullptr)
            Main->DestroyWindow();
        Main.reset();
        COrderDeskTest::TearDown();
    }
    std::unique_ptr<CMainFrame> Main;
};

TEST_F(OrderIds, ATemporaryIdIsTraderDateTimeAndACounterThatWrapsAfter999999)
{
    // No trader is set yet, so the id starts with the dash. Then come the year's last digit,
    // month, day and time: 4, 01, 05, 102030, followed by the counter.
    EXPECT_EQ(Global->NewTempOrderId(), _T("-40105102030-0"));
    EXPECT_EQ(Global->NewTempOrderId(), _T("-40105102030-1"));
    Global->CmdLine.m_strPid = _T("JSMITH");
    // The counter is used first and advanced afterwards, so 999999 still appears in an id and the
    // next one is 0.
    Main->TempIdCounter = 999999;
    // 61 seconds move both minute and second, 10:20:30 to 10:21:31.
    g_now += 61;
    EXPECT_EQ(Global->NewTempOrderId(), _T("JSMITH-40105102131-999999"));
    EXPECT_EQ(Global->NewTempOrderId(), _T("JSMITH-40105102131-0"));
}

TEST_F(OrderIds, ASentNewOrderWithoutATemporaryIdGetsTheNextOne)
{
    InstallOrderSend(*Global);
    // A starting value other than 0 shows that the id comes from this counter. The order is given
    // no TempId, so the send has to supply it.
    Main->TempIdCounter = 7;
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Acct = "DEMO-A1";
    order.Sym = "IBM";
    order.Side = 'B';
    order.Qty = 100;
    order.PriceType = PriceTypes::Mkt;
    order.Tif = 'D';
    order.Dest = "NSDQ";
    CString result;
    ASSERT_TRUE(CheckPlacedOrder(*Global, result, order, nullptr, Main.get(), true));
    EXPECT_EQ(result, _T("-40105102030-7"));
    const auto sent = Server.Orders();
    ASSERT_EQ(sent.size(), 1u);
    // The id in the caller's result and the one on the sent order must agree, as it is the same
    // order seen from both ends.
    EXPECT_EQ(std::string(sent[0]->TempId.GetString()), "-40105102030-7");
}

TEST_F(OrderIds, AnOrderIsActedOnAtMostOnceASecondAndARefusalStillStampsItsSecond)
{
    struct Step {
        const char* what;
        int recordId;
        // Counted from the start, not from the step before, so two steps with the value 1 fall in
        // the same second.
        int later; // seconds after the start
        bool passes;
    };
    // The limit is per record id, so 43 passes while 42 is blocked, and ids of 0 or below are not
    // limited at all. Refusals do not lengthen the block: 42 is refused twice in second 0 and
    // passes in second 1.
    const Step steps[] = {
        {"first replace", 42, 0, true},
        {"second in the same second", 42, 0, false},
        {"refused again", 42, 0, false},
        {"another order the same second", 43, 0, true},
        {"no record id", 0, 0, true},
        {"no record id again", 0, 0, true},
        {"negative record id", -1, 0, true},
        {"the next second", 42, 1, true},
        {"and again in it", 42, 1, false},
        {"some seconds on", 43, 5, true},
    };
    const __time64_t start = g_now;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        g_now = start + s.later;
        EXPECT_EQ(Global->CheckOneActionPerSecond(s.recordId), s.passes);
    }
    // Only the current second's stamps are kept.
    ASSERT_EQ(Global->ActionSeconds.size(), 1u);
    EXPECT_EQ(Global->ActionSeconds.begin()->first, _T("43"));
}

// A replace sent twice in a second: the second is refused in a box with the
// acted-on order's text, the cached order's when there is one.
TEST_F(OrderIds, ASecondReplaceInASecondIsRefusedWithTheOrdersText)
{
    std::vector<CString> messages, reports, captions;
    // Stands in for showing the dialog and answers OK, so the test does not wait for a user.
    // Dialogs of other types are answered too but not recorded.
    Global->ModalDialogHook = [&](CDialog* dialog) {
        if (auto* report = dynamic_cast<CExeReportDlg*>(dialog)) {
            messages.push_back(report->Message());
            reports.push_back(report->OrderText());
            captions.push_back(report->Caption());
        }
        return IDOK;
    };
    InstallOrderSend(*Global);
    CBaseFrame frame;
    // The list is given the address of a local object, which is why it is emptied at the end,
    // before the frame goes out of scope.
    Global->Frames.AddTail(&frame);
    // Builds a fresh order each time, so a second refusal can come from the record id and the
    // clock but not from marks left on the order.
    auto replace = [&](int recordId) {
        COrderMsg order;
        order.AddReason(MsgReasons::Replace);
        order.RecordId = recordId;
        order.Acct = "DEMO-A1";
        order.Sym = "IBM";
        order.Side = 'B';
        order.Qty = 200;
        order.PriceType = PriceTypes::Mkt;
        order.Tif = 'D';
        order.Dest = "NSDQ";
        CString result;
        return CheckPlacedOrder(*Global, result, order, nullptr, &frame, true);
    };
    EXPECT_TRUE(replace(42));
    EXPECT_FALSE(replace(42));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], _T("Only one order action allowed per second."));
    // Order 42 is not in the cache, so the box can name it by its record id alone.
    EXPECT_EQ(reports, std::vector<CString>{_T("RecID = 42")});
    EXPECT_EQ(captions, std::vector<CString>{_T("Manager")});
    g_now += 1;
    EXPECT_TRUE(replace(42)); // the next second

    // Differs from the replace in side, quantity and symbol, so the text in the box tells whether
    // it was taken from the cached order or from the one being sent.
    auto* cached = new COrderUpdateItem;
    cached->RecordId = 77;
    cached->Acct = "DEMO-A1";
    cached->Sym = "MSFT";
    cached->Side = 'S';
    cached->Qty = 300;
    cached->Instrument = 'E';
    // The map is keyed by the record id as text; the next line makes sure that the search by
    // number finds it there.
    Global->Cache.GetOrderMap('E')->SetAt(L"77", cached);
    ASSERT_EQ(Global->Cache.FindOrderByNumber(77), cached);
    // Messages and captions keep their entry from order 42, so further down they are checked
    // through back(), while reports starts again from zero.
    reports.clear();
    EXPECT_TRUE(replace(77));
    EXPECT_FALSE(replace(77));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(messages.back(), _T("Only one order action allowed per second."));
    EXPECT_EQ(captions.back(), _T("Manager"));
    // Thirteen characters cover exactly side, quantity and symbol; the rest of the text is left
    // open.
    EXPECT_EQ(CStringA(reports[0]).Left(13), "SELL 300 MSFT");
    Global->Frames.RemoveAll();
}

TEST(SpreadStrategyLetter, BuyAndSellCommandsOfAStrategyShareItsLetter)
{
    struct Case {
        int buy, sell;
        const char* letter;
    };
    // The letters cannot be computed from one offset. Sell ids run in letter order from 40914 to
    // 40924, but buy ids do not: C is 40902, ahead of A at 40904, and X lies apart from the rest.
    // Hence each pair is listed.
    const Case cases[] = {
        {40904, 40914, "A"}, {40905, 40915, "B"}, {40902, 40916, "C"}, {40906, 40917, "D"},
        {40907, 40918, "E"}, {40908, 40919, "F"}, {40909, 40920, "G"}, {40910, 40921, "H"},
        {40911, 40922, "I"}, {40912, 40923, "J"}, {40913, 40924, "K"}, {40936, 40937, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(CStringA(SpreadStrategyLetter(c.buy)), c.letter);
        EXPECT_EQ(CStringA(SpreadStrategyLetter(c.sell)), c.letter);
    }
    // The ids between the two menus' strategies and around them name none.
    for (int id : {40903, 40925, 40930, 40935, 40901, 40938, 0, -1})
        EXPECT_EQ(CStringA(SpreadStrategyLetter(id)), "?") << id;
}

} // namespace
