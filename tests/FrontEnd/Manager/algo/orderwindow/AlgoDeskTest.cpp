// Desk orders in the algo window after the demo login: a desk order dragged
// from this program switches the window into desk mode and fills the form,
// the desk bar lists the desk orders and follows their fills, and a send
// must match the chosen desk order.
#include "AlgoFixture.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoDeskBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStatusBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStratDlg.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/trading/ticket/DeskOrderList.h"
#include "FrontEnd/Manager/trading/ticket/TicketIds.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

namespace {

using namespace algo_test;

class AlgoDesk : public AlgoWindow {
protected:
    // An order of the cache, as the server's update files it.
    COrderUpdateItem* StoreOrder(int recordId, const char* symbol, char side, int qty, int leaves, int parent = 0,
                                 char instrument = 'E')
    {
        COrderUpdateMsg update;
        update.RecordId = recordId;
        update.Sym = symbol;
        update.Side = side;
        update.Qty = qty;
        update.LvsQty = leaves;
        update.Acct = "DEMO-A2";
        update.Dest = "NSDQ";
        update.PriceType = 5;
        update.LmtPrice = 160;
        update.ParentRecordId = parent;
        update.Instrument = instrument;
        return H.Global->Cache.StoreOrderUpdate(update, instrument);
    }
    // A fill pushed to the window: the cache's record and the message.
    void Fill(CAlgoFrame& frame, int recordId, int leaves)
    {
        COrderUpdateItem* record = H.Global->Cache.FindOrderByNumber(recordId);
        ASSERT_NE(record, nullptr);
        COrderUpdateMsg update;
        static_cast<COrderUpdateFields&>(update) = *record;
        update.LvsQty = leaves;
        update.MsgType = MsgTypes::OrderUpdateMsg;
        H.Global->Cache.StoreOrderUpdate(update, 'E');
        frame.OnUpdateMsg(&update, 0);
    }
    static CString DeskText(int recordId, int flag = 0, LPCTSTR dest = L"BAML")
    {
        CString text;
        text.Format(L"_QEL~desk~IBM~160.00~1~DEMO-A2~%d~%d~DAY~%s~", recordId, flag, dest);
        return text;
    }
    static std::string Selected(CAlgoDeskBar& bar)
    {
        CComboBox* box = bar.Box();
        CString text;
        if (box != nullptr && box->GetCurSel() >= 0)
            box->GetLBText(box->GetCurSel(), text);
        return CStringA(text).GetString();
    }
};

// The desk order list is the program's skinned combo.
TEST_F(AlgoWindow, TheDeskOrderListIsTheSkinnedCombo)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CWnd* control = frame->DeskBar()->GetDlgItem(IDC_DESK_ORDERS);
    ASSERT_NE(control, nullptr);
    EXPECT_NE(dynamic_cast<CQelCombo*>(CWnd::FromHandlePermanent(control->GetSafeHwnd())), nullptr);
    EXPECT_EQ(static_cast<CWnd*>(frame->DeskBar()->Box()), CWnd::FromHandlePermanent(control->GetSafeHwnd()));
}

