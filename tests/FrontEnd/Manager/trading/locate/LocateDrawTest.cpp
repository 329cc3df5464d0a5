// The locate list's presentation: its context menu, Add/Replace Filter
// from a clicked cell, the dark rows with their status colour.
#include "LocateFixture.h"

#include "../ListMouse.h"
#include "../PeerWindowSupport.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "FrontEnd/Manager/trading/listkit/ListMenus.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommonDialogs.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

using locate_test::Listed;
using locate_test::LocateWindow;

namespace {

TEST_F(LocateWindow, TheListMenuIsTheLocatePopupOfTheListMenus)
{
    CMenu menu;
    // ASSERT, not EXPECT, guards the menu and the popup, because the lines that follow use both.
    ASSERT_TRUE(menu.LoadMenu(ListMenusId));
    CMenu* popup = FindNamedPopup(menu, _T("LOCATE"));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetMenuItemCount(), 3u);
    // The two commands sit at positions 0 and 2. Position 1 counts towards the three items but is
    // not compared with an id.
    EXPECT_EQ(popup->GetMenuItemID(0), locate::HistoryCommand);
    EXPECT_EQ(popup->GetMenuItemID(2), locate::AddReplaceFilterCommand);
    // The global position summary's rows keep their place.
    CString name;
    // MF_BYPOSITION makes 31 a place among the menu's entries and not a command id, so a popup
    // inserted or removed before it shifts the name and fails the test.
    menu.GetMenuString(31, name, MF_BYPOSITION);
    EXPECT_EQ(name, CString(_T("GLOBAL_POS_SUM")));
}

TEST_F(LocateWindow, AddReplaceFilterKeepsTheRowsOfTheClickedCell)
{
    // Record ids and order times rise together and the list shows the newest first, so item 0 is
    // record 3, item 1 is record 2 (MSFT) and item 2 is record 1.
    AddLocate(1, "A1", "IBM", "20240105093000");
    AddLocate(2, "A1", "MSFT", "20240105093100");
    AddLocate(3, "A1", "IBM", "20240105093200");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    ASSERT_EQ(Listed(view), (std::vector<int>{3, 2, 1}));

    // No row, no column and the filler column in turn. Each call must return false, and after all
    // three the filter must still hold no condition.
    const struct {
        int item, column;
        bool made;
    } refused[] = {{-1, 2, false}, {0, -1, false}, {0, CLocateView::FillerColumn, false}};
    for (const auto& c : refused)
        EXPECT_EQ(view.AddReplaceFilter(c.item, c.column), c.made) << c.item << "," << c.column;
    EXPECT_TRUE(view.Filter.Conditions().empty());

    // The symbol of the MSFT row: only it stays; a second use replaces the
    // condition with the IBM rows' symbol.
    ASSERT_TRUE(view.AddReplaceFilter(1, 2));
    // Conditions are looked up by column, here 2, the symbol. The pointer is asserted first
    // because the next checks read through it.
    ASSERT_NE(view.Filter.GetCondition(2), nullptr);
    EXPECT_EQ(view.Filter.GetCondition(2)->Text, CString(_T("MSFT")));
    // The condition takes the clicked row's order time along, although the symbol was clicked:
    // 20240105093100 is split into the date 20240105 and the time 093100.
    EXPECT_EQ(view.Filter.GetCondition(2)->Date, CString(_T("20240105")));
    EXPECT_EQ(view.Filter.GetCondition(2)->Time, CString(_T("093100")));
    EXPECT_EQ(Listed(view), (std::vector<int>{2}));
    // With the MSFT condition still on, item 0 would be record 2. Clearing the filter and
    // rebuilding the list brings back 3, 2, 1, so item 0 is an IBM row again.
    view.Filter.DeleteAllConditions();
    view.RebuildList();
    ASSERT_TRUE(view.AddReplaceFilter(0, 2));
    EXPECT_EQ(Listed(view), (std::vector<int>{3, 1}));
}

