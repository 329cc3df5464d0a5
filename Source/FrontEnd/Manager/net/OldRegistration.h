// The hub's record of what each satellite program (a local client socket)
// has subscribed to. It is the serving table of CRegistration with the
// hub's own rules on top:
// - keys arrive as wide text and are kept in the code page of the wire;
// - orders (6) and basket orders (152) are only routed, never subscribed
//   upstream, so adding them never answers true;
// - a closing client is taken out of every entry at once; the entries it
//   left empty are freed and the quote keys ("@" in them) that neither
//   another client nor a window (CRegTable) still holds are released in
//   slices of at most ReleaseSliceKeys entries from zero-time timers of the
//   event loop (a client with fewer at once), so that a client with
//   hundreds of thousands of keys never blocks the thread for long; each
//   slice's keys of one client go in one unsubscribe to the release handler;
// - binary server messages reach the clients in binary form, for the three
//   binary market-data types only.
// "Add" answers true when an (object, type) pair is new to this table and
// "remove" when its last holder left; the caller counts the window table
// as well before it talks to the server.
// UI thread only.
#pragma once

#include "FrontEnd/Manager/net/Registration.h"
#include "Platform/Core/EventLoop.h"

#include <cstddef>
#include <deque>
#include <functional>

class CQuoteRqstMsg;
class CRegTable;

class COldRegistration : public CRegistration {
public:
    // The dispatcher's handler of quote keys released: an unsubscribe
    // (Registering and SnapQuote false) of keys that nobody holds any more,
    // its SourceThreadId the thread id of the client that left. The handler
    // borrows the request and gets no socket: the client may be gone.
    using QuoteReleaseHandler = std::function<void(CQuoteRqstMsg* request)>;

    // The entries one slice of a release visits: a slice of this many takes
    // a few milliseconds (bench/RegistrationBench.cpp).
    static constexpr std::size_t ReleaseSliceKeys = 10000;

    COldRegistration() = default;
    // Releases still waiting are dropped: their entries go with the table,
    // and nothing is handed on.
    ~COldRegistration() override;

    // The window table that RemoveSocket asks before releasing a quote key;
    // without one no window is taken to hold anything.
    void SetWindowTable(const CRegTable* windows) { m_windows = windows; }
    void SetQuoteReleaseHandler(QuoteReleaseHandler handler) { m_quoteRelease = std::move(handler); }

    using CRegistration::AddSubscriber;
    using CRegistration::RemoveSubscriber;
    using CRegistration::RemoveSocket;

    // True when the (key, type) pair had no entry before; always false for
    // OrderMsg and BasketOrderMsg.
    bool AddSubscriber(const wchar_t* key, unsigned type, CDataSocket* socket);
    // True when the key is unknown or this socket was the pair's last
    // subscriber; false when the type or the socket was not registered or
    // others remain.
    bool RemoveSubscriber(const wchar_t* key, int type, CDataSocket* socket);
    // Drops every registration of a client that goes away: the socket is
    // taken out of the table at once and may be deleted on return; the
    // entries it leaves empty are freed, and the quote keys nobody holds any
    // more released, in slices after the return (a client with up to
    // ReleaseSliceKeys entries, when no other release waits, before it).
    void RemoveSocket(CDataSocket* socket);
    // Whether released entries still wait for a slice.
    bool IsReleasing() const { return !m_releases.empty(); }
    // Carries out every release still waiting at once (at shutdown).
    void FinishReleases();

    // Sends a server message to the clients of its key (null or empty: the
    // message's Object) and type; returns the number of subscribers visited,
    // dead ones included (they are skipped).
    int Forward(CBaseMsg* msg, const wchar_t* key = nullptr);
    // The same under a key hashed already.
    int Forward(CBaseMsg* msg, const qel::net::CHashedKey& key);
    // Ready bytes to the subscribers of (key, type), all or one in turn.
    int ForwardRaw(const char* data, int len, const wchar_t* key, int type, bool oneOnly);

    bool HasKey(const wchar_t* key) const;

private:
    // The message encoded once for the entry's subscribers, binary when it is.
    int EncodeAndSend(CBaseMsg* msg, CMsgType& entry);

    // The entries a client left empty, visited in order from Next.
    struct CRelease {
        int ThreadId = 0;
        std::vector<CEmptied> Entries;
        std::size_t Next = 0;
    };
    // Visits at most `budget` entries waiting and hands on their released
    // quote keys; true when more wait.
    bool ReleaseSlice(std::size_t budget);
    void ScheduleRelease();
    void StopReleaseTimer();

    const CRegTable* m_windows = nullptr;
    QuoteReleaseHandler m_quoteRelease;
    std::deque<CRelease> m_releases;
    qel::EventLoop::TimerId m_releaseTimer = 0;
};
