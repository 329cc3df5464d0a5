// The monitor's mouse: clicks on the cancel and spread cells, and the rows'
// context menu (menu 509), its pop-up chosen by the row's instrument.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmQuickChangeDlg.h"
#include "FrontEnd/Manager/trading/monitor/TradeMonitorIds.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/Menu.h"

#include <algorithm>

namespace {

// Answers clicks on the monitor's rows: a left click may cancel an order or toggle a spread, and a
// right click opens a context menu, on order tabs possibly with an action bar above it. Both work
// through the list's selection mark, which ClickCell sets before acting and ShowContextMenu reads
// after the base class has handled the button. OnRowRightClick separately keeps the clicked row,
// column and point, which RightClickedItem and the filter command use later. The action bar
// belongs to the frame and is reused from one menu to the next.
constexpr int CancelColumnId = 28;
constexpr UINT MaintainCommand = 33402;
constexpr UINT AllocateCommand = 33454;

} // namespace

// An instrument without a case of its own gets the general trading menu.
const TCHAR* CSingleMonitorView::ContextPopupName(char instrument)
{
    switch (instrument) {
    case 'F': return _T("FUTURES_MONITOR");
    case 'O': return _T("OPTIONS_MONITOR");
    case 'X': return _T("FOREX_MONITOR");
    default: return _T("TRADING_MONITOR");
    }
}

void CSingleMonitorView::ClickCell(int item, int position)
{
    if (!IsOrderTab() || GetSafeHwnd() == nullptr || item < 0 || item >= List().GetItemCount())
        return;
    // The cancel column is recognised by its id, wherever it stands, while the spread toggle is
    // tied to position 0.
    if (GetColumnId(position) == CancelColumnId) {
        // The clicked row is the one cancelled, wherever the mark was.
        List().SetSelectionMark(item);
        CancelMarkedOrder();
    } else if (position == 0) {
        List().SetSelectionMark(item);
        ToggleSpread();
    }
}

bool CSingleMonitorView::ShowContextMenu(CPoint screen)
{
    if (GetSafeHwnd() == nullptr)
        return false;
    CListCtrl& list = List();
    const int item = list.GetSelectionMark();
    if (item < 0 || item >= list.GetItemCount())
        return false;
    char instrument = 0;
    const DWORD_PTR data = list.GetItemData(item);
    if (IsOrderTab()) {
        const auto* row = reinterpret_cast<const CTmOrderRow*>(data);
        if (row != nullptr && row->Record != nullptr)
            instrument = row->Record->Instrument;
    } else {
        const auto* row = reinterpret_cast<const CTmTradeRow*>(data);
        if (row != nullptr && row->Record != nullptr)
            instrument = row->Record->Instrument;
    }
    // Still 0 when the row has no record; there is then nothing to choose a menu by.
    if (instrument == 0)
        return false;
    CMenu menu;
    if (!menu.LoadMenu(IDR_TM_CONTEXT))
        return false;
    const CString name = ContextPopupName(instrument);
    CMenu* popup = nullptr;
    // Found by text and not by index: the pop-ups may change places in the resource, but their
    // texts must stay equal to the names from ContextPopupName.
    for (UINT i = 0; i < menu.GetMenuItemCount() && popup == nullptr; ++i) {
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        if (text == name)
            popup = menu.GetSubMenu(static_cast<int>(i));
    }
    if (popup == nullptr)
        return false;
    if (CurrentTab != 0 && CurrentTab != 4)
        popup->DeleteMenu(AllocateCommand, MF_BYCOMMAND);
    // Only the caption changes; passing the same id again keeps the command working.
    popup->ModifyMenu(MaintainCommand, MF_BYCOMMAND | MF_STRING, MaintainCommand,
                      IsOrderTab() ? _T("Order...") : _T("Trade..."));
    CWnd* owner = Frame != nullptr ? static_cast<CWnd*>(Frame) : static_cast<CWnd*>(GetParentFrame());
    // The bar has to be up first, since the menu is placed from its rectangle and tracking does
    // not return until the menu closes.
    CTmActionDlg* bar = ShowActionBar(screen);
    if (bar == nullptr) {
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner != nullptr ? owner : this);
        return true;
    }
    // The menu opens below the bar and never over it.
    CRect barRect;
    bar->GetWindowRect(&barRect);
    TPMPARAMS params{};
    params.cbSize = sizeof(params);
    CRect grown = barRect;
    // The margin matches the menu's offset: a bar ending at y 140 excludes everything down to 146,
    // where the menu starts.
    grown.InflateRect(6, 6);
    params.rcExclude = grown;
    popup->TrackPopupMenuEx(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_VERTICAL, barRect.left, barRect.bottom + 6,
                            owner != nullptr ? owner : this, &params);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // The bar stays if the pointer is over it, so it can still be used. It is read from the frame
    // again because a command run from the menu may have removed it.
    if (Frame->ActionBar != nullptr && Frame->ActionBar->GetSafeHwnd() != nullptr && !barRect.PtInRect(cursor))
        Frame->ActionBar->ShowWindow(SW_HIDE);
    return true;
}

