// The ladder's order entry bar and position bar against the peers' demo
// login: the enabling of the price type and stop-limit fields, the two
// account and destination choosers in step, the position figures, the
// label prices, and BUY and SELL through the common submit path.
#include "DomeOrderFixture.h"

#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/Sound.h"
#include "peers/QelPeers.h"
#include "peers/QuoteWalk.h"

#include <algorithm>
#include <cstdio>

#include <vector>

namespace {

using namespace dome_test;

TEST_F(DomeBar, PriceTextAndTypeEnableTheTypeAndTheStopLimit)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr);
    H.Global->Settings.TypeList.RemoveAll();
    H.Global->Settings.TypeList.AddTail(_T("STP"));
    H.Global->Settings.TypeList.AddTail(_T("STP LMT"));
    view->FillPriceTypeList();
    ASSERT_EQ(view->m_PriceTypeCombo.GetCount(), 3); // STP, STP LMT, None
    CWnd* stopLimit = view->GetDlgItem(IDC_DOME_STOP_LIMIT);
    CWnd* stopPad = view->GetDlgItem(IDC_DOME_STOP_LIMIT_PAD);
    ASSERT_NE(stopLimit, nullptr);

    struct Case {
        LPCTSTR price, type;
        bool typeEnabled, stopEnabled;
    };
    const Case cases[] = {
        {_T("125"), _T("STP LMT"), true, true},
        {_T("125"), _T("STP"), true, false},
        {_T("MKT"), _T("STP LMT"), false, false},
        {_T("125"), nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.price) + " " + (c.type != nullptr ? Text(c.type) : std::string("-")));
        SetPrice(*view, c.price);
        if (c.type != nullptr)
            SelectType(*view, c.type);
        view->m_StopLimitEdit.SetWindowText(_T("99.5"));
        view->UpdateBarState();
        EXPECT_EQ(view->m_PriceTypeCombo.IsWindowEnabled() != FALSE, c.typeEnabled);
        EXPECT_EQ(stopLimit->IsWindowEnabled() != FALSE, c.stopEnabled);
        EXPECT_EQ(stopPad->IsWindowEnabled() != FALSE, c.stopEnabled);
        if (!c.typeEnabled) {
            EXPECT_EQ(view->m_PriceTypeCombo.GetCurSel(), -1);
        }
        if (!c.stopEnabled) {
            EXPECT_EQ(WindowText(stopLimit), "0");
        }
    }
}

TEST_F(DomeBar, ListsFollowTheSettingsAndTheRiskLevel)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr);
    CStringList& prices = H.Global->Settings.PriceList;
    prices.RemoveAll();
    for (LPCTSTR word : {_T("MTL"), _T("(Bid)"), _T("MKT")})
        prices.AddTail(word);
    SetPrice(*view, _T("4742.25"));
    view->FillPriceList();
    CPriceCombo& box = view->m_PriceSpinCombo.m_combo;
    std::vector<std::string> words;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString word;
        box.GetLBText(i, word);
        words.push_back(Text(word));
    }
    EXPECT_EQ(words, (std::vector<std::string>{"(Bid)", "MKT", "MTL"}));
    EXPECT_EQ(WindowText(&box), "4742.25");
    // The destinations are the firm's futures ones only, in both choosers.
    ASSERT_GT(view->m_DestCombo.GetCount(), 0);
    EXPECT_EQ(view->m_DestCombo.FindStringExact(-1, _T("NSDQ")), CB_ERR);
    EXPECT_NE(view->m_DestCombo.FindStringExact(-1, _T("FUTX")), CB_ERR);
    EXPECT_EQ(view->m_DestCombo2.GetCount(), view->m_DestCombo.GetCount());
}

