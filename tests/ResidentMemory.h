// The resident memory of the test's own process, from /proc/self/statm, for
// the tests that hold memory flat over many cycles.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <fstream>

// False under AddressSanitizer, whose allocator holds freed memory back (its
// quarantine): the resident size then says nothing of what the code keeps.
constexpr bool ResidentMemoryMeasurable()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

inline std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}
