/*
 * Makes the random hex strings and the keyed digest of the hub's handshake, and compares digests.
 * Failures in making either come back as an empty string, which HubProofMatches never accepts as
 * the expected value.
 */
#include "FrontEnd/Manager/net/HubProof.h"

#include "Platform/Core/SecureWipe.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <vector>

namespace {
CStringA ToHex(const unsigned char* data, std::size_t length)
{
    static const char digits[] = "0123456789abcdef";
    CStringA text;
    for (std::size_t i = 0; i < length; ++i) {
        // High half first: 0x3A becomes "3a".
        text += digits[data[i] >> 4];
        text += digits[data[i] & 0xF];
    }
    return text;
}
} // namespace

CStringA MakeHubRandom(int bytes)
{
    // A count below 1 still draws one byte. The text is twice as long as the count: 16 bytes give
    // 32 characters.
    std::vector<unsigned char> data(static_cast<std::size_t>(bytes > 0 ? bytes : 1));
    if (RAND_bytes(data.data(), static_cast<int>(data.size())) != 1)
        return CStringA();
    CStringA text = ToHex(data.data(), data.size());
    SecureWipe(data.data(), data.size());
    return text;
}

CStringA HubProof(const CStringA& secret, const CStringA& challenge)
{
    if (secret.IsEmpty() || challenge.IsEmpty())
        return CStringA();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), secret.GetString(), secret.GetLength(),
             reinterpret_cast<const unsigned char*>(challenge.GetString()),
             static_cast<std::size_t>(challenge.GetLength()), digest, &length) == nullptr)
        return CStringA();
    return ToHex(digest, length);
}

bool HubProofMatches(const CStringA& expected, const CStringA& given)
{
    // Without the empty check, a proof that could not be computed would match an empty answer.
    // Equal lengths are needed because CRYPTO_memcmp reads the same count from both.
    if (expected.IsEmpty() || expected.GetLength() != given.GetLength())
        return false;
    return CRYPTO_memcmp(expected.GetString(), given.GetString(), static_cast<std::size_t>(expected.GetLength())) == 0;
}
