// Equality of short texts (symbols, times, keys of a few characters) without
// a call into the library: up to 64 bytes are compared as words that
// overlap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qel {

// The first `n` bytes at `a` and at `b` equal: up to 64 bytes by words
// that overlap (two, four or eight of eight bytes, two of four), below four byte by
// byte without a branch, longer texts through the library.
[[gnu::always_inline]] inline bool SameBytes(const void* a, const void* b, std::size_t n)
{
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    const auto differ8 = [&](std::size_t at) {
        std::uint64_t p, q;
        std::memcpy(&p, x + at, 8);
        std::memcpy(&q, y + at, 8);
        return p ^ q;
    };
    if (n >= 8) {
        if (n <= 16)
            return (differ8(0) | differ8(n - 8)) == 0;
        if (n <= 32)
            return (differ8(0) | differ8(8) | differ8(n - 16) | differ8(n - 8)) == 0;
        if (n <= 64)
            return (differ8(0) | differ8(8) | differ8(16) | differ8(24) | differ8(n - 32) | differ8(n - 24)
                       | differ8(n - 16) | differ8(n - 8))
                == 0;
        return std::memcmp(x, y, n) == 0;
    }
    if (n >= 4) {
        std::uint32_t p, q, r, t;
        std::memcpy(&p, x, 4);
        std::memcpy(&q, y, 4);
        std::memcpy(&r, x + n - 4, 4);
        std::memcpy(&t, y + n - 4, 4);
        return ((p ^ q) | (r ^ t)) == 0;
    }
    unsigned differ = 0;
    for (std::size_t i = 0; i < n; ++i)
        differ |= x[i] ^ y[i];
    return differ == 0;
}

[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

[[gnu::always_inline]] inline bool SameText(std::wstring_view a, std::wstring_view b)
{
    return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size() * sizeof(wchar_t));
}

} // namespace qel
