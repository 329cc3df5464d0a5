// The settings sheet: a tree sheet without Apply whose idle time updates the
// active page's controls.
#pragma once

#include "FrontEnd/Manager/framework/controls/TreeSheet.h"

struct CSettingsValuePages;

class COeSettingsSheet : public CTreeSheet {
    DECLARE_DYNAMIC(COeSettingsSheet)
public:
    explicit COeSettingsSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // The pages that hold their values outside the tree (not owned).
    CSettingsValuePages* m_pValuePages = nullptr;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
