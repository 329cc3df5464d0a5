// The ladder against the peers' demo login: opened from "&Windows", rows
// centred on the last trade, depth levels laid onto the rows once a tick,
// the cells' texts and colours, the section's keys on closing and saving.
#include "DomeFixture.h"

#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/trading/ladder/DomeCells.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "peers/PeerServers.h"

#include <algorithm>
#include <vector>

namespace {

using namespace dome_test;

// A level 2 quote of one depth index; `side` 'B' bid only, 'A' ask only,
// 'N' neither, anything else both.
std::unique_ptr<CQuoteMsg> Depth(const char* symbol, int index, double bid, int bidSize, double ask, int askSize,
                                 char side = 0)
{
    // The caller owns the message. Prices and sizes are filled in whatever `side` says, so only
    // Valid1 tells a real side from a filler: Depth("ESH4", 1, 0, 0, 100.75, 2, 'A') carries a bid
    // of 0 without BidValid, and the tests use it to take the bid away.
    auto msg = std::make_unique<CQuoteMsg>();
    msg->Sym = symbol;
    msg->Level = 2;
    msg->Int4 = index;
    msg->BidPrice = bid;
    msg->BidSize = bidSize;
    msg->AskPrice = ask;
    msg->AskSize = askSize;
    // `|` binds tighter than `?:`, so the last arm is both flags together. The default side of 0
    // matches none of the letters and ends there.
    msg->Valid1 = side == 'B' ? CQuoteMsg::BidValid
                  : side == 'A' ? CQuoteMsg::AskValid
                  : side == 'N' ? 0
                                : CQuoteMsg::BidValid | CQuoteMsg::AskValid;
    return msg;
}

// Hands the message straight to the frame's handler, so no server and no message loop take part.
// The message is destroyed when this returns; the pointer is good only during the call.
void Push(CDomeFrame& frame, std::unique_ptr<CQuoteMsg> msg)
{
    frame.OnUpdateMsg(msg.get(), 0);
}

// Checks the state of a fresh window before any contract is set. Row 0 of the ladder grid is the
// header, which is why an empty ladder still counts one row.
TEST_F(DomeWindow, OpensFromTheMenuAsAPriceLadder)
{
    CDomeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << "the ladder, not a stand-in: " << H.LogText();
    ASSERT_NE(frame->m_View, nullptr);
    CDomeView& view = *frame->m_View;
    EXPECT_EQ(frame->SectionName, CString(_T("Dome-0")));
    EXPECT_EQ(frame->WindowKind, 135);
    // The default columns, in kind order.
    for (int kind = 0; kind < CDomeView::LadderKinds; ++kind)
        EXPECT_EQ(view.LadderColumnPos(kind), kind) << kind;
    EXPECT_EQ(view.m_LadderGrid.GetItemText(0, view.LadderColumnPos(CDomeView::KindPrice)), CString(_T("Price")));
    EXPECT_EQ(view.m_LadderGrid.GetRowCount(), 1) << "no rows before a quote";
    EXPECT_EQ(FormatQtyButtons(view.m_QtyButtons), CString(_T("100,50,20,10,5,5,1")));
    EXPECT_EQ(frame->m_StatusBar.GetSafeHwnd() != nullptr, true);

    // Not a futures symbol: nothing is subscribed and the ladder stays empty.
    frame->ChangeSymbol(_T("IBM"), false, false);
    EXPECT_TRUE(frame->m_Symbol.IsEmpty());
    EXPECT_EQ(view.m_LadderGrid.GetRowCount(), 1);
}

// With nine visible rows the last trade belongs in the fifth. Rows run from the highest price
// down: 101.25 is row 1, 101.00 row 2, and so on to 100.25 in row 5, with four rows above it and
// four below.
TEST_F(DomeWindow, CentresOnTheLastTrade)
{
    CDomeFrame* frame = OpenWithRows(9);
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeView& view = *frame->m_View;
    ASSERT_EQ(view.VisibleRowCount(), 9);

    SetContract(*frame, _T("ESH4"), 0.25, 2, 100.25);
    view.AddFirstPriceRow();
    view.CentreLadder();
    // Ten prices for nine visible rows: the ladder reaches one row past the visible part, here
    // 99.00. With the header in row 0 the grid counts 11.
    const std::vector<std::string> want = {"101.25", "101.00", "100.75", "100.50", "100.25",
                                           "100.00", "99.75",  "99.50",  "99.25",  "99.00"};
    EXPECT_EQ(RowPrices(view), want);
    EXPECT_EQ(view.m_LadderGrid.GetRowCount(), 11);
    EXPECT_EQ(view.PriceToRow(view.PriceKey(100.25)), 5);
    // The call asks for 100.25 at row 1 although it already stands in row 5. The answer -1 means
    // that no row was inserted, so a price leads to one row only.
    EXPECT_EQ(view.InsertPriceRow(100.25, 1), -1) << "a price row is never duplicated";

    // An off-step first price stays between the steps around it.
    SetContract(*frame, _T("ESH4"), 0.25, 2, 100.30);
    // The steps are counted from zero and not from the first price: around 100.30 come 100.50 and
    // 100.25, the multiples of 0.25, rather than 100.55 and 100.05.
    view.RebuildLadder();
    const std::vector<std::string> prices = RowPrices(view);
    const auto at = std::find(prices.begin(), prices.end(), "100.30");
    ASSERT_NE(at, prices.end());
    // Both neighbours are read through `at - 1` and `at + 1` below, so the price must be neither
    // the first nor the last row.
    ASSERT_TRUE(at != prices.begin() && at + 1 != prices.end());
    EXPECT_EQ(*(at - 1), "100.50");
    EXPECT_EQ(*(at + 1), "100.25");
}

// A spread may trade at or below zero, so the price keys, the stepping and the texts must all work
// with a sign. The last trade of -0.25 is again the fifth price, and the row at zero reads "0.00"
// without a minus.
TEST_F(DomeWindow, SpreadPricesStepByTheTickOnBothSidesOfZero)
{
    CDomeFrame* frame = OpenWithRows(9);
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeView& view = *frame->m_View;
    SetContract(*frame, _T("ESZ25H26"), 0.25, 2, -0.25);
    view.RebuildLadder();
    const std::vector<std::string> want = {"0.75",  "0.50",  "0.25",  "0.00",  "-0.25",
                                           "-0.50", "-0.75", "-1.00", "-1.25", "-1.50"};
    EXPECT_EQ(RowPrices(view), want);

    // Off the step below zero: -0.30 between -0.25 and -0.50.
    SetContract(*frame, _T("ESZ25H26"), 0.25, 2, -0.30);
    view.RebuildLadder();
    const std::vector<std::string> prices = RowPrices(view);
    // Below zero the larger magnitude is the lower price, so the order around the off-step price
    // is -0.25, -0.30, -0.50. Rounding towards zero instead of downwards would swap the sides
    // here.
    const auto at = std::find(prices.begin(), prices.end(), "-0.30");
    ASSERT_NE(at, prices.end());
    EXPECT_EQ(*(at - 1), "-0.25");
    EXPECT_EQ(*(at + 1), "-0.50");
}

// Row 0 exists even when the header is off; it only has no height. It then fills none of the
// visible space, and one more price row is needed: 20 visible rows take 20 + 2 grid rows with the
// header hidden, while 30 take 30 + 1 with it shown.
TEST_F(DomeWindow, HiddenHeaderNeedsOneRowMore)
{
    CDomeFrame* frame = OpenWithRows(9);
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeView& view = *frame->m_View;
    SetContract(*frame, _T("ESH4"), 0.25, 2, 100.25);
    view.RebuildLadder();
    EXPECT_EQ(view.m_LadderGrid.GetRowHeight(0), 0) << "ShowHeader off";
    const int before = view.m_LadderGrid.GetRowCount();
    FitRows(view, 20);
    view.ExtendLadderDown();
    // Extending only adds rows, so a grid that was already longer keeps its count; std::max covers
    // that case.
    EXPECT_EQ(view.m_LadderGrid.GetRowCount(), std::max(before, 20 + 2));
    view.m_ShowHeader = true;
    FitRows(view, 30);
    // Counted again after the resize, as the first extension has already changed the number of
    // rows.
    const int shown = view.m_LadderGrid.GetRowCount();
    view.ExtendLadderDown();
    EXPECT_EQ(view.m_LadderGrid.GetRowCount(), std::max(shown, 30 + 1));
}

// Follows levels through two stages. A message changes only the maps by depth index (m_BidLevels,
// m_AskLevels); the timer then lays them onto the rows, with running totals and the best rows.
// Each check below therefore depends on whether OnBlinkTimer has run since the last message.
TEST_F(DomeWindow, DepthLevelsFollowTheMessagesAndRepaintOncePerTick)
{
    CDomeFrame* frame = OpenWithRows(20);
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeView& view = *frame->m_View;
    SetContract(*frame, _T("ESH4"), 0.25, 2, 100.25);
    view.RebuildLadder();

    // Index 0 is the best level, and higher indices lie further from the market on both sides. Of
    // the five messages three count, which gives the three bid levels expected below.
    Push(*frame, Depth("ESH4", 0, 100.00, 5, 100.50, 6));
    Push(*frame, Depth("ESH4", 1, 99.75, 7, 100.75, 2));
    Push(*frame, Depth("ESH4", 2, 99.50, 3, 101.00, 1));
    Push(*frame, Depth("ESH4", 5000, 90.00, 9, 110.00, 9)); // far past any depth: dropped
    Push(*frame, Depth("NQH4", 3, 99.25, 8, 101.25, 8));    // another contract
    EXPECT_TRUE(view.m_BidLevelByRow.empty()) << "messages only change the levels";
    EXPECT_EQ(view.m_BidLevels.size(), 3u);
    const int repaints = frame->TickRepaints;
    // The first call finds news and repaints; the second finds none and must not, so the counter
    // rises by one for two ticks.
    frame->OnBlinkTimer();
    frame->OnBlinkTimer();
    EXPECT_EQ(frame->TickRepaints, repaints + 1) << "one repaint for the burst, none without news";

    struct Want {
        double price;
        int qty, total;
    };
    // The total of a level adds up the sizes from the best price outwards: 5, then 5 + 7 = 12,
    // then 12 + 3 = 15.
    for (const Want w : {Want{100.00, 5, 5}, Want{99.75, 7, 12}, Want{99.50, 3, 15}}) {
        const CDomeInfo* level = view.BidLevelOfRow(view.PriceToRow(view.PriceKey(w.price)));
        ASSERT_NE(level, nullptr) << w.price;
        EXPECT_EQ(level->m_Qty, w.qty);
        EXPECT_EQ(level->m_CumQty, w.total);
    }
    EXPECT_EQ(view.m_BestBidRow, view.PriceToRow(view.PriceKey(100.00)));
    EXPECT_EQ(view.m_BestAskRow, view.PriceToRow(view.PriceKey(100.50)));
    EXPECT_EQ(view.MidPriceRow(), view.PriceToRow(view.PriceKey(100.25)));

    // Without the bid flag the bid level of the index goes; the ask stays.
    Push(*frame, Depth("ESH4", 1, 0, 0, 100.75, 2, 'A'));
    EXPECT_EQ(view.m_BidLevels.count(1), 0u);
    EXPECT_EQ(view.BidLevelOfRow(view.PriceToRow(view.PriceKey(99.75))), nullptr)
        << "a removed level shows nowhere, even before the tick";
    frame->OnBlinkTimer();
    // The totals are worked out again on the tick. With the 7 at 99.75 gone, 99.50 holds 5 + 3 = 8
    // instead of 15.
    EXPECT_EQ(view.BidLevelOfRow(view.PriceToRow(view.PriceKey(99.50)))->m_CumQty, 8);

    // A level outside the rows gets none.
    Push(*frame, Depth("ESH4", 9, 50.00, 1, 150.00, 1));
    frame->OnBlinkTimer();
    EXPECT_EQ(view.PriceToRow(view.PriceKey(50.00)), -1);

    // A snapshot replaces every level.
    CQuoteRplyMsg snapshot;
    snapshot.Level = 2;
    auto* item = new CQuoteItem;
    item->Sym = "ESH4";
    item->Int4 = 0;
    item->BidPrice = 99.00;
    item->BidSize = 11;
    // Only the bid is flagged, so the ask side must end up empty although it held levels before.
    item->Valid1 = CQuoteItem::BidValid;
    snapshot.AddQuoteItem(item);
    // A reply is laid out at once: the best bid row is checked without a tick in between, unlike
    // after a single depth message.
    view.OnQuoteReply(snapshot, false);
    EXPECT_EQ(view.m_BidLevels.size(), 1u);
    EXPECT_TRUE(view.m_AskLevels.empty());
    EXPECT_EQ(view.m_BestBidRow, view.PriceToRow(view.PriceKey(99.00)));
}

TEST_F(DomeWindow, CellsDrawTheLastTradeAndTheLevels)
{
    CDomeFrame* frame = OpenWithRows(12);
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeView& view = *frame->m_View;
    const int priceCol = view.LadderColumnPos(CDomeView::KindPrice);
    const int bidCol = view.LadderColumnPos(CDomeView::KindBid);
    // "Column Headers" on, so that the header row is drawn.
    view.SendMessage(WM_COMMAND, ID_DOME_COLUMN_HEADERS);
    ASSERT_TRUE(view.m_ShowHeader);
    // One pass for each trade direction and each way to show the last size: 1 puts it beside the
    // price ("100.25 / 4"), 2 puts it in the header in place of "Price", 0 shows it nowhere. A
    // COLORREF holds blue, green, red from the high byte down, so 0x0000FF is red and 0x00FFFF
    // yellow.
    struct Case {
        char tick;
        int sizeDisplay;
        COLORREF back, text;
        const wchar_t* price;
        const wchar_t* header;
    };
    for (const Case c : {Case{'U', 1, 0x00E000, 0x000000, L"100.25 / 4", L"Price"},
                         Case{'D', 0, 0x0000FF, 0xFFFFFF, L"100.25", L"Price"},
                         Case{'?', 2, 0x00FFFF, 0x000000, L"100.25", L"4"}}) {
        SCOPED_TRACE(c.tick);
        SetContract(*frame, _T("ESH4"), 0.25, 2, 100.25, c.tick);
        view.m_LastSzDisplay = c.sizeDisplay;
        view.RebuildLadder();
        // The depth goes in after the rebuild and before the tick, so that the tick finds both the
        // rows and the level it has to lay onto them.
        Push(*frame, Depth("ESH4", 0, 100.00, 5, 100.50, 6));
        frame->OnBlinkTimer();
        // Invalidate alone would leave the painting to the message loop. UpdateWindow paints
        // before it returns, so the cells are read after they were drawn with this pass's
        // settings.
        view.m_LadderGrid.Invalidate();
        view.m_LadderGrid.UpdateWindow();
        const int last = view.PriceToRow(view.PriceKey(100.25));
        CGridCellBase* cell = view.m_LadderGrid.GetCell(last, priceCol);
        ASSERT_NE(cell, nullptr);
        EXPECT_STREQ(CStringA(cell->GetText()).GetString(), CStringA(c.price).GetString());
        EXPECT_EQ(cell->GetBackClr(), c.back);
        EXPECT_EQ(cell->GetTextClr(), c.text);
        EXPECT_STREQ(CStringA(view.m_LadderGrid.GetCell(0, priceCol)->GetText()).GetString(),
                     CStringA(c.header).GetString());
        const int bidRow = view.PriceToRow(view.PriceKey(100.00));
        EXPECT_EQ(CString(view.m_LadderGrid.GetCell(bidRow, bidCol)->GetText()), CString(_T("5")));
        // The bid column has two backgrounds: the skin colour where a level lies, as at 100.00,
        // and the dark one where there is none, as at the last trade's price between bid and ask.
        EXPECT_EQ(view.m_LadderGrid.GetCell(bidRow, bidCol)->GetBackClr(), view.m_SkinGridBidBack);
        EXPECT_EQ(view.m_LadderGrid.GetCell(last, bidCol)->GetBackClr(), view.m_BidBackDark) << "no level";
    }
    // Without level 1 entitlement the last trade row is a plain row.
    view.m_HasL1Access = false;
    view.m_LadderGrid.Invalidate();
    view.m_LadderGrid.UpdateWindow();
    const int last = view.PriceToRow(view.PriceKey(100.25));
    EXPECT_EQ(view.m_LadderGrid.GetCell(last, priceCol)->GetBackClr(), view.m_SkinGridLastBack);

    // Back to the full look for the picture. The new window size changes how many rows fit, so the
    // ladder is rebuilt once the resize has been handled, and the tick lays the levels onto the
    // new rows.
    view.m_HasL1Access = true;
    frame->MoveWindow(20, 20, 366, 540);
    qel::gui::PumpPending();
    view.RebuildLadder();
    frame->OnBlinkTimer();
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("dome-ladder.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

// Each step sets a different theme number, so the number found in a section tells which step wrote
// it: 7 from the save of window 1, 8 from window 2, 9 must never appear, and 5 comes from the
// close box.
TEST_F(DomeWindow, SectionsOnCloseAndLayoutSave)
{
    CDomeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // A layout save of window 1 writes "Dome-1" and mirrors it into "Dome-0".
    frame->m_View->m_Theme = 7;
    frame->SaveSettings(1);
    EXPECT_EQ(Key(_T("Dome-1"), _T("Theme")), "7");
    EXPECT_EQ(Key(_T("Dome-0"), _T("Theme")), "7");
    // Key answers "<absent>" for a key that does not exist, which is not the same as a key with an
    // empty value.
    EXPECT_EQ(Key(_T("Dome-0"), _T("DefQty")), "<absent>") << "window-only keys stay out of the template";
    frame->m_View->m_Theme = 8;
    frame->SaveSettings(2);
    EXPECT_EQ(Key(_T("Dome-2"), _T("Theme")), "8");
    EXPECT_EQ(Key(_T("Dome-0"), _T("Theme")), "7") << "window 2 is not mirrored";
    EXPECT_EQ(Key(_T("Dome-2"), _T("QtyButtons")), "100,50,20,10,5,5,1");

    // CloseFrame (log-out, Close All) writes nothing.
    frame->m_View->m_Theme = 9;
    // The frame goes away while the messages are pumped, so the old pointer is not used again; it
    // is replaced by a newly opened window below.
    frame->CloseFrame();
    qel::gui::PumpPending();
    EXPECT_EQ(Key(_T("Dome-0"), _T("Theme")), "7");

    // The close box rewrites "Dome-0" with the window's settings.
    frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_View->m_Theme, 7) << "a new window reads the template";
    frame->m_View->m_Theme = 5;
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(Key(_T("Dome-0"), _T("Theme")), "5");
}

// Runs once for each command. The template must hold the place the window had before it was
// maximised or minimised; storing the full screen or the icon's place would make the next new
// window open there.
TEST_F(DomeWindow, ClosingAMaximisedOrMinimisedLadderKeepsItsNormalPlaceAsTheTemplate)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    for (const UINT command : {SC_MAXIMIZE, SC_MINIMIZE}) {
        SCOPED_TRACE(command == SC_MAXIMIZE ? "maximised" : "minimised");
        CDomeFrame* frame = OpenFromMenu();
        ASSERT_NE(frame, nullptr) << H.LogText();
        // Shown without taking the focus, then put at a known place. The pumping lets the move be
        // handled before the command changes the window's state.
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        frame->MoveWindow(30, 40, 366, 540);
        qel::gui::PumpPending();
        frame->SendMessage(WM_SYSCOMMAND, command, 0);
        // The state may change only after further messages, so this waits for it instead of
        // testing it right after SendMessage.
        ASSERT_TRUE(H.PumpUntil([&] { return (command == SC_MAXIMIZE ? frame->IsZoomed() : frame->IsIconic()) != FALSE; }));
        // Read before the window closes: the key already holds the normal place at this point, and
        // the close must leave it as it is. rfind with position 0 can match only at the start, so
        // the check below means "begins with 30 40".
        const std::string normal = Key(_T("Dome-0"), _T("WindowPos"));
        EXPECT_EQ(normal.rfind("30 40 ", 0), 0u) << normal << ": the place before the command";
        frame->SendMessage(WM_CLOSE);
        qel::gui::PumpPending();
        EXPECT_EQ(Key(_T("Dome-0"), _T("WindowPos")), normal) << "only a normal rectangle becomes the template";
    }
}

// Every value is judged on its own: a bad one falls back or is cut short without stopping the
// window from opening or spoiling the keys beside it. They are written before OpenFromMenu because
// a window reads its section when it opens.
TEST_F(DomeWindow, MalformedSectionValuesAreSkipped)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    Write(_T("Dome-0"), _T("WindowPos"), _T("10 20 oops"));
    Write(_T("Dome-0"), _T("Cols"), _T("2 x 9"));
    Write(_T("Dome-0"), _T("Widths"), _T("-"));
    Write(_T("Dome-0"), _T("QtyButtons"), _T("seven"));
    Write(_T("Dome-0"), _T("SkinGridBidBack"), _T("999 1"));
    Write(_T("Dome-0"), _T("Theme"), _T("12"));
    Write(_T("Dome-0"), _T("DefQty"), _T("77"));
    CDomeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeView& view = *frame->m_View;
    CRect rect;
    frame->GetWindowRect(&rect);
    // "10 20 oops" has no complete rectangle, so the window takes its default size of 366 by 540.
    EXPECT_EQ(rect.Width(), 366);
    EXPECT_EQ(rect.Height(), 540);
    // Of "2 x 9" only the 2 is taken: it is the kind of the price column, which thus becomes the
    // first and only column. The 9 after the bad item is not reached.
    EXPECT_EQ(view.LadderColumnPos(CDomeView::KindPrice), 0) << "the column list up to its first bad item";
    EXPECT_EQ(view.m_LadderGrid.GetColumnCount(), 1);
    // A text without numbers still yields all seven quantities, so the buttons never lack an
    // entry.
    EXPECT_EQ(FormatQtyButtons(view.m_QtyButtons), CString(_T("1,1,1,1,1,0,1")));
    EXPECT_EQ(view.m_SkinGridBidBack, static_cast<COLORREF>(RGB(0, 0, 255)));
    EXPECT_EQ(view.m_LevelColour[0], CLevelTwoTheme::Soft[0]) << "theme 12 is Soft";
    // 77 stands in "Dome-0", but this quantity belongs to one window and is not part of the
    // template, so a new window takes it from the global settings.
    EXPECT_EQ(view.m_DefQty, H.Global->Settings.FoeDefQty) << "the template's DefQty is not read";
}