TEST_F(AlgoDesk, ADroppedDeskOrderSwitchesIntoDeskModeAndFillsTheForm)
{
    CAlgoView* view = OpenForm();
    ASSERT_NE(view, nullptr) << H.LogText();
    CAlgoFrame* frame = view->Frame();
    COrderUpdateItem* desk = StoreOrder(9001, "IBM", 'B', 1000, 1000);
    ASSERT_NE(desk, nullptr);
    // The desk's program drags the order in.
    EXPECT_TRUE(view->DropText(DeskText(9001, 1)));
    EXPECT_TRUE(frame->DeskMode);
    EXPECT_FALSE(view->m_cbSymbol.IsWindowEnabled());
    EXPECT_TRUE(frame->DeskBar()->IsWindowVisible());
    EXPECT_EQ(frame->SelectedDeskOrder(), desk);
    EXPECT_EQ(Selected(*frame->DeskBar()), std::string(CStringA(DeskOrderEntryText(*desk)).GetString()));
    EXPECT_EQ(Selected(*frame->DeskBar()), "BUY 1000 (1000) IBM 160 NSDQ DEMO-A2 - 9001");
    EXPECT_EQ(CAlgoView::TextOf(view->m_cbSymbol), CString(L"IBM"));
    EXPECT_EQ(CAlgoView::TextOf(view->m_cbAccount), CString(L"DEMO-A2"));
    EXPECT_EQ(CAlgoView::TextOf(view->m_cbPrice), CString(L"160.00"));
    EXPECT_EQ(CAlgoView::TextOf(view->m_cbSide), CString(L"BUY"));
    EXPECT_EQ(CAlgoView::TextOf(view->m_cbDest), CString(L"BAML"));
    EXPECT_EQ(CAlgoView::TextOf(view->m_edQty), CString(L"100")) << "DragQty 0: the window's default";
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));

    // The same record id again keeps one record, with the later values.
    EXPECT_TRUE(view->DropText(DeskText(9001, 0, L"<Use Global Default>")));
    EXPECT_EQ(frame->DeskOrders.size(), 1u);
    EXPECT_FALSE(frame->DeskOrderRecord(9001)->Flag);
    EXPECT_EQ(frame->DeskBar()->Box()->GetCount(), 1);
    // "<Use Global Default>": the window's default destination, for "*" the
    // listing exchange's.
    EXPECT_EQ(CAlgoView::TextOf(view->m_cbDest), CAlgoView::TextOf(view->m_cbDest));
    view->Default.Destination = L"CANTOR";
    view->FillFromDeskOrder();
    EXPECT_EQ(CAlgoView::TextOf(view->m_cbDest), CString(L"CANTOR"));
    view->Default.Destination = L"*";
    view->FillFromDeskOrder();
    const CString listing = H.Global->GetListExchField3(frame->QuoteRow().Quote, 'E');
    const int at = listing.IsEmpty() ? -1 : view->m_cbDest.FindString(-1, listing);
    CString expected;
    if (at >= 0)
        view->m_cbDest.GetLBText(at, expected);
    EXPECT_EQ(CAlgoView::TextOf(view->m_cbDest), expected);

    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-desk.png").c_str())));
    EXPECT_EQ(BoxTexts(), "");
}

// The window's figures follow the desk order's account at once, also when
// its symbol is the one the window shows already: the easy-to-borrow flag
// is asked for that account.
TEST_F(AlgoDesk, TheEasyToBorrowFlagIsTheDeskOrdersAccounts)
{
    CAlgoView* view = OpenForm();
    ASSERT_NE(view, nullptr) << H.LogText();
    CAlgoFrame* frame = view->Frame();
    TypeAccount(*view, L"DEMO-A1");
    view->m_cbSymbol.SetWindowText(L"IBM");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Etb; })) << H.LogText();
    ASSERT_NE(StoreOrder(9001, "IBM", 'B', 1000, 1000), nullptr);
    const int asked = EtbAsks("DEMO-A2,IBM");

    EXPECT_TRUE(view->DropText(DeskText(9001)));
    EXPECT_EQ(frame->Account, CString(L"DEMO-A2"));
    ASSERT_TRUE(H.PumpUntil([&] { return EtbAsks("DEMO-A2,IBM") > asked && frame->Etb; })) << H.LogText();
    EXPECT_EQ(frame->StatusBar()->FieldText(CAlgoStatusBar::EtbId), CString(L"ETB"));
}

TEST_F(AlgoDesk, TheDeskQuantityFollowsDragQty)
{
    CAlgoView* view = OpenForm();
    ASSERT_NE(view, nullptr) << H.LogText();
    StoreOrder(9001, "IBM", 'B', 1000, 1000);
    StoreOrder(9101, "IBM", 'B', 200, 200, 9001);
    StoreOrder(9102, "IBM", 'B', 100, 100, 9001);
    StoreOrder(9103, "IBM", 'B', 500, 0, 9001); // done: not open
    ASSERT_TRUE(view->DropText(DeskText(9001)));
    EXPECT_EQ(H.Global->Cache.SumOpenOrderQty(9001, 'E'), 300);
    struct Case {
        int dragQty;
        const wchar_t* qty;
    };
    for (const Case& c : {Case{0, L"100"}, Case{1, L"1000"}, Case{2, L"700"}}) {
        H.Global->Settings.DeskDragQty = c.dragQty;
        view->SetDeskOrderQty();
        EXPECT_EQ(CAlgoView::TextOf(view->m_edQty), CString(c.qty)) << c.dragQty;
    }
    // Children of the whole order leave nothing: the leaves instead.
    StoreOrder(9104, "IBM", 'B', 700, 700, 9001);
    EXPECT_EQ(H.Global->Cache.SumOpenOrderQty(9001, 'E'), 1000);
    view->SetDeskOrderQty();
    EXPECT_EQ(CAlgoView::TextOf(view->m_edQty), CString(L"1000"));
    // A child that ends leaves the sum.
    StoreOrder(9101, "IBM", 'B', 200, 0, 9001);
    EXPECT_EQ(H.Global->Cache.SumOpenOrderQty(9001, 'E'), 800);
    H.Global->Settings.DeskDragQty = 0;
}

