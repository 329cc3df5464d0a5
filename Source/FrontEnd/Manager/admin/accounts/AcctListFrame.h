// CAcctListFrame: the Account List window (kind 117, one at most): the list
// of every account the program knows (CAcctListView), a status bar with the
// entry count and the quick-search box over its left end. It asks the
// connect server for the commission schedules (their names go to the
// view), shows the account maintenance failures and hands pushed account
// updates to the view. Its place is `WindowPos` of section `AcctMaint` of
// the last-state file; the view keeps the other keys.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AccountListIds.h"
#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/framework/controls/QelErasableEdit.h"

class CAcctListView;
class CAttribLegendDlg;

class CAcctListFrame : public CKindFrame {
    DECLARE_DYNCREATE(CAcctListFrame)
public:
    static constexpr int Kind = acctlist::Kind;

    CAcctListFrame();
    ~CAcctListFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void SetWindowTitle(const CString& title) override;
    void UpdateCaption() override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void CloseFrame() override;
    // SaveAndClose and SaveSettings are the kind frame's (WriteSettings;
    // the one section "AcctMaint").
    // The view takes the program's display options again.
    void OnSettingsChanged(void*, LPARAM) override;
    void OnTick5s() override;
    void OnAccountReply() override;
    void OnCacheRecordsFreeing() override;
    void OnAccountsUpdated() override;
    void OnLoggedIn() override { RegisterForUpdates(); }

    // The key handling of the list: true when the key was consumed.
    bool HandleKey(UINT key);
    // "WindowPos" of the one section, unless minimised or maximised.
    void SaveWindowPos() override;
    // The legend (command 332): brought forward when open, else made.
    void OpenLegend();
    void ShowSearchBox();

    CAcctListView* View = nullptr;
    CAttribLegendDlg* Legend = nullptr;
    bool DeferredRedraw = false;
    CString SearchText;
    CQelErasableEdit SearchBox;

protected:
    // The view's settings.
    void WriteSettings(bool closing) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLegend() { OpenLegend(); }
    DECLARE_MESSAGE_MAP()
};

// Puts the window's classes into the kind-to-classes table.
void InstallAccountListWindow();
