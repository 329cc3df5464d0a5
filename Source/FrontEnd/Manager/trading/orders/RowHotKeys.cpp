// The order hot keys of the list windows without an order form: the
// table's ranges, the destinations and their smart swipe lists, the orders
// a hot key builds for the selected row, their checks and refusals.
#include "FrontEnd/Manager/trading/orders/RowHotKeys.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/core/cache/SymInfo.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Manager/trading/orders/HotKeyWords.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

QEL_USE_RESOURCES(RowHotKeys);

namespace {

using qel::hotkeys::CurrentWord;
using qel::hotkeys::DefaultWord;

constexpr unsigned RepeatRight = 0x2000000;       // Features
constexpr unsigned ListsRight = 0x1; // Features2: swipe and multi-destination lists
constexpr unsigned CurrencyRight = 0x8000;        // Features2
constexpr unsigned FourDestinationsOnly = 0x10;   // Features5
constexpr int AlgoFlag = 0x4000;

// A field value the order's text form keeps whole: no "~" (a field's end),
// NUL or line end.
bool IsSafeFieldText(const CString& text)
{
    // "AB~C" fails. An empty text passes, so callers that need a value test for emptiness
    // themselves.
    for (int i = 0; i < text.GetLength(); ++i)
        if (const TCHAR c = text[i]; c == _T('~') || c == 0 || c == _T('\r') || c == _T('\n'))
            return false;
    return true;
}

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

bool IsBuySide(char side) { return side == 'B' || side == 'C' || side == 'M'; }

} // namespace

// ------------------------------------------------------------ command ids

bool CRowHotKeys::OnHotKeyCommand(int id)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    // False tells the caller that the command was not handled here.
    if (table == nullptr)
        return false;
    // In this range the command id is the row id. Special rows run here; an id of another kind is
    // just remembered and still counts as handled.
    if (table->InPrimaryRange(id)) {
        // Stored before anything runs, because ReportHotKeyError passes this id on when it opens a
        // Level One ticket.
        m_lastHotKeyId = static_cast<std::uint16_t>(id);
        const CHotKeyRow* row = table->GetRowById(id);
        if (row != nullptr && row->Kind == CHotKeyRow::SpecialKind)
            ExecuteSpecialHotKey(*row);
        return true;
    }
    if (table->InSecondaryRange(id)) {
        // The secondary range is the row ids shifted by a fixed offset, so the same row is found
        // after subtracting it. Here ordinary rows run as well, and an id without a row reaches
        // ExecuteHotKey as null.
        const int rowId = id - CHotKeyTable::SecondaryOffset;
        m_lastHotKeyId = static_cast<std::uint16_t>(rowId);
        const CHotKeyRow* row = table->GetRowById(rowId);
        if (row != nullptr && row->Kind == CHotKeyRow::SpecialKind)
            ExecuteSpecialHotKey(*row);
        else
            ExecuteHotKey(row);
        return true;
    }
    return false;
}

// ------------------------------------------------------------ destinations

namespace {

// The symbol's own destination, else field 3 (orders) or 4 (close-outs) of
// its listing-exchange record.
CString SymbolDestination(const CQuoteInfo& quote, bool forClose)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return {};
    // The symbol's own entry serves both orders and close-outs; forClose matters only when that
    // entry is empty.
    CString dest = global->GetQuoteInfoText(CString(quote.Sym));
    if (dest.IsEmpty())
        dest = forClose ? global->GetListExchField4(&quote, static_cast<TCHAR>(quote.Instrument))
                        : global->GetListExchField3(&quote, static_cast<TCHAR>(quote.Instrument));
    return dest;
}

} // namespace

CString CRowHotKeys::GetDefaultDest(const CQuoteInfo& quote) const
{
    return SymbolDestination(quote, false);
}

CString CRowHotKeys::GetDefaultCloseDest(const CQuoteInfo& quote) const
{
    return SymbolDestination(quote, true);
}

CString CRowHotKeys::GetHotKeyDest(const CHotKeyRow& row, const CQuoteInfo* selected) const
{
    // Empty here means that no list can be looked up by name; SendHotKeyOrder deals with the
    // "current" word itself.
    if (row.Dest == CurrentWord())
        return {};
    if (row.Dest.IsEmpty() || row.Dest == DefaultWord())
        return selected != nullptr ? GetDefaultDest(*selected) : CString();
    return row.Dest;
}

