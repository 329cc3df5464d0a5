// Equality of short texts (symbols, times, keys of a few characters) without
// a call into the library or a loop: up to eight bytes are compared as two
// words that overlap, the first and the last four (or two) bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qel {

// The first `n` bytes at `a` and at `b` equal.
inline bool SameBytes(const char* a, const char* b, std::size_t n)
{
    if (n > 8)
        return std::memcmp(a, b, n) == 0;
    if (n >= 4) {
        std::uint32_t a0, a1, b0, b1;
        std::memcpy(&a0, a, 4);
        std::memcpy(&a1, a + n - 4, 4);
        std::memcpy(&b0, b, 4);
        std::memcpy(&b1, b + n - 4, 4);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    if (n >= 2) {
        std::uint16_t a0, a1, b0, b1;
        std::memcpy(&a0, a, 2);
        std::memcpy(&a1, a + n - 2, 2);
        std::memcpy(&b0, b, 2);
        std::memcpy(&b1, b + n - 2, 2);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    return n == 0 || *a == *b;
}

inline bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

} // namespace qel
