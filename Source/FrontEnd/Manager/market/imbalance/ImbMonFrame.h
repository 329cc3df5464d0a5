// CImbMonFrame: the imbalance monitor (kind 158, one window at most,
// section "ImbalanceMonitor-%d", "ImbalanceMonitor-0" the template). It
// registers "-ALERT-" for the five alert types, hands every alert to
// CImbMonView, re-sorts and recomputes the status bar's buy and sell totals
// on the 2-second tick when alerts came, and reloads the rows when the
// station configuration changes.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonRows.h"
#include "FrontEnd/Manager/trading/listkit/SwListFrame.h"

class CImbMonView;
class CImbMonFrame;

// The symbol bar at the top of the frame (template 606): the symbol box,
// "Multiple symbols" and "Symbol List..."; its commands reach the frame.
class CImbMonSymbolBar : public CQelDlgBar {
public:
    // The controls from the members, the mode's click once, the saved
    // symbol into the box and applied (at every subscription).
    void Init();
    // Blue while the box's text differs from the applied symbol.
    void UpdateSymbolBoxColour();

    CImbMonFrame* Frame = nullptr;
    COLORREF BoxColour = RGB(24, 24, 24);
};

class CImbMonFrame : public CSwListFrame {
    DECLARE_DYNCREATE(CImbMonFrame)
public:
    CImbMonFrame();
    ~CImbMonFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void CloseFrame() override;
    // SaveAndClose and SaveSettings are the list frame's (WriteSettings).
    void RefreshData() override;
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void OnTick2s() override;
    void OnMdxListReply(CBaseMsg* msg) override;
    CString GetSymbol() const override;

    void Subscribe();
    void SubscribeAndReload();
    // The totals into panes 0 (buy, bar from the right) and 1 (sell).
    void UpdateImbalanceTotals(const imbmon::Totals& totals);
    // The panes' bar and text colours from the view's.
    void ApplyTotalsColours();
    // The "Multiple symbols" box clicked: the list takes the box's text, or
    // the box's text is applied and sent to the link group.
    void OnMultipleClicked();
    // "ControlBars" ("caption,menu,symbol bar,status bar,heading").
    void WriteControlBars(const CString& section) const;

    CImbMonView* View = nullptr;
    CImbMonSymbolBar SymbolBar;
    CSymbolCombo SymbolBox;
    CString CurrentSymbol;
    int MultiSym = 0;
    bool ShowSymbolBar = false, ShowHeading = true;
    bool AlertsPending = false;

protected:
    // The view's settings; the layout's close and the user's close (into
    // the template section) are the kind frame's.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;
    CWnd* ListView() const override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnSymbolChosen();
    afx_msg void OnSymbolLeft();
    afx_msg void OnMultiple();
    afx_msg void OnUpdateSymbolBox(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMultiple(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSymbolList(CCmdUI* pCmdUI);
    afx_msg void OnSymbolList();
    afx_msg void OnLevelOne();
    afx_msg void OnLevelTwo();
    afx_msg void OnTimeAndSales();
    afx_msg void OnChart();
    afx_msg void OnClassicChart();
    // The window of the current row's symbol that a command names.
    void OpenSymbolWindow(UINT id);
    afx_msg void OnUpdateSymbolWindow(CCmdUI* pCmdUI);
    afx_msg void OnSymbolBarCommand();
    afx_msg void OnUpdateSymbolBarCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

};

void InstallImbalanceMonitorWindow();
