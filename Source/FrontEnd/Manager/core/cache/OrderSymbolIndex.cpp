#include "FrontEnd/Manager/core/cache/OrderSymbolIndex.h"

#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

namespace qel::cache {
namespace {
struct CSymbolIndex {
    std::unordered_map<std::string, std::vector<CString>> keys[5];
    bool made[5] = {};
};

// One index per cache (the caches live on the user-interface thread). The
// table outlives every cache: a cache made before its first use is still
// destroyed after it otherwise, and forgets its index in a freed table.
std::map<const CBaseCache*, CSymbolIndex>& Indexes()
{
    static auto* indexes = new std::map<const CBaseCache*, CSymbolIndex>;
    return *indexes;
}
} // namespace

void NoteOrderSymbol(const CBaseCache& cache, char instrument, LPCWSTR key, const COrderUpdateItem& order)
{
    const int i = MapIndex(instrument);
    const auto it = Indexes().find(&cache);
    if (i < 0 || it == Indexes().end() || !it->second.made[i])
        return;
    std::vector<CString>& keys = it->second.keys[i][std::string(order.Sym.GetString())];
    if (std::find_if(keys.begin(), keys.end(), [&](const CString& k) { return k == key; }) == keys.end())
        keys.emplace_back(key);
}

void ClearOrderSymbolIndex(const CBaseCache& cache, char instrument)
{
    const int i = MapIndex(instrument);
    const auto it = Indexes().find(&cache);
    if (i < 0 || it == Indexes().end())
        return;
    it->second.keys[i].clear();
    it->second.made[i] = false;
}

void ForgetOrderSymbolIndex(const CBaseCache& cache) { Indexes().erase(&cache); }

std::vector<COrderUpdateItem*> OrdersOfSymbol(CBaseCache& cache, char instrument, const CStringA& symbol)
{
    std::vector<COrderUpdateItem*> found;
    const int i = MapIndex(instrument);
    CBaseCache::CStringMap<COrderUpdateItem>* all = cache.GetOrderMap(instrument);
    if (i < 0 || all == nullptr)
        return found;
    CSymbolIndex& index = Indexes()[&cache];
    auto& bySymbol = index.keys[i];
    if (!index.made[i]) {
        index.made[i] = true;
        bySymbol.clear();
        for (POSITION pos = all->GetStartPosition(); pos != nullptr;) {
            CString key;
            COrderUpdateItem* record = nullptr;
            all->GetNextAssoc(pos, key, record);
            if (record != nullptr)
                bySymbol[std::string(record->Sym.GetString())].push_back(key);
        }
    }
    const auto it = bySymbol.find(std::string(symbol.GetString()));
    if (it == bySymbol.end())
        return found;
    std::vector<CString>& keys = it->second;
    // A key re-filed under another (a sent order under its record id) or
    // deleted no longer finds its order of this symbol.
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                   [&](const CString& key) {
                       COrderUpdateItem* record = nullptr;
                       if (!all->Lookup(key, record) || record == nullptr || record->Sym != symbol)
                           return true;
                       found.push_back(record);
                       return false;
                   }),
        keys.end());
    return found;
}
} // namespace qel::cache
