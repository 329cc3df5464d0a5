#include "FrontEnd/Manager/core/app/settings/OeSettingsSheet.h"

#include "Platform/Gui/Afx.h"

IMPLEMENT_DYNAMIC(COeSettingsSheet, CTreeSheet)

BEGIN_MESSAGE_MAP(COeSettingsSheet, CTreeSheet)
    ON_MESSAGE(WM_KICKIDLE, &COeSettingsSheet::OnKickIdle)
END_MESSAGE_MAP()

COeSettingsSheet::COeSettingsSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CTreeSheet(pszCaption, pParentWnd, iSelectPage)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

LRESULT COeSettingsSheet::OnKickIdle(WPARAM, LPARAM)
{
    if (CPropertyPage* page = GetActivePage(); page != nullptr && page->GetSafeHwnd() != nullptr)
        page->UpdateDialogControls(page, FALSE);
    return 0;
}

