// CPeerOwnerWorker: the owners of accepted connections, found on a thread
// of their own so that the thread that accepts them only accepts.
//
// Questions go to the worker in the order they are asked; it asks the
// kernel (PeerOwner.h: netlink, else the tables) and hands each answer back
// to the thread that made the worker, through that thread's event loop
// (EventLoop.h): a descriptor the loop watches becomes readable, and the
// answers that gathered are delivered there, one call each, in order.
// Only the ends of a connection cross to the worker, never its descriptor.
#pragma once

#include "FrontEnd/Manager/net/PeerOwner.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace qel {
class EventLoop;
}

namespace qel::net {

class CPeerOwnerWorker {
public:
    // Runs on the worker; must be safe to call from there.
    using Lookup = std::function<std::optional<uid_t>(const CSocketEnds&)>;
    // Runs on the thread that made the worker, from its event loop.
    using Answer = std::function<void(std::uint64_t key, std::optional<uid_t> owner)>;

    // Starts the worker. Without `lookup` it asks the kernel.
    explicit CPeerOwnerWorker(Answer answer, Lookup lookup = {});
    CPeerOwnerWorker(const CPeerOwnerWorker&) = delete;
    CPeerOwnerWorker& operator=(const CPeerOwnerWorker&) = delete;
    // Waits for the question under way; the answers not yet delivered are
    // dropped. May be called from an answer.
    ~CPeerOwnerWorker();

    // Asks who owns the other end of the connection with `ends`; the answer
    // comes with `key`. False when the worker is not running (no answer
    // will come).
    bool Ask(std::uint64_t key, const CSocketEnds& ends);
    // Questions asked and not yet answered.
    std::size_t Outstanding() const { return m_outstanding; }

private:
    struct Shared;
    void Deliver();

    std::shared_ptr<Shared> m_shared;
    Answer m_answer;
    EventLoop* m_loop = nullptr;
    std::size_t m_outstanding = 0;
};

} // namespace qel::net
