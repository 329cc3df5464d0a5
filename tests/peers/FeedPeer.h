// The news service's headline feed for tests: an HTTPS server on 127.0.0.1
// with a certificate of the peers' test authority (or of the untrusted
// one), answering every GET with the feed set, or staying silent. It runs
// on a thread of its own and records the request targets.
#pragma once

#include "peers/PeerCa.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ssl_ctx_st;

class CFeedPeer {
public:
    explicit CFeedPeer(const CPeerCa& ca) : m_ca(ca) {}
    CFeedPeer(const CFeedPeer&) = delete;
    CFeedPeer& operator=(const CFeedPeer&) = delete;
    ~CFeedPeer();

    // Listens on a free port; false when it cannot.
    bool Start(bool untrusted = false);
    unsigned Port() const { return m_port; }
    void SetFeed(const std::string& body);
    // Accepts and reads requests but never answers.
    void SetSilent(bool silent) { m_silent = silent; }
    // The request targets ("/rss/headline?s=...") in order.
    std::vector<std::string> Requests() const;

private:
    void Run();
    void Serve(int fd);

    const CPeerCa& m_ca;
    ssl_ctx_st* m_ctx = nullptr;
    int m_listener = -1;
    unsigned m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_silent{false};
    mutable std::mutex m_lock;
    std::string m_feed;
    std::vector<std::string> m_requests;
    std::vector<int> m_held; // silent connections, closed at the end
    std::thread m_thread;
};
