// CGroupRiskFrame: the group risk window (kind 146), a trading frame that
// holds CGroupRiskView, a three-pane status bar ("%s Entries") and the
// one-row totals bar CGrTotalsBar. It subscribes to nothing: the view
// shows the cache's master groups, and the frame passes on the cache's
// master group events, recalculations and the account reply. Its section
// is "GroupRisk-%d" ("-0" the template of new windows).
#pragma once

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"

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
    CGroupRiskView* View = nullptr;

protected:
    void DrawTotals(NMLVCUSTOMDRAW* draw) override;
};

class CGroupRiskFrame : public CBaseFrame {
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
    void CloseFrame() override;
    void SaveAndClose(int number) override;
    void SaveSettings(int number) override;
    void OnCacheRecalculated() override;
    void OnFeesChanged() override;
    void OnRiskItemEvent(void* first, void* second, WORD value) override;
    void OnMasterGroupsLoaded() override;
    void OnAccountReply() override;
    void OnLoggedIn() override;

    void SaveWindowPos();

    CGroupRiskView* View = nullptr;
    CGrTotalsBar TotalsBar;
    bool FirstOfKind = true;
    bool SaveTemplateOnClose = true;
    bool Closing = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnUpdateSystemCommand(CCmdUI* pCmdUI);
    afx_msg void OnMenuBar();
    afx_msg void OnUpdateMenuBar(CCmdUI* pCmdUI);
    afx_msg void OnNothing() {}
    afx_msg void OnTimeAndSales();
    afx_msg void OnChart();
    afx_msg void OnUpdateRowCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void SaveSection(int number, bool closing);
    bool m_place = false;
    CPoint m_placeAt;
};

// Puts the window's classes into the kind-to-classes table.
void InstallGroupRiskWindow();
