// The trade monitor against the protocol peers: opened from "&Windows"
// after the demo login, an order sent through the submit routine listed,
// filled and alerted.
#include "../../core/app/session/PeerLogin.h"
#include "MonitorFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"
#include "FrontEnd/Manager/trading/monitor/TmOrderChangeDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmQuickFillDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmQuickChangeDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmStagecoachDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmDateDlgs.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "peers/PeerMarket.h"
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <functional>
#include "FrontEnd/Messages/TradeMaintMsgs.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Manager/trading/monitor/TradeMonitorIds.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Sound.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// H.Frame gets this id through SendMessage, which returns once the command has been handled, so
// the tests can read the new frame from the tail of global.Frames straight after.
constexpr UINT TradingMonitorCommand = 32774;

// The fixture adds the monitor to the peer login of its base class and holds the steps the tests
// share: logging in and opening the window, placing an order that stays open, and reading back
// what the list shows. Whatever depends on an answer of the peers is awaited in H.PumpUntil, which
// takes a condition and reports whether it came true.
class MonitorEndToEnd : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        // InstallMonitor is handed *H.Global, so the set-up of the base class has to come first.
        CPeerLoginTest::SetUp();
        monitor_test::InstallMonitor(m_app, *H.Global);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the monitor is taken out while H.Global can still be dereferenced,
        // and the login harness goes after it.
        monitor_test::RemoveMonitor(m_app, *H.Global);
        CPeerLoginTest::TearDown();
    }
    // Reads the ids from the list control itself, item by item, and not from the view's maps, so
    // the result is what the current tab shows. The item data is a pointer whose type depends on
    // the tab; casting it without asking IsOrderTab first would read one row type as the other.
    static std::vector<int> Listed(CSingleMonitorView& view)
    {
        std::vector<int> ids;
        CListCtrl& list = view.List();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const DWORD_PTR data = list.GetItemData(i);
            if (view.IsOrderTab()) {
                const auto* row = reinterpret_cast<const CTmOrderRow*>(data);
                // A row without a record still adds an entry, -1, so that a position in the result
                // is also the item number in the list.
                ids.push_back(row->Record != nullptr ? row->Record->RecordId : -1);
            } else {
                const auto* row = reinterpret_cast<const CTmTradeRow*>(data);
                // An execution is reported under the id of its order, not its own. The same id can
                // therefore be looked up on the order tabs and on Executions.
                ids.push_back(row->Record != nullptr ? row->Record->OrderRecordId : -1);
            }
        }
        return ids;
    }
    // Searches the current tab alone, so the ShowTab call before it decides what the answer means.
    static bool Lists(CSingleMonitorView& view, int recordId)
    {
        const std::vector<int> ids = Listed(view);
        return std::find(ids.begin(), ids.end(), recordId) != ids.end();
    }

    // The demo login, the order send, the day's lists, then the monitor
    // opened from "&Windows"; null when one of them failed.
    CSingleMonitorFrame* OpenAfterLogin()
    {
        // Failures are added with ADD_FAILURE and a null return, because the ASSERT macros return
        // void and cannot be used in a function that returns a pointer. The caller has to assert
        // that the frame is not null.
        if (!LogIn()) {
            ADD_FAILURE() << H.LogText();
            return nullptr;
        }
        CGlobal& global = *H.Global;
        InstallOrderSend(global);
        // The account and both lists have to be there before the window opens; a test that took
        // its first counts earlier could see rows of the login still coming in.
        if (!H.PumpUntil([&] {
                return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('X')
                       && global.Cache.IsTradeListDone('X');
            })) {
            ADD_FAILURE() << H.LogText();
            return nullptr;
        }
        H.Frame->SendMessage(WM_COMMAND, TradingMonitorCommand);
        // The newest frame is at the tail. If the command opened a frame of another type, the cast
        // gives null and the caller's assertion stops the test.
        return dynamic_cast<CSingleMonitorFrame*>(global.Frames.GetTail());
    }
    // A limit order far below the market, which stays open; Yes to the
    // price warnings, no quote having been asked for.
    bool SendOpenOrder(CSingleMonitorFrame* frame, double price)
    {
        COrderMsg order;
        // The common test order is filled in first and then turned into a limit order; the other
        // way round, FillTestOrder could overwrite the price type and limit.
        FillTestOrder(order, "DEMO-A1");
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = price;
        // The boxes come up inside CheckOrderBeforeSend, so their answers have to be waiting
        // before the call.
        for (int box = 0; box < 3; ++box)
            qel::gui::QueueMessageBoxAnswer(IDYES);
        // The submit routine returns a string, and an empty one is taken as "not sent".
        const bool sent = !H.Global->Services.CheckOrderBeforeSend(&order, frame, nullptr, true).IsEmpty();
        // Answers that no box used are dropped; a leftover Yes would otherwise answer the next box
        // of the test.
        qel::gui::ClearMessageBoxAnswers();
        return sent;
    }

    // The open limit order SendOpenOrder placed, once its row is there.
    CTmOrderRow* SendAndFindOpenOrder(CSingleMonitorFrame* frame)
    {
        // The price of 1 is also how the row is recognised below, where the limit has to be under
        // 2.
        if (!SendOpenOrder(frame, 1))
            return nullptr;
        CSingleMonitorView& view = *frame->View();
        CTmOrderRow* open = nullptr;
        // The result of PumpUntil is not needed: if the time runs out, open is still null, and
        // that is the failure value returned.
        H.PumpUntil([&] {
            // A row counts once its record has a positive id and quantity left to fill. The loop
            // does not stop at a match, so with several such orders the last one in the map's
            // order is returned. The pointer belongs to the map's entry, which is why the tests
            // note the record id and look the row up again after a change.
            for (auto& [key, row] : view.TodayOrders)
                if (row->Record != nullptr && row->Record->RecordId > 0 && row->Record->LvsQty > 0
                    && row->Record->PriceType == PriceTypes::Lmt && row->Record->LmtPrice < 2)
                    open = row.get();
            return open != nullptr;
        });
        return open;
    }

    // A member of the fixture, so that the same application object is there for both
    // InstallMonitor and RemoveMonitor.
    CWinApp m_app{_T("MonitorEndToEnd")};
};

