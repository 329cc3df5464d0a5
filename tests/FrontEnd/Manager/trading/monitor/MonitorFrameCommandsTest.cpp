// The monitor frame's Enter key, the messenger pane, the system menu's
// items and menu bar, the quote follow-up, the header's tooltip, what
// removing a row does to an open spread, the instrument and tab bars, and
// the maintenance windows Maintain opens.
#include "MonitorFixture.h"

#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/trading/monitor/TmDateDlgs.h"
#include "FrontEnd/Manager/trading/monitor/TradeMonitorIds.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Menu.h"

namespace {

using namespace monitor_test;

class MonitorFrameCommands : public MonitorWindow {};

// The commands that reach the view's window, by id.
std::vector<UINT> g_viewCommands;
// Holds the view's real window procedure while RecordCommands stands in its place. It is null
// until the Enter test installs the recorder, and a message forwarded before then would have
// nowhere to go.
WNDPROC g_viewProc = nullptr;
// Stands in for the view's window procedure: it notes the id of a command, then passes every
// message on, so the view still does its work while being watched.
LRESULT CALLBACK RecordCommands(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The id sits in the low word of wParam; the high word tells a menu choice from an accelerator
    // or a control's notification, so it is masked off.
    if (message == WM_COMMAND)
        g_viewCommands.push_back(LOWORD(wParam));
    // CallWindowProc is used instead of a direct call because the value SetWindowLongPtr returns
    // may be a special handle that cannot be called as a function.
    return CallWindowProc(g_viewProc, hwnd, message, wParam, lParam);
}

// Swaps the view's window procedure for the recorder, hands the frame two key messages and
// compares the whole list of commands that came through.
TEST_F(MonitorFrameCommands, EnterRunsTheViewsHistoryCommand)
{
    AddOrder(7);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // The list is global and outlives a test, so entries of an earlier run must go first.
    g_viewCommands.clear();
    g_viewProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(view.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordCommands)));
    ASSERT_NE(g_viewProc, nullptr);
    // The message is built by hand and given straight to PreTranslateMessage, so the test depends
    // on neither the keyboard focus nor a running message loop.
    MSG enter{frame->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(frame->PreTranslateMessage(&enter)) << "the key is consumed";
    // The result for 'A' is left unchecked. What counts is that it adds no command, which the
    // exact comparison at the end shows.
    MSG other{frame->GetSafeHwnd(), WM_KEYDOWN, 'A', 0};
    frame->PreTranslateMessage(&other);
    // The old procedure goes back before the check, so the view is later destroyed through its own
    // procedure.
    SetWindowLongPtr(view.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_viewProc));
    EXPECT_EQ(g_viewCommands, std::vector<UINT>{33379});
}

