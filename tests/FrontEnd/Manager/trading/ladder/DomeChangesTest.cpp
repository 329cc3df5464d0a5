// Changing the ladder's own orders against the peers: the "Order Change"
// dialog's checks, a change and a drag that reach the peers and come back,
// the order-change right, the confirmation with its reversed side, and
// Cover Pos.
#include "DomeOrderFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/trading/ladder/DomeDialogs.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "peers/QelPeers.h"

#include <algorithm>

namespace {

using namespace dome_test;

constexpr unsigned ChangeRight = 0x40000000; // Features4

class RecordedCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { Enabled = bOn != FALSE; }
    bool Enabled = true;
};

TEST(DomePriceTexts, EqualPricesByNumberAndTheEmptyZero)
{
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        bool equal;
    };
    const Case cases[] = {
        {L"5", L"5.00", true},     {L"(Bid)", L"(Ask)", false}, {L"0", L"", true},  {L"", L"0", true},
        {L"MKT", L"MKT", true},    {L"MKT", L"MTL", false},     {L"5", L"5.25", false},
        {L"-0.25", L"-0.25", true}, {L"0.00", L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << qel::WideToUtf8(c.a) << " / " << qel::WideToUtf8(c.b));
        EXPECT_EQ(PriceTextsEqual(c.a, c.b), c.equal);
    }
}

TEST(DomeConfirmLine, TheLineColourAndTheReversedSide)
{
    COrderMsg order;
    order.Side = 'B';
    order.Qty = 2;
    order.Sym = "ESH4";
    order.Acct = "DEMO-A2";
    order.Dest = "FUTX";
    EXPECT_EQ(CDomeConfirmDlg::SideColour(&order), 0xFEB858u);
    const std::string line = qel::WideToUtf8(CDomeConfirmDlg::OrderLine(&order));
    EXPECT_EQ(line.rfind("BUY 2 ESH4 ", 0), 0u) << line;
    EXPECT_NE(line.find("DEMO-A2 FUTX"), std::string::npos) << line;
    CDomeConfirmDlg::ReverseSide(order);
    EXPECT_EQ(order.Side, 'S');
    EXPECT_EQ(CDomeConfirmDlg::SideColour(&order), 0x4848FFu);
    order.Side = 'T';
    CDomeConfirmDlg::ReverseSide(order);
    EXPECT_EQ(order.Side, 'T') << "a short sale keeps its side";
    EXPECT_EQ(CDomeConfirmDlg::SideColour(&order), 0xFF50FFu);
    EXPECT_EQ(CDomeConfirmDlg::SideColour(nullptr), 0xE6E6E6u);
}

class DomeChanges : public DomeBarOrders {
protected:
    // A buy resting below the held market, back from the peers in the Open
    // column; its row.
    int RestingBuy(CDomeView& view, double price, LPCTSTR qty)
    {
        if (const ::testing::AssertionResult held = HoldOfferAbove(price); !held) {
            ADD_FAILURE() << held.message();
            return -1;
        }
        view.m_Frame->RegisterAccountUpdates();
        H.Global->Settings.FoeAfterAction = 2;
        view.InsertPriceRow(price, -1);
        view.InsertPriceRow(price - 0.25, -1);
        view.SortLadderRows();
        view.m_QtyEdit.SetWindowText(qty);
        CString text;
        text.Format(_T("%.2f"), price);
        SetPrice(view, text);
        if (!view.SendClickOrder(_T("BUY"), CString(), false))
            return -1;
        const auto row = [&] { return view.PriceToRow(view.PriceKey(price)); };
        if (!H.PumpUntil([&] { return row() > 0 && view.FindFirstWorkingOrder(row()) != nullptr; })) {
            for (int id : view.OwnOrdersOfRow(row(), true))
                if (const COrderUpdateItem* o = view.FindOwnOrder(id))
                    ADD_FAILURE() << "order " << id << " lvs " << o->LvsQty << " status " << o->Status << " qty " << o->Qty;
                else
                    ADD_FAILURE() << "order " << id << " not in the cache";
            return -1;
        }
        return row();
    }
    // The Send of a change dialog that runs from the view's command; the
    // box text it gave, empty when it closed with OK.
    void RunChange(CDomeView& view, std::function<void(CDomeChangeDlg&)> step)
    {
        H.Global->ModalDialogHook = [&](CDialog* dialog) {
            auto* change = dynamic_cast<CDomeChangeDlg*>(dialog);
            EXPECT_NE(change, nullptr);
            return dlgtest::RunModal(*dialog, [&] {
                if (change != nullptr)
                    step(*change);
                // Every step ends the dialog. One that did not (a failed
                // assertion, a refused OK) is closed here, or the test would
                // wait on it for good.
                if (dialog->ContinueModal()) {
                    ADD_FAILURE() << "the change dialog was left open";
                    dialog->EndDialog(IDCANCEL);
                }
            });
        };
        view.OnChangeOrders();
        H.Global->ModalDialogHook = [](CDialog*) { return IDOK; };
    }
    static void SetDialogQty(CDomeChangeDlg& d, LPCTSTR qty) { d.m_QtyEdit.SetWindowText(qty); }
    // With the change right, a buy of 2 resting at 4730 and the focus on its
    // Open cell; its row.
    int FocusedRestingBuy(CDomeView& view)
    {
        H.Global->StationCfg.Features4 |= ChangeRight;
        const int row = RestingBuy(view, 4730.00, _T("2"));
        if (row > 0)
            view.m_LadderGrid.SetFocusCell(row, view.LadderColumnPos(CDomeView::KindOpen));
        return row;
    }
};

