// The mini order entry window's hot keys: the command ids the hot key
// table's accelerators give, the send of a row's orders (repeats, smart
// swipe lists, quantities by position), the load of a row into the form and
// the special actions.
//
// A send works on a copy of the row: the rules that force the repeat count
// or the currency change the copy, never the program's table.
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/cache/SymInfo.h"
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
#include "FrontEnd/Manager/trading/orders/HotKeyWords.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>

using qel::hotkeys::CurrentWord;
using qel::hotkeys::DefaultWord;
using qel::hotkeys::QtyOf;

namespace {

// The masks belong to different words of the station's settings and some share a value: 0x8000 is
// AlgoRight in Features but CurrencyRight in Features2. Each one has to be tested against the word
// named beside it.
constexpr unsigned RepeatRight = 0x2000000;       // Features
constexpr unsigned AlgoRight = 0x8000;            // Features
constexpr unsigned SmartSwipeRight = 0x1;         // Features2
constexpr unsigned CurrencyRight = 0x8000;        // Features2
constexpr unsigned FourDestinationsOnly = 0x10;   // Features5
constexpr unsigned AlgoRight5 = 0x2;              // Features5
constexpr int AlgoFlag = 0x4000;
const CString InvalidHotKey = _T("Invalid Hotkey");

// A control that has no window yet reads as an empty text, so callers need no test of their own.
CString TextOf(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}



} // namespace

// ------------------------------------------------------------ command ids

BOOL CMiniOeView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(LOWORD(wParam));
    CHotKeyTable* table = CHotKeyTable::Instance();
    // A hot key's question may be up while the trader closes the window.
    const CWindowWatch watch(this);
    // A secondary id is the row's id plus SecondaryOffset. Taking the offset off gives
    // OnSendHotKey the plain id that GetRowById looks up.
    if (id == 18)
        OnOrderAttributes();
    else if (table != nullptr && table->InPrimaryRange(id))
        OnLoadHotKey(id);
    else if (table != nullptr && table->InSecondaryRange(id))
        OnSendHotKey(id - CHotKeyTable::SecondaryOffset);
    if (!watch.Alive())
        return TRUE; // the window closed meanwhile
    // Ids handled above go on to the base class as well, which routes menu commands and control
    // notifications to the message map. The call uses the view itself, so the watch has to be
    // tested before it.
    return CFormView::OnCommand(wParam, lParam);
}

// -------------------------------------------------------------- the send

void CMiniOeView::OnSendHotKey(int id)
{
    CGlobal* global = Global();
    // A press that comes while an earlier one still waits for its symbol is dropped. Letting it
    // through would overwrite m_nHotKeyId, and the waiting send would then send the wrong row.
    if (m_bPendingHotKeySend || global == nullptr)
        return;
    // The id is kept in the view because the orders may go out after this call has returned;
    // SendHotKeyOrders finds the row again by it.
    m_nHotKeyId = static_cast<short>(id);
    CHotKeyTable* table = CHotKeyTable::Instance();
    CHotKeyRow* row = table != nullptr ? table->GetRowById(id) : nullptr;
    if (row == nullptr)
        return;
    if (row->Kind == CHotKeyRow::SpecialKind) {
        RunSpecialHotKey();
        return;
    }
    if (row->Kind != CHotKeyRow::OrderKind)
        return;
    // Either bit is enough to allow algo rows, and the two sit in different words.
    const bool algoRight = (global->StationCfg.Features & AlgoRight) != 0
                           || (global->StationCfg.Features5 & AlgoRight5) != 0;
    if (row->Algo && !algoRight) {
        ShowAppMessageBox(m_pFrame, _T("Trader not enabled for Algo hotkeys."), InvalidHotKey, MB_OK | MB_ICONWARNING);
        return;
    }
    row->Symbol.Trim();
    // A row with the current-symbol word, or with the symbol already in the form, is sent at once.
    // Otherwise the form takes the row's symbol first: an empty one is loaded and sent in this
    // call, while any other is handed to WaitForSymbol with the pending flag and this call ends
    // without sending.
    if (row->Symbol != CurrentWord() && row->Symbol != TextOf(m_edSymbol)) {
        m_edSymbol.SetWindowText(row->Symbol);
        if (row->Symbol.IsEmpty()) {
            LoadSymbol(row->Symbol, false, true);
            SendHotKeyOrders();
        } else {
            WaitForSymbol(m_bPendingHotKeySend, row->Symbol);
        }
        return;
    }
    SendHotKeyOrders();
}

