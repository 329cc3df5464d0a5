// The locate list: rows from the cache, pushed updates, sorting, the
// detached rows between an account reload and the next load, and the
// maintenance close of selected rows.
#include "LocateFixture.h"
#include "../ListMouse.h"
#include "../../framework/controls/HeaderReports.h"
#include "../ModelessDialogRun.h"
#include "../PeerWindowSupport.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/FilterColSymDlg.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/RowFilters.h"
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommonDialogs.h"

#include <utility>

using locate_test::Listed;
using locate_test::LocateWindow;

namespace {

// The three orders are put in the cache before Open, so the rows come from the window's own load;
// the pushes further down test the same account rule on the update path.
TEST_F(LocateWindow, LoadsOnlyTheTradersAccountsNewestFirst)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    AddLocate(2, "A2", "MSFT", "20240105093100");
    AddLocate(3, "ZZ", "AAPL", "20240105093200"); // another trader's account
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    EXPECT_TRUE(frame->RowsLoaded);
    // Newest first: record 2 of 09:31:00 stands above record 1 of 09:30:00. Record 3 is the latest
    // of all, but ZZ is neither of the two accounts the fixture adds, so it gets no row and the
    // pane says 2, not 3.
    EXPECT_EQ(Listed(view), (std::vector<int>{2, 1}));
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), CString(_T("2 Orders")));
    EXPECT_EQ(frame->StatusBar.GetPaneText(2), CString(_T("0 Accepted")));
    // The open window is registered for message type 113 under each of its accounts; 113 is also
    // the type that Push puts on its updates.
    EXPECT_TRUE(H.Global->RegTable->Lookup(L"A1", 113) != nullptr);
    EXPECT_TRUE(H.Global->RegTable->Lookup(L"A2", 113) != nullptr);

    // A second command only brings the one window forward.
    const int before = static_cast<int>(H.Global->Frames.GetCount());
    H.Global->OpenLocateMonitor();
    EXPECT_EQ(static_cast<int>(H.Global->Frames.GetCount()), before);

    // Another trader's update, or one without an account, never gets a row.
    COrderUpdateItem& foreign = AddLocate(4, "ZZ", "AAPL", "20240105093300");
    // The order is in the cache and Push passes its pointer along, so nothing but the account can
    // keep it out of the list.
    Push(*frame, foreign);
    COrderUpdateItem& blank = AddLocate(5, "", "AAPL", "20240105093400");
    Push(*frame, blank);
    EXPECT_EQ(Listed(view), (std::vector<int>{2, 1}));
    // An update without its cache record is skipped too.
    COrderUpdateMsg orphan;
    orphan.MsgType = 113;
    orphan.RecordId = 77;
    orphan.Acct = "A1";
    // The second argument carries the cache record. A1 is one of the trader's accounts, so here
    // the missing record alone is the reason for the skip.
    frame->OnUpdateMsg(&orphan, 0);
    EXPECT_EQ(Listed(view), (std::vector<int>{2, 1}));
}

// The bar's keys: Backspace in the symbol box empties it, Enter on the list
// opens the order history of its one selected row (none with two).
TEST_F(LocateWindow, BackspaceEmptiesTheSymbolAndEnterOnTheListOpensTheHistory)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    AddLocate(2, "A1", "MSFT", "20240105093100");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    // The key is handed straight to the view's PreTranslateMessage, so the test needs neither the
    // focus nor a message loop. The result tells whether the view took the key for itself.
    const auto key = [&](HWND target, WPARAM code) {
        MSG msg{};
        msg.hwnd = target;
        msg.message = WM_KEYDOWN;
        msg.wParam = code;
        return view.PreTranslateMessage(&msg);
    };
    view.SymbolBox.SetWindowText(L"IBM");
    // The target is the edit inside the symbol box, since that is the window a key press is
    // addressed to. Removing a single character would leave "IB"; the box must come out empty.
    key(view.SymbolBox.m_edit.GetSafeHwnd(), VK_BACK);
    CString symbol;
    view.SymbolBox.GetWindowText(symbol);
    EXPECT_EQ(symbol, CString());

    CListCtrl& list = view.List();
    const INT_PTR before = H.Global->Frames.GetCount();
    pstest::SelectItems(list, {0, 1});
    // The view takes the Enter key even when two rows are selected, although no window opens then.
    EXPECT_TRUE(key(list.GetSafeHwnd(), VK_RETURN));
    // Pending messages are run before the frames are counted, so that a window opened by a posted
    // message would be seen too.
    qel::gui::PumpPending();
    EXPECT_EQ(H.Global->Frames.GetCount(), before) << "two rows: no history";
    pstest::SelectItems(list, {1});
    EXPECT_TRUE(key(list.GetSafeHwnd(), VK_RETURN));
    qel::gui::PumpPending();
    EXPECT_EQ(H.Global->Frames.GetCount(), before + 1) << "the order history opened";
}

