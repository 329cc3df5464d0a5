// The monitor view's own erase, the cancel button under the pointer, width
// changes and column drags saved into the tab's layout, and the filter
// commands of the right-clicked column.
#include "MonitorFixture.h"

#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>

namespace {

using namespace monitor_test;

// Needs no window: OwnEraseRects is a static function that works from the client area and two
// heights.
TEST(TmOwnErase, StripsAndTheAreaBelowTheItems)
{
    const CRect client(0, 0, 400, 300);
    struct Case {
        const char* what;
        int headerBottom, itemsBottom;
        std::vector<CRect> want;
    };
    // Each result starts with a strip 2 wide down the left side and one 2 high under the header.
    // The area below the items follows only if it is not empty: items ending at 100 in a client
    // 300 high leave 100 to 300, while items ending at 420 leave nothing, so there are two
    // rectangles. The comparison includes their order.
    const Case cases[] = {
        {"rows above the bottom", 20, 100, {{0, 20, 2, 300}, {0, 20, 400, 22}, {0, 100, 400, 300}}},
        {"an empty list: all below the header", 20, 20, {{0, 20, 2, 300}, {0, 20, 400, 22}, {0, 20, 400, 300}}},
        {"rows past the bottom", 20, 420, {{0, 20, 2, 300}, {0, 20, 400, 22}}},
        {"no header", 0, 0, {{0, 0, 2, 300}, {0, 0, 400, 2}, {0, 0, 400, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CSingleMonitorView::OwnEraseRects(client, c.headerBottom, c.itemsBottom), c.want);
    }
}

class MonitorPaint : public MonitorWindow {
protected:
    // Sends the erase message with a device context of the view, as Windows does before painting,
    // and returns whether the view reported the background as erased.
    static bool Erase(CSingleMonitorView& view)
    {
        CClientDC dc(&view);
        return view.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())) != 0;
    }
    // Gives the place of a column id in a saved layout, or -1 if it is absent. GetColumnIndex asks
    // the view for the position in the list instead, and the two agree only after a change has
    // been saved.
    static int IdAt(const std::vector<CQelColumn>& columns, int id)
    {
        const auto at = std::find_if(columns.begin(), columns.end(), [id](const CQelColumn& c) { return c.Id == id; });
        return at == columns.end() ? -1 : static_cast<int>(at - columns.begin());
    }
};

// For each change that uncovers background, checks that the flag is set by an erase, survives a
// second erase and is cleared by the change.
TEST_F(MonitorPaint, TheViewErasesOnceUntilTheLayoutChanges)
{
    AddOrder(1);
    AddOrder(2).Sym = "AAA";
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    CListCtrl& list = view.List();
    ASSERT_EQ(list.GetItemCount(), 2);

    // The order of these steps matters: the deletion leaves one row out of the list, and the
    // insertion then needs a row that is not shown.
    const std::vector<std::pair<const char*, std::function<void()>>> clearing = {
        {"a sort", [&] { view.SortByColumn(view.GetColumnIndex(8)); }},
        {"a deleted item", [&] { list.DeleteItem(list.GetItemCount() - 1); }},
        {"an insertion at the top",
         [&] {
             // Which of the two orders was deleted depends on the sort, so the row still shown is
             // passed over and the other one taken. The pointer is borrowed; the map keeps the
             // row.
             CTmOrderRow* row = view.TodayOrders[_T("1")].get();
             if (row->Shown)
                 row = view.TodayOrders[_T("2")].get();
             ASSERT_FALSE(row->Shown);
             view.InsertOrderItem(row, false, 0);
         }},
        {"a size change", [&] { view.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200)); }},
    };
    for (const auto& [what, change] : clearing) {
        SCOPED_TRACE(what);
        // Starts each step from the state before an erase, whatever the last step left.
        view.EraseDone = false;
        EXPECT_TRUE(Erase(view));
        EXPECT_TRUE(view.EraseDone) << "the view's own erase sets the flag";
        EXPECT_TRUE(Erase(view)) << "then the default erase runs";
        EXPECT_TRUE(view.EraseDone);
        change();
        EXPECT_FALSE(view.EraseDone);
    }
    // The deletion and the insertion cancel out: 2 - 1 + 1.
    EXPECT_EQ(list.GetItemCount(), 2);
}