// Load Filters runs its file dialog through the application's modal runner,
// which holds the other windows meanwhile; Save As runs its own.
TEST_F(LocateWindow, LoadFiltersWaitsWithTheOtherWindows)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    AddLocate(2, "A1", "MSFT", "20240105093100");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    ASSERT_TRUE(view.AddReplaceFilter(0, 2));
    ASSERT_EQ(Listed(view), (std::vector<int>{2}));
    // mkdtemp writes the folder's name over the X's in place, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/qel-lmfilter-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const CString path = qel::FromNativePath((folder / "msft.ftr").string());
    std::vector<bool> runner; // a file dialog, for each dialog the runner ran
    // The hook put in below captures a local of this test by reference, so the former one is kept
    // and put back before the test ends.
    const auto before = H.Global->ModalDialogHook;
    H.Global->ModalDialogHook = [&](CDialog* dialog) {
        runner.push_back(dynamic_cast<CFileDialog*>(dialog) != nullptr);
        // The hook takes over running the dialog, so it has to call DoModal itself and hand the
        // result back to the caller.
        return dialog->DoModal();
    };
    qel::gui::FileDialogAnswer answer;
    answer.paths = {path};
    // The answer must be queued before the command goes out: SendMessage returns only when the
    // command has been handled, dialog included. That is also why the file can be looked for
    // straight afterwards.
    qel::gui::QueueFileDialogAnswer(answer);
    view.SendMessage(WM_COMMAND, ID_FILTER_SAVE_AS);
    EXPECT_TRUE(runner.empty()) << "Save As runs on its own";
    ASSERT_TRUE(std::filesystem::exists(folder / "msft.ftr"));
    // Emptying the filter first means that a list showing only record 2 after the load can come
    // from nothing but the file.
    view.Filter.DeleteAllConditions();
    view.RebuildList();
    qel::gui::QueueFileDialogAnswer(answer);
    view.SendMessage(WM_COMMAND, ID_FILTER_LOAD);
    // One entry that is true: the runner ran exactly one dialog, and it was a file dialog.
    EXPECT_EQ(runner, std::vector<bool>{true});
    EXPECT_EQ(Listed(view), (std::vector<int>{2})) << "the loaded filter";
    H.Global->ModalDialogHook = before;
    std::filesystem::remove_all(folder);
}

// A price shown with grouped digits ("1,234.50") is read whole, in the
// user's number form, so the filter keeps the rows of that price.
TEST_F(LocateWindow, AddReplaceFilterReadsAGroupedPriceInTheUsersForm)
{
    // AddLocate returns a reference to the record, so the price can be set before the window opens
    // and lists it.
    AddLocate(1, "A1", "IBM", "20240105093000").OfferPrice = 1234.5;
    // This price is the counterpart: a reading of "1,234.50" that stopped at the group mark would
    // give 1 and keep this row instead of records 1 and 3.
    AddLocate(2, "A1", "MSFT", "20240105093100").OfferPrice = 1;
    AddLocate(3, "A1", "AAPL", "20240105093200").OfferPrice = 1234.5;
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    ASSERT_EQ(Listed(view), (std::vector<int>{3, 2, 1}));

    // The third form groups with a no-break space (U+00A0), which a reader that accepts only
    // points and commas would stumble over.
    const struct {
        const wchar_t *decimal, *thousands, *shown;
    } forms[] = {{L".", L",", L"1,234.50"}, {L",", L".", L"1.234,50"}, {L",", L"\u00a0", L"1\u00a0234,50"}};
    // The call returns the format that was in force before, and that is what is restored after the
    // loop.
    const CUserNumberFormat saved = SetUserNumberSeparators(L".", L",");
    for (const auto& form : forms) {
        SetUserNumberSeparators(form.decimal, form.thousands);
        // The application holds separators of its own, so it has to read them again after each
        // change, the final restore included.
        H.Global->ReadLocaleSeparators();
        view.Filter.DeleteAllConditions();
        view.RebuildList();
        // The shown text is checked first, so that a wrong number further down points at the
        // reading of the text and not at its display.
        ASSERT_EQ(view.CellText(*view.RowAt(0), 5), CString(form.shown));
        ASSERT_TRUE(view.AddReplaceFilter(0, 5));
        ASSERT_NE(view.Filter.GetCondition(5), nullptr);
        EXPECT_DOUBLE_EQ(view.Filter.GetCondition(5)->Number, 1234.5) << form.shown;
        EXPECT_EQ(Listed(view), (std::vector<int>{3, 1})) << form.shown;
    }
    SetUserNumberFormat(saved);
    H.Global->ReadLocaleSeparators();
}

TEST_F(LocateWindow, TheListIsDrawnDarkWithAlternatingRows)
{
    CLocateFrame* frame = OpenWithRows(4, 700);
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    // The list is painted and the waiting messages are handled before the picture is taken, so the
    // file shows the finished drawing.
    view.List().RedrawWindow();
    qel::gui::PumpPending();
    EXPECT_EQ(view.List().GetBkColor(), RGB(24, 24, 24));
    const std::string png = trading_test::PngNextToTests("locate-list.png");
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(png.c_str())));
}

