// Arranging the position summary's rows by hand: moves, blank rows, hiding
// and restoring, and the commands' enabling at the ends of the list.
#include "PositionSummaryFixture.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CommCtrl.h"

#include <vector>

namespace {

using pstest::PositionSummaryTest;

// Each test opens a sorted window through OpenWith, picks rows with SelectOnly, runs a command and
// compares the whole list through Listed, so a wrong order and a stray or missing row both fail.
class PositionArrangeTest : public PositionSummaryTest {
protected:
    // Quantities grow by 10 before each use, so three symbols get 110, 120 and 130; the copy test
    // expects these numbers. The positions must exist before Open, and the sort gives a known
    // starting order whatever order the symbols came in.
    CPositionSummaryView& OpenWith(std::initializer_list<const char*> symbols)
    {
        Account("A1");
        int qty = 100;
        for (const char* s : symbols)
            Position("A1", s, qty += 10);
        CPositionSummaryFrame* frame = Open();
        EXPECT_NE(frame, nullptr);
        CPositionSummaryView& view = ViewOf(frame);
        view.SortRows(1, true); // by Sym
        return view;
    }
    // The list top to bottom: symbols, "" for a blank row.
    static std::vector<std::string> Listed(CPositionSummaryView& view)
    {
        std::vector<std::string> out;
        for (int i = 0; i < view.GetListCtrl().GetItemCount(); ++i) {
            const CPosRow* row = view.RowAt(i);
            // A blank row does have an Item, with an empty Sym, and so reads ""; "?" marks a row
            // without one.
            out.push_back(row != nullptr && row->Item != nullptr ? std::string(row->Item->Sym.GetString()) : "?");
            EXPECT_EQ(row->ListIndex, i) << "rows carry their list positions";
        }
        return out;
    }
    // The mask names both state bits, so the rows other than the item lose selection and focus in
    // the same pass.
    static void SelectOnly(CPositionSummaryView& view, int item)
    {
        CListCtrl& list = view.GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, i == item ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetSelectionMark(item);
    }
    using Rows = std::vector<std::string>;
};

TEST_F(PositionArrangeTest, MovesStopAtTheEndsAndKeepTheIndexes)
{
    CPositionSummaryView& view = OpenWith({"AAA", "BBB", "CCC"});
    ASSERT_EQ(Listed(view), (Rows{"AAA", "BBB", "CCC"}));
    SelectOnly(view, 0);
    EXPECT_FALSE(view.IsArrangeEnabled(CPositionSummaryView::IdMoveRowUp));
    // Called directly, past the disabled command: the method itself must leave the top row where
    // it is.
    view.MoveRowUp();
    EXPECT_EQ(Listed(view), (Rows{"AAA", "BBB", "CCC"}));
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdMoveRowDown);
    EXPECT_EQ(Listed(view), (Rows{"BBB", "AAA", "CCC"}));
    EXPECT_EQ(view.GetListCtrl().GetSelectionMark(), 1);
    // No new selection is made in between: the selection has to follow AAA to index 1 for this
    // second move to take it on to index 2.
    view.MoveRowDown();
    EXPECT_EQ(Listed(view), (Rows{"BBB", "CCC", "AAA"}));
    EXPECT_FALSE(view.IsArrangeEnabled(CPositionSummaryView::IdMoveRowDown));
    view.MoveRowDown();
    EXPECT_EQ(Listed(view), (Rows{"BBB", "CCC", "AAA"}));

    // A filter change after the move takes off the right item.
    auto only = std::make_unique<CFilterItem>();
    only->Kind = CFilterItem::KindList;
    only->AddListValue(_T("BBB"));
    only->AddListValue(_T("AAA"));
    view.Filter.SetCondition(0, std::move(only));
    // CCC was sorted to index 2 but the moves left it at 1. Removal by the old index would take
    // off AAA and leave BBB, CCC.
    view.RefilterRow(view.FindRow(CPosRowKey::ForPosition(_T("CCC"), _T("A1"), 'E')));
    EXPECT_EQ(Listed(view), (Rows{"BBB", "AAA"}));
}

