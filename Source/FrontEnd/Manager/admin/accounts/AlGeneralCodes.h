// The General page's code texts (capacity, class, origin) through the
// controls' code tables. A file of its own: the controls' code header and
// the messages cannot be seen by one file together.
#pragma once

#include "Platform/Core/String.h"

namespace qel::acctsheet {
CString CapacityText(TCHAR code);
CString AcctClassText(TCHAR code);
CString OriginText(TCHAR code);
TCHAR AcctClassCode(const CString& text);
TCHAR OriginCode(const CString& text);
} // namespace qel::acctsheet
