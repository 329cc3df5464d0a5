// A cursor over a record set: a position from 1 and the record count of the
// set's first column when it was bound.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

class CNavigator {
public:
    CNavigator() = default;
    virtual ~CNavigator() = default;

    // Binds the record set (not owned); a set without columns counts 0 records.
    // In line: a live edit binds each indicator's window again.
    [[gnu::always_inline]] void SetRecordset(CRecordset* recordset)
    {
        m_recordset = recordset;
        const CField* first = recordset ? recordset->GetFieldAt(1) : nullptr;
        m_count = first ? first->GetRecordCount() : 0;
        m_position = 1;
    }
    CRecordset* GetRecordset() const { return m_recordset; }
    int GetRecordCount() const { return m_count; }
    int GetPosition() const { return m_position; }
    // n of 0 or below is ignored.
    void SetPosition(int n)
    {
        if (n > 0)
            m_position = n;
    }
    void MoveFirst() { m_position = 1; }
    int MoveNext() { return m_position++; }
    // Not below 1.
    int MovePrevious()
    {
        const int was = m_position;
        if (m_position > 1)
            --m_position;
        return was;
    }

private:
    CRecordset* m_recordset = nullptr;
    int m_position = 0;
    int m_count = 0;
};
