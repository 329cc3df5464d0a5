// The data cache under a day's load: order updates through the dispatcher,
// stored and forwarded to a registered window with 100,000 orders cached,
// beside decoding the same frames (the aim: at least half the decode rate,
// 2x the time); and 1,000 positions filed with 200,000 trades cached,
// beside filing them with none (the aim: within 2x).
#include "ReceiveFrame.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int CachedOrders = 100000;
// Must not exceed CachedOrders: UpdateWires steps through the record ids by CachedOrders / Wires,
// here 100, and a larger count would make that step 0 and aim every update at order 1.
constexpr int Wires = 1000;
constexpr int Positions = 1000;
constexpr int Accounts = 10;
constexpr int CachedTrades = 200000;

// Updates of cached orders, half of them closing one and half opening one
// (a move out of or into the open map each).
const std::vector<std::string>& UpdateWires()
{
    // Encoded at the first call only; the benchmarks fetch the list ahead of their loops, which
    // keeps the encoding out of the timings.
    static const std::vector<std::string> wires = [] {
        std::vector<std::string> out;
        for (int i = 0; i < Wires; ++i) {
            COrderUpdateMsg m;
            m.Object = "DEMO-A1";
            m.Acct = "DEMO-A1";
            m.Sym = "MSFT";
            m.Side = 'B';
            m.Qty = 100;
            m.LvsQty = i % 2 ? 0 : 100;
            m.LmtPrice = 415.25;
            m.Status = 2;
            // Ids 1, 101, 201 up to 99901, all among the 1 to 100,000 that Program caches, so each
            // update meets an order already held.
            m.RecordId = 1 + i * (CachedOrders / Wires);
            m.OrderTime = "20241219093100";
            CStringA wire;
            m.QelEncode(wire);
            out.emplace_back(wire.GetString());
        }
        return out;
    }();
    return wires;
}

struct Program {
    Program()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        // Takes the place of a window and only counts. It captures this, so a Program must stay
        // where it was built, as the static in TheProgram does.
        Global->RegTable->SetUpdateHandler([this](RegWindowId, CBaseMsg*, LPARAM) { ++Delivered; });
        // The name is the one the updates carry in Object and Acct; with no match nothing would
        // reach the counter, and StoreAndForwardOrderUpdate would end in its error.
        Global->RegTable->AddDest(L"DEMO-A1", MsgTypes::OrderUpdateMsg, 1);
        Global->ServerSocket = new CDataSocket(HWND{});
        Global->Cache.OrderListState('E')[1] = true;
        COrderListRplyMsg list;
        list.Instrument = 'E';
        for (int i = 1; i <= CachedOrders; ++i) {
            auto* o = new COrderUpdateItem;
            o->RecordId = i;
            o->Acct = "DEMO-A1";
            o->Sym = "MSFT";
            o->Qty = 100;
            o->LvsQty = i % 4 == 1 ? 100 : 0; // a quarter still open, as the open map is sized
            list.AddOrderUpdateItem(o);
        }
        Global->Cache.StoreOrderList(list);
    }
    std::unique_ptr<CGlobal> Global;
    long long Delivered = 0;
};

Program& TheProgram()
{
    static Program program;
    return program;
}

void StoreAndForwardOrderUpdate(benchmark::State& state)
{
    Program& program = TheProgram();
    const auto& wires = UpdateWires();
    // The program is shared and the library may run this function several times, so Delivered goes
    // on counting from earlier runs; only the difference belongs to this one.
    const long long before = program.Delivered;
    std::size_t i = 0;
    for (auto _ : state) {
        // The frame is made inside the loop here as in DecodeOrderUpdate, so both sides pay for
        // it. The wires start over after 1,000 updates.
        auto frame = Receive(wires[i++ % wires.size()]);
        program.Global->MsgHandler->HandleMsg(frame.get(), program.Global->ServerSocket);
    }
    // Asks for exactly one delivery an iteration: a lost update fails the run, and so does one
    // delivered twice.
    if (program.Delivered - before != static_cast<long long>(state.iterations()))
        state.SkipWithError("not every update reached the window");
    state.SetItemsProcessed(state.iterations());
}

