// The algo order form's send: the order built from the form and the
// strategy's parameters, the form's check, the confirmation, the pre-trade
// checks.
#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoParamTables.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStratDlg.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

// Of framework/controls/GuiCodes.h, whose price names clash with the
// protocol's.
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

constexpr LPCTSTR Caption = _T("Algo Order Entry");
constexpr int NewOrderFlag = 0x4000;
constexpr unsigned OrderChangeRight = 0x40000000; // Features4
// What a replace keeps of the changed order's OrderFlags2: the algo bits
// 0x80 to 0x8000 and 0x40000 to 0x200000 are the page's to set again.
constexpr unsigned KeptOnReplace = 0xFFC3007F;
constexpr char LimitOnClose = 6;

} // namespace

bool CAlgoView::ShowFieldWarning(const CString& text, CWnd& control)
{
    ShowAppMessageBox(this, text, Caption, MB_OK | MB_ICONWARNING);
    if (control.GetSafeHwnd() != nullptr)
        control.SetFocus();
    return false;
}

bool CAlgoView::ValidateOrderForm(const COrderMsg& order)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return false;
    if (Trimmed(m_cbSide).IsEmpty())
        return ShowFieldWarning(LoadResString(2892), m_cbSide);
    if (order.Qty <= 0)
        return ShowFieldWarning(LoadResString(2893), m_edQty);
    if (Trimmed(m_cbSymbol).IsEmpty())
        return ShowFieldWarning(LoadResString(2664), m_cbSymbol);
    const CString price = Trimmed(m_cbPrice);
    if (!IsValidPrice(price, false))
        return ShowFieldWarning(LoadResString(2903), m_cbPrice);
    const CString account = Trimmed(m_cbAccount);
    if (account.IsEmpty())
        return ShowFieldWarning(LoadResString(2904), m_cbAccount);
    if (!IsSafeFieldText(account) || global->Cache.FindAccount(account) == nullptr)
        return ShowFieldWarning(LoadResString(2895), m_cbAccount);
    const CString tif = Trimmed(m_cbTif);
    if (tif.IsEmpty())
        return ShowFieldWarning(LoadResString(2905), m_cbTif);
    if ((price == LoadResString(2879) || price == LoadResString(3063)) && tif == LoadResString(3064))
        return ShowFieldWarning(_T("CLO tif not compatible with MKT or MKT CLO."), m_cbTif);
    if (Trimmed(m_cbDest).IsEmpty())
        return ShowFieldWarning(LoadResString(2896), m_cbDest);
    if (Trimmed(m_cbStrategy).IsEmpty())
        return ShowFieldWarning(_T("Please select a strategy."), m_cbStrategy);
    if (m_currentPage != nullptr && !m_currentPage->Validate(&order))
        return false;
    return true;
}