TEST_F(MonitorPaint, TheCancelCellUnderThePointerLightsUp)
{
    AddOrder(1);
    AddOrder(2);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    frame->SetWindowPos(nullptr, 0, 0, 900, 300, SWP_NOZORDER | SWP_NOMOVE);
    qel::gui::PumpPending();
    CListCtrl& list = view.List();
    const int cxl = view.GetColumnIndex(28);
    ASSERT_GE(cxl, 0);
    CRect cell, other;
    ASSERT_TRUE(list.GetSubItemRect(1, cxl, LVIR_LABEL, cell));
    ASSERT_TRUE(list.GetSubItemRect(0, cxl, LVIR_LABEL, other));
    // Counts the pixels of the highlight colour inside one cell of a newly grabbed picture, so a
    // check sees what was painted and not just what the fields say.
    const auto hotPixels = [&](const CRect& rect) {
        return qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE).CountPixels(rect, RGB(0, 114, 198));
    };
    // What the mouse tracking finds, and the cells it repaints.
    const auto hover = [&](int item, bool inCancel) {
        // The fields are set directly, which keeps the test independent of the real pointer. Both
        // cells are invalidated, as the old cell must lose its highlight when the new one gains
        // it.
        view.HoverItem = item;
        view.HoverInCancel = inCancel;
        list.InvalidateRect(&cell, FALSE);
        list.InvalidateRect(&other, FALSE);
    };
    EXPECT_EQ(hotPixels(cell), 0);

    hover(1, true);
    // Half the area is enough, since the button's text and edges take up pixels of other colours.
    EXPECT_GT(hotPixels(cell), cell.Width() * cell.Height() / 2);
    EXPECT_EQ(hotPixels(other), 0) << "only the cell under the pointer";
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(
        qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "monitor-hover.png").c_str())));
    // The comparison with the screen makes sense only where there is a real display, and is left
    // out elsewhere.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
    }

    // Another cell of the same row, then another row's cancel cell.
    hover(1, false);
    // The same row with the pointer outside the cancel cell: the row alone is not enough to light
    // it.
    EXPECT_EQ(hotPixels(cell), 0);
    hover(0, true);
    EXPECT_GT(hotPixels(other), 0);
    EXPECT_EQ(hotPixels(cell), 0);
}

// A window opened before the lists came has no row to measure: its expand
// column takes the rows' height once the first page's rows are painted.
TEST_F(MonitorPaint, TheExpandColumnTakesTheRowHeightOnceRowsArrive)
{
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    CListCtrl& list = view.List();
    ASSERT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnWidth(0), 14) << "an empty order tab";

    AddOrder(31);
    COrderListRplyMsg page;
    // Handed to the page by AddOrderUpdateItem and not deleted here. It carries the same id as the
    // order just put into the cache.
    auto* entry = new COrderUpdateItem;
    entry->RecordId = 31;
    page.AddOrderUpdateItem(entry);
    frame->OnOrderListReply(&page);
    ASSERT_EQ(list.GetItemCount(), 1);
    CRect label;
    ASSERT_TRUE(list.GetItemRect(0, &label, LVIR_LABEL));
    // If the rows happened to be 14 high, the width check below would pass without any change
    // having been made.
    ASSERT_NE(label.Height(), 14) << "the font's rows must differ from the empty list's width";

    // The picture is not used. Grabbing it makes the view paint, and the column takes its new
    // width during that paint.
    qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
    EXPECT_EQ(list.GetColumnWidth(0), label.Height());
    EXPECT_EQ(view.Columns[0][0].Width, label.Height()) << "the tab's column set keeps it";
}

TEST_F(MonitorPaint, WidthChangesAndDragsGoIntoTheTabsLayout)
{
    AddOrder(1);
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    CListCtrl& list = view.List();
    const int sym = view.GetColumnIndex(8);
    ASSERT_GE(sym, 0);
    // A reference to the live layout, so the checks below see each save as it happens.
    std::vector<CQelColumn>& layout = view.Columns[0];

    list.SetColumnWidth(sym, 123);
    // At least 1 means that the column is in the layout and stands after the expand column.
    ASSERT_GE(IdAt(layout, 8), 1);
    EXPECT_EQ(layout[static_cast<std::size_t>(IdAt(layout, 8))].Width, 123) << "saved at the change";

    // A copy, to compare with after two width changes that must leave the layout alone.
    const std::vector<CQelColumn> before = layout;
    list.SetColumnWidth(view.FillerPosition, 333);
    list.SetColumnWidth(0, 40);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        EXPECT_EQ(layout[i].Id, before[i].Id) << i;
        EXPECT_EQ(layout[i].Width, before[i].Width) << "the filler and the expand column are not saved: " << i;
    }

    // A drag that moves Sym to the front is saved when the header says so.
    const int count = list.GetHeaderCtrl()->GetItemCount();
    // The array lists column positions from left to right. Sym is taken out and put back behind
    // the expand column: with Sym at 3, {0, 1, 2, 3} becomes {0, 3, 1, 2}.
    std::vector<int> order(static_cast<std::size_t>(count));
    list.GetColumnOrderArray(order.data(), count);
    order.erase(std::find(order.begin(), order.end(), sym));
    order.insert(order.begin() + 1, sym);
    list.SetColumnOrderArray(count, order.data());
    // Changing the order in the control saves nothing by itself; the layout follows when the
    // header's message arrives.
    EXPECT_NE(IdAt(layout, 8), 1);
    view.SendMessage(WM_HEADER_DRAGEND);
    EXPECT_EQ(IdAt(layout, 8), 1);
    // The width set earlier moves along with the column.
    EXPECT_EQ(layout[1].Width, 123);
}