TEST_F(MonitorFrameCommands, MessengerPaneSystemMenuAndFilterMenu)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->StatusBar.GetSafeHwnd(), nullptr);
    // The rectangles are in the status bar's coordinates, and the double-clicks below send those
    // same coordinates to the frame.
    CRect panes[4];
    for (int i = 0; i < 4; ++i)
        frame->StatusBar.GetItemRect(i, &panes[i]);
    // The count is taken before the clicks, so the check measures the rise and not the total.
    const int messengers = H.Global->CountWindowsOfKind(108);
    // The main frame opens the messenger only for a station that is ready.
    H.Global->LoggedIn = H.Global->DataReady = true;
    // Both panes are clicked before the count is read once, so the expected rise of one is for the
    // pair of clicks.
    for (int pane : {0, 3}) {
        const CPoint at = panes[pane].CenterPoint();
        frame->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        qel::gui::PumpPending();
    }
    EXPECT_EQ(H.Global->CountWindowsOfKind(108), messengers + 1) << "pane 3 alone opens the messenger";
    // The station flags are put back before the menu checks, which therefore run in the state the
    // frame was opened in.
    H.Global->LoggedIn = H.Global->DataReady = false;

    // The two numbers are the enabled state expected of a system command in a normal and in a
    // maximised window. SC_RESTORE is the mirror of SC_SIZE, SC_MOVE and SC_MAXIMIZE, while
    // SC_MINIMIZE stays enabled in both.
    struct Case {
        UINT id;
        int normal, maximised;
    };
    const Case cases[] = {{SC_SIZE, 1, 0}, {SC_MOVE, 1, 0}, {SC_MINIMIZE, 1, 1}, {SC_MAXIMIZE, 1, 0}, {SC_RESTORE, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(trading_test::UpdateOf(*frame, c.id).enabled, c.normal) << c.id;
    frame->ShowWindow(SW_MAXIMIZE);
    qel::gui::PumpPending();
    // The maximised half runs only if the window really became zoomed; where the display does not
    // allow it, these checks are skipped and do not fail.
    if (frame->IsZoomed()) {
        for (const Case& c : cases)
            EXPECT_EQ(trading_test::UpdateOf(*frame, c.id).enabled, c.maximised) << c.id;
    }
    frame->ShowWindow(SW_RESTORE);

    CMenu menu;
    // The menu is loaded afresh from the resource, so these checks see its fixed layout and not
    // what the frame may have done to its own menu.
    ASSERT_TRUE(menu.LoadMenu(IDR_TM_TEMPLATE));
    CString second;
    menu.GetMenuString(1, second, MF_BYPOSITION);
    EXPECT_EQ(second, CString(_T("&Filter")));
    CMenu* filter = menu.GetSubMenu(1);
    ASSERT_NE(filter, nullptr);
    // The ids are listed by position. The 0 stands for the separator, for which GetMenuItemID
    // returns 0.
    const UINT ids[] = {32841, 0, 32842, 32843, 32844};
    ASSERT_EQ(filter->GetMenuItemCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(filter->GetMenuItemID(i), ids[i]);
}

// Builds a parent with two legs under one BatchId beside an unrelated order, expands the spread,
// then sends an update for the parent alone and expects the legs to go too.
TEST_F(MonitorFrameCommands, AnOpenSpreadLeavingTheListTakesItsLegs)
{
    COrderUpdateItem& parent = AddOrder(10, "A1", 'O');
    parent.OrderFlags2 = 0x08;
    parent.BatchId = "S1";
    // The legs carry a different flag from the parent but the same BatchId, which ties the three
    // records together.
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
    // Before the spread is expanded the list holds two rows, 10 and 20, in an order the test does
    // not fix. If 10 is not first, it must be at index 1.
    const int at = ListedOrders(view)[0] == 10 ? 0 : 1;
    // ToggleSpread is given no row: it works on the marked one, so the mark has to be set first.
    list.SetSelectionMark(at);
    view.ToggleSpread();
    // Four rows: the parent, its legs 11 and 12, and order 20.
    ASSERT_EQ(ListedOrders(view).size(), 4u);

    // The spread fills: it leaves Open Orders, and its legs with it.
    parent.LvsQty = 0;
    // The message repeats what was just written into the cached parent. The view is called
    // directly with both, so the test itself has to keep record and message in agreement.
    COrderUpdateMsg update;
    update.RecordId = 10;
    update.Acct = "A1";
    update.Instrument = 'O';
    update.LvsQty = 0;
    update.Status = 5;
    view.ApplyOrderUpdate(update, &parent);
    // No update was sent for 11 or 12, so their absence comes from the parent's removal.
    EXPECT_EQ(ListedOrders(view), std::vector<int>{20});
    // The rows are still found in TodayOrders, keyed by the record id as text. Leaving the list
    // only resets their state: the parent is no longer expanded and the legs are no longer shown.
    EXPECT_FALSE(view.TodayOrders[_T("10")]->Expanded);
    for (const CString key : {_T("11"), _T("12")})
        EXPECT_FALSE(view.TodayOrders[key]->Shown) << CStringA(key).GetString();
}

// Sends the same one-item reply under two request ids. With -1 the frame's subscription to the
// symbol is gone afterwards; with 0 it is still there.
TEST_F(MonitorFrameCommands, QuotesFromTheRecordsEndChangeSelectedsSubscriptionOnly)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CRegTable& table = *H.Global->RegTable;
    for (int id : {-1, 0}) {
        SCOPED_TRACE(id);
        // Subscribed anew on each pass, because both passes end with the subscription removed.
        ASSERT_TRUE(table.AddDest(L"IBM@N", MsgTypes::QuoteMsg, frame->GetFrameId()));
        CQuoteRplyMsg reply;
        reply.RqstId = id;
        // Allocated here and handed to the reply by AddQuoteItem; the test does not delete it.
        auto* item = new CQuoteItem;
        item->Sym = "IBM";
        item->QuoteSource = 'N';
        reply.AddQuoteItem(item);
        frame->RequestQuotes(&reply);
        EXPECT_EQ(table.HasKey(L"IBM@N"), id != -1);
        // Clears the subscription that the pass with id 0 leaves behind, so it does not outlast
        // the test.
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
    // The tool is looked up by the header window it was registered for, which shows that the one
    // tool counted belongs to the header.
    ASSERT_TRUE(view.ToolTip.GetToolInfo(tool, &view.Header));
    // LPSTR_TEXTCALLBACK is a marker value and not a string, so the pointers are compared. With
    // it, the tooltip control asks for the text when it is about to show, and the text can follow
    // the column under the pointer.
    EXPECT_EQ(tool.lpszText, LPSTR_TEXTCALLBACK);
    // Running the set-up a second time must not register the header again.
    view.InitListControl();
    EXPECT_EQ(view.ToolTip.GetToolCount(), 1) << "made once";
}

} // namespace

namespace {

using namespace monitor_test;

// Fixture for tests that work the frame's bars as a user does, with mouse messages sent to the tab
// control itself.
class MonitorBars : public MonitorWindow {
protected:
    // A click on tab `index` of the tab bar, where the tab is drawn.
    static void ClickTab(CSingleMonitorFrame& frame, int index)
    {
        CRect tab;
        // A failed assertion leaves this helper but not the test that called it, so callers check
        // CurrentTab or the listed rows after a click.
        ASSERT_TRUE(frame.TabBar.Tabs.GetItemRect(index, &tab));
        const CPoint at = tab.CenterPoint();
        frame.TabBar.Tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        frame.TabBar.Tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        // Lets work that the click posted finish before the caller looks at the view.
        qel::gui::PumpPending();
    }
    // Takes a copy and sorts it, for checks on which rows are listed where their order does not
    // matter.
    static std::vector<int> Sorted(std::vector<int> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// The instrument bar shown and hidden by its command, its boxes choosing
// the kinds listed on the tab the tab bar chose, the stores kept.
TEST_F(MonitorBars, TheInstrumentBoxesAndTheTabsChooseTheRowsListed)
{
    AddOrder(1);
    AddOrder(2, "A1", 'F');
    AddTrade(3);
    AddTrade(4, "A1", 'F');
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // IsWindowVisible is true only when the parents are visible as well, so the frame must be
    // shown before the bar's state means anything.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();

    EXPECT_FALSE(frame->InstBar.IsWindowVisible()) << "hidden unless shown";
    EXPECT_EQ(trading_test::UpdateOf(*frame, ID_TM_INSTRUMENT_BAR).checked, 0);
    frame->SendMessage(WM_COMMAND, ID_TM_INSTRUMENT_BAR);
    qel::gui::PumpPending();
    EXPECT_TRUE(frame->InstBar.IsWindowVisible());
    EXPECT_EQ(trading_test::UpdateOf(*frame, ID_TM_INSTRUMENT_BAR).checked, 1);
    frame->MoveWindow(10, 10, 760, 300);
    qel::gui::PumpPending();
    // The picture goes beside the test program. The folder is the path up to and including the
    // last slash; without a slash, rfind gives npos, adding 1 wraps to 0, and the folder is empty,
    // which leaves a relative file name.
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "monitor-instrument-bar.png").c_str())));

    auto* equity = static_cast<CButton*>(frame->InstBar.GetDlgItem(IDC_TM_EQUITY));
    ASSERT_NE(equity, nullptr);
    EXPECT_EQ(Sorted(ListedOrders(view)), std::vector<int>({1, 2}));
    // BM_CLICK flips the box and notifies its parent as a real click would, so the bar's handler
    // runs and not just the button's state.
    equity->SendMessage(BM_CLICK);
    EXPECT_EQ(frame->InstBar.Equity, 0);
    EXPECT_EQ(ListedOrders(view), std::vector<int>({2})) << "the equity order hidden at once";
    EXPECT_EQ(view.TodayOrders.size(), 2u) << "and its row kept";

    ClickTab(*frame, 2);
    ASSERT_EQ(view.CurrentTab, 2);
    EXPECT_EQ(frame->TabBar.Tabs.GetCurSel(), 2);
    // The box cleared on the orders tab also holds on this one: trade 3 stays hidden although its
    // tab was never shown before.
    EXPECT_EQ(ListedTrades(view), std::vector<int>({4}));
    // The count of status refreshes serves as the sign that a tab was built: unchanged means the
    // second click did no work.
    const int refreshes = view.StatusRefreshes;
    ClickTab(*frame, 2);
    EXPECT_EQ(view.StatusRefreshes, refreshes) << "the tab already shown is not built again";

    equity->SendMessage(BM_CLICK);
    EXPECT_EQ(frame->InstBar.Equity, 1);
    EXPECT_EQ(Sorted(ListedTrades(view)), std::vector<int>({3, 4})) << "listed again from the rows kept";

    frame->SendMessage(WM_COMMAND, ID_TM_INSTRUMENT_BAR);
    qel::gui::PumpPending();
    EXPECT_FALSE(frame->InstBar.IsWindowVisible());
    EXPECT_EQ(trading_test::UpdateOf(*frame, ID_TM_INSTRUMENT_BAR).checked, 0);
}

