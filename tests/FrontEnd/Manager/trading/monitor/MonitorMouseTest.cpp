// The monitor's mouse on a fixture: the context menu's pop-up and items by
// the row's instrument and tab, a command chosen from it, and clicks on the
// cancel cell.
#include "MonitorFixture.h"
#include "../../framework/controls/HeaderReports.h"

#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>

namespace {

using namespace monitor_test;

// Fixture that opens the view with its sending replaced by a recorder and its menus answered from
// a queue, so a test can choose a command and read back which orders it would have sent.
class MonitorMouse : public MonitorWindow {
protected:
    void SetUp() override
    {
        MonitorWindow::SetUp();
        // The queued answers and the records are kept outside the fixture, so leftovers of an
        // earlier test would be taken for this one's.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        qel::gui::TakePopupMenuRecords();
        // Without the confirmation a cancel goes straight to Submit, and no message box has to be
        // answered.
        H.Global->Settings.CxlConfirm = false;
    }
    void TearDown() override
    {
        // Drops answers a test queued but did not use, so the next test does not receive them.
        qel::gui::ClearMessageBoxAnswers();
        MonitorWindow::TearDown();
    }
    CSingleMonitorView& OpenView()
    {
        CSingleMonitorFrame* frame = Open();
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this
        // function returns a reference.
        EXPECT_NE(frame, nullptr);
        frame->MoveWindow(0, 0, 900, 300);
        qel::gui::PumpPending();
        CSingleMonitorView& view = ViewOf(*frame);
        // Replaces sending with a line of the form id:side:tracking. An order 1 with no side gives
        // "1:-:TradingMon-Single", and one with side X gives "1:X:TradingMon-Multi". The "OK" is
        // what the view gets back as the result.
        view.Submit = [this](COrderMsg& order) {
            CString text;
            text.Format(_T("%d:%c:%hs"), order.RecordId, order.Side != 0 ? order.Side : '-', order.Tracking.GetString());
            sent.push_back(CStringA(text).GetString());
            return CString(_T("OK"));
        };
        return view;
    }
    // Selects and marks the row of one record and deselects the others. Row must be the row type
    // of the tab shown, since the item data is cast without a check: CTmOrderRow for orders,
    // CTmTradeRow for trades. If no row matches, nothing is selected and the earlier mark stays.
    template <class Row> static void Mark(CSingleMonitorView& view, int recordId)
    {
        CListCtrl& list = view.List();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const auto* row = reinterpret_cast<const Row*>(list.GetItemData(i));
            const bool chosen = row != nullptr && row->Record != nullptr && row->Record->RecordId == recordId;
            list.SetItemState(i, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
            if (chosen)
                list.SetSelectionMark(i);
        }
    }
    // The items of the menu shown and of its pop-ups, none chosen.
    static std::vector<qel::gui::PopupMenuItemRecord> ShownMenu(CSingleMonitorView& view)
    {
        // Earlier records are thrown away first, so that menus[0] below is the menu of this call.
        qel::gui::TakePopupMenuRecords();
        // The answer 0 chooses nothing: the menu is recorded, but no command follows.
        qel::gui::QueuePopupMenuAnswer(0);
        view.ShowContextMenu(CPoint(200, 200));
        auto menus = qel::gui::TakePopupMenuRecords();
        if (menus.empty())
            return {};
        // Items of nested pop-ups are appended to those of the top level, so one search finds a
        // command wherever it stands.
        std::vector<qel::gui::PopupMenuItemRecord> items = menus[0].items;
        items.insert(items.end(), menus[0].nested.begin(), menus[0].nested.end());
        return items;
    }
    // Returns null for a command that is not in the menu. The pointer goes into the caller's
    // vector and is valid only as long as that vector, so tests keep the items in a local.
    static const qel::gui::PopupMenuItemRecord* Item(const std::vector<qel::gui::PopupMenuItemRecord>& items, UINT id)
    {
        const auto it = std::find_if(items.begin(), items.end(), [id](const auto& item) { return item.id == id; });
        return it != items.end() ? &*it : nullptr;
    }
    // What Submit recorded, in the order sent. Tests clear it between steps so that each check
    // sees one action.
    std::vector<std::string> sent;
};

TEST_F(MonitorMouse, ThePopUpFollowsTheInstrumentAndTheTabRenamesAndDropsItems)
{
    // One row to open the menu on, with what its menu must hold: the caption of the maintain
    // command, and whether the allocation and account cancel items are there.
    struct Case {
        char instrument;
        int tab;
        bool trade;
        const char* caption;
        bool allocate;
        bool accountCancels;
    };
    // The two 'E' rows differ in the tab alone and show that the allocation item depends on it.
    // The 'F' row on tab 0 has that item but no account cancels, so those depend on the
    // instrument.
    const Case cases[] = {
        {'E', 0, false, "Order...", true, true},  {'E', 1, false, "Order...", false, true},
        {'F', 0, false, "Order...", true, false}, {'O', 2, true, "Trade...", false, false},
        {'X', 2, true, "Trade...", false, false},
    };
    // Nothing in the loop removes the records of earlier passes, so each pass takes a new id and
    // Mark finds its row by that id.
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.instrument << " tab " << c.tab);
        if (c.trade)
            AddTrade(id, "A1", c.instrument);
        else
            AddOrder(id, "A1", c.instrument);
        CSingleMonitorView& view = OpenView();
        view.ShowTab(c.tab);
        if (c.trade)
            Mark<CTmTradeRow>(view, id);
        else
            Mark<CTmOrderRow>(view, id);
        const auto items = ShownMenu(view);
        ASSERT_FALSE(items.empty());
        ASSERT_NE(Item(items, 33402), nullptr);
        EXPECT_EQ(CStringA(Item(items, 33402)->text), CStringA(c.caption));
        // Comparing presence with the flag checks both directions: the item must be there when
        // expected and missing when not.
        EXPECT_EQ(Item(items, 33454) != nullptr, c.allocate) << "Allocate... only on tabs 0 and 4";
        EXPECT_EQ(Item(items, 33453) != nullptr, c.accountCancels) << "the account cancels stand in TRADING_MONITOR";
        EXPECT_NE(Item(items, 33384), nullptr);
        // Every command of the rows stands in every pop-up; the spreads'
        // with the options only.
        for (UINT command : {33440u, 33383u, 33428u, 33431u, 33380u, 33348u, 33244u, 33441u, 33382u, 33379u, 33242u,
                             33350u, 33301u, 33283u, 33284u, 57634u, 57642u, 32913u, 33168u})
            EXPECT_NE(Item(items, command), nullptr) << command;
        EXPECT_EQ(Item(items, 42009) != nullptr, c.instrument == 'O');
        EXPECT_EQ(Item(items, 42010) != nullptr, c.instrument == 'O');
        // Each DestroyWindow takes the frame out of the list, which is what ends the loop. The
        // next pass then opens a new window and does not meet this one.
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        ++id;
    }
    EXPECT_STREQ(CSingleMonitorView::ContextPopupName('E'), _T("TRADING_MONITOR"));
    // 'Q' has no pop-up of its own and shares the one of 'E'.
    EXPECT_STREQ(CSingleMonitorView::ContextPopupName('Q'), _T("TRADING_MONITOR"));
    EXPECT_STREQ(CSingleMonitorView::ContextPopupName('O'), _T("OPTIONS_MONITOR"));
    EXPECT_STREQ(CSingleMonitorView::ContextPopupName('F'), _T("FUTURES_MONITOR"));
    EXPECT_STREQ(CSingleMonitorView::ContextPopupName('X'), _T("FOREX_MONITOR"));
}

