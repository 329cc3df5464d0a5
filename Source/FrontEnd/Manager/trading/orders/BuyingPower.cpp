#include "FrontEnd/Manager/trading/orders/BuyingPower.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/ExposureLmtDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/orders/OrderTexts.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/Commissions.h"
#include "FrontEnd/Manager/core/cache/FlatIndex.h"
#include "FrontEnd/Manager/core/cache/FxRates.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/MarginPrices.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/cache/PositionMargin.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/net/KeyHash.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/AccountLimits.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int SkipsMarginCheck = 0x10; // OrderFlags2
constexpr int ActivateCode = 15;       // the general message that brings a client program forward

bool IsBuySide(char side)
{
    return side == 'B' || side == 'C' || side == 'M';
}

int OrderQty(const COrderMsg& order)
{
    return order.IsReason(MsgReasons::Replace) ? order.LvsQty : order.Qty;
}

// The estimated commission of the order, of each leg's order for a spread.
double EstimatedOrderCommission(CGlobal& global, const COrderMsg& order)
{
    if (order.LegList.IsEmpty())
        return EstimateOrderCommission(global.Cache, order);
    double commission = 0;
    for (const auto& leg : order.LegList) {
        COrderMsg legOrder;
        if (leg != nullptr && !leg->IsReason(MsgReasons::VopChild) &&
            global.FillOrderFromLeg(&legOrder, leg.get(), &order) && legOrder.Qty != 0)
            commission += EstimateOrderCommission(global.Cache, legOrder);
    }
    return commission;
}

CItemInfo* RiskItemOf(CGlobal& global, const CString& account)
{
    CItemInfo* item = nullptr;
    return global.Cache.m_mapItemInfo.Lookup(account, item) ? item : nullptr;
}

// Symbols are short: FNV-1a over their bytes, in line.
struct SymbolHash {
    std::size_t operator()(const CStringA& s) const noexcept
    {
        return qel::net::HashCodeUnits(s.GetString(), static_cast<std::size_t>(s.GetLength()));
    }
};

// A symbol's entry with what the check looks up once for the symbol rather
// than for each of its orders: the quote record and the currency rate.
struct SymbolEntry {
    BPINFO Info;
    bool QuoteLooked = false;
    const CQuoteInfo* Quote = nullptr;
    bool RateKnown = false;
    CStringA RateCurrency;
    double Rate = 1;
};

// The per-symbol table of one check of one account.
class SymbolTable {
public:
    // Room for `symbols` entries, so that the table never grows while it
    // is filled.
    SymbolTable(CGlobal& global, const COrderMsg& order, std::size_t symbols)
        : g(global), m_order(order), m_account(order.Acct)
    {
        m_entries.Reserve(symbols);
    }

    // The symbol's entry, made on its first use. The reference holds until
    // the next call (the entries are kept in one array).
    SymbolEntry& At(const CStringA& symbol, char instrument)
    {
        return m_entries
            .FindOrMake(symbol,
                        [&] {
                            SymbolEntry entry;
                            entry.Info.Instrument = static_cast<char16_t>(instrument);
                            entry.Info.Acct = m_account;
                            return entry;
                        })
            .first->second;
    }

    // The account's positions, netted against from their day-opening
    // quantity; their figure is the requirement the margin calculation
    // accumulated for them.
    void AddPositions(bool skipOptions)
    {
        const CItemInfo* item = RiskItemOf(g, m_account);
        if (item == nullptr)
            return;
        for (POSITION at = item->Positions.GetHeadPosition(); at != nullptr;) {
            const CPositionItemEx* position = item->Positions.GetNext(at);
            if (position == nullptr || (skipOptions && position->Instrument == 'O'))
                continue;
            BPINFO& entry = At(position->Sym, position->Instrument).Info;
            entry.RemainingPos += position->DayOpeningPos;
            entry.CurrentPos += position->Position;
            entry.ClosePrice = position->ClosePrice;
            entry.PositionFigure += position->Position > 0 ? position->AccumMarginReq : -position->AccumMarginReq;
        }
    }

