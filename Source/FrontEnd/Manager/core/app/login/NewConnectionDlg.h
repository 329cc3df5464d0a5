// CNewConnectionDlg: adds or edits one server address of a trader's
// connection list. The page that owns the list is kept for the duplicate
// check: an address and port the list already holds are refused, also for
// the row being edited when it is confirmed unchanged. On OK the page writes
// Address and Port into its list.
#pragma once

#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/core/app/login/SessionDialogIds.h"
#include "Platform/Gui/Dialog.h"

// What the dialog asks of the page that owns the list.
class CConnectionList {
public:
    // Whether the list holds `address` (its IPv4 number) with `port`.
    virtual bool IsConnectionInList(DWORD address, int port) const = 0;

protected:
    ~CConnectionList() = default;
};

class CNewConnectionDlg : public CDialog {
public:
    enum { IDD = IDD_NEW_CONNECTION };

    // `connections` is the page that owns the list (borrowed; may be null:
    // nothing to compare with).
    explicit CNewConnectionDlg(const CConnectionList* connections, CWnd* pParent = nullptr);

    bool AddMode = false;
    CString Address;
    int Port = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CQelEdit m_addressEdit;
    CQelEdit m_portEdit;
    const CConnectionList* m_connections;
};