// The destination lists take the shown futures destinations of the firm; a
// placeholder, a Type 'A' one, another instrument's or a hidden one is left
// out, but every name counts for the drop-down width.
TEST_F(DomeBar, TheDestinationListsTakeTheShownFuturesDestinations)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        char instrument, type;
        bool shown, listed;
    };
    const Case cases[] = {
        {"FUTZ", 'F', 0, true, true},   {"*", 'F', 0, true, false},
        {"FUTA", 'F', 'A', true, false}, {"EQTZ", 'E', 0, true, false},
        {"HIDDENFUTURESDESTINATIONWITHALONGNAME", 'F', 0, false, false},
    };
    for (const Case& c : cases) {
        auto* record = new CPropDestItemEx;
        record->Dest = c.name;
        record->RealDest = c.name;
        record->Instrument = c.instrument;
        record->Type = c.type;
        record->View = c.shown;
        H.Global->Cache.m_listPropDest.AddTail(record);
    }
    view->m_Frame->OnDestinationsChanged();
    for (CComboBox* combo : {static_cast<CComboBox*>(&view->m_DestCombo), static_cast<CComboBox*>(&view->m_DestCombo2)}) {
        EXPECT_GE(combo->FindStringExact(-1, _T("FUTX")), 0) << "the firm's futures destination";
        for (const Case& c : cases) {
            EXPECT_EQ(combo->FindStringExact(-1, qel::AnsiToWide(c.name)) >= 0, c.listed) << c.name;
        }
        CClientDC dc(combo);
        CFont* old = dc.SelectObject(combo->GetFont());
        const int longest = dc.GetTextExtent(qel::AnsiToWide(cases[4].name)).cx;
        dc.SelectObject(old);
        EXPECT_GE(combo->GetDroppedWidth(), longest) << "the hidden name widens the list";
    }

    // After a reconnect the lists stay as they are until the next symbol
    // change.
    view->m_Frame->RefreshData();
    ASSERT_FALSE(view->m_Frame->m_FormFillAllowed);
    auto* late = new CPropDestItemEx;
    late->Dest = "FUTLATE";
    late->Instrument = 'F';
    H.Global->Cache.m_listPropDest.AddTail(late);
    view->m_Frame->OnDestinationsChanged();
    EXPECT_LT(view->m_DestCombo.FindStringExact(-1, _T("FUTLATE")), 0);
}

TEST_F(DomeBar, AccountsAndDestinationsOfBothColumnsFollowEachOther)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr);
    CDomeFrame& frame = *view->m_Frame;
    SetContract(frame, _T("ESH4"), 0.25, 2, 4742.25);

    // The left column's account typed: the bar takes it and the position
    // bar shows that account's position.
    auto position = std::make_unique<CPositionItemEx>();
    position->Acct = "DEMO-A2";
    position->Sym = "ESH4";
    position->Position = -30;
    position->SharesBot = 10;
    position->SharesSld = 40;
    position->AvgPriceBot = 4740.5;
    position->AvgPriceSld = 4741.25;
    position->TotalPl = -125.5;
    view->m_AccountCombo2.SetWindowText(_T("DEMO-A2"));
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_ACCOUNT2, CBN_EDITCHANGE),
                      reinterpret_cast<LPARAM>(view->m_AccountCombo2.GetSafeHwnd()));
    EXPECT_EQ(Text(view->GetAccountText()), "DEMO-A2");
    view->ShowPosition(position.get());
    EXPECT_EQ(WindowText(view->GetDlgItem(IDC_DOME_POS)), "(30)");
    EXPECT_EQ(view->m_PosTextColour, 0x4848FFu);
    EXPECT_EQ(view->m_PnlTextColour, 0x4848FFu);
    EXPECT_EQ(WindowText(view->GetDlgItem(IDC_DOME_POS_BOT)), "10");
    EXPECT_EQ(WindowText(view->GetDlgItem(IDC_DOME_POS_SLD)), "40");
    EXPECT_EQ(WindowText(view->GetDlgItem(IDC_DOME_POS_BOT_AVG)), "4740.5000");

    // Another account's record leaves the bar as it was.
    position->Acct = "DEMO-A3";
    position->Position = 7;
    view->ShowPosition(position.get());
    EXPECT_EQ(WindowText(view->GetDlgItem(IDC_DOME_POS)), "(30)");

    // The bar's account typed goes to the left column.
    view->m_AccountCombo.SetWindowText(_T("DEMO-A3"));
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_ACCOUNT, CBN_EDITCHANGE),
                      reinterpret_cast<LPARAM>(view->m_AccountCombo.GetSafeHwnd()));
    EXPECT_EQ(WindowText(&view->m_AccountCombo2), "DEMO-A3");
    view->ShowPosition(position.get());
    EXPECT_EQ(WindowText(view->GetDlgItem(IDC_DOME_POS)), "7");
    EXPECT_EQ(view->m_PosTextColour, 0xFEB858u);
    // No record: a flat position.
    view->ShowPosition(nullptr);
    EXPECT_EQ(WindowText(view->GetDlgItem(IDC_DOME_POS)), "0");

    // A destination picked on either side is picked on the other.
    const int futx = view->m_DestCombo2.FindStringExact(-1, _T("FUTX"));
    ASSERT_NE(futx, CB_ERR);
    view->m_DestCombo.SetCurSel(-1);
    view->m_DestCombo2.SetCurSel(futx);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_DEST2, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(view->m_DestCombo2.GetSafeHwnd()));
    EXPECT_EQ(WindowText(&view->m_DestCombo), "FUTX");
    view->m_DestCombo2.SetCurSel(-1);
    view->m_DestCombo.SetCurSel(view->m_DestCombo.FindStringExact(-1, _T("FUTX")));
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_DEST, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(view->m_DestCombo.GetSafeHwnd()));
    EXPECT_EQ(WindowText(&view->m_DestCombo2), "FUTX");

    const CString longName(_T('D'), 100);
    EXPECT_EQ(CDomeView::BarToolTipText(longName).GetLength(), 80);
    EXPECT_EQ(Text(CDomeView::BarToolTipText(_T("FUTX"))), "FUTX");
}

