#include "FrontEnd/Manager/trading/positions/CommRatesDlg.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>

QEL_USE_RESOURCES(CommRatesDlg);

namespace {

CString Loaded(UINT id, LPCTSTR english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

CString PerShare(double value) { return DoubleToString(value, false) + _T(" /shr"); }

} // namespace

BEGIN_MESSAGE_MAP(CCommRatesDlg, CDialog)
    ON_CONTROL(BN_CLICKED, CCommRatesDlg::SecFeeCheck, &CCommRatesDlg::OnSecFeeClicked)
END_MESSAGE_MAP()

CCommRatesDlg::CCommRatesDlg() : CDialog(IDD, nullptr) {}

bool CCommRatesDlg::FindRefusal(const CValues& values, CString& text, UINT& control)
{
    struct Check {
        bool fails;
        UINT id;
        LPCTSTR english;
        UINT control;
    };
    const Check checks[] = {
        {values.EquityComm < 0, 6382, _T("Invalid equities commission."), EquityEdit},
        {values.EquityCommUnit < 0, 6383, _T("Please select an equities commission unit."), UnitCombo},
        {values.FutureComm < 0, 6384, _T("Invalid futures commission."), FutureEdit},
        {values.OptionsComm < 0, 6385, _T("Invalid options commission."), OptionsEdit},
        // The minimum's text is not translated.
        {values.MinPerOrder < 0, 0, _T("Invalid minimun per order."), MinimumEdit},
        {values.SecFee && values.SecRate < 0, 6386, _T("Invalid Sec Fee rate."), SecRateEdit},
    };
    for (const Check& c : checks)
        if (c.fails) {
            text = c.id != 0 ? Loaded(c.id, c.english) : CString(c.english);
            control = c.control;
            return true;
        }
    return false;
}

void CCommRatesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, FeeList, m_list);
    DDX_Control(pDX, UnitCombo, m_unitCombo);
    DDX_Control(pDX, EquityEdit, m_equityEdit);
    DDX_Control(pDX, FutureEdit, m_futureEdit);
    DDX_Control(pDX, OptionsEdit, m_optionsEdit);
    DDX_Control(pDX, MinimumEdit, m_minimumEdit);
    DDX_Control(pDX, SecRateEdit, m_secRateEdit);
    DDX_Check(pDX, SecFeeCheck, m_secFee);
    DDX_Text(pDX, EquityEdit, m_values.EquityComm);
    DDX_CBIndex(pDX, UnitCombo, m_values.EquityCommUnit);
    DDX_Text(pDX, FutureEdit, m_values.FutureComm);
    DDX_Text(pDX, OptionsEdit, m_values.OptionsComm);
    DDX_Text(pDX, MinimumEdit, m_values.MinPerOrder);
    DDX_Text(pDX, SecRateEdit, m_values.SecRate);
}

BOOL CCommRatesDlg::OnInitDialog()
{
    m_secFee = m_values.SecFee ? 1 : 0;
    CDialog::OnInitDialog();
    m_unitCombo.ResetContent();
    m_unitCombo.AddString(_T("per share"));
    m_unitCombo.AddString(_T("per order"));
    m_unitCombo.SetCurSel(m_values.EquityCommUnit);
    for (CDoubleEdit* edit : {&m_equityEdit, &m_futureEdit, &m_optionsEdit, &m_minimumEdit, &m_secRateEdit})
        edit->SetPrecision(6);

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_list.GetClientRect(&client);
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int column = width / 8;
    const LPCTSTR titles[] = {_T("Destination"), _T("Billable"),   _T("Non-billable"), _T("Add Liq"),
                              _T("Remove Liq"),  _T("Routed Out"), _T("%Not(Over)"),   _T("%Not(Under)")};
    for (int i = 0; i < 8; ++i)
        m_list.InsertColumn(i, titles[i], i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, i == 0 ? column + width % 8 : column);
    std::vector<const CPsFee*> rows = m_fees;
    std::sort(rows.begin(), rows.end(), [](const CPsFee* a, const CPsFee* b) { return a->Name < b->Name; });
    for (const CPsFee* fee : rows) {
        const int item = m_list.InsertItem(m_list.GetItemCount(), fee->Name);
        m_list.SetItemText(item, 1, PerShare(fee->Billable));
        m_list.SetItemText(item, 2, PerShare(fee->NonBillable));
        m_list.SetItemText(item, 3, PerShare(fee->AddLiq));
        m_list.SetItemText(item, 4, PerShare(fee->RemoveLiq));
        m_list.SetItemText(item, 5, PerShare(fee->RoutedOut));
        m_list.SetItemText(item, 6, DoubleToString(fee->PctNotionalOver, false));
        m_list.SetItemText(item, 7, DoubleToString(fee->PctNotionalUnder, false));
    }
    for (UINT id : {AddButton, EditButton, DeleteButton, DeleteAllButton, LoadButton, SaveButton})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(FALSE);
    OnSecFeeClicked();
    return TRUE;
}

void CCommRatesDlg::OnSecFeeClicked()
{
    const bool checked = IsDlgButtonChecked(SecFeeCheck) != 0;
    if (m_secRateEdit.GetSafeHwnd() != nullptr)
        m_secRateEdit.EnableWindow(checked ? TRUE : FALSE);
}

void CCommRatesDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_values.SecFee = m_secFee != 0;
    CString text;
    UINT control = 0;
    if (FindRefusal(m_values, text, control)) {
        ShowAppMessageBox(this, text, Loaded(6387, _T("Fees")), MB_OK | MB_ICONWARNING);
        if (CWnd* focus = GetDlgItem(control))
            focus->SetFocus();
        return;
    }
    EndDialog(IDOK);
}
