// The ladder's mouse and command routing: the cursors that tell what a
// click would do, Escape ending a drag of Open cells, the raw mouse
// commands of the three grids (the book grids' presses take a row's
// price), the right-button frame drag, the price menu and the window menu,
// the dark background, the two spin buttons and the mirrored depth grids.
#include "FrontEnd/Manager/trading/ladder/DomeView.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

namespace {

constexpr UINT IdsBuy = 2709, IdsSell = 2710, IdsMarket = 2879;
constexpr UINT PriceMenuId = 354;
// The order is a contract with PriceMenuTexts, whose text i is given to command i: take at limit,
// stop and market, then join at the same three.
constexpr UINT PriceMenuCommands[6] = {ID_DOME_TAKE_PRICE, ID_DOME_TAKE_STOP, ID_DOME_TAKE_MARKET,
                                       ID_DOME_JOIN_PRICE, ID_DOME_JOIN_STOP, ID_DOME_JOIN_MARKET};
// These small values stand beside cursor resource ids in one int: ShowCursorOf loads anything
// above UpDownCursor as a resource. KeepCursor means "change nothing" and has to be filtered out
// by the caller, because ShowCursorOf would show the arrow for it.
constexpr int ArrowCursor = 0, UpDownCursor = 1, KeepCursor = -1;

// GetAsyncKeyState reports the physical buttons and ignores the user's swap setting, so the
// primary button has to be chosen here. The high bit, 0x8000, tells that it is down now.
bool PrimaryButtonDown()
{
    const int button = ::GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(button) & 0x8000) != 0;
}

void ShowCursorOf(int which)
{
    HCURSOR cursor = nullptr;
    if (which == UpDownCursor)
        cursor = ::LoadCursor(nullptr, IDC_SIZENS);
    else if (which > UpDownCursor)
        cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(which));
    // Covers both ArrowCursor, which loads nothing above, and a cursor that failed to load.
    if (cursor == nullptr)
        cursor = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(cursor);
}

bool IsCellDrag(int mode)
{
    return mode == CGridCtrl::MouseSelectRows || mode == CGridCtrl::MouseSelectCells;
}

} // namespace

// ------------------------------------------------------------ routing

