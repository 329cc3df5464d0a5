// Input record sets for the analysis tests: named columns from lists of
// values, a cursor bound to them, and reading a result column back.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

struct AnalysisInput {
    CRecordset set;
    CNavigator cursor;

    // The first column added fixes the cursor's record count.
    CField& Add(const wchar_t* name, const std::vector<double>& values)
    {
        auto field = std::make_unique<CField>(static_cast<int>(values.size()), CString(name));
        for (std::size_t i = 0; i < values.size(); ++i)
            field->SetValue(static_cast<int>(i) + 1, values[i]);
        CField* added = set.AddField(std::move(field));
        cursor.SetRecordset(&set);
        return *added;
    }
    CField& Field(const wchar_t* name) { return *set.GetField(CString(name)); }
};

inline std::vector<double> Range(int from, int to)
{
    std::vector<double> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

// Records 1 to n of a result column.
inline std::vector<double> Values(const CRecordset* set, const wchar_t* name)
{
    std::vector<double> out;
    if (!set)
        return out;
    const CField* field = set->FindField(CString(name));
    if (!field)
        return out;
    for (int r = 1; r <= field->GetRecordCount(); ++r)
        out.push_back(field->GetValue(r));
    return out;
}

// Records (from 1) and their expected values; a record not listed is not checked.
inline void ExpectRecords(const std::vector<double>& got, const std::map<int, double>& expected, const char* what)
{
    for (const auto& [record, value] : expected) {
        ASSERT_LE(record, static_cast<int>(got.size())) << what;
        EXPECT_NEAR(got[static_cast<std::size_t>(record - 1)], value, 1e-9) << what << " record " << record;
    }
}

inline void ExpectZeroThrough(const std::vector<double>& got, int last, const char* what)
{
    for (int r = 1; r <= last && r <= static_cast<int>(got.size()); ++r)
        EXPECT_EQ(got[static_cast<std::size_t>(r - 1)], 0) << what << " record " << r;
}