TEST_F(DomeBar, LabelsTakeTheirPriceIntoThePriceBox)
{
    CDomeView* view = OpenView();
    ASSERT_NE(view, nullptr);
    SetPrice(*view, _T("1"));
    view->m_Quote = nullptr;
    view->OnAskLabel();
    EXPECT_EQ(WindowText(&view->m_PriceSpinCombo.m_combo), "1");
    SetContract(*view->m_Frame, _T("ESH4"), 0.25, 2, 4742.25);
    m_quote->BidPrice = 4742.0;
    m_quote->AskPrice = 4742.5;
    view->OnBidLabel();
    EXPECT_EQ(WindowText(&view->m_PriceSpinCombo.m_combo), "4742.00");
    view->OnAskLabel();
    EXPECT_EQ(WindowText(&view->m_PriceSpinCombo.m_combo), "4742.50");
    view->OnLastLabel();
    EXPECT_EQ(WindowText(&view->m_PriceSpinCombo.m_combo), "4742.25");
}

TEST_F(DomeBarOrders, TheBarsChecksRefuseWithTheirMessagesAndSendNothing)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* what;
        std::function<void(CDomeView&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"empty price", [](CDomeView& v) { SetPrice(v, _T("")); }, "Invalid price."},
        {"no quantity", [](CDomeView& v) { v.m_QtyEdit.SetWindowText(_T("0")); }, "Quantity must be greater than zero."},
        {"no account", [](CDomeView& v) { v.m_AccountCombo.SetWindowText(_T(" ")); },
         "Please enter or select an account."},
        {"unknown account", [](CDomeView& v) { v.m_AccountCombo.SetWindowText(_T("NOBODY")); },
         "Entered account is not valid for this trader."},
        {"field separator", [](CDomeView& v) { v.m_AccountCombo.SetWindowText(_T("DEMO-A2~")); },
         "Entered account is not valid for this trader."},
        {"no destination", [](CDomeView& v) { v.m_DestCombo.SetCurSel(-1); }, "Please select a destination."},
        {"no tif", [](CDomeView& v) { v.m_TifCombo.SetCurSel(-1); }, "Please select a Tif."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(*view);
        SetPrice(*view, _T("4742.25"));
        c.spoil(*view);
        g_boxes.clear();
        EXPECT_FALSE(view->SendClickOrder(_T("BUY"), CString(), false));
        EXPECT_TRUE(Boxed(c.message)) << (g_boxes.empty() ? std::string("no box") : g_boxes.back());
    }
    qel::gui::PumpPending();
    EXPECT_TRUE(Peers.ReceivedOrders().empty());
}

TEST_F(DomeBarOrders, BuyAndSellFromTheBarReachThePeers)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr);
    SetPrice(*view, _T("4742.25"));
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_BUY, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetDlgItem(IDC_DOME_BUY)->GetSafeHwnd()));
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 1; }))
        << (g_boxes.empty() ? H.LogText() : g_boxes.front());
    // The order went: AfterAction 3 puts the form back to its defaults
    // (this firm names no default futures destination).
    EXPECT_EQ(view->m_DestCombo.GetCurSel(), -1);
    EXPECT_EQ(view->PriceText(), CString());
    H.Global->Settings.FoeAfterAction = 2;
    Fill(*view);
    SetPrice(*view, _T("MKT"));
    // A double click on SELL is two clicks: two orders, as the button
    // reports the second one as a double click.
    CWnd* sell = view->GetDlgItem(IDC_DOME_SELL);
    ASSERT_NE(sell, nullptr);
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        sell->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(4, 4));
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 3; }))
        << (g_boxes.empty() ? H.LogText() : g_boxes.front());
    H.Global->Settings.FoeAfterAction = 3;
    const std::vector<CPeerFrame> orders = Peers.ReceivedOrders();
    EXPECT_EQ(orders[0].Field("Sym"), "ESH4");
    EXPECT_EQ(orders[0].Field("Acct"), "DEMO-A2");
    EXPECT_EQ(orders[0].Field("Dest"), "FUTX");
    EXPECT_EQ(orders[0].Field("Qty"), "2");
    EXPECT_EQ(orders[0].Field("Side"), "B");
    EXPECT_NE(orders[0].Field("LmtPrice").find("4742.25"), std::string::npos) << orders[0].Field("LmtPrice");
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(orders[i].Field("Side"), "S");
        EXPECT_EQ(orders[i].Field("Sym"), "ESH4");
    }
    qel::gui::PumpPending();
    EXPECT_EQ(Peers.ReceivedOrders().size(), 3u);
}

