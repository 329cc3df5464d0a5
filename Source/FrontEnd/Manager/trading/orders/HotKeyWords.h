// What every order window reads alike in a hot key row: the words it
// compares as whole texts ("Current", "Default" of the language module), the
// destination those words choose, a multi-destination list's destinations,
// the side of a close action and a typed quantity, and the commission
// schedule an order takes from its account.
// (The position quantities, "(Current)" prices, pegs and order
// type texts are in HotKeyTable.h.)
#pragma once

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Core/String.h"

#include <cstdlib>
#include <vector>

namespace qel::hotkeys {

inline CString CurrentWord() { return LoadResString(6101); }
inline CString DefaultWord() { return LoadResString(2600); }

// The destination of a hot key order: the window's own for "Current", the
// symbol's default for an empty field or "Default", else the row's.
template <class Current, class ByDefault>
CString ChooseDestination(const CString& rowDest, Current current, ByDefault byDefault)
{
    if (rowDest == CurrentWord())
        return current();
    if (rowDest.IsEmpty() || rowDest == DefaultWord())
        return byDefault();
    return rowDest;
}

// The destinations a hot key sends to from a destination list, in list
// order, at most `limit` of them. An empty entry sends nothing; with
// `emptyTakesPlace` it still uses up one place of the limit.
template <class List>
std::vector<CString> ListDestinations(const List& list, int limit, bool emptyTakesPlace = true)
{
    std::vector<CString> destinations;
    int walked = 0;
    for (auto pos = list.GetHeadPosition(); pos != nullptr && walked < limit;) {
        const CString entry = list.GetNext(pos);
        if (!entry.IsEmpty())
            destinations.push_back(entry);
        if (!entry.IsEmpty() || emptyTakesPlace)
            ++walked;
    }
    return destinations;
}

// The commission schedule (tag 339) of a hot key order: its account's, when
// the account is among the trader's accounts in `cache`.
template <class Cache, class Order>
void TakeAccountCommission(Cache& cache, const CString& account, Order& order)
{
    if (const auto* record = cache.FindAccount(account))
        order.CommName = record->CommName;
}

// The side a close action takes by the position: sell a long one, buy a
// short one back, sell short when there is none.
inline char CloseSide(int position) { return position > 0 ? 'S' : position < 0 ? 'B' : 'T'; }

// Commas dropped, the leading number; 0 when there is none.
inline int QtyOf(CString text)
{
    text.Remove(_T(','));
    text.Trim();
    return text.IsEmpty() ? 0 : static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

} // namespace qel::hotkeys
