// Market data through the quote dispatcher into the data cache, with one
// window and one local client registered for the stream, beside decoding the
// same frames in the same run: level 1 quotes (text and binary) into their
// cached record, Quote2Msg frames split into their streams, and level 2
// updates into a 50-level book. The table prints each dispatch time over its
// decode time (the aims: 2x for level 1 quotes, 4x for the other two). The
// dispatch runs in send batches of 256 frames, as the inbound queue's drain
// does, so the client's frames leave in one write a batch; the client's
// reads of them are not timed.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SendBatch.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/WinApp.h"
#include "QuoteFill.h"
#include "ReceiveFrame.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int BookLevels = 50;

std::string Binary(BYTE* buffer, int length)
{
    return length > 0 ? std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length))
                      : std::string();
}

std::string Quote2Trade()
{
    CQuote2Msg m;
    m.Object = "MSFT@x";
    m.ExchangeId = 3;
    m.Sym = "MSFT";
    m.StatusWord = 0x0201; // a composite and a regional trade
    m.LastMarket = "N";
    m.LastPrice = 415.37;
    m.LastSize = 100;
    m.VolumeA = 18234567;
    m.VolumeB = 123456;
    m.UpdateTime = "093105";
    BYTE buf[CBinCode::MaxFrame];
    return Binary(buf, m.QelEncode2(buf));
}

std::string BookUpdate(int level)
{
    CBookUpdateMsg m;
    m.ExchangeId = 3;
    m.Sym = "MSFT";
    m.Origin.Format("P%02d", level);
    m.DisplayType = 1;
    m.Side = 'B';
    m.Action = 'C';
    m.Price = 415.00 - level * 0.01;
    m.Size = 100 + level;
    m.Time = "093105";
    BYTE buf[CBinCode::MaxFrame];
    return Binary(buf, m.QelEncode2(buf));
}

// The global object with one window and one local client registered for the
// streams; the client's other end is read now and then so it never fills.
struct Program {
    Program()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        Global->StationCfg.QuoteEntitlement0 = 0xFFFFFFFF;
        Global->RegTable->SetUpdateHandler([this](RegWindowId, CBaseMsg*, LPARAM) { ++Delivered; });
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        Client = new CDataSocket(HWND{});
        Client->Attach(fds[0], FD_READ | FD_WRITE | FD_CLOSE);
        Client->State = LinkStates::Ok;
        Client->ThreadId = 555;
        Global->ClientSockets.AddTail(Client);
        std::vector<CString> keys = {L"MSFT@N", L"MSFT@*"};
        // A book update's stream is "symbol@source-type".
        for (int i = 0; i < BookLevels; ++i) {
            CString key;
            key.Format(L"MSFT@P%02d-1", i);
            keys.push_back(key);
        }
        for (const CString& key : keys) {
            for (int type : {MsgTypes::QuoteMsg, MsgTypes::BookUpdateMsg}) {
                Global->RegTable->AddDest(key, type, 1);
                Global->OldRegistration->AddSubscriber(key, static_cast<unsigned>(type), Client);
            }
        }
        for (const wchar_t* key : {L"MSFT", L"MSFT.N"}) {
            auto* record = new CQuoteInfo;
            record->Sym = "MSFT";
            Global->Cache.m_mapQuoteInfo.SetAt(key, record);
        }
        auto* book = new CLevelTwoInfo;
        for (int i = 0; i < BookLevels; ++i) {
            CString participant;
            participant.Format(L"P%02d", i);
            book->UpdateBidItem(participant, ToL2Price(415.00 - i * 0.01), 100, false);
        }
        Global->Cache.m_mapLevelTwo.SetAt(L"MSFT", book);
        Worker = new CSocketThread(HWND{}, Global->InboundQueue);
        Global->SocketThreads.AddTail(Worker);
    }
    // The client reads what it was sent (its cost, not the program's, so
    // a timed run pauses around it), then the program writes what its socket
    // held back, as its write event would (no event loop runs here).
    void Drain(benchmark::State* timed = nullptr)
    {
        char buffer[1 << 16];
        do {
            if (timed != nullptr)
                timed->PauseTiming();
            while (::recv(fds[1], buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
            }
            if (timed != nullptr)
                timed->ResumeTiming();
        } while (Client->SendQueuedData() && Client->QueuedBuffers() > 0);
    }
    std::unique_ptr<CGlobal> Global;
    CDataSocket* Client = nullptr;
    CSocketThread* Worker = nullptr;
    int fds[2] = {-1, -1};
    long long Delivered = 0;
};

