// Text encode and decode of the order family: a complex option order with
// two legs and an order update, in messages per second.
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The caller owns the returned message; Encode and Decode below hold it in a unique_ptr.
COrderMsg* TwoLegOrder()
{
    auto* m = new COrderMsg;
    m->Instrument = 'O';
    m->AddReason(MsgReasons::Create);
    m->Acct = "ACC10042";
    m->SeqNo = 1207;
    m->ClOrdId = "ACC10042-1207";
    m->Side = 'B';
    m->Qty = 10;
    m->Sym = "IBM-SPRD";
    m->PriceType = PriceTypes::Lmt;
    m->LmtPrice = 1.35;
    m->Tif = 'D';
    m->Dest = "ROUTE1";
    m->Station = "ST01";
    m->SenderPid = "trader01";
    m->OrderFlags2 = 0x8;
    m->OrderTime = "20240112093015";
    // Leg 0 buys the 150 call and leg 1 sells the 160 call of the same expiry. The strike appears
    // both in LegSym and in LegStrikePrice, so change the two together.
    for (int i = 0; i < 2; ++i) {
        auto* leg = new COrderLegItem;
        leg->LegInstrument = 'O';
        leg->LegAcct = "ACC10042";
        leg->LegSym = i ? "IBM  240119C00160000" : "IBM  240119C00150000";
        leg->LegMaturity = "20240119";
        leg->LegStrikePrice = i ? 160 : 150;
        leg->LegOpenClose = 'O';
        leg->LegPutCall = 'C';
        leg->LegSide = i ? 'S' : 'B';
        leg->LegRatioQty = 1;
        leg->BidPrice = 2.15;
        leg->AskPrice = 2.2;
        leg->Underlying = "IBM";
        leg->Dest = "ROUTE1";
        leg->AddReason(MsgReasons::Create);
        m->LegList.Add(leg);
    }
    return m;
}

// A partly filled order whose quantities agree: 300 executed plus 200 left make the 500 ordered.
// The caller owns the result, as with TwoLegOrder.
COrderUpdateMsg* Update()
{
    auto* m = new COrderUpdateMsg;
    m->Acct = "ACC10042";
    m->Station = "ST01";
    m->SeqNo = 1207;
    m->ClOrdId = "ACC10042-1207";
    m->ExchOrderId = "X8812734";
    m->Side = 'B';
    m->Qty = 500;
    m->LvsQty = 200;
    m->Sym = "IBM";
    m->LmtPrice = 151.25;
    m->PriceType = PriceTypes::Lmt;
    m->Tif = 'D';
    m->Dest = "ROUTE1";
    m->Status = OrderStatus::PartiallyFilled;
    m->CumExecQty = 300;
    m->AvgExecPrice = 151.2133;
    m->OrderTime = "20240112093015";
    m->UpdateTime = "20240112093112";
    m->RecordId = 88231;
    m->SenderPid = "trader01";
    return m;
}

// T is deduced from the return type of the factory, which runs once before timing, so only
// QelEncode on an existing message is measured.
template <class T> void Encode(benchmark::State& state, T* (*make)())
{
    std::unique_ptr<T> m(make());
    CStringA frame;
    for (auto _ : state) {
        m->QelEncode(frame);
        // Makes the compiler treat the encoded text as used, so the work that produces it can't be
        // dropped.
        benchmark::DoNotOptimize(frame.GetString());
    }
    state.counters["msgs"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.GetLength());
}

template <class T> void Decode(benchmark::State& state, T* (*make)())
{
    std::unique_ptr<T> m(make());
    CStringA frame;
    m->QelEncode(frame);
    // Lives across passes and has its RawMsg replaced in each one, while the decoded message is
    // built anew from it.
    CBaseMsg received;
    for (auto _ : state) {
        // What the socket and the receiver do per frame.
        received.RawMsg.Assign(frame.GetString(), frame.GetLength());
        // Runs before decoded is constructed from received, and inside the loop, so its cost
        // counts towards the decode rate.
        received.QelDecodeRoutingInfo();
        T decoded(&received);
        benchmark::DoNotOptimize(decoded.QelDecode());
    }
    state.counters["msgs"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.GetLength());
}

} // namespace

// The second argument becomes the suffix of the reported name, here Encode/TwoLegOrder, and the
// factory is passed on after the state. A further message type needs only a factory and two such
// lines.
BENCHMARK_CAPTURE(Encode, TwoLegOrder, &TwoLegOrder);
BENCHMARK_CAPTURE(Decode, TwoLegOrder, &TwoLegOrder);
BENCHMARK_CAPTURE(Encode, OrderUpdate, &Update);
BENCHMARK_CAPTURE(Decode, OrderUpdate, &Update);
