// CServerInfoDlg: shows the trader and the servers the session uses. The
// caller fills the texts and runs it.
#pragma once

#include "FrontEnd/Manager/framework/QelListBox.h"
#include "FrontEnd/Manager/core/app/login/SessionDialogIds.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Dialog.h"

class CGlobal;

class CServerInfoDlg : public CDialog {
public:
    enum { IDD = IDD_SERVER_INFO };

    explicit CServerInfoDlg(CWnd* pParent = nullptr);

    // One line "%s:%d" for a quote server entry: its alternate host and port
    // when the alternate port is not 0, else its host and port.
    void AddQuoteServer(const CString& host, int port, const CString& altHost, int altPort);
    // What the "Server Info" command shows: the session's trader id, its
    // connect endpoint and every quote server entry.
    void FillFromSession(const CGlobal& global);

    CString DataServer;   // "%s:%u" of the connect endpoint
    CString Trader;
    CStringList QuoteServers{10};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CQelListBox m_list;
};
