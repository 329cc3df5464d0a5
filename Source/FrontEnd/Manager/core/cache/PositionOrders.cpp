// Position closing orders: one cached position into the order that
// reduces it, priced at market, market on close or by the default prices.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The magnitude is taken, so a short position gives a positive quantity; widening to 64 bits first
// keeps the most negative int from overflowing. The fraction is cut off: 33 percent of 250 is
// 82.5, hence 82, or 100 with `roundLots`.
int CBaseCache::PercentOfQty(int qty, int percent, bool roundLots)
{
    const long long q = std::llabs(static_cast<long long>(qty));
    const long long x = static_cast<long long>(percent / 100.0 * static_cast<double>(q));
    return RoundUpToLots(q, x, roundLots);
}

int CBaseCache::RoundUpToLots(long long whole, long long value, bool roundLots)
{
    // A lot is 100. Out of 250, a value of 125 goes up to 200, and 240 goes up to 300 but is held
    // to 250, so the result never exceeds the whole. A whole below 100 is not rounded, nor is 200
    // out of 400, where both are even lots.
    if (roundLots && whole >= 100 && (whole % 100 != 0 || value % 100 != 0))
        return static_cast<int>(std::min(whole, value / 100 * 100 + 100));
    return static_cast<int>(std::min(whole, value));
}

void CBaseCache::ClosePosition(const CPositionItemEx& position, const CClosePosParams& request,
                               CBaseFrame* window, const CString& text)
{
    CQuoteInfo* quote = nullptr;
    m_mapQuoteInfo.Lookup(MakeSymbolKey(CString(position.Sym), position.Instrument), quote);
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Instrument = position.Instrument;
    // The side follows the sign alone, so flat positions must be left out beforehand;
    // ForEachAccountPosition drops them through ActsOn.
    order.Side = position.Position < 1 ? 'B' : 'S';
    order.Sym = position.Sym;
    order.Acct = position.Acct;
    order.Qty = PositionOrders.PercentOfQuantity ? PositionOrders.PercentOfQuantity(position.Position, request.Percent)
                                                 : PercentOfQty(position.Position, request.Percent, false);
    order.Dest = CStringA(request.Dest);
    order.Tif = TifStringToCode(CStringA(request.Tif).GetString());
    // With DefaultPrice asked for but no callback set, PriceType stays as the order's constructor
    // left it.
    if (!request.DefaultPrice)
        order.PriceType = request.AtClose ? PriceTypes::MktClo : PriceTypes::Mkt;
    else if (PositionOrders.DefaultPrice)
        PositionOrders.DefaultPrice(order, quote);
    // Another cached order in the symbol supplies the listing exchange and, for an option, the
    // strike, maturity and underlying. Without one the exchange is 0 and those option terms are
    // not set here.
    const COrderUpdateItem* first = FindFirstOrderForSymbol(order.Sym, order.Instrument);
    order.ListingExch = first != nullptr ? first->ListingExch : 0;
    if (order.Instrument == 'O') {
        if (quote != nullptr)
            order.PutCall = qel::quote::PutCall(*quote);
        order.OpenClose = 'C';
        if (first != nullptr) {
            order.StrikePrice = first->StrikePrice;
            order.Maturity = first->Maturity;
            order.Underlying = first->Underlying;
        }
    }
    order.Tracking = CStringA(text);
    // `position` is not read after this call, which matters because the check may prompt while the
    // cache changes.
    if (PositionOrders.CheckAndSend)
        PositionOrders.CheckAndSend(order, window, quote);
}

namespace {

bool ActsOn(int actionCode, char optionType, int position)
{
    // Puts and calls are told by the request's option type, which fits each match because a
    // request names a single symbol. An unknown code acts on nothing.
    switch (actionCode) {
    case CloseAll: return position != 0;
    case CloseLongs: return position >= 1;
    case CloseShorts: return position < 0;
    case ClosePuts: return position != 0 && optionType == 'P';
    case CloseCalls: return position != 0 && optionType == 'C';
    default: return false;
    }
}

} // namespace

void CBaseCache::ForEachAccountPosition(const CClosePosParams& selector, int actionCode, CBaseFrame* window,
                                        const CString& text)
{
    // The check of each order may prompt, and the cache may change while it
    // waits: the positions are named first and looked up again one by one.
    std::vector<CString> accounts;
    for (POSITION pos = m_mapItemInfo.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        m_mapItemInfo.GetNextAssoc(pos, key, item);
        for (POSITION p = item != nullptr ? item->Positions.GetHeadPosition() : nullptr; p != nullptr;) {
            const CPositionItemEx* position = item->Positions.GetNext(p);
            if (position != nullptr && position->Sym == selector.Symbol && position->Instrument == selector.Instrument
                && (selector.Account.IsEmpty() || position->Acct == selector.Account)
                && ActsOn(actionCode, selector.PutCall, position->Position))
                accounts.push_back(key);
        }
    }
    for (const CString& account : accounts) {
        const CPositionItemEx* position = FindPosition(account, selector.Symbol, selector.Instrument);
        // Tested again on the current record: a long of 300 that has meanwhile become a short of
        // 100 no longer qualifies for CloseLongs.
        if (position != nullptr && ActsOn(actionCode, selector.PutCall, position->Position))
            ClosePosition(*position, selector, window, text);
    }
}
