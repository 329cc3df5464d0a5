// The monitor's start-up, row stores and updates on a cache the test fills.
#include "MonitorFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"

#include "Platform/Gui/ListOrder.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

namespace {

using namespace monitor_test;

// Updates are applied to the view directly, with no server behind them, and the stores are then
// compared with the rows the list shows.
class MonitorStores : public MonitorWindow {
protected:
    // Gathers what the frame holds in the registration table as pairs of account and message type.
    // Being a set, it answers whether a pair is held, not how often.
    std::set<std::pair<std::string, int>> RegistrationsOf(const CBaseFrame& frame) const
    {
        std::set<std::pair<std::string, int>> held;
        for (const CRegEntry* entry : H.Global->RegTable->RegistrationsOf(frame.GetFrameId()))
            held.insert({std::string(CStringA(entry->Key).GetString()), entry->Type});
        return held;
    }
    // Builds an update for an A1 equity order with the usual values; a test changes further fields
    // on the result. Action 'C' keeps the order, and 'D' has its row removed.
    static COrderUpdateMsg Update(int recordId, const char* tempId = "", char action = 'C', int leaves = 100)
    {
        COrderUpdateMsg msg;
        msg.RecordId = recordId;
        msg.TempId = tempId;
        msg.Action = action;
        msg.Acct = "A1";
        msg.LvsQty = leaves;
        msg.Instrument = 'E';
        return msg;
    }
};

TEST_F(MonitorStores, StartUpTakesTheOpenersFiltersAndRegistersEveryAccount)
{
    // A second account the opener does not name. It must be registered all the same, since the
    // opener's account is a filter on the rows and not a limit on the registrations.
    AddTestAccount(*H.Global, "A2");
    CSingleMonitorFrame* frame = Open(_T("A1"), _T("ABC D"), 'F');
    ASSERT_NE(frame, nullptr) << "the monitor, not a stand-in";
    CSingleMonitorView& view = ViewOf(*frame);
    EXPECT_EQ(view.CurrentTab, 2) << "a symbol filter starts on Executions";
    EXPECT_EQ(frame->TabBar.Tabs.GetCurSel(), 2);
    // The two filters are set for both kinds of tab: 15 and 8 are order columns, 55 and 51
    // execution columns, so a change of tab keeps the choice of account and symbol.
    for (int id : {15, 55, 8, 51})
        EXPECT_NE(view.Filter.Find(id), nullptr) << id;
    // The expectations in the loop do not stop the test, so the pointer is asserted before it is
    // used.
    ASSERT_NE(view.Filter.Find(51), nullptr);
    EXPECT_TRUE(view.Filter.Find(51)->HasListValue(_T("ABC D"))) << "the dash is a blank again";
    EXPECT_TRUE(view.Filter.Find(15)->HasListValue(_T("A1")));
    const int sym = view.GetColumnIndex(51);
    ASSERT_GE(sym, 0);
    EXPECT_EQ(view.Header.GetItemText(sym), CString(_T("Sym (ABC D)")));
    // The four boxes are compared in one go: the opener's 'F' leaves Futures checked and the other
    // three cleared.
    EXPECT_EQ(std::vector<int>({frame->InstBar.Equity, frame->InstBar.Options, frame->InstBar.Futures,
                                frame->InstBar.Forex}),
              std::vector<int>({0, 0, 1, 0}));

    const auto held = RegistrationsOf(*frame);
    // Two accounts with ten types each, looked up one by one, so a registration of some further
    // type does not fail the test.
    for (const char* account : {"A1", "A2"})
        for (int type : {63, 143, 19, 20, 144, 145, 130, 131, 146, 147})
            EXPECT_EQ(held.count({account, type}), 1u) << account << " " << type;
    EXPECT_EQ(frame->Registered.size(), 2u);

    // An account of a later load is registered; the others are not again.
    AddTestAccount(*H.Global, "A3");
    frame->OnAccountsUpdated();
    EXPECT_EQ(RegistrationsOf(*frame).count({"A3", 19}), 1u);
    EXPECT_EQ(frame->Registered.size(), 3u);
}

TEST_F(MonitorStores, TodaysOrdersLoadWithLegsAsideAndUnknownAccountsSkipped)
{
    // Each order stands for one case: open, nothing left open, unknown account, a spread's leg,
    // and a further instrument kind. Orders 1, 2 and 5 are listed; with the leg, four are stored.
    AddOrder(1);
    AddOrder(2, "A1", 'F', 0);
    AddOrder(3, "NOBODY");
    COrderUpdateItem& leg = AddOrder(4, "A1", 'O');
    leg.OrderFlags2 = 0x10;
    leg.BatchId = "B7";
    AddOrder(5, "A1", 'X');
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    ASSERT_EQ(view.CurrentTab, 0);
    std::vector<int> listed = ListedOrders(view);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, std::vector<int>({1, 2, 5}));
    EXPECT_EQ(view.TodayOrders.size(), 4u) << "the leg is stored, the stranger's order is not";
    ASSERT_EQ(view.TodayLegs.count(_T("B7")), 1u);
    EXPECT_EQ(view.TodayLegs[_T("B7")].size(), 1u);
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), CString(_T("3 Orders")));
    // Order 2 has nothing left and the leg is not counted, so orders 1 and 5 remain. At 100 shares
    // each they make the 200 open shares of the next tab.
    EXPECT_EQ(frame->StatusBar.GetPaneText(2), CString(_T("2 Open Orders")));

    view.ShowTab(1);
    listed = ListedOrders(view);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, std::vector<int>({1, 5})) << "open orders only";
    EXPECT_EQ(frame->StatusBar.GetPaneText(2), CString(_T("200 Open Shares")));

    // Unchecking the equities hides them and keeps their rows.
    frame->InstBar.Equity = 0;
    // The box alone does not touch the rows; the reload applies it. Order 1 goes, and order 5, of
    // kind 'X', stays.
    view.ReloadRows();
    EXPECT_EQ(ListedOrders(view), std::vector<int>({5}));
    EXPECT_EQ(view.TodayOrders.size(), 4u);
}