BOOL CDomeView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // Must be set up before the hot keys run, since handling one can destroy this view. Once
    // Alive() is false no member may be touched, and the function returns without calling the base
    // class.
    const CWindowWatch watch(this);
    if (const CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr) {
        // A hot key's command is not used up here; it goes on to the grid test and the base class.
        // Ids of the secondary range are brought down by the offset before they are passed on.
        if (table->InPrimaryRange(id))
            OnLoadHotKey(id);
        else if (table->InSecondaryRange(id))
            OnSendHotKey(id - CHotKeyTable::SecondaryOffset);
    }
    if (!watch.Alive())
        return TRUE; // the window closed while a hot key's question was up
    // The grids send their raw mouse messages as commands, with the message number in the place of
    // the notification code. Such a command carries no position, so the cursor's is read and
    // converted to the grid's client coordinates.
    if ((id == IDC_DOME_LADDER_GRID || id == IDC_DOME_BID_GRID || id == IDC_DOME_ASK_GRID)
        && (code == WM_MOUSEMOVE || code == WM_LBUTTONDOWN || code == WM_RBUTTONDOWN)) {
        CWnd* grid = GetDlgItem(id);
        CPoint point;
        ::GetCursorPos(&point);
        if (grid != nullptr)
            grid->ScreenToClient(&point);
        OnGridMouse(static_cast<UINT>(id), code, point);
    }
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CDomeView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The grids are offered each command before the view, in this order, and the first that
    // handles it ends the routing. Grids that have not been created are passed over.
    for (CGridCtrl* grid : {&m_LadderGrid, &m_BidGrid, &m_AskGrid})
        if (grid->GetSafeHwnd() != nullptr && grid->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return CFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Handles the raw mouse messages that OnCommand passes on. The ladder uses them for its click
// cursor and the frame drag, the book grids for taking a price and the frame drag.
void CDomeView::OnGridMouse(UINT gridId, UINT message, CPoint point)
{
    if (gridId == IDC_DOME_LADDER_GRID) {
        const CCellID cell = m_LadderGrid.GetCellFromPt(point);
        // Row 0 is the header, so it never counts as data.
        const bool dataRow = cell.row >= 1 && cell.row < m_LadderGrid.GetRowCount();
        switch (message) {
        case WM_MOUSEMOVE:
            // A frame drag comes before the click cursor, and m_DragCapture makes sure that it was
            // this grid that started it.
            if (m_FrameDragging && m_DragCapture == &m_LadderGrid) {
                CPoint screen = point;
                m_LadderGrid.ClientToScreen(&screen);
                MoveFrameDrag(screen);
            } else if (m_CursorClick && dataRow) {
                const CCellID press = m_LadderGrid.GetLeftClickDownCell();
                // The pointer has left the cell where the button went down. Only a drag from one
                // Open cell to another shows the move cursor; with either end in another column
                // the arrow tells that letting go does nothing of the kind.
                if (IsCellDrag(m_LadderGrid.GetMouseMode()) && press.row >= 1 && cell != press) {
                    const bool bothOpen = LadderColumnKind(press.col) == KindOpen && LadderColumnKind(cell.col) == KindOpen;
                    m_ClickCursor = bothOpen ? static_cast<int>(MoveCursor) : ArrowCursor;
                    ShowCursorOf(m_ClickCursor);
                } else {
                    UpdateClickCursor(cell);
                }
            }
            break;
        case WM_LBUTTONDOWN:
            if (m_CursorClick && dataRow)
                UpdateClickCursor(cell);
            break;
        case WM_RBUTTONDOWN:
            // Only the header starts a frame drag. A right press on a data row is left for
            // OnGridRightClick, which opens the price menu.
            if (cell.row == 0) {
                CPoint screen = point;
                m_LadderGrid.ClientToScreen(&screen);
                BeginFrameDrag(m_LadderGrid, screen);
            }
            break;
        default: break;
        }
        return;
    }
    const bool bid = gridId == IDC_DOME_BID_GRID;
    CGridCtrl& grid = bid ? m_BidGrid : m_AskGrid;
    if (message == WM_LBUTTONDOWN) {
        TakeDepthRowPrice(grid, bid, point);
    } else if (message == WM_RBUTTONDOWN) {
        const CGlobal* global = Global();
        // The option needs the order entry bar, because the Buy and Sell buttons the pointer jumps
        // to are hidden along with it. In any other case the right press starts a frame drag,
        // which OnGridRightClick ends.
        if (global != nullptr && global->Settings.FoeRClickCursor && m_ShowOeBar) {
            TakeDepthRowPrice(grid, bid, point);
            // A bid row's price is one to sell at, an ask row's one to buy at.
            CWnd& button = bid ? static_cast<CWnd&>(m_SellButton) : static_cast<CWnd&>(m_BuyButton);
            if (button.GetSafeHwnd() != nullptr) {
                CRect rect;
                button.GetWindowRect(&rect);
                ::SetCursorPos(rect.CenterPoint().x, rect.CenterPoint().y);
            }
        } else {
            CPoint screen = point;
            grid.ClientToScreen(&screen);
            BeginFrameDrag(grid, screen);
        }
    } else if (message == WM_MOUSEMOVE && m_FrameDragging && m_DragCapture == &grid) {
        CPoint screen = point;
        grid.ClientToScreen(&screen);
        MoveFrameDrag(screen);
    }
}

// ------------------------------------------------------------ cursors

int CDomeView::ClickCursorFor(const CCellID& cell, bool buttonHeld, bool overPressCell) const
{
    // With the button held away from the cell where it was pressed, a release there is no click on
    // this cell, so no order cursor is shown.
    if (buttonHeld && !overPressCell)
        return ArrowCursor;
    const CGlobal* global = Global();
    switch (LadderColumnKind(cell.col)) {
    case KindBidTot:
    case KindBid:
        // The two sides mirror each other. With m_LeftClick 0 a bid column shows the buy cursor
        // and an ask column the sell cursor; with 1 they change places. Any other value leaves the
        // present cursor alone.
        return m_LeftClick == 0 ? static_cast<int>(BuyCursor) : m_LeftClick == 1 ? static_cast<int>(SellCursor)
                                                                                   : KeepCursor;
    case KindAsk:
    case KindAskTot:
        return m_LeftClick == 0 ? static_cast<int>(SellCursor) : m_LeftClick == 1 ? static_cast<int>(BuyCursor)
                                                                                    : KeepCursor;
    case KindOpen: return m_MineCxl ? static_cast<int>(CancelCursor) : ArrowCursor;
    case KindPrice: return global != nullptr && global->Settings.FoePriceRecenter ? UpDownCursor : ArrowCursor;
    default: return ArrowCursor;
    }
}

void CDomeView::UpdateClickCursor(const CCellID& cell)
{
    const int which = ClickCursorFor(cell, PrimaryButtonDown(), cell == m_LadderGrid.GetLeftClickDownCell());
    // Leaves both the screen cursor and m_ClickCursor as they were.
    if (which == KeepCursor)
        return;
    m_ClickCursor = which;
    ShowCursorOf(which);
}

// Returns true only when a cell drag was really ended, so the caller can tell whether Escape was
// used here.
bool CDomeView::CancelDragOnEscape()
{
    if (!m_CursorClick || m_LadderGrid.GetSafeHwnd() == nullptr || !IsCellDrag(m_LadderGrid.GetMouseMode()))
        return false;
    m_LadderGrid.SetMouseMode(CGridCtrl::MouseIdle);
    // Clearing the press cell has to come before the cursor is worked out again: with the button
    // still held over a cell, nothing matches the press any more and the arrow appears.
    m_LadderGrid.SetLeftClickDownCell(CCellID(-1, -1));
    CPoint point;
    ::GetCursorPos(&point);
    m_LadderGrid.ScreenToClient(&point);
    UpdateClickCursor(m_LadderGrid.GetCellFromPt(point));
    return true;
}

// --------------------------------------------------------- frame drag

void CDomeView::BeginFrameDrag(CWnd& capture, CPoint screen)
{
    // Without a frame no drag state is set, so the later move and release handlers have nothing to
    // do.
    if (m_Frame == nullptr)
        return;
    // With the mouse captured, moves and the release still arrive when the pointer is outside the
    // window.
    capture.SetCapture();
    m_DragCapture = &capture;
    m_FrameDragging = true;
    // The box tells a click from a drag on release. PtInRect leaves out the right and bottom
    // edges, so a press at 100 accepts 97 to 102 on each axis.
    m_DragStartBox = CRect(screen.x - 3, screen.y - 3, screen.x + 3, screen.y + 3);
    m_Frame->GetWindowRect(&m_DragFrameRect);
    // The grip point inside the frame is kept. A press at x 350 on a frame whose left edge is 300
    // gives 50, and moving the pointer to 380 puts the left edge at 330.
    m_DragOffsetX = screen.x - m_DragFrameRect.left;
    m_DragOffsetY = screen.y - m_DragFrameRect.top;
}

void CDomeView::MoveFrameDrag(CPoint screen)
{
    if (!m_FrameDragging || m_Frame == nullptr)
        return;
    m_Frame->MoveWindow(screen.x - m_DragOffsetX, screen.y - m_DragOffsetY, m_DragFrameRect.Width(),
                        m_DragFrameRect.Height(), TRUE);
}

// Clears the drag state and returns true if the button came up within the start box, which counts
// as a plain click. Only the end point is tested, so a drag that returns to its start counts as a
// click too. Capture is released only if the drag's window still holds it.
bool CDomeView::EndFrameDrag(CPoint screen)
{
    if (m_DragCapture != nullptr && ::GetCapture() == m_DragCapture->GetSafeHwnd())
        ::ReleaseCapture();
    m_DragCapture = nullptr;
    m_FrameDragging = false;
    return m_DragStartBox.PtInRect(screen) != FALSE;
}

void CDomeView::OnRButtonDown(UINT nFlags, CPoint point)
{
    CFormView::OnRButtonDown(nFlags, point);
    CPoint screen = point;
    ClientToScreen(&screen);
    BeginFrameDrag(*this, screen);
}

void CDomeView::OnMouseMove(UINT nFlags, CPoint point)
{
    CFormView::OnMouseMove(nFlags, point);
    if (m_FrameDragging && m_DragCapture == this) {
        CPoint screen = point;
        ClientToScreen(&screen);
        MoveFrameDrag(screen);
    }
}

void CDomeView::OnRButtonUp(UINT nFlags, CPoint point)
{
    CFormView::OnRButtonUp(nFlags, point);
    // Drags that began on a grid hold that grid in m_DragCapture and are ended by OnGridRightClick
    // instead.
    if (!m_FrameDragging || m_DragCapture != this)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    EndFrameDrag(screen);
    // Moving the frame with MoveWindow never enters the system's own move loop, so the message
    // that closes such a move is posted by hand.
    if (m_Frame != nullptr)
        m_Frame->PostMessage(WM_EXITSIZEMOVE);
}

// ------------------------------------------------------------- menus

void CDomeView::OnGridRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    CPoint screen;
    ::GetCursorPos(&screen);
    const UINT id = static_cast<UINT>(pNMHDR->idFrom);
    if (id == IDC_DOME_LADDER_GRID) {
        // The press was on the header. Releasing it near where it began opens the window menu;
        // after a real move the drag just ends.
        if (m_FrameDragging && m_DragCapture == &m_LadderGrid) {
            if (EndFrameDrag(screen))
                ShowWindowMenu(screen);
            return;
        }
        const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
        if (m_PriceLadderMode)
            ShowPriceMenu(notify->row, notify->column, screen);
        return;
    }
    CGridCtrl& grid = id == IDC_DOME_BID_GRID ? m_BidGrid : m_AskGrid;
    // No drag is running when the press took a row's price instead, and then no menu opens.
    if (m_FrameDragging && m_DragCapture == &grid) {
        EndFrameDrag(screen);
        ShowWindowMenu(screen);
    }
}

