/*
 * Keeps two arrays of maps indexed by kind, one for replies and one for waiting lists, and changes
 * each on its own: storing a series leaves its waiting list in place, and removing a list leaves
 * the series. Lookups take a string view and return a pointer into the map, null when the key is
 * missing. That pointer holds until its entry is removed or Clear runs.
 */
#include "FrontEnd/Manager/core/cache/ChartSeriesCache.h"


CChartSeriesCache::Series* CChartSeriesCache::Find(Kind kind, std::string_view key)
{
    auto& map = m_series[kind];
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

CChartSeriesCache::Series& CChartSeriesCache::Store(Kind kind, std::string_view key,
                                                    std::unique_ptr<CChartRplyMsg> reply, __time64_t stamp)
{
    // A missing key gets a new entry; for a known key the move below destroys the old reply, so
    // pointers to it from FindReply end here.
    Series& series = m_series[kind][std::string(key)];
    series.Reply = std::move(reply);
    series.Stamp = stamp;
    return series;
}

void CChartSeriesCache::Remove(Kind kind, std::string_view key)
{
    auto& map = m_series[kind];
    if (const auto found = map.find(key); found != map.end())
        map.erase(found);
}

std::vector<std::string> CChartSeriesCache::Keys(Kind kind) const
{
    std::vector<std::string> keys;
    keys.reserve(m_series[kind].size());
    for (const auto& [key, series] : m_series[kind])
        keys.push_back(key);
    return keys;
}

CChartSeriesCache::Waiting* CChartSeriesCache::Waiters(Kind kind, std::string_view key)
{
    auto& map = m_waiters[kind];
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

CChartSeriesCache::Waiting& CChartSeriesCache::AddWaiters(Kind kind, std::string_view key)
{
    auto& map = m_waiters[kind];
    if (const auto found = map.find(key); found != map.end())
        return found->second;
    // A key string is made only here, once the lookup by view has failed.
    return map[std::string(key)];
}

void CChartSeriesCache::RemoveWaiters(Kind kind, std::string_view key)
{
    auto& map = m_waiters[kind];
    if (const auto found = map.find(key); found != map.end())
        map.erase(found);
}

void CChartSeriesCache::RemoveWindow(int token)
{
    for (auto& map : m_waiters)
        for (auto& [key, waiting] : map)
            std::erase(waiting.Windows, token);
}

void CChartSeriesCache::Clear()
{
    for (auto& map : m_series)
        map.clear();
    for (auto& map : m_waiters)
        map.clear();
}