void DecodeOrderUpdate(benchmark::State& state)
{
    // Called for its effect alone: even if a filter picks just this benchmark, decoding runs with
    // the 100,000 orders in memory, as the side it is compared with does.
    TheProgram();
    const auto& wires = UpdateWires();
    std::size_t i = 0;
    for (auto _ : state) {
        auto frame = Receive(wires[i++ % wires.size()]);
        COrderUpdateMsg msg(frame.get());
        benchmark::DoNotOptimize(msg.QelDecode());
    }
    state.SetItemsProcessed(state.iterations());
}

// The cache's share alone: the decoded updates stored.
void StoreOrderUpdate(benchmark::State& state)
{
    Program& program = TheProgram();
    // Decoded ahead, so that the loop times the store alone. Each message is decoded while its
    // frame still exists, as the frame goes at the end of its pass.
    std::vector<std::unique_ptr<COrderUpdateMsg>> updates;
    for (const std::string& wire : UpdateWires()) {
        auto frame = Receive(wire);
        auto msg = std::make_unique<COrderUpdateMsg>(frame.get());
        msg->QelDecode();
        updates.push_back(std::move(msg));
    }
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(program.Global->Cache.StoreOrderUpdate(*updates[i++ % updates.size()], 'E'));
    state.SetItemsProcessed(state.iterations());
}

// A cache with the accounts and, for range(0) 1, 200,000 trades: one in
// each position's account and symbol, the rest in 2,000 other symbols.
std::unique_ptr<CBaseCache> PositionCache(bool trades)
{
    auto cache = std::make_unique<CBaseCache>();
    for (int a = 0; a < Accounts; ++a) {
        auto* account = new CAcctItem;
        account->Acct.Format("ACC%d", a);
        cache->m_mapAccounts.SetAt(CString(account->Acct), account);
    }
    if (trades) {
        CTradeListRplyMsg list;
        list.Instrument = 'E';
        for (int i = 0; i < CachedTrades; ++i) {
            auto* t = new CTradeUpdateItem;
            t->RecordId = i + 1;
            t->Acct.Format("ACC%d", i % Accounts);
            // The first 1,000 trades use the same formulas as the positions in FilePositions: i =
            // 237 gives ACC7 and SYM23 in both. The other 199,000 add bulk, about 100 to each
            // OTHER symbol.
            if (i < Positions)
                t->Sym.Format("SYM%d", i / Accounts);
            else
                t->Sym.Format("OTHER%d", i % 2000);
            list.AddTradeUpdateItem(t);
        }
        cache->StoreTradeList(list);
    }
    return cache;
}

void FilePositions(benchmark::State& state)
{
    auto cache = PositionCache(state.range(0) != 0);
    std::vector<CPositionMsg> msgs(Positions);
    // Pairs 10 accounts with 100 symbols, so the 1,000 messages name 1,000 different positions.
    for (int i = 0; i < Positions; ++i) {
        msgs[static_cast<std::size_t>(i)].Acct.Format("ACC%d", i % Accounts);
        msgs[static_cast<std::size_t>(i)].Sym.Format("SYM%d", i / Accounts);
        msgs[static_cast<std::size_t>(i)].OpeningPosition = 100;
    }
    for (auto _ : state) {
        for (const CPositionMsg& msg : msgs)
            benchmark::DoNotOptimize(cache->StorePosition(msg));
        // With the clock stopped, what this pass filed is cleared, so that the next one files its
        // positions anew rather than going over the old ones.
        state.PauseTiming();
        cache->ClearPositionsAwaitingQuote();
        cache->ClearItemInfo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Positions);
}

BENCHMARK(StoreAndForwardOrderUpdate);
BENCHMARK(DecodeOrderUpdate);
BENCHMARK(StoreOrderUpdate);
BENCHMARK(FilePositions)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The middle row has no target, being a part of the first. "/0" and "/1" are the arguments
    // FilePositions is registered with, so the last row sets the run with trades against the one
    // without.
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(order update: stored and forwarded over decoding the same frame; positions: with 200,000 trades over none)",
        false,
        {{"order update, 100,000 cached", "StoreAndForwardOrderUpdate", "DecodeOrderUpdate", 2.0},
         {"  of which the cache's store", "StoreOrderUpdate", "DecodeOrderUpdate"},
         {"1,000 positions, 200,000 trades", "FilePositions/1", "FilePositions/0", 2.0}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
