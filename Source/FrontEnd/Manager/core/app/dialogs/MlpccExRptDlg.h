// CMlpccExRptDlg: the exercise report's settings: the output file (the
// default name at every opening, "..." chooses another), the company name
// and the executing firm (at most four characters, typed in capitals).
// "Generate" checks that each is given.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/MlpccExRptDlgIds.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "Platform/Gui/Dialog.h"

#include <functional>

class CMlpccExRptDlg : public CDialog {
public:
    enum { IDD = IDD_MLPCC_EXRPT };

    explicit CMlpccExRptDlg(CWnd* pParent = nullptr);

    CString OutputFile;
    CString Company;
    CString ExecFirm;
    // Runs the save-file dialog on the path; true for OK. None: the file
    // dialog through the application's modal runner.
    std::function<bool(CString& path)> FileChooser;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    CQelEdit m_fileEdit; // the file name, in the program's skinned edit
    // The message of a failed check, the focus on its edit.
    void Refuse(UINT text, int edit);
};
