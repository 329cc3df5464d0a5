// How a satellite program proves to Manager's local hub that Manager started
// it. The hub listens on 127.0.0.1, where any local user can connect, so a
// connection counts as a client only after its identify message carries
// the proof.
//
// Manager draws a secret for each run and hands it to the programs it
// starts in the environment variable QEL_HUB_SECRET (never on a command
// line, which every user can read). The hub's greeting (its CIdentifyMsg)
// carries a fresh challenge in `QuoteId`; the satellite answers in the
// `QuoteId` of its own CIdentifyMsg with HubProof(secret, challenge): the
// HMAC-SHA256 of the challenge under the secret, in lower-case hex. The
// secret itself never travels.
#pragma once

#include "Platform/Core/String.h"

constexpr const char* HubSecretVariable = "QEL_HUB_SECRET";

// A new random secret, or a challenge: `bytes` random bytes in hex.
CStringA MakeHubRandom(int bytes);
CStringA HubProof(const CStringA& secret, const CStringA& challenge);
// Compares in constant time.
bool HubProofMatches(const CStringA& expected, const CStringA& given);
