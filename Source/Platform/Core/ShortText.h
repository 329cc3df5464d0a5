// Equality of short texts (symbols, times, keys of a few characters) without
// a call into the library: up to 64 bytes are compared as words that
// overlap, a string's text below eight bytes as one word.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qel {

// The first `n` bytes at `a` and at `b` equal: up to 64 bytes by words
// that overlap (two, four or eight of eight bytes, two of four), below four
// as the first, middle and last byte, longer texts through the library.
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
    // The texts this is for are mostly of four to seven bytes (a time of
    // day, most symbols): their words are tried first.
    if (n < 8) [[likely]] {
        if (n >= 4) [[likely]] {
            std::uint32_t p, q, r, t;
            std::memcpy(&p, x, 4);
            std::memcpy(&q, y, 4);
            std::memcpy(&r, x + n - 4, 4);
            std::memcpy(&t, y + n - 4, 4);
            return ((p ^ q) | (r ^ t)) == 0;
        }
        if (n == 0)
            return true;
        // One to three bytes: the first, the middle and the last cover them all.
        const std::size_t mid = n / 2, end = n - 1;
        return ((x[0] ^ y[0]) | (x[mid] ^ y[mid]) | (x[end] ^ y[end])) == 0;
    }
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

// Texts are mostly compared where they are expected to be the same (a
// quote's symbol or time against the last one): their lengths are.
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) [[unlikely]]
        return false;
    return SameBytes(a.data(), b.data(), a.size());
}

[[gnu::always_inline]] inline bool SameText(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size()) [[unlikely]]
        return false;
    return SameBytes(a.data(), b.data(), a.size() * sizeof(wchar_t));
}

// For each `n` below eight, the mask of a word's first `n` bytes in memory
// (none for 0): a short text's bytes of a word read from its buffer.
constexpr std::array<std::uint64_t, 8> FirstBytesMasks()
{
    std::array<std::uint64_t, 8> masks{};
    for (std::size_t n = 1; n < 8; ++n) {
        if constexpr (std::endian::native == std::endian::little)
            masks[n] = ~std::uint64_t(0) >> (64 - 8 * n);
        else
            masks[n] = ~std::uint64_t(0) << (64 - 8 * n);
    }
    return masks;
}
inline constexpr std::array<std::uint64_t, 8> FirstBytesOfWord = FirstBytesMasks();

// The first eight bytes of a string's buffer. A string's buffer holds at
// least 16 bytes wherever its text lives (its inline buffer, or a heap one
// only for a text too long for that), so the word is there to read; the
// bytes past the text are not the text's.
[[gnu::always_inline]] inline std::uint64_t BufferWord(const std::string& s)
{
    // clang cannot make libstdc++'s string while compiling (it would write
    // an inactive union member): there the tests check the bound as they run.
#if !(defined(__clang__) && defined(__GLIBCXX__))
    static_assert(std::string().capacity() >= 15, "a string's inline buffer holds 16 bytes");
#endif
    std::uint64_t word;
    std::memcpy(&word, s.data(), 8);
    return word;
}

// Two buffers' words (BufferWord) differ (`differ`, the one xor the other)
// in none of their first `n` bytes, `n` below eight.
[[gnu::always_inline]] inline bool NoneDifferIn(std::uint64_t differ, std::size_t n)
{
    return (differ & FirstBytesOfWord[n]) == 0;
}

// The first `n` bytes of two strings' texts, neither shorter, equal: below
// eight bytes one word is read from each and the bytes past `n` are masked
// off, two loads where the word-by-word compare takes four or six.
[[gnu::always_inline]] inline bool SameStringBytes(const std::string& a, const std::string& b, std::size_t n)
{
    if (n < 8) [[likely]]
        return NoneDifferIn(BufferWord(a) ^ BufferWord(b), n);
    return SameBytes(a.data(), b.data(), n);
}

// Two strings' texts equal (as SameText, by SameStringBytes).
[[gnu::always_inline]] inline bool SameString(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) [[unlikely]]
        return false;
    return SameStringBytes(a, b, a.size());
}

// SameString against one string compared with many (the symbol of a run
// over thousands of records): its length and, below eight bytes, its word
// with the bytes past its text cleared, read once. The string must outlive
// the compare and keep its text.
class SameStringAs {
public:
    explicit SameStringAs(const std::string& s) : text(&s), size(s.size())
    {
        if (size < 8) {
            mask = FirstBytesOfWord[size];
            word = BufferWord(s) & mask;
        }
    }
    [[gnu::always_inline]] bool operator()(const std::string& a) const
    {
        if (a.size() != size) [[unlikely]]
            return false;
        if (size < 8) [[likely]]
            return (BufferWord(a) & mask) == word;
        return SameBytes(a.data(), text->data(), size);
    }

private:
    const std::string* text;
    std::size_t size;
    std::uint64_t word = 0, mask = 0;
};

} // namespace qel
