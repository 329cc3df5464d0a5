// A column of the technical-analysis library: n records numbered 1 to n,
// with the spare places 0 and n + 1, all 0 until written.
#pragma once

#include "Platform/Core/String.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

// The null value: a record without a value.
inline constexpr double kAnalysisNull = -987654321.0;

namespace analysis {

// The storage of the columns. Blocks of long columns are kept when freed
// (a few per thread) and given again to a column of the same length, so
// that an operation's working columns and a calculation after another on
// the same chart reuse memory already mapped instead of new pages.
struct ColumnStorage {
    using value_type = double;
    // Columns hold doubles only.
    template <typename U> struct rebind {
        using other = ColumnStorage;
    };
    double* allocate(std::size_t n);
    void deallocate(double* p, std::size_t n);
    bool operator==(const ColumnStorage&) const { return true; }
    // A value made without one is left unset (a column that writes every
    // record itself); with one, as given.
    void construct(double* p) { (void)p; }
    template <typename... Args> void construct(double* p, Args&&... args) { ::new (p) double(std::forward<Args>(args)...); }
};

} // namespace analysis

class CField {
public:
    CField(int recordCount, const CString& name);
    // Records 1 to n from value(0) to value(n - 1), as SetValue keeps them;
    // the spare places 0 and n + 1 hold 0.
    template <typename F> CField(int recordCount, const CString& name, F&& value)
        : m_name(name), m_count(recordCount > 0 ? recordCount : 0), m_values(static_cast<std::size_t>(m_count) + 2)
    {
        double* out = m_values.data();
        out[0] = 0;
        for (int r = 1; r <= m_count; ++r)
            out[r] = Kept(value(r - 1));
        out[m_count + 1] = 0;
    }
    // Records 1 to n from values[0], values[stride], ... (the values of
    // records kept in place, a series' among them), a null value taken as
    // `fill`, as SetValue keeps them; the spare places hold 0.
    CField(int recordCount, const CString& name, const double* values, std::size_t stride, double fill);
    CField(const CField&) = delete;
    CField& operator=(const CField&) = delete;
    virtual ~CField() = default;

    // Records 1 to n written again from value(0) to value(n - 1), as the
    // constructor writes them: a column kept and filled anew.
    template <typename F> void Rewrite(F&& value)
    {
        double* out = m_values.data();
        for (int r = 1; r <= m_count; ++r)
            out[r] = Kept(value(r - 1));
    }
    // The same from values kept in place, as that constructor reads them.
    void Rewrite(const double* values, std::size_t stride, double fill);
    // A value as SetValue keeps it.
    static double Stored(double value) { return Kept(value); }

    int GetRecordCount() const { return m_count; }
    CString GetFieldName() const { return m_name; }
    void SetFieldName(const CString& name) { m_name = name; }

    // Records outside 0 to n + 1 are not written. A value beyond plus or
    // minus 1e100, an infinity or NaN is kept as the null value, which is
    // what reading it would give.
    void SetValue(int record, double value)
    {
        assert(Inside(record));
        if (Inside(record))
            m_values[static_cast<unsigned>(record)] = Kept(value);
    }
    // Where record `record` is kept, for a value written as SetValue writes
    // it (Stored); null for a record outside 0 to n + 1. It stands while
    // the column does.
    double* Slot(int record) { return Inside(record) ? m_values.data() + record : nullptr; }
    // The null value for a record outside 0 to n + 1.
    double GetValue(int record) const
    {
        return Inside(record) ? m_values[static_cast<unsigned>(record)] : kAnalysisNull;
    }
    // Records from..from + count - 1 of source into records to.. of this
    // column, as far as both columns hold them.
    void CopyRecords(int to, const CField& source, int from, int count);
    // Records first to last as GetValue reads them, in one block; null when
    // a record of the range lies outside the column.
    const double* Window(int first, int last) const
    {
        return first >= 0 && last <= m_count + 1 && first <= last ? m_values.data() + first : nullptr;
    }

private:
    static double Kept(double value)
    {
        // One test for both bounds, without a branch (NaN fails it).
        return std::fabs(value) <= 1e100 ? value : kAnalysisNull;
    }
    bool Inside(int record) const { return static_cast<unsigned>(record) <= static_cast<unsigned>(m_count) + 1; }

    CString m_name;
    int m_count = 0;
    std::vector<double, analysis::ColumnStorage> m_values;
};

// What the newest record's calculation keeps over the records of its window
// before the newest, for the next calculation of the same window: valid only
// while those records stand (whoever fills the window clears it when one of
// them may have changed). The calculation makes the values when it is not
// valid and reads them when it is.
struct CKeptOlder {
    bool valid = false;
    std::vector<double> values;
    // Value `slot`, room made for it (kept from one making to the next).
    double& At(size_t slot)
    {
        if (values.size() <= slot)
            values.resize(slot + 1);
        return values[slot];
    }
};
