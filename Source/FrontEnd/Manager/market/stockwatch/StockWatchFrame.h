// CStockWatchFrame: the stock watch window (kind 104, "Watchlist"), a
// trading frame whose only child is CStockWatchView. It chooses the
// window's section ("StockWatch-%d", or "MarketWatch-0" for the start-up
// list's window; "StockWatch-0" the template of new windows), registers
// for exchange alerts and news, hands pushed messages, replies and the
// framework's timers to the view, carries menu 251 and the commands that
// open another window for the selected symbol, and saves the window when
// it closes. It owns the modeless alert legend.
#pragma once

#include "FrontEnd/Manager/trading/listkit/SwListFrame.h"
#include "Platform/Gui/Dialog.h"

class CStockWatchFrame;
class CStockWatchView;

namespace stockwatch {
constexpr int Kind = 104;
constexpr UINT MenuId = 251, LegendDialog = 260, LegendList = 1233, IconId = 801;
constexpr UINT MenuBarCommand = 32804, AlertLegendCommand = 32918;
constexpr UINT LevelOneCommand = 32892, LevelTwoCommand = 32882, TimeAndSalesCommand = 32808;
constexpr UINT ClassicChartCommand = 32817, ChartCommand = 33391;
} // namespace stockwatch

// "Alert Legend" (dialog 260): what each icon of the Alerts column means.
class CAlertLegendDlg : public CDialog {
public:
    explicit CAlertLegendDlg(CStockWatchFrame* frame);
    BOOL OnInitDialog() override;
    // The legend's row texts, in the order of the icons.
    static const wchar_t* RowText(int row);
    static constexpr int RowCount = 18;

protected:
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose() { DestroyWindow(); }
    // Each row's icon is drawn over its first cell.
    afx_msg void OnDrawList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CStockWatchFrame* m_frame;
    HICON m_icon = nullptr; // the caption's small icon, freed with the dialog
};

class CStockWatchFrame : public CSwListFrame {
    DECLARE_DYNCREATE(CStockWatchFrame)
public:
    CStockWatchFrame();
    ~CStockWatchFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- The framework's hooks
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void CloseFrame() override;
    // SaveAndClose and SaveSettings are the list frame's (WriteSettings).
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    void OnTick1s() override;
    void OnTick2s() override { ResortRows(); }
    void OnTick5s() override { ResortRows(); }
    void OnTick10s() override { ResortRows(); }
    void OnTick15s() override { ResortRows(); }
    void OnTick30s() override { ResortRows(); }
    void OnTick60s() override { ResortRows(); }
    void OnGeneralText41(const CString& text) override;
    void OnSpreadsChanged(CSpreadInfo* spread) override;
    void OnCacheRecalculated() override;
    void OnOptionValuesRecalculated() override;
    void OnPeerSettingsChanged() override;
    void OnCacheRecordsFreeing() override;
    void OnAccountReply() override;
    CString GetSymbol() const override;
    bool AddSymbolRow(const CString& symbol) override;

    // --- Its own operations
    void ReloadList(bool registering);
    void RegisterAlertsAndNews();
    void RequestSymbolQuote(const CString& symbol, bool subscribe);
    void ResetTickMask();
    void ApplySortInterval();
    void ResortRows();
    // The tick mask bit of a SortInterval index (0 to 5); 0 for none.
    static int SortIntervalBit(int interval);
    CAlertLegendDlg* Legend() const { return m_legend; }
    void ForgetLegend() { m_legend = nullptr; }

    CStockWatchView* View = nullptr;
    bool ShowHeader = true;
    bool QuotesAnswered = false;

protected:
    // The list and the view's settings; the layout's close and the user's
    // close are the kind frame's.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;
    CWnd* ListView() const override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnAlertLegend();
    afx_msg void OnOpenLevelOne();
    afx_msg void OnOpenLevelTwo();
    afx_msg void OnOpenTimeAndSales();
    afx_msg void OnClassicChart();
    afx_msg void OnChart();
    afx_msg void OnUpdateRowCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void OpenOrderWindow(bool levelTwo);
    CString ChartSymbol() const;
    CAlertLegendDlg* m_legend = nullptr;
};

// Puts the window's classes into the kind-to-classes table.
void InstallStockWatchWindow();
