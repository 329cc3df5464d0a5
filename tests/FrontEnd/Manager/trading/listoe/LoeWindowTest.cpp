// The list order entry window against the peers: a hub client's code 69
// opens checked rows that follow live quotes, "Undo All" rebuilds them,
// and sending puts the orders at the peers with one side; their
// acknowledgements and states come back into the round of sent orders.
#include "LoeFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/SideIcons.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <algorithm>
#include <set>

namespace {

using namespace listoe_test;

// Rows 1 to `rows` hold their quote with its bid: the quote has come (a
// record the cache still waits on has none).
bool RowsQuoted(CLoeView& view, int rows)
{
    for (int row = 1; row <= rows; ++row) {
        const CQuoteInfo* quote = view.PriceCell(row)->m_pQuote;
        if (quote == nullptr || quote->BidPrice <= 0)
            return false;
    }
    return true;
}

TEST_F(LoeWindow, ACode69OpensCheckedRowsThatFollowQuotesAndSendsThemWithOneSide)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    // The cache's own requests after the login (the quotes of the trader's
    // equity positions) made and answered first, so that none of them is
    // still to come or on its way when the window asks.
    const auto cacheAnswered = [&] {
        int positions = 0;
        auto& items = H.Global->Cache.m_mapItemInfo;
        for (POSITION pos = items.GetStartPosition(); pos != nullptr;) {
            CString account;
            CItemInfo* item = nullptr;
            items.GetNextAssoc(pos, account, item);
            for (POSITION p = item != nullptr ? item->Positions.GetHeadPosition() : nullptr; p != nullptr;) {
                const CPositionItemEx* position = item->Positions.GetNext(p);
                if (position == nullptr || position->Instrument != 'E')
                    continue;
                ++positions;
                const CQuoteInfo* quote = H.Global->Cache.FindQuoteInfo(CString(position->Sym));
                if (quote == nullptr || quote->BidPrice <= 0)
                    return false;
            }
        }
        return positions > 0;
    };
    ASSERT_TRUE(H.PumpUntil(cacheAnswered)) << ::testing::PrintToString(QuoteRequests());
    const char* symbols[] = {"AAPL", "MSFT", "IBM"};
    // What the cache quotes live when the window opens is answered from it.
    std::set<std::string> liveBefore;
    for (const char* symbol : symbols) {
        const CQuoteInfo* quote = H.Global->Cache.FindQuoteInfo(CString(symbol));
        if (quote != nullptr && quote->QuoteUsable)
            liveBefore.insert(symbol);
    }
    CLoeFrame* frame = OpenByCode69("SELL,100,100,AAPL,MSFT,IBM");
    ASSERT_NE(frame, nullptr) << "the list order entry window, not a stand-in";
    CLoeView& view = *frame->View();
    const int token = frame->GetFrameId();

