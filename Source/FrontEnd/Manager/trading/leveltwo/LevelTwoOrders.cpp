// The Level 2 window's orders from its order entry bar: the fan-out over a
// destination list, the bar's checks, the order built and handed to the
// pre-trade check, the after-send step; the check of a hot key's order and
// the error report; the "[Best]" row walk; the default destination,
// account and quantity of a symbol and the book's best prices.
//
// Every order goes through CAppServices::CheckOrderBeforeSend with the
// frame; only an order that went runs the after-send step, so a refused one
// leaves the bar as the trader typed it.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/orders/BookPriceResolver.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Convert.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

QEL_USE_RESOURCES(Ticket);   // the order forms' and hot key orders' check texts

namespace {

constexpr unsigned SwipeListRight = 0x1;        // Features2
constexpr unsigned FourDestinationsOnly = 0x10; // Features5
constexpr int DeskChild = 0x1000000;            // OrderFlags
constexpr int DeskDropFlag = 0x100;             // OrderFlags
constexpr int Insider = 0x10000;                // OrderFlags2
constexpr int SignificantHolder = 0x20000;      // OrderFlags2

// Takes the text by value, so the caller's string keeps its blanks and only the returned copy is
// trimmed.
CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

// A null control, or one whose window was not created, reads as empty text, so callers handle a
// missing box just like a blank one.
CString TextOf(const CWnd* control)
{
    CString text;
    if (control != nullptr && control->GetSafeHwnd() != nullptr)
        control->GetWindowText(text);
    return text;
}

// These entries of the Tif box name a kind of order and not a time in force. SendBarOrder asks
// here to decide where the real Tif comes from. The comparison is exact, including case.
bool IsOrderType(const CString& tif)
{
    for (LPCTSTR type : {_T("STP"), _T("S-STP"), _T("T-STP"), _T("CLO"), _T("FUNARI")})
        if (tif == type)
            return true;
    return false;
}

// Reads the leading number and ignores the rest: "12abc" gives 12, while blank text or a word such
// as "Ordr qty" gives 0, so a caller can't tell those from a typed zero.
int DecimalOf(const CString& text)
{
    return static_cast<int>(std::wcstol(Trimmed(text).GetString(), nullptr, 10));
}

// A bar without a window has nothing to read and counts as updated. Otherwise UpdateData(TRUE)
// copies the controls into the bar's members and returns false when the bar's own validation
// fails.
bool UpdateBar(CWnd& bar)
{
    return bar.GetSafeHwnd() == nullptr || bar.UpdateData(TRUE);
}

} // namespace

// --------------------------------------------------------------- the send

void CLevelTwoView::EnterOrder(const CString& side)
{
    // An ordinary destination makes one order. When the box holds the name of a destination list
    // and the feature is on, each entry is selected in the box in turn and sent as an order of its
    // own through SendBarOrder.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    const CString listName = TextOf(&bar.DestBox);
    CStringList* list = nullptr;
    // A list the destination box offers: an equity destination list.
    if (listName.IsEmpty() || (global->StationCfg.Features2 & SwipeListRight) == 0
        || !global->Settings.MultiLists.Lookup(listName, list) || list == nullptr) {
        SendBarOrder(side);
        return;
    }
    const int limit = (global->StationCfg.Features5 & FourDestinationsOnly) != 0 ? 4 : 999;
    // The entries are copied first, so the loop below runs on its own strings and not on positions
    // in the settings' list while orders are being sent. Blank entries are left out and don't use
    // up the limit.
    std::vector<CString> entries;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr && static_cast<int>(entries.size()) < limit;) {
        const CString entry = list->GetNext(pos);
        if (!entry.IsEmpty())
            entries.push_back(entry);
    }
    // Taken before the first send, because a send can show modal windows during which this window
    // may close. Afterwards only the id can still be used to ask whether the frame exists.
    const int token = Frame->GetFrameId();
    // While this is set, SendBarOrder skips AfterSend, which could clear the symbol, quantity or
    // price that the next entry still needs. With three entries, the first two go with the flag
    // set and the third with it cleared.
    GroupOrderInProgress = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i + 1 == entries.size())
            GroupOrderInProgress = false; // the last order runs the after-send step
        // Selecting in the box is enough to redirect the order: ValidateBarInputs reads the
        // controls into the members again on every send, so DestText follows the box.
        if (bar.DestBox.GetSafeHwnd() != nullptr)
            COrderEntryDlgBar::SelectPrefix(bar.DestBox, entries[i]);
        SendBarOrder(side);
        if (global->FindFrameById(token) == nullptr)
            return; // the window closed meanwhile
    }
    GroupOrderInProgress = false;
    // Action 2 has no case in AfterSend, so the bar keeps its contents. The loop left the last
    // entry selected; putting the list's name back makes the next click fan out again and not go
    // to that entry alone.
    if (global->Settings.LevelTwoAfterAction == 2 && bar.DestBox.GetSafeHwnd() != nullptr)
        COrderEntryDlgBar::SelectPrefix(bar.DestBox, listName);
}

