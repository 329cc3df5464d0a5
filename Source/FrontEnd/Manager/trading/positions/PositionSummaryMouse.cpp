// The position summary's right button: the row menu and the remembered cell
// of a right click; the position windows' header menu and window moved by
// their header, Switch to Focus Window and double-click actions.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"

namespace {
// Turns mouse input on the position windows' lists and headers into menus, window moves, tickets
// and linked windows. A right press on the list opens the row menu at once, while header events
// arrive packed in a command message and are taken out by RouteHeaderMouse before hot keys and
// normal routing see them. A header press, move and release go through one shared drag object,
// whose answer on release decides whether the header menu opens. A double click runs the
// configured action number on the selected row, or for the ticket action on the row under the
// cursor.
constexpr WORD HeaderRightDown = 0x0204, HeaderMouseMove = 0x0200, HeaderRightUp = 0x8204;
constexpr unsigned ExerciseRight = 0x10; // Features2
constexpr UINT IdsLocated = 6092;

// A string that can't be loaded comes back empty; there is no English fallback here.
CString Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
} // namespace

void CPositionSummaryView::OnRButtonDown(UINT nFlags, CPoint point)
{
    // The base class handles the press first, and the row drag is cancelled before the menu takes
    // over the mouse.
    CQelListView::OnRButtonDown(nFlags, point);
    CancelRowDrag();
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowRowMenu(screen);
}

void CPositionSummaryView::ShowRowMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(RowMenuId))
        return;
    // The pop-up belongs to the loaded menu and is destroyed with it, so that menu has to live
    // until tracking ends.
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // The locate commands are not offered here: their entry stays as a
    // plain caption.
    popup->ModifyMenu(LocatedMenuPosition, MF_BYPOSITION | MF_STRING, 0, Text(IdsLocated));
    const CGlobal* global = CGlobal::Instance();
    // Without the global object the right counts as missing, so the entry is removed.
    if (global == nullptr || (global->StationCfg.Features2 & ExerciseRight) == 0)
        popup->DeleteMenu(IdExercise, MF_BYCOMMAND);
    // The owner receives the chosen command. The frame comes first, then the parent frame, then
    // the view itself.
    CWnd* owner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : static_cast<CWnd*>(GetParentFrame());
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner != nullptr ? owner : this);
}

void CPositionSummaryView::OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    CellClick.item = info->iItem;
    CellClick.position = info->iSubItem;
    // Cleared before the lookup, so a click below the last row (item -1) doesn't keep the key of
    // an earlier row.
    CellClick.row = CPosRowKey{};
    if (info->iItem >= 0)
        if (const CPosRow* row = RowAt(info->iItem))
            GetRowKey(row, CellClick.row);
}

BOOL CPositionSummaryView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // False means the message was a header event or the window is gone. Either way nothing of this
    // object may be used after it, so the base class isn't called.
    if (!RouteViewCommand(*this, wParam, lParam))
        return TRUE;
    return CQelListView::OnCommand(wParam, lParam);
}

CWnd* CPositionSummaryView::CommandHeader() const
{
    // Null until the header has its window, which makes RouteHeaderMouse pass every command on.
    // The cast is needed because a const method hands out a window the callers act on.
    return m_header.GetSafeHwnd() != nullptr ? const_cast<CQelHeaderCtrl*>(&m_header) : nullptr;
}

UINT CPositionSummaryView::HeaderMenuId() const { return psum::MenuId; }

// ------------------------------------------------------ header mouse (both)

bool CPsRowCommands::RouteViewCommand(const CWnd& view, WPARAM wParam, LPARAM lParam)
{
    // Must come before the hot keys: a header event at point (0, 0) has a zero lParam too, and its
    // control id would be taken for a command id.
    if (RouteHeaderMouse(wParam, lParam))
        return false;
    // Hot keys first; their commands then go on to the normal routing.
    const CWindowWatch watch(&view);
    // Menu and accelerator commands carry a zero lParam; control notifications carry a window
    // handle and are no hot keys.
    if (lParam == 0)
        OnHotKeyCommand(static_cast<int>(LOWORD(wParam)));
    return watch.Alive(); // the window may close while a hot key's question is up
}