// Goes through the login steps itself instead of calling OpenAfterLogin, since the number of
// frames has to be taken between the arrival of the lists and the command. The order then is
// followed by its record id from All Orders to Executions.
TEST_F(MonitorEndToEnd, AnOrderSentIsListedFilledAndAlerted)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('X')
               && global.Cache.IsTradeListDone('X');
    })) << H.LogText();

    const int before = static_cast<int>(global.Frames.GetCount());
    H.Frame->SendMessage(WM_COMMAND, TradingMonitorCommand);
    // Exactly one more frame, so that the tail read next is the one this command opened and not an
    // older one.
    ASSERT_EQ(static_cast<int>(global.Frames.GetCount()), before + 1);
    auto* frame = dynamic_cast<CSingleMonitorFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr) << "the monitor, not a stand-in";
    CSingleMonitorView& view = *frame->View();
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_NE(caption.Find(global.CmdLine.m_strPid), -1) << CStringA(caption).GetString();
    // An ASSERT and not an EXPECT, because the loop and the checks of tabs[3] and tabs[4] rely on
    // five entries.
    ASSERT_EQ(frame->TabBar.Tabs.GetItemCount(), 5);
    std::vector<std::string> tabs;
    for (int i = 0; i < 5; ++i) {
        wchar_t text[80] = {};
        TCITEM item{};
        // GetItem copies the label into the buffer given here and cchTextMax bounds the copy. The
        // buffer is declared inside the loop, so it starts zeroed for each tab.
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 80;
        frame->TabBar.Tabs.GetItem(i, &item);
        tabs.push_back(qel::WideToUtf8(text));
    }
    EXPECT_EQ(tabs[0], "All Orders");
    EXPECT_EQ(tabs[1], "Open Orders");
    EXPECT_EQ(tabs[2], "Executions");
    // The last two labels begin with a date that changes from day to day, so only their fixed
    // ending is compared. The prior date test further down checks the whole label of tab 4.
    EXPECT_NE(tabs[3].find(" Executions"), std::string::npos);
    EXPECT_NE(tabs[4].find(" Orders"), std::string::npos);
    EXPECT_NE(frame->StatusBar.GetPaneText(1).Find(_T(" Orders")), -1);
    EXPECT_NE(frame->StatusBar.GetPaneText(2).Find(_T(" Open Orders")), -1);

    // The sound is a file that exists; what it holds is not read here.
    const std::string wav = H.Folder + "/fill.wav";
    std::fclose(std::fopen(wav.c_str(), "wb"));
    view.Settings.TradeSound = true;
    view.Settings.TradeWav = CString(wav.c_str());
    // With no partial sound set, the file name checked after the fill can have come only from
    // TradeWav.
    view.Settings.PartialTradeWav.Empty();
    COrderMsg order;
    FillTestOrder(order, "DEMO-A1");
    const CString sent = global.Services.CheckOrderBeforeSend(&order, frame, nullptr, true);
    ASSERT_FALSE(sent.IsEmpty()) << H.LogText();
    // The market order fills at once: its row on All Orders, done.
    int recordId = 0;
    // Zero leaves alone would not show that anything was executed, so the executed quantity of 100
    // is required as well.
    ASSERT_TRUE(H.PumpUntil([&] {
        for (auto& [key, row] : view.TodayOrders)
            if (row->Record != nullptr && row->Record->RecordId > 0 && row->Record->Sym == "IBM"
                && row->Record->LvsQty == 0 && row->Record->CumExecQty == 100) {
                // The id is carried out of the lambda because it is what the later tabs are
                // searched for.
                recordId = row->Record->RecordId;
                return true;
            }
        return false;
    })) << H.LogText();
    EXPECT_TRUE(Lists(view, recordId));
    const std::vector<int> listed = Listed(view);
    // Listed keeps one entry per item, so the distance from its beginning is the item number
    // GetItemText needs.
    const int item = static_cast<int>(std::find(listed.begin(), listed.end(), recordId) - listed.begin());
    // 8 is the id of a column, not its place. GetColumnIndex turns it into the present position in
    // the list.
    EXPECT_EQ(view.List().GetItemText(item, view.GetColumnIndex(8)), CString(_T("IBM"))) << "the cells come by callback";
    EXPECT_EQ(qel::gui::LastSound().file, CString(wav.c_str())) << "a fill that completes plays TradeWav";

    // The numbers given to ShowTab are the positions of the labels read above: 1 is Open Orders
    // and 2 is Executions.
    view.ShowTab(1);
    EXPECT_FALSE(Lists(view, recordId)) << "it left Open Orders";
    view.ShowTab(2);
    // This can be found by the order's id because Listed reports OrderRecordId for execution rows.
    EXPECT_TRUE(Lists(view, recordId)) << "its fill is listed under Executions";

    view.ShowTab(0);
    frame->MoveWindow(10, 10, 760, 320);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // Showing the window only queues its painting; the pending messages have to run before the
    // picture is taken.
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Cuts the path after its last slash, so the picture lands beside the test program:
    // "/a/bin/tests" has it at position 6, and the first 7 characters are "/a/bin/". Without a
    // slash rfind gives npos, npos + 1 wraps to 0, and the folder is empty.
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "monitor.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

} // namespace

namespace {

// Two open orders are grouped and ungrouped through the view's own handlers. The ids are checked
// in the rows' records, where the update has to arrive from the peers, and then as cell text.
TEST_F(MonitorEndToEnd, CreateGroupReachesThePeersAndRemoveGroupEmptiesTheOcoIds)
{
    auto* frame = OpenAfterLogin();
    ASSERT_NE(frame, nullptr);
    CGlobal& global = *H.Global;
    CSingleMonitorView& view = *frame->View();
    // The limits are 1 and 2, both under the bound of 3 that the search below uses.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(SendOpenOrder(frame, 1 + i)) << H.LogText();
    std::vector<CTmOrderRow*> open;
    ASSERT_TRUE(H.PumpUntil([&] {
        // The condition runs many times while messages are pumped. Without emptying the vector
        // each time, one order seen twice would count as two.
        open.clear();
        for (auto& [key, row] : view.TodayOrders)
            if (row->Record != nullptr && row->Record->RecordId > 0 && row->Record->LvsQty > 0
                && row->Record->PriceType == PriceTypes::Lmt && row->Record->LmtPrice < 3)
                open.push_back(row.get());
        return open.size() == 2;
    })) << H.LogText();
    // Selects the two rows by the row pointer kept as item data, so it does not matter where the
    // list has them. It runs again before OnRemoveGroup to set the selection afresh.
    const auto select = [&] {
        CListCtrl& list = view.List();
        // Item -1 means every item in a list control, so this drops any earlier selection before
        // the two rows are marked.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        for (int i = 0; i < list.GetItemCount(); ++i)
            for (const CTmOrderRow* row : open)
                if (list.GetItemData(i) == reinterpret_cast<DWORD_PTR>(row))
                    list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    };
    global.StationCfg.Features2 |= 0x80000;
    select();
    view.OnCreateGroup();
    // Equal ids are not enough: two ungrouped orders both have 0 and would pass at once, so the
    // shared id has to be above 0.
    ASSERT_TRUE(H.PumpUntil([&] {
        return open[0]->Record->OcoId > 0 && open[0]->Record->OcoId == open[1]->Record->OcoId;
    })) << H.LogText();
    const int ocoColumn = 220;
    // The text is asked for by column id straight from the row, which works whether or not the
    // list has that column in view.
    EXPECT_FALSE(OrderCellText(open[0], ocoColumn, view.CellContext()).IsEmpty()) << "the OCO ID cells fill";

    select();
    view.OnRemoveGroup();
    ASSERT_TRUE(H.PumpUntil([&] { return open[0]->Record->OcoId == 0 && open[1]->Record->OcoId == 0; }))
        << H.LogText();
    // An id of 0 is shown as an empty cell and not as "0".
    EXPECT_TRUE(OrderCellText(open[1], ocoColumn, view.CellContext()).IsEmpty());
}

} // namespace

