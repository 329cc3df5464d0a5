// The view's commands: hot keys, the right-button drag of the window and
// its menus, "Set Link Symbol", "Copy All", "Switch to Focus Window" and
// dropped symbols.
#include "FrontEnd/Manager/market/timesales/TasGridView.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/market/timesales/TasIds.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr int SwitchToFocus = 30;

CHeaderFrameDrag& DragOf(const CTasGridView* view)
{
    // One drag at a time: the mouse has one right button.
    static CHeaderFrameDrag drag;
    (void)view;
    return drag;
}
} // namespace

BOOL CTasGridView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    CHotKeyTable* table = CHotKeyTable::Instance();
    CGlobal* global = CGlobal::Instance();
    // An lParam of 0 marks a menu or accelerator command; a control's notification carries its
    // window handle there and must not be taken for a hot key.
    if (lParam == 0 && table != nullptr && (table->InPrimaryRange(id) || table->InSecondaryRange(id))) {
        // Both id ranges lead to the same table rows: a secondary id is its primary id plus
        // SecondaryOffset, so the offset is taken off before the lookup.
        const int rowId = table->InPrimaryRange(id) ? id : id - CHotKeyTable::SecondaryOffset;
        const CHotKeyRow* row = table->GetRowById(rowId);
        if (row != nullptr && row->Kind == CHotKeyRow::SpecialKind && global != nullptr && Frame != nullptr) {
            if (row->Action == SwitchToFocus)
                SwitchToFocusWindow();
            else
                global->ExecuteFrameCommand(row->Action, Frame);
        }
        // The base class gets the command as well, whether or not a row was found and run.
        return CFormView::OnCommand(wParam, lParam);
    }
    // The grid's right button and pointer, handed on as commands.
    if (id == static_cast<int>(tasids::GridId) && (code == WM_RBUTTONDOWN || code == WM_MOUSEMOVE)) {
        CPoint screen;
        ::GetCursorPos(&screen);
        // A move only feeds the running drag; a press goes on below to start one. Both take the
        // pointer's place from the system, as these commands are not read for a point.
        if (code == WM_MOUSEMOVE) {
            DragOf(this).Move(screen);
            return TRUE;
        }
        CPoint point = screen;
        ScreenToClient(&point);
        BeginRightDrag(point, true);
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CTasGridView::PreTranslateMessage(MSG* pMsg)
{
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP)
        && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) && Grid.GetSafeHwnd() != nullptr)
        Grid.SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    return CFormView::PreTranslateMessage(pMsg);
}

// --------------------------------------------------- right-button drag

void CTasGridView::BeginRightDrag(CPoint point, bool fromGrid)
{
    if (Frame == nullptr)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    m_dragFromGrid = fromGrid;
    // Emptied first, so that a press on the header, beside the rows or on the symbol bar does not
    // leave an earlier symbol for "Set Link Symbol".
    RightClickedSymbol.Empty();
    if (fromGrid && Grid.GetSafeHwnd() != nullptr) {
        CPoint inGrid = screen;
        Grid.ScreenToClient(&inGrid);
        const CCellID cell = Grid.GetCellFromPt(inGrid);
        // Row 0 is the header, so data rows start at 1. A grid row without a data row leaves the
        // symbol empty.
        if (cell.row > 0)
            if (const CTasDataRow* dataRow = DataRowOfGridRow(cell.row))
                RightClickedSymbol = GetRowColumnText(dataRow, tas::ColSym);
    }
    // The window that took the press must also hold the capture: the grid for a press in it,
    // otherwise the view, which also serves presses handed over by the symbol bar.
    CWnd& capture = fromGrid && Grid.GetSafeHwnd() != nullptr ? static_cast<CWnd&>(Grid) : static_cast<CWnd&>(*this);
    DragOf(this).Press(capture, Frame, screen);
    Dragging = true;
}

void CTasGridView::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // A move used by the drag stops here; the base class sees it only when no drag took it.
    if (!DragOf(this).Move(screen))
        CFormView::OnMouseMove(nFlags, point);
}

