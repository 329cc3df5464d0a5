// CGlobalPsFrame: the global position summary window (kind 173), a trading
// frame holding CGlobalPsView and a one-row totals bar (CGlobalPsTotalsBar,
// the view's totals row). It subscribes to the position messages of every
// cached account, hands pushed messages and quote replies to the view,
// refreshes the view after the cache's recalculations, re-sorts on its
// tick and keeps its place in its section ("GlobalPosSum-%d", "-0" the
// template of new windows). Its status bar stays hidden.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/positions/PositionListFrame.h"
#include "Platform/Gui/ControlBar.h"

class CGlobalPsView;

namespace gpsum {
constexpr UINT MenuId = 734;
constexpr UINT TotalsBarDialog = 289, TotalsList = 1759, TotalsBarId = 502;
constexpr UINT MenuBarCommand = 32804;
constexpr UINT LevelOneCommand = 32892, LevelTwoCommand = 32882, TimeAndSalesCommand = 32808;
constexpr UINT ChartCommand = 33391, ClassicChartCommand = 32817;
constexpr int Kind = 173;
constexpr int DefaultWidth = 1315, DefaultHeight = 540;
} // namespace gpsum

class CGlobalPsTotalsBar : public CViewTotalsBar<CGlobalPsView> {
public:
    BOOL Create(CWnd* parent);
};

class CGlobalPsFrame : public CPositionListFrame {
    DECLARE_DYNCREATE(CGlobalPsFrame)
public:
    CGlobalPsFrame();
    ~CGlobalPsFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The hot key table's accelerators to the view, the window-cycling keys.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void SetWindowTitle(const CString& title) override { CBaseFrame::SetWindowTitle(title); }
    void RegisterForUpdates() override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override {}
    void OnCacheRecalculated() override;
    // The cache's periodic recalculation, as the hook above runs it; an
    // option revaluation changes nothing here.
    void OnPositionsRecalculated();
    void OnOptionsRecalculated() {}
    void OnAccountAliasChanged() override;
    void OnCacheRecordsFreeing() override;
    void OnLoggedIn() override { RegisterForUpdates(); }
    CString GetSymbol() const override;

    void Resort() override;

    CGlobalPsView* View = nullptr;
    CGlobalPsTotalsBar TotalsBar;
    // The kind frame's close flags under this window's names: a close by the
    // user writes the template; set while SaveAndClose writes the settings.
    bool& SaveTemplateOnClose = SaveOnClose;
    bool& Closing = CloseBlocked;
    int LastPaneIndex = 5;

protected:
    CPsListView* ListView() const override;
    CPositionRows* PositionRows() const override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnOrderWindowEx(UINT id);
    afx_msg void OnTimeAndSales();
    afx_msg void OnChart();
    afx_msg void OnClassicChart();
    afx_msg void OnUpdateRowCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The selected row when exactly one is selected and it has a symbol key
    // (a position row).
    const class CPosRow* SelectedPositionRow() const;
};

// Puts the window's classes into the kind-to-classes table.
void InstallGlobalPositionSummaryWindow();