// A prior-date tab chosen on the tab bar stays empty until its date is
// chosen: the date is asked at once, and again by a login while the tab
// shows. Back on All Orders the orders are built again from the cache, and
// the execution rows are gone with their tab.
// The header's sort mark follows the tab: a tab with no sort of its own
// shows none, and the sorted tab shows its mark again when it comes back.
TEST_F(MonitorBars, TheHeadersSortMarkFollowsTheTab)
{
    // AddOrder returns the record itself, so a field can still be set before the window opens and
    // lists it.
    AddOrder(1).Sym = "B";
    AddOrder(2).Sym = "A";
    AddTrade(3);
    // The sorts kept in the settings: the executions tab has none.
    Write(Section, _T("SaveSort"), _T("1"));
    // The settings are written before Open, so they are in place when the window is made.
    Write(Section, _T("TradeSort"), _T("0"));
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // Turns a column id into its position in the list. Position 0 is the expand column, so a data
    // column has to be greater.
    const int sym = view.GetColumnIndex(8);
    ASSERT_GT(sym, 0);
    CRect item;
    ASSERT_TRUE(view.Header.GetItemRect(sym, &item));
    const CPoint at = item.CenterPoint();
    view.Header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    view.Header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    qel::gui::PumpPending();
    ASSERT_EQ(view.SortColumn, sym) << "the click sorts by Sym";
    ASSERT_EQ(view.Header.GetSortCol(), sym);

    ClickTab(*frame, 2);
    ASSERT_EQ(view.CurrentTab, 2);
    // -1 means no sort, in the view and in the header alike.
    EXPECT_EQ(view.SortColumn, -1);
    EXPECT_EQ(view.Header.GetSortCol(), -1) << "the executions tab is not sorted";

    ClickTab(*frame, 0);
    ASSERT_EQ(view.CurrentTab, 0);
    // Both the column and its upward direction come back, without another click on the header.
    EXPECT_EQ(view.Header.GetSortCol(), sym);
    EXPECT_TRUE(view.Header.GetSortUp());
}