// The header puts the event in the high word of wParam, its control id in the low word and the
// point in lParam. True means the message is used up.
bool CPsRowCommands::RouteHeaderMouse(WPARAM wParam, LPARAM lParam)
{
    const WORD event = HIWORD(wParam);
    CWnd* header = CommandHeader();
    if (header == nullptr || LOWORD(wParam) != static_cast<WORD>(header->GetDlgCtrlID())
        || (event != HeaderRightDown && event != HeaderMouseMove && event != HeaderRightUp))
        return false;
    // The words are read as signed, since a drag can leave the header: 0xFFFB must become -5, not
    // 65531.
    OnHeaderMouse(event, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    return true;
}

void CPsRowCommands::OnHeaderMouse(WORD event, CPoint point)
{
    CWnd* header = CommandHeader();
    if (header == nullptr)
        return;
    // The drag works in screen coordinates because the header moves along with the window, which
    // would shift a point measured from the header itself.
    CPoint screen = point;
    header->ClientToScreen(&screen);
    if (event == HeaderRightDown) {
        // Kept in the header's own coordinates, unlike the point given to the drag.
        HeaderClick = point;
        // A window without its title bar moves by its header.
        m_headerDrag.Press(*header, CommandList().GetParentFrame(), screen);
    } else if (event == HeaderMouseMove) {
        m_headerDrag.Move(screen);
    } else if (m_headerDrag.Release(screen)) {
        // The header's own mapping already follows the list's sideways
        // scroll: the menu opens at the cursor.
        ShowHeaderMenu(screen);
    }
}

void CPsRowCommands::ShowHeaderMenu(CPoint screen)
{
    CMenu source;
    if (!source.LoadMenu(HeaderMenuId()))
        return;
    // The filter commands go to the top of the filter pop-up: before its
    // first item. The window menu's pop-ups stay its own to destroy.
    CMenu* filter = source.GetSubMenu(1);
    // Zero when the filter pop-up is absent or empty, so there is no item to insert before.
    const UINT first = filter != nullptr && filter->GetMenuItemCount() > 0 ? filter->GetMenuItemID(0) : 0;
    // The menus are locals of this method, so they outlive the tracking call below.
    CMenu menu;
    CMenu system;
    BuildHeaderMenu(menu, system, source, ID_FILTER_ADD_EDIT, ID_FILTER_REMOVE, first);
    CWnd* owner = CommandFrame();
    if (owner == nullptr)
        owner = CommandList().GetParentFrame();
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner != nullptr ? owner : &CommandList());
}

void CPsRowCommands::SwitchToFocusWindow()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    global->Services.SendSymbolToFocusWindows(nullptr, CommandFrame(), GetSelectedSymbolKey());
}

// ---------------------------------------------------------------- double click
CString CPsRowCommands::ChartSymbolOf(const CPosRow* row)
{
    // An empty result tells the double-click action that there is nothing to chart.
    if (row == nullptr || row->QuoteRecord == nullptr)
        return CString();
    const CQuoteInfo& q = *row->QuoteRecord;
    // Options are charted by a different text of the quote record than other instruments.
    return q.Instrument == 'O' ? CString(q.Text2) : CString(q.Sym);
}

// Gives the order side chosen by clicking the bid or ask cell. Empty means the click chose none,
// because the setting is off or another column was hit, and the caller then decides.
CString CPositionSummaryView::ClickSideText(const CPosRow& row, int listPosition)
{
    constexpr int BidColumn = 40, AskColumn = 41;
    // Columns are compared by id, not by list position, so the test still holds when their order
    // changes.
    const int column = GetColumnId(listPosition);
    const CGlobal* global = CGlobal::Instance();
    if (!m_columnDoubleClick || global == nullptr || (column != BidColumn && column != AskColumn))
        return CString();
    // With TakeJoin on, a click on the ask buys and one on the bid sells; with it off, the bid
    // buys and the ask sells.
    const bool buys = global->Settings.TakeJoin ? column == AskColumn : column == BidColumn;
    if (buys)
        return _T("BUY");
    // A long position of 200 gives SELL; a flat or short one, or a row without a position, gives
    // SSHRT.
    return row.Item != nullptr && row.Item->Position > 0 ? CString(_T("SELL")) : CString(_T("SSHRT"));
}

