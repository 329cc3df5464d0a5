// The mini order entry form's orders: the transmit of the Enter keys, the
// wait for a newly typed symbol's quote, the fan-out over a SWIPE list, the
// check of the form, the order built and handed to the pre-trade check,
// and the after-send step. The check of a hot key's order and the error
// path are shared with the hot keys.
//
// Texts that go into the order's tag=value~ fields (symbol, account,
// destination, preference) are refused when they hold '~', '=' or a
// control character, with the field's message.
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/WinUser.h"

#include <memory>

QEL_USE_RESOURCES(Ticket);   // the order forms' and hot key orders' check texts

namespace {

// Both bits are tested in SendOrderToDestinations. Without the first, a destination that names a
// SWIPE list is treated as a plain destination. The second cuts the list to four orders.
constexpr unsigned SwipeListRight = 0x1;          // Features2
constexpr unsigned FourDestinationsOnly = 0x10;   // Features5
constexpr UINT IdsCaption = 3028;

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

// A control whose window does not exist yet reads as empty text, so callers need no check of their
// own.
CString TextOf(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}

// Commas are removed first because wcstol stops at the first character it cannot use: "1,500"
// gives 1500, where the raw text would give 1. Empty or non-numeric text gives 0, which
// ValidateFormOrder refuses.
int QtyOf(CString text)
{
    text.Remove(_T(','));
    text.Trim();
    return text.IsEmpty() ? 0 : static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

} // namespace

// ------------------------------------------------------------ transmit

void CMiniOeFrame::TransmitOrder()
{
    if (m_pView == nullptr)
        return;
    CMiniOeView& view = *m_pView;
    const CString symbol = TextOf(view.m_edSymbol);
    if (symbol.IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(2664), LoadResString(IdsCaption), MB_OK | MB_ICONWARNING);
        view.m_edSymbol.SetFocus();
        return;
    }
    // The comparison is with the symbol already loaded in the quote row. If they match, the order
    // goes out now; otherwise it has to wait, since the row's quote belongs to another symbol.
    if (symbol == view.m_pQuoteRow->Symbol) {
        view.SendOrderToDestinations();
        return;
    }
    view.m_edSymbol.SetWindowText(symbol);
    view.WaitForSymbol(view.m_bPendingOrderSend, symbol);
}

// The second half of TransmitOrder for a newly typed symbol. It does not compare symbols again,
// but refreshes the position for the form's symbol and account and goes straight to the fan-out.
void CMiniOeFrame::SendAfterSymbolLoad()
{
    if (m_pView == nullptr)
        return;
    UpdatePosition(TextOf(m_pView->m_edSymbol), TextOf(m_pView->m_edAccount), false);
    m_pView->SendOrderToDestinations();
}

// The caller passes the flag of the action that is to wait, so one routine serves several kinds.
// Earlier waits are dropped first, which leaves at most one action waiting.
void CMiniOeView::WaitForSymbol(bool& pending, const CString& symbol)
{
    DropPendingActions();
    // The symbol has to be stored before LoadSymbol runs, because LoadSymbol drops the pending
    // actions when its symbol differs from this one.
    m_strPendingSymbol = symbol;
    pending = true;
    PendingSince = ::GetTickCount();
    LoadSymbol(symbol, false, true);
}

void CMiniOeView::ExpirePendingActions(DWORD now)
{
    // The age is an unsigned difference of tick counts, so it stays right when the counter wraps:
    // a start of 0xFFFFFF00 and a now of 0x100 give 0x200, or 512 ms.
    if ((m_bPendingHotKeyLoad || m_bPendingHotKeySend || m_bPendingOrderSend) && now - PendingSince > PendingTimeoutMs)
        DropPendingActions();
}

void CMiniOeView::DropPendingActions()
{
    m_bPendingHotKeyLoad = m_bPendingHotKeySend = m_bPendingOrderSend = false;
    m_strPendingSymbol.Empty();
}

// ------------------------------------------------------------- the send

