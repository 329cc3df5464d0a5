// The Level 2 view: its columns built from records, its grid lines bound to
// book rows, the cells' texts and colours, the grids' placing and column
// sizing, and the picture of a fixed book.
#include "LevelTwoFixture.h"

#include "FrontEnd/Manager/trading/leveltwo/LevelTwoCells.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "Platform/Gui/Dc.h"

#include <cmath>

namespace {

using namespace leveltwo_test;

// The tests drive a real Level 2 window and read back what its grids hold and draw. Most open a
// frame through the fixture, build columns from records, put rows into the book and refresh, then
// paint single cells into a memory bitmap or measure the columns. The order matters: columns come
// before ResetGrids, which fills the grid lines, and a row reaches a line only after RefreshBook
// or a blink timer tick. Display settings are shared through H.Global, while highlighting and
// sizing switches belong to the view.
class LevelTwoView : public LevelTwoWindow {
protected:
    // Returns null if either the frame or its view is missing, so callers assert once. The fixed
    // place keeps the layout comparable, and pending messages are handled before anything is
    // measured.
    CLevelTwoFrame* OpenShown()
    {
        CLevelTwoFrame* frame = Open();
        if (frame == nullptr || frame->View == nullptr)
            return nullptr;
        frame->MoveWindow(20, 20, 560, 360);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        return frame;
    }
    // Fills a spare row and appends it to one side of the book, without binding it to a grid line.
    // Prices are in ten-thousandths: 123400 stands for 12.34. Rows go to the tail, so the tests
    // add the best price first.
    static CBidAskRow* Add(CLevelTwoView& view, bool bid, L2Price price, int size, const wchar_t* who,
                           const wchar_t* time = L"093015")
    {
        CBidAskRow* row = view.Book.TakeSpareRow();
        row->Price = price;
        row->Size = size;
        row->Participant = who;
        row->Time = time;
        (bid ? view.Book.BidBook : view.Book.AskBook).AddTail(row);
        return row;
    }
    // Draws one cell into a memory context and returns it.
    static CL2Cell* Paint(CGridCtrl& grid, int row, int col)
    {
        // Gives null for a cell of another class. The cell is returned because drawing is what
        // sets the text and colours the tests then read.
        auto* cell = dynamic_cast<CL2Cell*>(grid.GetCell(row, col));
        if (cell == nullptr)
            return nullptr;
        CClientDC screen(&grid);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        // The bitmap is made from the screen context: a new memory context holds a monochrome
        // bitmap, and one compatible with that would lose the colours.
        bitmap.CreateCompatibleBitmap(&screen, 100, 20);
        CBitmap* old = dc.SelectObject(&bitmap);
        cell->Draw(&dc, row, col, CRect(0, 0, 100, 20));
        // The old bitmap goes back first, since GDI cannot delete a bitmap that is still selected
        // into a context.
        dc.SelectObject(old);
        return cell;
    }
    // Column records of kinds and widths, the rest empty.
    struct Records : CLevelTwoView::ColumnArray {
        Records(std::initializer_list<std::pair<int, int>> kindsAndWidths) { Fill(*this, kindsAndWidths); }
    };
    // Sets every record, marking the unused ones with -1 for both kind and width. The list must
    // not be longer than ColumnRecords, because the index is not checked here.
    static void Fill(CLevelTwoView::ColumnArray& records, std::initializer_list<std::pair<int, int>> kindsAndWidths)
    {
        records.SetSize(CLevelTwoView::ColumnRecords);
        int i = 0;
        for (const auto& [kind, width] : kindsAndWidths)
            records[i++].Set(kind, width);
        for (; i < CLevelTwoView::ColumnRecords; ++i)
            records[i].Set(-1, -1);
    }
};

TEST_F(LevelTwoView, ColumnsFollowTheRecordsInTheirOrder)
{
    CLevelTwoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    // No kind 6: no broker column, index -1; rows still come.
    const Records records({{3, 60}, {1, 40}, {4, 50}, {0, 30}, {5, 45}});
    // A column's index is its place among the records, not its kind: {3, 60} comes first, so kind
    // 3 becomes column 0 with 60 pixels.
    view.BuildBidColumns(records, true);
    EXPECT_EQ(view.BidGrid.GetColumnCount(), 5);
    EXPECT_EQ(view.BidColumnOfKind(3), 0);
    EXPECT_EQ(view.BidColumnOfKind(1), 1);
    EXPECT_EQ(view.BidColumnOfKind(6), -1);
    // Kind 9 is in no record either and gives the same -1, so callers have to test the index
    // before using it on the grid.
    EXPECT_EQ(view.BidColumnOfKind(9), -1);
    EXPECT_EQ(view.BidKindOfColumn(2), 4);
    EXPECT_EQ(view.BidKindOfColumn(-1), -1);
    EXPECT_EQ(view.BidGrid.GetColumnWidth(0), 60);
    // The record asks for 30 pixels for kind 0 and still gets 0.
    EXPECT_EQ(view.BidGrid.GetColumnWidth(3), 0) << "the key column is always hidden";
    view.ResetGrids();
    // Grid row 1 is bound to the head of BidRows, as the item data below shows, so row 0 stands
    // above the book lines and 51 rows leave room for 50 of them.
    EXPECT_EQ(view.BidGrid.GetRowCount(), 51);
    EXPECT_NE(dynamic_cast<CL2PriceCell*>(view.BidGrid.GetCell(1, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CL2MakerCell*>(view.BidGrid.GetCell(1, 1)), nullptr);
    EXPECT_EQ(view.BidGrid.GetItemData(1, 1), reinterpret_cast<LPARAM>(view.Book.BidRows.GetHead()));

    // Without widths: 1 pixel a column, the broker column 0.
    view.BuildAskColumns(Records({{1, 40}, {3, 60}, {6, 70}}), false);
    EXPECT_EQ(view.AskGrid.GetColumnWidth(0), 1);
    EXPECT_EQ(view.AskGrid.GetColumnWidth(1), 1);
    EXPECT_EQ(view.AskGrid.GetColumnWidth(2), 0);
    CLevelTwoView::ColumnArray stored;
    // Storing is the reverse of building: the kinds come back in column order, and the records
    // after the last column are set to -1.
    view.StoreAskColumns(stored);
    EXPECT_EQ(stored[0].Id, 1);
    EXPECT_EQ(stored[2].Id, 6);
    EXPECT_EQ(stored[3].Id, -1);
    EXPECT_EQ(stored[3].Width, -1);
}

TEST_F(LevelTwoView, CellsDrawTheRowTheirLineShows)
{
    CLevelTwoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    // With kinds 1 to 6 in order, the grid column is the kind minus one: 0 is the maker, 2 the
    // price, 3 the size, 4 the time and 5 the broker name.
    view.BuildBidColumns(Records({{1, 50}, {2, 9}, {3, 60}, {4, 50}, {5, 50}, {6, 60}}), true);
    view.ResetGrids();
    H.Global->Settings.LevelTwoSizeHundreds = true;
    H.Global->Settings.LevelTwoRoundMixedLots = false;
    CBidAskRow* a = Add(view, true, 123400, 500, L"ARCA", L"093015");
    CBidAskRow* b = Add(view, true, 123300, 550, L"NSDQ", L"101112");
    // The refresh binds the rows in BidBook to the lines in BidRows; the cells draw from the
    // lines, so painting earlier would not show the new rows.
    view.RefreshBook();
    ASSERT_EQ(view.Book.BidRows.GetHead()->Row, a);

    EXPECT_EQ(std::wstring(Paint(view.BidGrid, 1, 0)->GetText()), std::wstring(L"ARCA"));
    EXPECT_EQ(std::wstring(Paint(view.BidGrid, 1, 2)->GetText()), std::wstring(H.Global->FormatPriceEx(12.34, view.Precision).GetString()));
    // Painting also leaves the formatted price in the row's own cache text.
    EXPECT_EQ(std::wstring(a->PriceText), std::wstring(H.Global->FormatPriceEx(12.34, view.Precision).GetString()));
    struct Case {
        int row;
        bool seconds;
        const wchar_t* size;
        const wchar_t* time;
    };
    // In hundreds, 500 shows as 5, but 550 is no whole number of hundreds and stays 550 with a
    // star. The time 093015 loses its seconds when ShowSeconds is off, while 101112 keeps them
    // when it is on.
    for (const Case c : {Case{1, false, L"5", L"09:30"}, Case{2, true, L"550*", L"10:11:12"}}) {
        view.ShowSeconds = c.seconds;
        EXPECT_EQ(std::wstring(Paint(view.BidGrid, c.row, 3)->GetText()), std::wstring(c.size));
        EXPECT_EQ(std::wstring(Paint(view.BidGrid, c.row, 4)->GetText()), std::wstring(c.time));
    }
    EXPECT_EQ(std::wstring(b->TimeText), L"10:11:12");
    // An empty line draws nothing and leaves an empty text.
    EXPECT_EQ(std::wstring(Paint(view.BidGrid, 5, 0)->GetText()), std::wstring());

    // The colour rules in their order.
    COLORPAIR pair{RGB(1, 2, 3), RGB(4, 5, 6)};
    // The map stores a pointer, so the pair is copied to the heap; the address of the local would
    // dangle once the test returns.
    view.MakerColors.SetAt(L"ARCA", new COLORPAIR(pair));
    view.HiliteSpecEcn = true;
    a->ChosenMaker = true;
    a->KeywordMark = true;
    // Each step below switches off the rule that won before, to uncover the next: the keyword
    // mark, the chosen maker's own pair, the ECN highlight for a routable row, and last the row's
    // own background.
    EXPECT_EQ(Paint(view.BidGrid, 1, 0)->GetBackClr(), H.Global->Settings.LevelTwoBestBack) << "the [Best] row first";
    a->KeywordMark = false;
    EXPECT_EQ(Paint(view.BidGrid, 1, 0)->GetBackClr(), RGB(1, 2, 3));
    a->ChosenMaker = false;
    a->Routable = true;
    view.EcnHilite = 1;
    EXPECT_EQ(Paint(view.BidGrid, 1, 0)->GetBackClr(), view.EcnHiliteBack);
    view.EcnHilite = 0;
    EXPECT_EQ(Paint(view.BidGrid, 1, 0)->GetBackClr(), a->BackColor);
    b->Indicative = true;
    EXPECT_EQ(Paint(view.BidGrid, 2, 0)->GetTextClr(), H.Global->Settings.LevelTwoMdxText);
    // The broker name cell.
    b->BrokerName = L"Broker B";
    EXPECT_EQ(std::wstring(Paint(view.BidGrid, 2, 5)->GetText()), std::wstring(L"Broker B"));
}

TEST_F(LevelTwoView, ThePriceCellReadsTheRowInItsSourcesDecimals)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.BuildAskColumns(Records({{1, 50}, {3, 60}, {4, 50}}), true);
    view.ResetGrids();
    // Number of price steps in one unit at the window's precision, for example 100 with two
    // decimals.
    const double scale = std::pow(10.0, view.Precision);
    struct Case {
        const char* maker;
        int priceType; // 14 four decimals, 12 two, 9 none
        bool round;
        double price;
        double shown;
    };
    // The last case rounds up. With two decimals, 10.2531 becomes 1025.31, plus 0.9999 is
    // 1026.3099, and cutting the fraction leaves 10.26. A price already on a step, such as 10.25,
    // gives 1025.9999 and stays. The tiny 1e-10 makes up for binary values that fall just below
    // their decimal.
    const Case cases[] = {
        {"XFOUR", 14, false, 10.24, 10.24},
        {"XTWO", 12, false, 10.25, 10.25},
        {"XNONE", 9, false, 57.0, 57.0},
        // Rounded up to the window's precision, in ten-thousandths.
        {"XROUND", 12, true, 10.2531, std::trunc(scale * (10.2531 + 1e-10) + 0.9999) / scale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maker);
        H.Global->Settings.LevelTwoRoundBidAskPrice = c.round;
        CBookUpdateMsg update = BookEntry("IBM", c.maker, 'S', c.price, c.priceType);
        // The update marks the data as changed, and the timer tick below brings it to the grid
        // lines; without the tick the search would look at the old lines.
        frame->OnUpdateMsg(&update, 0);
        ASSERT_TRUE(frame->DataChanged);
        frame->OnBlinkTimer();
        // The line is searched by maker, since it depends on where the book places the price. The
        // index starts at 1 because grid row 0 is not a book line, and lines without a row are
        // passed over.
        int line = 0, index = 1;
        for (POSITION pos = view.Book.AskRows.GetHeadPosition(); pos != nullptr && line == 0; ++index) {
            const CBidAskRow* row = view.Book.AskRows.GetNext(pos)->Row;
            if (row != nullptr && row->Participant == CString(c.maker))
                line = index;
        }
        ASSERT_GT(line, 0) << "the row takes a line of the ask grid";
        CL2Cell* cell = Paint(view.AskGrid, line, 1);
        ASSERT_NE(cell, nullptr);
        const CString shown = H.Global->FormatPriceEx(c.shown, view.Precision);
        EXPECT_EQ(std::wstring(cell->GetText()), std::wstring(shown.GetString()));
        // A press on the row proposes the price the row shows.
        view.FillBarFromRow(*cell->DisplayRow->Row);
        EXPECT_EQ(std::wstring(frame->OrderEntryBar.PriceText().GetString()), std::wstring(shown.GetString()));
    }
    // The last case leaves rounding on in the shared settings, so it is switched off again.
    H.Global->Settings.LevelTwoRoundBidAskPrice = false;
}

TEST_F(LevelTwoView, TheRoutableImageOnlyWithEcnHiliteTwo)
{
    CLevelTwoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.BuildBidColumns(Records({{2, 12}, {1, 50}}), true);
    view.ResetGrids();
    CBidAskRow* row = Add(view, true, 100000, 100, L"ARCA");
    row->Routable = true;
    row->BackColor = RGB(200, 200, 200);
    view.RefreshBook();
    // Set a second time because the refresh gives rows their level colours, which would replace
    // the one set before it.
    row->BackColor = RGB(200, 200, 200);
    // Draws the same cell under a given highlight mode and samples one pixel near its left edge.
    // The bitmap is filled first, so the sample never depends on leftover memory, and since
    // nothing but the mode differs between calls, a different pixel comes from the mode.
    auto pixelAt = [&](int mode) {
        view.EcnHilite = mode;
        CClientDC screen(&view.BidGrid);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, 20, 20);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 20, 20, RGB(9, 9, 9));
        view.BidGrid.GetCell(1, 0)->Draw(&dc, 1, 0, CRect(0, 0, 12, 16));
        const COLORREF centre = dc.GetPixel(2, 7);
        dc.SelectObject(old);
        return centre;
    };
    const COLORREF withImage = pixelAt(2);
    const COLORREF without = pixelAt(0);
    EXPECT_NE(withImage, without);
    EXPECT_NE(withImage, RGB(200, 200, 200)) << "the image is drawn over the row's background";
}

