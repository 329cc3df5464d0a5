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

    // Records outside 0 to n + 1 are not written.
    void SetValue(int record, double value)
    {
        assert(Inside(record));
        if (Inside(record))
            m_values[static_cast<unsigned>(record)] = value;
    }
    // A value beyond plus or minus 1e100, an infinity or NaN reads as the
    // null value, as does a record outside 0 to n + 1.
    double GetValue(int record) const
    {
        if (!Inside(record))
            return kAnalysisNull;
        const double v = m_values[static_cast<unsigned>(record)];
        return v <= 1e100 && v >= -1e100 ? v : kAnalysisNull;
    }

private:
    bool Inside(int record) const { return static_cast<unsigned>(record) <= static_cast<unsigned>(m_count) + 1; }

    CString m_name;
    int m_count = 0;
    std::vector<double> m_values;
};