TEST_F(MonitorStores, OrderUpdatesKeepOneRowPerOrder)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    view.ShowTab(1);

    // Sent: known by its temporary id; then the server gives it 512.
    COrderUpdateItem& record = AddOrder(0);
    record.TempId = "T-1";
    view.ApplyOrderUpdate(Update(0, "T-1"), &record);
    ASSERT_EQ(view.TodayOrders.count(_T("T-1")), 1u);
    record.RecordId = 512;
    // This message carries both ids. The temporary one finds the existing row and the new one
    // becomes its key, so there is still one row and not a second for the same order.
    view.ApplyOrderUpdate(Update(512, "T-1"), &record);
    EXPECT_EQ(view.TodayOrders.size(), 1u);
    EXPECT_EQ(view.TodayOrders.count(_T("512")), 1u);
    EXPECT_EQ(ListedOrders(view), std::vector<int>({512}));

    // Filled: it leaves Open Orders but stays stored; a replace brings it
    // back.
    record.LvsQty = 0;
    // The tab shown is Open Orders, so a row with nothing left drops out of the list. The store
    // keeps it, which is how the next update can bring it back.
    view.ApplyOrderUpdate(Update(512, "", 'C', 0), &record);
    EXPECT_TRUE(ListedOrders(view).empty());
    EXPECT_EQ(view.TodayOrders.size(), 1u);
    record.LvsQty = 50;
    view.ApplyOrderUpdate(Update(512, "", 'C', 50), &record);
    EXPECT_EQ(ListedOrders(view), std::vector<int>({512}));

    // A leg leaves its batch's list with its row.
    COrderUpdateItem& leg = AddOrder(600);
    leg.OrderFlags2 = 0x10;
    leg.BatchId = "B1";
    COrderUpdateMsg legUpdate = Update(600);
    legUpdate.BatchId = "B1";
    view.ApplyOrderUpdate(legUpdate, &leg);
    ASSERT_EQ(view.TodayLegs.count(_T("B1")), 1u);
    // This was the batch's one leg, so its entry in TodayLegs has to go altogether and not stay
    // behind as an empty list.
    legUpdate.Action = 'D';
    view.ApplyOrderUpdate(legUpdate, &leg);
    EXPECT_EQ(view.TodayOrders.count(_T("600")), 0u);
    EXPECT_EQ(view.TodayLegs.count(_T("B1")), 0u);

    // 'D' removes the row and its item.
    view.ApplyOrderUpdate(Update(512, "", 'D'), &record);
    EXPECT_TRUE(view.TodayOrders.empty());
    EXPECT_TRUE(ListedOrders(view).empty());

    // A kind whose list is still coming makes no row.
    H.Global->Cache.OrderListState('F')[1] = false;
    COrderUpdateItem& future = AddOrder(700, "A1", 'F');
    COrderUpdateMsg futureUpdate = Update(700);
    futureUpdate.Instrument = 'F';
    view.ApplyOrderUpdate(futureUpdate, &future);
    EXPECT_TRUE(view.TodayOrders.empty());
}

