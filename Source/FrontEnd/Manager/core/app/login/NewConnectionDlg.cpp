/*
 * Lets the user enter one server address and port and closes with OK only when both are usable and
 * not yet in the owner's list. DoDataExchange ties the edits to Address and Port, so values set
 * before the dialog runs appear in it. OnOK reads them back and checks them in turn; a refusal
 * leaves the dialog open.
 */
#include "FrontEnd/Manager/core/app/login/NewConnectionDlg.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"

QEL_USE_RESOURCES(PasswordDialogs);

CNewConnectionDlg::CNewConnectionDlg(const CConnectionList* connections, CWnd* pParent)
    : CDialog(IDD, pParent), m_connections(connections)
{
}

void CNewConnectionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONNECTION_ADDRESS, m_addressEdit);
    DDX_Control(pDX, IDC_CONNECTION_PORT, m_portEdit);
    DDX_Text(pDX, IDC_CONNECTION_ADDRESS, Address);
    DDX_Text(pDX, IDC_CONNECTION_PORT, Port);
}

BOOL CNewConnectionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(AddMode ? IDS_ADD_CONNECTION : IDS_EDIT_CONNECTION));
    return TRUE;
}

void CNewConnectionDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CString connectInfo = LoadResString(IDS_CONNECT_INFO);
    // The host is resolved before the duplicate check because the list compares IPv4 numbers, not
    // names. A result of 0 is refused like a missing address.
    const DWORD address = ResolveHostToIp(Address, true);
    if (address == 0) {
        ShowAppMessageBox(this, _T("Please enter the IP or domain."), connectInfo, MB_OK | MB_ICONWARNING);
        m_addressEdit.SetFocus();
        return;
    }
    if (Port <= 0) {
        ShowAppMessageBox(this, _T("Please enter the port."), connectInfo, MB_OK | MB_ICONWARNING);
        m_portEdit.SetFocus();
        return;
    }
    // Without an owner there is no list to compare with, and the entry is accepted.
    if (m_connections != nullptr && m_connections->IsConnectionInList(address, Port)) {
        ShowAppMessageBox(this, LoadResString(IDS_CONNECTION_EXISTS), LoadResString(IDS_ADD_EDIT_CONNECTION),
                          MB_OK | MB_ICONWARNING);
        m_addressEdit.SetFocus();
        return;
    }
    EndDialog(IDOK);
}
