// The machine's and the program's processor and memory use, read from
// /proc: the system's busy and total times (/proc/stat: idle and iowait
// against the sum of the first line's times), the process's own times
// (/proc/self/stat) and the memory load (MemAvailable against MemTotal of
// /proc/meminfo). The times are clock ticks.
#pragma once

#include "Platform/Core/String.h"

#include <cstdint>

// The main frame's timer of the periodic usage sample, every 5000 ms.
constexpr unsigned UsageTimerId = 22;

struct CUsageSample {
    std::uint64_t SystemIdle = 0;  // idle and iowait
    std::uint64_t SystemTotal = 0; // every time of the first line
    std::uint64_t Process = 0;     // the process's user and system times
    int MemoryLoad = 0;            // percent in use
};

// The usage over an interval between two samples.
struct CUsage {
    int Cpu = 0;
    int MemoryLoad = 0;
    int Process = 0;
};

// Each reads one file's text; false, the values untouched, for a text of
// another form.
bool ParseProcStat(const CStringA& text, std::uint64_t& idle, std::uint64_t& total);
bool ParseProcSelfStat(const CStringA& text, std::uint64_t& process);
bool ParseMemInfo(const CStringA& text, int& memoryLoad);

// a - b of two times (a negative difference when the clock went back).
inline std::int64_t CompareFileTimes(std::uint64_t a, std::uint64_t b)
{
    return static_cast<std::int64_t>(a - b);
}

// The files of this machine and process read now.
CUsageSample ReadUsageSample();
// The usage from `base` to `sample`: all 0 when no system time passed.
CUsage ComputeUsage(const CUsageSample& base, const CUsageSample& sample);

// The subscriptions of the windows' registration table by kind.
struct CSubscriptionCounts {
    int EquityL1 = 0;
    int EquityL2 = 0;
    int EquityTimeSales = 0;
    int OptionL1 = 0;
    int OptionL2 = 0;
};
