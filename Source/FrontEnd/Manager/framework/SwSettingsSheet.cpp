/*
 * Leaves the Apply button out and refreshes the active page's controls on idle messages.
 */
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"

#include "Platform/Gui/Afx.h"

IMPLEMENT_DYNAMIC(CSwSettingsSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CSwSettingsSheet, CQelPropertySheet)
    ON_MESSAGE(WM_KICKIDLE, &CSwSettingsSheet::OnKickIdle)
END_MESSAGE_MAP()

CSwSettingsSheet::CSwSettingsSheet(LPCTSTR caption, CWnd* parent) : CQelPropertySheet(caption, parent)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

LRESULT CSwSettingsSheet::OnKickIdle(WPARAM, LPARAM)
{
    CPropertyPage* page = GetActivePage();
    if (page != nullptr && page->GetSafeHwnd() != nullptr)
        page->UpdateDialogControls(this, FALSE);
    // Zero tells the modal loop to send no more idle messages until another message arrives.
    return 0;
}
