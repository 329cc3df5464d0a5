// A blocking FTPS client for uploads: explicit TLS on the control
// connection (AUTH TLS), the server's chain and name verified as for every
// TLS connection of the program, protected (PROT P) passive data
// connections that resume the control connection's TLS session, binary
// transfers. Every step waits at most the time-out given. Run it on a
// worker thread.
#pragma once

#include "Platform/Core/String.h"

struct ssl_ctx_st;
struct ssl_st;

class CFtpsSession {
public:
    CFtpsSession() = default;
    CFtpsSession(const CFtpsSession&) = delete;
    CFtpsSession& operator=(const CFtpsSession&) = delete;
    ~CFtpsSession();

    // Connects, secures the control connection and logs in. False, with
    // the reason in LastError, at the first step that fails.
    bool Connect(const CStringA& host, int port, const CStringA& user, const CStringA& password,
                 const CStringA& caFile, int timeoutMs);
    bool ChangeFolder(const CStringA& folder);
    // Stores the local file under the remote name in the current folder.
    bool Put(const char* localPath, const CStringA& remoteName);
    // Says goodbye and closes; the destructor does it too.
    void Quit();
    const CStringA& LastError() const { return m_error; }

private:
    bool Fail(const char* what);
    bool SendLine(const CStringA& line);
    // The reply's code; 0 when none could be read.
    int ReadReply();
    int Command(const CStringA& line) { return SendLine(line) ? ReadReply() : 0; }
    int ReadByte();
    void Close();

    int m_fd = -1;
    ssl_ctx_st* m_ctx = nullptr;
    ssl_st* m_ssl = nullptr;
    CStringA m_host;
    unsigned m_peer = 0; // the control connection's server address
    int m_timeoutMs = 0;
    CStringA m_error;
    CStringA m_lastReply;
    char m_buffer[4096] = {};
    int m_have = 0;
    int m_at = 0;
};