void CMiniOeView::SendOrderToDestinations()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    const CString listName = TextOf(m_edDest);
    CStringList* list = nullptr;
    // The destination text counts as a list only if the station has the right and the settings
    // hold a list of that name. In all other cases a single order goes to the text as typed.
    if (!listName.IsEmpty() && (global->StationCfg.Features2 & SwipeListRight) != 0
        && global->Settings.SwipeLists.Lookup(listName, list) && list != nullptr) {
        const int limit = (global->StationCfg.Features5 & FourDestinationsOnly) != 0 ? 4 : 999;
        // The entries are copied before the first send, so the sends do not walk the settings' own
        // list. Empty entries are left out and do not use up the limit: with a limit of 4, the
        // list A, empty, B, C, D, E gives A, B, C, D.
        CStringList entries;
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr && entries.GetCount() < limit;) {
            const CString entry = list->GetNext(pos);
            if (!entry.IsEmpty())
                entries.AddTail(entry);
        }
        // The id is kept in a local because a send can show dialogs, during which the window may
        // close. After that no member of this view may be touched, so the frame is looked up by id
        // after each send.
        const int token = m_pFrame->GetFrameId();
        // While this is set, SendFormOrder leaves out the after-send action, which could clear the
        // form between two orders. It is reset just before the last entry: of three orders, only
        // the third can trigger the action.
        m_bMoreOrders = true;
        int sent = 0;
        for (POSITION pos = entries.GetHeadPosition(); pos != nullptr;) {
            const CString entry = entries.GetNext(pos);
            if (++sent == entries.GetCount())
                m_bMoreOrders = false;
            // SendFormOrder reads the destination from the control, so each entry has to be put
            // there first. Each order therefore also passes the whole form check.
            m_edDest.SetWindowText(entry);
            SendFormOrder();
            if (global->FindFrameById(token) == nullptr)
                return;   // the window closed meanwhile
        }
        // Needed for a list without usable entries, where the loop never runs and the flag would
        // stay set.
        m_bMoreOrders = false;
        // Action 2 puts the list's name back in place of the last entry, so the next transmit fans
        // out again.
        if (global->Settings.LevelTwoAfterAction == 2)
            m_edDest.SetWindowText(listName);
        return;
    }
    SendFormOrder();
}

// Runs the checks in a fixed order and stops at the first failure, with its message shown and the
// focus on the field at fault. UpdateData fills the text members from the controls, so they are
// current for SendFormOrder when this returns true.
bool CMiniOeView::ValidateFormOrder()
{
    CGlobal* global = Global();
    if (global == nullptr || !UpdateData(TRUE))
        return false;
    if (Trimmed(m_strSide).IsEmpty())
        return ShowOrderError(LoadResString(6219), &m_edSide, nullptr);
    if (QtyOf(m_strQty) <= 0)
        return ShowOrderError(LoadResString(2893), &m_edQty, nullptr);
    const CString symbol = Trimmed(m_strSymbol);
    if (symbol.IsEmpty() || !IsSafeFieldText(symbol))
        return ShowOrderError(LoadResString(2664), &m_edSymbol, nullptr);
    const CString price = Trimmed(TextOf(m_edPrice));
    // The destination SWIPE is exempt from the price checks, here and in ValidateHotKeyOrder.
    if (Trimmed(m_strDest) != _T("SWIPE")) {
        if ((price.IsEmpty() || price == _T("0")) && m_bPriceDef) {
            CString word;
            double offset = 0;
            // The default price is written to the control only; m_strPrice keeps the old text.
            // SendFormOrder therefore has to read the price from the control.
            if (DefaultPriceWord(Trimmed(m_strSide), word, offset))
                m_edPrice.SetWindowText(PriceAndIncToStr(word, offset));
        } else if (price == LoadResString(2817)) {
            return ShowOrderError(LoadResString(2902), &m_edPrice, nullptr);
        } else if (!IsValidPrice(price, false)) {
            return ShowOrderError(LoadResString(2903), &m_edPrice, nullptr);
        }
    }
    const CString account = Trimmed(m_strAccount);
    if (account.IsEmpty())
        return ShowOrderError(LoadResString(2904), &m_edAccount, nullptr);
    if (!IsSafeFieldText(account) || global->Cache.FindAccount(account) == nullptr)
        return ShowOrderError(LoadResString(2895), &m_edAccount, nullptr);
    const CString dest = Trimmed(m_strDest);
    if (dest.IsEmpty() || !IsSafeFieldText(dest))
        return ShowOrderError(LoadResString(2896), &m_edDest, nullptr);
    return true;
}

