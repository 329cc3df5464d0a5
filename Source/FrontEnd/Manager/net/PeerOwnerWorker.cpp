/*
 * Moves questions from the owner's thread to a look-up thread and the replies back, through two
 * queues under one mutex. Ask fills the first; Run empties it, looks the owners up with the mutex
 * free and queues replies through Hand. An eventfd then makes the event loop call Deliver, which
 * runs the callback. Construction, Ask, Deliver and destruction belong on one thread, since
 * `alive` and `m_outstanding` have no lock.
 */
#include "FrontEnd/Manager/net/PeerOwnerWorker.h"

#include "Platform/Core/EventLoop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace qel::net {

struct CPeerOwnerWorker::Shared {
    struct Question {
        std::uint64_t key;
        CSocketEnds ends;
    };
    struct Reply {
        std::uint64_t key;
        std::optional<uid_t> owner;
    };

    std::mutex lock;
    std::condition_variable asked;
    std::deque<Question> questions;
    std::deque<Reply> replies;
    std::atomic<bool> stop{false};
    int wake = -1;       // readable while replies wait; the owner's loop watches it
    bool alive = true;   // the worker object exists (owner's thread only)
    std::thread thread;

    void Signal() const
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
    }

    // Called with `lock` held.
    void Hand(std::uint64_t key, std::optional<uid_t> owner)
    {
        replies.push_back({key, owner});
        // One write serves a run of replies: three handed to an empty queue signal at the first,
        // and the descriptor stays readable until Deliver reads it.
        if (replies.size() == 1)
            Signal();
    }

    void Run(const Lookup& lookup, std::shared_ptr<CPeerOwners> owners)
    {
        if (!lookup && !owners)
            owners = std::make_shared<CPeerOwners>();
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            asked.wait(held, [this] { return stop || !questions.empty(); });
            if (stop)
                return;
            std::vector<Question> batch(questions.begin(), questions.end());
            questions.clear();
            held.unlock();
            if (lookup) {
                for (const Question& question : batch) {
                    // Lets the destructor's join wait for one look-up at most, not for the rest of
                    // the batch.
                    if (stop)
                        return;
                    const std::optional<uid_t> owner = lookup(question.ends);
                    std::lock_guard<std::mutex> answering(lock);
                    Hand(question.key, owner);
                }
            } else {
                std::vector<CSocketEnds> ends;
                ends.reserve(batch.size());
                for (const Question& question : batch)
                    ends.push_back(question.ends);
                const std::vector<std::optional<uid_t>> found = owners->Owners(ends);
                std::lock_guard<std::mutex> answering(lock);
                // A result shorter than the batch still yields a reply to every question, without
                // an owner for the tail, so the outstanding count can return to zero.
                for (std::size_t i = 0; i < batch.size(); ++i)
                    Hand(batch[i].key, i < found.size() ? found[i] : std::nullopt);
            }
            held.lock();
        }
    }
};

// The limit is at least 1: with 0, Deliver would take nothing, signal for the rest and repeat that
// without end.
CPeerOwnerWorker::CPeerOwnerWorker(Answer answer, Lookup lookup, std::shared_ptr<CPeerOwners> owners,
                                   std::size_t answersPerTurn)
    : m_shared(std::make_shared<Shared>()), m_answer(std::move(answer)), m_loop(&qel::CurrentEventLoop()),
      m_answersPerTurn(std::max<std::size_t>(answersPerTurn, 1))
{
    // Non-blocking, so that the read in Deliver cannot stall the loop. Without a descriptor no
    // thread is started, and Ask refuses.
    m_shared->wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_shared->wake < 0)
        return;
    // The callback holds the shared state: an answer that destroys the
    // worker leaves the rest of the round's answers undelivered, and nothing
    // freed under the loop.
    std::shared_ptr<Shared> shared = m_shared;
    m_loop->Watch(m_shared->wake, IoRead, [this, shared](unsigned) {
        if (shared->alive)
            Deliver();
    });
    try {
        m_shared->thread = std::thread([shared, lookup = std::move(lookup), owners = std::move(owners)] {
            shared->Run(lookup, owners);
        });
    } catch (const std::system_error&) {
        // No thread: every question is refused (Ask answers false).
    }
}

CPeerOwnerWorker::~CPeerOwnerWorker()
{
    m_shared->alive = false;
    if (m_shared->thread.joinable()) {
        {
            // Set under the lock, so that the thread cannot miss the notify between testing its
            // condition and going to sleep.
            std::lock_guard<std::mutex> held(m_shared->lock);
            m_shared->stop = true;
        }
        m_shared->asked.notify_one();
        m_shared->thread.join();
    }
    // Comes after the join because the thread writes to this descriptor; closed earlier, its
    // number could already belong to something else.
    if (m_shared->wake >= 0) {
        m_loop->Unwatch(m_shared->wake);
        ::close(m_shared->wake);
        m_shared->wake = -1;
    }
}

bool CPeerOwnerWorker::Ask(std::uint64_t key, const CSocketEnds& ends)
{
    if (!m_shared->thread.joinable())
        return false;
    {
        std::lock_guard<std::mutex> held(m_shared->lock);
        m_shared->questions.push_back({key, ends});
    }
    m_shared->asked.notify_one();
    ++m_outstanding;
    return true;
}

void CPeerOwnerWorker::Deliver()
{
    std::uint64_t count = 0;
    // Reset before the queue is looked at. Reset afterwards, it could wipe the signal of a reply
    // that had just arrived, and Hand would not signal again while the queue was not empty.
    [[maybe_unused]] const ssize_t read = ::read(m_shared->wake, &count, sizeof count);
    std::vector<Shared::Reply> replies;
    {
        std::lock_guard<std::mutex> held(m_shared->lock);
        // With a limit of 16, 40 waiting replies go out as 16, 16 and 8.
        const std::size_t taken = std::min(m_shared->replies.size(), m_answersPerTurn);
        replies.assign(m_shared->replies.begin(), m_shared->replies.begin() + static_cast<std::ptrdiff_t>(taken));
        m_shared->replies.erase(m_shared->replies.begin(), m_shared->replies.begin() + static_cast<std::ptrdiff_t>(taken));
        // The rest in the next turn: the descriptor stays readable for them.
        if (!m_shared->replies.empty())
            m_shared->Signal();
    }
    const std::shared_ptr<Shared> shared = m_shared;
    for (const Shared::Reply& reply : replies) {
        if (!shared->alive)
            return;
        // Counted before the call, as the callback may destroy this object; the local `shared`
        // then still holds the `alive` flag for the next round.
        --m_outstanding;
        m_answer(reply.key, reply.owner);
    }
}

} // namespace qel::net
