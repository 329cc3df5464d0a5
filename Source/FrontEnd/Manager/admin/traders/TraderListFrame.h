// CTraderListFrame: the trader list window (kind 110, one at most): the
// administrators' list of trader logins (CTraderListView), a status bar
// with the entry count and the quick search box over its left end. It asks
// the connect server for the list page by page with its own token, hands
// the replies to the view and the sheet's pages, takes the station
// updates the dispatcher hands every trader list, and keeps its settings in
// the section "StationManager".
#pragma once

#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/framework/controls/QelErasableEdit.h"

class CTraderListView;
class CStationMaintRqstMsg;
class CStationMaintRplyMsg;

class CAttribLegendDlg;

class CTraderListFrame : public CKindFrame {
    DECLARE_DYNCREATE(CTraderListFrame)
public:
    static constexpr LPCTSTR Section = _T("StationManager");
    static constexpr int Kind = traderlist::Kind;

    CTraderListFrame();
    ~CTraderListFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void CloseFrame() override;
    // SaveAndClose and SaveSettings are the kind frame's (WriteSettings).
    void OnSettingsChanged(void*, LPARAM) override {}
    void OnLoggedIn() override { RegisterForUpdates(); }

    // The list after `last` (empty: from the start); nothing without the
    // connect server.
    bool RequestStationList(const CString& last);
    // Stamps the request with the connect server's source and this frame's
    // token and sends it; false when nothing went.
    bool SendRequest(CBaseMsg& msg);
    void OnMaintRequestReturned(const CStationMaintRqstMsg& request);
    void OnStationMaintReply(const CStationMaintRplyMsg& reply);
    void OnAttributesLegend();
    // "WindowPos" of the one section, unless minimised or maximised.
    void SaveWindowPos() override;
    void SetStatusText(const CString& text);
    void ShowQuickSearchBox(bool show);
    // The file of the section.
    static CString IniFile();

    CTraderListView* View = nullptr;
    CQelErasableEdit QuickSearchBox;
    CString QuickSearchText;
    // The open attribute legend (none: null); destroyed with the frame.
    CAttribLegendDlg* Legend = nullptr;

protected:
    // The view's state.
    void WriteSettings(bool closing) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnQuickSearchChange();
    afx_msg void OnUpdateEntries(CCmdUI* pCmdUI);
    afx_msg void OnLegend();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceQuickSearch();
    bool EditQuickSearch(MSG* pMsg);
};

// Puts the window's classes into the kind-to-classes table.
void InstallTraderListWindow();
