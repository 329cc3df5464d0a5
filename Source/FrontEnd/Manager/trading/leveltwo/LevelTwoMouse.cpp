// The Level 2 view's mouse and the commands around it: the right-button
// gesture (a click opens the context menu, a drag moves the frame), the
// grids' clicks and double clicks, the maker highlight, the header, scroll
// bar and tool tip toggles, "Save Current as Default", the grids' column
// moves, and what is dropped on the window.
//
// A desk order record ("_QEL~...") is taken from whichever program drags it
// (the desk's program hands its orders over this way) and is read field by
// field with its numbers checked; any other text is a record of symbols.
// Data that cannot be read is refused.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoCells.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ticket/DeskOrderRecord.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"

#include <cwchar>
#include <vector>

namespace {

constexpr int ClickSlop = 3;

// A caption missing from the resources falls back to the given English text, so no menu item is
// left blank.
CString MenuText(UINT id, LPCTSTR fallback)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(fallback) : text;
}

void FocusPrice(CLevelTwoFrame* frame)
{
    if (frame == nullptr)
        return;
    if (CComboBox* price = frame->OrderEntryBar.PriceBox())
        price->SetFocus();
}

} // namespace

// ------------------------------------------------------------ right button

void CLevelTwoView::BeginRightDrag(CPoint point)
{
    // Forgets the row of the previous press. The highlight commands stay disabled unless a row is
    // set again before the menu opens.
    Book.MenuRow = nullptr;
    CPoint screen = point;
    ClientToScreen(&screen);
    // With the capture, moves and the release still arrive when the cursor leaves the view.
    // DragWindow and EndRightDrag both check for it, so a lost capture ends their effect.
    SetCapture();
    RightPressPoint = screen;
    RightPressRect = CRect(screen.x - ClickSlop, screen.y - ClickSlop, screen.x + ClickSlop, screen.y + ClickSlop);
    RightDragging = true;
    if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr)
        Frame->GetWindowRect(&DragFrameRect);
    DragOffset = CPoint(screen.x - DragFrameRect.left, screen.y - DragFrameRect.top);
}

void CLevelTwoView::DragWindow(CPoint point)
{
    if (!RightDragging || GetCapture() != this || Frame == nullptr)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    // Keeps the cursor at the same spot of the frame. A press at (500,300) on a frame at (450,280)
    // stores the offset (50,20); a cursor at (520,310) then puts the frame at (470,290). Screen
    // coordinates are needed because the view moves along with the frame. The size stays as it was
    // at the press.
    Frame->MoveWindow(screen.x - DragOffset.x, screen.y - DragOffset.y, DragFrameRect.Width(), DragFrameRect.Height(),
                      TRUE);
}

void CLevelTwoView::EndRightDrag(CPoint point)
{
    if (!RightDragging || GetCapture() != this)
        return;
    // The capture and the flag go before the menu opens, so mouse moves handled while it is up
    // cannot drag the frame.
    ReleaseCapture();
    RightDragging = false;
    CPoint screen = point;
    ClientToScreen(&screen);
    // All four edges count as inside, unlike PtInRect, which leaves out the right and bottom. A
    // press at x = 100 gives 97 to 103, so a release at 103 is a click and one at 104 is not. Only
    // the release point matters: a drag that returns to its start also opens the menu.
    if (screen.x >= RightPressRect.left && screen.x <= RightPressRect.right && screen.y >= RightPressRect.top
        && screen.y <= RightPressRect.bottom)
        ShowContextMenu(screen);
    // MoveWindow does not raise this message as a title-bar drag does, so it is posted for the
    // frame. It is posted after a plain click too.
    if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr)
        Frame->PostMessage(WM_EXITSIZEMOVE);
}

void CLevelTwoView::OnRButtonDown(UINT nFlags, CPoint point)
{
    BeginRightDrag(point);
    CFormView::OnRButtonDown(nFlags, point);
}

void CLevelTwoView::OnMouseMove(UINT nFlags, CPoint point)
{
    DragWindow(point);
    CFormView::OnMouseMove(nFlags, point);
}

void CLevelTwoView::OnRButtonUp(UINT nFlags, CPoint point)
{
    EndRightDrag(point);
    CFormView::OnRButtonUp(nFlags, point);
}

void CLevelTwoView::ShowContextMenu(CPoint screen)
{
    if (Frame == nullptr)
        return;
    ShowOrderWindowContextMenu(*Frame, IDR_L2_MENU, screen,
                               {{ID_L2_QUICK_CHANGE, MenuText(3551, L"Quick Change")},
                                {ID_L2_HIGHLIGHT, MenuText(ID_L2_HIGHLIGHT, L"Highlight")},
                                {ID_L2_REMOVE_HIGHLIGHT, MenuText(ID_L2_REMOVE_HIGHLIGHT, L"Remove Highlight")},
                                {0, CString()},
                                {ID_L2_RESIZE_COLUMNS, MenuText(ID_L2_RESIZE_COLUMNS, L"Resize Columns")},
                                {ID_L2_REMOVE_QUOTE, MenuText(3542, L"Remove Quote")}});
}

