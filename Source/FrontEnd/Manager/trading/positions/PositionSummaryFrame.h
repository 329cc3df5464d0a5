// CPositionSummaryFrame: the position summary window (kind 106), a trading
// frame holding CPositionSummaryView, a one-row totals bar (CPsTotalsBar)
// and a tab bar (CPsTabBar, "Positions" and "Spreads"). It subscribes to
// the position messages of every cached account, hands pushed messages and
// replies to the view, shows the answers to position maintenance requests,
// re-sorts on its tick, keeps its place and bars in its section
// ("PositionSummary-%d"; "-0" the template of new windows), opens order
// and market windows for the selected row and cycles windows on its keys.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelTabCtrl.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/positions/PositionListFrame.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/ControlBar.h"

class CPositionSummaryView;

// Ids of the window's resources and commands.
namespace psum {
constexpr UINT MenuId = 482;
constexpr UINT TabBarDialog = 2342, TotalsBarDialog = 289;
constexpr UINT TabControl = 1708, TotalsList = 1759;
constexpr UINT TabBarId = 501, TotalsBarId = 502;
constexpr UINT MenuBarCommand = 32804, StatusBarCommand = 32781;
constexpr UINT LevelOneCommand = 32892, LevelTwoCommand = 32882, TimeAndSalesCommand = 32808;
constexpr UINT ChartCommand = 33391, ClassicChartCommand = 32817;
constexpr UINT MessengerCommand = 32775;
constexpr int Kind = 106;
} // namespace psum

class CPsTabBar : public CDialogBar {
public:
    BOOL Create(CWnd* parent, CPositionSummaryView* view);
    CQelTabCtrl Tabs;
    CPositionSummaryView* View = nullptr;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

class CPsTotalsBar : public CViewTotalsBar<CPositionSummaryView> {
public:
    BOOL Create(CWnd* parent);
};

class CPositionSummaryFrame : public CPositionListFrame {
    DECLARE_DYNCREATE(CPositionSummaryFrame)
public:
    CPositionSummaryFrame();
    ~CPositionSummaryFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- The frame protocol
    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override;
    void OnCacheRecalculated() override;
    void OnOptionValuesRecalculated() override;
    // The cache's periodic recalculations, as the two hooks above run them.
    void OnPositionsRecalculated();
    void OnOptionsRecalculated();
    void OnCacheRecordsFreeing() override;
    void OnLogout() override { AllocationDialog = nullptr; }
    void OnLoggedIn() override { RegisterForUpdates(); }
    CString GetSymbol() const override;

    // --- Its own operations
    void ApplyStatusLayout();
    void Resort() override;

    CPositionSummaryView* View = nullptr;
    CPsTabBar TabBar;
    CPsTotalsBar TotalsBar;
    int LastPaneIndex = 5;
    void* AllocationDialog = nullptr;
    // The kind frame's close flags under this window's names: a close by the
    // user writes the template; set while SaveAndClose writes the settings.
    bool& SaveTemplateOnClose = SaveOnClose;
    bool& Closing = CloseBlocked;
    // The opener's lists (copies): initial filter conditions on the Sym,
    // Acct and Underlying columns.
    CStringList InitialSymbols, InitialAccounts, InitialUnderlyings;

protected:
    CPsListView* ListView() const override;
    CPositionRows* PositionRows() const override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnStatusBar();
    afx_msg void OnUpdateStatusBar(CCmdUI* pCmdUI);
    afx_msg BOOL OnOrderWindowEx(UINT id);
    afx_msg void OnTimeAndSales();
    afx_msg void OnChart();
    afx_msg void OnClassicChart();
    afx_msg void OnUpdateRowCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The selected row when exactly one is selected and it shows a position.
    const class CPosRow* SelectedPositionRow() const;
    CString ChartSymbol() const;
    void SetStatusPanes(bool totals);
};

// Puts the window's classes into the kind-to-classes table.
void InstallPositionSummaryWindow();