TEST_F(DomeChanges, TheChangeDialogRefusesWhatCannotBeSent)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    const int row = FocusedRestingBuy(*view);
    ASSERT_GT(row, 0) << H.LogText();
    const std::size_t sent = Peers.ReceivedOrders().size();

    // Nothing changed, then too little quantity: the dialog stays open.
    std::vector<std::string> answers;
    ASSERT_EQ(view->FocusOpenRow(), row);
    RunChange(*view, [&](CDomeChangeDlg& d) {
        EXPECT_EQ(Text(d.m_PriceText), "4730");
        EXPECT_TRUE(d.m_QtyEdit.IsWindowEnabled());
        g_boxes.clear();
        EXPECT_FALSE(d.CheckSend());
        answers.push_back(g_boxes.empty() ? "" : g_boxes.back());
        SetDialogQty(d, _T("0"));
        g_boxes.clear();
        EXPECT_FALSE(d.CheckSend());
        answers.push_back(g_boxes.empty() ? "" : g_boxes.back());
        // A price word without digits: no price type, stop limit 0.
        d.m_PriceSpinCombo.m_combo.SetWindowText(_T("MKT"));
        d.UpdateEnabling();
        EXPECT_FALSE(d.m_PriceTypeCombo.IsWindowEnabled());
        EXPECT_EQ(WindowText(&d.m_StopLimitEdit), "0");
        d.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_NE(answers[0].find("No changes were made to original order.  Change request not sent."), std::string::npos)
        << answers[0];
    EXPECT_NE(answers[1].find("Quantity must be greater than zero."), std::string::npos) << answers[1];
    qel::gui::PumpPending();
    EXPECT_EQ(Peers.ReceivedOrders().size(), sent) << "a cancelled dialog sends nothing";

    // Quantity 10 with 4 left (6 filled) cannot go to 6.
    CDomeChangeDlg filled(view);
    filled.m_NewQty = 10;
    filled.m_LeavesQty = 4;
    filled.m_PriceText = _T("4730");
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        return dlgtest::RunModal(*dialog, [&] {
            SetDialogQty(filled, _T("6"));
            g_boxes.clear();
            EXPECT_FALSE(filled.CheckSend());
            EXPECT_TRUE(Boxed("Quantity must be greater than amount already filled."));
            SetDialogQty(filled, _T("7"));
            EXPECT_TRUE(filled.CheckSend());
            filled.EndDialog(IDCANCEL);
        });
    };
    H.Global->DoModalDialog(&filled, true);
    H.Global->ModalDialogHook = [](CDialog*) { return IDOK; };
}