void CDomeView::PriceMenuTexts(bool bidColumn, const CString& price, CString (&texts)[6])
{
    // A click in a bid column takes by selling and joins by buying.
    const wchar_t* take = bidColumn ? L"Sell" : L"Buy";
    const wchar_t* join = bidColumn ? L"Buy" : L"Sell";
    // For a bid column and the price "4500.25" the texts are "Sell @ 4500.25", "Sell @ 4500.25
    // STP" and "Sell @ MKT", then the same three with "Buy".
    texts[0].Format(_T("%s @ %s"), take, price.GetString());
    texts[1].Format(_T("%s @ %s STP"), take, price.GetString());
    texts[2].Format(_T("%s @ MKT"), take);
    texts[3].Format(_T("%s @ %s"), join, price.GetString());
    texts[4].Format(_T("%s @ %s STP"), join, price.GetString());
    texts[5].Format(_T("%s @ MKT"), join);
}

bool CDomeView::ShowPriceMenu(int row, int col, CPoint screen)
{
    // The header row and anything outside the rows have no price to offer.
    if (row < 1 || row >= m_LadderGrid.GetRowCount() || m_Frame == nullptr)
        return false;
    CMenu menu;
    if (!menu.LoadMenu(PriceMenuId))
        return false;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return false;
    // The price and the side are kept in members because the menu's handlers read them later, when
    // this function's locals are out of reach.
    m_MenuPriceText = RowPriceText(row);
    const int kind = LadderColumnKind(col);
    const bool bidColumn = kind == KindBidTot || kind == KindBid;
    // Every column other than the two bid ones counts as the ask side here, the price and Open
    // columns included.
    m_MenuTakeIsBuy = !bidColumn;
    CString texts[6];
    PriceMenuTexts(bidColumn, m_MenuPriceText, texts);
    for (int i = 0; i < 6; ++i)
        popup->ModifyMenu(PriceMenuCommands[i], MF_BYCOMMAND | MF_STRING, PriceMenuCommands[i], texts[i]);
    // The change and cancel items act on the focus cell: the clicked one.
    m_LadderGrid.SetFocusCell(row, col);
    // The frame is the menu's owner and receives the chosen command.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, m_Frame);
    return true;
}

