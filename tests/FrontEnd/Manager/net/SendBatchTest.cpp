/*
 * Tests CSendBatch, a scope during which sends are gathered per socket and written together when
 * the outermost scope closes. The first tests use recording sockets to count writes and check
 * their order; later ones use a real socket pair to show a flush that blocks and one that fails.
 * The last shows that draining the inbound queue opens such a batch by itself, so replies sent
 * while dispatching leave as one write.
 */
#include "FrontEnd/Manager/net/SendBatch.h"

#include "FrontEnd/Manager/core/base/InboundQueue.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace nettest;

namespace {

// Two frames with different text, so that a joined write shows the order in which they were sent.
const std::string kQuote = TextFrame(13, "3=IBM~7=99~12=1~22=1.5~");
const std::string kAck = TextFrame(33, "");

bool SendRaw(CDataSocket& socket, const std::string& bytes, bool report = false)
{
    return socket.Send(bytes.data(), static_cast<int>(bytes.size()), report);
}

} // namespace

TEST(SendBatch, EachSocketWritesWhatItGatheredOnceWhenTheOutermostBatchCloses)
{
    RecordingSocket a;
    RecordingSocket b;
    {
        const CSendBatch outer;
        EXPECT_TRUE(SendRaw(a, kQuote));
        EXPECT_TRUE(SendRaw(b, kAck));
        {
            const CSendBatch inner;
            EXPECT_TRUE(SendRaw(a, kAck));
        }
        EXPECT_TRUE(a.writes.empty()) << "an inner batch must not flush";
        EXPECT_TRUE(SendRaw(a, kQuote));
        EXPECT_TRUE(b.writes.empty());
    }
    // The frame sent in the inner batch stands between the two outer ones: nesting changes neither
    // the order nor the number of writes. FramesSent counts 3 frames although there was 1 write.
    EXPECT_EQ(a.writes, std::vector<std::string>{kQuote + kAck + kQuote});
    EXPECT_EQ(b.writes, std::vector<std::string>{kAck});
    EXPECT_EQ(a.FramesSent, 3);
    EXPECT_EQ(a.QueuedBuffers(), 0);
    EXPECT_FALSE(CSendBatch::IsOpen());

    // Outside a batch every send writes at once, as before.
    EXPECT_TRUE(SendRaw(a, kAck));
    EXPECT_EQ(a.writes.size(), 2u);
}

TEST(SendBatch, ASocketGoneOrDeadInsideTheBatchDropsWhatItGathered)
{
    RecordingSocket kept;
    // On the heap, so that it can be destroyed while the batch still has its bytes to flush.
    auto* deleted = new RecordingSocket;
    RecordingSocket killed;
    {
        const CSendBatch batch;
        SendRaw(kept, kQuote);
        SendRaw(*deleted, kQuote);
        SendRaw(killed, kQuote);
        // The batch must forget a socket when it is destroyed, or closing the batch would reach
        // into freed memory.
        delete deleted;
        // State 4 is a dead connection; what it gathered is dropped rather than written.
        killed.State = 4;
    }
    EXPECT_EQ(kept.writes.size(), 1u);
    EXPECT_TRUE(killed.writes.empty());
}

TEST(SendBatch, ALogoutLeavesAtOnceBehindWhatWasGathered)
{
    RecordingSocket socket;
    CLogoutMsg logout;
    CStringA wire;
    ASSERT_TRUE(logout.QelEncode(wire));
    {
        const CSendBatch batch;
        SendRaw(socket, kQuote);
        EXPECT_TRUE(static_cast<CDataSocket&>(socket).Send(&logout, false));
        // Two separate writes: the gathered quote is flushed first, then the logout goes out
        // without waiting for the batch to close.
        EXPECT_EQ(socket.writes, (std::vector<std::string>{kQuote, wire.Std()}));
        SendRaw(socket, kAck); // gathers again
        EXPECT_EQ(socket.writes.size(), 2u);
    }
    EXPECT_EQ(socket.writes.size(), 3u);
    EXPECT_EQ(socket.writes.back(), kAck);
}

