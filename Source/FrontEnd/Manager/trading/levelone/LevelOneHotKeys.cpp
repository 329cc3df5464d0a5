// The Level I forms' side of hot keys: execute (orders built from the row
// and sent) and load (the form filled from the row).
//
// A hot key works on a copy of its row: the rules that force a repeat of 1
// or the currency "Default" never reach the table, so a later save of the
// hot key file keeps the trader's values. Each destination of a
// multi-destination list is a send of its own: the repeat question, the
// form read, its orders built before the first of them is submitted (a
// submit may run window messages, close the window or switch its form),
// then its own after-send step.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/HotKeyWords.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <vector>

// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);
bool IsBuyOrder(TCHAR side);

using namespace qel::levelone;

using qel::hotkeys::CurrentWord;
using qel::hotkeys::DefaultWord;

namespace {

constexpr unsigned HotKeyRepeatRight = 0x2000000;  // Features
constexpr unsigned MultiListRight = 0x1;           // Features2
constexpr unsigned CurrencyRight = 0x8000;         // Features2
constexpr unsigned FourDestinationsOnly = 0x10;    // Features5
constexpr int AlgoOrderFlag = 0x4000;              // OrderFlags
constexpr UINT SwitchAndLoadHotKey = WM_APP + 520;
constexpr UINT IdsBuy = 2709, IdsSell = 2710;

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

// A quantity text's number; 0 for none, held within int.
int QtyOfText(const CString& text)
{
    const long value = std::wcstol(Trimmed(text).GetString(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, 0, INT_MAX));
}

bool StartsWithNumber(const CString& text)
{
    return !text.IsEmpty() && ((text[0] >= _T('0') && text[0] <= _T('9')) || text[0] == _T('.'));
}

bool TypeNeedsExtended(int code)
{
    return (code >= 1 && code <= 5) || code == 10;
}

} // namespace

// What the orders of one key press read from the form, read once.
struct CLevelOneForm::HotKeySnapshot {
    CString Symbol;      // trimmed, with its exchange suffix
    CString BaseSymbol;  // without it
    CString Side, Qty, Price, Account, Dest;
    // The extended form's own fields.
    CString Tif, Currency, Pref, StopLimit;
};

CLevelOneForm::HotKeySnapshot CLevelOneForm::TakeHotKeySnapshot() const
{
    HotKeySnapshot s;
    s.Symbol = Trimmed(GetSymbolText());
    CString exchange;
    if (CLevelOneFrame* frame = Frame(); frame == nullptr || !frame->Global().SplitSymbolExchange(s.Symbol, s.BaseSymbol, exchange))
        s.BaseSymbol = s.Symbol;
    s.Side = GetSideText();
    s.Qty = GetQtyText();
    s.Price = Trimmed(GetPriceText());
    s.Account = Trimmed(GetAccountText());
    s.Dest = GetDestText();
    if (const auto* ex = dynamic_cast<const CLevelOneViewEx*>(this)) {
        s.Tif = Trimmed(ListText(ex->m_tif));
        s.Currency = ListText(ex->m_currency);
        s.Pref = Trimmed(WindowText(ex->m_pref));
        s.StopLimit = Trimmed(WindowText(ex->m_stopLimit));
    }
    return s;
}

// ----------------------------------------------- the row's rules, shared

CString CLevelOneForm::GetHotKeyDestination(const CHotKeyRow& row)
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return CString();
    return qel::hotkeys::ChooseDestination(
        Trimmed(row.Dest), [this] { return GetDestText(); },
        [this, frame] { return frame->DefaultDestination(TakeHotKeySnapshot().BaseSymbol); });
}

char CLevelOneForm::HotKeySide(const CHotKeyRow& row, const HotKeySnapshot& snapshot, int position)
{
    const int kind = row.Action;
    if (IsHotkeyCloseSide(kind))
        return qel::hotkeys::CloseSide(position);
    if (kind == 65)
        return static_cast<char>(QelGuiOrderSideStringToCode(snapshot.Side));
    return SideToChar(kind);
}