void CDomeView::ShowWindowMenu(CPoint screen)
{
    if (m_Frame != nullptr)
        ShowOrderWindowContextMenu(*m_Frame, IDR_DOME_MENU, screen, {}, !m_PriceLadderMode);
}

// The take handlers use the side stored by ShowPriceMenu and the join handlers the opposite one.
// After a click in a bid column m_MenuTakeIsBuy is false, so taking sells and joining buys. The
// last argument is true for the stop variants.
void CDomeView::OnTakeAtPrice()
{
    SendClickOrder(LoadResString(m_MenuTakeIsBuy ? IdsBuy : IdsSell), m_MenuPriceText, false);
}

void CDomeView::OnTakeStopAtPrice()
{
    SendClickOrder(LoadResString(m_MenuTakeIsBuy ? IdsBuy : IdsSell), m_MenuPriceText, true);
}

void CDomeView::OnTakeAtMarket()
{
    // A market order passes the market text where the others pass the price.
    SendClickOrder(LoadResString(m_MenuTakeIsBuy ? IdsBuy : IdsSell), LoadResString(IdsMarket), false);
}

void CDomeView::OnJoinAtPrice()
{
    SendClickOrder(LoadResString(m_MenuTakeIsBuy ? IdsSell : IdsBuy), m_MenuPriceText, false);
}