// ------------------------------------------------------------------ grids

CBidAskRow* CLevelTwoView::RowOfGridLine(bool bid, int line)
{
    CGridCtrl& grid = bid ? BidGrid : AskGrid;
    const int makerColumn = bid ? BidColumnIndex[KindMaker] : AskColumnIndex[KindMaker];
    if (line <= 0 || makerColumn < 0 || grid.GetSafeHwnd() == nullptr || line >= grid.GetRowCount())
        return nullptr;
    const auto* maker = dynamic_cast<const CL2Cell*>(grid.GetCell(line, makerColumn));
    const CL2Row* display = maker != nullptr ? maker->DisplayRow : nullptr;
    return display != nullptr ? display->Row : nullptr;
}

CString CLevelTwoView::DoubleClickSide(bool bid, bool takeJoin, int position)
{
    // With takeJoin off, a double click on the bid buys and one on the ask sells; with it on, the
    // two swap. For a sale, a position above zero picks text 2710, and zero or below picks 2711.
    const bool buying = bid != takeJoin;
    return buying ? LoadResString(2709) : position > 0 ? LoadResString(2710) : LoadResString(2711);
}

void CLevelTwoView::OnGridDoubleClick(bool bid, int line)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr || RowOfGridLine(bid, line) == nullptr)
        return;
    // The price box gets the focus even when the setting below opens no order window.
    FocusPrice(Frame);
    if (global->Settings.LevelTwoDoubleClickAct != 1)
        return;
    const CString side = DoubleClickSide(bid, global->Settings.TakeJoin, Frame->OrderPosition);
    CGridCtrl& grid = bid ? BidGrid : AskGrid;
    const int priceColumn = bid ? BidColumnIndex[KindPrice] : AskColumnIndex[KindPrice];
    CGlobal::LevelOneOpening opening;
    opening.Symbol = Frame->BaseSymbol;
    opening.Side = side;
    // The price is the cell's text as displayed. When the price column is not in the grid, the
    // window opens with an empty price.
    opening.Price = priceColumn >= 0 ? grid.GetItemText(line, priceColumn) : CString();
    opening.Quote = QuoteRow != nullptr ? QuoteRow->Quote : nullptr;
    opening.CentreToken = Frame->GetFrameId();
    global->OpenLevelOne(false, opening);
}

BOOL CLevelTwoView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const UINT id = static_cast<UINT>(wParam);
    if (header != nullptr && (id == IDC_L2_BID_GRID || id == IDC_L2_ASK_GRID)
        && (header->code == NM_CLICK || header->code == NM_DBLCLK || header->code == NM_RCLICK)) {
        // This cast holds only for the grids' own click codes, which is why the id and the code
        // are tested first. The NMHDR is the start of the larger structure.
        const auto* cell = reinterpret_cast<const GV_CELLNOTIFY*>(header);
        const bool bid = id == IDC_L2_BID_GRID;
        CGlobal* global = CGlobal::Instance();
        if (header->code == NM_CLICK) {
            FocusPrice(Frame);
        } else if (header->code == NM_DBLCLK) {
            OnGridDoubleClick(bid, cell->row);
        } else if (global != nullptr && !global->Settings.LevelTwoL1Click) {
            // The press's point is the pre-translation's: the menu opens
            // when the cursor is still within its click rectangle.
            SetCapture();
            // EndRightDrag returns at once without the capture and this flag, so both are set just
            // to pass through it, and it clears them again before it opens the menu.
            RightDragging = true;
            if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr)
                Frame->GetWindowRect(&DragFrameRect);
            CPoint cursor;
            ::GetCursorPos(&cursor);
            // EndRightDrag expects client coordinates and turns them back into screen ones.
            ScreenToClient(&cursor);
            EndRightDrag(cursor);
        }
        if (pResult != nullptr)
            *pResult = 0;
        return TRUE;
    }
    return CFormView::OnNotify(wParam, lParam, pResult);
}

