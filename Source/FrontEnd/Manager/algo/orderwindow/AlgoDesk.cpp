// The algo form's drops and desk orders: a desk order dragged from the
// desk's program switches the window into desk mode and drives the form; a symbol
// record loads its symbol; the symbol field's text drags out.
#include "FrontEnd/Manager/algo/orderwindow/AlgoDeskBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/trading/ticket/DeskOrderRecord.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

constexpr LPCTSTR Caption = _T("Algo Order Entry");
constexpr LPCTSTR GlobalDefault = _T("<Use Global Default>");

} // namespace

DROPEFFECT CAlgoView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

BOOL CAlgoView::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    // Text that cannot be read from the data object goes on to the base class; text that can is
    // judged by DropText alone, whose answer becomes the drop's result.
    CString text;
    if (pDataObject == nullptr || !ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    return DropText(text) ? TRUE : FALSE;
}

// Two kinds of text arrive here, told apart by the five-character prefix: a desk order record and
// an encoded symbol record. The result says whether the drop was taken, not whether it changed the
// form.
bool CAlgoView::DropText(const CString& text)
{
    if (m_pFrame == nullptr)
        return false;
    if (text.Left(5) == L"_QEL~") {
        // Desk orders come from the desk's own program; the record is read
        // by field with its numbers checked, and the order it names must be
        // in the cache (the desk bar says so when it is not).
        CDeskOrderRecord record;
        // A record that cannot be read is turned down before the window enters desk mode, so a bad
        // drop leaves the mode and the stored records as they were.
        if (!ReadDeskOrderRecord(text, record))
            return false;
        if (!m_pFrame->DeskMode)
            m_pFrame->EnterDeskMode();
        // The record is stored before the bar selects the order, because the selection runs
        // FillFromDeskOrder, which gives up without it. The key is the record's number, so
        // dropping the same order again replaces its earlier record.
        m_pFrame->DeskOrders[record.RecordId] = std::make_unique<CDeskOrder>(DeskOrderOf(record));
        if (CAlgoDeskBar* bar = m_pFrame->DeskBar())
            bar->SelectDeskOrder(record.RecordId);
        // Still true when the bar refuses the order: the bar has then shown its own message, and
        // the stored record stays.
        return true;
    }
    CDragAndDropInfo info;
    // Text that does not decode counts as taken and changes nothing.
    if (!info.DecodeFixString(text))
        return true;
    // The first entry of the extra list wins; the symbol list is asked only when that gives
    // nothing.
    CString symbol = !info.m_ExtraList.IsEmpty() ? info.m_ExtraList.GetHead() : CString();
    if (symbol.IsEmpty() && !info.m_SymList.IsEmpty())
        symbol = info.m_SymList.GetHead();
    if (!symbol.IsEmpty()) {
        m_cbSymbol.SetWindowText(symbol);
        m_pFrame->ChangeSymbol(CString(), false, true);
        ReallySetForegroundWindow(m_pFrame);
        if (m_cbSide.GetSafeHwnd() != nullptr)
            m_cbSide.SetFocus();
    }
    return true;
}

// Fills the form from two sources: symbol, side and quantity from the cached order, and account,
// time in force, price and destination from the dropped record. Both must be found, or the form
// stays as it is. The bar calls this on each choice, after it has set the frame's selected number.
void CAlgoView::FillFromDeskOrder()
{
    CGlobal* global = Global();
    const COrderUpdateItem* order = m_pFrame != nullptr ? m_pFrame->SelectedDeskOrder() : nullptr;
    const CDeskOrder* desk = order != nullptr ? m_pFrame->DeskOrderRecord(order->RecordId) : nullptr;
    if (global == nullptr || desk == nullptr)
        return;
    const CString symbol = qel::AnsiToWide(order->Sym);
    m_pFrame->SetSymbolAndAccount(symbol, desk->Account);
    m_cbSymbol.SetWindowText(symbol);
    m_cbAccount.SetWindowText(desk->Account);
    SelectByPrefix(m_cbTif, desk->Tif);
    m_cbPrice.SetWindowText(desk->Price);
    SetDeskOrderQty();
    CString dest = desk->Destination;
    // The destination falls back in steps: an empty or global-default one gives way to the form's
    // own default, and a default of "*" to the one looked up for the current quote. A destination
    // named in the record skips both steps.
    if (dest.IsEmpty() || dest == GlobalDefault) {
        dest = Default.Destination;
        if (dest == L"*")
            dest = global->GetListExchField3(m_pFrame->QuoteRow().Quote, 'E');
    }
    SelectByPrefix(m_cbDest, dest);
    SelectByPrefix(m_cbSide, QelGuiOrderSideCodeToString(static_cast<TCHAR>(order->Side)));
    if (m_pFrame != nullptr)
        m_pFrame->UpdateSideColors();
}

