// The Level 2 window's desk bar: desk orders chosen by record id or from the
// box, their entries following the orders' updates, and the window's symbol
// following the chosen order.
#include "LevelTwoFixture.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <string>
#include <vector>

namespace {

using namespace leveltwo_test;

std::vector<std::string> g_deskBoxes;

class LevelTwoDeskBar : public LevelTwoWindow {
protected:
    void SetUp() override
    {
        LevelTwoWindow::SetUp();
        g_deskBoxes.clear();
        SuppressAppMessageBoxes(true);
        SetAppMessageBoxLog([](LPCTSTR line) { g_deskBoxes.push_back(qel::WideToUtf8(line)); });
    }
    void TearDown() override
    {
        SetAppMessageBoxLog(nullptr);
        SuppressAppMessageBoxes(false);
        LevelTwoWindow::TearDown();
    }
    // An order of the demo account in the cache.
    COrderUpdateItem* Store(int recordId, const char* sym, int leaves, char instrument = 'E')
    {
        COrderUpdateMsg update;
        update.RecordId = recordId;
        update.Acct = "DEMO-A1";
        update.Sym = sym;
        update.Side = 'B';
        update.Qty = 300;
        update.LvsQty = leaves;
        update.LmtPrice = 10.5;
        update.Dest = "NSDQ";
        COrderUpdateItem* record = H.Global->Cache.StoreOrderUpdate(update, instrument);
        if (record != nullptr)
            record->Instrument = instrument;
        return record;
    }
    // The order's update as the window receives it.
    static void Update(CLevelTwoFrame& frame, COrderUpdateItem& record, int leaves)
    {
        record.LvsQty = leaves;
        COrderUpdateMsg update;
        update.RecordId = record.RecordId;
        update.Sym = record.Sym;
        update.LvsQty = leaves;
        frame.OnUpdateMsg(&update, reinterpret_cast<LPARAM>(&record));
    }
    // The window with its desk bar's box in `Box`; null when either is
    // missing.
    CLevelTwoFrame* OpenWithBox()
    {
        CLevelTwoFrame* frame = Open();
        Box = frame != nullptr ? frame->DeskBar.Box() : nullptr;
        return Box != nullptr ? frame : nullptr;
    }
    CComboBox* Box = nullptr;

    static std::vector<std::string> Entries(CComboBox& box)
    {
        std::vector<std::string> out;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            out.push_back(qel::WideToUtf8(text));
        }
        return out;
    }
};

TEST_F(LevelTwoDeskBar, TheChosenDeskOrderLoadsItsSymbolAndEndsWithIt)
{
    CLevelTwoFrame* frame = OpenWithBox();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CComboBox* box = Box;
    COrderUpdateItem* ibm = Store(501, "IBM", 300);
    ASSERT_NE(ibm, nullptr);
    EXPECT_EQ(CL2DeskBar::ToolTipFor(IDC_L2_DESK_ORDERS), CString(L"Desk Orders"));

    // Unknown and non-equity orders are refused and change nothing.
    COrderUpdateItem* option = Store(502, "IBM", 100, 'O');
    frame->DeskBar.SelectDeskOrder(999);
    if (option != nullptr)
        frame->DeskBar.SelectDeskOrder(502);
    EXPECT_EQ(g_deskBoxes.size(), option != nullptr ? 2u : 1u);
    EXPECT_NE(g_deskBoxes.front().find("Cannot find desk order record."), std::string::npos) << g_deskBoxes.front();
    if (option != nullptr) {
        EXPECT_NE(g_deskBoxes.back().find("Desk order is not an equity order."), std::string::npos);
    }
    EXPECT_EQ(box->GetCount(), 0);
    EXPECT_EQ(frame->DeskOrder, nullptr);

    // Chosen by record id: listed once, selected, the window on its symbol.
    frame->DeskBar.SelectDeskOrder(501);
    frame->DeskBar.SelectDeskOrder(501);
    ASSERT_EQ(box->GetCount(), 1);
    EXPECT_EQ(Entries(*box).front(), qel::WideToUtf8(CL2DeskBar::EntryText(*ibm)));
    EXPECT_NE(Entries(*box).front().find(" 300 (300) IBM "), std::string::npos) << Entries(*box).front();
    EXPECT_EQ(Entries(*box).front().substr(Entries(*box).front().size() - 6), " - 501");
    EXPECT_EQ(box->GetCurSel(), 0);
    EXPECT_EQ(frame->DeskOrder, ibm);
    EXPECT_EQ(frame->View->QuoteRow->Symbol, CString(L"IBM"));

    // Another order's update leaves the box alone; a partial fill keeps the
    // entry with its leaves, a full fill of the chosen order ends the symbol.
    COrderUpdateItem* msft = Store(503, "MSFT", 200);
    ASSERT_NE(msft, nullptr);
    Update(*frame, *msft, 100);
    EXPECT_EQ(box->GetCount(), 1);
    Update(*frame, *ibm, 100);
    ASSERT_EQ(box->GetCount(), 1);
    EXPECT_NE(Entries(*box).front().find("(100)"), std::string::npos) << Entries(*box).front();
    EXPECT_EQ(box->GetCurSel(), 0);
    EXPECT_EQ(frame->DeskOrder, ibm);
    Update(*frame, *ibm, 0);
    EXPECT_EQ(box->GetCount(), 0);
    EXPECT_EQ(frame->DeskOrder, nullptr);
    EXPECT_TRUE(frame->View->QuoteRow->Symbol.IsEmpty());
    CString symbolBox;
    frame->LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, symbolBox);
    EXPECT_TRUE(symbolBox.IsEmpty());
}

