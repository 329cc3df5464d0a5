// The monitor frame's Enter key, the messenger pane, the system menu's
// items and menu bar, the quote follow-up, the header's tooltip, and what
// removing a row does to an open spread.
#include "MonitorFixture.h"

#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/trading/monitor/TradeMonitorIds.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/Menu.h"

namespace {

using namespace monitor_test;

class MonitorFrameCommands : public MonitorWindow {};

// The commands that reach the view's window, by id.
std::vector<UINT> g_viewCommands;
WNDPROC g_viewProc = nullptr;
LRESULT CALLBACK RecordCommands(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        g_viewCommands.push_back(LOWORD(wParam));
    return CallWindowProc(g_viewProc, hwnd, message, wParam, lParam);
}

TEST_F(MonitorFrameCommands, EnterRunsTheViewsHistoryCommand)
{
    AddOrder(7);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    g_viewCommands.clear();
    g_viewProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(view.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordCommands)));
    ASSERT_NE(g_viewProc, nullptr);
    MSG enter{frame->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(frame->PreTranslateMessage(&enter)) << "the key is consumed";
    MSG other{frame->GetSafeHwnd(), WM_KEYDOWN, 'A', 0};
    frame->PreTranslateMessage(&other);
    SetWindowLongPtr(view.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_viewProc));
    EXPECT_EQ(g_viewCommands, std::vector<UINT>{33379});
}

TEST_F(MonitorFrameCommands, MessengerPaneSystemMenuAndFilterMenu)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->StatusBar.GetSafeHwnd(), nullptr);
    CRect panes[4];
    for (int i = 0; i < 4; ++i)
        frame->StatusBar.GetItemRect(i, &panes[i]);
    const int messengers = H.Global->CountWindowsOfKind(108);
    // The main frame opens the messenger only for a station that is ready.
    H.Global->LoggedIn = H.Global->DataReady = true;
    for (int pane : {0, 3}) {
        const CPoint at = panes[pane].CenterPoint();
        frame->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        qel::gui::PumpPending();
    }
    EXPECT_EQ(H.Global->CountWindowsOfKind(108), messengers + 1) << "pane 3 alone opens the messenger";
    H.Global->LoggedIn = H.Global->DataReady = false;

    struct Case {
        UINT id;
        int normal, maximised;
    };
    const Case cases[] = {{SC_SIZE, 1, 0}, {SC_MOVE, 1, 0}, {SC_MINIMIZE, 1, 1}, {SC_MAXIMIZE, 1, 0}, {SC_RESTORE, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(trading_test::UpdateOf(*frame, c.id).enabled, c.normal) << c.id;
    frame->ShowWindow(SW_MAXIMIZE);
    qel::gui::PumpPending();
    if (frame->IsZoomed()) {
        for (const Case& c : cases)
            EXPECT_EQ(trading_test::UpdateOf(*frame, c.id).enabled, c.maximised) << c.id;
    }
    frame->ShowWindow(SW_RESTORE);

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TM_TEMPLATE));
    CString second;
    menu.GetMenuString(1, second, MF_BYPOSITION);
    EXPECT_EQ(second, CString(_T("&Filter")));
    CMenu* filter = menu.GetSubMenu(1);
    ASSERT_NE(filter, nullptr);
    const UINT ids[] = {32841, 0, 32842, 32843, 32844};
    ASSERT_EQ(filter->GetMenuItemCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(filter->GetMenuItemID(i), ids[i]);
}

TEST_F(MonitorFrameCommands, AnOpenSpreadLeavingTheListTakesItsLegs)
{
    COrderUpdateItem& parent = AddOrder(10, "A1", 'O');
    parent.OrderFlags2 = 0x08;
    parent.BatchId = "S1";
    for (int id : {11, 12}) {
        COrderUpdateItem& leg = AddOrder(id, "A1", 'O');
        leg.OrderFlags2 = 0x10;
        leg.BatchId = "S1";
    }
    AddOrder(20);
    Section = _T("SingleMonitor-0");
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    view.ShowTab(1);
    CListCtrl& list = view.List();
    const int at = ListedOrders(view)[0] == 10 ? 0 : 1;
    list.SetSelectionMark(at);
    view.ToggleSpread();
    ASSERT_EQ(ListedOrders(view).size(), 4u);

    // The spread fills: it leaves Open Orders, and its legs with it.
    parent.LvsQty = 0;
    COrderUpdateMsg update;
    update.RecordId = 10;
    update.Acct = "A1";
    update.Instrument = 'O';
    update.LvsQty = 0;
    update.Status = 5;
    view.ApplyOrderUpdate(update, &parent);
    EXPECT_EQ(ListedOrders(view), std::vector<int>{20});
    EXPECT_FALSE(view.TodayOrders[_T("10")]->Expanded);
    for (const CString key : {_T("11"), _T("12")})
        EXPECT_FALSE(view.TodayOrders[key]->Shown) << CStringA(key).GetString();
}

TEST_F(MonitorFrameCommands, QuotesFromTheRecordsEndChangeSelectedsSubscriptionOnly)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CRegTable& table = *H.Global->RegTable;
    for (int id : {-1, 0}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(table.AddDest(L"IBM@N", MsgTypes::QuoteMsg, frame->GetFrameId()));
        CQuoteRplyMsg reply;
        reply.RqstId = id;
        auto* item = new CQuoteItem;
        item->Sym = "IBM";
        item->QuoteSource = 'N';
        reply.AddQuoteItem(item);
        frame->RequestQuotes(&reply);
        EXPECT_EQ(table.HasKey(L"IBM@N"), id != -1);
        table.RemoveDest(L"IBM@N", MsgTypes::QuoteMsg, frame->GetFrameId());
    }
}

TEST_F(MonitorFrameCommands, TheHeaderCarriesATooltipAskedForItsText)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    ASSERT_NE(view.ToolTip.GetSafeHwnd(), nullptr);
    EXPECT_EQ(view.ToolTip.GetToolCount(), 1);
    CToolInfo tool{};
    ASSERT_TRUE(view.ToolTip.GetToolInfo(tool, &view.Header));
    EXPECT_EQ(tool.lpszText, LPSTR_TEXTCALLBACK);
    view.InitListControl();
    EXPECT_EQ(view.ToolTip.GetToolCount(), 1) << "made once";
}

} // namespace