TEST(SendBatch, AFlushTheSocketCannotTakeWaitsInOrderForTheSocket)
{
    MessageRecorder recorder;
    SocketPair pair;
    // With so small a send buffer the system cannot take the flush at once: 400 frames of over 900
    // bytes make more than 360,000 bytes.
    const int small = 4096;
    pair.socket->SetSockOpt(SO_SNDBUF, &small, sizeof small);
    std::string sent;
    {
        const CSendBatch batch;
        for (int i = 0; i < 400; ++i) {
            const std::string frame = TextFrame(13, "3=SYM" + std::to_string(i) + "~12=1~99=" + std::string(900, 'x') + "~");
            ASSERT_TRUE(SendRaw(*pair.socket, frame, true));
            sent += frame;
        }
        EXPECT_TRUE(ReadAvailable(pair.peer).empty());
    }
    // Then a send outside the batch queues behind what waits.
    ASSERT_GT(pair.socket->QueuedBuffers(), 0) << "the flush must have blocked for the test to show anything";
    ASSERT_TRUE(SendRaw(*pair.socket, kAck, true));
    sent += kAck;
    std::string received;
    // The peer has to read while messages are pumped, since the waiting bytes can only leave as
    // room appears.
    Pump([&] {
        received += ReadAvailable(pair.peer);
        return received.size() >= sent.size();
    }, 5000);
    EXPECT_TRUE(received == sent) << "bytes reordered or lost";
    // A flush that would block is no failure, so the owner is told nothing.
    EXPECT_TRUE(recorder.Take().empty());
}

// A writer that asked for no report (a routed reply, which drops the client
// itself when its write fails) can no longer see the failure: the owner is
// told either way, so that the dead link is dropped.
TEST(SendBatch, AFailedFlushIsAlwaysReportedToTheOwner)
{
    struct Case { const char* what; bool report; };
    const Case cases[] = {{"a write asked for a report", true}, {"none asked", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder recorder;
        SocketPair pair;
        ResetPeer(pair);
        // The write that first meets the reset need not be the first one, so batches are repeated
        // until the socket is dead. Each pass closes its own batch and thereby flushes.
        for (int i = 0; i < 50 && pair.socket->State != 4; ++i) {
            const CSendBatch batch;
            // A gathered send answers true even on a broken link, because nothing has been written
            // yet.
            EXPECT_TRUE(SendRaw(*pair.socket, kQuote, false));
            EXPECT_TRUE(SendRaw(*pair.socket, kQuote, c.report));
        }
        EXPECT_EQ(pair.socket->State, 4);
        const std::vector<WindowMsg> posted = recorder.Take();
        // One report in all, however many frames were in the failed flush.
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].message, WM_SOCKET_ERROR);
        EXPECT_STREQ(reinterpret_cast<const char*>(posted[0].lParam), "Send error");
    }
}

TEST(SendBatch, TheInboundDrainIsOneBatch)
{
    MessageRecorder recorder;
    CInboundQueue queue;
    // The worker never connects. It is there because the drain drops messages whose id belongs to
    // no living worker.
    CSocketThread worker(TestWindow(), queue);
    for (int i = 0; i < 5; ++i)
        queue.QueueInboundMsg(std::make_unique<CBaseMsg>(), worker.GetId());
    RecordingSocket client;
    int dispatched = 0;
    CSocketThread::DrainInboundQueue(queue, 100, [&](CBaseMsg*, CSocketThread*) {
        ++dispatched;
        SendRaw(client, kQuote);
        // Still empty in every callback: the flush comes when the drain ends, with all five quotes
        // in one write.
        EXPECT_TRUE(client.writes.empty());
    });
    EXPECT_EQ(dispatched, 5);
    ASSERT_EQ(client.writes.size(), 1u);
    EXPECT_EQ(client.writes[0].size(), 5 * kQuote.size());
}