// An account update reaches the frame with the cache's record as it now
// stands: the rows of that account show its new group and BO group, order
// rows keep their own BO account, execution rows take the account's.
TEST_F(MonitorStores, AnAccountUpdateRegroupsTheRowsOfItsAccountOnly)
{
    // A reference to the cache's own record, so later changes to a1 are changes to what the view
    // looks up.
    CAcctItem& a1 = *H.Global->Cache.FindAccount(_T("A1"));
    a1.BoGroupId = "BG1";
    a1.BoAcct = "BO-1";
    AddTestAccount(*H.Global, "A2").GroupId = "G2";
    // The order has a BO account of its own while the trade below has none, which lets the test
    // tell a row's own value from the account's.
    AddOrder(1, "A1").BoAcct = "OWN";
    AddOrder(2, "A2");
    AddTrade(5, "A1");
    // The feature and both column lists are in place before the window opens, because its columns
    // are built from them.
    H.Global->StationCfg.Features |= 0x01000000; // the back-office columns
    Write(Section, _T("AllOrderCols"), _T("1 8 15 26 225 217"));
    Write(Section, _T("TradeCols"), _T("50 51 55 79 108"));
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // Finds the row by record id and returns its text in the column with the given id. The tab
    // decides how the item data is read, since order tabs hold order rows and the others trade
    // rows. A row not found gives a text no check expects, so the failure names its cause.
    const auto cell = [&](int recordId, int id) {
        CListCtrl& list = view.List();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const LPARAM data = static_cast<LPARAM>(list.GetItemData(i));
            const int listed = view.IsOrderTab() ? reinterpret_cast<const CTmOrderRow*>(data)->Record->RecordId
                                                 : reinterpret_cast<const CTmTradeRow*>(data)->Record->RecordId;
            if (listed == recordId)
                return std::string(CStringA(list.GetItemText(i, view.GetColumnIndex(id))).GetString());
        }
        return std::string("(not listed)");
    };
    // The account's record changes first, then the frame is told. The message names the account
    // alone and the record travels as the LPARAM, so the new groups can come from nowhere but the
    // record.
    const auto regroup = [&] {
        a1.GroupId = "G9";
        a1.BoGroupId = "BG9";
        a1.BoAcct = "BO-9";
        // The message the connect server pushes, as the factory builds it.
        CAcctMaintRqstMsg update;
        update.MsgType = static_cast<int>(MsgTypes::AcctUpdateMsg);
        update.Acct = "A1";
        frame->OnUpdateMsg(&update, reinterpret_cast<LPARAM>(&a1));
    };

    view.ShowTab(0);
    ASSERT_GE(view.GetColumnIndex(26), 0) << "Group";
    ASSERT_GE(view.GetColumnIndex(225), 0) << "BO Group";
    ASSERT_GE(view.GetColumnIndex(217), 0) << "Bo Acct";
    regroup();
    EXPECT_EQ(cell(1, 26), "G9");
    EXPECT_EQ(cell(1, 225), "BG9");
    EXPECT_EQ(cell(1, 217), "OWN");
    EXPECT_EQ(cell(2, 26), "G2");

    // Set back before the execution tab is built. Otherwise its rows would show G9 from the start
    // and the second regroup would prove nothing.
    a1.GroupId = "G1";
    view.ShowTab(2);
    ASSERT_GE(view.GetColumnIndex(79), 0) << "Group";
    ASSERT_GE(view.GetColumnIndex(108), 0) << "Bo Acct";
    EXPECT_EQ(cell(5, 79), "G1");
    regroup();
    EXPECT_EQ(cell(5, 79), "G9");
    EXPECT_EQ(cell(5, 108), "BO-9");
    H.Global->StationCfg.Features &= ~0x01000000u;
}

