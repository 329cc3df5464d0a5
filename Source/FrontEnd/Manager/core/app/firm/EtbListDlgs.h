// The firm's easy-to-borrow lists: `CHtbListMaintDlg` (192) looks up, sets
// and removes one symbol's entry in one list, `CEtbReloadDlg` (549) asks
// the server to reload a list. Both ask for the list names when they open;
// the server's answers arrive while they run.
#pragma once

#include "FrontEnd/Manager/core/app/dispatch/AdminReplyDlg.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/Dialog.h"

class CHtbMaintRplyMsg;

class CHtbListMaintDlg : public CDialog, public CAdminReplyDlg {
public:
    enum { IDD = 192 };
    static constexpr UINT ListCombo = 1669, SymbolEdit = 1093, QueryButton = 1147, StatusEdit = 1149,
                          SharesEdit = 2081, BrokerEdit = 1051, SetButton = 1090, RemoveButton = 1092,
                          BrokerLabel = 1687;

    CHtbListMaintDlg();

    void OnHtbMaintReply(const CHtbMaintRplyMsg& reply);
    void TakeReply(CBaseMsg& reply) override;

    CString m_listName, m_symbol, m_status, m_shares, m_broker;
    CQelCombo m_listCombo;
    CSymbolEdit m_symbolEdit;
    CQelEdit m_statusEdit, m_sharesEdit, m_brokerEdit;

    afx_msg void OnQuery() { SendEntry('I'); }
    afx_msg void OnSet() { SendEntry('C'); }
    afx_msg void OnRemove() { SendEntry('D'); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    void SendEntry(char action);
    bool m_asked = false;
};

class CEtbReloadDlg : public CDialog, public CAdminReplyDlg {
public:
    enum { IDD = 549 };
    static constexpr UINT ListCombo = 1669, ReloadButton = 2181;

    CEtbReloadDlg();

    void OnHtbMaintReply(const CHtbMaintRplyMsg& reply);
    void TakeReply(CBaseMsg& reply) override;

    CString m_listName;
    CQelCombo m_listCombo;

    afx_msg void OnReload();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    bool m_asked = false;
};
