// The options risk view over the cache's risk items: rows, re-filtering
// after the recalculations, the sort and its tick, the totals and the
// status pane, Copy, the row commands and the frame's replies.
#include "OptionsRiskFixture.h"
#include "../ListMouse.h"
#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinCtrl.h"

#include <array>
#include <utility>

namespace {

using ortest::OptionsRiskTest;

// The filter's condition on Pos Delta (at least `number`), set as the
// settings dialog sets it: the rows are not re-filtered.
void SetDeltaAtLeast(COptionsRiskView& view, double number)
{
    auto condition = std::make_unique<CFilterItem>();
    condition->Kind = CFilterItem::KindNumber;
    condition->Operator = 6;
    condition->Number = number;
    // Column 2 is Pos Delta. The filter takes over ownership of the condition, but the listed rows
    // stay as they are until a pass tests them again.
    view.Filter.SetCondition(2, std::move(condition));
}

TEST_F(OptionsRiskTest, RowsComeFromTheItemsAndANewItemAddsOne)
{
    Item("SPY", "A1", 10);
    Item("AAPL", "A2", -5);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    EXPECT_EQ(frame->SectionName, _T("OptionsRisk-0"));
    // Sorted by Acct, ascending.
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1"), _T("AAPL-A2")}));
    CItemInfo& added = Item("QQQ", "A0", 1);
    // The key's address travels through the message parameter, so the string must live until the
    // call returns.
    const CString key = _T("QQQ-A0");
    frame->OnItemInfo(reinterpret_cast<LPARAM>(&key), reinterpret_cast<LPARAM>(&added));
    EXPECT_EQ(view.RowCount(), 3u);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 3);
    // By account A0 would belong at the top, but a new item does not trigger a sort, so it lands
    // at index 2 behind the two existing rows.
    EXPECT_EQ(view.FindRow(key)->ListIndex, 2) << "appended until the next sort";
}

// Separates the two passes. The first tests only rows marked as changed, so unmarked rows may stay
// listed against the filter; the second tests both rows regardless of marks.
TEST_F(OptionsRiskTest, RecalculationARefiltersOnlyChangedRowsAndBAll)
{
    Item("SPY", "A1", 10);
    Item("AAPL", "A1", 20);
    Quote("SPY", 470);
    Quote("AAPL", 185);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    // The quotes are looked up before the pass, so that the rows have records whose Updated marks
    // can be read.
    for (int i = 0; i < view.GetListCtrl().GetItemCount(); ++i)
        view.QuoteOf(*view.RowAt(i));
    // A condition on Pos Delta at least 15, set without a re-filter.
    SetDeltaAtLeast(view, 15);
    // Both marks are cleared, so the first pass finds nothing to test although the A1 row with
    // delta 10 already fails the condition.
    Global.Cache.FindQuoteInfo(_T("SPY"))->Updated = false;
    Global.Cache.FindQuoteInfo(_T("AAPL"))->Updated = false;
    frame->OnCacheRecalculated();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2) << "nothing marked changed";
    // Only this row is marked. Its delta of 10 is below 15, so it leaves; the other passes with
    // 20.
    Global.Cache.FindQuoteInfo(_T("SPY"))->Updated = true;
    frame->OnCacheRecalculated();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("AAPL-A1")}));
    // The delta falls from 20 to 5 without its quote being marked, so only the second pass is sure
    // to notice.
    Item("AAPL", "A1", 5);
    frame->OnOptionValuesRecalculated();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 0);
}