namespace {

// Drives the cancel as a user would, with the right mouse button on the row and a choice from the
// menu, and then waits for the status the peers send back.
TEST_F(MonitorEndToEnd, CancelFromTheContextMenuTurnsTheOpenOrderCanceled)
{
    auto* frame = OpenAfterLogin();
    ASSERT_NE(frame, nullptr);
    // No message box answer is queued in this test, so the confirmation is switched off before the
    // menu is used.
    H.Global->Settings.CxlConfirm = false;
    frame->MoveWindow(10, 10, 760, 320);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    CSingleMonitorView& view = *frame->View();
    CTmOrderRow* open = SendAndFindOpenOrder(frame);
    ASSERT_NE(open, nullptr) << H.LogText();
    // Kept because the row is looked up by its key after the cancel, instead of trusting the old
    // pointer.
    const int recordId = open->Record->RecordId;
    CListCtrl& list = view.List();
    int item = -1;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemData(i) == reinterpret_cast<DWORD_PTR>(open))
            item = i;
    ASSERT_GE(item, 0);
    qel::gui::PumpPending();
    CRect cell;
    // The middle of the cell in column 1 becomes the click point. It is in the list's client
    // coordinates and is sent to the view unchanged.
    list.GetSubItemRect(item, 1, LVIR_LABEL, cell);
    const CPoint at = cell.CenterPoint();
    // The right button marks the row and opens the menu; "Ca&ncel" is chosen.
    qel::gui::TakePopupMenuRecords();
    // The menu runs inside the button messages, so the choice has to be queued before them.
    // Emptying the menu records just before makes the count of one below mean this menu alone.
    qel::gui::QueuePopupMenuAnswer(33384);
    view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].chosen, 33384u);
    // The update may come in several steps, so the row is found again on each pass and tested for
    // null before its status is read.
    ASSERT_TRUE(H.PumpUntil([&] {
        const auto it = view.TodayOrders.find(TmRecordKey(recordId));
        return it != view.TodayOrders.end() && it->second->Record != nullptr
               && it->second->Record->Status == 8; // Canceled
    })) << H.LogText();
    const auto it = view.TodayOrders.find(TmRecordKey(recordId));
    // The lambda is called on the spot and gives the row's item number, or -1 if the current tab
    // no longer lists it, which the next assertion catches.
    const int listed = [&] {
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemData(i) == reinterpret_cast<DWORD_PTR>(it->second.get()))
                return i;
        return -1;
    }();
    ASSERT_GE(listed, 0);
    const int status = view.GetColumnIndex(17);
    // A negative index would mean that the column is not in the list, and the text comparison
    // would then say nothing about the status.
    ASSERT_GE(status, 0);
    EXPECT_EQ(list.GetItemText(listed, status), CString(_T("Canceled"))) << "the row shows it";
}

// Changes the quantity in the dialog as a user would. The new value is awaited in the record,
// which the peers' answer has to update, and then read from the list cell.
TEST_F(MonitorEndToEnd, AChangeOfTheQuantityReachesThePeersAndTheRowShowsIt)
{
    auto* frame = OpenAfterLogin();
    ASSERT_NE(frame, nullptr);
    H.Global->StationCfg.Features4 |= 0x40000000; // the change right
    CSingleMonitorView& view = *frame->View();
    CTmOrderRow* open = SendAndFindOpenOrder(frame);
    ASSERT_NE(open, nullptr) << H.LogText();
    const int recordId = open->Record->RecordId;
    CListCtrl& list = view.List();
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemData(i) == reinterpret_cast<DWORD_PTR>(open)) {
            // Selection and selection mark are two separate states of a list control; setting the
            // selected state from code does not move the mark, so both are set.
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
            list.SetSelectionMark(i);
        }
    // The command blocks until its dialog is closed, so the hook has to be in place before it is
    // sent. RunModal runs the dialog and calls the inner lambda, which types the quantity and
    // presses Send.
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        return dlgtest::RunModal(*dialog, [dialog] {
            auto* change = dynamic_cast<CTmOrderChangeDlg*>(dialog);
            // In a lambda ASSERT leaves only the lambda, not the test.
            ASSERT_NE(change, nullptr);
            change->m_qty.SetWindowText(_T("400"));
            for (int box = 0; box < 3; ++box)
                qel::gui::QueueMessageBoxAnswer(IDYES);
            dlgtest::Click(*change, IDC_TMOC_SEND);
        });
    };
    frame->SendMessage(WM_COMMAND, 33380); // "&Change..."
    // Hook and leftover answers are removed, so that no later dialog or box is answered by this
    // step.
    H.Global->ModalDialogHook = nullptr;
    qel::gui::ClearMessageBoxAnswers();
    // Searches by record id on every pass, since nothing here promises that the row object is
    // still the one found before the change.
    ASSERT_TRUE(H.PumpUntil([&] {
        const CTmOrderRow* row = view.FindOrderRow(recordId);
        return row != nullptr && row->Record != nullptr && row->Record->Qty == 400;
    })) << H.LogText();
    const CTmOrderRow* row = view.FindOrderRow(recordId);
    int listed = -1;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemData(i) == reinterpret_cast<DWORD_PTR>(row))
            listed = i;
    ASSERT_GE(listed, 0);
    const int qty = view.GetColumnIndex(6);
    ASSERT_GE(qty, 0);
    EXPECT_EQ(list.GetItemText(listed, qty), CString(_T("400"))) << "the row shows it";
}

