// Sorting the monitor's list, spreads, row visibility and the drawing rules.
#include "MonitorFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/monitor/TmDrawing.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

#include <algorithm>
#include <memory>

namespace {

using namespace monitor_test;

// The helpers look at the rows through the list control's item data, so the tests check the order
// on screen and not the order of a store.
class MonitorSort : public MonitorWindow {
protected:
    // Reads the Sym of each listed row in display order. An item without a row or record yields
    // "?", so the result keeps one entry per item and positions still match.
    static std::vector<std::string> Syms(CSingleMonitorView& view)
    {
        std::vector<std::string> syms;
        CListCtrl& list = view.List();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const auto* row = reinterpret_cast<const CTmOrderRow*>(list.GetItemData(i));
            syms.push_back(row != nullptr && row->Record != nullptr ? row->Record->Sym.GetString() : "?");
        }
        return syms;
    }
    // The window opened with LiveSort on and sorted by Qty; null when it
    // did not open.
    CSingleMonitorView* OpenLiveSortedByQty()
    {
        // A gtest ASSERT needs a function returning void, so a window that did not open is passed
        // on as null and each caller asserts on it.
        CSingleMonitorFrame* frame = Open();
        if (frame == nullptr)
            return nullptr;
        CSingleMonitorView& view = ViewOf(*frame);
        view.Settings.LiveSort = true;
        // GetColumnIndex turns a column id, here 6, into its present position in the list, and
        // SortByColumn takes the position. One click from the unsorted start gives ascending
        // order.
        view.SortByColumn(view.GetColumnIndex(6));
        return &view;
    }
};

TEST_F(MonitorSort, SymTwiceStoresThreeThenFourAndCxlDoesNotSort)
{
    // The three symbols differ by case and by length. Ascending they come as ABC, ABCD, abc: a
    // prefix goes before the longer text, and capitals go before small letters by character code.
    // A comparison blind to case would treat the first and the last order as equal.
    AddOrder(1).Sym = "abc";
    AddOrder(2).Sym = "ABCD";
    AddOrder(3).Sym = "ABC";
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // The position is negative when the tab does not show the column, so it is checked before use.
    const int sym = view.GetColumnIndex(8);
    ASSERT_GE(sym, 0);
    view.SortByColumn(sym);
    EXPECT_EQ(Syms(view), (std::vector<std::string>{"ABC", "ABCD", "abc"}));
    // State 3 goes with the ascending order just checked and state 4 with the descending one
    // below.
    EXPECT_EQ(view.SortStates[0], 3);
    view.SortByColumn(sym);
    EXPECT_EQ(Syms(view), (std::vector<std::string>{"abc", "ABCD", "ABC"}));
    EXPECT_EQ(view.SortStates[0], 4);

    // The clicks on Cxl and on the filler start from state 4 on Sym. If either were taken as a
    // sort, the sort column or the state would change, so both staying put shows the click was
    // ignored.
    view.SortByColumn(view.GetColumnIndex(28));
    EXPECT_EQ(view.SortColumn, sym) << "a click on Cxl does not sort";
    EXPECT_EQ(view.SortStates[0], 4);
    view.SortByColumn(view.FillerPosition);
    EXPECT_EQ(view.SortStates[0], 4);
}

TEST_F(MonitorSort, StatusSortsByTheTextShown)
{
    // Order by code and order by text differ on purpose. The codes 5, 10, 13 would list orders 2,
    // 3, 1, while the texts Filled, New, Part Fill list 2, 1, 3, which is what the last check
    // expects.
    AddOrder(1).Status = 13; // New
    AddOrder(2, "A1", 'E', 0).Status = 5; // Filled
    AddOrder(3).Status = 10; // Part Fill
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    const int status = view.GetColumnIndex(17);
    view.SortByColumn(status);
    // The cell texts are read back from the list, so the check holds for what the user sees,
    // independently of the record ids compared after it.
    std::vector<CString> texts;
    for (int i = 0; i < view.List().GetItemCount(); ++i)
        texts.push_back(view.List().GetItemText(i, status));
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(),
                               [](const CString& a, const CString& b) { return a.Compare(b) < 0; }));
    EXPECT_EQ(ListedOrders(view), std::vector<int>({2, 1, 3}));
}