// Over more rows than the pass reads ahead: the marked rows at the start, in
// the middle and at the very end are re-filtered, a row whose list holds a
// null position before its marked one too, a row without positions never;
// the totals count every row still listed.
TEST_F(OptionsRiskTest, RecalculationAOverManyRowsRefiltersTheMarkedOnesWhereverTheyLie)
{
    // Row i gets a Pos Delta of i + 1, so the values run from 1 to 60 and the wanted totals are
    // easy to work out.
    constexpr int rows = 60;
    // Two special rows near the end: one loses its positions, the other gets a null entry ahead of
    // its real one.
    constexpr int withoutPositions = 57, nullFirst = 58;
    const struct {
        // The cases mark no row, the first, the last, a spread that includes the null-headed row,
        // and the row without positions together with an ordinary one.
        std::vector<int> marked;
    } cases[] = {{{}}, {{0}}, {{rows - 1}}, {{0, 31, nullFirst, rows - 1}}, {{withoutPositions, 30}}};
    for (const auto& c : cases) {
        Write(_T("OptionsRisk-0"), _T("TotalRowPos"), _T("0"));
        std::vector<CItemInfo*> items;
        for (int i = 0; i < rows; ++i) {
            CString name;
            // Two digits make the text order equal to the index order, which the sorted comparison
            // below relies on.
            name.Format(_T("U%02d"), i);
            items.push_back(&Item(CStringA(name), "A1", i + 1));
            // Quote and position marks are both cleared, so that only the rows marked later count
            // as changed.
            Quote(CStringA(name), 10 + i).Updated = false;
            for (POSITION at = items.back()->Positions.GetHeadPosition(); at != nullptr;)
                if (CPositionItemEx* position = items.back()->Positions.GetNext(at))
                    position->Calculated = false;
        }
        // Without positions the row has nothing that could carry a Calculated mark.
        items[withoutPositions]->Positions.RemoveAll();
        // The check keeps repeated cases from piling up null entries at the head. GetHead needs a
        // list that is not empty, so this row must have its position.
        if (items[nullFirst]->Positions.GetHead() != nullptr)
            items[nullFirst]->Positions.AddHead(static_cast<CPositionItemEx*>(nullptr));
        COptionsRiskFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        COptionsRiskView& view = *frame->View;
        ASSERT_EQ(view.GetListCtrl().GetItemCount(), rows);
        // Quotes are looked up for the whole list before the pass, as a window that has drawn its
        // rows would have done.
        for (int i = 0; i < rows; ++i)
            view.QuoteOf(*view.RowAt(i));
        // No row passes the new condition, set without a re-filter.
        SetDeltaAtLeast(view, 1000);
        std::vector<bool> refiltered(rows, false);
        for (int i : c.marked) {
            for (POSITION at = items[i]->Positions.GetHeadPosition(); at != nullptr;)
                if (CPositionItemEx* position = items[i]->Positions.GetNext(at))
                    position->Calculated = true;
            // Marking the row without positions has no effect, since the loop above finds nothing
            // to mark; it is expected to stay.
            refiltered[i] = i != withoutPositions;
        }
        frame->OnCacheRecalculated();
        std::vector<CString> expected;
        // Sums what should remain. With rows 0, 31, 58 and 59 marked, 1 + 32 + 59 + 60 = 152 goes
        // from 1830, leaving 1678.
        double delta = 0;
        for (int i = 0; i < rows; ++i)
            if (!refiltered[i]) {
                expected.push_back(CString(items[i]->Underlying) + _T("-A1"));
                delta += items[i]->PosDelta;
            }
        // All rows share account A1, so the sort column does not fix their order; both sides are
        // compared by name instead.
        std::vector<CString> listed = Listed(view);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, expected) << c.marked.size();
        EXPECT_DOUBLE_EQ(view.m_totalsItem->PosDelta, delta) << c.marked.size();
        // B re-filters every row holding a position.
        frame->OnOptionValuesRecalculated();
        EXPECT_EQ(Listed(view), (std::vector<CString>{_T("U57-A1")}));
        // Only row 57 is left, with a delta of 57 + 1 = 58.
        EXPECT_DOUBLE_EQ(view.m_totalsItem->PosDelta, withoutPositions + 1);
        // The window is closed and its pending messages are run before the next case changes the
        // shared items and settings.
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

TEST_F(OptionsRiskTest, TheHeaderMarkShowsOnlyWithPeriodicResortAndTheTickClassFollowsTheInterval)
{
    // Intervals 0 to 5 are valid. -1 and 6 lie just outside that range and must give a mask of 0,
    // so no tick class is asked for.
    const struct {
        int interval;
        int mask;
    } cases[] = {{-1, 0}, {0, SortIntervalMask(0)}, {3, SortIntervalMask(3)}, {5, SortIntervalMask(5)}, {6, 0}};
    for (const auto& c : cases) {
        CString text;
        text.Format(_T("%d"), c.interval);
        // The interval is read when the window opens, so it must be written first and each case
        // needs a new window.
        Write(_T("OptionsRisk-0"), _T("SortInterval"), text);
        COptionsRiskFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->TickMask, c.mask) << c.interval;
        // The header always names the sort column (Acct); its mark shows
        // only with the periodic re-sort, after a header click too.
        CQelHeaderCtrl& header = frame->View->m_header;
        EXPECT_EQ(header.GetSortCol(), 1) << c.interval;
        EXPECT_EQ(header.GetAutoSort(1), c.interval >= 0) << c.interval;
        // Sorting by another column must move the mark with it: column 1 loses it, and column 2
        // has it only when an interval is set.
        frame->View->SortByColumn(2);
        EXPECT_EQ(header.GetSortCol(), 2) << c.interval;
        EXPECT_FALSE(header.GetAutoSort(1)) << c.interval;
        EXPECT_EQ(header.GetAutoSort(2), c.interval >= 0) << c.interval;
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
    // Guards the table above, which would also pass if the function gave one mask for all
    // intervals.
    EXPECT_NE(SortIntervalMask(0), SortIntervalMask(5));
}

TEST_F(OptionsRiskTest, TotalsCountOnlyTheListedColumnsUpToTheFirstNegativeEntry)
{
    Item("SPY", "A1", 10, 100, 2);
    Item("AAPL", "A2", 20, 50, 0);
    Write(_T("OptionsRisk-0"), _T("TotalRowPos"), _T("1"));
    // Reading stops at -1, so column 3 is totalled and the 2 behind it is ignored.
    Write(_T("OptionsRisk-0"), _T("TotalCols"), _T("3 -1 2"));
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    EXPECT_TRUE(view.IsTotalsColumn(3));
    EXPECT_FALSE(view.IsTotalsColumn(2));
    // 100.00 from the first row and 50.00 from the second. Column 2 is not in the list, so its
    // totals cell stays empty.
    EXPECT_EQ(view.GetCellText(&view.m_totalsRow, 3), _T("150.00"));
    EXPECT_EQ(view.GetCellText(&view.m_totalsRow, 2), _T(""));
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), _T("2 Entries"));
    // A hidden flat row counts with IncHidden.
    Select(view, {1});
    EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 1u);
    EXPECT_EQ(view.GetListCtrl().GetNextItem(-1, LVNI_SELECTED), 1);
    // The A2 row is flat (position 0) but has a realised value of 50, so hiding it lowers the
    // total from 150 to 100.
    view.HideRows();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1")}));
    EXPECT_DOUBLE_EQ(view.m_totalsItem->RealPl, 100);
    view.m_includeHidden = true;
    view.RecalcTotals(false);
    EXPECT_DOUBLE_EQ(view.m_totalsItem->RealPl, 150) << "the hidden flat row counts";
    // Without the totals row IncHidden changes nothing.
    view.m_totalRowPos = -1;
    // The setting to include hidden rows is still on, but with position -1 no totals row is shown,
    // so the 50 drops out again.
    view.RecalcTotals(false);
    EXPECT_DOUBLE_EQ(view.m_totalsItem->RealPl, 100);
}

