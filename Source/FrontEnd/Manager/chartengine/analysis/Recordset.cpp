/*
 * Holds columns in the order they were added and finds them by walking the list and comparing
 * names, so a lookup costs more with each column. Pointers handed out stay valid while further
 * columns are added, because the vector moves only the owning pointers; they end with the record
 * set, or with the column once RemoveField has given it away.
 */
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

CRecordset::CRecordset() : m_empty(0, CString()) {}

CField* CRecordset::AddField(std::unique_ptr<CField> field)
{
    if (!field)
        return nullptr;
    m_fields.push_back(std::move(field));
    return m_fields.back().get();
}

CField* CRecordset::FindField(const CString& name) const
{
    for (const auto& field : m_fields) {
        if (field->GetFieldName().Collate(name) == 0)
            return field.get();
    }
    return nullptr;
}

CField* CRecordset::GetField(const CString& name)
{
    CField* field = FindField(name);
    // All misses share the one m_empty.
    return field ? field : &m_empty;
}

const CField* CRecordset::GetField(const CString& name) const
{
    const CField* field = FindField(name);
    return field ? field : &m_empty;
}

double CRecordset::GetValue(const CString& name, int record) const
{
    const CField* field = FindField(name);
    return field ? field->GetValue(record) : kAnalysisNull;
}

std::unique_ptr<CField> CRecordset::RemoveField(const CString& name)
{
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        if ((*it)->GetFieldName().Collate(name) == 0) {
            std::unique_ptr<CField> field = std::move(*it);
            // The column is moved out first, since erasing an entry that still owned it would
            // destroy it.
            m_fields.erase(it);
            return field;
        }
    }
    return nullptr;
}

void CRecordset::CopyField(CField& destination, const CString& name) const
{
    const CField* source = FindField(name);
    if (!source)
        return;
    // The shorter count wins: 80 source records leave 81 to 100 of a longer destination unchanged.
    const int n = source->GetRecordCount() < destination.GetRecordCount() ? source->GetRecordCount()
                                                                          : destination.GetRecordCount();
    for (int record = 1; record <= n; ++record)
        destination.SetValue(record, source->GetValue(record));
}

void CRecordset::RenameForecast(const CString& name)
{
    if (CField* field = FindField(CString(L"Forecast")))
        field->SetFieldName(name);
}

void CRecordset::SetAdxValue(int record, double value)
{
    if (CField* field = FindField(CString(L"ADX")))
        field->SetValue(record, value);
}

