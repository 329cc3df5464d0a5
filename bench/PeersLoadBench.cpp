// The quote servers' load mode: quote frames per second that a plain
// loopback reader takes from a quote server streaming one subscribed symbol
// as fast as the socket allows, against a baseline measured in the same
// run: encoding the same frames into a memory buffer. Counters print the
// two rates and their ratio side by side.
#include "peers/QelPeers.h"

#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

CQuoteMsg SampleQuote()
{
    CQuoteMsg quote;
    quote.Sym = "AAPL";
    quote.QuoteSource = '*';
    quote.Level = 1;
    quote.LastPrice = 185.21;
    quote.LastSize = 300;
    quote.BidPrice = 185.2;
    quote.BidSize = 500;
    quote.AskPrice = 185.22;
    quote.AskSize = 200;
    quote.OpenPrice = 184.9;
    quote.HighPrice = 185.6;
    quote.LowPrice = 184.7;
    quote.CumVolume = 1200;
    quote.UpdateTime = "143000";
    quote.Valid1 = CQuoteMsg::LastValid | CQuoteMsg::BidValid | CQuoteMsg::AskValid | CQuoteMsg::OpenValid |
                   CQuoteMsg::HighValid | CQuoteMsg::LowValid;
    return quote;
}

// Frames per second of encoding `count` quotes into one growing buffer.
double MemoryRate(int count, std::size_t& frameBytes)
{
    CQuoteMsg quote = SampleQuote();
    std::string buffer;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        CStringA frame;
        quote.QelEncode(frame);
        buffer.append(frame.GetString(), static_cast<std::size_t>(frame.GetLength()));
        frameBytes = static_cast<std::size_t>(frame.GetLength());
        if (buffer.size() > (64u << 20))
            buffer.clear();
    }
    benchmark::DoNotOptimize(buffer.data());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return count / seconds;
}

bool SendFrame(int fd, CBaseMsg& msg)
{
    CStringA frame;
    return msg.QelEncode(frame) && ::send(fd, frame.GetString(), static_cast<std::size_t>(frame.GetLength()), 0) ==
                                       static_cast<ssize_t>(frame.GetLength());
}

void BM_PeersLoadModeQuotes(benchmark::State& state)
{
    CPeerOptions options;
    options.DirectoryCount = 1;
    options.ConnectCount = 1;
    options.Regions = {"NA"};
    options.MarketStepMs = 0;
    options.PingIntervalMs = 0;
    options.LoadMode = true;
    options.RecordSent = false;
    options.MaxRecords = 1000;
    CQelPeers peers(options);
    std::string error;
    if (!peers.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(peers.QuoteServer("NA")->PlainPort()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        state.SkipWithError("no connection to the quote server");
        return;
    }
    CIdentifyMsg identify;
    identify.Object = "DEMO1";
    identify.Pid = "DEMO1";
    identify.ProcessType = 7;
    CQuoteRqstMsg subscribe;
    subscribe.AddSym("AAPL", "*");
    subscribe.Registering = true;
    if (!SendFrame(fd, identify) || !SendFrame(fd, subscribe)) {
        ::close(fd);
        state.SkipWithError("the requests did not go out");
        return;
    }

    std::size_t frameBytes = 0;
    const double memory = MemoryRate(200000, frameBytes);
    char buffer[1 << 16];
    std::size_t received = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const ssize_t r = ::recv(fd, buffer, sizeof buffer, 0);
        if (r <= 0) {
            state.SkipWithError("the quote server closed");
            break;
        }
        received += static_cast<std::size_t>(r);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(fd);
    peers.Stop();
    // The stream is the same quote over and over: bytes over one frame's length.
    const double frames = frameBytes ? static_cast<double>(received) / static_cast<double>(frameBytes) : 0;
    state.counters["peer_frames_per_s"] = frames / seconds;
    state.counters["memory_frames_per_s"] = memory;
    state.counters["ratio_to_memory"] = memory > 0 ? frames / seconds / memory : 0;
    // The side-by-side row: time per frame read from the server over time
    // per frame encoded into memory.
    if (frames > 0 && memory > 0) {
        state.counters["measured_ns"] = seconds / frames * 1e9;
        state.counters["baseline_ns"] = 1e9 / memory;
    }
    state.SetBytesProcessed(static_cast<int64_t>(received));
}
BENCHMARK(BM_PeersLoadModeQuotes)->MinTime(2.0)->UseRealTime();

} // namespace
