/*
 * Drives the spread pane of the option chain window through a logged-in station, from an empty
 * grid to spreads built from the strategy menus. Each test logs in and opens a chain window
 * through the OptionChainFixture helpers, then works on the frame's COcSpreadView and checks its
 * grids. The heading is row 0 of the spread grid, and a spread takes two rows: an odd one for the
 * spread itself and the even one below it, which carries a legs grid of its own. Settings and
 * station rights go in before the step that reads them, and pending messages are pumped before
 * sizes or pixels are measured.
 */
#include "OptionChainFixture.h"

#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "FrontEnd/Manager/framework/grid/GridCellPnlGraph.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridNodeCells.h"
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

#include <cstdio>

#include <string>

using namespace optionchain_test;

namespace {

// Returns -1 for a pane that does not exist, so a missing pane cannot pass for a closed one, whose
// height is 0. The height is that of the window rectangle, borders included.
int PaneHeight(COptionsChainFrame* frame, int row)
{
    CWnd* pane = frame->Splitter().GetPane(row, 0);
    if (pane == nullptr)
        return -1;
    CRect rect;
    pane->GetWindowRect(&rect);
    return rect.Height();
}

// Opens three windows in turn, each after a different state of the saved sizes: none, readable and
// unreadable. A window already open is not expected to react to the rewritten ini file, so each
// state needs a new frame.
TEST_F(OptionChainWindow, TheSpreadPaneStartsClosedUnderTheChainAndKeepsItsSavedHeight)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->ChainView(), nullptr);
    ASSERT_NE(frame->SpreadView(), nullptr);
    EXPECT_EQ(frame->Splitter().GetPane(0, 0), frame->ChainView());
    EXPECT_EQ(frame->Splitter().GetPane(1, 0), frame->SpreadView());
    EXPECT_EQ(frame->GetActiveView(), frame->ChainView()) << "the chain view stays the active view";
    // The frame gets a fixed size and the queue is emptied before measuring, because the pane
    // heights depend on the frame's height and on the layout that follows the resize.
    frame->MoveWindow(10, 10, 760, 420);
    qel::gui::PumpPending();
    EXPECT_EQ(PaneHeight(frame, 1), 0) << "the default \"366 0\" starts the pane closed";
    EXPECT_GT(PaneHeight(frame, 0), 0);

    // A saved split comes back: the chain keeps its height, the pane the rest.
    const CString& ini = H.Global->LastStateIni;
    // Only the second number of a saved pair, the height, is checked after the reopening: 150 for
    // the chain must come back exactly, while the pane's 200 gives way to whatever the 420 pixel
    // frame has left.
    WritePrivateProfileString(_T("OptionsChain-0"), _T("ChainSize"), _T("366 150"), ini);
    WritePrivateProfileString(_T("OptionsChain-0"), _T("SpreadSize"), _T("366 200"), ini);
    COptionsChainFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    second->MoveWindow(10, 10, 760, 420);
    qel::gui::PumpPending();
    EXPECT_EQ(PaneHeight(second, 0), 150);
    EXPECT_GT(PaneHeight(second, 1), 100);
    // The split is saved with the window's placement.
    second->SaveSettings(7);
    // The default is an empty text, so a key that SaveSettings did not write leaves nothing to
    // scan. The scan then does not return 2 and the assertion stops the test before width and
    // height are compared as zeros.
    TCHAR text[80] = {};
    GetPrivateProfileString(_T("OptionsChain-7"), _T("ChainSize"), _T(""), text, 80, ini);
    int width = 0, height = 0;
    ASSERT_EQ(std::swscanf(text, L"%d %d", &width, &height), 2) << CStringA(text).GetString();
    EXPECT_EQ(height, 150);
    GetPrivateProfileString(_T("OptionsChain-7"), _T("SpreadSize"), _T(""), text, 80, ini);
    ASSERT_EQ(std::swscanf(text, L"%d %d", &width, &height), 2);
    // Compared with the pane's real height and not with the 200 written above, since the pane
    // fills the remainder of the frame and that is what gets saved.
    EXPECT_EQ(height, PaneHeight(second, 1));

    // Unreadable sizes are the defaults.
    WritePrivateProfileString(_T("OptionsChain-0"), _T("ChainSize"), _T("x"), ini);
    WritePrivateProfileString(_T("OptionsChain-0"), _T("SpreadSize"), _T("y"), ini);
    COptionsChainFrame* third = OpenFromMenu();
    ASSERT_NE(third, nullptr);
    third->MoveWindow(10, 10, 760, 420);
    qel::gui::PumpPending();
    // Neither "x" nor "y" holds a number, and the result is the same closed pane as with no saved
    // sizes at all.
    EXPECT_EQ(PaneHeight(third, 1), 0);
}

TEST_F(OptionChainWindow, TheSpreadPaneShowsItsButtonsAndTheSpreadGridsHeadings)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Both sizes are written before the window opens. Without them the pane would start closed,
    // with no height to show in the picture taken at the end.
    WritePrivateProfileString(_T("OptionsChain-0"), _T("ChainSize"), _T("366 240"), H.Global->LastStateIni);
    WritePrivateProfileString(_T("OptionsChain-0"), _T("SpreadSize"), _T("366 160"), H.Global->LastStateIni);
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COcSpreadView* pane = frame->SpreadView();
    ASSERT_NE(pane, nullptr);
    for (int id : {1965, 1967, 1025, 1002})
        EXPECT_NE(pane->GetDlgItem(id), nullptr) << id;
    CString caption;
    pane->GetDlgItem(1002)->GetWindowText(caption);
    EXPECT_EQ(caption, _T("Send Spread(s)"));
    CGridCtrl& grid = pane->SpreadGrid();
    // The table's columns, then one without a heading.
    ASSERT_EQ(grid.GetColumnCount(), COcSpreadView::SpreadColumnCount + 1);
    EXPECT_STREQ(grid.GetItemText(0, COcSpreadView::SpreadColumnCount).GetString(), L"");
    // Only the heading row exists until a spread is added; the row numbers used by the other tests
    // build on this.
    EXPECT_EQ(grid.GetRowCount(), 1);
    struct Column {
        int index;
        const wchar_t* heading;
        int width;
    };
    // A sample of the columns, given by their position in the grid and not by their id. Positions
    // 13 and 14 are the ones where the two differ.
    const Column columns[] = {
        {0, L"", 17},          {1, L"Name", 160},      {2, L"Under", 60},        {3, L"Side", 40},
        {8, L"Imp Bid/Ask", 120}, {12, L"Tif", 60},    {13, L"Display", 120},    {14, L"P/L Graph", 60},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(c.index);
        EXPECT_STREQ(grid.GetItemText(0, c.index).GetString(), c.heading);
        EXPECT_EQ(grid.GetColumnWidth(c.index), c.width);
    }
    // Column ids in grid order: the Display column's id 14 stands before
    // the P/L Graph's 13.
    std::vector<std::pair<int, int>> layout;
    // Each entry pairs a column id with its width. Position 13 gives id 14 with width 120, which
    // is the Display column of the table above, and position 14 gives id 13 with width 60.
    pane->GetSpreadColumnLayout(layout);
    ASSERT_EQ(layout.size(), 15u);
    EXPECT_EQ(layout[13], std::make_pair(14, 120));
    EXPECT_EQ(layout[14], std::make_pair(13, 60));
    // The layout has 15 entries, positions 0 to 14, so 15 is the first position out of range and
    // gives -1. The legs columns end at 8 in the same way, where position and id are equal.
    EXPECT_EQ(COcSpreadView::SpreadColumnId(15), -1);
    EXPECT_EQ(COcSpreadView::LegColumnId(8), 8);
    EXPECT_EQ(COcSpreadView::LegColumnId(9), -1);

    frame->MoveWindow(10, 10, 760, 460);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Keeps the path up to and including the last slash, so "/a/b/tests" becomes "/a/b/". With no
    // slash at all, rfind gives npos, adding 1 wraps to 0, and the folder is empty, which makes
    // the file name relative.
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "spread-pane.png").c_str())));
    // The comparison with the screen needs a display that really shows the window, so it is left
    // out elsewhere; the PNG grab above runs in both cases.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

} // namespace