// A colour key written with an empty value paints black; a missing one keeps
// its default colour.
TEST_F(DomeWindow, AnEmptyColourKeyPaintsBlack)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    Write(_T("Dome-0"), _T("SkinGridBidBack"), _T(""));
    // A null value deletes the key, whereas an empty string leaves it in the file. This makes the
    // ask side the counterpart of the bid side above.
    WritePrivateProfileString(_T("Dome-0"), _T("SkinGridAskBack"), nullptr, Ini());
    Write(_T("Dome-0"), _T("FirstColor"), _T(""));
    ASSERT_EQ(Key(_T("Dome-0"), _T("SkinGridBidBack")), "");
    CDomeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeView& view = *frame->m_View;
    // The window must be visible, because the test goes on to count painted pixels and not just
    // the colours the cells report.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    FitRows(view, 12);
    SetContract(*frame, _T("ESH4"), 0.25, 2, 100.25);
    view.RebuildLadder();
    // The skin colours show only in cells that hold a level, so both sides need one.
    Push(*frame, Depth("ESH4", 0, 100.00, 5, 100.50, 6));
    frame->OnBlinkTimer();
    view.m_LadderGrid.Invalidate();
    view.m_LadderGrid.UpdateWindow();
    const int bidRow = view.PriceToRow(view.PriceKey(100.00));
    const int askRow = view.PriceToRow(view.PriceKey(100.50));
    CGridCellBase* bid = view.m_LadderGrid.GetCell(bidRow, view.LadderColumnPos(CDomeView::KindBid));
    CGridCellBase* ask = view.m_LadderGrid.GetCell(askRow, view.LadderColumnPos(CDomeView::KindAsk));
    ASSERT_NE(bid, nullptr);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(CString(bid->GetText()), CString(_T("5")));
    EXPECT_EQ(bid->GetBackClr(), static_cast<COLORREF>(0)) << "an empty value is black";
    EXPECT_EQ(ask->GetBackClr(), static_cast<COLORREF>(RGB(255, 0, 0))) << "a missing key keeps its default";
    // As painted: most of each cell shows its back.
    const qel::gui::CWindowImage grid = qel::gui::GrabWindow(view.m_LadderGrid.GetSafeHwnd(), TRUE);
    CRect bidRect, askRect;
    ASSERT_TRUE(view.m_LadderGrid.GetCellRect(bidRow, view.LadderColumnPos(CDomeView::KindBid), &bidRect));
    ASSERT_TRUE(view.m_LadderGrid.GetCellRect(askRow, view.LadderColumnPos(CDomeView::KindAsk), &askRect));
    // The digits and the cell's edges take some of the pixels, so more than half in the background
    // colour is asked for and not all of them.
    EXPECT_GT(grid.CountPixels(bidRect, RGB(0, 0, 0)), bidRect.Width() * bidRect.Height() / 2);
    EXPECT_GT(grid.CountPixels(askRect, RGB(255, 0, 0)), askRect.Width() * askRect.Height() / 2);
    EXPECT_EQ(view.m_CustomColours[0], static_cast<COLORREF>(0));
    EXPECT_EQ(view.m_CustomColours[1], static_cast<COLORREF>(RGB(24, 24, 24)));
}

} // namespace