int CLevelOneForm::HotKeyQty(const CHotKeyRow& row, const HotKeySnapshot& snapshot, int position, char side)
{
    CLevelOneFrame* frame = Frame();
    const bool roundUp = frame != nullptr && frame->Global().Settings.RoundUp;
    if (const int fromPosition = GetHotkeyPositionQty(row.Action, row.Qty, position, roundUp); fromPosition >= 0)
        return fromPosition;
    if (row.Qty == -2) {
        if (frame == nullptr)
            return 0;
        return QtyOfText(frame->DefaultQuantity(QelGuiOrderSideCodeToString(static_cast<TCHAR>(side)), snapshot.Symbol, false));
    }
    if (row.Qty == -3)
        return QtyOfText(snapshot.Qty);
    return row.Qty > 0 ? row.Qty : 0;   // the percentages come once the price is known
}

CLevelOneForm::HotKeyPrice CLevelOneForm::HotKeyPriceOf(const CHotKeyRow& row, const HotKeySnapshot& snapshot,
                                                        char side)
{
    HotKeyPrice price;
    price.TypeCode = row.PriceType;
    const CString base = Trimmed(row.PriceBase);
    if (base == CurrentWord()) {
        ParsePriceStr(snapshot.Price, price.Base, price.Increment);
    } else if (base.Find(_T("(") + CurrentWord() + _T(")")) >= 0) {
        ResolveCurrentHotKeyPrice(snapshot.Price, row.PriceOffset, price.Base, price.Increment);
    } else if (base == DefaultWord()) {
        CLevelOneFrame* frame = Frame();
        price.DefaultPrice = true;
        price.TypeCode = 0;
        if (frame != nullptr && frame->OrderSettings.PriceDef) {
            const LevelOnePrePrices pre = LevelOnePrePricesFrom(frame->Global().Settings);
            const CQuoteInfo* quote = frame->Row().Quote;
            const bool open = quote != nullptr && quote->OpenPrice > 1e-10;
            const CString sideText = IsBuyOrder(static_cast<TCHAR>(side)) ? LoadResString(IdsBuy) : LoadResString(IdsSell);
            const LevelOnePricePrefill prefill = LevelOnePricePrefillFor(frame->OrderSettings, pre, sideText, open, CString());
            price.Base = prefill.Text;
            price.TypeCode = prefill.StopType;
        }
    } else if (StartsWithNumber(base) && ParsePriceType(base)) {
        // A plain number takes its offset here: a price text without "(" is
        // read as a number alone, which would drop an increment.
        price.Base = DoubleToString(StringToDouble(base) + row.PriceOffset, false);
    } else {
        price.Base = row.PriceBase;
        price.Increment = row.PriceOffset;
    }
    price.Text = PriceAndIncToStr(price.Base, price.Increment);
    return price;
}

CString CLevelOneForm::HotKeyCurrency(const CHotKeyRow& row, const HotKeySnapshot& snapshot, const CString& dest)
{
    CLevelOneFrame* frame = Frame();
    const CString currency = Trimmed(row.Currency);
    if (currency == CurrentWord() && IsExtended())
        return snapshot.Currency;
    if (currency == DefaultWord() || currency == CurrentWord())
        return frame != nullptr ? frame->Global().GetRecordCurrency(dest, _T('E'), nullptr) : CString();
    return row.Currency;
}

int CLevelOneForm::HotKeyPercentQty(int percent, double price, const CString& account, const HotKeySnapshot& snapshot,
                                    const CString& currency, char side)
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return 0;
    const CQuoteInfo* quote = frame->Row().Quote;
    const TCHAR instrument = quote != nullptr && quote->Instrument != 0 ? quote->Instrument : 'E';
    return frame->Global().CalcQtyFromPercent(percent, price, account, snapshot.BaseSymbol, currency,
                                              static_cast<TCHAR>(side), instrument);
}

// ------------------------------------------------------------- execute