TEST_F(MonitorBars, APriorDateTabAsksItsDateAndALoginAsksAgain)
{
    AddOrder(1);
    AddTrade(3);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    int asked = 0;
    // Answers each modal dialog with Cancel, so none blocks the test and no date is ever chosen.
    // Just the prior-date dialogs are counted; another kind would be cancelled without changing
    // the number.
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        asked += dynamic_cast<CTmPriorDateDlg*>(dialog) != nullptr ? 1 : 0;
        return static_cast<INT_PTR>(IDCANCEL);
    };
    ClickTab(*frame, 2);
    EXPECT_EQ(ListedTrades(view), std::vector<int>({3}));
    ClickTab(*frame, 3);
    EXPECT_EQ(view.CurrentTab, 3);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(view.List().GetItemCount(), 0);
    EXPECT_TRUE(view.TodayTrades.empty()) << "the execution rows went with their tab";

    H.Global->Services.BroadcastLoggedIn();
    qel::gui::PumpPending();
    EXPECT_EQ(asked, 2) << "the login builds the tab again";
    EXPECT_EQ(view.List().GetItemCount(), 0);

    ClickTab(*frame, 0);
    EXPECT_EQ(ListedOrders(view), std::vector<int>({1}));
    EXPECT_EQ(view.TodayOrders.size(), 1u);
    EXPECT_TRUE(view.TodayTrades.empty());
    // All Orders needs no date, so going back to it leaves the count at 2.
    EXPECT_EQ(asked, 2);
    // The hook refers to the local counter, so it must be gone before that counter is.
    H.Global->ModalDialogHook = nullptr;
}

// Maintain on the marked row opens the maintenance window of its kind.
TEST_F(MonitorBars, MaintainOpensTheOrderOrTheTradeMaintenanceWindow)
{
    // The right is added before the window opens; the other feature bits are kept.
    H.Global->StationCfg.Features |= 0x08; // the maintenance right
    AddOrder(1);
    AddTrade(3);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // Each case pairs a tab with the kind of window its rows open: orders on tab 0, trades on tab
    // 2.
    const struct {
        int tab, kind;
    } cases[] = {{0, 112}, {2, 111}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        view.ShowTab(c.tab);
        // With exactly one row listed, mark 0 can mean no other record.
        ASSERT_EQ(view.List().GetItemCount(), 1);
        view.List().SetSelectionMark(0);
        const int before = H.Global->CountWindowsOfKind(c.kind);
        view.SendMessage(WM_COMMAND, 33402);
        qel::gui::PumpPending();
        EXPECT_EQ(H.Global->CountWindowsOfKind(c.kind), before + 1);
    }
}

} // namespace
