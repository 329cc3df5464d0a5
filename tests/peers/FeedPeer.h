// Web feeds for tests: a server on 127.0.0.1, over HTTPS with a certificate
// of the peers' test authority (or of the untrusted one) or over plain HTTP,
// answering each GET with the body set for its path (the query left out),
// else with the feed set for every path (404 when none is set), or staying
// silent. It runs on a thread of its own and records the request targets.
#pragma once

#include "peers/PeerCa.h"

#include <atomic>
#include <map>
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
    // Listens for plain HTTP.
    bool StartPlain();
    unsigned Port() const { return m_port; }
    void SetFeed(const std::string& body);
    // The answer of one target ("/rss/headline?s=IBM") or path
    // ("/rss/ibm.xml"): its status and body; status 0 keeps that request
    // unanswered.
    void SetBody(const std::string& path, const std::string& body, int status = 200);
    // Accepts and reads requests but never answers.
    void SetSilent(bool silent) { m_silent = silent; }
    // While held, a request is read and recorded but its answer waits.
    void HoldAnswers(bool hold) { m_hold = hold; }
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
    std::atomic<bool> m_hold{false};
    mutable std::mutex m_lock;
    struct Answer {
        int Status = 200;
        std::string Body;
    };
    std::map<std::string, Answer> m_bodies;
    bool m_hasFeed = false;
    bool m_plain = false;
    std::string m_feed;
    std::vector<std::string> m_requests;
    std::vector<int> m_held; // silent connections, closed at the end
    std::thread m_thread;
};
