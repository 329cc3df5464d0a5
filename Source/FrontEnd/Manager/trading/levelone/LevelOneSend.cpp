// The Send of the Level I order forms: each destination of a
// multi-destination list or the form's one, the form's own checks, the
// default price of an empty price, the order built from the fields, the
// automatic trailing stop, the confirmation, the submit through the
// pre-trade check, and afterwards the form cleared, reset or kept.
//
// A refused submit (an empty result) leaves the form as it was and the
// window open: the after-send step runs only once an order went.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"

#include <memory>
#include <vector>

QEL_USE_RESOURCES(Ticket);   // the order forms' and hot key orders' check texts

using namespace qel::levelone;

namespace {

// AfterSend posts this to the frame as WM_COMMAND when the window was opened for a side or a
// loaded order.
constexpr UINT CommandExit = 32905;
constexpr unsigned MultiListRight = 0x1;          // Features2
constexpr unsigned FourDestinationsOnly = 0x10;   // Features5
constexpr unsigned SolicitedRight = 0x40000000;   // Features

const CString PreferenceText = _T("Preference can only contain alphanumeric characters.");

// The text comes in by value, so the caller's copy keeps its blanks and a control's text can be
// trimmed inside an expression.
CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

} // namespace

// -------------------------------------------------------------------- send

bool CLevelOneForm::DestWantsAon(const CString& dest) const
{
    CLevelOneFrame* frame = Frame();
    // True needs a record found under 'E' whose MinQty is exactly -1. No frame, an empty
    // destination or no record gives false.
    const CPropDestItemEx* record =
        frame == nullptr || dest.IsEmpty() ? nullptr : frame->Global().FindPropDest(dest, _T('E'));
    return record != nullptr && record->MinQty == -1;
}

// While SendFormOrder validates and builds, this is the destination it was given; at other times
// it is the box's text. Checks and order building must ask here and not GetDestText, or the
// entries of a list would be checked and built under the list's own name.
CString CLevelOneForm::OrderDest() const
{
    return m_sending ? m_sendDest : GetDestText();
}

// The box's text counts as a list only when the station has the right and MultiLists holds that
// name. Any other text, the empty one included, goes to SendFormOrder as a single destination,
// where ValidateForm refuses the empty one.
void CLevelOneForm::OnSend()
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return;
    CGlobal& global = frame->Global();
    const CString dest = GetDestText();
    CStringList* list = nullptr;
    if (!dest.IsEmpty() && (global.StationCfg.Features2 & MultiListRight) != 0
        && global.Settings.MultiLists.Lookup(dest, list) && list != nullptr) {
        // The limit counts non-empty entries only: with a limit of 4, a list of six whose second
        // entry is blank sends to entries 1, 3, 4 and 5.
        const int limit = (global.StationCfg.Features5 & FourDestinationsOnly) != 0 ? 4 : 999;
        // The destinations that will go: the non-empty entries up to the
        // limit. The flag clears before the last of them, so that exactly
        // one after-send step follows the list.
        CStringList entries;
        // The names are copied first, so the sending loop does not walk the settings' own list
        // while a submit runs window messages.
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr && entries.GetCount() < limit;) {
            const CString entry = list->GetNext(pos);
            if (!entry.IsEmpty())
                entries.AddTail(entry);
        }
        // Taken before the first submit: once the window may have closed, only this number can be
        // used, not the frame pointer.
        const int token = frame->GetFrameId();
        // While this is set, SendFormOrder and AfterSend skip the after-send step, so the fields
        // still hold the order for the next destination.
        frame->MultiDest = true;
        int sent = 0;
        for (POSITION pos = entries.GetHeadPosition(); pos != nullptr;) {
            const CString entry = entries.GetNext(pos);
            // With three entries the flag stays set for the first two and clears when the count
            // reaches 3, just before the last send. The result of SendFormOrder is not looked at,
            // so a refused entry does not stop those after it.
            if (++sent == entries.GetCount())
                frame->MultiDest = false;
            SendFormOrder(entry);
            // This test has to come before any use of the frame or of a member, because both
            // objects may be gone by now.
            if (global.FindFrameById(token) == nullptr)
                return;   // the window closed meanwhile
            if (frame->Form() != this) {
                frame->MultiDest = false;   // its form changed meanwhile
                return;
            }
        }
        // Needed for a list without a non-empty entry: the loop never runs then, and the flag
        // would stay set and suppress the after-send step of later sends.
        frame->MultiDest = false;
        // Under action 2 AfterSend clears no field, so the box is made to show the list's name
        // again, ready for the next send.
        if (global.Settings.LevelOneAfterAction == 2)
            SetDestText(dest);
        return;
    }
    SendFormOrder(dest);
}