// A double-click on the form itself, beside the bar, opens the history of
// the one selected row, as a double-click on the row does.
TEST_F(LocateWindow, ADoubleClickOnTheFormOpensTheSelectedRowsHistory)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    AddLocate(2, "A1", "MSFT", "20240105093100");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    // The width of 900 leaves a free strip of the form to the right of the Send button, which the
    // click point below needs.
    frame->MoveWindow(50, 50, 900, 400);
    qel::gui::PumpPending();
    CRect send, form;
    view.SendButton.GetWindowRect(&send);
    view.GetWindowRect(&form);
    // Eight pixels to the right of the Send button at half its height, in screen coordinates,
    // which both the rectangles and WindowFromPoint use.
    const CPoint at(send.right + 8, send.CenterPoint().y);
    ASSERT_TRUE(form.PtInRect(at));
    // If a control lay under the point, it would get the double-click instead of the form and the
    // counts below would prove nothing.
    ASSERT_EQ(::WindowFromPoint(at), view.GetSafeHwnd()) << "the point is on the form, not on a control";

    const INT_PTR before = H.Global->Frames.GetCount();
    // Windows reports a double-click as down, up, double-click and up: the second press arrives as
    // WM_LBUTTONDBLCLK in place of another WM_LBUTTONDOWN.
    const auto doubleClick = [&] {
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, at);
        qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, at);
        qel::gui::PumpPending();
    };
    pstest::SelectItems(view.List(), {0, 1});
    doubleClick();
    EXPECT_EQ(H.Global->Frames.GetCount(), before) << "two rows: no history";
    pstest::SelectItems(view.List(), {1});
    doubleClick();
    EXPECT_EQ(H.Global->Frames.GetCount(), before + 1) << "the order history opened";
}

// The quantity spin's arrows, pressed as the mouse presses them: up adds
// 100, down takes 100 off, never below the order-entry increment.
TEST_F(LocateWindow, TheQuantitySpinStepsUpAndDownByAHundred)
{
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    const auto press = [&](bool up) {
        CRect rect;
        view.Spin.GetClientRect(&rect);
        // The up arrow fills the upper half of the spin and the down arrow the lower half, so the
        // press lands in the middle of one of them: with a height of 20, at y 5 or y 15.
        const LPARAM at = MAKELPARAM(rect.Width() / 2, up ? rect.Height() / 4 : rect.Height() * 3 / 4);
        // SendMessage returns only after the press is handled, so the quantity can be read right
        // after the release.
        view.Spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        view.Spin.SendMessage(WM_LBUTTONUP, 0, at);
        CString text;
        view.QtyEdit.GetWindowText(text);
        return std::wstring(text.GetString());
    };
    // Each step writes its own starting text, so no row depends on the one before. The last two
    // show the lower limit: 200 goes down to 100, and 100 down stays 100.
    struct Step {
        const wchar_t* before;
        bool up;
        const wchar_t* after;
    } steps[] = {
        {L"500", true, L"600"}, {L"600", false, L"500"}, {L"200", false, L"100"}, {L"100", false, L"100"},
    };
    for (const Step& step : steps) {
        view.QtyEdit.SetWindowText(step.before);
        EXPECT_EQ(press(step.up), step.after) << CStringA(step.before).GetString() << (step.up ? " up" : " down");
    }
    // The quantity lives in the edit box, not in the spin's position. The position is the same
    // after two presses that changed the text upwards or downwards and one that changed nothing,
    // so neither direction runs out of room.
    EXPECT_EQ(view.Spin.GetPos32(), 16383) << "the spin stays in its middle";
}