namespace {

using namespace dome_test;

class DomeBookWindow : public DomeWindow {
protected:
    // Cleared in the constructor, which googletest runs before SetUp and the test body, so the
    // setting is in place by the time a test logs in.
    DomeBookWindow() { PriceLadder = false; }
};

TEST_F(DomeBookWindow, WithoutTheLadderBitTheWindowIsABook)
{
    CDomeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeView& view = *frame->m_View;
    EXPECT_FALSE(view.IsPriceLadder());
    EXPECT_FALSE(view.m_LadderGrid.IsWindowVisible());
    // IsWindowVisible is true only if the parents are visible too, so the frame has to be shown
    // before the two grids can count as visible.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(view.m_BidGrid.IsWindowVisible());
    EXPECT_TRUE(view.m_AskGrid.IsWindowVisible());
    EXPECT_FALSE(view.GetDlgItem(IDC_DOME_RECENTER)->IsWindowVisible()) << "no recentring in a book";
    for (int kind = 0; kind < CDomeView::BookKinds; ++kind) {
        EXPECT_EQ(view.BidColumnPos(kind), kind);
        EXPECT_EQ(view.AskColumnPos(kind), kind);
    }
    // Depth messages change no ladder levels in a book.
    frame->m_Symbol = _T("ESH4");
    auto msg = std::make_unique<CQuoteMsg>();
    msg->Sym = "ESH4";
    msg->Level = 2;
    msg->Valid1 = CQuoteMsg::BidValid;
    msg->BidPrice = 100;
    msg->BidSize = 5;
    frame->OnUpdateMsg(msg.get(), 0);
    EXPECT_TRUE(view.m_BidLevels.empty());
    // The message only marks the window as having news; the timer does the work and clears the
    // mark. A burst of messages thus costs one update.
    EXPECT_TRUE(frame->m_QuoteDirty);
    frame->OnBlinkTimer();
    EXPECT_FALSE(frame->m_QuoteDirty);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("dome-book.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

TEST_F(DomeBookWindow, DepthLevelsFillTheBookGridsOnTheTick)
{
    CDomeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    CDomeView& view = *frame->m_View;
    SetContract(*frame, _T("ESH4"), 0.25, 2, 100.25);
    for (int i = 0; i < 3; ++i)
        Push(*frame, Depth("ESH4", i, 100.00 - i * 0.25, 5 + i, 100.25 + i * 0.25, 10 + i));
    // An index far past any depth is dropped; a level without its bid
    // flag removes the bid of that index.
    Push(*frame, Depth("ESH4", 5000, 90.00, 1, 110.00, 1));
    Push(*frame, Depth("ESH4", 2, 0, 0, 100.75, 12, 'A'));
    EXPECT_EQ(view.m_BidGridLines[0].Row, nullptr) << "nothing before the tick";
    frame->OnBlinkTimer();
    // The number of lines does not depend on the depth. A line without a level has a null Row,
    // which has to be tested before it is read.
    ASSERT_EQ(view.m_BidGridLines.size(), static_cast<std::size_t>(CDomeView::DepthLines));
    std::vector<std::string> bids, asks;
    for (const auto* lines : {&view.m_BidGridLines, &view.m_AskGridLines})
        for (const CL2Row& line : *lines)
            if (line.Row != nullptr) {
                char text[32];
                // Row->Price is a price key and not a plain price; DomeKeyPrice turns it back,
                // here for two decimals.
                std::snprintf(text, sizeof text, "%.2f x %d", DomeKeyPrice(line.Row->Price, 2), line.Row->Size);
                (lines == &view.m_BidGridLines ? bids : asks).push_back(text);
            }
    EXPECT_EQ(bids, (std::vector<std::string>{"100.00 x 5", "99.75 x 6"}));
    EXPECT_EQ(asks, (std::vector<std::string>{"100.25 x 10", "100.50 x 11", "100.75 x 12"}));
    // The sum runs up to and including index 1 on the bid side: 5 + 6 = 11. The ask side would
    // give 10 + 11 = 21.
    EXPECT_EQ(view.SumDepthSizes(1, true), 11);
    EXPECT_EQ(view.m_BidGridLines[1].Row->BackColor, view.m_LevelColour[1]);
    // Price, size and total get their widths; code and name stay hidden.
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_GT(view.m_BidGrid.GetColumnWidth(view.BidColumnPos(kind)), 0) << kind;
    EXPECT_EQ(view.m_AskGrid.GetColumnWidth(view.AskColumnPos(4)), 0);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngPath("dome-book-depth.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
    // A new contract empties the book.
    frame->ChangeSymbol(_T(""), true, false);
    // The emptied book, too, reaches the lines on the tick, so the timer runs before they are
    // read.
    frame->OnBlinkTimer();
    EXPECT_EQ(view.m_BidGridLines[0].Row, nullptr);
}

// A log text has no symbol of its own and is searched for the contract's name, while order and
// execution texts bring their symbol along. The two ways are checked in turn, then the indicator
// and the layout.
TEST_F(DomeWindow, StatusBarShowsTextsThatNameTheContract)
{
    CDomeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->m_Symbol = _T("ESZ5");
    CDomeStatusBar& bar = frame->m_StatusBar;
    struct Case {
        const wchar_t* text;
        char subType;
        bool shown;
    };
    // The name must stand between blanks: "ESZ5." and a name at the very start are both refused. A
    // text of SubType 'C' is refused even though it names the contract properly.
    for (const Case c : {Case{L"Order 7 ESZ5 filled", 0, true}, Case{L"Order 8 ESZ5. filled", 0, false},
                         Case{L"ESZ5 at the start", 0, false}, Case{L"Order 9 ESZ5 cancelled", 'C', false}}) {
        // Emptied before each case, so that a refused text leaves nothing behind from the case
        // before. This clears the member only and not the control.
        bar.StatusText.Empty();
        bar.ShowLogText(c.text, c.subType, 0);
        EXPECT_EQ(bar.StatusText == c.text, c.shown) << CStringA(c.text).GetString();
    }
    // The control still shows the first text: the three refused ones never reached it, and
    // emptying StatusText did not touch it.
    CString shown;
    bar.GetDlgItemText(IDC_DOME_STATUS_TEXT, shown);
    EXPECT_EQ(shown, CString(L"Order 7 ESZ5 filled"));
    EXPECT_EQ(bar.m_StatusText.GetTextColor(), 0xE6E6E6u);
    bar.ShowLogText(L"Alert ESZ5 over", 0, 1);
    EXPECT_EQ(bar.m_StatusTextColour, 0x0062C4u) << "a flagged log text";

    // Order and execution texts: the message's symbol, never a text of
    // SubType 'C' or an empty one; a new execution takes its side's colour.
    bar.ShowOrderText(L"ESH6", L"Order 10 ESH6 open", 0);
    EXPECT_EQ(bar.StatusText, CString(L"Alert ESZ5 over"));
    // This text does not name the contract, yet it is shown because the symbol passed with it
    // matches. It also brings back the normal colour after the flagged text.
    bar.ShowOrderText(L"ESZ5", L"Order 10 open", 0);
    EXPECT_EQ(bar.StatusText, CString(L"Order 10 open"));
    EXPECT_EQ(bar.m_StatusTextColour, 0xE6E6E6u);
    struct Trade {
        char subType, side;
        COLORREF colour;
    };
    // The side counts only for SubType 'N': the last case is 'S' as well, but with 'X' it keeps
    // the normal colour.
    for (const Trade t : {Trade{'N', 'S', 0x4848FF}, Trade{'N', 'B', 0xFEB858}, Trade{'N', 'T', 0xFF50FF},
                          Trade{'X', 'S', 0xE6E6E6}}) {
        bar.ShowTradeText(L"ESZ5", L"Sold 2 at 100", t.subType, t.side);
        EXPECT_EQ(bar.m_StatusTextColour, t.colour) << t.subType << t.side;
    }
    bar.ShowTradeText(L"ESZ5", L"Bought 1", 'C', 'B');
    bar.ShowTradeText(L"ESZ5", L"", 'N', 'B');
    // Neither of the two calls above may change the text, so the one from the loop is still there.
    EXPECT_EQ(bar.StatusText, CString(L"Sold 2 at 100"));

    // The indicator repaints once per blink state.
    const int paints = bar.IndicatorPaints;
    // Starting unlit, the five calls change the state three times: to lit, to unlit and to lit
    // again. The repeated values paint nothing, and the indicator ends up lit, as the next checks
    // expect.
    for (bool lit : {true, true, false, false, true})
        bar.RefreshIndicator(lit);
    EXPECT_EQ(bar.IndicatorPaints, paints + 3);
    CString mark;
    bar.m_Indicator.GetWindowText(mark);
    EXPECT_EQ(mark, CString(L"M"));
    EXPECT_EQ(bar.m_Indicator.GetBkgrndColor(), 0xC67200u);

    // Widening the window by 100 pixels widens the last text and moves the
    // indicator by as much.
    const auto rectOf = [&bar](UINT id) {
        CRect rect;
        bar.GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect;
    };
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    const CRect text = rectOf(IDC_DOME_STATUS_TEXT), indicator = rectOf(IDC_DOME_STATUS_INDICATOR);
    CRect window;
    frame->GetWindowRect(&window);
    // The left and top edges stay, so the whole 100 pixels must go into the stretched text; the
    // indicator keeps its width and only moves.
    frame->MoveWindow(window.left, window.top, window.Width() + 100, window.Height());
    qel::gui::PumpPending();
    EXPECT_EQ(rectOf(IDC_DOME_STATUS_INDICATOR).left, indicator.left + 100);
    EXPECT_EQ(rectOf(IDC_DOME_STATUS_INDICATOR).Width(), indicator.Width());
    EXPECT_EQ(rectOf(IDC_DOME_STATUS_TEXT).Width(), text.Width() + 100);
}

// The mail timer's blink reaches the indicator: its icon, mark and colours
// change once per blink state; a double click on it opens the messenger, one
// on the status text does not.
TEST_F(DomeWindow, TheMessengerIndicatorBlinksWithTheMailTimer)
{
    CDomeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeStatusBar& bar = frame->m_StatusBar;
    CGlobal& global = *H.Global;
    // If both icons were the same, the comparison in the loop could not tell the two blink states
    // apart.
    ASSERT_NE(global.Icons[CGlobal::MailNormalIcon], global.Icons[CGlobal::MailAlternateIcon]);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    // Sets a known start. The refresh brings the bar to the unlit state first, so the timer's
    // first flip to lit is a real change.
    global.MailBlink = false;
    global.Services.RefreshAllStatusBars();
    for (bool lit : {true, false, true}) {
        global.OnMailTimer();
        ASSERT_EQ(global.MailBlink, lit);
        EXPECT_EQ(bar.m_Indicator.GetFieldIcon(), global.Icons[lit ? CGlobal::MailAlternateIcon : CGlobal::MailNormalIcon]);
        CString mark;
        bar.m_Indicator.GetWindowText(mark);
        EXPECT_EQ(mark, CString(lit ? L"M" : L""));
        EXPECT_EQ(bar.m_Indicator.GetBkgrndColor(), lit ? 0xC67200u : 0x2D2D2Du);
        EXPECT_EQ(bar.m_Indicator.GetTextColor(), lit ? 0xFFFFFFu : 0xE6E6E6u);
    }
    const int paints = bar.IndicatorPaints;
    global.Services.RefreshAllStatusBars();
    EXPECT_EQ(bar.IndicatorPaints, paints) << "a refresh in the same state repaints nothing";
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(bar.GetSafeHwnd(), qel::Utf8ToWide(PngPath("dome-status-mail.png").c_str())));

    // The double click is sent to the bar itself and not to a child control, and its position must
    // be in the bar's client coordinates; hence the conversion from screen coordinates.
    const auto centreOf = [&bar](UINT id) {
        CRect rect;
        bar.GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect.CenterPoint();
    };
    // The messenger is a frame of its own in the global list, so the number of frames tells
    // whether a click opened one.
    const INT_PTR before = global.Frames.GetCount();
    const CPoint text = centreOf(IDC_DOME_STATUS_TEXT);
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(text.x, text.y));
    qel::gui::PumpPending();
    EXPECT_EQ(global.Frames.GetCount(), before) << "the status text opens nothing";
    const CPoint mark = centreOf(IDC_DOME_STATUS_INDICATOR);
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(mark.x, mark.y));
    qel::gui::PumpPending();
    EXPECT_EQ(global.Frames.GetCount(), before + 1) << "the messenger opened";
}

} // namespace

