// Master-group exposure over a day's trades: 100,000 trades of 5,000
// accounts, 50 groups of 100 accounts each, beside a plain loop that sums
// Qty x ExecPrice over the same trades (the aim: within 3x).
#include "SideBySide.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Trades = 100000;
constexpr int Groups = 50;
constexpr int MembersPerGroup = 100;
// Derived from the group sizes, 50 x 100 = 5,000, so that each account belongs to exactly one
// group.
constexpr int Accounts = Groups * MembersPerGroup;

// Both benchmarks work on this one cache, filled at the first call, so they go over the very same
// trades. Accounts are entered before the groups that name them, and the trades come last.
CBaseCache& LoadedCache()
{
    static const std::unique_ptr<CBaseCache> cache = [] {
        auto c = std::make_unique<CBaseCache>();
        for (int i = 0; i < Accounts; ++i) {
            CString id;
            id.Format(L"ACCT%05d", i);
            auto* acct = new CAcctItem;
            acct->Acct = CStringA(id);
            c->m_mapAccounts.SetAt(id, acct);
            auto* item = new CItemInfo;
            item->Acct = id;
            // The item info points at the same account object that the account map holds under
            // this id, not at a copy.
            item->Account = acct;
            c->m_mapItemInfo.SetAt(id, item);
        }
        for (int g = 0; g < Groups; ++g) {
            CStringList members;
            for (int m = 0; m < MembersPerGroup; ++m) {
                CString id;
                // Group g takes a block of consecutive accounts: group 3 has ACCT00300 to
                // ACCT00399. The format must match the one used for the accounts above, or the
                // members would name accounts that do not exist.
                id.Format(L"ACCT%05d", g * MembersPerGroup + m);
                members.AddTail(id);
            }
            CString name;
            name.Format(L"GROUP%02d", g);
            c->SetMasterGroup(name, members, CMasterGroup::ByAccount, 0, 0, 0, 0);
        }
        for (int t = 0; t < Trades; ++t) {
            auto* trade = new CTradeUpdateItem;
            trade->RecordId = t + 1;
            CStringA acct;
            // 7919 shares no factor with 5,000, so any 5,000 trades in a row touch every account
            // once, in scattered order: t = 1 gives account 2919, t = 2 gives 838. Each account
            // ends up with 20 trades. The largest product, about 792 million, still fits an int.
            acct.Format("ACCT%05d", (t * 7919) % Accounts);
            trade->Acct = acct;
            trade->Qty = 100 + t % 300;
            trade->ExecPrice = 10.0 + (t % 1000) * 0.01;
            // Trades are dealt in turn to four maps, 25,000 to each, under a key equal to their
            // RecordId, which starts at 1.
            c->m_mapTrades[t % 4].SetAt(t + 1, trade);
        }
        return c;
    }();
    return *cache;
}

void RecalcExposure(benchmark::State& state)
{
    CBaseCache& cache = LoadedCache();
    for (auto _ : state) {
        cache.RecalcMasterGroupExposure(true, false);
        // The results stay inside the cache and there is no local value to keep alive, so the
        // compiler is told instead that memory may be read.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Trades);
}

void PlainTradeSum(benchmark::State& state)
{
    CBaseCache& cache = LoadedCache();
    for (auto _ : state) {
        double sum = 0;
        for (auto& trades : cache.m_mapTrades) {
            // GetNextAssoc moves the position on and sets it to null after the last entry, which
            // is why the for statement has no step of its own.
            for (POSITION at = trades.GetStartPosition(); at != nullptr;) {
                int id = 0;
                CTradeUpdateItem* trade = nullptr;
                trades.GetNextAssoc(at, id, trade);
                sum += trade->Qty * trade->ExecPrice;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counted in trades as in RecalcExposure, so the two item rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * Trades);
}

BENCHMARK(RecalcExposure)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainTradeSum)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(master-group exposure over a plain Qty x ExecPrice sum of the same trades)", false,
        {{"100,000 trades, 50 groups of 100", "RecalcExposure", "PlainTradeSum", 3.0}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
