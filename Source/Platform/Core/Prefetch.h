// Asking for memory ahead of its use. A record that lies apart from what
// was read last costs a wait for each of its cache lines as the code comes
// to it; asked for at once, the lines arrive together. A hint only: nothing
// is read, and an address that is no longer valid does no harm.
#pragma once

#include <cstddef>

namespace qel {

inline constexpr std::size_t CacheLineBytes = 64;

// Every cache line of the `bytes` from `at`. Always inlined: the compiler
// takes a function of hints alone for one without effect, and would drop
// its calls.
[[gnu::always_inline]] inline void AskForBytes(const void* at, std::size_t bytes)
{
    if (at == nullptr || bytes == 0)
        return;
    const char* first = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < bytes; offset += CacheLineBytes)
        __builtin_prefetch(first + offset);
    // The last line, when `at` is not at the start of one.
    __builtin_prefetch(first + bytes - 1);
}

// Every cache line of one object.
template <typename T> [[gnu::always_inline]] inline void AskFor(const T* object) { AskForBytes(object, sizeof(T)); }

} // namespace qel
