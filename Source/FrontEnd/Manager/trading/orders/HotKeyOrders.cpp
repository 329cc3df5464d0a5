/*
 * Turns a pressed hot key into an order: an id is resolved to its table row, the row is combined
 * with the quote, the position and the settings into order fields, and the result is tested for
 * what would keep it from being sent. FillHotKeyOrder works in a fixed sequence, since the default
 * quantity and price need the side, and a percentage quantity needs the price. Where a row asks
 * for a "current" value, it is refused unless Settings.LevelOne is set. Refusals and problems come
 * back as texts, and an empty one means that the order may go on.
 */
#include "FrontEnd/Manager/trading/orders/HotKeyOrders.h"

#include "FrontEnd/Manager/core/QuoteFields.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/orders/DestinationDefaults.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/cache/SymInfo.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"

#include <cstdlib>
#include <memory>

// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

// A field value the order's text form keeps whole: no "~" (a field's end),
// NUL or line end.
bool IsSafeFieldText(const CString& text)
{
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

constexpr UINT IdsCurrent = 6101, IdsDefault = 2600;
constexpr unsigned CurrencyRight = 0x8000; // Features2
constexpr int AlgoFlag = 0x4000;

CString CurrentWord() { return LoadResString(IdsCurrent); }
CString DefaultWord() { return LoadResString(IdsDefault); }

// Of the side characters only these three count as buying; every other one, an unset side
// included, takes the sell settings.
bool IsBuySide(char side) { return side == 'B' || side == 'C' || side == 'M'; }

} // namespace

// One row answers to two ids: its own, and the same id plus SecondaryOffset, which sets loadAndGo.
// True says only that the id lies in one of the two ranges; the row is passed on as looked up,
// without a test for null. On false, rowId and row are left untouched.
bool FindHotKeyCommand(int id, int& rowId, const CHotKeyRow*& row, bool& loadAndGo)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    if (table == nullptr)
        return false;
    loadAndGo = table->InSecondaryRange(id);
    if (!loadAndGo && !table->InPrimaryRange(id))
        return false;
    rowId = loadAndGo ? id - CHotKeyTable::SecondaryOffset : id;
    row = table->GetRowById(rowId);
    return true;
}

// False when the station lacks the right, the instrument is neither E nor O, or the destination
// has no list; entries is then empty. True can also come with no entries, when the list itself is
// empty.
bool SmartSwipeEntries(const CGlobal& global, const CString& dest, char instrument, std::vector<CString>& entries)
{
    constexpr unsigned SmartSwipeRight = 0x1;       // Features2
    constexpr unsigned FourDestinationsOnly = 0x10; // Features5
    entries.clear();
    const CStringList* list = (global.StationCfg.Features2 & SmartSwipeRight) != 0
                                      && (instrument == 'E' || instrument == 'O')
                                  ? global.Settings.FindSwipeList(dest, static_cast<wchar_t>(instrument))
                                  : nullptr;
    if (list == nullptr)
        return false;
    const int limit = (global.StationCfg.Features5 & FourDestinationsOnly) != 0 ? 4 : 999;
    // Copies: a send may reload the settings.
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr && static_cast<int>(entries.size()) < limit;)
        entries.push_back(list->GetNext(pos));
    return true;
}

// The ticket gets an order of its own, filled from the given one, so it does not depend on the
// caller's order staying alive. Without a table or a row for the last hot key, the repeat falls
// back to 1.
void OpenHotKeyTicket(CGlobal& global, const COrderMsg& order, int lastHotKeyId, int centreToken)
{
    CGlobal::LevelOneOpening opening;
    opening.Order = std::make_shared<COrderMsg>();
    global.FillOrderMsg(opening.Order.get(), const_cast<COrderMsg*>(&order));
    opening.Symbol = qel::AnsiToWide(order.Sym);
    opening.Account = qel::AnsiToWide(order.Acct);
    const CHotKeyRow* row = nullptr;
    if (CHotKeyTable* table = CHotKeyTable::Instance())
        row = table->GetRowById(lastHotKeyId);
    opening.Repeat = row != nullptr ? row->Repeat : 1;
    opening.CentreToken = centreToken;
    global.OpenLevelOne(false, opening);
}