// A command of a pop-up inside the menu reaches the view as one of the
// top level does.
TEST_F(MonitorMouse, CommandsOfTheMenusPopUpsReachTheView)
{
    AddOrder(1);
    AddOrder(2);
    CSingleMonitorView& view = OpenView();
    // SetUp switches off the confirmation of a single cancel. The commands used here have settings
    // of their own, which must be off too or a message box would come between the choice and the
    // sending.
    H.Global->Settings.MultiCxlConfirm = false;
    H.Global->Settings.StatusConfirm = false;
    Mark<CTmOrderRow>(view, 1);
    // The answer has to be queued before the menu opens, because the menu takes it while
    // ShowContextMenu runs.
    qel::gui::QueuePopupMenuAnswer(33382); // Status
    ASSERT_TRUE(view.ShowContextMenu(CPoint(200, 200)));
    qel::gui::PumpPending();
    // One line although two orders are listed: this command concerns the marked row alone.
    EXPECT_EQ(sent, std::vector<std::string>{"1:-:TradingMon-Single"});
    sent.clear();
    qel::gui::QueuePopupMenuAnswer(33383); // Cancel All Visible, Orders
    ASSERT_TRUE(view.ShowContextMenu(CPoint(200, 200)));
    qel::gui::PumpPending();
    // The order in which the cancels go out is not part of the check, so the lines are sorted
    // first.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"1:X:TradingMon-Multi", "2:X:TradingMon-Multi"}));
}