TEST_F(OptionsRiskTest, TheTotalsBarSitsAtTheTopTheBottomOrNowhere)
{
    Item("SPY", "A1", 10);
    // 0 is the top and 1 the bottom. A stored 2 is out of range and hides the bar just as -1 does.
    const struct {
        LPCTSTR pos;
        bool shown;
        DWORD align;
    } cases[] = {{_T("0"), true, CBRS_ALIGN_TOP}, {_T("1"), true, CBRS_ALIGN_BOTTOM}, {_T("-1"), false, 0}, {_T("2"), false, 0}};
    for (const auto& c : cases) {
        Write(_T("OptionsRisk-0"), _T("TotalRowPos"), c.pos);
        COptionsRiskFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        // IsWindowVisible also requires the parent windows to be visible, so the bar can pass only
        // once the frame is shown.
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        EXPECT_EQ(frame->TotalsBar.IsWindowVisible() != FALSE, c.shown) << CStringA(c.pos);
        if (c.shown) {
            EXPECT_EQ(frame->TotalsBar.GetBarStyle() & CBRS_ALIGN_ANY, c.align) << CStringA(c.pos);
        }
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

TEST_F(OptionsRiskTest, CopyTakesTheHeaderTheTotalsAndTheSelectedRowsInDisplayOrder)
{
    Item("SPY", "A1", 10, 100);
    Item("AAPL", "A2", 20, 50);
    Write(_T("OptionsRisk-0"), _T("TotalRowPos"), _T("0"));
    Write(_T("OptionsRisk-0"), _T("TotalCols"), _T("3"));
    // Account comes before symbol, so the copied text must follow the display order and not the
    // column numbers.
    Write(_T("OptionsRisk-0"), _T("TraderCols"), _T("1 0"));
    // Columns 2 and 4 have width 0 and are missing from the copied text.
    Write(_T("OptionsRisk-0"), _T("TraderWidths"), _T("60 60 0 60 0"));
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    Select(view, {0, 1});
    // Fields are parted by tabs and lines by CR LF, with none after the last line. The totals line
    // has two empty cells before its 150.00, so it stays aligned under the header.
    EXPECT_EQ(view.BuildCopyText(), _T("Acct\tSym\t$Real\r\n\t\t150.00\r\nA1\tSPY\t100.00\r\nA2\tAAPL\t50.00"));
    // The header line takes the header's texts: a filtered column's shows
    // its condition.
    view.Filter.SetCondition(1, [] {
        auto c = std::make_unique<CFilterItem>();
        c->Kind = CFilterItem::KindList;
        c->Text = _T("A1");
        c->AddListValue(_T("A1"));
        return c;
    }());
    view.Filter.MarkColumn(1);
    // The condition lets only A1 through, so the total in the next copy falls from 150.00 to
    // 100.00.
    view.ReapplyFilter();
    Select(view, {0});
    const CString acct = view.m_header.GetItemText(1);
    EXPECT_NE(acct, _T("Acct"));
    EXPECT_EQ(view.BuildCopyText(), acct + _T("\tSym\t$Real\r\n\t\t100.00\r\nA1\tSPY\t100.00"));
    // Nothing selected: nothing to copy.
    Select(view, {});
    // Header and totals alone are not worth copying: an empty selection gives an empty text even
    // though the totals row is shown.
    EXPECT_EQ(view.BuildCopyText(), _T(""));
}

// Gives the frame a fixed size, shows it without activating it and runs the pending messages, so
// that the tests which click by coordinates or compare pixels find a laid out and painted view.
COptionsRiskView& Shown(COptionsRiskFrame& frame)
{
    frame.MoveWindow(20, 20, 640, 260);
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    return *frame.View;
}

// A right click on a cell of the list, the row menu answered with
// `command` (posted, as a chosen item is; it runs at the next pump).
void RightClickCell(COptionsRiskView& view, int item, int column, UINT command)
{
    CRect cell;
    // For column 0 LVIR_BOUNDS means the whole row, whose centre would lie in some other column;
    // LVIR_LABEL limits it to the cell.
    view.GetListCtrl().GetSubItemRect(item, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, cell);
    const CPoint at = cell.CenterPoint();
    // Queued before the click, because the menu opens and asks for its answer while the mouse
    // message is being handled.
    qel::gui::QueuePopupMenuAnswer(command);
    view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    // Takes the menu's record away, so a later test of the records does not count this one.
    qel::gui::TakePopupMenuRecords();
}

// The selection must follow the row and not the index. Realised values of 100, 300 and 200 move
// the clicked row to the end and then to the start.
TEST_F(OptionsRiskTest, TheSelectedRowStaysSelectedWhereverAHeaderClickSortsIt)
{
    Item("SPY", "A1", 0, 100);
    Item("AAPL", "A2", 0, 300);
    Item("QQQ", "A3", 0, 200);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = Shown(*frame);
    CListCtrl& list = view.GetListCtrl();
    ASSERT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1"), _T("AAPL-A2"), _T("QQQ-A3")}));
    // The trader clicks AAPL's row, then the $Real header twice.
    const CPoint row = pstest::ItemCentre(list, 1);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.x, row.y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row.x, row.y));
    ASSERT_NE(view.SingleSelectedRow(), nullptr);
    ASSERT_EQ(view.SingleSelectedRow()->Text, _T("AAPL-A2"));
    // Clicks the centre of a header item. The pump afterwards lets work posted by the click finish
    // before the order is read.
    const auto clickHeader = [&](int column) {
        CRect item;
        view.m_header.GetItemRect(column, &item);
        const CPoint at = item.CenterPoint();
        view.m_header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        view.m_header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        qel::gui::PumpPending();
    };
    const struct {
        std::vector<CString> order;
        int at;
    } sorts[] = {
        {{_T("SPY-A1"), _T("QQQ-A3"), _T("AAPL-A2")}, 2}, // $Real ascending
        {{_T("AAPL-A2"), _T("QQQ-A3"), _T("SPY-A1")}, 0}, // and descending
    };
    for (const auto& sort : sorts) {
        // Column 3 is clicked in both rounds: the first click sorts it ascending, the second turns
        // the order round.
        clickHeader(3);
        ASSERT_EQ(Listed(view), sort.order);
        EXPECT_EQ(list.GetSelectedCount(), 1u);
        // Both state bits must sit on the row's new index; if focus stayed behind, keyboard moves
        // would start from another row.
        EXPECT_EQ(list.GetItemState(sort.at, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));
        // The list control keeps the selection mark as a plain index, so it has to be set again
        // after rows change places.
        EXPECT_EQ(list.GetSelectionMark(), sort.at);
        const CPosRow* selected = view.SingleSelectedRow();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->Text, _T("AAPL-A2")) << "at " << sort.at;
        // Copy takes the row the trader picked.
        const CString copied = view.BuildCopyText();
        // The copied text must name the clicked row and neither of the other two, which now stand
        // where it stood before.
        EXPECT_NE(copied.Find(_T("AAPL")), -1) << CStringA(copied).GetString();
        EXPECT_EQ(copied.Find(_T("QQQ")), -1) << CStringA(copied).GetString();
        EXPECT_EQ(copied.Find(_T("SPY")), -1) << CStringA(copied).GetString();
    }
}

