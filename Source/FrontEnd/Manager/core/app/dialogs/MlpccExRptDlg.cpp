#include "FrontEnd/Manager/core/app/dialogs/MlpccExRptDlg.h"

#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(MlpccExRptDialogs);

CMlpccExRptDlg::CMlpccExRptDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CMlpccExRptDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MLPCC_FILE, OutputFile);
    DDX_Text(pDX, IDC_MLPCC_COMPANY, Company);
    DDV_MaxChars(pDX, Company, 30);
    DDX_Text(pDX, IDC_MLPCC_FIRM, ExecFirm);
    DDV_MaxChars(pDX, ExecFirm, 4);
}
