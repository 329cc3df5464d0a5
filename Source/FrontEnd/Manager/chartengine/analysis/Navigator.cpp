/*
 * Binding takes the count from column 1 once, so records appended later need another SetRecordset
 * call.
 */
#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"

#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

void CNavigator::SetRecordset(CRecordset* recordset)
{
    m_recordset = recordset;
    const CField* first = recordset ? recordset->GetFieldAt(1) : nullptr;
    m_count = first ? first->GetRecordCount() : 0;
    m_position = 1;
}