TEST_F(OptionsRiskTest, RowsMoveBlankRowsComeAndGoAndHiddenRowsComeBackThroughTheFilter)
{
    Item("SPY", "A1");
    Item("AAPL", "A2");
    Item("QQQ", "A3");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    Select(view, {1});
    // Row 1 trades places with row 0, and the selection mark goes with it. That is why the second
    // call meets the first row and changes nothing.
    view.MoveRowUp();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("AAPL-A2"), _T("SPY-A1"), _T("QQQ-A3")}));
    EXPECT_EQ(view.GetListCtrl().GetSelectionMark(), 0);
    view.MoveRowUp();
    EXPECT_EQ(view.RowAt(0)->Text, _T("AAPL-A2")) << "the first row stays";
    Select(view, {2});
    view.MoveRowDown();
    EXPECT_EQ(view.RowAt(2)->Text, _T("QQQ-A3")) << "the last row stays";
    // Insert Blank: the menu refuses on the first row, the key does not.
    Select(view, {0});
    EXPECT_FALSE(view.IsCommandEnabled(COptionsRiskView::IdInsertBlank));
    // The key goes straight to the view and does not pass the menu's enable test, so a blank row
    // appears above the first one.
    view.SendMessage(WM_KEYDOWN, VK_INSERT, 0);
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T(""), _T("AAPL-A2"), _T("SPY-A1"), _T("QQQ-A3")}));
    // Delete Row takes only blank rows.
    Select(view, {1});
    EXPECT_FALSE(view.IsCommandEnabled(COptionsRiskView::IdDeleteRow));
    // Called directly, past the disabled command: the method itself must also refuse a row that
    // holds data, so the count stays 4.
    view.DeleteBlankRow();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 4);
    Select(view, {0});
    view.DeleteBlankRow();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("AAPL-A2"), _T("SPY-A1"), _T("QQQ-A3")}));
    // Hide two data rows and a blank row: the blank row goes for good.
    Select(view, {0});
    view.InsertBlankRow();
    ASSERT_EQ(Listed(view), (std::vector<CString>{_T(""), _T("AAPL-A2"), _T("SPY-A1"), _T("QQQ-A3")}));
    // The selection holds the blank row and the A2 and A1 rows, which leaves A3 alone in the list.
    Select(view, {0, 1, 2});
    view.HideRows();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("QQQ-A3")}));
    EXPECT_TRUE(view.IsCommandEnabled(COptionsRiskView::IdRestoreHidden));
    // With a filter on A1 only that row comes back.
    view.Filter.SetCondition(1, [] {
        auto c = std::make_unique<CFilterItem>();
        c->Kind = CFilterItem::KindList;
        c->AddListValue(_T("A1"));
        c->AddListValue(_T("A3"));
        return c;
    }());
    // Restoring runs the hidden rows through the filter set just before. A1 passes and returns,
    // while A2 is turned away.
    view.RestoreHiddenRows();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1"), _T("QQQ-A3")}));
    EXPECT_FALSE(view.IsCommandEnabled(COptionsRiskView::IdRestoreHidden));
    // The A2 row is unlisted because of the filter alone. Its hidden mark is cleared, so it does
    // not stay away as a hidden row once the filter allows it.
    EXPECT_FALSE(view.FindRow(_T("AAPL-A2"))->Hidden);
}

