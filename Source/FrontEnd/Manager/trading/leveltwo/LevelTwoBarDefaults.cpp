// The order entry bar's prefills: the reset to the window's local order
// entry defaults, side, quantity and price from the position, the default
// price again on a quote, the BBO bar's take operations, the defaults that
// follow a destination or an account, and a desk order loaded into the bar.
// Every prefill but the destination defaults waits while the frame's
// PrefillEnabled is clear (after a reconnect), so a reconnect never
// overwrites what the trader typed.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Convert.h"

namespace {

// These functions write straight into the order entry bar's controls, taking their rules from the
// view and the global settings and the position from the frame. InitializeBar runs the full chain:
// destination, account, commission, time in force, currency, then quantity, side and price, in
// that order because later picks read what earlier ones put in place. Price text comes from
// DefaultSidePrice, whether the trigger is a reset or a quote, while the take operations copy the
// quote itself. A control may not have been created yet, so window handles are tested before many
// of the writes.
CString WindowText(const CWnd& wnd)
{
    CString text;
    if (wnd.GetSafeHwnd() != nullptr)
        wnd.GetWindowText(text);
    return text;
}

// The control or one of its children (a combo box's edit) has the focus.
bool HasFocus(const CWnd& wnd)
{
    if (wnd.GetSafeHwnd() == nullptr)
        return false;
    const CWnd* focus = CWnd::GetFocus();
    return focus != nullptr && (focus->GetSafeHwnd() == wnd.GetSafeHwnd() || wnd.IsChild(focus));
}

// Matches the text against the same string resources the prefill uses for its sides. Text that is
// neither 2709 nor 2710, an empty one included, falls through to the short button.
int SideButtonOfText(const CString& side)
{
    if (side == LoadResString(2709))
        return IDC_L2_BUY;
    if (side == LoadResString(2710))
        return IDC_L2_SELL;
    return IDC_L2_SHORT;
}

// Built anew from the view at each use, so a changed window setting takes effect with the next
// prefill. BuyInc and SellInc are filled from BuyPriceValue and SellPriceValue.
LevelOneOrderSettings RulesOf(const CLevelTwoView& view)
{
    LevelOneOrderSettings rules;
    rules.QtyToOpen = view.QtyToOpen;
    rules.QtyToClose = view.QtyToClose;
    rules.QtyToInc = view.QtyToInc;
    rules.QtyIsClose = view.QtyIsClose;
    rules.FlatPrice = view.FlatPrice;
    rules.BuyPrice = view.BuyPrice;
    rules.SellPrice = view.SellPrice;
    rules.BuyInc = view.BuyPriceValue;
    rules.SellInc = view.SellPriceValue;
    rules.BuyStp = view.BuyStp;
    rules.SellStp = view.SellStp;
    rules.PriceDef = view.PriceDef;
    return rules;
}

// The side's default price (the window's set once the symbol has opened,
// the pre-market set before), its stop kind selected in the time-in-force
// box; a number with PriceAsNum. No keyword gives no price, never "0".
CString DefaultSidePrice(COrderEntryDlgBar& bar, CGlobal& global, CLevelTwoView& view, const CString& side)
{
    const LevelOnePricePrefill price = LevelOnePricePrefillFor(RulesOf(view), LevelOnePrePricesFrom(global.Settings),
                                                               side, view.SymbolHasOpened(), CString());
    // Selecting the stop kind is a side effect: a caller that wants just a price, even on a quote,
    // can also change the time-in-force box. Any other stop type leaves the box alone.
    if (price.StopType == 1)
        COrderEntryDlgBar::SelectPrefix(bar.TifBox, _T("STP"));
    else if (price.StopType == 2)
        COrderEntryDlgBar::SelectPrefix(bar.TifBox, _T("S-STP"));
    CString text = price.Text;
    // Text that ParsePriceType accepts is resolved against the current quote and the account now
    // in the box; other text goes through unchanged.
    if (view.PriceAsNum && !text.IsEmpty() && ParsePriceType(text))
        text = DoubleToString(
            global.ResolveBookPriceKeyword(text, view.QuoteRecord(), &view, WindowText(bar.AccountBox)), false);
    return text;
}

// Gives 0 when the setting is off, the symbol has no entry or the entry is null; the caller cannot
// tell these cases apart.
int PerSymbolQty(const CGlobal& global, const CString& symbol)
{
    if (!global.Settings.QtyPerSym)
        return 0;
    CSymInfo* info = nullptr;
    return global.Cache.m_mapSymInfo.Lookup(symbol, info) && info != nullptr ? info->Value : 0;
}

} // namespace