TEST_F(LevelTwoView, AWindowWithoutASavedPlaceFitsItsForm)
{
    // Open is used instead of OpenShown, which would move the frame to 560 x 360 and so hide the
    // size it chose for itself.
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    const CSize form = view.GetTotalSize();
    ASSERT_GT(form.cx, 0);
    CRect client;
    view.GetClientRect(&client);
    // The frame's default place (600 x 600) shrank to the form; a bar hidden
    // after the fit gives its height back to the view.
    EXPECT_EQ(client.Width(), form.cx);
    // The width must match exactly, while the height may exceed the form by up to 30 pixels for
    // the hidden bar.
    EXPECT_GE(client.Height(), form.cy);
    EXPECT_LE(client.Height(), form.cy + 30);
}

TEST_F(LevelTwoView, GridsSplitTheViewAndColumnsEndAtTheClientEdge)
{
    CLevelTwoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    CRect client;
    view.GetClientRect(&client);
    const int w = client.Width();
    struct Case {
        bool scroll;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        view.ShowScroll = c.scroll;
        view.PlaceGrids();
        CRect bid, ask;
        view.BidGrid.GetWindowRect(&bid);
        view.AskGrid.GetWindowRect(&ask);
        // The scroll bar belongs to the ask grid, so the split moves left by half its width and
        // both grids keep about the same room for columns. With a client width of 500 and a
        // 17-pixel bar, half is 8, the bid grid gets 241 and the ask grid 257.
        const int half = c.scroll ? GetSystemMetrics(SM_CXVSCROLL) / 2 : 0;
        EXPECT_EQ(bid.Width(), w / 2 - half - 1);
        EXPECT_EQ(ask.Width(), w / 2 + half - 1);
        if (c.scroll) {
            EXPECT_GT(ask.Width(), bid.Width());
        }
    }
    view.ShowScroll = false;

    view.AutosizeCols = 1;
    view.BuildBidColumns(Records({{1, 50}, {3, 50}, {4, 50}, {5, 50}}), true);
    view.ResetGrids();
    // An empty book: the sample texts decide, the last column takes the rest.
    view.SizeColumns(false);
    const auto total = [&] {
        int sum = 0;
        for (int i = 0; i < view.BidGrid.GetColumnCount(); ++i)
            sum += view.BidGrid.GetColumnWidth(i);
        return sum;
    };
    CRect gridClient;
    view.BidGrid.GetClientRect(&gridClient);
    EXPECT_EQ(total(), gridClient.Width()) << "wide: the last column fills";
    {
        CClientDC dc(&view.BidGrid);
        CFont* old = dc.SelectObject(view.GridFont.get());
        // The price column fits its sample text plus the width of two blanks on either side. The
        // grid's own font has to be selected first, or the measured widths would not match.
        const int price = dc.GetTextExtent(CString(L"123.45")).cx + 2 * dc.GetTextExtent(CString(L"  ")).cx;
        dc.SelectObject(old);
        EXPECT_EQ(view.BidGrid.GetColumnWidth(1), price);
    }
    // Narrow: columns beyond the edge get 0, the last shown ends at it.
    frame->MoveWindow(20, 20, 220, 360);
    // SizeColumns is not called after the move: changing the window and placing the grids must by
    // themselves refit the columns to the new client width.
    view.PlaceGrids();
    view.BidGrid.GetClientRect(&gridClient);
    EXPECT_EQ(total(), gridClient.Width()) << "narrow";
    // Without AutosizeCols the refresh leaves the columns; a forced one sizes.
    view.AutosizeCols = 0;
    // A width of 3 serves as a marker: it is too small to result from sizing, so it shows whether
    // the column was touched.
    view.BidGrid.SetColumnWidth(0, 3);
    view.SizeColumns(false);
    EXPECT_EQ(view.BidGrid.GetColumnWidth(0), 3);
    view.SizeColumns(true);
    EXPECT_NE(view.BidGrid.GetColumnWidth(0), 3);
}

