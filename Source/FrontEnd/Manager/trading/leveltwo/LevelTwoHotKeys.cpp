// The Level 2 window's hot keys: the command ids of the hot key table's
// two ranges, the send path (a row's order built against the window's bar,
// book and quote, repeated, fanned out over a smart swipe list), the load
// path into the order entry bar with its price steps, and the special
// actions with the cancels by side.
//
// A hot key works on its own copy of its row: the rules that force the
// repeat count, the currency or the trimmed symbol change the copy, never
// the program's table. A hot key that names another symbol waits for that
// symbol's level 1 reply with its row id in the pending record, so another
// hot key pressed meanwhile does not change which row runs.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);
bool IsBuyOrder(TCHAR side);
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/HotKeyWords.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr UINT IdsBest = 3543, IdsOrderQty = 3537;
constexpr unsigned RepeatRight = 0x2000000;     // Features
constexpr unsigned SmartSwipeRight = 0x1;       // Features2
constexpr unsigned CurrencyRight = 0x8000;      // Features2
constexpr unsigned FourDestinationsOnly = 0x10; // Features5
constexpr int AlgoFlag = 0x4000; // OrderFlags
constexpr int LevelTwoKind = 102;
const wchar_t InvalidHotKey[] = L"Invalid Hotkey";

// Rows are compared with this word by exact text, so a row means the best book row only when it
// holds the same text as the string table.
CString BestWord() { return LoadResString(IdsBest); }

// Reads what the control shows now, not a bound member. A null control or one without a window
// gives an empty text, so callers need no test of their own.
CString TextOf(const CWnd* control)
{
    CString text;
    if (control != nullptr && control->GetSafeHwnd() != nullptr)
        control->GetWindowText(text);
    return text;
}

// The order type text of a "Current" time in force that shows an order
// type; empty for a time in force.
CString OrderTypeOfTif(const CString& tif)
{
    // The whole text must match. "T-STP" comes back as itself, while "DAY" gives an empty text and
    // so stays a time in force.
    for (LPCTSTR type : {_T("STP"), _T("S-STP"), _T("T-STP"), _T("CLO")})
        if (tif == type)
            return type;
    return CString();
}

// A loaded text into one of the bar's boxes: its first entry that begins
// with the text; an empty text leaves the box without a selection rather
// than taking its first entry.
void SelectLoaded(CComboBox& box, const CString& text)
{
    if (box.GetSafeHwnd() == nullptr)
        return;
    if (text.IsEmpty())
        box.SetCurSel(-1);
    else
        COrderEntryDlgBar::SelectPrefix(box, text);
}

// The next (or previous) entry of a list box after its selection, wrapping.
void StepSelection(CComboBox& box, int direction)
{
    const int count = box.GetCount();
    if (count <= 0)
        return;
    // Without a selection GetCurSel gives -1, so a step forward starts at the first entry and a
    // step back at the last. With three entries, 2 plus 1 is 3 and wraps to 0, and 0 minus 1 is -1
    // and wraps to 2.
    const int current = box.GetCurSel();
    int next = current < 0 ? (direction > 0 ? 0 : count - 1) : current + direction;
    if (next >= count)
        next = 0;
    if (next < 0)
        next = count - 1;
    // SetCurSel sends the parent no selection change notice, so a handler waiting for one does not
    // run from here.
    box.SetCurSel(next);
}

} // namespace

// ------------------------------------------------------------ command ids

BOOL CLevelTwoView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(LOWORD(wParam));
    // Made before the hot key runs, because a message box pumps messages and the window can be
    // destroyed under it. After that no member of this view may be touched, which the test below
    // ensures.
    const CWindowWatch watch(this);
    if (CHotKeyTable* table = CHotKeyTable::Instance()) {
        // One table row answers to two ids. The primary id is the row id itself and loads the row
        // into the bar; the secondary id is the row id plus SecondaryOffset and sends the order,
        // so the offset comes off first.
        if (table->InPrimaryRange(id))
            OnLoadHotKey(id);
        else if (table->InSecondaryRange(id))
            OnSendHotKey(id - CHotKeyTable::SecondaryOffset);
    }
    if (!watch.Alive())
        return TRUE; // the window closed while a hot key's question was up
    // The base class gets the command even after a hot key has run.
    return CFormView::OnCommand(wParam, lParam);
}

// -------------------------------------------------------------- the send

