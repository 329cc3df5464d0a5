// The trade monitor's "Allocate..." against the protocol peers: a fill of
// the demo account re-booked over two accounts reaches the peers as a trade
// allocation, the new executions come back to the monitor and the
// positions move; a request the server refuses is answered under
// "Allocate".
#include "../../core/app/session/PeerLogin.h"
#include "MonitorFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/allocation/AllocationLists.h"
#include "FrontEnd/Manager/trading/allocation/NewAllocationDlg.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

// These ids are sent as raw WM_COMMAND numbers, the first to the main frame and the second to the
// monitor's view. They have to stay equal to the ids the program's command handlers use, or the
// messages reach no handler and the test stops at its first ASSERT.
constexpr UINT TradingMonitorCommand = 32774, AllocateCommand = 33454;

// The fixture adds the monitor to a program that logs in to the protocol peers. The test drives
// the real order, trade and position messages through H and reads the results from the cache, so
// the helpers here only look and select.
class AllocationEndToEnd : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        // The monitor is installed into H.Global, so the base set-up has to come before this line
        // and the removal in TearDown before the base tear-down.
        monitor_test::InstallMonitor(m_app, *H.Global);
    }
    void TearDown() override
    {
        // The hook's lambdas capture locals of the test by reference. They are dropped here
        // because a failed ASSERT leaves the test body at once and would otherwise leave a hook
        // that points at dead variables.
        H.Global->ModalDialogHook = nullptr;
        qel::gui::ClearMessageBoxAnswers();
        monitor_test::RemoveMonitor(m_app, *H.Global);
        CPeerLoginTest::TearDown();
    }
    // Sums the quantities of the equity trades in the cache that belong to both the order and the
    // account. No match gives 0, so it can be polled while the trades are still on their way.
    int CachedQty(const char* account, int orderId)
    {
        int qty = 0;
        auto& trades = H.Global->Cache.m_mapTrades[qel::cache::TradeMapIndex('E')];
        for (POSITION pos = trades.GetStartPosition(); pos != nullptr;) {
            int key = 0;
            CTradeUpdateItem* trade = nullptr;
            // GetNextAssoc moves pos on and sets it to null after the last entry, which ends the
            // loop.
            trades.GetNextAssoc(pos, key, trade);
            if (trade != nullptr && trade->OrderRecordId == orderId && trade->Acct == account)
                qty += trade->Qty;
        }
        return qty;
    }
    // The row is looked up by record id through the item data, since its place in the list depends
    // on the sort order. The cast to CTmOrderRow holds only while an orders tab is shown.
    static void Select(CSingleMonitorView& view, int recordId)
    {
        CListCtrl& list = view.List();
        // Item -1 stands for every row, so the old selection is gone before the new one is set.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const auto* row = reinterpret_cast<const CTmOrderRow*>(list.GetItemData(i));
            if (row != nullptr && row->Record != nullptr && row->Record->RecordId == recordId)
                list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    static bool Grab(CWnd& window, const char* name)
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        // The picture goes beside the test program: the path is cut after its last slash. Without
        // a slash rfind gives npos, adding 1 wraps to 0, and the bare file name remains.
        folder = folder.substr(0, folder.rfind('/') + 1) + name;
        window.ShowWindow(SW_SHOWNOACTIVATE);
        // The window needs its messages dispatched to paint itself before it is grabbed.
        qel::gui::PumpFor(150);
        return qel::gui::GrabWindowToPng(window.GetSafeHwnd(), qel::Utf8ToWide(folder.c_str()));
    }
    CWinApp m_app{_T("AllocationEndToEnd")};
};

