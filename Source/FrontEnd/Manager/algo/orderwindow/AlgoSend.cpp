// The algo order form's send: the order built from the form and the
// strategy's parameters, the form's check, the confirmation, the pre-trade
// checks.
#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"

// Of framework/controls/GuiCodes.h, whose price names clash with the
// protocol's.
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

namespace {

constexpr LPCTSTR Caption = _T("Algo Order Entry");
constexpr int NewOrderFlag = 0x4000;

CString Trimmed(const CWnd& control)
{
    CString text = CAlgoView::TextOf(control);
    text.Trim();
    return text;
}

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
    order.AddReason(MsgReasons::Create);
    order.OrderFlags |= NewOrderFlag;
    order.Side = static_cast<char>(QelGuiOrderSideStringToCode(Trimmed(m_cbSide)));
    CString qty = Trimmed(m_edQty);
    qty.Remove(L',');
    order.Qty = ParseInt(qel::WideToAnsi(qty).GetString());
    order.Sym = qel::WideToAnsi(base);
    order.Acct = qel::WideToAnsi(Trimmed(m_cbAccount));
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
    order.Dest = qel::WideToAnsi(Trimmed(m_cbDest));
    order.Strategy = qel::WideToAnsi(Trimmed(m_cbStrategy));
    // The trader's "CLO" is a day order priced on the close.
    order.Tif = TifStringToCode(onClose ? "DAY" : qel::WideToAnsi(tif).GetString());
    if (global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(order, Trimmed(m_cbPrice), onClose ? tif : CString(), 0, quote);
    // The strategy's parameters: its record, as saved for the pair.
    global->FillAlgoOrderParams(&order);

    // The form is checked before the trader is asked to confirm it, so that
    // no confirmed order is then refused by the form.
    if (!ValidateOrderForm(order))
        return false;
    ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
    if (global->Settings.OrderConfirm && global->ShowOrderConfirmation(&order, m_pFrame, CString(), 0, false) != IDYES)
        return false;
    order.Tracking = "AlgoOE";
    return !global->Services.CheckOrderBeforeSend(&order, m_pFrame, quote, true).IsEmpty();
}
