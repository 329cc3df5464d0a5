// TLS on a CDataSocket against a real TLS server in a thread of the test,
// with a certificate authority and server certificates made at test time.
#include "FrontEnd/Manager/net/DataSocket.h"

#include "FrontEnd/Messages/SessionMsgs.h"
#include "NetTestSupport.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace nettest;

namespace {

// Lets unique_ptr release the OpenSSL object through its own free function, so a Key or Cert that
// leaves scope needs no clean-up code.
struct KeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertDeleter {
    void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;

Key MakeKey()
{
    return Key(EVP_EC_gen("P-256"));
}

// Returns void because ASSERT_NE can only leave a void function. The certificate must already hold
// its public key, and the issuer its own subject key identifier, since "hash" and "keyid" are
// worked out from those.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    ASSERT_NE(ext, nullptr);
    // X509_add_ext stores a copy, at the end for position -1, so the local extension still has to
    // be freed.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `key` with common name `cn`, signed by the issuer (or
// by itself); a CA when `ca`, else a server certificate for `san`.
Cert MakeCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, bool ca, const char* san)
{
    // Counts up over the calls so that no two certificates of an issuer share a serial number: the
    // four made by Pki get 1 to 4.
    static long serial = 1;
    Cert cert(X509_new());
    X509* x = cert.get();
    // The version field counts from zero: 2 means X.509 v3, the version that may carry extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial++);
    // Valid from one hour ago to one day ahead, so a check right after creation lies well inside
    // the period.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    // The name is copied here, so the common name must be in place before. Without an issuer the
    // certificate names itself, and below it is signed with its own key.
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : x;
    AddExtension(x, signer, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
    AddExtension(x, signer, NID_subject_key_identifier, "hash");
    if (ca) {
        AddExtension(x, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(x, signer, NID_authority_key_identifier, "keyid");
        AddExtension(x, signer, NID_ext_key_usage, "serverAuth");
        AddExtension(x, signer, NID_subject_alt_name, san);
    }
    // Signing comes last because the signature covers all the fields and extensions; a later
    // change would invalidate it.
    X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256());
    return cert;
}

// Two authorities (the trusted one and a stranger) and server certificates.
class Pki {
public:
    // Both authorities bear the same name, "Test Root", so a client that compared issuer names
    // alone would accept the stranger's certificate; only the keys tell them apart. The two server
    // certificates share one key, which lets a test swap the certificate and keep the key.
    Pki()
    {
        caKey = MakeKey();
        ca = MakeCert(caKey.get(), "Test Root", nullptr, nullptr, true, nullptr);
        strangerKey = MakeKey();
        stranger = MakeCert(strangerKey.get(), "Test Root", nullptr, nullptr, true, nullptr);
        serverKey = MakeKey();
        server = MakeCert(serverKey.get(), "localhost", ca.get(), caKey.get(), false, "DNS:localhost");
        strangerServer = MakeCert(serverKey.get(), "localhost", stranger.get(), strangerKey.get(), false, "DNS:localhost");
        // mkstemp overwrites the X's in place, hence a writable array that is copied to caFile
        // only after the call.
        char path[] = "/tmp/qel-ca-XXXXXX";
        const int fd = ::mkstemp(path);
        caFile = path;
        // The stream takes over the descriptor, so fclose both flushes the PEM text and closes the
        // file. Only the trusted root is written, never the stranger.
        FILE* f = ::fdopen(fd, "w");
        PEM_write_X509(f, ca.get());
        std::fclose(f);
    }
    ~Pki() { std::remove(caFile.c_str()); }

    Key caKey, strangerKey, serverKey;
    Cert ca, stranger, server, strangerServer;
    std::string caFile;
};

// Built at the first call and shared by the tests of the process; the CA file therefore exists
// until static objects are destroyed.
Pki& TestPki()
{
    static Pki pki;
    return pki;
}

// One TLS server connection on 127.0.0.1. After a successful handshake it
// runs `script`; after a failed one it collects for a while whatever the
// client still writes.
class TlsPeer {
public:
    using Script = std::function<void(SSL*)>;

    // `maxVersion` 0: the library's highest.
    TlsPeer(X509* cert, EVP_PKEY* key, Script script, int maxVersion = 0) : m_script(std::move(script))
    {
        // The context is fully set up before the thread starts at the end of the constructor,
        // because Run uses it without a lock.
        m_ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_set_min_proto_version(m_ctx, TLS1_2_VERSION);
        SSL_CTX_set_max_proto_version(m_ctx, maxVersion);
        SSL_CTX_use_certificate(m_ctx, cert);
        SSL_CTX_use_PrivateKey(m_ctx, key);
        m_thread = std::thread([this] { Run(); });
    }
    // The thread holds a pointer to this object, so it must not be copied.
    TlsPeer(const TlsPeer&) = delete;
    TlsPeer& operator=(const TlsPeer&) = delete;
    // Run uses the context and the members, so the thread has to end before anything is freed.
    ~TlsPeer()
    {
        Join();
        SSL_CTX_free(m_ctx);
    }
    unsigned Port() const { return m_listener.port; }
    // May be called more than once: a test joins early to read the results, and the destructor
    // joins again. Joining also makes the plain fields written by the thread visible to the
    // caller.
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    std::atomic<bool> handshakeDone{false};
    std::atomic<bool> handshakeFailed{false};
    // Read once the thread has ended:
    std::string afterFailure;
    std::string version;                  // of the connection, e.g. "TLSv1.3"
    std::vector<std::string> offeredRsaKx; // suites of the client's offer with a static RSA key exchange
    int offeredSuites = 0;

private:
    // Serves one connection and ends. A missing client counts as a failed handshake, so a test
    // that looks at the flags after Join sees an outcome either way.
    void Run()
    {
        const int fd = m_listener.Accept(5000);
        if (fd < 0) {
            handshakeFailed = true;
            return;
        }
        // A test that fails half-way must not leave this thread waiting.
        const timeval limit{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        SSL* ssl = SSL_new(m_ctx);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            version = SSL_get_version(ssl);
            // The server side keeps the list the client offered, which shows more than the one
            // suite that was agreed on.
            if (STACK_OF(SSL_CIPHER)* offered = SSL_get_client_ciphers(ssl)) {
                offeredSuites = sk_SSL_CIPHER_num(offered);
                for (int i = 0; i < offeredSuites; ++i) {
                    const SSL_CIPHER* suite = sk_SSL_CIPHER_value(offered, i);
                    // Looks at the key exchange, not at the name: ECDHE-RSA-AES128-GCM-SHA256 uses
                    // RSA only to sign and is not counted, while AES128-SHA is.
                    if (SSL_CIPHER_get_kx_nid(suite) == NID_kx_rsa)
                        offeredRsaKx.push_back(SSL_CIPHER_get_name(suite));
                }
            }
            handshakeDone = true;
            m_script(ssl);
        } else {
            handshakeFailed = true;
            // Whatever comes now would be the client's data in the clear.
            for (;;) {
                // Ends after 300 ms of silence, at the client's close or on an error. Each chunk
                // received starts the wait anew, and a client that keeps its socket open cannot
                // hold the thread.
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 300) <= 0)
                    break;
                char buffer[4096];
                const ssize_t r = ::recv(fd, buffer, sizeof buffer, 0);
                if (r <= 0)
                    break;
                afterFailure.append(buffer, static_cast<std::size_t>(r));
            }
        }
        // SSL_set_fd leaves the descriptor with the caller, so freeing the SSL object does not
        // close it and the close below is needed.
        SSL_free(ssl);
        ::close(fd);
    }

