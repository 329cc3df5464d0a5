#include "FrontEnd/Manager/core/app/login/EditPasswordDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/core/app/login/PasswordRule.h"
#include "Platform/Core/SecureWipe.h"

QEL_USE_RESOURCES(PasswordDialogs);

namespace {

// Features2: the strong password rule is in force.
constexpr int StrongPasswordRule = 0x20000;

bool HasForbiddenCharacter(const CString& text)
{
    return text.Find(_T('~')) >= 0 || text.Find(_T('=')) >= 0;
}

} // namespace

CEditPasswordDlg::CEditPasswordDlg(const CString& sessionPassword, CWnd* pParent)
    : CDialog(IDD, pParent), m_sessionPassword(sessionPassword)
{
    if (CGlobal* global = CGlobal::Instance(); global != nullptr)
        m_strongRule = (global->StationCfg.Features2 & StrongPasswordRule) != 0;
}

CEditPasswordDlg::~CEditPasswordDlg()
{
    SecureWipe(OldPassword);
    SecureWipe(NewPassword);
    SecureWipe(ReenteredPassword);
    SecureWipe(m_sessionPassword);
}

void CEditPasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PASSWORD_OLD, OldPassword);
    DDX_Text(pDX, IDC_PASSWORD_NEW, NewPassword);
    DDX_Text(pDX, IDC_PASSWORD_REENTER, ReenteredPassword);
    DDX_Control(pDX, IDC_PASSWORD_OLD, m_oldEdit);
    DDX_Control(pDX, IDC_PASSWORD_NEW, m_newEdit);
    DDX_Control(pDX, IDC_PASSWORD_REENTER, m_reenterEdit);
}

BOOL CEditPasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* rules = GetDlgItem(IDC_PASSWORD_RULES); rules != nullptr)
        rules->ShowWindow(m_strongRule ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void CEditPasswordDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CString newPasswordCaption = LoadResString(IDS_NEW_PASSWORD);
    auto refuse = [&](UINT textId, const CString& caption, CWnd& field) {
        ShowAppMessageBox(this, LoadResString(textId), caption, MB_OK | MB_ICONWARNING);
        field.SetFocus();
    };

    OldPassword.Trim();
    if (OldPassword != m_sessionPassword)
        return refuse(IDS_PASSWORD_NOT_SAVED, LoadResString(IDS_INVALID_PASSWORD), m_oldEdit);
    NewPassword.Trim();
    if (NewPassword.IsEmpty())
        return refuse(IDS_ENTER_PASSWORD, newPasswordCaption, m_newEdit);
    ReenteredPassword.Trim();
    if (ReenteredPassword.IsEmpty())
        return refuse(IDS_REENTER_PASSWORD, newPasswordCaption, m_reenterEdit);
    if (!m_strongRule && HasForbiddenCharacter(NewPassword))
        return refuse(IDS_INVALID_CHARACTER, newPasswordCaption, m_newEdit);
    if (m_strongRule && !IsValidPassword(NewPassword))
        return refuse(IDS_PASSWORD_RULES, newPasswordCaption, m_newEdit);
    if (ReenteredPassword != NewPassword)
        return refuse(IDS_PASSWORD_MISMATCH, newPasswordCaption, m_reenterEdit);
    EndDialog(IDOK);
}
