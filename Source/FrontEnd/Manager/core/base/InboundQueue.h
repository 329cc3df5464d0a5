// The inbound queue: messages that the socket worker threads received, on
// their way to the user-interface thread.
//
// A worker hands each decoded message over with QueueInboundMsg and, when the
// answer is 1 (the queue was empty), posts WM_APP+1 to the main window; the
// user-interface thread then drains the queue. Producers take the producer
// lock before the list's own lock, so that among all workers exactly one sees
// the count of 1 for an empty queue; the consumer takes only the list's lock,
// one entry per hold, and never runs a handler under it.
//
// Entries name their worker by its 32-bit id, never by its address: an entry
// that outlives its worker (the worker was deleted while its messages still
// waited) must never lead to a freed or reused object, so the consumer looks
// the id up and drops the message when the worker is gone.
//
// The queue owns its entries and their messages: whatever is still queued
// when it is cleared or destroyed is freed exactly once.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Core/WinTypes.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

struct CInboundEntry {
    std::unique_ptr<CBaseMsg> Msg;
    DWORD WorkerId = 0;
};

// A list of entries guarded by its own lock.
class CThreadSafeList {
public:
    CThreadSafeList() = default;
    CThreadSafeList(const CThreadSafeList&) = delete;
    CThreadSafeList& operator=(const CThreadSafeList&) = delete;
    virtual ~CThreadSafeList();

    // Appends the entry; returns the count after it.
    int AddTail(CInboundEntry entry);
    // Moves the oldest entry into `out`; false when the list is empty.
    bool RemoveHead(CInboundEntry& out);
    int GetCount() const;

private:
    mutable std::mutex m_lock;
    std::deque<CInboundEntry> m_entries;
};

class CInboundQueue {
public:
    CInboundQueue() = default;
    CInboundQueue(const CInboundQueue&) = delete;
    CInboundQueue& operator=(const CInboundQueue&) = delete;
    virtual ~CInboundQueue() = default;

    // Takes the message over; returns the count of entries right after the
    // append (1: the queue had been empty). A null message is not queued
    // and gives 0.
    int QueueInboundMsg(std::unique_ptr<CBaseMsg> msg, DWORD workerId);

    // Takes up to `maxCount` entries, oldest first, and hands each message
    // with its worker's id to `handler`, which borrows it; the message is
    // freed afterwards. Returns the number taken; when that is `maxCount`
    // more may wait, and the caller posts WM_APP+1 to itself again.
    int Drain(int maxCount, const std::function<void(CBaseMsg*, DWORD)>& handler);
    // The same, the handler taking the entry's message: it may move the
    // message out to keep it (a pool that uses it again).
    int DrainTaking(int maxCount, const std::function<void(std::unique_ptr<CBaseMsg>&, DWORD)>& handler);

    // Frees every entry and its message.
    void Clear();

    int GetCount() const { return m_list.GetCount(); }
    // Messages handed over since construction (a statistic).
    unsigned long long QueuedTotal() const { return m_queued.load(std::memory_order_relaxed); }

private:
    CThreadSafeList m_list;
    std::mutex m_producerLock;
    std::atomic<unsigned long long> m_queued{0};
};