void CTasGridView::OnRButtonUp(UINT nFlags, CPoint point)
{
    EndRightDrag(point, false);
    CFormView::OnRButtonUp(nFlags, point);
}

void CTasGridView::EndRightDrag(CPoint point, bool fromGrid)
{
    // Button releases arrive from the view, the symbol bar and the grid's right-click
    // notification. The flag lets the first one end the drag and turns a further one into nothing.
    if (!Dragging)
        return;
    Dragging = false;
    CPoint screen = point;
    ClientToScreen(&screen);
    // Release tells whether the press stayed a plain click. Only a click opens a menu; the end of
    // a real drag does not.
    const bool click = DragOf(this).Release(screen);
    if (!click)
        return;
    if (!fromGrid) {
        ShowWindowMenu(screen);
        return;
    }
    CPoint inGrid = screen;
    Grid.ScreenToClient(&inGrid);
    // A click on the header row gets the window's menu, like one outside the grid; another place
    // in the grid gets the row menu, whose commands are sent to the frame.
    if (Grid.GetCellFromPt(inGrid).row == 0) {
        ShowWindowMenu(screen);
        return;
    }
    CMenu menu;
    if (!menu.LoadMenu(tasids::RowMenuId))
        return;
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, Frame);
}

void CTasGridView::OnGridRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint screen;
    ::GetCursorPos(&screen);
    CPoint point = screen;
    ScreenToClient(&point);
    EndRightDrag(point, true);
}

void CTasGridView::ShowWindowMenu(CPoint screen)
{
    if (Frame != nullptr)
        ShowOrderWindowContextMenu(*Frame, tasids::MenuId, screen);
}

// ------------------------------------------------------------- commands

void CTasGridView::OnSetLinkSymbol()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr || RightClickedSymbol.IsEmpty())
        return;
    // A link needs somewhere to go: a group of 1 or more, or a window set as the link target.
    if (Frame->LinkGroup < 1 && global->LinkTarget == nullptr)
        return;
    global->Services.BroadcastLinkSymbol(RightClickedSymbol, CString(), Frame->LinkGroup, nullptr, Frame);
}

void CTasGridView::OnUpdateSetLinkSymbol(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Frame != nullptr && Frame->LinkGroup > 0 && !RightClickedSymbol.IsEmpty());
}

void CTasGridView::OnCopyAll()
{
    CopyTextToClipboard(CopyAllText());
}

void CTasGridView::SwitchToFocusWindow()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    // Sends the text standing in the combo, which may differ from the symbol the window has
    // requested.
    global->Services.SendSymbolToFocusWindows(nullptr, Frame, Frame->SymbolBar.ComboText());
}

// --------------------------------------------------------------- drops

DWORD CTasGridView::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_COPY;
}

BOOL CTasGridView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    // Data that gives no text is left to the base class; text that was read counts as dropped even
    // when no symbol comes out of it.
    if (pDataObject == nullptr || !ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    DropSymbolText(text);
    return TRUE;
}

bool CTasGridView::DropSymbolText(const CString& text)
{
    if (Frame == nullptr)
        return false;
    CDragAndDropInfo info;
    info.DecodeFixString(text);
    CString symbol = !info.m_SymList.IsEmpty() ? info.m_SymList.GetHead() : CString();
    // The first entry of the symbol list wins, and the first of the extra list stands in when that
    // is missing or empty. The others are ignored.
    if (symbol.IsEmpty() && !info.m_ExtraList.IsEmpty())
        symbol = info.m_ExtraList.GetHead();
    symbol.Trim();
    if (symbol.IsEmpty())
        return false;
    // Must come before the branch below: AddBarSymbolToList takes no argument and reads the symbol
    // from the combo.
    if (Frame->SymbolBar.Combo.GetSafeHwnd() != nullptr)
        Frame->SymbolBar.Combo.SetWindowText(symbol);
    if (Settings.MultipleSymbols)
        Frame->AddBarSymbolToList();
    else
        Frame->ChangeSymbol(symbol, true);
    return true;
}