    // Each open order of the account in the instrument's map, the one a
    // replace modifies excepted, netted; `charge(entry, record, counted)`
    // gives what its counted quantity uses.
    template <class Charge> void AddOpenOrders(char instrument, Charge charge)
    {
        CBaseCache::CStringMap<COrderUpdateItem>* open = g.Cache.GetOpenOrderMap(instrument);
        if (open == nullptr)
            return;
        // The records lie anywhere in memory and the check reads a few
        // lines of each: the records a few places on are found, and their
        // lines asked for, before this one is netted (in the map's order).
        // The walk copies no key and finds each bucket from the map's bits,
        // so moving to the next bucket does not wait on the entry before.
        constexpr int Ahead = 4;
        COrderUpdateItem* ahead[Ahead] = {};
        int first = 0, pending = 0;
        const auto net = [&](COrderUpdateItem* record) {
            if (record == nullptr || record->Acct != m_order.Acct || CBaseCache::OrderMatchesCancelFilter(*record, m_order))
                return;
            SymbolEntry& entry = At(record->Sym, instrument);
            const bool buy = IsBuySide(record->Side);
            int counted = buy ? record->LvsQty : -record->LvsQty;
            NetOrderAgainstPosition(entry.Info, counted, record->LvsQty, buy);
            if (counted != 0)
                Book(entry.Info, buy, counted, charge(entry, *record, std::abs(counted)));
        };
        open->ForEachValue([&](COrderUpdateItem* record) {
            if (record != nullptr)
                PrefetchOrder(*record);
            if (pending == Ahead) {
                net(ahead[first]);
                ahead[first] = record;
                first = (first + 1) % Ahead;
            } else {
                ahead[(first + pending++) % Ahead] = record;
            }
        });
        for (; pending > 0; --pending, first = (first + 1) % Ahead)
            net(ahead[first]);
    }

    // The order, netted after the open orders; `charge(entry, counted)`.
    template <class Charge> void AddOrder(Charge charge)
    {
        SymbolEntry& entry = At(m_order.Sym, m_order.Instrument);
        const bool buy = IsBuySide(m_order.Side);
        const int qty = OrderQty(m_order);
        int counted = buy ? qty : -qty;
        NetOrderAgainstPosition(entry.Info, counted, qty, buy);
        if (counted != 0)
            Book(entry.Info, buy, counted, charge(entry, std::abs(counted)));
    }

    const CQuoteInfo* QuoteOf(SymbolEntry& entry, const CString& symbol, char instrument)
    {
        if (!entry.QuoteLooked) {
            entry.QuoteLooked = true;
            // Only an option's key differs from its symbol.
            entry.Quote = instrument != 'O' ? g.Cache.FindQuoteInfo(symbol)
                                            : g.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(symbol, instrument));
        }
        return entry.Quote;
    }
    // The open-order price times the rate of the symbol's currency.
    double OpenOrderValue(SymbolEntry& entry, const COrderUpdateItem& record, int counted)
    {
        const bool rateKnown = entry.RateKnown && entry.RateCurrency == record.Currency;
        if (!entry.QuoteLooked || !rateKnown) {
            // Widened into the table's one text, its storage kept: no
            // allocation for each symbol.
            qel::AnsiToWideInto(record.Sym.GetString(), static_cast<std::size_t>(record.Sym.GetLength()),
                                m_symbol.Std());
            const CString& symbol = m_symbol;
            const CQuoteInfo* quote = QuoteOf(entry, symbol, record.Instrument);
            if (quote == nullptr)
                g.Cache.RequestMissingOrderQuote(record);
            if (!rateKnown) {
                entry.RateKnown = true;
                entry.RateCurrency = record.Currency;
                // The account's record, found once for the check.
                if (!m_accountLooked) {
                    m_accountLooked = true;
                    m_accountRecord = g.Cache.FindAccount(m_account);
                }
                entry.Rate = 1.0;
                if (m_accountRecord != nullptr) {
                    CQuoteInfo* rateQuote = const_cast<CQuoteInfo*>(quote);
                    entry.Rate = RateOf(FxSymbolCurrency(g.Cache, symbol, record.Instrument, rateQuote,
                                                         CString(record.Currency)));
                }
            }
        }
        return OrderItemMarginPriceWith(record, entry.Quote) * counted * entry.Rate;
    }

    // The rate from a currency into the account's, worked out once for
    // the check: the symbols are many, their currencies few.
    double RateOf(const CString& currency)
    {
        for (const auto& [known, rate] : m_rates)
            if (known == currency)
                return rate;
        const double rate = FxRateFromCurrency(g.Cache, currency, *m_accountRecord, nullptr, nullptr);
        m_rates.emplace_back(currency, rate);
        return rate;
    }

    // The sum of `figure(entry)` over the symbols, and the order symbol's.
    template <class Figure> double Total(Figure figure, double* orderSymbol) const
    {
        double total = 0;
        for (const auto& [symbol, entry] : m_entries) {
            const double value = figure(entry.Info);
            total += value;
            if (orderSymbol != nullptr && symbol == m_order.Sym)
                *orderSymbol = value;
        }
        return total;
    }