void CLevelOneForm::ExecuteHotKey(int id)
{
    CLevelOneFrame* frame = Frame();
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* found = table != nullptr ? table->GetRowById(id) : nullptr;
    if (frame == nullptr || found == nullptr)
        return;
    CHotKeyRow row(*found);
    CGlobal& global = frame->Global();
    const CString dest = GetHotKeyDestination(row);
    CStringList* list = nullptr;
    if (dest.IsEmpty() || (global.StationCfg.Features2 & MultiListRight) == 0
        || !global.Settings.MultiLists.Lookup(dest, list) || list == nullptr) {
        SendRowOrders(row, CString());
        return;
    }
    // The list is copied: an after-send step may run window messages.
    const std::vector<CString> destinations = qel::hotkeys::ListDestinations(
        *list, (global.StationCfg.Features5 & FourDestinationsOnly) != 0 ? 4 : 999);
    const int token = frame->GetFrameId();
    for (const CString& entry : destinations) {
        // Each destination ends with its own after-send step; a hot key
        // that ended, or a window that closed or changed its form, sends
        // no further destination.
        if (!SendRowOrders(row, entry) || global.FindFrameById(token) == nullptr || frame->Form() != this)
            return;
    }
}

bool CLevelOneForm::SendHotKeyOrder(CHotKeyRow& row, const CString& destination)
{
    // The row's rules change only this copy of it.
    CHotKeyRow copy(row);
    return SendRowOrders(copy, destination);
}

bool CLevelOneForm::SendRowOrders(CHotKeyRow& row, const CString& destination)
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return false;
    frame->PendingHotKeyExec = false;
    CGlobal& global = frame->Global();

    // 1. The repeat count. The window may close or switch its form while
    // the question is open.
    const int token = frame->GetFrameId();
    if ((global.StationCfg.Features & HotKeyRepeatRight) == 0)
        row.Repeat = 1;
    const int count = row.Repeat > 1 ? row.Repeat : 1;
    if (count > 1 && global.Settings.HkRepeatBox) {
        CString question;
        question.Format(LoadResString(2899), count);
        if (ShowAppMessageBox(this, question, LoadResString(2900), MB_YESNO | MB_ICONQUESTION) != IDYES
            || global.FindFrameById(token) == nullptr || frame->Form() != this)
            return false;
    }
    if ((global.StationCfg.Features2 & CurrencyRight) == 0)
        row.Currency = DefaultWord();

    // 2. to 6. The count's orders from one reading of the form.
    const HotKeySnapshot snapshot = TakeHotKeySnapshot();
    std::vector<std::unique_ptr<COrderMsg>> orders;
    auto order = std::make_unique<COrderMsg>();
    BuildHotKeyOrder(*order, row, snapshot, destination);
    for (int i = 1; i < count; ++i) {
        auto same = std::make_unique<COrderMsg>();
        global.FillOrderMsg(same.get(), order.get());
        orders.push_back(std::move(same));
    }
    orders.push_back(std::move(order));

    // 7. to 9. The frame's check, then the road of a form order. A submit
    // may close the window or switch its form.
    bool anySent = false;
    for (const std::unique_ptr<COrderMsg>& each : orders) {
        if (!frame->CheckHotKeyOrder(*each))
            return false;
        if (global.FindFrameById(token) == nullptr || frame->Form() != this)
            return false;
        bool sent = false;
        const bool goOn = SubmitOrder(*each, "L1OE-Hotkey", sent);
        anySent = anySent || sent;
        if (!goOn)
            return false;
    }
    // 10. The after-send step, once an order went.
    if (anySent)
        AfterSend();
    return true;
}