    RawListener m_listener;
    SSL_CTX* m_ctx = nullptr;
    Script m_script;
    std::thread m_thread;
};

// Reads from a TLS connection until `want` bytes came or the peer ended.
std::string SslReadUpTo(SSL* ssl, std::size_t want)
{
    std::string out;
    // 16384 bytes is the largest plaintext of one TLS record, so a single read can take a full
    // record.
    char buffer[16384];
    // The result may be longer than `want`, as a read is not cut to the rest, and shorter when the
    // connection ends or the receive timeout strikes. Comparing the whole string reveals both.
    while (out.size() < want) {
        const int r = SSL_read(ssl, buffer, sizeof buffer);
        if (r <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(r));
    }
    return out;
}

// The CA file is set through a static function, so it holds for all sockets: it is set before a
// test opens one and cleared afterwards, lest it leak into other tests. The recorder is a fixture
// member and so outlives the sockets local to a test body.
class DataSocketTls : public ::testing::Test {
protected:
    void SetUp() override { CDataSocket::SetCaFile(TestPki().caFile.c_str()); }
    void TearDown() override { CDataSocket::SetCaFile(nullptr); }

    // A socket connected (synchronously) to `port` by `host`.
    std::unique_ptr<CDataSocket> Connect(const char* host, unsigned port)
    {
        // Uses EXPECT because ASSERT cannot return from a function with a result. The socket comes
        // back with plain TCP only; each test calls StartSsl itself.
        auto socket = std::make_unique<CDataSocket>(TestWindow());
        EXPECT_TRUE(socket->Create());
        EXPECT_TRUE(socket->SyncConnect(host, port));
        return socket;
    }