void CPositionSummaryView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CQelListView::OnLButtonDblClk(nFlags, point);
    RunDoubleClickAction(point);
}

void CPsRowCommands::RunDoubleClickAction(CPoint point)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || CommandList().GetSafeHwnd() == nullptr)
        return;
    // Writes the column position even when no row is hit; the returned row is null in that case.
    const auto hitCell = [&](int& position) -> const CPosRow* {
        LVHITTESTINFO hit{};
        hit.pt = point;
        const int item = CommandList().SubItemHitTest(&hit);
        position = hit.iSubItem;
        return item >= 0 ? RowAt(item) : nullptr;
    };
    // May be null. The actions from 4 to 8 check it or pass it to a method that does.
    const CPosRow* row = GetSingleSelectedRow();
    const int action = DoubleClickAction();
    switch (action) {
    case 1: OnDetails(); return;
    case 2: LinkSelectedSymbol(); return;
    case 3: SwitchToFocusWindow(); return;
    case 4:
    case 5:
    case 6: {
        // A row of a position: an account or subtotal row has no symbol.
        if (row == nullptr || row->Item == nullptr || row->Item->Sym.IsEmpty())
            return;
        const CString account(row->Item->Acct);
        const char instrument = row->Item->Instrument;
        // Options and futures override actions 4 to 6: whichever of the three is set, an option
        // opens option order entry and a future opens the dome.
        if (instrument == 'O') {
            global->OpenOptionsOrderEntry(false, row->SymbolKey, account);
        } else if (instrument == 'F') {
            global->OpenDome(row->SymbolKey, CString(), account);
        } else if (action == 4) {
            int position = -1;
            // Just the column is needed here; the ticket is for the selected row, not the row
            // returned by the hit test.
            hitCell(position);
            OpenRowTicket(*row, ClickSideText(*row, position), 0);
        } else if (action == 5) {
            global->OpenLevelTwo(false, row->SymbolKey, account);
        } else {
            global->OpenMiniOrderEntry(row->SymbolKey, account);
        }
        return;
    }
    case 7:
    case 8: {
        const CString symbol = ChartSymbolOf(row);
        if (symbol.IsEmpty())
            return;
        if (action == 7)
            global->LaunchChart(symbol);
        else
            global->OpenChart(CommandFrame() != nullptr ? CommandFrame()->LinkGroup : 0, symbol);
        return;
    }
    case 9: global->OpenExchangeAlerts(GetSelectedSymbolKey()); return;
    case 10: {
        if (!HasTicketDoubleClick())
            return;
        int position = -1;
        // This action trades the row under the cursor, so a double click on empty space does
        // nothing.
        const CPosRow* clicked = hitCell(position);
        if (clicked == nullptr || clicked->Item == nullptr)
            return;
        const CPositionItemEx& item = *clicked->Item;
        CString side = ClickSideText(*clicked, position);
        // A bid or ask click wins; the position decides the side when the click gave none.
        if (side.IsEmpty()) {
            // A flat row follows the FlatPrice setting, which is compared with the localised word
            // for long: a match buys, anything else sells short. For an open position QtyIsClose
            // picks closing or adding: 300 long gives SELL with it on and BUY with it off, and a
            // short the reverse.
            if (item.Position == 0) {
                CString longText = LoadResString(2821);
                if (longText.IsEmpty())
                    longText = _T("Long");
                side = global->Settings.FlatPrice == longText ? _T("BUY") : _T("SSHRT");
            }
            else if (global->Settings.QtyIsClose)
                side = item.Position > 0 ? _T("SELL") : _T("BUY");
            else
                side = item.Position > 0 ? _T("BUY") : _T("SELL");
        }
        OpenRowTicket(*clicked, side, 0);
        return;
    }
    default: return;
    }
}
