// The seeded mutations of the fuzz tests: bit flips, special characters,
// cuts, inserted fragments, repeated spans and truncations, the same for a
// fixed seed every run. Over bytes (frames) or wide text (data files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qeltest {

template <class S> class CMutator {
public:
    using Char = typename S::value_type;

    CMutator(std::uint32_t seed, std::vector<Char> specials, std::vector<S> fragments)
        : m_rng(seed), m_specials(std::move(specials)), m_fragments(std::move(fragments))
    {
    }

    // One to four mutations of `in`.
    S Mutate(const S& in)
    {
        S f = in;
        const int rounds = 1 + Below(4);
        for (int i = 0; i < rounds; ++i)
            Once(f);
        return f;
    }

    int Below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint32_t>(n)); }

private:
    std::size_t At(const S& f) { return f.empty() ? 0 : static_cast<std::size_t>(m_rng() % f.size()); }
    Char Special() { return m_specials[static_cast<std::size_t>(Below(static_cast<int>(m_specials.size())))]; }

    void Once(S& f)
    {
        switch (Below(8)) {
        case 0:
            if (!f.empty())
                f[At(f)] ^= static_cast<Char>(1 << Below(8));
            break;
        case 1:
            if (!f.empty())
                f[At(f)] = Special();
            break;
        case 2:
            if (!f.empty()) {
                const std::size_t at = At(f);
                f.erase(at, static_cast<std::size_t>(1 + Below(8)));
            }
            break;
        case 3: f.insert(At(f), m_fragments[static_cast<std::size_t>(Below(static_cast<int>(m_fragments.size())))]); break;
        case 4:
            if (!f.empty()) {
                const std::size_t at = At(f);
                const S span = f.substr(at, static_cast<std::size_t>(1 + Below(40)));
                f.insert(At(f), span);
            }
            break;
        case 5: f.resize(At(f)); break;
        case 6:
            // Damage the tail, where a compressed block or the last records sit.
            if (f.size() > 20)
                f[f.size() - 1 - static_cast<std::size_t>(Below(static_cast<int>(f.size() / 2)))] ^= 0x55;
            break;
        default: f.insert(At(f), S(static_cast<std::size_t>(1 + Below(3)), Special()));
        }
    }

    std::mt19937 m_rng;
    std::vector<Char> m_specials;
    std::vector<S> m_fragments;
};

} // namespace qeltest
