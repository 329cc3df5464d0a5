#include "FrontEnd/Manager/chartengine/analysis/Field.h"

#include <algorithm>
#include <array>
#include <new>

namespace analysis {

namespace {

// Blocks below this many values come and go through the allocator as they
// are. Under the address sanitizer nothing is kept, so that a use after
// free stays visible.
constexpr std::size_t kKeptFrom = 16384;
#if defined(__SANITIZE_ADDRESS__)
#define QEL_COLUMNS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_COLUMNS_UNDER_ASAN 1
#endif
#endif
#if defined(QEL_COLUMNS_UNDER_ASAN)
constexpr std::size_t kKeptBlocks = 0;
#else
constexpr std::size_t kKeptBlocks = 12;
#endif

// Set when the thread's kept blocks are gone: columns destroyed after them
// (static ones at exit) free their blocks directly.
thread_local bool t_keptGone = false;

struct KeptBlocks {
    struct Block {
        double* p = nullptr;
        std::size_t n = 0;
    };
    std::array<Block, kKeptBlocks + 1> blocks{};
    std::size_t count = 0;
    ~KeptBlocks()
    {
        for (std::size_t i = 0; i < count; ++i)
            ::operator delete(blocks[i].p);
        count = 0;
        t_keptGone = true;
    }
};

KeptBlocks* Kept()
{
    if (kKeptBlocks == 0 || t_keptGone)
        return nullptr;
    thread_local KeptBlocks kept;
    return &kept;
}

} // namespace

double* ColumnStorage::allocate(std::size_t n)
{
    if (KeptBlocks* kept = n >= kKeptFrom ? Kept() : nullptr) {
        for (std::size_t i = kept->count; i-- > 0;) {
            if (kept->blocks[i].n == n) {
                double* p = kept->blocks[i].p;
                kept->blocks[i] = kept->blocks[--kept->count];
                return p;
            }
        }
    }
    if (n > static_cast<std::size_t>(-1) / sizeof(double))
        throw std::bad_array_new_length();
    return static_cast<double*>(::operator new(n * sizeof(double)));
}

void ColumnStorage::deallocate(double* p, std::size_t n)
{
    KeptBlocks* kept = n >= kKeptFrom ? Kept() : nullptr;
    if (kept == nullptr) {
        ::operator delete(p);
        return;
    }
    if (kept->count == kKeptBlocks) {
        // The oldest block goes.
        ::operator delete(kept->blocks[0].p);
        for (std::size_t i = 1; i < kept->count; ++i)
            kept->blocks[i - 1] = kept->blocks[i];
        --kept->count;
    }
    kept->blocks[kept->count++] = {p, n};
}

} // namespace analysis

CField::CField(int recordCount, const CString& name)
    : m_name(name), m_count(recordCount > 0 ? recordCount : 0), m_values(static_cast<std::size_t>(m_count) + 2, 0.0)
{
}

CField::CField(int recordCount, const CString& name, const double* values, std::size_t stride, double fill)
    : m_name(name), m_count(recordCount > 0 ? recordCount : 0), m_values(static_cast<std::size_t>(m_count) + 2)
{
    m_values[0] = 0;
    m_values[static_cast<std::size_t>(m_count) + 1] = 0;
    Rewrite(values, stride, fill);
}

void CField::Rewrite(const double* values, std::size_t stride, double fill)
{
    double* out = m_values.data() + 1;
    const int n = m_count;
    int r = 0;
#if defined(__GNUC__)
    // Two records at a time in one register (the compiler does not
    // vectorize the loop itself at this optimization level): the same
    // selections as Kept, lane by lane.
    using Pair = double __attribute__((vector_size(16)));
    using Mask = long long __attribute__((vector_size(16)));
    const Pair null = {kAnalysisNull, kAnalysisNull}, filled = {fill, fill}, bound = {1e100, 1e100};
    const Mask magnitude = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
    // a where the lane's mask is set, else b.
    const auto select = [](Mask mask, Pair a, Pair b) {
        return reinterpret_cast<Pair>((mask & reinterpret_cast<Mask>(a)) | (~mask & reinterpret_cast<Mask>(b)));
    };
    for (; r + 2 <= n; r += 2) {
        const double* at = values + static_cast<std::size_t>(r) * stride;
        Pair v = {at[0], at[stride]};
        v = select(v == null, filled, v);
        const Pair size = reinterpret_cast<Pair>(reinterpret_cast<Mask>(v) & magnitude);
        v = select(size <= bound, v, null);
        __builtin_memcpy(out + r, &v, sizeof v);
    }
#endif
    for (; r < n; ++r) {
        const double v = values[static_cast<std::size_t>(r) * stride];
        out[r] = Kept(v == kAnalysisNull ? fill : v);
    }
}

void CField::CopyRecords(int to, const CField& source, int from, int count)
{
    if (to < 0 || from < 0)
        return;
    count = std::min({count, m_count + 2 - to, source.m_count + 2 - from});
    if (count <= 0)
        return;
    std::copy_n(source.m_values.begin() + from, count, m_values.begin() + to);
}
