/*
 * Checks a password by deriving a key with the salt and iteration count held in the setting and
 * comparing it with the stored hash. The fields are parsed and range-checked before the password
 * is converted or any key derived.
 */
#include "FrontEnd/Manager/core/app/login/PasswordHash.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/SecureWipe.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Bounds the time one check can take and keeps the later cast to int within range.
constexpr unsigned MaxIterations = 10000000;

// Turns two digits at a time into a byte: "0aff" gives 0x0a, 0xff. Failure gives an empty vector,
// which the caller's size checks refuse.
std::vector<unsigned char> FromHex(const CString& hex)
{
    std::vector<unsigned char> bytes;
    if (hex.GetLength() % 2 != 0)
        return {};
    for (int i = 0; i < hex.GetLength(); i += 2) {
        unsigned value = 0;
        if (std::swscanf(hex.Mid(i, 2).GetString(), L"%2x", &value) != 1)
            return {};
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return bytes;
}

} // namespace

bool MatchesPasswordHash(const CString& setting, const CString& password)
{
    // "pbkdf2-sha256$<iterations>$<salt, hex>$<hash, hex>"
    int at = 0;
    const CString scheme = setting.Tokenize(_T("$"), at);
    const CString rounds = setting.Tokenize(_T("$"), at);
    const CString saltHex = setting.Tokenize(_T("$"), at);
    const CString hashHex = setting.Tokenize(_T("$"), at);
    // Text without leading digits converts to 0, which is refused below.
    const unsigned iterations = static_cast<unsigned>(std::wcstoul(rounds.GetString(), nullptr, 10));
    const std::vector<unsigned char> salt = FromHex(saltHex);
    const std::vector<unsigned char> expected = FromHex(hashHex);
    if (scheme != _T("pbkdf2-sha256") || iterations == 0 || iterations > MaxIterations || salt.empty()
        || expected.size() < 16 || expected.size() > 64)
        return false;
    std::string secret = qel::WideToUtf8(password.GetString(), static_cast<std::size_t>(password.GetLength()));
    // PBKDF2 yields as many bytes as asked for, so the buffer takes the stored hash's length and
    // both sides compare in full.
    std::vector<unsigned char> derived(expected.size());
    const bool made = PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(),
                                        static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                                        static_cast<int>(derived.size()), derived.data()) == 1;
    SecureWipe(secret);
    const bool same = made && CRYPTO_memcmp(derived.data(), expected.data(), expected.size()) == 0;
    OPENSSL_cleanse(derived.data(), derived.size());
    return same;
}
