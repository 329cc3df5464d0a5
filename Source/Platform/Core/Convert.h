// Text conversions between the 8-bit protocol text, the wide window text,
// UTF-8 (file names, the toolkit) and UTF-16 (files written as Unicode).
//
// The ANSI code page is Windows-1252 with the five unassigned bytes mapped to
// the code points of the same value, so every 8-bit text survives a round
// trip through wide text unchanged. Wide characters that the code page cannot
// hold become '?'.
#pragma once

#include "Platform/Core/String.h"

#include <string>

namespace qel {

CString AnsiToWide(const char* s);
CString AnsiToWide(const char* s, std::size_t n);
// The same into `out`, its storage kept: what a hot path that converts
// into one text again and again uses to allocate nothing.
void AnsiToWideInto(const char* s, std::size_t n, std::wstring& out);
CStringA WideToAnsi(const wchar_t* s);
CStringA WideToAnsi(const wchar_t* s, std::size_t n);

namespace detail {
wchar_t HighByteToWide(unsigned char b); // a byte of 0x80..0x9F, widened
}

// The 8-bit text `s` of `n` bytes, widened as AnsiToWide widens it, is the
// wide text `w` of `wn` characters: the compare of a message's symbol with a
// window's, without building the wide text.
inline bool SameWidened(const char* s, std::size_t n, const wchar_t* w, std::size_t wn)
{
    if (n != wn)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        const wchar_t c = b - 0x80u < 0x20u ? detail::HighByteToWide(b) : static_cast<wchar_t>(b);
        if (c != w[i])
            return false;
    }
    return true;
}
inline bool SameWidened(const CStringA& s, const CString& w)
{
    return SameWidened(s.GetString(), static_cast<std::size_t>(s.GetLength()), w.GetString(),
                       static_cast<std::size_t>(w.GetLength()));
}

// UTF-8. Malformed input decodes to U+FFFD per bad sequence.
CString Utf8ToWide(const char* s);
CString Utf8ToWide(const char* s, std::size_t n);
std::string WideToUtf8(const wchar_t* s);
std::string WideToUtf8(const wchar_t* s, std::size_t n);

// UTF-16 code units (little-endian in files). Unpaired surrogates decode to
// U+FFFD.
CString Utf16ToWide(const char16_t* s, std::size_t n);
std::u16string WideToUtf16(const wchar_t* s, std::size_t n);
inline std::u16string WideToUtf16(const CString& s) { return WideToUtf16(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

} // namespace qel
