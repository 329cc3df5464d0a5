// Frames per second through CDataSocket's framing over loopback TCP: one
// socket writes bursts of 1000 frames, the other cuts them into messages
// (routing part decoded) and hands them to a callback that frees them.
#include "FrontEnd/Manager/net/DataSocket.h"
#include "Platform/Core/EventLoop.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The header holds the body length in six digits and the type in four, and the length leaves out
// the header itself. The 62-byte body used below with type 13 gets "1=000062~2=0013~", making a
// frame of 78 bytes.
std::string TextFrame(int type, const std::string& body)
{
    char header[32];
    std::snprintf(header, sizeof header, "1=%06d~2=%04d~", static_cast<int>(body.size()), type);
    return header + body;
}

// The length has to fit one byte, so a body may have at most 255 bytes. The type is a single byte
// too.
std::string BinaryFrame(int type, const std::string& body)
{
    std::string frame = "2";
    frame += static_cast<char>(body.size());
    frame += static_cast<char>(type);
    return frame + body;
}

// A sending and a receiving CDataSocket joined over 127.0.0.1.
struct Loopback {
    Loopback()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in in{};
        // The port stays zero, so the system picks a free one, and getsockname reads it back for
        // the connect.
        in.sin_family = AF_INET;
        in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&in), sizeof in);
        ::listen(listener, 1);
        socklen_t length = sizeof in;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&in), &length);
        sender = std::make_unique<CDataSocket>(HWND{});
        sender->Create();
        // Connecting before accept works on one thread because the listening socket's backlog
        // completes the connection by itself.
        sender->SyncConnect("127.0.0.1", ntohs(in.sin_port));
        receiver = std::make_unique<CDataSocket>(HWND{});
        receiver->Attach(::accept(listener, nullptr, nullptr), FD_READ | FD_WRITE | FD_CLOSE);
        ::close(listener);
        // The callback owns the message and has to delete it. It captures this, so a Loopback must
        // stay where it was built.
        receiver->OnMsgCallback = [this](CDataSocket*, CBaseMsg* msg) {
            ++received;
            delete msg;
        };
    }

    std::unique_ptr<CDataSocket> sender;
    std::unique_ptr<CDataSocket> receiver;
    long long received = 0;
};

void Frames(benchmark::State& state, const std::string& frame)
{
    constexpr int Burst = 1000;
    std::string burst;
    for (int i = 0; i < Burst; ++i)
        burst += frame;
    Loopback link;
    qel::PollEventLoop& loop = qel::PollEventLoop::ForThisThread();
    for (auto _ : state) {
        // The count runs on over the iterations, so each target starts from what has already
        // arrived.
        const long long target = link.received + Burst;
        if (!link.sender->Send(burst.data(), static_cast<int>(burst.size()), true)) {
            state.SkipWithError("send failed");
            break;
        }
        // TCP keeps no burst boundaries, so one turn of the loop may bring only some of the
        // frames. The State test ends the wait when the target can no longer be the only way out.
        while (link.received < target && link.receiver->State != 4)
            loop.RunOnce(100);
    }
    // kIsRate divides the total by the elapsed time, giving frames per second. The link is local
    // to the call, so the total covers this run alone.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(link.received), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(burst.size()));
}

void BM_TextFrames(benchmark::State& state)
{
    Frames(state, TextFrame(13, "3=IBM~5=NYSE1~7=123456~12=1~22=101.25~23=300~24=101.26~25=500~"));
}

void BM_BinaryFrames(benchmark::State& state)
{
    // The body has 5 + 40 = 45 bytes, within the one-byte length, and the whole frame 48.
    Frames(state, BinaryFrame(185, std::string("\x05\xc0\x49\x42\xcd", 5) + std::string(40, '\x11')));
}

} // namespace

BENCHMARK(BM_TextFrames);
BENCHMARK(BM_BinaryFrames);
