// CQuoteMsgPool: the quotes of one quote connection decoded where its worker
// thread cut them from the receive buffer, into messages used again.
//
// The worker takes a message from the pool, decodes the complete frame into
// it (a binary CQuoteMsg or CQuote2Msg with the in-place binary decode, a
// text CQuoteMsg through its routing part and field block) and queues it;
// the user-interface thread hands it back once it is handled. A message
// belongs to one thread at a time (the inbound queue's lock and the pool's
// lock hand it over), and its strings keep their buffers from quote to
// quote. The message holds its frame in RawMsg as a received message does,
// so that a handler that passes the quote on as received passes on those
// bytes. What reaches the handlers is, member for member, what the message
// factory makes of the same frame.
#pragma once

#include "FrontEnd/Manager/net/FrameCutter.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <memory>
#include <mutex>
#include <vector>

// The pool's classes: the message factory takes them as decoded already.
class CInPlaceQuoteMsg final : public CQuoteMsg {};
class CInPlaceQuote2Msg final : public CQuote2Msg {};

class CQuoteMsgPool {
public:
    // Messages kept per class for the next frames; more are freed.
    static constexpr std::size_t MaxKept = 256;

    CQuoteMsgPool() = default;
    CQuoteMsgPool(const CQuoteMsgPool&) = delete;
    CQuoteMsgPool& operator=(const CQuoteMsgPool&) = delete;

    // The decoded message of the complete frame at `data`; null for other
    // types and for a frame that does not decode, which the caller makes
    // into a frame message as any other (the receiver then finds the fault
    // as before).
    std::unique_ptr<CBaseMsg> Decode(const char* data, const CFrameHeader& header);
    // Takes a handled message of the pool's classes back, or frees it when
    // the pool keeps enough (`msg` is then null); leaves any other message
    // where it is.
    void GiveBack(std::unique_ptr<CBaseMsg>& msg);
    // Whether `msg` is one of the pool's, decoded in place.
    static bool IsDecoded(const CBaseMsg* msg);

    std::size_t Kept() const;

private:
    template <class M> std::unique_ptr<M> Take(std::vector<std::unique_ptr<M>>& kept);

    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<CInPlaceQuoteMsg>> m_quotes;
    std::vector<std::unique_ptr<CInPlaceQuote2Msg>> m_quotes2;
};