// The first half enters a fill through the dialog and checks both the row and the request on the
// wire. The second half sends a request the peers must refuse, past the dialog, and waits for the
// box that reports it.
TEST_F(MonitorEndToEnd, QuickFillEntersTheExecutionAndARejectedOneIsShown)
{
    auto* frame = OpenAfterLogin();
    ASSERT_NE(frame, nullptr);
    H.Global->StationCfg.Features |= 0x08; // the maintenance right
    CSingleMonitorView& view = *frame->View();
    CTmOrderRow* open = SendAndFindOpenOrder(frame);
    ASSERT_NE(open, nullptr) << H.LogText();
    const int recordId = open->Record->RecordId;
    // The open quantity before the fill; the row and the sent request are both measured against
    // it.
    const int leaves = open->Record->LvsQty;
    // Writes the state of every item, selected or not, so exactly the wanted row ends up selected,
    // and moves the selection mark there too.
    const auto mark = [&] {
        CListCtrl& list = view.List();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const bool it = list.GetItemData(i) == reinterpret_cast<DWORD_PTR>(view.FindOrderRow(recordId));
            list.SetItemState(i, it ? LVIS_SELECTED : 0, LVIS_SELECTED);
            if (it)
                list.SetSelectionMark(i);
        }
    };
    mark();
    // The program knows the server's clock only to the second from the login
    // reply, so a trader who fills the order in the second it was stamped
    // may find the program's server time a second behind the stamp: hold the
    // program's clock there. The fill the dialog proposes is still taken.
    const CStringA orderTime = open->Record->OrderTime;
    // The digits are cut out by position below, so the stamp has to have its full length of year,
    // month, day, hour, minute and second.
    ASSERT_EQ(orderTime.GetLength(), 14) << orderTime.GetString();
    // For a stamp of "20200106100000", digits(0, 4) gives 2020, digits(4, 2) gives 1 and digits(8,
    // 2) gives 10.
    const auto digits = [&](int at, int n) { return atoi(orderTime.Mid(at, n).GetString()); };
    const __time64_t stamp = CTime(digits(0, 4), digits(4, 2), digits(6, 2), digits(8, 2), digits(10, 2), digits(12, 2))
                                 .GetTime();
    // Works back from the wanted server time, one second before the stamp, to the clock value that
    // leads to it, by taking off the two corrections. With a stamp of 1000, a delta of 5 and no
    // zone offset the result is 994.
    const __time64_t behind = stamp - 1 - H.Global->ServerTimeDelta - H.Global->TimeZoneOffset;
    H.Global->NowFn = [behind] { return behind; };
    // Gives the clock back in a destructor, because a failing ASSERT returns from the middle of
    // the test and would skip a plain reset at its end.
    struct Release {
        CGlobal& g;
        ~Release() { g.NowFn = nullptr; }
    } release{*H.Global};
    // One pass through the dialog: set the hook, send the command, remove the hook. The quantity
    // is captured by value, while the price is the same for every call.
    const auto fill = [&](const wchar_t* qty) {
        H.Global->ModalDialogHook = [&, qty](CDialog* dialog) {
            return dlgtest::RunModal(*dialog, [dialog, qty] {
                auto* d = dynamic_cast<CTmQuickFillDlg*>(dialog);
                // A dialog of the wrong type is ended at once; left open, it would keep the modal
                // loop, and with it the test, from returning.
                if (d == nullptr) {
                    ADD_FAILURE() << "not the quick fill dialog";
                    dialog->EndDialog(IDCANCEL);
                    return;
                }
                d->m_qty.SetWindowText(qty);
                d->m_price.SetWindowText(_T("10.05"));
                // The box, if one comes, opens inside the click, so the answer is queued before it
                // and an unused one is dropped after it.
                qel::gui::QueueMessageBoxAnswer(IDOK);
                dlgtest::Click(*d, IDOK);
                qel::gui::ClearMessageBoxAnswers();
                // An accepted fill ends the dialog, so a dialog that still wants to go on after OK
                // has turned the input down.
                if (d->ContinueModal()) {
                    // Refused: say why rather than leave the dialog up.
                    std::string why;
                    for (const std::string& box : dlgtest::TakeBoxes())
                        why += box + " ";
                    ADD_FAILURE() << "the quick fill was refused: " << why;
                    d->EndDialog(IDCANCEL);
                }
            });
        };
        frame->SendMessage(WM_COMMAND, 33242); // "&Quick Fill..."
        H.Global->ModalDialogHook = nullptr;
    };
    fill(L"100");
    // The leaves have to fall by exactly the 100 filled, which shows that the execution was booked
    // on this order.
    ASSERT_TRUE(H.PumpUntil([&] {
        const CTmOrderRow* row = view.FindOrderRow(recordId);
        return row != nullptr && row->Record != nullptr && row->Record->LvsQty == leaves - 100;
    })) << H.LogText();
    view.ShowTab(2);
    EXPECT_TRUE(Lists(view, recordId)) << "the execution row";
    view.ShowTab(0);
    // The peers' records hold frames of both directions. Those marked Sent went out from the
    // server, so what is left are the requests the program made.
    std::vector<CPeerFrame> frames;
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(MsgTypes::TradeMaintRqstMsg))
            if (!f.Sent)
                frames.push_back(f);
    // One request over all connect servers together: the fill must not go out twice.
    ASSERT_EQ(frames.size(), 1u);
    const CPeerFrame& sent = frames[0];
    EXPECT_EQ(sent.Field("Action"), "A");
    // The request carries what remains after the fill, not what was open before it: with 500 open
    // it would say 400.
    EXPECT_EQ(sent.Field("LvsQty"), std::to_string(leaves - 100));
    EXPECT_EQ(sent.Field("Source"), "T");
    EXPECT_EQ(sent.Field("Flags"), "4096");
    const CString today = CTime(H.Global->Now()).Format(_T("%Y%m%d"));
    // The first eight characters are the date. The time of day that follows is not compared.
    EXPECT_EQ(CString(sent.Field("TradeTime").c_str()).Left(8), today);

    // The peers refuse a fill above the leaves; the box says so.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // Any dialog that opens during the refusal is canceled at once, so it cannot hold up the wait.
    H.Global->ModalDialogHook = [&](CDialog*) { return static_cast<INT_PTR>(IDCANCEL); };
    // Built by hand and given to SendMaintenance directly, so that the quantity reaches the peers
    // without passing through the quick fill dialog.
    CTradeMaintRqstMsg bad;
    bad.Action = 'A';
    bad.OrderRecordId = recordId;
    bad.Qty = 100000;
    bad.ExecPrice = 10;
    view.SendMaintenance(bad);
    H.Global->ModalDialogHook = nullptr;
    bool shown = false;
    // Taking the records also empties them, so each pass sees just the boxes since the last one.
    // The flag therefore adds up over the passes instead of being set anew.
    ASSERT_TRUE(H.PumpUntil([&] {
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            shown = shown || box.text == CString(_T("Trade maintenance request rejected."));
        return shown;
    })) << H.LogText();
    qel::gui::ClearMessageBoxAnswers();
}

} // namespace

