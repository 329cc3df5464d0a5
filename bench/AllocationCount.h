// Counts the allocations of a benchmark program: operator new is replaced
// (over malloc) in the one program that includes this, and CAllocationCount
// reports allocations per iteration of a timed loop as the counter "allocs".
#pragma once

#include <benchmark/benchmark.h>

// operator new and delete are replaced as a pair over malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <cstdlib>
#include <new>

namespace {
std::size_t g_allocations = 0;
}

void* operator new(std::size_t n)
{
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
    return operator new(n);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// Allocations per iteration of the timed loop, as a counter of the benchmark.
class CAllocationCount {
public:
    explicit CAllocationCount(benchmark::State& state) : m_state(state), m_start(g_allocations) {}
    ~CAllocationCount()
    {
        const double n = static_cast<double>(m_state.iterations());
        m_state.counters["allocs"] = n > 0 ? static_cast<double>(g_allocations - m_start) / n : 0;
    }

private:
    benchmark::State& m_state;
    std::size_t m_start;
};

} // namespace