// The mouse's double click on BUY or SELL: the button reports its second
// click as a double click, and that click sends its order too.
TEST_F(DomeBarOrders, ADoubleClickOnBuyOrSellSendsTwoOrders)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr);
    // Nothing changes in the form after an order: both clicks send it.
    H.Global->Settings.FoeAfterAction = 2;
    const struct {
        UINT id;
        const char* side;
    } buttons[] = {{IDC_DOME_SELL, "S"}, {IDC_DOME_BUY, "B"}};
    std::size_t expected = 0;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.side);
        SetPrice(*view, _T("4742.25"));
        CWnd* button = view->GetDlgItem(static_cast<int>(b.id));
        ASSERT_NE(button, nullptr);
        CRect rect;
        button->GetClientRect(&rect);
        const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
            button->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
        expected += 2;
        ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() >= expected; }))
            << Peers.ReceivedOrders().size() << " orders; " << (g_boxes.empty() ? H.LogText() : g_boxes.front());
        const std::vector<CPeerFrame> orders = Peers.ReceivedOrders();
        for (std::size_t i = expected - 2; i < expected; ++i) {
            EXPECT_EQ(orders[i].Field("Side"), b.side);
            EXPECT_EQ(orders[i].Field("Qty"), "2");
            EXPECT_NE(orders[i].Field("LmtPrice").find("4742.25"), std::string::npos) << orders[i].Field("LmtPrice");
        }
    }
    qel::gui::PumpPending();
    EXPECT_EQ(Peers.ReceivedOrders().size(), expected);
}

TEST_F(DomeBarOrders, AfterSendStepsRunOnceTheOrderIsHandedOver)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr);
    CDomeFrame& frame = *view->m_Frame;
    // AfterAction 1 empties quantity and price; an order the window's own
    // checks refuse leaves them.
    H.Global->Settings.FoeAfterAction = 1;
    SetPrice(*view, _T("4742.25"));
    view->m_AccountCombo.SetWindowText(_T("NOBODY"));
    EXPECT_FALSE(view->SendClickOrder(_T("BUY"), CString(), false));
    EXPECT_EQ(WindowText(&view->m_QtyEdit), "2");
    Fill(*view);
    SetPrice(*view, _T("4742.25"));
    EXPECT_TRUE(view->SendClickOrder(_T("BUY"), CString(), false));
    EXPECT_EQ(WindowText(&view->m_QtyEdit), "");
    EXPECT_EQ(view->PriceText(), CString());
    // Handed over, the order is done with whatever the pre-trade checks
    // decide: the soft share limit's question, answered Cancel, stops it,
    // and the form is still emptied.
    const int softLimit = H.Global->Settings.SoftLmt;
    H.Global->Settings.SoftLmt = 1;
    Fill(*view);
    SetPrice(*view, _T("4742.25"));
    g_boxes.clear();
    EXPECT_FALSE(view->SendClickOrder(_T("BUY"), CString(), false));
    EXPECT_FALSE(g_boxes.empty());
    EXPECT_EQ(WindowText(&view->m_QtyEdit), "");
    EXPECT_EQ(view->PriceText(), CString());
    H.Global->Settings.SoftLmt = softLimit;

    // A ladder opened with a side closes after its order, and only then.
    frame.m_OpenSide = _T("B");
    const int token = frame.GetFrameId();
    Fill(*view);
    SetPrice(*view, _T("4742.25"));
    view->m_QtyEdit.SetWindowText(_T("0"));
    EXPECT_FALSE(view->SendClickOrder(_T("BUY"), CString(), false));
    qel::gui::PumpPending();
    ASSERT_NE(H.Global->FindFrameById(token), nullptr);
    view->m_QtyEdit.SetWindowText(_T("2"));
    EXPECT_TRUE(view->SendClickOrder(_T("BUY"), CString(), false));
    EXPECT_TRUE(H.PumpUntil([&] { return H.Global->FindFrameById(token) == nullptr; }));
    EXPECT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 2; }));
    H.Global->Settings.FoeAfterAction = 3;
}

} // namespace