void CLevelTwoView::OnSendHotKey(int id)
{
    CGlobal* global = CGlobal::Instance();
    // A send that still waits for its symbol's level 1 reply blocks further sends, special rows
    // sent this way included. SendHotKeyOrder clears the flag when the waiting row runs.
    if (PendingGroupHotKey.Set || global == nullptr || Frame == nullptr)
        return;
    // RunSendHotKey and OnSpecialHotKey take no argument and find their row through HotKeyId, so
    // it must be set before either is called.
    HotKeyId = static_cast<WORD>(id);
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(id) : nullptr;
    if (row == nullptr)
        return;
    if (row->Kind == CHotKeyRow::SpecialKind) {
        OnSpecialHotKey();
        return;
    }
    if (row->Kind != CHotKeyRow::OrderKind)
        return;
    // An algo row goes out only from a station that may view all accounts; others get the message
    // and nothing is sent.
    if (row->Algo && !global->StationCfg.CanViewAllAccounts()) {
        ShowAppMessageBox(this, _T("Trader not enabled for Algo hotkeys."), InvalidHotKey, MB_OK | MB_ICONWARNING);
        return;
    }
    CString symbol = row->Symbol;
    symbol.Trim();
    CWnd* box = Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL);
    // An empty symbol is the window's, as "Current" is.
    if (symbol.IsEmpty() || symbol == qel::hotkeys::CurrentWord() || symbol == TextOf(box)) {
        RunSendHotKey();
        return;
    }
    // The box is filled first because the later steps read the symbol from it and not from the
    // row.
    if (box != nullptr)
        box->SetWindowText(symbol);
    // The window holds the symbol already: no reply will come for it.
    if (QuoteRow != nullptr && symbol == QuoteRow->Symbol && QuoteRow->Quote != nullptr) {
        RunSendHotKey();
        return;
    }
    // Armed before the symbol changes, so a reply handled during ChangeSymbol would already find
    // the record with its symbol and row id.
    PendingGroupHotKey.Arm(symbol, id);
    ChangeSymbol(symbol, false, true);
}

// The row id comes from the pending record and replaces HotKeyId, which another hot key may have
// overwritten during the wait.
void CLevelTwoView::RunPendingHotKey(bool load, int rowId)
{
    HotKeyId = static_cast<WORD>(rowId);
    if (load)
        LoadHotKey();
    else
        RunSendHotKey();
}

// The two callbacks give the text of the destination box and the default destination of the box's
// symbol. They read the controls only if ChooseDestination calls them.
CString CLevelTwoView::GetHotKeyDestination(const CHotKeyRow& row)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return row.Dest;
    return qel::hotkeys::ChooseDestination(
        row.Dest, [this] { return TextOf(&Frame->OrderEntryBar.DestBox); },
        [this, global] {
            const CString text = TextOf(Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL));
            CString base, exchange;
            if (!global->SplitSymbolExchange(text, base, exchange))
                base = text;
            return DefaultDestForSymbol(base);
        });
}

// Sends one order, or one for each entry of a swipe list when the chosen destination names such a
// list. The row is looked up again by HotKeyId, since time may have passed since the key press; a
// row that is gone sends nothing.
void CLevelTwoView::RunSendHotKey()
{
    CGlobal* global = CGlobal::Instance();
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* found = table != nullptr ? table->GetRowById(HotKeyId) : nullptr;
    if (global == nullptr || Frame == nullptr || found == nullptr)
        return;
    // A copy, because SendHotKeyOrder and BuildHotKeyOrder write the repeat count and the currency
    // into the row they are given.
    CHotKeyRow row(*found);
    row.Symbol.Trim();
    const CString dest = GetHotKeyDestination(row);
    CStringList* list = nullptr;
    // The list is used only when there is a destination, the station has the right and the lookup
    // finds a list. Otherwise one order goes with an empty destination, which tells
    // BuildHotKeyOrder to take it from the row.
    if (dest.IsEmpty() || (global->StationCfg.Features2 & SmartSwipeRight) == 0
        || !global->Settings.SwipeLists.Lookup(dest, list) || list == nullptr) {
        SendHotKeyOrder(row, CString());
        return;
    }
    const std::vector<CString> entries = qel::hotkeys::ListDestinations(
        *list, (global->StationCfg.Features5 & FourDestinationsOnly) != 0 ? 4 : 999);
    // The id is kept instead of relying on the frame pointer: after a message box the frame may be
    // destroyed, and looking up an id does not touch it.
    const int token = Frame->GetFrameId();
    bool went = false;
    for (const CString& entry : entries) {
        // The call stands left of the || so that it runs for each entry. With the operands
        // swapped, the first success would skip all later destinations.
        went = SendHotKeyOrder(row, entry, false) || went;
        if (global->FindFrameById(token) == nullptr)
            return; // the window closed meanwhile
    }
    // Every destination got the order for the same symbol; the after-send
    // step comes once, after the last, and only when something went.
    if (went)
        AfterSend();
}

