// How many keys of a registration table end in each character. Most pushed
// messages name streams nobody holds ("MSFT@&", "MSFT@t"): a key whose last
// character no key of the table ends in is known absent without hashing it.
// The table counts each key once, when it enters the map and when it leaves.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class CKeyKinds {
public:
    // A key's kind: its last character's low byte (0 for an empty key). Wide
    // and narrow keys of ASCII characters have the same kind.
    template <class Char> static unsigned KindOf(std::basic_string_view<Char> key)
    {
        return key.empty() ? 0u : static_cast<unsigned>(key.back()) & 0xFFu;
    }

    void Added(unsigned kind) { ++m_counts[kind & 0xFFu]; }
    void Removed(unsigned kind) { --m_counts[kind & 0xFFu]; }
    // Whether any key of that kind is in the table.
    bool Any(unsigned kind) const { return m_counts[kind & 0xFFu] != 0; }
    // How many keys of that kind (for tests and views of the table).
    std::uint32_t Count(unsigned kind) const { return m_counts[kind & 0xFFu]; }

private:
    std::array<std::uint32_t, 256> m_counts{};
};
