/*
 * Moves a spread's name, option leg count and equity flag between public members and the dialog's
 * controls. The caller sets the members, Strategy included, before the dialog opens. OnInitDialog
 * then locks the leg controls unless the strategy is custom, and OnOK closes the dialog once name
 * and count pass.
 */
#include "FrontEnd/Manager/market/optionchain/OcCustomSpreadDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/trading/orders/SpreadShapes.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/WinUser.h"

COcCustomSpreadDlg::COcCustomSpreadDlg(CWnd* chainView) : CDialog(IDD_OC_CUSTOM_SPREAD, chainView) {}

void COcCustomSpreadDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OC_CUSTOM_NAME, m_name);
    DDX_Control(pDX, IDC_OC_CUSTOM_LEGS, m_legs);
    DDX_Text(pDX, IDC_OC_CUSTOM_NAME, Name);
    DDV_MaxChars(pDX, Name, MaxNameLength);
    DDX_Text(pDX, IDC_OC_CUSTOM_LEGS, OptionLegs);
    DDX_Check(pDX, IDC_OC_CUSTOM_EQUITY, EquityLeg);
}

BOOL COcCustomSpreadDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches m_name and m_legs and shows the
    // members' values.
    CDialog::OnInitDialog();
    SetWindowText(Name + _T(" SPREAD"));
    if (!IsCustomStrategy(Strategy)) {
        if (CWnd* legs = GetDlgItem(IDC_OC_CUSTOM_LEGS))
            legs->EnableWindow(FALSE);
        if (CWnd* equity = GetDlgItem(IDC_OC_CUSTOM_EQUITY))
            equity->EnableWindow(FALSE);
    }
    return TRUE;
}

void COcCustomSpreadDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (Name.IsEmpty()) {
        const CGlobal* global = CGlobal::Instance();
        ShowAppMessageBox(this, _T("Please enter spread name."), global != nullptr ? global->ProductTitle : CString(),
                          MB_ICONWARNING);
        m_name.SetFocus();
        return;
    }
    // Checked for fixed strategies too, whose leg edit is disabled, so the caller must hand in a
    // count from 1 to 4.
    if (OptionLegs < 1 || OptionLegs > MaxOptionLegs) {
        CString text;
        text.Format(_T("Options legs must be between 1 and %d."), MaxOptionLegs);
        ShowAppMessageBox(this, text, _T("Options Chain"), MB_ICONWARNING);
        m_legs.SetFocus();
        return;
    }
    CDialog::OnOK();
}
