// The TLS transport of the sockets that run TLS over a CAsyncSocket: the
// records travel through the socket's own Send and Receive rather than a
// plain descriptor BIO, so writes never raise SIGPIPE and a read or write
// that would block arms the socket's notifications as any other.
#pragma once

class CAsyncSocket;
struct ssl_st;

// Makes `ssl` read and write through `socket` (borrowed: it must outlive
// the TLS object, which owns the transport). False when the transport cannot
// be made.
bool AttachSocketBio(ssl_st* ssl, CAsyncSocket& socket);

// Whether an SSL_get_error answer only means the socket would block.
bool IsWantIo(int sslError);