// One order object goes through its whole life here: added under a temporary id, renamed to its
// record id, partly executed and deleted. The row must follow it through each step without being
// doubled.
TEST_F(LocateWindow, UpdatesMoveTempIdsAddOnTopAndRemoveOnDelete)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;

    // A new order first known by its temporary id, then by its record id.
    COrderUpdateItem& fresh = AddLocate(0, "A1", "MSFT", "20240105092000", "T7");
    Push(*frame, fresh);
    ASSERT_EQ(view.List().GetItemCount(), 2);
    // Its time of 09:20:00 is older than the 09:30:00 of record 1, so under the newest-first order
    // it would belong in second place.
    EXPECT_EQ(view.RowAt(0)->Record, &fresh) << "a new locate on top, not in sorted place";
    // Only the record id changes and TempId stays "T7". The next update must therefore find the
    // row under the old key and move it to "4711": a second row would make the count 3.
    fresh.RecordId = 4711;
    Push(*frame, fresh);
    EXPECT_EQ(view.RowCount(), 2u);
    EXPECT_NE(view.FindRow(_T("4711")), nullptr);
    EXPECT_EQ(view.FindRow(_T("T7")), nullptr);

    // Accepted shares are counted at the next tick.
    fresh.CumExecQty = 300;
    Push(*frame, fresh);
    // The tick is called directly, so the test does not have to wait for a timer.
    frame->OnTick2s();
    EXPECT_EQ(frame->StatusBar.GetPaneText(2), CString(_T("300 Accepted")));

    // By now the row is known as "4711", so the delete has to find it under the record id.
    Push(*frame, fresh, 'D');
    EXPECT_EQ(view.RowCount(), 1u);
    EXPECT_EQ(Listed(view), (std::vector<int>{1}));
    // A 'D' for a key without a row changes nothing.
    Push(*frame, fresh, 'D');
    EXPECT_EQ(Listed(view), (std::vector<int>{1}));
}

// Between OnAccountsUpdated and OnLoggedIn the rows stay on the screen but have no record behind
// them. Whoever reads a row in that state must allow for a null Record.
TEST_F(LocateWindow, UpdatesWaitWhileTheRowsAreDetached)
{
    COrderUpdateItem& first = AddLocate(1, "A1", "IBM", "20240105093000");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    frame->OnAccountsUpdated();
    EXPECT_FALSE(frame->RowsLoaded);
    EXPECT_EQ(view.RowAt(0)->Record, nullptr) << "rows no longer point at the cache's records";
    // Column 2 is the symbol. A row without a record gives empty text instead of reading through
    // the null pointer.
    EXPECT_EQ(CLocateView::CellText(*view.RowAt(0), 2), CString());
    COrderUpdateItem& later = AddLocate(2, "A1", "MSFT", "20240105093100");
    // AddLocate has already put the order in the cache, so ignoring its update loses nothing: the
    // next load finds it there.
    Push(*frame, later);
    Push(*frame, first, 'D');
    EXPECT_EQ(view.List().GetItemCount(), 1);
    EXPECT_EQ(view.RowCount(), 1u);
    // This load reads the cache again. Record 2 appears although its update was passed over, and
    // record 1 is listed because its 'D' went only to the window and the order is still in the
    // cache.
    frame->OnLoggedIn();
    EXPECT_TRUE(frame->RowsLoaded);
    EXPECT_EQ(Listed(view), (std::vector<int>{2, 1}));
}

TEST_F(LocateWindow, HeaderClicksAlternateTheDirection)
{
    AddLocate(1, "A1", "MSFT", "20240105093000").Acct = "A1";
    AddLocate(2, "A2", "AAPL", "20240105093000");
    AddLocate(3, "A1", "IBM", "20240105093000");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    // Equal times: by record id, newest first at the first load.
    EXPECT_EQ(Listed(view), (std::vector<int>{3, 2, 1}));
    // The list starts out descending, so the first click turns it to ascending: AAPL (2), IBM (3),
    // MSFT (1).
    view.SortByColumn(2); // "Sym"
    EXPECT_TRUE(view.SortAscending());
    EXPECT_EQ(Listed(view), (std::vector<int>{2, 3, 1}));
    // The direction belongs to the list and not to a column, so a click on a different column
    // turns it as well. Only the top row is checked, because records 1 and 3 share account A1.
    view.SortByColumn(8); // "Acct": descending now
    EXPECT_FALSE(view.SortAscending());
    EXPECT_EQ(view.RowAt(0)->Record->Acct, "A2");
    // The filler keeps the order but still turns the direction.
    const std::vector<int> before = Listed(view);
    view.SortByColumn(CLocateView::FillerColumn);
    EXPECT_EQ(Listed(view), before);
    EXPECT_TRUE(view.SortAscending());
}

TEST_F(LocateWindow, CopyJoinsTheSelectedRowsWithOneLineBreak)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    AddLocate(2, "A2", "MSFT", "20240105093100");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    // A state of 0 under the mask LVIS_SELECTED clears the selection of the row, so the copy below
    // starts with nothing selected and must give empty text.
    view.List().SetItemState(0, 0, LVIS_SELECTED);
    EXPECT_EQ(view.SelectionText(), CString());
    view.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    const std::string text = qel::WideToUtf8(view.SelectionText().GetString());
    // The cells are parted by tabs and empty ones keep theirs, so every column stays in its place
    // when pasted. The line break stands between the two rows and not after the last one. Of the
    // stored time 20240105093100 only 09:31:00 is shown.
    EXPECT_EQ(text, std::string("09:31:00\tUnknown\tMSFT\t100\t0\t0.00\t0\t0.0000\tA2\t\t\t\r\n"
                                "09:30:00\tUnknown\tIBM\t100\t0\t0.00\t0\t0.0000\tA1\t\t\t"));
}

