// The group risk view's row commands and copy: moves disabled at the ends,
// blank rows (the Insert key above the first row too), a deletion after a
// move, and the copied text with the totals line and a hidden first column.
#include "GroupRiskFixture.h"
#include "../TestHotKeys.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"

namespace {

using grtest::GroupRiskTest;
using Names = std::vector<std::wstring>;

// Sets or clears the selected state row by row, so exactly one row ends up selected whatever was
// selected before. The mask holds just LVIS_SELECTED, which leaves the focus as it was.
void Select(CGroupRiskView& view, int item)
{
    CListCtrl& list = view.GetListCtrl();
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, i == item ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

TEST_F(GroupRiskTest, MovesAreDisabledAtTheEndsAndADeletionAfterAMoveFindsItsRow)
{
    Group(L"A");
    Group(L"B");
    Group(L"C");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    Select(view, 0);
    EXPECT_FALSE(view.IsCommandEnabled(CGroupRiskView::IdMoveRowUp));
    EXPECT_TRUE(view.IsCommandEnabled(CGroupRiskView::IdMoveRowDown));
    Select(view, 2);
    EXPECT_TRUE(view.IsCommandEnabled(CGroupRiskView::IdMoveRowUp));
    EXPECT_FALSE(view.IsCommandEnabled(CGroupRiskView::IdMoveRowDown));
    Select(view, 0);
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdMoveRowDown);
    EXPECT_EQ(Listed(view), (Names{L"B", L"A", L"C"}));
    EXPECT_EQ(view.SelectedItem(), 1) << "the selection moves with the row";
    EXPECT_TRUE(view.m_listModified);
    // A now stands at index 1. A removal by the index it had before the move, 0, would take out B
    // instead; deleting B next checks the same for the row that moved up.
    Global.Cache.DeleteMasterGroup(L"A");
    EXPECT_EQ(Listed(view), (Names{L"B", L"C"}));
    Global.Cache.DeleteMasterGroup(L"B");
    EXPECT_EQ(Listed(view), (Names{L"C"}));
}

TEST_F(GroupRiskTest, BlankRowsComeAndGoAndVanishAtASort)
{
    Group(L"A");
    Group(L"B");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    Select(view, 0);
    EXPECT_FALSE(view.IsCommandEnabled(CGroupRiskView::IdInsertBlankRow)) << "not above the first row from the menu";
    view.SendMessage(WM_KEYDOWN, VK_INSERT, 0);
    EXPECT_EQ(Listed(view), (Names{L"", L"A", L"B"})) << "the Insert key inserts above the first row";
    EXPECT_EQ(view.RowCount(), 2u) << "a blank row is not counted";
    // The blank row took index 0, so B is at index 2 and the command puts the second blank row
    // above it, between A and B.
    Select(view, 2);
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdInsertBlankRow);
    EXPECT_EQ(Listed(view), (Names{L"", L"A", L"", L"B"}));
    Select(view, 1);
    EXPECT_FALSE(view.IsCommandEnabled(CGroupRiskView::IdDeleteBlankRow));
    Select(view, 2);
    ASSERT_TRUE(view.IsCommandEnabled(CGroupRiskView::IdDeleteBlankRow));
    view.SendMessage(WM_COMMAND, CGroupRiskView::IdDeleteBlankRow);
    EXPECT_EQ(Listed(view), (Names{L"", L"A", L"B"}));
    EXPECT_TRUE(view.m_listModified);
    // Without decimals the total reads "200,000", with no cents to match.
    Global.Settings.Decimals = false;
    // The list of totalled columns ends at -1. It has to be set before RecalcTotals, which works
    // out the text read below.
    view.m_totalCols = {1, -1};
    view.RecalcTotals(false);
    EXPECT_EQ(view.GetTotalsCellText(1), _T("200,000")) << "a blank row adds nothing";
    EXPECT_EQ(view.GetCellText(view.RowAt(0), 1), _T("")) << "and shows empty cells";
    // One blank row is still at the top here, so the sort has something to drop.
    view.SortByColumn(0, true);
    EXPECT_EQ(Listed(view), (Names{L"A", L"B"}));
}

