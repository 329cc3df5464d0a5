/*
 * Checks the ownership, order and wake-up rules of CInboundQueue, first on one thread and then
 * with several producers. The queue owns a message from QueueInboundMsg until Drain has dispatched
 * it or Clear or the destructor frees it. The count returned on queueing is the signal between
 * threads: 1 means the queue had been empty and the consumer must be woken. g_freed is shared by
 * the tests, so those that read it reset it first.
 */
#include "FrontEnd/Manager/core/base/InboundQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A message that counts its destructions, so that a leak or a second free
// shows as a count (the sanitizers see the second free as well).
std::atomic<int> g_freed{0};

class CountedMsg : public CBaseMsg {
public:
    // The tag travels in SourcePort, where a handler can read it through the base pointer.
    explicit CountedMsg(int tag) : CBaseMsg(MsgTypes::QuoteMsg) { SourcePort = tag; }
    ~CountedMsg() override { ++g_freed; }
};

std::unique_ptr<CBaseMsg> Msg(int tag)
{
    return std::make_unique<CountedMsg>(tag);
}

TEST(InboundQueue, DestructionFreesEveryQueuedMessageOnce)
{
    g_freed = 0;
    {
        // The inner scope ends the queue's life before the last count: two messages were freed by
        // the drain, the other three by the destructor.
        CInboundQueue queue;
        for (int i = 0; i < 5; ++i)
            queue.QueueInboundMsg(Msg(i), 7);
        int seen = 0;
        queue.Drain(2, [&](CBaseMsg*, DWORD) { ++seen; });
        EXPECT_EQ(seen, 2);
        EXPECT_EQ(g_freed, 2); // drained messages go after their dispatch
    }
    EXPECT_EQ(g_freed, 5);
}

TEST(InboundQueue, ClearFreesEveryMessageOnce)
{
    g_freed = 0;
    CInboundQueue queue;
    for (int i = 0; i < 3; ++i)
        queue.QueueInboundMsg(Msg(i), 1);
    queue.Clear();
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(g_freed, 3);
    EXPECT_EQ(queue.QueueInboundMsg(Msg(9), 1), 1); // empty again
    queue.Clear();
    EXPECT_EQ(g_freed, 4);
}

TEST(InboundQueue, CountSaysWhenTheQueueHadBeenEmpty)
{
    CInboundQueue queue;
    EXPECT_EQ(queue.QueueInboundMsg(Msg(1), 1), 1);
    EXPECT_EQ(queue.QueueInboundMsg(Msg(2), 2), 2);
    // A null message is refused with 0, which no producer can mistake for the wake-up value 1, and
    // neither the count nor the total moves.
    EXPECT_EQ(queue.QueueInboundMsg(nullptr, 2), 0);
    EXPECT_EQ(queue.GetCount(), 2);
    EXPECT_EQ(queue.QueuedTotal(), 2u);
}

TEST(InboundQueue, DrainTakesAtMostTheLimitOldestFirstWithTheWorkerId)
{
    CInboundQueue queue;
    for (int i = 0; i < 5; ++i)
        queue.QueueInboundMsg(Msg(i), static_cast<DWORD>(100 + i));
    std::vector<std::pair<int, DWORD>> seen;
    // Copies the tag rather than keeping the pointer, because the message is freed after its
    // dispatch.
    const auto record = [&](CBaseMsg* m, DWORD id) { seen.emplace_back(m->SourcePort, id); };
    EXPECT_EQ(queue.Drain(3, record), 3);
    EXPECT_EQ(queue.Drain(3, record), 2);
    EXPECT_EQ(queue.Drain(3, record), 0);
    const std::vector<std::pair<int, DWORD>> want = {{0, 100}, {1, 101}, {2, 102}, {3, 103}, {4, 104}};
    EXPECT_EQ(seen, want);
}

// The handler calls back into the queue, so Drain may not hold a lock on which Clear or
// QueueInboundMsg would wait. The message being dispatched is already out of the queue, so Clear
// does not free it under the handler.
TEST(InboundQueue, HandlerMayClearOrRefillTheQueue)
{
    g_freed = 0;
    CInboundQueue queue;
    for (int i = 0; i < 4; ++i)
        queue.QueueInboundMsg(Msg(i), 1);
    int seen = 0;
    // The first dispatch drops the session and with it the queued rest;
    // the second queues one more, which the same drain takes.
    EXPECT_EQ(queue.Drain(10,
                          [&](CBaseMsg* m, DWORD) {
                              ++seen;
                              if (m->SourcePort == 0) {
                                  queue.Clear();
                                  queue.QueueInboundMsg(Msg(50), 1);
                              }
                          }),
              2);
    EXPECT_EQ(seen, 2);
    // The four first messages and number 50: three freed by Clear, two after their dispatch.
    EXPECT_EQ(g_freed, 5);
}

TEST(InboundQueue, ConcurrentProducersSeeTheEmptyQueueOnce)
{
    constexpr int producers = 8;
    constexpr int each = 2000;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        CInboundQueue queue;
        std::atomic<int> sawOne{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int p = 0; p < producers; ++p)
            threads.emplace_back([&, p] {
                // All threads wait here until go is set, so that they compete for the first place
                // in the queue.
                while (!go)
                    std::this_thread::yield();
                for (int i = 0; i < each; ++i)
                    if (queue.QueueInboundMsg(Msg(i), static_cast<DWORD>(p)) == 1)
                        ++sawOne;
            });
        go = true;
        for (std::thread& t : threads)
            t.join();
        // Nobody drains, so of the 16000 calls in a round just the very first finds the queue
        // empty.
        EXPECT_EQ(sawOne, 1);
        EXPECT_EQ(queue.GetCount(), producers * each);
    }
}

TEST(InboundQueue, ConsumerAndProducersLoseNoWakeUp)
{
    // Every time the consumer empties the queue, the next producer must see
    // 1, or its message would wait with nobody told.
    CInboundQueue queue;
    std::atomic<int> wakeUps{0};
    std::atomic<int> consumed{0};
    std::atomic<bool> done{false};
    constexpr int total = 20000;
    std::thread consumer([&] {
        // Leaving needs both done and no open wake-up. As done is set after the producers are
        // joined, no wake-up can arrive later from them.
        while (!done || wakeUps > 0) {
            if (wakeUps > 0) {
                --wakeUps;
                const int taken = queue.Drain(1001, [](CBaseMsg*, DWORD) {});
                consumed += taken;
                // A full batch may leave messages behind. The queue is then not empty, so no
                // producer would see 1, and without this step the rest would stay.
                if (taken == 1001)
                    ++wakeUps; // more may wait: the consumer wakes itself again
            } else {
                std::this_thread::yield();
            }
        }
    });
    std::vector<std::thread> producers;
    for (int p = 0; p < 4; ++p)
        producers.emplace_back([&] {
            for (int i = 0; i < total / 4; ++i)
                if (queue.QueueInboundMsg(Msg(i), 1) == 1)
                    ++wakeUps;
        });
    for (std::thread& t : producers)
        t.join();
    done = true;
    consumer.join();
    // A lost wake-up shows here as messages left over, and in the next check as a total below
    // 20000.
    EXPECT_EQ(queue.GetCount(), 0) << "messages left with no wake-up";
    EXPECT_EQ(consumed, total);
}

} // namespace