void CRowHotKeys::SendHotKeyToDestinations(CHotKeyRow& row, const TargetLookup& find)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // This lookup serves only to choose the list. SendHotKeyOrder looks the row up again for
    // itself and reports a missing row or quote.
    CHotKeyTarget first;
    const bool selected = find(first);
    const CQuoteInfo* quote = selected ? first.Quote : nullptr;
    const CString dest = GetHotKeyDest(row, quote);
    // 0 without a quote, which matches neither instrument below, so the hot key takes the
    // single-order path.
    const char instrument = quote != nullptr ? quote->Instrument : 0;
    // An option's list is looked up in the options lists, an equity's in the
    // equity lists.
    const bool multi = HotKeyStyle().MultiDestinationLists;
    const CStringList* list = nullptr;
    if ((global->StationCfg.Features2 & ListsRight) != 0 && (instrument == 'E' || instrument == 'O'))
        list = multi ? global->Settings.FindMultiList(dest, static_cast<wchar_t>(instrument))
                     : global->Settings.FindSwipeList(dest, static_cast<wchar_t>(instrument));
    // The empty override makes SendHotKeyOrder work out the destination from the row.
    if (list == nullptr) {
        SendHotKeyOrder(row, find, CString());
        return;
    }
    const int limit = (global->StationCfg.Features5 & FourDestinationsOnly) != 0 ? 4 : 999;
    // The list's entries are copied: a submit may reload the settings.
    const std::vector<CString> entries = qel::hotkeys::ListDestinations(*list, limit, !multi);
    // A submit's boxes may close the window: its frame is looked for again
    // before each entry.
    const int token = CommandFrame() != nullptr ? CommandFrame()->GetFrameId() : 0;
    for (const CString& entry : entries) {
        if (token != 0 && global->FindFrameById(token) == nullptr)
            return;
        // Each entry goes through the whole of SendHotKeyOrder, with its repeat question and
        // repetitions. The result is not looked at, so a refusal for one destination does not stop
        // the next.
        SendHotKeyOrder(row, find, entry);
    }
}

// ------------------------------------------------------------ the order

CString CRowHotKeys::GetDefaultTif(const CString& dest, TCHAR instrument) const
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->GetDestInfoField4(dest, instrument) : CString();
}

CString CRowHotKeys::GetDefaultAccount(const CString& dest, const CString& symbol, TCHAR instrument) const
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return {};
    // The sources are tried in order: the sole account, the symbol's own, the one holding a
    // position if the settings allow it, and last the destination's. The first that yields a text
    // wins.
    CString account;
    if (global->Cache.IsOnlyAccount(account))
        return account;
    account = global->GetQuoteInfoText2(symbol);
    const int byPosition = global->Settings.AcctByPos;
    // The two styles differ for negative settings: -1 takes the position's account under the first
    // and skips it under the second.
    const bool fromPosition =
        HotKeyStyle().PositionAccountBelowTwo ? byPosition < 2 : byPosition == 0 || byPosition == 1;
    if (account.IsEmpty() && fromPosition)
        account = PositionAccountOf(symbol);
    if (account.IsEmpty())
        account = global->GetDestInfoField3(dest, instrument);
    return account;
}