TEST_F(MonitorSort, EqualTimesOrderByRecordIdBothWays)
{
    // The ids go in unsorted and share one time, so the time column alone cannot order them. The
    // record id breaks the tie, and it turns round with the direction: 3, 7, 9 and then 9, 7, 3.
    for (int id : {7, 3, 9})
        AddOrder(id).OrderTime = "20260102093000";
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    // SortRows is called directly, with the direction as its second argument, so the sort column
    // is set by hand instead of through a click.
    view.SortColumn = view.GetColumnIndex(1);
    view.SortRows(view.SortColumn, true);
    EXPECT_EQ(ListedOrders(view), std::vector<int>({3, 7, 9}));
    view.SortRows(view.SortColumn, false);
    EXPECT_EQ(ListedOrders(view), std::vector<int>({9, 7, 3}));
}

TEST_F(MonitorSort, LiveSortPlacesTheUpdatedRowAndANewOne)
{
    for (int id = 1; id <= 5; ++id) {
        COrderUpdateItem& o = AddOrder(id);
        // Steps of 100 leave room between neighbours, so a changed quantity has exactly one right
        // place.
        o.Qty = id * 100;
    }
    CSingleMonitorView* opened = OpenLiveSortedByQty();
    ASSERT_NE(opened, nullptr);
    CSingleMonitorView& view = *opened;
    ASSERT_EQ(ListedOrders(view), std::vector<int>({1, 2, 3, 4, 5}));
    // Item 0 is order 1, the row about to move. It is selected so that the selection can be looked
    // for at its new place.
    view.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);

    CString key;
    // The order map of an instrument is keyed by the decimal text of the record id, so order 1 is
    // looked up as "1".
    key.Format(_T("%d"), 1);
    COrderUpdateItem* first = nullptr;
    H.Global->Cache.GetOrderMap('E')->Lookup(key, first);
    ASSERT_NE(first, nullptr);
    // The record changes before the update is applied. The message built below is given no
    // quantity, so the new place has to come from the record: 350 lies between 300 and 400, which
    // moves order 1 from the first item to the third.
    first->Qty = 350;
    COrderUpdateMsg update;
    update.RecordId = 1;
    update.Acct = "A1";
    update.LvsQty = 100;
    update.Instrument = 'E';
    view.ApplyOrderUpdate(update, first);
    EXPECT_EQ(ListedOrders(view), std::vector<int>({2, 3, 1, 4, 5}));
    EXPECT_NE(view.List().GetItemState(2, LVIS_SELECTED), 0u) << "the selection moves with the row";

    // A quantity of 50 is below the 200 now at the top, so the new order belongs at the front by
    // its sort key.
    COrderUpdateItem& fresh = AddOrder(6);
    fresh.Qty = 50;
    update.RecordId = 6;
    view.ApplyOrderUpdate(update, &fresh);
    EXPECT_EQ(ListedOrders(view), std::vector<int>({6, 2, 3, 1, 4, 5}));

    // With ascending quantities 10000 would belong at the very end. Finding order 7 in front shows
    // that its place no longer comes from the sort.
    view.Settings.LiveSort = false;
    COrderUpdateItem& top = AddOrder(7);
    top.Qty = 10000;
    update.RecordId = 7;
    view.ApplyOrderUpdate(update, &top);
    EXPECT_EQ(ListedOrders(view).front(), 7) << "without LiveSort a new order comes first";
}

