/*
 * Property sheet without an Apply button; the flag must precede the sheet's creation.
 */
#include "FrontEnd/Manager/market/SwSettingsSheet.h"

IMPLEMENT_DYNAMIC(CSwSettingsSheet, CPropertySheet)

CSwSettingsSheet::CSwSettingsSheet(LPCTSTR caption, CWnd* parent) : CPropertySheet(caption, parent)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}