TEST_F(LocateWindow, TheHeaderOpensTheWindowMenuOrMovesTheWindow)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    CHeaderCtrl* header = view.List().GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    const qel::test::HeaderReports report(view, *header, *frame);
    const auto frameRect = [&] { return report.FrameRect(); };
    // Looks a command up among the entries of the submenus and gives -1 when it is not listed, so
    // a listed item with state 0 can still be told from a missing one.
    const auto itemState = [](const qel::gui::PopupMenuRecord& menu, UINT command) {
        for (const auto& item : menu.nested)
            if (item.id == command)
                return static_cast<int>(item.state);
        return -1;
    };
    CRect filler;
    header->GetItemRect(CLocateView::FillerColumn, &filler);

    // A click on the first column: the menu, Add/Edit Filter offered.
    const CRect before = frameRect();
    // Old records are thrown away first, so that the count of 1 below is this click's own menu.
    // The answer must be queued before the press because the menu asks for it as soon as it opens;
    // 0 chooses no command.
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    // 0x0204 is WM_RBUTTONDOWN and, in the drag below, 0x0200 is WM_MOUSEMOVE; each press in this
    // test ends with 0x8204. The pointer moves one pixel here, from 10 to 11, and that still has
    // to count as a click.
    report(0x0204, 10, 5);
    report(0x8204, 11, 5);
    auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& item : menus[0].items)
        texts.push_back(std::string(CStringA(item.text).GetString()));
    EXPECT_EQ(texts, (std::vector<std::string>{"Actions", "", "Filter", "", "Edit", "", "View", "", "System", "",
                                               "Exit", "Exit All"}));
    EXPECT_EQ(menus[0].owner, frame->GetSafeHwnd());
    EXPECT_EQ(frameRect(), before);
    // The view remembers the column that was clicked, and the filter commands of the menu work on
    // it later. The key 0 is the first column and must not be taken for "none", which is -1.
    EXPECT_EQ(view.GetClickedColumnKey(), 0);

    // On the filler there is no column to filter.
    qel::gui::QueuePopupMenuAnswer(0);
    report(0x0204, static_cast<short>(filler.left + 5), 5);
    report(0x8204, static_cast<short>(filler.left + 5), 5);
    menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(view.GetClickedColumnKey(), -1);
    EXPECT_NE(itemState(menus[0], 32845), -1) << "Add/Edit Filter is listed";

    // A drag of 6 pixels moves the window and opens no menu.
    report(0x0204, 10, 5);
    report(0x0200, 16, 5);
    report(0x8204, 16, 5);
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty());
    // The pointer went from x 10 to x 16, so the left and right edges both move by 6: the window
    // is shifted, not resized.
    EXPECT_EQ(frameRect(), CRect(before.left + 6, before.top, before.right + 6, before.bottom));
    qel::gui::ClearPopupMenuAnswers();
}

// A right-button click on a column's heading, the window menu dismissed.
void ClickHeading(CLocateView& view, CLocateFrame& frame, int column)
{
    CHeaderCtrl* header = view.List().GetHeaderCtrl();
    // A failed ASSERT in a helper leaves only the helper, not the test that called it. The tests
    // therefore check GetClickedColumnKey themselves after the call.
    ASSERT_NE(header, nullptr);
    const qel::test::HeaderReports report(view, *header, frame);
    CRect item;
    header->GetItemRect(column, &item);
    qel::gui::QueuePopupMenuAnswer(0);
    // Three pixels inside the left edge of the heading, so the point belongs to this column and
    // not to its neighbour.
    report(0x0204, static_cast<short>(item.left + 3), 5);
    report(0x8204, static_cast<short>(item.left + 3), 5);
    // The record of this menu is taken away, so that it is not counted by a later look at the
    // menus.
    qel::gui::TakePopupMenuRecords();
}

