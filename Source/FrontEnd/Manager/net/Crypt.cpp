/*
 * Turns short texts into hex ciphertext and back, and can run the same cipher over a raw buffer in
 * place. CreateKey hashes a phrase into m_key and sets m_haveKey; the encrypting and decrypting
 * methods then pass their bytes to Apply, which serves both directions because XOR with the same
 * stream undoes itself. An object keeps its last key between calls, without a lock. It takes the
 * program-wide base text, which a mutex guards, at construction, so a later change does not reach
 * it.
 */
#include "FrontEnd/Manager/net/Crypt.h"

#include "Platform/Core/SecureWipe.h"

#include <openssl/evp.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

std::mutex g_baseLock;
// Fourteen characters: the default of the setting that start-up applies
// with SetDefaultBaseText.
CStringA g_baseText = "QelPhraseBase1";

} // namespace

CCrypt::CCrypt() : m_baseText(GetDefaultBaseText()) {}

CCrypt::~CCrypt()
{
    // Key material does not outlive the object.
    SecureWipe(m_key.data(), m_key.size());
}

void CCrypt::SetDefaultBaseText(const char* baseText)
{
    std::lock_guard<std::mutex> lock(g_baseLock);
    g_baseText = baseText ? baseText : "";
}

CStringA CCrypt::GetDefaultBaseText()
{
    std::lock_guard<std::mutex> lock(g_baseLock);
    return g_baseText;
}

int CCrypt::CreateKey(const char* passPhrase, const char* extra)
{
    m_result = 1;
    std::string phrase;
    // An empty phrase is not a missing one: it is hashed as it stands, and extra counts only when
    // this pointer is null.
    if (passPhrase) {
        phrase = passPhrase;
    } else {
        // The default phrase is scrambled from the base text: mirrored
        // characters are swapped, the later one shifted by 5, and the first
        // four characters dropped.
        std::string buf = m_baseText.GetString();
        if (buf.size() > 99) buf.resize(99);
        if (extra) buf.append(extra, strnlen(extra, 5));
        // A base of 97 characters keeps two of five extra characters, one of 99 keeps none.
        if (buf.size() > 99) buf.resize(99);
        const int n = static_cast<int>(buf.size()) - 1;
        // The loop runs past the middle, so inner pairs are swapped twice: "abcdef" becomes
        // "flmdef", which leaves "ef" after the drop. Stopping halfway would give other keys and
        // make stored values unreadable.
        for (int i = 0; i < n; ++i) {
            const int j = n - i;
            const char former = buf[static_cast<std::size_t>(j)];
            buf[static_cast<std::size_t>(j)] = static_cast<char>(buf[static_cast<std::size_t>(i)] + 5);
            buf[static_cast<std::size_t>(i)] = former;
        }
        phrase = buf.size() > 4 ? buf.substr(4) : std::string();
    }

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLen = 0;
    if (EVP_Digest(phrase.data(), phrase.size(), digest, &digestLen, EVP_md5(), nullptr) != 1 || digestLen < 5) {
        m_result = 0;
        m_lastError = -1;
        m_errorText = "Error creating encryption key";
        // The previous bytes stay in m_key; this flag keeps the callers from using them.
        m_haveKey = false;
        SecureWipe(phrase.data(), phrase.size());
        return m_result;
    }
    m_key.fill(0);
    std::memcpy(m_key.data(), digest, 5);
    SecureWipe(digest, sizeof digest);
    SecureWipe(phrase.data(), phrase.size());
    m_haveKey = true;
    m_errorText.Empty();
    return m_result;
}

// RC4 over the buffer from the key's initial state: every call is one final
// block, so the same input always gives the same output.
void CCrypt::Apply(unsigned char* data, std::size_t length) const
{
    unsigned char s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        // The index wraps at 16, so the zero padding takes part; a schedule over five bytes would
        // give another stream.
        j = (j + s[i] + m_key[static_cast<std::size_t>(i) % m_key.size()]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    int i = 0, j = 0;
    for (std::size_t k = 0; k < length; ++k) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[k] ^= s[(s[i] + s[j]) & 0xFF];
    }
    SecureWipe(s, sizeof s);
}

// Rebuilds the key on every call, from the base text when passPhrase is null. The length is only
// read, and the direction flag changes nothing.
int CCrypt::CryptBuffer(void* data, unsigned* length, const char* passPhrase, bool /*encrypt*/)
{
    m_result = 1;
    CreateKey(passPhrase, nullptr);
    if (!m_haveKey || !data || !length) return 0;
    Apply(static_cast<unsigned char*>(data), *length);
    return 1;
}

CStringA CCrypt::EncryptToHex(const char* text, const char* passPhrase, const char* extra)
{
    m_result = 1;
    // With both arguments null an existing key is reused, even one made from an earlier phrase;
    // the default is derived only when there is none.
    if (passPhrase || extra || !m_haveKey) m_result = CreateKey(passPhrase, extra);
    if (!m_result || !m_haveKey || !text) return CStringA();
    std::vector<unsigned char> buf(text, text + std::strlen(text));
    Apply(buf.data(), buf.size());
    return ToHex(buf.data(), static_cast<int>(buf.size()));
}

CStringA CCrypt::DecryptFromHex(const char* hex, const char* passPhrase, const char* extra)
{
    m_result = 1;
    if (passPhrase || extra || !m_haveKey) m_result = CreateKey(passPhrase, extra);
    if (!m_result || !m_haveKey || !hex) return CStringA();
    // An odd last digit is dropped: three digits give one byte.
    const int count = static_cast<int>(std::strlen(hex) / 2);
    std::vector<char> buf(static_cast<std::size_t>(count) + 1, '\0');
    FromHex(hex, buf.data(), count);
    Apply(reinterpret_cast<unsigned char*>(buf.data()), static_cast<std::size_t>(count));
    // The text ends at the first zero byte, at the latest the extra one behind the data.
    CStringA out(buf.data());
    SecureWipe(buf.data(), buf.size());
    return out;
}

CStringA CCrypt::ToHex(const unsigned char* bytes, int length)
{
    static const char digits[] = "0123456789abcdef";
    CStringA out;
    if (!bytes || length <= 0) return out;
    char* p = out.GetBufferSetLength(length * 2);
    for (int i = 0; i < length; ++i) {
        p[2 * i] = digits[bytes[i] >> 4];
        p[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return out;
}

int CCrypt::FromHex(const char* hex, char* out, int count)
{
    if (!hex || !out || count <= 0) return 0;
    auto value = [](char c) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return c >= '0' && c <= '9' ? c - '0' : c - 55;
    };
    int n = 0;
    // Testing the first digit before the second keeps the read from passing the terminator.
    for (; n < count && hex[2 * n] && hex[2 * n + 1]; ++n) {
        out[n] = static_cast<char>((value(hex[2 * n]) << 4) + value(hex[2 * n + 1]));
        out[n + 1] = '\0';
    }
    return n;
}