TEST_F(LevelTwoView, AnOwnOrderWidensThePriceSizeAndTimeColumnsButNotTheMakers)
{
    CLevelTwoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.BuildBidColumns(Records({{1, 50}, {3, 50}, {4, 50}, {5, 50}}), true);
    view.ResetGrids();
    // The empty book gives the widths that the sample texts alone need, as the base for the
    // comparisons below.
    view.SizeColumns(true);
    const int maker = view.BidGrid.GetColumnWidth(0), price = view.BidGrid.GetColumnWidth(1),
              size = view.BidGrid.GetColumnWidth(2);
    struct Case {
        bool own;
        bool makerWider;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.own ? "own order" : "book row");
        // Empties the book between the cases, so the row of the first case cannot influence the
        // widths of the second.
        view.Book.ClearBook(false);
        CBidAskRow* row = Add(view, true, 1234000, 100, L"LONGMAKERNAME");
        row->OwnOrder = c.own;
        // Long cache texts are planted directly. The real price, 123.40, is no longer than the
        // sample and would not widen the column, so the growth checked below comes from the cached
        // text.
        CBidAskRow::SetCacheText(row->PriceText, L"1234567.1234");
        CBidAskRow::SetCacheText(row->SizeText, L"12345678");
        view.SizeColumns(true);
        // A long maker name widens the maker column for a book row but not for an own order; price
        // and size must grow in both cases.
        EXPECT_EQ(view.BidGrid.GetColumnWidth(0) > maker, c.makerWider);
        EXPECT_GT(view.BidGrid.GetColumnWidth(1), price);
        EXPECT_GT(view.BidGrid.GetColumnWidth(2), size);
    }
}

