// The spread pane's map from a leg's symbol to the spreads that hold it: a
// pushed quote costs one lookup and marks those spreads for the next
// refresh; a leg quote reply finds its legs by symbol key the same way.
#pragma once

#include "Platform/Core/String.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CLegSymbolMap {
public:
    static constexpr std::size_t HashSize = 1201;

    CLegSymbolMap();

    // Empties the map and fills it from (leg symbol, spread row) pairs.
    void Rebuild(const std::vector<std::pair<CString, int>>& legs);
    void Clear();
    // One more leg of `symbol` in spread `spreadRow`.
    void Add(const CString& symbol, int spreadRow);

    // Marks every spread holding `symbol`; false when none does.
    bool OnQuoteUpdate(const CString& symbol);
    // The spread rows holding `symbol`; null when none.
    const std::vector<int>* Find(const CString& symbol) const;
    bool Contains(const CString& symbol) const { return Find(symbol) != nullptr; }

    const std::unordered_set<int>& MarkedSpreads() const { return m_marked; }
    void Mark(int spreadRow) { m_marked.insert(spreadRow); }
    void ClearMarks() { m_marked.clear(); }

private:
    std::unordered_map<CString, std::vector<int>> m_legs;
    std::unordered_set<int> m_marked;
};
