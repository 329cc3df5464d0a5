// CMlpccExRptDlg: the exercise report's settings: the output file, the
// company name and the executing firm (at most 4 characters).
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/MlpccExRptDlgIds.h"
#include "Platform/Gui/Dialog.h"

class CMlpccExRptDlg : public CDialog {
public:
    enum { IDD = IDD_MLPCC_EXRPT };

    explicit CMlpccExRptDlg(CWnd* pParent = nullptr);

    CString OutputFile;
    CString Company;
    CString ExecFirm;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