// Add/Edit Filter on the symbol column edits its condition in the
// value-list dialog; the rows of the listed symbols stay.
TEST_F(LocateWindow, TheSymbolColumnIsFilteredThroughTheValueListDialog)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    AddLocate(2, "A1", "MSFT", "20240105093100");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    ASSERT_EQ(Listed(view).size(), 2u);
    // The click comes first because Add/Edit Filter takes its column from the last heading
    // clicked; 2 is the symbol column.
    ClickHeading(view, *frame, 2);
    ASSERT_EQ(view.GetClickedColumnKey(), 2);

    std::wstring caption;
    trading_test::ModelessDialogRun run;
    // The command is sent to the view and the function below works on the dialog while it is open.
    // OK must come last in it, since the new condition is to hold what was entered before.
    ASSERT_TRUE(run.Run<CFilterColSymDlg>(*H.Global, view, ID_FILTER_ADD_EDIT, CFilterColSymDlg::IDD,
                                          [&](CFilterColSymDlg& dialog) {
        CString text;
        dialog.GetWindowText(text);
        caption = text.Std();
        EXPECT_TRUE(dialog.IsListChecked());
        dialog.m_edit.SetWindowText(L"MSFT");
        // The typed symbol enters the list through the Add button. The message is built as Windows
        // sends it for a click: the control id and BN_CLICKED in wParam, the button's handle in
        // lParam.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILTERSYM_ADD, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, IDC_FILTERSYM_ADD)));
        EXPECT_TRUE(run.PressOk(dialog));
    }));
    // A search with rfind that may start only at position 0 tests whether the caption begins with
    // the text; the rest of the caption is left open.
    EXPECT_EQ(caption.rfind(L"Add/Edit Filter - ", 0), 0u) << std::string(CStringA(caption.c_str()).GetString());
    EXPECT_EQ(Listed(view), std::vector<int>{2});
    qel::gui::ClearPopupMenuAnswers();
}

// Add/Edit Filter on an ordinary column opens the condition dialog with the
// program's accounts; the rows of the ticked account stay.
TEST_F(LocateWindow, TheAccountColumnIsFilteredThroughTheConditionDialog)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    AddLocate(2, "A2", "MSFT", "20240105093100");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    ASSERT_EQ(Listed(view).size(), 2u);
    // Column 8 is the account, the same number the sort test uses and the key under which the
    // condition is looked up at the end.
    ClickHeading(view, *frame, 8);
    ASSERT_EQ(view.GetClickedColumnKey(), 8);

    std::wstring caption;
    std::vector<std::string> offered;
    trading_test::ModelessDialogRun run;
    ASSERT_TRUE(run.Run<CTmFilterColumnDlg>(*H.Global, view, ID_FILTER_ADD_EDIT, CTmFilterColumnDlg::IDD,
                                            [&](CTmFilterColumnDlg& dialog) {
        CString text;
        dialog.GetWindowText(text);
        caption = text.Std();
        EXPECT_EQ(dialog.CurrentMode(), CTmFilterColumnDlg::ModeList);
        // Each entry is noted before A2 is ticked, so the list can be compared whole below: both
        // accounts are offered, and only A2 is chosen.
        for (int i = 0; i < dialog.m_list.GetCount(); ++i) {
            CString entry;
            dialog.m_list.GetText(i, entry);
            offered.push_back(std::string(CStringA(entry).GetString()));
            if (entry == _T("A2"))
                dialog.m_list.SetCheck(i, 1);
        }
        // The picture is for looking at; the test itself checks only that it could be written.
        const std::string png = trading_test::PngNextToTests("locate-acct-filter.png");
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide(png.c_str())));
        EXPECT_TRUE(run.PressOk(dialog));
    })) << "no condition dialog opened";
    EXPECT_EQ(caption, L"Add/Edit Filter - Acct");
    EXPECT_EQ(offered, (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(Listed(view), std::vector<int>{2});
    ASSERT_NE(view.Filter.GetCondition(8), nullptr);
    qel::gui::ClearPopupMenuAnswers();
}

// A file written without the marker is read one column to the left: its
// first column's condition belongs to no column and is left out, so
// removing the one shown leaves no filter.
TEST_F(LocateWindow, LoadFiltersLeavesOutAConditionBeforeTheFirstColumn)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    AddLocate(2, "A2", "MSFT", "20240105093100");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    {
        // CWvFilter stands in for a writer that leaves the marker out. Read one column to the
        // left, key 9 becomes 8, the account column, and key 0 becomes -1, which is no column.
        CWvFilter unmarked;
        for (const auto& [key, text] : {std::pair{0, _T("X*")}, std::pair{9, _T("A2")}}) {
            auto condition = std::make_unique<CFilterItem>();
            condition->Kind = CFilterItem::KindText;
            condition->Text = text;
            unmarked.SetCondition(key, std::move(condition));
        }
        ASSERT_TRUE(unmarked.SaveToFile(_T("unmarked.ftr")));
    }
    // Answers and records of file dialogs are cleared first, so the load takes the name queued
    // here and the one record counted below is its own.
    qel::gui::ClearFileDialogAnswers();
    qel::gui::TakeFileDialogRecords();
    qel::gui::FileDialogAnswer answer;
    answer.paths.push_back(_T("unmarked.ftr"));
    qel::gui::QueueFileDialogAnswer(answer);
    frame->SendMessage(WM_COMMAND, ID_FILTER_LOAD);
    ASSERT_EQ(qel::gui::TakeFileDialogRecords().size(), 1u);
    // Two conditions were in the file and one arrives. Had the other been kept under -1, no
    // heading could be clicked to remove it.
    ASSERT_EQ(view.Filter.Conditions().size(), 1u);
    EXPECT_NE(view.Filter.GetCondition(8), nullptr) << "the account column's condition";
    EXPECT_EQ(Listed(view), std::vector<int>{2});
    EXPECT_FALSE(view.Filter.GetFilePath().IsEmpty());

    // Remove Filter works on the clicked column too, so the account heading is clicked before the
    // command is sent.
    ClickHeading(view, *frame, 8);
    frame->SendMessage(WM_COMMAND, ID_FILTER_REMOVE);
    EXPECT_TRUE(view.Filter.Conditions().empty());
    // With the last condition the file name is forgotten as well, so the path is empty again after
    // having been set by the load.
    EXPECT_TRUE(view.Filter.GetFilePath().IsEmpty()) << "no filter is left to save";
    EXPECT_EQ(Listed(view).size(), 2u);
    qel::gui::ClearPopupMenuAnswers();
}

