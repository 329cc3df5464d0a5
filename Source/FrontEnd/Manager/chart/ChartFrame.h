// CChartFrame: the chart window (kind 162, document template 573, section
// "PriceChart-%d"; "PriceChart-0" holds the defaults of new windows). It
// subscribes its symbol's quotes, hands pushed quotes and the quote and
// chart replies to its view, restores the chart from the window's chart
// file, keeps the title, the window-list text and the window's place, takes
// symbols from linked windows and turns keys into chart commands. Live
// quotes only set RepaintPending; the refresh tick repaints once.
#pragma once

#include "FrontEnd/Manager/chart/ChartToolbar.h"
#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "Platform/Gui/StatusBar.h"

class CChartView;
class CFamilyContext;

// The frame's keys of a section as PreCreateWindow reads them.
struct CChartWindowKeys {
    bool HasRect = false, TakePlace = false;
    int Left = 0, Top = 0, Width = 700, Height = 500;
    bool ShowCaption = true, ShowToolbar = true, ShowStatus = false;
};
// `anotherOpen`: a chart window was open when this one was made (a
// template section then gives no place).
CChartWindowKeys ReadChartWindowKeys(const CString& section, const CString& ini, bool anotherOpen);
// The digit keys' periods: '0' 60, '1' to '6' 1 to 6, '7' 10, '8' 15, '9'
// 30 (and the same for the keypad); 0 for any other key.
int DigitKeyToPeriod(UINT key);

class CChartFrame : public CKindFrame {
    DECLARE_DYNCREATE(CChartFrame)
public:
    CChartFrame();
    ~CChartFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- Frame protocol hooks
    void RegisterForUpdates() override;
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override;
    void CloseFrame() override;
    // The layout's save (the kind frame's) once the view exists; the
    // layout's close is the kind frame's.
    void SaveSettings(int number) override;
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    void OnChartDataChanged(const CString& key) override;
    CString GetSymbol() const override;
    CString GetWindowListText() override;

    // --- Orders and executions on the chart (ChartFrameOrders.cpp)
    void OnLoggedIn() override;
    void OnTick2s() override;
    void OnTradeListReply(CBaseMsg* reply) override;
    void OnCacheRecalculated() override;
    // Today's equity orders of the station, 250 a page, to this window.
    void RequestOrderList();
    // A pushed order update: the symbol's lines are rebuilt at the next
    // refresh tick (another symbol's leaves them).
    void OnOrderUpdate(CBaseMsg* msg);
    void OnTradeUpdate(CBaseMsg* msg, LPARAM record);
    // Esc: every order line's drag ends without a change.
    void CancelOrderDrags();
    int OrderListRequests = 0;

    // --- Own operations
    // The order and trade updates of the station's accounts (none in
    // manager mode).
    void RegisterTradeUpdates();
    void RequestSymbolQuote(CString symbol, bool subscribe, bool request);
    void RestoreChart();
    void UpdateTitle();
    // The open-windows menu's entry of this window: symbol and period.
    void UpdateWindowListText();
    void SaveWindowPos() override;
    // "ControlBars", "Tabstop", "Topmost", "LinkTarget" and "LinkGroup"
    // (no link keys in a template section), then the place.
    void SaveWindowKeys();
    // The view's request went out / its reply came (tests count them).
    void RequestSent(const CString& symbol) { ++RequestsSent, LastRequestSymbol = symbol; }
    void ReplyReceived(const CString& symbol) { ++RepliesReceived, LastReplySymbol = symbol; }
    void OnRequestTimeout();
    // The hot keys, Ctrl+Tab and Enter in the indicator box; true when
    // taken.
    bool TranslateKeys(MSG* pMsg, bool repeat, bool boxFocus);

    bool RepaintPending = false;
    CString OpenerSymbol;
    CChartToolbar Toolbar;
    CQelCombo PeriodBox, IndicatorBox;
    CStatusBar StatusBar;
    CChartView* View = nullptr;
    bool FirstChart = false;
    int RequestsSent = 0, RepliesReceived = 0, TickRepaints = 0, Timeouts = 0;
    CString LastRequestSymbol, LastReplySymbol;

protected:
    // The view's settings.
    void WriteSettings(bool closing) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    DECLARE_MESSAGE_MAP()

private:
    CFamilyContext* m_global = nullptr;
    CChartWindowKeys m_keys;
    HIMAGELIST m_images = nullptr;  // the toolbar's button images
};

// Puts CChartFrame and CChartView into the kind-to-classes table.
void InstallChartWindow();
