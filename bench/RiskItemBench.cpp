// A full recalculation of one account's risk item of 500 positions (equities,
// every tenth in a foreign currency) beside a hand-written loop that does the
// same per-position look-ups (quote, currency pair, trading status) and the
// P&L arithmetic (the aim: within 3x).
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Both the fill loop and the items-processed counts use this number, so the reported rate is
// positions per second. The label "500 positions" in main is plain text and has to be changed
// along with it.
constexpr int Positions = 500;

// The maps in the cache and the item pointer refer to the same heap objects: item is the entry
// stored in m_mapItemInfo under "A1", kept here so that the timed loops need no look-up to reach
// it.
struct Book {
    CBaseCache cache;
    CItemInfo* item = nullptr;
};

// The static local is filled on the first call and returned on later ones, so both benchmarks work
// on the same positions and the set-up stays outside their timed loops.
Book& LoadedBook()
{
    static const std::unique_ptr<Book> book = [] {
        auto b = std::make_unique<Book>();
        CBaseCache& c = b->cache;
        c.m_cPositionListState[1] = true;
        auto* acct = new CAcctItem;
        acct->Acct = "A1";
        acct->Flags = 0x40000000 | 0x40000 | 0x800000;
        acct->DayBuyPower = 1e7;
        acct->MaxLoss = 1e6;
        acct->NetLiq = 1e6;
        c.m_mapAccounts.SetAt(L"A1", acct);
        // The plain loop reads this pair's price without a null test, so the entry must be loaded
        // before a position in GBP is priced.
        auto* pair = new CQuoteInfo;
        pair->Sym = "GBP/USD";
        pair->LastPrice = 1.25;
        pair->QuoteUsable = true;
        c.m_mapQuoteInfo.SetAt(L"GBP/USD", pair);
        b->item = new CItemInfo;
        b->item->Acct = L"A1";
        b->item->Account = acct;
        c.m_mapItemInfo.SetAt(L"A1", b->item);
        // For i = 10 this gives S010 with a last price of 21.0, a close of 20.9, 110 shares at the
        // open and 50 bought for 1045.
        for (int i = 0; i < Positions; ++i) {
            CStringA sym;
            sym.Format("S%03d", i);
            auto* quote = new CQuoteInfo;
            quote->Sym = sym;
            quote->LastPrice = 20 + i * 0.1;
            quote->BidPrice = quote->LastPrice - 0.01;
            quote->AskPrice = quote->LastPrice + 0.01;
            quote->Mid = quote->LastPrice;
            quote->ClosePrice = 20 + i * 0.09;
            quote->Multiplier = 1;
            quote->QuoteUsable = true;
            // This makes 50 of the 500 positions foreign, starting with S000; only these cost the
            // plain loop a second quote look-up.
            if (i % 10 == 0)
                quote->Currency = "GBP";
            c.m_mapQuoteInfo.SetAt(CString(sym), quote);
            CPositionItem record;
            record.Acct = "A1";
            record.Sym = sym;
            record.OpeningPosition = 100 + i;
            record.SharesBot = 50;
            record.DollarsBot = 50 * quote->ClosePrice;
            // Cost is negative for shares bought: 150 + i is the opening 100 + i plus the 50
            // bought today, so S010 gets -160 * 20.9 = -3344.
            record.PositionCost = -(150 + i) * quote->ClosePrice;
            record.DayPositionCost = -record.DollarsBot;
            b->item->Positions.AddTail(new CPositionItemEx(record));
        }
        return b;
    }();
    return *book;
}

void RecalcRiskItem(benchmark::State& state)
{
    Book& book = LoadedBook();
    for (auto _ : state) {
        // Nothing is reset between iterations, so each recalculation starts from the item as the
        // last one left it.
        book.item->RecalcUnrealized(book.cache, true, false, false, false, false);
        benchmark::DoNotOptimize(book.item->TotalPl);
    }
    state.SetItemsProcessed(state.iterations() * Positions);
}

// The same look-ups by key and the same sums, with nothing else.
void PlainPositionLoop(benchmark::State& state)
{
    Book& book = LoadedBook();
    CBaseCache& c = book.cache;
    for (auto _ : state) {
        double unreal = 0, daily = 0, used = 0, value = 0;
        for (POSITION at = book.item->Positions.GetHeadPosition(); at != nullptr;) {
            // GetNext returns the element at the position and moves the position on, which becomes
            // null after the last element and ends the loop.
            CPositionItemEx* p = book.item->Positions.GetNext(at);
            CQuoteInfo* quote = nullptr;
            c.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey(p->Sym, p->Instrument), quote);
            double rate = 1;
            // An empty currency means the rate stays 1 and no pair is looked up.
            if (!quote->Currency.IsEmpty()) {
                CQuoteInfo* pair = nullptr;
                c.m_mapQuoteInfo.Lookup(CBaseCache::MakeCurrencyPair(CString(quote->Currency), L"USD"), pair);
                rate = pair->LastPrice;
            }
            // The key is the symbol, an underscore and a space, as in "S010_ ". The result goes
            // unused except to keep the look-up from being optimized away.
            CString statusKey;
            statusKey.Format(L"%hs_%c", p->Sym.GetString(), ' ');
            benchmark::DoNotOptimize(c.FindMdxInfo(statusKey));
            // The cost is already negative, so it is added below. With 160 shares at 21.0, a
            // native cost of -3344 and a rate of 1.25, 4200 + -4180 adds 20 to unreal.
            const double cost = p->NativePositionCost * rate;
            unreal += p->Position * quote->LastPrice * rate + cost;
            // The day's P&L is the value now, less the opening shares at the close, less what was
            // bought, plus what was sold: (3360 - 2299 - 1045 + 0) * 1.25 = 20 for the same
            // figures.
            daily += (p->Position * quote->LastPrice - p->OpeningPosition * quote->ClosePrice -
                      p->NativeDollarsBot + p->NativeDollarsSld) * rate;
            used += std::fabs(p->NativeDayPositionCost * rate);
            value += -cost;
        }
        benchmark::DoNotOptimize(unreal + daily + used + value);
    }
    state.SetItemsProcessed(state.iterations() * Positions);
}

BENCHMARK(RecalcRiskItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainPositionLoop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The two benchmark names must match the registered functions, since the table finds its
    // results by name. A ratio above 3.0 prints as OVER but leaves the exit code at 0; only a
    // failed benchmark makes it 1.
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(a risk item's full recalculation over a plain loop of the same look-ups and P&L sums)", false,
        {{"500 positions, one account", "RecalcRiskItem", "PlainPositionLoop", 3.0}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
