// The algo window's hot keys: a key of the load range fills the form from
// its hot key row, a key of the send range builds the row's order and sends
// it, as many times as the row repeats.
#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStratDlg.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/HotKeyWords.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdlib>

TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

using qel::hotkeys::CurrentWord;
using qel::hotkeys::DefaultWord;

constexpr LPCTSTR Caption = _T("Algo Order Entry");
constexpr unsigned RepeatRight = 0x2000000; // first station flag word
constexpr int NewOrderFlag = 0x4000;
constexpr int CloseOrderType = 10;

// The action codes that take their side from the position; HotKeyQty takes their quantity from it
// as well.
bool IsPositionSide(int code) { return code == 7 || code == 8 || code == 64 || code == 68; }

// The side a row gives: "BUY", "SELL" or "SSHRT" from the position, the
// letter's text for the explicit codes; `keep` when the row leaves it.
CString SideTextOf(int code, int position, const CString& shown, bool& keep)
{
    keep = false;
    // No action gives an empty side with `keep` false, which clears the side field. That differs
    // from an unknown code, which ends with `keep` true and leaves the field alone.
    if (code == 0)
        return CString();
    // A position of 300 gives SELL, -300 gives BUY, and a flat one gives SSHRT.
    if (IsPositionSide(code))
        return position > 0 ? L"SELL" : position < 0 ? L"BUY" : L"SSHRT";
    if (code == 65)
        return shown;
    if (const char letter = SideToChar(code); letter != 0)
        return QelGuiOrderSideCodeToString(static_cast<TCHAR>(letter));
    keep = true;
    return shown;
}

} // namespace

const CHotKeyRow* CAlgoView::HotKeyRow() const
{
    // Looked up by id at each call, because a key may wait for its symbol's quote and the row may
    // be gone by then; callers must handle null.
    const CHotKeyTable* table = CHotKeyTable::Instance();
    return table != nullptr ? table->GetRowById(HotKeyId) : nullptr;
}

// The row's quantity; -1 for "unchanged" (the form's). The codes -6 to -9
// are the buying power's, worked out by the callers.
int CAlgoView::HotKeyQty(const CHotKeyRow& row, int sideCode, bool apply) const
{
    CGlobal* global = Global();
    const bool roundUp = global != nullptr && global->Settings.RoundUp;
    const int position = m_pFrame != nullptr ? m_pFrame->Position() : 0;
    // For a position side the position's quantity wins over the row's. The exception is filling
    // the form from a row with -3: it falls through to the default below and leaves the quantity
    // field as it is.
    if (IsPositionSide(sideCode) && !(apply && row.Qty == -3))
        return GetHotkeyPositionQty(sideCode, 0, position, roundUp);
    if (row.Qty >= 0)
        return row.Qty;
    switch (row.Qty) {
    case -1: case -4: case -5: case -10: return GetHotkeyPositionQty(0, row.Qty, position, roundUp);
    case -2: return Default.Qty;
    // The buying power codes end here too, so a caller must test GetHotkeyQtyPercent before it
    // takes -1 as "use the form's quantity".
    default: return -1;
    }
}

void CAlgoView::ClearPendingHotKey()
{
    PrimaryPending = SecondaryPending = false;
    PendingSymbol.Empty();
    PendingSeconds = 0;
}

void CAlgoView::TickPendingHotKey()
{
    // A key whose quote does not come is given up after PendingLimit ticks. Without this
    // SecondaryPending would stay set and OnSendHotKey would go on refusing keys.
    if ((PrimaryPending || SecondaryPending) && ++PendingSeconds >= PendingLimit)
        ClearPendingHotKey();
}