namespace {

// Feeds the symbol map by hand, without creating spreads, to check the two things the frame asks
// of it: whether a symbol is still in use by a leg, and which spreads a quote touches.
TEST_F(OptionChainWindow, APushedLegQuoteMarksItsSpreadsAndKeepsTheUnderlyingWatched)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COcSpreadView* pane = frame->SpreadView();
    // Each pair maps a leg symbol to the row of its spread. 1 and 3 are the rows that a first and
    // a second spread would have, as each spread is followed by its legs row.
    pane->LegSymbols().Rebuild({{L"SPY", 1}, {L"SPY 270115C460", 3}});
    EXPECT_TRUE(frame->IsLegSymbol(L"SPY")) << "the chain does not release a leg's symbol";
    EXPECT_FALSE(frame->IsLegSymbol(L"QQQ"));
    CQuoteMsg quote;
    quote.Sym = "SPY 270115C460";
    frame->OnUpdateMsg(&quote, 0);
    // Only row 3 is marked. The quote is for the option, so the spread in row 1, which is
    // registered under the bare underlying "SPY", must stay unmarked.
    EXPECT_EQ(pane->LegSymbols().MarkedSpreads(), (std::unordered_set<int>{3}));
}

} // namespace

namespace {

// A spread of `commandId` with `legs` empty legs (the last an equity leg
// when `equity`), as the strategy menus start one.
int NewSpread(COcSpreadView& pane, int commandId, int legs, bool equity, const CString& under = _T("SYN"))
{
    // The command is given both to the spread row and, below, to the legs row. The returned number
    // is that of the spread row; its legs row is always one further down.
    const int row = pane.AddSpreadRow(commandId);
    pane.SpreadGrid().SetItemText(row, COcSpreadView::SpreadColumnIndex(COcSpreadView::UnderColumn), under);
    pane.AddLegsRow(row, legs, equity, commandId);
    return row;
}

// The frame 900 pixels wide and `height` tall, the chain 150 pixels over
// the spread pane.
void LayOutSpreadPane(COptionsChainFrame& frame, int height)
{
    frame.MoveWindow(10, 10, 900, height);
    // SetRowInfo only records the wanted height of 150 and the minimum of 0. The panes do not move
    // until RecalcLayout runs, and the pump then lets the resulting size and paint messages
    // through.
    frame.Splitter().SetRowInfo(0, 150, 0);
    frame.Splitter().RecalcLayout();
    qel::gui::PumpPending();
}

// A spread without a legs grid yields a marker text instead of a null dereference, so the
// comparison fails with a readable message and the remaining checks still run.
CString LegText(COcSpreadView& pane, int spreadRow, int leg, int column)
{
    CGridCtrl* legs = pane.LegGridOf(spreadRow);
    return legs != nullptr ? legs->GetItemText(leg, column) : CString(_T("<no legs grid>"));
}

// Checks the state right after creation, before any leg is filled: the row arithmetic, the default
// cells and which of them can be edited, first for two option legs and then for a spread with an
// equity leg.
TEST_F(OptionChainWindow, ASpreadRowGetsItsLegsRowWithALegsGridOfUnboundLegs)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    COcSpreadView* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    const int row = NewSpread(*pane, 40913, 2, false);
    EXPECT_EQ(row, 1);
    ASSERT_EQ(grid.GetRowCount(), 3) << "a spread row and its legs row";
    // The strategy command is kept as the item data of the Name cell. FlipSpread is checked
    // through the same place further down.
    EXPECT_EQ(grid.GetItemData(1, COcSpreadView::SpreadColumnIndex(COcSpreadView::NameColumn)), 40913);
    // Maps a row of either kind to its spread row: the legs row 2 goes back to 1, while 3 is a
    // spread row already and stays. It is plain arithmetic, as row 3 does not exist yet here.
    EXPECT_EQ(COcSpreadView::SpreadRowOf(2), 1);
    EXPECT_EQ(COcSpreadView::SpreadRowOf(3), 3);
    // The heading is 1.44 times a normal row, and the cast drops the fraction just as the expected
    // height does.
    EXPECT_EQ(grid.GetRowHeight(0), static_cast<int>(COcSpreadView::DefaultRowHeight * 1.44));
    // Two legs and the legs grid's own heading make the three rows; LegsRowExtra() adds what the
    // legs row needs beyond them.
    EXPECT_EQ(grid.GetRowHeight(2), 3 * COcSpreadView::DefaultRowHeight + LegsRowExtra()) << "the legs and the header";
    CGridCtrl* legs = pane->LegGridOf(1);
    ASSERT_NE(legs, nullptr);
    EXPECT_EQ(legs->GetParent(), &grid) << "a child of the spread grid";
    ASSERT_EQ(legs->GetColumnCount(), COcSpreadView::LegColumnCount);
    ASSERT_EQ(legs->GetRowCount(), 3);
    EXPECT_EQ(legs->GetItemText(0, 0), _T("Side"));
    EXPECT_EQ(legs->GetItemText(0, 5), _T("C/P"));
    // Unbound option legs: orange until an option is bound, "CALL" shown.
    for (int leg : {1, 2}) {
        SCOPED_TRACE(leg);
        EXPECT_EQ(legs->GetItemText(leg, COcSpreadView::LegCallPut), _T("CALL"));
        // The background is what tells an unbound leg from a bound one, because its call/put cell
        // already reads "CALL" before an option has been chosen.
        EXPECT_EQ(legs->GetCell(leg, COcSpreadView::LegStrike)->GetBackClr(), COcSpreadView::UnboundBack);
        EXPECT_TRUE(legs->GetCell(leg, COcSpreadView::LegBid)->IsReadOnly());
        EXPECT_FALSE(legs->GetCell(leg, COcSpreadView::LegRatio)->IsReadOnly());
    }
    EXPECT_FALSE(pane->IsSpreadComplete(1)) << "no leg has a quote";
    // The spread row's cells.
    EXPECT_TRUE(grid.GetCell(1, COcSpreadView::SpreadColumnIndex(COcSpreadView::SideColumn))->IsReadOnly());
    EXPECT_FALSE(grid.GetCell(1, COcSpreadView::SpreadColumnIndex(COcSpreadView::QtyColumn))->IsReadOnly());
    // The dynamic_cast doubles as a check of the cell's type, since GetOptions() exists only on a
    // combo cell; a plain cell gives null and ends the test at the assertion.
    auto* display = dynamic_cast<CGridCellCombo*>(grid.GetCell(1, COcSpreadView::SpreadColumnIndex(COcSpreadView::DisplayColumn)));
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->GetOptions().GetSize(), 1);
    EXPECT_EQ(display->GetOptions()[0], _T("Ordr qty"));
    auto* types = dynamic_cast<CGridCellCombo*>(grid.GetCell(1, COcSpreadView::SpreadColumnIndex(COcSpreadView::PriceTypeColumn)));
    ASSERT_NE(types, nullptr);
    // Guards the index on the next check: with an empty list, size minus 1 would be -1.
    ASSERT_GE(types->GetOptions().GetSize(), 1);
    EXPECT_EQ(types->GetOptions()[types->GetOptions().GetSize() - 1], _T("None")) << "always last";

    // An equity leg: no O/C, expiration, strike or call/put to edit, and
    // "SSHRT" among its sides.
    const int covered = NewSpread(*pane, 40908, 2, true);
    CGridCtrl* coveredLegs = pane->LegGridOf(covered);
    ASSERT_NE(coveredLegs, nullptr);
    EXPECT_NE(coveredLegs, legs) << "every spread has its own legs grid";
    for (int c : {COcSpreadView::LegOpenClose, COcSpreadView::LegExpiration, COcSpreadView::LegStrike,
                  COcSpreadView::LegCallPut})
        EXPECT_TRUE(coveredLegs->GetCell(2, c)->IsReadOnly()) << c;
    auto* side = dynamic_cast<CGridCellCombo*>(coveredLegs->GetCell(2, COcSpreadView::LegSide));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetOptions().GetSize(), 3);
}

