// A seeded mutator of a data file's text, for the file readers' fuzz tests:
// the same seed gives the same cases every run. Besides flipped, dropped,
// repeated and cut characters it plants the characters a file's fields are
// made of (the caller's fragments: separators, markers, tags) and the ones
// no field may hold (NUL, line ends, a lone CR), beyond ASCII too.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace filetest {

class CTextMutator {
public:
    CTextMutator(std::uint32_t seed, std::vector<std::wstring> fragments)
        : m_rng(seed), m_fragments(std::move(fragments))
    {
    }

    std::wstring Mutate(const std::wstring& in)
    {
        std::wstring text = in;
        const int rounds = 1 + Below(4);
        for (int i = 0; i < rounds; ++i)
            Once(text);
        return text;
    }

    int Below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint32_t>(n)); }

private:
    std::size_t At(const std::wstring& t) { return t.empty() ? 0 : static_cast<std::size_t>(m_rng() % t.size()); }

    void Once(std::wstring& t)
    {
        static const wchar_t specials[] = {L'\0', L'\n', L'\r', L' ', L',', L'~', L'=', L'*', L'[', L']',
                                           L'0',  L'9',  L'-',  L'.', L'(', L'\t', L'\u017E', L'\uFFFF', L'\xD800'};
        switch (Below(8)) {
        case 0:
            if (!t.empty())
                t[At(t)] ^= static_cast<wchar_t>(1 << Below(8));
            break;
        case 1:
            if (!t.empty())
                t[At(t)] = specials[Below(sizeof specials / sizeof *specials)];
            break;
        case 2:
            if (!t.empty())
                t.erase(At(t), static_cast<std::size_t>(1 + Below(8)));
            break;
        case 3:
            if (!m_fragments.empty())
                t.insert(At(t), m_fragments[static_cast<std::size_t>(Below(static_cast<int>(m_fragments.size())))]);
            break;
        case 4:
            if (!t.empty()) {
                const std::wstring span = t.substr(At(t), static_cast<std::size_t>(1 + Below(60)));
                t.insert(At(t), span);
            }
            break;
        case 5: t.resize(At(t)); break;
        case 6: t.insert(At(t), std::wstring(static_cast<std::size_t>(1 + Below(1200)), L'x')); break;
        default:
            t.insert(At(t), std::wstring(static_cast<std::size_t>(1 + Below(3)),
                                         specials[Below(sizeof specials / sizeof *specials)]));
        }
    }

    std::mt19937 m_rng;
    std::vector<std::wstring> m_fragments;
};

} // namespace filetest
