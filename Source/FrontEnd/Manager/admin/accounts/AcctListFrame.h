// CAcctListFrame: the Account List window (kind 117, one at most): the list
// of every account the program knows (CAcctListView), a status bar with the
// entry count and the quick-search box over its left end. It asks the
// connect server for the commission schedules (their names go to the
// view), shows the account maintenance failures and hands pushed account
// updates to the view. Its place is `WindowPos` of section `AcctMaint` of
// the last-state file; the view keeps the other keys.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AccountListIds.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/QelErasableEdit.h"

class CAcctListView;
class CAttribLegendDlg;

class CAcctListFrame : public CBaseFrame {
    DECLARE_DYNCREATE(CAcctListFrame)
public:
    static constexpr int Kind = acctlist::Kind;

    CAcctListFrame();
    ~CAcctListFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void CloseFrame() override;
    void SaveAndClose(int number) override;
    void SaveSettings(int number) override;
    void OnSettingsChanged(void*, LPARAM) override {}
    void OnTick5s() override;
    void OnAccountReply() override;
    void OnCacheRecordsFreeing() override;
    void OnAccountsUpdated() override;
    void OnLoggedIn() override { RegisterForUpdates(); }

    // The key handling of the list: true when the key was consumed.
    bool HandleKey(UINT key);
    void SaveWindowPos();
    // The legend (command 332): brought forward when open, else made.
    void OpenLegend();
    void ShowSearchBox();

    CAcctListView* View = nullptr;
    CAttribLegendDlg* Legend = nullptr;
    bool DeferredRedraw = false;
    CString SearchText;
    CQelErasableEdit SearchBox;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLegend() { OpenLegend(); }
    DECLARE_MESSAGE_MAP()
};

// Puts the window's classes into the kind-to-classes table.
void InstallAccountListWindow();