namespace {

// A ladder whose section turns the trade sound on plays its wave file when
// an order of its contract fills.
TEST_F(DomeBarOrders, AFillOfTheContractPlaysTheTradeSound)
{
    CDomeView* first = Ready();
    ASSERT_NE(first, nullptr);
    const std::string wav = H.Folder + "/fill.wav";
    {
        std::FILE* file = std::fopen(wav.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("RIFF", file);
        std::fclose(file);
    }
    const CString wavPath = qel::Utf8ToWide(wav.c_str());
    Write(_T("Dome-0"), _T("TradeSound"), _T("1"));
    Write(_T("Dome-0"), _T("TradeWavFile"), wavPath);
    CDomeFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr) << H.LogText();
    ASSERT_TRUE(second->m_View->m_TradeSound);
    ASSERT_EQ(second->m_View->m_TradeWavFile, wavPath);
    second->ChangeSymbol(_T("ESH4"), false, false);
    ASSERT_EQ(second->m_Symbol, CString(_T("ESH4")));
    EXPECT_FALSE(first->m_TradeSound) << "the first ladder keeps the default";
    const CString before = qel::gui::LastSound().file;
    ASSERT_NE(before, wavPath);
    // Trade updates reach the windows once the day's futures trades are in.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.IsTradeListDone('F'); })) << H.LogText();

    // A buy at the offer from the second ladder fills at once.
    CDomeView& view = *second->m_View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_Quote != nullptr; })) << H.LogText();
    second->OnDestinationsChanged();
    Fill(view);
    Peers.HoldMarket(true);
    CWalkQuote walk;
    ASSERT_TRUE(Peers.WalkQuote("ESH4", walk));
    CString priceText;
    priceText.Format(_T("%.2f"), walk.Ask);
    SetPrice(view, priceText);
    ASSERT_TRUE(view.SendClickOrder(_T("BUY"), CString(), false)) << (g_boxes.empty() ? std::string() : g_boxes.back());
    EXPECT_TRUE(H.PumpUntil([&] { return qel::gui::LastSound().file == wavPath; }))
        << qel::WideToUtf8(qel::gui::LastSound().file) << H.LogText();
}

