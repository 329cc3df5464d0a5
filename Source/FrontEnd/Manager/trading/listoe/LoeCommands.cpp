// The list order entry view's commands: the form's notifications, the
// buttons, the hot keys' special actions, the spins, and the right-button
// window drag with the heading's context menu.
#include "FrontEnd/Manager/trading/listoe/LoeFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/listoe/LoeIds.h"
#include "FrontEnd/Manager/trading/listoe/LoeSettings.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinUser.h"

#include <utility>

namespace {

constexpr int FocusToOe = 30;

} // namespace

BOOL CLoeView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    CHotKeyTable* table = CHotKeyTable::Instance();
    CGlobal* global = Global();
    // A zero lParam marks a menu or accelerator command, since a control's notification carries
    // its window handle. Hot key ids are tested first so that they are not taken for the form's
    // control ids.
    if (lParam == 0 && table != nullptr && (table->InPrimaryRange(id) || table->InSecondaryRange(id))) {
        // A secondary id is the primary id shifted by SecondaryOffset, so both keys lead to the
        // same table row.
        const int rowId = table->InPrimaryRange(id) ? id : id - CHotKeyTable::SecondaryOffset;
        const CHotKeyRow* row = table->GetRowById(rowId);
        // An id in the hot key ranges that has no special action counts as handled and does not go
        // on to the base class.
        if (row == nullptr || row->Kind != CHotKeyRow::SpecialKind || global == nullptr || m_pFrame == nullptr)
            return TRUE;
        if (row->Action == FocusToOe) {
            if (m_pFrame->FocusWindow && m_pFrame->SymbolSource > 0)
                global->Services.SendActivateCode(m_pFrame->SymbolSource);
        } else {
            global->ExecuteFrameCommand(row->Action, m_pFrame);
        }
        return TRUE;
    }
    // The grid passes its mouse messages on as the notification code, so the code is compared with
    // window messages here.
    if (id == IDC_LOE_GRID && (code == WM_RBUTTONDOWN || code == WM_MOUSEMOVE)) {
        OnGridMouse(code);
        return TRUE;
    }
    switch (id) {
    case IDC_LOE_SIDE:
        if (code == CBN_SELCHANGE)
            OnSideChange();
        break;
    case IDC_LOE_QTY:
        // m_bFilling is set while the form writes its own fields. Without this test such a write
        // would be copied into the target rows as if the user had typed it.
        if (code == EN_CHANGE && !m_bFilling)
            OnQtyChange();
        break;
    case IDC_LOE_TIF:
        if (code == CBN_SELCHANGE && !m_bFilling)
            OnTifChange();
        break;
    case IDC_LOE_STOP_TYPE:
        if (code == CBN_SELCHANGE && !m_bFilling)
            OnStopTypeChange();
        break;
    case IDC_LOE_STOP_PRICE:
        if (code == EN_CHANGE && !m_bFilling)
            OnStopPriceChange();
        break;
    case IDC_LOE_DEST:
        if (code == CBN_SELCHANGE && !m_bFilling)
            OnDestChange();
        break;
    case IDC_LOE_ACCOUNT:
        if (code == CBN_SELCHANGE && !m_bFilling)
            OnAcctChange();
        break;
    case IDC_LOE_PRICE:
        // Both notices lead to one handler, and the flag tells it a choice from typing.
        // OnPriceChange tests m_bFilling itself.
        if (code == CBN_SELCHANGE || code == EN_CHANGE)
            OnPriceChange(code == CBN_SELCHANGE);
        break;
    case IDC_LOE_SEND:
        if (code == BN_CLICKED)
            SendOrders();
        break;
    case IDC_LOE_UNDO_ALL:
        // There is something to go back to only when a list was loaded with an initial side.
        if (code == BN_CLICKED && !m_strInitSide.IsEmpty())
            LoadList(m_strInitSide, &m_InitSymbols, false);
        break;
    case IDC_LOE_CLEAR:
        if (code == BN_CLICKED)
            OnClearSelections();
        break;
    case IDC_LOE_CANCEL_ROUND:
        if (code == BN_CLICKED)
            CancelRound();
        break;
    case IDC_LOE_ACTIVE:
        if (code == BN_CLICKED)
            OnActive();
        break;
    default:
        return CFormView::OnCommand(wParam, lParam);
    }
    return TRUE;
}