TEST_F(PositionArrangeTest, BlankRowsGoInAboveAndOnlyTheyAreDeleted)
{
    CPositionSummaryView& view = OpenWith({"AAA", "BBB"});
    SelectOnly(view, 0);
    EXPECT_FALSE(view.IsArrangeEnabled(CPositionSummaryView::IdInsertBlankRow)) << "not from the menu on row 0";
    view.SendMessage(WM_KEYDOWN, VK_INSERT, 0);
    EXPECT_EQ(Listed(view), (Rows{"", "AAA", "BBB"})) << "the Insert key does it";

    SelectOnly(view, 2);
    view.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Listed(view), (Rows{"", "AAA", "BBB"})) << "a position row is never deleted";
    EXPECT_FALSE(view.IsArrangeEnabled(CPositionSummaryView::IdDeleteRow));
    SelectOnly(view, 2);
    // The blank row takes the selected index 2 and pushes BBB to 3.
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdInsertBlankRow);
    EXPECT_EQ(Listed(view), (Rows{"", "AAA", "", "BBB"}));
    SelectOnly(view, 0);
    EXPECT_TRUE(view.IsArrangeEnabled(CPositionSummaryView::IdDeleteRow));
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdDeleteRow);
    EXPECT_EQ(Listed(view), (Rows{"AAA", "", "BBB"}));
    // Sorting takes the blank rows away.
    view.SortRows(1, true);
    EXPECT_EQ(Listed(view), (Rows{"AAA", "BBB"}));
}

TEST_F(PositionArrangeTest, HiddenRowsComeBackThroughTheFilter)
{
    CPositionSummaryView& view = OpenWith({"AAA", "BBB", "CCC"});
    SelectOnly(view, 1);
    view.InsertBlankRow(); // AAA, blank, BBB, CCC
    CListCtrl& list = view.GetListCtrl();
    // Adds to the selection without clearing it. Row 0 is out because SelectOnly deselected it
    // earlier, so AAA alone stays listed.
    for (int i : {1, 2, 3})
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdHideRows);
    EXPECT_EQ(Listed(view), (Rows{"AAA"})) << "the blank row goes for good, the others are hidden";
    ASSERT_EQ(view.m_hiddenRows.size(), 2u);
    EXPECT_TRUE(view.m_hiddenRows[0]->Hidden);

    // CCC no longer passes: it stays off and is no longer hidden.
    auto filter = std::make_unique<CFilterItem>();
    filter->Kind = CFilterItem::KindList;
    for (const wchar_t* s : {L"AAA", L"BBB"})
        filter->AddListValue(s);
    // Only the condition changes here and no row is refiltered, so the restore command itself has
    // to test the hidden rows against it.
    view.Filter.SetCondition(0, std::move(filter));
    EXPECT_TRUE(view.IsArrangeEnabled(CPositionSummaryView::IdRestoreHiddenRows));
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdRestoreHiddenRows);
    EXPECT_EQ(Listed(view), (Rows{"AAA", "BBB"}));
    EXPECT_TRUE(view.m_hiddenRows.empty());
    // The row is still found by its key although the list no longer shows it. Hidden records
    // hiding by hand only, so it is cleared even for a row that the filter keeps off.
    const CPosRow* ccc = view.FindRow(CPosRowKey::ForPosition(_T("CCC"), _T("A1"), 'E'));
    ASSERT_NE(ccc, nullptr);
    EXPECT_FALSE(ccc->Hidden);
    EXPECT_FALSE(view.IsArrangeEnabled(CPositionSummaryView::IdRestoreHiddenRows));
}

} // namespace

namespace {

TEST_F(PositionArrangeTest, CopyGivesTheVisibleColumnsOfTheSelectedRows)
{
    CPositionSummaryView& view = OpenWith({"AAA", "BBB", "CCC"});
    view.m_totalRowPos = -1;
    // A column counts as hidden when its width is 0. List positions are one above the column ids,
    // so 1, 2 and 5 are ids 0, 1 and 4.
    CListCtrl& list = view.GetListCtrl();
    // Sym, Acct and Pos shown; the marker column (first) hidden.
    for (int position = 0; position < CPositionSummaryView::ListColumns; ++position)
        list.SetColumnWidth(position, position == 1 || position == 2 || position == 5 ? 50 : 0);
    // Known text goes in first, so that a copy with nothing selected would show even if it merely
    // emptied the clipboard.
    qel::gui::SetClipboardText(L"before");
    view.SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(qel::gui::GetClipboardText(), _T("before")) << "nothing selected, nothing copied";

    SelectOnly(view, 0);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    view.SendMessage(WM_COMMAND, ID_EDIT_COPY);
    // A header line comes first, then the selected rows without BBB. Each shown column is preceded
    // by a tab, which is why lines start with one, and no line break follows the last row.
    EXPECT_EQ(qel::gui::GetClipboardText(), _T("\tSym\tAcct\tPos\r\n\tAAA\tA1\t110\r\n\tCCC\tA1\t130"));

    view.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    EXPECT_EQ(list.GetSelectedCount(), 3u);
}

} // namespace
