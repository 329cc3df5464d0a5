// What every TLS client connection of the program shares: a context that
// speaks TLS 1.2 and up without static RSA key exchange and verifies the
// server's chain (against the CA file when one is set, else the system's),
// and the check that the certificate names the host connected to.
#pragma once

#include "Platform/Core/String.h"

struct ssl_ctx_st;
struct ssl_st;

// Null when OpenSSL refuses or the CA file cannot be read.
ssl_ctx_st* NewVerifyingClientContext(const CStringA& caFile);
// The certificate must name `host` (a dotted address or a DNS name); sets
// the server name indication for names. False for an empty host.
bool RequirePeerName(ssl_st* ssl, const CStringA& host);