bool CLevelTwoView::SendBarOrder(const CString& side)
{
    // The validation has to come first, as it also copies the controls into the members (QtyValue,
    // AcctText, DestText and so on) from which the order is built. It may write a default price
    // into the bar too.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr || !ValidateBarInputs(side))
        return false;
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    const CString symbol = Trimmed(bar.SymbolText());
    // A text that can't be split into symbol and exchange is used whole as the symbol.
    CString base, exchange;
    if (!global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    // May be null when the window has no quote row; the listing exchange is then sent as 0.
    const CQuoteInfo* quote = QuoteRow != nullptr ? QuoteRow->Quote : nullptr;
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Side = static_cast<char>(QelGuiOrderSideStringToCode(side));
    order.Qty = bar.QtyValue;
    order.Sym = qel::WideToAnsi(base);
    order.Acct = qel::WideToAnsi(Trimmed(bar.AcctText));
    // order.Dest has to be filled before the Tif step below, which looks up the destination's own
    // Tif by it.
    const CString dest = Trimmed(bar.DestText);
    order.Dest = qel::WideToAnsi(global->Cache.BookCodeToVenue(dest));
    const CString preference = Trimmed(bar.PrefText);
    // The preference goes in as typed for now. The stop handling below may take it as a price and
    // empty this field again.
    order.ExecBroker = qel::WideToAnsi(preference);
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;

    // When the box holds an order type such as "STP", the time in force comes from the
    // destination's settings. The original text still goes to the price step, which gets the order
    // type from it.
    const CString tif = bar.TifText;
    const CString tifText = IsOrderType(tif) ? global->GetDestInfoField4(CString(order.Dest), _T('E')) : tif;
    order.Tif = TifStringToCode(qel::WideToAnsi(tifText).GetString());
    // The function is a hook that may be unset, hence the test. It runs before the preference is
    // read as a price, so the limit price and price type set there are not overwritten.
    if (global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(order, Trimmed(bar.PriceText()), tif, 0.0, quote);

    // The preference as a price: the stop limit of a stop, the increment of
    // a trailing stop.
    const double number = std::wcstod(preference.GetString(), nullptr);
    // Text without a leading number gives 0 and stays a preference, and the finite test keeps
    // "inf" from becoming a price. With "S-STP" and "10.5" the stop limit becomes 10.5; with
    // "T-STP" and "0.25" the trailing increment becomes 0.25. The field is emptied because the dot
    // would otherwise meet the alphanumeric check further down.
    if (number > 0 && std::isfinite(number)) {
        if (tif == _T("STP") || tif == _T("S-STP")) {
            order.LmtPrice = number;
            order.PriceType = PriceTypes::LmtStpLmt;
            order.ExecBroker.Empty();
        } else if (tif == _T("T-STP")) {
            order.TrailInc = number;
            order.ExecBroker.Empty();
        }
    }

    COrderCheckState& attributes = global->Cache.OrderCheckState;
    const CSettings& settings = global->Settings;
    ApplyAutoTrailingStop(*global, order, attributes.AttributesFor(Frame->GetFrameId()));

    if (Frame->ThirdRow) {
        // "(Default)" is only the wording shown in the box; the order carries an empty name for
        // it.
        order.CommName = bar.CommText == _T("(Default)") ? CStringA() : qel::WideToAnsi(bar.CommText);
        order.Station = qel::WideToAnsi(Trimmed(bar.StationText));
        order.Currency = qel::WideToAnsi(bar.CurrencyText);
        // "Ordr qty" shows the full quantity: an order for 500 displays 500. Other text is read as
        // a number, so a blank box gives 0.
        order.Display = bar.DisplayQtyText == _T("Ordr qty") ? order.Qty : DecimalOf(bar.DisplayQtyText);
        // A disabled date box is ignored even if it still shows a date. GetTime returns GDT_VALID
        // only when a date is really set, so without one GoodTilDate stays as it was. The date is
        // written in local time as eight digits, year first, which fit the buffer with their
        // terminator.
        if (bar.DateBox.GetSafeHwnd() != nullptr && bar.DateBox.IsWindowEnabled()) {
            CTime date;
            if (bar.DateBox.GetTime(date) == GDT_VALID) {
                const std::time_t seconds = date.GetTime();
                std::tm local{};
                localtime_r(&seconds, &local);
                char text[16] = {};
                std::strftime(text, sizeof text, "%Y%m%d", &local);
                order.GoodTilDate = text;
            }
        }
    }
    // The two holder marks are OR-ed in, so flags already set in OrderFlags2 are kept.
    if (Frame->ShowCanadianBar) {
        CL2CanadianBar& canadian = Frame->CanadianBar;
        order.User = qel::WideToAnsi(canadian.User);
        if (canadian.Insider)
            order.OrderFlags2 |= Insider;
        if (canadian.Significant)
            order.OrderFlags2 |= SignificantHolder;
    }

    // What is left of the preference once a price took it.
    if (!IsAlphanumeric(qel::AnsiToWide(order.ExecBroker))) {
        // No control and no order are passed: the focus stays where it is, and the error is always
        // shown as a message box and never opens the Level One form.
        ReportOrderEntryError(_T("Preference can only contain alphanumeric characters."), nullptr, nullptr);
        return false;
    }

    // This comes before the margin display and the confirmation, so both see the order with its
    // desk link, and a mismatch is reported before the trader is asked to confirm.
    if (!ApplyDeskOrder(order))
        return false;

    ShowOrderMarginCalculation(*global, attributes, order, 0, false);
    // The confirmation is modal and the window can close behind it. The id is kept so that the
    // check after it doesn't need the Frame member of a view that may be gone.
    const int token = Frame->GetFrameId();
    if (settings.OrderConfirm && global->ShowOrderConfirmation(&order, Frame, CString(), 0, false) != IDYES)
        return false;
    if (global->FindFrameById(token) == nullptr)
        return false;
    order.Tracking = "L2OE";
    // The check returns a text, and an empty one means that the order did not go.
    const bool sent = !global->Services.CheckOrderBeforeSend(&order, Frame, quote, true).IsEmpty();
    // The window may have closed during the check as well. The result is then returned without
    // reading GroupOrderInProgress or any other member.
    if (global->FindFrameById(token) == nullptr)
        return sent;
    if (sent && !GroupOrderInProgress)
        AfterSend();
    return sent;
}

bool CLevelTwoView::ApplyDeskOrder(COrderMsg& order)
{
    // Outside desk mode there is nothing to link, and that counts as success, so the caller can
    // run this step for every order.
    if (Frame == nullptr || !Frame->DeskMode)
        return true;
    // The cast is not checked at run time: DeskOrder has to point to a COrderUpdateItem or be
    // null. The tests below stop at the first mismatch, and nothing is written to the order until
    // all of them pass.
    const auto* desk = static_cast<const COrderUpdateItem*>(Frame->DeskOrder);
    CString problem;
    if (desk == nullptr)
        problem = _T("No desk order is currently selected.");
    else if (desk->Sym != order.Sym)
        problem = _T("Symbol does not match currently selected desk order.");
    else if (desk->Side != order.Side)
        problem = _T("Side does not match currently selected desk order.");
    if (!problem.IsEmpty()) {
        ShowAppMessageBox(this, problem, LoadResString(IDS_L2_CAPTION), MB_OK | MB_ICONWARNING);
        if (Frame->DeskBar.GetSafeHwnd() != nullptr)
            if (CWnd* box = Frame->DeskBar.GetDlgItem(IDC_L2_DESK_ORDERS))
                box->SetFocus();
        return false;
    }
    // The record id ties the new order to its desk order, and the flag marks it as a child.
    order.ParentRecordId = desk->RecordId;
    order.OrderFlags |= DeskChild;
    CDeskOrder* info = nullptr;
    // Without an entry for this desk order, or with a null one, the drop flag simply stays off.
    if (Frame->DeskOrderInfo.Lookup(desk->RecordId, info) && info != nullptr && info->Flag)
        order.OrderFlags |= DeskDropFlag;
    return true;
}

void CLevelTwoView::AfterSend()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    // The row picked by a "[Best]" hot key belongs to the order just sent. Forgetting it makes the
    // next press start again at the top of the book.
    ClearSelectedRow();
    Book.ActiveHotKeyRow = 0;
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    // In desk mode or with the price locked the bar keeps its contents for the next order; only
    // the focus is moved below.
    if (!Frame->DeskMode && !PriceLock) {
        switch (global->Settings.LevelTwoAfterAction) {
        case 0:
            if (CWnd* box = Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL))
                box->SetWindowText(CString());
            ChangeSymbol(CString(), true, true);
            break;
        case 1:
            // A quantity of 0 fails ValidateBarInputs, so a second click sends nothing until a new
            // quantity is entered.
            if (bar.QtyBox.GetSafeHwnd() != nullptr)
                bar.QtyBox.SetWindowText(_T("0"));
            bar.SetPriceText(CString());
            bar.HighlightSide(-1);
            break;
        case 3: bar.InitializeBar(CString()); break;
        default: break;
        }
    }
    // The focus goes to the price box for setting 1 and to the symbol box for any other value,
    // whichever after-send action ran.
    CWnd* focus = nullptr;
    if (global->Settings.LevelTwoAfterFocus == 1)
        focus = bar.PriceBox();
    else
        focus = Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL);
    if (focus != nullptr && focus->GetSafeHwnd() != nullptr)
        focus->SetFocus();
}