namespace {

// Executions as the connect server pushes them, with the window's sound and
// report settings from its section: one dated neither today nor the prior
// execution date lists nowhere and still sounds and reports, a partial one
// plays PartialTradeWav, and one of a kind the instrument bar hides is
// silent.
TEST_F(MonitorEndToEnd, AnExecutionOfAnotherDaySoundsAndReportsWithoutARow)
{
    // The order send is not installed here, as this test places no order and works with pushed
    // executions alone.
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('X')
               && global.Cache.IsTradeListDone('X');
    })) << H.LogText();
    const std::string full = H.Folder + "/full.wav", part = H.Folder + "/part.wav";
    for (const std::string& file : {full, part})
        std::fclose(std::fopen(file.c_str(), "wb"));
    // The settings go to the ini file before the window is opened, since it takes them from its
    // section at that point.
    const struct {
        LPCTSTR key;
        CString value;
    } keys[] = {{_T("TradeSound"), _T("1")},
                {_T("TradePopup"), _T("1")},
                {_T("TradeWav"), CString(full.c_str())},
                {_T("PartialTradeWav"), CString(part.c_str())},
                {_T("StartupTab"), _T("2")}};
    for (const auto& key : keys)
        WritePrivateProfileString(_T("SingleMonitor-0"), key.key, key.value, global.LastStateIni);
    H.Frame->SendMessage(WM_COMMAND, TradingMonitorCommand);
    auto* frame = dynamic_cast<CSingleMonitorFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = *frame->View();
    // Tab 2 comes from the StartupTab written above, so this also shows that the section was read.
    ASSERT_EQ(view.CurrentTab, 2);
    // The login's own executions are already listed, so the later checks compare with this count
    // and not with zero.
    const std::size_t todays = view.TodayTrades.size();

    // Builds an execution, encodes it and pushes the bytes from every connect server. The
    // instrument decides the message type and symbol; the leaves decide whether the fill counts as
    // partial.
    const auto push = [&](int recordId, int leaves, char instrument) {
        CTradeUpdateMsg trade;
        trade.MsgType = instrument == 'F' ? MsgTypes::FuturesTradeUpdateMsg : MsgTypes::TradeUpdateMsg;
        trade.Instrument = instrument;
        trade.Object = "DEMO-A1";
        trade.Acct = "DEMO-A1";
        trade.Sym = instrument == 'F' ? "ESZ9" : "IBM";
        trade.Side = 'B';
        trade.Qty = 100;
        trade.LvsQty = leaves;
        trade.ExecPrice = 10;
        trade.RecordId = recordId;
        trade.TradeTime = "20200106100000";
        trade.Type = 'T';
        trade.SubType = 'N';
        trade.LogMsg.Format("BOT 100 AT 10 (%d)", recordId);
        CStringA wire;
        // Works in this lambda because it returns nothing; a failed encoding leaves it before
        // anything is pushed.
        ASSERT_TRUE(trade.QelEncode(wire));
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            Peers.ConnectServer(i)->PushFrame(std::string(wire.GetString(), static_cast<std::size_t>(wire.GetLength())));
    };
    // The reports stay open during the test, so the number only grows and each step compares with
    // the count taken just before it.
    const auto reports = [&] { return global.ExeReportDlgs.size(); };

    std::size_t before = reports();
    push(900001, 40, 'E');
    ASSERT_TRUE(H.PumpUntil([&] { return reports() == before + 1; })) << H.LogText();
    EXPECT_EQ(qel::gui::LastSound().file, CString(part.c_str())) << "leaves above 0: the partial fill's sound";
    // Both maps and the list are checked, because a row could be kept in a map without being
    // shown, or the other way round.
    EXPECT_EQ(view.TodayTrades.size(), todays) << "another day's execution is no row of today";
    EXPECT_TRUE(view.PriorTrades.empty());
    EXPECT_EQ(view.List().GetItemCount(), static_cast<int>(todays));

    before = reports();
    push(900002, 0, 'E');
    ASSERT_TRUE(H.PumpUntil([&] { return reports() == before + 1; })) << H.LogText();
    EXPECT_EQ(qel::gui::LastSound().file, CString(full.c_str())) << "the order done: the fill's sound";

    // Equities unchecked on the instrument bar: their execution is silent;
    // the futures one pushed after it still reports.
    CButton* equity = static_cast<CButton*>(frame->InstBar.GetDlgItem(2323));
    ASSERT_NE(equity, nullptr);
    // BM_CLICK makes the button act as if it were clicked, with the notification to its parent, so
    // the bar's own handler has to switch Equity to 0.
    equity->SendMessage(BM_CLICK);
    ASSERT_EQ(frame->InstBar.Equity, 0);
    before = reports();
    push(900003, 40, 'E');
    // The futures execution serves as a marker: it is pushed after the equity one, so its report
    // gives the wait an end that silence alone could not.
    push(900004, 0, 'F');
    // Waits for more than before rather than for exactly one more, then pumps what is pending, so
    // that an unwanted second report has its chance to appear and fail the exact count.
    ASSERT_TRUE(H.PumpUntil([&] { return reports() > before; })) << H.LogText();
    qel::gui::PumpPending();
    EXPECT_EQ(reports(), before + 1) << "the hidden kind's execution opened no report";
    EXPECT_EQ(qel::gui::LastSound().file, CString(full.c_str()));
}

// The connect server's login switch 0x02 puts the program in echo mode,
// which trades no forex: the monitor's instrument bar hides its "Forex" box
// and the hidden switch keeps its value. Without the switch the box shows.
TEST_F(MonitorEndToEnd, TheEchoModeOfTheLoginHidesTheForexBox)
{
    // Reads the box's own style bit. IsWindowVisible would also ask whether all its parents are
    // visible, and this test never shows the frame itself.
    const auto boxShown = [](CSingleMonitorFrame& frame, int id) {
        CWnd* box = frame.InstBar.GetDlgItem(id);
        return box != nullptr && (box->GetStyle() & WS_VISIBLE) != 0;
    };
    // The station is changed before OpenAfterLogin, as the flags reach the program with the login.
    CPeerStation station = Peers.Station();
    station.SessionFlags = 0x02;
    Peers.SetStation(station);
    CSingleMonitorFrame* frame = OpenAfterLogin();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(H.Global->EchoFlag);
    EXPECT_FALSE(boxShown(*frame, IDC_TM_FOREX));
    EXPECT_TRUE(boxShown(*frame, IDC_TM_EQUITY));
    EXPECT_EQ(frame->InstBar.Forex, 1) << "the hidden switch keeps its value";
    // Hiding the box must not filter anything: orders of this kind are still let through.
    EXPECT_TRUE(frame->InstBar.IsShown('X'));
}

