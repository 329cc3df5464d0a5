// The trade summary against the protocol peers: opened from "&Windows"
// after the demo login, registered for the positions and trades of every
// account, a 100-share AAPL buy of DEMO-A1 summed with its commission (the
// account's STD schedule, 0.005 a share at least 1.00), its CUSIP from the
// quote reply and its totals; the demo's day of executions, in the summary
// and in the account's position as the trade list shows them.
#include "../../core/app/session/PeerLogin.h"
#include "../PeerWindowSupport.h"
#include "TradeSummaryFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "Platform/Core/Convert.h"

#include <future>

namespace {

constexpr UINT TradeSummaryCommand = 32875;

class TradeSummaryEndToEnd : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallTradeSummaryWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        CloseTestWindows(m_app, *H.Global);
        CPeerLoginTest::TearDown();
    }
    // Logged in, the orders sent and the day's equity trades and commission
    // schedules in.
    void LogInForOrders()
    {
        ASSERT_TRUE(LogIn()) << H.LogText();
        CGlobal& global = *H.Global;
        InstallOrderSend(global);
        ASSERT_TRUE(H.PumpUntil([&] {
            return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsTradeListDone('E')
                && global.Cache.m_mapCommItems.GetCount() > 0;
        })) << H.LogText();
    }
    // A 100-share buy of DEMO-A1 placed from the window, its boxes answered.
    void Buy(CTradeSumFrame* frame, const char* symbol)
    {
        COrderMsg order;
        FillTestOrder(order, "DEMO-A1");
        order.Sym = symbol;
        for (int box = 0; box < 3; ++box)
            qel::gui::QueueMessageBoxAnswer(IDYES);
        EXPECT_FALSE(H.Global->Services.CheckOrderBeforeSend(&order, frame, nullptr, true).IsEmpty());
        qel::gui::ClearMessageBoxAnswers();
    }
    CWinApp m_app{_T("TradeSummaryEndToEnd")};
};

TEST_F(TradeSummaryEndToEnd, AFillIsSummedWithItsCommission)
{
    ASSERT_NO_FATAL_FAILURE(LogInForOrders());
    CGlobal& global = *H.Global;

    const int before = static_cast<int>(global.Frames.GetCount());
    H.Frame->SendMessage(WM_COMMAND, TradeSummaryCommand);
    ASSERT_EQ(static_cast<int>(global.Frames.GetCount()), before + 1);
    auto* frame = dynamic_cast<CTradeSumFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr) << "the trade summary, not a stand-in";
    ASSERT_NE(frame->Orders, nullptr);
    for (const wchar_t* account : {L"DEMO-A1", L"DEMO-A2", L"DEMO-A3", L"DEMO-A4"})
        for (int type : {35, 20, 145, 131, 147})
            EXPECT_NE(global.RegTable->Lookup(account, type), nullptr) << qel::WideToUtf8(account) << " " << type;
    // DEMO-A2's opening AAPL position bought nothing today: no row.
    EXPECT_EQ(frame->Orders->FindRow(L"DEMO-A2_AAPL_B_E"), nullptr);

    Buy(frame, "AAPL");
    ASSERT_TRUE(H.PumpUntil([&] {
        const CTsSummaryRow* row = frame->Orders->FindRow(L"DEMO-A1_AAPL_B_E");
        return row != nullptr && row->Shares == 100 && row->OrderCount() == 1;
    })) << H.LogText();
    const CTsSummaryRow* row = frame->Orders->FindRow(L"DEMO-A1_AAPL_B_E");
    EXPECT_DOUBLE_EQ(row->Commission, 1.00) << "0.50 raised to the schedule's minimum";
    EXPECT_GT(row->AvgPrice, 0);
    EXPECT_DOUBLE_EQ(row->NetAmt, row->TtlCost + 1.00);
    // The CUSIP the quote server sends with the fundamental data.
    EXPECT_TRUE(H.PumpUntil([&] { return row->Cusip == CString(L"68519Q103"); })) << qel::WideToUtf8(row->Cusip);
    frame->OnCacheRecalculated();
    EXPECT_EQ(frame->Sums.SharesBuy, 100);
    EXPECT_EQ(frame->Sums.OrdersBuy, 1);
    EXPECT_DOUBLE_EQ(frame->Sums.CostBuy, row->TtlCost);

    // The commission and net amount shown; the window grabbed.
    const CTradeSumView& view = *frame->Orders;
    EXPECT_EQ(view.CellText(*row, 6), CString(L"68519Q103"));
    for (int column : {5, 6, 10, 11, 12, 15})
        frame->Orders->List().SetColumnWidth(column, 70);
    frame->MoveWindow(50, 50, 900, 360);
    qel::gui::PumpPending();
    EXPECT_EQ(view.CellText(*row, 10), CString(L"1.00"));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("trade-summary-e2e.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
    }

    H.Frame->SendMessage(WM_COMMAND, TradeSummaryCommand);
    EXPECT_EQ(static_cast<int>(global.Frames.GetCount()), before + 2) << "a second window of the kind";
}