int CRowHotKeys::GetDefaultQuantity(const CString& side, const CString& symbol, int position,
                                             TCHAR instrument) const
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return 0;
    const CSettings& settings = global->Settings;
    // The symbol's own quantities come first and apply whatever the position or side, so a closing
    // order gets them too.
    if (const int lot = global->GetSymbolLotSize(symbol); lot > 0)
        return lot;
    if (const int lot = global->GetSymbolLotSizeAlt(symbol); lot > 0)
        return lot;
    if (settings.QtyPerSym) {
        CSymInfo* info = nullptr;
        if (global->Cache.m_mapSymInfo.Lookup(symbol, info) && info != nullptr && info->Value > 0)
            return info->Value;
    }
    if (instrument == 'F' && HotKeyStyle().FutureDefaultQty)
        return settings.FoeDefQty;
    if (instrument == 'O')
        return settings.OoeDefQty;
    if (position == 0)
        return settings.QtyToOpen;
    const int whole = std::abs(position);
    // The side is matched as text, so callers must pass the display name, as SendHotKeyOrder does,
    // and not the one-letter code.
    const bool buying = side.Find(_T("BUY")) >= 0;
    // True when the order reduces the position: a buy against a short one or a sell against a long
    // one.
    if ((position < 0 && buying) || (position > 0 && !buying)) {
        // A positive setting is a percentage. 50 goes through CalcHalfQty, which is given the
        // rounding setting; others are cut to a whole number, so 25 percent of 350 gives 87. The
        // product is formed in 64 bits because a large position times the percentage can exceed an
        // int.
        if (settings.QtyToClose > 0)
            return settings.QtyToClose == 50 ? CalcHalfQty(whole, settings.RoundUp)
                                             : static_cast<int>(static_cast<long long>(whole) * settings.QtyToClose / 100);
        // Zero or a negative setting is a fixed quantity: -200 closes 200.
        return std::abs(settings.QtyToClose);
    }
    // Reached when the order adds to a position. Zero is a valid setting here and yields 0, which
    // ValidateHotKeyOrder later refuses.
    if (settings.QtyToInc >= 0)
        return settings.QtyToInc;
    // Also protects the division below from a zero divisor.
    if (settings.QtyToOpen <= 0)
        return 0;
    // Tops the position up to the next multiple of the opening quantity. With 100 to open, a
    // position of 250 gets 50, and one of 200, already a multiple, gets a full 100.
    return (whole / settings.QtyToOpen + 1) * settings.QtyToOpen - whole;
}

bool CRowHotKeys::ReportHotKeyError(const CString& text, const COrderMsg* order)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return false;
    // With Level One on, an equity order is handed to a ticket in place of the message, so the
    // text is not shown. Passing a null order forces the box.
    if (order != nullptr && global->Settings.LevelOne && order->Instrument == 'E') {
        OpenLevelOneForHotKeyOrder(*global, *order, m_lastHotKeyId,
                                   CommandFrame() != nullptr ? CommandFrame()->GetFrameId() : 0,
                                   HotKeyStyle().LevelOneAlone);
        return false;
    }
    ShowHotKeyBox(text, WindowCaption(), MB_OK | MB_ICONWARNING);
    // False on every path, so that callers can report and refuse in one return statement.
    return false;
}

int CRowHotKeys::ShowHotKeyBox(const CString& text, const CString& caption, UINT type)
{
    return ShowAppMessageBox(GetDialogOwner(), text, caption, type);
}

bool CRowHotKeys::ValidateHotKeyOrder(COrderMsg& order)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return false;
    // The tests stop at the first failure, so the user gets one message or one ticket per order.
    if (order.Qty <= 0)
        return ReportHotKeyError(CString(_T("Hotkey order contains an invalid quantity.")), &order);
    // Trimmed in the order itself, whereas the destination and account below are trimmed as copies
    // for the tests.
    order.Sym.Trim();
    const CString symbol = qel::AnsiToWide(order.Sym);
    if (symbol.IsEmpty() || !IsSafeFieldText(symbol))
        return ReportHotKeyError(CString(_T("Hotkey order does not contain a symbol.")), &order);
    const CString dest = Trimmed(qel::AnsiToWide(order.Dest));
    if (dest.IsEmpty() || !IsSafeFieldText(dest))
        return ReportHotKeyError(CString(_T("Hotkey order does not contain a destination.")), &order);
    const CString account = Trimmed(qel::AnsiToWide(order.Acct));
    if (account.IsEmpty())
        return ReportHotKeyError(CString(_T("Hotkey order does not contain an account.")), &order);
    if (!IsSafeFieldText(account) || global->Cache.FindAccount(account) == nullptr)
        return ReportHotKeyError(CString(_T("Hotkey order contains an account which is not valid for this trader.")), &order);
    if (qel::AnsiToWide(CStringA(TifCodeToString(order.Tif, 0, 0)))
        == CString(_T("???")))
        return ReportHotKeyError(CString(_T("Hotkey order does not contain a Tif.")), &order);
    if (QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)) == CString(_T("???")))
        return ReportHotKeyError(CString(_T("Hotkey order does not contain a side.")), &order);
    const CString preference = qel::AnsiToWide(order.ExecBroker);
    if (!IsAlphanumeric(preference) || !IsSafeFieldText(preference))
        return ReportHotKeyError(_T("Preference can only contain alphanumeric characters."), &order);
    // Orders to this destination skip the price tests below, but have passed all those above.
    if (dest == _T("SWIPE"))
        return true;
    // The small bound treats zero, negative and vanishingly small prices as missing.
    if (order.PriceType == PriceTypes::Lmt && order.LmtPrice < 1e-10)
        return ReportHotKeyError(CString(_T("Hotkey order contains an invalid limit price.")), &order);
    if (order.PriceType == PriceTypes::LmtStp && order.StpPrice < 1e-10)
        return ReportHotKeyError(CString(_T("Hotkey order contains an invalid stop price.")), &order);
    // A stop limit needs both of its prices.
    if (order.PriceType == PriceTypes::LmtStpLmt && order.LmtPrice < 1e-10)
        return ReportHotKeyError(CString(_T("Hotkey order contains an invalid limit price.")), &order);
    if (order.PriceType == PriceTypes::LmtStpLmt && order.StpPrice < 1e-10)
        return ReportHotKeyError(CString(_T("Hotkey order contains an invalid stop price.")), &order);
    if (order.PriceType == PriceTypes::Unknown)
        return ReportHotKeyError(CString(_T("Hotkey order contains an unknown price.")), &order);
    return true;
}