bool CAlgoView::SendAlgoOrder()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return false;
    CString base, exchange;
    const CString symbol = Trimmed(m_cbSymbol);
    if (!global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    const CQuoteInfo* quote = m_pFrame->QuoteRow().Quote;
    const CString tif = Trimmed(m_cbTif);
    const bool onClose = tif == LoadResString(3064);

    COrderMsg order;
    const COrderUpdateItem* changed = nullptr;
    if (m_pFrame->ChangeMode) {
        if ((global->StationCfg.Features4 & OrderChangeRight) == 0) {
            ShowAppMessageBox(this, _T("This station is not allowed to change orders."), Caption,
                              MB_OK | MB_ICONWARNING);
            return false;
        }
        changed = m_pFrame->ChangedOrder();
        if (changed == nullptr)
            return false;
        order.AddReason(MsgReasons::Replace);
        FillOrderFromUpdateItem(&order, changed);
        order.OldQty = changed->Qty;
        order.OldAcct = changed->Acct;
        order.ClOrdId.Empty();
        order.Moo = order.Moc = false;
        order.OrderFlags2 = static_cast<int>(static_cast<unsigned>(order.OrderFlags2) & KeptOnReplace);
    } else {
        order.AddReason(MsgReasons::Create);
        order.OrderFlags |= NewOrderFlag;
    }
    order.Side = static_cast<char>(QelGuiOrderSideStringToCode(Trimmed(m_cbSide)));
    CString qty = Trimmed(m_edQty);
    qty.Remove(L',');
    order.Qty = ParseInt(qel::WideToAnsi(qty).GetString());
    // What is done stays done: the rest to work is the new quantity less the
    // quantity already executed.
    if (changed != nullptr)
        order.LvsQty = order.Qty + changed->LvsQty - changed->Qty;
    order.Sym = qel::WideToAnsi(base);
    order.Acct = qel::WideToAnsi(Trimmed(m_cbAccount));
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
    order.Dest = qel::WideToAnsi(Trimmed(m_cbDest));
    order.Strategy = qel::WideToAnsi(Trimmed(m_cbStrategy));
    // The trader's "CLO" is a day order priced on the close.
    order.Tif = TifStringToCode(onClose ? "DAY" : qel::WideToAnsi(tif).GetString());
    if (global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(order, Trimmed(m_cbPrice), onClose ? tif : CString(), 0, quote);
    // The strategy's parameters are those of the page shown, encoded for the
    // broker whose page it is (a desk order's fill may have moved the
    // destination since). With no page the order carries none: the trader
    // saw none (a change keeps the order's own).
    if (m_currentPage != nullptr) {
        m_currentPage->ApplyUpdateRules();
        m_currentPage->FillEmptyEdits();
        m_currentPage->ReadControls();
        m_currentPage->BlankZeroEdits();
        ApplyAlgoParams(AlgoBrokerOf(m_currentPage->Destination()), m_currentPage->PageValues(), order,
                        global->Now());
    }

    // A desk order's child: the desk order's symbol and side.
    if (m_pFrame->DeskMode && !CheckDeskOrder(order))
        return false;
    ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
    // The trader confirms the order before the form is checked; a declined
    // order ends here, also in change mode.
    if (global->Settings.OrderConfirm && global->ShowOrderConfirmation(&order, m_pFrame, CString(), 0, false) != IDYES)
        return false;
    // The order being changed may have left the cache while a box was up (a
    // login's reset): it is looked up again, and a change of an order that
    // is gone ends here.
    if (changed != nullptr && (changed = m_pFrame->ChangedOrder()) == nullptr)
        return ChangedOrderGone();
    bool passed = ValidateOrderForm(order);
    if (passed && changed != nullptr && (changed = m_pFrame->ChangedOrder()) == nullptr)
        return ChangedOrderGone();
    if (passed && changed != nullptr && order.Qty <= changed->CumExecQty) {
        CString text;
        text.Format(_T("Quantity must be greater than the %d shares already executed."), changed->CumExecQty);
        passed = ShowFieldWarning(text, m_edQty);
    }
    bool sent = false;
    if (passed) {
        order.Tracking = "AlgoOE";
        sent = !global->Services.CheckOrderBeforeSend(&order, m_pFrame, quote, true).IsEmpty();
    }
    // Another window's minimum-quantity override ends with this send.
    global->Cache.OrderCheckState.SkipMinQtyDefault = false;
    // A change is tried once: the window closes after the checks, whatever
    // they decided (the form's among them).
    if (changed != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->PostMessage(WM_COMMAND, 32905);
    return sent;
}

bool CAlgoView::ChangedOrderGone()
{
    ShowAppMessageBox(this, _T("The order being changed is no longer available."), Caption, MB_OK | MB_ICONWARNING);
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->PostMessage(WM_COMMAND, 32905);
    return false;
}

void CAlgoView::FillFromChangedOrder(const COrderUpdateItem& order)
{
    CString qty;
    qty.Format(_T("%d"), order.Qty);
    m_edQty.SetWindowText(qty);
    SelectByPrefix(m_cbSide, QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)));
    if (m_pFrame != nullptr)
        m_pFrame->UpdateSideColors();
    m_cbSymbol.SetWindowText(qel::AnsiToWide(order.Sym));
    m_cbAccount.SetWindowText(qel::AnsiToWide(order.Acct));
    const CString destination = qel::AnsiToWide(order.Dest);
    const CString strategy = qel::AnsiToWide(order.Strategy);
    SelectByPrefix(m_cbDest, destination);
    FillStrategyList(destination);
    SelectByPrefix(m_cbStrategy, strategy);
    ShowStrategyDialog(destination, strategy, &order);
    CString price, type;
    double second = 0;
    GetPriceTypeText(order, price, second, type);
    m_cbPrice.SetWindowText(price);
    SelectByPrefix(m_cbTif, order.PriceType == LimitOnClose
                                ? LoadResString(3064)
                                : CString(TifCodeToString(order.Tif, order.OrderFlags, order.OrderFlags2)));
    if (m_edQty.GetSafeHwnd() != nullptr && IsWindowVisible())
        m_edQty.SetFocus();
}
