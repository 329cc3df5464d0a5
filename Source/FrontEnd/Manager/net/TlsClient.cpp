#include "FrontEnd/Manager/net/TlsClient.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <mutex>

ssl_ctx_st* NewVerifyingClientContext(const CStringA& caFile)
{
    static std::once_flag once;
    std::call_once(once, [] {
        OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    });
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx)
        return nullptr;
    // TLS 1.2 and up, 1.3 where the server has it. The TLS 1.2 suites are
    // the library's defaults less those with a static RSA key exchange
    // (no forward secrecy); the TLS 1.3 suites are the defaults.
    bool ok = SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) == 1
              && SSL_CTX_set_cipher_list(ctx, "DEFAULT:!kRSA") == 1;
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    ok = ok
         && (!caFile.IsEmpty() ? SSL_CTX_load_verify_locations(ctx, caFile, nullptr) == 1
                               : SSL_CTX_set_default_verify_paths(ctx) == 1);
    if (!ok) {
        SSL_CTX_free(ctx);
        ERR_clear_error();
        return nullptr;
    }
    return ctx;
}

bool RequirePeerName(ssl_st* ssl, const CStringA& host)
{
    if (!ssl || host.IsEmpty())
        return false;
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    if (X509_VERIFY_PARAM_set1_ip_asc(param, host) == 1)
        return true;
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (SSL_set1_host(ssl, host) != 1)
        return false;
    SSL_set_tlsext_host_name(ssl, host.GetString());
    return true;
}