// `dest` is taken by value because an empty one is replaced by the symbol's default, which is then
// also selected in the box. A given destination is used for the lookups without touching DestBox.
void COrderEntryDlgBar::InitializeBar(CString dest)
{
    if (Frame == nullptr || !Frame->PrefillEnabled || Frame->View == nullptr)
        return;
    CLevelTwoView& view = *Frame->View;
    CString symbol = SymbolText();
    symbol.Trim();
    if (dest.IsEmpty())
        dest = SelectDefaultDestination(symbol);
    // The frame's initial account counts just until the first quote has come in; after that the
    // view picks the account from symbol and destination.
    const CString account = view.FirstQuotePending && !Frame->InitialAccount.IsEmpty()
                                ? Frame->InitialAccount
                                : view.GetDefaultAccount(symbol, dest);
    if (AccountBox.GetSafeHwnd() != nullptr)
        AccountBox.SetWindowText(account);
    if (PrefBox.GetSafeHwnd() != nullptr)
        PrefBox.SetWindowText(CString());
    if (StationBox.GetSafeHwnd() != nullptr) {
        StationBox.SetCurSel(-1);
        StationBox.SetWindowText(CString());
    }
    // An empty argument makes the call read AccountBox, so the account must already have been
    // written there.
    SelectCommissionForAccount(CString());
    SelectDefaultTif(dest);
    // Windows sends no selection-change notification for a selection made in code, so the handler
    // is called directly.
    OnSelChangeTif();
    SelectCurrencyForDestination(dest);
    // Must follow SelectDefaultTif: the default price may select a stop kind in the time-in-force
    // box, which SelectDefaultTif would clear again.
    ApplyPositionDefaults();
    view.ApplyOrderSymbolAccount(true);
}

// The destination is returned even when the box does not exist; an empty result means that
// prefills are paused or there is no view.
CString COrderEntryDlgBar::SelectDefaultDestination(const CString& symbol)
{
    if (Frame == nullptr || !Frame->PrefillEnabled || Frame->View == nullptr)
        return CString();
    const CString dest = Frame->View->DefaultDestForSymbol(symbol);
    if (DestBox.GetSafeHwnd() != nullptr)
        SelectPrefix(DestBox, dest);
    return dest;
}

// Quantity and side are set on each run. The price is set only with PriceDef on and no LinkPrice
// above 0, so a linked price is not replaced by the default.
void COrderEntryDlgBar::ApplyPositionDefaults()
{
    CGlobal* global = Global();
    if (global == nullptr || Frame == nullptr || !Frame->PrefillEnabled || Frame->View == nullptr)
        return;
    CLevelTwoView& view = *Frame->View;
    const CString symbol = SymbolText();
    LevelOneQtyInputs inputs;
    inputs.Position = Frame->OrderPosition;
    inputs.PerSymbolQty = PerSymbolQty(*global, symbol);
    inputs.LotSizeAlt = global->GetSymbolLotSizeAlt(symbol);
    inputs.LotSize = global->GetSymbolLotSize(symbol);
    inputs.RoundUp = global->Settings.RoundUp;
    const LevelOneOrderSettings rules = RulesOf(view);
    const LevelOneSideQty prefill = LevelOnePositionPrefill(rules, inputs);
    if (QtyBox.GetSafeHwnd() != nullptr) {
        // A prefill without a quantity leaves this text empty, which clears the box instead of
        // keeping the old number.
        CString text;
        if (prefill.Qty.has_value())
            text.Format(_T("%d"), *prefill.Qty);
        QtyBox.SetWindowText(text);
        // With the whole text selected, the next key typed replaces the prefilled quantity.
        if (HasFocus(QtyBox))
            QtyBox.SetSel(0, -1);
    }
    HighlightSide(SideButtonOfText(prefill.Side));
    if (!view.PriceDef || Frame->LinkPrice > 0)
        return;
    CComboBox* box = PriceBox();
    if (box != nullptr)
        box->SetCurSel(-1);
    SetPriceText(DefaultSidePrice(*this, *global, view, prefill.Side));
    // A trader in the price box types over the new price.
    if (box != nullptr && HasFocus(*box))
        box->SetEditSel(0, -1);
}