    MessageRecorder recorder;
};

} // namespace

// Two flags keep the threads in step: `written` holds the client back until the server has sent
// its frames, `closeNow` holds the server's close back until the client's send has been checked.
TEST_F(DataSocketTls, CarriesFramesBothWaysAndReportsTheServersClose)
{
    // The binary text is given in two parts because 'b' is a hex digit and would be read as part
    // of the \x80 escape; the length 2 fixes the first part.
    const std::string frames[] = {
        TextFrame(13, "3=IBM~12=1~22=1.5~"),
        TextFrame(76, "3=-NEWS-~12=1~80=Headline~"),
        BinaryFrame(45, std::string("\x02\x80", 2) + "book"),
    };
    // Encoded separately to learn the exact bytes the server should get and how many it has to
    // wait for.
    CLogoutMsg logout;
    logout.Station = "ST1";
    CStringA logoutFrame;
    ASSERT_TRUE(logout.QelEncode(logoutFrame));

    // Declared before the peer, so they are destroyed after its thread has been joined; the script
    // refers to them.
    std::atomic<bool> written{false};
    std::atomic<bool> closeNow{false};
    std::string serverGot;
    TlsPeer peer(TestPki().server.get(), TestPki().serverKey.get(), [&](SSL* ssl) {
        // Three records that reach the client together: after its first read
        // the rest waits inside its TLS object, not in the socket.
        for (const std::string& f : frames)
            SSL_write(ssl, f.data(), static_cast<int>(f.size()));
        written = true;
        serverGot = SslReadUpTo(ssl, static_cast<std::size_t>(logoutFrame.GetLength()));
        // Bounded to 5000 rounds of 1 ms, so a test that stops early does not block for ever in
        // the peer's destructor.
        for (int i = 0; i < 5000 && !closeNow; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        SSL_shutdown(ssl);
    });

    std::unique_ptr<CDataSocket> socket = Connect("localhost", peer.Port());
    ASSERT_TRUE(socket->StartSsl());
    EXPECT_TRUE(socket->SslReady);
    for (int i = 0; i < 5000 && !written; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // `written` only says that the server has handed its records over; the pause lets them arrive
    // before the first read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(Pump([&] { return recorder.Count(WM_SOCKET_MSG) == 3; }))
        << "records read ahead must be delivered without new data on the socket";
    // The messages taken now belong to the test, which deletes each one after comparing it. The
    // index also checks that the order of sending was kept.
    std::vector<CBaseMsg*> got = recorder.TakeMsgs();
    ASSERT_EQ(got.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(std::string(got[i]->RawMsg.Data(), static_cast<std::size_t>(got[i]->RawMsg.Length())), frames[i]);
        delete got[i];
    }

    EXPECT_TRUE(socket->Send(&logout, true));
    // An empty queue shows that the logout went out within Send and was not left for a later turn
    // of the loop.
    EXPECT_EQ(socket->QueuedBuffers(), 0);
    closeNow = true;
    ASSERT_TRUE(Pump([&] { return recorder.Count(WM_SOCKET_CLOSE) == 1; }));
    const std::vector<WindowMsg> posted = recorder.Take();
    // Exactly one message is left, so the close is reported once and with nothing else beside it.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(posted[0].lParam), "SSL socket closed");
    EXPECT_EQ(socket->State, 4);
    // The server thread writes serverGot, a plain string, so it may be read only after the join.
    peer.Join();
    EXPECT_EQ(serverGot, logoutFrame.Std());
}

TEST_F(DataSocketTls, UnverifiedServerGetsNothing)
{
    struct Case { const char* what; bool stranger; const char* host; };
    // The first case has the right name under the wrong authority. The second has the right
    // authority, but the certificate names only DNS:localhost while the client connects by
    // 127.0.0.1.
    const Case cases[] = {
        {"certificate of an untrusted authority", true, "localhost"},
        {"name not in the certificate", false, "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TlsPeer peer(c.stranger ? TestPki().strangerServer.get() : TestPki().server.get(),
                     TestPki().serverKey.get(), [](SSL*) { ADD_FAILURE() << "handshake must fail"; });
        std::unique_ptr<CDataSocket> socket = Connect(c.host, peer.Port());
        EXPECT_FALSE(socket->StartSsl());
        EXPECT_FALSE(socket->SslReady);

        const std::string login = TextFrame(2, "3=TRADER1-S~12=1~13=TRADER1~14=secret~");
        // The send reports success although nothing leaves: the bytes are accepted into the queue.
        EXPECT_TRUE(socket->Send(login.data(), static_cast<int>(login.size()), false));
        EXPECT_EQ(socket->QueuedBuffers(), 1) << "held back until a handshake that never comes";
        // Gives the socket several turns in which it could write the queue, while the peer is
        // still collecting.
        for (int i = 0; i < 10; ++i)
            Loop().RunOnce(5);
        peer.Join();
        EXPECT_TRUE(peer.handshakeFailed);
        // Searches for the account instead of asking for an empty string, since bytes that are not
        // the login may still follow a failed handshake.
        EXPECT_EQ(peer.afterFailure.find("TRADER1"), std::string::npos) << "login sent in the clear";
    }
}

// OpenSSL expects an SSL_write that could not finish to be repeated with the same data. Appending
// to the block at the head would change that data, so new bytes must go into a buffer behind it.
TEST_F(DataSocketTls, QueueNeverExtendsAWriteThatMayBeRepeated)
{
    // A failed handshake leaves a TLS connection that only queues: the
    // queue's shape is the TLS one.
    TlsPeer peer(TestPki().strangerServer.get(), TestPki().serverKey.get(), [](SSL*) {});
    std::unique_ptr<CDataSocket> socket = Connect("localhost", peer.Port());
    ASSERT_FALSE(socket->StartSsl());
    const std::string big(100000, 'b');
    EXPECT_TRUE(socket->Send(big.data(), static_cast<int>(big.size()), true));
    EXPECT_EQ(socket->QueuedBuffers(), 1);                 // one block of exactly these bytes
    EXPECT_TRUE(socket->Send("1=000000~2=0033~", 16, true));
    EXPECT_EQ(socket->QueuedBuffers(), 2);                 // the head is never extended
    EXPECT_TRUE(socket->Send("1=000000~2=0033~", 16, true));
    EXPECT_EQ(socket->QueuedBuffers(), 2);                 // behind it, the last buffer fills

    // A refused queue, also before the handshake, fails the send (the bytes
    // are lost) and is posted, never given to the error callback.
    int callbacks = 0;
    socket->OnErrorCallback = [&](CDataSocket*, const char*) { ++callbacks; };
    // 100032 bytes already wait in two buffers, so the next send goes past this limit at once.
    socket->QueueLimit = 1;
    EXPECT_FALSE(socket->SendSsl("1=000000~2=0033~", 16, true));
    EXPECT_EQ(callbacks, 0);
    const std::vector<WindowMsg> posted = recorder.Take();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(posted[0].lParam), "Msg queue too long");
    // The refusal is final: even a single byte fails afterwards.
    EXPECT_FALSE(socket->SendSsl("x", 1, true)); // dead
    peer.Join();
}

TEST_F(DataSocketTls, NegotiatesTheServersHighestVersionAndOffersOnlyForwardSecretSuites)
{
    struct Case { const char* what; int serverMax; const char* want; };
    const Case cases[] = {
        {"a TLS 1.3 server", 0, "TLSv1.3"},
        {"a TLS 1.2-only server", TLS1_2_VERSION, "TLSv1.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TlsPeer peer(TestPki().server.get(), TestPki().serverKey.get(), [](SSL*) {}, c.serverMax);
        std::unique_ptr<CDataSocket> socket = Connect("localhost", peer.Port());
        EXPECT_TRUE(socket->StartSsl());
        // The version and the offered suites are plain fields of the peer's thread, so they are
        // read after the join.
        peer.Join();
        EXPECT_EQ(peer.version, c.want);
        // Without this, an empty offer would pass the next check unnoticed.
        EXPECT_GT(peer.offeredSuites, 0);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(peer.offeredRsaKx.empty()) << "static RSA suite offered: " << peer.offeredRsaKx.front();
    }
}