TEST_F(DomeChanges, AChangeAndADragReachThePeersAndComeBack)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->StationCfg.Features4 |= ChangeRight;
    ASSERT_GT(RestingBuy(*view, 4730.00, _T("2")), 0) << H.LogText();
    // The order's row by its price each time: the book's levels arriving
    // meanwhile insert rows above it.
    const auto row = [&] { return view->PriceToRow(view->PriceKey(4730.00)); };
    const int open = view->LadderColumnPos(CDomeView::KindOpen);
    view->m_LadderGrid.SetFocusCell(row(), open);
    ASSERT_EQ(view->FocusOpenRow(), row());

    // A larger quantity at the same price.
    std::size_t sent = Peers.ReceivedOrders().size();
    RunChange(*view, [&](CDomeChangeDlg& d) {
        // A level arriving while the dialog is open adds a row above.
        const int before = row();
        view->InsertPriceRow(4999.75, -1);
        view->SortLadderRows();
        EXPECT_EQ(row(), before + 1);
        SetDialogQty(d, _T("3"));
        dlgtest::Click(d, 1002);
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == sent + 1; })) << H.LogText();
    CPeerFrame change = Peers.ReceivedOrders().back();
    EXPECT_EQ(change.Field("Qty"), "3");
    EXPECT_NE(change.Text.find("OldQty=2"), std::string::npos) << change.Text;
    ASSERT_TRUE(H.PumpUntil([&] {
        const std::vector<int> ids = view->OwnOrdersOfRow(row(), false);
        const COrderUpdateItem* order = ids.empty() ? nullptr : view->FindOwnOrder(ids.front());
        return order != nullptr && order->Qty == 3;
    })) << "the replaced order came back";

    // 10 with 4 left changed to 12: quantity 12, leaves 6.
    COrderUpdateItem part;
    part.RecordId = 990002;
    part.Sym = "ESH4";
    part.Acct = "DEMO-A2";
    part.Side = 'B';
    part.Qty = 10;
    part.LvsQty = 4;
    part.LmtPrice = 4730;
    part.PriceType = 5;
    CDomeChangeDlg twelve(view);
    view->FillChangeRecord(twelve, part, 1);
    twelve.m_NewQty = 12;
    COrderMsg replace;
    view->BuildChangeOrder(part, twelve, replace);
    EXPECT_EQ(replace.Qty, 12);
    EXPECT_EQ(replace.LvsQty, 6);
    EXPECT_EQ(replace.OldQty, 10);
    std::vector<int> reasons;
    for (MsgReasons r : replace.Reasons)
        reasons.push_back(static_cast<int>(r));
    EXPECT_EQ(reasons, (std::vector<int>{5, 29}));
    // A record of quantity 0 keeps the order's quantities.
    twelve.m_NewQty = 0;
    COrderMsg same;
    view->BuildChangeOrder(part, twelve, same);
    EXPECT_EQ(same.Qty, 10);
    EXPECT_EQ(same.LvsQty, 4);

    // A drag of the Open cell one row down moves the order there (one
    // action a second for an order).
    H.PumpUntil([] { return false; }, 1100);
    const int target = view->PriceToRow(view->PriceKey(4729.75));
    ASSERT_GT(target, 0);
    sent = Peers.ReceivedOrders().size();
    EXPECT_TRUE(view->ClickLadderCell(CCellID(row(), open), CCellID(target, open)));
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == sent + 1; })) << H.LogText();
    EXPECT_NE(Peers.ReceivedOrders().back().Field("LmtPrice").find("4729.75"), std::string::npos)
        << Peers.ReceivedOrders().back().Field("LmtPrice");
    ASSERT_TRUE(H.PumpUntil([&] {
        return !view->OwnOrdersOfRow(view->PriceToRow(view->PriceKey(4729.75)), false).empty();
    })) << "the order came back at its new price";
    EXPECT_TRUE(view->OwnOrdersOfRow(view->PriceToRow(view->PriceKey(4730.00)), false).empty());

    // Without the right Change is greyed and a drag sends nothing.
    H.Global->StationCfg.Features4 &= ~ChangeRight;
    RecordedCmdUI ui;
    ui.m_nID = ID_DOME_CHANGE;
    view->m_LadderGrid.SetFocusCell(view->PriceToRow(view->PriceKey(4729.75)), open);
    view->OnUpdateChangeOrders(&ui);
    EXPECT_FALSE(ui.Enabled);
    sent = Peers.ReceivedOrders().size();
    g_boxes.clear();
    EXPECT_FALSE(view->ClickLadderCell(CCellID(view->PriceToRow(view->PriceKey(4729.75)), open), CCellID(row(), open)));
    EXPECT_TRUE(g_boxes.empty()) << "the drag is not sent, without a word: " << (g_boxes.empty() ? "" : g_boxes.front());
    qel::gui::PumpPending();
    EXPECT_EQ(Peers.ReceivedOrders().size(), sent);
}