void CDomeView::OnJoinStopAtPrice()
{
    SendClickOrder(LoadResString(m_MenuTakeIsBuy ? IdsSell : IdsBuy), m_MenuPriceText, true);
}

void CDomeView::OnJoinAtMarket()
{
    SendClickOrder(LoadResString(m_MenuTakeIsBuy ? IdsSell : IdsBuy), LoadResString(IdsMarket), false);
}

// ------------------------------------------------- painting and spins

BOOL CDomeView::OnEraseBkgnd(CDC* pDC)
{
    // Only the first erase fills the dark background; later ones go to the base class.
    if (m_BackPainted)
        return CFormView::OnEraseBkgnd(pDC);
    FillViewBackground(*this, *pDC, {&m_LadderGrid, &m_BidGrid, &m_AskGrid}, 0x2D2D2D);
    m_BackPainted = true;
    return TRUE;
}

void CDomeView::OnPaint()
{
    // Widens the update region to the whole client area before the default painting, without
    // asking for an erase. The header labels are coloured last, once that painting is done.
    Invalidate(FALSE);
    Default();
    ColourHeaderLabels();
}

void CDomeView::OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    if (m_QtyEdit.GetSafeHwnd() != nullptr)
        m_QtyEdit.IncrementQty(SpinUpDelta(&step->hdr), 1, 1);
}

void CDomeView::OnStopLimitSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    if (m_StopLimitEdit.GetSafeHwnd() != nullptr)
        m_StopLimitEdit.IncrementPrice(SpinUpDelta(&step->hdr), true, false, true);
}

LRESULT CDomeView::OnDepthScroll(WPARAM wParam, LPARAM lParam)
{
    // The bid grid has no scroll bar of its own, since InitLayout gives one to the ask grid alone,
    // so it is made to follow the ask grid's scrolling.
    FollowGridScroll(m_BidGrid, IDC_DOME_ASK_GRID, wParam, lParam);
    return 0;
}