TEST_F(DomeBarOrders, AnOrderSentFromTheBarComesBackInTheOpenColumn)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr);
    CDomeFrame& frame = *view->m_Frame;
    // Registered for the accounts now in the cache, as a ladder opened
    // after the account list is.
    frame.RegisterAccountUpdates();
    view->RebuildLadder();
    const int row = view->PriceToRow(view->PriceKey(4742.25));
    ASSERT_GT(row, 0);
    // The market held still with the buy below its offer, so that the order
    // stays open.
    Peers.HoldMarket(true);
    CWalkQuote walk;
    ASSERT_TRUE(Peers.WalkQuote("ESH4", walk));
    const double price = std::min(4742.25, walk.Ask - 0.25);
    ASSERT_GT(view->PriceToRow(view->PriceKey(price)), 0) << price;
    CString priceText;
    priceText.Format(_T("%.2f"), price);
    SetPrice(*view, priceText);
    ASSERT_TRUE(view->SendClickOrder(_T("BUY"), CString(), false));
    // The peers' futures order update (type 130) files the order at its price.
    ASSERT_TRUE(H.PumpUntil([&] { return !view->OwnOrdersOfRow(view->PriceToRow(view->PriceKey(price)), false).empty(); }))
        << H.LogText();
    frame.OnBlinkTimer();
    const CDomeMineText text = view->MineCellText(view->PriceToRow(view->PriceKey(price)));
    EXPECT_EQ(Text(text.Text), "2");
    EXPECT_EQ(text.Colour, 0xFEB858u) << "a buy";
    EXPECT_TRUE(view->m_BuyOrders.empty());

    // A market order has no price: it waits in the buy set and shows on the
    // best ask's row. A delete forgets it.
    COrderUpdateItem market;
    market.RecordId = 990001;
    market.Side = 'B';
    market.Sym = "ESH4";
    market.LvsQty = 3;
    view->TrackOwnOrder('A', &market);
    EXPECT_EQ(view->m_BuyOrders.count(990001), 1u);
    view->m_BestAskRow = row - 1;
    const std::vector<int> atAsk = view->OwnOrdersOfRow(row - 1, true);
    EXPECT_NE(std::find(atAsk.begin(), atAsk.end(), 990001), atAsk.end());
    // Priced later, it moves to its row's price.
    market.LmtPrice = 4741.0;
    view->TrackOwnOrder('C', &market);
    EXPECT_TRUE(view->m_BuyOrders.empty());
    EXPECT_EQ(view->m_OwnOrderPrice[990001], view->PriceKey(4741.0));
    view->TrackOwnOrder('D', &market);
    EXPECT_EQ(view->m_OwnOrderPrice.count(990001), 0u);
    // A market to limit buy stands at the ask; without a quote record it
    // has no place and shows nowhere, not even with the unpriced orders.
    market.LmtPrice = 0;
    market.PriceType = 15;
    view->TrackOwnOrder('A', &market);
    ASSERT_EQ(view->m_OwnOrderPrice.count(990001), 1u);
    EXPECT_EQ(view->m_OwnOrderPrice.at(990001), view->PriceKey(4742.5));
    view->TrackOwnOrder('D', &market);
    view->m_Quote = nullptr;
    view->TrackOwnOrder('A', &market);
    EXPECT_EQ(view->m_OwnOrderPrice.count(990001), 0u);
    EXPECT_EQ(view->m_BuyOrders.count(990001), 0u);
    const std::vector<int> atBestAsk = view->OwnOrdersOfRow(row - 1, true);
    EXPECT_EQ(std::find(atBestAsk.begin(), atBestAsk.end(), 990001), atBestAsk.end()) << "the best ask's cell";
    view->m_Quote = m_quote.get();

    // The accounts reloaded: the ladder holds no order until it reloads.
    frame.OnAccountsUpdated();
    EXPECT_TRUE(view->m_OwnOrdersAt.empty());
    view->ReloadOwnOrders();
    EXPECT_FALSE(view->m_OwnOrdersAt.empty());

    // A page of the futures order list reloads them; a page of another
    // kind's list does not touch the ladder.
    frame.OnAccountsUpdated();
    for (const char instrument : {'E', 'O'}) {
        COrderListRplyMsg page;
        page.Instrument = instrument;
        frame.OnOrderListReply(&page);
        EXPECT_TRUE(view->m_OwnOrdersAt.empty()) << instrument;
    }
    COrderListRplyMsg futures;
    futures.Instrument = 'F';
    frame.OnOrderListReply(&futures);
    EXPECT_FALSE(view->m_OwnOrdersAt.empty());

    // A book reply of the contract reloads them as a depth snapshot does.
    frame.OnAccountsUpdated();
    ASSERT_TRUE(view->m_OwnOrdersAt.empty());
    CBookRplyMsg book;
    book.Sym = "ESH4";
    view->OnBookReply(book);
    EXPECT_FALSE(view->m_OwnOrdersAt.empty());
}

} // namespace

namespace {

TEST_F(DomeBarOrders, AClickOnABidOrAskCellSendsAtTheRowsPrice)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr);
    CDomeFrame& frame = *view->m_Frame;
    frame.RegisterAccountUpdates();
    H.Global->Settings.FoeAfterAction = 2; // the form stays as it is
    view->RebuildLadder();
    const int row = view->PriceToRow(view->PriceKey(4742.25));
    ASSERT_GT(row, 0);
    const int bid = view->LadderColumnPos(CDomeView::KindBid);
    const int ask = view->LadderColumnPos(CDomeView::KindAsk);
    struct Case {
        int leftClick;
        int col;
        const char* side; // nullptr: nothing sent
    };
    const Case cases[] = {{0, bid, "B"}, {0, ask, "S"}, {1, bid, "S"}, {1, ask, "B"}, {2, bid, nullptr}};
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "LeftClick " << c.leftClick << " column " << c.col);
        view->m_LeftClick = c.leftClick;
        SetPrice(*view, _T(""));
        const CCellID cell(row, c.col);
        EXPECT_EQ(view->ClickLadderCell(cell, cell), c.side != nullptr);
        EXPECT_EQ(Text(view->PriceText()), "4742.25") << "the price box takes the row's price";
        if (c.side == nullptr)
            continue;
        ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == sent + 1; }))
            << (g_boxes.empty() ? H.LogText() : g_boxes.back());
        const CPeerFrame order = Peers.ReceivedOrders().back();
        EXPECT_EQ(order.Field("Side"), c.side);
        EXPECT_NE(order.Field("LmtPrice").find("4742.25"), std::string::npos) << order.Field("LmtPrice");
        EXPECT_NE(order.Field("Tracking").find("FuturesOE"), std::string::npos) << order.Field("Tracking");
        ++sent;
    }
    // A press and a release on different cells send nothing.
    view->m_LeftClick = 0;
    EXPECT_FALSE(view->ClickLadderCell(CCellID(row, bid), CCellID(row + 1, bid)));
    qel::gui::PumpPending();
    EXPECT_EQ(Peers.ReceivedOrders().size(), sent);

    // A bid far below the held market rests and comes back in the Open
    // column; a click there cancels it.
    ASSERT_TRUE(HoldOfferAbove(4730.00));
    view->InsertPriceRow(4730.00, -1);
    view->SortLadderRows();
    const auto resting = [&] { return view->PriceToRow(view->PriceKey(4730.00)); };
    ASSERT_GT(resting(), 0);
    EXPECT_TRUE(view->ClickLadderCell(CCellID(resting(), bid), CCellID(resting(), bid)));
    ASSERT_TRUE(H.PumpUntil([&] {
        for (int id : view->OwnOrdersOfRow(resting(), false))
            if (const COrderUpdateItem* order = view->FindOwnOrder(id); order != nullptr && CDomeView::IsWorkingOrder(*order))
                return true;
        return false;
    }));
    H.Global->Settings.MultiCxlConfirm = false;
    const int open = view->LadderColumnPos(CDomeView::KindOpen);
    EXPECT_TRUE(view->ClickLadderCell(CCellID(resting(), open), CCellID(resting(), open)))
        << (g_boxes.empty() ? H.LogText() : g_boxes.back());
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > sent + 1; })) << "the cancel reached the peers";
    H.Global->Settings.FoeAfterAction = 3;
}

} // namespace