LRESULT CLevelTwoView::OnColumnMoved(WPARAM wParam, LPARAM lParam)
{
    const bool bid = static_cast<UINT>(wParam) == IDC_L2_BID_GRID;
    // The low word is the column's old index. The high word is the position it is inserted before,
    // so it may equal the column count, meaning the end.
    const int from = LOWORD(lParam), to = HIWORD(lParam);
    // The move is made on a copy, so a refused one leaves the grid and the stored columns as they
    // were.
    ColumnArray work;
    if (bid)
        StoreBidColumns(work);
    else
        StoreAskColumns(work);
    // Only the grid's own columns move; a position outside them is ignored.
    if (from < 0 || from >= work.GetSize() || from >= ColumnKinds || to < 0 || to > work.GetSize())
        return 0;
    const CQelColumn moved = work[from];
    work.RemoveAt(from);
    // Taking the column out shifts those after it down by one. With A B C D, moving 0 to 3 inserts
    // at 2 and gives B C A D; moving 3 to 1 inserts at 1 and gives A D B C.
    const int place = to <= from ? to : to - 1;
    work.InsertAt(place, moved);
    if (bid) {
        BuildBidColumns(work, true);
        StoreBidColumns(BidColumns);
    } else {
        BuildAskColumns(work, true);
        StoreAskColumns(AskColumns);
    }
    if (Frame != nullptr && QuoteRow != nullptr) {
        // Copied before the first Subscribe call, so the second does not depend on what QuoteRow
        // points to by then. The grids are reset between the two calls.
        const CString symbol = QuoteRow->Symbol;
        Frame->Subscribe(symbol, false, true);
        ResetGrids();
        Frame->Subscribe(symbol, true, true);
    }
    return 0;
}

// ------------------------------------------------------ maker highlights

void CLevelTwoView::OnUpdateHighlight(CCmdUI* pCmdUI)
{
    const CBidAskRow* row = Book.MenuRow;
    // Highlight needs a row not yet chosen and Remove Highlight one that is, so at most one of the
    // two is enabled. A row without a participant cannot be highlighted.
    pCmdUI->Enable(HiliteSpecEcn && row != nullptr && !row->Participant.IsEmpty() && !row->ChosenMaker);
}

void CLevelTwoView::OnUpdateRemoveHighlight(CCmdUI* pCmdUI)
{
    const CBidAskRow* row = Book.MenuRow;
    pCmdUI->Enable(HiliteSpecEcn && row != nullptr && row->ChosenMaker);
}

namespace {

// A maker can have several rows on both sides, so the whole book is walked and every match changes
// together.
void MarkMaker(CLevelTwoBook& book, const CString& maker, bool chosen)
{
    for (CLevelTwoBook::RowList* side : {&book.BidBook, &book.AskBook})
        for (POSITION pos = side->GetHeadPosition(); pos != nullptr;) {
            CBidAskRow* row = side->GetNext(pos);
            if (row != nullptr && row->Participant == maker)
                row->ChosenMaker = chosen;
        }
}

void RedrawGrids(CGridCtrl& bid, CGridCtrl& ask)
{
    for (CGridCtrl* grid : {&bid, &ask})
        if (grid->GetSafeHwnd() != nullptr) {
            grid->Invalidate();
            // Paints at once instead of waiting for the next paint message.
            grid->UpdateWindow();
        }
}

// Takes out one entry at most. The list stays in the map even when it becomes empty, so a later
// highlight finds and reuses it. An absent key or maker is no error.
void RemoveFirst(SymbolMakerMap& makers, const CString& key, const CString& maker)
{
    CStringList* list = nullptr;
    if (!makers.Lookup(key, list) || list == nullptr)
        return;
    if (POSITION at = list->Find(maker))
        list->RemoveAt(at);
}

} // namespace

void CLevelTwoView::OnHighlight()
{
    // MenuRow is cleared when its row leaves a side, so it is a row of the book.
    CBidAskRow* row = Book.MenuRow;
    if (row == nullptr || row->Participant.IsEmpty() || row->ChosenMaker)
        return;
    const CString maker = row->Participant;
    CStringList* list = nullptr;
    if (!SymbolMakers.Lookup(L"*", list) || list == nullptr) {
        // The 10 is the list's allocation block, not a limit. The map stores the bare pointer, so
        // the list must live on after this call.
        list = new CStringList(10);
        SymbolMakers.SetAt(L"*", list);
    }
    // The ChosenMaker test above keeps a maker that is already marked from being added again.
    list->AddTail(maker);
    MarkMaker(Book, maker, true);
    FocusPrice(Frame);
    RedrawGrids(BidGrid, AskGrid);
}

void CLevelTwoView::OnRemoveHighlight()
{
    CBidAskRow* row = Book.MenuRow;
    if (row == nullptr || row->Participant.IsEmpty() || !row->ChosenMaker || Frame == nullptr)
        return;
    const CString maker = row->Participant;
    // The maker may be listed under the symbol, under "*", or under both, and the row's flag does
    // not tell which, so both lists are cleared of it.
    RemoveFirst(SymbolMakers, Frame->BaseSymbol, maker);
    RemoveFirst(SymbolMakers, L"*", maker);
    MarkMaker(Book, maker, false);
    FocusPrice(Frame);
    RedrawGrids(BidGrid, AskGrid);
}

