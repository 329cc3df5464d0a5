// CTradeMaintSettingsDlg (dialog 510): where the trade maintenance form's
// Contra list comes from, the ini key or a contra file ("[#],[Name]" lines,
// or one name a line).
#pragma once

#include "Platform/Gui/Dialog.h"

class CTradeMaintSettingsDlg : public CDialog {
public:
    explicit CTradeMaintSettingsDlg(CWnd* parent);

    bool LoadContra = false;
    bool FileOneField = false;
    CString ContraFile;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // At idle "..." and "File has only one field" follow "Load Contra list
    // from file".
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnBrowse();
    afx_msg void OnUpdateFileControls(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void ShowFileName();
};