    // Three rows in list order, all checked, the send column hidden, and
    // each symbol the cache does not quote live asked for once, in one
    // request of the window's, in row order.
    ASSERT_EQ(view.DataRowCount(), 3);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(Narrow(view.RowSymbol(row)), symbols[row - 1]);
        EXPECT_TRUE(view.IsRowChecked(row)) << row;
    }
    EXPECT_EQ(view.m_Grid.GetColumnWidth(view.GetColumnIndex(3)), 0) << "the send check is hidden";
    const auto names = [](const std::string& request) {
        std::vector<std::string> listed;
        const std::string list = request.substr(0, request.find(' '));
        for (std::size_t at = 0; at <= list.size();) {
            const std::size_t comma = std::min(list.find(',', at), list.size());
            listed.push_back(list.substr(at, comma - at));
            at = comma + 1;
        }
        return listed;
    };
    const auto timesAsked = [&](const std::string& symbol, int by) {
        int times = 0;
        for (const std::string& request : QuoteRequests(by))
            for (const std::string& name : names(request))
                times += name == symbol + "@*" ? 1 : 0;
        return times;
    };
    ASSERT_TRUE(H.PumpUntil([&] {
        return timesAsked("AAPL", 0) > 0 && timesAsked("MSFT", 0) > 0 && timesAsked("IBM", 0) > 0;
    })) << ::testing::PrintToString(QuoteRequests());
    ASSERT_LT(liveBefore.size(), std::size(symbols)) << "IBM is no position's: the window asks for it";
    ASSERT_TRUE(H.PumpUntil([&] { return !QuoteRequests(token).empty(); }))
        << ::testing::PrintToString(QuoteRequests());
    for (const char* symbol : symbols)
        EXPECT_EQ(timesAsked(symbol, token), liveBefore.count(symbol) != 0 ? 0 : 1)
            << symbol << " " << ::testing::PrintToString(QuoteRequests(token));
    EXPECT_EQ(QuoteRequests(token).size(), 1u) << ::testing::PrintToString(QuoteRequests(token));
    for (const std::string& request : QuoteRequests(token)) {
        const auto listed = names(request);
        std::vector<std::string> inRowOrder;
        for (const char* symbol : symbols)
            if (std::find(listed.begin(), listed.end(), std::string(symbol) + "@*") != listed.end())
                inRowOrder.push_back(std::string(symbol) + "@*");
        EXPECT_EQ(listed, inRowOrder) << request;
    }

    // Live prices: the bid of each row once its quote came.
    H.Global->Settings.PriceAsNum = true;
    ASSERT_TRUE(H.PumpUntil([&] { return RowsQuoted(view, 3); })) << "every row's quote with its bid";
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

    // The window drawn, its buttons with their icons.
    for (CButton* button : {static_cast<CButton*>(&view.m_btUndoAll), static_cast<CButton*>(&view.m_btClear),
                            static_cast<CButton*>(&view.m_btCancelRound), static_cast<CButton*>(&view.m_ckKeep),
                            static_cast<CButton*>(&view.m_ckActive)})
        EXPECT_NE(button->GetIcon(), nullptr) << button->GetDlgCtrlID();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("list-oe.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
    }

    // The send button shows the icon of its side.
    struct SideCase {
        const wchar_t* side;
        SideIcon icon;
        const char* png;
    };
    const SideCase sides[] = {{L"SELL", SideIcon::Sell, "list-oe-send-sell.png"},
                              {L"SSHRT", SideIcon::Short, "list-oe-send-short.png"},
                              {L"BUY", SideIcon::Buy, "list-oe-send-buy.png"}};
    for (const SideCase& c : sides) {
        ASSERT_GE(view.m_cbSide.SelectString(-1, c.side), 0) << Narrow(c.side);
        view.OnSideChange();
        ASSERT_NE(LoadSideIcon(c.icon), nullptr);
        EXPECT_EQ(view.m_btSend.GetIcon(), LoadSideIcon(c.icon)) << Narrow(c.side);
        view.m_btSend.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(view.m_btSend.GetSafeHwnd(),
                                              qel::Utf8ToWide(trading_test::PngNextToTests(c.png).c_str())));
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

namespace {

using namespace listoe_test;

TEST_F(LoeWindow, ARefusedRowIsCountedAndKeepsTheWindowAndTheRoundTakesOnlyItsOwnOrders)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,MSFT,IBM");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    const int token = frame->GetFrameId();
    ASSERT_TRUE(H.PumpUntil([&] { return RowsQuoted(view, 3); }));
    RouteRows(view, *H.Global, _T("DEMO-A2"));
    // Bids far below the market stay open.
    view.m_cbPrice.m_combo.SetWindowText(_T("1.00"));
    view.OnPriceChange();

    // None checked: the box, nothing sent.
    for (int row = 1; row <= 3; ++row)
        view.SetRowChecked(row, false);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendOrders();
    EXPECT_NE(BoxTexts().find("No orders are currently selected."), std::string::npos);
    for (int row = 1; row <= 3; ++row)
        view.SetRowChecked(row, true);

