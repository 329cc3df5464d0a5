// The test certificate authority of the peers, made with OpenSSL when the
// peers start: a CA key and certificate, a server certificate for
// "localhost" and 127.0.0.1 signed by it, and a second authority that no
// client trusts, with a server certificate for the same names. Both CA
// certificates are written as PEM into a private folder (mode 0700) under
// the temporary folder; the folder goes with the object.
#pragma once

#include <memory>
#include <string>

struct ssl_ctx_st;

class CPeerCa {
public:
    // Throws std::runtime_error when a key, a certificate or the folder
    // cannot be made.
    CPeerCa();
    CPeerCa(const CPeerCa&) = delete;
    CPeerCa& operator=(const CPeerCa&) = delete;
    ~CPeerCa();

    // The trusted authority's certificate (what CDataSocket::SetCaFile takes).
    const std::string& CaFile() const { return m_caFile; }
    // The other authority's certificate: a client that trusts only it fails
    // to verify the peers' normal certificate.
    const std::string& UntrustedCaFile() const { return m_untrustedCaFile; }
    const std::string& Folder() const { return m_folder; }

    // A new TLS server context (TLS 1.2 and up) with the server certificate
    // of the trusted authority, or of the untrusted one; the caller frees it
    // (SSL_CTX_free). Null when OpenSSL refuses.
    ssl_ctx_st* NewServerContext(bool untrusted) const;
    // Writes that server certificate and its key as one PEM file (mode
    // 0600) for servers outside this program; false when it cannot.
    bool WriteServerPem(const std::string& path, bool untrusted) const;

private:
    struct Keys;
    std::unique_ptr<Keys> m_keys;
    std::string m_folder;
    std::string m_caFile;
    std::string m_untrustedCaFile;
};
