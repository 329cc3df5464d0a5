/*
 * Prompts for one password, which DoDataExchange moves between the edit and Password; the caller
 * must read it before the destructor wipes it.
 */
#include "FrontEnd/Manager/core/app/login/PasswordDlg.h"

#include "FrontEnd/Manager/core/app/login/PasswordRule.h"
#include "Platform/Core/SecureWipe.h"

QEL_USE_RESOURCES(PasswordDialogs);

CPasswordDlg::CPasswordDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CPasswordDlg::~CPasswordDlg() { SecureWipe(Password); }

void CPasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PASSWORD_NEW, Password);
    DDX_Control(pDX, IDC_PASSWORD_NEW, m_edit);
}