TEST_F(AllocationEndToEnd, AFillReBookedOverTwoAccountsMovesAtThePeersAndARefusalShowsUnderAllocate)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    // The account, order, trade and position lists have to be loaded before the order goes out,
    // because the quantities polled below are read from those lists.
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A2") != nullptr && global.Cache.IsOrderListDone('X')
               && global.Cache.IsTradeListDone('X') && global.Cache.IsPositionListDone();
    })) << H.LogText();
    global.StationCfg.Features |= 0x4000; // the allocation right

    H.Frame->SendMessage(WM_COMMAND, TradingMonitorCommand);
    // SendMessage returns after the command has run, so the monitor just opened is the last frame
    // in the list.
    auto* frame = dynamic_cast<CSingleMonitorFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = *frame->View();
    COrderMsg order;
    FillTestOrder(order, "DEMO-A1");
    // An empty result means the order was not sent.
    ASSERT_FALSE(global.Services.CheckOrderBeforeSend(&order, frame, nullptr, true).IsEmpty()) << H.LogText();
    int recordId = 0;
    // The predicate also finds the record id: a row with a positive id, IBM and 100 executed. The
    // trade is tested as well, since the order row and the cached trade are filled from separate
    // updates and either may come first.
    ASSERT_TRUE(H.PumpUntil([&] {
        for (auto& [key, row] : view.TodayOrders)
            if (row->Record != nullptr && row->Record->RecordId > 0 && row->Record->Sym == "IBM"
                && row->Record->CumExecQty == 100)
                recordId = row->Record->RecordId;
        return recordId > 0 && CachedQty("DEMO-A1", recordId) == 100;
    })) << H.LogText();

    // "Allocate..." with the order selected: 60 stay, 40 go to DEMO-A2.
    Select(view, recordId);
    bool shown = false;
    // The hook takes the place of the modal run. It creates the dialog as a plain window, fills
    // it, presses OK and returns the result the command would have got; a dialog of another type
    // is answered with Cancel.
    global.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* dialog = dynamic_cast<CNewAllocationDlg*>(d);
        if (dialog == nullptr)
            return IDCANCEL;
        shown = true;
        EXPECT_EQ(dialog->m_owner, frame);
        EXPECT_TRUE(dialog->Create(CNewAllocationDlg::IDD, nullptr));
        EXPECT_EQ(dialog->m_originalList.GetItemCount(), 1);
        EXPECT_EQ(dialog->m_originalList.GetItemText(0, 2), L"DEMO-A1");
        const double price = dialog->GetAveragePrice(L"BUY", L"IBM");
        EXPECT_GT(price, 0);
        // Both lines use the average price of the fill, and 40 plus 60 make up the 100 executed.
        dialog->AddAllocation(L"BUY", L"IBM", L"DEMO-A2", 40, price, L"NSDQ", L"<Default>",
                              qel::alloc::ScheduleRadio, L"<Default>", 0, L"", L"", false);
        dialog->AddAllocation(L"BUY", L"IBM", L"DEMO-A1", 60, price, L"NSDQ", L"<Default>",
                              qel::alloc::ScheduleRadio, L"<Default>", 0, L"", L"", false);
        dialog->UpdateTotalAllocated();
        EXPECT_TRUE(Grab(*dialog, "allocation-from-monitor.png"));
        dialog->SendMessage(WM_COMMAND, IDOK);
        // The window was made with Create and not by a modal loop, so the hook has to destroy it
        // itself.
        dialog->DestroyWindow();
        return IDOK;
    };
    view.SendMessage(WM_COMMAND, AllocateCommand);
    // The command runs inside SendMessage, hook included, so the flag is final by now.
    ASSERT_TRUE(shown);
    // Both amounts are tested in one poll: the 100 of DEMO-A1 has to fall to 60 and DEMO-A2 has to
    // show 40 at the same moment.
    ASSERT_TRUE(H.PumpUntil([&] { return CachedQty("DEMO-A2", recordId) == 40 && CachedQty("DEMO-A1", recordId) == 60; }))
        << H.LogText();
    // The request may arrive on whichever connection is in use, so the frames of all of them are
    // added up. Two allocation lines still make one request.
    int requests = 0;
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        requests += static_cast<int>(Peers.ConnectServer(i)->FramesOfType(MsgTypes::TradeAllocRqstMsg).size());
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(H.PumpUntil([&] {
        const CPositionItemEx* moved = global.Cache.FindPosition(L"DEMO-A2", "IBM", 'E');
        // At least 40, because the account may have bought shares before.
        return moved != nullptr && moved->SharesBot >= 40;
    })) << "the position follows";
    // Both trade updates are in (the quantities above), each behind its
    // account's position: they carry the accounts' running totals, so the
    // positions stay where the position messages put them.
    for (const wchar_t* account : {L"DEMO-A1", L"DEMO-A2"}) {
        const CPositionItemEx* position = global.Cache.FindPosition(account, "IBM", 'E');
        ASSERT_NE(position, nullptr);
        // An opening position of 10 with 40 bought and none sold has to give a Position of 50 and
        // a DayPosition of 40. If a trade update were added on top of the position message, the 40
        // would count twice.
        EXPECT_EQ(position->Position, position->OpeningPosition + position->SharesBot - position->SharesSld)
            << CStringA(account).GetString();
        EXPECT_EQ(position->DayPosition, position->SharesBot - position->SharesSld) << CStringA(account).GetString();
    }
    // The default passed is empty, so other text proves that the key was written.
    EXPECT_NE(GetPrivateProfileString(_T("Allocation"), _T("AllocNewClear"), _T(""), _T(".\\$QelGlobal.ini")), _T(""))
        << "the monitor saved the settings";

    // More than was executed: the server's 142 shows under "Allocate".
    Select(view, recordId);
    global.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* dialog = dynamic_cast<CNewAllocationDlg*>(d);
        if (dialog == nullptr)
            return IDCANCEL;
        EXPECT_TRUE(dialog->Create(CNewAllocationDlg::IDD, nullptr));
        // With the dialog's own total check off, 500 against 100 executed goes out and the server
        // has to refuse it.
        dialog->m_enforceTotal = false;
        dialog->AddAllocation(L"BUY", L"IBM", L"DEMO-A2", 500, 1, L"NSDQ", L"", qel::alloc::ScheduleRadio,
                              L"<Default>", 0, L"", L"", false);
        dialog->SendMessage(WM_COMMAND, IDOK);
        dialog->DestroyWindow();
        return IDOK;
    };
    // Old records are dropped so that the poll below sees only boxes of this request. The answer
    // is queued beforehand because the box comes up while the test is pumping.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendMessage(WM_COMMAND, AllocateCommand);
    CString refusal;
    ASSERT_TRUE(H.PumpUntil([&] {
        // Taking the records empties them, so the text is kept outside the predicate for the poll
        // that finds it.
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            if (box.caption == _T("Allocate"))
                refusal = box.text;
        return !refusal.IsEmpty();
    })) << H.LogText();
    EXPECT_NE(refusal.Find(L"500 IBM allocated"), -1) << CStringA(refusal).GetString();
    EXPECT_EQ(CachedQty("DEMO-A2", recordId), 40) << "a refusal moves nothing";
}

} // namespace