namespace {

TEST_F(DomeBarOrders, CxlAllCancelsTheSymbolsOrdersAfterItsQuestion)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr);
    CDomeFrame& frame = *view->m_Frame;
    frame.RegisterAccountUpdates();
    H.Global->Settings.FoeAfterAction = 2;
    view->RebuildLadder();
    // A bid far below the held market, to rest.
    ASSERT_TRUE(HoldOfferAbove(4730.00));
    view->InsertPriceRow(4730.00, -1);
    view->SortLadderRows();
    const int row = view->PriceToRow(view->PriceKey(4730.00));
    const int bid = view->LadderColumnPos(CDomeView::KindBid);
    view->m_LeftClick = 0;
    ASSERT_TRUE(view->ClickLadderCell(CCellID(row, bid), CCellID(row, bid)));
    ASSERT_TRUE(H.PumpUntil([&] { return !view->OwnOrdersOfRow(view->PriceToRow(view->PriceKey(4730.00)), false).empty(); }));
    const std::size_t before = Peers.ReceivedOrders().size();

    // The question is asked (the suppressed box answers no): nothing goes.
    g_boxes.clear();
    H.Global->Settings.MultiCxlConfirm = true;
    EXPECT_FALSE(view->CancelSymbolOrders(0));
    EXPECT_TRUE(Boxed("Are you sure you want to cancel all of the open orders for ESH4?"));
    qel::gui::PumpPending();
    EXPECT_EQ(Peers.ReceivedOrders().size(), before);

    // Without the question "Cxl All" cancels the resting order.
    H.Global->Settings.MultiCxlConfirm = false;
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_CXL_ALL, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetDlgItem(IDC_DOME_CXL_ALL)->GetSafeHwnd()));
    EXPECT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > before; })) << "the cancel reached the peers";
    H.Global->Settings.FoeAfterAction = 3;
}

} // namespace

namespace {

// The server's texts of the ladder's contract reach the status bar: the
// fill of an order sent from the bar shows as the server wrote it.
TEST_F(DomeBarOrders, TheServersFillTextShowsInTheStatusBar)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr);
    CDomeFrame& frame = *view->m_Frame;
    frame.RegisterAccountUpdates();
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    CDomeStatusBar& bar = frame.m_StatusBar;
    // The updates of an order reach the windows once the day's futures
    // orders and trades are in.
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->Cache.IsOrderListDone('F') && H.Global->Cache.IsTradeListDone('F');
    })) << H.LogText();
    SetPrice(*view, _T("MKT"));
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_SELL, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetDlgItem(IDC_DOME_SELL)->GetSafeHwnd()));
    ASSERT_TRUE(H.PumpUntil([&] { return bar.StatusText.Find(_T("Filled S 2 ESH4 @ ")) == 0; }))
        << Text(bar.StatusText) << (g_boxes.empty() ? H.LogText() : g_boxes.front());
    CString shown;
    bar.GetDlgItemText(IDC_DOME_STATUS_TEXT, shown);
    EXPECT_EQ(shown, bar.StatusText);
    // The fill comes as an order update and as a trade update, in the
    // server's order: the text in the light grey of an order's text or in
    // the colour of the side of a new trade.
    const COLORREF colour = bar.m_StatusText.GetTextColor();
    EXPECT_TRUE(colour == 0xE6E6E6u || colour == CDomeStatusBar::TradeColour('N', 'S')) << std::hex << colour;
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame.GetSafeHwnd(), qel::Utf8ToWide(PngPath("dome-status-fill.png").c_str())));
}

} // namespace

