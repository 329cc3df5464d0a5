#include "FrontEnd/Manager/core/base/InboundQueue.h"

CThreadSafeList::~CThreadSafeList()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.clear();
}

int CThreadSafeList::AddTail(CInboundEntry entry)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.push_back(std::move(entry));
    return static_cast<int>(m_entries.size());
}

bool CThreadSafeList::RemoveHead(CInboundEntry& out)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_entries.empty())
        return false;
    out = std::move(m_entries.front());
    m_entries.pop_front();
    return true;
}

int CThreadSafeList::GetCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_entries.size());
}

int CInboundQueue::QueueInboundMsg(std::unique_ptr<CBaseMsg> msg, DWORD workerId)
{
    if (!msg)
        return 0;
    m_queued.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard<std::mutex> producer(m_producerLock);
    // The count comes from the same hold of the list's lock as the append:
    // a consumer that empties the list in between cannot make two producers
    // both see 1, nor none of them.
    return m_list.AddTail(CInboundEntry{std::move(msg), workerId});
}

int CInboundQueue::Drain(int maxCount, const std::function<void(CBaseMsg*, DWORD)>& handler)
{
    return DrainTaking(maxCount, [&](std::unique_ptr<CBaseMsg>& msg, DWORD workerId) {
        if (handler)
            handler(msg.get(), workerId);
    });
}

int CInboundQueue::DrainTaking(int maxCount, const std::function<void(std::unique_ptr<CBaseMsg>&, DWORD)>& handler)
{
    int taken = 0;
    CInboundEntry entry;
    while (taken < maxCount && m_list.RemoveHead(entry)) {
        ++taken;
        // The handler may clear the queue or delete workers; it runs outside
        // the list's lock, and the entry is already out of the list.
        if (handler)
            handler(entry.Msg, entry.WorkerId);
        entry.Msg.reset();
    }
    return taken;
}

void CInboundQueue::Clear()
{
    CInboundEntry entry;
    while (m_list.RemoveHead(entry))
        entry.Msg.reset();
}