// A trade in a symbol no window has asked about: the summary's own request
// goes to the quote server, and its reply (not the cache) brings the CUSIP.
TEST_F(TradeSummaryEndToEnd, TheQuoteServersReplyReachesTheWindowForAnUncachedSymbol)
{
    ASSERT_NO_FATAL_FAILURE(LogInForOrders());
    CGlobal& global = *H.Global;
    H.Frame->SendMessage(WM_COMMAND, TradeSummaryCommand);
    auto* frame = dynamic_cast<CTradeSumFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->Orders, nullptr);
    CQuoteInfo* cached = nullptr;
    ASSERT_FALSE(global.Cache.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey(CString(L"IBM"), 'E'), cached))
        << "the fixture needs a symbol nobody has quoted yet";

    Buy(frame, "IBM");
    ASSERT_TRUE(H.PumpUntil([&] {
        const CTsSummaryRow* row = frame->Orders->FindRow(L"DEMO-A1_IBM_B_E");
        return row != nullptr && row->Shares == 100;
    })) << H.LogText();
    const CTsSummaryRow* row = frame->Orders->FindRow(L"DEMO-A1_IBM_B_E");
    EXPECT_TRUE(H.PumpUntil([&] { return row->Cusip == CString(L"09531L102"); })) << qel::WideToUtf8(row->Cusip);
    EXPECT_EQ(frame->Orders->CellText(*row, 6), CString(L"09531L102"));
}

// The demo's day (as the peers' program starts it): each of its executions
// in the trade list is summed, and the account holds what they bought.
TEST_F(TradeSummaryEndToEnd, TheDemoDaysExecutionsAreSummedAndHeld)
{
    const std::string pid = Peers.Station().Pid;
    std::promise<void> added;
    Peers.Post([&] {
        Peers.Market().AddDemoDay(pid);
        added.set_value();
    });
    added.get_future().wait();
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsTradeListDone('E')
            && global.Cache.FindPosition(L"DEMO-A1", "AAPL", 'E') != nullptr;
    })) << H.LogText();
    const CPositionItemEx* held = global.Cache.FindPosition(L"DEMO-A1", "AAPL", 'E');
    EXPECT_EQ(held->SharesBot, 200) << "the two fills of the day";
    EXPECT_EQ(held->Position, 200);

    H.Frame->SendMessage(WM_COMMAND, TradeSummaryCommand);
    auto* frame = dynamic_cast<CTradeSumFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->Orders, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] {
        const CTsSummaryRow* row = frame->Orders->FindRow(L"DEMO-A1_AAPL_B_E");
        return row != nullptr && row->Shares == 200;
    })) << H.LogText();
    const CTsSummaryRow* row = frame->Orders->FindRow(L"DEMO-A1_AAPL_B_E");
    EXPECT_EQ(row->OrderCount(), 2);
    EXPECT_NEAR(row->AvgPrice, 185.20, 5.0) << "at the market's price";
}

} // namespace