CTmActionDlg* CSingleMonitorView::ShowActionBar(CPoint screen)
{
    const CTmOrderRow* row = MarkedOrderRow();
    if (Frame == nullptr || !IsOrderTab() || row == nullptr || row->Record == nullptr || !Settings.ActionPopup)
        return nullptr;
    if (Frame->ActionBar == nullptr) {
        Frame->ActionBar = std::make_unique<CTmActionDlg>(Frame);
        if (!Frame->ActionBar->Create(CTmActionDlg::IDD, Frame)) {
            // Dropping the failed object lets the next right click try again.
            Frame->ActionBar.reset();
            return nullptr;
        }
    }
    CTmActionDlg& bar = *Frame->ActionBar;
    // Set before UpdateForRow, so that the reused bar is brought up to date for this order and not
    // the previous one.
    bar.RecordId = row->Record->RecordId;
    if (!bar.UpdateForRow()) {
        bar.ShowWindow(SW_HIDE);
        return nullptr;
    }
    CRect rect;
    bar.GetWindowRect(&rect);
    // The virtual screen spans all monitors, and its left edge is negative when one stands left of
    // the primary.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    int x = screen.x;
    // With a right edge of 1920 and a bar 300 wide, a click at x 1800 moves the bar to 1620. The
    // left edge is applied afterwards and wins if the bar is wider than the screen.
    if (x + rect.Width() > right)
        x = right - rect.Width();
    x = std::max(x, left);
    const int y = std::max(0, screen.y - 6 - rect.Height());
    // Showing the bar and then taking the focus back could deactivate it, so hiding on
    // deactivation is off until both are done.
    bar.HideOnDeactivate = false;
    bar.SetWindowPos(&CWnd::wndTop, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetFocus();
    bar.HideOnDeactivate = true;
    return &bar;
}

void CSingleMonitorView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base class goes first, so the list has dealt with the click before a cell's action runs.
    CQelListView::OnLButtonDown(nFlags, point);
    LVHITTESTINFO hit{};
    hit.pt = point;
    const int item = List().SubItemHitTest(&hit);
    if (item >= 0)
        ClickCell(item, hit.iSubItem);
}

void CSingleMonitorView::OnRButtonDown(UINT nFlags, CPoint point)
{
    CQelListView::OnRButtonDown(nFlags, point);
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(screen);
}

void CSingleMonitorView::OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    RightClickItem = info->iItem;
    // The row's address is kept because item numbers shift as rows come and go. It serves only as
    // an identity to search for and is not read through.
    RightClickRow = info->iItem >= 0 && info->iItem < List().GetItemCount()
                        ? reinterpret_cast<const void*>(List().GetItemData(info->iItem))
                        : nullptr;
    RightClickPosition = info->iSubItem;
    RightClickPoint = info->ptAction;
    HasRightClickPoint = true;
}

int CSingleMonitorView::RightClickedItem() const
{
    // Only a listed row's address is looked at: a row leaves its item
    // before it is freed.
    return RightClickRow != nullptr ? FindItem(RightClickRow, false) : -1;
}