BOOL CLoeView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == UDN_DELTAPOS) {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        // Only the sign of the spin's delta is used, so each notification makes one step however
        // large the delta is.
        const int direction = SpinUpDelta(&change->hdr) > 0 ? 1 : -1;
        if (header->idFrom == IDC_LOE_QTY_SPIN) {
            m_edQty.IncrementQty(direction, 100, 100);
            *pResult = 0;
            return TRUE;
        }
        if (header->idFrom == IDC_LOE_STOP_SPIN) {
            m_edStopPrice.IncrementPrice(direction, true, false, false);
            *pResult = 0;
            return TRUE;
        }
    }
    // This ends the press that OnGridMouse began on the heading row. A right click without a
    // pending drag goes to the base class.
    if (header != nullptr && header->idFrom == IDC_LOE_GRID && header->code == NM_RCLICK && m_drag.Dragging()) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        // Released where it went down: the heading's menu.
        if (m_drag.Release(cursor))
            ShowContextMenu(cursor);
        *pResult = 0;
        return TRUE;
    }
    return CFormView::OnNotify(wParam, lParam, pResult);
}

// ------------------------------------------------------------ the mouse

void CLoeView::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_pFrame == nullptr) {
        CFormView::OnRButtonDown(nFlags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // The drag works in screen coordinates because the view moves along with its frame, and client
    // coordinates would shift under a resting cursor.
    m_drag.Press(*this, m_pFrame, screen);
}

void CLoeView::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // A move the drag does not use goes on to the base class.
    if (!m_drag.Move(screen))
        CFormView::OnMouseMove(nFlags, point);
}

void CLoeView::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (!m_drag.Dragging()) {
        CFormView::OnRButtonUp(nFlags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // The result is ignored, so a right click on the form itself opens no menu; that happens on
    // the grid's heading, in OnNotify.
    m_drag.Release(screen);
}

// The grid's notification carries no point, so the position is read from the cursor. Press is
// given the grid here and the view in OnRButtonDown, but both move the same frame.
void CLoeView::OnGridMouse(UINT message)
{
    CPoint screen;
    ::GetCursorPos(&screen);
    if (message == WM_MOUSEMOVE) {
        m_drag.Move(screen);
        return;
    }
    // The heading row moves the window; a data row's right button does not.
    CPoint point = screen;
    m_Grid.ScreenToClient(&point);
    // Row 0 is the heading row, and the hit test needs the grid's client coordinates while Press
    // takes the screen point.
    if (m_pFrame != nullptr && m_Grid.GetCellFromPt(point).row == 0)
        m_drag.Press(m_Grid, m_pFrame, screen);
}

void CLoeView::ShowContextMenu(CPoint screen)
{
    if (m_pFrame == nullptr)
        return;
    CMenu bar;
    if (!bar.LoadMenu(IDR_LOE_MENU))
        return;
    CMenu system;
    BuildSystemMenu(system);
    CMenu popup;
    popup.CreatePopupMenu();
    // The window menu's pop-ups stay its own to destroy.
    for (const auto& [position, caption] : {std::pair<int, UINT>{0, 2613}, std::pair<int, UINT>{1, 2614}})
        if (CMenu* sub = bar.GetSubMenu(position))
            popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub->GetSafeHmenu()), LoadResString(caption));
    popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(system.GetSafeHmenu()), LoadResString(2615));
    popup.AppendMenu(MF_STRING, 32905, LoadResString(2616));
    popup.AppendMenu(MF_STRING, 57665, LoadResString(2617));
    // The call returns after the menu has closed, so the local menus live as long as they are
    // shown. The frame is the owner and receives the chosen command, not this view.
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, m_pFrame);
}

BOOL CLoeView::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // The tools are the view's own controls.
    return FillControlToolTip(nullptr, pNMHDR, pResult, [this](int id) { return ToolTipFor(id); });
}