bool CLevelTwoView::ValidateBarInputs(const CString& side)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return false;
    // The bars are read before any member is looked at, since the checks below use the members and
    // not the controls. The first bar that fails ends the validation.
    for (CWnd* bar : std::initializer_list<CWnd*>{&Frame->LevelOneBar, &Frame->OrderEntryBar, &Frame->BboBar,
                                                  &Frame->OpenOrdersBar, &Frame->CanadianBar})
        if (!UpdateBar(*bar))
            return false; // the bar's own check has complained
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    CWnd* symbolBox = Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL);
    if (bar.QtyValue <= 0)
        return ReportOrderEntryError(LoadResString(2893), &bar.QtyBox, nullptr);
    // "Ordr qty" and blank text read as 0 and pass; only a typed negative number is refused.
    if (DecimalOf(bar.DisplayQtyText) < 0)
        return ReportOrderEntryError(_T("Display quantity cannot be negative."), &bar.DisplayQtyBox, nullptr);
    if (Trimmed(bar.SymbolText()).IsEmpty())
        return ReportOrderEntryError(LoadResString(2664), symbolBox, nullptr);
    const CString price = Trimmed(bar.PriceText());
    // GTD is let through only when the chosen destination resolves to BVMF.
    if (bar.TifText == _T("GTD") && global->GetRealDestination(bar.DestText, _T('E')) != _T("BVMF"))
        return ReportOrderEntryError(_T("GTD is not a valid Tif for this destination."), &bar.TifBox, nullptr);
    // SWIPE orders skip the price checks altogether, as they do in ValidateHotKeyOrder.
    if (bar.DestText != _T("SWIPE")) {
        if ((price.IsEmpty() || price == _T("0")) && PriceDef) {
            // Once the symbol has an opening price, the window's own default prices apply; before
            // that, the pre-open ones from the settings.
            const bool opened = SymbolHasOpened();
            const CSettings& s = global->Settings;
            // The buy text is tested first, then any side containing a capital S, which covers
            // more than one selling side. A side matching neither leaves the price box as it was.
            if (side.Find(LoadResString(2709)) >= 0)
                bar.SetPriceText(opened ? PriceAndIncToStr(BuyPrice, BuyPriceValue)
                                        : PriceAndIncToStr(s.BuyPricePre, s.BuyIncPre));
            else if (side.Find(_T('S')) >= 0)
                bar.SetPriceText(opened ? PriceAndIncToStr(SellPrice, SellPriceValue)
                                        : PriceAndIncToStr(s.SellPricePre, s.SellIncPre));
            // A written keyword is checked like a typed price: without a
            // quote it gives no price at all.
            const CString written = Trimmed(bar.PriceText());
            if (!written.IsEmpty() && ParsePriceType(written)
                && global->ResolveBookPriceKeyword(written, QuoteRecord(), this, Trimmed(bar.AcctText)) <= 0)
                return ReportOrderEntryError(LoadResString(2903), bar.PriceBox(), nullptr);
        } else if (price == LoadResString(2817)) {
            // This particular text gets its own message, so it has to be caught before the general
            // price check would refuse it with the other one.
            return ReportOrderEntryError(LoadResString(2902), bar.PriceBox(), nullptr);
        } else if (!IsValidPrice(price, false)) {
            return ReportOrderEntryError(LoadResString(2903), bar.PriceBox(), nullptr);
        }
    }
    // An account must be filled in and also be known to the cache; a mistyped name stops here with
    // a message of its own.
    const CString account = Trimmed(bar.AcctText);
    if (account.IsEmpty())
        return ReportOrderEntryError(LoadResString(2904), &bar.AccountBox, nullptr);
    if (global->Cache.FindAccount(account) == nullptr)
        return ReportOrderEntryError(LoadResString(2895), &bar.AccountBox, nullptr);
    if (Trimmed(bar.DestText).IsEmpty())
        return ReportOrderEntryError(LoadResString(2896), &bar.DestBox, nullptr);
    if (Trimmed(bar.TifText).IsEmpty())
        return ReportOrderEntryError(_T("Please select Tif."), &bar.TifBox, nullptr);
    return true;
}