// A limit and a stop at one price share a cell. A drag fills the change
// from the cell's first working order and moves every order of the cell:
// each keeps its own price type; a type the trader picked in the dialog
// goes to all of them.
TEST_F(DomeChanges, OrdersOfOneCellKeepTheirOwnPriceTypes)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    const auto order = [](int id, int type, double limit, double stop) {
        COrderUpdateItem o;
        o.RecordId = id;
        o.Sym = "ESH4";
        o.Acct = "DEMO-A2";
        o.Side = 'B';
        o.Qty = o.LvsQty = 1;
        o.PriceType = type;
        o.LmtPrice = limit;
        o.StpPrice = stop;
        return o;
    };
    const COrderUpdateItem limit = order(990011, PriceTypes::Lmt, 4730.00, 0);
    const COrderUpdateItem stop = order(990012, PriceTypes::LmtStp, 0, 4730.00);
    struct Case {
        const char* name;
        const COrderUpdateItem* first;
    };
    const Case cases[] = {
        {"the limit first", &limit},
        {"the stop first", &stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDomeChangeDlg change(view);
        view->FillChangeRecord(change, *c.first, 2);
        change.m_PriceText = _T("4729.75");
        for (const COrderUpdateItem* o : {&limit, &stop}) {
            COrderMsg replace;
            view->BuildChangeOrder(*o, change, replace);
            EXPECT_EQ(replace.PriceType, o->PriceType) << o->RecordId;
            EXPECT_DOUBLE_EQ(o == &stop ? replace.StpPrice : replace.LmtPrice, 4729.75) << o->RecordId;
        }
    }
    // A stop picked in the dialog for a cell opened on its limit: both go
    // as stops.
    CDomeChangeDlg picked(view);
    view->FillChangeRecord(picked, limit, 2);
    picked.m_PriceText = _T("4729.75");
    picked.m_PriceTypeText = _T("STP");
    for (const COrderUpdateItem* o : {&limit, &stop}) {
        COrderMsg replace;
        view->BuildChangeOrder(*o, picked, replace);
        EXPECT_EQ(replace.PriceType, PriceTypes::LmtStp) << o->RecordId;
        EXPECT_DOUBLE_EQ(replace.StpPrice, 4729.75) << o->RecordId;
    }
}

// The ladder emptied while the change is open (as a new symbol empties
// it): the change goes nowhere, and says so.
TEST_F(DomeChanges, AChangeWhosePriceLeftTheLadderIsNotSent)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    const int row = FocusedRestingBuy(*view);
    ASSERT_GT(row, 0) << H.LogText();
    const std::size_t sent = Peers.ReceivedOrders().size();
    g_boxes.clear();
    RunChange(*view, [&](CDomeChangeDlg& d) {
        view->m_RowByPrice.clear();
        view->m_LadderGrid.DeleteNonFixedRows();
        SetDialogQty(d, _T("3"));
        dlgtest::Click(d, 1002);
    });
    EXPECT_TRUE(Boxed("The orders' price left the ladder while the change was open: the orders were not changed."));
    qel::gui::PumpPending();
    EXPECT_EQ(Peers.ReceivedOrders().size(), sent);
}