TEST_F(MonitorMouse, NoMenuWithoutAMarkedRow)
{
    AddOrder(1);
    CSingleMonitorView& view = OpenView();
    // -1 is the list control's value for no marked row.
    view.List().SetSelectionMark(-1);
    EXPECT_FALSE(view.ShowContextMenu(CPoint(10, 10)));
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty());
}

// Cancels by two routes. The menu acts on the marked row, while a click on the cancel cell acts on
// the row clicked, so the mark is left on order 1 and order 2 is clicked.
TEST_F(MonitorMouse, CancelChosenFromTheMenuAndAClickOnTheCxlCellCancelThatOrder)
{
    AddOrder(1);
    AddOrder(2);
    AddOrder(3, "A1", 'E', 0); // filled: the click does nothing
    CSingleMonitorView& view = OpenView();
    Mark<CTmOrderRow>(view, 1);
    qel::gui::QueuePopupMenuAnswer(33384);
    ASSERT_TRUE(view.ShowContextMenu(CPoint(200, 200)));
    qel::gui::PumpPending();

    EXPECT_EQ(sent, std::vector<std::string>{"1:-:TradingMon-Single"}) << "the menu's command reaches the view";
    sent.clear();

    const int cxl = view.GetColumnIndex(28);
    // A column that is not in the layout has no position to click, so the test stops here if the
    // cancel column is missing.
    ASSERT_GE(cxl, 0);
    CListCtrl& list = view.List();
    // Finds the row by record id, as the sort decides where it stands, and clicks the middle of
    // its cell at the given column position.
    const auto click = [&](int recordId, int position) {
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const auto* row = reinterpret_cast<const CTmOrderRow*>(list.GetItemData(i));
            if (row->Record->RecordId != recordId)
                continue;
            CRect cell;
            list.GetSubItemRect(i, position, LVIR_LABEL, cell);
            const CPoint at = cell.CenterPoint();
            view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        }
    };
    click(2, cxl);
    EXPECT_EQ(sent, std::vector<std::string>{"2:-:TradingMon-Single"}) << "the clicked row, not the marked one";
    sent.clear();
    click(3, cxl);
    // Picks a column that cannot be the cancel column: position 1, or 2 if the cancel column
    // itself stands at 1.
    click(2, cxl == 1 ? 2 : 1);
    EXPECT_TRUE(sent.empty()) << "a filled order's cell and another cell send nothing";
}

} // namespace

