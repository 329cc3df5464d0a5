// The cached quote record's per-quote work against baselines of the same
// run: folding a streaming update into the record (ApplyQuoteMsg) against
// decoding the same binary quote frame, which every update costs first
// (target: at most half of it); and the option values of one option
// (CalcOptionValues) against one hand-written closed-form valuation
// (Black-Scholes, target within 20x: the implied-volatility search prices a
// few times) and one plain 30-step lattice (target within 150x: the lattice
// search runs up to about 110 lattices). Ends with the table side by side and
// the allocations of an update (none).
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/OptionModel.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "AllocationCount.h"
#include "QuoteFill.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qel::quote;

// The program's view of the rest of the application: fixed settings, one
// underlying, a flat rate.
class CBenchContext : public CQuoteContext {
public:
    const CQuoteSettings& QuoteSettings() const override { return Settings; }
    void GetExchangeAccess(int, bool& first, bool& second) const override { first = second = true; }
    char DetectInstrument(const CStringA&, char instrument) const override { return instrument; }
    bool FindFuturesProduct(const CStringA&, CString&, double&) const override { return false; }
    bool FindFuturesYear(const CStringA&, CString&) const override { return false; }
    CString MonthText(int) const override { return L"JUN"; }
    CString FuturesMonthText(char) const override { return L"Jun"; }
    FuturesForm FuturesSymbolForm(const CStringA&) const override { return FuturesPlain; }
    void UpdateMarketStatus(const CQuoteInfo&) override {}
    void SpreadChanged(CSpreadInfo&, bool) override {}
    const CQuoteInfo* FindQuote(const CStringA&) const override { return Underlying.get(); }
    double InterestRate(const CStringA&) const override { return 0.05; }
    __time64_t ServerNow() const override { return 1780047007; }
    __time64_t TodayMidnight() const override { return Today; }

    CQuoteSettings Settings;
    std::unique_ptr<CQuoteInfo> Underlying;
    __time64_t Today = DateTextMidnight("20260601");
};

void QuoteFrameDecode(benchmark::State& state)
{
    CQuoteMsg m;
    FillQuote(m);
    BYTE buf[CBinCode::MaxFrame];
    const int n = m.QelEncode2(buf);
    CBaseMsg received;
    for (auto _ : state) {
        received.RawMsg.Assign(reinterpret_cast<const char*>(buf), n);
        received.QelDecodeHeader2(buf, n);
        received.QelDecodeBase2();
        CQuoteMsg decoded(&received);
        if (!decoded.QelDecode()) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(decoded.LastPrice);
    }
}

void ApplyQuoteMsg(benchmark::State& state)
{
    CBenchContext context;
    CQuoteItem item;
    item.Sym = "MSFT";
    item.LastPrice = 415.30;
    item.ClosePrice = 410;
    item.BidPrice = 415.29;
    item.AskPrice = 415.31;
    item.Valid1 = CQuoteItem::LastValid | CQuoteItem::CloseValid | CQuoteItem::BidValid | CQuoteItem::AskValid;
    CQuoteRplyMsg reply;
    CQuoteInfo record(item, reply, nullptr, &context);
    // Two updates in turn, so that the ticks move both ways.
    CQuoteMsg up, down;
    FillQuote(up);
    FillQuote(down);
    down.LastPrice = 415.35;
    down.LastTick = '?';
    up.LastTick = '?';
    up.TradeFlags = down.TradeFlags = 0x02;
    bool odd = false;
    CAllocationCount count(state); // none: the update runs once per quote
    for (auto _ : state) {
        record.ApplyQuoteMsg(odd ? down : up);
        odd = !odd;
        benchmark::DoNotOptimize(record.LastPrice);
    }
}

std::unique_ptr<CQuoteInfo> BenchOption(CBenchContext& context, int model)
{
    context.Settings.GreekModel = model;
    context.Underlying = std::make_unique<CQuoteInfo>();
    context.Underlying->LastPrice = 100;
    auto option = std::make_unique<CQuoteInfo>();
    option->Context = &context;
    option->Instrument = 'O';
    Underlying(*option) = "XYZ";
    ExpireDate(*option) = "20261130";
    StrikePrice(*option) = 105;
    PutCall(*option) = 'C';
    option->Mid = 6.5;
    DivAmount(*option, 0) = 0.8;
    DivDate(*option, 0) = "20260901";
    return option;
}

void CalcOptionValuesBs(benchmark::State& state)
{
    CBenchContext context;
    auto option = BenchOption(context, 0);
    for (auto _ : state) {
        option->ImpVol = 0; // a cold search each time
        option->CalcOptionValues();
        benchmark::DoNotOptimize(option->Delta);
    }
}

void CalcOptionValuesLattice(benchmark::State& state)
{
    CBenchContext context;
    auto option = BenchOption(context, 1);
    for (auto _ : state) {
        option->CalcOptionValues();
        benchmark::DoNotOptimize(option->Delta);
    }
}

// The baselines, written by hand for these inputs.
void ClosedFormBaseline(benchmark::State& state)
{
    double S = 100 - 0.8 * std::exp(-0.05 * 92 / 365.0);
    const double K = 105, r = 0.05, v = 0.3, T = 183 / 365.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(S);
        const double sd = v * std::sqrt(T);
        const double d1 = (std::log(S / K) + r * T) / sd + sd / 2, d2 = d1 - sd;
        const double n1 = 0.5 * std::erfc(-d1 / std::sqrt(2.0)), n2 = 0.5 * std::erfc(-d2 / std::sqrt(2.0));
        const double pdf = std::exp(-d1 * d1 / 2) / std::sqrt(2 * M_PI), df = std::exp(-r * T);
        double out[6] = {S * n1 - K * df * n2, n1, pdf / (S * sd), (-S * pdf * v / (2 * std::sqrt(T)) - r * K * df * n2) / 365,
                         S * pdf * std::sqrt(T) / 100, K * T * df * n2 / 100};
        benchmark::DoNotOptimize(out);
    }
}

void PlainLatticeBaseline(benchmark::State& state)
{
    const int n = 30;
    double S = 100;
    const double K = 105, r = 0.05, v = 0.3, T = 183 / 365.0;
    std::vector<double> value(n + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(S);
        const double dt = T / n, u = std::exp(v * std::sqrt(dt)), d = 1 / u;
        const double p = (std::exp(r * dt) - d) / (u - d), disc = std::exp(-r * dt);
        double price = S * std::pow(d, n);
        for (int i = 0; i <= n; ++i, price *= u * u)
            value[i] = std::max(price - K, 0.0);
        for (int j = n - 1; j >= 0; --j) {
            price = S * std::pow(d, j);
            for (int i = 0; i <= j; ++i, price *= u * u)
                value[i] = std::max(disc * (p * value[i + 1] + (1 - p) * value[i]), price - K);
        }
        benchmark::DoNotOptimize(value[0]);
    }
}


} // namespace

BENCHMARK(QuoteFrameDecode);
BENCHMARK(ApplyQuoteMsg);
BENCHMARK(ClosedFormBaseline);
BENCHMARK(CalcOptionValuesBs);
BENCHMARK(PlainLatticeBaseline);
BENCHMARK(CalcOptionValuesLattice);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"record ns", "baseline ns", nullptr, true,
        {{"ApplyQuoteMsg vs frame decode", "ApplyQuoteMsg", "QuoteFrameDecode", 0.5},
         {"option values (BS) vs closed form", "CalcOptionValuesBs", "ClosedFormBaseline", 20},
         {"option values (lattice) vs a lattice", "CalcOptionValuesLattice", "PlainLatticeBaseline", 150}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