// Returns true only if the pre-trade check accepted the order. A failed form check or a declined
// confirmation ends it earlier and leaves the form as it is.
bool CMiniOeView::SendFormOrder()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr || !ValidateFormOrder())
        return false;
    CString base, exchange;
    const CString symbol = Trimmed(m_strSymbol);
    if (!global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    // The quote can still be null here, so the listing exchange falls back to 0.
    const CQuoteInfo* quote = m_pQuoteRow->Quote;
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Side = static_cast<char>(SideTextToCode(Trimmed(m_strSide)));
    order.Qty = QtyOf(m_strQty);
    order.Sym = qel::WideToAnsi(base);
    const CString dest = Trimmed(m_strDest);
    order.Dest = qel::WideToAnsi(dest);
    // The form has no field for the time in force; it is taken from the setup of the destination.
    order.Tif = TifStringToCode(qel::WideToAnsi(global->GetDestInfoField4(dest, _T('E'))).GetString());
    order.Acct = qel::WideToAnsi(Trimmed(m_strAccount));
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
    if (global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(order, Trimmed(TextOf(m_edPrice)), CString(), 0, quote);
    const CSettings& settings = global->Settings;
    // The trailing stop is applied before the margin calculation and the confirmation, so both
    // work on the order with it.
    ApplyAutoTrailingStop(*global, order, global->Cache.OrderCheckState.AttributesPending);
    ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
    if (settings.OrderConfirm && global->ShowOrderConfirmation(&order, m_pFrame, CString(), 0, false) != IDYES)
        return false;
    order.Tracking = "MiniOE";
    const int token = m_pFrame->GetFrameId();
    // An empty result means the order was refused. The dialogs of this call may also have closed
    // the window, hence the lookup by id before any member is used again.
    const bool sent = !global->Services.CheckOrderBeforeSend(&order, m_pFrame, quote, true).IsEmpty();
    if (global->FindFrameById(token) == nullptr)
        return sent;
    // A refused order keeps the form for the trader to correct.
    if (sent && !m_bMoreOrders)
        AfterSendAction();
    return sent;
}

void CMiniOeView::AfterSendAction()
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    // Action 2 has no case here: its work, restoring the list name, is done in
    // SendOrderToDestinations. Like any other value it only moves the focus to the price.
    switch (global->Settings.LevelTwoAfterAction) {
    case 0:
        // The box is emptied first because LoadSymbol, given an empty symbol, reads the box and
        // would load the old symbol again.
        m_edSymbol.SetWindowText(CString());
        LoadSymbol(CString(), true, true);
        break;
    case 1:
        m_edQty.SetWindowText(_T("0"));
        m_edPrice.SetWindowText(CString());
        m_edSide.SetWindowText(CString());
        UpdateSideColours();
        break;
    case 3:
        ApplySymbolDefaults(false, false, CString());
        break;
    default:
        break;
    }
    if (m_edPrice.GetSafeHwnd() != nullptr)
        m_edPrice.SetFocus();
}

// ---------------------------------------------------- hot key order check

bool CMiniOeView::ValidateHotKeyOrder(COrderMsg* order)
{
    // The hot key counterpart of ValidateFormOrder: it checks the order's own fields, not the
    // form's, and so names no control to focus.
    CGlobal* global = Global();
    if (order == nullptr || global == nullptr)
        return false;
    if (order->Qty <= 0)
        return ShowOrderError(LoadResString(2881), nullptr, order);
    const CString symbol = Trimmed(qel::AnsiToWide(order->Sym));
    if (symbol.IsEmpty() || !IsSafeFieldText(symbol))
        return ShowOrderError(LoadResString(2882), nullptr, order);
    const CString dest = Trimmed(qel::AnsiToWide(order->Dest));
    if (dest.IsEmpty() || !IsSafeFieldText(dest))
        return ShowOrderError(LoadResString(2883), nullptr, order);
    const CString account = Trimmed(qel::AnsiToWide(order->Acct));
    if (account.IsEmpty())
        return ShowOrderError(LoadResString(2884), nullptr, order);
    if (!IsSafeFieldText(account) || global->Cache.FindAccount(account) == nullptr)
        return ShowOrderError(LoadResString(2885), nullptr, order);
    // Time in force and side are judged by their display text: a code that converts to the text of
    // string 2886 is refused.
    if (qel::AnsiToWide(CStringA(TifCodeToString(order->Tif, order->OrderFlags, order->OrderFlags2))) == LoadResString(2886))
        return ShowOrderError(LoadResString(2887), nullptr, order);
    if (QelGuiOrderSideCodeToString(static_cast<TCHAR>(order->Side)) == LoadResString(2886))
        return ShowOrderError(LoadResString(2888), nullptr, order);
    const CString preference = qel::AnsiToWide(order->ExecBroker);
    if (!IsAlphanumeric(preference) || !IsSafeFieldText(preference))
        return ShowOrderError(_T("Preference can only contain alphanumeric characters."), nullptr, order);
    if (dest != _T("SWIPE")) {
        // The small bound stands in for a test against zero on a double, so 0 and negative prices
        // are refused too.
        if (order->PriceType == PriceTypes::Lmt && order->LmtPrice < 1e-10)
            return ShowOrderError(LoadResString(2889), nullptr, order);
        if (order->PriceType == PriceTypes::LmtStp && order->StpPrice < 1e-10)
            return ShowOrderError(LoadResString(2890), nullptr, order);
        if (order->PriceType == PriceTypes::Unknown)
            return ShowOrderError(LoadResString(2891), nullptr, order);
    }
    return true;
}

// Always returns false, so a check can report and fail in one statement. For a hot key order with
// the LevelOne setting on, the order is opened in a level one window and the text is not shown.
bool CMiniOeView::ShowOrderError(const CString& text, CWnd* focus, COrderMsg* order)
{
    CGlobal* global = Global();
    if (order != nullptr && global != nullptr && global->Settings.LevelOne) {
        OpenLevelOneForHotKeyOrder(*global, *order, m_nHotKeyId, m_pFrame != nullptr ? m_pFrame->GetFrameId() : 0);
        return false;
    }
    ShowAppMessageBox(m_pFrame != nullptr ? static_cast<CWnd*>(m_pFrame) : this, text, LoadResString(IdsCaption),
                      MB_OK | MB_ICONWARNING);
    if (focus != nullptr && focus->GetSafeHwnd() != nullptr)
        focus->SetFocus();
    return false;
}