// Sends the row to one destination as often as its repeat count says. The result is true when at
// least one order went and no repeat broke off; a failed build, a refused question or a closed
// window ends the rest and gives false. With afterStep false the caller runs AfterSend itself.
bool CLevelTwoView::SendHotKeyOrder(CHotKeyRow& row, const CString& destination, bool afterStep)
{
    // From here on OnSendHotKey accepts the next hot key, whether or not this order goes through.
    PendingGroupHotKey.Set = false;
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return false;
    const CSettings& settings = global->Settings;
    // Forced before the question below, so a station without the right is not asked about repeats
    // and sends once.
    if ((global->StationCfg.Features & RepeatRight) == 0)
        row.Repeat = 1;
    if (row.Repeat > 1 && settings.HkRepeatBox) {
        CString question;
        question.Format(_T("Are you sure you want to send this order %d times?"), row.Repeat);
        if (AskAboutWindow(this, question, _T("Hot Key Repeat Confirmation"), MB_YESNO | MB_ICONQUESTION)
            != IDYES)
            return false;
    }
    const int token = Frame->GetFrameId();
    bool went = false;
    // Each repeat builds a new order, so symbol, position, side and prices are read again. A
    // repeat count of 3 with OrderConfirm on asks for up to three confirmations.
    for (int repeat = 0; repeat < row.Repeat; ++repeat) {
        COrderMsg order;
        if (!BuildHotKeyOrder(row, destination, order) || !ValidateHotKeyOrder(order))
            return false;
        ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
        if (settings.OrderConfirm && global->ShowOrderConfirmation(&order, Frame, CString(), 0, false) != IDYES)
            return false;
        // The margin display and the confirmation can let the window close, so the frame is
        // checked before its pointer is handed on.
        if (global->FindFrameById(token) == nullptr)
            return false;
        order.Tracking = "L2OE-Hotkey";
        // A result that is not empty counts as an order that went; an empty one does not stop the
        // remaining repeats.
        if (!global->Services.CheckOrderBeforeSend(&order, Frame, QuoteRecord(), true).IsEmpty())
            went = true;
        if (global->FindFrameById(token) == nullptr)
            return false; // the window closed meanwhile
        // With the selection and the step memory cleared, the next press of a loaded hot key loads
        // its row afresh instead of stepping a price.
        ClearSelectedRow();
        Book.ActiveHotKeyRow = 0;
    }
    if (went && afterStep)
        AfterSend();
    return went;
}