TEST_F(LevelTwoView, TheAskGridScrollsTheBidGridNotTheOtherWay)
{
    CLevelTwoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.ShowScroll = true;
    view.AskGrid.SetShowScrollBars(TRUE);
    // Both grids recompute their scroll ranges first, because a position can only move within a
    // range that exists.
    for (CGridCtrl* grid : {&view.BidGrid, &view.AskGrid})
        grid->ResetScrollBars();
    // The message carries the grid's id in the first parameter, and the scroll code and position
    // packed into the second.
    view.SendMessage(WM_VSCROLL, IDC_L2_ASK_GRID, MAKELPARAM(SB_THUMBPOSITION, 3));
    qel::gui::PumpPending();
    const int moved = view.BidGrid.GetScrollPos32(SB_VERT);
    EXPECT_GT(moved, 0);
    // Position 9 differs from the 3 sent before, so a bid report that was wrongly followed would
    // change the position.
    view.SendMessage(WM_VSCROLL, IDC_L2_BID_GRID, MAKELPARAM(SB_THUMBPOSITION, 9));
    qel::gui::PumpPending();
    EXPECT_EQ(view.BidGrid.GetScrollPos32(SB_VERT), moved) << "the bid grid's own reports change nothing";
    // An id that belongs to neither grid is ignored and answered with 0.
    EXPECT_EQ(view.OnGridVScroll(1234, MAKELPARAM(SB_THUMBPOSITION, 1)), 0);
}

