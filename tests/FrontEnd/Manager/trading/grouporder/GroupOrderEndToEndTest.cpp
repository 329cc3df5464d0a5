// The group order window against the peers after the demo login: opened
// from "&Windows", a newsletter's sub-accounts with their quantities, one
// equity order and one spread validated and sent as group orders, seen at
// the connect peer, and a sent group recalled to close it.
#include "GroupOrderFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <string>

#include <unistd.h>

// The peers' default market (market.txt), compiled into their library.
extern const char* const QelPeersMarketText;

namespace {

using namespace grouporder_test;

// The record id of the newest group main order in the cache, 0 for none.
int NewestGroupRecord(CBaseCache& cache, char instrument)
{
    int newest = 0;
    if (auto* orders = cache.GetOrderMap(instrument))
        for (POSITION at = orders->GetStartPosition(); at != nullptr;) {
            CString key;
            COrderUpdateItem* o = nullptr;
            orders->GetNextAssoc(at, key, o);
            if (o != nullptr && (o->OrderFlags2 & 0x400000) != 0 && (o->OrderFlags2 & 0x10) == 0
                && o->ParentRecordId == 0)
                newest = std::max(newest, o->RecordId);
        }
    return newest;
}

TEST_F(GroupOrderWindow, AnEquityGroupIsValidatedSentSplitAtThePeersAndRecalledToClose)
{
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    CVopGroupOrderFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << "the group order frame, not the stand-in";
    ASSERT_NE(frame->View, nullptr);
    CVopGroupOrderView& view = *frame->View;
    EXPECT_EQ(Narrow(frame->SectionName), "VopGroupOrder-0") << "a window the menu opens reads the template";
    CRect outer;
    frame->GetWindowRect(&outer);
    EXPECT_EQ(outer.Width(), 635);
    EXPECT_EQ(outer.Height(), 540);

    // The newsletters of the peers, then GROWTH's three sub-accounts.
    EXPECT_EQ(view.m_Newsletter.GetCount(), 2);
    ASSERT_TRUE(view.SelectExact(IDC_GO_NEWSLETTER, _T("GROWTH")));
    view.OnNewsletterChange();
    ASSERT_EQ(view.AccountRows(), 3);

    // A buy of AAPL: the quote comes, the symbol's row shows in the legs.
    view.SelectExact(IDC_GO_SIDE, _T("BUY"));
    EnterSymbol(*frame, _T("AAPL"));
    ASSERT_TRUE(H.PumpUntil([&] { return view.LegRows() == 1 && view.LegQuote(1) != nullptr; })) << H.LogText();
    EXPECT_EQ(frame->CurrentSymbol, _T("AAPL"));
    const int subscriptions = QuoteRequestsFor("AAPL@*", "1");
    EXPECT_GE(subscriptions, 1);
    // The same symbol again asks nothing.
    EnterSymbol(*frame, _T("AAPL"));
    qel::gui::PumpFor(100);
    EXPECT_EQ(QuoteRequestsFor("AAPL@*", "1"), subscriptions);
    const CQuoteInfo* quote = view.LegQuote(1);
    view.SetPriceText(_T("MKT"));
    view.SelectExact(IDC_GO_OPEN_CLOSE, _T("OPEN"));
    view.SelectExact(IDC_GO_ACCOUNT, _T("DEMO-A1"));
    view.SelectExact(IDC_GO_DEST, _T("NSDQ"));
    view.SelectExact(IDC_GO_TIF, _T("DAY"));
    view.OnUpdateQtys();
    // DEMO-A1 100 fixed, DEMO-A2 10,000 dollars at the ask, DEMO-A3 50.
    const int byAmount = static_cast<int>(10000 / quote->AskPrice);
    EXPECT_EQ(AccountRows(view), (std::vector<std::string>{"DEMO-A1 100", "DEMO-A2 " + std::to_string(byAmount), "DEMO-A3 50"}));

    // Nothing checked: the send names the missing choice and sends nothing.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.OnSendOrder();
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Please select one or more sub-accounts."));
    EXPECT_TRUE(OrdersAtPeers().empty());

    // Validation checks every row that passes; one unchecked by hand says so.
    view.OnValidateOrders();
    EXPECT_EQ(AccountRows(view), (std::vector<std::string>{"DEMO-A1 100", "DEMO-A2 " + std::to_string(byAmount), "DEMO-A3 50"}));
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(view.IsRowChecked(row)) << row;
    EXPECT_EQ(view.Text(IDC_GO_QTY), FormatQty(150 + byAmount, true, false));
    view.SetRowChecked(3, false);
    view.OnAccountsClick(3, CVopGroupOrderView::AcctCheck);
    view.OnValidateOrders();
    EXPECT_EQ(view.m_Accounts.GetItemText(3, CVopGroupOrderView::AcctViolations), _T("Manual uncheck,"));
    EXPECT_FALSE(view.IsRowChecked(3));
    EXPECT_EQ(view.Text(IDC_GO_QTY), FormatQty(100 + byAmount, true, false));

    // Send: one order for the two checked sub-accounts.
    view.OnSendOrder();
    ASSERT_TRUE(H.PumpUntil([&] { return !OrdersAtPeers().empty(); })) << H.LogText();
    const CPeerFrame sent = OrdersAtPeers().back();
    EXPECT_EQ(sent.Field("User"), "GROWTH");
    EXPECT_EQ(sent.Field("SubAccounts"), "DEMO-A1:100,DEMO-A2:" + std::to_string(byAmount));
    EXPECT_EQ(sent.Field("Qty"), std::to_string(100 + byAmount));
    EXPECT_EQ(std::stoi(sent.Field("OrderFlags2")) & 0x400008, 0x400000) << sent.Text;
    EXPECT_EQ(sent.Field("Tracking").rfind("Order(VOP)", 0), 0u) << sent.Field("Tracking");
    EXPECT_EQ(sent.Field("Source"), "M");
    EXPECT_EQ(sent.Field("Acct"), "DEMO-A1");
    EXPECT_EQ(sent.Field("Sym"), "AAPL");
    EXPECT_EQ(sent.Field("Legs"), "2");

    // The split comes back: the main order and the sub-accounts' fills.
    CBaseCache& cache = H.Global->Cache;
    ASSERT_TRUE(H.PumpUntil([&] { return NewestGroupRecord(cache, 'E') != 0; })) << H.LogText();
    const int group = NewestGroupRecord(cache, 'E');

    // Recall: the same group reversed, each sub-account with what it got.
    view.SetText(IDC_GO_RECORD_ID, FormatQty(group, false, false));
    view.RequestGroupOrder();
    ASSERT_TRUE(H.PumpUntil([&] { return view.Text(IDC_GO_OPEN_CLOSE) == _T("CLOSE") && view.AccountRows() == 2; }))
        << H.LogText();
    const auto recalls = FramesAtPeers(MsgTypes::OrderListRqstMsg);
    ASSERT_FALSE(recalls.empty());
    EXPECT_EQ(recalls.back().Field("Flags"), "1");
    EXPECT_EQ(recalls.back().Field("RecordId"), std::to_string(group));
    EXPECT_EQ(view.SideText(), _T("SELL"));
    EXPECT_EQ(view.Text(IDC_GO_NEWSLETTER), _T("GROWTH"));
    EXPECT_EQ(view.Text(IDC_GO_ACCOUNT), _T("DEMO-A1"));
    EXPECT_EQ(view.Text(IDC_GO_DEST), _T("NSDQ"));
    EXPECT_EQ(view.Text(IDC_GO_TIF), _T("DAY"));
    EXPECT_EQ(view.SymbolText(), _T("AAPL"));
    EXPECT_EQ(AccountRows(view), (std::vector<std::string>{"DEMO-A1 100", "DEMO-A2 " + std::to_string(byAmount)}));
    ASSERT_TRUE(H.PumpUntil([&] { return view.LegRows() == 1; }));

    frame->MoveWindow(10, 10, 635, 540);
    EXPECT_TRUE(Grab(*frame, "group-order-equity.png"));
}

TEST_F(GroupOrderWindow, AVerticalSpreadIsBuiltFromTheChainAndSentWithItsLegs)
{
    // The options right (Features bit 20).
    CPeerStation station = Peers.Station();
    station.Features[0] |= 0x100000;
    Peers.SetStation(station);
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    CVopGroupOrderFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CVopGroupOrderView& view = *frame->View;
    ASSERT_TRUE(view.SelectExact(IDC_GO_NEWSLETTER, _T("INCOME")));
    view.OnNewsletterChange();
    ASSERT_EQ(view.AccountRows(), 2);

    view.m_MultiLegBox.SetCheck(BST_CHECKED);
    view.OnMultiLeg();
    EXPECT_EQ(view.Text(IDC_GO_SYMBOL_LABEL), _T("Underlying:"));
    EnterSymbol(*frame, _T("SPY"));
    ASSERT_TRUE(view.SelectExact(IDC_GO_STRATEGY, _T("Vertical")));
    view.OnStrategyChange();
    EXPECT_EQ(view.Text(IDC_GO_SPREAD_NAME), _T("VERTICAL"));
    ASSERT_EQ(view.LegRows(), 2);
    // The chain comes once; each leg gets the nearest expiry, the strike at
    // the money and its contract, then its quote.
    ASSERT_TRUE(H.PumpUntil([&] { return view.LegQuote(1) != nullptr && view.LegQuote(2) != nullptr; })) << H.LogText();
    EXPECT_EQ(QuoteRequestsFor("SPY@$"), 1);
    EXPECT_EQ(Narrow(view.m_Legs.GetItemText(1, CVopGroupOrderView::LegStrike)), "470.00");
    EXPECT_EQ(Narrow(view.m_Legs.GetItemText(2, CVopGroupOrderView::LegStrike)), "470.00");
    EXPECT_EQ(Narrow(view.m_Legs.GetItemText(1, CVopGroupOrderView::LegCp)), "CALL");
    EXPECT_EQ(view.m_Legs.GetItemText(1, CVopGroupOrderView::LegSide), _T("BUY"));
    EXPECT_EQ(view.m_Legs.GetItemText(2, CVopGroupOrderView::LegSide), _T("SELL"));
    // Make it a call vertical: the sold leg one strike up.
    view.m_Legs.SetItemText(2, CVopGroupOrderView::LegStrike, _T("475.00"));
    view.OnEndEditLegs(2, CVopGroupOrderView::LegStrike);
    ASSERT_TRUE(H.PumpUntil([&] { return view.LegQuote(2) != nullptr; })) << H.LogText();
    // Quotes only mark the window; one tick refreshes the legs and the
    // price once, however many came.
    const int refreshes = frame->Refreshes;
    frame->RefreshPending = true;
    frame->OnBlinkTimer();
    frame->OnBlinkTimer();
    EXPECT_EQ(frame->Refreshes, refreshes + 1);
    const CString price = view.Text(IDC_GO_SPREAD_PRICE);
    EXPECT_EQ(std::count(price.GetString(), price.GetString() + price.GetLength(), L'/'), 2) << Narrow(price);
    view.SelectExact(IDC_GO_ACCOUNT, _T("DEMO-A2"));
    view.SelectExact(IDC_GO_DEST, _T("OPTX"));
    view.SelectExact(IDC_GO_TIF, _T("DAY"));
    view.SetPriceText(_T("(Bid)"));
    view.OnUpdateQtys();
    EXPECT_EQ(AccountRows(view)[0], "DEMO-A2 3");

    view.OnValidateOrders();
    const std::vector<std::string> validated = AccountRows(view);
    ASSERT_EQ(validated.size(), 2u);
    EXPECT_EQ(validated[0], "DEMO-A2 3") << "no violation for the first sub-account";
    const size_t before = OrdersAtPeers().size();
    if (!view.IsRowChecked(2))
        view.SetRowChecked(1, true);
    view.SetRowChecked(2, false);
    view.OnSendOrder();
    ASSERT_TRUE(H.PumpUntil([&] { return OrdersAtPeers().size() > before; })) << H.LogText();
    const CPeerFrame sent = OrdersAtPeers().back();
    EXPECT_EQ(sent.Field("User"), "INCOME");
    EXPECT_EQ(sent.Field("Sym"), "VERTICAL");
    EXPECT_EQ(sent.Field("Instrument"), "O");
    EXPECT_EQ(std::stoi(sent.Field("OrderFlags2")) & 0x400008, 0x400008) << sent.Text;
    EXPECT_EQ(sent.Field("Legs"), "3") << "two contracts and one sub-account";
    EXPECT_EQ(sent.Field("SubAccounts"), "DEMO-A2:3");
    // The nearest expiry ("Feb 19, 27") as the id writes it ("21927"): it
    // moves with today's date.
    const std::string expiration = Narrow(view.m_Legs.GetItemText(1, CVopGroupOrderView::LegExpiration));
    ASSERT_EQ(expiration.size(), 10u) << expiration;
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const size_t month = months.find(expiration.substr(0, 3));
    ASSERT_NE(month, std::string::npos) << expiration;
    const std::string expiry = std::to_string(month / 3 + 1) + expiration.substr(4, 2) + expiration.substr(8, 2);
    EXPECT_EQ(sent.Field("SpreadId"), "SPY_K" + expiry + "C470475_BS_SB");
    EXPECT_EQ(sent.Field("Qty"), "3");
    // The spread's prices go out as the window shows them, "bid / last / ask".
    double shown[3] = {};
    ASSERT_EQ(std::swscanf(price.GetString(), L"%lf / %lf / %lf", &shown[0], &shown[1], &shown[2]), 3) << Narrow(price);
    ASSERT_NE(shown[0], 0.0) << Narrow(price);
    const auto sentPrice = [&](const char* name) {
        const std::size_t at = sent.Text.find(std::string(" ") + name + "=");
        return at == std::string::npos ? 0.0 : std::strtod(sent.Text.c_str() + at + std::strlen(name) + 2, nullptr);
    };
    EXPECT_NEAR(sentPrice("BidPrice"), shown[0], 1e-6) << sent.Text;
    EXPECT_NEAR(sentPrice("LastPrice"), shown[1], 1e-6) << sent.Text;
    EXPECT_NEAR(sentPrice("AskPrice"), shown[2], 1e-6) << sent.Text;

    frame->MoveWindow(10, 10, 635, 540);
    EXPECT_TRUE(Grab(*frame, "group-order-spread.png"));
}

// The demo market and a mini chain: contracts of 10 shares each that have not
// traded today and quote only an ask.
std::string MiniMarketPath() { return "/tmp/qel-grouporder-market-" + std::to_string(::getpid()) + ".txt"; }

CPeerOptions MiniChainMarket()
{
    std::ofstream(MiniMarketPath()) << QelPeersMarketText << "\n"
                                    << "equity MINX exch=Q price=52.00 name=\"Minx Holdings\"\n"
                                       "option MINX expiries=+1 strikes=50,52,55 shares=10 untraded=1\n";
    CPeerOptions options;
    options.MarketFile = MiniMarketPath();
    options.MarketStepMs = 0; // the quotes stay as the replies gave them
    return options;
}

class GroupOrderMiniChain : public GroupOrderWindow {
protected:
    GroupOrderMiniChain() : GroupOrderWindow(MiniChainMarket()) {}
    ~GroupOrderMiniChain() override { std::remove(MiniMarketPath().c_str()); }
};

// A covered call on a mini chain: the contract's Last stays empty while its
// record has no trade of today, its Bid and Ask while it has no bid, and the
// spread price weighs the contract by its 10 shares and is divided by them.
TEST_F(GroupOrderMiniChain, ACoveredCallOnAMiniContractWithOnlyAnAskShowsNoQuoteAndIsPricedByItsShares)
{
    CPeerStation station = Peers.Station();
    station.Features[0] |= 0x100000; // options
    Peers.SetStation(station);
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    CVopGroupOrderFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CVopGroupOrderView& view = *frame->View;
    view.m_MultiLegBox.SetCheck(BST_CHECKED);
    view.OnMultiLeg();
    EnterSymbol(*frame, _T("MINX"));
    ASSERT_TRUE(view.SelectExact(IDC_GO_STRATEGY, _T("Covered Call")));
    view.OnStrategyChange();
    ASSERT_EQ(view.LegRows(), 2);
    ASSERT_TRUE(H.PumpUntil([&] { return view.LegQuote(1) != nullptr && view.LegQuote(2) != nullptr; }))
        << H.LogText();
    frame->RefreshPending = true;
    frame->OnBlinkTimer();
    const int option = view.IsEquityLeg(1) ? 2 : 1, equity = 3 - option;
    ASSERT_TRUE(view.IsEquityLeg(equity));
    const CQuoteInfo& contract = *view.LegQuote(option);
    const CQuoteInfo& share = *view.LegQuote(equity);
    ASSERT_GT(contract.AskPrice, 0.0);
    ASSERT_GT(contract.ClosePrice, 0.0);
    const auto cell = [&](int row, int column) { return Narrow(view.m_Legs.GetItemText(row, column)); };
    EXPECT_EQ(cell(option, CVopGroupOrderView::LegLast), "") << "not traded today: the close is no last price";
    EXPECT_EQ(cell(option, CVopGroupOrderView::LegBid), "") << "no bid";
    EXPECT_EQ(cell(option, CVopGroupOrderView::LegAsk), "") << "a bid and an ask, or neither";
    EXPECT_EQ(cell(equity, CVopGroupOrderView::LegLast), Narrow(H.Global->FormatPrice(share.LastPrice)));
    EXPECT_EQ(cell(equity, CVopGroupOrderView::LegBid), Narrow(H.Global->FormatPrice(share.BidPrice)));
    EXPECT_EQ(cell(equity, CVopGroupOrderView::LegAsk), Narrow(H.Global->FormatPrice(share.AskPrice)));
    // One contract sold against 100 shares bought, over the contract's 10.
    const double bid = (100 * share.BidPrice - 10 * contract.AskPrice) / 10;
    const double ask = (100 * share.AskPrice - 10 * contract.BidPrice) / 10;
    EXPECT_EQ(Narrow(view.Text(IDC_GO_SPREAD_PRICE)),
              Narrow(H.Global->FormatFixed(bid, 2) + _T(" / ") + H.Global->FormatFixed((bid + ask) / 2, 3) + _T(" / ")
                     + H.Global->FormatFixed(ask, 2)));
}

} // namespace