// Every row's grid has a line at the left edge of each column, the filler
// included: its line closes the last real column on the right.
TEST_F(LocateWindow, TheGridLinesCloseEveryColumnUpToTheFiller)
{
    for (int id = 1; id <= 2; ++id)
        AddLocate(id, "A1", "IBM", "20240105093000");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    // Made wide because pixels are read at the left edge of every column, up to and including the
    // filler at the far right.
    frame->MoveWindow(0, 0, 1400, 300);
    view.List().RedrawWindow();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.List().GetSafeHwnd(), TRUE);
    ASSERT_FALSE(image.IsNull());
    EXPECT_TRUE(image.SavePng(qel::Utf8ToWide(trading_test::PngNextToTests("locate-grid.png").c_str())));
    constexpr COLORREF line = RGB(45, 45, 45);
    for (int item = 0; item < 2; ++item) {
        // Starts at 1 because column 0 is the item itself and not a sub-item.
        for (int column = 1; column <= CLocateView::FillerColumn; ++column) {
            CRect label;
            ASSERT_TRUE(view.List().GetSubItemRect(item, column, LVIR_LABEL, label)) << column;
            ASSERT_FALSE(label.IsRectEmpty()) << column;
            const int y = label.CenterPoint().y;
            EXPECT_EQ(image.GetPixel(label.left, y), line) << "row " << item << " column " << column;
            // Three pixels further in the colour must differ; otherwise a row filled entirely with
            // the line's colour would pass the check before.
            EXPECT_NE(image.GetPixel(label.left + 3, y), line) << "row " << item << " column " << column;
        }
    }
}

TEST_F(LocateWindow, TheListFillsTheViewBelowTheQuantityBox)
{
    AddLocate(1, "A1", "IBM", "20240105093000");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    // The second size is narrower and taller than the first, so the list has to follow a change in
    // both directions.
    for (const CSize size : {CSize(700, 300), CSize(520, 420)}) {
        frame->MoveWindow(0, 0, size.cx, size.cy);
        qel::gui::PumpPending();
        CRect client, list, qty;
        view.GetClientRect(&client);
        view.List().GetWindowRect(&list);
        // GetWindowRect gives screen coordinates. Both rectangles are turned into the view's own,
        // so they can be compared with its client area.
        view.ScreenToClient(&list);
        view.QtyEdit.GetWindowRect(&qty);
        view.ScreenToClient(&qty);
        EXPECT_EQ(list.top, qty.bottom + 2) << size.cx;
        EXPECT_EQ(list.right, client.right - 2) << size.cx;
        EXPECT_EQ(list.bottom, client.bottom - 2) << size.cx;
    }
}

// The margin around the list is painted again whenever rows move in it:
// a delete, a new order on top and a sort each ask for it.
TEST_F(LocateWindow, RowChangesRepaintTheMarginAroundTheList)
{
    COrderUpdateItem& first = AddLocate(1, "A1", "IBM", "20240105093000");
    CLocateFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    const auto erased = [&] {
        // Erases and paints at once, so that BackgroundErased is true before a change is made. A
        // change that asks for the margin again turns it false.
        view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        qel::gui::PumpPending();
        return view.BackgroundErased();
    };
    COrderUpdateItem& fresh = AddLocate(2, "A1", "MSFT", "20240105093100");
    // The cases share one window and build on each other: the push gives two rows, the sort has
    // two rows to order, and the delete of record 1 leaves record 2 alone.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"new order on top", [&] { Push(*frame, fresh); }},
        {"header sort", [&] { view.SortByColumn(2); }},
        {"delete", [&] { Push(*frame, first, 'D'); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(erased()) << c.what;
        c.change();
        EXPECT_FALSE(view.BackgroundErased()) << c.what;
    }
    EXPECT_EQ(Listed(view), (std::vector<int>{2}));
}

// Rows dragged out of the list: the selection as text, the focused row's
// rectangle as the drag's image.
TEST_F(LocateWindow, DraggedRowsShowTheFocusedRowAsTheDragImage)
{
    CLocateFrame* frame = OpenWithRows(4, 700);
    ASSERT_NE(frame, nullptr);
    CLocateView& view = *frame->View;
    qel::gui::PumpPending();
    CListCtrl& list = view.List();
    ASSERT_EQ(list.GetItemCount(), 4);
    CRect row;
    // DragRowOut gives back the row's rectangle through its last argument, and the check after it
    // compares the drag's image with that.
    const pstest::DragSeen drag = pstest::DragRowOut(list, 2, row);
    EXPECT_TRUE(pstest::DraggedFromRow(list, 2, drag, row));
    EXPECT_FALSE(drag.text.IsEmpty());
}

} // namespace