// Rows of equal keys: an update that leaves a row between its neighbours
// keeps it there, one that changes its key puts it behind the rows of its
// new key, whatever the hints of the rows it passed.
TEST_F(MonitorSort, LiveSortKeepsARowAmongItsEqualsAndMovesItBehindThem)
{
    for (int id = 1; id <= 5; ++id)
        AddOrder(id).Qty = id * 100;
    CSingleMonitorView* opened = OpenLiveSortedByQty();
    ASSERT_NE(opened, nullptr);
    CSingleMonitorView& view = *opened;
    ASSERT_EQ(ListedOrders(view), std::vector<int>({1, 2, 3, 4, 5}));

    // Changes the cached record and then sends the view a matching update, the order of events the
    // view relies on. A failed ASSERT_NE leaves just this lambda; the loop below goes on to its
    // own check.
    const auto update = [&](int id, int qty) {
        CString key;
        key.Format(_T("%d"), id);
        COrderUpdateItem* record = nullptr;
        H.Global->Cache.GetOrderMap('E')->Lookup(key, record);
        ASSERT_NE(record, nullptr);
        record->Qty = qty;
        COrderUpdateMsg msg;
        msg.RecordId = id;
        msg.Acct = "A1";
        msg.LvsQty = 100;
        msg.Instrument = 'E';
        view.ApplyOrderUpdate(msg, record);
    };
    // A step sets one order's quantity and names the whole list expected afterwards.
    struct Step {
        int id, qty;
        std::vector<int> listed;
    };
    // The steps build on each other, so their order matters. After the fifth, the list 5, 2, 3, 4,
    // 1 has the quantities 50, 200, 200, 400, 450. Raising order 2 to 400 puts it after order 4,
    // which already has 400; a tie broken by record id would put it before.
    const Step steps[] = {
        {3, 300, {1, 2, 3, 4, 5}}, // unchanged
        {3, 200, {1, 2, 3, 4, 5}}, // equal to the row above: stays
        {1, 200, {1, 2, 3, 4, 5}}, // equal to the row below: stays
        {1, 450, {2, 3, 4, 1, 5}},
        {5, 50, {5, 2, 3, 4, 1}},
        {2, 400, {5, 3, 4, 2, 1}}, // behind the row of its new key
        {4, 400, {5, 3, 4, 2, 1}}, // a stale hint, the row found and left
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.id << " at " << step.qty);
        update(step.id, step.qty);
        EXPECT_EQ(ListedOrders(view), step.listed);
    }
}

TEST_F(MonitorSort, SpreadsExpandWithTheLastLegFlagAndSortingCollapsesThem)
{
    // The shared batch id S1 ties the two legs to this parent. The legs have no row of their own
    // until the spread is expanded, so the list starts with 10 and 20.
    COrderUpdateItem& parent = AddOrder(10, "A1", 'O');
    parent.OrderFlags2 = 0x08;
    parent.BatchId = "S1";
    parent.Sym = "M";
    for (int id : {11, 12}) {
        COrderUpdateItem& leg = AddOrder(id, "A1", 'O');
        leg.OrderFlags2 = 0x10;
        leg.BatchId = "S1";
    }
    // "Z" sorts after the parent's "M", which puts the parent at item 0 and leaves a plain row
    // beneath the place where the legs go.
    AddOrder(20).Sym = "Z";
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    view.SortByColumn(view.GetColumnIndex(8));
    ASSERT_EQ(ListedOrders(view), std::vector<int>({10, 20}));
    // ToggleSpread is given no row, so the selection mark points it at the parent. The two
    // assertions after it tell a failed set-up from a failed toggle: the legs must be known by
    // batch, and the mark must have stayed.
    view.List().SetSelectionMark(0);
    ASSERT_EQ(view.TodayLegs.count(_T("S1")), 1u);
    ASSERT_EQ(view.List().GetSelectionMark(), 0);
    view.ToggleSpread();
    EXPECT_TRUE(reinterpret_cast<const CTmOrderRow*>(view.List().GetItemData(0))->Expanded);
    // The order of the two legs among themselves is left open. Only the places of 10 and 20 are
    // fixed, and below it is the lower of the two legs that must carry the flag.
    std::vector<int> listed = ListedOrders(view);
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0], 10);
    EXPECT_EQ(listed[3], 20) << "the legs stand under their parent";
    const auto* last = reinterpret_cast<const CTmOrderRow*>(view.List().GetItemData(2));
    const auto* other = reinterpret_cast<const CTmOrderRow*>(view.List().GetItemData(1));
    EXPECT_TRUE(last->LastLeg);
    EXPECT_FALSE(other->LastLeg);

    view.CollapseSpread(0);
    EXPECT_EQ(ListedOrders(view), std::vector<int>({10, 20})) << "collapse stops at the first non-leg";
    // Collapsing runs first on a list that is already collapsed, and must do no harm. Expanding
    // then adds the two legs to the two remaining rows, which makes 4.
    view.SetAllSpreads(false);
    view.SetAllSpreads(true);
    EXPECT_EQ(ListedOrders(view).size(), 4u);
    // The second click on Sym turns the order round, Z before M. The legs have no Sym, so sorted
    // along with the rest they could end up away from their parent; they are gone from the list
    // instead.
    view.SortByColumn(view.GetColumnIndex(8));
    EXPECT_EQ(ListedOrders(view), std::vector<int>({20, 10})) << "sorting removes the legs first";
}

