// The position summary's right button: the row menu as shown, the cell a
// right click remembers, and the header's menu and window move.
#include "../ListMouse.h"
#include "PositionSummaryFixture.h"

#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <vector>

namespace {

using pstest::PositionSummaryTest;

class PositionMouseTest : public PositionSummaryTest {
protected:
    // Opens the window on one long and one short position. The sort by symbol fixes the order, AAA
    // as row 0 and BBB as row 1, so a test may address the rows by index.
    CPositionSummaryView& OpenWithRows()
    {
        Account("A1");
        Position("A1", "AAA", 100);
        Position("A1", "BBB", -200);
        CPositionSummaryFrame* frame = Open();
        EXPECT_NE(frame, nullptr);
        CPositionSummaryView& view = ViewOf(frame);
        view.SortRows(1, true);
        return view;
    }
    // Returns the items of the one menu ShowRowMenu puts up. Earlier records are taken off first,
    // so the count is for this call alone, and the answer 0 is queued beforehand so that the menu
    // closes with no command chosen.
    static std::vector<qel::gui::PopupMenuItemRecord> ShownRowMenu(CPositionSummaryView& view)
    {
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(0);
        view.ShowRowMenu(CPoint(200, 200));
        auto menus = qel::gui::TakePopupMenuRecords();
        EXPECT_EQ(menus.size(), 1u);
        // The expectation above does not leave the helper when it fails, so a missing menu gives
        // an empty list instead of an index into nothing.
        return menus.empty() ? std::vector<qel::gui::PopupMenuItemRecord>{} : menus[0].items;
    }
    static bool HasId(const std::vector<qel::gui::PopupMenuItemRecord>& items, UINT id)
    {
        for (const auto& item : items)
            if (item.id == id)
                return true;
        return false;
    }
};

TEST_F(PositionMouseTest, TheRowMenuShowsLocatedAsACaptionAndExerciseOnlyWithItsRight)
{
    CPositionSummaryView& view = OpenWithRows();
    struct Case {
        unsigned features2;
        bool exercise;
    };
    // Bit 0x10 alone has to decide. 0xFFEF sets the lower sixteen bits except that one, so the
    // command must stay away even with the other fifteen on.
    for (const Case c : {Case{0, false}, Case{0x10, true}, Case{0xFFEF, false}}) {
        Global.StationCfg.Features2 = c.features2;
        const auto items = ShownRowMenu(view);
        // Stops the test before the fixed indexes 11, 14 and 15 are used on a list that is too
        // short.
        ASSERT_GE(items.size(), 20u);
        EXPECT_EQ(HasId(items, CPositionSummaryView::IdExercise), c.exercise) << std::hex << c.features2;
        // "Located" sits under "Exercise..."; without it the caption moves up one.
        const std::size_t located = c.exercise ? 15 : 14;
        EXPECT_EQ(items[located].text, _T("Located"));
        // Id 0 and no MF_POPUP together mean plain text, with neither a command nor a submenu
        // behind it.
        EXPECT_EQ(items[located].id, 0u);
        EXPECT_EQ(items[located].state & MF_POPUP, 0u) << "the locate commands are not offered";
        EXPECT_EQ(items[11].text, _T("Opening Position"));
        EXPECT_NE(items[11].state & MF_POPUP, 0u);
        // The window entries close the menu.
        const std::vector<UINT> last{32892, 32882, 32808, 33391, 32817};
        ASSERT_GE(items.size(), last.size());
        // Counts from the end of the menu, since the optional exercise entry shifts the indexes
        // from the front: with n items, last[0] is expected at n - 5 and last[4] at n - 1.
        for (std::size_t i = 0; i < last.size(); ++i)
            EXPECT_EQ(items[items.size() - last.size() + i].id, last[i]);
    }
    // Every command of the row menu is in one place of it.
    const auto items = ShownRowMenu(view);
    for (UINT id : {33187u, 33203u, 33188u, 33189u, 33190u, 32913u, 33202u, 43003u, 33192u, 33193u, 33194u, 33195u,
                    33204u, 33205u, 57634u, 57642u, 32851u})
        EXPECT_TRUE(HasId(items, id)) << id;
}

TEST_F(PositionMouseTest, ACommandChosenFromTheRowMenuReachesTheView)
{
    CPositionSummaryView& view = OpenWithRows();
    qel::gui::QueuePopupMenuAnswer(ID_EDIT_SELECT_ALL);
    view.ShowRowMenu(CPoint(200, 200));
    // Lets a command that was posted rather than sent arrive before the selection is counted.
    qel::gui::PumpPending();
    EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 2u);
    auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].chosen, static_cast<UINT>(ID_EDIT_SELECT_ALL));
    EXPECT_EQ(menus[0].owner, view.GetParentFrame()->GetSafeHwnd()) << "the frame owns the menu";
}