// The grids made at run time are initialised as the template's are: the
// spread grid and a spread's legs grid get their sunken client edge, the
// level 1 and chain grids give theirs up.
TEST_F(OptionChainWindow, TheCreatedGridsGetTheirClientEdgeUnlessTheWindowTakesItAway)
{
    // The level 1 and chain grids come from the view and the other two from the pane. One legs
    // grid is enough here, but a spread has to be made first because its grid does not exist
    // before.
    COptionsChainView* view = OpenWithUnderlying();
    ASSERT_NE(view, nullptr) << H.LogText();
    COcSpreadView* pane = m_frame->SpreadView();
    const int row = NewSpread(*pane, 40913, 2, false);
    CGridCtrl* legs = pane->LegGridOf(row);
    ASSERT_NE(legs, nullptr);
    const struct {
        const char* Name;
        CGridCtrl* Grid;
        bool Edge;
    } cases[] = {
        {"spread", &pane->SpreadGrid(), true},
        {"legs", legs, true},
        {"level 1", &view->L1Grid(), false},
        {"chain", &view->ChainGrid(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The style bit alone would not prove that the frame was laid out again: a window keeps
        // its old client rectangle until then. The width is therefore checked as well, 2 pixels of
        // edge on each side making 4, or 0 without an edge.
        EXPECT_EQ((c.Grid->GetExStyle() & WS_EX_CLIENTEDGE) != 0, c.Edge);
        CRect window, client;
        c.Grid->GetWindowRect(&window);
        c.Grid->GetClientRect(&client);
        EXPECT_EQ(window.Width() - client.Width(), c.Edge ? 4 : 0) << "the frame is laid out again";
    }
}

// A station in limit mode 'L' offers no price types and only the day order
// on a new spread; with the P/L graph column switched off in the window's
// settings the legs grids take its width too.
TEST_F(OptionChainWindow, ALimitModeStationAndAHiddenProfitGraphShapeANewSpread)
{
    // The station is read, altered and put back before LogIn(), because the risk level checked
    // afterwards comes from the logged-in state.
    CPeerStation station = Peers.Station();
    // Features3: lite (0x20) with the options windows (0x4).
    station.Features[2] |= 0x20 | 0x4;
    station.LiteMode = 'L';
    Peers.SetStation(station);
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_EQ(H.Global->GetStationRiskLevel(), L'L');
    // Written before the window is opened, as the window takes its settings from this section of
    // the ini file.
    WritePrivateProfileString(_T("OptionsChain-0"), _T("PnlGraph"), _T("0"), H.Global->LastStateIni);
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    ShowAt(*frame, 10, 10, 1400, 500);
    frame->ShowSpreadPane();
    qel::gui::PumpPending();
    COcSpreadView* pane = frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    const int row = NewSpread(*pane, 40913, 2, false);
    qel::gui::PumpPending();

    // Collects the texts of a combo cell in the spread row. A cell that is not a combo also gives
    // an empty list, so the check for no price types accepts either form.
    const auto options = [&](int kind) {
        std::vector<std::wstring> texts;
        if (auto* combo = dynamic_cast<CGridCellCombo*>(grid.GetCell(row, COcSpreadView::SpreadColumnIndex(kind))))
            for (int i = 0; i < combo->GetOptions().GetSize(); ++i)
                texts.emplace_back(combo->GetOptions()[i].GetString());
        return texts;
    };
    EXPECT_TRUE(options(COcSpreadView::PriceTypeColumn).empty())
        << ::testing::PrintToString(options(COcSpreadView::PriceTypeColumn));
    EXPECT_EQ(options(COcSpreadView::TifColumn), (std::vector<std::wstring>{L"DAY"}));

    EXPECT_FALSE(pane->PnlGraphShown());
    // The hidden column keeps its place and only loses its width, so the column indexes stay the
    // same whether the graph is shown or not.
    EXPECT_EQ(grid.GetColumnWidth(COcSpreadView::SpreadColumnIndex(COcSpreadView::PnlGraphColumn)), 0);
    // Sums the columns of the whole grid, including the last one without a heading, since the legs
    // grid spans all of them. The hidden graph column adds 0.
    int total = 0;
    for (int col = 0; col < grid.GetColumnCount(); ++col)
        total += grid.GetColumnWidth(col);
    CGridCtrl* legs = pane->LegGridOf(row);
    ASSERT_NE(legs, nullptr);
    ASSERT_TRUE(legs->IsWindowVisible());
    CRect rect;
    legs->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), total - 18) << "the full width less 18";
}

