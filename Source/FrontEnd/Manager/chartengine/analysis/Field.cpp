#include "FrontEnd/Manager/chartengine/analysis/Field.h"

CField::CField(int recordCount, const CString& name)
    : m_name(name), m_count(recordCount > 0 ? recordCount : 0), m_values(static_cast<std::size_t>(m_count) + 2, 0.0)
{
}