TEST_F(MonitorStores, ARecordIdAlreadyHeldLosesItsOldRowFirst)
{
    // Loaded when the window opens, so key 512 is taken before the sent order is given the same
    // number.
    AddOrder(512);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    COrderUpdateItem& sent = AddOrder(0);
    sent.TempId = "T-9";
    view.ApplyOrderUpdate(Update(0, "T-9"), &sent);
    ASSERT_EQ(view.TodayOrders.size(), 2u);
    // The record itself still has id 0, so the new key is taken from the message. The row already
    // held under 512 has to go, with its item, before the other can take its key.
    view.ApplyOrderUpdate(Update(512, "T-9"), &sent);
    EXPECT_EQ(view.TodayOrders.size(), 1u);
    EXPECT_EQ(view.List().GetItemCount(), 1) << "no item keeps a deleted row";
    // Comparing the pointer shows which of the two survived: the sent order, not the one loaded
    // earlier.
    EXPECT_EQ(view.TodayOrders[_T("512")]->Record, &sent);
}

// A row's hint, once confirmed, is taken without reading the list until the
// list's items change: whoever changes them (here the list's own calls, not
// the view's code), the filled order's item is the one that goes.
TEST_F(MonitorStores, AnUpdateFindsItsItemAfterTheItemsMovedUnderIt)
{
    // Four open orders, with order 3 as the one to be filled, leave rows on either side that a
    // wrong hint could remove instead.
    for (int id = 1; id <= 4; ++id)
        AddOrder(id);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // The list's comparisons: the rows by record id, the items by index
    // from the last.
    static constexpr auto byRecordId = [](LPARAM a, LPARAM b, LPARAM) {
        return reinterpret_cast<const CTmOrderRow*>(a)->Record->RecordId
            - reinterpret_cast<const CTmOrderRow*>(b)->Record->RecordId;
    };
    // SortItemsEx hands over item indexes where SortItems hands over item data, so b - a puts the
    // highest index first and turns the list round.
    static constexpr auto reversed = [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); };
    // Each case changes the list behind the view's back in a different way. The swap is the least
    // visible: the number of items and their places stay, and just the rows they point at change.
    const struct {
        const char* change;
        std::function<void(CListCtrl&)> move;
    } cases[] = {
        {"nothing", [](CListCtrl&) {}},
        {"an item inserted first", [](CListCtrl& list) { list.InsertItem(0, _T("other")); }},
        {"the first item deleted", [](CListCtrl& list) { list.DeleteItem(0); }},
        {"two items' data swapped",
         [](CListCtrl& list) {
             const DWORD_PTR first = list.GetItemData(0), second = list.GetItemData(1);
             list.SetItemData(0, second);
             list.SetItemData(1, first);
         }},
        {"sorted", [](CListCtrl& list) { list.SortItems(byRecordId, 0); }},
        {"sorted by index", [](CListCtrl& list) { list.SortItemsEx(reversed, 0); }},
        {"reordered", [](CListCtrl& list) { ReorderListItems(list, {3, 2, 1, 0}); }},
    };
    COrderUpdateItem* filled = H.Global->Cache.FindOrderByNumber(3);
    ASSERT_NE(filled, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Rebuilding the tab undoes the change of the case before and lists order 3 again.
        view.ShowTab(1);
        ASSERT_EQ(ListedOrders(view).size(), 4u);
        // An update for each order gives its row a confirmed hint, which the change below then has
        // to make stale.
        for (int id = 1; id <= 4; ++id)
            view.ApplyOrderUpdate(Update(id), H.Global->Cache.FindOrderByNumber(id));
        ASSERT_NE(view.TodayOrders[_T("3")]->ItemHint.Changes, 0u) << "the hint is confirmed";
        c.move(view.List());
        // Taken after the change, so the expected list follows from whatever order it produced.
        // Should the deleted item have been order 3 itself, there is nothing to erase and the list
        // must stay as it is.
        std::vector<int> expected = ListedOrders(view);
        std::erase(expected, 3);
        filled->LvsQty = 0;
        view.ApplyOrderUpdate(Update(3, "", 'C', 0), filled);
        // Opened again so that the next case finds four open orders; the view has already acted on
        // the fill.
        filled->LvsQty = 100;
        EXPECT_EQ(ListedOrders(view), expected);
    }
}