// Follows two legs from the option's row to the shown texts, the symbol map and the quote
// requests, and back to an empty grid. The call has prices and the root of its underlying; the put
// has neither, which brings out the special cases.
TEST_F(OptionChainWindow, AFilledLegShowsItsOptionAndABoundSpreadIsComplete)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    COcSpreadView* pane = m_frame->SpreadView();
    const int row = NewSpread(*pane, 40913, 2, false);
    // The legs point to these records, as the check on leg->Quote shows, so the records must
    // outlive the legs. Deleting the spread at the end of the test releases the legs while the
    // records are still in scope.
    CQuoteInfo call, put;
    call.Sym = "SYN270115C50";
    qel::quote::ExpireDate(call) = "20270115";
    qel::quote::StrikePrice(call) = 50;
    qel::quote::PutCall(call) = 'C';
    qel::quote::Underlying(call) = "SYN";
    call.BidPrice = 2.0;
    call.AskPrice = 2.2;
    // The root XSY differs from the underlying SYN, which is why the strike is expected as "55.00
    // (XSY)" while the call's is a bare "50.00". Bid and ask are left unset, so the bid cell stays
    // empty.
    put.Sym = "XSY270115P55";
    qel::quote::ExpireDate(put) = "20270115";
    qel::quote::StrikePrice(put) = 55;
    qel::quote::PutCall(put) = 'P';
    qel::quote::Underlying(put) = "SYN";
    CSwRow callRow, putRow;
    callRow.Symbol = _T("SYN270115C50");
    callRow.Quote = &call;
    callRow.BaseSymbol = _T("SYN");
    putRow.Symbol = _T("XSY270115P55");
    putRow.BaseSymbol = _T("XSY");
    putRow.Quote = &put;
    CGridCellNode* node = pane->SpreadNode(row);
    ASSERT_NE(node, nullptr);
    // After the option's row come the ratio, the leg's row in the legs grid and the spread row.
    // The put has ratio 2 in leg row 2, and the first argument decides between BUY and SELL.
    pane->FillLeg(true, node, &callRow, 1, 1, row);
    pane->FillLeg(false, node, &putRow, 2, 2, row);
    struct Cell {
        int leg, column;
        const wchar_t* text;
    };
    const Cell cells[] = {
        {1, COcSpreadView::LegSide, L"BUY"},         {1, COcSpreadView::LegRatio, L"1"},
        {1, COcSpreadView::LegExpiration, L"JAN 15, 27"}, {1, COcSpreadView::LegStrike, L"50.00"},
        {1, COcSpreadView::LegCallPut, L"CALL"},     {1, COcSpreadView::LegBid, L"2.00"},
        {1, COcSpreadView::LegAsk, L"2.20"},         {2, COcSpreadView::LegSide, L"SELL"},
        {2, COcSpreadView::LegRatio, L"2"},          {2, COcSpreadView::LegCallPut, L"PUT"},
        {2, COcSpreadView::LegStrike, L"55.00 (XSY)"}, {2, COcSpreadView::LegBid, L""},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << c.leg << "/" << c.column);
        EXPECT_STREQ(LegText(*pane, row, c.leg, c.column).GetString(), c.text);
    }
    CGridCtrl* legs = pane->LegGridOf(row);
    EXPECT_EQ(legs->GetCell(1, COcSpreadView::LegStrike)->GetBackClr(), COcSpreadView::BoundBack);
    const CSwRow* leg = COcSpreadView::LegRowOf(*legs, 1);
    ASSERT_NE(leg, nullptr);
    // The leg must not keep the caller's row, only the quote record that the row points to; here
    // callRow is a local of the test.
    EXPECT_NE(leg, &callRow) << "a leg has a quote row of its own";
    EXPECT_EQ(leg->Quote, &call) << "sharing the option's quote record";
    // Holds although the put shows no bid, so missing prices do not make a spread incomplete. The
    // spread of unbound legs in the earlier test was not complete.
    EXPECT_TRUE(pane->IsSpreadComplete(row));
    // The map is rebuilt from the legs on demand, so it is refreshed by hand before it is asked
    // for the new symbol.
    pane->RebuildLegSymbolMap();
    EXPECT_TRUE(pane->LegSymbols().Contains(_T("SYN270115C50")));

    // The put had no bid or ask: its quote was asked for under -4.
    EXPECT_TRUE(H.PumpUntil([&] {
        for (const std::string& r : QuoteRequests())
            if (r.find("XSY270115P55") != std::string::npos)
                return true;
        return false;
    })) << ::testing::PrintToString(QuoteRequests());

    // Deleting the spread frees its legs and forgets their symbols.
    pane->SpreadGrid().SetFocusCell(2, 1);
    pane->OnDeleteSpread();
    EXPECT_EQ(pane->SpreadGrid().GetRowCount(), 1);
    EXPECT_FALSE(pane->LegSymbols().Contains(_T("SYN270115C50")));
}

// Flips each spread twice, because the command has to return to its start. Sides are opposed leg
// by leg, and the strategy command in the Name cell changes along with that of the graph cell.
TEST_F(OptionChainWindow, FlippingASpreadSwapsItsSidesAndItsStrategy)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    COcSpreadView* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    const int side = COcSpreadView::SpreadColumnIndex(COcSpreadView::SideColumn);
    const int name = COcSpreadView::SpreadColumnIndex(COcSpreadView::NameColumn);
    struct Case {
        int command;
        bool equity;
        bool firstBuy, secondBuy;
        int flipped;
        const wchar_t* first;
        const wchar_t* second;
    };
    // Each line gives the command, whether leg 2 is equity, the two starting sides, the flipped
    // command and the sides expected after it. The calendar starts SELL/BUY and ends BUY/SELL; the
    // bought stock leg becomes "SSHRT" rather than "SELL".
    const Case cases[] = {
        {40902, false, false, true, 40916, L"BUY", L"SELL"},  // Calendar
        {40908, true, false, true, 40919, L"BUY", L"SSHRT"},  // Covered Call
        {40936, false, true, true, 40937, L"SELL", L"SELL"},  // Custom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The spreads are not deleted between the cases, so the rows returned are 1, 3 and 5. The
        // checks go through row and never through a fixed number.
        const int row = NewSpread(*pane, c.command, 2, c.equity);
        grid.SetItemText(row, side, _T("BUY"));
        CGridCellNode* node = pane->SpreadNode(row);
        // With no option row to copy from, the leg is given by its symbol text in the last
        // argument.
        pane->FillLeg(c.firstBuy, node, nullptr, 1, 1, row, false, false, _T("SYN270115C50"));
        pane->FillLeg(c.secondBuy, node, nullptr, c.equity ? 100 : 1, 2, row, c.equity, false,
                      c.equity ? _T("SYN") : _T("SYN270115C55"));
        pane->FlipSpread(row);
        EXPECT_EQ(grid.GetItemText(row, side), _T("SELL"));
        EXPECT_EQ(grid.GetItemData(row, name), c.flipped);
        EXPECT_STREQ(LegText(*pane, row, 1, COcSpreadView::LegSide).GetString(), c.first);
        EXPECT_STREQ(LegText(*pane, row, 2, COcSpreadView::LegSide).GetString(), c.second);
        // The graph cell sits in the legs row, one below the spread row, and holds its own copy of
        // the command. A flip that changed only the Name cell would leave the graph on the old
        // strategy.
        auto* graph = dynamic_cast<CGridCellPnlGraph*>(
            grid.GetCell(row + 1, COcSpreadView::SpreadColumnIndex(COcSpreadView::PnlGraphColumn)));
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->StrategyCommand, c.flipped);
        pane->FlipSpread(row);
        EXPECT_EQ(grid.GetItemData(row, name), c.command) << "and back";
        if (c.equity) {
            // "SSHRT" has to turn back into "BUY", so that flipping twice restores the stock leg
            // too.
            EXPECT_STREQ(LegText(*pane, row, 2, COcSpreadView::LegSide).GetString(), L"BUY") << "the stock buys again";
        }
    }
}

