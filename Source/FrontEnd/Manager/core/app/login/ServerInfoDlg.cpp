/*
 * Shows the session's trader, connect endpoint and quote servers. FillFromSession or the caller
 * sets the texts first; OnInitDialog then copies them into the controls, so later changes to the
 * members do not show by themselves.
 */
#include "FrontEnd/Manager/core/app/login/ServerInfoDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"

QEL_USE_RESOURCES(PasswordDialogs);

CServerInfoDlg::CServerInfoDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CServerInfoDlg::AddQuoteServer(const CString& host, int port, const CString& altHost, int altPort)
{
    CString line;
    // The alternate port alone decides: "a", 5000, "b", 0 gives "a:5000", while "a", 5000, "b",
    // 6000 gives "b:6000".
    if (altPort != 0)
        line.Format(_T("%s:%d"), static_cast<LPCTSTR>(altHost), altPort);
    else
        line.Format(_T("%s:%d"), static_cast<LPCTSTR>(host), port);
    QuoteServers.AddTail(line);
}

void CServerInfoDlg::FillFromSession(const CGlobal& global)
{
    Trader = global.LoginId;
    DataServer.Format(_T("%s:%u"), static_cast<LPCTSTR>(global.Settings.ConnectHost), global.Settings.ConnectPort);
    // Clearing first keeps a second call from listing the servers twice.
    QuoteServers.RemoveAll();
    for (const auto& entry : global.Settings.QuoteEntries)
        if (entry != nullptr)
            AddQuoteServer(entry->Host, entry->Port, entry->AltHost, entry->AltPort);
}

void CServerInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SERVERINFO_DATASERVER, DataServer);
    DDX_Text(pDX, IDC_SERVERINFO_TRADER, Trader);
    DDX_Control(pDX, IDC_SERVERINFO_QUOTESERVERS, m_list);
}

BOOL CServerInfoDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_list; the messages to it below need
    // that.
    CDialog::OnInitDialog();
    // SS_CENTERIMAGE centres a static control's single line of text vertically.
    for (UINT id : {IDC_SERVERINFO_TRADER, IDC_SERVERINFO_DATASERVER})
        if (CWnd* label = GetDlgItem(id); label != nullptr)
            label->ModifyStyle(0, SS_CENTERIMAGE);
    m_list.SendMessage(LB_RESETCONTENT);
    for (POSITION pos = QuoteServers.GetHeadPosition(); pos != nullptr;) {
        const CString& line = QuoteServers.GetNext(pos);
        m_list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(line)));
    }
    return TRUE;
}