Program& TheProgram()
{
    static Program program;
    return program;
}

enum Kind { TextQuote, BinaryQuote, Quote2, Book };

const std::vector<std::string>& Wires(Kind kind)
{
    static const std::vector<std::string> wires[] = {{QuoteText()}, {QuoteBinary()}, {Quote2Trade()}, [] {
        std::vector<std::string> updates;
        for (int i = 0; i < BookLevels; ++i)
            updates.push_back(BookUpdate((i * 7) % BookLevels));
        return updates;
    }()};
    return wires[kind];
}

void Dispatch(benchmark::State& state, Kind kind)
{
    Program& program = TheProgram();
    const std::vector<std::string>& wires = Wires(kind);
    const long long before = program.Delivered;
    std::size_t i = 0;
    // As the main window drains the inbound queue: in batches, each ending
    // with one write to the client.
    auto batch = std::make_unique<CSendBatch>();
    for (auto _ : state) {
        auto frame = Receive(wires[i++ % wires.size()]);
        program.Global->MsgHandler->HandleQuoteMsg(frame.get(), program.Worker);
        if ((i & 255) == 0) {
            batch.reset();
            program.Drain(&state);
            batch = std::make_unique<CSendBatch>();
        }
    }
    batch.reset();
    program.Drain();
    if (program.Delivered - before < static_cast<long long>(state.iterations()))
        state.SkipWithError("not every frame reached the window");
    state.SetItemsProcessed(state.iterations());
}

template <class Msg> void Decode(benchmark::State& state, Kind kind)
{
    TheProgram();
    const std::vector<std::string>& wires = Wires(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        auto frame = Receive(wires[i++ % wires.size()]);
        Msg msg(frame.get());
        benchmark::DoNotOptimize(msg.QelDecode());
    }
    state.SetItemsProcessed(state.iterations());
}

void CacheQuoteText(benchmark::State& s) { Dispatch(s, TextQuote); }
void CacheQuoteBinary(benchmark::State& s) { Dispatch(s, BinaryQuote); }
void CacheQuote2(benchmark::State& s) { Dispatch(s, Quote2); }
void CacheBookUpdate(benchmark::State& s) { Dispatch(s, Book); }
void DecodeQuoteText(benchmark::State& s) { Decode<CQuoteMsg>(s, TextQuote); }
void DecodeQuoteBinary(benchmark::State& s) { Decode<CQuoteMsg>(s, BinaryQuote); }
void DecodeQuote2(benchmark::State& s) { Decode<CQuote2Msg>(s, Quote2); }
void DecodeBookUpdate(benchmark::State& s) { Decode<CBookUpdateMsg>(s, Book); }

BENCHMARK(DecodeQuoteText);
BENCHMARK(CacheQuoteText);
BENCHMARK(DecodeQuoteBinary);
BENCHMARK(CacheQuoteBinary);
BENCHMARK(DecodeQuote2);
BENCHMARK(CacheQuote2);
BENCHMARK(DecodeBookUpdate);
BENCHMARK(CacheBookUpdate);

} // namespace

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"cache ns", "decode ns",
        "(ratio: factory, entitlement, cache and delivery to a window and a client over decoding the same frame)",
        false,
        {{"quote text", "CacheQuoteText", "DecodeQuoteText", 2.0},
         {"quote binary", "CacheQuoteBinary", "DecodeQuoteBinary", 2.0},
         {"Quote2Msg trade, two streams", "CacheQuote2", "DecodeQuote2", 4.0},
         {"level 2 update, 50-level book", "CacheBookUpdate", "DecodeBookUpdate", 4.0}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
