// Equality of short texts (symbols, times, keys of a few characters) without
// a call into the library or a loop: up to eight bytes are compared as two
// words that overlap, the first and the last four (or two) bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qel {

// The first and the last word of `n` bytes (n at least one word, so that
// the two overlap below two words) equal at `a` and at `b`.
template <class Word> inline bool SameEnds(const char* a, const char* b, std::size_t n)
{
    Word a0, a1, b0, b1;
    std::memcpy(&a0, a, sizeof a0);
    std::memcpy(&a1, a + n - sizeof a1, sizeof a1);
    std::memcpy(&b0, b, sizeof b0);
    std::memcpy(&b1, b + n - sizeof b1, sizeof b1);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// The first `n` bytes at `a` and at `b` equal.
inline bool SameBytes(const char* a, const char* b, std::size_t n)
{
    if (n > 8)
        return std::memcmp(a, b, n) == 0;
    if (n >= 4)
        return SameEnds<std::uint32_t>(a, b, n);
    if (n >= 2)
        return SameEnds<std::uint16_t>(a, b, n);
    return n == 0 || *a == *b;
}

inline bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

} // namespace qel
