/*
 * Asks for a new password twice and closes with OK only when the entry passes the checks in OnOK.
 * The login reply supplies the reason shown, the current password and the flag that turns on the
 * strong rule. The reply may be null, and the parts that depend on it are then skipped. The caller
 * must read NewPassword before the dialog object is destroyed, since the destructor wipes it.
 */
#include "FrontEnd/Manager/core/app/login/NewPasswordDlg.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/core/app/login/PasswordRule.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/SecureWipe.h"

QEL_USE_RESOURCES(PasswordDialogs);

namespace {

// Flags (tag 299) of the login reply: the strong password rule.
constexpr int StrongPasswordRule = 0x8;

} // namespace

CNewPasswordDlg::CNewPasswordDlg(CLoginMsg* reply, CWnd* pParent) : CDialog(IDD, pParent), m_reply(reply) {}

CNewPasswordDlg::~CNewPasswordDlg()
{
    SecureWipe(NewPassword);
    SecureWipe(ReenteredPassword);
}

void CNewPasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PASSWORD_NEW, NewPassword);
    DDX_Text(pDX, IDC_PASSWORD_REENTER, ReenteredPassword);
    DDX_Control(pDX, IDC_PASSWORD_NEW, m_newEdit);
    DDX_Control(pDX, IDC_PASSWORD_REENTER, m_reenterEdit);
}

BOOL CNewPasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* reason = GetDlgItem(IDC_NEWPASSWORD_REASON); reason != nullptr) {
        LOGFONT lf{};
        if (CFont* font = reason->GetFont(); font != nullptr && font->GetLogFont(&lf)) {
            lf.lfWeight = FW_BOLD;
            // The font is a member because SetFont does not take ownership: it must live as long
            // as the label uses it.
            if (m_boldFont.CreateFontIndirect(&lf))
                reason->SetFont(&m_boldFont);
        }
        reason->SetWindowText(m_reply != nullptr ? qel::AnsiToWide(m_reply->Text1) : CString());
    }
    // The template's own rules text stays only when the reply demands the strong rule.
    if (m_reply == nullptr || (m_reply->Flags & StrongPasswordRule) == 0)
        SetDlgItemText(IDC_NEWPASSWORD_RULES, _T("Password must:\n\t- Not contain '~' or '='"));
    SendDlgItemMessage(IDC_NEWPASSWORD_ICON, STM_SETICON,
        reinterpret_cast<WPARAM>(::LoadIcon(nullptr, IDI_WARNING)), 0);
    return TRUE;
}

void CNewPasswordDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CString caption = LoadResString(IDS_NEW_PASSWORD);
    // The lambda returns void, so "return refuse(...)" shows the message, moves the focus and
    // leaves OnOK before EndDialog.
    auto refuse = [&](const CString& text, CWnd& field) {
        ShowAppMessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
        field.SetFocus();
    };

    // Trimming works on the members themselves, so the caller receives the trimmed text. An entry
    // of blanks counts as empty, and " abc1 " matches "abc1".
    NewPassword.Trim();
    if (NewPassword.IsEmpty())
        return refuse(LoadResString(IDS_ENTER_PASSWORD), m_newEdit);
    ReenteredPassword.Trim();
    if (ReenteredPassword.IsEmpty())
        return refuse(LoadResString(IDS_REENTER_PASSWORD), m_reenterEdit);
    if (ReenteredPassword != NewPassword)
        return refuse(LoadResString(IDS_PASSWORD_MISMATCH), m_reenterEdit);
    if (m_reply != nullptr && NewPassword == qel::AnsiToWide(m_reply->Password))
        return refuse(_T("New password must differ from existing password."), m_newEdit);
    if (NewPassword.Find(_T('~')) >= 0 || NewPassword.Find(_T('=')) >= 0)
        return refuse(_T("Password cannot contain '~' or '='."), m_newEdit);
    const bool strong = m_reply != nullptr && (m_reply->Flags & StrongPasswordRule) != 0;
    if (strong && !IsValidPassword(NewPassword))
        return refuse(LoadResString(IDS_PASSWORD_RULES), m_newEdit);
    EndDialog(IDOK);
}
