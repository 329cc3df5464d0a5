/*
 * Checks two age limits of CBaseCache, with the time supplied by hooks instead of the system
 * clock. The first test builds a fresh cache for each row, stores one order record and asks for
 * the order that matches a returned one; the second fills the send stamps directly and runs the
 * expiry step once. Each table holds the last age that still counts and the first that does not:
 * 30 and 31 seconds for orders, 4 and 5 for stamps.
 */
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "OrderTimes.h"

#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr __time64_t Now = 1797500000;

TEST(RecentNysePlusOrder, FindsTheTradersLiveOrderOfTheLastThirtySecondsOnARouteToNysePlus)
{
    struct Case {
        const char* what;
        const char* station;
        char side;
        const char* dest;
        int leaves;
        int executed;
        int ago;
        bool found;
    };
    const Case cases[] = {
        {"a short placed 10 s ago", "TRADER1", 'T', "NYX", 500, 0, 10, true},
        {"a short exempt is the same side", "TRADER1", 'E', "NYX", 500, 0, 10, true},
        {"30 s ago still counts", "TRADER1", 'T', "NYX", 500, 0, 30, true},
        {"31 s ago is too old", "TRADER1", 'T', "NYX", 500, 0, 31, false},
        {"filled, no leaves", "TRADER1", 'T', "NYX", 0, 500, 10, true},
        {"neither leaves nor executions", "TRADER1", 'T', "NYX", 0, 0, 10, false},
        {"another trader's", "TRADER2", 'T', "NYX", 500, 0, 10, false},
        {"another side", "TRADER1", 'B', "NYX", 500, 0, 10, false},
        {"a route to elsewhere", "TRADER1", 'T', "NSDQ", 500, 0, 10, false},
        {"the name alone is not the route", "TRADER1", 'T', "NYSE+", 500, 0, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBaseCache cache;
        cache.StationId = L"TRADER1";
        cache.ServerNow = [] { return Now; };
        // Every route but NYX resolves to an empty string, NYSE+ itself included. The row with
        // Dest "NYSE+" therefore expects no match: the resolved destination decides, not the text
        // in the order.
        cache.RealDestination = [](const CString& dest, char) {
            return dest == _T("NYX") ? CString(_T("NYSE+")) : CString();
        };
        auto* record = new COrderUpdateItem;
        record->Station = c.station;
        record->Sym = "XYZ";
        record->Side = c.side;
        record->Dest = c.dest;
        record->LvsQty = c.leaves;
        record->CumExecQty = c.executed;
        record->OrderTime = OrderTimeBefore(Now, c.ago).c_str();
        cache.GetOrderMap('E')->SetAt(L"1", record);
        COrderMsg returned;
        returned.Sym = "XYZ";
        returned.Side = 'T';
        // Compares pointers, so a match has to be the stored record itself and not an equal copy.
        EXPECT_EQ(cache.FindRecentNysePlusOrder(returned) == record, c.found);
        // Runs for the rows without a match too, so the station must be filled in whether or not
        // an order is found.
        EXPECT_EQ(returned.Station, "TRADER1") << "the trader's station is filled in";
    }
}

} // namespace

TEST(RequestStamps, TheMinuteStepDropsTheSendStampsOlderThanFourSeconds)
{
    CBaseCache cache;
    const __time64_t now = 1700000000;
    // Send stamps are aged by the local clock, while the order search above goes by the server's.
    cache.LocalNow = [&] { return now; };
    struct Case { const wchar_t* key; __time64_t age; bool kept; };
    const Case cases[] = {
        {L"fresh", 0, true},
        {L"exactly four seconds", 4, true},
        {L"five seconds", 5, false},
        {L"an hour", 3600, false},
    };
    for (const Case& c : cases)
        cache.m_mapRecentSendTimes.SetAt(c.key, new CTime(now - c.age));
    cache.ExpireRequestStamps();
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.key).GetString());
        CTime* stamp = nullptr;
        EXPECT_EQ(cache.m_mapRecentSendTimes.Lookup(c.key, stamp) != FALSE, c.kept);
    }
}
