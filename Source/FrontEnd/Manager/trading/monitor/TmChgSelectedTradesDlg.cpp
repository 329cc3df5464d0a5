/*
 * Collects new values for up to five attributes of a set of executions, each used only when its
 * check box is on. Opening the dialog fills the lists from the program's cached values and the
 * settings, then moves the members into the controls and clears the free choices. Each command
 * refreshes which fields are enabled, and OK reads the controls back and checks them before it
 * closes. The caller must look at the On members first, since a field that is off can still hold a
 * value.
 */
#include "FrontEnd/Manager/trading/monitor/TmChgSelectedTradesDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr LPCTSTR Caption = _T("Maintain Selected");
constexpr LPCTSTR GlobalIni = _T(".\\$QelGlobal.ini");

// Works on the window and not on a combo member, because the first fill runs before the members
// are attached. Empty texts are skipped, so list positions match the vector's only when it holds
// none.
void Fill(CWnd* box, const std::vector<CString>& texts)
{
    if (box == nullptr)
        return;
    // Clearing first lets a list be filled again without duplicates.
    box->SendMessage(CB_RESETCONTENT);
    for (const CString& text : texts)
        if (!text.IsEmpty())
            box->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

} // namespace

CTmChgSelectedTradesDlg::CTmChgSelectedTradesDlg(CGlobal* global, CWnd* parent)
    : CDialog(IDD, parent), m_global(global)
{
}

CTmChgSelectedTradesDlg::~CTmChgSelectedTradesDlg() = default;

BEGIN_MESSAGE_MAP(CTmChgSelectedTradesDlg, CDialog)
END_MESSAGE_MAP()

void CTmChgSelectedTradesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TMMS_ACCOUNT, m_account);
    DDX_Control(pDX, IDC_TMMS_CLEAR, m_clear);
    DDX_Control(pDX, IDC_TMMS_COMM, m_comm);
    DDX_Control(pDX, IDC_TMMS_PRIME, m_prime);
    DDX_Control(pDX, IDC_TMMS_CONTRA, m_contra);
    DDX_Check(pDX, IDC_TMMS_ACCOUNT_ON, AccountOn);
    DDX_Check(pDX, IDC_TMMS_CLEAR_ON, ClearOn);
    DDX_Check(pDX, IDC_TMMS_COMM_ON, CommOn);
    DDX_Check(pDX, IDC_TMMS_PRIME_ON, PrimeOn);
    DDX_Check(pDX, IDC_TMMS_CONTRA_ON, ContraOn);
    DDX_CBString(pDX, IDC_TMMS_ACCOUNT, Account);
    DDX_CBIndex(pDX, IDC_TMMS_CLEAR, ClearState);
    DDX_CBString(pDX, IDC_TMMS_COMM, CommName);
    DDX_CBIndex(pDX, IDC_TMMS_PRIME, PrimeState);
    DDX_CBString(pDX, IDC_TMMS_CONTRA, Contra);
}

BOOL CTmChgSelectedTradesDlg::OnInitDialog()
{
    // The lists are filled before the data goes into them.
    const CProgramFilterValues values(m_global);
    Fill(GetDlgItem(IDC_TMMS_ACCOUNT), values.AccountNames());
    // Limits typed account names to 50 characters.
    if (CWnd* account = GetDlgItem(IDC_TMMS_ACCOUNT))
        account->SendMessage(CB_LIMITTEXT, 50);
    // The resource text comes first, ahead of the schedule names.
    std::vector<CString> schedules{LoadResString(2861)};
    for (const CString& name : values.CommissionNames())
        schedules.push_back(name);
    Fill(GetDlgItem(IDC_TMMS_COMM), schedules);
    LoadContraList();
    // The position becomes ClearState, so 0 is clearable and 1 is not; PrimeState follows the same
    // pattern. Reordering the texts would swap the meaning of the results.
    Fill(GetDlgItem(IDC_TMMS_CLEAR), {_T("Mark clearable"), _T("Mark non-clearable")});
    Fill(GetDlgItem(IDC_TMMS_PRIME), {_T("Mark prime"), _T("Mark non-prime")});
    CDialog::OnInitDialog();
    // Nothing is chosen until the trader chooses it (the empty texts above
    // would select each list's first entry), and each name shows whole
    // when its list drops.
    for (CComboBox* box : std::initializer_list<CComboBox*>{&m_account, &m_comm, &m_contra}) {
        box->SetCurSel(-1);
        box->SetWindowText(_T(""));
        WidenDroppedToItems(*box);
    }
    // Comes after the base call, which has put the On members into the check boxes read here.
    UpdateEnabling();
    return TRUE;
}

