// The Level 2 window's open orders bar at work (its list takes in no order
// in manager mode, so every command finds no top order), and the order
// entry bar's tool tips, painting and mouse.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"

#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <iterator>

// Runs the open orders bar's list and answers mouse, paint and tool tip messages for both order
// bars. Commands on an order start from TopOrder, which takes the record id stored with the top
// visible row and looks it up in the Orders map; a null result ends the command. Row data and map
// therefore have to change together, as ForgetOrders does. A new cell font goes through ApplyFont,
// which measures the bar's height and columns again, while the tool tip handlers share two helpers
// that find the control and copy its text.
QEL_USE_RESOURCES(LevelTwoOpenOrders);

namespace {

// A tool tip's text into the notification's own buffer.
BOOL GiveToolTip(NMHDR* header, LRESULT* result, const CString& text)
{
    *result = 0;
    // FALSE tells the message map that the request was not handled, so it travels on to other
    // handlers.
    if (text.IsEmpty())
        return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFO*>(header);
    // One place is held back for the ending zero: with the 80 characters of szText, a text of 100
    // is cut to 79 and the zero goes to index 79.
    const int n = std::min(text.GetLength(), static_cast<int>(std::size(info->szText)) - 1);
    std::copy_n(text.GetString(), n, info->szText);
    info->szText[n] = 0;
    info->lpszText = info->szText;
    return TRUE;
}

UINT ToolControlId(const NMHDR* header)
{
    // With TTF_IDISHWND set, idFrom holds the tool's window handle instead of an id, so the id has
    // to be asked from that window.
    const auto* info = reinterpret_cast<const NMTTDISPINFO*>(header);
    if ((info->uFlags & TTF_IDISHWND) != 0)
        return static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(static_cast<UINT_PTR>(header->idFrom))));
    return static_cast<UINT>(header->idFrom);
}

} // namespace

// ------------------------------------------------------ open orders bar

COpenOrdersBar::COpenOrdersBar()
{
    Orders.InitHashTable(127);
}

void CLevelTwoFrame::OnOrderIdMsg(COrderIdMsg& msg)
{
    // The bar lists equity orders only; an unset instrument is an equity.
    if (msg.Instrument != 'E' && msg.Instrument != '\0')
        return;
    OpenOrdersBar.OnOrderIdUpdate(msg);
}

void COpenOrdersBar::OnOrderUpdate(COrderUpdateMsg&, COrderUpdateItem*)
{
    // Manager mode: the bar takes in no order.
}

void COpenOrdersBar::OnOrderIdUpdate(const COrderIdMsg& msg)
{
    // The map stays empty in manager mode: the look-up finds no order.
    COrderUpdateItem* order = nullptr;
    Orders.Lookup(msg.RecordId, order);
}

void COpenOrdersBar::ForgetOrders()
{
    Orders.RemoveAll();
    if (List.GetSafeHwnd() != nullptr)
        for (int row = 0; row < List.GetItemCount(); ++row)
            List.SetItemData(row, 0);
}

COrderUpdateItem* COpenOrdersBar::TopOrder()
{
    if (List.GetSafeHwnd() == nullptr || List.GetItemCount() == 0)
        return nullptr;
    COrderUpdateItem* order = nullptr;
    // After ForgetOrders the rows carry 0 and the map is empty, so the look-up fails and the
    // caller gets null, not a stale pointer.
    return Orders.Lookup(static_cast<int>(List.GetItemData(List.GetTopIndex())), order) ? order : nullptr;
}

void COpenOrdersBar::CancelTopOrder()
{
    if (const COrderUpdateItem* order = TopOrder())
        CancelOrder(order->RecordId);
}

void COpenOrdersBar::CancelOrder(int recordId)
{
    // Only a listed order is cancelled from here; manager mode lists none.
    COrderUpdateItem* order = nullptr;
    if (!Orders.Lookup(recordId, order) || order == nullptr)
        return;
}

void COpenOrdersBar::QuickChangeTopOrder()
{
    if (const COrderUpdateItem* order = TopOrder())
        QuickChangeOrder(order->RecordId);
}

void COpenOrdersBar::QuickChangeOrder(int recordId)
{
    COrderUpdateItem* order = nullptr;
    if (!Orders.Lookup(recordId, order) || order == nullptr)
        return;
}

void COpenOrdersBar::ShowTopOrderHistory()
{
    TopOrder();
}

void COpenOrdersBar::ApplyFont()
{
    if (List.GetSafeHwnd() == nullptr || Frame == nullptr || Frame->View == nullptr)
        return;
    // The top row is noted before the list scrolls to row 0, and brought back once the font,
    // height and columns are set. EnsureVisible only promises that the row can be seen.
    const int top = List.GetTopIndex();
    if (List.GetItemCount() > 0)
        List.EnsureVisible(0, FALSE);
    // The view owns this font; the list merely uses it.
    CFont* font = Frame->View->CellFont.get();
    if (font != nullptr && font->GetSafeHandle() != nullptr)
        List.SetFont(font);
    FitHeight();
    SizeColumns();
    if (top >= 0 && top < List.GetItemCount())
        List.EnsureVisible(top, FALSE);
}

void COpenOrdersBar::OnListClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // iItem is -1 for a click beside the rows, and column 0 is the cancel column.
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (item->iItem >= 0 && item->iSubItem == 0)
        CancelTopOrder();
}

void COpenOrdersBar::OnListDoubleClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    ShowTopOrderHistory();
}

void COpenOrdersBar::OnListRightClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (Frame == nullptr)
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_L2_ORDERS))
        return;
    // The popup belongs to menu, which must live until TrackPopupMenu returns.
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    CPoint point;
    ::GetCursorPos(&point);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, Frame);
}

BOOL COpenOrdersBar::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    return GiveToolTip(header, result, ToolControlId(header) == IDC_L2_OPEN_ORDERS ? LoadResString(IDS_L2_OPEN_ORDERS) : CString());
}

void COpenOrdersBar::OnSize(UINT type, int cx, int cy)
{
    CL2DialogBar::OnSize(type, cx, cy);
    if (List.GetSafeHwnd() == nullptr)
        return;
    // The rectangle is in screen coordinates, so just its width is used. A cy of 20 gives a list
    // 19 high, and a cy of 0 stays at 0.
    CRect rect;
    List.GetWindowRect(&rect);
    List.MoveWindow(2, 0, rect.Width(), std::max(cy - 1, 0));
}

// ------------------------------------------------------ order entry bar

BOOL COrderEntryDlgBar::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    return GiveToolTip(header, result, ToolTipFor(ToolControlId(header)));
}

void COrderEntryDlgBar::OnPaint()
{
    // Invalidating has to come before Default: the default painting then validates the whole area.
    // The other way round, each paint would ask for the next one.
    Invalidate(FALSE);
    Default();
}

void COrderEntryDlgBar::OnRButtonDown(UINT flags, CPoint point) { ForwardMouse(WM_RBUTTONDOWN, flags, point); }
void COrderEntryDlgBar::OnMouseMove(UINT flags, CPoint point) { ForwardMouse(WM_MOUSEMOVE, flags, point); }
void COrderEntryDlgBar::OnRButtonUp(UINT flags, CPoint point) { ForwardMouse(WM_RBUTTONUP, flags, point); }