const CQuoteInfo* CLevelTwoView::QuoteRecord() const
{
    // Null when the window has no quote row, and possibly also when it has one, so callers test
    // the result.
    return QuoteRow != nullptr ? QuoteRow->Quote : nullptr;
}

// ------------------------------------------------ hot key orders and errors

bool CLevelTwoView::ValidateHotKeyOrder(COrderMsg& order)
{
    // Checks the order itself and not the bar; the bar's controls only serve as places to put the
    // focus. The order is passed along with each error so that ReportOrderEntryError can open it
    // in the Level One form. The first failure ends the checks.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return false;
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    CWnd* symbolBox = Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL);
    if (order.Qty <= 0)
        return ReportOrderEntryError(LoadResString(2881), &bar.QtyBox, &order);
    if (Trimmed(qel::AnsiToWide(order.Sym)).IsEmpty())
        return ReportOrderEntryError(LoadResString(2882), symbolBox, &order);
    const CString dest = Trimmed(qel::AnsiToWide(order.Dest));
    if (dest.IsEmpty())
        return ReportOrderEntryError(LoadResString(2883), &bar.DestBox, &order);
    const CString account = Trimmed(qel::AnsiToWide(order.Acct));
    if (account.IsEmpty())
        return ReportOrderEntryError(LoadResString(2884), &bar.AccountBox, &order);
    if (global->Cache.FindAccount(account) == nullptr)
        return ReportOrderEntryError(LoadResString(2885), &bar.AccountBox, &order);
    // Unknown codes are recognised by their text: this resource has to match what the Tif and side
    // converters return for a code they don't know, or the two tests below stop catching them.
    const CString unknown = LoadResString(2886);
    if (qel::AnsiToWide(CStringA(TifCodeToString(order.Tif, 0, 0))) == unknown)
        return ReportOrderEntryError(LoadResString(2887), &bar.TifBox, &order);
    if (QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)) == unknown)
        return ReportOrderEntryError(LoadResString(2888), symbolBox, &order);
    if (!IsAlphanumeric(qel::AnsiToWide(order.ExecBroker)))
        return ReportOrderEntryError(_T("Preference can only contain alphanumeric characters."), &bar.PrefBox,
                                     &order);
    if (dest == _T("SWIPE"))
        return true;
    // The small threshold stands in for an exact comparison with zero. A price of 0 or below is
    // refused, while 0.0001 passes.
    if (order.PriceType == PriceTypes::Lmt && order.LmtPrice < 1e-10)
        return ReportOrderEntryError(LoadResString(2889), bar.PriceBox(), &order);
    if (order.PriceType == PriceTypes::LmtStp && order.StpPrice < 1e-10)
        return ReportOrderEntryError(LoadResString(2890), bar.PriceBox(), &order);
    if (order.PriceType == PriceTypes::Unknown)
        return ReportOrderEntryError(LoadResString(2891), bar.PriceBox(), &order);
    return true;
}

