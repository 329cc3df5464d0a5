// The chart series cache: per symbol key, the three base series the quote
// server is asked for (1-minute, 15-minute and daily bars) and the lists of
// chart windows waiting for each. Windows are kept by their window token,
// never by address, so a window that closes while it waits leaves nothing
// behind that could be called; RemoveWindow takes it out of every list.
//
// Each cached series carries the time of its last use twice: the reply's
// Time text ("%H%M%S" of the local time, which the windows read) and an
// epoch stamp, from which the idle check takes its age, so that midnight
// does not make an old series young.
//
// Keys are the symbol up to its first '@', looked up by their characters
// without a string of their own. The data cache empties everything when it
// resets its market data. UI thread only.
#pragma once

#include "FrontEnd/Messages/ChartMsgs.h"
#include "Platform/Core/Time.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CChartSeriesCache {
public:
    enum Kind { Minute, QuarterHour, Daily, KindCount };

    struct Series {
        std::unique_ptr<CChartRplyMsg> Reply;
        __time64_t Stamp = 0; // the last use, seconds since 1970
    };

    // The key of a symbol text: up to its first '@'.
    static std::string_view KeyOf(std::string_view symbol)
    {
        return symbol.substr(0, symbol.find('@'));
    }

    Series* Find(Kind kind, std::string_view key);
    CChartRplyMsg* FindReply(Kind kind, std::string_view key)
    {
        Series* series = Find(kind, key);
        return series != nullptr ? series->Reply.get() : nullptr;
    }
    // Stores (or replaces) the key's series.
    Series& Store(Kind kind, std::string_view key, std::unique_ptr<CChartRplyMsg> reply, __time64_t stamp);
    void Remove(Kind kind, std::string_view key);
    // The keys of one kind's series, in map order.
    std::vector<std::string> Keys(Kind kind) const;

    // The windows waiting for a key's series, in the order they asked, and
    // the token the upstream request went out with (its reply comes back
    // addressed to it, also when that window has closed meanwhile).
    struct Waiting {
        int Requester = 0;
        std::vector<int> Windows;
    };
    // Null when no request for the key is on its way.
    Waiting* Waiters(Kind kind, std::string_view key);
    // The key's list, made when missing.
    Waiting& AddWaiters(Kind kind, std::string_view key);
    void RemoveWaiters(Kind kind, std::string_view key);
    // Takes a closing window out of every waiting list (the lists stay).
    void RemoveWindow(int token);

    void Clear();

private:
    using SeriesMap = std::map<std::string, Series, std::less<>>;
    using WaiterMap = std::map<std::string, Waiting, std::less<>>;
    SeriesMap m_series[KindCount];
    WaiterMap m_waiters[KindCount];
};