private:
    // The lines of an open order that the netting reads.
    static void PrefetchOrder(const COrderUpdateItem& record)
    {
        __builtin_prefetch(&record.Acct);
        __builtin_prefetch(&record.Side);
        __builtin_prefetch(&record.LvsQty);
        __builtin_prefetch(&record.LmtPrice);
        __builtin_prefetch(&record.Currency);
    }

    // A buy adds to the buy amount, anything else takes from the sell
    // amount; the open quantities keep the counted quantity's sign.
    static void Book(BPINFO& entry, bool buy, int counted, double amount)
    {
        if (buy) {
            entry.BuyAmount += amount;
            entry.OpenBuyQty += counted;
        } else {
            entry.SellAmount -= amount;
            entry.OpenSellQty += counted;
        }
    }

    CGlobal& g;
    const COrderMsg& m_order;
    CString m_account;
    bool m_accountLooked = false;
    CAcctItem* m_accountRecord = nullptr;
    std::vector<std::pair<CString, double>> m_rates;
    // The symbol of the open order being valued, widened.
    CString m_symbol;
    // The entries in order of their first use, indexed by symbol.
    CFlatIndex<CStringA, SymbolEntry, SymbolHash> m_entries;
};

// The account's positions and a few symbols more: the open orders are
// mostly in symbols held, and those of every account are not counted here.
std::size_t TableSize(CGlobal& global, const COrderMsg& order)
{
    const CItemInfo* item = RiskItemOf(global, CString(order.Acct));
    return (item != nullptr ? static_cast<std::size_t>(item->Positions.GetCount()) : 0) + 16;
}

// The default limit dialog: its texts in the application message box.
void ShowExposureLimitBox(CGlobal& global, CWnd* owner, const COrderMsg& order, double used, double limit,
                          const CGlobal::ExposureLimitWording& wording)
{
    const CExposureTexts texts = ExposureLimitTexts(wording);
    CString text;
    text.Format(_T("%s\n\n%s\n\n%s %s\n%s %s"), texts.Message.GetString(), FormatOrderAlertText(global, order).GetString(),
                texts.UsedLabel.GetString(), FormatCurrency(used, true, true).GetString(), texts.LimitLabel.GetString(),
                FormatCurrency(limit, true, true).GetString());
    ShowAppMessageBox(owner, text, texts.Caption, MB_OK | MB_ICONWARNING);
}

} // namespace

void NetOrderAgainstPosition(BPINFO& entry, int& signedQty, int qty, bool buy)
{
    int& remaining = entry.RemainingPos;
    if (remaining > 0 && !buy) {
        signedQty = std::min(remaining - qty, 0);
        remaining = std::max(remaining - qty, 0);
    } else if (remaining < 0 && buy) {
        signedQty = std::max(remaining + qty, 0);
        remaining = std::min(remaining + qty, 0);
    }
}

