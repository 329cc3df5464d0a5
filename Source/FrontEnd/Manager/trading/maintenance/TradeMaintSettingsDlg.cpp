/*
 * Edits a copy of the contra list settings: the caller fills the public members, runs the dialog
 * and reads them back after IDOK. The two check boxes reach the members only in OnOK, whereas
 * OnBrowse changes ContraFile at once, so the members must be ignored after a cancel.
 */
#include "FrontEnd/Manager/trading/maintenance/TradeMaintSettingsDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/maintenance/MaintenanceIds.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/MessageMap.h"

using namespace maintenance;

BEGIN_MESSAGE_MAP(CTradeMaintSettingsDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &CTradeMaintSettingsDlg::OnKickIdle)
    ON_CONTROL(BN_CLICKED, IdBrowse, &CTradeMaintSettingsDlg::OnBrowse)
    ON_UPDATE_COMMAND_UI(IdBrowse, &CTradeMaintSettingsDlg::OnUpdateFileControls)
    ON_UPDATE_COMMAND_UI(IdOneField, &CTradeMaintSettingsDlg::OnUpdateFileControls)
END_MESSAGE_MAP()

CTradeMaintSettingsDlg::CTradeMaintSettingsDlg(CWnd* parent) : CDialog(TradeSettingsId, parent) {}

BOOL CTradeMaintSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(IdLoadContra, LoadContra ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdOneField, FileOneField ? BST_CHECKED : BST_UNCHECKED);
    ShowFileName();
    return TRUE;
}

void CTradeMaintSettingsDlg::ShowFileName()
{
    // The later slash of either kind ends the folder: "C:\lists/a.txt" shows "a.txt". Without one
    // the result is -1 and the whole text is shown.
    const int slash = std::max(ContraFile.ReverseFind(_T('\\')), ContraFile.ReverseFind(_T('/')));
    SetDlgItemText(IdFileLabel, slash >= 0 ? ContraFile.Mid(slash + 1) : ContraFile);
}

void CTradeMaintSettingsDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, _T(".txt"), _T(".txt"),
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       _T("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"), this);
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer != IDOK)
        return;
    ContraFile = dialog.GetPathName();
    ShowFileName();
}

LRESULT CTradeMaintSettingsDlg::OnKickIdle(WPARAM, LPARAM)
{
    // Runs the update handlers of the message map; FALSE leaves controls without a handler
    // enabled.
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CTradeMaintSettingsDlg::OnUpdateFileControls(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDlgButtonChecked(IdLoadContra) == BST_CHECKED);
}

void CTradeMaintSettingsDlg::OnOK()
{
    const bool load = IsDlgButtonChecked(IdLoadContra) == BST_CHECKED;
    // Returning before CDialog::OnOK keeps the dialog open and both flags unchanged, so a caller
    // never gets IDOK with loading on and no file.
    if (load && ContraFile.IsEmpty()) {
        ShowAppMessageBox(this, _T("Please select a contra file."), _T("Trade Maintenance Settings"),
                          MB_OK | MB_ICONWARNING);
        if (CWnd* browse = GetDlgItem(IdBrowse))
            browse->SetFocus();
        return;
    }
    LoadContra = load;
    FileOneField = IsDlgButtonChecked(IdOneField) == BST_CHECKED;
    CDialog::OnOK();
}
