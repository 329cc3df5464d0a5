#include "FrontEnd/Manager/chart/ChartPickers.h"

#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/WinUser.h"

void CEditChartDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, SymbolEditId, Symbol);
}

BOOL CEditChartDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* edit = GetDlgItem(SymbolEditId)) {
        edit->SetFocus();
        if (PlaceCaret)
            edit->SendMessage(EM_SETSEL, 1, 1);
        else
            edit->SendMessage(EM_SETSEL, 0, -1);
    }
    return FALSE;
}

void CEditChartDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    Symbol.Trim();
    if (!Symbol.IsEmpty()) {
        EndDialog(IDOK);
        return;
    }
    ShowAppMessageBox(this, LoadResString(chartwindow::TextEnterSymbol), LoadResString(chartwindow::TextEditChart),
        MB_ICONWARNING);
    if (CWnd* edit = GetDlgItem(SymbolEditId))
        edit->SetFocus();
}