// Fills the order from the row, the bar, the book and the quote. The steps depend on each other:
// the destination gives the default account, the account gives the position, the position can give
// side and quantity, the side picks the book row and default prices, and the price is the basis of
// the buying power quantity. False means that no order may be sent.
bool CLevelTwoView::BuildHotKeyOrder(CHotKeyRow& row, const CString& destination, COrderMsg& order)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return false;
    const CSettings& settings = global->Settings;
    const CStationCfg& station = global->StationCfg;
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    const CString current = qel::hotkeys::CurrentWord(), byDefault = qel::hotkeys::DefaultWord(), best = BestWord();
    const CString boxText = TextOf(Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL));
    CString base, exchange;
    // When the text does not split into symbol and exchange, the whole text is the symbol.
    if (!global->SplitSymbolExchange(boxText, base, exchange))
        base = boxText;
    const CQuoteInfo* quote = QuoteRecord();

    order.AddReason(MsgReasons::Create);
    order.Sym = qel::WideToAnsi(base);
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
    order.Source = 'C';

    // Destination and account.
    CString dest = destination;
    // A destination from a swipe list goes before the row's own. For "[Best]" it stays empty here,
    // as the book row that gives it can be chosen only once the side is known.
    if (dest.IsEmpty()) {
        if (row.Dest == current)
            dest = TextOf(&bar.DestBox);
        else if (row.Dest == byDefault)
            dest = DefaultDestForSymbol(base);
        else if (row.Dest != best)
            dest = row.Dest;
    }
    CString account;
    if (row.Account == current) {
        account = TextOf(&bar.AccountBox);
    } else if (row.Account == byDefault) {
        // A default account depends on the destination, which "[Best]" settles only further down,
        // so the two cannot be combined.
        if (row.Dest == best) {
            ShowAppMessageBox(this, _T("Account cannot be 'Default' when using destination '[Best]'."),
                              _T("Invalid Hotkey Account"), MB_OK | MB_ICONWARNING);
            return false;
        }
        account = GetDefaultAccount(base, dest);
    } else {
        account = row.Account;
    }
    account.Trim();
    order.Acct = qel::WideToAnsi(account);
    // Must come before OrderPosition is read, because the position belongs to the symbol and
    // account set here. The false asks for no refill of the bar.
    Frame->SetOrderSymbolAccount(base, account, false);
    const int position = Frame->OrderPosition;

    // Side and quantity.
    const int code = row.Action;
    // These codes name a side directly. A close code takes it from the position, and code 65 from
    // the latched side button, which counts only while ButtonHilite is 3.
    if ((code >= 1 && code <= 6) || code == 57) {
        order.Side = SideToChar(code);
    } else if (IsHotkeyCloseSide(code)) {
        order.Side = qel::hotkeys::CloseSide(position);
    } else if (code == 65 && ButtonHilite == 3) {
        order.Side = bar.BuyHilite     ? 'B'
                     : bar.SellHilite  ? 'S'
                     : bar.ShortHilite ? 'T'
                     : bar.BcHilite    ? 'C'
                     : bar.ExHilite    ? 'E'
                                       : 0;
    }
    // Zero or more is a quantity worked out from the position and wins, even when it is 0. On a
    // negative result the row decides: 300 is taken as 300, -2 asks for the default quantity of
    // the side and symbol, and -3 reads the quantity box.
    const int shares = GetHotkeyPositionQty(code, row.Qty, position, settings.RoundUp);
    if (shares >= 0)
        order.Qty = shares;
    else if (row.Qty >= 0)
        order.Qty = row.Qty;
    else if (row.Qty == -2)
        order.Qty = GetDefaultQty(QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)), base);
    else if (row.Qty == -3)
        order.Qty = qel::hotkeys::QtyOf(TextOf(&bar.QtyBox));
    const bool buying = IsBuyOrder(order.Side);

    // "[Best]": the next book row of the side the order trades against.
    CString bestPrice, bestPref;
    // This needs the side, and dest is handed in to be filled, so order.Dest is set only after it.
    if (row.PriceBase == best || row.Dest == best)
        NextBookRowForHotKey(buying, base, row, bestPrice, dest, bestPref);
    order.Dest = qel::WideToAnsi(dest);

    // An algo row keeps its strategy name in Pref, so that text must not become the executing
    // broker; it goes into Strategy near the end.
    if (!row.Algo) {
        const CString pref = row.Pref == current ? TextOf(&bar.PrefBox) : row.Dest == best ? bestPref : row.Pref;
        order.ExecBroker = qel::WideToAnsi(pref);
    }
    qel::hotkeys::TakeAccountCommission(global->Cache, account, order);

    // Time in force; a "Current" box that shows an order type gives DAY and
    // that type.
    CString typeText;
    CString tif = row.Tif;
    if (row.Tif == current) {
        tif = TextOf(&bar.TifBox);
        // A box showing "S-STP" gives the order type S-STP with DAY, while "GTC" gives no order
        // type and stays the time in force.
        typeText = OrderTypeOfTif(tif);
        if (!typeText.IsEmpty())
            tif = _T("DAY");
    } else if (row.Tif == byDefault) {
        // The default time in force belongs to the destination, so dest must be final by now.
        tif = global->GetDestInfoField4(dest, _T('E'));
    }
    order.Tif = TifStringToCode(qel::WideToAnsi(tif).GetString());

    // Without the currency right the row's own choice is replaced by the default. Only the working
    // copy changes.
    if ((station.Features2 & CurrencyRight) == 0)
        row.Currency = byDefault;
    const CString currency = row.Currency == current    ? TextOf(&bar.CurrencyBox)
                             : row.Currency == byDefault ? global->GetRecordCurrency(dest, _T('E'), nullptr)
                                                         : row.Currency;
    order.Currency = qel::WideToAnsi(currency);

    // The limit price text, its increment and the type code.
    CString price = row.PriceBase;
    // Price base, increment and type start from the row and are replaced together where a keyword
    // brings its own. For a best price only the base changes, so the row's offset still counts.
    double increment = row.PriceOffset;
    int type = row.PriceType;
    if (row.PriceBase == current) {
        ParsePriceStr(bar.PriceText(), price, increment);
    } else if (row.PriceBase.Find(_T("(Current)")) >= 0) {
        ResolveCurrentHotKeyPrice(bar.PriceText(), row.PriceOffset, price, increment);
    } else if (row.PriceBase == best) {
        price = bestPrice;
    } else if (row.PriceBase == byDefault) {
        // With PriceDef off the default is an empty price text. With it on, base, increment and
        // type come from one set, chosen by side and by whether the symbol has opened.
        if (!PriceDef) {
            price.Empty();
        } else if (SymbolHasOpened()) {
            price = buying ? BuyPrice : SellPrice;
            increment = buying ? BuyPriceValue : SellPriceValue;
            type = buying ? BuyStp : SellStp;
        } else {
            price = buying ? settings.BuyPricePre : settings.SellPricePre;
            increment = buying ? settings.BuyIncPre : settings.SellIncPre;
            type = buying ? settings.BuyStpPre : settings.SellStpPre;
        }
    }
    // A type from the price overrides one found in the time in force box; an empty text leaves
    // that one in place.
    if (const CString own = GetHotKeyOrderTypeText(type); !own.IsEmpty())
        typeText = own;
    AppendHotKeyPeg(order, type);

    CString stopText = row.StopBase;
    double stopOffset = row.StopOffset;
    // The bar has no stop box of its own here: the preference box doubles as one, and LoadHotKey
    // writes a stop price into the same box.
    if (row.StopBase == current)
        ParsePriceStr(TextOf(&bar.PrefBox), stopText, stopOffset);
    const double stopLimit = ResolveBidAskKeyword(stopText, stopOffset, quote, account);
    if (global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(order, PriceAndIncToStr(price, increment), typeText, stopLimit, quote);

    // Display quantity.
    if (row.DisplayQty == -1) {
        order.Display = order.Qty;
    } else if (row.DisplayQty == -3) {
        // The display box counts only while the third row is on. The order quantity word in it
        // means the full quantity, and other text is read as a number.
        if (Frame->ThirdRow) {
            const CString shown = TextOf(&bar.DisplayQtyBox);
            order.Display = shown == LoadResString(IdsOrderQty) ? order.Qty : qel::hotkeys::QtyOf(shown);
        }
    } else if (row.DisplayQty >= 0) {
        order.Display = row.DisplayQty;
    }

    ApplyAutoTrailingStop(*global, order, false);

    // Buying power: the order's own price, else the quote of the side the
    // order takes (the ask to buy, the bid to sell); no price, no quantity.
    if (const int percent = GetHotkeyQtyPercent(row.Qty); percent > 0) {
        double at = order.LmtPrice > 0 ? order.LmtPrice : order.StpPrice > 0 ? order.StpPrice : 0;
        if (!(at > 0))
            at = buying ? GetBestAskPrice() : GetBestBidPrice();
        // Written as a negation so that a price that is not a number is refused too, since each
        // comparison with one is false. Infinity passes the first test and needs the second.
        if (!(at > 0) || !std::isfinite(at)) {
            ShowAppMessageBox(this, _T("There is no price to compute the buying power quantity from."),
                              InvalidHotKey, MB_OK | MB_ICONWARNING);
            return false;
        }
        order.Qty = global->CalcQtyFromPercent(percent, at, account, base, currency,
                                               static_cast<TCHAR>(order.Side), _T('E'));
    }
    if (row.Algo) {
        order.OrderFlags |= AlgoFlag;
        order.Strategy = qel::WideToAnsi(row.Pref);
        global->FillAlgoOrderParams(&order);
    }
    // ApplyDeskOrder works on the finished order and has the last word on whether it may go.
    return ApplyDeskOrder(order);
}

