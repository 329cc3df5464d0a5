/*
 * Converts between Windows-1252 bytes, UTF-8, UTF-16 and wide text that holds one whole code point
 * per wchar_t, which needs a 32-bit wchar_t. Overloads without a length measure the text and
 * forward to the sized ones, where a null pointer gives empty text. The 8-bit conversions map one
 * byte to one character through a shared table, so lengths stay equal; the Unicode ones put U+FFFD
 * where the input holds no valid code point.
 */
#include "Platform/Core/Convert.h"

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; the unassigned bytes keep
// their own value so that every byte round-trips.
constexpr char32_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The table is needed for 0x80 to 0x9F alone: byte 0x80 takes entry 0, U+20AC, while 0xE9 is
// simply U+00E9.
wchar_t ByteToWide(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0) return static_cast<wchar_t>(kHigh1252[b - 0x80]);
    return static_cast<wchar_t>(b);
}

// Undoes ByteToWide. Values equal to their byte pass directly and the rest are searched in the
// table: U+20AC is found at index 0 and gives 0x80, but U+0080 is in neither range nor table and
// gives '?'.
char WideToByte(wchar_t w)
{
    const auto c = static_cast<std::uint32_t>(w);
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh1252[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// The one widening loop: a string built from bytes and one rewritten in
// place share it, each with the loop in line.
inline void WidenInto(const char* s, std::size_t n, std::wstring& out)
{
    if (!s) n = 0;
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = ByteToWide(static_cast<unsigned char>(s[i]));
}

} // namespace

namespace qel::detail {

// Lets the inline SameWidened in the header reach the table, which is private to this file; it
// calls here just for bytes 0x80 to 0x9F.
wchar_t HighByteToWide(unsigned char b) { return ByteToWide(b); }

std::wstring AnsiToWideString(const char* s, std::size_t n)
{
    std::wstring out;
    WidenInto(s, n, out);
    return out;
}

std::string WideToAnsiString(const wchar_t* s, std::size_t n)
{
    std::string out;
    if (!s) return out;
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = WideToByte(s[i]);
    return out;
}

} // namespace qel::detail

namespace qel {

void AnsiToWideInto(const char* s, std::size_t n, std::wstring& out) { WidenInto(s, n, out); }

CString AnsiToWide(const char* s) { return AnsiToWide(s, detail::Length(s)); }
CString AnsiToWide(const char* s, std::size_t n) { return CString(detail::AnsiToWideString(s, n)); }
CStringA WideToAnsi(const wchar_t* s) { return WideToAnsi(s, detail::Length(s)); }
CStringA WideToAnsi(const wchar_t* s, std::size_t n) { return CStringA(detail::WideToAnsiString(s, n)); }

CString Utf8ToWide(const char* s) { return Utf8ToWide(s, detail::Length(s)); }

CString Utf8ToWide(const char* s, std::size_t n)
{
    std::wstring out;
    if (!s) return CString();
    out.reserve(n);
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0, min = 0;
        // The lead byte sets how many continuation bytes follow, the first payload bits and the
        // smallest code point that needs this length. For E2 82 AC, cp starts at 2, becomes 0x82
        // and then 0x20AC.
        if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; min = 0x800; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; min = 0x10000; }
        else { out += L'\uFFFD'; ++i; continue; }
        std::size_t j = i + 1;
        int k = 0;
        for (; k < extra && j < n && (p[j] & 0xC0) == 0x80; ++k, ++j) cp = (cp << 6) | (p[j] & 0x3F);
        // Rejects a sequence cut short, a surrogate, a value past the Unicode range and an
        // overlong form: C0 80 decodes to 0, below its min of 0x80.
        if (k < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += L'\uFFFD';
            // Continuation bytes already read are dropped with the lead, but the byte that broke
            // the sequence is decoded anew: E2 82 41 gives one U+FFFD and then 'A'.
            i = j > i + 1 ? j : i + 1;
            continue;
        }
        out += static_cast<wchar_t>(cp);
        i = j;
    }
    return CString(std::move(out));
}

std::string WideToUtf8(const wchar_t* s) { return WideToUtf8(s, detail::Length(s)); }

std::string WideToUtf8(const wchar_t* s, std::size_t n)
{
    std::string out;
    if (!s) return out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto cp = static_cast<std::uint32_t>(s[i]);
        // Replaced before the length is chosen, so the four-byte branch never sees more than
        // 0x10FFFF and its lead byte stays within F0 to F4.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

CString Utf16ToWide(const char16_t* s, std::size_t n)
{
    std::wstring out;
    if (!s) return CString();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // Each half carries ten bits. For D83D DE00, 0x3D shifted by 10 is 0xF400; adding
            // 0x10000 and 0x200 gives U+1F600. The extra increment skips the low half.
            out += static_cast<wchar_t>(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += L'\uFFFD';
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    return CString(std::move(out));
}

std::u16string WideToUtf16(const wchar_t* s, std::size_t n)
{
    std::u16string out;
    if (!s) return out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto cp = static_cast<std::uint32_t>(s[i]);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // With the offset removed, 20 bits remain to split: U+1F600 leaves 0xF600, whose upper
            // part 0x3D gives D83D and lower part 0x200 gives DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

} // namespace qel