TEST_F(GroupRiskTest, CopyGivesTheTotalsLineAndTheSelectedRowsOfTheShownColumns)
{
    CMasterGroup& a = Group(L"A", 100'000, 30'000);
    Group(L"B", 50'000, 10'000);
    a.TotalQty = 7;
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    Global.Settings.Decimals = false;
    CListCtrl& list = view.GetListCtrl();
    EXPECT_EQ(view.CopyText(), _T("")) << "nothing selected";
    EXPECT_FALSE(view.IsCommandEnabled(ID_EDIT_COPY));
    Select(view, 0);
    // A single row is copied without a line end; the tabs part its seven columns.
    EXPECT_EQ(view.CopyText(), _T("A\t100,000\t30,000\t30,000\t0.00\t0\t7"));
    view.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    // Totals for columns 1 and 6: 100,000 + 50,000 = 150,000 and 7 + 0 = 7. The columns between
    // them stay empty but keep their tabs, so the figures line up with the rows below.
    view.m_totalCols = {1, 6, -1};
    view.m_totalRowPos = 0;
    view.RecalcTotals(false);
    EXPECT_EQ(view.CopyText(), _T("\t150,000\t\t\t\t\t7\r\n")
                                   _T("A\t100,000\t30,000\t30,000\t0.00\t0\t7\r\n")
                                   _T("B\t50,000\t10,000\t10,000\t0.00\t0\t0"));
    // The first column hidden: each line begins with its tab.
    list.SetColumnWidth(0, 0);
    // At -1 the copy has no totals line, which leaves the two rows alone.
    view.m_totalRowPos = -1;
    EXPECT_EQ(view.CopyText(), _T("\t100,000\t30,000\t30,000\t0.00\t0\t7\r\n\t50,000\t10,000\t10,000\t0.00\t0\t0"));
    // "&Copy" from the menu puts it on the clipboard; nothing selected, nothing copied.
    frame->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(qel::gui::GetClipboardText(), view.CopyText());
    // A known text goes in first, so a copy that emptied or replaced the clipboard would show.
    qel::gui::SetClipboardText(L"before");
    // Item -1 applies the state to all rows at once.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    frame->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(qel::gui::GetClipboardText(), _T("before"));
}

} // namespace

namespace {

TEST_F(GroupRiskTest, TheRowMenuIsTheTenthPopupOfMenu319AndForgetsADeletedRow)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(CGroupRiskView::RowMenuId));
    CMenu* popup = menu.GetSubMenu(CGroupRiskView::RowMenuPopup);
    ASSERT_NE(popup, nullptr);
    // Asserted before the ids are read, since 15 is the last index only when there are 16 items.
    ASSERT_EQ(popup->GetMenuItemCount(), 16);
    // The same id as "Select Groups..." in the frame's "&Actions" menu.
    EXPECT_EQ(popup->GetMenuItemID(0), 33368u);
    EXPECT_EQ(popup->GetMenuItemID(15), static_cast<UINT>(ID_EDIT_SELECT_ALL));
    Group(L"A");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // The view remembers the clicked row as a pointer, so deleting the group has to reset it;
    // otherwise a later use would reach a row that is gone.
    view.m_clickedRow = view.FindRow(L"A");
    Global.Cache.DeleteMasterGroup(L"A");
    EXPECT_EQ(view.m_clickedRow, nullptr);
}

} // namespace

namespace {

TEST_F(GroupRiskTest, ASpecialHotKeyRunsItsActionAndAnOrderHotKeyDoesNothing)
{
    Group(L"A");
    Group(L"B");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    hotKeys.AddRow(11001); // an order row
    CHotKeyRow& selectAll = hotKeys.AddRow(11002);
    selectAll.Kind = 3;
    selectAll.Action = 19;
    view.SendMessage(WM_COMMAND, 11001);
    EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 0u);
    // The offset added to a row's id stands for its second key, so this must find row 11002 again
    // and select both groups.
    view.SendMessage(WM_COMMAND, 11002 + CHotKeyTable::SecondaryOffset);
    EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 2u) << "the secondary key of the row";
    // The checks since Install are EXPECTs, which carry on after a failure, so this line is still
    // reached.
    hotKeys.Uninstall();
}

} // namespace

namespace {

TEST_F(GroupRiskTest, ARowDroppedBeyondTheLastRowMovesToTheEndAndOnItsOwnPlaceStays)
{
    Group(L"A");
    Group(L"B");
    Group(L"C");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(0, 0, 500, 400);
    CGroupRiskView& view = *frame->View;
    CListCtrl& list = view.GetListCtrl();
    CRect first;
    ASSERT_TRUE(list.GetItemRect(0, &first, LVIR_BOUNDS));
    // Five pixels above the top of row 0 still counts as row 0, so the row lands where it was and
    // the list isn't marked as modified.
    view.DropRow(0, CPoint(first.left + 5, first.top - 5)); // its own place
    EXPECT_EQ(Listed(view), (Names{L"A", L"B", L"C"}));
    EXPECT_FALSE(view.m_listModified);
    // 3000 is far below the 400 pixel high window, so the drop is past the last row and A goes
    // from index 0 to 2.
    view.DropRow(0, CPoint(first.left + 5, 3000));
    EXPECT_EQ(Listed(view), (Names{L"B", L"C", L"A"}));
    EXPECT_EQ(view.FindRow(L"A")->ListIndex, 2);
    EXPECT_TRUE(view.FindRow(L"A")->Visible) << "the move freed nothing";
    EXPECT_EQ(view.SelectedItem(), 2);
    view.DropRow(2, CPoint(first.left + 5, first.top - 5));
    EXPECT_EQ(Listed(view), (Names{L"A", L"B", L"C"}));
    // A blank row moves like any other, and is not freed by the move.
    Select(view, 1);
    // The blank row goes in above the selected B, at index 1, which is the row dropped next.
    view.InsertBlankRow();
    ASSERT_EQ(Listed(view), (Names{L"A", L"", L"B", L"C"}));
    view.DropRow(1, CPoint(first.left + 5, 3000));
    EXPECT_EQ(Listed(view), (Names{L"A", L"B", L"C", L""}));
    EXPECT_TRUE(CGroupRiskView::IsBlankRow(view.RowAt(3)));
    EXPECT_FALSE(view.CancelDrag()) << "no drag runs";
}

} // namespace

