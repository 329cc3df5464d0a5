// CPeerOwnerWorker: the owners of accepted connections, found on a thread
// of their own so that the thread that accepts them only accepts.
//
// The worker takes the questions in batches, all that wait when it comes to
// them, and answers a batch through CPeerOwners (PeerOwner.h: each
// connection asked of the kernel's netlink, and those netlink cannot answer
// found in one read of the socket tables for the whole batch). Each answer
// goes back to the thread that made the worker, through that thread's event
// loop (EventLoop.h): a descriptor the loop watches becomes readable, and
// the answers that gathered are delivered there, one call each, in the
// order asked, at most so many in one turn of the loop (the rest in the
// turns after it), so that a burst of answers never holds the loop.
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

    static constexpr std::size_t DefaultAnswersPerTurn = 16;

    // Starts the worker. With `lookup` it asks that, one connection at a
    // time; else it asks `owners` a batch at a time (the kernel's, when none
    // is given; used on the worker only from then on). At most
    // `answersPerTurn` answers are delivered in one turn of the loop.
    explicit CPeerOwnerWorker(Answer answer, Lookup lookup = {}, std::shared_ptr<CPeerOwners> owners = {},
                              std::size_t answersPerTurn = DefaultAnswersPerTurn);
    CPeerOwnerWorker(const CPeerOwnerWorker&) = delete;
    CPeerOwnerWorker& operator=(const CPeerOwnerWorker&) = delete;
    // Waits for the question or the batch under way; the answers not yet
    // delivered are dropped. May be called from an answer.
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
    std::size_t m_answersPerTurn = DefaultAnswersPerTurn;
};

} // namespace qel::net