TEST_F(LevelTwoDeskBar, AnEntryWhoseOrderIsGoneIsDroppedWhenChosen)
{
    CLevelTwoFrame* frame = OpenWithBox();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CComboBox* box = Box;
    COrderUpdateItem* msft = Store(601, "MSFT", 200);
    ASSERT_NE(msft, nullptr);
    const int stale = box->AddString(L"B 100 (100) XYZ 1.00 NSDQ DEMO-A1 - 777");
    box->SetItemData(stale, 777);
    const int live = box->AddString(CL2DeskBar::EntryText(*msft));
    box->SetItemData(live, 601);
    for (int i = 0; i < box->GetCount(); ++i) {
        if (static_cast<int>(box->GetItemData(i)) != 777)
            continue;
        box->SetCurSel(i);
        frame->DeskBar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L2_DESK_ORDERS, CBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
    }
    ASSERT_EQ(g_deskBoxes.size(), 1u);
    EXPECT_NE(g_deskBoxes.front().find("Cannot find desk order record."), std::string::npos);
    EXPECT_EQ(box->GetCount(), 1);
    EXPECT_EQ(frame->DeskOrder, nullptr);
    // The order the cache holds is taken, its symbol loaded.
    box->SetCurSel(0);
    frame->DeskBar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L2_DESK_ORDERS, CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
    EXPECT_EQ(frame->DeskOrder, msft);
    EXPECT_EQ(frame->View->QuoteRow->Symbol, CString(L"MSFT"));
}

// The desk order of the window's record id comes from the desk order map
// with each equity order list; new accounts let it go and keep the id.
TEST_F(LevelTwoDeskBar, TheDeskOrderIsLookedUpByItsIdAfterAnOrderList)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COrderUpdateItem desk;
    desk.RecordId = 801;
    H.Global->Cache.m_mapDeskOrders.SetAt(L"801", &desk);
    frame->DeskOrderId = 801;
    COrderListRplyMsg options;
    auto* option = new COrderUpdateItem;
    option->Instrument = 'O';
    options.AddOrderUpdateItem(option);
    frame->OnOrderListReply(&options);
    EXPECT_EQ(frame->DeskOrder, nullptr) << "an option order list looks nothing up";
    COrderListRplyMsg equities;
    frame->OnOrderListReply(&equities);
    EXPECT_EQ(frame->DeskOrder, &desk);
    frame->OnAccountsUpdated();
    EXPECT_EQ(frame->DeskOrder, nullptr);
    EXPECT_EQ(frame->DeskOrderId, 801);
    H.Global->Cache.m_mapDeskOrders.RemoveKey(L"801");
    frame->OnOrderListReply(&equities);
    EXPECT_EQ(frame->DeskOrder, nullptr) << "an id the map lacks leaves no desk order";
}

// With DragQty 2 the bar proposes what the desk order has not yet sent:
// its quantity less the children still open; a child that ended gives its
// quantity back. A figure above the leaves gives the leaves.
TEST_F(LevelTwoDeskBar, TheDeskQuantityLeavesOutEveryChildSent)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    auto store = [&](int recordId, int qty, int leaves, int parent) {
        COrderUpdateMsg update;
        update.RecordId = recordId;
        update.Acct = "DEMO-A1";
        update.Sym = "IBM";
        update.Side = 'B';
        update.Qty = qty;
        update.LvsQty = leaves;
        update.LmtPrice = 10.5;
        update.Dest = "NSDQ";
        update.ParentRecordId = parent;
        update.Instrument = 'E';
        COrderUpdateItem* record = H.Global->Cache.StoreOrderUpdate(update, 'E');
        if (record != nullptr)
            record->Instrument = 'E';
        return record;
    };
    ASSERT_NE(store(701, 1000, 1000, 0), nullptr);
    ASSERT_NE(store(711, 400, 400, 701), nullptr); // working
    const int dragQty = H.Global->Settings.DeskDragQty;
    COrderEntryDlgBar& bar = frame->OrderEntryBar;
    auto qty = [&] {
        CString text;
        bar.QtyBox.GetWindowText(text);
        return qel::WideToUtf8(text);
    };
    struct Case {
        int dragQty;
        const char* qty;
    };
    for (const Case& c : {Case{2, "600"}, Case{1, "1000"}}) {
        SCOPED_TRACE(c.dragQty);
        H.Global->Settings.DeskDragQty = c.dragQty;
        bar.QtyBox.SetWindowText(L"1");
        ASSERT_TRUE(frame->View->DropText(L"_QEL~desk~IBM~10.50~1~DEMO-A1~701~0~DAY~NSDQ~"));
        EXPECT_TRUE(H.PumpUntil([&] { return qty() == c.qty; })) << qty();
    }
    // A child that is done was sent all the same.
    H.Global->Settings.DeskDragQty = 2;
    ASSERT_NE(store(712, 300, 0, 701), nullptr);
    bar.QtyBox.SetWindowText(L"1");
    frame->DeskBar.SelectDeskOrder(701);
    EXPECT_TRUE(H.PumpUntil([&] { return qty() == "300"; })) << qty();
    // Children of the whole order: nothing left to propose, so the leaves.
    H.Global->Settings.DeskDragQty = 2;
    ASSERT_NE(store(713, 600, 600, 701), nullptr);
    bar.QtyBox.SetWindowText(L"1");
    frame->DeskBar.SelectDeskOrder(701);
    EXPECT_TRUE(H.PumpUntil([&] { return qty() == "1000"; })) << qty();
    H.Global->Settings.DeskDragQty = dragQty;
    qel::gui::ClearMessageBoxAnswers();
}

} // namespace
