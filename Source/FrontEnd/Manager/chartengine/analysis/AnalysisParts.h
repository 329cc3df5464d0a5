// What the calculation classes share inside the library: new columns and
// result record sets.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <memory>

namespace analysis {

// A period beyond the records counts as n + 1: it writes what the period
// itself would (nothing) without overflowing the record arithmetic.
inline int Span(int periods, int n) { return periods > n + 1 ? n + 1 : periods; }

inline std::unique_ptr<CField> NewColumn(int n, const CString& name) { return std::make_unique<CField>(n, name); }

// A new record set holding the columns in order.
template <typename... Fields> std::unique_ptr<CRecordset> SetOf(std::unique_ptr<Fields>... fields)
{
    auto set = std::make_unique<CRecordset>();
    (set->AddField(std::move(fields)), ...);
    return set;
}

// Calls f with the values of records first to last of x in order: from
// one block of the column where the range lies inside it.
template <typename F> inline void ForWindow(const CField& x, int first, int last, F&& f)
{
    if (const double* w = x.Window(first, last)) {
        const int count = last - first + 1;
        for (int k = 0; k < count; ++k)
            f(w[k]);
    } else {
        for (int k = first; k <= last; ++k)
            f(x.GetValue(k));
    }
}

// Readers of a column's records for the running loops: Block reads records
// 0 to n + 1 of a column from one block, Checked through GetValue. RunOver
// calls the loop with Block readers when every column holds records 0 to n,
// else with Checked ones.
struct Block {
    const double* values;
    double operator()(int record) const { return values[record]; }
};
struct Checked {
    const CField* field;
    double operator()(int record) const { return field->GetValue(record); }
};
template <typename Loop, typename... Fields> inline void RunOver(int n, Loop&& loop, const Fields&... fields)
{
    if (((fields.Window(0, n) != nullptr) && ...))
        loop(Block{fields.Window(0, n)}...);
    else
        loop(Checked{&fields}...);
}

// The windows of p records ending at each record i from `from` to `to`, in
// order of i: a = start(i), add(a, v) for each value of the window in record
// order, then done(i, a). Where the records lie in one block, two windows
// are folded side by side, each in its own order, so that their sums do
// not wait on one another; the values are those of one window at a time.
template <typename Start, typename Add, typename Done>
inline void FoldWindows(const CField& x, int p, int from, int to, Start&& start, Add&& add, Done&& done)
{
    if (p < 1 || from > to)
        return;
    const int base = from - p + 1;
    const double* w = base >= 0 ? x.Window(base, to) : nullptr;
    if (!w) {
        for (int i = from; i <= to; ++i) {
            auto a = start(i);
            ForWindow(x, i - p + 1, i, [&](double v) { add(a, v); });
            done(i, a);
        }
        return;
    }
    int i = from;
    for (; i < to; i += 2) {
        const double* s = w + (i - from);
        auto a = start(i);
        auto b = start(i + 1);
        for (int k = 0; k < p; ++k) {
            add(a, s[k]);
            add(b, s[k + 1]);
        }
        done(i, a);
        done(i + 1, b);
    }
    if (i == to) {
        const double* s = w + (i - from);
        auto a = start(i);
        for (int k = 0; k < p; ++k)
            add(a, s[k]);
        done(i, a);
    }
}

// For each i from `from` to `to`, done(i, sum) with the sum of the squared
// distances of the window of p records ending at i from mean(i).
template <typename Mean, typename Done>
inline void SquaredDeviationsFrom(const CField& x, Mean&& mean, int p, int from, int to, Done&& done)
{
    struct Sum {
        double mean, sum;
    };
    FoldWindows(x, p, from, to, [&mean](int i) { return Sum{mean(i), 0.0}; },
        [](Sum& a, double v) { a.sum += (v - a.mean) * (v - a.mean); }, [&done](int i, const Sum& a) { done(i, a.sum); });
}

// The same from record i of m.
template <typename Done>
inline void SquaredDeviations(const CField& x, const CField& m, int p, int from, int to, Done&& done)
{
    SquaredDeviationsFrom(x, [&m](int i) { return m.GetValue(i); }, p, from, to, done);
}

// For each i from `from` to `to`, done(i, mean) with the mean of the window
// of p records ending at i.
template <typename Done> inline void WindowMeans(const CField& x, int p, int from, int to, Done&& done)
{
    FoldWindows(x, p, from, to, [](int) { return 0.0; }, [](double& sum, double v) { sum += v; },
        [p, &done](int i, double sum) { done(i, sum / p); });
}

// The sum of the window of p records ending at record n of x, added in
// record order from 0 as WindowMeans adds it: the records before n summed
// into older's value `slot` when it is not valid, read from it when it is.
inline double NewestWindowSum(const CField& x, int p, int n, CKeptOlder* older, int slot)
{
    double sum = 0;
    if (older != nullptr && older->valid) {
        sum = older->At(slot);
    } else {
        ForWindow(x, n - p + 1, n - 1, [&sum](double v) { sum += v; });
        if (older != nullptr)
            older->At(slot) = sum;
    }
    return sum + x.GetValue(n);
}

// The mean of records first to last of x.
inline double WindowMean(const CField& x, int first, int last)
{
    double sum = 0;
    ForWindow(x, first, last, [&sum](double v) { sum += v; });
    return sum / (last - first + 1);
}

inline double WindowMax(const CField& x, int first, int last)
{
    double best = x.GetValue(first);
    ForWindow(x, first + 1, last, [&best](double v) { best = v > best ? v : best; });
    return best;
}

inline double WindowMin(const CField& x, int first, int last)
{
    double best = x.GetValue(first);
    ForWindow(x, first + 1, last, [&best](double v) { best = v < best ? v : best; });
    return best;
}

// WindowMax (highest set) or WindowMin of records first to last, the
// running extreme of the records before last kept in older's value `slot`:
// the newest record is compared last, as there.
template <bool highest>
inline double NewestWindowExtreme(const CField& x, int first, int last, CKeptOlder* older, int slot)
{
    const auto extreme = [&x](int from, int to) { return highest ? WindowMax(x, from, to) : WindowMin(x, from, to); };
    if (older == nullptr || first >= last)
        return extreme(first, last);
    double& best = older->At(slot);
    if (!older->valid)
        best = extreme(first, last - 1);
    const double v = x.GetValue(last);
    return (highest ? v > best : v < best) ? v : best;
}

// The highest of records first to last of high and the lowest of low, in
// one pass.
inline void WindowRange(const CField& high, const CField& low, int first, int last, double& highest, double& lowest)
{
    const double* h = high.Window(first, last);
    const double* l = low.Window(first, last);
    if (!h || !l) {
        highest = WindowMax(high, first, last);
        lowest = WindowMin(low, first, last);
        return;
    }
    double hi = h[0], lo = l[0];
    for (int k = 1; k <= last - first; ++k) {
        hi = h[k] > hi ? h[k] : hi;
        lo = l[k] < lo ? l[k] : lo;
    }
    highest = hi;
    lowest = lo;
}

// For each i from `from` to `to`, done(i, highest, lowest) with WindowRange
// of the window of p records ending at i; two windows side by side where
// both columns hold the records in one block.
template <typename Done>
inline void WindowRanges(const CField& high, const CField& low, int p, int from, int to, Done&& done)
{
    if (p < 1 || from > to)
        return;
    const int base = from - p + 1;
    const double* h = base >= 0 ? high.Window(base, to) : nullptr;
    const double* l = base >= 0 ? low.Window(base, to) : nullptr;
    int i = from;
    if (h && l) {
        for (; i < to; i += 2) {
            const double* a = h + (i - from);
            const double* b = l + (i - from);
            double hi0 = a[0], lo0 = b[0], hi1 = a[1], lo1 = b[1];
            for (int k = 1; k < p; ++k) {
                hi0 = a[k] > hi0 ? a[k] : hi0;
                lo0 = b[k] < lo0 ? b[k] : lo0;
                hi1 = a[k + 1] > hi1 ? a[k + 1] : hi1;
                lo1 = b[k + 1] < lo1 ? b[k + 1] : lo1;
            }
            done(i, hi0, lo0);
            done(i + 1, hi1, lo1);
        }
    }
    for (; i <= to; ++i) {
        double highest = 0, lowest = 0;
        WindowRange(high, low, i - p + 1, i, highest, lowest);
        done(i, highest, lowest);
    }
}

// The exponential average of records from to n of x (seeded with the mean
// of its first p records) into the same records of out, as the average over
// a column of those records alone would give them.
void ExponentialOver(const CField& x, int from, int n, int periods, CField& out);
// The exponential averages of records 1 to n of x over two periods, into a
// and b, in one pass.
void ExponentialPair(const CField& x, int n, int periodsA, CField& a, int periodsB, CField& b);

// A column that has been taken out of its record set, or an empty one of n
// records when the set has no column of that name.
inline std::unique_ptr<CField> TakeField(CRecordset& set, const CString& name, int n)
{
    std::unique_ptr<CField> field = set.RemoveField(name);
    return field ? std::move(field) : NewColumn(n, name);
}

} // namespace analysis
