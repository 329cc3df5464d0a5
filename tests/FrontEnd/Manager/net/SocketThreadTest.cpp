/*
 * Runs CSocketThread workers against raw peers on the loopback address. A worker reads and splits
 * the incoming stream, inflating it after a compression switch, puts the messages in a queue
 * shared with other workers, and posts window messages for connect, data and end. The tests play
 * the peer, wait for state and queue to change, and then drain the queue on their own thread.
 * States seen here are 2 for connected and 4 for dead, and the end of a connection must be
 * reported just once.
 */
#include "FrontEnd/Manager/net/SocketThread.h"

#include "FrontEnd/Manager/core/base/InboundQueue.h"
#include "FrontEnd/Messages/CompressionMsg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace nettest;

namespace {

using Clock = std::chrono::steady_clock;

// Polls every 2 ms. The condition is tested before the clock, so it runs at least once and a
// change during the last sleep still counts.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 3000)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The frame by which a peer announces that compressed bytes follow, or that they stop.
std::string CompressionSwitch(bool on)
{
    CCompressionMsg msg;
    msg.CompressMsgs = on;
    CStringA frame;
    EXPECT_TRUE(msg.QelEncode(frame));
    return frame.Std();
}

std::string Quote(const std::string& symbol)
{
    return TextFrame(13, "3=" + symbol + "~12=1~22=1.5~");
}

// One zlib stream, written in pieces as the server flushes it.
class Deflater {
public:
    Deflater() { EXPECT_EQ(deflateInit(&m_z, 6), Z_OK); }
    // zlib's internal state belongs to one z_stream, and a copy would release it a second time in
    // the destructor.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater() { deflateEnd(&m_z); }

    // A sync flush ends on a byte boundary with all input so far decodable, while the stream stays
    // open for the next piece.
    std::string Flush(const std::string& plain) { return Run(plain, Z_SYNC_FLUSH); }
    // Writes the end of the stream; nothing more can be deflated with this object afterwards.
    std::string Finish(const std::string& plain = "") { return Run(plain, Z_FINISH); }

private:
    std::string Run(const std::string& plain, int flush)
    {
        std::string out;
        // next_in is not declared const here, though deflate only reads from it.
        m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
        m_z.avail_in = static_cast<uInt>(plain.size());
        int rc;
        do {
            char chunk[16384];
            m_z.next_out = reinterpret_cast<Bytef*>(chunk);
            m_z.avail_out = sizeof chunk;
            rc = deflate(&m_z, flush);
            out.append(chunk, sizeof chunk - m_z.avail_out);
        } while (m_z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
        return out;
    }
    z_stream m_z{};
};

// A worker connected to a raw peer on 127.0.0.1, with the queue it feeds
// and the window messages it posts.
class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override { worker = std::make_unique<CSocketThread>(TestWindow(), queue); }
    // The worker is stopped before the peer is closed, so closing cannot cause a late report.
    // Tests with several cases call this and SetUp themselves to get a fresh worker.
    void TearDown() override
    {
        worker.reset();
        if (peer >= 0)
            ::close(peer);
    }

    void ConnectPeer()
    {
        // True means only that the attempt has started; its outcome arrives later as
        // WM_SOCKET_CONNECT.
        ASSERT_TRUE(worker->Connect(L"127.0.0.1", static_cast<int>(listener.port)));
        peer = listener.Accept();
        ASSERT_GE(peer, 0);
        // The state changes before the report goes out.
        ASSERT_TRUE(WaitFor([&] { return worker->GetState() == 2 && Posted(WM_SOCKET_CONNECT, 0) > 0; }));
    }

    // Everything posted so far (the recorder hands each message out once).
    std::vector<WindowMsg> Snapshot() const
    {
        // Taking empties the recorder, so the messages are added to those seen before. Counts
        // therefore run over the whole test and not from the last call.
        const std::vector<WindowMsg> fresh = recorder.Take();
        seen.insert(seen.end(), fresh.begin(), fresh.end());
        return seen;
    }
    // Counts only messages that carry the current worker's id, so reports from the workers of
    // earlier cases do not disturb the count.
    int Posted(UINT message, LPARAM lParam = 0) const
    {
        int n = 0;
        for (const WindowMsg& m : Snapshot())
            n += m.message == message && m.lParam == lParam && m.wParam == static_cast<WPARAM>(worker->GetId());
        return n;
    }
    // The three ways a connection can end: a connect that failed (lParam -1), a close by the peer,
    // and an error.
    int EndReports() const
    {
        return Posted(WM_SOCKET_CONNECT, -1) + Posted(WM_SOCKET_CLOSE) + Posted(WM_SOCKET_ERROR);
    }

