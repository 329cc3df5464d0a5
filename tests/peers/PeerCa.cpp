/*
 * Makes two self-signed authorities and a server certificate from each in memory, then puts only
 * the authorities' certificates on disk for clients to load. The constructor does all the key and
 * signing work, each authority before the certificate it signs, and creates the folder after that.
 * Both server certificates carry the same public key, so one private key serves either and the
 * `untrusted` flag merely picks the certificate. The const methods hand out that pair as a TLS
 * context or a PEM file. Failures during construction throw, while later ones come back as null or
 * false.
 */
#include "peers/PeerCa.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

[[noreturn]] void Fail(const char* what)
{
    // OpenSSL's error queue belongs to the thread and outlives the throw; entries left in it could
    // confuse a later SSL_get_error on an unrelated connection.
    ERR_clear_error();
    throw std::runtime_error(std::string("test CA: ") + what);
}

Key NewKey()
{
    Key key(EVP_EC_gen("P-256"));
    if (!key)
        Fail("no key");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // "hash" is computed from the subject's public key and "keyid" is read from the issuer, so the
    // key must already be set on `cert`, and the issuer must already have its own key identifier.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        Fail("bad extension");
    // X509_add_ext stores a copy, so `ext` is still ours to free; -1 appends it.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A CA certificate (self-signed) when `issuer` is null, else a server
// certificate for localhost and 127.0.0.1 signed by the issuer.
Cert NewCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial)
{
    Cert cert(X509_new());
    if (!cert)
        Fail("no certificate");
    X509* x = cert.get();
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 7L * 24 * 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    // A self-signed certificate names itself as issuer, so the subject has to be filled in before
    // this call copies it.
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : x;
    if (!issuer) {
        AddExtension(x, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(x, signer, NID_subject_key_identifier, "hash");
        AddExtension(x, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(x, signer, NID_basic_constraints, "CA:FALSE");
        AddExtension(x, signer, NID_subject_key_identifier, "hash");
        AddExtension(x, signer, NID_authority_key_identifier, "keyid");
        AddExtension(x, signer, NID_ext_key_usage, "serverAuth");
        AddExtension(x, signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    }
    // The signature covers every field and extension, so nothing may be changed after this point.
    if (X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) <= 0)
        Fail("cannot sign");
    return cert;
}

void WritePem(const std::string& path, X509* cert)
{
    // Written under a temporary name and renamed: a reader never sees half a file.
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "w");
    if (!f)
        Fail("cannot write the CA file");
    const bool ok = PEM_write_X509(f, cert) == 1;
    // fclose comes first so that the file is closed even after a failed write, and because
    // buffered data may only fail to reach the disk there. The rename runs only when both went
    // well.
    if (std::fclose(f) != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        Fail("cannot write the CA file");
    }
}

} // namespace

struct CPeerCa::Keys {
    Key caKey, untrustedCaKey, serverKey;
    Cert ca, untrustedCa, server, untrustedServer;
};

CPeerCa::CPeerCa() : m_keys(std::make_unique<Keys>())
{
    Keys& k = *m_keys;
    k.caKey = NewKey();
    k.ca = NewCert(k.caKey.get(), "Qel Peers Test CA", nullptr, nullptr, 1);
    k.untrustedCaKey = NewKey();
    k.untrustedCa = NewCert(k.untrustedCaKey.get(), "Qel Peers Untrusted CA", nullptr, nullptr, 2);
    k.serverKey = NewKey();
    k.server = NewCert(k.serverKey.get(), "localhost", k.ca.get(), k.caKey.get(), 3);
    k.untrustedServer = NewCert(k.serverKey.get(), "localhost", k.untrustedCa.get(), k.untrustedCaKey.get(), 4);

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qel-peers-XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (!::mkdtemp(buffer.data()))
        Fail("cannot make the private folder");
    m_folder = buffer.data();
    m_caFile = m_folder + "/ca.pem";
    m_untrustedCaFile = m_folder + "/untrusted-ca.pem";
    try {
        WritePem(m_caFile, k.ca.get());
        WritePem(m_untrustedCaFile, k.untrustedCa.get());
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the cleanup is
        // repeated here. The files go first because rmdir removes only an empty folder.
        std::remove(m_caFile.c_str());
        std::remove(m_untrustedCaFile.c_str());
        ::rmdir(m_folder.c_str());
        throw;
    }
}

CPeerCa::~CPeerCa()
{
    std::remove(m_caFile.c_str());
    std::remove(m_untrustedCaFile.c_str());
    ::rmdir(m_folder.c_str());
}

ssl_ctx_st* CPeerCa::NewServerContext(bool untrusted) const
{
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx)
        return nullptr;
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    X509* cert = untrusted ? m_keys->untrustedServer.get() : m_keys->server.get();
    // The context takes its own references to the certificate and key, so it may outlive this
    // object.
    if (SSL_CTX_use_certificate(ctx, cert) != 1 || SSL_CTX_use_PrivateKey(ctx, m_keys->serverKey.get()) != 1) {
        SSL_CTX_free(ctx);
        ERR_clear_error();
        return nullptr;
    }
    SSL_CTX_set_mode(ctx, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_ENABLE_PARTIAL_WRITE);
    return ctx;
}

bool CPeerCa::WriteServerPem(const std::string& path, bool untrusted) const
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    FILE* file = ::fdopen(fd, "w");
    if (!file) {
        ::close(fd);
        return false;
    }
    X509* cert = untrusted ? m_keys->untrustedServer.get() : m_keys->server.get();
    // No cipher is given, so the key is written unencrypted and a server can load it without a
    // passphrase.
    const bool ok = PEM_write_X509(file, cert) == 1
                    && PEM_write_PrivateKey(file, m_keys->serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(file) == 0 && ok;
}