void CLevelOneForm::BuildHotKeyOrder(COrderMsg& order, const CHotKeyRow& row, const HotKeySnapshot& snapshot,
                                     const CString& destination)
{
    CLevelOneFrame* frame = Frame();
    CGlobal& global = frame->Global();
    const CQuoteInfo* quote = frame->Row().Quote;
    order.AddReason(MsgReasons::Create);
    order.Sym = CStringA(snapshot.BaseSymbol);
    order.ListingExch = quote != nullptr ? quote->ListingExch : 0;
    order.Source = 'C';

    CString dest = destination;
    if (dest.IsEmpty()) {
        const CString rowDest = Trimmed(row.Dest);
        dest = rowDest == CurrentWord()   ? snapshot.Dest
               : rowDest == DefaultWord() ? frame->DefaultDestination(snapshot.BaseSymbol)
                                      : row.Dest;
    }
    order.Dest = CStringA(dest);

    const CString rowAccount = Trimmed(row.Account);
    const CString account = rowAccount == CurrentWord()   ? snapshot.Account
                            : rowAccount == DefaultWord() ? frame->DefaultAccount(snapshot.Symbol, dest)
                                                      : row.Account;
    order.Acct = CStringA(account);
    // The position of the order's account decides the side kinds by position.
    frame->AccountSymbolDefaults(false, CString(), account);
    qel::hotkeys::TakeAccountCommission(global.Cache, account, order);

    const bool extended = IsExtended();
    const CString tif = Trimmed(row.Tif);
    const CString tifText = tif == DefaultWord() || (tif == CurrentWord() && !extended) ? global.GetDestInfoField4(dest, _T('E'))
                            : tif == CurrentWord()                                 ? snapshot.Tif
                                                                               : row.Tif;
    order.Tif = TifStringToCode(CStringA(Trimmed(tifText)));

    const CString currencyText = HotKeyCurrency(row, snapshot, dest);
    order.Currency = CStringA(currencyText);

    if (!row.Algo) {
        const CString pref = Trimmed(row.Pref);
        CString broker = row.Pref;
        if (pref == CurrentWord())
            broker = extended ? snapshot.Pref
                     : global.IsExchangeListed(snapshot.Symbol) ? frame->OrderSettings.DefListed
                                                                : frame->OrderSettings.DefOtc;
        order.ExecBroker = CStringA(broker);
    }

    const int position = frame->PositionQty;
    order.Side = HotKeySide(row, snapshot, position);
    order.Qty = HotKeyQty(row, snapshot, position, order.Side);

    // 3. The price texts, the peg letter and the second price.
    const HotKeyPrice price = HotKeyPriceOf(row, snapshot, order.Side);
    AppendHotKeyPeg(order, price.TypeCode);
    const CString stopBase = Trimmed(row.StopBase) == CurrentWord() ? (extended ? snapshot.StopLimit : CString()) : row.StopBase;
    const double second = global.ResolvePriceKeyword(stopBase, row.StopOffset, quote, account);
    if (global.SetOrderPriceFromText)
        global.SetOrderPriceFromText(order, price.Text, GetHotKeyOrderTypeText(price.TypeCode), second, quote);

    // 4. The percentage of the buying power at the order's price, then the
    // display, which for "the order quantity" is the final one.
    if (const int percent = GetHotkeyQtyPercent(row.Qty); percent != 0 && !IsHotkeyCloseSide(row.Action)) {
        const double at = order.LmtPrice > 0 ? order.LmtPrice : order.StpPrice > 0 ? order.StpPrice : 0;
        order.Qty = HotKeyPercentQty(percent, at, account, snapshot, currencyText, order.Side);
    }
    if (row.DisplayQty >= 0)
        order.Display = row.DisplayQty;
    else if (row.DisplayQty == -1)
        order.Display = order.Qty;

    // 5. The automatic trailing stop, from the settings alone.
    ApplyAutoTrailingStop(order, false);

    // 6. An algo order template.
    if (row.Algo) {
        order.OrderFlags |= AlgoOrderFlag;
        order.Strategy = CStringA(row.Pref);
        global.FillAlgoOrderParams(&order);
    }
}

// ---------------------------------------------------------------- load