TEST_F(MonitorEndToEnd, WithoutTheEchoSwitchTheForexBoxShows)
{
    CSingleMonitorFrame* frame = OpenAfterLogin();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(H.Global->EchoFlag);
    CWnd* forex = frame->InstBar.GetDlgItem(IDC_TM_FOREX);
    // A missing box would also not be visible, so its existence is checked apart from its style.
    ASSERT_NE(forex, nullptr);
    EXPECT_NE(forex->GetStyle() & WS_VISIBLE, 0u);
}

// Pushes from the connect server have to act on the open monitor without any input in the window:
// first a reason on an order, then two general codes.
TEST_F(MonitorEndToEnd, TheServersIndicationOfInterestAndWindowEventsReachTheMonitor)
{
    auto* frame = OpenAfterLogin();
    ASSERT_NE(frame, nullptr);
    H.Global->StationCfg.Features4 |= 0x40000000; // the change right
    CSingleMonitorView& view = *frame->View();
    CTmOrderRow* open = SendAndFindOpenOrder(frame);
    ASSERT_NE(open, nullptr) << H.LogText();
    const int recordId = open->Record->RecordId;

    // Reason 35 on the open order: the dialog runs, Accept sends it as firm.
    int ioi = 0;
    // The dialog is never run: the hook counts it by type and returns OK at once. The Yes answers
    // are queued here because the boxes follow when the order is sent.
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        ioi += dynamic_cast<CTmStagecoachDlg*>(dialog) != nullptr ? 1 : 0;
        for (int box = 0; box < 3; ++box)
            qel::gui::QueueMessageBoxAnswer(IDYES);
        return static_cast<INT_PTR>(IDOK);
    };
    // The open order placed above is already among the received ones, so the wait asks for more
    // than this number.
    const std::size_t before = Peers.ReceivedOrders().size();
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->PushOrderId(recordId, {35});
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > before; })) << H.LogText();
    H.Global->ModalDialogHook = nullptr;
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(ioi, 1);
    const CPeerFrame firm = Peers.ReceivedOrders(1).front();
    // rfind with start 0 can match only at the very beginning, so the result 0 means that the text
    // starts with this prefix.
    EXPECT_EQ(firm.Field("Tracking").rfind("Replace(TradingMon-IOI)", 0), 0u) << firm.Field("Tracking");
    EXPECT_EQ(firm.Field("ExecBroker"), "F");
    // The same record id shows that the firm order replaces the open one and is not a new order
    // beside it.
    EXPECT_EQ(firm.Field("RecordId"), std::to_string(recordId));

    // Code 13: the open orders tab; code 10: the change dialog on the
    // latest open order.
    view.ShowTab(0);
    // Both the view and the tab bar start on tab 0, so that reaching tab 1 can only be the work of
    // the push.
    frame->SelectTab(0);
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->PushGeneral(13);
    EXPECT_TRUE(H.PumpUntil([&] { return view.CurrentTab == 1; })) << H.LogText();
    int changes = 0;
    // Counts the change dialog and cancels it, so the order itself stays as it is.
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        changes += dynamic_cast<CTmOrderChangeDlg*>(dialog) != nullptr ? 1 : 0;
        return static_cast<INT_PTR>(IDCANCEL);
    };
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->PushGeneral(10);
    // More than one is accepted here, as the code is pushed from every connect server.
    EXPECT_TRUE(H.PumpUntil([&] { return changes > 0; })) << H.LogText();
    H.Global->ModalDialogHook = nullptr;
}

} // namespace

namespace {

// The context menu on the screen with the price bar above it, grabbed from
// inside the menu's loop, then closed.
CSingleMonitorFrame* g_menuFrame = nullptr;
// The click point in screen coordinates. It and the values around it are globals because a timer
// callback is a plain function and cannot capture the test's variables.
POINT g_menuAt{0, 0};
bool g_menuGrabbed = false;
// -1 means that the bar was never compared; 0 means that the screen and the bar's own drawing
// agree.
int g_barDiffers = -1;
// Called by a timer while the menu's own message loop is running, the one moment when menu and bar
// are on the screen together. The bar has to exist and be visible before anything is measured;
// otherwise the start values stay and the test fails on them.
void GrabContextMenu(HWND, UINT, UINT_PTR, DWORD)
{
    CTmActionDlg* bar = g_menuFrame != nullptr ? g_menuFrame->ActionBar.get() : nullptr;
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->IsWindowVisible()) {
        g_barDiffers = qel::gui::WaitUntilScreenShows(bar->GetSafeHwnd());
        CRect barRect;
        bar->GetWindowRect(&barRect);
        // The area covers the bar with a margin of 4 and at least 240 to the right of the click
        // and 420 below it, for the menu. With the bar ending at 500 and a click at 300, the right
        // edge is max(500, 540) + 4 = 544.
        const RECT area{barRect.left - 4, barRect.top - 4, std::max<LONG>(barRect.right, g_menuAt.x + 240) + 4,
                        g_menuAt.y + 420};
        const qel::gui::CWindowImage image = qel::gui::GrabScreen(area);
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        folder = folder.substr(0, folder.rfind('/') + 1);
        g_menuGrabbed = !image.IsNull() && image.SavePng(qel::Utf8ToWide((folder + "monitor-menu.png").c_str()));
    }
    // Outside the condition on purpose: without it the menu would stay open when there is no bar,
    // and the message that opened it would not return.
    EndMenu();
}

TEST_F(MonitorEndToEnd, TheContextMenuOfAnOpenOrderShowsThePriceBarAboveIt)
{
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "the menu is grabbed from a real display (the Xvfb run)";
    auto* frame = OpenAfterLogin();
    ASSERT_NE(frame, nullptr);
    H.Global->StationCfg.Features4 |= 0x40000000; // the change right: the price buttons
    // The window is placed 300 down the screen, which leaves room for the bar above the row.
    frame->MoveWindow(10, 300, 760, 320);
    frame->ShowWindow(SW_SHOW);
    CSingleMonitorView& view = *frame->View();
    CTmOrderRow* open = SendAndFindOpenOrder(frame);
    ASSERT_NE(open, nullptr) << H.LogText();
    CListCtrl& list = view.List();
    int item = -1;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemData(i) == reinterpret_cast<DWORD_PTR>(open))
            item = i;
    ASSERT_GE(item, 0);
    qel::gui::PumpPending();
    CRect cell;
    list.GetSubItemRect(item, 1, LVIR_LABEL, cell);
    CPoint at = cell.CenterPoint();
    CPoint screen = at;
    // The button message needs client coordinates, while the cursor, the grabbed area and the
    // bar's rectangle need screen coordinates, so both points are kept.
    view.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    g_menuFrame = frame;
    g_menuAt = screen;
    g_menuGrabbed = false;
    g_barDiffers = -1;
    ::SetTimer(frame->GetSafeHwnd(), 78, 500, GrabContextMenu);
    // Does not return until the menu has closed, so the timer that closes it has to be running
    // already, and the results can be read straight after.
    view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    ::KillTimer(frame->GetSafeHwnd(), 78);
    g_menuFrame = nullptr;
    EXPECT_TRUE(g_menuGrabbed) << "the bar was up while the menu ran";
    EXPECT_EQ(g_barDiffers, 0) << "the screen shows the bar as it draws itself";
    ASSERT_NE(frame->ActionBar, nullptr);
    CRect barRect;
    frame->ActionBar->GetWindowRect(&barRect);
    // Screen coordinates grow downwards, so a bottom edge at or above the click point has the
    // smaller or equal value.
    EXPECT_LE(barRect.bottom, screen.y) << "above the click point";
}

} // namespace

