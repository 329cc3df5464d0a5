#include "FrontEnd/Manager/core/app/settings/OeSettingsSheet.h"

#include "FrontEnd/Manager/core/app/settings/GenOesPage.h"
#include "FrontEnd/Manager/core/app/settings/MiscPages.h"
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
    CPropertyPage* page = GetActivePage();
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return 0;
    page->UpdateDialogControls(page, FALSE);
    if (auto* equities = dynamic_cast<CGenOesPage*>(page))
        equities->UpdatePriceControls();
    else if (auto* options = dynamic_cast<COptionsOePg*>(page))
        options->UpdatePriceControls();
    return 0;
}