// -------------------------------------------------------------- the load

void CLevelTwoView::OnLoadHotKey(int id)
{
    // Follows the same symbol steps as OnSendHotKey but ends in LoadHotKey. It does not look at a
    // pending send, and it refuses algo rows because this bar cannot hold them.
    CGlobal* global = CGlobal::Instance();
    HotKeyId = static_cast<WORD>(id);
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(id) : nullptr;
    if (row == nullptr || global == nullptr || Frame == nullptr)
        return;
    if (row->Kind == CHotKeyRow::SpecialKind) {
        OnSpecialHotKey();
        return;
    }
    if (row->Kind != CHotKeyRow::OrderKind)
        return;
    if (row->Algo) {
        ShowAppMessageBox(this, _T("Algo hotkeys can only be loaded in Algo Order Entry."), InvalidHotKey,
                          MB_OK | MB_ICONWARNING);
        return;
    }
    CString symbol = row->Symbol;
    symbol.Trim();
    CWnd* box = Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL);
    if (symbol.IsEmpty() || symbol == qel::hotkeys::CurrentWord() || symbol == TextOf(box)) {
        LoadHotKey();
        return;
    }
    if (box != nullptr)
        box->SetWindowText(symbol);
    if (QuoteRow != nullptr && symbol == QuoteRow->Symbol && QuoteRow->Quote != nullptr) {
        LoadHotKey();
        return;
    }
    // Loads wait in their own record, separate from the sends, so the reply can tell which of the
    // two paths to run.
    PendingButtonHotKey.Arm(symbol, id);
    ChangeSymbol(symbol, false, true);
}