TEST_F(OptionsRiskTest, ANewLoginForgetsTheHiddenRowsAndShowsEveryRebuiltRow)
{
    Item("SPY", "A1");
    Item("AAPL", "A2");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    Select(view, {0, 1});
    view.HideRows();
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 0);
    ASSERT_TRUE(view.IsCommandEnabled(COptionsRiskView::IdRestoreHidden));
    // The login rebuilds the rows, so what was remembered about hidden ones refers to rows that
    // are gone. Keeping it would leave the restore command enabled and could list a row twice.
    frame->OnLoggedIn();
    EXPECT_FALSE(view.IsCommandEnabled(COptionsRiskView::IdRestoreHidden)) << "no hidden row of the old rows is kept";
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1"), _T("AAPL-A2")}));
    view.RestoreHiddenRows(); // nothing to bring back, nothing listed twice
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2);
}

TEST_F(OptionsRiskTest, SetLinkSymbolWithoutAQuoteRecordDoesNothing)
{
    Item("SPY", "A1");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    frame->LinkGroup = 2;
    Select(view, {0});
    EXPECT_TRUE(view.IsCommandEnabled(COptionsRiskView::IdSetLinkSymbol));
    // Taken away after the command was found enabled, so the method meets a row without a record.
    view.RowAt(0)->QuoteRecord = nullptr;
    view.SetLinkSymbol(); // no record looked up: nothing is broadcast, nothing breaks
    // Still null: the method does not look the record up on its own.
    EXPECT_EQ(view.RowAt(0)->QuoteRecord, nullptr);
}

TEST_F(OptionsRiskTest, ADividerDoubleClickOnAnEmptyColumnGivesTwelvePixels)
{
    Item("SPY", "A1");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    // With no text to measure the width stays at the 12 pixels a column gets at least here, so it
    // can still be seen and grabbed.
    EXPECT_EQ(view.GetAutoColumnWidth(8), 12) << "AH shows no text";
    EXPECT_GT(view.GetAutoColumnWidth(0), 12);
}

