/*
 * Runs one dialog in two modes, creating locate values for an account and symbol or adjusting
 * existing ones. m_create picks the mode and has to be set before the dialog opens, because the
 * data exchange, the initial layout and the checks at OK all depend on it. In create mode OnOK
 * asks EntryExists whether the pair already has locate values and lets the user decline. The
 * results stay in the dialog's members for the caller.
 */
#include "FrontEnd/Manager/trading/positions/AddEditConversionDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/allocation/AllocationLists.h"
#include "FrontEnd/Manager/trading/positions/AdjOpgPosDlg.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

QEL_USE_RESOURCES(AddEditConversionDlg);

namespace {

// Falls back to the given English text when the string resource is missing or empty, so labels and
// messages are not blank.
CString Loaded(UINT id, LPCTSTR english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

} // namespace

BEGIN_MESSAGE_MAP(CAddEditConversionDlg, CDialog)
END_MESSAGE_MAP()

CAddEditConversionDlg::CAddEditConversionDlg(CWnd* parent) : CDialog(IDD, parent) {}

bool CAddEditConversionDlg::EntryExists(const CPositionSummaryView& view, const CString& account, const CString& symbol)
{
    // A position counts only if it has a located amount above 0 or a locate broker; merely holding
    // the symbol is not enough. Account and symbol are compared exactly, case included.
    return AnyViewPosition(view, [&](const CPositionItemEx& p) {
        return CString(p.Acct) == account && CString(p.Sym) == symbol && (p.Locate > 0 || !p.LocateBroker.IsEmpty());
    });
}

void CAddEditConversionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, AccountCombo, m_accountCombo);
    DDX_Control(pDX, AccountEdit, m_accountEdit);
    DDX_Control(pDX, SymbolEdit, m_symbolEdit);
    DDX_Control(pDX, LocatedEdit, m_locatedEdit);
    // Both account controls are attached in either mode, but only the visible one exchanges
    // m_account. Exchanging both would let the hidden control overwrite the user's choice.
    if (m_create)
        DDX_CBString(pDX, AccountCombo, m_account);
    else
        DDX_Text(pDX, AccountEdit, m_account);
    DDX_Text(pDX, SymbolEdit, m_symbol);
    DDX_Text(pDX, LocatedEdit, m_located);
    DDX_Text(pDX, BrokerEdit, m_broker);
}

BOOL CAddEditConversionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The base class has already run the data exchange, when the list was still empty, so the
    // preset account has to be selected again once the names are in.
    qel::alloc::FillCombo(m_accountCombo, qel::alloc::AccountNames());
    // An empty preset selects nothing (SelectString would take the first).
    if (!m_account.IsEmpty())
        m_accountCombo.SelectString(-1, m_account);
    SetDlgItemText(LocatedLabel, Loaded(27153, _T("Located:")));
    SetDlgItemText(BrokerLabel, Loaded(27150, _T("Locate broker:")));
    if (m_create) {
        SetWindowText(Loaded(27151, _T("Create")));
        m_accountEdit.ShowWindow(SW_HIDE);
        return TRUE;
    }
    SetWindowText(Loaded(6379, _T("Adjust")));
    m_accountCombo.ShowWindow(SW_HIDE);
    m_accountEdit.SetWindowText(m_account);
    m_symbolEdit.SetReadOnly(TRUE);
    m_locatedEdit.SetFocus();
    m_locatedEdit.SetSel(0, -1);
    // FALSE keeps the focus set here on the located amount; TRUE would let the dialog manager move
    // it to the default control.
    return FALSE;
}

void CAddEditConversionDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Trimming comes before the tests, so an entry of blanks counts as missing. The account is
    // reported first when both are empty.
    m_account.Trim();
    m_symbol.Trim();
    const CString caption = Loaded(6379, _T("Adjust"));
    if (m_account.IsEmpty() || m_symbol.IsEmpty()) {
        const bool account = m_account.IsEmpty();
        ShowAppMessageBox(this, account ? Loaded(6375, _T("Please select an account.")) : Loaded(6376, _T("Please enter a symbol.")),
                          caption, MB_OK | MB_ICONWARNING);
        // The focus goes to the account control shown in this mode, as the other is hidden.
        UINT control = account ? (m_create ? AccountCombo : AccountEdit) : SymbolEdit;
        if (CWnd* focus = GetDlgItem(control))
            focus->SetFocus();
        return;
    }
    // Adjusting skips the question, since it edits an existing entry, and so does creating without
    // a view to search.
    if (m_create && m_view != nullptr && EntryExists(*m_view, m_account, m_symbol)) {
        CString question;
        // The text takes two strings, symbol first and then account, so a replacement resource
        // must keep that order.
        question.Format(Loaded(27152, _T("Locate values already exist for %s/%s.\n\n")), m_symbol.GetString(),
                        m_account.GetString());
        question += Loaded(6381, _T("Do you want to override the existing values?"));
        // Only the low word of the answer is compared. Anything but Yes leaves the dialog open
        // with its entries kept.
        if ((ShowAppMessageBox(this, question, Loaded(27151, _T("Create")), MB_YESNO | MB_ICONQUESTION) & 0xFFFF)
            != IDYES) {
            m_accountCombo.SetFocus();
            return;
        }
    }
    EndDialog(IDOK);
}