    // The objects of the queued messages, in order, taking them out.
    std::vector<std::string> TakeObjects()
    {
        std::vector<std::string> out;
        // The limit is far above anything queued here, so one call empties the queue.
        CSocketThread::DrainInboundQueue(queue, 1 << 30, [&](CBaseMsg* msg, CSocketThread* from) {
            EXPECT_EQ(from, worker.get());
            // Pings carry no object, so they are given a name to show their place in the order.
            out.push_back(msg->MsgType == 1 ? std::string("ping") : msg->Object.Std());
        });
        return out;
    }
    // Waits for at least this many messages. Comparing what TakeObjects returns is what shows that
    // there were no others.
    bool WaitForQueued(int count, int timeoutMs = 3000)
    {
        return WaitFor([&] { return queue.GetCount() >= count; }, timeoutMs);
    }

    mutable MessageRecorder recorder;
    mutable std::vector<WindowMsg> seen;
    // Declared before the worker, which feeds it, so the queue is destroyed after it.
    CInboundQueue queue;
    RawListener listener;
    std::unique_ptr<CSocketThread> worker;
    int peer = -1;
};

TEST_F(WorkerTest, ConnectIsReportedAndRecordsTheLocalEnd)
{
    ConnectPeer();
    EXPECT_EQ(Posted(WM_SOCKET_CONNECT, 0), 1);
    EXPECT_EQ(CSocketThread::FromId(worker->GetId()), worker.get());

    CBaseMsg msg(MsgTypes::PingMsg);
    // Stamps the message with the local end of the connection, while PeerHost and PeerPort below
    // name the remote one.
    worker->SetSourceInfo(&msg);
    EXPECT_EQ(msg.SourceIp.Std(), "127.0.0.1");
    EXPECT_GT(msg.SourcePort, 0);
    EXPECT_EQ(msg.SourceHostName, worker->ComputerName);
    EXPECT_NE(msg.SourceThreadId, 0);
    EXPECT_EQ(worker->PeerHost, CString(L"127.0.0.1"));
    EXPECT_EQ(worker->PeerPort, static_cast<int>(listener.port));
}

TEST_F(WorkerTest, RefusedConnectIsReportedOnceAsAConnectFailure)
{
    // The refusal comes after Connect has already answered true, so it can only be learned from
    // the posted report.
    ASSERT_TRUE(worker->Connect(L"127.0.0.1", static_cast<int>(UnusedPort())));
    ASSERT_TRUE(WaitFor([&] { return EndReports() > 0; }));
    EXPECT_EQ(worker->GetState(), 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // several cycles
    // A failed connect has lParam -1, and no close or error may follow it.
    EXPECT_EQ(Posted(WM_SOCKET_CONNECT, -1), 1);
    EXPECT_EQ(EndReports(), 1);
    EXPECT_FALSE(worker->SendRaw("x", 1));
}

TEST_F(WorkerTest, FailedConnectLeavesNoSocketAndMayBeRetried)
{
    // Port 0 fails within the call itself: the answer is false and nothing is posted, unlike a
    // refusal that comes later.
    EXPECT_FALSE(worker->Connect(L"127.0.0.1", 0));
    EXPECT_EQ(worker->GetState(), 4);
    EXPECT_EQ(EndReports(), 0); // the caller learns it from the answer
    EXPECT_FALSE(worker->SendRaw("x", 1));
    // The same worker connects after all, so a failed attempt must not leave it unusable.
    ConnectPeer();
    EXPECT_EQ(Posted(WM_SOCKET_CONNECT, 0), 1);
}

TEST_F(WorkerTest, FramesReachTheQueueWithTheWorkersIdAndOneWakeUp)
{
    ConnectPeer();
    const std::string ping = TextFrame(1, "");
    // Four frames in one write must be split again. The two leading bytes are a literal of their
    // own, because in one literal the b of "book" would be read as part of the hex escape.
    WriteAll(peer, Quote("IBM") + BinaryFrame(45, std::string("\x02\x80", 2) + "book") + ping + Quote("MSFT"));
    ASSERT_TRUE(WaitForQueued(4));
    EXPECT_EQ(Posted(WM_SOCKET_MSG), 1);
    // The binary frame shows up as an empty object, in its place between the text frames.
    EXPECT_EQ(TakeObjects(), (std::vector<std::string>{"IBM", "", "ping", "MSFT"}));
    // The ping went back whole.
    ASSERT_TRUE(WaitFor([&] { return PendingBytes(peer) >= static_cast<int>(ping.size()); }));
    EXPECT_EQ(ReadAvailable(peer), ping);
    EXPECT_GT(worker->GetLastPingTime(), 0);

    // Empty again: the next message wakes the main window again.
    WriteAll(peer, Quote("AA"));
    ASSERT_TRUE(WaitForQueued(1));
    // One more than before: a wake-up is posted when the queue goes from empty to filled, and not
    // for each message.
    EXPECT_EQ(Posted(WM_SOCKET_MSG), 2);
    EXPECT_EQ(TakeObjects(), std::vector<std::string>{"AA"});
}

TEST_F(WorkerTest, EndsOfTheConnectionAreReportedOnce)
{
    struct Case {
        const char* what;
        std::string bytes; // then, when `close` is set, the peer closes
        bool close;
        UINT report;
    };
    // Every case starts with a good quote, which must still be delivered although the connection
    // ends right behind it.
    const Case cases[] = {
        {"peer closes after its data", Quote("IBM"), true, WM_SOCKET_CLOSE},
        {"frame of an unknown form", Quote("IBM") + "X-garbage", false, WM_SOCKET_ERROR},
        {"header that does not read", Quote("IBM") + "1=00zz00~2=0013~", false, WM_SOCKET_ERROR},
        {"routing part that does not read", Quote("IBM") + TextFrame(13, "3=IBM"), false, WM_SOCKET_ERROR},
        {"compression switch that does not read", Quote("IBM") + TextFrame(170, "12=1~543"), false, WM_SOCKET_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ConnectPeer();
        WriteAll(peer, c.bytes);
        if (c.close) {
            ::close(peer);
            // Keeps the next TearDown from closing the same descriptor again.
            peer = -1;
        }
        ASSERT_TRUE(WaitFor([&] { return EndReports() > 0; }));
        EXPECT_EQ(worker->GetState(), 4);
        // Leaves time for a second report, which would be wrong.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_EQ(Posted(c.report), 1);
        EXPECT_EQ(EndReports(), 1);
        EXPECT_EQ(TakeObjects(), std::vector<std::string>{"IBM"}); // what came before the end
    }
}

TEST_F(WorkerTest, CompressedStreamFromAPeerThreadIsInflatedAsItComes)
{
    std::atomic<bool> peerDone{false};
    ASSERT_TRUE(worker->Connect(L"127.0.0.1", static_cast<int>(listener.port)));
    // The server: a plain quote, the switch with the first compressed block
    // in the same write, then blocks cut at odd places, a ping and a switch
    // inside the stream, and the stream's end.
    std::thread server([&] {
        const int fd = listener.Accept();
        ASSERT_GE(fd, 0);
        Deflater z;
        // The switch and the first compressed block share a write, so bytes already read behind
        // the switch must go to the inflater and not to the frame reader.
        std::string first = Quote("PLAIN") + CompressionSwitch(true) + z.Flush(Quote("Z1") + Quote("Z2"));
        WriteAll(fd, first);
        // Switches inside the stream are consumed without effect: Z4 and Z5 still inflate after
        // the one that says off.
        std::string rest = z.Flush(Quote("Z3") + TextFrame(1, "") + CompressionSwitch(true) + CompressionSwitch(false));
        rest += z.Flush(Quote("Z4"));
        rest += z.Finish(Quote("Z5"));
        // Pieces of 7 bytes cut through frames and compressed blocks alike, so the worker has to
        // keep partial input between reads.
        for (std::size_t i = 0; i < rest.size(); i += 7) {
            WriteAll(fd, rest.substr(i, 7));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The echoed ping comes back plain.
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 3000);
        EXPECT_EQ(ReadAvailable(fd), TextFrame(1, ""));
        peerDone = true;
        ::close(fd);
    });
    // PLAIN, Z1 to Z5 and the ping make 7; the switches never enter the queue.
    ASSERT_TRUE(WaitForQueued(7));
    server.join();
    EXPECT_TRUE(peerDone);
    EXPECT_EQ(TakeObjects(), (std::vector<std::string>{"PLAIN", "Z1", "Z2", "Z3", "ping", "Z4", "Z5"}));
    ASSERT_TRUE(WaitFor([&] { return EndReports() > 0; }));
    EXPECT_EQ(worker->GetState(), 4);
    // The end of the compressed stream is no error. The peer's close behind it is reported as an
    // ordinary close.
    EXPECT_EQ(Posted(WM_SOCKET_CLOSE), 1);
    EXPECT_EQ(EndReports(), 1);
}

TEST_F(WorkerTest, MoreCompressedBytesBehindTheSwitchThanTheInputBufferHolds)
{
    ConnectPeer();
    // Letters at random hardly compress: well over 10,240 compressed bytes
    // follow the switch in one write.
    std::mt19937 random(11);
    // The seed is fixed, so every run sends the same bytes.
    std::vector<std::string> symbols;
    std::string plain;
    for (int i = 0; i < 40; ++i) {
        std::string symbol;
        for (int k = 0; k < 900; ++k)
            symbol += static_cast<char>('A' + random() % 26);
        symbols.push_back(symbol);
        plain += Quote(symbol);
    }
    Deflater z;
    const std::string compressed = z.Flush(plain);
    // 40 symbols of 900 letters at about 4.7 bits each come to some 21,000 bytes. The input has to
    // be refilled from what was already received, with no further data arriving to prompt it.
    ASSERT_GT(compressed.size(), 2u * CBaseSocket::CompressedInputSize);
    WriteAll(peer, CompressionSwitch(true) + compressed);
    ASSERT_TRUE(WaitForQueued(40));
    EXPECT_EQ(TakeObjects(), symbols);
    // The stream was flushed but not finished, so the connection stays up.
    EXPECT_EQ(worker->GetState(), 2);
}

TEST_F(WorkerTest, BadCompressedStreamEndsTheConnectionWithAnError)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, since none of the lambdas captures anything.
        std::string (*stream)(Deflater&);
    };
    const Case cases[] = {
        {"not a zlib stream", [](Deflater&) { return std::string("\xff\xfe garbage", 10); }},
        // After a flush the stream is byte-aligned: 0x06 starts a block of
        // the undefined type 3.
        {"corrupt block", [](Deflater& z) { return z.Flush(Quote("IBM")) + '\x06' + z.Flush(Quote("LOST")); }},
        {"bytes after the stream's end", [](Deflater& z) { return z.Finish(Quote("IBM")) + "trailing"; }},
        {"bad frame inside the stream", [](Deflater& z) { return z.Flush(Quote("IBM") + "garbage!"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ConnectPeer();
        Deflater z;
        WriteAll(peer, CompressionSwitch(true) + c.stream(z));
        ASSERT_TRUE(WaitFor([&] { return EndReports() > 0; }));
        EXPECT_EQ(worker->GetState(), 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(Posted(WM_SOCKET_ERROR), 1);
        EXPECT_EQ(EndReports(), 1);
        // How many quotes get through differs by case, and none may do so. What matters is that
        // nothing from behind the damage, such as LOST, is delivered.
        for (const std::string& object : TakeObjects())
            EXPECT_EQ(object, "IBM");
    }
}

TEST_F(WorkerTest, StopsWithinTheBoundWhileWaitingOnItsSocket)
{
    ConnectPeer();
    std::this_thread::sleep_for(std::chrono::milliseconds(30)); // in its wait
    const auto start = Clock::now();
    // Destroying the worker ends its thread, so the time measured here is how long the user
    // interface would stand still.
    worker.reset();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_LT(took, 500); // one cycle is 100 ms; the shutdown wakes it at once
    // The peer sees the connection end.
    pollfd p{peer, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
    char c;
    // recv answering 0 is an orderly end of the connection; a reset would give -1.
    EXPECT_EQ(::recv(peer, &c, 1, 0), 0);
}

TEST_F(WorkerTest, StopsWithinTheBoundInEveryState)
{
    struct Case {
        const char* what;
        // A std::function here, because the last case captures the fixture to wait for the
        // refusal.
        std::function<void(CSocketThread&)> prepare;
    };
    const Case cases[] = {
        {"never connected", [](CSocketThread&) {}},
        {"connect failed at once", [](CSocketThread& w) { w.Connect(L"127.0.0.1", 0); }},
        {"dead after a refusal", [&](CSocketThread& w) {
             w.Connect(L"127.0.0.1", static_cast<int>(UnusedPort()));
             WaitFor([&] { return w.GetState() == 4; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = std::make_unique<CSocketThread>(TestWindow(), queue);
        c.prepare(*w);
        // Read before the worker goes, to check afterwards that its id no longer leads to
        // anything.
        const DWORD id = w->GetId();
        const auto start = Clock::now();
        w.reset();
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 500);
        EXPECT_EQ(CSocketThread::FromId(id), nullptr);
    }
}

TEST_F(WorkerTest, MessagesOfADeletedWorkerAreDroppedFromTheQueue)
{
    ConnectPeer();
    WriteAll(peer, Quote("IBM") + Quote("MSFT"));
    ASSERT_TRUE(WaitForQueued(2));
    const DWORD id = worker->GetId();
    worker.reset();
    // A new worker never takes the old one's id.
    CSocketThread next(TestWindow(), queue);
    // If ids were used again, the two messages still queued would be taken for the new worker's.
    EXPECT_NE(next.GetId(), id);
    int dispatched = 0;
    // Dropped messages count in the answer, 2 here, although the callback is never run for them.
    EXPECT_EQ(CSocketThread::DrainInboundQueue(queue, 1001, [&](CBaseMsg*, CSocketThread*) { ++dispatched; }), 2);
    EXPECT_EQ(dispatched, 0);
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(CSocketThread::FromId(id), nullptr);
}

TEST_F(WorkerTest, TwoWorkersFillingAnEmptyQueueWakeTheWindowOnce)
{
    ConnectPeer();
    RawListener otherListener;
    CSocketThread other(TestWindow(), queue);
    ASSERT_TRUE(other.Connect(L"127.0.0.1", static_cast<int>(otherListener.port)));
    const int otherPeer = otherListener.Accept();
    ASSERT_GE(otherPeer, 0);
    ASSERT_TRUE(WaitFor([&] { return other.GetState() == 2; }));
    std::string burst;
    for (int i = 0; i < 200; ++i)
        burst += Quote("S" + std::to_string(i));
    // Both peers write at the same time, so the two workers race to be the one that finds the
    // queue empty.
    std::thread a([&] { WriteAll(peer, burst); });
    std::thread b([&] { WriteAll(otherPeer, burst); });
    a.join();
    b.join();
    ASSERT_TRUE(WaitForQueued(400));
    // Counted by hand over both workers, since Posted looks at one id only and either of them may
    // have posted the wake-up.
    int wakeUps = 0;
    for (const WindowMsg& m : Snapshot())
        wakeUps += m.message == WM_SOCKET_MSG;
    EXPECT_EQ(wakeUps, 1);
    queue.Clear();
    ::close(otherPeer);
}

TEST_F(WorkerTest, SendsFromTheUserInterfaceThread)
{
    ConnectPeer();
    CPingMsg msg;
    EXPECT_TRUE(worker->SendMsg(&msg));
    // A length of 0 means the text runs up to its terminating zero.
    EXPECT_TRUE(worker->SendRaw("1=000000~2=0033~", 0)); // up to the zero byte
    // Two frames of 16 bytes each.
    ASSERT_TRUE(WaitFor([&] { return PendingBytes(peer) >= 32; }));
    EXPECT_EQ(ReadAvailable(peer), "1=000000~2=0001~1=000000~2=0033~");

    // A message that does not encode is refused and the connection goes on.
    CLogoutMsg bad;
    // '~' ends a field in the text form, so an object containing it cannot be encoded.
    bad.Object = "A~B";
    EXPECT_FALSE(worker->SendMsg(&bad));
    EXPECT_EQ(worker->GetState(), 2);
    EXPECT_EQ(EndReports(), 0);
}

TEST_F(WorkerTest, QueueBeyondItsLimitEndsTheConnectionWithoutAGap)
{
    ConnectPeer();
    // The peer reads nothing, so the bytes pile up in the send queue.
    std::string chunk(1 << 20, '\0');
    // A pattern with a period of 23 makes a gap or a swap in the received bytes visible.
    for (std::size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>('a' + i % 23);
    std::size_t accepted = 0;
    bool refused = false;
    // At most 64 MiB are offered, and the limit of the send queue has to be met before that.
    for (int i = 0; i < 64 && !refused; ++i) {
        if (worker->SendRaw(chunk.data(), static_cast<int>(chunk.size())))
            accepted += chunk.size();
        else
            refused = true;
    }
    ASSERT_TRUE(refused);
    // Taking some of the bytes and dropping the rest would leave a hole in the stream, so going
    // over the limit ends the connection instead.
    EXPECT_EQ(worker->GetState(), 4);
    EXPECT_EQ(Posted(WM_SOCKET_ERROR), 1);
    EXPECT_FALSE(worker->SendRaw("x", 1)); // dead: nothing more goes out
    // What reached the peer is a prefix of what was accepted, in order.
    std::string got;
    // Reads until the peer has been silent for 300 ms or the stream ends.
    for (;;) {
        pollfd p{peer, POLLIN, 0};
        if (::poll(&p, 1, 300) <= 0)
            break;
        const std::string part = ReadAvailable(peer);
        if (part.empty())
            break;
        got += part;
    }
    EXPECT_LE(got.size(), accepted);
    EXPECT_GT(got.size(), 0u);
    // Samples every 4,099th byte. The inner modulus is needed because the pattern restarts with
    // each chunk: 1,048,576 leaves 6 when divided by 23, so a pattern counted straight through
    // would be 6 letters off in the second chunk.
    for (std::size_t i = 0; i < got.size(); i += 4099)
        ASSERT_EQ(got[i], static_cast<char>('a' + (i % chunk.size()) % 23)) << "at " << i;
}

TEST_F(WorkerTest, AcceptsFromAListener)
{
    CAsyncSocket server;
    // Port 0 lets the system choose a free port, which GetSockName then tells.
    ASSERT_TRUE(server.Create(0, SOCK_STREAM, 0, "127.0.0.1"));
    ASSERT_TRUE(server.Listen());
    CStringA address;
    UINT port = 0;
    ASSERT_TRUE(server.GetSockName(address, port));
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // This succeeds before Accept is called, because the system completes connections for a
    // listening socket by itself.
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    sockaddr_in mine{};
    socklen_t length = sizeof mine;
    ::getsockname(client, reinterpret_cast<sockaddr*>(&mine), &length);

    ASSERT_TRUE(worker->Accept(server));
    EXPECT_EQ(worker->PeerHost, CString(L"127.0.0.1"));
    // The peer's port, as seen by the worker, is the client's own local port.
    EXPECT_EQ(worker->PeerPort, ntohs(mine.sin_port));
    ASSERT_TRUE(WaitFor([&] { return worker->GetState() == 2; }));
    WriteAll(client, Quote("BRIDGE"));
    ASSERT_TRUE(WaitForQueued(1));
    EXPECT_EQ(TakeObjects(), std::vector<std::string>{"BRIDGE"});
    ::close(client);
}

TEST_F(WorkerTest, BinaryQuotesArriveDecodedAndTheirMessageIsUsedAgain)
{
    ConnectPeer();
    const auto binaryQuote = [](const char* object, double bid) {
        CQuoteMsg m;
        m.Object = object;
        m.Valid1 = CQuoteMsg::BidValid;
        m.BidPrice = bid;
        m.BidSize = 100;
        BYTE buf[CBinCode::MaxFrame];
        const int n = m.QelEncode2(buf);
        // An encoding that fails gives an empty string, so the test would then stop at the wait
        // for the message.
        return std::string(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n > 0 ? n : 0));
    };
    const auto take = [&](std::string& object, double& bid) {
        const CBaseMsg* seen = nullptr;
        CSocketThread::DrainInboundQueue(queue, 10, [&](CBaseMsg* msg, CSocketThread*) {
            EXPECT_TRUE(CQuoteMsgPool::IsDecoded(msg));
            // The values are copied out inside the callback, because the message may be used again
            // once the drain is over.
            object = msg->Object.Std();
            bid = static_cast<CQuoteMsg*>(msg)->BidPrice;
            seen = msg;
        });
        return seen;
    };
    std::string object;
    double bid = 0;
    WriteAll(peer, binaryQuote("IBM@N", 151.25));
    ASSERT_TRUE(WaitForQueued(1));
    const CBaseMsg* first = take(object, bid);
    EXPECT_EQ(object, "IBM@N");
    EXPECT_EQ(bid, 151.25);

    WriteAll(peer, binaryQuote("MSFT@P", 415.5));
    ASSERT_TRUE(WaitForQueued(1));
    // Only the addresses are compared, never what they point at. The same address shows that the
    // first message was used again, and the new values below that nothing of the old quote was
    // left in it.
    EXPECT_EQ(take(object, bid), first);
    EXPECT_EQ(object, "MSFT@P");
    EXPECT_EQ(bid, 415.5);
}

} // namespace