TEST_F(PositionMouseTest, ARightClickRemembersItsCellAndRow)
{
    CPositionSummaryView& view = OpenWithRows();
    NMITEMACTIVATE info{};
    info.hdr.hwndFrom = view.GetSafeHwnd();
    info.hdr.code = NM_RCLICK;
    info.iItem = 1;
    info.iSubItem = 3;
    LRESULT result = 1;
    // The handler is called directly with a hand-made notification, so no real mouse position is
    // involved; item and subitem are the only cell data it gets.
    view.OnRowRightClick(&info.hdr, &result);
    EXPECT_EQ(view.CellClick.item, 1);
    EXPECT_EQ(view.CellClick.position, 3);
    // The click keeps a row key, not a pointer, and FindRow turns it back into the row when it is
    // needed.
    EXPECT_EQ(view.FindRow(view.CellClick.row), view.RowAt(1));
    // The list control reports -1 when the click hits no item. The cell of the earlier click must
    // then be replaced, not left in place.
    info.iItem = -1;
    view.OnRowRightClick(&info.hdr, &result);
    EXPECT_EQ(view.CellClick.item, -1);
    EXPECT_EQ(view.FindRow(view.CellClick.row), nullptr) << "a click beside the rows remembers no row";
}

TEST_F(PositionMouseTest, AHeaderClickWithinThreePixelsShowsTheHeaderMenuAndADragMovesTheWindow)
{
    CPositionSummaryView& view = OpenWithRows();
    CHeaderCtrl* header = view.GetListCtrl().GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect item;
    header->GetItemRect(2, &item);
    // The centre of the header item is at a distance from the dividers, so the press counts for
    // the column itself.
    const CPoint at = item.CenterPoint();
    const auto report = [&](WORD event, CPoint point) { pstest::ReportHeaderMouse(view, *header, event, point); };
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    // In this test a gesture is 0x0204 followed by 0x8204, with a 0x0200 between them when the
    // pointer moves.
    report(0x0204, at);
    // Two pixels right and three up: the larger offset is exactly the limit of three, so this is
    // still a click.
    report(0x8204, at + CPoint(2, -3));
    auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u) << "within the square: the header menu";
    EXPECT_EQ(pstest::MenuTexts(menus[0]),
              (std::vector<CString>{_T("Actions"), _T(""), _T("Filter"), _T(""), _T("Edit"), _T(""), _T("View"), _T(""),
                                    _T("System"), _T(""), _T("Exit"), _T("Exit All")}));
    EXPECT_EQ(menus[0].items.back().id, static_cast<UINT>(ID_APP_EXIT));
    // Header item 2 gives column key 1, so the index of a header item must not be used as a key.
    EXPECT_EQ(view.GetClickedColumnKey(), 1) << "the filter commands' column";

    // The filter pop-up gains the column's two commands ahead of its own.
    qel::gui::QueuePopupMenuAnswer(ID_FILTER_ADD_EDIT);
    bool asked = false;
    // Takes the place of the condition editor: it notes that it was asked and returns false, so no
    // editor window is needed.
    view.ConditionEditor = [&](const FilterEditRequest&, CFilterItem&) {
        asked = true;
        return false;
    };
    // A dialog the command might run is answered with cancel at once, so the test cannot hang in a
    // modal loop.
    view.DialogRunner = [](CDialog&) -> INT_PTR { return IDCANCEL; };
    // The same press and release with no movement at all, the other end of the click range.
    report(0x0204, at);
    report(0x8204, at);
    qel::gui::PumpPending();
    menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].chosen, static_cast<UINT>(ID_FILTER_ADD_EDIT)) << "the item exists and is enabled";
    EXPECT_TRUE(asked) << "the column's condition is edited";

    CWnd* frame = view.GetParentFrame();
    CRect before;
    frame->GetWindowRect(&before);
    report(0x0204, at);
    // An offset of 40 by 25 is well outside the three pixels, so from here the press is a drag and
    // the release must not open the menu.
    report(0x0200, at + CPoint(40, 25));
    report(0x8204, at + CPoint(40, 25));
    CRect after;
    frame->GetWindowRect(&after);
    // The window follows the pointer one to one: the move of 40 and 25 appears unchanged in the
    // left and top edges, and the size stays as it was.
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 25);
    EXPECT_EQ(after.Size(), before.Size());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "a drag shows no menu";
    // Once the button is up the header must have let go of the mouse capture, or later mouse input
    // would still be sent to it.
    EXPECT_NE(::GetCapture(), header->GetSafeHwnd());
}

} // namespace

