// The Level 2 window's desk bar: the desk orders it works. An entry's item
// data is the order's record id; the frame keeps the chosen one as its
// desk order, and the window shows that order's symbol.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoBars.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "FrontEnd/Manager/trading/ticket/DeskOrderList.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"


BEGIN_MESSAGE_MAP(CL2DeskBar, CL2DialogBar)
    ON_MESSAGE(WM_INITDIALOG, &CL2DeskBar::OnInitDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_L2_DESK_ORDERS, &CL2DeskBar::OnSelChangeDeskOrder)
END_MESSAGE_MAP()

namespace {
void Refuse(CWnd* owner, const wchar_t* text)
{
    CString caption;
    caption.LoadString(IDS_L2_CAPTION);
    ShowAppMessageBox(owner, text, caption, MB_OK | MB_ICONWARNING);
}
} // namespace

CString CL2DeskBar::EntryText(const COrderUpdateItem& order) { return DeskOrderEntryText(order); }

CComboBox* CL2DeskBar::Box() { return m_box.GetSafeHwnd() != nullptr ? &m_box : nullptr; }

CString CL2DeskBar::ToolTipFor(UINT id)
{
    return id == IDC_L2_DESK_ORDERS ? CString(L"Desk Orders") : CString();
}

LRESULT CL2DeskBar::OnInitDialog(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if (m_box.GetSafeHwnd() == nullptr)
        m_box.SubclassDlgItem(IDC_L2_DESK_ORDERS, this);
    if (CComboBox* box = Box()) {
        // One pixel wider than its template.
        CRect rect;
        box->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.right += 1;
        box->MoveWindow(&rect, TRUE);
        if (m_toolTip.GetSafeHwnd() == nullptr && m_toolTip.Create(this)) {
            m_toolTip.AddTool(box, ToolTipFor(IDC_L2_DESK_ORDERS));
            m_toolTip.Activate(TRUE);
        }
    }
    return result;
}

BOOL CL2DeskBar::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.RelayEvent(pMsg);
    return CL2DialogBar::PreTranslateMessage(pMsg);
}

void CL2DeskBar::SelectDeskOrder(int recordId)
{
    CGlobal* global = CGlobal::Instance();
    CComboBox* box = Box();
    if (global == nullptr || Frame == nullptr || box == nullptr)
        return;
    COrderUpdateItem* order = global->Cache.FindOrderByNumber(recordId);
    if (order == nullptr) {
        Refuse(Frame, L"Cannot find desk order record.");
        return;
    }
    if (order->Instrument != 'E') {
        Refuse(Frame, L"Desk order is not an equity order.");
        return;
    }
    SelectDeskOrderEntry(*box, *order);
    Frame->DeskOrder = order;
    TakeDeskOrder();
}

// The order entry bar fills itself from the desk order when its symbol is
// the window's (the quote reply of a new symbol does it otherwise).
void CL2DeskBar::TakeDeskOrder()
{
    CLevelTwoView* view = Frame != nullptr ? Frame->View : nullptr;
    if (view == nullptr || Frame->DeskOrder == nullptr)
        return;
    const CString symbol(Frame->DeskOrder->Sym);
    if (view->QuoteRow != nullptr && symbol == view->QuoteRow->Symbol) {
        Frame->OrderEntryBar.LoadDeskOrder();
        return;
    }
    view->ChangeSymbol(symbol, false, true);
}

// An entry whose order the cache no longer holds is dropped with the
// message of an unknown desk order.
void CL2DeskBar::OnSelChangeDeskOrder()
{
    CGlobal* global = CGlobal::Instance();
    CComboBox* box = Box();
    if (global == nullptr || Frame == nullptr || box == nullptr)
        return;
    const int entry = box->GetCurSel();
    if (entry == CB_ERR)
        return;
    COrderUpdateItem* order = global->Cache.FindOrderByNumber(static_cast<int>(box->GetItemData(entry)));
    if (order == nullptr) {
        box->DeleteString(static_cast<UINT>(entry));
        box->SetCurSel(-1);
        Frame->DeskOrder = nullptr;
        Refuse(Frame, L"Cannot find desk order record.");
        return;
    }
    Frame->DeskOrder = order;
    TakeDeskOrder();
}

void CL2DeskBar::OnDeskOrderUpdate(const COrderUpdateMsg& update, const COrderUpdateItem* record)
{
    CComboBox* box = Box();
    if (box == nullptr || Frame == nullptr)
        return;
    if (ApplyDeskOrderUpdate(*box, update, record) != DeskEntryChange::SelectedRemoved)
        return;
    // The chosen desk order ended: the window lets its symbol go.
    Frame->DeskOrder = nullptr;
    Frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, CString());
    if (Frame->View != nullptr)
        Frame->View->ChangeSymbol(CString(), true, true);
}
