#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"

#include <gtest/gtest.h>

namespace {

TEST(FuturesRoots, ByFormBeforeTheTablesLoad)
{
    CGlobal g;
    struct Case {
        const wchar_t* symbol;
        bool futures;
        const wchar_t* root;
    };
    const Case cases[] = {
        {L"ESZ3", true, L"ES"},
        {L"DOLZ23.BR", true, L"DOL.BR"},
        {L"DOLZ23H24.BR", true, L"DOL.BR"},
        {L"IBM", false, L"IBM"},
        {L"IBM.BR", false, L"IBM.BR"},
        {L"Z3", false, L"Z3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        CString root = L"x";
        EXPECT_EQ(g.GetFuturesRoot(c.symbol, root), c.futures);
        EXPECT_EQ(root.Std(), c.root);
    }
}

TEST(FuturesRoots, TicksDecimalsAndInstrumentTypes)
{
    CGlobal g;
    EXPECT_DOUBLE_EQ(g.GetTickIncrement(L"IBM"), 0.01);
    EXPECT_DOUBLE_EQ(g.GetTickIncrement(L"ESZ3"), 0.01);
    double tick = 1;
    int decimals = 1;
    g.GetFuturesTickInfo(L"ESZ3", tick, decimals);
    EXPECT_EQ(tick, 0);
    EXPECT_EQ(decimals, 0);

    CFuturesSymListRplyMsg reply;
    reply.Syms.emplace_back("ESZ3");
    auto* es = new CSymItem;
    es->Sym = "ES";
    es->TickInc = 0.25;
    es->Decimals = 2;
    reply.Items.Add(es);
    g.OnFuturesSymbolList(reply);
    EXPECT_DOUBLE_EQ(g.GetTickIncrement(L"ESZ3"), 0.25);
    g.GetFuturesTickInfo(L"ESZ3", tick, decimals);
    EXPECT_EQ(tick, 0.25);
    EXPECT_EQ(decimals, 2);
    // Once the table holds symbols, it decides: ESH4 is not listed.
    EXPECT_FALSE(g.ParseFuturesSymbol(L"ESH4", true));

    struct Case {
        const wchar_t* symbol;
        wchar_t letter;
        wchar_t want;
    };
    CGlobal fresh;
    const Case cases[] = {
        {L"EUR/USD", L'E', L'X'}, {L"EUR/XYZ", L'E', L'E'}, {L"AUD/NZD", L'E', L'E'}, {L"ESZ3", L'E', L'F'},
        // Only the cache's known currencies make a pair: AUD is not one.
        {L"GBP/CHF", L'E', L'X'}, {L"AUD/USD", L'E', L'E'},
        {L"IBM", L'O', L'O'},     {L"IBM", L'E', L'E'},     {L"IBM", L'B', L'B'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(fresh.DetectInstrumentType(c.symbol, c.letter), c.want);
    }
    EXPECT_TRUE(IsFuturesSpreadSymbol(L"DOLZ23H24.BR"));
    EXPECT_FALSE(IsFuturesSpreadSymbol(L"DOLZ23.BR"));
}

TEST(FuturesLists, PositionsWaitForEveryListReply)
{
    CGlobal g;
    // No futures right: positions at once, no list asked for.
    g.RequestFuturesSymbolLists();
    EXPECT_TRUE(g.PositionsRequested);
    EXPECT_EQ(g.PositionRequestLimit, 0);

    // The right, but no quote connection takes the request: at once too.
    g.StationCfg.Features = 0x1000;
    g.StationCfg.RegionFlags = 0x8;
    g.RequestFuturesSymbolLists();
    EXPECT_EQ(g.PositionRequestLimit, 0);
    EXPECT_TRUE(g.PositionsRequested);

    // Two lists out: the first reply does not ask for positions, the second
    // does; the tables were emptied by the new request.
    g.Cache.FuturesSymbols.insert(L"OLDZ9");
    g.StationCfg.Features = 0;
    g.RequestFuturesSymbolLists();
    EXPECT_TRUE(g.Cache.FuturesSymbols.empty());
    g.PositionsRequested = false;
    g.PositionRequestLimit = 2;
    CFuturesSymListRplyMsg reply;
    g.OnFuturesSymbolList(reply);
    EXPECT_FALSE(g.PositionsRequested);
    g.OnFuturesSymbolList(reply);
    EXPECT_TRUE(g.PositionsRequested);
}

TEST(StationRights, OptionsAndFuturesOutsideAndInLiteMode)
{
    CGlobal g;
    g.StationCfg.Features = 0x100000;
    EXPECT_TRUE(g.GetStationPermission1());
    EXPECT_FALSE(g.GetStationPermission2());
    g.StationCfg.Features3 = 0x20 | 0x8;
    EXPECT_FALSE(g.GetStationPermission1());
    EXPECT_TRUE(g.GetStationPermission2());
}

} // namespace
