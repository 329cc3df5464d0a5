// Input record sets for the analysis tests: named columns from lists of
// values, a cursor bound to them, and reading a result column back.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <initializer_list>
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