// A cancelled order stays at its price until the cache drops it; the cell
// counts only the orders with quantity left, and so does Change: one open
// order's change starts from that order's quantity.
TEST_F(DomeChanges, ACellsCancelledOrdersAreNotCountedByChangeOrCancel)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    const int first = FocusedRestingBuy(*view);
    ASSERT_GT(first, 0) << H.LogText();
    const auto row = [&] { return view->PriceToRow(view->PriceKey(4730.00)); };
    const int open = view->LadderColumnPos(CDomeView::KindOpen);
    const int gone = view->FindFirstWorkingOrder(row())->RecordId;
    view->m_QtyEdit.SetWindowText(_T("3"));
    SetPrice(*view, _T("4730.00"));
    ASSERT_TRUE(view->SendClickOrder(_T("BUY"), CString(), false));
    ASSERT_TRUE(H.PumpUntil([&] { return view->MineCellText(row()).Count == 2; })) << H.LogText();
    view->CancelOrder(*view->FindOwnOrder(gone));
    ASSERT_TRUE(H.PumpUntil([&] {
        const COrderUpdateItem* order = view->FindOwnOrder(gone);
        return order != nullptr && order->LvsQty == 0 && view->MineCellText(row()).Count == 1;
    })) << H.LogText();
    const std::vector<int> held = view->OwnOrdersOfRow(row(), true);
    ASSERT_NE(std::find(held.begin(), held.end(), gone), held.end()) << "the cancelled order is still held";

    view->m_LadderGrid.SetFocusCell(row(), open);
    std::string shownQty;
    RunChange(*view, [&](CDomeChangeDlg& d) {
        shownQty = WindowText(&d.m_QtyEdit);
        dlgtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(shownQty, "3");

    // With the other one cancelled too the cell holds nothing to act on.
    view->CancelOrder(*view->FindFirstWorkingOrder(row()));
    ASSERT_TRUE(H.PumpUntil([&] { return view->MineCellText(row()).Count == 0; })) << H.LogText();
    ASSERT_FALSE(view->OwnOrdersOfRow(row(), true).empty());
    view->m_LadderGrid.SetFocusCell(row(), open);
    RecordedCmdUI change, cancel;
    change.m_nID = ID_DOME_CHANGE;
    cancel.m_nID = ID_DOME_CANCEL;
    view->OnUpdateChangeOrders(&change);
    view->OnUpdateCancelOrders(&cancel);
    EXPECT_FALSE(change.Enabled);
    EXPECT_FALSE(cancel.Enabled);
}

TEST_F(DomeChanges, AnOwnOrderShowsInTheOpenColumnAtItsRow)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    frame.MoveWindow(20, 20, 366, 540);
    qel::gui::PumpPending();
    view->RebuildLadder();
    // A bid five ticks under the held market's rests in sight.
    Peers.HoldMarket(true);
    CWalkQuote walk;
    ASSERT_TRUE(Peers.WalkQuote("ESH4", walk));
    const double price = walk.Bid - 1.25;
    const int row = RestingBuy(*view, price, _T("2"));
    ASSERT_GT(row, 0) << H.LogText();
    frame.OnBlinkTimer();
    qel::gui::PumpPending();
    EXPECT_EQ(Text(view->MineCellText(view->PriceToRow(view->PriceKey(price))).Text), "2");
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame.GetSafeHwnd(), qel::Utf8ToWide(PngPath("dome-own-order.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame.GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

TEST_F(DomeChanges, AConfirmedOrderGoesAndARefusedOneRunsNoAfterStep)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->m_ConfirmOrders = true;
    H.Global->Settings.FoeAfterAction = 1;
    SetPrice(*view, _T("4742.25"));
    H.Global->ModalDialogHook = [](CDialog* dialog) {
        EXPECT_NE(dynamic_cast<CDomeConfirmDlg*>(dialog), nullptr);
        return static_cast<INT_PTR>(IDCANCEL);
    };
    EXPECT_FALSE(view->SendClickOrder(_T("BUY"), CString(), false));
    EXPECT_EQ(WindowText(&view->m_QtyEdit), "2") << "no after-send step";
    // Reverse and Send: the buy goes as a sell.
    H.Global->ModalDialogHook = [](CDialog* dialog) {
        return dlgtest::RunModal(*dialog, [dialog] {
            EXPECT_TRUE(dialog->GetDlgItem(1367)->IsWindowEnabled());
            dlgtest::Click(*dialog, 1367);
        });
    };
    EXPECT_TRUE(view->SendClickOrder(_T("BUY"), CString(), false));
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 1; })) << H.LogText();
    EXPECT_EQ(Peers.ReceivedOrders().back().Field("Side"), "S");
    H.Global->ModalDialogHook = [](CDialog*) { return IDOK; };
}