// The result is always false, so that a check can warn and fail in one return statement. A null
// control, or one without a window, gets no focus but the message still shows.
bool CLevelOneForm::WarnAndFocus(const CString& text, CWnd* control)
{
    ShowAppMessageBox(this, text, LoadResString(2862), MB_OK | MB_ICONWARNING);
    if (control != nullptr && control->GetSafeHwnd() != nullptr)
        control->SetFocus();
    return false;
}

bool CLevelOneForm::PriceAccepted(const CString& price) const
{
    return IsValidPrice(price, false);
}

// Writes the default price into the price box, from where BuildOrder reads it later. The side is
// recognised by a word contained in its text; if neither the buy nor the sell word is found, the
// box stays as it is and the result is false.
bool CLevelOneForm::PrefillDefaultPrice()
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return false;
    const CSettings& settings = frame->Global().Settings;
    const CString side = GetSideText();
    const bool buy = side.Find(LoadResString(2709)) >= 0;
    if (!buy && side.Find(LoadResString(2894)) < 0)
        return false;
    const CQuoteInfo* quote = frame->Row().Quote;
    // A non-zero open price selects the window's own defaults, otherwise the program-wide Pre ones
    // apply. A buy with no quote, or with an open price of 0, takes BuyPricePre and BuyIncPre.
    const bool open = quote != nullptr && quote->OpenPrice != 0;
    const CString keyword = open ? (buy ? frame->OrderSettings.BuyPrice : frame->OrderSettings.SellPrice)
                                 : (buy ? settings.BuyPricePre : settings.SellPricePre);
    const double increment = open ? (buy ? frame->OrderSettings.BuyInc : frame->OrderSettings.SellInc)
                                  : (buy ? settings.BuyIncPre : settings.SellIncPre);
    SetPriceText(PriceAndIncToStr(keyword, increment));
    return true;
}

// Stops at the first check that fails, so the user sees one warning at a time. It also has
// effects: UpdateData fills m_qtyValue, which BuildOrder uses, and an empty price may be replaced
// by the default.
bool CLevelOneForm::ValidateForm()
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return false;
    // The quantity's data exchange shows its own prompt and focuses it.
    if (!UpdateData(TRUE))
        return false;
    if (Trimmed(GetSideText()).IsEmpty())
        return WarnAndFocus(LoadResString(2892), &m_side);
    // Valid only after the UpdateData above, which moves the box's text into this value. Zero and
    // negative quantities are both refused.
    if (m_qtyValue <= 0)
        return WarnAndFocus(LoadResString(2893), &m_qty);
    if (Trimmed(GetSymbolText()).IsEmpty())
        return WarnAndFocus(LoadResString(2664), &m_symbol);
    if (!ValidateExtended(0))
        return false;
    const CString dest = OrderDest();
    // For SWIPE the price box is not looked at, so even an empty price passes.
    if (dest != _T("SWIPE")) {
        const CString price = Trimmed(GetPriceText());
        // Only an empty text or exactly "0" asks for the default; "0.00" goes on to the tests
        // below, as an empty price does when PriceDef is off.
        if ((price.IsEmpty() || price == _T("0")) && frame->OrderSettings.PriceDef) {
            PrefillDefaultPrice();
        } else if (price == LoadResString(2817)) {
            return WarnAndFocus(LoadResString(2902), &m_price.m_combo);
        } else if (!PriceAccepted(price)) {
            return WarnAndFocus(LoadResString(2903), &m_price.m_combo);
        }
    }
    const CString account = Trimmed(GetAccountText());
    if (account.IsEmpty())
        return WarnAndFocus(LoadResString(2904), &m_acct);
    if (frame->Global().Cache.FindAccount(account) == nullptr)
        return WarnAndFocus(LoadResString(2895), &m_acct);
    if (Trimmed(dest).IsEmpty())
        return WarnAndFocus(LoadResString(2896), &m_dest);
    return ValidateExtended(1);
}

