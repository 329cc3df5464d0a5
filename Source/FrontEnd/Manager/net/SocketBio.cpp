/*
 * Implements an OpenSSL BIO whose callbacks hand reads and writes to the CAsyncSocket stored as
 * its data. A would-block result becomes a retry flag, which SSL_get_error reports as the
 * want-read or want-write that IsWantIo recognises.
 */
#include "FrontEnd/Manager/net/SocketBio.h"

#include "Platform/Core/AsyncSocket.h"

#include <openssl/bio.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <climits>

namespace {

CAsyncSocket* BioSocket(BIO* bio)
{
    return static_cast<CAsyncSocket*>(BIO_get_data(bio));
}

int BioWrite(BIO* bio, const char* data, size_t length, size_t* written)
{
    // A retry flag left from an earlier call would make a real failure look like would-block.
    BIO_clear_retry_flags(bio);
    const int count = static_cast<int>(std::min<size_t>(length, INT_MAX));
    const int r = BioSocket(bio)->Send(data, count, 0);
    if (r >= 0) {
        *written = static_cast<size_t>(r);
        return 1;
    }
    if (WSAGetLastError() == WSAEWOULDBLOCK)
        BIO_set_retry_write(bio);
    return 0;
}

int BioRead(BIO* bio, char* data, size_t length, size_t* read)
{
    BIO_clear_retry_flags(bio);
    const int count = static_cast<int>(std::min<size_t>(length, INT_MAX));
    const int r = BioSocket(bio)->Receive(data, count, 0);
    if (r > 0) {
        *read = static_cast<size_t>(r);
        return 1;
    }
    // Zero bytes means the peer has closed, so no retry is flagged.
    if (r < 0 && WSAGetLastError() == WSAEWOULDBLOCK)
        BIO_set_retry_read(bio);
    return 0;
}

long BioCtrl(BIO*, int command, long, void*)
{
    // OpenSSL flushes during the handshake and treats 0 as failure; nothing is buffered here, so 1
    // is enough.
    return command == BIO_CTRL_FLUSH ? 1 : 0;
}

int BioCreate(BIO* bio)
{
    // OpenSSL refuses reads and writes on a BIO not marked as initialised.
    BIO_set_init(bio, 1);
    return 1;
}

BIO_METHOD* SocketBioMethod()
{
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "qel socket");
        if (m) {
            BIO_meth_set_write_ex(m, BioWrite);
            BIO_meth_set_read_ex(m, BioRead);
            BIO_meth_set_ctrl(m, BioCtrl);
            BIO_meth_set_create(m, BioCreate);
        }
        return m;
    }();
    return method;
}

} // namespace

bool AttachSocketBio(ssl_st* ssl, CAsyncSocket& socket)
{
    BIO* bio = SocketBioMethod() ? BIO_new(SocketBioMethod()) : nullptr;
    if (!bio)
        return false;
    BIO_set_data(bio, &socket);
    // With one BIO for both directions, SSL_set_bio takes over its single reference.
    SSL_set_bio(ssl, bio, bio);
    return true;
}

bool IsWantIo(int sslError)
{
    return sslError == SSL_ERROR_WANT_READ || sslError == SSL_ERROR_WANT_WRITE;
}