TEST_F(OptionsRiskTest, AddReplaceFilterOnANumberCellAsksForTheItemsUnroundedValue)
{
    // 10.004 is displayed as 10.00. The gap between value and text is what this test needs.
    Item("SPY", "A1", 10.004);
    Item("AAPL", "A2", 7);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    // Wide enough for the clicked columns to lie inside the window; a cell scrolled out of view
    // could not be hit by coordinates.
    frame->MoveWindow(0, 0, 1500, 260);
    const CPosRow* spy = view.FindRow(_T("SPY-A1"));
    RightClickCell(view, spy->ListIndex, 2, COptionsRiskView::IdAddReplaceFilter);
    // The chosen command was only posted, so the condition exists after this pump and not before.
    qel::gui::PumpPending();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1")}));
    const CFilterItem* condition = view.Filter.GetCondition(2);
    ASSERT_NE(condition, nullptr);
    // Exact comparison is right here, because the value is taken over without rounding or
    // arithmetic.
    EXPECT_EQ(condition->Number, 10.004);
    EXPECT_EQ(view.m_header.GetItemText(2), _T("Pos Delta ") + condition->GetDisplayText());
    // The value moves but still shows as 10.00: the row no longer passes.
    Item("SPY", "A1", 10.0041);
    frame->OnOptionValuesRecalculated();
    EXPECT_TRUE(Listed(view).empty());
    // An empty cell adds nothing.
    Item("SPY", "A1", 10.004);
    view.Filter.DeleteAll();
    // Deleting the conditions does not bring rows back by itself; the list is filled again here,
    // so the A1 row can be found and clicked.
    view.ReapplyFilter();
    // Column 7 has no text for this row, so there is no value to filter by: no condition is stored
    // and both rows stay.
    RightClickCell(view, view.FindRow(_T("SPY-A1"))->ListIndex, 7, COptionsRiskView::IdAddReplaceFilter);
    qel::gui::PumpPending();
    EXPECT_EQ(view.Filter.GetCondition(7), nullptr);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 2);
}

// Add/Replace Filter takes the cell of the row that was right-clicked,
// though the timed re-sort (or a recalculation's re-filter) moved another
// row to its place before the command ran.
TEST_F(OptionsRiskTest, AddReplaceFilterTakesTheClickedRowThoughARowMovedToItsPlace)
{
    // Interval 0 turns the periodic re-sort on, which the frame ticks below depend on.
    Write(_T("OptionsRisk-0"), _T("SortInterval"), _T("0"));
    Item("SPY", "A1");
    Item("AAPL", "A2");
    Item("QQQ", "A3");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    ASSERT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1"), _T("AAPL-A2"), _T("QQQ-A3")}));
    // SPY moved below AAPL by hand; the next timed re-sort puts it back.
    Select(view, {0});
    // Puts the list out of its sort order, so that the re-sort has something to move.
    frame->SendMessage(WM_COMMAND, COptionsRiskView::IdMoveDown, 0);
    ASSERT_EQ(Listed(view), (std::vector<CString>{_T("AAPL-A2"), _T("SPY-A1"), _T("QQQ-A3")}));
    // The command is posted and still waiting when this returns, with the A2 row under the click
    // at index 0.
    RightClickCell(view, 0, 0, COptionsRiskView::IdAddReplaceFilter); // AAPL's Sym
    // The ticks must run before the pump. They put the A1 row back at index 0 while the command
    // waits, so a command that went by index would filter on the wrong symbol.
    Main->RunFrameTicks(60);
    ASSERT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1"), _T("AAPL-A2"), _T("QQQ-A3")}));
    qel::gui::PumpPending();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("AAPL-A2")}));
    const CFilterItem* condition = view.Filter.GetCondition(0);
    ASSERT_NE(condition, nullptr);
    // The condition names the symbol that was clicked, although that row stood at index 1 when the
    // command ran.
    EXPECT_EQ(condition->GetDisplayText(), _T("(AAPL)"));
}

TEST_F(OptionsRiskTest, AnAdjustmentReplyWithReasonsButNoRejectReasonShowsTheSuccessText)
{
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COpeningPositionMaintRplyMsg reply;
    // A plain reason is information only: the reply still counts as a success, reported in the
    // status bar without a message box.
    reply.AddReason(static_cast<MsgReasons>(1));
    frame->OnReplyMsg(&reply);
    EXPECT_EQ(frame->StatusBar.GetPaneText(0), _T("Opening position adjusted successfully"));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    // The same reply now carries a reject reason too, which alone makes the difference: one
    // message box is shown.
    reply.AddRejectReason(static_cast<MsgRejectReasons>(1));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    frame->OnReplyMsg(&reply);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
}

