// The total margin of a strategy-margined account, 20 underlyings with 10
// options each held and 50 open orders, beside hand-written loops that,
// once per open order, walk the positions and the open orders of the
// order's underlying and sum quantity x price: over the cache's own index
// (the equity position, the underlying's risk item of the account; the aim:
// within 30x), and over the account's whole position list, each option's
// underlying read from its quote record (for comparison).
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MarginCalculation.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds one account in a cache and times its total margin against two plain sums over the same
// positions and orders. The cache is made once and shared by the three benchmarks, which just read
// it in their own code. The two sums take in the same positions per order and differ in how they
// find them: one tests the whole position list, the other goes straight to the underlying's own
// list. Their totals are no margin figures, just a measure of the walking that the calculation is
// compared with.
constexpr int Underlyings = 20;
constexpr int OptionsEach = 10;
constexpr int OpenOrders = 50;

CStringA UnderlyingName(int u)
{
    CStringA name;
    name.Format("U%02d", u);
    return name;
}

// Even k gives a call and odd k a put, and the strike is written in thousandths: k = 3 gives 40000
// + 7500, so "P00047500" for the strike of 47.5 set in the quote record.
CStringA OptionName(int u, int k)
{
    CStringA name;
    name.Format("U%02d  250117%c%08d", u, k % 2 == 0 ? 'C' : 'P', 40000 + k * 2500);
    return name;
}

CBaseCache& StrategyAccount()
{
    // The lambda runs on the first call, so the set-up happens before a timed loop begins, as each
    // benchmark fetches the cache ahead of its loop.
    static const std::unique_ptr<CBaseCache> cache = [] {
        auto c = std::make_unique<CBaseCache>();
        auto* account = new CAcctItem;
        account->Acct = "STRAT";
        account->Instrument = 'E';
        account->Flags = 0x4000 | 0x8; // margin, open orders count
        account->Flags4 = 0x200;       // by strategy
        c->m_mapAccounts.SetAt(L"STRAT", account);
        auto* item = new CItemInfo;
        item->Acct = L"STRAT";
        item->Account = account;
        c->m_mapItemInfo.SetAt(L"STRAT", item);
        // Adds the position to the account's list and returns it, so that an option can also be
        // entered under its underlying. Both lists then point to the same object.
        auto position = [&](const CStringA& sym, char instrument, int qty, double price) {
            auto* p = new CPositionItemEx;
            p->Acct = "STRAT";
            p->Sym = sym;
            p->Instrument = instrument;
            p->Position = qty;
            // Integer division cuts toward zero: -300 gives -150, 3 gives 1 and 1 gives 0.
            p->DayOpeningPos = qty / 2;
            p->PosAvgPrice = price;
            item->Positions.AddTail(p);
            return p;
        };
        for (int u = 0; u < Underlyings; ++u) {
            const CStringA underlying = UnderlyingName(u);
            auto* stock = new CQuoteInfo;
            stock->Sym = underlying;
            stock->ClosePrice = stock->LastPrice = stock->BidPrice = 50 + u;
            stock->AskPrice = 50.05 + u;
            c->m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(underlying, 'E'), stock);
            // The stock positions go round in threes: short 300, flat and long 300. A flat one is
            // still in the list and is walked, though it adds 0 to the sums.
            position(underlying, 'E', (u % 3 - 1) * 300, 48 + u);
            for (int k = 0; k < OptionsEach; ++k) {
                const CStringA sym = OptionName(u, k);
                auto* quote = new CQuoteInfo;
                quote->Sym = sym;
                quote->Instrument = 'O';
                quote->Multiplier = 100;
                quote->BidPrice = 1.0 + k * 0.1;
                quote->AskPrice = 1.1 + k * 0.1;
                qel::quote::Underlying(*quote) = underlying;
                // Six options of each underlying get the nearer expiry and four the later one.
                qel::quote::ExpireDate(*quote) = k < 6 ? "20250117" : "20250321";
                qel::quote::StrikePrice(*quote) = 40 + k * 2.5;
                qel::quote::PutCall(*quote) = k % 2 == 0 ? 'C' : 'P';
                qel::quote::SharesPerContract(*quote) = 100;
                c->m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(sym, 'O'), quote);
                // The quote record already has its underlying here, which is what ties the option
                // to that underlying. Every third option from k = 0 is short: k = 3 gives -2 * 4 =
                // -8, while k = 2 gives 3.
                c->AddUnderlyingPosition(position(sym, 'O', (k % 3 == 0 ? -2 : 1) * (1 + k % 4), 1.0 + k * 0.1),
                                         *quote);
            }
        }
        for (int o = 0; o < OpenOrders; ++o) {
            // As 7 and 20 share no factor, any 20 orders in a row touch all 20 underlyings, and
            // the 50 orders give each of them two or three.
            const int u = (o * 7) % Underlyings;
            // Every fifth order is for stock, so there are 10 stock and 40 option orders. Order 13
            // is for option 3 of U11, a put: 'S', quantity 2, at 1.3.
            const bool equity = o % 5 == 0;
            auto* order = new COrderUpdateItem;
            order->Acct = "STRAT";
            order->Instrument = equity ? 'E' : 'O';
            order->Sym = equity ? UnderlyingName(u) : OptionName(u, o % OptionsEach);
            order->Underlying = UnderlyingName(u);
            order->Side = o % 2 == 0 ? 'B' : 'S';
            order->Qty = order->LvsQty = equity ? 100 : 1 + o % 3;
            order->LmtPrice = equity ? 50 + u : 1.0 + (o % 10) * 0.1;
            order->RecordId = o + 1;
            CString key;
            key.Format(L"%d", o + 1);
            // The same order object goes under one key into both the map of all orders and the map
            // of open ones, chosen by instrument. The baseline walks read just the open map.
            c->GetOrderMap(order->Instrument)->SetAt(key, order);
            c->GetOpenOrderMap(order->Instrument)->SetAt(key, order);
        }
        return c;
    }();
    return *cache;
}