// Uses one custom spread throughout: first collapsed and opened, then filled with more legs than
// it may take, and finally removed together with a second spread.
TEST_F(OptionChainWindow, LegsCollapseAndExpandAndCustomSpreadsTakeLegsUpToTheirLimits)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    LayOutSpreadPane(*m_frame, 500);
    COcSpreadView* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    const int row = NewSpread(*pane, 40936, 1, false);
    CGridCtrl* legs = pane->LegGridOf(row);
    ASSERT_NE(legs, nullptr);
    const int expanded = grid.GetRowHeight(row + 1);
    EXPECT_GT(expanded, 0);
    // Collapsing keeps the legs row in the grid at height 0, so the rows of later spreads do not
    // shift. The legs grid is a window of its own and has to be hidden separately.
    pane->ToggleLegs(row);
    EXPECT_FALSE(pane->SpreadNode(row)->Expanded);
    EXPECT_EQ(grid.GetRowHeight(row + 1), 0);
    EXPECT_FALSE(legs->IsWindowVisible()) << "a collapsed spread's legs are hidden";
    pane->ToggleLegs(row);
    EXPECT_EQ(grid.GetRowHeight(row + 1), expanded);

    // Custom spreads take up to four option legs and one equity leg; a leg
    // row not filled yet does not count.
    EXPECT_TRUE(pane->CanAddLeg(*legs, false));
    // The first leg is filled first, so that it counts towards the limit of four from here on.
    pane->FillLeg(true, pane->SpreadNode(row), nullptr, 1, 1, row, false, false, _T("SYN270115C50"));
    // The add commands take no row; they work on the spread that has the focus.
    grid.SetFocusCell(row, 1);
    // More attempts than the limits allow: five option legs on top of the first stop at four in
    // all, and two equity legs stop at one. With the heading that makes 1 + 4 + 1 = 6 rows.
    for (int i = 0; i < 5; ++i)
        pane->OnAddLeg();
    for (int i = 0; i < 2; ++i)
        pane->OnAddEquityLeg();
    EXPECT_EQ(legs->GetRowCount(), 1 + 5) << "four option legs, one equity leg";
    EXPECT_FALSE(pane->CanAddLeg(*legs, false));
    EXPECT_FALSE(pane->CanAddLeg(*legs, true));
    EXPECT_TRUE(pane->SpreadNode(row)->Expanded) << "adding legs leaves the state";
    int legRows = 0; // the added legs are sized to their content
    for (int r = 0; r < legs->GetRowCount(); ++r)
        legRows += legs->GetRowHeight(r);
    // Six rows, the heading and five legs, each at least the default height. The exact sum may be
    // larger because added legs are sized to their content, so the legs row is compared with the
    // measured sum.
    EXPECT_GE(legRows, 6 * COcSpreadView::DefaultRowHeight);
    EXPECT_EQ(grid.GetRowHeight(row + 1), legRows + LegsRowExtra());
    // The equity leg was added last and is therefore row 5. It starts as a purchase of 100.
    EXPECT_STREQ(legs->GetItemText(5, COcSpreadView::LegRatio).GetString(), L"100");
    EXPECT_STREQ(legs->GetItemText(5, COcSpreadView::LegSide).GetString(), L"BUY");
    pane->RebuildLegSymbolMap();
    EXPECT_TRUE(pane->LegSymbols().Contains(_T("SYN"))) << "the equity leg holds the underlying";

    // A second spread below, then Delete All after a Yes.
    NewSpread(*pane, 40913, 2, false);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    m_frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(m_frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "spread-pane-rows.png").c_str())));
    // The answer is queued before the call, since the message box waits for one before
    // OnDeleteAllSpreads can return. The No comes first: heading and two spreads of two rows stay,
    // which makes 5.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    pane->OnDeleteAllSpreads();
    EXPECT_EQ(grid.GetRowCount(), 5) << "a No keeps the spreads";
    qel::gui::QueueMessageBoxAnswer(IDYES);
    pane->OnDeleteAllSpreads();
    EXPECT_EQ(grid.GetRowCount(), 1);
}

// Legs added from the menu are sized to their content, and the legs row
// then holds every leg whole: each leg row lies inside the legs grid's
// client area, and the legs grid inside its legs row.
TEST_F(OptionChainWindow, EveryLegAddedFromTheMenuFitsInsideItsLegsRow)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    m_frame->ShowWindow(SW_SHOWNOACTIVATE);
    LayOutSpreadPane(*m_frame, 560);
    COcSpreadView* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    const int row = NewSpread(*pane, 40936, 1, false);
    CGridCtrl* legs = pane->LegGridOf(row);
    ASSERT_NE(legs, nullptr);
    pane->FillLeg(true, pane->SpreadNode(row), nullptr, 1, 1, row, false, false, _T("SYN270115C50"));
    grid.SetFocusCell(row, 1);
    // The legs are added through WM_COMMAND rather than by calling the handlers, so the message
    // routing is covered too. Three option legs join the filled one, then one equity leg, which
    // reaches both limits exactly.
    for (int i = 0; i < 3; ++i)
        pane->SendMessage(WM_COMMAND, 40929);
    pane->SendMessage(WM_COMMAND, 40931);
    ASSERT_EQ(legs->GetRowCount(), 1 + 5);
    qel::gui::PumpPending();

    // The rectangles come from two different grids, each in its own client coordinates, and can
    // only be compared on the screen. GetWindowRect already gives screen coordinates, so that one
    // is not converted.
    const auto screen = [](CWnd& wnd, CRect rect) {
        wnd.ClientToScreen(&rect);
        return rect;
    };
    CRect legsRow;
    // Column 1 stands for the whole row, because only the top and the bottom of this rectangle are
    // used.
    ASSERT_TRUE(grid.GetCellRect(row + 1, 1, &legsRow));
    legsRow = screen(grid, legsRow);
    CRect window;
    legs->GetWindowRect(&window);
    CRect client;
    legs->GetClientRect(&client);
    client = screen(*legs, client);
    EXPECT_GE(window.top, legsRow.top);
    EXPECT_LE(window.bottom, legsRow.bottom) << "the legs grid stays inside its legs row";
    // Row 0 is the legs grid's heading; the legs themselves start at row 1.
    for (int r = 1; r < legs->GetRowCount(); ++r) {
        SCOPED_TRACE(testing::Message() << "leg " << r);
        CRect cell;
        ASSERT_TRUE(legs->GetCellRect(r, 0, &cell));
        cell = screen(*legs, cell);
        EXPECT_GE(cell.top, client.top);
        EXPECT_LE(cell.bottom, client.bottom) << "the leg is whole inside the legs grid";
        EXPECT_LE(cell.bottom, legsRow.bottom) << "and inside its legs row";
    }
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(m_frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "spread-pane-legs-fit.png").c_str())));
}

} // namespace