bool CheckBuyingPower(CGlobal& global, COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window,
                      double accountLimit, double symbolLimit, double multiplier, double adjustment,
                      bool countOpenOrders, bool includeOrder, bool regularRun)
{
    if (multiplier <= 0)
        multiplier = 1;
    const double adjusted = adjustment * multiplier;
    const double accountLmt = adjusted + accountLimit;
    const double symbolLmt = adjusted + symbolLimit;

    SymbolTable table(global, order, TableSize(global, order));
    table.AddPositions(true);
    if (countOpenOrders)
        table.AddOpenOrders('E', [&](SymbolEntry& entry, const COrderUpdateItem& record, int counted) {
            return table.OpenOrderValue(entry, record, counted);
        });
    if (includeOrder) {
        // The order's value for its counted part, the whole order's left as
        // the order value check set it.
        const double saved = order.ApproxPrice;
        table.AddOrder([&](SymbolEntry& entry, int counted) {
            order.ApproxPrice = 0;
            CalcOrderValue(global, order, table.QuoteOf(entry, CString(order.Sym), order.Instrument), counted);
            return order.ApproxPrice;
        });
        order.ApproxPrice = saved;
    }
    double symbolUsed = 0;
    double totalUsed = table.Total(
        [](const BPINFO& e) {
            return std::max({std::fabs(e.PositionFigure), std::fabs(e.PositionFigure + e.BuyAmount),
                             std::fabs(e.PositionFigure + e.SellAmount)});
        },
        &symbolUsed);
    if (state.CheckOnly) {
        const double commission = EstimatedOrderCommission(global, order);
        totalUsed += commission;
        symbolUsed += commission;
        if (const CItemInfo* item = RiskItemOf(global, CString(order.Acct)))
            totalUsed += item->EstCommissions;
    }
    if (regularRun) {
        global.LastBuyingPowerUsed = totalUsed;
        global.OrderCheckValues[CGlobal::CheckExp] = totalUsed;
        global.OrderCheckValues[CGlobal::CheckSExp] = symbolUsed;
    } else {
        global.OrderCheckValues[CGlobal::CheckFExp] = totalUsed;
    }
    if (totalUsed > accountLmt)
        return ShowLimitExceeded(global, socket, window, order, false, totalUsed, accountLmt, false, !regularRun,
                                 includeOrder);
    if (regularRun && symbolUsed > symbolLmt)
        return ShowLimitExceeded(global, socket, window, order, true, symbolUsed, symbolLmt, false, false,
                                 includeOrder);
    return true;
}

bool CheckMargin(CGlobal& global, COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window,
                 double available, bool countOpenOrders, CAcctItem& account, const CRiskItem* setting)
{
    if ((order.OrderFlags2 & SkipsMarginCheck) != 0)
        return true;
    if (!IsMarginFlaggedEquityAccount(&account)) {
        CBaseCache& cache = global.Cache;
        SymbolTable table(global, order, TableSize(global, order));
        table.AddPositions(false);
        if (countOpenOrders) {
            const auto charge = [&](SymbolEntry&, const COrderUpdateItem& record, int counted) {
                // The setting is the order's symbol's: other symbols look up their own.
                const bool sameSymbol = record.Sym == order.Sym && record.Instrument == order.Instrument;
                return OrderItemMarginRequirement(cache, state, record, counted, &account,
                                                  sameSymbol ? setting : nullptr);
            };
            table.AddOpenOrders('E', charge);
            table.AddOpenOrders('O', charge);
        }
        table.AddOrder([&](SymbolEntry&, int counted) {
            return OrderMarginRequirement(cache, state, order, counted, &account);
        });
        double total = table.Total(
            [](const BPINFO& e) {
                const int position = e.CurrentPos;
                double buySide = 0;
                if (position >= 0)
                    buySide = std::fabs(e.PositionFigure + e.BuyAmount);
                else if (e.OpenBuyQty != 0)
                    buySide = e.BuyAmount * (e.OpenBuyQty - std::abs(position)) / e.OpenBuyQty;
                double sellSide = 0;
                if (position <= 0)
                    sellSide = std::fabs(e.PositionFigure + e.SellAmount);
                else if (e.OpenSellQty != 0)
                    sellSide = e.SellAmount * (std::abs(e.OpenSellQty) - position) / std::abs(e.OpenSellQty);
                return std::max({std::fabs(e.PositionFigure), std::fabs(buySide), std::fabs(sellSide)});
            },
            nullptr);
        if (state.CheckOnly) {
            if (const CItemInfo* item = RiskItemOf(global, CString(order.Acct)))
                total += item->EstCommissions;
            total += EstimatedOrderCommission(global, order);
        }
        state.TotalMargin = total;
    }
    // The breach needs the margin the order adds: an order that frees
    // margin goes whatever the total.
    if (state.TotalMargin > available && state.OrderMargin > 0)
        return ShowLimitExceeded(global, socket, window, order, false, state.TotalMargin, available, true, false,
                                 true);
    return true;
}