// The proposed quantity before any limit. Setting 1 takes what is left on the desk order; setting
// 2 takes its full quantity less the sum of open orders for it, so 1000 with 300 open gives 700.
// That difference can reach 0 or below, which SetDeskOrderQty deals with.
int CAlgoView::GetDeskOrderDefaultQty() const
{
    CGlobal* global = Global();
    const COrderUpdateItem* order = m_pFrame != nullptr ? m_pFrame->SelectedDeskOrder() : nullptr;
    if (global == nullptr || order == nullptr)
        return Default.Qty;
    switch (global->Settings.DeskDragQty) {
    case 1: return order->LvsQty;
    case 2: return order->Qty - global->Cache.SumOpenOrderQty(order->RecordId, order->Instrument);
    default: return Default.Qty;
    }
}

void CAlgoView::SetDeskOrderQty()
{
    const COrderUpdateItem* order = m_pFrame != nullptr ? m_pFrame->SelectedDeskOrder() : nullptr;
    if (order == nullptr)
        return;
    int qty = GetDeskOrderDefaultQty();
    // Keeps the proposal within what is left. With 500 left, 200 stays 200, while 800, 0 or a
    // negative figure becomes 500.
    if (qty <= 0 || qty > order->LvsQty)
        qty = order->LvsQty;
    CString text;
    text.Format(L"%d", qty);
    m_edQty.SetWindowText(text);
}

// Ties an outgoing order to the selected desk order, or refuses it with a message. The order is
// changed only after every test has passed, so a refused one keeps its parent number and flags.
bool CAlgoView::CheckDeskOrder(COrderMsg& order)
{
    const COrderUpdateItem* desk = m_pFrame != nullptr ? m_pFrame->SelectedDeskOrder() : nullptr;
    // The missing desk order must be tested first, since the later comparisons read through the
    // pointer. Only the first fault found is shown.
    LPCTSTR fault = desk == nullptr                 ? _T("No desk order is currently selected.")
                    : order.Sym != desk->Sym        ? _T("Symbol does not match currently selected desk order.")
                    : order.Side != desk->Side      ? _T("Side does not match currently selected desk order.")
                                                    : nullptr;
    if (fault != nullptr) {
        ShowAppMessageBox(this, fault, Caption, MB_OK | MB_ICONWARNING);
        // The focus goes to the desk order list, where another order can be chosen.
        if (m_pFrame != nullptr && m_pFrame->DeskBar() != nullptr)
            if (CComboBox* box = m_pFrame->DeskBar()->Box())
                box->SetFocus();
        return false;
    }
    order.ParentRecordId = desk->RecordId;
    order.OrderFlags |= 0x1000000;
    if (const CDeskOrder* record = m_pFrame->DeskOrderRecord(desk->RecordId); record != nullptr && record->Flag)
        order.OrderFlags |= 0x100;
    return true;
}

void CAlgoView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CFormView::OnLButtonDown(nFlags, point);
    // PressForSymbolDrag compares the point with a window rectangle, which is in screen
    // coordinates. The base class has had the client point by now.
    ClientToScreen(&point);
    PressForSymbolDrag(point);
}

void CAlgoView::PressForSymbolDrag(CPoint screen)
{
    if (m_cbSymbol.GetSafeHwnd() == nullptr || !m_cbSymbol.IsWindowEnabled())
        return;
    UpdateData(TRUE);
    if (m_pFrame != nullptr)
        GetWindowRect(&m_pFrame->WindowRect);
    // The hit area is the combo's edit part when that has a window, otherwise the whole combo.
    CWnd* edit = m_cbSymbol.m_edit.GetSafeHwnd() != nullptr ? static_cast<CWnd*>(&m_cbSymbol.m_edit) : &m_cbSymbol;
    CRect part;
    edit->GetWindowRect(&part);
    const CString text = Trimmed(m_cbSymbol);
    // A press outside that area, or on an empty symbol, starts no drag.
    if (!part.PtInRect(screen) || text.IsEmpty())
        return;
    CDragAndDropInfo info;
    // The symbol goes into the list that DropText falls back on when the extra list is empty, so
    // both sides must keep to the same list.
    info.m_SymList.AddTail(text);
    DragUnicodeText(info.IncodeFixString());
}