TEST_F(MonitorSort, VisibilityOfDeskOrdersAndOldSpreads)
{
    // The two real destinations differ by one trailing letter. Order 1 goes to DESK and is hidden,
    // order 2 goes to DESKS and stays, so a comparison by prefix would fail here.
    for (const char* name : {"PROP1", "PROP2"}) {
        auto* dest = new CPropDestItemEx;
        dest->Dest = name;
        dest->Instrument = 'E';
        dest->RealDest = std::string(name) == "PROP1" ? "DESK" : "DESKS";
        H.Global->Cache.m_listPropDest.AddTail(dest);
    }
    AddOrder(1).Dest = "PROP1";
    AddOrder(2).Dest = "PROP2";
    // The date comes from the program's own clock, the one in H.Global, so that "today" means the
    // same to the test and to the monitor.
    const CString today = CTime(H.Global->Now()).Format(_T("%Y%m%d"));
    // Orders 3 and 4 are spreads with nothing left open and the same old order time. They differ
    // in the update time alone: order 3 was last touched in 2020 and is left out, order 4 was
    // touched today and is listed.
    COrderUpdateItem& old = AddOrder(3, "A1", 'O', 0);
    old.OrderFlags2 = 0x08;
    old.OrderTime = "20200102093000";
    old.UpdateTime = "20200102100000";
    COrderUpdateItem& touched = AddOrder(4, "A1", 'O', 0);
    touched.OrderFlags2 = 0x08;
    touched.OrderTime = "20200102093000";
    touched.UpdateTime = CStringA(today + _T("093000"));
    // Set before the window opens, because opening it already fills the list.
    H.Global->Settings.DeskShowOrders = false;
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    std::vector<int> listed = ListedOrders(ViewOf(*frame));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, std::vector<int>({2, 4}));
    H.Global->Settings.DeskShowOrders = true;
}