// The destination by which SendHotKeyOrders looks for a swipe list. FillHotKeyOrder works out the
// order's destination separately when it gets no override, so a change to the meaning of the
// current or default word has to be made in both.
CString CMiniOeView::GetHotKeyDest(const CHotKeyRow& row)
{
    return qel::hotkeys::ChooseDestination(row.Dest, [this] { return TextOf(m_edDest); }, [this] {
        CString base, exchange;
        if (CGlobal* global = Global())
            global->SplitSymbolExchange(TextOf(m_edSymbol), base, exchange);
        return GetDefaultDest(base);
    });
}

// Turns one press into orders: one SendHotKeyOrder call for each destination of a swipe list, or a
// single call when the row's destination has no list.
void CMiniOeView::SendHotKeyOrders()
{
    CGlobal* global = Global();
    CHotKeyTable* table = CHotKeyTable::Instance();
    // The row is looked up afresh, not carried over from OnSendHotKey, so a row that left the
    // table while the symbol was loading simply ends the send.
    const CHotKeyRow* found = table != nullptr ? table->GetRowById(m_nHotKeyId) : nullptr;
    if (found == nullptr || global == nullptr)
        return;
    // The send's own copy of the row: the table keeps its values.
    CHotKeyRow row(*found);
    const CString dest = GetHotKeyDest(row);
    CStringList* list = nullptr;
    // The chosen destination is the key of the list. Once a list is found the single send at the
    // end is not reached, even if the list holds only empty entries.
    if (!dest.IsEmpty() && (global->StationCfg.Features2 & SmartSwipeRight) != 0
        && global->Settings.SwipeLists.Lookup(dest, list) && list != nullptr) {
        const int limit = (global->StationCfg.Features5 & FourDestinationsOnly) != 0 ? 4 : 999;
        // Empty entries count towards the limit but send nothing.
        CStringList dests;
        int counted = 0;
        // With a limit of 4, the list A, empty, B, C, D gives A, B and C: the empty entry uses up
        // the second place and D is never read.
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr && counted < limit; ++counted) {
            const CString entry = list->GetNext(pos);
            if (!entry.IsEmpty())
                dests.AddTail(entry);
        }
        // One press, one form: the after-send step runs once, after the last
        // destination, so that every destination's order reads the same
        // form.
        const int token = m_pFrame != nullptr ? m_pFrame->GetFrameId() : 0;
        int left = static_cast<int>(dests.GetCount());
        for (POSITION pos = dests.GetHeadPosition(); pos != nullptr;) {
            // True for every destination but the last. With three of them, left goes 2, 1, 0, so
            // SendHotKeyOrder runs AfterSendAction only in the third call.
            m_bMoreOrders = --left > 0;
            const bool sent = SendHotKeyOrder(row, dests.GetNext(pos));
            // The frame is sought by its id because the view, and m_pFrame with it, may be gone
            // after a question was shown. No member may be touched before this test, which is why
            // this path leaves m_bMoreOrders alone.
            if (global->FindFrameById(token) == nullptr)
                return;   // the window closed meanwhile
            // A refused or invalid order also ends the rest of the list; the destinations already
            // served keep their orders.
            if (!sent)
                break;
        }
        // A break in the middle of the list leaves the flag true. Without this reset the next
        // single send would skip its after-send step.
        m_bMoreOrders = false;
        return;
    }
    // The empty override makes FillHotKeyOrder take the destination from the row.
    SendHotKeyOrder(row, CString());
}

// The quantity for a row that leaves it to the rules. The first positive value wins: the symbol's
// lot size, the alternative lot size, the symbol's own value if QtyPerSym is on, then the rule by
// position. Zero counts as not set, so lot sizes of 0 and 100 give 100.
int CMiniOeView::GetPositionRuleQty(const CString& side, const CString& symbol)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return 0;
    if (const int lot = global->GetSymbolLotSize(symbol); lot > 0)
        return lot;
    if (const int lot = global->GetSymbolLotSizeAlt(symbol); lot > 0)
        return lot;
    if (global->Settings.QtyPerSym) {
        CSymInfo* info = nullptr;
        if (global->Cache.m_mapSymInfo.Lookup(symbol, info) && info != nullptr && info->Value > 0)
            return info->Value;
    }
    return MiniOePositionRuleQty(QtyRules(), m_pFrame != nullptr ? m_pFrame->m_nPosition : 0, side);
}