namespace {

using namespace dome_test;

// The server turns the station's ladder bit off: each of the three ladders
// is saved, closed and opened again, numbered in the walk, from its own
// section and in its own place, now as a book.
TEST_F(DomeWindow, ALadderFlagChangeReopensEachWindowUnderItsNumber)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Old windows are told from new ones by number and not by pointer, since a new frame may be
    // given the address of a closed one.
    std::vector<int> before;
    for (int i = 0; i < 3; ++i) {
        CDomeFrame* frame = OpenFromMenu();
        ASSERT_NE(frame, nullptr) << H.LogText();
        ASSERT_TRUE(frame->m_View->IsPriceLadder());
        // Each window gets its own theme (4, 5, 6) and left edge (20, 320, 620), so that a mix-up
        // between their sections would show up below.
        frame->m_View->m_Theme = 4 + i;
        frame->MoveWindow(20 + 300 * i, 30, 280, 420);
        before.push_back(frame->SequenceNumber);
    }
    CPeerStation station = Peers.Station();
    // Clears the ladder bit alone; the station's other features stay as they were, so nothing else
    // changes with the update.
    station.Features[3] &= ~0x1000000u;
    const std::string update = StationUpdateFrame(station);
    ASSERT_FALSE(update.empty());
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->PushFrame(update);
    std::vector<CDomeFrame*> frames;
    // Run again on each poll while the windows are being replaced. It starts from an empty list
    // every time, as pointers from an earlier pass may belong to frames that are gone by now.
    const auto reopened = [&] {
        frames.clear();
        // GetNext moves `pos` on as it returns the frame, so the loop needs no step of its own.
        // The cast leaves out frames of other kinds.
        for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (auto* frame = dynamic_cast<CDomeFrame*>(H.Global->Frames.GetNext(pos)))
                if (std::count(before.begin(), before.end(), frame->SequenceNumber) == 0)
                    frames.push_back(frame);
        return frames.size() == 3;
    };
    ASSERT_TRUE(H.PumpUntil(reopened)) << H.LogText();
    qel::gui::PumpPending();
    // Three new frames alone would not prove that the old ones are gone; a total of three does.
    EXPECT_EQ(H.Global->CountWindowsOfKind(CDomeFrame::Kind), 3) << "each closed window was replaced once";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CString section;
        // The numbers start at 1 because "Dome-0" is the template. The new frames are compared in
        // list order, so the first must have come from "Dome-1", with theme 4 and its left edge at
        // 20.
        section.Format(_T("Dome-%d"), i + 1);
        EXPECT_EQ(frames[i]->SectionName, section);
        EXPECT_FALSE(frames[i]->m_View->IsPriceLadder()) << "a book now";
        EXPECT_EQ(frames[i]->m_View->m_Theme, 4 + i) << "its settings came through its section";
        CRect rect;
        frames[i]->GetWindowRect(&rect);
        EXPECT_EQ(rect.left, 20 + 300 * i);
    }
    EXPECT_EQ(*H.Global->KindCounter(CDomeFrame::Kind), 0) << "a later new window reads the template again";
}

} // namespace
