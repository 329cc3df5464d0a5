// The days before today, as the firm's server keeps them: the list requests
// with a Date answer that day's orders and executions.
#include "peers/PeerMarket.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string>

namespace {

// Equity executions of each earlier day, newest first; the days beyond
// hold the last count.
constexpr int EquityCounts[] = {250, 249, 3};
constexpr int OtherCount = 2;

template <class Item>
std::vector<const Item*> Page(const std::vector<Item>& items, char instrument, int after, int count)
{
    std::vector<const Item*> page;
    for (const Item& item : items)
        if (item.Instrument == instrument && item.RecordId > after && (count <= 0 || static_cast<int>(page.size()) < count))
            page.push_back(&item);
    return page;
}

} // namespace

std::string CPeerMarket::BusinessDayBefore(const std::string& day)
{
    std::tm parts{};
    parts.tm_year = std::stoi(day.substr(0, 4)) - 1900;
    parts.tm_mon = std::stoi(day.substr(4, 2)) - 1;
    parts.tm_mday = std::stoi(day.substr(6, 2));
    parts.tm_hour = 12;
    do {
        // By calendar day, so that a change of daylight saving time moves
        // no day.
        --parts.tm_mday;
        parts.tm_isdst = -1;
        std::mktime(&parts);
    } while (parts.tm_wday == 0 || parts.tm_wday == 6);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d", &parts);
    return text;
}

std::vector<std::string> CPeerMarket::EarlierDays() const
{
    // Business days, newest first: the first is the prior trading date the
    // login reply names.
    std::vector<std::string> days;
    std::string day = Today();
    while (static_cast<int>(days.size()) < EarlierDayCount) {
        day = BusinessDayBefore(day);
        days.push_back(day);
    }
    return days;
}

const CPeerMarket::EarlierDay* CPeerMarket::EarlierDayOf(const std::string& station, const std::string& date)
{
    const std::vector<std::string> days = EarlierDays();
    const auto at = std::find(days.begin(), days.end(), date);
    if (at == days.end() || m_data.Accounts.empty() || m_data.Symbols.empty())
        return nullptr;
    auto [it, made] = m_earlier.try_emplace({station, date});
    if (!made)
        return &it->second;
    const std::size_t back = static_cast<std::size_t>(at - days.begin());
    const int equities = EquityCounts[std::min(back, std::size(EquityCounts) - 1)];
    EarlierDay& day = it->second;
    for (char instrument : {'E', 'F', 'O', 'X'}) {
        const int count = instrument == 'E' ? equities : OtherCount;
        for (int i = 0; i < count; ++i) {
            // Through the day from 09:30, a second apart.
            char time[32];
            std::snprintf(time, sizeof time, "%s%02d%02d%02d", date.c_str(), 9 + (1800 + i) / 3600,
                          (1800 + i) / 60 % 60, i % 60);
            COrderUpdateItem order;
            CTradeUpdateItem trade;
            FilledPair(station, instrument, static_cast<int>(day.orders.size()) + 1,
                       static_cast<int>(day.trades.size()) + 1, time, order, trade);
            day.orders.push_back(order);
            day.trades.push_back(trade);
        }
    }
    return &day;
}

std::vector<const COrderUpdateItem*> CPeerMarket::EarlierOrders(const std::string& station, const std::string& date,
                                                                char instrument, int after, int count)
{
    const EarlierDay* day = EarlierDayOf(station, date);
    return day != nullptr ? Page(day->orders, instrument, after, count) : std::vector<const COrderUpdateItem*>{};
}

std::vector<const CTradeUpdateItem*> CPeerMarket::EarlierTrades(const std::string& station, const std::string& date,
                                                                char instrument, int after, int count)
{
    const EarlierDay* day = EarlierDayOf(station, date);
    return day != nullptr ? Page(day->trades, instrument, after, count) : std::vector<const CTradeUpdateItem*>{};
}
