// The seeded mutations of the fuzz tests: bit flips, special characters,
// cuts, inserted fragments, repeated spans and truncations, the same for a
// fixed seed every run. Over bytes (frames) or wide text (data files); for a
// data file's text, TextFileMutator plants the characters no field may hold
// and runs long enough to pass a reader's line limit.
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

    // With `longRun`, the tail damage gives way to a run of up to that many
    // characters inserted at once.
    CMutator(std::uint32_t seed, std::vector<Char> specials, std::vector<S> fragments, std::size_t longRun = 0)
        : m_rng(seed), m_specials(std::move(specials)), m_fragments(std::move(fragments)), m_longRun(longRun)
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
        case 3:
            if (!m_fragments.empty())
                f.insert(At(f), m_fragments[static_cast<std::size_t>(Below(static_cast<int>(m_fragments.size())))]);
            break;
        case 4:
            if (!f.empty()) {
                const std::size_t at = At(f);
                const S span = f.substr(at, static_cast<std::size_t>(1 + Below(40)));
                f.insert(At(f), span);
            }
            break;
        case 5: f.resize(At(f)); break;
        case 6:
            if (m_longRun > 0) {
                f.insert(At(f), S(static_cast<std::size_t>(1 + Below(static_cast<int>(m_longRun))), Char('x')));
                break;
            }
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
    std::size_t m_longRun = 0;
};

// A mutator of a data file's text: the caller's fragments (separators,
// markers, tags) and the characters a file's fields are made of or may not
// hold (NUL, line ends, a lone CR), beyond ASCII too, and runs of up to 1,200
// characters.
inline CMutator<std::wstring> TextFileMutator(std::uint32_t seed, std::vector<std::wstring> fragments)
{
    return CMutator<std::wstring>(seed,
                                  {L'\0', L'\n', L'\r', L' ', L',', L'~', L'=', L'*', L'[', L']', L'0', L'9', L'-', L'.',
                                   L'(', L'\t', L'\u017E', L'\uFFFF', L'\xD800'},
                                  std::move(fragments), 1200);
}

} // namespace qeltest
