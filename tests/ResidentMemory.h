// The resident memory of the test's own process, from /proc/self/statm, for
// the tests that hold memory flat over many cycles.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <fstream>

inline std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}
