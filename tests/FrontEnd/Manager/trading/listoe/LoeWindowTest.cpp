// The list order entry window against the peers: a hub client's code 69
// opens checked rows that follow live quotes, "Undo All" rebuilds them,
// and sending puts the orders at the peers with one side; their
// acknowledgements and states come back into the round of sent orders.
#include "LoeFixture.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <algorithm>

namespace {

using namespace listoe_test;

TEST_F(LoeWindow, ACode69OpensCheckedRowsThatFollowQuotesAndSendsThemWithOneSide)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("SELL,100,100,AAPL,MSFT,IBM");
    ASSERT_NE(frame, nullptr) << "the list order entry window, not a stand-in";
    CLoeView& view = *frame->View();
    const int token = frame->GetFrameId();

    // Three rows in list order, all checked, the send column hidden, and
    // one quote request of the three symbols.
    ASSERT_EQ(view.DataRowCount(), 3);
    const char* symbols[] = {"AAPL", "MSFT", "IBM"};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(Narrow(view.RowSymbol(row)), symbols[row - 1]);
        EXPECT_TRUE(view.IsRowChecked(row)) << row;
    }
    EXPECT_EQ(view.m_Grid.GetColumnWidth(view.GetColumnIndex(3)), 0) << "the send check is hidden";
    ASSERT_TRUE(H.PumpUntil([&] {
        const auto asked = QuoteRequests();
        return std::any_of(asked.begin(), asked.end(), [](const std::string& r) { return r.find("AAPL") == 0; });
    })) << ::testing::PrintToString(QuoteRequests());
    const auto asked = QuoteRequests();
    const auto request = std::find_if(asked.begin(), asked.end(), [](const std::string& r) { return r.find("AAPL") == 0; });
    EXPECT_EQ(request->substr(0, request->find(' ')), "AAPL@*,MSFT@*,IBM@*") << *request;
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(), [](const std::string& r) { return r.find("AAPL") == 0; }), 1);

    // Live prices: the bid of each row once its quote came.
    H.Global->Settings.PriceAsNum = true;
    ASSERT_TRUE(H.PumpUntil([&] { return view.PriceCell(1)->m_pQuote != nullptr && view.PriceCell(3)->m_pQuote; }));
    view.m_cbPrice.m_combo.SetWindowText(_T("(Bid)"));
    view.OnPriceChange();
    for (int row = 1; row <= 3; ++row) {
        const CLoePriceCell& cell = *view.PriceCell(row);
        EXPECT_EQ(cell.m_nKind, LoeBid);
        EXPECT_EQ(cell.m_strPrice, H.Global->FormatPrice(cell.m_pQuote->BidPrice)) << row;
    }

    // A pushed quote only marks its rows; the refresh tick redraws them.
    ASSERT_TRUE(H.PumpUntil([&] { return view.MarkedRowCount() > 0; })) << "pushed quotes mark rows";
    frame->OnBlinkTimer();
    EXPECT_EQ(view.MarkedRowCount(), 0);

    // The window drawn.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(levelone_test::PngNextToTests("list-oe.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
    }

    // "Undo All" rebuilds the rows as opened.
    view.StepQuantity(-50);
    view.SetRowChecked(2, false);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(1168, BN_CLICKED), 0);
    ASSERT_EQ(view.DataRowCount(), 3);
    EXPECT_TRUE(view.IsRowChecked(2));
    EXPECT_EQ(Narrow(view.RowQuantity(1)), std::to_string(H.Global->Settings.QtyToOpen));

    // Sending: three "ListOE" orders at the peers, all sold; "Keep" off and
    // every row gone: the window closes.
    RouteRows(view, *H.Global, _T("DEMO-A2"));
    view.m_cbPrice.m_combo.SetWindowText(_T("MKT"));
    view.OnPriceChange();
    for (int i = 0; i < 6; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendOrders();
    EXPECT_EQ(view.LastSent, 3) << BoxTexts() << H.LogText();
    EXPECT_EQ(view.LastNotSent, 0);
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() >= 3; })) << BoxTexts() << H.LogText();
    const std::vector<CPeerFrame> orders = Orders();
    for (std::size_t i = 0; i < 3; ++i) {
        const CPeerFrame& order = orders[i];
        EXPECT_EQ(order.Field("Sym"), symbols[i]);
        EXPECT_EQ(order.Field("Side"), "S");
        EXPECT_EQ(order.Field("Acct"), "DEMO-A2");
        EXPECT_EQ(order.Field("Tracking").rfind("Order(ListOE),DEMO-A2,", 0), 0u) << order.Field("Tracking");
    }
    EXPECT_TRUE(H.PumpUntil([&] { return !IsOpen(token); })) << "without Keep the window closes";
}

} // namespace