bool CLevelOneViewEx::PriceAccepted(const CString& price) const
{
    // A price that fails the plain test gets a second one only if the stop limit box holds a
    // non-zero number. With that box blank or 0 the first refusal stands.
    if (IsValidPrice(price, false))
        return true;
    const CString stopLimit = WindowText(m_stopLimit);
    return !Trimmed(stopLimit).IsEmpty() && StringToDouble(stopLimit) != 0 && IsValidPrice(price, true);
}

bool CLevelOneViewEx::ValidateExtended(int step)
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return false;
    // ValidateForm calls this twice: step 0 after the symbol and before the price, step 1 after
    // the destination. The order of the warnings follows from that split.
    const CString tif = ListText(m_tif);
    if (step == 0) {
        // This time in force is allowed only where the real destination is BVMF. OrderDest makes
        // the test apply to the list entry being sent and not to the list's name.
        if (tif == LoadResString(5720) && frame->Global().GetRealDestination(OrderDest(), _T('E')) != _T("BVMF"))
            return WarnAndFocus(LoadResString(5753), &m_tif);
        return true;
    }
    if (!IsAlphanumeric(Trimmed(WindowText(m_pref))))
        return WarnAndFocus(PreferenceText, &m_pref);
    if (Trimmed(tif).IsEmpty())
        return WarnAndFocus(LoadResString(2905), &m_tif);
    const CString type = ListText(m_type);
    // The negated comparison refuses zero and negative values, and also a result that is not a
    // number.
    if (IsStopLimitType(type) && !(StringToDouble(WindowText(m_stopLimit)) > 0))
        return WarnAndFocus(LoadResString(2696), &m_stopLimit);
    return true;
}

// ------------------------------------------------------------- the order