// Fills one order from the row, the form and the quote. The order of the steps matters: the
// destination decides the default time in force, account and currency; the account decides the
// position; position and side decide the quantity; and a percentage quantity needs the finished
// price. Without a frame or CGlobal the order stays as it was passed in.
void CMiniOeView::FillHotKeyOrder(CHotKeyRow& row, const CString& destOverride, COrderMsg& order)
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    const CSettings& settings = global->Settings;
    const CStationCfg& station = global->StationCfg;
    CString base, exchange;
    // A text that cannot be split is used whole as the symbol.
    if (!global->SplitSymbolExchange(TextOf(m_edSymbol), base, exchange))
        base = TextOf(m_edSymbol);
    const CQuoteInfo* quote = m_pQuoteRow->Quote;
    order.AddReason(MsgReasons::Create);
    order.Sym = qel::WideToAnsi(base);
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
    order.Source = 'C';
    // Destination and time in force.
    CString dest = destOverride;
    if (dest.IsEmpty())
        dest = row.Dest == CurrentWord() ? TextOf(m_edDest) : row.Dest == DefaultWord() ? GetDefaultDest(base) : row.Dest;
    order.Dest = qel::WideToAnsi(dest);
    // The default is asked of the destination settled just above, which may be a swipe list entry
    // and not the row's own.
    const CString tif = row.Tif == DefaultWord() ? global->GetDestInfoField4(dest, _T('E')) : row.Tif;
    order.Tif = TifStringToCode(qel::WideToAnsi(tif).GetString());
    // The timed codes have no text of their own: a row holding the code
    // itself keeps it.
    if (order.Tif == '?' && (tif == _T("3") || tif == _T("5")))
        order.Tif = static_cast<char>(tif[0]);
    // The two timed codes stand for three and five minutes: '3' gives 180 seconds and '5' gives
    // 300. Any other code gives 0.
    order.TifSeconds = order.Tif == '3' ? 180 : order.Tif == '5' ? 300 : 0;
    // Account, and the position the quantities follow.
    const CString account = row.Account == CurrentWord()   ? TextOf(m_edAccount)
                            : row.Account == DefaultWord() ? GetDefaultAccount(base, dest)
                                                       : row.Account;
    order.Acct = qel::WideToAnsi(account);
    // The row's account may differ from the one in the form, so the frame's position is brought to
    // this symbol and account before it is read.
    m_pFrame->UpdatePosition(base, account, false);
    // The sign also picks the side of a closing action below: 300 gives SELL, -300 gives BUY and 0
    // gives SSHRT.
    const int position = m_pFrame->m_nPosition;
    // Without the right the row's own currency is ignored: the default word written here leads
    // into the first branch below. The row is the send's copy, so the table is not changed.
    if ((station.Features2 & CurrencyRight) == 0)
        row.Currency = DefaultWord();
    if (row.Currency == DefaultWord())
        order.Currency = qel::WideToAnsi(global->GetRecordCurrency(dest, _T('E'), nullptr));
    else if (row.Currency != CurrentWord())
        order.Currency = qel::WideToAnsi(row.Currency);
    // For an algo row Pref holds the strategy, which is set at the end, so it must not go out as
    // the broker too.
    if (!row.Algo && row.Pref != CurrentWord())
        order.ExecBroker = qel::WideToAnsi(row.Pref);
    // Side.
    if ((row.Action >= 1 && row.Action <= 6) || row.Action == 57)
        order.Side = SideToChar(row.Action);
    else if (row.Action == 65)
        order.Side = static_cast<char>(SideTextToCode(TextOf(m_edSide)));
    else if (IsHotkeyCloseSide(row.Action))
        order.Side = static_cast<char>(QelGuiOrderSideStringToCode(
            position > 0 ? _T("SELL") : position < 0 ? _T("BUY") : _T("SSHRT")));
    // Quantity.
    const int shares = GetHotkeyPositionQty(row.Action, row.Qty, position,
                                        settings.RoundUp);
    // A negative result means that the action gives no quantity of its own, and 0 is a valid
    // result. Only then does the row's Qty count: 0 or more is the quantity itself, -3 takes the
    // form's field and -2 asks GetPositionRuleQty. With -1 from the action and 200 in the row, the
    // order gets 200.
    if (shares >= 0)
        order.Qty = shares;
    else if (row.Qty >= 0)
        order.Qty = row.Qty;
    else if (row.Qty == -3)
        order.Qty = QtyOf(TextOf(m_edQty));
    else if (row.Qty == -2)
        order.Qty = GetPositionRuleQty(QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)), base);
    // Price.
    CString price = row.PriceBase;
    // Price text, increment and type start with the row's values. The cases below replace only
    // what they have to, so a plain price base passes through unchanged.
    double increment = row.PriceOffset;
    int typeNumber = row.PriceType;
    if (row.PriceBase == CurrentWord()) {
        ParsePriceStr(TextOf(m_edPrice), price, increment);
    } else if (row.PriceBase.Find(_T("(Current)")) >= 0) {
        ResolveCurrentHotKeyPrice(TextOf(m_edPrice), row.PriceOffset, price, increment);
    } else if (row.PriceBase == DefaultWord()) {
        // With price defaults switched off only the text is emptied; the row's offset and type
        // stay in force.
        if (!m_bPriceDef) {
            price.Empty();
        } else {
            // These three side codes use the buy defaults and any other code the sell defaults.
            // HasOpenPrice then chooses between the normal set and the Pre set, for text,
            // increment and type together.
            const bool buy = order.Side == 'B' || order.Side == 'C' || order.Side == 'M';
            const bool open = HasOpenPrice();
            price = buy ? (open ? m_strBuyPrice : m_strBuyPricePre) : (open ? m_strSellPrice : m_strSellPricePre);
            increment = buy ? (open ? m_dBuyInc : m_dBuyIncPre) : (open ? m_dSellInc : m_dSellIncPre);
            typeNumber = buy ? (open ? settings.BuyStp : settings.BuyStpPre)
                             : (open ? settings.SellStp : settings.SellStpPre);
        }
    }
    // Text and peg both use the type as the price cases left it, which for the default price is
    // the one from the settings and not the row's.
    const CString typeText = GetHotKeyOrderTypeText(typeNumber);
    AppendHotKeyPeg(order, typeNumber);
    // The current word has no meaning for a stop here, so it is passed on as an empty text.
    const CString stopText = row.StopBase == CurrentWord() ? CString() : row.StopBase;
    const double stopLimit = global->ResolvePriceKeyword(stopText, row.StopOffset, quote, account);
    // The price setter may be unset; the order then keeps the prices it has.
    if (global->SetOrderPriceFromText)
        global->SetOrderPriceFromText(order, PriceAndIncToStr(price, increment), typeText, stopLimit, quote);
    if (row.DisplayQty == -1)
        order.Display = order.Qty;
    else if (row.DisplayQty >= 0)
        order.Display = row.DisplayQty;
    ApplyAutoTrailingStop(*global, order, false);
    // A percentage replaces whatever quantity was set above. It is worked out this late because it
    // needs the price, account, currency and side. The limit price comes first and then the stop:
    // a limit of 0 with a stop of 25.5 counts with 25.5, and with neither the base is 0.
    if (const int percent = GetHotkeyQtyPercent(row.Qty); percent > 0) {
        const double basePrice = order.LmtPrice > 0 ? order.LmtPrice : order.StpPrice > 0 ? order.StpPrice : 0;
        order.Qty = global->CalcQtyFromPercent(percent, basePrice, account, base, qel::AnsiToWide(order.Currency),
                                               static_cast<TCHAR>(order.Side), _T('E'));
    }
    if (row.Algo) {
        order.OrderFlags |= AlgoFlag;
        order.Strategy = qel::WideToAnsi(row.Pref);
        global->FillAlgoOrderParams(&order);
    }
}