TEST_F(MonitorPaint, AddEditAndRemoveFilterTakeTheRightClickedColumn)
{
    AddOrder(1).Sym = "IBM";
    AddOrder(2).Qty = 500;
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    CListCtrl& list = view.List();
    // Calls the view's handler with a notification made by hand. The point is 200 below the first
    // row's middle, so the column has to be found from x alone.
    const auto rightClickAt = [&](int position) {
        CRect cell;
        ASSERT_TRUE(list.GetSubItemRect(0, position, LVIR_BOUNDS, cell));
        NMITEMACTIVATE click{};
        click.iItem = 0;
        click.iSubItem = position;
        // For position 0, LVIR_BOUNDS gives the whole row, whose middle lies in some other column,
        // so a point 2 from the left is used instead.
        click.ptAction = CPoint(position == 0 ? 2 : cell.CenterPoint().x, cell.CenterPoint().y + 200);
        LRESULT result = 0;
        view.OnRowRightClick(&click.hdr, &result);
    };
    // Asks the view's own update handler, which is what decides whether a menu item is greyed.
    const auto enabled = [&](UINT id) { return trading_test::UpdateOf(view, id).enabled; };

    EXPECT_EQ(enabled(32845), 0) << "no right click yet";
    struct Case {
        int id;
        int addEdit;
    };
    // Below the rows, a column still lies under the point.
    for (const Case& c : {Case{6, 1}, Case{28, 0}, Case{201, 0}}) {
        SCOPED_TRACE(c.id);
        const int position = view.GetColumnIndex(c.id);
        // A column that is not in this layout cannot be clicked, so its case is skipped.
        if (position < 0)
            continue;
        rightClickAt(position);
        EXPECT_EQ(view.RightClickColumn(), position);
        EXPECT_EQ(enabled(32845), c.addEdit);
        EXPECT_EQ(enabled(32846), 0) << "no condition stored";
    }
    rightClickAt(view.FillerPosition);
    // The filler holds no data, so there is nothing to filter by.
    EXPECT_EQ(enabled(32845), 0);

    int runs = 0;
    // Takes the place of the modal editor: it fills in the condition Qty greater than 200, as a
    // user would, and confirms with IDOK. The cast to a reference throws if a different dialog is
    // run.
    view.Filter.RunEditor = [&](CDialog& dialog, bool) -> INT_PTR {
        auto& column = dynamic_cast<CTmFilterColumnDlg&>(dialog);
        EXPECT_EQ(column.ColumnTitle, _T("Qty"));
        column.Condition.Kind = CFilterItem::KindNumber;
        column.Condition.Operator = CFilterItem::OpGreater;
        column.Condition.Number = 200;
        ++runs;
        return IDOK;
    };
    rightClickAt(view.GetColumnIndex(6));
    view.SendMessage(WM_COMMAND, 32845);
    EXPECT_EQ(runs, 1);
    // Order 2 has 500 and passes; order 1 does not exceed 200 and is dropped.
    EXPECT_EQ(ListedOrders(view), std::vector<int>{2});
    EXPECT_EQ(enabled(32846), 1);
    // No new right click is made: the command still applies to the column clicked last, and
    // removing its condition empties the filter.
    view.SendMessage(WM_COMMAND, 32846);
    EXPECT_TRUE(view.Filter.IsEmpty());
    EXPECT_EQ(ListedOrders(view).size(), 2u);
    EXPECT_EQ(enabled(32846), 0);
}

} // namespace