void AccountTotalMargin(benchmark::State& state)
{
    CBaseCache& cache = StrategyAccount();
    CItemInfo* item = nullptr;
    // The account's item is looked up once, outside the loop, so the time is that of the
    // calculation alone.
    cache.m_mapItemInfo.Lookup(L"STRAT", item);
    for (auto _ : state) {
        const double total = CalcAccountTotalMargin(cache, cache.OrderCheckState, item);
        benchmark::DoNotOptimize(total);
    }
}

// Stock orders come first, then option orders, from two separate maps. The place in the map is a
// local variable, so f may start another walk of the same maps, as both baselines do; it must not
// add or remove orders meanwhile.
template <class F> void ForEachOpenOrder(CBaseCache& cache, F f)
{
    for (char instrument : {'E', 'O'}) {
        auto* open = cache.GetOpenOrderMap(instrument);
        for (POSITION at = open->GetStartPosition(); at != nullptr;) {
            CString key;
            COrderUpdateItem* order = nullptr;
            open->GetNextAssoc(at, key, order);
            f(*order);
        }
    }
}

// The underlying of a position as the cache holds it.
CStringA UnderlyingOf(CBaseCache& cache, const CPositionItemEx& position)
{
    // A stock is its own underlying. An option needs its quote record, and without one the result
    // is an empty text.
    if (position.Instrument == 'E')
        return position.Sym;
    const CQuoteInfo* quote = cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(position.Sym, position.Instrument));
    return quote != nullptr ? qel::quote::Underlying(*quote) : CStringA();
}

// For each of the 50 orders this tests all 220 positions, 11,000 tests in a pass, and 10,000 of
// them are options that need a quote lookup. That lookup is what makes this the slow baseline.
void PlainPerOrderWalk(benchmark::State& state)
{
    CBaseCache& cache = StrategyAccount();
    CItemInfo* item = nullptr;
    cache.m_mapItemInfo.Lookup(L"STRAT", item);
    for (auto _ : state) {
        double sum = 0;
        ForEachOpenOrder(cache, [&](const COrderUpdateItem& order) {
            const CStringA& underlying = order.Underlying;
            for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;) {
                const CPositionItemEx* position = item->Positions.GetNext(pos);
                if (UnderlyingOf(cache, *position) == underlying)
                    sum += position->Position * position->PosAvgPrice;
            }
            // The inner walk includes the outer order itself, so its own quantity times price is
            // in the sum. With 50 orders inside 50, each pass makes 2,500 comparisons.
            ForEachOpenOrder(cache, [&](const COrderUpdateItem& each) {
                if (each.Acct == order.Acct && each.Underlying == underlying)
                    sum += each.LvsQty * each.LmtPrice;
            });
        });
        benchmark::DoNotOptimize(sum);
    }
}

// The same walk over the cache's own index: the equity position found by
// the account, the options in the underlying's risk item of the account.
void IndexedPerOrderWalk(benchmark::State& state)
{
    CBaseCache& cache = StrategyAccount();
    for (auto _ : state) {
        double sum = 0;
        ForEachOpenOrder(cache, [&](const COrderUpdateItem& order) {
            const CStringA& underlying = order.Underlying;
            const CString account(order.Acct);
            // A position that is not found adds nothing, and the walk goes on with the options.
            if (const CPositionItemEx* stock = cache.FindPosition(account, underlying, 'E'))
                sum += stock->Position * stock->PosAvgPrice;
            CItemInfo* options = nullptr;
            // The key joins underlying and account, as in "U05-STRAT". The list found holds the
            // ten options entered through AddUnderlyingPosition, so an order costs 11 positions
            // here instead of 220.
            if (cache.m_mapUnderlyingItemInfo.Lookup(CString(underlying) + L"-" + account, options)) {
                for (POSITION pos = options->Positions.GetHeadPosition(); pos != nullptr;) {
                    const CPositionItemEx* position = options->Positions.GetNext(pos);
                    sum += position->Position * position->PosAvgPrice;
                }
            }
            ForEachOpenOrder(cache, [&](const COrderUpdateItem& each) {
                if (each.Acct == order.Acct && each.Underlying == underlying)
                    sum += each.LvsQty * each.LmtPrice;
            });
        });
        benchmark::DoNotOptimize(sum);
    }
}

// The table in main names these functions as text, so the two have to be changed together.
BENCHMARK(AccountTotalMargin)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainPerOrderWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(IndexedPerOrderWalk)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // AccountTotalMargin stands in both rows, once against each baseline. The aim of 30 applies to
    // the indexed walk; the 0 goes with the row that is there for comparison.
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(a strategy account's total margin over one walk of its underlying's positions and orders per open order)",
        false,
        {{"20 underlyings x 10 options, 50 open orders", "AccountTotalMargin", "IndexedPerOrderWalk", 30.0},
         {"the same over a walk of the whole position list", "AccountTotalMargin", "PlainPerOrderWalk", 0}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
