// Text encode and decode of the message classes. Each benchmark builds its
// object once and encodes (or decodes its frame) in the loop; a family adds
// its classes with the same two templates.
#include "FrontEnd/Messages/SessionMsgs.h"

#include <benchmark/benchmark.h>

namespace {

// The maker returns a new object that the caller owns; Encode and Decode put it in a unique_ptr at
// once. The same holds for the makers below.
CLoginMsg* LoginReply()
{
    auto* m = new CLoginMsg;
    m->Pid = "trader01";
    m->ProcessType = 3;
    m->LocalHostName = "desk-17";
    m->LocalIp = "10.20.30.40";
    m->LocalPort = 51234;
    m->Version = 4120;
    m->Time = "093015";
    m->PriorTradingDate = "20240112";
    m->Features = 0x7FFF;
    m->QuoteEntitlement0 = 0xFFFFFFFFu;
    // Four server items make this the one message here with a repeated part: stations QCS0 to QCS3
    // on ports 19050 to 19053.
    for (int i = 0; i < 4; ++i) {
        auto* s = new CLoginServerItem;
        s->Station = "QCS" + CStringA(std::to_string(i).c_str());
        s->ServerType = "QCS";
        s->Region = "US";
        s->Ip = "10.0.0.1";
        s->Port = 19050 + i;
        s->PingTime = 20;
        m->AddLoginServerItem(s);
    }
    return m;
}

CIdentifyMsg* Identify()
{
    auto* m = new CIdentifyMsg;
    m->Pid = "trader01";
    m->ProcessType = CIdentifyMsg::ChartProcess;
    m->ThreadId = 4711;
    m->LocalHostName = "desk-17";
    m->LocalIp = "127.0.0.1";
    m->LocalPort = 40000;
    m->CompressMsgs = true;
    m->QuoteId = "Q1";
    return m;
}

CLogoutMsg* Logout()
{
    auto* m = new CLogoutMsg;
    m->LogoutReason = 2;
    m->Station = "ST01";
    return m;
}

// The object is made outside the loop, so only QelEncode is timed. The frame string is declared
// outside as well and is written again by each pass; after the loop its length stands for the
// bytes of every pass.
template <class T> void Encode(benchmark::State& state, T* (*make)())
{
    std::unique_ptr<T> m(make());
    CStringA frame;
    for (auto _ : state) {
        m->QelEncode(frame);
        benchmark::DoNotOptimize(frame.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.GetLength());
}

// The frame is encoded once before timing starts. Each pass then copies its bytes into the one
// received message, decodes the routing part, and only then builds the typed message from it, so
// copying, construction and destruction are all part of the figure.
template <class T> void Decode(benchmark::State& state, T* (*make)())
{
    std::unique_ptr<T> m(make());
    CStringA frame;
    m->QelEncode(frame);
    CBaseMsg received;
    for (auto _ : state) {
        // What the socket and the receiver do per frame.
        received.RawMsg.Assign(frame.GetString(), frame.GetLength());
        received.QelDecodeRoutingInfo();
        T decoded(&received);
        benchmark::DoNotOptimize(decoded.QelDecode());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.GetLength());
}

} // namespace

// T is deduced from the maker's return type, so no template argument is written. The second
// argument only names the case, here Encode/LoginReply. A new class needs a maker and two such
// lines.
BENCHMARK_CAPTURE(Encode, LoginReply, &LoginReply);
BENCHMARK_CAPTURE(Decode, LoginReply, &LoginReply);
BENCHMARK_CAPTURE(Encode, Identify, &Identify);
BENCHMARK_CAPTURE(Decode, Identify, &Identify);
BENCHMARK_CAPTURE(Encode, Logout, &Logout);
BENCHMARK_CAPTURE(Decode, Logout, &Logout);
