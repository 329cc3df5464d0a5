// The scanner view's commands, menus and mouse: the right-button drag and
// its menus, the double-click actions, Set Link Symbol, Copy All, the hot
// keys.
#include "FrontEnd/Manager/market/scanner/ScannerView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/market/scanner/ScannerFrame.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinUser.h"

namespace {
enum Menu { NoMenu = 0, RowMenu = 1, WindowMenu = 2 };
// The number is kept as it stands under the DoubleClkAct key, so renumbering these values would
// change what settings already saved do.
enum Action { None = 0, SetLink = 1, FocusWindow = 2, LevelOne = 3, LevelTwo = 4, Mini = 5, ClassicChart = 6,
              Chart = 7, ExchangeAlerts = 8 };
} // namespace

BOOL CScannerView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // A zero lParam marks a menu or accelerator command; a control's notification carries its
    // window handle there. A command that ran as a hot key skips the grid test below but still
    // goes on to the base class.
    if (lParam == 0 && Frame != nullptr && Frame->RunHotKeyCommand(id))
        return CFormView::OnCommand(wParam, lParam);
    // The grid hands on its right button and pointer as commands.
    if (id == GridId && (code == WM_RBUTTONDOWN || code == WM_MOUSEMOVE)) {
        // The command carries no coordinates, so the position is read from the cursor.
        CPoint screen;
        ::GetCursorPos(&screen);
        if (code == WM_RBUTTONDOWN)
            RightButtonDown(screen);
        else
            RightButtonMove(screen);
    }
    return CFormView::OnCommand(wParam, lParam);
}

// Return and Escape are sent to the grid first, because the form view's own translation can take
// them as dialog keys.
BOOL CScannerView::PreTranslateMessage(MSG* pMsg)
{
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP)
        && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) && Grid.GetSafeHwnd() != nullptr)
        Grid.SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    return CFormView::PreTranslateMessage(pMsg);
}

// Starts a right-button press and remembers the symbol under the pointer. RightButtonUp later
// decides between a finished drag and a menu.
void CScannerView::RightButtonDown(CPoint screen)
{
    if (Frame == nullptr || Grid.GetSafeHwnd() == nullptr)
        return;
    // Emptied first, so that a press on the header or beside the rows leaves nothing for Set Link
    // Symbol to send, and the command stays disabled.
    LinkSymbol.Empty();
    CPoint inGrid = screen;
    Grid.ScreenToClient(&inGrid);
    const CCellID cell = Grid.GetCellFromPt(inGrid);
    if (cell.row > 0)
        LinkSymbol = GetCellText(cell.row, scanner::SymbolColumn);
    m_drag.Press(Grid, Frame, screen);
    m_rightDrag = true;
}

// Without a press m_drag is not touched, so plain pointer moves over the grid cost nothing and
// start no drag.
bool CScannerView::RightButtonMove(CPoint screen) { return m_rightDrag && m_drag.Move(screen); }

int CScannerView::RightButtonUp(CPoint screen)
{
    if (!m_rightDrag)
        return NoMenu;
    // Cleared before a menu opens: the menu runs its own message loop, and pointer moves handled
    // during it must not reach the drag.
    m_rightDrag = false;
    // Release is called before Frame is tested, so the drag is ended even when there is no frame
    // to own a menu.
    if (!m_drag.Release(screen) || Frame == nullptr)
        return NoMenu;
    CPoint inGrid = screen;
    Grid.ScreenToClient(&inGrid);
    // Row 0 is the header and gets the window's menu. Every other place, including one outside the
    // cells, gets the row menu.
    if (Grid.GetCellFromPt(inGrid).row == 0) {
        ShowWindowMenu(scannerids::MenuId, screen, Frame, TPM_LEFTBUTTON);
        return WindowMenu;
    }
    CMenu menu;
    if (menu.LoadMenu(scannerids::RowMenuId))
        if (CMenu* popup = menu.GetSubMenu(0))
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, Frame);
    // Returned even when the menu resource could not be loaded; the value tells which menu was
    // chosen, not that it was shown.
    return RowMenu;
}