// A symbol condition with "@" after its first character asks for the
// orders on that underlying: a locate order is tested on its underlying,
// not on its own symbol, and the case counts.
TEST_F(LocateWindow, AnAtSymbolConditionTakesTheOrdersOnThatUnderlying)
{
    AddLocate(1, "A1", "IBM", "20240105093000").Underlying = "IBM";
    // The option's own symbol differs from "IBM", so it can pass the first case only by its
    // underlying.
    AddLocate(2, "A1", "IBM 240315C150", "20240105093100").Underlying = "IBM";
    AddLocate(3, "A1", "MSFT", "20240105093200").Underlying = "MSFT";
    AddLocate(4, "A1", "IBMX", "20240105093300").Underlying = "IBMX";
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    ASSERT_EQ(Listed(view).size(), 4u);

    // "IBM@" takes records 1 and 2 but not 4, whose underlying IBMX merely begins with IBM. "ibm@"
    // takes none because of the case. "IBMX" has no "@" and takes record 4 alone.
    const struct {
        LPCTSTR Pattern;
        std::vector<int> Listed;
    } cases[] = {
        {_T("IBM@"), {2, 1}},
        {_T("ibm@"), {}},
        {_T("IBMX"), {4}},
    };
    for (const auto& c : cases) {
        // The condition reaches the view by way of a file. Loading replaces the condition of the
        // previous round and also refreshes the list, as Listed is read with no other call in
        // between.
        CLmFilter saved;
        auto condition = std::make_unique<CFilterItem>();
        condition->Kind = CFilterItem::KindText;
        condition->Text = c.Pattern;
        saved.SetCondition(2, std::move(condition));
        ASSERT_TRUE(saved.SaveToFile(_T("at-symbol.ftr")));
        ASSERT_TRUE(view.Filter.LoadFromFile(_T("at-symbol.ftr")));
        EXPECT_EQ(Listed(view), c.Listed) << CStringA(c.Pattern).GetString();
    }
}