TEST_F(MonitorStores, ARefillDropsOrdersWithoutRecordIdFromTheirLegListsToo)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    COrderUpdateItem& leg = AddOrder(0);
    leg.TempId = "T-2";
    // A leg that is known by its temporary id alone, and so is held twice: as a row under T-2 and
    // in the leg list of batch B2.
    leg.OrderFlags2 = 0x10;
    leg.BatchId = "B2";
    COrderUpdateMsg update = Update(0, "T-2");
    update.BatchId = "B2";
    view.ApplyOrderUpdate(update, &leg);
    ASSERT_EQ(view.TodayLegs[_T("B2")].size(), 1u);
    // The refill drops the row, and the batch's leg list has to let go of it at the same time.
    view.ReloadRows();
    EXPECT_TRUE(view.TodayOrders.empty());
    EXPECT_EQ(view.TodayLegs.count(_T("B2")), 0u) << "no leg list points at a deleted row";
}

TEST_F(MonitorStores, ExecutionsAndPriorDateRows)
{
    AddTrade(1);
    AddTrade(2, "NOBODY");
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    view.ShowTab(2);
    EXPECT_EQ(ListedTrades(view), std::vector<int>({1}));
    // The id and the action are enough to remove an execution, so no record is passed along.
    CTradeUpdateMsg remove;
    remove.RecordId = 1;
    remove.Action = 'D';
    view.ApplyTradeUpdate(remove, nullptr);
    EXPECT_TRUE(view.TodayTrades.empty());
    EXPECT_TRUE(ListedTrades(view).empty());

    // A prior-date order that no longer falls on the date leaves; the rows
    // own their records (the sanitizers see them go).
    view.ShowTab(4);
    // The date decides which updates belong to this tab, so it is set before any row is added.
    view.PriorOrderDate = _T("20240102");
    COrderListRplyMsg page;
    auto* kept = new COrderUpdateItem;
    kept->RecordId = 9;
    kept->Acct = "A1";
    kept->OrderTime = "20240102100000";
    page.AddOrderUpdateItem(kept);
    auto* stranger = new COrderUpdateItem;
    stranger->RecordId = 10;
    stranger->Acct = "NOBODY";
    page.AddOrderUpdateItem(stranger);
    // The rows take the records over from the page, which is why it is empty afterwards. The
    // result is 10, the stranger's id, so an entry that gets no row still counts towards the id
    // returned.
    EXPECT_EQ(view.AddPriorOrderRows(page, true), 10);
    EXPECT_EQ(ListedOrders(view), std::vector<int>({9}));
    EXPECT_EQ(page.GetOrderUpdateItemCount(), 0);
    // The order time is now one day past PriorOrderDate, 20240103 against 20240102, so the row has
    // to leave.
    COrderUpdateMsg moved = Update(9);
    moved.OrderTime = "20240103100000";
    view.ApplyPriorOrderUpdate(moved);
    EXPECT_TRUE(view.PriorOrders.empty());
    EXPECT_TRUE(ListedOrders(view).empty());

    // Made by an update on the date, then detached with the accounts: the
    // record is freed, the row stays without it until the tab is built.
    moved.OrderTime = "20240102110000";
    view.ApplyPriorOrderUpdate(moved);
    ASSERT_EQ(view.PriorOrders.size(), 1u);
    frame->OnAccountsUpdated();
    EXPECT_EQ(view.PriorOrders.begin()->second->Record, nullptr);
    // The count has to pass over a row whose record is null: the row is still in the store, yet 0
    // open orders are shown.
    view.UpdateStatusCounts();
    EXPECT_EQ(frame->StatusBar.GetPaneText(2), CString(_T("0 Open Orders")));
}