TEST_F(MonitorSort, SnowWithGridLinesCancelButtonsSpreadAndFilteredHeaderIsGrabbed)
{
    AddOrder(1).Sym = "IBM";
    COrderUpdateItem& sell = AddOrder(2);
    sell.Sym = "MSFT";
    sell.Side = 'S';
    COrderUpdateItem& parent = AddOrder(10, "A1", 'O');
    parent.OrderFlags2 = 0x08;
    parent.BatchId = "S1";
    parent.Sym = "AAPL";
    for (int id : {11, 12}) {
        COrderUpdateItem& leg = AddOrder(id, "A1", 'O');
        leg.OrderFlags2 = 0x10;
        leg.BatchId = "S1";
        leg.Sym = "AAPL";
    }
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    view.Settings.SkinTheme = 7;
    view.Settings.SkinGridLines = true;
    view.ApplyTheme();
    // Ownership of the filter item passes to the view's filter, and the local pointer is empty
    // afterwards. The rows are reloaded after that so the filter takes part in choosing them. The
    // orders here belong to A1, so none is lost: three rows and two legs make the 5 below.
    auto account = std::make_unique<CFilterItem>();
    account->Kind = CFilterItem::KindList;
    account->AddListValue(_T("A1"));
    view.Filter.AddFilter(15, std::move(account));
    view.ReloadRows();
    const int sym = view.GetColumnIndex(8);
    view.SortByColumn(sym);
    EXPECT_EQ(view.SortStates[0], 3);
    view.SortByColumn(sym);
    EXPECT_EQ(view.SortStates[0], 4);
    // The spreads are expanded after the sorting, since a sort takes the legs out again.
    view.SetAllSpreads(true);
    EXPECT_EQ(ListedOrders(view).size(), 5u);
    EXPECT_NE(view.Header.GetItemText(view.GetColumnIndex(15)).Find(_T("(A1)")), -1) << "the filtered header";
    frame->MoveWindow(10, 10, 760, 260);
    // The window is shown without taking the focus, and the pending messages are pumped so that it
    // has painted before it is grabbed.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Cuts the path after its last slash: "/a/b/tests" becomes "/a/b/". Without a slash rfind
    // gives npos, adding 1 wraps to 0, and the empty folder puts the picture in the working
    // directory.
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(
        qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "monitor-themes.png").c_str())));
    // The comparison with the screen needs a real display, so it is skipped elsewhere; the grab
    // above is made either way.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
    }
}

// The expand column of a plain order row: the monitor's own highlight on a
// selected row (AlwaysHilite on), the row's background otherwise; the list's
// selection colour never shows there.
TEST_F(MonitorSort, TheFirstColumnOfASelectedPlainRowShowsTheMonitorsHighlight)
{
    AddOrder(1);
    AddOrder(2);
    // Written before the window opens, because the view takes its settings over then. The
    // assertion on AlwaysHilite confirms it has arrived.
    Write(Section, _T("AlwaysHilite"), _T("1"));
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    ASSERT_TRUE(view.Settings.AlwaysHilite);
    frame->MoveWindow(10, 10, 760, 260);
    frame->ShowWindow(SW_SHOW);
    // Selects whichever order stands first, so the pixel checks can rely on item 0 being selected
    // and item 1 not.
    SelectOrders(view, {ListedOrders(view)[0]});
    view.List().SetFocus();
    qel::gui::PumpPending();
    // Both pixels are read from this one image, so they belong to the same painting of the list.
    // It is saved before the checks, which leaves a picture to look at when one fails.
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.List().GetSafeHwnd(), TRUE);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    image.SavePng(qel::Utf8ToWide((folder + "monitor-first-column.png").c_str()));
    // Samples two pixels in from the row's left edge, halfway down, which lies in the first column
    // and away from the lines above and below the row.
    const auto firstColumn = [&](int item) {
        CRect bounds;
        EXPECT_TRUE(view.List().GetItemRect(item, &bounds, LVIR_BOUNDS));
        return image.GetPixel(bounds.left + 2, bounds.CenterPoint().y);
    };
    EXPECT_EQ(firstColumn(0), RGB(0, 114, 198)) << "selected";
    EXPECT_EQ(firstColumn(1), view.OddBack) << "not selected";
}