bool CheckFuturesExposure(CGlobal& global, const CString& root, COrderMsg& order, CAcctItem& account,
                          CDataSocket* socket, CWnd* window, bool countOpenOrders, double adjustment, int projected)
{
    if (account.ExposureLmt <= 0)
        return true;
    const double limit = account.ExposureLmt + adjustment;

    // Per root; each symbol's root is worked out once.
    std::unordered_map<CString, FUTEXPINFO> roots;
    std::unordered_map<CStringA, FUTEXPINFO*, SymbolHash> symbolRoots;
    const auto entryOf = [&](const CStringA& symbol) -> FUTEXPINFO* {
        auto [it, added] = symbolRoots.try_emplace(symbol, nullptr);
        if (added) {
            CString symbolRoot;
            if (global.GetFuturesRoot(CString(symbol), symbolRoot))
                it->second = &roots[symbolRoot];
        }
        return it->second;
    };
    if (const CItemInfo* item = RiskItemOf(global, CString(order.Acct))) {
        for (POSITION at = item->Positions.GetHeadPosition(); at != nullptr;) {
            const CPositionItemEx* position = item->Positions.GetNext(at);
            if (position == nullptr)
                continue;
            if (FUTEXPINFO* entry = entryOf(position->Sym))
                entry->Position += position->Position;
        }
    }
    const auto book = [](FUTEXPINFO& entry, char side, int qty) {
        if (IsBuySide(side))
            entry.BuyQty += qty;
        else
            entry.SellQty -= qty;
    };
    FUTEXPINFO& own = roots[root];
    book(own, order.Side, order.Qty);
    if (countOpenOrders) {
        if (CBaseCache::CStringMap<COrderUpdateItem>* open = global.Cache.GetOpenOrderMap('F')) {
            CString key;
            for (POSITION pos = open->GetStartPosition(); pos != nullptr;) {
                COrderUpdateItem* record = nullptr;
                open->GetNextAssoc(pos, key, record);
                // A replace stands in for the order it modifies, as in the
                // buying power and margin checks.
                if (record == nullptr || record->Acct != order.Acct ||
                    CBaseCache::OrderMatchesCancelFilter(*record, order))
                    continue;
                if (FUTEXPINFO* entry = entryOf(record->Sym))
                    book(*entry, record->Side, record->LvsQty);
            }
        }
    }

    const CRiskItem* setting = global.Cache.FindAcctSymbolSettingForOrder(order, false);
    double exposure = 0;
    if (setting != nullptr) {
        for (const auto& [name, entry] : roots) {
            const auto record = global.Cache.FuturesRoots.find(name);
            if (record == global.Cache.FuturesRoots.end() || record->second == nullptr)
                continue;
            const int counted = std::max({std::abs(entry.Position + entry.BuyQty), std::abs(entry.Position),
                                          std::abs(entry.Position + entry.SellQty)});
            // The setting's margin percent of the root's margin per contract.
            exposure += std::fabs(counted * setting->MarginAdj * record->second->Margin / 100);
        }
    }
    const bool buy = IsBuySide(order.Side);
    if ((own.Position > 0 && !buy) || (own.Position < 0 && buy))
        order.ClosingOrder = true;
    const int next = buy ? projected + order.Qty : projected - order.Qty;
    if (std::abs(next) > std::abs(projected) && exposure > limit) {
        global.OrderCheckValues[CGlobal::CheckExp] = exposure;
        return ShowLimitExceeded(global, socket, window, order, false, exposure, limit, false, false, true);
    }
    return true;
}

bool ShowLimitExceeded(CGlobal& global, CDataSocket* socket, CWnd* window, const COrderMsg& order, bool symbolScope,
                       double used, double limit, bool margin, bool floating, bool includingOrder)
{
    if (global.Cache.OrderCheckState.CheckOnly || (socket == nullptr && window == nullptr))
        return false;
    // A client program's windows cannot own this program's dialogs: the
    // main window does, brought forward, and the client is told to come
    // back to the front afterwards.
    CWnd* owner = window;
    if (socket != nullptr) {
        owner = global.MainFrame;
        ReallySetForegroundWindow(owner);
    }
    CGlobal::ExposureLimitWording wording;
    wording.SymbolScope = symbolScope;
    wording.Margin = margin;
    wording.Floating = floating;
    wording.IncludingOrder = includingOrder;
    if (global.ShowExposureLimitDialog)
        global.ShowExposureLimitDialog(owner, order, used, limit, wording);
    else
        ShowExposureLimitBox(global, owner, order, used, limit, wording);
    if (socket != nullptr)
        global.SendGeneralMsg(ActivateCode, socket);
    else
        ReallySetForegroundWindow(window);
    return false;
}