namespace {

// Goes the way of a user: a chain arrives, a call gets the focus and a menu command opens a
// dialog. The first spread is built before the series is known to the pane and the second one
// after it, to cover both ways of filling the legs.
TEST_F(OptionChainWindow, TheStrategyMenusBuildASpreadFromTheFocusedOption)
{
    COptionsChainView* view = OpenWithUnderlying(50);
    ASSERT_NE(view, nullptr) << H.LogText();
    ASSERT_EQ(H.Global->StationCfg.Features3 & 0x8000, 0x8000u) << "the station's complex options right";
    view->Settings.Expanded = 1;
    const CStringA expiry = DayText(30);
    std::vector<Option> options;
    // Six options, a call and a put at three strikes, priced 1.45, 1.50 and 1.55. The strike above
    // the focused 50 is there for the vertical's second leg.
    for (int strike : {45, 50, 55})
        for (char side : {'C', 'P'})
            options.push_back({Name(expiry, side, std::to_string(strike)), expiry, double(strike), side, 1.0 + strike / 100.0});
    auto chain = Chain(options);
    m_frame->OnReplyMsg(chain.get());
    const std::string call50 = Name(expiry, 'C', "50");
    ASSERT_GT(FocusCall(*view, call50), 0) << ::testing::PrintToString(RowSymbols(*view));
    ASSERT_NE(view->GetFocusedOption(), nullptr);

    H.Global->Settings.OoePriceDef = 0;
    // The press of OK is arranged before the command is sent, because SendMessage does not return
    // until the dialog has been closed.
    PressOkWhenShown(_T("VERTICAL SPREAD"));
    view->SendMessage(WM_COMMAND, 40913);
    COcSpreadView* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    ASSERT_EQ(grid.GetRowCount(), 3) << "the dialog's OK added one spread";
    // Reads a cell of spread row 1 by column kind. The text is returned by value, so the
    // comparison does not refer to a temporary inside the lambda.
    const auto cell = [&](int kind) { return CStringA(grid.GetItemText(1, COcSpreadView::SpreadColumnIndex(kind))); };
    EXPECT_STREQ(cell(COcSpreadView::NameColumn), "VERTICAL");
    EXPECT_STREQ(cell(COcSpreadView::SideColumn), "BUY");
    EXPECT_STREQ(cell(COcSpreadView::QtyColumn), "1");
    EXPECT_STREQ(cell(COcSpreadView::PriceColumn), "(Ask)");
    EXPECT_STREQ(cell(COcSpreadView::DisplayColumn), "Ordr qty");
    EXPECT_FALSE(grid.GetCell(1, COcSpreadView::SpreadColumnIndex(COcSpreadView::PriceTypeColumn))->IsReadOnly())
        << "a bracketed base price may take a price type";
    // The template: the 50 call bought, the next higher strike's call sold.
    CGridCtrl* legs = pane->LegGridOf(1);
    ASSERT_NE(legs, nullptr);
    ASSERT_EQ(legs->GetRowCount(), 3);
    const std::string call55 = Name(expiry, 'C', "55");
    struct Leg {
        int row;
        std::string symbol;
        const char* side;
    };
    // Tests the symbol as well as the side: the shown strike alone would not tell which option a
    // leg is bound to.
    for (const Leg& l : {Leg{1, call50, "BUY"}, Leg{2, call55, "SELL"}}) {
        SCOPED_TRACE(l.row);
        const CSwRow* leg = COcSpreadView::LegRowOf(*legs, l.row);
        ASSERT_NE(leg, nullptr);
        EXPECT_EQ(std::string(CStringA(leg->Symbol).GetString()), l.symbol);
        EXPECT_STREQ(CStringA(legs->GetItemText(l.row, COcSpreadView::LegSide)), l.side);
        EXPECT_NE(leg->Quote, nullptr) << "bound to the chain's quote record";
    }
    EXPECT_STREQ(CStringA(legs->GetItemText(2, COcSpreadView::LegStrike)), "55.00") << "the root is the underlying's";
    EXPECT_TRUE(pane->IsSpreadComplete(1));
    EXPECT_TRUE(pane->LegSymbols().Contains(CString(call55.c_str())));
    EXPECT_TRUE(pane->IsSeriesPending(_T("SYN"))) << "the new spread asked for its underlying's series";

    // The series arrives: a spread added from now on lists its expirations
    // and strikes at once.
    auto series = Chain(options);
    // The reply is given the request id -4 and handed straight to the pane, as the answer to the
    // series request that was just seen pending.
    series->RqstId = -4;
    pane->OnQuoteReply(series.get());
    ASSERT_NE(pane->Series(_T("SYN")), nullptr);
    // Lists the choices of a leg's cell; a cell that is not a combo gives an empty list, which
    // fails the comparisons below.
    const auto optionsOf = [](CGridCtrl& legGrid, int legRow, int column) {
        std::vector<std::string> texts;
        if (const auto* combo = dynamic_cast<const CGridCellCombo*>(legGrid.GetCell(legRow, column)))
            for (int i = 0; i < combo->GetOptions().GetSize(); ++i)
                texts.push_back(std::string(CStringA(combo->GetOptions()[i]).GetString()));
        return texts;
    };

    // A SELL Covered Call needs the call side: the stock leg sells 100.
    H.Global->StationCfg.Features3 |= 0x18000;
    PressOkWhenShown(_T("COVERED CALL SPREAD"));
    view->SendMessage(WM_COMMAND, 40919);
    ASSERT_EQ(grid.GetRowCount(), 5);
    // The second spread is in row 3, after the first one's two rows. This one is sold and shows
    // "(Bid)", where the bought vertical showed "(Ask)" under the same price setting.
    EXPECT_STREQ(CStringA(grid.GetItemText(3, COcSpreadView::SpreadColumnIndex(COcSpreadView::PriceColumn))), "(Bid)");
    CGridCtrl* covered = pane->LegGridOf(3);
    ASSERT_NE(covered, nullptr);
    ASSERT_EQ(covered->GetRowCount(), 3);
    EXPECT_STREQ(CStringA(covered->GetItemText(1, COcSpreadView::LegSide)), "BUY");
    EXPECT_STREQ(CStringA(covered->GetItemText(2, COcSpreadView::LegSide)), "SELL");
    EXPECT_STREQ(CStringA(covered->GetItemText(2, COcSpreadView::LegRatio)), "100");
    // Six options share one expiry, so the list holds it once. The strikes below are also listed
    // once each, although each has a call and a put.
    EXPECT_EQ(optionsOf(*covered, 1, COcSpreadView::LegExpiration),
              std::vector<std::string>{std::string(CStringA(COcSpreadView::ExpiryDisplayText(CString(expiry))).GetString())});
    EXPECT_EQ(optionsOf(*covered, 1, COcSpreadView::LegStrike), (std::vector<std::string>{"45.00", "50.00", "55.00"}));
    EXPECT_STREQ(CStringA(covered->GetItemText(1, COcSpreadView::LegStrike)), "50.00") << "a listed strike stays";

    m_frame->MoveWindow(10, 10, 900, 520);
    m_frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(m_frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "spread-pane-spreads.png").c_str())));
}

