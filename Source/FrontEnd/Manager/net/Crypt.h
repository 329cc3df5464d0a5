// A small text cipher for values the program keeps: RC4 with a key derived
// from the MD5 hash of a pass phrase, the ciphertext as lower-case hex.
//
// The key derivation matches what stored values were written with: a 40-bit
// key (the first five bytes of the hash) padded with eleven zero bytes of
// salt to sixteen bytes. Nothing random enters it, so the same text and pass
// phrase always give the same ciphertext.
#pragma once

#include "Platform/Core/String.h"

#include <array>
#include <cstdint>

class CCrypt {
public:
    CCrypt();
    virtual ~CCrypt();

    CCrypt(const CCrypt&) = delete;
    CCrypt& operator=(const CCrypt&) = delete;

    // Derives the key from the pass phrase, or, without one, from the base
    // text and up to five characters of `extra`. Either may be null.
    int CreateKey(const char* passPhrase, const char* extra);
    int CryptBuffer(void* data, unsigned* length, const char* passPhrase, bool encrypt);
    CStringA EncryptToHex(const char* text, const char* passPhrase, const char* extra);
    CStringA DecryptFromHex(const char* hex, const char* passPhrase, const char* extra);

    static CStringA ToHex(const unsigned char* bytes, int length);
    // Decodes up to `count` pairs of hex digits; a zero byte follows each
    // byte written, so `out` must hold count + 1 bytes. Returns the bytes
    // decoded.
    static int FromHex(const char* hex, char* out, int count);

    int GetResult() const { return m_result; }
    int GetLastError() const { return m_lastError; }
    const CStringA& GetErrorText() const { return m_errorText; }

    // The base of the default pass phrase, fourteen characters: a built-in
    // default that a program replaces before it makes its first object.
    static void SetDefaultBaseText(const char* baseText);
    static CStringA GetDefaultBaseText();

private:
    void Apply(unsigned char* data, std::size_t length) const;

    bool m_haveKey = false;
    std::array<unsigned char, 16> m_key{};
    int m_result = 0;
    int m_lastError = 0;
    CStringA m_errorText;
    CStringA m_baseText;
};
