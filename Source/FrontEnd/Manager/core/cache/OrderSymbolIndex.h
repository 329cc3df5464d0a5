// The index of a cache's orders by symbol: a window that shows one symbol's
// orders reads them without walking every order of the instrument. It is
// made by one walk of the instrument's map at its first use and kept by the
// filing of orders (StoreOrderList, StoreOrderUpdate, StoreSentOrder); a key
// whose order has left the map drops out at the next look-up.
#pragma once

#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include <vector>

namespace qel::cache {
// The instrument's orders of the symbol (exact); the pointers are the
// map's, for the caller's call only.
std::vector<COrderUpdateItem*> OrdersOfSymbol(CBaseCache& cache, char instrument, const CStringA& symbol);
// An order filed under `key` (copied only while the instrument's index is
// made).
void NoteOrderSymbol(const CBaseCache& cache, char instrument, LPCWSTR key, const COrderUpdateItem& order);
// The instrument's orders were cleared.
void ClearOrderSymbolIndex(const CBaseCache& cache, char instrument);
// The cache goes.
void ForgetOrderSymbolIndex(const CBaseCache& cache);
} // namespace qel::cache