bool CLevelTwoView::ReportOrderEntryError(const CString& message, CWnd* control, COrderMsg* order)
{
    // With the Level One setting on, a hot key's order is opened in that form for correction and
    // no message appears. Bar errors pass no order and so always get the message box.
    CGlobal* global = CGlobal::Instance();
    if (order != nullptr && global != nullptr && global->Settings.LevelOne) {
        OpenLevelOneForHotKeyOrder(*global, *order, HotKeyId, Frame != nullptr ? Frame->GetFrameId() : 0);
        return false;
    }
    ShowAppMessageBox(this, message, LoadResString(IDS_L2_CAPTION), MB_OK | MB_ICONWARNING);
    if (control != nullptr && control->GetSafeHwnd() != nullptr)
        control->SetFocus();
    // The result is false on every path, which lets the checks report and refuse in a single
    // return statement.
    return false;
}

void CLevelTwoView::SendHighlightedSide()
{
    // Does nothing unless ButtonHilite is 3. The highlights are tested in a fixed order and the
    // first one set decides the side; with none set, no order is entered.
    if (ButtonHilite != 3 || Frame == nullptr)
        return;
    const COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    UINT text = 0;
    if (bar.BuyHilite)
        text = 2709;
    else if (bar.SellHilite)
        text = 2710;
    else if (bar.ShortHilite)
        text = 2711;
    else if (bar.BcHilite)
        text = 3232;
    else if (bar.ExHilite)
        text = 2908;
    if (text != 0)
        EnterOrder(LoadResString(text));
}

