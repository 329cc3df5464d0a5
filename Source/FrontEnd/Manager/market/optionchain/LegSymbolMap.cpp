/*
 * Keeps an index from leg symbol to the spread rows holding it, beside a set of marked rows.
 * Rebuild and Add fill the index, and OnQuoteUpdate copies a symbol's rows into the marks.
 * Emptying or refilling the index leaves the marks as they were.
 */
#include "FrontEnd/Manager/market/optionchain/LegSymbolMap.h"

#include <algorithm>

CLegSymbolMap::CLegSymbolMap()
{
    m_legs.reserve(HashSize);
    m_marked.reserve(HashSize);
}

void CLegSymbolMap::Clear()
{
    m_legs.clear();
}

void CLegSymbolMap::Rebuild(const std::vector<std::pair<CString, int>>& legs)
{
    m_legs.clear();
    for (const auto& [symbol, row] : legs) {
        if (symbol.IsEmpty())
            continue;
        std::vector<int>& rows = m_legs[symbol];
        // Compares with the last row alone, so repeats must arrive together: rows 1, 1, 3 are
        // stored as 1, 3.
        if (rows.empty() || rows.back() != row)
            rows.push_back(row);
    }
}

bool CLegSymbolMap::OnQuoteUpdate(const CString& symbol)
{
    const auto found = m_legs.find(symbol);
    if (found == m_legs.end())
        return false;
    m_marked.insert(found->second.begin(), found->second.end());
    return true;
}

const std::vector<int>* CLegSymbolMap::Find(const CString& symbol) const
{
    const auto found = m_legs.find(symbol);
    return found != m_legs.end() ? &found->second : nullptr;
}

void CLegSymbolMap::Add(const CString& symbol, int spreadRow)
{
    if (symbol.IsEmpty())
        return;
    std::vector<int>& rows = m_legs[symbol];
    if (std::find(rows.begin(), rows.end(), spreadRow) == rows.end())
        rows.push_back(spreadRow);
}