// ------------------------------------------------------------ the toggles

void CLevelTwoView::OnResizeColumns() { SizeColumns(true); }

void CLevelTwoView::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CLevelTwoView::OnColumnHeaders()
{
    ShowHeader = !ShowHeader;
    ApplyHeaderHeight();
}

void CLevelTwoView::OnUpdateColumnHeaders(CCmdUI* pCmdUI) { pCmdUI->SetCheck(ShowHeader ? 1 : 0); }

void CLevelTwoView::OnScrollBar()
{
    ShowScroll = !ShowScroll;
    // Only the ask grid has its scroll bars and wheel switched here. PlaceGrids then lays out the
    // grids for the new state, and it runs even when this grid does not exist yet.
    if (AskGrid.GetSafeHwnd() != nullptr) {
        AskGrid.SetShowScrollBars(ShowScroll);
        AskGrid.SetMouseWheel(ShowScroll);
        AskGrid.SetRedraw(TRUE, TRUE);
        AskGrid.ResetScrollBars();
    }
    PlaceGrids();
}

void CLevelTwoView::OnUpdateScrollBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(ShowScroll ? 1 : 0); }

void CLevelTwoView::OnToolTips()
{
    ToolTips = !ToolTips;
    ApplyToolTips();
}

void CLevelTwoView::OnUpdateToolTips(CCmdUI* pCmdUI) { pCmdUI->SetCheck(ToolTips ? 1 : 0); }

void CLevelTwoView::OnSaveAsDefault()
{
    if (Frame == nullptr)
        return;
    const CString own = Frame->SectionName;
    // SectionName is swapped only while SaveSettings runs, so the window's current settings go to
    // the default section. It is put back before the message box, whose message loop lets other
    // code of the window run.
    Frame->SectionName = L"LevelTwo-0";
    SaveSettings(false);
    Frame->SectionName = own;
    ShowAppMessageBox(this, L"Defaults saved.", LoadResString(IDS_L2_CAPTION), MB_OK | MB_ICONINFORMATION);
}

// ------------------------------------------------------------------ drops

DWORD CLevelTwoView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

// Both drag handlers accept whatever is dragged over the view; the data is judged only at the
// drop.
DWORD CLevelTwoView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

BOOL CLevelTwoView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    if (pDataObject == nullptr || !ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    // Text with nothing in it (or a block that could not be read) is a
    // drop done, with nothing taken.
    if (text.IsEmpty())
        return TRUE;
    return DropText(text) ? TRUE : FALSE;
}

bool CLevelTwoView::DropText(const CString& text)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return false;
    if (text.Left(5) == L"_QEL~") {
        CDeskOrderRecord record;
        // The record is read in full before anything changes, so a refused one leaves the window
        // as it was.
        if (!ReadDeskOrderRecord(text, record))
            return false;
        // The first desk order switches the window over: the symbol box is disabled and the desk
        // bar shown. Later drops find DeskMode set and only add or replace orders.
        if (!Frame->DeskMode) {
            Frame->DeskMode = true;
            if (CWnd* symbol = Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL))
                symbol->EnableWindow(FALSE);
            Frame->ShowControlBar(&Frame->DeskBar, TRUE, FALSE);
            Frame->RecalcLayout();
        }
        auto* info = new CDeskOrder(DeskOrderOf(record));
        CDeskOrder* old = nullptr;
        // The map owns its orders. Dropping a record whose RecordId is already there frees the old
        // order, and SetAt must follow directly because the map still holds the freed pointer
        // until then.
        if (Frame->DeskOrderInfo.Lookup(record.RecordId, old))
            delete old;
        Frame->DeskOrderInfo.SetAt(record.RecordId, info);
        // Selected by id, so the order has to be in the map first.
        Frame->DeskBar.SelectDeskOrder(record.RecordId);
        return true;
    }
    CDragAndDropInfo info;
    if (!info.DecodeFixString(text) || !info.IsLoadable())
        return false;
    const CString symbol = DroppedSymbol(info);
    if (symbol.IsEmpty())
        return false;
    TakeSymbol(symbol);
    ReallySetForegroundWindow(Frame);
    return true;
}

void CLevelTwoView::TakeSymbol(const CString& symbol)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    // The box has to be filled first: ChangeSymbol is given an empty string below and
    // ToggleQuickOeMode nothing, so neither call carries the symbol itself.
    if (CWnd* box = Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL))
        box->SetWindowText(symbol);
    // With auto-enable on and the mode off, the toggle turns quick order entry on. With the mode
    // already on, toggling would turn it off, so the symbol is changed directly.
    if (!global->Settings.QuickOEAutoEnable || QuickOeMode)
        ChangeSymbol(CString(), false, true);
    else
        ToggleQuickOeMode();
}