namespace {


// Adds what the tests of earlier days share. Choose picks the day and starts the loading,
// LoadUntil keeps it going, and Asked tells which pages the peers were asked for.
class MonitorPriorDates : public MonitorEndToEnd {
protected:
    // The Prior Date dialog answered with `day` ("YYYYMMDD"); with a tab,
    // the tab shown (which asks for the date).
    void Choose(CSingleMonitorView& view, const std::string& day, int tab = -1)
    {
        // The dialog is not run: its date is filled in and OK returned, as if the user had chosen
        // the day.
        H.Global->ModalDialogHook = [day](CDialog* dialog) {
            auto* prior = dynamic_cast<CTmPriorDateDlg*>(dialog);
            EXPECT_NE(prior, nullptr);
            // An ASSERT cannot be used in a lambda that returns a value, so a wrong dialog is
            // noted by the EXPECT and answered with Cancel.
            if (prior == nullptr)
                return static_cast<INT_PTR>(IDCANCEL);
            prior->Date = CTime(DateStringToTime(day.c_str()));
            return static_cast<INT_PTR>(IDOK);
        };
        // Emptied before the choice is made, so that Asked reports the requests of this day and
        // none of an earlier one.
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            Peers.ConnectServer(i)->ClearRecords();
        // Without a tab the command changes the date on the tab already shown. With one, the
        // pending messages are pumped while the hook is still set, so a dialog opened by a posted
        // message is answered too.
        if (tab >= 0) {
            view.ShowTab(tab);
            qel::gui::PumpPending();
        } else {
            view.SendMessage(WM_COMMAND, 33243);
        }
        H.Global->ModalDialogHook = nullptr;
    }
    // The list requests the connect servers took since the last Choose, as
    // "instrument:record id".
    std::vector<std::string> Asked(int type)
    {
        // A request without a record id asks for the first page and is written with 0, so "E:250"
        // reads as the page of E that follows record 250.
        std::vector<std::string> asked;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(type))
                asked.push_back(f.Field("Instrument") + ":" + (f.Has("RecordId") ? f.Field("RecordId") : "0"));
        return asked;
    }
    // Each second's tick of the main timer.
    bool LoadUntil(CSingleMonitorFrame& frame, const std::function<bool()>& done)
    {
        // Calls the tick on every pass instead of waiting for the real timer, so the loading moves
        // on as fast as the answers come. The condition is tested after the tick, when its effect
        // can be seen.
        return H.PumpUntil([&] {
            frame.OnTick1s();
            return done();
        });
    }
};

TEST_F(MonitorPriorDates, PagesOfAnEarlierDayComeInstrumentAfterInstrument)
{
    auto* frame = OpenAfterLogin();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = *frame->View();
    const std::string prior(CStringA(H.Global->PriorTradingDate).GetString());
    ASSERT_EQ(prior.size(), 8u);
    const std::string before = CPeerMarket::BusinessDayBefore(prior);
    // Counted before the load, to show afterwards that the prior day's pages did not end up among
    // today's orders.
    const int todayOrders = static_cast<int>(H.Global->Cache.GetOrderMap('E')->GetCount());

    Choose(view, prior, 4);
    ASSERT_TRUE(LoadUntil(*frame, [&] { return frame->PriorOrdersComplete; })) << H.LogText();
    // 250 equities: a full page, then the rest of them at its last record.
    EXPECT_EQ(Asked(MsgTypes::OrderListRqstMsg),
              (std::vector<std::string>{"E:0", "E:250", "F:0", "O:0", "X:0"}));
    // The 250 equities and 6 orders of the other three instruments. The full first page is what
    // causes the second request for E, even though nothing is left to fetch.
    EXPECT_EQ(view.PriorOrders.size(), 256u);
    EXPECT_EQ(static_cast<int>(H.Global->Cache.GetOrderMap('E')->GetCount()), todayOrders)
        << "the pages addressed to the frame leave today's cache alone";
    TCITEM item{};
    TCHAR text[64] = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    frame->TabBar.Tabs.GetItem(4, &item);
    EXPECT_EQ(CString(text), ToDateDisplayGui(CString(prior.c_str())) + _T(" Orders"));
    frame->MoveWindow(10, 10, 900, 360);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "monitor-prior-date.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
    }

    // 249 equities: the next instrument at once.
    Choose(view, before);
    ASSERT_TRUE(LoadUntil(*frame, [&] { return frame->PriorOrdersComplete; })) << H.LogText();
    EXPECT_EQ(Asked(MsgTypes::OrderListRqstMsg), (std::vector<std::string>{"E:0", "F:0", "O:0", "X:0"}));
    // 249 equities and the same 6 others. A page that is not full ends its instrument, so no
    // second request for E appears above.
    EXPECT_EQ(view.PriorOrders.size(), 255u);

    // A day the market did not trade: empty pages.
    Choose(view, "20200106");
    ASSERT_TRUE(LoadUntil(*frame, [&] { return frame->PriorOrdersComplete; })) << H.LogText();
    // The rows of the day chosen before must be gone as well, not just joined by nothing new.
    EXPECT_TRUE(view.PriorOrders.empty());

    // The executions of the prior day on tab 3.
    Choose(view, prior, 3);
    ASSERT_TRUE(LoadUntil(*frame, [&] { return frame->PriorTradesComplete; })) << H.LogText();
    // Executions are paged by the same rule as orders, so the full page of E is followed by a
    // second request here too.
    EXPECT_EQ(Asked(MsgTypes::TradeListRqstMsg),
              (std::vector<std::string>{"E:0", "E:250", "F:0", "O:0", "X:0"}));
    EXPECT_EQ(view.PriorTrades.size(), 256u);
}

