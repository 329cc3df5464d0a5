// CGroupRiskFrame: the group risk window (kind 146), a trading frame that
// holds CGroupRiskView, a three-pane status bar ("%s Entries") and the
// one-row totals bar CGrTotalsBar. It subscribes to nothing: the view
// shows the cache's master groups, and the frame passes on the cache's
// master group events, recalculations and the account reply. Its section
// is "GroupRisk-%d" ("-0" the template of new windows).
#pragma once

#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"

#include "FrontEnd/Manager/trading/listkit/PsListFrame.h"

class CGroupRiskView;

namespace grouprisk {
constexpr int Kind = 146;
constexpr UINT MenuId = 566;
constexpr UINT TotalsBarId = 501;
constexpr UINT MenuBarCommand = 32804;
constexpr UINT TimeAndSalesCommand = 32808, ChartCommand = 32817;
constexpr UINT LevelOneCommand = 32892, LevelTwoCommand = 32882;
constexpr UINT MessengerCommand = 32775;
constexpr int DefaultWidth = 640, DefaultHeight = 300;
constexpr LPCTSTR Template = _T("GroupRisk-0");
} // namespace grouprisk

class CGrTotalsBar : public CPositionTotalsBar {
public:
    BOOL Create(CWnd* parent);
    // The view's totals row as the list's only item.
    void Refresh();
    // The view's font on the list, then UpdateHeight.
    void SetFontFromView();
    // One row of the list in its font plus the edges; the frame lays out.
    void UpdateHeight() { FitHeight(); }
    CGroupRiskView* View = nullptr;
    // The list shows no column header; the bar keeps the skinned one for it.
    CQelHeaderCtrl Header;

protected:
    void DrawTotals(NMLVCUSTOMDRAW* draw) override;
};

class CGroupRiskFrame : public CPsListFrame {
    DECLARE_DYNCREATE(CGroupRiskFrame)
public:
    CGroupRiskFrame();
    ~CGroupRiskFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg*, LPARAM) override {}
    void OnReplyMsg(CBaseMsg*) override {}
    void RefreshStatusBar() override;
    void OnCacheRecalculated() override;
    void OnFeesChanged() override;
    void OnRiskItemEvent(void* first, void* second, WORD value) override;
    void OnMasterGroupsLoaded() override;
    void OnAccountReply() override;
    void OnLoggedIn() override;

    CGroupRiskView* View = nullptr;
    CGrTotalsBar TotalsBar;

protected:
    CPsListView* ListView() const override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnUpdateSystemCommand(CCmdUI* pCmdUI);
    afx_msg void OnNothing() {}
    afx_msg void OnTimeAndSales();
    afx_msg void OnChart();
    afx_msg void OnUpdateRowCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// Puts the window's classes into the kind-to-classes table.
void InstallGroupRiskWindow();