// "Reverse and Send" reverses a buy or a sell; a short sale, or any other
// side, is sent as it stands; "Do Not Send" drops it.
TEST_F(DomeChanges, ReverseAndSendKeepsASideWithoutAReverse)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    struct Case {
        char side;
        int button;
        INT_PTR result;
        char sent;
    };
    for (const Case c : {Case{'B', 1367, IDOK, 'S'}, Case{'S', 1367, IDOK, 'B'}, Case{'T', 1367, IDOK, 'T'},
                         Case{'M', 1367, IDOK, 'M'}, Case{'T', IDCANCEL, IDCANCEL, 'T'}}) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.button);
        COrderMsg order;
        order.Side = c.side;
        order.Qty = 3;
        order.Sym = "ESH4";
        CDomeConfirmDlg confirm(&order, view);
        bool enabled = false;
        const INT_PTR result = dlgtest::RunModal(confirm, [&] {
            enabled = confirm.GetDlgItem(1367)->IsWindowEnabled() != FALSE;
            if (c.side == 'T' && c.button == IDCANCEL) {
                EXPECT_TRUE(qel::gui::GrabWindowToPng(confirm.GetSafeHwnd(),
                                                      qel::Utf8ToWide(PngPath("dome-confirm-short.png").c_str())));
            }
            dlgtest::Click(confirm, c.button);
            if (confirm.ContinueModal()) {
                ADD_FAILURE() << "the confirmation was left open";
                confirm.EndDialog(IDABORT);
            }
        });
        EXPECT_TRUE(enabled);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(order.Side, c.sent);
    }
}

TEST_F(DomeChanges, CoverPosClosesTheSymbolsPositionAfterItsQuestion)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->Settings.FoeAfterAction = 2;
    view->m_Frame->RegisterAccountUpdates();
    SetPrice(*view, _T("MKT"));
    ASSERT_TRUE(view->SendClickOrder(_T("BUY"), CString(), false));
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->Cache.GetPositionQty(CStringA("ESH4"), _T("DEMO-A2"), 'F') == 2;
    })) << H.LogText();
    std::size_t sent = Peers.ReceivedOrders().size();
    H.Global->Settings.MultiCoverConfirm = true;
    qel::gui::TakeMessageBoxRecords();
    g_boxes.clear();
    view->OnCoverPos(); // quiet boxes answer Cancel
    EXPECT_TRUE(Boxed("Are you sure you want to cover all of the positions for ESH4?"));
    qel::gui::PumpPending();
    EXPECT_EQ(Peers.ReceivedOrders().size(), sent);

    // The cover goes to the futures default destination and its TIF.
    auto* record = new CListExchInfo;
    record->ListExch = _T("*");
    record->InstType = _T('F');
    record->Dest = _T("FUTX");
    H.Global->Cache.m_mapListExchInfo.SetAt(record->Key(), record);
    auto* futx = const_cast<CPropDestItemEx*>(H.Global->FindPropDest(_T("FUTX"), _T('F')));
    ASSERT_NE(futx, nullptr);
    futx->Tif = _T("DAY");
    H.Global->Settings.MultiCoverConfirm = false;
    g_boxes.clear();
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_COVER_POS, BN_CLICKED),
                      reinterpret_cast<LPARAM>(view->GetDlgItem(IDC_DOME_COVER_POS)->GetSafeHwnd()));
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == sent + 1; }))
        << (g_boxes.empty() ? H.LogText() : g_boxes.back());
    const CPeerFrame cover = Peers.ReceivedOrders().back();
    EXPECT_EQ(cover.Field("Side"), "S");
    EXPECT_EQ(cover.Field("Qty"), "2");
    EXPECT_EQ(cover.Field("Sym"), "ESH4");
    EXPECT_EQ(cover.Field("Dest"), "FUTX");
    EXPECT_NE(cover.Field("Tracking").find("FuturesOE"), std::string::npos) << cover.Field("Tracking");
    H.Global->Settings.MultiCoverConfirm = true;
}

} // namespace