void CLevelOneForm::FillFromHotKey(int id)
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return;
    frame->PendingHotKeyLoad = false;
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* found = table != nullptr ? table->GetRowById(id) : nullptr;
    if (found == nullptr)
        return;
    CHotKeyRow row(*found);
    CGlobal& global = frame->Global();
    if (Trimmed(GetQtyText()).IsEmpty())
        SetQtyText(_T("0"));
    const HotKeySnapshot snapshot = TakeHotKeySnapshot();
    const bool extended = IsExtended();

    // 1. The destination.
    const CString rowDest = Trimmed(row.Dest);
    if (rowDest == DefaultWord())
        SetDestText(frame->DefaultDestination(snapshot.BaseSymbol));
    else if (rowDest != CurrentWord())
        SetDestText(row.Dest);
    const CString dest = GetDestText();

    // 2. The account, and the frame told of it.
    const CString rowAccount = Trimmed(row.Account);
    if (rowAccount == DefaultWord())
        SetAccountText(frame->DefaultAccount(snapshot.Symbol, dest));
    else if (rowAccount != CurrentWord())
        SetAccountText(row.Account);
    const CString account = Trimmed(GetAccountText());
    AccountChanged(account);

    // 3. The side; the compact form cannot show every side.
    const int kind = row.Action;
    if (!extended && (kind == 4 || kind == 5 || kind == 6 || kind == 57)) {
        frame->PostMessage(SwitchAndLoadHotKey);
        return;
    }
    const int position = frame->PositionQty;
    const char side = HotKeySide(row, snapshot, position);
    if (kind != 65) {
        SetSideText(side != 0 ? QelGuiOrderSideCodeToString(static_cast<TCHAR>(side)) : CString());
        frame->ColorSideControls();
    }

    // 4. The quantity, unless the rule keeps the field's.
    const int percent = IsHotkeyCloseSide(kind) ? 0 : GetHotkeyQtyPercent(row.Qty);
    if (row.Qty != -3 && percent == 0) {
        CString qty;
        qty.Format(_T("%u"), static_cast<unsigned>(std::abs(HotKeyQty(row, snapshot, position, side))));
        SetQtyText(qty);
    }

    // 5. The price, and on the extended form the other fields.
    const HotKeyPrice price = HotKeyPriceOf(row, snapshot, side);
    CString priceText = price.Text;
    if (frame->PriceAsNum && !priceText.IsEmpty() && ParsePriceType(priceText))
        priceText = DoubleToString(global.ResolveBookPriceKeyword(priceText, frame->Row().Quote, nullptr, account), false);
    SetPriceText(priceText);
    if ((global.StationCfg.Features2 & CurrencyRight) == 0)
        row.Currency = DefaultWord();
    const CString tif = Trimmed(row.Tif);
    const CString currency = Trimmed(row.Currency);
    const CString pref = Trimmed(row.Pref);
    if (auto* ex = dynamic_cast<CLevelOneViewEx*>(this)) {
        if (tif == DefaultWord()) {
            ex->SelectDestinationTif();
        } else if (tif != CurrentWord()) {
            SelectExact(ex->m_tif, row.Tif);
            ex->ApplyTif();
        }
        if (currency == DefaultWord())
            SelectExact(ex->m_currency, global.GetRecordCurrency(dest, _T('E'), nullptr));
        else if (currency != CurrentWord())
            SelectExact(ex->m_currency, row.Currency);
        if (pref != CurrentWord())
            ex->m_pref.SetWindowText(row.Pref);
        ex->m_type.SetCurSel(-1);
        if (!price.DefaultPrice || price.TypeCode == 1 || price.TypeCode == 2)
            SelectExact(ex->m_type, GetHotKeyOrderTypeText(price.TypeCode));
        if (Trimmed(row.StopBase) != CurrentWord()) {
            const bool none = Trimmed(row.StopBase).IsEmpty() && row.StopOffset == 0;
            ex->m_stopLimit.SetWindowText(
                none ? CString()
                     : DoubleToString(global.ResolvePriceKeyword(row.StopBase, row.StopOffset, frame->Row().Quote, account), false));
        }
    } else {
        // 6. What the compact form would lose takes the extended form.
        CString defaultTif = global.GetDestInfoField4(dest, _T('E'));
        defaultTif.Trim();
        const CString listingPref =
            global.IsExchangeListed(snapshot.Symbol) ? frame->OrderSettings.DefListed : frame->OrderSettings.DefOtc;
        const bool loses = TypeNeedsExtended(price.TypeCode)
                           || (tif != CurrentWord() && tif != DefaultWord() && tif != defaultTif)
                           || (currency != CurrentWord() && currency != DefaultWord()
                               && currency != global.GetRecordCurrency(dest, _T('E'), nullptr))
                           || (!pref.IsEmpty() && pref != CurrentWord() && pref != listingPref) || DestWantsAon(dest);
        if (loses) {
            frame->PostMessage(SwitchAndLoadHotKey);
            return;
        }
    }

    // 7. The percentage of the buying power at the price shown.
    if (percent != 0) {
        const double at = global.ResolveBookPriceKeyword(Trimmed(GetPriceText()), frame->Row().Quote, nullptr, account);
        const int qty = HotKeyPercentQty(percent, at, account, snapshot, HotKeyCurrency(row, snapshot, dest), side);
        CString text;
        text.Format(_T("%u"), static_cast<unsigned>(std::abs(qty)));
        SetQtyText(text);
    }
    if (m_price.m_combo.GetSafeHwnd() != nullptr)
        m_price.m_combo.SetFocus();
}