// Returns the first problem found, or an empty text. The symbol is trimmed in the order itself,
// which is why the order is not const; destination and account are trimmed only in local copies.
CString HotKeyOrderProblem(const CGlobal& global, COrderMsg& order)
{
    if (order.Qty <= 0)
        return _T("Hotkey order contains an invalid quantity.");
    order.Sym.Trim();
    const CString symbol = qel::AnsiToWide(order.Sym);
    if (symbol.IsEmpty() || !IsSafeFieldText(symbol))
        return _T("Hotkey order does not contain a symbol.");
    const CString dest = Trimmed(qel::AnsiToWide(order.Dest));
    if (dest.IsEmpty() || !IsSafeFieldText(dest))
        return _T("Hotkey order does not contain a destination.");
    const CString account = Trimmed(qel::AnsiToWide(order.Acct));
    if (account.IsEmpty())
        return _T("Hotkey order does not contain an account.");
    if (!IsSafeFieldText(account) || global.Cache.FindAccount(account) == nullptr)
        return _T("Hotkey order contains an account which is not valid for this trader.");
    if (qel::AnsiToWide(CStringA(TifCodeToString(order.Tif, order.OrderFlags, order.OrderFlags2))) == _T("???"))
        return _T("Hotkey order does not contain a Tif.");
    if (QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)) == _T("???"))
        return _T("Hotkey order does not contain a side.");
    const CString preference = qel::AnsiToWide(order.ExecBroker);
    if (!IsAlphanumeric(preference) || !IsSafeFieldText(preference))
        return _T("Preference can only contain alphanumeric characters.");
    // For this destination the price checks are skipped, while quantity, symbol, account, time in
    // force, side and preference have been checked already.
    if (dest == _T("SWIPE"))
        return CString();
    // The small bound stands for zero, so negative prices are refused as well.
    if (order.PriceType == PriceTypes::Lmt && order.LmtPrice < 1e-10)
        return _T("Hotkey order contains an invalid limit price.");
    if (order.PriceType == PriceTypes::LmtStp && order.StpPrice < 1e-10)
        return _T("Hotkey order contains an invalid stop price.");
    // A stop limit needs both of its prices.
    if (order.PriceType == PriceTypes::LmtStpLmt && order.LmtPrice < 1e-10)
        return _T("Hotkey order contains an invalid limit price.");
    if (order.PriceType == PriceTypes::LmtStpLmt && order.StpPrice < 1e-10)
        return _T("Hotkey order contains an invalid stop price.");
    if (order.PriceType == PriceTypes::Unknown)
        return _T("Hotkey order contains an unknown price.");
    return CString();
}

// The first source that gives a value wins: the two lot sizes, the symbol's own quantity, the
// fixed futures or option quantity, then the rules for opening, closing and adding. A symbol with
// a lot size therefore never reaches the position rules.
int GetDefaultHotKeyQuantity(const CGlobal& global, const CString& side, const CString& symbol, int position,
                             TCHAR instrument)
{
    const CSettings& settings = global.Settings;
    if (const int lot = global.GetSymbolLotSize(symbol); lot > 0)
        return lot;
    if (const int lot = global.GetSymbolLotSizeAlt(symbol); lot > 0)
        return lot;
    if (settings.QtyPerSym) {
        CSymInfo* info = nullptr;
        if (global.Cache.m_mapSymInfo.Lookup(symbol, info) && info != nullptr && info->Value > 0)
            return info->Value;
    }
    if (instrument == 'F')
        return settings.FoeDefQty;
    if (instrument == 'O')
        return settings.OoeDefQty;
    if (position == 0)
        return settings.QtyToOpen;
    const int whole = std::abs(position);
    // The side comes as display text, and any text without an upper-case BUY counts as a sell.
    const bool buying = side.Find(_T("BUY")) >= 0;
    if ((position < 0 && buying) || (position > 0 && !buying)) {
        // A positive QtyToClose is a percentage of the position: 25 on 150 gives 37, since the
        // division drops the fraction. Only 50 follows the RoundUp setting. The wide product keeps
        // a large position from overflowing.
        if (settings.QtyToClose > 0)
            return settings.QtyToClose == 50 ? CalcHalfQty(whole, settings.RoundUp)
                                             : static_cast<int>(static_cast<long long>(whole) * settings.QtyToClose / 100);
        // Zero or a negative setting is a fixed quantity with its sign turned: -200 closes 200,
        // whatever the size of the position.
        return std::abs(settings.QtyToClose);
    }
    // From here on the order adds to the position. A setting of 0 or more is the quantity itself;
    // a negative one asks for the rounding below.
    if (settings.QtyToInc >= 0)
        return settings.QtyToInc;
    // Also keeps the division below from dividing by zero.
    if (settings.QtyToOpen <= 0)
        return 0;
    // Tops the position up to the next multiple of QtyToOpen. With 100, a position of 250 gives 3
    // * 100 - 250 = 50, and one of 300, already a multiple, gives a full 100.
    return (whole / settings.QtyToOpen + 1) * settings.QtyToOpen - whole;
}