TEST_F(OptionsRiskTest, TheSharedOrderCommandsDoNothingAndEnableByTheirTests)
{
    Item("SPY", "A1", 0, 0, 5);
    Item("IBM", "A2", 0, 0, 0);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    const std::vector<CString> keys = Listed(view);
    // The indexes are worked out from the listed order, so the cases do not depend on how the rows
    // are sorted.
    const int spy = keys[0] == _T("SPY-A1") ? 0 : 1, ibm = 1 - spy;
    struct Case {
        std::vector<int> selected;
        bool listOe;
        // One digit for each command, in the order of the ids in the loop below.
        const char* enabled; // 33188, 33191, 33121, 33196, 33126, 33173
    };
    // 33191 and 33121 want a single row with a position that is not flat. 33188 wants a single
    // row, or several when ListOe is on. 33196 and 33126 need at least one row, and 33173 stays
    // off in all five cases.
    const Case cases[] = {
        {{spy}, false, "111110"},
        {{ibm}, false, "100110"}, // a flat position: no cover
        {{spy, ibm}, false, "000110"},
        {{spy, ibm}, true, "100110"},
        {{}, false, "000000"},
    };
    for (const Case& c : cases) {
        CListCtrl& list = view.GetListCtrl();
        // Each case starts from an empty selection; otherwise rows of the case before would still
        // count.
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED);
        for (int i : c.selected)
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        // Setting item states from code does not move the selection mark, so it is placed by hand,
        // as a click would do.
        if (!c.selected.empty())
            list.SetSelectionMark(c.selected.front());
        Global.CmdLine.ListOe = c.listOe;
        std::string enabled;
        for (UINT id : {33188u, 33191u, 33121u, 33196u, 33126u, 33173u})
            enabled += view.IsQuietCommandEnabled(id) ? '1' : '0';
        EXPECT_EQ(enabled, c.enabled) << c.selected.size() << " " << c.listOe;
    }
    // The command line settings are global, so the flag is put back for the tests that follow.
    Global.CmdLine.ListOe = false;
    // They reach the view and change nothing.
    view.SendMessage(WM_COMMAND, 33188, 0);
    EXPECT_EQ(Listed(view), keys);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

} // namespace

namespace {

using ortest::OptionsRiskTest;

// The frame shown at a place of its own, its rows painted.
CRect ItemRect(COptionsRiskView& view, int item)
{
    // LVIR_BOUNDS covers the row over all columns, in the list's client coordinates, which fits
    // both the window images and the mouse messages.
    CRect rect;
    view.GetListCtrl().GetItemRect(item, &rect, LVIR_BOUNDS);
    return rect;
}

TEST_F(OptionsRiskTest, MoveRowUpPaintsTheTwoRowsAtOnceAndNoOther)
{
    Item("SPY", "A1", 1, 10);
    Item("AAPL", "A2", 2, 20);
    Item("QQQ", "A3", 3, 30);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = Shown(*frame);
    // The state to compare with, taken once the rows have been painted.
    const qel::gui::CWindowImage before = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
    // The third row's value changes while nothing asks for its repaint.
    Item("QQQ", "A3", 3, 99999);
    Select(view, {1});
    frame->SendMessage(WM_COMMAND, COptionsRiskView::IdMoveUp, 0);
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("AAPL-A2"), _T("SPY-A1"), _T("QQQ-A3")}));
    EXPECT_EQ(view.GetListCtrl().GetSelectionMark(), 0);
    // The stored indexes must be swapped together with the rows, since other code finds a row's
    // place through ListIndex.
    EXPECT_EQ(view.RowAt(0)->ListIndex, 0);
    EXPECT_EQ(view.RowAt(1)->ListIndex, 1);
    CRect pending;
    // GetUpdateRect returns FALSE when no area waits for painting. A move that only invalidated
    // the rows would leave one here.
    EXPECT_FALSE(view.GetUpdateRect(&pending)) << "painted at once";
    const qel::gui::CWindowImage after = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
    EXPECT_GT(after.Part(ItemRect(view, 0)).CountDifferences(before.Part(ItemRect(view, 0))), 0);
    EXPECT_GT(after.Part(ItemRect(view, 1)).CountDifferences(before.Part(ItemRect(view, 1))), 0);
    EXPECT_EQ(after.Part(ItemRect(view, 2)).CountDifferences(before.Part(ItemRect(view, 2))), 0)
        << "the third row was not painted again";
    // Down again from the first row, through the menu command as well.
    frame->SendMessage(WM_COMMAND, COptionsRiskView::IdMoveDown, 0);
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("SPY-A1"), _T("AAPL-A2"), _T("QQQ-A3")}));
    // Moving down takes the mark from 0 to 1, so a repeated command goes on with the same row.
    EXPECT_EQ(view.GetListCtrl().GetSelectionMark(), 1);
    EXPECT_FALSE(view.GetUpdateRect(&pending));
}