    // MSFT's account is not the trader's: not sent, counted, the window
    // stays. The server holds AAPL under the ten-second rule.
    view.PriceCell(2)->m_strAcct = _T("NOPE");
    view.m_bNotSentBox = true;
    Peers.Market().ReturnReasons = {MsgRejectReasons::TenSecRule};
    for (int i = 0; i < 6; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendOrders();
    EXPECT_EQ(view.LastSent, 2);
    EXPECT_EQ(view.LastNotSent, 1);
    EXPECT_NE(BoxTexts().find("1 order(s) were not able to be sent."), std::string::npos);
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_Round.CountOrders() == 2; }))
        << "the held order and the acknowledged one: " << view.m_Round.CountOrders() << H.LogText();
    EXPECT_TRUE(IsOpen(token)) << "a row did not go: the window keeps its rows";
    EXPECT_EQ(view.DataRowCount(), 3);
    const std::vector<ORDERINFO> round = view.m_Round.Entries();
    ASSERT_GE(round.size(), 2u);
    EXPECT_GT(round[0].nRecordId, round[1].nRecordId) << "high to low";
    EXPECT_EQ(Narrow(round[1].strSym), "AAPL");
    EXPECT_EQ(Narrow(round[0].strSym), "IBM");
    EXPECT_EQ(Narrow(round[0].strAcct), "DEMO-A2");

    // A second acknowledgement of IBM enters nothing; nor does an order
    // another round sent.
    CAckMsg again;
    again.OrderRecordId = round[0].nRecordId;
    again.Acct = "DEMO-A2";
    again.Sym = "IBM";
    const std::vector<CPeerFrame> sent = Orders();
    again.ClOrdId = sent.back().Field("TempId").c_str();
    frame->OnAckReply(&again);
    CAckMsg late = again;
    late.OrderRecordId = 9999;
    late.ClOrdId = "T-OLD";
    frame->OnAckReply(&late);
    EXPECT_EQ(view.m_Round.CountOrders(), 2);

    // Waiting for its cancel an order stays; filled it leaves.
    COrderUpdateMsg update;
    update.RecordId = round[1].nRecordId;
    update.Acct = "DEMO-A2";
    update.Status = OrderStatus::PendingCancel;
    frame->OnUpdateMsg(&update, 0);
    EXPECT_EQ(view.m_Round.CountOrders(), 2);
    update.Status = OrderStatus::New;
    frame->OnUpdateMsg(&update, 0);
    EXPECT_EQ(view.m_Round.CountOrders(), 2);

    // The last round is cancelled from the last entry to the first.
    const std::size_t before = Orders().size();
    qel::gui::ClearMessageBoxAnswers();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(1170, BN_CLICKED), 0);
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() >= before + 2; })) << BoxTexts() << H.LogText();
    const std::vector<CPeerFrame> all = Orders();
    const std::vector<CPeerFrame> cancels(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    EXPECT_EQ(cancels[0].Field("RecordId"), std::to_string(round[1].nRecordId)) << "the lowest id first";
    EXPECT_EQ(cancels[1].Field("RecordId"), std::to_string(round[0].nRecordId));
    EXPECT_TRUE(H.PumpUntil([&] { return view.m_Round.CountOrders() == 0; }))
        << "the confirmed cancels leave the round: " << view.m_Round.CountOrders();
}

