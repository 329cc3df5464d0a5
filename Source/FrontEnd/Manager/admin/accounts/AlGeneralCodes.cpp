/*
 * Passes the General page's capacity, class and origin conversions on to the controls' code
 * tables; class and origin go both ways, capacity from code to text.
 */
#include "FrontEnd/Manager/admin/accounts/AlGeneralCodes.h"

#include "FrontEnd/Manager/framework/controls/GuiCodes.h"

namespace qel::acctsheet {
CString CapacityText(TCHAR code) { return QelGuiAcctTypeCodeToString(code); }
CString AcctClassText(TCHAR code) { return QelGuiAcctClassCodeToString(code); }
CString OriginText(TCHAR code) { return QelGuiOriginCodeToString(code); }
TCHAR AcctClassCode(const CString& text) { return QelGuiAcctClassStringToCode(text); }
TCHAR OriginCode(const CString& text) { return QelGuiOriginStringToCode(text); }
} // namespace qel::acctsheet