bool CLevelOneForm::BuildOrder(COrderMsg& order)
{
    // Fills what both forms share. It relies on SendFormOrder having checked the frame and on
    // ValidateForm having set m_qtyValue and accepted the fields.
    CLevelOneFrame* frame = Frame();
    CGlobal& global = frame->Global();
    order.AddReason(MsgReasons::Create);
    order.Side = SideCode();
    order.Qty = m_qtyValue;
    CString base, exchange;
    const CString symbol = Trimmed(GetSymbolText());
    // When the text does not split, the whole of it is the symbol. A split-off exchange is not put
    // into the order; the listing exchange comes from the quote, or is 0 without one.
    if (!global.SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    order.Sym = CStringA(base);
    order.Acct = CStringA(Trimmed(GetAccountText()));
    order.Dest = CStringA(OrderDest());
    const CQuoteInfo* quote = frame->Row().Quote;
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
    return true;
}

// This form takes the time in force from the destination's record and the preference from the
// window's DefListed or DefOtc, where the extended form reads its own controls.
bool CLevelOneView::BuildOrder(COrderMsg& order)
{
    if (!CLevelOneForm::BuildOrder(order))
        return false;
    CLevelOneFrame* frame = Frame();
    CGlobal& global = frame->Global();
    // Read back from the order, so that each entry of a list gets the time in force of its own
    // destination.
    const CString dest = qel::AnsiToWide(order.Dest);
    order.Tif = TifStringToCode(CStringA(global.GetDestInfoField4(dest, _T('E'))));
    const CString preference = global.IsExchangeListed(Trimmed(GetSymbolText())) ? frame->OrderSettings.DefListed : frame->OrderSettings.DefOtc;
    // The preference comes from the settings, so there is no control to focus. The false result
    // makes SendFormOrder give up before anything is submitted.
    if (!IsAlphanumeric(preference)) {
        WarnAndFocus(PreferenceText + _T(" Please check your default settings."), nullptr);
        return false;
    }
    order.ExecBroker = CStringA(preference);
    if (const CAcctItem* account = global.Cache.FindAccount(qel::AnsiToWide(order.Acct)))
        order.CommName = account->CommName;
    // The function may be unset, hence the test. This form passes an empty order type and a stop
    // limit of 0; the extended form passes its own two fields.
    if (global.SetOrderPriceFromText)
        global.SetOrderPriceFromText(order, Trimmed(GetPriceText()), CString(), 0, frame->Row().Quote);
    return true;
}

bool CLevelOneViewEx::BuildOrder(COrderMsg& order)
{
    if (!CLevelOneForm::BuildOrder(order))
        return false;
    CLevelOneFrame* frame = Frame();
    CGlobal& global = frame->Global();
    order.Tif = TifStringToCode(CStringA(Trimmed(ListText(m_tif))));
    order.ExecBroker = CStringA(Trimmed(WindowText(m_pref)));
    const CString commission = ListText(m_commission);
    // The entry with text 2861 stands for no commission name and goes out as an empty text.
    order.CommName = commission == LoadResString(2861) ? CStringA() : CStringA(commission);
    order.Currency = CStringA(ListText(m_currency));
    order.ExecInst = CStringA(FormatLetterFlags(IsChecked(m_aon), IsChecked(m_dnr), IsChecked(m_dni)));
    // The check alone is not enough: without the station's right the flag stays off, whatever the
    // box shows.
    if (IsChecked(m_solicited) && (global.StationCfg.Features & SolicitedRight) != 0)
        order.OrderFlags2 |= 0x4;
    if (IsChecked(m_tPlusOne))
        order.OrderFlags2 |= 0x40;
    CTime date;
    // A date counts only while its control exists, is enabled, is visible and holds a valid date.
    // 5 March 2030 is then written as "20300305".
    if (m_gtd.GetSafeHwnd() != nullptr && m_gtd.IsWindowEnabled() && m_gtd.IsWindowVisible()
        && m_gtd.GetTime(date) == GDT_VALID)
        order.GoodTilDate = CStringA(date.Format(_T("%Y%m%d")));
    if (global.SetOrderPriceFromText)
        global.SetOrderPriceFromText(order, Trimmed(GetPriceText()), ListText(m_type),
                                     StringToDouble(WindowText(m_stopLimit)), frame->Row().Quote);
    return true;
}

// Validates once, builds all the orders, and only then submits them in turn. True means that at
// least one order went, not that all did.
bool CLevelOneForm::SendFormOrder(const CString& destination)
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return false;
    // Zero or a negative Repeat counts as 1; a Repeat of 3 builds three separate orders from the
    // same fields.
    const int repeat = frame->Opening.Repeat > 0 ? frame->Opening.Repeat : 1;

    // The checks and the orders read the destination of this send: a list's
    // entry need not be in the box, which keeps showing the list. Both are
    // done before the first submit, which may run window messages.
    m_sending = true;
    m_sendDest = destination;
    std::vector<std::unique_ptr<COrderMsg>> orders;
    bool built = ValidateForm();
    for (int i = 0; built && i < repeat; ++i) {
        auto order = std::make_unique<COrderMsg>();
        built = BuildOrder(*order);
        ApplyAutoTrailingStop(*order, true);
        if (frame->OrderToLoad) {
            order->Source = 'C';
            order->Display = frame->OrderToLoad->Display;
        }
        orders.push_back(std::move(order));
    }
    // Ended before the submits, so that whatever their window messages run sees the box's own
    // destination through OrderDest.
    m_sending = false;
    m_sendDest.Empty();
    if (!built)
        return false;

    bool anySent = false;
    for (const std::unique_ptr<COrderMsg>& order : orders) {
        bool sent = false;
        // False means that the confirmation was declined or that this form may no longer be used.
        // The remaining repeats are dropped, and the return touches only local variables because
        // the form may be gone.
        const bool goOn = SubmitOrder(*order, "L1OE", sent);
        anySent = anySent || sent;
        if (!goOn)
            return anySent;
    }
    if (anySent && !frame->MultiDest)
        AfterSend();
    return anySent;
}