// The totals list keeps the view's horizontal position whatever scrolls
// the view, and its own scroll bars stay hidden.
TEST_F(OptionsRiskTest, TheTotalsListScrollsWithTheView)
{
    Write(_T("OptionsRisk-0"), _T("TotalRowPos"), _T("0"));
    // Thirteen columns of 150 pixels make 1950, far more than the 640 pixel frame, so there is
    // room for each scroll step.
    Write(_T("OptionsRisk-0"), _T("TraderWidths"), _T("150 150 150 150 150 150 150 150 150 150 150 150 150"));
    Item("SPY", "A1", 1, 10);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = Shown(*frame);
    CListCtrl& list = view.GetListCtrl();
    CListCtrl& totals = frame->TotalsBar.List;
    // The steps go back and forth so that each one really moves the view. For a horizontal bar
    // SB_TOP and SB_BOTTOM have the values of the left and right end.
    const struct {
        UINT code;
        const char* name;
    } steps[] = {{SB_LINERIGHT, "line right"}, {SB_PAGERIGHT, "page right"}, {SB_LINELEFT, "line left"},
                 {SB_BOTTOM, "right end"},     {SB_PAGELEFT, "page left"},   {SB_TOP, "left end"}};
    // Where each list's first row starts: its columns' origin.
    const auto origin = [](CListCtrl& of) {
        CRect rect;
        of.GetItemRect(0, &rect, LVIR_BOUNDS);
        return rect.left;
    };
    int previous = 1;
    for (const auto& step : steps) {
        view.SendMessage(WM_HSCROLL, MAKEWPARAM(step.code, 0), 0);
        const int at = origin(list);
        EXPECT_NE(at, previous) << step.name << ": the view moved";
        EXPECT_EQ(origin(totals), at) << step.name;
        // The totals list must not show bars of its own: they would cover part of its single row
        // and let it scroll apart from the view.
        EXPECT_EQ(totals.GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u) << step.name;
        previous = at;
    }
    // A column moved on the header: the totals list shows the same order.
    std::array<int, COptionsRiskView::ListColumns> order{};
    list.GetColumnOrderArray(order.data(), COptionsRiskView::ListColumns);
    std::swap(order[0], order[3]);
    // Setting the order from code is no header drag, so the message that reports the end of one is
    // posted by hand below.
    list.SetColumnOrderArray(COptionsRiskView::ListColumns, order.data());
    view.PostMessage(WM_HEADER_DRAGEND, 0, 0);
    qel::gui::PumpPending();
    std::array<int, COptionsRiskView::ListColumns> shown{};
    totals.GetColumnOrderArray(shown.data(), COptionsRiskView::ListColumns);
    // Both lists must agree in the whole order, or a total would stand under the wrong column.
    EXPECT_EQ(shown, order);
}

TEST_F(OptionsRiskTest, TheRowMenuOffersItsCommandsEnabledByTheirTests)
{
    Item("SPY", "A1");
    Item("AAPL", "A2");
    Item("QQQ", "A3");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = Shown(*frame);
    Select(view, {1});
    const CPoint at = ItemRect(view, 1).CenterPoint();
    // Removes records of earlier menus, so exactly one is expected after the click.
    qel::gui::TakePopupMenuRecords();
    // Answer 0 stands for a menu closed without a choice, so no command runs.
    qel::gui::QueuePopupMenuAnswer(0);
    view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].owner, frame->GetSafeHwnd()) << "the frame is the command target";
    std::vector<std::pair<UINT, bool>> items;
    // Separators are skipped, and a grayed entry counts as disabled.
    for (const auto& item : menus[0].items)
        if ((item.state & MF_SEPARATOR) == 0)
            items.emplace_back(item.id, (item.state & MF_GRAYED) == 0);
    // The order is part of the test. Three entries are off for a single data row in a list without
    // hidden rows.
    const std::vector<std::pair<UINT, bool>> expected{
        {33187, true},  {32913, false}, {32851, true},  {33203, true},  {33192, true},  {33193, true},
        {33194, true},  {33195, false}, {33204, true},  {33205, false}, {57634, true},  {57642, true}};
    EXPECT_EQ(items, expected);
    // With nothing selected Copy waits; Select All wants rows.
    Select(view, {});
    // Copy needs a selection, while Select All needs only rows in the list.
    EXPECT_EQ(trading_test::UpdateOf(*frame, ID_EDIT_COPY).enabled, 0);
    EXPECT_EQ(trading_test::UpdateOf(*frame, ID_EDIT_SELECT_ALL).enabled, 1);
    // The frame's row commands want exactly one row with a risk item, a
    // blank row too; the window commands follow the window's state.
    Select(view, {0});
    // The blank row goes in above row 0, so selecting index 0 again picks the blank one.
    view.InsertBlankRow();
    Select(view, {0});
    EXPECT_EQ(trading_test::UpdateOf(*frame, 32808).enabled, 1) << "a blank row has its item";
    Select(view, {0, 1});
    // Two rows are selected now, so it is not clear which one a row command should act on.
    EXPECT_EQ(trading_test::UpdateOf(*frame, 32808).enabled, 0);
    // The window is at its normal size, so Restore has nothing to do while Move and Maximize are
    // offered.
    EXPECT_EQ(trading_test::UpdateOf(*frame, SC_RESTORE).enabled, 0);
    EXPECT_EQ(trading_test::UpdateOf(*frame, SC_MOVE).enabled, 1);
    EXPECT_EQ(trading_test::UpdateOf(*frame, SC_MAXIMIZE).enabled, 1);
}

} // namespace
