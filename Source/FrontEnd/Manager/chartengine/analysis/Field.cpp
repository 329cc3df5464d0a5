#include "FrontEnd/Manager/chartengine/analysis/Field.h"

#include <algorithm>

CField::CField(int recordCount, const CString& name)
    : m_name(name), m_count(recordCount > 0 ? recordCount : 0), m_values(static_cast<std::size_t>(m_count) + 2, 0.0)
{
}

void CField::CopyRecords(int to, const CField& source, int from, int count)
{
    if (to < 0 || from < 0)
        return;
    count = std::min({count, m_count + 2 - to, source.m_count + 2 - from});
    if (count <= 0)
        return;
    std::copy_n(source.m_values.begin() + from, count, m_values.begin() + to);
}
