// "Import File": the file of orders to stage, whether its lines carry the
// price, destination and strategy, a template to apply to every line, and
// the defaults of the rows (the defaults panel, in slices mode). The dialog
// collects and checks the choices; the stage reads the file.
#pragma once

#include "FrontEnd/Manager/algo/staged/AoeDefaultsPanel.h"
#include "Platform/Gui/Dialog.h"

class CAoeImportDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 323;
    explicit CAoeImportDlg(CWnd* parent);

    CString ImpFile;
    BOOL ExtraFields = FALSE;
    BOOL ApplyTemplate = FALSE;
    CString TemplatePath;
    aoe::DefaultValues Defaults;
    bool SlicesMode = true;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnBrowseFile();
    afx_msg void OnBrowseTemplate();
    afx_msg void OnDestChange();
    afx_msg void OnApplyTemplate();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void EnableControls();
    bool Browse(CString& path);
    CAoeDefaultsPanel m_Panel;
};