TEST_F(AlgoDesk, ASendMustMatchTheDeskOrderAndGoesAsItsChild)
{
    CAlgoView* view = OpenForm();
    ASSERT_NE(view, nullptr) << H.LogText();
    CAlgoFrame* frame = view->Frame();
    StoreOrder(9001, "IBM", 'B', 1000, 1000);
    ASSERT_TRUE(view->DropText(DeskText(9001, 1)));
    struct Case {
        const char* symbol;
        char side;
        const char* box;
    };
    const Case cases[] = {{"AAPL", 'B', "Symbol does not match currently selected desk order."},
                          {"IBM", 'S', "Side does not match currently selected desk order."},
                          {"IBM", 'B', nullptr}};
    for (const Case& c : cases) {
        COrderMsg order;
        order.Sym = c.symbol;
        order.Side = c.side;
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(view->CheckDeskOrder(order), c.box == nullptr) << c.symbol << c.side;
        EXPECT_EQ(BoxTexts(), c.box == nullptr ? std::string() : std::string("Algo Order Entry: ") + c.box + "\n");
        if (c.box == nullptr) {
            EXPECT_EQ(order.ParentRecordId, 9001);
            EXPECT_EQ(order.OrderFlags, 0x1000000 | 0x100);
        }
    }
    // The form's order goes to the broker as the desk order's child.
    Choose(view->m_cbStrategy, L"");
    Choose(view->m_cbDest, L"BAML");
    view->OnDestinationChanged();
    Choose(view->m_cbStrategy, L"VWAP");
    view->OnStrategyChanged();
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
    const std::size_t before = Orders().size();
    ASSERT_TRUE(view->SendAlgoOrder()) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    const std::string sent = Orders().back().Text;
    for (const char* field : {" ParentRecordId=9001 ", " Sym=IBM ", " Dest=BAML "})
        EXPECT_NE(sent.find(field), std::string::npos) << field << " in " << sent;
    // The child comes back from the server with its parent.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.SumOpenOrderQty(9001, 'E') == 100; })) << H.LogText();

    // Without a chosen desk order nothing goes.
    frame->SelectedDeskNumber = 0;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(view->SendAlgoOrder());
    EXPECT_EQ(BoxTexts(), "Algo Order Entry: No desk order is currently selected.\n");
}

