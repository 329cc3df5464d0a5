// The ladder's mouse: the cursor a click would show, Escape ending a drag
// of Open cells, the price menu of a row and its orders, the right-button
// frame drag and the window menu, the background and the mirrored depth
// grids.
#include "DomeOrderFixture.h"

#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "Platform/Gui/WinCtrl.h"
#include "peers/QelPeers.h"

namespace {

using namespace dome_test;

using DomeMouse = DomeBarOrders;

TEST_F(DomeMouse, TheCursorTellsWhatAClickDoes)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    // The cells are looked up by the kind of column, so the cases do not depend on where a column
    // stands in the grid.
    const auto col = [view](int kind) { return view->LadderColumnPos(kind); };
    constexpr int Arrow = 0, UpDown = 1, Keep = -1;
    struct Case {
        int leftClick;
        int kind;
        bool held, overPress;
        int cursor;
    };
    // With LeftClick 0 a bid buys and an ask sells; 1 swaps the two, and 2 leaves the cursor as it
    // is. The last two rows have the button held: over the pressed cell the cursor stays, away
    // from it the arrow shows that letting go does nothing.
    const Case cases[] = {
        {0, CDomeView::KindBid, false, false, CDomeView::BuyCursor},
        {0, CDomeView::KindBidTot, false, false, CDomeView::BuyCursor},
        {0, CDomeView::KindAsk, false, false, CDomeView::SellCursor},
        {1, CDomeView::KindBid, false, false, CDomeView::SellCursor},
        {1, CDomeView::KindAskTot, false, false, CDomeView::BuyCursor},
        {2, CDomeView::KindBid, false, false, Keep},
        {0, CDomeView::KindOpen, false, false, CDomeView::CancelCursor},
        {0, CDomeView::KindPrice, false, false, UpDown},
        {0, CDomeView::KindLast, false, false, Arrow},
        {0, CDomeView::KindBid, true, true, CDomeView::BuyCursor},
        {0, CDomeView::KindBid, true, false, Arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "LeftClick " << c.leftClick << " kind " << c.kind << " held " << c.held);
        view->m_LeftClick = c.leftClick;
        EXPECT_EQ(view->ClickCursorFor(CCellID(1, col(c.kind)), c.held, c.overPress), c.cursor);
    }
    // The Open cursor depends on m_MineCxl and the price cursor on the recenter setting. With
    // either off, its column falls back to the arrow.
    view->m_MineCxl = false;
    EXPECT_EQ(view->ClickCursorFor(CCellID(1, col(CDomeView::KindOpen)), false, false), Arrow);
    H.Global->Settings.FoePriceRecenter = false;
    EXPECT_EQ(view->ClickCursorFor(CCellID(1, col(CDomeView::KindPrice)), false, false), Arrow);
    H.Global->Settings.FoePriceRecenter = true;
}

TEST_F(DomeMouse, EscapeEndsADragOfOpenCellsOnly)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->RebuildLadder();
    CDomeFrame& frame = *view->m_Frame;
    // The key is built by hand and given to the frame's PreTranslateMessage, so the test covers
    // the way from the frame to the view and not just the view's own method.
    MSG escape{};
    escape.hwnd = view->m_LadderGrid.GetSafeHwnd();
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;

    // Sets up a drag in progress without moving the mouse: the grid is selecting cells and the
    // press began in an Open cell.
    view->m_LadderGrid.SetMouseMode(CGridCtrl::MouseSelectCells);
    view->m_LadderGrid.SetLeftClickDownCell(CCellID(2, view->LadderColumnPos(CDomeView::KindOpen)));
    // TRUE means the key is used up here. The drag is then gone completely: the mode is idle and
    // the pressed cell is back at (-1, -1), no cell.
    EXPECT_TRUE(frame.PreTranslateMessage(&escape));
    EXPECT_EQ(view->m_LadderGrid.GetMouseMode(), CGridCtrl::MouseIdle);
    EXPECT_EQ(view->m_LadderGrid.GetLeftClickDownCell(), CCellID(-1, -1));

    // Nothing dragged, or cursors off: Escape is not the ladder's.
    EXPECT_FALSE(view->CancelDragOnEscape());
    view->m_LadderGrid.SetMouseMode(CGridCtrl::MouseSelectCells);
    view->m_CursorClick = false;
    EXPECT_FALSE(view->CancelDragOnEscape());
    // With the click cursors off the call must also leave the drag as it was, not merely return
    // false.
    EXPECT_EQ(view->m_LadderGrid.GetMouseMode(), CGridCtrl::MouseSelectCells);
    view->m_LadderGrid.SetMouseMode(CGridCtrl::MouseIdle);
}