// Runs from the view's quote refresh. It acts only while ButtonHilite is 3, and with no side
// latched the price text it sets is empty.
void COrderEntryDlgBar::RefreshDefaultPrice()
{
    if (Frame == nullptr || !Frame->PrefillEnabled || Frame->View == nullptr)
        return;
    const CLevelTwoView& view = *Frame->View;
    if (!view.PriceDef || view.ButtonHilite != 3)
        return;
    SetPriceText(LatchedSidePrice());
}

// Reduces five highlight flags to two price sides: Buy and Bc use the buying rules; Sell, Short
// and Ex use the selling rules. PrefillEnabled is not looked at here, because RefreshDefaultPrice
// has tested it already.
CString COrderEntryDlgBar::LatchedSidePrice()
{
    CGlobal* global = Global();
    if (global == nullptr || Frame == nullptr || Frame->View == nullptr)
        return CString();
    CLevelTwoView& view = *Frame->View;
    CString side;
    if (BuyHilite || BcHilite)
        side = LoadResString(2709);
    else if (SellHilite || ShortHilite || ExHilite)
        side = LoadResString(2710);
    return side.IsEmpty() ? CString() : DefaultSidePrice(*this, *global, view, side);
}

namespace {

enum class Taken { Bid, Ask, Last };

} // namespace

// Shared by the three take operations. Quantity, price and side can each be switched off by a
// setting, but the focus still moves to the price box. Without a quote record nothing changes at
// all.
static void TakeQuote(COrderEntryDlgBar& bar, CGlobal& global, Taken which)
{
    CLevelTwoFrame* frame = bar.Frame;
    if (frame == nullptr || !frame->PrefillEnabled || frame->View == nullptr)
        return;
    CLevelTwoView& view = *frame->View;
    const CQuoteInfo* quote = view.QuoteRecord();
    if (quote == nullptr)
        return;
    const CSettings& settings = global.Settings;
    const int size = which == Taken::Bid ? quote->BidSize : which == Taken::Ask ? quote->AskSize : quote->LastSize;
    const double price =
        which == Taken::Bid ? quote->BidPrice : which == Taken::Ask ? quote->AskPrice : quote->LastPrice;
    if (!settings.LevelTwoDisableQty && bar.QtyBox.GetSafeHwnd() != nullptr)
        bar.QtyBox.SetWindowText(FormatQty(size, false, false));
    if (!settings.LevelTwoDisablePrices)
        bar.SetPriceText(global.FormatPriceEx(price, view.Precision));
    if (CComboBox* box = bar.PriceBox())
        box->SetFocus();
    // A last trade belongs to neither side of the book, so taking it leaves the side buttons as
    // they are.
    if (settings.LevelTwoDisableSides || which == Taken::Last)
        return;
    const bool bid = which == Taken::Bid;
    // With TakeJoin set, the bid highlights id 1 and the ask IDC_L2_BUY; with it clear the two
    // swap, since the comparison then holds for the ask.
    bar.HighlightSide(bid == settings.TakeJoin ? 1 : IDC_L2_BUY);
}

void COrderEntryDlgBar::TakeBid()
{
    if (CGlobal* global = Global())
        TakeQuote(*this, *global, Taken::Bid);
}

