// The list order entry view's commands: the form's notifications, the
// buttons, the hot keys' special actions, the spins, and the right-button
// window drag with the heading's context menu.
#include "FrontEnd/Manager/trading/listoe/LoeFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/HotKeyTable.h"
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
    if (lParam == 0 && table != nullptr && (table->InPrimaryRange(id) || table->InSecondaryRange(id))) {
        const int rowId = table->InPrimaryRange(id) ? id : id - CHotKeyTable::SecondaryOffset;
        const CHotKeyRow* row = table->GetRowById(rowId);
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
    switch (id) {
    case IDC_LOE_SIDE:
        if (code == CBN_SELCHANGE)
            OnSideChange();
        break;
    case IDC_LOE_QTY:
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
        if (code == CBN_SELCHANGE || code == EN_CHANGE)
            OnPriceChange();
        break;
    case IDC_LOE_SEND:
        if (code == BN_CLICKED)
            SendOrders();
        break;
    case IDC_LOE_UNDO_ALL:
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
        const int direction = change->iDelta > 0 ? 1 : -1;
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
    if (header != nullptr && header->idFrom == IDC_LOE_GRID && header->code == NM_RCLICK && m_bDragging) {
        ReleaseCapture();
        m_bDragging = false;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        if (::PtInRect(&m_rcDragBox, cursor))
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
    SetCapture();
    m_bDragging = true;
    ::SetRect(&m_rcDragBox, screen.x - 3, screen.y - 3, screen.x + 3, screen.y + 3);
    CRect frame;
    m_pFrame->GetWindowRect(&frame);
    m_rcFrameAtDrag = frame;
    m_ptDragOffset = CPoint(screen.x - frame.left, screen.y - frame.top);
}

void CLoeView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging || GetCapture() != this || m_pFrame == nullptr) {
        CFormView::OnMouseMove(nFlags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    const int width = m_rcFrameAtDrag.right - m_rcFrameAtDrag.left;
    const int height = m_rcFrameAtDrag.bottom - m_rcFrameAtDrag.top;
    m_pFrame->MoveWindow(screen.x - m_ptDragOffset.x, screen.y - m_ptDragOffset.y, width, height, TRUE);
}

void CLoeView::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CFormView::OnRButtonUp(nFlags, point);
        return;
    }
    ReleaseCapture();
    m_bDragging = false;
    if (m_pFrame != nullptr)
        m_pFrame->PostMessage(WM_EXITSIZEMOVE);
}

void CLoeView::ShowContextMenu(CPoint screen)
{
    if (m_pFrame == nullptr)
        return;
    CMenu bar;
    if (!bar.LoadMenu(IDR_LOE_MENU))
        return;
    CMenu system;
    system.CreatePopupMenu();
    system.AppendMenu(MF_STRING, SC_RESTORE, LoadResString(2607));
    system.AppendMenu(MF_STRING, SC_MOVE, LoadResString(2608));
    system.AppendMenu(MF_STRING, SC_SIZE, LoadResString(2609));
    system.AppendMenu(MF_STRING, SC_MINIMIZE, LoadResString(2610));
    system.AppendMenu(MF_STRING, SC_MAXIMIZE, LoadResString(2611));
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, SC_CLOSE, LoadResString(2612));
    CMenu popup;
    popup.CreatePopupMenu();
    // The window menu's pop-ups stay its own to destroy.
    for (const auto& [position, caption] : {std::pair<int, UINT>{0, 2613}, std::pair<int, UINT>{1, 2614}})
        if (CMenu* sub = bar.GetSubMenu(position))
            popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub->GetSafeHmenu()), LoadResString(caption));
    popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(system.GetSafeHmenu()), LoadResString(2615));
    popup.AppendMenu(MF_STRING, 32905, LoadResString(2616));
    popup.AppendMenu(MF_STRING, 57665, LoadResString(2617));
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, m_pFrame);
}
