// A strategy-margined account A1 in a cache of its own, for the margin
// engine's tests: stock and option quotes of underlyings, positions with
// today's and the day-opening quantities, open orders and new orders.
// With no symbol setting, list or tier a position needs its full value
// (quantity x average cost x multiplier) and an order its value at its price.
#pragma once

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/StrategyMargin.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"

#include <string>
#include <vector>

namespace margintest {

constexpr int StrategyFlags = 0x4000; // Flags: margin account
constexpr int StrategyFlags4 = 0x200; // Flags4: margined by strategy
constexpr int OpenOrdersCount = 0x8;  // Flags
constexpr int NetRule = 0x20000;      // Flags4

// Objects are made with new and handed to the cache's maps and the item's lists; World frees none
// of them itself. The returned pointers let a test adjust an object before the calculation. Add
// quotes, positions and orders first, then call Margin.
struct World {
    World()
    {
        Account = new CAcctItem;
        Account->Acct = "A1";
        Account->Instrument = 'E';
        Account->Flags = StrategyFlags;
        Account->Flags4 = StrategyFlags4;
        Cache.m_mapAccounts.SetAt(L"A1", Account);
        Item = new CItemInfo;
        Item->Acct = L"A1";
        Item->Account = Account;
        Cache.m_mapItemInfo.SetAt(L"A1", Item);
        // The hook records the keys asked for instead of subscribing. It captures this, so a World
        // must not be copied or moved.
        Cache.EnsureQuoteSubscription = [this](const CString& key) { Subscribed.push_back(key); };
    }

    // Call it once per symbol: a second call puts a new quote in the map in place of the first,
    // and changes made through the first pointer no longer count.
    CQuoteInfo* Stock(const char* sym, double close, double last = 0)
    {
        auto* quote = new CQuoteInfo;
        quote->Sym = sym;
        quote->Instrument = 'E';
        quote->ClosePrice = close;
        quote->LastPrice = last;
        Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CStringA(sym), 'E'), quote);
        return quote;
    }
    CQuoteInfo* Option(const char* sym, const char* underlying, char putCall, double strike,
                       const char* expiry = "20250117", double multiplier = 100)
    {
        auto* quote = new CQuoteInfo;
        quote->Sym = sym;
        quote->Instrument = 'O';
        quote->Multiplier = multiplier;
        qel::quote::Underlying(*quote) = underlying;
        qel::quote::ExpireDate(*quote) = expiry;
        qel::quote::StrikePrice(*quote) = strike;
        qel::quote::PutCall(*quote) = putCall;
        // Fixed at 100 whatever multiplier is passed, so a test can make the two differ.
        qel::quote::SharesPerContract(*quote) = 100;
        Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CStringA(sym), 'O'), quote);
        return quote;
    }
    // `qty` is the current position, `opening` its day-opening part.
    CPositionItemEx* Position(const char* sym, char instrument, int qty, double avgPrice, int opening = 0)
    {
        auto* position = new CPositionItemEx;
        position->Acct = "A1";
        position->Sym = sym;
        position->Instrument = instrument;
        // Shorts are negative: -3 is three contracts sold.
        position->Position = qty;
        position->DayOpeningPos = opening;
        position->PosAvgPrice = avgPrice;
        Item->Positions.AddTail(position);
        return position;
    }
    COrderUpdateItem* OpenOrder(const char* sym, char instrument, char side, int qty, double limit,
                                const char* underlying = "XYZ", int flags2 = 0, const char* batch = "")
    {
        auto* order = new COrderUpdateItem;
        order->Acct = "A1";
        order->Sym = sym;
        order->Instrument = instrument;
        order->Side = side;
        // Nothing is filled yet, so the quantity left equals the whole quantity.
        order->Qty = order->LvsQty = qty;
        order->LmtPrice = limit;
        order->Underlying = underlying;
        // A spread is one order with SpreadParentFlag and its legs with SpreadLegFlag, all sharing
        // a batch; the defaults give a single order.
        order->OrderFlags2 = flags2;
        order->BatchId = batch;
        order->RecordId = ++m_lastRecord;
        CString key;
        key.Format(L"%d", order->RecordId);
        // The same object goes into both maps under the text of its record number, "1" for the
        // first order, so a change made through one map is seen through the other.
        Cache.GetOrderMap(instrument)->SetAt(key, order);
        Cache.GetOpenOrderMap(instrument)->SetAt(key, order);
        return order;
    }
    // Fills a message the caller owns and stores nothing in the cache: this is an order to be
    // checked by passing it to Margin, not one already open.
    static void NewOption(COrderMsg& order, const char* sym, char side, int qty, double limit,
                          const char* underlying = "XYZ")
    {
        order.AddReason(MsgReasons::Create);
        order.Acct = "A1";
        order.Sym = sym;
        order.Instrument = 'O';
        order.Side = side;
        order.Qty = qty;
        order.LmtPrice = limit;
        order.Underlying = underlying;
    }
    // Copies the spread's underlying, so call it after NewOption has set that field.
    static void AddLeg(COrderMsg& spread, const char* sym, char side, int ratio)
    {
        auto* leg = new COrderLegItem;
        leg->LegInstrument = 'O';
        leg->LegSym = sym;
        leg->LegSide = side;
        leg->LegRatioQty = ratio;
        leg->Underlying = spread.Underlying;
        spread.LegList.Add(leg);
    }

    double Margin(StrategyPass pass, const COrderMsg* order = nullptr, bool openOrders = false)
    {
        // Cleared first so that a test reads this call's figure, not one left by an earlier call.
        // Margin measures XYZ in A1 alone; a total over several underlyings needs
        // CalcAccountTotalMargin.
        OrdersMargin = 0;
        return CalcStrategyMargin(Cache, Cache.OrderCheckState, "XYZ", L"A1", pass, order, openOrders, OrdersMargin);
    }
    // The margin with the text lines built.
    double MarginWithText(StrategyPass pass = StrategyPass::After, const COrderMsg* order = nullptr,
                          bool openOrders = false)
    {
        // The flag is up just for this call, so later plain Margin calls go without the text. Read
        // the lines with Text().
        Cache.OrderCheckState.BuildMarginText = true;
        const double margin = Margin(pass, order, openOrders);
        Cache.OrderCheckState.BuildMarginText = false;
        return margin;
    }
    std::string Text() const { return std::string(CStringA(Cache.OrderCheckState.MarginText).GetString()); }

    CBaseCache Cache;
    // Account and Item are shortcuts to the objects stored in Cache under A1; they do not own
    // them.
    CAcctItem* Account = nullptr;
    CItemInfo* Item = nullptr;
    std::vector<CString> Subscribed;
    double OrdersMargin = 0;

private:
    // Raised before each use, so the first order gets 1 and a number does not repeat across
    // instruments.
    int m_lastRecord = 0;
};

} // namespace margintest