// With the send confirmation on, an answer of No sends nothing; each send
// that goes starts a new round, so only its own orders can be cancelled.
TEST_F(LoeWindow, TheSendConfirmationAndEachSendsOwnRound)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,MSFT");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    const int token = frame->GetFrameId();
    ASSERT_TRUE(H.PumpUntil([&] { return RowsQuoted(view, 2); }));
    RouteRows(view, *H.Global, _T("DEMO-A2"));
    view.m_cbPrice.m_combo.SetWindowText(_T("1.00"));
    view.OnPriceChange();
    view.m_ckKeep.SetCheck(BST_CHECKED);
    H.Global->Settings.OrderConfirm = true;

    qel::gui::QueueMessageBoxAnswer(IDNO);
    view.SendOrders();
    EXPECT_NE(BoxTexts().find("Are you sure you want to send the 2 selected orders?"), std::string::npos);
    EXPECT_EQ(view.LastSent, 0);
    EXPECT_TRUE(IsOpen(token));

    qel::gui::QueueMessageBoxAnswer(IDYES);
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendOrders();
    EXPECT_EQ(view.LastSent, 2) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_Round.CountOrders() == 2; })) << H.LogText();
    EXPECT_EQ(Orders().size(), 2u) << "the declined send sent nothing";
    const std::vector<ORDERINFO> first = view.m_Round.Entries();

    // The second round: MSFT only.
    view.SetRowChecked(1, false);
    qel::gui::ClearMessageBoxAnswers();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendOrders();
    EXPECT_EQ(view.LastSent, 1) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() == 3 && view.m_Round.CountOrders() == 1; }))
        << view.m_Round.CountOrders() << H.LogText();
    const ORDERINFO& only = view.m_Round.Entries()[0];
    EXPECT_EQ(Narrow(only.strSym), "MSFT");
    EXPECT_GT(only.nRecordId, std::max(first[0].nRecordId, first[1].nRecordId));
    EXPECT_EQ(view.m_Round.Entries().size(), static_cast<std::size_t>(CLoeRound::EmptyEntries) + 1);
}

TEST_F(LoeWindow, WithKeepTheWindowStaysAfterEveryRowWent)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return RowsQuoted(view, 1); }));
    RouteRows(view, *H.Global, _T("DEMO-A2"));
    view.m_cbPrice.m_combo.SetWindowText(_T("1.00"));
    view.OnPriceChange();
    view.m_ckKeep.SetCheck(BST_CHECKED);
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendOrders();
    EXPECT_EQ(view.LastSent, 1) << BoxTexts();
    qel::gui::PumpPending();
    EXPECT_TRUE(IsOpen(frame->GetFrameId()));
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() == 1; }));
    EXPECT_EQ(Orders()[0].Field("Side"), "B");
}

} // namespace

namespace {

using namespace listoe_test;

bool Lists(CLoeView& view, LPCTSTR word)
{
    return view.m_cbPrice.m_combo.FindStringExact(-1, word) >= 0;
}

TEST_F(LoeWindow, MtlAndCloAreOfferedWithTheStationsRightAndGoWithTheirPriceTypes)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    H.Global->StationCfg.RegionFlags &= ~0x8u;
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,MSFT,IBM");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return RowsQuoted(view, 3); }));
    EXPECT_FALSE(Lists(view, _T("MTL")));
    EXPECT_FALSE(Lists(view, _T("CLO")));

    // The station grants them: a station configuration refills the list
    // and the typed text stays. "CLO" needs the closing right besides, as
    // the pre-trade check does.
    view.m_cbPrice.m_combo.SetWindowText(_T("1.00"));
    view.OnPriceChange();
    H.Global->StationCfg.Features3 &= ~0x40000u;
    const struct {
        unsigned region, features3;
        bool mtl, clo;
    } grants[] = {{0x8u, 0, true, false}, {0, 0x40000u, false, false}, {0x8u, 0x40000u, true, true}};
    for (const auto& g : grants) {
        H.Global->StationCfg.RegionFlags = g.region;
        H.Global->StationCfg.Features3 = (H.Global->StationCfg.Features3 & ~0x40000u) | g.features3;
        frame->OnStationConfig();
        EXPECT_EQ(Lists(view, _T("MTL")), g.mtl) << g.region << " " << g.features3;
        EXPECT_EQ(Lists(view, _T("CLO")), g.clo) << g.region << " " << g.features3;
    }
    CString typed;
    view.m_cbPrice.m_combo.GetWindowText(typed);
    EXPECT_EQ(typed, CString(_T("1.00")));

