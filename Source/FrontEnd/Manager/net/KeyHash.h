// The hash of the registration tables' keys, transparent: a key is looked
// up by its characters (a C string, the front of a message's Object, a
// widened key on the stack) without a string of its own.
//
// Both tables hash a key's code units alike (FNV-1a), so that an ASCII key
// has one hash whether it is kept narrow (the satellites' table) or wide
// (the windows' table): a pushed message's key is hashed once, as a
// CHashedKey, for the look-ups of both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qel::net {

template <class Char> std::size_t HashCodeUnits(const Char* chars, std::size_t length)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < length; ++i) {
        hash ^= static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<Char>>(chars[i]));
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

// A narrow key with its hash, and whether all of it is ASCII (only such a
// key may be looked up in a wide table as it is: it widens to itself).
struct CHashedKey {
    // The key up to its first zero character, as the tables take C strings.
    static CHashedKey Of(const char* text, std::size_t length)
    {
        CHashedKey key;
        std::uint64_t hash = 14695981039346656037ull;
        unsigned high = 0;
        std::size_t i = 0;
        for (; i < length && text[i] != 0; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            high |= c;
            hash ^= c;
            hash *= 1099511628211ull;
        }
        key.Text = std::string_view(text, i);
        key.Hash = static_cast<std::size_t>(hash);
        key.Ascii = high < 0x80;
        return key;
    }

    std::string_view Text;
    std::size_t Hash = 0;
    bool Ascii = true;
};

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return HashCodeUnits(key.data(), key.size()); }
    std::size_t operator()(std::wstring_view key) const { return HashCodeUnits(key.data(), key.size()); }
    std::size_t operator()(const CHashedKey& key) const { return key.Hash; }
};

// Key equality for the same look-ups; a CHashedKey meets a wide key as the
// ASCII characters it holds.
struct KeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(std::wstring_view a, std::wstring_view b) const { return a == b; }
    bool operator()(const CHashedKey& a, std::string_view b) const { return a.Text == b; }
    bool operator()(std::string_view a, const CHashedKey& b) const { return a == b.Text; }
    bool operator()(const CHashedKey& a, std::wstring_view b) const { return Same(b, a.Text); }
    bool operator()(std::wstring_view a, const CHashedKey& b) const { return Same(a, b.Text); }

private:
    static bool Same(std::wstring_view wide, std::string_view narrow)
    {
        if (wide.size() != narrow.size())
            return false;
        for (std::size_t i = 0; i < wide.size(); ++i)
            if (static_cast<unsigned>(wide[i]) != static_cast<unsigned char>(narrow[i]))
                return false;
        return true;
    }
};

} // namespace qel::net