// A larger font chosen in the settings sheet: the spread grid's heading,
// spread rows, legs rows and legs grids take its height and the legs grids
// the font; a collapsed spread stays collapsed and opens at the new height.
TEST_F(OptionChainWindow, AFontChosenInTheSettingsSheetReshapesTheSpreadPane)
{
    COptionsChainView* view = OpenWithUnderlying(50);
    ASSERT_NE(view, nullptr) << H.LogText();
    view->Settings.Expanded = 1;
    const CStringA expiry = DayText(30);
    // The temporary reply lives until the end of this statement, so the pointer is valid for the
    // whole of OnReplyMsg.
    m_frame->OnReplyMsg(Chain(StrikeOptions(expiry, {45, 50, 55})).get());
    ASSERT_GT(FocusCall(*view, Name(expiry, 'C', "50")), 0);
    // The OK has to be arranged anew for each command, as each one opens its own dialog.
    for (int i = 0; i < 2; ++i) {
        PressOkWhenShown(_T("VERTICAL SPREAD"));
        view->SendMessage(WM_COMMAND, 40913);
    }
    COcSpreadView* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    ASSERT_EQ(grid.GetRowCount(), 5) << "two spreads of two legs";
    const int node = COcSpreadView::SpreadColumnIndex(COcSpreadView::NodeColumn);
    // A click in the node column of row 3 collapses the second spread through the grid's click
    // handling, before the font changes. The same click opens it again further down.
    pane->HandleGridClick(3, node, grid.GetSafeHwnd());
    ASSERT_EQ(grid.GetRowHeight(4), 0) << "the second spread collapsed";

    ChooseFontInSettings(*view, L"Courier New", -20, 150, FW_NORMAL);
    ASSERT_EQ(CString(view->ViewFont().lfFaceName), CString(_T("Courier New")));

    // The new row height is read from the grid and not fixed as a number, since it depends on how
    // the font measures. The other heights are then multiples of it.
    const int e = grid.GetDefCellHeight();
    EXPECT_GT(e, static_cast<int>(COcSpreadView::DefaultRowHeight)) << "the larger font needs taller rows";
    EXPECT_EQ(grid.GetRowHeight(0), static_cast<int>(e * 1.44));
    EXPECT_EQ(grid.GetRowHeight(1), e);
    EXPECT_EQ(grid.GetRowHeight(2), 3 * e + LegsRowExtra()) << "the legs and their heading, whole";
    EXPECT_EQ(grid.GetRowHeight(3), e);
    // Rescaling the rows must leave a height of 0 alone; otherwise the change of font would open
    // the second spread without its node being clicked.
    EXPECT_EQ(grid.GetRowHeight(4), 0) << "collapsed stays collapsed";
    for (int spread : {1, 3}) {
        SCOPED_TRACE(spread);
        CGridCtrl* legs = pane->LegGridOf(spread);
        ASSERT_NE(legs, nullptr);
        // Starts at 0, so the heading of the legs grid is included. The collapsed spread's grid is
        // checked as well, as it has to be ready when it opens.
        for (int r = 0; r < legs->GetRowCount(); ++r)
            EXPECT_EQ(legs->GetRowHeight(r), e) << r;
        LOGFONT font{};
        ASSERT_NE(legs->GetFont(), nullptr);
        legs->GetFont()->GetLogFont(&font);
        EXPECT_EQ(CString(font.lfFaceName), CString(_T("Courier New")));
    }
    LOGFONT spreadFont{};
    ASSERT_NE(grid.GetFont(), nullptr);
    grid.GetFont()->GetLogFont(&spreadFont);
    EXPECT_EQ(CString(spreadFont.lfFaceName), CString(_T("Courier New")));
    pane->HandleGridClick(3, node, grid.GetSafeHwnd());
    EXPECT_EQ(grid.GetRowHeight(4), 3 * e + LegsRowExtra()) << "opened again at the new height";

    m_frame->MoveWindow(10, 10, 900, 520);
    m_frame->Splitter().SetRowInfo(0, 150, 0);
    m_frame->Splitter().RecalcLayout();
    m_frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(m_frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "spread-pane-font.png").c_str())));
}

// A column divider dragged in one legs grid's heading: every other legs
// grid takes the new widths.
TEST_F(OptionChainWindow, AColumnSizedInALegsGridSizesItInEveryLegsGrid)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    COcSpreadView* pane = m_frame->SpreadView();
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(NewSpread(*pane, 40913, 2, false), 1);
    ASSERT_EQ(NewSpread(*pane, 40911, 2, false), 3);
    m_frame->MoveWindow(10, 10, 1200, 600);
    m_frame->Splitter().SetRowInfo(0, 150, 0);
    m_frame->Splitter().RecalcLayout();
    m_frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    CGridCtrl* first = pane->LegGridOf(1);
    CGridCtrl* second = pane->LegGridOf(3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->IsWindowVisible()) << "the second spread's legs show";
    const int before = second->GetColumnWidth(0);
    // Equal widths at the start are needed for the result to mean anything: only then does
    // equality after the drag show that the first grid followed.
    ASSERT_EQ(first->GetColumnWidth(0), before);

    // The divider right of "Side" in the second legs grid's heading, dragged
    // 30 pixels to the right.
    CRect heading;
    ASSERT_TRUE(second->GetCellRect(0, 0, &heading));
    // One pixel inside the right edge of the "Side" heading and halfway down, where the divider
    // can be gripped. The point is then converted, as the simulated mouse works in screen
    // coordinates.
    CPoint point(heading.right - 1, heading.top + heading.Height() / 2);
    second->ClientToScreen(&point);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, point);
    qel::gui::PumpPending();
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, point, MK_LBUTTON);
    qel::gui::PumpPending();
    // The pointer moves in steps of 10 and messages are pumped after each. From x = 100 it passes
    // 110, 120 and 130 and is released at 130, the last position of the drag.
    for (int step = 1; step <= 3; ++step) {
        qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(point.x + 10 * step, point.y), MK_LBUTTON);
        qel::gui::PumpPending();
    }
    qel::gui::SimulateMouse(WM_LBUTTONUP, CPoint(point.x + 30, point.y));
    qel::gui::PumpPending();

    const int after = second->GetColumnWidth(0);
    // Asks for more than 20 of the 30 pixels, which leaves room for a small offset between the
    // gripped point and the divider.
    ASSERT_GT(after, before + 20) << "the drag sized the column";
    EXPECT_EQ(first->GetColumnWidth(0), after) << "the other legs grid follows";
    for (int c = 1; c < COcSpreadView::LegColumnCount; ++c)
        EXPECT_EQ(first->GetColumnWidth(c), second->GetColumnWidth(c)) << "column " << c;
}