TEST_F(LocateWindow, CloseSelectedQueuesIdsAndSendsOneEvery40Ms)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    AddLocate(2, "A1", "MSFT", "20240105093100").LvsQty = 0; // nothing left to close
    AddLocate(3, "A1", "AAPL", "20240105093200");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    // A shorter spacing between the sends keeps the waits of this test brief.
    view.CloseSpacing = 5;
    for (int i = 0; i < 3; ++i)
        view.List().SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);

    // Without the maintenance right nothing is asked or sent.
    view.CloseSelected();
    EXPECT_EQ(view.PendingCloses(), 0u);

    H.Global->StationCfg.Features |= CGlobal::MaintenanceRight;
    // No connection: the trader is told nothing went.
    qel::gui::QueueMessageBoxAnswer(IDYES);
    // Two boxes come up one after the other: the question is answered with Yes, then the notice
    // that nothing was sent with OK. Both answers must be waiting before CloseSelected is called.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.CloseSelected();
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(view.PendingCloses(), 0u);

    // With a connection (not logged in: each send is logged as not sent).
    CDataSocket socket(static_cast<HWND>(nullptr));
    H.Global->ServerSocket = &socket;
    // Counts the log lines of the whole test, so the expected numbers add up: 2 after the first
    // round, 3 after the second.
    const auto sent = [&] { return H.CountLog("Not sent to CS (OrderMaintRqstMsg)"); };
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.CloseSelected();
    qel::gui::ClearMessageBoxAnswers();
    // Record 2 has no leaves and is queued all the same: the leaves are looked at when an id's
    // turn comes, not when the rows are selected.
    EXPECT_EQ(view.PendingCloses(), 3u) << "the ids wait, none sent at once";
    EXPECT_EQ(sent(), 0);
    EXPECT_TRUE(H.PumpUntil([&] { return view.PendingCloses() == 0; }));
    EXPECT_EQ(sent(), 2) << "the order without leaves is passed over";

    // A 'D' of a selected order and the window closed during the waits.
    for (int i = 0; i < view.List().GetItemCount(); ++i)
        view.List().SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.CloseSelected();
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_EQ(view.PendingCloses(), 3u);
    COrderUpdateItem* gone = nullptr;
    // AddLocate files an order under its record id written as text, hence the key "1".
    H.Global->Cache.GetOrderMap('B')->Lookup(_T("1"), gone);
    ASSERT_NE(gone, nullptr);
    // The rows stand as 3, 2, 1 and are queued in that order. The sends are called by hand here,
    // so that the 'D' falls exactly between the first and the second.
    view.SendNextClose(); // 3
    Push(*frame, *gone, 'D');
    // One call runs through both remaining ids because neither gives anything to send. The queue
    // ends empty and the count stays at 3.
    view.SendNextClose(); // 2 has no leaves, 1 is gone
    EXPECT_EQ(sent(), 3);
    EXPECT_EQ(view.PendingCloses(), 0u);

    for (int i = 0; i < view.List().GetItemCount(); ++i)
        view.List().SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.CloseSelected();
    qel::gui::ClearMessageBoxAnswers();
    // The row of record 1 went with its 'D', so only 3 and 2 can be selected.
    EXPECT_EQ(view.PendingCloses(), 2u);
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    // The condition is never true, so messages are pumped for the whole time; a send that had
    // outlived the window would show up in the count.
    H.PumpUntil([] { return false; }, 50);
    EXPECT_EQ(sent(), 3) << "closing the window dropped the queue";
    EXPECT_TRUE(H.Global->Frames.IsEmpty());
    // The socket is a local of this test and ends with it, while the fixture's program lives on
    // into TearDown. Without this line the program would keep a pointer to a destroyed object.
    H.Global->ServerSocket = nullptr;
}

TEST_F(LocateWindow, ControlBarsAndWindowPosPlaceTheWindow)
{
    struct Case {
        const wchar_t* bars;   // null: the key absent
        const wchar_t* pos;
        bool title, menu, status;
        CRect rect;            // empty: not checked
    };
    // Title, menu and status bar are the first, second and fourth numbers. An absent key shows all
    // three, but a key that is present gives 0 for each number it lacks: "1,1" has no fourth, so
    // no status bar, and an empty value shows none of them.
    const Case cases[] = {
        {nullptr, L"", true, true, true, CRect()},
        {L"1,1,0,0", L"10 20 810 620", true, true, false, CRect(10, 20, 810, 620)},
        {L"0,1,0,1", L"", false, true, true, CRect()},
        {L"", L"", false, false, false, CRect()},
        {L"1,1", L"", true, true, false, CRect()},
        // An empty value is 0 in its own place; the later ones keep theirs.
        {L"1,,1,1", L"", true, false, true, CRect()},
        {L",1,0,1", L"", false, true, true, CRect()},
    };
    const CString& ini = H.Global->LastStateIni;
    for (const Case& c : cases) {
        // WritePrivateProfileString deletes the key when the value is null, which is how the
        // absent case is made; an empty string would leave the key in place with no value.
        WritePrivateProfileString(CLocateFrame::Section, _T("ControlBars"), c.bars, ini);
        WriteProfileValue(CLocateFrame::Section, _T("WindowPos"), c.pos, ini);
        CLocateFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        const std::string what = c.bars != nullptr ? qel::WideToUtf8(c.bars) : std::string("absent");
        EXPECT_EQ(frame->ShowTitle, c.title) << what;
        EXPECT_EQ(frame->GetMenu() != nullptr, c.menu) << what;
        EXPECT_EQ(frame->StatusBar.IsWindowVisible() != FALSE, c.status) << what;
        CRect rect;
        frame->GetWindowRect(&rect);
        // The stored place 10 20 810 620 is itself 800 by 600, so its size alone would not tell it
        // from the default; that case compares all four edges.
        if (!c.rect.IsRectEmpty())
            EXPECT_EQ(rect, c.rect) << what;
        else
            EXPECT_EQ(rect.Size(), CSize(800, 600)) << what;
        // Any layout index writes the one section; the third value is 0.
        frame->SaveSettings(3);
        const CString bars = GetPrivateProfileString(CLocateFrame::Section, _T("ControlBars"), _T(""), ini);
        // Four single digits and three commas make 7 characters, as in "1,1,0,0", and the third
        // value stands at index 4.
        EXPECT_EQ(bars.GetLength(), 7) << what;
        EXPECT_EQ(bars.Mid(4, 1), CString(_T("0"))) << what;
        // The window must be gone before the next case: with one still open, the opener would only
        // bring it forward and the new settings would not be read.
        frame->SendMessage(WM_CLOSE);
        qel::gui::PumpPending();
    }
    EXPECT_TRUE(GetPrivateProfileString(_T("LocateMonitor-3"), _T("ControlBars"), _T(""), ini).IsEmpty());
}