// Can be called again to reload the list: the flags are read afresh and the old entries dropped.
// The flags and the file name come from the window state file, the Contra key from the global
// settings file.
void CTmChgSelectedTradesDlg::LoadContraList()
{
    const CString last = m_global != nullptr ? m_global->WindowStateFile() : CString(_T(".\\$QelLast.ini"));
    LoadContra = GetPrivateProfileInt(_T("TradeMaint"), _T("LoadContra"), 0, last) != 0;
    OneField = GetPrivateProfileInt(_T("TradeMaint"), _T("FileOneField"), 0, last) != 0;
    Contras = TmContraList{};
    if (LoadContra) {
        TCHAR path[1024] = {};
        ReadProfileValue(_T("TradeMaint"), _T("ContraFile"), _T(""), path, 1024, last);
        Contras = ReadContraFile(path, OneField);
    } else {
        Contras.Entries = SplitContraKey(GetPrivateProfileString(_T("TradeMaint"), _T("Contra"), _T(""), GlobalIni));
    }
    // Without a dialog window there is no list to fill, but Contras is still loaded.
    Fill(GetSafeHwnd() != nullptr ? GetDlgItem(IDC_TMMS_CONTRA) : nullptr, Contras.Entries);
    // Not yet attached during OnInitDialog, which widens the list itself later on.
    if (m_contra.GetSafeHwnd() != nullptr)
        WidenDroppedToItems(m_contra);
}

void CTmChgSelectedTradesDlg::UpdateEnabling()
{
    const std::pair<UINT, UINT> pairs[] = {{IDC_TMMS_ACCOUNT_ON, IDC_TMMS_ACCOUNT},
                                           {IDC_TMMS_CLEAR_ON, IDC_TMMS_CLEAR},
                                           {IDC_TMMS_COMM_ON, IDC_TMMS_COMM},
                                           {IDC_TMMS_PRIME_ON, IDC_TMMS_PRIME},
                                           {IDC_TMMS_CONTRA_ON, IDC_TMMS_CONTRA}};
    // Reads the check boxes themselves, since the On members are only current after a data
    // exchange.
    for (const auto& [box, control] : pairs)
        if (CWnd* wnd = GetDlgItem(static_cast<int>(control)))
            wnd->EnableWindow(IsDlgButtonChecked(static_cast<int>(box)) == BST_CHECKED);
}

BOOL CTmChgSelectedTradesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CDialog::OnCommand(wParam, lParam);
    UpdateEnabling();
    return handled;
}

// Reports the problem and moves the focus to the field to correct; the dialog stays open.
void CTmChgSelectedTradesDlg::Refuse(LPCTSTR text, UINT focusId)
{
    ShowAppMessageBox(this, text, Caption, MB_OK | MB_ICONWARNING);
    if (CWnd* field = GetDlgItem(static_cast<int>(focusId)))
        field->SetFocus();
}

void CTmChgSelectedTradesDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Trimmed before the test, so an account of blanks alone counts as empty.
    Account.Trim();
    if (AccountOn != 0 && Account.IsEmpty())
        return Refuse(_T("Please select an account."), IDC_TMMS_ACCOUNT);
    // At least one attribute has to be switched on, or OK would change nothing.
    if (AccountOn == 0 && CommOn == 0 && PrimeOn == 0 && ContraOn == 0 && ClearOn == 0)
        return Refuse(_T("Please enable a value."), IDC_TMMS_ACCOUNT_ON);
    // -1 means that no entry is chosen, which matters only while the check box is on.
    if (ClearOn != 0 && ClearState < 0)
        return Refuse(_T("Please select a clearable state."), IDC_TMMS_CLEAR);
    if (PrimeOn != 0 && PrimeState < 0)
        return Refuse(_T("Please select a prime state."), IDC_TMMS_PRIME);
    EndDialog(IDOK);
}