TEST_F(DomeMouse, ThePriceMenuOfABidCellTakesBySellingAndJoinsByBuying)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->m_PriceDecimals = 2;
    H.Global->Settings.FoeAfterAction = 2;
    view->RebuildLadder();
    const int row = view->PriceToRow(view->PriceKey(4742.25));
    // Row 0 is the header, so a price found in the ladder has a row above 0.
    ASSERT_GT(row, 0);
    qel::gui::TakePopupMenuRecords();
    // The answer has to be queued before the menu is shown, as the menu would otherwise wait for a
    // user. Records left from earlier menus are taken out first, so exactly one is found
    // afterwards.
    qel::gui::QueuePopupMenuAnswer(ID_DOME_JOIN_MARKET);
    ASSERT_TRUE(view->ShowPriceMenu(row, view->LadderColumnPos(CDomeView::KindBid), CPoint(10, 10)));
    const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    // The texts are kept by command id, so the test does not depend on the order of the items; an
    // id missing from the menu gives an empty text and fails its comparison.
    std::map<UINT, std::string> texts;
    for (const auto& item : menus[0].items)
        texts[item.id] = Text(item.text);
    EXPECT_EQ(texts[ID_DOME_TAKE_PRICE], "Sell @ 4742.25");
    EXPECT_EQ(texts[ID_DOME_TAKE_STOP], "Sell @ 4742.25 STP");
    EXPECT_EQ(texts[ID_DOME_TAKE_MARKET], "Sell @ MKT");
    EXPECT_EQ(texts[ID_DOME_JOIN_PRICE], "Buy @ 4742.25");
    EXPECT_EQ(texts[ID_DOME_JOIN_MARKET], "Buy @ MKT");
    EXPECT_EQ(texts[ID_DOME_CHANGE], "Change");
    EXPECT_EQ(texts[ID_DOME_CANCEL_ALL], "Cancel All");
    // The chosen Join @ MKT sends a market BUY.
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 1; })) << H.LogText();
    const CPeerFrame order = Peers.ReceivedOrders().back();
    EXPECT_EQ(order.Field("Side"), "B");
    EXPECT_EQ(order.Field("LmtPrice").find("4742"), std::string::npos) << "no limit: " << order.Field("LmtPrice");

    // Elsewhere the take side buys.
    CString others[6];
    // The same texts for a cell that is not a bid: the first entry takes at the price and now
    // buys, and index 4 joins with a stop and now sells.
    CDomeView::PriceMenuTexts(false, _T("99.5"), others);
    EXPECT_EQ(Text(others[0]), "Buy @ 99.5");
    EXPECT_EQ(Text(others[4]), "Sell @ 99.5 STP");
    // The header row has no price menu.
    EXPECT_FALSE(view->ShowPriceMenu(0, 0, CPoint(10, 10)));
}

TEST_F(DomeMouse, AHeaderRightPressOpensTheWindowMenuOrDragsTheWindow)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDomeFrame& frame = *view->m_Frame;
    CRect before;
    frame.GetWindowRect(&before);

    // A press and a release at the same place: the window menu.
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    view->BeginFrameDrag(view->m_LadderGrid, CPoint(before.left + 20, before.top + 40));
    EXPECT_TRUE(view->m_FrameDragging);
    // The release is one pixel away from the press in both directions. That still counts as a
    // click, and true tells the caller to open the window menu.
    EXPECT_TRUE(view->EndFrameDrag(CPoint(before.left + 21, before.top + 41)));
    EXPECT_FALSE(view->m_FrameDragging);
    view->ShowWindowMenu(CPoint(before.left + 21, before.top + 41));
    const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::string> top;
    for (const auto& item : menus[0].items)
        top.push_back(Text(item.text));
    const std::vector<std::string> want = {"Actions", "View", "System", "Exit", "Exit All"};
    EXPECT_EQ(top, want);

    // A longer drag moves the whole window and ends outside its box.
    view->BeginFrameDrag(view->m_LadderGrid, CPoint(before.left + 20, before.top + 40));
    // The window follows the mouse by the distance from the press: from 20 to 70 is 50 across,
    // from 40 to 65 is 25 down. The size stays, and the release returns false, so no menu follows.
    view->MoveFrameDrag(CPoint(before.left + 70, before.top + 65));
    CRect after;
    frame.GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left + 50);
    EXPECT_EQ(after.top, before.top + 25);
    EXPECT_EQ(after.Width(), before.Width());
    EXPECT_FALSE(view->EndFrameDrag(CPoint(before.left + 70, before.top + 65)));
}

TEST_F(DomeMouse, TheBackgroundIsPaintedOnceAroundTheGrids)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->m_BackPainted = false;
    CClientDC dc(view);
    EXPECT_TRUE(view->OnEraseBkgnd(&dc));
    EXPECT_TRUE(view->m_BackPainted);

    // The stop-limit spin steps by the ladder's tick.
    view->m_StopLimitEdit.SetWindowText(_T("4742.25"));
    // A spin step built by hand as the control would send it. SendMessage returns after the
    // handler has run, so the edit can be read at once; the check is that the price moved, not in
    // which direction.
    NMUPDOWN step{};
    step.hdr.hwndFrom = view->GetDlgItem(IDC_DOME_STOP_LIMIT_SPIN) != nullptr
                            ? view->GetDlgItem(IDC_DOME_STOP_LIMIT_SPIN)->GetSafeHwnd()
                            : nullptr;
    step.hdr.idFrom = IDC_DOME_STOP_LIMIT_SPIN;
    step.hdr.code = UDN_DELTAPOS;
    step.iDelta = 1;
    view->SendMessage(WM_NOTIFY, IDC_DOME_STOP_LIMIT_SPIN, reinterpret_cast<LPARAM>(&step));
    EXPECT_NE(WindowText(&view->m_StopLimitEdit), "4742.25");
}

} // namespace