bool CRowHotKeys::SendHotKeyOrder(CHotKeyRow& row, const TargetLookup& find, const CString& destOverride)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return false;
    if (row.Kind != CHotKeyRow::OrderKind)
        return ReportHotKeyError(_T("Hotkey not valid."), nullptr);
    CHotKeyTarget selected;
    // This first lookup lets a bad selection be refused before the repeat question is asked.
    if (!find(selected))
        return ReportHotKeyError(_T("A single row must be selected for hotkey orders."), nullptr);
    if (selected.Quote == nullptr)
        return ReportHotKeyError(_T("No quote data available for selected row."), nullptr);
    const CSettings& settings = global->Settings;
    const CStationCfg& station = global->StationCfg;
    const CString current = CurrentWord(), byDefault = DefaultWord();
    row.Symbol.Trim();
    // A hot key bound to ABC is refused while XYZ is selected. The "current" word fits whichever
    // symbol is selected, and a row without a symbol text is let through.
    if (row.Symbol != current && !selected.Symbol.IsEmpty() && selected.Symbol != row.Symbol)
        return ReportHotKeyError(_T("Hotkey symbol does not match selected row."), nullptr);
    const char instrument = selected.Quote->Instrument;
    const CRowHotKeyStyle style = HotKeyStyle();
    // Uses the plain box and not ReportHotKeyError, so an algo refusal does not open a Level One
    // ticket.
    if (row.Algo) {
        if (const CString refusal = AlgoRefusal(instrument); !refusal.IsEmpty()) {
            ShowHotKeyBox(refusal, _T("Invalid Hotkey"), MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    // Written into the caller's row, so the value stays 1 for later entries of a destination list
    // as well.
    if ((station.Features & RepeatRight) == 0)
        row.Repeat = 1;
    if (row.Repeat > 1 && settings.HkRepeatBox) {
        CString question;
        question.Format(LoadResString(2899), row.Repeat);
        // The low word: a box that timed out carries a flag above it. A
        // window closed while the box is up takes its rows with it.
        const CWindowWatch watch(CommandFrame());
        // Remembers whether there was a frame at all, so that a window without one is not taken
        // for a closed one.
        const bool hadFrame = CommandFrame() != nullptr;
        if ((ShowHotKeyBox(question, _T("Hot Key Repeat Confirmation"), MB_YESNO | MB_ICONQUESTION) & 0xFFFF)
                != IDYES
            || (hadFrame && !watch.Alive()))
            return false;
    }
    CBaseFrame* frame = CommandFrame();
    const int token = frame != nullptr ? frame->GetFrameId() : 0;
    // A repeat count of 0 sends one order under this style; otherwise the loop does not run and
    // the call returns true with nothing sent.
    const int repeats = style.SendsOnceWithoutRepeat ? std::max(1, row.Repeat) : row.Repeat;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        // The row found again in each repetition: a submit's boxes let rows
        // change or go.
        CHotKeyTarget target;
        if (!find(target) || target.Quote == nullptr)
            return false;
        const CQuoteInfo* quote = target.Quote;
        // A new message for each repetition, so no field carries over from the previous one.
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Source = 'C';
        order.Sym = qel::WideToAnsi(target.Symbol);
        order.ListingExch = quote->ListingExch;
        order.Instrument = quote->Instrument;
        // Destination.
        CString dest = destOverride;
        // An entry from a destination list replaces the row's own destination, whatever that says.
        if (dest.IsEmpty()) {
            if (row.Dest == current) {
                // The pattern of the "current" fields: without Level One they are refused with a
                // box. With it the field stays unset and the order goes on; an empty destination
                // is then refused by ValidateHotKeyOrder, whose report opens the ticket for an
                // equity.
                if (!settings.LevelOne)
                    return ReportHotKeyError(_T("'Current' destination is not valid from this window."), &order);
            } else if (row.Dest == byDefault || (style.EmptyMeansDefault && row.Dest.IsEmpty())) {
                dest = GetDefaultDest(*quote);
            } else {
                dest = row.Dest;
            }
        }
        order.Dest = qel::WideToAnsi(dest);
        // Account, and the position the quantities follow.
        if (target.HasAccount) {
            const CString account = row.Account == current     ? target.Account
                                    : row.Account == byDefault ? GetDefaultAccount(dest, target.Symbol, instrument)
                                                               : row.Account;
            order.Acct = qel::WideToAnsi(account);
            // A row that belongs to an account accepts orders for that account alone. The null
            // order makes this a box even with Level One on.
            if (account != target.Account)
                return ReportHotKeyError(_T("Hotkey account does not match selected row."), nullptr);
        } else if (target.AccountFromHotKey) {
            if (row.Account == current) {
                if (!settings.LevelOne)
                    return ReportHotKeyError(_T("'Current' account is not valid from this window."), &order);
            } else {
                order.Acct = qel::WideToAnsi(row.Account == byDefault
                                                 ? GetDefaultAccount(dest, target.Symbol, instrument)
                                                 : row.Account);
            }
        }
        // Depends on the account settled just above when the window has no account of its own. A
        // target with neither flag counts as flat.
        const int position = target.HasAccount         ? target.Position
                             : target.AccountFromHotKey ? global->Cache.GetPositionQty(
                                                              quote->Sym, qel::AnsiToWide(order.Acct), instrument)
                                                        : 0;
        // Side.
        const bool closeCode = IsHotkeyCloseSide(row.Action);
        // Actions outside these and the close codes leave the side as the message was built;
        // ValidateHotKeyOrder tests the side later.
        if ((row.Action >= 1 && row.Action <= 6) || row.Action == 57)
            order.Side = SideToChar(row.Action);
        else if (closeCode)
            order.Side = position > 0 ? 'S' : position < 0 ? 'B' : 'T';
        // Quantity.
        const int whole = std::abs(position);
        // Close actions ignore the row's quantity. With a position of -300, a close action of 7
        // gives side 'B' and quantity 300; a close action without a branch below gets 0 and is
        // refused.
        const int qtyCode = closeCode ? 0 : row.Qty;
        if (row.Action == 7 || qtyCode == -1)
            order.Qty = whole;
        else if (row.Action == 8 || qtyCode == -4)
            order.Qty = CalcHalfQty(whole, settings.RoundUp);
        else if (row.Action == 64 || qtyCode == -5)
            order.Qty = CalcQuarterQty(whole, settings.RoundUp);
        else if (row.Action == 68 || qtyCode == -10)
            order.Qty = CalcThreeQuarterQty(whole, settings.RoundUp);
        else if (qtyCode >= 0)
            order.Qty = qtyCode;
        else if (qtyCode == -3 && !settings.LevelOne)
            return ReportHotKeyError(_T("'Current' quantity is not valid from this window."), &order);
        else if (qtyCode == -2)
            order.Qty = GetDefaultQuantity(QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)),
                                           qel::AnsiToWide(order.Sym), position, instrument);
        // Tested on the row itself, so it refuses even when a list entry supplied the destination.
        if (const CString best = LoadResString(3543); row.PriceBase == best || row.Dest == best)
            return ReportHotKeyError(_T("'Best' hotkey orders are not valid from this window."), nullptr);
        // For an algo row Pref holds the strategy and is stored further down, so it must not end
        // up in ExecBroker.
        if (!row.Algo) {
            if (row.Pref == current) {
                if (!settings.LevelOne)
                    return ReportHotKeyError(_T("'Current' preference is not valid from this window."), &order);
            } else {
                order.ExecBroker = qel::WideToAnsi(row.Pref);
            }
        }
        // Currency.
        if ((station.Features2 & CurrencyRight) == 0)
            row.Currency = byDefault;
        if (row.Currency == current) {
            if (!settings.LevelOne)
                return ReportHotKeyError(_T("'Current' currency is not valid from this window."), &order);
        } else if (row.Currency == byDefault) {
            order.Currency = qel::WideToAnsi(global->GetRecordCurrency(dest, static_cast<TCHAR>(instrument), nullptr));
        } else {
            order.Currency = qel::WideToAnsi(row.Currency);
        }
        // Must follow the account step, because it looks the account up by order.Acct.
        qel::hotkeys::TakeAccountCommission(global->Cache, qel::AnsiToWide(order.Acct), order);
        // Time in force.
        if (row.Tif == current) {
            if (!settings.LevelOne)
                return ReportHotKeyError(_T("'Current' tif is not valid from this window."), &order);
        } else {
            // The default depends on the resolved destination, so this step has to stay after it.
            const bool byDefaultTif = row.Tif == byDefault || (style.EmptyMeansDefault && row.Tif.IsEmpty());
            const CString tif = byDefaultTif ? GetDefaultTif(dest, static_cast<TCHAR>(instrument)) : row.Tif;
            order.Tif = TifStringToCode(qel::WideToAnsi(tif).GetString());
        }
        // Price.
        CString price = row.PriceBase;
        double increment = row.PriceOffset;
        int typeNumber = row.PriceType;
        if (row.PriceBase == current || row.PriceBase.Find(_T("(Current)")) >= 0) {
            if (!settings.LevelOne)
                return ReportHotKeyError(_T("'Current' price is not valid from this window."), &order);
        } else if (row.PriceBase == byDefault) {
            const bool buy = IsBuySide(order.Side);
            // Lets a switched-off default price through when Level One is on and the style allows
            // it; the row's own values then stay in place.
            const bool waived = settings.LevelOne && style.DefaultPriceWaivedByTicket;
            if (instrument == 'O' && style.OptionDefaultPrices) {
                if (settings.OoePriceDef == 0) {
                    if (!waived)
                        return ReportHotKeyError(_T("'Default' price is not enabled."), &order);
                } else {
                    price = buy ? settings.OoeBuyPrice : settings.OoeSellPrice;
                    increment = buy ? settings.OoeBuyInc : settings.OoeSellInc;
                    typeNumber = buy ? settings.OoeBuyStp : settings.OoeSellStp;
                }
            } else if (!settings.PriceDef) {
                if (!waived)
                    return ReportHotKeyError(_T("'Default' price is not enabled."), &order);
            } else {
                // An open price in the quote selects the regular settings; without one the
                // separate "Pre" set is used for price, offset and type together.
                const bool open = quote->OpenPrice > CQuoteInfo::Tolerance;
                price = buy ? (open ? settings.BuyPrice : settings.BuyPricePre)
                            : (open ? settings.SellPrice : settings.SellPricePre);
                increment = buy ? (open ? settings.BuyInc : settings.BuyIncPre)
                                : (open ? settings.SellInc : settings.SellIncPre);
                typeNumber = buy ? (open ? settings.BuyStp : settings.BuyStpPre)
                                 : (open ? settings.SellStp : settings.SellStpPre);
            }
        }
        // Follows the default price step, which may have replaced the type number.
        const CString typeText = GetHotKeyOrderTypeText(typeNumber);
        AppendHotKeyPeg(order, typeNumber);
        if (row.StopBase == current && !settings.LevelOne)
            return ReportHotKeyError(_T("'Current' stop price is not valid from this window."), &order);
        // With Level One on, a "current" stop is resolved as an empty text, so the word itself
        // does not reach the keyword lookup.
        const CString stopText = row.StopBase == current ? CString() : row.StopBase;
        const double stopPrice =
            global->ResolvePriceKeyword(stopText, row.StopOffset, quote, qel::AnsiToWide(order.Acct));
        // The setter is optional: without it the order gets no price here, and the tests in
        // ValidateHotKeyOrder judge what the message holds.
        if (global->SetOrderPriceFromText)
            global->SetOrderPriceFromText(order, PriceAndIncToStr(price, increment), typeText, stopPrice, quote);
        if (row.DisplayQty == -3) {
            if (!settings.LevelOne)
                return ReportHotKeyError(_T("'Current' display quantity is not valid from this window."), &order);
        } else if (row.DisplayQty == -1) {
            order.Display = order.Qty;
        } else if (row.DisplayQty >= 0) {
            order.Display = row.DisplayQty;
        }
        ApplyAutoTrailingStop(*global, order, false);
        // Has to come after the prices, account, side and currency, since all of them go into the
        // calculation. Close actions are left out because their quantity already follows the
        // position.
        if (const int percent = GetHotkeyQtyPercent(row.Qty); percent > 0 && !closeCode) {
            // Without a limit or stop price the cost of one unit is left to the
            // account (a futures contract costs its margin); a quantity that
            // cannot be worked out is 0 and refused with the other quantities.
            const double basePrice = order.LmtPrice > 0 ? order.LmtPrice : order.StpPrice > 0 ? order.StpPrice : 0.0;
            order.Qty = global->CalcQtyFromPercent(percent, basePrice, qel::AnsiToWide(order.Acct),
                                                   qel::AnsiToWide(order.Sym), qel::AnsiToWide(order.Currency),
                                                   static_cast<TCHAR>(order.Side), static_cast<TCHAR>(instrument));
        }
        if (instrument == 'O') {
            order.Underlying = qel::quote::Underlying(*quote);
            order.Maturity = qel::quote::ExpireDate(*quote);
            order.StrikePrice = qel::quote::StrikePrice(*quote);
            order.PutCall = qel::quote::PutCall(*quote);
            order.CoverUncover = settings.OoeCovered == LoadResString(4604) ? 'C' : 'U';
            const bool buy = IsBuySide(order.Side);
            // Buying against a short position or selling against a long one closes: a buy at
            // position -5 gives 'C', a buy at 0 or 5 gives 'O'.
            order.OpenClose = (buy && position < 0) || (!buy && position > 0) ? 'C' : 'O';
        }
        if (row.Algo) {
            order.OrderFlags |= AlgoFlag;
            order.Strategy = qel::WideToAnsi(row.Pref);
            global->FillAlgoOrderParams(&order);
        }
        // A refusal here ends the remaining repetitions too, but orders of earlier rounds have
        // already been passed on.
        if (!ValidateHotKeyOrder(order))
            return false;
        ShowOrderMarginCalculation(*global, global->Cache.OrderCheckState, order, 0, false);
        // Stays empty for anything but an option, and for options too unless the style asks for a
        // description.
        const CString description = !style.ConfirmWithDescription || instrument != 'O' ? CString()
                                    : style.BuiltDescription                        ? quote->Description
                                                                                    : CString(qel::quote::CompanyName(*quote));
        // Asked anew for each repetition; any answer but Yes drops this order and those still to
        // come.
        if (settings.OrderConfirm && global->ShowOrderConfirmation(&order, frame, description, 0, false) != IDYES)
            return false;
        order.Tracking = style.Tracking;
        global->Services.CheckOrderBeforeSend(&order, frame, quote, true);
        // Looked up through the global object by id, since the frame pointer may no longer be
        // valid. It must run before the next round uses the window again.
        if (token != 0 && global->FindFrameById(token) == nullptr)
            return false;   // the window closed meanwhile
    }
    // Means that the loop ran to its end; the outcome of CheckOrderBeforeSend is not part of it.
    return true;
}