    // AAPL market to limit, MSFT on the close, IBM a limit far below.
    RouteRows(view, *H.Global, _T("DEMO-A2"));
    const struct {
        int row;
        const wchar_t* price;
    } rows[] = {{1, L"MTL"}, {2, L"CLO"}};
    for (const auto& r : rows) {
        view.m_Grid.ResetSelectedRange();
        view.m_Grid.SelectRow(r.row, TRUE);
        const int at = view.m_cbPrice.m_combo.FindStringExact(-1, r.price);
        ASSERT_GE(at, 0);
        view.m_cbPrice.m_combo.SetCurSel(at);
        view.OnPriceChange();
        EXPECT_EQ(view.PriceCell(r.row)->m_nKind, LoePlain);
        EXPECT_EQ(view.PriceCell(r.row)->m_strPrice, CString(r.price));
    }
    view.OnClearSelections();
    EXPECT_EQ(view.PriceCell(3)->m_strPrice, CString(_T("1.00")));
    view.m_ckKeep.SetCheck(BST_CHECKED);
    for (int i = 0; i < 6; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendOrders();
    EXPECT_EQ(view.LastSent, 3) << BoxTexts();
    EXPECT_EQ(view.LastNotSent, 0);
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() >= 3; })) << BoxTexts() << H.LogText();
    const std::vector<CPeerFrame> orders = Orders();
    const struct {
        const char* sym;
        int priceType;
    } expected[] = {{"AAPL", PriceTypes::Mtl}, {"MSFT", PriceTypes::Clo}, {"IBM", PriceTypes::Lmt}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(orders[i].Field("Sym"), expected[i].sym);
        EXPECT_EQ(orders[i].Field("PriceType"), std::to_string(expected[i].priceType)) << expected[i].sym;
        EXPECT_EQ(orders[i].Field("Side"), "B");
    }
    // The market takes all three: each is acknowledged into the round.
    EXPECT_TRUE(H.PumpUntil([&] { return view.m_Round.CountOrders() == 3; }))
        << view.m_Round.CountOrders() << H.LogText();
}

} // namespace

namespace {

using namespace listoe_test;

TEST_F(LoeWindow, AQuoteTheCacheAnswersAtOnceIsTakenByANewWindow)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* first = OpenByCode69("BUY,100,100,AAPL");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return first->View()->PriceCell(1)->m_bL2Permitted; })) << "the first asks upstream";
    // The cache quotes AAPL live now: a second window's request is answered
    // inside it, while the window opens.
    CLoeFrame* second = OpenByCode69("SELL,100,100,AAPL");
    ASSERT_NE(second, nullptr);
    const CLoePriceCell& cell = *second->View()->PriceCell(1);
    EXPECT_TRUE(cell.m_bL1Permitted);
    EXPECT_TRUE(cell.m_bL2Permitted) << "the answer is not dropped for a window not yet active";
    EXPECT_NE(cell.m_pQuote, nullptr);
}


// A pushed quote marks every row of its symbol at once, and the refresh
// tick redraws them; with "Active" off the same quotes mark nothing (a
// second, active window shows that they came).
TEST_F(LoeWindow, AQuoteMarksEveryRowOfItsSymbolAndNoneWhileInactive)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,IBM,AAPL");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_MarkedRows.count(1) != 0 || view.m_MarkedRows.count(3) != 0; }))
        << "pushed quotes of AAPL";
    EXPECT_TRUE(view.m_MarkedRows.count(1) != 0 && view.m_MarkedRows.count(3) != 0) << "both AAPL rows";
    frame->OnBlinkTimer();
    EXPECT_EQ(view.MarkedRowCount(), 0);

    ASSERT_TRUE(view.m_bActive);
    view.m_ckActive.SendMessage(BM_CLICK);
    ASSERT_FALSE(view.m_bActive) << "the button turns Active off";
    CLoeFrame* witness = OpenByCode69("SELL,100,100,AAPL,IBM");
    ASSERT_NE(witness, nullptr);
    CLoeView& active = *witness->View();
    witness->OnBlinkTimer();
    ASSERT_TRUE(H.PumpUntil([&] { return active.MarkedRowCount() == 2; })) << "quotes of both symbols came";
    EXPECT_EQ(view.MarkedRowCount(), 0);
}

} // namespace
