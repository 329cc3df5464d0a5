// The ladder's futures hot keys: a row of the program's hot key table runs
// a special action, loads its order into the order entry bar, or sends it
// at once (repeated when the station grants repeats). A row naming another
// symbol switches the ladder first and waits for the new symbol's data.
//
// A run works on a copy of the row: the rules that force the repeat count
// or the currency change the copy, never the program's table.
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/HotKeyWords.h"
#include "FrontEnd/Manager/trading/ladder/DomeFormText.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>

// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);
bool IsBuyOrder(TCHAR side);

using namespace dome;
using qel::hotkeys::CurrentWord;
using qel::hotkeys::DefaultWord;

namespace {

// Bit masks tested against the station configuration. Without the first bit a send forces the
// row's repeat count to 1. Without the second, load and send both replace the row's currency with
// the default word.
constexpr unsigned RepeatRight = 0x2000000;     // Features
constexpr unsigned CurrencyRight = 0x8000;      // Features2
// These are codes of COrderMsg::PriceType. The row's own PriceType is a different numbering that
// goes through GetHotKeyOrderTypeText, so the two must not be compared with each other.
constexpr int LimitType = 5, LimitStopType = 7;
const wchar_t* const LevelOneCaption = L"Level I Order Entry";

// A control whose window does not exist reads as empty text, so a caller can ask for any box
// without checking that it was created.
CString TextOf(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}

// Both choosers of a pair show the text: its entry, else as edit text.
void ShowInBoth(CComboBox& first, CComboBox& second, const CString& text, bool editable)
{
    for (CComboBox* combo : {&first, &second}) {
        // The account pair passes true and the destination pair false, so the two helpers differ
        // in how they treat a text that is not in the list.
        if (editable)
            RestoreText(*combo, text);
        else
            SelectText(*combo, text);
    }
}

// The order-entry default price of a side, in its "Pre" form while the
// symbol has not opened.
struct SideDefault {
    CString Price;
    double Offset = 0;
    // A hot key order type number, the same numbering as a row's PriceType. The load applies it
    // when it is 1 or 2, the send takes it over as it is.
    int Type = 0;
};

// Callers pass `open` as "there is a quote and its open price is above 0", so a ladder without a
// quote gets the "Pre" settings.
SideDefault DefaultPriceOf(const CSettings& settings, bool buy, bool open)
{
    if (buy)
        return {open ? settings.BuyPrice : settings.BuyPricePre, open ? settings.BuyInc : settings.BuyIncPre,
                open ? settings.BuyStp : settings.BuyStpPre};
    return {open ? settings.SellPrice : settings.SellPricePre, open ? settings.SellInc : settings.SellIncPre,
            open ? settings.SellStp : settings.SellStpPre};
}

} // namespace

// ------------------------------------------------------------ entry points