namespace {

// Sends the header's mouse reports as press, move and release, and tells a click from a drag by
// how far the pointer went: 2 pixels still open the menu, 4 move the window.
TEST_F(MonitorMouse, TheHeaderOpensItsMenuOnAClickAndMovesTheWindowOnADrag)
{
    CSingleMonitorView& view = OpenView();
    CWnd* frame = view.GetParentFrame();
    ASSERT_NE(frame, nullptr);
    const qel::test::HeaderReports report(view, view.Header, *frame);
    // Reads the rectangle anew on each call, so the checks compare the frame's present place with
    // the one saved before the click.
    const auto frameRect = [&] { return report.FrameRect(); };

    // A click (the release 2 pixels off): the menu, the window stays.
    const CRect before = frameRect();
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    report(0x0204, 50, 5);
    report(0x8204, 52, 5);
    auto menus = qel::gui::TakePopupMenuRecords();
    // The test must stop if there is no menu, because menus[0] is read next.
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& item : menus[0].items)
        texts.push_back(std::string(CStringA(item.text).GetString()));
    EXPECT_EQ(texts, (std::vector<std::string>{"Actions", "", "Filter", "", "Edit", "", "View", "", "System", "",
                                               "Exit", "Exit All"}));
    EXPECT_EQ(menus[0].owner, frame->GetSafeHwnd());
    EXPECT_EQ(frameRect(), before);
    // A capture left behind would keep sending mouse input to this window after the button is up.
    EXPECT_EQ(::GetCapture(), nullptr) << "the capture is given back";

    // A drag of 4 pixels: the window follows, no menu.
    report(0x0204, 50, 5);
    report(0x0200, 54, 5);
    report(0x8204, 54, 5);
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty());
    // From 50 to 54 is 4 pixels. Left and right shift by the same amount and top and bottom stay,
    // so the window is moved and not resized.
    EXPECT_EQ(frameRect(), CRect(before.left + 4, before.top, before.right + 4, before.bottom));

    // A move without a press moves nothing.
    report(0x0200, 80, 5);
    // The release ended the drag, so a later move to 80 must leave the frame where the 4 pixels
    // put it.
    EXPECT_EQ(frameRect(), CRect(before.left + 4, before.top, before.right + 4, before.bottom));
}


TEST_F(MonitorMouse, TheHeaderTooltipTotalsTheSelectedRows)
{
    AddOrder(1).Qty = 100;
    COrderUpdateItem& second = AddOrder(2);
    second.Qty = 200;
    second.LvsQty = 50;
    second.CumExecQty = 150;
    second.AvgExecPrice = 10.5;
    CSingleMonitorView& view = OpenView();
    CListCtrl& list = view.List();
    // Deselects every row before selecting the given ones, so a call does not build on the
    // selection of the one before.
    const auto select = [&](std::initializer_list<int> items) {
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED);
        for (int i : items)
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    };
    const int qty = view.GetColumnIndex(6), leaves = view.GetColumnIndex(7), side = view.GetColumnIndex(5);
    ASSERT_GE(qty, 0);
    ASSERT_GE(leaves, 0);
    select({0});
    // An empty string is the answer for no totals, here and for a column that is not summed.
    EXPECT_EQ(view.TooltipTotals(qty), CString()) << "one row: no totals";
    select({0, 1});
    // 100 of the first order and 200 of the second.
    EXPECT_EQ(view.TooltipTotals(qty), CString(_T("Total Qty:  300")));
    // The second order has 50 left, so the first must count with 100 to make 150.
    EXPECT_EQ(view.TooltipTotals(leaves), CString(_T("Total Lvs Qty:  150")));
    // The Side column may be missing from the layout, in which case there is no position to ask
    // for.
    if (side >= 0) {
        EXPECT_EQ(view.TooltipTotals(side), CString()) << "other columns";
    }
    // A position of -1, no column at all, must be answered like a column without totals.
    EXPECT_EQ(view.TooltipTotals(-1), CString());
}

} // namespace