TEST_F(MonitorPriorDates, TodayIsAnsweredFromTheCacheAndASecondDateGivesUpTheFirst)
{
    auto* frame = OpenAfterLogin();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = *frame->View();
    const std::string today(CStringA(CTime(H.Global->Now()).Format(_T("%Y%m%d"))).GetString());
    std::size_t cached = 0;
    // Each kind has its own map in the cache, so the expected number of rows is the sum over the
    // four.
    for (char kind : {'E', 'F', 'O', 'X'})
        cached += static_cast<std::size_t>(H.Global->Cache.m_mapTrades[qel::cache::TradeMapIndex(kind)].GetCount());

    Choose(view, today, 3);
    ASSERT_TRUE(LoadUntil(*frame, [&] { return frame->PriorTradesComplete; })) << H.LogText();
    EXPECT_TRUE(Asked(MsgTypes::TradeListRqstMsg).empty()) << "nothing asked of the server";
    EXPECT_EQ(view.PriorTrades.size(), cached);

    // A second date while the first still loads: only the second's rows.
    const std::string prior(CStringA(H.Global->PriorTradingDate).GetString());
    const std::string before = CPeerMarket::BusinessDayBefore(prior);
    // Slower answers keep the first date loading while the second is chosen; with quick ones the
    // first could be complete before it is given up.
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->SetReplyDelayMs(150);
    Choose(view, prior, 4);
    // The first date's request in the peers' records before they are
    // cleared for the second (the peers' thread may take its time).
    ASSERT_TRUE(Peers.WaitFor([&] { return Asked(MsgTypes::OrderListRqstMsg).size() == 1; }, 30000));
    Choose(view, before);
    ASSERT_TRUE(LoadUntil(*frame, [&] { return frame->PriorOrdersComplete; })) << H.LogText();
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->SetReplyDelayMs(0);
    EXPECT_EQ(view.PriorOrders.size(), 255u);
    // The count alone could hide a mix of both days, so the date at the front of every order time
    // is checked.
    for (const auto& [key, row] : view.PriorOrders)
        ASSERT_EQ(std::string(CStringA(row->Record->OrderTime).Left(8).GetString()), before);
    EXPECT_EQ(Asked(MsgTypes::OrderListRqstMsg), (std::vector<std::string>{"E:0", "F:0", "O:0", "X:0"}))
        << "the second date's list alone";
}


// The first run checks the file byte by byte. The second breaks the connection on the way and has
// to leave that file as it was.
TEST_F(MonitorPriorDates, ExecutionsByDateRangeGoToTheFileAndADroppedLinkEndsTheExport)
{
    auto* frame = OpenAfterLogin();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = *frame->View();
    const std::string prior(CStringA(H.Global->PriorTradingDate).GetString());
    const std::string before = CPeerMarket::BusinessDayBefore(prior);
    // The process id in the name keeps test programs that run side by side from writing the same
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qel-monitor-export-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(file);
    // The file is fixed in the settings, since the hook below accepts the date range dialog and
    // nothing else.
    view.Settings.SameExpFile = true;
    view.Settings.ExportFile = CString(file.string().c_str());
    view.ShowTab(2);
    // Starts an export and returns while it is still running. The answer for the final box
    // therefore stays queued after the return, while the hook, which refers to the arguments, is
    // removed before it.
    const auto run = [&](const std::string& first, const std::string& last) {
        H.Global->ModalDialogHook = [&](CDialog* dialog) {
            auto* range = dynamic_cast<CTmDateRangeDlg*>(dialog);
            EXPECT_NE(range, nullptr);
            if (range == nullptr)
                return static_cast<INT_PTR>(IDCANCEL);
            range->First = CTime(DateStringToTime(first.c_str()));
            range->Last = CTime(DateStringToTime(last.c_str()));
            return static_cast<INT_PTR>(IDOK);
        };
        qel::gui::TakeMessageBoxRecords();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::QueueMessageBoxAnswer(IDOK); // the outcome's box
        view.SendMessage(WM_COMMAND, 42012);
        H.Global->ModalDialogHook = nullptr;
    };

    run(before, prior);
    EXPECT_TRUE(frame->ExportRunning);
    EXPECT_FALSE(H.Frame->IsWindowEnabled()) << "every window disabled while it runs";
    {
        // The progress window holds one line of text and is 200 wide.
        ASSERT_NE(view.m_exportProgress, nullptr);
        // A progress window with default settings, created just for its height to be compared and
        // destroyed before the load goes on.
        CProgressWnd plain(nullptr, _T("Plain"));
        CRect shown, standard;
        view.m_exportProgress->GetClientRect(&shown);
        plain.GetClientRect(&standard);
        plain.DestroyWindow();
        EXPECT_EQ(shown.Width(), 220);
        EXPECT_LT(shown.Height(), standard.Height()) << "one line, not the four of a plain one";
    }
    ASSERT_TRUE(LoadUntil(*frame, [&] { return !frame->ExportRunning; })) << H.LogText();
    EXPECT_TRUE(H.Frame->IsWindowEnabled());
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(_T("Data exported successfully.")));
    // Opened as binary, so that the byte order mark and the line ends are compared exactly as
    // written.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 2u);
    // The mark at the start of little-endian UTF-16 text, in which every line end is the four
    // bytes compared below.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
    // Counts one line end for each execution. The expected 511 is 256 + 255, which leaves no room
    // for a heading line.
    std::size_t lines = 0;
    // Starts behind the mark and moves two bytes at a time, so a match can only begin on a
    // character. The bound i + 3 keeps the four compared bytes inside the file.
    for (std::size_t i = 2; i + 3 < bytes.size(); i += 2)
        if (bytes.compare(i, 4, std::string("\r\0\n\0", 4)) == 0)
            ++lines;
    // The two days (the weekend between skipped): 256 and 255 executions.
    EXPECT_EQ(lines, 511u);
    // The text ends with a line end, so the number of line ends is also the number of lines. The
    // length of 4 is given because the bytes contain zeros, at which a plain literal would stop.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4));

    // The link drops in the middle: the export ends, the old file stays.
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->SetReplyDelayMs(300);
    run(before, prior);
    // The delay set above has to keep the export busy at this point; had it finished already,
    // dropping the link would test nothing.
    ASSERT_TRUE(frame->ExportRunning);
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->DropConnections();
    // The frame has to notice the lost link by itself and end the export, or the windows would
    // stay disabled.
    ASSERT_TRUE(LoadUntil(*frame, [&] { return !frame->ExportRunning; })) << H.LogText();
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->SetReplyDelayMs(0);
    EXPECT_TRUE(H.Frame->IsWindowEnabled());
    boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(_T("The export failed: the file was not written.")));
    EXPECT_EQ(std::filesystem::file_size(file), bytes.size()) << "the complete export of before is kept";
    std::filesystem::remove(file);
}

} // namespace
