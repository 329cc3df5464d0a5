// The earlier order that a returned NYSE+ order is measured against: the
// 30-second rule counts from it.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace {
constexpr __time64_t RecentSeconds = 30;

// "YYYYMMDDHHMMSS" (local) as a time; -1 for another text.
__time64_t ParseOrderTime(const CStringA& text)
{
    std::tm t{};
    // The widths in the format split the unseparated digits; text after the first 14 characters is
    // ignored.
    if (text.GetLength() < 14
        || std::sscanf(text.GetString(), "%4d%2d%2d%2d%2d%2d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                       &t.tm_min, &t.tm_sec)
               != 6)
        return -1;
    // std::tm counts years from 1900 and months from 0, so month "03" becomes 2. The -1 lets
    // mktime work out daylight saving time itself.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_isdst = -1;
    return static_cast<__time64_t>(std::mktime(&t));
}

char AlternateSide(char side)
{
    if (side == 'T')
        return 'E';
    if (side == 'E')
        return 'T';
    return side;
}
} // namespace

// Gives the first match in map order, which need not be the latest one. The record stays the
// cache's. An order without a station is changed: it gets this program's StationId, which the
// comparison below needs.
COrderUpdateItem* CBaseCache::FindRecentNysePlusOrder(COrderMsg& order)
{
    if (order.Station.IsEmpty())
        order.Station = CStringA(StationId);
    CStringMap<COrderUpdateItem>* all = GetOrderMap(order.Instrument != 0 ? order.Instrument : 'E');
    if (all == nullptr)
        return nullptr;
    const char alternate = AlternateSide(order.Side);
    const __time64_t now = ServerNow ? ServerNow() : _time64(nullptr);
    CString key;
    COrderUpdateItem* record = nullptr;
    for (POSITION pos = all->GetStartPosition(); pos != nullptr;) {
        all->GetNextAssoc(pos, key, record);
        // Sides 'T' and 'E' match each other. A record with nothing executed and nothing left does
        // not count.
        if (record == nullptr || record->Station != order.Station || record->Sym != order.Sym
            || (record->Side != order.Side && record->Side != alternate)
            || (record->CumExecQty == 0 && record->LvsQty == 0))
            continue;
        // Without the callback the name stays empty, so no record matches.
        const CString real = RealDestination ? RealDestination(CString(record->Dest), record->Instrument) : CString();
        if (real != _T("NYSE+"))
            continue;
        const __time64_t placed = ParseOrderTime(record->OrderTime);
        // Exactly 30 seconds still counts, and so does a time ahead of `now`. An unreadable time
        // is -1 and never matches.
        if (placed >= 0 && now - placed <= RecentSeconds)
            return record;
    }
    return nullptr;
}

void CBaseCache::ExpireRequestStamps()
{
    ExpireRecentSendTimes(LocalNow ? LocalNow() : _time64(nullptr));
}