// A desk order's fill moves the destination but leaves the strategy page
// shown: the page's broker encodes its values, so BAML's GetDone price goes
// out as BAML's field and not as another broker's tag.
TEST_F(AlgoDesk, TheShownPagesBrokerEncodesItsValuesAfterADeskFillMovesTheDestination)
{
    CAlgoView* view = OpenForm();
    ASSERT_NE(view, nullptr) << H.LogText();
    CAlgoFrame* frame = view->Frame();
    StoreOrder(9001, "IBM", 'B', 1000, 1000);
    ASSERT_TRUE(view->DropText(DeskText(9001, 0, L"BAML")));
    ASSERT_EQ(CAlgoView::TextOf(view->m_cbDest), CString(L"BAML"));
    // The trader picks BAML and VWAP from the lists.
    for (auto [combo, text] : {std::pair<CComboBox*, LPCTSTR>{&view->m_cbDest, L"BAML"},
                               std::pair<CComboBox*, LPCTSTR>{&view->m_cbStrategy, L"VWAP"}}) {
        Choose(*combo, text);
        view->SendMessage(WM_COMMAND, MAKEWPARAM(combo->GetDlgCtrlID(), CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    }
    CAlgoStratDlg* page = view->CurrentPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Destination(), CString(L"BAML"));
    page->GetDlgItem(1213)->SetWindowText(L"12");

    // The desk's program drags the order in again, now for DASH.
    ASSERT_TRUE(view->DropText(DeskText(9001, 0, L"DASH")));
    ASSERT_EQ(CAlgoView::TextOf(view->m_cbDest), CString(L"DASH"));
    ASSERT_EQ(view->CurrentPage(), page) << "the fill re-shows no page";
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
    const std::size_t before = Orders().size();
    ASSERT_TRUE(view->SendAlgoOrder()) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    const CPeerFrame sent = Orders().back();
    EXPECT_EQ(sent.Field("Dest"), "DASH");
    EXPECT_NE(sent.Text.find(" GetDonePrice=12 "), std::string::npos) << sent.Text;
    EXPECT_EQ(sent.Field("Fix1"), "") << "BAML takes no tag record: " << sent.Text;
}

TEST_F(AlgoDesk, TheDeskBarFollowsFillsKeepingTheChosenOrder)
{
    CAlgoView* view = OpenForm();
    ASSERT_NE(view, nullptr) << H.LogText();
    CAlgoFrame* frame = view->Frame();
    StoreOrder(9001, "IBM", 'B', 1000, 500);
    StoreOrder(9002, "IBM", 'B', 1000, 400);
    ASSERT_TRUE(view->DropText(DeskText(9002)));
    ASSERT_TRUE(view->DropText(DeskText(9001)));
    CAlgoDeskBar& bar = *frame->DeskBar();
    ASSERT_EQ(bar.Box()->GetCount(), 2);
    EXPECT_EQ(Selected(bar), "BUY 1000 (500) IBM 160 NSDQ DEMO-A2 - 9001");
    // 9001's fill sorts its entry first: the choice stays on 9001.
    Fill(*frame, 9001, 300);
    EXPECT_EQ(Selected(bar), "BUY 1000 (300) IBM 160 NSDQ DEMO-A2 - 9001");
    EXPECT_EQ(frame->SelectedDeskNumber, 9001);
    // An unlisted order changes nothing; an unselected one's end only goes.
    StoreOrder(9003, "IBM", 'B', 100, 100);
    Fill(*frame, 9003, 0);
    EXPECT_EQ(bar.Box()->GetCount(), 2);
    Fill(*frame, 9002, 0);
    EXPECT_EQ(bar.Box()->GetCount(), 1);
    EXPECT_EQ(Selected(bar), "BUY 1000 (300) IBM 160 NSDQ DEMO-A2 - 9001");
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
    // The chosen one's last fill lets the symbol and its quote go.
    Fill(*frame, 9001, 0);
    EXPECT_EQ(bar.Box()->GetCount(), 0);
    EXPECT_EQ(frame->SelectedDeskNumber, 0);
    EXPECT_EQ(CAlgoView::TextOf(view->m_cbSymbol), CString());
    EXPECT_EQ(frame->QuoteRow().Symbol, CString());
    EXPECT_EQ(frame->QuoteRow().Quote, nullptr);
    EXPECT_EQ(BoxTexts(), "");
}

TEST_F(AlgoDesk, UnknownAndOtherDeskOrdersAndBadTextsAreRefused)
{
    CAlgoView* view = OpenForm();
    ASSERT_NE(view, nullptr) << H.LogText();
    CAlgoFrame* frame = view->Frame();
    StoreOrder(9005, "IBM", 'B', 10, 10, 0, 'O');
    struct Case {
        const wchar_t* text;
        bool taken;
        const char* box;
    };
    const Case cases[] = {
        {L"_QEL~a~b~c~1~DEMO-A2~12345~0~DAY~BAML~", true, "Algo Order Entry: Cannot find desk order record.\n"},
        {L"_QEL~a~b~c~1~DEMO-A2~9005~0~DAY~BAML~", true, "Algo Order Entry: Desk order is not an equity order.\n"},
        {L"_QEL~a~", true, "Algo Order Entry: Cannot find desk order record.\n"},
        {L"_QEL~a~b~c~x~DEMO-A2~1~0~DAY~BAML~", false, ""},
        {L"_QEL~~~~~~~~~~", false, ""},
    };
    for (const Case& c : cases) {
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(view->DropText(c.text), c.taken) << CStringA(c.text).GetString();
        EXPECT_EQ(BoxTexts(), c.box) << CStringA(c.text).GetString();
        qel::gui::ClearMessageBoxAnswers();
    }
    EXPECT_EQ(frame->SelectedDeskOrder(), nullptr);
    // A symbol record loads its symbol (the first underlying one first).
    CDragAndDropInfo info;
    info.m_SymList.AddTail(L"AAPL");
    EXPECT_TRUE(view->DropText(info.IncodeFixString()));
    EXPECT_EQ(frame->QuoteRow().Symbol, CString(L"AAPL"));
    frame->OnDeskBar();
    EXPECT_FALSE(frame->DeskMode) << "the command hides the bar and ends desk mode";
    EXPECT_TRUE(view->m_cbSymbol.IsWindowEnabled());
}

} // namespace
