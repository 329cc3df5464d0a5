// The settings sheet of the list and market data windows: a captioned
// property sheet without Apply whose pages the window adds, fills and reads
// back. While the sheet is idle the active page's command-update handlers
// run, so that the pages' enabled states follow their check boxes and
// combos.
#pragma once

#include "FrontEnd/Manager/framework/controls/SkinControls.h"

class CSwSettingsSheet : public CQelPropertySheet {
    DECLARE_DYNAMIC(CSwSettingsSheet)
public:
    explicit CSwSettingsSheet(LPCTSTR caption, CWnd* parent = nullptr);
    ~CSwSettingsSheet() override = default;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