// Puts the row into the bar's fields and sends nothing. A part the row marks "Current" keeps what
// the bar shows. Like the send, it settles destination, account and position before side, and
// price before the buying power quantity.
void CLevelTwoView::LoadHotKey()
{
    PendingButtonHotKey.Set = false;
    CGlobal* global = CGlobal::Instance();
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* found = table != nullptr ? table->GetRowById(HotKeyId) : nullptr;
    if (found == nullptr || global == nullptr || Frame == nullptr)
        return;
    CHotKeyRow row(*found);
    const CSettings& settings = global->Settings;
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    CComboBox* priceBox = bar.PriceBox();
    const CString current = qel::hotkeys::CurrentWord(), byDefault = qel::hotkeys::DefaultWord(), best = BestWord();
    const CQuoteInfo* quote = QuoteRecord();

    // The same hot key again steps the loaded price.
    if (Book.ActiveHotKeyRow != 0 && Book.ActiveHotKeyRow == row.Id) {
        if (ButtonHilite != 3)
            return;
        CString base;
        double increment = 0;
        ParsePriceStr(bar.PriceText(), base, increment);
        // Buy and cover go up and the other sides down. With a PriceInc of 0.01, an increment of
        // 0.02 becomes 0.03 for a buy and 0.01 for a sell.
        increment += (bar.BuyHilite || bar.BcHilite) ? row.PriceInc : -row.PriceInc;
        CString text = PriceAndIncToStr(base, increment);
        // With PriceAsNum a keyword price is replaced by its present value, so the next press
        // steps from that number and no longer follows the quote.
        if (PriceAsNum && ParsePriceType(text))
            text = DoubleToString(ResolveBidAskKeyword(base, increment, quote, TextOf(&bar.AccountBox)), false);
        bar.SetPriceText(text);
        if (priceBox != nullptr)
            priceBox->SetFocus();
        return;
    }
    // A row without a price step is not remembered, so pressing it again loads it in full.
    Book.ActiveHotKeyRow = row.PriceInc != 0 ? row.Id : 0;

    const CString symbol = TextOf(Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL));
    // Dialog data exchange cannot read an empty text into an integer field, so the box gets a 0
    // before UpdateData.
    if (TextOf(&bar.QtyBox).IsEmpty() && bar.QtyBox.GetSafeHwnd() != nullptr)
        bar.QtyBox.SetWindowText(_T("0"));
    // Copies the controls into the bar's members. Later steps use DestText and AcctText even when
    // the row leaves them "Current", so they must match the boxes first.
    if (bar.GetSafeHwnd() != nullptr)
        bar.UpdateData(TRUE);

    if (row.Dest != current) {
        // For "[Best]" the destination is left as it is until the book row has been chosen below.
        if (row.Dest == byDefault)
            bar.DestText = DefaultDestForSymbol(symbol);
        else if (row.Dest != best)
            bar.DestText = row.Dest;
        SelectLoaded(bar.DestBox, bar.DestText);
    }
    if (row.Account != current) {
        if (row.Account == byDefault) {
            if (row.Dest == best) {
                ShowAppMessageBox(this, _T("Account cannot be 'Default' when using destination '[Best]'."),
                                  _T("Invalid Hotkey Account"), MB_OK | MB_ICONWARNING);
                return;
            }
            bar.AcctText = GetDefaultAccount(symbol, bar.DestText);
        } else {
            bar.AcctText = row.Account;
        }
        if (bar.AccountBox.GetSafeHwnd() != nullptr)
            bar.AccountBox.SetWindowText(bar.AcctText);
    }
    bar.SelectCommissionForAccount(bar.AcctText);
    // Sets the symbol and account that OrderPosition belongs to, so the position is read only
    // after it.
    Frame->SetOrderSymbolAccount(symbol, bar.AcctText, false);
    const int position = Frame->OrderPosition;

    // Side and the button it latches.
    const int code = row.Action;
    char side = 0;
    // A button of -1 stands for no side button and is what HighlightSide gets when the row settles
    // no side.
    int button = -1;
    auto byLetter = [](char letter) {
        switch (letter) {
        case 'B': return static_cast<int>(IDC_L2_BUY);
        case 'S': return static_cast<int>(IDC_L2_SELL);
        case 'T': return static_cast<int>(IDC_L2_SHORT);
        case 'C': return static_cast<int>(IDC_L2_COVER);
        case 'E': return static_cast<int>(IDC_L2_EXEMPT);
        default: return -1;
        }
    };
    if (IsHotkeyCloseSide(code)) {
        side = qel::hotkeys::CloseSide(position);
        button = byLetter(side);
    } else if (code == 65) {
        if (ButtonHilite == 3) {
            side = bar.BuyHilite     ? 'B'
                   : bar.SellHilite  ? 'S'
                   : bar.ShortHilite ? 'T'
                   : bar.BcHilite    ? 'C'
                   : bar.ExHilite    ? 'E'
                                     : 0;
            button = byLetter(side);
        }
    } else {
        side = SideToChar(code);
        // Other codes that reach this branch, 4 and 5 among them, still get their letter from
        // SideToChar but latch no button.
        if (code == 1 || code == 2 || code == 3 || code == 6 || code == 57)
            button = byLetter(side);
    }
    bar.HighlightSide(button);
    const bool buying = IsBuyOrder(side);
    const CString sideText = QelGuiOrderSideCodeToString(static_cast<TCHAR>(side));

    CString bestPrice, bestPref;
    if (row.PriceBase == best || row.Dest == best) {
        // A copy, so that a row taking only its price from the book leaves the bar's destination
        // alone.
        CString dest = bar.DestText;
        NextBookRowForHotKey(buying, symbol, row, bestPrice, dest, bestPref);
        if (row.Dest == best) {
            bar.DestText = dest;
            SelectLoaded(bar.DestBox, bar.DestText);
        }
    } else {
        // A row that takes nothing from the book drops the selected book row, so the bar does not
        // seem to belong to it.
        ClearSelectedRow();
    }

    // The quantity follows the same order as in BuildHotKeyOrder, but -3 leaves the box untouched
    // because it already shows the quantity to use.
    if (row.Qty != -3) {
        const int shares = GetHotkeyPositionQty(code, row.Qty, position, settings.RoundUp);
        if (shares >= 0)
            bar.QtyValue = shares;
        else if (row.Qty >= 0)
            bar.QtyValue = row.Qty;
        else if (row.Qty == -2)
            bar.QtyValue = GetDefaultQty(sideText, symbol);
        CString text;
        text.Format(_T("%d"), bar.QtyValue);
        if (bar.QtyBox.GetSafeHwnd() != nullptr)
            bar.QtyBox.SetWindowText(text);
    }

    if (row.Tif != current) {
        // The box shows an order type in place of the time in force: a row of type 3 with DAY
        // shows "STP". BuildHotKeyOrder reads such a text back as the type together with DAY.
        switch (row.PriceType) {
        case 1:
        case 3: bar.TifText = _T("STP"); break;
        case 2:
        case 4: bar.TifText = _T("S-STP"); break;
        case 5: bar.TifText = _T("T-STP"); break;
        case 10: bar.TifText = _T("CLO"); break;
        default: bar.TifText = row.Tif == byDefault ? global->GetDestInfoField4(bar.DestText, _T('E')) : row.Tif;
        }
    }

    if ((global->StationCfg.Features2 & CurrencyRight) == 0)
        row.Currency = byDefault;
    if (row.Currency != current) {
        bar.CurrencyText =
            row.Currency == byDefault ? global->GetRecordCurrency(bar.DestText, _T('E'), nullptr) : row.Currency;
        // Cleared first, so the former currency does not stay selected when no entry begins with
        // the new text.
        if (bar.CurrencyBox.GetSafeHwnd() != nullptr)
            bar.CurrencyBox.SetCurSel(-1);
        SelectLoaded(bar.CurrencyBox, bar.CurrencyText);
    }

    // A price text's value against this book, the increment of a
    // "(keyword) + n" text included.
    auto valueOf = [&](const CString& text, const CString& account) {
        return global->ResolveBookPriceKeyword(text, quote, this, account);
    };
    // Turns a price keyword into its present value when PriceAsNum is on. An empty text, or one in
    // which ParsePriceType finds no type, comes back unchanged.
    auto asNumber = [&](const CString& text) {
        if (!PriceAsNum || text.IsEmpty() || !ParsePriceType(text))
            return text;
        return DoubleToString(valueOf(text, bar.AcctText), false);
    };
    if (row.Pref != current) {
        CString text = row.Dest == best ? bestPref : row.Pref;
        // For the types 3, 4 and 5 the preference box carries the stop price instead of a
        // preference, unless the stop is "Current".
        if ((row.PriceType == 3 || row.PriceType == 4 || row.PriceType == 5) && row.StopBase != current)
            text = asNumber(PriceAndIncToStr(row.StopBase, row.StopOffset));
        bar.PrefText = text;
        if (bar.PrefBox.GetSafeHwnd() != nullptr)
            bar.PrefBox.SetWindowText(text);
    }

    if (row.PriceBase != current) {
        CString text;
        if (row.PriceBase == byDefault) {
            // With PriceDef off the text stays empty, and the price field is emptied below.
            if (PriceDef) {
                const bool opened = SymbolHasOpened();
                const CString base = opened ? (buying ? BuyPrice : SellPrice)
                                            : (buying ? settings.BuyPricePre : settings.SellPricePre);
                const double increment = opened ? (buying ? BuyPriceValue : SellPriceValue)
                                                : (buying ? settings.BuyIncPre : settings.SellIncPre);
                const int type = opened ? (buying ? BuyStp : SellStp) : (buying ? settings.BuyStpPre : settings.SellStpPre);
                text = PriceAndIncToStr(base, increment);
                // The default price can bring its own stop type, which replaces the time in force
                // text chosen earlier.
                if (type == 1)
                    bar.TifText = _T("STP");
                else if (type == 2)
                    bar.TifText = _T("S-STP");
            }
        } else if (row.PriceBase == best) {
            text = bestPrice;
        } else if (row.PriceBase.Find(_T("(Current)")) >= 0) {
            // An empty price field stays empty when loading.
            text = bar.PriceText();
            if (!text.IsEmpty()) {
                CString base;
                double increment = 0;
                ResolveCurrentHotKeyPrice(text, row.PriceOffset, base, increment);
                text = PriceAndIncToStr(base, increment);
            }
        } else {
            text = PriceAndIncToStr(row.PriceBase, row.PriceOffset);
        }
        bar.SetPriceText(asNumber(text));
    }

    // Selected only now, because the default price step above may have changed TifText.
    if (row.Tif != current)
        SelectLoaded(bar.TifBox, bar.TifText);

    // -2 asks for the destination's default, -1 shows the order quantity word, and zero or more is
    // shown as the number. Another value, such as -3, leaves the box as it is.
    if (row.DisplayQty == -2) {
        bar.SetDefaultDisplayQty(bar.DestText);
    } else if (row.DisplayQty == -1 || row.DisplayQty >= 0) {
        CString text = LoadResString(IdsOrderQty);
        if (row.DisplayQty >= 0)
            text.Format(_T("%d"), row.DisplayQty);
        if (bar.DisplayQtyBox.GetSafeHwnd() != nullptr)
            bar.DisplayQtyBox.SetWindowText(text);
    }

    // Last of the fields, since it is computed from the price, account, currency and side loaded
    // above; it overwrites the quantity set earlier.
    if (const int percent = GetHotkeyQtyPercent(row.Qty); percent > 0) {
        const CString account = TextOf(&bar.AccountBox);
        const double at = valueOf(bar.PriceText(), account);
        bar.QtyValue = global->CalcQtyFromPercent(percent, at, account, symbol, TextOf(&bar.CurrencyBox),
                                                  static_cast<TCHAR>(side), _T('E'));
        CString text;
        text.Format(_T("%d"), bar.QtyValue);
        if (bar.QtyBox.GetSafeHwnd() != nullptr)
            bar.QtyBox.SetWindowText(text);
    }
    // The focus goes to the price, the field that a repeated press steps.
    if (priceBox != nullptr)
        priceBox->SetFocus();
}