TEST_F(MonitorStores, CountsRefreshAtTheThousandthRowAndAtTheEnd)
{
    for (int id = 1; id <= 1500; ++id)
        AddOrder(id);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    std::vector<CString> seen;
    // Opening the window has already loaded the rows once, so the counter is cleared to measure
    // the one load that follows.
    view.StatusRefreshes = 0;
    view.ShowTab(0);
    EXPECT_EQ(view.StatusRefreshes, 2) << "the 1000th row and the end of the load";
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), CString(_T("1,500 Orders")));
}

TEST_F(MonitorStores, ListPagesOfTodayAddTheirRows)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // Added once the window is open, so these orders are in the cache but not yet in the list.
    AddOrder(21);
    AddOrder(22, "NOBODY");
    COrderListRplyMsg page;
    // The entries carry nothing but an id, so a row has to be built from the cached record. Order
    // 21 has one, 22 belongs to an unknown account, and 23 is not in the cache at all.
    for (int id : {21, 22, 23}) {
        auto* entry = new COrderUpdateItem;
        entry->RecordId = id;
        page.AddOrderUpdateItem(entry);
    }
    frame->OnOrderListReply(&page);
    EXPECT_EQ(ListedOrders(view), std::vector<int>({21})) << "a missing record and a stranger are skipped";
    frame->OnOrderListReply(&page);
    EXPECT_EQ(view.List().GetItemCount(), 1) << "a page repeated adds nothing";
}

TEST(MonitorKeys, ARecordIdsKeyIsItsDecimalTextAndFindsItsRow)
{
    // The smallest int is written as a difference because 2147483648 does not fit an int, so
    // negating it would not give an int constant. With its sign it is also the longest text a key
    // can have, 11 characters.
    const struct {
        int id;
        const wchar_t* text;
    } cases[] = {{0, L"0"}, {7, L"7"}, {512, L"512"}, {1000000, L"1000000"}, {-5, L"-5"},
                 {2147483647, L"2147483647"}, {-2147483647 - 1, L"-2147483648"}};
    // The rows are null because the lookups below are about the keys alone.
    CSingleMonitorView::RowStore<CTmOrderRow> store;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The view points into a temporary that lives until the end of the statement, so the text
        // is copied or compared within it.
        EXPECT_EQ(std::wstring(TmRecordDigits(c.id).View()), c.text);
        EXPECT_EQ(TmRecordKey(c.id), CString(c.text));
        store[TmRecordKey(c.id)] = nullptr;
    }
    // Found by the digits on the stack, by a CString and by a literal alike.
    for (const auto& c : cases) {
        EXPECT_EQ(store.count(TmRecordDigits(c.id).View()), 1u) << c.id;
        EXPECT_EQ(store.count(CString(c.text)), 1u) << c.id;
        EXPECT_EQ(store.count(c.text), 1u) << c.id;
    }
    // "51" is the start of the stored "512" but not a key itself, so a lookup must compare the
    // whole text.
    EXPECT_EQ(store.count(TmRecordDigits(51).View()), 0u);
    // An order without a record id is keyed by its temporary id.
    EXPECT_EQ(std::wstring(TmOrderKeyText(0, "T-1").View()), L"T-1");
    // Once there is a record id, the temporary id has no part in the key.
    EXPECT_EQ(std::wstring(TmOrderKeyText(512, "T-1").View()), L"512");
    EXPECT_EQ(TmOrderKey(0, "T-1"), CString(L"T-1"));
}

} // namespace