TEST_F(LevelTwoView, AFixedBookAsTheWindowDrawsIt)
{
    CLevelTwoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    const wchar_t* makers[] = {L"ARCA", L"NSDQ", L"EDGX", L"BATS", L"IEX", L"AMEX", L"CHX", L"NYSE"};
    // Halving i puts two rows on each price level: bids run from 123.40 down to 123.33 and asks
    // from 123.41 up to 123.48, so the sides never cross. Bid sizes rise from 100 to 1600 while
    // ask sizes fall, and the ask makers are shifted by three, so the sides look different in the
    // picture.
    for (int i = 0; i < 16; ++i) {
        Add(view, true, 1234000 - (i / 2) * 100, 100 * (i + 1), makers[i % 8]);
        Add(view, false, 1234100 + (i / 2) * 100, 100 * (16 - i), makers[(i + 3) % 8]);
    }
    // The rows were added straight to the book without an update message, so the changed flag is
    // set by hand for the timer tick to refresh the window. ResizePending asks for the columns to
    // be sized as well.
    frame->DataChanged = true;
    view.ResizePending = true;
    frame->OnBlinkTimer();
    qel::gui::PumpPending();
    // The best price level takes the first of the level colours.
    EXPECT_EQ(view.Book.BidRows.GetHead()->Row->BackColor, view.Book.LevelBackColors[0]);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("level-two.png").c_str())));
    // The comparison with the screen needs a real display; elsewhere only the picture is written.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

} // namespace