// ---------------------------------------------------------- special actions

void CLevelTwoView::OnSpecialHotKey()
{
    CGlobal* global = CGlobal::Instance();
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(HotKeyId) : nullptr;
    if (row == nullptr || global == nullptr || Frame == nullptr)
        return;
    const int code = row->Action;
    const CQuoteInfo* record = QuoteRecord();
    const char instrument = record != nullptr ? record->Instrument : 0;
    // The cancels come first, and true means that the code was one of them and is done. Without a
    // quote record the instrument is 0.
    if (RunCancelHotKey(*global, *this, code, Frame->BaseSymbol, instrument))
        return;
    COrderEntryDlgBar& bar = Frame->OrderEntryBar;
    switch (code) {
    case 9:
        // In manager mode the level 2 window's "Cxl Last" cancels nothing.
        if (!global->ManagerMode)
            global->Cache.CancelFirstLastOrder(Frame->BaseSymbol, 'E', global->Settings.CxlSeqLifo);
        break;
    case 17:
        if (bar.QtyBox.GetSafeHwnd() != nullptr)
            bar.QtyBox.SetFocus();
        break;
    case 27:
        // Needs a link group or a link target to receive the symbol. Without a quote row an empty
        // symbol is sent.
        if (Frame->LinkGroup > 0 || global->LinkTarget != nullptr)
            global->Services.BroadcastLinkSymbol(QuoteRow != nullptr ? QuoteRow->Symbol : CString(), CString(),
                                                 Frame->LinkGroup, nullptr, Frame);
        break;
    case 30:
        if (Frame->FocusWindow && Frame->SymbolSource > 0)
            global->Services.SendActivateCode(Frame->SymbolSource);
        break;
    case 31: ToggleQuickOeMode(); break;
    // Sent as a command to the frame, so the hot key runs the same handler as the clear button.
    case 32: Frame->SendMessage(WM_COMMAND, IDC_L2_CLEAR); break;
    case 33:
        if (Frame->LinkGroup > 0)
            global->Services.SendGeneralCode50(Frame->LinkGroup, nullptr, Frame);
        break;
    case 34: Frame->OpenOrdersBar.QuickChangeTopOrder(); break;
    case 42: global->Services.FocusNextWindow(nullptr, Frame, LevelTwoKind, false); break;
    case 46:
        // Also forgets the loaded row, so its next press loads it again instead of stepping the
        // price.
        ClearSelectedRow();
        Book.ActiveHotKeyRow = 0;
        break;
    case 48:
    // Code 48 steps the quantity up and 49 down, with the position and QtyToOpen passed along. The
    // price codes 50 and 51 below are paired in the same way.
    case 49:
        if (bar.QtyBox.GetSafeHwnd() != nullptr)
            bar.QtyBox.IncrementQty(code == 48 ? 1 : -1, Frame->OrderPosition, QtyToOpen);
        break;
    case 50:
    case 51:
        if (bar.PriceControl.m_combo.m_edit.GetSafeHwnd() != nullptr)
            bar.PriceControl.m_combo.m_edit.IncrementPrice(code == 50 ? 1 : -1, true, false, false);
        break;
    case 52:
    case 53:
        if (bar.DestBox.GetSafeHwnd() == nullptr)
            break;
        // With a destination map list the step follows that list from the text now shown, and the
        // result is then selected in the box. Without one it walks the box's own entries and wraps
        // at either end.
        if (!global->Settings.DestMapList.IsEmpty()) {
            const CString now = TextOf(&bar.DestBox);
            const CString next = code == 52 ? global->GetNextListEntry(now) : global->GetPrevListEntry(now);
            COrderEntryDlgBar::SelectPrefix(bar.DestBox, next);
        } else {
            StepSelection(bar.DestBox, code == 52 ? 1 : -1);
        }
        break;
    case 62:
        // Only the flag changes here. DataChanged and ResizePending let the refresh timer rebuild
        // and redraw the grids.
        Aggregate = !Aggregate;
        Frame->DataChanged = true;
        ResizePending = true;
        break;
    case 18:
        ShowOrderAttributes();
        break;
    default: global->ExecuteFrameCommand(code, Frame); break;
    }
}

// These wrappers differ only in the code they pass, and the codes are those a special hot key row
// carries in Action.
void CLevelTwoView::CancelAll() { OnCancelCode(22); }
void CLevelTwoView::CancelAllBuy() { OnCancelCode(23); }
void CLevelTwoView::CancelAllSell() { OnCancelCode(24); }
void CLevelTwoView::CancelAllShort() { OnCancelCode(25); }
void CLevelTwoView::CancelAllSellShort() { OnCancelCode(26); }
void CLevelTwoView::CancelAllBest() { OnCancelCode(54); }
void CLevelTwoView::CancelBestBuys() { OnCancelCode(55); }
void CLevelTwoView::CancelBestSells() { OnCancelCode(56); }

// The same cancel path as a special hot key, but without a row, so HotKeyId and the hot key table
// play no part. The cancel is given the window's BaseSymbol, not the text in the symbol box, which
// may hold a symbol not loaded yet.
void CLevelTwoView::OnCancelCode(int code)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    const CQuoteInfo* record = QuoteRecord();
    RunCancelHotKey(*global, *this, code, Frame->BaseSymbol, record != nullptr ? record->Instrument : 0);
}