// The order must come with its symbol and account set, and the quote must not be null. Fields are
// written as the row is read, so after a refusal the order is partly filled and should not be
// used. The row can change too: its currency is reset when the station lacks the right.
CHotKeyRefusal FillHotKeyOrder(CGlobal& global, CHotKeyRow& row, const CQuoteInfo* quote, int position,
                               const CString& dest, COrderMsg& order)
{
    const CSettings& settings = global.Settings;
    const CStationCfg& station = global.StationCfg;
    const CString current = CurrentWord(), byDefault = DefaultWord();
    const char instrument = quote->Instrument;
    // Side.
    const bool closeCode = IsHotkeyCloseSide(row.Action);
    // A closing code takes its side from the position: long sells, short buys, flat gets T. An
    // action in neither group leaves the side the order came with.
    if ((row.Action >= 1 && row.Action <= 6) || row.Action == 57)
        order.Side = SideToChar(row.Action);
    else if (closeCode)
        order.Side = position > 0 ? 'S' : position < 0 ? 'B' : 'T';
    // Quantity.
    const int whole = std::abs(position);
    // A closing code ignores the row's quantity. The 0 keeps a stray negative code there from
    // choosing a branch below, so the action alone decides the share of the position.
    const int qtyCode = closeCode ? 0 : row.Qty;
    // Actions 7, 8, 64 and 68 and the codes -1, -4, -5 and -10 mean all, half, a quarter and three
    // quarters of the position. With -1 and a position of -400 the quantity is 400. Other negative
    // codes set nothing here; percentage codes are worked out once the price is known.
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
        return {_T("'Current' quantity is not valid from this window."), true};
    else if (qtyCode == -2)
        order.Qty = GetDefaultHotKeyQuantity(global, QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)),
                                       qel::AnsiToWide(order.Sym), position, instrument);
    if (row.PriceBase == _T("[Best]") || row.Dest == _T("[Best]"))
        return {_T("'Best' hotkey orders are not valid from this window."), false};
    // In an algo row Pref holds the strategy's name, which is stored further down, so it must not
    // land in ExecBroker.
    if (!row.Algo) {
        if (row.Pref == current) {
            if (!settings.LevelOne)
                return {_T("'Current' preference is not valid from this window."), true};
        } else {
            order.ExecBroker = qel::WideToAnsi(row.Pref);
        }
    }
    // Currency.
    if ((station.Features2 & CurrencyRight) == 0)
        row.Currency = byDefault;
    // With LevelOne set, the current currency is the one already in the order, so nothing is
    // written; preference and time in force work the same way.
    if (row.Currency == current) {
        if (!settings.LevelOne)
            return {_T("'Current' currency is not valid from this window."), true};
    } else if (row.Currency == byDefault) {
        order.Currency = qel::WideToAnsi(global.GetRecordCurrency(dest, static_cast<TCHAR>(instrument), nullptr));
    } else {
        order.Currency = qel::WideToAnsi(row.Currency);
    }
    if (CAcctItem* account = global.Cache.FindAccount(qel::AnsiToWide(order.Acct)))
        order.CommName = account->CommName;
    // Time in force.
    if (row.Tif == current) {
        if (!settings.LevelOne)
            return {_T("'Current' tif is not valid from this window."), true};
    } else {
        const CString tif = row.Tif == byDefault ? global.GetDestInfoField4(dest, static_cast<TCHAR>(instrument)) : row.Tif;
        order.Tif = TifStringToCode(qel::WideToAnsi(tif).GetString());
    }
    // Price.
    CString price = row.PriceBase;
    double increment = row.PriceOffset;
    int typeNumber = row.PriceType;
    // The word counts as the whole text or as "(Current)" anywhere inside it.
    if (row.PriceBase == current || row.PriceBase.Find(_T("(Current)")) >= 0) {
        if (!settings.LevelOne)
            return {_T("'Current' price is not valid from this window."), true};
    } else if (row.PriceBase == byDefault) {
        // Relies on the side set above, since buys and sells have separate default prices.
        const bool buy = IsBuySide(order.Side);
        if (instrument == 'O') {
            if (settings.OoePriceDef == 0) {
                if (!settings.LevelOne)
                    return {_T("'Default' price is not enabled."), true};
            } else {
                price = buy ? settings.OoeBuyPrice : settings.OoeSellPrice;
                increment = buy ? settings.OoeBuyInc : settings.OoeSellInc;
                typeNumber = buy ? settings.OoeBuyStp : settings.OoeSellStp;
            }
        } else if (!settings.PriceDef) {
            if (!settings.LevelOne)
                return {_T("'Default' price is not enabled."), true};
        } else {
            // An opening price above the tolerance means that the symbol has opened; until then
            // the settings' separate Pre values apply. Price, increment and type must all come
            // from the same set.
            const bool open = quote->OpenPrice > CQuoteInfo::Tolerance;
            price = buy ? (open ? settings.BuyPrice : settings.BuyPricePre)
                        : (open ? settings.SellPrice : settings.SellPricePre);
            increment = buy ? (open ? settings.BuyInc : settings.BuyIncPre)
                            : (open ? settings.SellInc : settings.SellIncPre);
            typeNumber = buy ? (open ? settings.BuyStp : settings.BuyStpPre)
                             : (open ? settings.SellStp : settings.SellStpPre);
        }
    }
    const CString typeText = GetHotKeyOrderTypeText(typeNumber);
    AppendHotKeyPeg(order, typeNumber);
    if (row.StopBase == current && !settings.LevelOne)
        return {_T("'Current' stop price is not valid from this window."), true};
    // An empty text stands for the current stop, so the word itself is not passed on as a price
    // keyword.
    const CString stopText = row.StopBase == current ? CString() : row.StopBase;
    const double stopPrice =
        global.ResolvePriceKeyword(stopText, row.StopOffset, quote, qel::AnsiToWide(order.Acct));
    // The setter is an optional hook; without it the order keeps the prices it came with.
    if (global.SetOrderPriceFromText)
        global.SetOrderPriceFromText(order, PriceAndIncToStr(price, increment), typeText, stopPrice, quote);
    if (row.DisplayQty == -3) {
        if (!settings.LevelOne)
            return {_T("'Current' display quantity is not valid from this window."), true};
    } else if (row.DisplayQty == -1) {
        order.Display = order.Qty;
    } else if (row.DisplayQty >= 0) {
        order.Display = row.DisplayQty;
    }
    ApplyAutoTrailingStop(global, order, false);
    // Has to follow pricing, side and currency, which the calculation takes as input. The limit
    // price comes first, then the stop price, and 0 is passed when neither is set. Closing codes
    // keep their share of the position.
    if (const int percent = GetHotkeyQtyPercent(row.Qty); percent > 0 && !closeCode) {
        const double basePrice = order.LmtPrice > 0 ? order.LmtPrice : order.StpPrice > 0 ? order.StpPrice : 0;
        order.Qty = global.CalcQtyFromPercent(percent, basePrice, qel::AnsiToWide(order.Acct),
                                               qel::AnsiToWide(order.Sym), qel::AnsiToWide(order.Currency),
                                               static_cast<TCHAR>(order.Side), static_cast<TCHAR>(instrument));
    }
    if (instrument == 'O') {
        order.Underlying = qel::quote::Underlying(*quote);
        order.Maturity = qel::quote::ExpireDate(*quote);
        order.StrikePrice = qel::quote::StrikePrice(*quote);
        order.PutCall = qel::quote::PutCall(*quote);
        // The setting holds display text, so it is compared with the resource of the same
        // language, not with a fixed word.
        order.CoverUncover = settings.OoeCovered == LoadResString(4604) ? 'C' : 'U';
        const bool buy = IsBuySide(order.Side);
        // C when the order goes against the position: a buy at -5 or a sell at 5 closes, while any
        // order on a flat position opens. The size is not compared, so a buy of 10 at -5 is still
        // marked C.
        order.OpenClose = (buy && position < 0) || (!buy && position > 0) ? 'C' : 'O';
    }
    // Comes last, so that the algo parameters are filled on an order that already has its side,
    // quantity and price.
    if (row.Algo) {
        order.OrderFlags |= AlgoFlag;
        order.Strategy = qel::WideToAnsi(row.Pref);
        global.FillAlgoOrderParams(&order);
    }
    return {};
}
