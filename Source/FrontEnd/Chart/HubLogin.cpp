/*
 * Keeps the run's secret in one function-local static that taking, reading and wiping share, so a
 * reader after the wipe finds an empty string. The other functions check the hub's address and
 * challenge before the frame uses them, and draw its thread id.
 */
#include "FrontEnd/Chart/HubLogin.h"

#include "FrontEnd/Manager/net/HubProof.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/SecureWipe.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace qel::chart {
namespace {
CStringA& Secret()
{
    static CStringA secret;
    return secret;
}
} // namespace

void TakeHubSecret()
{
    if (char* value = std::getenv(HubSecretVariable); value != nullptr) {
        SecureWipe(Secret());
        Secret() = value;
        // The copy comes first because value points into the environment itself. unsetenv only
        // drops the entry, so the bytes are overwritten while the pointer still holds.
        SecureWipe(value, std::strlen(value));
        unsetenv(HubSecretVariable);
    }
}

const CStringA& HubSecret() { return Secret(); }

void WipeHubSecret()
{
    SecureWipe(Secret());
    Secret().Empty();
}

bool IsLoopbackAddress(const CString& address)
{
    const std::string text = qel::WideToUtf8(address.GetString());
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

bool IsUsableChallenge(const CStringA& challenge)
{
    if (challenge.IsEmpty() || challenge.GetLength() > MaxChallengeLength)
        return false;
    // The cast matters because isxdigit is undefined for negative char values.
    for (int i = 0; i < challenge.GetLength(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(challenge[i])))
            return false;
    return true;
}

int NewClientThreadId()
{
    const CStringA random = MakeHubRandom(4);
    // The mask keeps the id non-negative as an int. 80000000 masks to 0, as does text without hex
    // digits, and then the fixed id stands in.
    const unsigned long value = std::strtoul(random.GetString(), nullptr, 16) & 0x7FFFFFFFul;
    return value != 0 ? static_cast<int>(value) : 0x5A17;
}

} // namespace qel::chart