void CScannerView::OnGridRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint screen;
    ::GetCursorPos(&screen);
    RightButtonUp(screen);
}

void CScannerView::OnGridDoubleClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    DoubleClick(Grid.GetFocusCell().row);
}

// Runs the configured action for one grid row. A row without a hit, or a missing global object or
// frame, does nothing.
void CScannerView::DoubleClick(int gridRow)
{
    const CScannerRow* row = RowAt(gridRow);
    CGlobal* global = CGlobal::Instance();
    if (row == nullptr || global == nullptr || Frame == nullptr)
        return;
    // A copy, since the row belongs to the row list, which may reset it for another hit.
    const CString symbol = row->Symbol;
    int action = Settings.DoubleClickAction;
    // An option row opens the options order entry, a future the ladder.
    if (action == LevelOne || action == LevelTwo || action == Mini) {
        // Only the three order entry and quote actions are redirected by instrument. With action 3
        // an 'O' row opens the options order entry, while with action 7 the same row still opens a
        // chart.
        if (row->Instrument == _T('O')) {
            global->OpenOptionsOrderEntry(false, symbol, CString());
            return;
        }
        if (row->Instrument == _T('F')) {
            global->OpenDome(symbol, CString(), CString());
            return;
        }
    }
    switch (action) {
    case SetLink:
        // SetLinkSymbol sends the member, not an argument, so it is set first. The send still
        // needs a link group above 0.
        LinkSymbol = symbol;
        SetLinkSymbol();
        break;
    case FocusWindow: Frame->SwitchToFocusWindow(); break;
    case LevelOne: global->OpenLevelOne(false, symbol, CString()); break;
    case LevelTwo: global->OpenLevelTwo(false, symbol, CString()); break;
    case Mini: global->OpenMiniOrderEntry(symbol, CString()); break;
    case ClassicChart: global->LaunchChart(symbol); break;
    case Chart: global->OpenChart(0, symbol); break;
    case ExchangeAlerts: global->OpenExchangeAlerts(symbol); break;
    // The action comes unchecked from the settings, so None and unknown numbers both end here.
    default: break;
    }
}

// One test serves both the menu state and the send itself, so the command cannot be enabled where
// SetLinkSymbol would refuse.
bool CScannerView::CanSetLinkSymbol() const { return Frame != nullptr && Frame->LinkGroup > 0 && !LinkSymbol.IsEmpty(); }

void CScannerView::SetLinkSymbol()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || !CanSetLinkSymbol())
        return;
    global->Services.BroadcastLinkSymbol(LinkSymbol, CString(), Frame->LinkGroup, nullptr, Frame);
}

void CScannerView::OnSetLinkSymbol() { SetLinkSymbol(); }

void CScannerView::OnUpdateSetLinkSymbol(CCmdUI* pCmdUI) { pCmdUI->Enable(CanSetLinkSymbol()); }

// Builds the text in the order the columns stand on screen: the loop runs over positions, and
// GetColumnIdAt turns each into the id whose text is wanted. Row 0, the header, is left out.
CString CScannerView::CopyAllText() const
{
    CString text;
    const int last = Grid.GetRowCount() - 1;
    for (int row = 1; row <= last; ++row) {
        CString line;
        for (int position = 0; position < scanner::ColumnCount && position < Grid.GetColumnCount(); ++position) {
            if (Grid.GetColumnWidth(position) <= 0)
                continue;
            // Every shown column has its separator, an empty cell too.
            if (position > 0)
                line += _T('\t');
            line += GetCellText(row, GetColumnIdAt(position));
        }
        // A blank grid row, or a row with every column hidden, gives no line.
        if (line.IsEmpty() || RowAt(row) == nullptr)
            continue;
        // The test is against the last grid row, not the last hit: when blank rows follow the
        // hits, the last copied line also ends in a line break.
        if (row != last)
            line += _T("\r\n");
        text += line;
    }
    return text;
}

void CScannerView::OnCopyAll() { CopyTextToClipboard(CopyAllText()); }

void CScannerView::OnUpdateCopyAll(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
