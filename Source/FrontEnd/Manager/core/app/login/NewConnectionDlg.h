// CNewConnectionDlg: adds or edits one server address of a trader's
// connection list. The page that owns the list passes it in; a row's item
// data is its IPv4 address and its second column the port. On OK the page
// writes Address and Port into its list.
#pragma once

#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/core/app/login/SessionDialogIds.h"
#include "Platform/Gui/Dialog.h"

class CListCtrl;

class CNewConnectionDlg : public CDialog {
public:
    enum { IDD = IDD_NEW_CONNECTION };

    // `connections` is the page's list (borrowed; may be null: nothing to
    // compare with).
    explicit CNewConnectionDlg(CListCtrl* connections, CWnd* pParent = nullptr);

    bool AddMode = false;
    CString Address;
    int Port = 0;
    // The row being edited (-1 when adding): it does not count as a
    // duplicate of itself.
    int EditedRow = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CQelEdit m_addressEdit;
    CQelEdit m_portEdit;
    CListCtrl* m_connections;
};