// The count panes are as wide as their indicator text in the bar's own font
// (a status bar's default, the GUI font), not the frame's.
TEST_F(LocateWindow, TheCountPanesKeepTheWidthOfTheirIndicatorText)
{
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CStatusBar& bar = frame->StatusBar;
    CClientDC dc(&bar);
    CFont* old = dc.SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    // The panes are sized for the longest text they may have to show, so the width does not follow
    // the current count.
    const int textWidth = dc.GetTextExtent(CString(_T("999,999,999 Open Contracts"))).cx;
    // The old font is put back before the device context goes away, as GDI expects of whoever
    // selected another one.
    dc.SelectObject(old);
    // Pane 1 shows the number of orders and pane 2 the accepted shares.
    for (int pane : {1, 2}) {
        UINT id = 0, style = 0;
        int width = 0;
        bar.GetPaneInfo(pane, id, style, width);
        EXPECT_EQ(width, textWidth) << "pane " << pane;
    }
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
}

TEST_F(LocateWindow, BrokenSavedColumnsAreRepaired)
{
    const CString& ini = H.Global->LastStateIni;
    // The first 3 is kept, the second is a duplicate, 99 is no column, and 1 is kept. The columns
    // not named follow in rising order, which gives 3 1 0 2 4 and so on up to 10.
    WriteProfileValue(CLocateFrame::Section, _T("OrderCols"), _T("3 3 99 1"), ini);
    WriteProfileValue(CLocateFrame::Section, _T("OrderWidths"), _T("x 40"), ini);
    WriteProfileValue(CLocateFrame::Section, _T("WindowPos"), _T("10 20 oops"), ini);
    WriteProfileValue(CLocateFrame::Section, _T("ControlBars"), _T("1,1"), ini);
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const auto& order = frame->View->ColumnOrder();
    // Only the first eleven places are compared; they are also the ones that are saved further
    // down.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 11),
              (std::vector<int>{3, 1, 0, 2, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(frame->ShowStatus) << "two numbers: no status bar";
    EXPECT_TRUE(frame->ShowTitle);
    frame->SaveSettings(7);
    EXPECT_EQ(GetPrivateProfileString(CLocateFrame::Section, _T("ControlBars"), _T(""), ini).Left(4),
              CString(_T("1,1,")));
    // Saving writes the repaired order, so the broken value is gone from the file after one save.
    EXPECT_EQ(GetPrivateProfileString(CLocateFrame::Section, _T("OrderCols"), _T(""), ini),
              CString(_T("3 1 0 2 4 5 6 7 8 9 10")));
}

// A stored place that cannot be read is not the never-placed window's size.
TEST_F(LocateWindow, AnUnreadableWindowPosKeepsTheFrameworkSize)
{
    const CString& ini = H.Global->LastStateIni;
    // An empty value counts as never placed. The other two are there but of no use: one has a word
    // among its numbers, the other has its right and bottom edges (40) before its left and top
    // ones (50).
    for (const wchar_t* pos : {L"", L"10 20 oops", L"50 50 40 40"}) {
        WriteProfileValue(CLocateFrame::Section, _T("WindowPos"), pos, ini);
        CLocateFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        CRect rect;
        frame->GetWindowRect(&rect);
        if (*pos == 0)
            EXPECT_EQ(rect.Size(), CSize(800, 600));
        else
            EXPECT_NE(rect.Size(), CSize(800, 600)) << qel::WideToUtf8(pos);
        // Closed on each round, so that the next Open builds a new window and reads the place just
        // written.
        frame->SendMessage(WM_CLOSE);
        qel::gui::PumpPending();
    }
}

} // namespace
