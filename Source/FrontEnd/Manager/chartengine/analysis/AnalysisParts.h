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

// A column that has been taken out of its record set, or an empty one of n
// records when the set has no column of that name.
inline std::unique_ptr<CField> TakeField(CRecordset& set, const CString& name, int n)
{
    std::unique_ptr<CField> field = set.RemoveField(name);
    return field ? std::move(field) : NewColumn(n, name);
}

} // namespace analysis