// The drawing rules are plain functions of a row, a draw state, the settings and a theme number,
// so they are checked without a window.
TEST(TmDrawingRules, Colours)
{
    COrderUpdateItem order;
    order.RecordId = 5;
    order.LvsQty = 100;
    order.Side = 'S';
    order.Status = 10;
    order.OrderTime = "20260102093000";
    CTmOrderRow row;
    row.Record = &order;
    TmSettings settings;
    settings.ColorPartial = true;
    // A colour no theme check here expects, so finding it in a cell proves it came from the
    // setting.
    settings.PartialColor = RGB(1, 2, 3);
    TmDrawState state;
    // The same day as the order's time, so the carried-over colour stays out of the table; it is
    // tested at the end.
    state.Today = _T("20260102");
    state.Item = 0;

    struct Case {
        const char* what;
        int tab, column, theme;
        bool selected, active, alwaysHilite, firstColumn;
        COLORREF text, back;
    };
    // Neighbouring cases differ in as little as possible. The partial colour pair changes just the
    // tab, and the selection pair changes just whether the frame is active: the highlight RGB(0,
    // 114, 198) shows in the inactive frame, while the active one keeps the theme's own colours.
    const Case cases[] = {
        {"sell side, theme 7", 0, 5, 7, false, true, false, false, RGB(255, 0, 0), RGB(255, 255, 255)},
        {"sell side, theme 100", 0, 5, 100, false, true, false, false, RGB(255, 72, 72), RGB(24, 24, 24)},
        {"theme 3 draws as Dark", 0, 5, 3, false, true, false, false, RGB(255, 72, 72), RGB(24, 24, 24)},
        {"partial colour on tab 1", 1, 6, 100, false, true, false, false, RGB(1, 2, 3), RGB(24, 24, 24)},
        {"no partial colour on tab 0", 0, 6, 100, false, true, false, false, RGB(230, 230, 230), RGB(24, 24, 24)},
        {"inactive selection", 0, 6, 100, true, false, true, false, RGB(255, 255, 255), RGB(0, 114, 198)},
        {"active selection keeps colours", 0, 6, 100, true, true, true, false, RGB(230, 230, 230),
         RGB(24, 24, 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.Tab = c.tab;
        state.ColumnId = c.column;
        state.Selected = c.selected;
        state.FrameActive = c.active;
        state.FirstColumn = c.firstColumn;
        settings.AlwaysHilite = c.alwaysHilite;
        const TmCellStyle style = OrderCellStyle(&row, state, settings, c.theme);
        EXPECT_EQ(style.Text, c.text);
        EXPECT_EQ(style.Back, c.back);
    }

    // The last case left the row selected with AlwaysHilite on, so both are cleared. Tab 1 is
    // where the partial colour applied, which makes it the tab to show that Cxl is exempt.
    settings.AlwaysHilite = false;
    state.Selected = false;
    state.Tab = 1;
    state.ColumnId = 28;
    TmCellStyle cxl = OrderCellStyle(&row, state, settings, 100);
    EXPECT_EQ(cxl.Own, TmOwnDraw::CancelButton) << "never the partial colour in Cxl";
    EXPECT_EQ(cxl.Font, TmFont::Bold);
    order.OrderFlags2 = 0x800000;
    cxl = OrderCellStyle(&row, state, settings, 7);
    EXPECT_EQ(cxl.Own, TmOwnDraw::None);
    EXPECT_EQ(cxl.Back, RGB(192, 192, 192)) << "a held order's Cxl in the grid colour";
    // The flag is cleared so that it has no part in the checks that follow.
    order.OrderFlags2 = 0;

    state.Tab = 0;
    state.ColumnId = 1;
    // One day before state.Today. The date part 20260101 against 20260102 makes the order a
    // carried-over one.
    order.OrderTime = "20260101150000";
    EXPECT_EQ(OrderCellStyle(&row, state, settings, 7).Text, RGB(0, 128, 0)) << "carried over: green";
    EXPECT_EQ(OrderCellStyle(&row, state, settings, 100).Text, RGB(64, 255, 64));
    EXPECT_EQ(OrderCellStyle(&row, state, settings, 3).Text, RGB(64, 255, 64)) << "an unnamed theme is theme 100";
}

TEST(TmDrawingRules, CancelButtonByAgeOfTheCancel)
{
    COrderUpdateItem order;
    order.LvsQty = 100;
    order.Status = 1;
    order.UpdateTime = "20260102093000";
    CTmOrderRow row;
    row.Record = &order;
    TmSettings settings;
    settings.CxlColor = RGB(255, 128, 0);
    // The base time is converted from the same text as the record's UpdateTime, so the ages of 5
    // and 10 seconds are exact whatever the time zone.
    const __time64_t updated = DateTimeStringToTime("20260102093000");
    // At 5 seconds the button is still yellow and at 10 it is red, so the change falls after the
    // fifth second and no later than the tenth.
    EXPECT_EQ(CancelButtonColours(row, settings, updated + 5, false).Fill, RGB(192, 192, 0));
    EXPECT_EQ(CancelButtonColours(row, settings, updated + 5, false).Cross, RGB(0, 0, 0));
    EXPECT_EQ(CancelButtonColours(row, settings, updated + 10, false).Fill, RGB(255, 0, 0));
    settings.OrangeCxl = true;
    EXPECT_EQ(CancelButtonColours(row, settings, updated + 10, false).Fill, RGB(255, 128, 0));
    // The lower right edge is a lighter shade of the fill: here green and blue are 64 higher, 128
    // to 192 and 0 to 64, and red is already at 255.
    EXPECT_EQ(CancelButtonColours(row, settings, updated + 10, false).BottomRight, RGB(255, 192, 64));
    EXPECT_EQ(CancelButtonColours(row, settings, updated + 10, true).Fill, RGB(0, 114, 198)) << "under the pointer";
    // OrangeCxl is still on, yet the button is red at age 0. With status 0 neither the age nor the
    // chosen orange comes into it.
    order.Status = 0;
    EXPECT_EQ(CancelButtonColours(row, settings, updated, false).Fill, RGB(255, 0, 0));
}

} // namespace

namespace {

using namespace monitor_test;

class MonitorStrips : public MonitorWindow {};

TEST_F(MonitorStrips, TheTicksRedrawOnlyTheCxlAndMarginStripsOnOrderTabs)
{
    AddOrder(1);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    CListCtrl& list = view.List();
    const int cxl = view.GetColumnIndex(28);
    ASSERT_GE(cxl, 0);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    // Header item rectangles count from the header's own left edge, and the header's place in the
    // list can shift when the list scrolls. Both are brought into the list's client coordinates:
    // with the header at -40, an item at 100 starts at 60.
    CRect item, headerRect, client;
    ASSERT_TRUE(header->GetItemRect(cxl, &item));
    header->GetWindowRect(&headerRect);
    list.ScreenToClient(&headerRect);
    list.GetClientRect(&client);

    // The refresh returns the rectangle it had redrawn, which lets the test check the area without
    // watching any painting.
    const CRect strip = view.RefreshCancelColumn();
    EXPECT_EQ(strip, CRect(headerRect.left + item.left, headerRect.bottom, headerRect.left + item.right, client.bottom))
        << "from below the header to the bottom, between the column's edges";

    // A column the tab does not show, a zero-width column and the
    // execution tabs redraw nothing.
    ASSERT_LT(view.GetColumnIndex(241), 0) << "Margin Req is not among the default columns";
    EXPECT_TRUE(view.RefreshMarginColumn().IsRectEmpty());
    // The column keeps its index at width 0, so the empty result has to come from the width and
    // not from a missing column.
    list.SetColumnWidth(cxl, 0);
    EXPECT_TRUE(view.RefreshCancelColumn().IsRectEmpty());
    view.ShowTab(2);
    ASSERT_GE(view.GetColumnIndex(51), 0);
    EXPECT_TRUE(view.RefreshColumnStrip(51).IsRectEmpty()) << "a shown column, but no order tab";
}

} // namespace