bool CLevelTwoView::SymbolHasOpened() const
{
    // Without a quote record the symbol counts as not opened, so the pre-open default prices are
    // used.
    const CQuoteInfo* record = QuoteRecord();
    return record != nullptr && record->OpenPrice != 0; // a NaN counts as opened
}

void CLevelTwoView::ClearSelectedRow()
{
    // Resets the "[Best]" walk along with its mark on screen. NextBookRowForHotKey clears the old
    // mark before it sets a new one, so the search can stop at the first marked row.
    Book.KeywordHotKeyRow = 0;
    Book.KeywordBookRow = nullptr;
    if (Frame != nullptr)
        Frame->DataChanged = true;
    for (CLevelTwoBook::RowList* side : {&Book.BidBook, &Book.AskBook})
        for (POSITION pos = side->GetHeadPosition(); pos != nullptr;) {
            CBidAskRow* row = side->GetNext(pos);
            if (row != nullptr && row->KeywordMark) {
                row->KeywordMark = false;
                return;
            }
        }
}

CString CLevelTwoView::DefaultDestForSymbol(const CString& symbol) const
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return CString();
    // The symbol's own setting comes first, then the window's default. Only a default of "*" goes
    // on to the destination for the quote's listing exchange; an empty default is returned as it
    // is.
    CString dest = global->GetQuoteInfoText(symbol);
    if (!dest.IsEmpty())
        return dest;
    if (DefDest != _T("*"))
        return DefDest;
    return global->GetListExchField3(QuoteRecord(), _T('E'));
}