// A chain that lists a second root beside the standard one, with the same
// expiry and strikes in between: a template takes its legs from the chosen
// option's root alone, and a straddle pairs the call with the put of its
// own row.
TEST_F(OptionChainWindow, StrategyTemplatesTakeTheirLegsFromTheChosenOptionsRoot)
{
    COptionsChainView* view = OpenWithUnderlying(50);
    ASSERT_NE(view, nullptr) << H.LogText();
    view->Settings.Expanded = 1;
    H.Global->Settings.OoePriceDef = 0;
    const CStringA expiry = DayText(30);
    std::vector<Option> options;
    // SYN lists 50 and 55, SYNX lists 50 and 52, each as call and put. If a template ignored the
    // root, the next strike above the SYN 50 would be the 52 of SYNX instead of 55, and the
    // vertical would mix the roots.
    for (const char* root : {"SYN", "SYNX"})
        for (int strike : std::string(root) == "SYN" ? std::vector<int>{50, 55} : std::vector<int>{50, 52})
            for (char side : {'C', 'P'})
                options.push_back({Name(expiry, side, std::to_string(strike), root), expiry, double(strike), side});
    auto chain = Chain(options);
    m_frame->OnReplyMsg(chain.get());
    COcSpreadView* pane = m_frame->SpreadView();
    ASSERT_NE(pane, nullptr);

    struct Case {
        int command;
        const char* caption;
        const char* root;
        const char* strike;
        std::vector<std::string> legs;
    };
    // Builds the expected symbols with the same helper as the chain, so a difference points to the
    // choice of the leg and not to the spelling.
    const auto name = [&](const char* root, char side, const char* strike) { return std::string(Name(expiry, side, strike, root)); };
    const std::vector<Case> cases = {
        {40913, "VERTICAL SPREAD", "SYN", "50", {name("SYN", 'C', "50"), name("SYN", 'C', "55")}},
        {40913, "VERTICAL SPREAD", "SYNX", "50", {name("SYNX", 'C', "50"), name("SYNX", 'C', "52")}},
        {40911, "STRADDLE SPREAD", "SYN", "50", {name("SYN", 'C', "50"), name("SYN", 'P', "50")}},
        {40911, "STRADDLE SPREAD", "SYNX", "50", {name("SYNX", 'C', "50"), name("SYNX", 'P', "50")}},
    };
    // Nothing is deleted between the cases, so the four spreads land in rows 1, 3, 5 and 7.
    int spreadRow = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " on " + c.root);
        ASSERT_GT(FocusCall(*view, name(c.root, 'C', c.strike)), 0) << ::testing::PrintToString(RowSymbols(*view));
        PressOkWhenShown(CString(c.caption));
        view->SendMessage(WM_COMMAND, c.command);
        CGridCtrl* legs = pane->LegGridOf(spreadRow);
        ASSERT_NE(legs, nullptr);
        ASSERT_EQ(legs->GetRowCount(), static_cast<int>(c.legs.size()) + 1);
        for (std::size_t i = 0; i < c.legs.size(); ++i) {
            const CSwRow* leg = COcSpreadView::LegRowOf(*legs, static_cast<int>(i) + 1);
            ASSERT_NE(leg, nullptr) << "leg " << i + 1;
            EXPECT_EQ(std::string(CStringA(leg->Symbol).GetString()), c.legs[i]) << "leg " << i + 1;
        }
        spreadRow += 2;
    }
}

} // namespace

namespace {

// A spread made from the strategy menu draws its profit and loss graph in
// the legs row, over the grid lines, when the window paints.
TEST_F(OptionChainWindow, ASpreadFromTheStrategyMenuPaintsItsProfitAndLossGraph)
{
    COptionsChainView* view = OpenWithUnderlying(50);
    ASSERT_NE(view, nullptr) << H.LogText();
    view->Settings.Expanded = 1;
    const CStringA expiry = DayText(30);
    m_frame->OnReplyMsg(Chain(StrikeOptions(expiry, {45, 50, 55})).get());
    const std::string call50 = Name(expiry, 'C', "50");
    ASSERT_GT(FocusCall(*view, call50), 0);
    ASSERT_NE(view->GetFocusedOption(), nullptr);
    H.Global->Settings.OoePriceDef = 0;
    PressOkWhenShown(_T("VERTICAL SPREAD"));
    view->SendMessage(WM_COMMAND, 40913);
    COcSpreadView* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    ASSERT_EQ(grid.GetRowCount(), 3);
    const int column = COcSpreadView::SpreadColumnIndex(COcSpreadView::PnlGraphColumn);
    // The graph belongs to the legs row, which is row 2 for the first spread. It needs a strategy
    // command other than 0 before its picture is worth checking.
    auto* graph = dynamic_cast<CGridCellPnlGraph*>(grid.GetCell(2, column));
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->StrategyCommand, 0);
    ASSERT_GT(grid.GetColumnWidth(column), 0) << "the graph column shows by default";

    m_frame->MoveWindow(10, 10, 1500, 600);
    m_frame->Splitter().SetRowInfo(0, 150, 0);
    m_frame->Splitter().RecalcLayout();
    m_frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    // Scrolled to the right end, as the scroll bar does.
    grid.SendMessage(WM_HSCROLL, SB_RIGHT, 0);
    qel::gui::PumpPending();
    CRect cell, client;
    // Measured only after scrolling, because the cell's position moves with the columns. A cell
    // beyond the client edge would not be in the grabbed image.
    ASSERT_TRUE(grid.GetCellRect(2, column, &cell));
    grid.GetClientRect(&client);
    ASSERT_LE(cell.right, client.right) << "the graph column is in view";
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(grid.GetSafeHwnd(), TRUE);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(image.SavePng(qel::Utf8ToWide((folder + "spread-pane-graph.png").c_str())));
    // A bought vertical call spread: the loss (red) on the left, the profit
    // (green) on the right.
    int green = 0, red = 0;
    // The outermost pixel on each side is skipped, so the cell's border is not counted.
    for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
        for (int x = cell.left + 1; x < cell.right - 1; ++x) {
            const COLORREF c = image.GetPixel(x, y);
            // A colour counts only when it leads the other by more than 40. Greys, black and white
            // have equal parts and count for neither: (0, 128, 0) is green since 128 > 40, while
            // (120, 128, 120) is not.
            const int r = GetRValue(c), g = GetGValue(c);
            green += g > r + 40 ? 1 : 0;
            red += r > g + 40 ? 1 : 0;
        }
    // Each colour must cover more than a twentieth of the cell. For a cell of 60 by 80 pixels that
    // is more than 240 of 4800, which a few stray pixels cannot reach.
    const int area = cell.Width() * cell.Height();
    EXPECT_GT(green, area / 20) << "the profit side of the graph";
    EXPECT_GT(red, area / 20) << "the loss side of the graph";
}

} // namespace