namespace {

TEST_F(GroupRiskTest, ABandSelectsTheRowsItCrossesAndEscEndsItUnselected)
{
    Group(L"A");
    Group(L"B");
    Group(L"C");
    Group(L"D");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(0, 0, 500, 400);
    CGroupRiskView& view = *frame->View;
    CListCtrl& list = view.GetListCtrl();
    CRect first, third;
    ASSERT_TRUE(list.GetItemRect(0, &first, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(2, &third, LVIR_BOUNDS));
    // The points come from the rows' own rectangles, so the row height doesn't matter: the band
    // runs from just inside A to just inside C.
    view.BeginBand(CPoint(20, first.top + 2));
    view.ExtendBand(CPoint(20, third.top + 2));
    EXPECT_EQ(list.GetSelectedCount(), 3u) << "A, B and C";
    EXPECT_FALSE(list.GetItemState(3, LVIS_SELECTED));
    // CancelDrag ends a band as well as a row drag, and its result tells whether one was running.
    EXPECT_TRUE(view.CancelDrag());
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    EXPECT_FALSE(view.m_banding);
}

// The right button during a row drag ends the drag (its target mark goes)
// and opens the row menu.
TEST_F(GroupRiskTest, ARightClickEndsARowDragAndOpensTheRowMenu)
{
    Group(L"A");
    Group(L"B");
    Group(L"C");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(0, 0, 500, 400);
    CGroupRiskView& view = *frame->View;
    Select(view, 0);
    // Sends the parent what the list control would. NMITEMACTIVATE begins with the same fields as
    // the NMLISTVIEW of LVN_BEGINDRAG, so one structure serves both codes.
    const auto notify = [&](UINT code, int item, int column, CPoint point) {
        NMITEMACTIVATE info{};
        info.hdr.hwndFrom = view.GetSafeHwnd();
        info.hdr.idFrom = static_cast<UINT_PTR>(view.GetDlgCtrlID());
        info.hdr.code = code;
        info.iItem = item;
        info.iSubItem = column;
        info.ptAction = point;
        view.GetParent()->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    };
    // Alt held: the selected row is picked up and carried over the last row.
    BYTE keys[256]{};
    GetKeyboardState(keys);
    // The high bit marks a key as held down; the other keys keep the state just read.
    keys[VK_MENU] = 0x80;
    SetKeyboardState(keys);
    CRect last;
    ASSERT_TRUE(view.GetListCtrl().GetItemRect(2, &last, LVIR_BOUNDS));
    notify(LVN_BEGINDRAG, 0, 0, CPoint(10, 5));
    // Alt is released before the next ASSERT, so a failure there can't leave it held for later
    // tests.
    keys[VK_MENU] = 0;
    SetKeyboardState(keys);
    ASSERT_TRUE(view.m_dragging);
    view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, last.top - 8));
    ASSERT_TRUE(view.RowAt(2)->DropMark);

    // Empties the records of earlier menus, so the count of 1 below belongs to this right click.
    qel::gui::TakePopupMenuRecords();
    // The answer must be waiting before the click, because the menu opens while the notification
    // is handled.
    qel::gui::QueuePopupMenuAnswer(0);
    notify(NM_RCLICK, 1, 1, CPoint(10, 5));
    EXPECT_FALSE(view.m_dragging);
    EXPECT_FALSE(view.RowAt(2)->DropMark);
    // The clicked item comes from the notification, not from the dragged row 0 or the marked row
    // 2.
    EXPECT_EQ(view.m_clickedItem, 1);
    EXPECT_EQ(qel::gui::TakePopupMenuRecords().size(), 1u);
    qel::gui::ClearPopupMenuAnswers();
    // Nothing moved.
    EXPECT_EQ(Listed(view), (Names{L"A", L"B", L"C"}));
}

} // namespace
