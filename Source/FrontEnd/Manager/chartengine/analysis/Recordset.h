// A set of columns, found by name (the first of a name wins). The record set
// owns its columns; RemoveField hands one back to the caller.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Field.h"

#include <memory>
#include <vector>

class CRecordset {
public:
    CRecordset();
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;
    virtual ~CRecordset() = default;

    // Appends the column and returns it; names are not tested for uniqueness.
    CField* AddField(std::unique_ptr<CField> field);
    // The first column of that name; for a missing name the record set's own
    // empty column (no records, empty name), never null.
    CField* GetField(const CString& name);
    const CField* GetField(const CString& name) const;
    // The first column of that name, or null.
    CField* FindField(const CString& name) const;
    // CField::GetValue of the first column of that name; null for a missing name.
    double GetValue(const CString& name, int record) const;
    // Takes the first column of that name out; null for a missing name.
    std::unique_ptr<CField> RemoveField(const CString& name);
    // Records 1 to the destination's count from the named column.
    void CopyField(CField& destination, const CString& name) const;
    void RenameForecast(const CString& name);
    // Sets a record of the "ADX" column; nothing without one.
    void SetAdxValue(int record, double value);

    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    // The column at a position from 1, or null.
    CField* GetFieldAt(int position) const
    {
        if (position < 1 || position > GetFieldCount())
            return nullptr;
        return m_fields[static_cast<std::size_t>(position - 1)].get();
    }

private:
    std::vector<std::unique_ptr<CField>> m_fields;
    CField m_empty;
};
