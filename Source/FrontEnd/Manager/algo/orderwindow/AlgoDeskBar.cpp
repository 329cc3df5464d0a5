/*
 * Lists the desk orders and makes the chosen one the window's current order. A drop comes in
 * through SelectDeskOrder and a user's pick through OnDeskOrderSelChange; both look the order up
 * in the cache and end in TakeDeskOrder, which sets the frame's selected number, fills the form
 * and then changes the symbol. Order updates run the other way: when the selected entry is
 * removed, the number and the symbol are cleared. The list holds only order numbers, so each
 * choice reads the order from the cache again.
 */
#include "FrontEnd/Manager/algo/orderwindow/AlgoDeskBar.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/ticket/DeskOrderList.h"
#include "FrontEnd/Manager/trading/ticket/TicketIds.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

BEGIN_MESSAGE_MAP(CAlgoDeskBar, CDialogBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

void Refuse(CWnd* owner, LPCTSTR text) { ShowAppMessageBox(owner, text, _T("Algo Order Entry"), MB_OK | MB_ICONWARNING); }

} // namespace

BOOL CAlgoDeskBar::Create(CAlgoFrame* frame, UINT id)
{
    m_frame = frame;
    if (!CDialogBar::Create(frame, IDD_DESK_ORDER_BAR, CBRS_TOP | CBRS_BORDER_BOTTOM, id))
        return FALSE;
    // The combo exists only once the dialog bar has been created from its template, so the order
    // of these two steps matters.
    if (!m_box.SubclassDlgItem(IDC_DESK_ORDERS, this))
        return FALSE;
    // A tooltip that cannot be created does not fail the bar; PreTranslateMessage checks for its
    // window before relaying.
    if (CComboBox* box = Box(); box != nullptr && m_toolTip.Create(this)) {
        m_toolTip.AddTool(box, ToolTipFor(IDC_DESK_ORDERS));
        m_toolTip.Activate(TRUE);
    }
    return TRUE;
}

BOOL CAlgoDeskBar::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.RelayEvent(pMsg);
    return CDialogBar::PreTranslateMessage(pMsg);
}

// Null until Create has subclassed the control, so callers can run early and must test the result.
CComboBox* CAlgoDeskBar::Box()
{
    return m_box.GetSafeHwnd() != nullptr ? &m_box : nullptr;
}

CString CAlgoDeskBar::ToolTipFor(UINT id) { return id == IDC_DESK_ORDERS ? CString(L"Desk Orders") : CString(); }

void CAlgoDeskBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    // The list takes the bar's full width and leaves one pixel above and below: a height of 30
    // gives a box from 1 to 29.
    if (CComboBox* box = Box())
        box->MoveWindow(0, 1, cx, cy - 2);
}

BOOL CAlgoDeskBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Windows sends this notice for a user's choice, not for a selection set by code, which is why
    // SelectDeskOrder calls TakeDeskOrder itself.
    if (LOWORD(wParam) == IDC_DESK_ORDERS && HIWORD(wParam) == CBN_SELCHANGE) {
        OnDeskOrderSelChange();
        return TRUE;
    }
    return CDialogBar::OnCommand(wParam, lParam);
}

void CAlgoDeskBar::SelectDeskOrder(int number)
{
    CGlobal* global = CGlobal::Instance();
    CComboBox* box = Box();
    if (global == nullptr || m_frame == nullptr || box == nullptr)
        return;
    COrderUpdateItem* order = global->Cache.FindOrderByNumber(number);
    if (order == nullptr) {
        Refuse(m_frame, _T("Cannot find desk order record."));
        return;
    }
    // Tested before the list is touched, so a refused order never becomes an entry.
    if (order->Instrument != 'E') {
        Refuse(m_frame, _T("Desk order is not an equity order."));
        return;
    }
    SelectDeskOrderEntry(*box, *order);
    TakeDeskOrder(*order);
}

void CAlgoDeskBar::OnDeskOrderSelChange()
{
    CGlobal* global = CGlobal::Instance();
    CComboBox* box = Box();
    if (global == nullptr || m_frame == nullptr || box == nullptr || box->GetCurSel() < 0)
        return;
    // Each entry's item data is its order number.
    COrderUpdateItem* order = global->Cache.FindOrderByNumber(static_cast<int>(box->GetItemData(box->GetCurSel())));
    if (order == nullptr) {
        Refuse(m_frame, _T("Cannot find desk order record."));
        return;
    }
    TakeDeskOrder(*order);
}

void CAlgoDeskBar::TakeDeskOrder(COrderUpdateItem& order)
{
    // The number goes in first, because FillFromDeskOrder asks the frame for the selected order.
    m_frame->SelectedDeskNumber = order.RecordId;
    if (CAlgoView* view = m_frame->View())
        view->FillFromDeskOrder();
    const CString symbol(order.Sym);
    // The symbol change is skipped when the window already shows this symbol.
    if (symbol != m_frame->QuoteRow().Symbol)
        m_frame->ChangeSymbol(symbol, false, true);
}

void CAlgoDeskBar::OnDeskOrderUpdate(const COrderUpdateMsg& msg, const COrderUpdateItem* item)
{
    CComboBox* box = Box();
    if (box == nullptr || m_frame == nullptr)
        return;
    // Updates that leave the selected entry in place, or concern another one, need nothing beyond
    // the change to the list.
    if (ApplyDeskOrderUpdate(*box, msg, item) != DeskEntryChange::SelectedRemoved)
        return;
    // The chosen desk order is done: the window lets its symbol go.
    m_frame->SelectedDeskNumber = 0;
    if (CAlgoView* view = m_frame->View())
        view->m_cbSymbol.SetWindowText(CString());
    m_frame->ChangeSymbol(CString(), true, true);
}