// The :: is needed, since the member of the same name hides the shared function.
void CLevelOneForm::ApplyAutoTrailingStop(COrderMsg& order, bool withAttributes) const
{
    // The order attributes, while pending for this order, choose its
    // automatic trailing stop in place of the settings.
    if (CLevelOneFrame* frame = Frame())
        ::ApplyAutoTrailingStop(frame->Global(), order,
                                withAttributes && frame->Global().Cache.OrderCheckState.AttributesPending);
}

// Two separate answers: `sent` tells whether the order went, the result whether the caller may go
// on with this form. An order that goes and closes its window gives sent true and the result
// false.
bool CLevelOneForm::SubmitOrder(COrderMsg& order, const char* tracking, bool& sent)
{
    sent = false;
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return false;
    CGlobal& global = frame->Global();
    // The order's margin is ready for the confirmation and the checks.
    ShowOrderMarginCalculation(global, global.Cache.OrderCheckState, order, 0, false);
    if (global.Settings.OrderConfirm && global.ShowOrderConfirmation(&order, frame, CString(), 0, false) != IDYES)
        return false;
    // Placed after the confirmation, so a declined order leaves this flag as it was.
    if (m_extended)
        global.Cache.OrderCheckState.FullMinQtyDefault = false;
    order.Tracking = tracking;
    // A submit may close the window or switch its form: the frame is looked
    // up by its token and the form asked again afterwards.
    const int token = frame->GetFrameId();
    // A non-empty result of the pre-trade check means that the order went.
    sent = !global.Services.CheckOrderBeforeSend(&order, frame, frame->Row().Quote, true).IsEmpty();
    // The lookup must stay on the left: && then skips frame->Form() when the window has closed.
    return global.FindFrameById(token) != nullptr && frame->Form() == this;
}

// ------------------------------------------------------- after the send

void CLevelOneForm::AfterSend()
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr || frame->MultiDest)
        return;
    // The exit is posted, not sent, so the window does not close while SendFormOrder is still
    // running on its form.
    if (!frame->Opening.Side.IsEmpty() || frame->OrderToLoad) {
        frame->PostMessage(WM_COMMAND, CommandExit);
        return;
    }
    const CSettings& settings = frame->Global().Settings;
    // Action 0 empties the symbol in both the form and the frame, 1 keeps the symbol but clears
    // quantity, price and side, and 3 resets the form. Action 2 and unknown values keep the
    // fields.
    switch (settings.LevelOneAfterAction) {
    case 0:
        SetSymbolText(CString(), false);
        frame->ChangeSymbol(CString(), true, false);
        break;
    case 1:
        SetQtyText(_T("0"));
        SetPriceText(CString());
        SetSideText(CString());
        frame->ColorSideControls();
        break;
    case 3:
        ResetForm();
        break;
    default:
        break;
    }
    // 1 selects the price, 0 the side, and any other value the symbol.
    CWnd* focus = settings.LevelOneAfterFocus == 1   ? static_cast<CWnd*>(&m_price.m_combo)
                  : settings.LevelOneAfterFocus == 0 ? static_cast<CWnd*>(&m_side)
                                                      : static_cast<CWnd*>(&m_symbol);
    if (focus->GetSafeHwnd() != nullptr)
        focus->SetFocus();
}
