// Covered short options: whether an account's short options on an
// underlying are covered by its long options of the same underlying that
// expire no earlier.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <map>
#include <set>
#include <string>

namespace {
using ShortQty = std::map<CStringA, int>;

bool IsBuy(char side) { return side == 'B' || side == 'C' || side == 'M'; }

// The short with the latest expiry ("20" and the six characters after
// the symbol's first blank); false when no short symbol has a blank.
bool PickLatestExpiry(const ShortQty& shorts, CStringA& date, CStringA& symbol, int& qty)
{
    date.Empty();
    for (const auto& [sym, count] : shorts) {
        const int blank = sym.Find(' ');
        if (blank <= 0)
            continue;
        // With the year first, text order is date order: "XYZ 250117C50" gives "20250117", which
        // sorts before "20250321". On equal dates the symbol met first stays.
        const CStringA text = "20" + sym.Mid(blank + 1, 6);
        if (date.IsEmpty() || text > date) {
            date = text;
            symbol = sym;
            qty = count;
        }
    }
    return !date.IsEmpty();
}
} // namespace

// Gathers three kinds of short quantity per symbol, namely held short positions, open sell orders
// and this order, then covers them one symbol at a time from the account's long options. One
// symbol that cannot be covered makes the answer false.
bool CBaseCache::CheckShortOptionsCovered(const COrderMsg& order, int quantity) const
{
    CItemInfo* item = nullptr;
    const bool hasItem = m_mapItemInfo.Lookup(CString(order.Acct), item) && item != nullptr;
    auto quoteOf = [this](const CStringA& sym) -> const CQuoteInfo* {
        CQuoteInfo* quote = nullptr;
        return m_mapQuoteInfo.Lookup(MakeSymbolKey(CString(sym), 'O'), quote) ? quote : nullptr;
    };
    ShortQty shorts;
    if (hasItem) {
        for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;) {
            const CPositionItemEx* position = item->Positions.GetNext(pos);
            const CQuoteInfo* quote = position->Instrument == 'O' && position->Position < 0 ? quoteOf(position->Sym) : nullptr;
            if (quote != nullptr && qel::quote::Underlying(*quote) == order.Underlying)
                shorts[position->Sym] += -position->Position;
        }
    }
    auto& openOptions = *const_cast<CBaseCache*>(this)->GetOpenOrderMap('O');
    CString key;
    COrderUpdateItem* open = nullptr;
    for (POSITION pos = openOptions.GetStartPosition(); pos != nullptr;) {
        openOptions.GetNextAssoc(pos, key, open);
        // An order that this one replaces is left out, as its quantity would otherwise count
        // beside the new one added below.
        if (open != nullptr && open->Acct == order.Acct && open->Underlying == order.Underlying && !IsBuy(open->Side)
            && !IsReplacedOrder(*open, &order))
            shorts[open->Sym] += open->LvsQty;
    }
    shorts[order.Sym] += quantity;

    // One state serves every pass, so a long used up for one short is not used again for another.
    // The latest expiry goes first because the fewest longs can cover it: with longs in March and
    // June and shorts in both, a March short served first could take the June long and leave the
    // June short bare.
    CCoverState state;
    CStringA date, symbol;
    int needed = 0;
    while (PickLatestExpiry(shorts, date, symbol, needed)) {
        if (!CoverFromLongOptions(order.Underlying, order.Acct, date, needed, state))
            return false;
        shorts.erase(symbol);
    }
    return true;
}

// Walks the longs that expire on or after the date and adds them up until the quantity is reached.
// Longs A 3 and B 5 cover a short of 4 with A spent and 8 - 4 = 4 left of B; the next short of 4
// takes that rest and leaves 0.
bool CBaseCache::CoverFromLongOptions(const CStringA& underlying, const CStringA& account, const CStringA& date,
                                      int quantity, CCoverState& state) const
{
    CItemInfo* item = nullptr;
    if (!m_mapItemInfo.Lookup(CString(account), item) || item == nullptr)
        return false;
    int sum = 0;
    for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;) {
        const CPositionItemEx* position = item->Positions.GetNext(pos);
        if (position->Instrument != 'O' || position->Position <= 0 || state.usedLongs.count(position->Sym) != 0)
            continue;
        CQuoteInfo* quote = nullptr;
        if (!m_mapQuoteInfo.Lookup(MakeSymbolKey(CString(position->Sym), 'O'), quote) || quote == nullptr
            || qel::quote::Underlying(*quote) != underlying || qel::quote::ExpireDate(*quote) < date)
            continue;
        // A long already cut into counts only with its rest; the entry is written again below if
        // this long completes the quantity.
        const auto left = state.remainders.find(position->Sym);
        if (left != state.remainders.end()) {
            sum += left->second;
            state.remainders.erase(left);
        } else {
            sum += position->Position;
        }
        if (sum >= quantity) {
            state.remainders[position->Sym] = sum - quantity;
            return true;
        }
        // Added whole without reaching the quantity, so later passes skip it.
        state.usedLongs.insert(position->Sym);
    }
    return false;
}

// Returns a positive count: positions of -3 and -2 give 5. An account without an item gives 0.
int CBaseCache::SumShortOptionQty(const CStringA& underlying, const CStringA& account) const
{
    CItemInfo* item = nullptr;
    if (!m_mapItemInfo.Lookup(CString(account), item) || item == nullptr)
        return 0;
    int sum = 0;
    for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;) {
        const CPositionItemEx* position = item->Positions.GetNext(pos);
        if (position->Instrument != 'O' || position->Position >= 0)
            continue;
        CQuoteInfo* quote = nullptr;
        if (m_mapQuoteInfo.Lookup(MakeSymbolKey(CString(position->Sym), 'O'), quote) && quote != nullptr
            && qel::quote::Underlying(*quote) == underlying)
            sum += -position->Position;
    }
    return sum;
}

// The order supplies only the account, the underlying and the replacement to leave out; its own
// quantity is not in the sum.
int CBaseCache::SumOpenShortOptionOrders(const COrderMsg& order) const
{
    auto& openOptions = *const_cast<CBaseCache*>(this)->GetOpenOrderMap('O');
    int sum = 0;
    CString key;
    COrderUpdateItem* open = nullptr;
    for (POSITION pos = openOptions.GetStartPosition(); pos != nullptr;) {
        openOptions.GetNextAssoc(pos, key, open);
        if (open != nullptr && open->Acct == order.Acct && open->Underlying == order.Underlying && !IsBuy(open->Side)
            && !IsReplacedOrder(*open, &order))
            sum += open->LvsQty;
    }
    return sum;
}