// Sends the row to one destination as often as its repeat count says. False tells SendHotKeyOrders
// to stop: an answer was no, an order failed its check or the window closed. If the second of
// three repeats fails, the first stays sent and the after-send step is skipped.
bool CMiniOeView::SendHotKeyOrder(CHotKeyRow& row, const CString& destOverride)
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return false;
    // From here on OnSendHotKey accepts presses again.
    m_bPendingHotKeySend = false;
    const CSettings& settings = global->Settings;
    const CStationCfg& station = global->StationCfg;
    // Without the right the count is forced to 1, which also keeps the question below from coming
    // up.
    if ((station.Features & RepeatRight) == 0)
        row.Repeat = 1;
    if (row.Repeat > 1 && settings.HkRepeatBox) {
        CString question;
        question.Format(_T("Are you sure you want to send this order %d times?"), row.Repeat);
        if (AskAboutWindow(m_pFrame, question, _T("Hot Key Repeat Confirmation"), MB_YESNO | MB_ICONQUESTION)
            != IDYES)
            return false;
    }
    const int token = m_pFrame->GetFrameId();
    // Each repeat builds and checks a new order, so a position, quote or form field that changed
    // since the last one is taken into account.
    for (int repeat = 0; repeat < row.Repeat; ++repeat) {
        const CQuoteInfo* quote = m_pQuoteRow->Quote;
        COrderMsg order;
        FillHotKeyOrder(row, destOverride, order);
        if (!ValidateHotKeyOrder(&order))
            return false;
        ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
        if (settings.OrderConfirm && global->ShowOrderConfirmation(&order, m_pFrame, CString(), 0, false) != IDYES)
            return false;
        order.Tracking = "MiniOE-Hotkey";
        global->Services.CheckOrderBeforeSend(&order, m_pFrame, quote, true);
        if (global->FindFrameById(token) == nullptr)
            return false;   // the window closed meanwhile
    }
    // The after-send step waits for the last destination of a list, because the earlier ones still
    // read the form.
    if (!m_bMoreOrders)
        AfterSendAction();
    return true;
}