namespace {

// The shared steps of both entries; `send` for the send range.
void RunHotKey(CAlgoView& view, int id, bool send)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    CAlgoFrame* frame = view.Frame();
    if (table == nullptr || frame == nullptr)
        return;
    // Stored before anything else, because ApplyHotKey and SendHotKeyOrder find their row through
    // HotKeyId, possibly only after a wait for the quote.
    view.HotKeyId = static_cast<std::uint16_t>(id);
    CHotKeyRow* row = table->GetRowById(id);
    if (row == nullptr)
        return;
    // Window commands are handled ahead of the change mode test, so they still work while an order
    // is being changed.
    if (row->Kind == CHotKeyRow::SpecialKind) {
        frame->ExecuteWindowCommand(row);
        return;
    }
    if (row->Kind != CHotKeyRow::OrderKind)
        return;
    if (frame->ChangeMode) {
        ShowAppMessageBox(&view, _T("Hotkeys disabled in order change mode."), Caption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (!row->Algo) {
        ShowAppMessageBox(&view, _T("Algo hotkey required."), Caption, MB_OK | MB_ICONWARNING);
        return;
    }
    CString symbol = row->Symbol;
    symbol.Trim();
    auto run = [&] { send ? view.SendHotKeyOrder() : view.ApplyHotKey(); };
    // A row that names the symbol already in the field runs at once, like one that leaves the
    // symbol unchanged; the symbol is not committed again.
    if (symbol == CurrentWord() || symbol == CAlgoView::TextOf(view.m_cbSymbol)) {
        run();
        return;
    }
    (send ? view.SecondaryPending : view.PrimaryPending) = true;
    // The pending state is complete before the commit, so that whatever handles the new symbol's
    // quote finds the flag and the symbol to match.
    view.PendingSymbol = symbol;
    view.PendingSeconds = 0;
    view.m_cbSymbol.SetWindowText(symbol);
    frame->CommitSymbol(symbol);
    // Read again after the commit: ApplyHotKey and SendHotKeyOrder clear their flag when they run,
    // so a key that ran during the commit is not run a second time here.
    const bool stillPending = send ? view.SecondaryPending : view.PrimaryPending;
    // An empty symbol has no quote to wait for; nor has the symbol whose
    // quote the window shows already.
    if (stillPending
        && (symbol.IsEmpty() || (frame->QuoteRow().Quote != nullptr && frame->QuoteRow().Symbol == symbol))) {
        // Cleared before the run, so nothing is left pending if the run opens a message box.
        view.ClearPendingHotKey();
        run();
    }
}

} // namespace

void CAlgoView::OnHotKey(int id) { RunHotKey(*this, id, false); }

void CAlgoView::OnSendHotKey(int id)
{
    // A second send key is dropped while the first waits. It would otherwise replace HotKeyId and
    // PendingSymbol, and the first key's order would be built from the wrong row.
    if (SecondaryPending)
        return;
    RunHotKey(*this, id, true);
}

// Fills the form in order of dependence: the destination before its strategies, the account before
// the side and quantity that follow its position, and the price before a quantity that is a share
// of buying power. Moving a step up makes it read the previous values.
void CAlgoView::ApplyHotKey()
{
    PrimaryPending = false;
    CGlobal* global = Global();
    const CHotKeyRow* row = HotKeyRow();
    if (row == nullptr || global == nullptr || m_pFrame == nullptr)
        return;
    if (Trimmed(m_edQty).IsEmpty())
        m_edQty.SetWindowText(L"0");
    const CString current = CurrentWord(), fallback = DefaultWord();
    // Destination and strategy.
    if (row->Dest != current) {
        const CString dest = row->Dest == fallback ? Default.Destination : row->Dest;
        SelectByPrefix(m_cbDest, dest);
        // The strategy list belongs to the destination, so it is refilled before the row's
        // strategy is looked up in it.
        FillStrategyList(TextOf(m_cbDest));
    }
    if (row->Pref != current)
        m_cbStrategy.SetCurSel(row->Pref.IsEmpty() ? -1 : m_cbStrategy.FindStringExact(-1, row->Pref));
    // Called by hand because SetCurSel sends no selection change message.
    OnStrategyChanged();
    // Account.
    if (row->Account != current)
        m_cbAccount.SetWindowText(row->Account == fallback ? Default.Account : row->Account);
    // Empty arguments take the form's symbol and account. This has to come before the side and
    // quantity, which read the position of that account.
    m_pFrame->SetSymbolAndAccount(CString(), CString());
    // Side.
    bool keep = false;
    const CString side = SideTextOf(row->Action, m_pFrame->Position(), TextOf(m_cbSide), keep);
    if (!keep) {
        if (side.IsEmpty())
            m_cbSide.SetCurSel(-1);
        else
            SelectByPrefix(m_cbSide, side);
    }
    if (m_pFrame != nullptr)
        m_pFrame->UpdateSideColors();
    // Quantity (the buying power's after the price).
    const int qty = HotKeyQty(*row, row->Action, true);
    // -1 leaves the field as it is, and a buying power row is skipped here because its quantity
    // needs the price set further down.
    if (qty >= 0 && GetHotkeyQtyPercent(row->Qty) == 0) {
        CString text;
        text.Format(L"%d", qty);
        m_edQty.SetWindowText(text);
    }
    // Time in force.
    if (row->Tif != current) {
        // A row of the close type shows text 3064 here, whatever time in force it names itself.
        if (row->PriceType == CloseOrderType)
            SelectByPrefix(m_cbTif, LoadResString(3064));
        else
            SelectByPrefix(m_cbTif, row->Tif == fallback ? Default.Tif : row->Tif);
    }
    // Price.
    const CQuoteInfo* quote = m_pFrame->QuoteRow().Quote;
    const CString account = Trimmed(m_cbAccount);
    auto bookPrice = [&](const CString& text) {
        return global->ResolveBookPriceKeyword(text, quote, nullptr, account);
    };
    if (row->PriceBase != current) {
        CString price;
        if (row->PriceBase == fallback) {
            price = Default.Price;
        } else if (row->PriceBase.Find(L"(Current)") < 0) {
            price = PriceAndIncToStr(row->PriceBase, row->PriceOffset);
        } else {
            CString base;
            // A base containing "(Current)" starts from the price now in the field, so it must be
            // resolved before that field is overwritten.
            double increment = 0;
            ResolveCurrentHotKeyPrice(TextOf(m_cbPrice), row->PriceOffset, base, increment);
            price = PriceAndIncToStr(base, increment);
        }
        // The form receives the resolved number as text, whereas SendHotKeyOrder passes the
        // composed price text on to SetOrderPriceFromText.
        if (!price.IsEmpty() && ParsePriceType(price))
            price = DoubleToString(bookPrice(price), false);
        m_cbPrice.SetWindowText(price);
    }
    // A share of the buying power at the price shown.
    if (const int percent = GetHotkeyQtyPercent(row->Qty); percent > 0) {
        const double price = bookPrice(TextOf(m_cbPrice));
        // A position side has no fixed letter; its side was worked out above and is read back from
        // the field.
        const TCHAR letter = IsPositionSide(row->Action)
                                 ? QelGuiOrderSideStringToCode(TextOf(m_cbSide))
                                 : static_cast<TCHAR>(SideToChar(row->Action));
        CString text;
        text.Format(L"%d", global->CalcQtyFromPercent(percent, price, account, Trimmed(m_cbSymbol), CString(),
                                                        letter, 'E'));
        m_edQty.SetWindowText(text);
    }
    // Focus is taken only in a visible window with its price field made.
    if (m_cbPrice.GetSafeHwnd() != nullptr && IsWindowVisible())
        m_cbPrice.SetFocus();
}

// Builds the order from the row and reads a form field only where the row says "current", so the
// fields themselves stay unchanged. Each repeat is built, checked and confirmed anew, and a
// refusal or a "No" ends the whole run; orders already passed on are not taken back.
void CAlgoView::SendHotKeyOrder()
{
    // Cleared ahead of the early returns, so a row that has gone does not block later send keys.
    SecondaryPending = false;
    CGlobal* global = Global();
    const CHotKeyRow* found = HotKeyRow();
    if (found == nullptr || global == nullptr || m_pFrame == nullptr)
        return;
    // A copy, because the message boxes below run a message loop in which the table may change
    // while the repeats still need the row.
    const CHotKeyRow row(*found);
    const CString current = CurrentWord(), fallback = DefaultWord();
    const CString symbol = Trimmed(m_cbSymbol);
    CString base, exchange;
    if (!global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    // 0 or a negative count means one order, and without the station's right a row with 5 sends
    // one as well. The question below is therefore asked only for repeats that will really run.
    int repeat = std::max(row.Repeat, 1);
    if ((global->StationCfg.Features & RepeatRight) == 0)
        repeat = 1;
    if (repeat > 1 && global->Settings.HkRepeatBox) {
        CString question;
        question.Format(LoadResString(2899), repeat);
        if (ShowAppMessageBox(this, question, LoadResString(2900), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    const CQuoteInfo* quote = m_pFrame->QuoteRow().Quote;
    for (int i = 0; i < repeat; ++i) {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Sym = qel::WideToAnsi(base);
        order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
        order.Source = 'C';
        order.OrderFlags |= NewOrderFlag;
        const CString dest = row.Dest == current ? Trimmed(m_cbDest) : row.Dest == fallback ? Default.Destination : row.Dest;
        order.Dest = qel::WideToAnsi(dest);
        order.Strategy = qel::WideToAnsi(row.Pref == current ? Trimmed(m_cbStrategy) : row.Pref);
        const CString account = row.Account == current  ? Trimmed(m_cbAccount)
                                : row.Account == fallback ? Default.Account
                                                          : row.Account;
        order.Acct = qel::WideToAnsi(account);
        // The position must follow this order's account before the side and quantity are taken
        // from it; the row's account may differ from the form's.
        m_pFrame->SetSymbolAndAccount(symbol, account);
        if (const CAcctItem* record = global->Cache.FindAccount(account))
            order.CommName = record->CommName;
        // Time in force; "CLO" is a day order priced on the close.
        CString tif, typeText;
        if (row.Tif == current) {
            tif = Trimmed(m_cbTif);
            if (tif == LoadResString(3064)) {
                tif = L"DAY";
                typeText = LoadResString(3064);
            }
        } else if (row.Tif == fallback) {
            // The default is looked up for this order's destination, which need not be the one on
            // the form.
            tif = global->GetDestInfoField4(dest, 'E');
        } else {
            tif = row.Tif;
        }
        // A close type row sets the type text whichever branch above chose the time in force.
        if (row.PriceType == CloseOrderType)
            typeText = LoadResString(3064);
        order.Tif = TifStringToCode(qel::WideToAnsi(tif).GetString());
        // Side and quantity.
        bool keep = false;
        const CString side = SideTextOf(row.Action, m_pFrame->Position(), TextOf(m_cbSide), keep);
        // An explicit code gives its own letter; position sides and 65 go through the side text,
        // and no action leaves 0. `keep` needs no test here, since SideTextOf then returns the
        // form's side anyway.
        if (row.Action != 0 && !IsPositionSide(row.Action) && row.Action != 65 && SideToChar(row.Action) != 0)
            order.Side = SideToChar(row.Action);
        else
            order.Side = side.IsEmpty() ? 0 : static_cast<char>(QelGuiOrderSideStringToCode(side));
        const int qty = HotKeyQty(row, row.Action, false);
        // -1 takes the form's quantity. For a buying power row this value is provisional and is
        // replaced once the price is known.
        order.Qty = qty >= 0 ? qty : qel::hotkeys::QtyOf(TextOf(m_edQty));
        // Price: a base and an increment, composed.
        CString priceBase;
        double increment = 0;
        if (row.PriceBase == current) {
            ParsePriceStr(Trimmed(m_cbPrice), priceBase, increment);
        } else if (row.PriceBase == fallback) {
            priceBase = Default.Price;
            increment = row.PriceOffset;
        } else if (row.PriceBase.Find(L"(Current)") < 0) {
            priceBase = row.PriceBase;
            increment = row.PriceOffset;
        } else {
            ResolveCurrentHotKeyPrice(Trimmed(m_cbPrice), row.PriceOffset, priceBase, increment);
        }
        if (global->SetOrderPriceFromText)
            global->SetOrderPriceFromText(order, PriceAndIncToStr(priceBase, increment), typeText, 0, quote);
        // A share of the buying power at the order's price; none without a
        // price (the check refuses the quantity).
        if (const int percent = GetHotkeyQtyPercent(row.Qty); percent > 0) {
            // The limit price goes before the stop: with a limit of 10.50 and a stop of 10.00 the
            // share is worked out at 10.50, and with a stop alone at 10.00.
            const double price = order.LmtPrice > 0 ? order.LmtPrice : order.StpPrice > 0 ? order.StpPrice : 0;
            order.Qty = price > 0 ? global->CalcQtyFromPercent(percent, price, account, CString(order.Sym),
                                                              CString(order.Currency), static_cast<TCHAR>(order.Side), 'E')
                                  : 0;
        }
        global->FillAlgoOrderParams(&order);
        if (m_pFrame->DeskMode && !CheckDeskOrder(order))
            return;
        // Runs after the parameters and the final quantity are in the order, so it judges what
        // would be sent.
        if (!ValidateHotKeyOrder(order))
            return;
        ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
        // Asked inside the loop, so a row repeating 3 times asks up to 3 times.
        if (global->Settings.OrderConfirm
            && global->ShowOrderConfirmation(&order, m_pFrame, CString(), 0, false) != IDYES)
            return;
        order.Tracking = "AlgoOE-Hotkey";
        global->Services.CheckOrderBeforeSend(&order, m_pFrame, quote, true);
    }
}

// Stops at the first failing check, so one press gives one warning. The result is whatever
// ShowFieldWarning returns, so the caller's stop relies on that being false. The warning names a
// form field even when the bad value came from the row.
bool CAlgoView::ValidateHotKeyOrder(COrderMsg& order)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return false;
    // Trimmed, so a value of blanks counts as empty in the checks below.
    auto text = [](const CStringA& value) {
        CString t = qel::AnsiToWide(value);
        t.Trim();
        return t;
    };
    if (QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)) == LoadResString(2886))
        return ShowFieldWarning(LoadResString(2888), m_cbSide);
    // Also catches a buying power order whose quantity was set to 0 for want of a price.
    if (order.Qty <= 0)
        return ShowFieldWarning(LoadResString(2881), m_edQty);
    if (text(order.Sym).IsEmpty())
        return ShowFieldWarning(LoadResString(2882), m_cbSymbol);
    // The destination "SWIPE" skips the three price checks but none of the others.
    if (text(order.Dest) != L"SWIPE") {
        // Prices are doubles, so anything under 1e-10, negatives included, counts as no price;
        // 0.01 passes.
        if (order.PriceType == 5 && order.LmtPrice < 1e-10)
            return ShowFieldWarning(LoadResString(2889), m_cbPrice);
        if (order.PriceType == 7 && order.StpPrice < 1e-10)
            return ShowFieldWarning(LoadResString(2890), m_cbPrice);
        if (order.PriceType == 0)
            return ShowFieldWarning(LoadResString(2891), m_cbPrice);
    }
    const CString account = text(order.Acct);
    if (account.IsEmpty())
        return ShowFieldWarning(LoadResString(2884), m_cbAccount);
    // The account must be in the cache as well as filled in; the two failures have different
    // texts.
    if (global->Cache.FindAccount(account) == nullptr)
        return ShowFieldWarning(LoadResString(2885), m_cbAccount);
    if (text(order.Dest).IsEmpty())
        return ShowFieldWarning(LoadResString(2883), m_cbDest);
    if (text(order.Strategy).IsEmpty())
        return ShowFieldWarning(_T("Hotkey order does not contain a strategy."), m_cbStrategy);
    if (CString(TifCodeToString(order.Tif, 0, 0)) == LoadResString(2886))
        return ShowFieldWarning(LoadResString(2887), m_cbTif);
    return true;
}
