// A column of the technical-analysis library: n records numbered 1 to n,
// with the spare places 0 and n + 1, all 0 until written.
#pragma once

#include "Platform/Core/String.h"

#include <cassert>
#include <vector>

// The null value: a record without a value.
inline constexpr double kAnalysisNull = -987654321.0;

class CField {
public:
    CField(int recordCount, const CString& name);
    CField(const CField&) = delete;
    CField& operator=(const CField&) = delete;
    virtual ~CField() = default;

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
            m_values[static_cast<unsigned>(record)] = value <= 1e100 && value >= -1e100 ? value : kAnalysisNull;
    }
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
    bool Inside(int record) const { return static_cast<unsigned>(record) <= static_cast<unsigned>(m_count) + 1; }

    CString m_name;
    int m_count = 0;
    std::vector<double> m_values;
};