void COrderEntryDlgBar::TakeAsk()
{
    if (CGlobal* global = Global())
        TakeQuote(*this, *global, Taken::Ask);
}

void COrderEntryDlgBar::TakeLast()
{
    if (CGlobal* global = Global())
        TakeQuote(*this, *global, Taken::Last);
}

// The selection is dropped first, so the previous destination's choice does not linger when the
// new value matches no entry. The display quantity follows the same destination and is set along
// with it.
void COrderEntryDlgBar::SelectDefaultTif(const CString& dest)
{
    CGlobal* global = Global();
    if (global == nullptr || TifBox.GetSafeHwnd() == nullptr)
        return;
    TifBox.SetCurSel(-1);
    SelectPrefix(TifBox, global->GetDestInfoField4(dest, _T('E')));
    SetDefaultDisplayQty(dest);
}

void COrderEntryDlgBar::SelectCurrencyForDestination(const CString& dest)
{
    CGlobal* global = Global();
    if (global == nullptr || CurrencyBox.GetSafeHwnd() == nullptr)
        return;
    CurrencyBox.SetCurSel(-1);
    SelectPrefix(CurrencyBox, global->GetRecordCurrency(dest, _T('E'), nullptr));
}

// A destination with a record supplies its own display quantity; an unknown one shows the "Ordr
// qty" text.
void COrderEntryDlgBar::SetDefaultDisplayQty(const CString& dest)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    if (const CPropDestItemEx* record = global->FindPropDest(dest, _T('E')))
        ApplyDisplayQty(record->DisplayQty);
    else if (DisplayQtyBox.GetSafeHwnd() != nullptr)
        DisplayQtyBox.SetWindowText(_T("Ordr qty"));
}

// A negative quantity stands for "no fixed amount" and shows "Ordr qty"; 0 is a real value and
// shows "0", as 500 shows "500".
void COrderEntryDlgBar::ApplyDisplayQty(int qty)
{
    if (Frame == nullptr || !Frame->PrefillEnabled || DisplayQtyBox.GetSafeHwnd() == nullptr)
        return;
    CString text(_T("Ordr qty"));
    if (qty >= 0)
        text.Format(_T("%d"), qty);
    DisplayQtyBox.SetWindowText(text);
}

void COrderEntryDlgBar::SelectCommissionForAccount(CString account)
{
    CGlobal* global = Global();
    if (global == nullptr || Frame == nullptr || !Frame->PrefillEnabled || CommissionBox.GetSafeHwnd() == nullptr)
        return;
    if (account.IsEmpty())
        account = WindowText(AccountBox);
    const CAcctItem* record = account.IsEmpty() ? nullptr : global->Cache.FindAccount(account);
    const CString commission = record != nullptr ? qel::AnsiToWide(record->CommName) : CString();
    // SelectString searches from the top for an entry that begins with the name and returns a
    // negative value when there is none. A missing account, an empty name and an unlisted name
    // therefore all end at "(Default)".
    if (commission.IsEmpty() || CommissionBox.SelectString(-1, commission) < 0)
        CommissionBox.SelectString(-1, _T("(Default)"));
}

