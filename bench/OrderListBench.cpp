// Text encode and decode of a compressed order list reply of 200 orders, the
// page a connect server sends when a trading station starts: messages per
// second, and bytes per second of the compressed frame.
#include "FrontEnd/Messages/OrderListMsgs.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Both the fill loop and the decode check use this count, so changing it here keeps them in step.
constexpr int Orders = 200;

void FillReply(COrderListRplyMsg& m)
{
    m.Object = "ST17-S";
    m.SourceHostName = "cs-east-2";
    m.SourceIp = "10.20.30.40";
    m.SourcePort = 19001;
    m.Compressed = true;
    m.Station = "ST17";
    m.RqstRecordCnt = 250;
    m.Date = "20240112";
    for (int i = 0; i < Orders; ++i) {
        auto* o = new COrderUpdateItem;
        // Runs from 1000 to 1199, always four digits, so each order gets its own ids and they all
        // have the same length.
        const std::string n = std::to_string(1000 + i);
        o->Station = "ST17";
        o->Acct = i % 3 ? "ACC001" : "ACC002";
        o->SeqNo = 1000 + i;
        o->ClOrdId = ("ST17-" + n).c_str();
        o->ExchOrderId = ("NSDQ-88" + n).c_str();
        o->Side = i % 2 ? 'B' : 'S';
        o->Qty = 100 * (1 + i % 10);
        // Every fourth order is filled, the rest are untouched: i = 0 gives Qty 100, LvsQty 0,
        // CumExecQty 100 and status Filled; i = 1 gives Qty 200, LvsQty 200, CumExecQty 0, status
        // New and an average price of 0.
        o->LvsQty = i % 4 ? o->Qty : 0;
        o->Sym = i % 5 ? "MSFT" : "AAPL";
        o->LmtPrice = 415.37 + i * 0.01;
        o->PriceType = PriceTypes::Lmt;
        o->Tif = 'D';
        o->Dest = "NSDQ";
        o->Status = i % 4 ? OrderStatus::New : OrderStatus::Filled;
        // Needs Qty and LvsQty set above; the average price on the next line depends on this
        // result in turn.
        o->CumExecQty = o->Qty - o->LvsQty;
        o->AvgExecPrice = o->CumExecQty ? 415.3712 : 0;
        o->OrderTime = "20240112-09:31:05";
        o->UpdateTime = "20240112-09:31:06";
        o->RecordId = 5000 + i;
        o->OrderFlags = 0x41;
        o->CommName = "DEFAULT";
        m.AddOrderUpdateItem(o);
    }
}

void OrderListRplyEncode(benchmark::State& state)
{
    COrderListRplyMsg m;
    FillReply(m);
    CStringA frame;
    for (auto _ : state) {
        // Set again on every pass, so each encode starts from the same flag whatever the previous
        // one left there.
        m.Compressed = true;
        m.QelEncode(frame);
        benchmark::DoNotOptimize(frame.GetString());
    }
    state.counters["msgs"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Multiplies the length of the last frame by the passes, which relies on every pass encoding
    // the same message.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.GetLength());
}

void OrderListRplyDecode(benchmark::State& state)
{
    COrderListRplyMsg m;
    FillReply(m);
    CStringA frame;
    // Encoded once, outside the timed loop; a failure ends the benchmark before anything is
    // measured.
    if (!m.QelEncode(frame)) {
        state.SkipWithError("encode failed");
        return;
    }
    CBaseMsg received;
    for (auto _ : state) {
        // What the socket and the receiver do per frame.
        received.RawMsg.Assign(frame.GetString(), frame.GetLength());
        received.QelDecodeRoutingInfo();
        // A new message per pass, so the orders counted below come from this frame alone, and
        // building and destroying it is part of the measured time.
        COrderListRplyMsg decoded(&received);
        if (!decoded.QelDecode() || decoded.GetOrderUpdateItemCount() != Orders) {
            state.SkipWithError("decode failed");
            return;
        }
    }
    state.counters["msgs"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.GetLength());
}

} // namespace

BENCHMARK(OrderListRplyEncode);
BENCHMARK(OrderListRplyDecode);