void CLevelTwoView::NextBookRowForHotKey(bool buying, const CString& symbol, const CHotKeyRow& hotKey,
                                         CString& price, CString& dest, CString& pref)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // With TakeJoin on, a buy walks the asks and a sell the bids; with it off, a buy walks the
    // bids and a sell the asks.
    const bool takeJoin = global->Settings.TakeJoin;
    CLevelTwoBook::RowList& side = (buying == takeJoin) ? Book.AskBook : Book.BidBook;
    // Has to be read before ClearSelectedRow, which resets both fields. A different hot key has no
    // previous row here and starts at the top.
    const CBidAskRow* previous = Book.KeywordHotKeyRow == hotKey.Id ? Book.KeywordBookRow : nullptr;
    ClearSelectedRow();
    CBidAskRow* chosen = nullptr;
    // Each press moves one usable row down. With rows A, B and C, three presses pick A, B and C;
    // the fourth finds nothing and leaves price and destination untouched, and as the place was
    // cleared, the fifth picks A again. The same restart follows when the previous row has left
    // the list, because it is compared by address and never found.
    bool passed = previous == nullptr;
    for (POSITION pos = side.GetHeadPosition(); pos != nullptr && chosen == nullptr;) {
        CBidAskRow* row = side.GetNext(pos);
        if (row == nullptr || row->OwnOrder || CLevelTwoBook::IsHiddenRow(*row))
            continue;
        if (passed)
            chosen = row;
        else if (row == previous)
            passed = true;
    }
    if (chosen == nullptr)
        return;
    // Only the parts that the hot key sets to "[Best]" are replaced; the others keep what the
    // caller passed in.
    if (hotKey.PriceBase == _T("[Best]"))
        price = global->FormatPriceEx(chosen->PriceValue(), Precision);
    if (hotKey.Dest == _T("[Best]")) {
        // A copy, because the mapping rewrites the name in place and the row must keep its
        // participant. The preference is emptied since the destination now comes from the row.
        CString name = chosen->Participant;
        pref.Empty();
        MapBookToDestination(name, CString());
        dest = global->GetPropDestForRealDest(name, _T('E'));
        if (dest.IsEmpty())
            dest = DefaultDestForSymbol(symbol);
    }
    // Set last, after the old mark was cleared, so that the next press of this hot key can go on
    // from here.
    chosen->KeywordMark = true;
    Book.KeywordBookRow = chosen;
    Book.KeywordHotKeyRow = hotKey.Id;
}

void CLevelTwoView::ApplyOrderSymbolAccount(bool refill)
{
    if (Frame == nullptr)
        return;
    // The account is read from the box itself, as AcctText only changes when the bar is next
    // updated.
    Frame->SetOrderSymbolAccount(Frame->OrderEntryBar.SymbolText(), TextOf(&Frame->OrderEntryBar.AccountBox), refill);
}

// ------------------------------------------------ defaults of a symbol

int CLevelTwoView::GetDefaultQty(const CString& side, const CString& symbol) const
{
    // Gathers the position, lot sizes and per-symbol quantity, and leaves the calculation to
    // LevelOneDefaultQty. If that yields no quantity the result is 0, which the bar's check
    // refuses.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return 0;
    LevelOneQtyInputs inputs;
    inputs.Position = Frame->OrderPosition;
    inputs.LotSize = global->GetSymbolLotSize(symbol);
    inputs.LotSizeAlt = global->GetSymbolLotSizeAlt(symbol);
    if (global->Settings.QtyPerSym) {
        CSymInfo* info = nullptr;
        if (global->Cache.m_mapSymInfo.Lookup(symbol, info) && info != nullptr)
            inputs.PerSymbolQty = info->Value;
    }
    inputs.RoundUp = global->Settings.RoundUp;
    LevelOneOrderSettings rules;
    rules.QtyToOpen = QtyToOpen;
    rules.QtyToClose = QtyToClose;
    rules.QtyToInc = QtyToInc;
    return LevelOneDefaultQty(rules, inputs, side, false).value_or(0);
}

CString CLevelTwoView::GetDefaultAccount(const CString& symbol, const CString& dest)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return CString();
    // A single available account wins over every other rule, even without a symbol. After that
    // come the symbol's own account, the one found by position, and the window's default.
    if (CString only; global->Cache.IsOnlyAccount(only))
        return only;
    if (symbol.IsEmpty())
        return CString();
    CString account = global->GetQuoteInfoText2(symbol);
    if (account.IsEmpty() && (global->Settings.AcctByPos == 0 || global->Settings.AcctByPos == 1)) {
        // UpdatePositionAccount hands its result over in SymbolPositions. It is taken and emptied
        // at once, so an old account can't be picked up for another symbol.
        UpdatePositionAccount(symbol);
        account = SymbolPositions;
        SymbolPositions.Empty();
    }
    if (account.IsEmpty() && DefAcct != _T("*"))
        account = DefAcct;
    // A default of "*" means that the destination decides the account.
    if (account.IsEmpty() && DefAcct == _T("*"))
        account = global->GetDestInfoField3(dest, _T('E'));
    return account;
}

