// COptionsRiskFrame: the options risk window (kind 145), a frame holding
// COptionsRiskView and a one-row totals bar (COrTotalsBar, the view's
// totals row). It subscribes to the position messages of every cached
// account, routes pushed messages and replies to the view, hands the
// cache's recalculations and new risk items on, re-sorts on its tick and
// keeps its place and bars in its section ("OptionsRisk-%d", "-0" the
// defaults of new windows).
#pragma once

#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"

#include "FrontEnd/Manager/trading/listkit/PsListFrame.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"


namespace optrisk {
constexpr int Kind = 145;
constexpr UINT MenuId = 518;
constexpr UINT IconId = 1890;
constexpr UINT MenuBarCommand = 32804;
constexpr UINT LevelOneCommand = 32892, LevelTwoCommand = 32882, TimeAndSalesCommand = 32808;
constexpr UINT ChartCommand = 33391, ClassicChartCommand = 32817, MessengerCommand = 32775;
constexpr int DefaultWidth = 760, DefaultHeight = 300;
constexpr LPCTSTR Defaults = _T("OptionsRisk-0");
constexpr LPCTSTR FirstOfLayout = _T("OptionsRisk-1");
} // namespace optrisk

class COrTotalsBar : public CViewTotalsBar<COptionsRiskView> {
public:
    static constexpr UINT BarId = 501;
    // Docked at the top (0) or the bottom (1); any other place hides it.
    BOOL Create(CWnd* parent);
    // The list's one item: the view's totals row, scrolled into view.
    void ShowTotalsRow() { ResetTotalsRow(); }
    // The view's font on the list, the bar's height from it.
    void ApplyViewFont() { ApplyFont(); }
    void UpdateHeight() { FitHeight(); }
};

class COptionsRiskFrame : public CPsListFrame {
    DECLARE_DYNCREATE(COptionsRiskFrame)
public:
    COptionsRiskFrame();
    ~COptionsRiskFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) override;
    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    // PositionMsg of every account of the cache.
    void RegisterPositions();
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override;
    void OnSettingsChanged(void*, LPARAM) override {}
    void OnCacheRecalculated() override;
    void OnOptionValuesRecalculated() override;
    void OnFeesChanged() override;
    void OnItemInfo(LPARAM first, LPARAM second) override;
    void OnAccountReply() override;
    void OnLoggedIn() override;
    CString GetSymbol() const override;
    // The opener's text: the account the window starts filtered on.
    void SetOpenerValues(const CString&, const CString&, const CString& text) override { PresetAccount = text; }

    // Re-sorts at once, then takes the tick class of the view's SortInterval.
    void ApplySortInterval();
    void Resort() override;

    CString PresetAccount;
    COrTotalsBar TotalsBar;
    COptionsRiskView* View = nullptr;

protected:
    CPsListView* ListView() const override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNoAction() {}
    afx_msg void OnTimeAndSales();
    afx_msg void OnChart();
    afx_msg void OnClassicChart();
    afx_msg void OnUpdateRowCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// Puts the window's classes into the kind-to-classes table.
void InstallOptionsRiskWindow();