// The common start of a load and a send: the row of `id`, run at once
// when it is a special row; an order row that names another symbol
// switches the ladder and waits (`pending`). Returns the order row to run
// now, or null.
const CHotKeyRow* CDomeView::StartHotKey(int id, bool& pending, bool waitForEmpty)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    if (Global() == nullptr || table == nullptr || m_Frame == nullptr)
        return nullptr;
    // The id is kept rather than the row, because a run that waits for a symbol switch looks the
    // row up again when it resumes. If the row is gone by then, the run simply ends.
    m_HotKeyId = id & 0xFFFF;
    const CHotKeyRow* row = table->GetRowById(m_HotKeyId);
    if (row == nullptr)
        return nullptr;
    // A special row is finished here. The null result keeps OnLoadHotKey and OnSendHotKey from
    // going on to treat it as an order.
    if (row->Kind == CHotKeyRow::SpecialKind) {
        RunSpecialHotKey();
        return nullptr;
    }
    if (row->Kind != CHotKeyRow::OrderKind)
        return nullptr;
    if (row->Algo) {
        ShowAppMessageBox(this, _T("Algo hotkeys are not supported for futures."), _T("Invalid Hotkey"),
                          MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    CString symbol = row->Symbol;
    symbol.Trim();
    // The current word keeps the ladder's symbol, and a row naming the symbol already shown needs
    // no switch either. Both fall through to an immediate run.
    if (symbol != CurrentWord() && symbol != m_Frame->m_Symbol) {
        // Flag and start time are set before the switch, since the stale check after it reads
        // both, and so that anything ChangeSymbol triggers already finds the wait in place.
        pending = true;
        m_PendingSince = ::GetTickCount();
        m_Frame->ChangeSymbol(symbol, false, true);
        if (waitForEmpty || !symbol.IsEmpty()) {
            // A switch that failed leaves no symbol: the wait is dropped.
            DropStalePendingHotKey();
            return nullptr;
        }
        pending = false; // a load for an empty symbol runs at once
    }
    return row;
}

void CDomeView::OnLoadHotKey(int id)
{
    if (StartHotKey(id, m_PendingHotKeyLoad, false) != nullptr)
        LoadHotKeyIntoBar();
}

void CDomeView::OnSendHotKey(int id)
{
    // A second send key pressed during a wait is swallowed, so it cannot replace m_HotKeyId and
    // start another switch. If the wait has failed or expired it is dropped first, and this press
    // then runs normally.
    if (m_PendingHotKeySend && !DropStalePendingHotKey())
        return;
    // A send always waits for its switch, also to an empty symbol.
    if (StartHotKey(id, m_PendingHotKeySend, true) != nullptr)
        SendHotKeyOrder();
}

// Returns true only when it cleared a wait. False means either that nothing was waiting or that
// the wait is still good, and OnSendHotKey tells these apart by testing its flag first.
bool CDomeView::DropStalePendingHotKey()
{
    if (!m_PendingHotKeyLoad && !m_PendingHotKeySend)
        return false;
    const bool failed = m_Frame == nullptr || m_Frame->m_Symbol.IsEmpty();
    // The limit is inclusive: a wait that has lasted exactly PendingLimitMs has expired.
    const bool expired = ::GetTickCount() - m_PendingSince >= PendingLimitMs;
    if (!failed && !expired)
        return false;
    m_PendingHotKeyLoad = m_PendingHotKeySend = false;
    return true;
}

// Runs at most one waiting key per call, the load before the send, and reports whether one ran.
// With both flags set, the send stays waiting for a later call.
bool CDomeView::RunPendingHotKey()
{
    if (m_PendingHotKeyLoad) {
        LoadHotKeyIntoBar();
        return true;
    }
    if (m_PendingHotKeySend) {
        // Cleared before the send, not after: sending can open message boxes, which keep
        // dispatching messages, and a second call arriving meanwhile would otherwise send the same
        // order again. The load clears its own flag as its first step.
        m_PendingHotKeySend = false;
        SendHotKeyOrder();
        return true;
    }
    return false;
}

// --------------------------------------------------------- special actions

void CDomeView::RunSpecialHotKey()
{
    CGlobal* global = Global();
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(m_HotKeyId) : nullptr;
    if (global == nullptr || row == nullptr || m_Frame == nullptr)
        return;
    const CString symbol = m_Frame->m_Symbol;
    // Cases that return are handled completely by the ladder. Any other action leaves the switch,
    // is offered to RunCancelHotKey, and goes to the general frame command when that returns
    // false.
    switch (row->Action) {
    case 9: global->Cache.CancelFirstLastOrder(symbol, 'F', global->Settings.CxlSeqLifo); return;
    case 27:
        // A frame without a link group (0 or less) broadcasts nothing. The exchange passed along
        // is the first letter of the quote source, or 0 when there is none.
        if (m_Frame->LinkGroup > 0)
            global->Services.BroadcastLinkSymbol(
                global->JoinSymbolExchange(symbol, m_Frame->m_QuoteSource.IsEmpty() ? 0 : m_Frame->m_QuoteSource[0]),
                CString(), m_Frame->LinkGroup, nullptr, m_Frame);
        return;
    case 30:
        if (m_Frame->FocusWindow && m_Frame->SymbolSource > 0)
            global->Services.SendActivateCode(m_Frame->SymbolSource);
        return;
    case 33:
        if (m_Frame->LinkGroup > 0)
            global->Services.SendGeneralCode50(m_Frame->LinkGroup, nullptr, m_Frame);
        return;
    case 48:
    case 49:
        if (m_QtyEdit.GetSafeHwnd() != nullptr)
            m_QtyEdit.IncrementQty(row->Action == 48 ? 1 : -1, 1, 1);
        return;
    case 50:
    case 51:
        if (m_PriceSpinCombo.m_combo.m_edit.GetSafeHwnd() != nullptr)
            m_PriceSpinCombo.m_combo.m_edit.IncrementPrice(row->Action == 50 ? 1 : -1, true, false, false);
        return;
    case 52:
    case 53: {
        const int count = m_DestCombo.GetSafeHwnd() != nullptr ? m_DestCombo.GetCount() : 0;
        if (count <= 0)
            return;
        // GetCurSel gives -1 when nothing is selected, which both directions must handle. With 4
        // entries, action 52 goes from 3 to 4 and wraps to 0, and from -1 to 0. Action 53 goes
        // from 0 to -1 and wraps to 3, and from -1 straight to 3.
        const int current = m_DestCombo.GetCurSel();
        int next = row->Action == 52 ? current + 1 : (current < 0 ? count - 1 : current - 1);
        if (next >= count)
            next = 0;
        if (next < 0)
            next = count - 1;
        m_DestCombo.SetCurSel(next);
        // Selecting by program sends no selection-change notification, so the handler has to be
        // called directly for the new destination to take effect.
        OnDestSelChange();
        return;
    }
    case 62:
        m_Aggregate = !m_Aggregate;
        m_AggregateChanged = true;
        // Nothing is redrawn here. The dirty flag leaves the new grouping to the next refresh
        // tick.
        m_Frame->m_QuoteDirty = true;
        return;
    default: break;
    }
    if (RunCancelHotKey(*global, *this, row->Action, symbol, 'F'))
        return;
    global->ExecuteFrameCommand(row->Action, m_Frame);
}

// ---------------------------------------------------------------- the load

void CDomeView::LoadHotKeyIntoBar()
{
    m_PendingHotKeyLoad = false;
    CGlobal* global = Global();
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* found = table != nullptr ? table->GetRowById(m_HotKeyId) : nullptr;
    if (global == nullptr || found == nullptr || m_Frame == nullptr)
        return;
    CHotKeyRow row(*found);
    // For a field set to the current word, the steps below leave m_DestText, m_CurrencyText and
    // m_AccountText as they stand, so the bar is read before the first of them.
    ReadBarControls();
    // The destination comes first because the default time in force, currency and account are all
    // looked up by it. The account then gives the position, which side and quantity depend on.
    const CSettings& settings = global->Settings;
    // 1. Destination.
    if (row.Dest == DefaultWord())
        m_DestText = GetDefaultFuturesDest();
    else if (row.Dest != CurrentWord())
        m_DestText = row.Dest;
    ShowInBoth(m_DestCombo, m_DestCombo2, m_DestText, false);
    // 2. Time in force.
    if (row.Tif == DefaultWord())
        SelectText(m_TifCombo, global->GetDestInfoField4(m_DestText, _T('F')));
    else if (row.Tif != CurrentWord())
        SelectText(m_TifCombo, row.Tif);
    // 3. Currency.
    if ((global->StationCfg.Features2 & CurrencyRight) == 0)
        row.Currency = DefaultWord();
    // Without the currency right the row was just set to the default word, so this branch is taken
    // even for a row that asked for the current currency.
    if (row.Currency == DefaultWord())
        m_CurrencyText = global->GetRecordCurrency(m_DestText, _T('F'), nullptr);
    else if (row.Currency != CurrentWord())
        m_CurrencyText = row.Currency;
    SelectText(m_CurrencyCombo, m_CurrencyText);
    // 4. Account, and the position it gives.
    if (row.Account == DefaultWord())
        m_AccountText = global->GetDestInfoField3(m_DestText, _T('F'));
    else if (row.Account != CurrentWord())
        m_AccountText = row.Account;
    ShowInBoth(m_AccountCombo, m_AccountCombo2, m_AccountText, true);
    // m_PositionQty belongs to the account last passed here, so it may be read only after this
    // call.
    m_Frame->UpdatePosition(m_AccountText, false, false);
    const int position = m_Frame->m_PositionQty;
    // 5. Side.
    char side = 0;
    // Action 1 buys and 2 sells. A close action takes the side opposite to the position: -3 gives
    // 'B' and 3 gives 'S'. On a flat position the side stays 0 and the focus does not move. The
    // button is focused, not pressed.
    if (row.Action == 1 || (IsHotkeyCloseSide(row.Action) && position < 0)) {
        side = 'B';
        if (m_BuyButton.GetSafeHwnd() != nullptr)
            m_BuyButton.SetFocus();
    } else if (row.Action == 2 || (IsHotkeyCloseSide(row.Action) && position > 0)) {
        side = 'S';
        if (m_SellButton.GetSafeHwnd() != nullptr)
            m_SellButton.SetFocus();
    }
    // 6. Quantity.
    if (row.Qty != -3) {
        // A share of 0 or more wins, even 0. A negative share means the row asks for none, so a
        // positive row quantity is used, else the default: share -1 with row quantity 5 gives 5,
        // and with row quantity 0 the default quantity.
        const int share = GetHotkeyPositionQty(row.Action, row.Qty, position, settings.RoundUp);
        m_Qty = share >= 0 ? share : row.Qty > 0 ? row.Qty : DefaultQuantity();
        CString qty;
        qty.Format(_T("%d"), m_Qty);
        m_QtyEdit.SetWindowText(qty);
    }
    // 7. Price.
    if (m_PriceTypeCombo.GetSafeHwnd() != nullptr)
        m_PriceTypeCombo.SetCurSel(-1);
    // The chooser was cleared just before, so a number outside 1 to 5 leaves it without a
    // selection rather than with the previous type.
    const auto selectType = [this](int number) {
        if (number >= 1 && number <= 5)
            SelectText(m_PriceTypeCombo, GetHotKeyOrderTypeText(number));
    };
    // The price box is left as it is; only the type may change.
    if (row.PriceBase == CurrentWord()) {
        selectType(row.PriceType);
    } else {
        CString price;
        if (row.PriceBase != DefaultWord() && row.PriceBase.Find(_T("(Current)")) < 0) {
            price = PriceAndIncToStr(row.PriceBase, row.PriceOffset);
            selectType(row.PriceType);
        } else if (row.PriceBase.Find(_T("(Current)")) >= 0) {
            // The row's offset is added to what the box shows. A plain 4500.25 with offset 0.5
            // becomes 4500.75. A text with a parenthesis is split into base and increment, so an
            // increment of 0.25 becomes 0.75 on the same base. A plain text holding a price type
            // word leaves the price empty.
            const CString shown = PriceText();
            if (shown.IsEmpty() || shown.Find(_T('(')) < 0) {
                if (HasNoPriceTypeWord(shown))
                    price = DoubleToString(StringToDouble(shown) + row.PriceOffset, false);
            } else {
                CString base;
                double increment = 0;
                ParsePriceStr(shown, base, increment);
                price = PriceAndIncToStr(base, increment + row.PriceOffset);
            }
        } else if (settings.PriceDef) {
            // Reached when the row asks for the default price and the station has default prices
            // switched on. With them off, the price stays empty and the box is cleared below.
            const SideDefault fallback = DefaultPriceOf(settings, IsBuyOrder(side), m_Quote != nullptr && m_Quote->OpenPrice > 0);
            price = PriceAndIncToStr(fallback.Price, fallback.Offset);
            if (fallback.Type == 1 || fallback.Type == 2)
                selectType(fallback.Type);
        }
        // With this setting the box gets the resolved number instead of the keyword. An empty
        // price is kept out so that the box stays blank and does not show a number.
        if (settings.PriceAsNum && !price.IsEmpty() && HasNoPriceTypeWord(price))
            price = DoubleToString(global->ResolveBookPriceKeyword(price, m_Quote, nullptr, m_AccountText), false);
        if (m_PriceSpinCombo.GetSafeHwnd() != nullptr) {
            // The order matters: removing a combo box's selection also clears its edit text, so
            // doing it second would wipe the price just written.
            m_PriceSpinCombo.m_combo.SetCurSel(-1);
            m_PriceSpinCombo.m_combo.SetWindowText(price);
        }
    }
    // 8. Stop limit.
    if (row.PriceType >= 3 && row.PriceType <= 5 && row.StopBase != CurrentWord()) {
        // The stop limit is filled in for row types 3 to 5. Other types, and a row with the
        // current word, leave the box untouched.
        CString stop = PriceAndIncToStr(row.StopBase, row.StopOffset);
        if (settings.PriceAsNum && HasNoPriceTypeWord(stop))
            stop = DoubleToString(global->ResolveBookPriceKeyword(stop, m_Quote, nullptr, m_AccountText), false);
        m_StopLimitEdit.SetWindowText(stop);
    }
    // 9. A share of buying power.
    if (const int percent = GetHotkeyQtyPercent(row.Qty); percent > 0) {
        // This step is last because the quantity depends on the price, account, currency and side
        // settled above. It reads the bar again and replaces the quantity written in step 6.
        ReadBarControls();
        const double price = StringToDouble(PriceText());
        m_Qty = global->CalcQtyFromPercent(percent, price, m_AccountText, m_Frame->m_Symbol, m_CurrencyText,
                                           static_cast<TCHAR>(side), _T('F'));
        CString qty;
        qty.Format(_T("%d"), m_Qty);
        m_QtyEdit.SetWindowText(qty);
    }
    // Called once after all fields are written, so the bar's state is worked out from the complete
    // order.
    UpdateBarState();
}

// ---------------------------------------------------------------- the send

void CDomeView::SendHotKeyOrder()
{
    // The send builds its orders from the row and reads from the bar what the row leaves to it. It
    // does not load the row into the bar first, so both paths must be changed together when a rule
    // for a field changes.
    CGlobal* global = Global();
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* found = table != nullptr ? table->GetRowById(m_HotKeyId) : nullptr;
    // Unlike the load, the send stops when ReadBarControls returns false.
    if (global == nullptr || found == nullptr || m_Frame == nullptr || !ReadBarControls())
        return;
    CHotKeyRow row(*found);
    const CSettings& settings = global->Settings;
    const CStationCfg& station = global->StationCfg;
    // Done before the question below, so a station without the right is not asked about repeats
    // and sends once.
    if ((station.Features & RepeatRight) == 0)
        row.Repeat = 1;
    if (row.Repeat > 1 && settings.HkRepeatBox) {
        CString question;
        question.Format(_T("Are you sure you want to send this order %d times?"), row.Repeat);
        if (AskAboutWindow(this, question, _T("Hot Key Repeat Confirmation"), MB_YESNO | MB_ICONQUESTION)
            != IDYES)
            return;
    }
    // The id is taken while the frame certainly exists. It is what the check after each send uses
    // to find out whether the window is still there.
    const int token = m_Frame->GetFrameId();
    // A repeat count of 0 or less still sends once. Each pass builds a fresh order and reads the
    // position again, so the side and size of a close row follow the position as known at that
    // pass.
    for (int repeat = 0; repeat < std::max(row.Repeat, 1); ++repeat) {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Instrument = 'F';
        order.Source = 'C';
        order.Sym = qel::WideToAnsi(m_Frame->m_Symbol);
        order.ListingExch = m_Quote != nullptr ? m_Quote->ListingExch : 0;
        // Destination, account, time in force, currency.
        const CString dest = qel::hotkeys::ChooseDestination(
            row.Dest, [this] { return TextOf(m_DestCombo); }, [this] { return GetDefaultFuturesDest(); });
        order.Dest = qel::WideToAnsi(dest);
        // Here an empty account counts as the default one, as an empty time in force and an empty
        // currency do further down.
        CString account = row.Account;
        if (account == CurrentWord())
            account = TextOf(m_AccountCombo);
        else if (account.IsEmpty() || account == DefaultWord())
            account = global->GetDestInfoField3(dest, _T('F'));
        order.Acct = qel::WideToAnsi(account);
        // The order's account can differ from the one shown in the bar, so the position is brought
        // to this account before the side and quantity use it.
        m_Frame->UpdatePosition(account, false, false);
        const int position = m_Frame->m_PositionQty;
        CString tif = row.Tif;
        if (tif == CurrentWord())
            tif = TextOf(m_TifCombo);
        else if (tif.IsEmpty() || tif == DefaultWord())
            tif = global->GetDestInfoField4(dest, _T('F'));
        order.Tif = TifStringToCode(qel::WideToAnsi(tif).GetString());
        if ((station.Features2 & CurrencyRight) == 0)
            row.Currency = DefaultWord();
        if (row.Currency == CurrentWord())
            order.Currency = qel::WideToAnsi(TextOf(m_CurrencyCombo));
        else if (row.Currency == DefaultWord() || row.Currency.IsEmpty())
            order.Currency = qel::WideToAnsi(global->GetRecordCurrency(dest, _T('F'), nullptr));
        else
            order.Currency = qel::WideToAnsi(row.Currency);
        // A row with the current word leaves ExecBroker as the new message has it. Any other value
        // is copied and later has to pass the alphanumeric check.
        if (row.Pref != CurrentWord())
            order.ExecBroker = qel::WideToAnsi(row.Pref);
        qel::hotkeys::TakeAccountCommission(global->Cache, account, order);
        // Side.
        if (row.Action == 1 || row.Action == 2)
            order.Side = row.Action == 1 ? 'B' : 'S';
        else if (IsHotkeyCloseSide(row.Action) && position != 0)
            order.Side = static_cast<char>(QelGuiOrderSideStringToCode(position < 0 ? _T("BUY") : _T("SELL")));
        // Quantity.
        // Code -3 is the quantity box's, whatever the action (as the load).
        if (row.Qty == -3) {
            order.Qty = m_QtyEdit.QtyToNum(TextOf(m_QtyEdit));
        } else {
            const int share = GetHotkeyPositionQty(row.Action, row.Qty, position, settings.RoundUp);
            order.Qty = share >= 0 ? share : row.Qty > 0 ? row.Qty : DefaultQuantity();
        }
        // Price.
        CString price = row.PriceBase;
        // The row's base, offset and type number are the starting values. The branches below
        // replace what the row leaves to the bar or to the settings, and a base that is none of
        // the special words goes through unchanged.
        double increment = row.PriceOffset;
        int typeNumber = row.PriceType;
        if (row.PriceBase == CurrentWord()) {
            ParsePriceStr(PriceText(), price, increment);
        } else if (row.PriceBase.Find(_T("(Current)")) >= 0) {
            ResolveCurrentHotKeyPrice(PriceText(), row.PriceOffset, price, increment);
        } else if (row.PriceBase == DefaultWord()) {
            price.Empty();
            increment = 0;
            // With default prices switched off, the order goes on with an empty price and no
            // increment but keeps the row's own type number.
            if (settings.PriceDef) {
                const SideDefault fallback =
                    DefaultPriceOf(settings, IsBuyOrder(order.Side), m_Quote != nullptr && m_Quote->OpenPrice > 0);
                price = fallback.Price;
                increment = fallback.Offset;
                typeNumber = fallback.Type;
            }
        }
        // Taken only now because the default price branch may have replaced the type number.
        const CString typeText = GetHotKeyOrderTypeText(typeNumber);
        AppendHotKeyPeg(order, typeNumber);
        CString stopText = row.StopBase;
        double stopOffset = row.StopOffset;
        if (stopText == CurrentWord())
            ParsePriceStr(TextOf(m_StopLimitEdit), stopText, stopOffset);
        const double stopLimit = global->ResolvePriceKeyword(stopText, stopOffset, m_Quote, account);
        // The percent calculation and the validation below read the order's price fields, so the
        // price has to be set before them. The setter is a hook that may be unset, in which case
        // this step is skipped.
        if (global->SetOrderPriceFromText)
            global->SetOrderPriceFromText(order, PriceAndIncToStr(price, increment), typeText, stopLimit, m_Quote);
        if (row.DisplayQty == -1)
            order.Display = order.Qty;
        else if (row.DisplayQty >= 0)
            order.Display = row.DisplayQty;
        ApplyAutoTrailingStop(*global, order, false);
        if (const int percent = GetHotkeyQtyPercent(row.Qty); percent > 0) {
            // The limit price is preferred, then the stop price, else 0: with no limit price and a
            // stop price of 4500, the quantity is worked out from 4500.
            const double base = order.LmtPrice > 0 ? order.LmtPrice : order.StpPrice > 0 ? order.StpPrice : 0;
            order.Qty = global->CalcQtyFromPercent(percent, base, account, m_Frame->m_Symbol,
                                                   qel::AnsiToWide(order.Currency), static_cast<TCHAR>(order.Side),
                                                   _T('F'));
        }
        // A refused check or a declined confirmation ends the whole run, so the remaining repeats
        // are not tried. Both are made for each repeat.
        if (!ValidateHotKeyOrder(order))
            return;
        if (m_ConfirmOrders && !ConfirmClickOrder(order))
            return;
        order.Tracking = "FuturesOE-Hotkey";
        global->Services.CheckOrderBeforeSend(&order, m_Frame, m_Quote, true);
        // Looked up by id because the window may have closed during the send, and with it this
        // view. After that no member may be touched, which is why the function returns at once.
        if (global->FindFrameById(token) == nullptr)
            return; // the window closed meanwhile
    }
    // Runs once after the last repeat, not once per order.
    AfterOrderSent();
}

bool CDomeView::ValidateHotKeyOrder(const COrderMsg& order)
{
    CGlobal* global = Global();
    // The account and destination have two choosers each. The one that goes with the current state
    // of the order entry bar gets the focus when its field is refused.
    CWnd* account = m_ShowOeBar ? static_cast<CWnd*>(&m_AccountCombo) : &m_AccountCombo2;
    CWnd* dest = m_ShowOeBar ? static_cast<CWnd*>(&m_DestCombo) : &m_DestCombo2;
    CWnd* price = m_PriceSpinCombo.GetSafeHwnd() != nullptr ? &m_PriceSpinCombo.m_combo : nullptr;
    // Always returns false, so each check can show its text, move the focus and leave in one
    // statement. A null control, or one without a window, skips the focus.
    const auto refuse = [this](const wchar_t* text, CWnd* control) {
        ShowAppMessageBox(this, text, LevelOneCaption, MB_OK | MB_ICONWARNING);
        if (control != nullptr && control->GetSafeHwnd() != nullptr)
            control->SetFocus();
        return false;
    };
    const CString accountText = Trimmed(qel::AnsiToWide(order.Acct));
    const CString destText = Trimmed(qel::AnsiToWide(order.Dest));
    const bool noSide = QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)) == _T("???");
    // A close row on a flat position has neither a side nor a quantity:
    // the missing side is what the trader is told.
    if (order.Qty < 1 && !noSide)
        return refuse(L"Hotkey order contains an invalid quantity.", &m_QtyEdit);
    if (Trimmed(qel::AnsiToWide(order.Sym)).IsEmpty())
        return refuse(L"Hotkey order does not contain a symbol.", &m_ContractTree);
    if (destText.IsEmpty() || !IsSafeFieldText(destText))
        return refuse(L"Hotkey order does not contain a destination.", dest);
    if (accountText.IsEmpty())
        return refuse(L"Hotkey order does not contain an account.", account);
    // The account must also be found in the cache, so a mistyped name in a row is refused here.
    // Without the global object this cannot be checked, and the order is refused as well.
    if (!IsSafeFieldText(accountText) || global == nullptr || global->Cache.FindAccount(accountText) == nullptr)
        return refuse(L"Hotkey order contains an account which is not valid for this trader.", account);
    if (CStringA(TifCodeToString(order.Tif, order.OrderFlags, 0)) == "???")
        return refuse(L"Hotkey order does not contain a Tif.", &m_TifCombo);
    if (noSide)
        return refuse(L"Hotkey order does not contain a side.", &m_BuyButton);
    if (!IsAlphanumeric(qel::AnsiToWide(order.ExecBroker)))
        return refuse(L"Preference can only contain alphanumeric characters.", nullptr);
    // This destination skips the three price checks below, but everything above still applies to
    // it.
    if (destText == _T("SWIPE"))
        return true;
    // The small threshold stands in for a comparison with 0 on a floating point value: 0, negative
    // prices and tiny rounding remainders are refused, while 0.25 passes.
    if (order.PriceType == LimitType && order.LmtPrice < 1e-10)
        return refuse(L"Hotkey order contains an invalid limit price.", price);
    if (order.PriceType == LimitStopType && order.StpPrice < 1e-10)
        return refuse(L"Hotkey order contains an invalid stop price.", price);
    // A price type of 0 means that no type was settled for the order, for example when the price
    // text could not be turned into one.
    if (order.PriceType == 0)
        return refuse(L"Hotkey order contains an unknown price.", price);
    return true;
}