// Nothing is loaded unless the frame also holds a CDeskOrder under the order's record id, since
// account, time in force, price and destination come from that entry and the rest from the order
// itself.
void COrderEntryDlgBar::LoadDeskOrder()
{
    CGlobal* global = Global();
    if (global == nullptr || Frame == nullptr || !Frame->PrefillEnabled || Frame->DeskOrder == nullptr
        || Frame->View == nullptr)
        return;
    const auto& desk = *static_cast<const COrderUpdateItem*>(Frame->DeskOrder);
    CDeskOrder* info = nullptr;
    if (!Frame->DeskOrderInfo.Lookup(desk.RecordId, info) || info == nullptr)
        return;
    // Text1..Text4: account, time in force, price, destination.
    const CString symbol = qel::AnsiToWide(desk.Sym);
    Frame->SetOrderSymbolAccount(symbol, info->Account, false);
    Frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, symbol);
    if (AccountBox.GetSafeHwnd() != nullptr)
        AccountBox.SetWindowText(info->Account);
    SelectPrefix(TifBox, info->Tif);
    SetPriceText(info->Price);
    if (PrefBox.GetSafeHwnd() != nullptr)
        PrefBox.SetWindowText(qel::AnsiToWide(desk.ExecBroker));
    SetDeskOrderQty();
    CString dest = info->Destination;
    // The order's own destination wins, then the window's default unless that is "*", and last a
    // lookup by the current quote record.
    if (dest.IsEmpty() || dest == _T("<Use Global Default>"))
        dest = Frame->View->DefDest != _T("*") ? Frame->View->DefDest
                                               : global->GetListExchField3(Frame->View->QuoteRecord(), _T('E'));
    SelectPrefix(DestBox, dest);
    SetDefaultDisplayQty(dest);
    SelectPrefix(CommissionBox, qel::AnsiToWide(desk.CommName));
    SelectPrefix(StationBox, qel::AnsiToWide(desk.Station));
    SelectPrefix(CurrencyBox, qel::AnsiToWide(desk.Currency));
    // A side letter not listed here leaves the highlighted button unchanged.
    switch (desk.Side) {
    case 'B': HighlightSide(IDC_L2_BUY); break;
    case 'C': HighlightSide(IDC_L2_COVER); break;
    case 'E': HighlightSide(IDC_L2_EXEMPT); break;
    case 'S': HighlightSide(IDC_L2_SELL); break;
    case 'T': HighlightSide(IDC_L2_SHORT); break;
    default: break;
    }
}

// Keeps the quantity between 1 and the order's leaves when there are leaves. With LvsQty 300, a
// computed 200 stays, while 0 or 500 becomes 300.
void COrderEntryDlgBar::SetDeskOrderQty()
{
    if (Frame == nullptr || Frame->DeskOrder == nullptr || QtyBox.GetSafeHwnd() == nullptr)
        return;
    const auto& desk = *static_cast<const COrderUpdateItem*>(Frame->DeskOrder);
    int qty = DeskOrderQty();
    if (qty <= 0 || qty > desk.LvsQty)
        qty = desk.LvsQty;
    CString text;
    text.Format(_T("%d"), qty);
    QtyBox.SetWindowText(text);
}

// DeskDragQty 1 takes the leaves, and 2 the order quantity less its child orders, which can reach
// 0: 1000 ordered with 1000 in children gives 0, and SetDeskOrderQty then uses the leaves. Other
// settings apply the window's own quantity rules.
int COrderEntryDlgBar::DeskOrderQty() const
{
    CGlobal* global = Global();
    if (global == nullptr || Frame == nullptr || Frame->DeskOrder == nullptr || Frame->View == nullptr)
        return 0;
    const auto& desk = *static_cast<const COrderUpdateItem*>(Frame->DeskOrder);
    switch (global->Settings.DeskDragQty) {
    case 1: return desk.LvsQty;
    case 2: return desk.Qty - global->Cache.SumChildOrderQty(desk.RecordId, desk.Instrument);
    default: break;
    }
    const CString symbol = qel::AnsiToWide(desk.Sym);
    LevelOneQtyInputs inputs;
    inputs.Position = Frame->OrderPosition;
    inputs.LotSize = global->GetSymbolLotSize(symbol);
    inputs.LotSizeAlt = global->GetSymbolLotSizeAlt(symbol);
    inputs.PerSymbolQty = PerSymbolQty(*global, symbol);
    inputs.RoundUp = global->Settings.RoundUp;
    // B, C and M use the buying quantity rules; any other side letter uses the selling ones.
    const bool buying = desk.Side == 'B' || desk.Side == 'C' || desk.Side == 'M';
    return LevelOneDefaultQty(RulesOf(*Frame->View), inputs, LoadResString(buying ? 2709 : 2710), false).value_or(0);
}