namespace {

using pstest::PositionSummaryTest;

TEST_F(PositionSummaryTest, ABidOrAskDoubleClickTakesItsSideFromTheJoinSetting)
{
    Account("A1");
    Position("A1", "LNG", 100);
    Position("A1", "SHT", -100);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    view.SortRows(1, true);
    // Sorted by symbol, LNG comes first and SHT second. The references stay usable below because
    // the loop only changes settings and neither loads nor sorts rows.
    const CPosRow& lng = *view.RowAt(0);
    const CPosRow& sht = *view.RowAt(1);
    // Columns are known by key but ClickSideText takes a position, so each key is translated
    // first.
    const int bid = view.GetColumnPos(40), ask = view.GetColumnPos(41), last = view.GetColumnPos(12);
    struct Case {
        bool columnOption, takeJoin;
        const CPosRow* row;
        int position;
        LPCTSTR side;
    };
    // With TakeJoin on, the long row buys on the ask and sells on the bid; with it off the two
    // swap. The short row gives SSHRT where the long one gives SELL. The last price column, or the
    // column option switched off, gives an empty text.
    const Case cases[] = {
        {true, true, &lng, ask, _T("BUY")},   {true, true, &lng, bid, _T("SELL")},
        {true, true, &sht, bid, _T("SSHRT")}, {true, false, &lng, bid, _T("BUY")},
        {true, false, &lng, ask, _T("SELL")}, {true, false, &sht, ask, _T("SSHRT")},
        {true, true, &lng, last, _T("")},     {false, true, &lng, ask, _T("")},
    };
    for (const Case& c : cases) {
        view.m_columnDoubleClick = c.columnOption;
        Global.Settings.TakeJoin = c.takeJoin;
        EXPECT_EQ(view.ClickSideText(*c.row, c.position), CString(c.side))
            << c.columnOption << c.takeJoin << " position " << c.position;
    }
}

TEST_F(PositionSummaryTest, DoubleClickLevelOneOpensTheLadderForAFuture)
{
    Account("A1");
    Position("A1", "ESZ4", 2, 'F');
    Position("A1", "IBM", 5);
    Global.StationCfg.Features |= 0x1000; // the futures right
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    // By symbol ESZ4 sorts before IBM, so row 0 is the future.
    view.SortRows(1, true);
    CListCtrl& list = view.GetListCtrl();
    view.m_doubleClickAction = 4;
    // Counted beforehand and compared as differences, so windows that are already open do not
    // matter.
    const int ladders = Global.CountWindowsOfKind(135), levelOnes = Global.CountWindowsOfKind(102);
    view.RunDoubleClickAction(CPoint(5, 5));
    EXPECT_EQ(Global.CountWindowsOfKind(135), ladders) << "no selection: nothing";
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetSelectionMark(0);
    view.RunDoubleClickAction(CPoint(5, 5));
    EXPECT_EQ(Global.CountWindowsOfKind(135), ladders + 1);
    // The same action must open a window of kind 135 and none of kind 102, because the selected
    // row is a future.
    EXPECT_EQ(Global.CountWindowsOfKind(102), levelOnes);
    // The future is still selected, so only the action number can be the reason that nothing
    // opens.
    view.m_doubleClickAction = 11;
    view.RunDoubleClickAction(CPoint(5, 5));
    EXPECT_EQ(Global.CountWindowsOfKind(135), ladders + 1) << "an unknown action does nothing";
}

} // namespace