double CLevelTwoView::ResolveBidAskKeyword(const CString& text, double offset, const CQuoteInfo* record,
                                           const CString& account)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return 0;
    CLevelTwoPriceResolver resolver(*global);
    // The book's best prices are given to the resolver only for an exchange whose Level 2 data the
    // station may see. Without a record or that right, it works with its own initial values.
    const bool entitled = record != nullptr && LevelTwoEntitled(global->StationCfg, record->ExchangeId);
    if (entitled) {
        resolver.BestBid = GetBestBidPrice();
        resolver.BestAsk = GetBestAskPrice();
    }
    return resolver.ResolvePriceKeyword(text, offset, record, account);
}

double CLevelTwoView::ResolvePriceKeyword(const CString& keyword, double offset, const CQuoteItem* quote,
                                          const CString& account)
{
    // The book's quote is the window's cached record.
    const CQuoteInfo* record = QuoteRecord();
    // The book belongs to the window's quote alone, so a keyword for any other quote is resolved
    // without it. A null quote stays here and is passed on as a null record.
    if (quote != nullptr && quote != record) {
        CGlobal* global = CGlobal::Instance();
        return global != nullptr ? global->ResolvePriceKeyword(keyword, offset, quote, account) : 0;
    }
    return ResolveBidAskKeyword(keyword, offset, quote != nullptr ? record : nullptr, account);
}

double CLevelTwoView::GetBestBidPrice()
{
    CGlobal* global = CGlobal::Instance();
    // With this setting the price comes from the book alone: an empty book gives 0 and does not
    // fall back on the quote. Otherwise the quote's bid is used, and a missing or non-positive one
    // gives 0.
    if (global != nullptr && global->Settings.LevelTwoLevelTwoBBO) {
        const CBidAskRow* row = FindBestBidRow();
        return row != nullptr ? row->PriceValue() : 0;
    }
    const CQuoteInfo* record = QuoteRecord();
    return record != nullptr && record->BidPrice > 0 ? record->BidPrice : 0;
}

double CLevelTwoView::GetBestAskPrice()
{
    CGlobal* global = CGlobal::Instance();
    // Works like GetBestBidPrice, on the ask side.
    if (global != nullptr && global->Settings.LevelTwoLevelTwoBBO) {
        const CBidAskRow* row = FindBestAskRow();
        return row != nullptr ? row->PriceValue() : 0;
    }
    const CQuoteInfo* record = QuoteRecord();
    return record != nullptr && record->AskPrice > 0 ? record->AskPrice : 0;
}

CBidAskRow* CLevelTwoView::FindBestRow(CLevelTwoBook::RowList& side)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return nullptr;
    const CString symbol = QuoteRow != nullptr ? QuoteRow->Symbol : CString();
    const CString real = global->GetRealDestination(DefaultDestForSymbol(symbol), _T('E'));
    // Returns the first row that passes the filters without comparing prices, so it relies on the
    // list being kept with the best price at its head.
    for (POSITION pos = side.GetHeadPosition(); pos != nullptr;) {
        CBidAskRow* row = side.GetNext(pos);
        if (row == nullptr || row->OwnOrder || CLevelTwoBook::IsHiddenRow(*row))
            continue;
        // Limits the search to rows of the default destination. The row's name is mapped in a copy
        // first, as the book may name a destination differently from the order side.
        if (global->Settings.LevelTwoPriceByDest) {
            CString name = row->Participant;
            MapBookToDestination(name, real);
            if (name != real)
                continue;
        }
        // Rows shown with a book prefix count towards the best price only when the setting
        // includes them.
        if (!global->Settings.LevelTwoBboWithBooks && row->ShowBookPrefix)
            continue;
        return row;
    }
    return nullptr;
}

CBidAskRow* CLevelTwoView::FindBestBidRow() { return FindBestRow(Book.BidBook); }
CBidAskRow* CLevelTwoView::FindBestAskRow() { return FindBestRow(Book.AskBook); }

// ------------------------------------------------------ the side buttons

void CLevelTwoFrame::OnSideButton(UINT id)
{
    if (View == nullptr || m_global == nullptr || m_global->Settings.LevelTwoDisableButtons)
        return;
    // A button that stands for no side gives an empty text and is ignored.
    const CString side = COrderEntryDlgBar::SideTextOfButton(static_cast<int>(id));
    if (!side.IsEmpty())
        View->EnterOrder(side);
}
