// Text encode and decode of a trade update as the server sends one per
// execution: messages per second, and bytes per second of the frame.
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <benchmark/benchmark.h>

namespace {

// Times the encoding of one fully filled trade update into a text frame, and the decoding of that
// frame back into a message. Both benchmarks start from the same field values, so they work on the
// same message content. Encoding writes into one reused string; decoding goes through a raw
// message that is filled again on each pass. Both report messages and bytes per second.
void FillTrade(CTradeUpdateMsg& m)
{
    m.Object = "ACC001";
    m.SourceHostName = "cs-east-2";
    m.SourceIp = "10.20.30.40";
    m.SourcePort = 19001;
    m.AddReason(MsgReasons::Trade);
    m.Action = 'A';
    m.Station = "ST17";
    m.Acct = "ACC001";
    m.SeqNo = 1042;
    m.ClOrdId = "ST17-1042";
    m.ExchOrderId = "NSDQ-88123311";
    m.ExchExecId = "E-55112";
    m.Side = 'B';
    m.Qty = 300;
    m.LvsQty = 700;
    m.Sym = "MSFT";
    m.ExecPrice = 415.37;
    m.LmtPrice = 415.40;
    m.PriceType = PriceTypes::Lmt;
    m.Tif = 'D';
    m.ExecInst = "G";
    m.Dest = "NSDQ";
    m.Contra = "MPID";
    m.OrderTime = "20240112-09:31:05";
    m.TradeTime = "20240112-09:31:06";
    m.UpdateTime = "20240112-09:31:06";
    m.OrderRecordId = 8812;
    m.RecordId = 5531;
    m.TradeFlags = 0x41;
    m.CommRate = 0.005;
    m.CommType = 'S';
    m.Liquidity = 'A';
    m.EcnFeeAmt = 0.9;
    m.LastMkt = "XNAS";
    m.SharesBot = 300;
}

void TradeUpdateEncode(benchmark::State& state)
{
    CTradeUpdateMsg m;
    FillTrade(m);
    CStringA frame;
    for (auto _ : state) {
        m.QelEncode(frame);
        benchmark::DoNotOptimize(frame.GetString());
    }
    // kIsRate divides the count by the elapsed time, giving messages per second.
    state.counters["msgs"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The message never changes, so the length of the last frame stands for every pass.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.GetLength());
}

void TradeUpdateDecode(benchmark::State& state)
{
    CTradeUpdateMsg m;
    FillTrade(m);
    CStringA frame;
    // The frame is made once, before the timing. Without a frame there is nothing to decode, so
    // the run is skipped.
    if (!m.QelEncode(frame)) {
        state.SkipWithError("encode failed");
        return;
    }
    CBaseMsg received;
    for (auto _ : state) {
        // What the socket and the receiver do per frame.
        received.RawMsg.Assign(frame.GetString(), frame.GetLength());
        received.QelDecodeRoutingInfo();
        // Built from the received message after its routing fields are decoded. It is new on each
        // pass, so its construction is part of the measured cost.
        CTradeUpdateMsg decoded(&received);
        benchmark::DoNotOptimize(decoded.QelDecode());
    }
    state.counters["msgs"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.GetLength());
}

} // namespace

BENCHMARK(TradeUpdateEncode);
BENCHMARK(TradeUpdateDecode);
