// CLoginConnectionsDlg: the user chooses which connect server and which
// quote server of each region the session uses, from the server list of the
// directory's login reply. Each list marks at most one row ("*" in its first
// column). The mode is either "Lowest ping times" (the fastest server of
// each list) or "Manual selection" (the user's picks, kept in section
// "ConnectSelect" of ".\$QelGlobal.ini" from one login to the next). OK
// saves the choice; Cancel writes nothing.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/QelListCtrl.h"
#include "FrontEnd/Manager/core/app/login/SessionDialogIds.h"
#include "Platform/Gui/Dialog.h"

class CLoginMsg;

class CLoginConnectionsDlg : public CDialog {
public:
    enum { IDD = IDD_LOGIN_CONNECTIONS };
    // The lists and endpoint texts, in the order of CGlobal::ChosenEndpoints.
    enum { ListCs, ListNa, ListLa, ListAsia, ListEurope, ListOpt, ListCount };

    // The reply is borrowed and must outlive the dialog.
    explicit CLoginConnectionsDlg(CLoginMsg* reply, CWnd* pParent = nullptr);

    // After IDOK: host ":" port of the chosen server of each list, or empty
    // (the directory's choice stands).
    const CString& GetEndpointText(int list) const { return m_endpoints[list]; }

    // The list control of a list (ListCs ... ListOpt).
    CQelListCtrl& ServerList(int list) { return m_lists[list]; }

    // Orders two rows by their IPv4 addresses (item data), first octet first.
    static int CALLBACK CompareServerAddress(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnServerItemChanged(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDefaultChanged();
    afx_msg void OnServerListCustomDraw(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void FillServerLists();
    void AddServerRow(CQelListCtrl& list, const CString& ip, int port, int ping);
    void SelectLowestPing();
    void SelectSavedServers();
    void MarkServerRow(CQelListCtrl& list, int row);
    void SortServerLists();
    // The row marked "*", or -1.
    static int MarkedRow(CQelListCtrl& list);
    static CString RowEndpoint(CQelListCtrl& list, int row);

    CQelListCtrl m_lists[ListCount];
    CString m_endpoints[ListCount];
    CQelCombo m_modeCombo;
    int m_modeIndex = -1;
    CLoginMsg* m_reply;
};