namespace {

// A trader's double click on SELL, through the display: two orders, one
// for each click.
TEST_F(DomeBarOrders, ADoubleClickOnTheDisplaySendsAnOrderForEachClick)
{
    if (!qel::gui::CanTypeOnDisplay())
        GTEST_SKIP() << "needs a display with the test extension";
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr);
    H.Global->Settings.FoeAfterAction = 2;
    view->m_Frame->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    EXPECT_EQ(qel::gui::WaitUntilScreenShows(view->m_Frame->GetSafeHwnd()), 0);
    SetPrice(*view, _T("MKT"));
    CRect sell;
    view->GetDlgItem(IDC_DOME_SELL)->GetWindowRect(&sell);
    ASSERT_TRUE(qel::gui::ClickThroughDisplay(sell.CenterPoint()));
    ASSERT_TRUE(qel::gui::ClickThroughDisplay(sell.CenterPoint()));
    EXPECT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 2; }))
        << Peers.ReceivedOrders().size() << " " << (g_boxes.empty() ? H.LogText() : g_boxes.front());
    qel::gui::PumpPending();
    const std::vector<CPeerFrame> orders = Peers.ReceivedOrders();
    ASSERT_EQ(orders.size(), 2u);
    for (const CPeerFrame& order : orders)
        EXPECT_EQ(order.Field("Side"), "S");
    H.Global->Settings.FoeAfterAction = 3;
}

} // namespace

namespace {

// While the futures order list downloads, page by page, the ladder shows
// none of the contract's orders; once the last page is in it shows them
// all.
TEST_F(DomeBarOrders, OwnOrdersShowOnceTheFuturesOrderListIsWhole)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr);
    Peers.HoldMarket(true);
    CWalkQuote walk;
    ASSERT_TRUE(Peers.WalkQuote("ESH4", walk));
    // More resting buys than one page of the list holds.
    constexpr int Resting = 260;
    const auto contractOrders = [&] {
        int count = 0;
        CBaseCache::CStringMap<COrderUpdateItem>* orders = H.Global->Cache.GetOrderMap('F');
        for (POSITION pos = orders != nullptr ? orders->GetStartPosition() : nullptr; pos != nullptr;) {
            CString key;
            COrderUpdateItem* order = nullptr;
            orders->GetNextAssoc(pos, key, order);
            count += order != nullptr && order->Sym == "ESH4" && order->RecordId > 0 ? 1 : 0;
        }
        return count;
    };
    const int before = contractOrders();
    for (int i = 0; i < Resting; ++i)
        ASSERT_TRUE(SendContractOrder(*view, 'B', PriceTypes::Lmt, walk.Bid - 1.0 - 0.25 * (i % 40), 0));
    ASSERT_TRUE(H.PumpUntil([&] { return contractOrders() == before + Resting; }, 60000))
        << contractOrders() << H.LogText();
    const int total = contractOrders();

    // The login again: the list's second page waits at the server.
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->HoldRequests([](const CPeerFrame& f) {
            return f.Type == MsgTypes::OrderListRqstMsg && f.Field("Instrument") == "F" && f.Field("RecordId") != "0";
        });
    LoggedInConnectServer()->SendLogout({MsgReasons::Reconnect});
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->LoggedIn; })) << H.LogText();
    H.Global->OnLoginTimer();
    ASSERT_TRUE(QuoteServersConnected(5)) << H.LogText();
    H.Global->OnQuoteServerTimer();
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->LoggedIn && H.Global->Cache.IsOrderListRequested('F') && contractOrders() > 0;
    })) << H.LogText();
    ASSERT_FALSE(H.Global->Cache.IsOrderListDone('F'));
    ASSERT_LT(contractOrders(), total);
    view->m_Frame->OnBlinkTimer();
    EXPECT_TRUE(view->m_OwnOrderPrice.empty()) << view->m_OwnOrderPrice.size() << " of a part of the list";
    EXPECT_TRUE(view->m_BuyOrders.empty() && view->m_SellOrders.empty());

    for (int i = 0; i < Peers.ConnectCount(); ++i) {
        Peers.ConnectServer(i)->HoldRequests(nullptr);
        Peers.ConnectServer(i)->ReleaseHeldRequests();
    }
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.IsOrderListDone('F'); })) << H.LogText();
    EXPECT_EQ(contractOrders(), total);
    EXPECT_EQ(static_cast<int>(view->m_OwnOrderPrice.size()), total);
}

} // namespace
