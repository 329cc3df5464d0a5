// CSingleMonitorFrame: the trade monitor window (kind 156, "Trading
// Monitor"): one CSingleMonitorView, the tab bar at the bottom, the
// instrument bar at the top (hidden unless shown) and a four-pane status
// bar. The frame registers for the order and execution traffic of the
// station's accounts, hands the pushed updates, the list pages of today and
// the replies to the view, and keeps its state in section
// "SingleMonitor-%d" of the window-state file ("SingleMonitor-0" is the
// template of new windows).
//
// Registrations are counted per object, so the frame keeps the accounts it
// registered and adds only new ones: the accounts of a login that came
// after the window opened (a window restored before login), and accounts
// added later.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmBars.h"

#include <functional>
#include <memory>
#include <set>

class CGlobal;
class CSingleMonitorView;
class CTmOrderChangeDlg;
class CTmActionDlg;
class CTmAttribLegendDlg;
class COrderListRplyMsg;
class CTradeListRplyMsg;

class CSingleMonitorFrame : public CKindFrame {
    DECLARE_DYNCREATE(CSingleMonitorFrame)
public:
    static constexpr int Kind = 156;
    static constexpr UINT TabBarId = 501, InstBarId = 502;

    CSingleMonitorFrame();
    ~CSingleMonitorFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override;
    void CloseFrame() override;
    // SaveAndClose and SaveSettings are the kind frame's (WriteSettings).
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnTick2s() override;
    void OnTick5s() override;
    void OnTick20s() override;
    void OnOrderListEnd(CBaseMsg* msg) override;
    void OnOrderListReply(CBaseMsg* reply) override;
    void OnTradeListEnd(CBaseMsg* msg) override;
    void OnTradeListReply(CBaseMsg* reply) override;
    void OnCacheRecalculated() override;
    // The cache's periodic recalculation: sets RecalcSeen for the 2-second pass.
    void OnCacheRecalcA();
    void OnGeneralEvent13() override;
    // A subscribing request of the frame answered from the quote records:
    // Change Selected's (request id -1) ends its subscription.
    void RequestQuotes(CQuoteRplyMsg* reply) override;
    // The change dialog on the most recent open order, with the focus on
    // the price (9) or not (10) (SingleMonitorChanges.cpp).
    void OnGeneralEvent9() override;
    void OnGeneralEvent10() override;
    void OnAccountsUpdated() override;
    // Forgets the dialogs that the logout ends.
    void OnLogout() override;
    void OnLoggedIn() override;
    void OnLinkColorChanged() override;
    CString GetSymbol() const override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // The opener's account filter, symbol filter (blanks as '-') and
    // instrument letter, before RegisterForUpdates.
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    // Registers the accounts of the cache that the frame has not yet.
    void RegisterAccounts();
    void RequestSymbolQuote(const CString& symbol, bool subscribe);
    // The order history window of an order (SingleMonitorQueries.cpp);
    // `OpenHistory` takes it instead when set.
    void ShowOrderHistory(int recordId, char instrument);
    std::function<void(int recordId, char instrument)> OpenHistory;
    // The order or trade maintenance window of a record and its account
    // (SingleMonitorExecutions.cpp).
    void ShowOrderMaint(int recordId, const CString& account, char instrument);
    void ShowTradeMaint(int recordId, const CString& account, char instrument);
    void SelectTab(int index);
    void HighlightTab(int index);
    void SetTabText(int index, const CString& text);
    void RedrawView();
    // The execution's beep, sound or report as the view's settings say.
    void AlertExecution(const class CTradeUpdateMsg& update);

    CSingleMonitorView* View() const;
    CGlobal* Global() const { return m_global; }

    CString TitleText;
    CString AccountFilter, SymbolFilter;
    TCHAR InstrumentLetter = 0;
    CString LinkedSymbol, QuoteSymbol;
    bool ShowInstBar = false;
    bool ReplySeen = false;
    bool RecalcSeen = false;
    // The prior-date requests' state (loading, complete and the last start
    // record id asked for).
    bool PriorOrdersLoading = false, PriorOrdersComplete = false;
    bool PriorTradesLoading = false, PriorTradesComplete = false;
    int PriorOrdersLastStart = 0, PriorTradesLastStart = 0;

    // --- Prior-date paging (SingleMonitorPaging.cpp)
    // A page of the date's orders (tab 4) or executions (tab 3): sent only
    // for a date while the view shows its tab; record 0 of 'E' starts a new
    // list (nothing while one loads), emptying the tab's rows. Executions of
    // today's date are answered from the cache.
    void RequestPriorOrders(const CString& date, int startRecordId, TCHAR instrument);
    void RequestPriorTrades(const CString& date, int startRecordId, TCHAR instrument);
    // The replies of those requests (types 22 and 24 addressed to the frame).
    void OnPriorOrderPage(COrderListRplyMsg& reply);
    void OnPriorTradePage(CTradeListRplyMsg& reply);
    // Today's executions of `instrument` as the page the request in flight
    // asked for.
    void AnswerPriorTradesFromCache(char instrument);
    void OnTick1s() override;
    // 'E' -> 'F' -> 'O' -> 'X' -> 0.
    static TCHAR NextInstrument(TCHAR instrument);
    // The request in flight: a reply is taken only when it answers it.
    struct PageAsked {
        CString Date;
        int StartRecordId = 0;
        TCHAR Instrument = 0; // 0: none
        bool Answers(const CStringA& date, int startRecordId, char instrument) const;
    };
    PageAsked PriorOrdersAsked, PriorTradesAsked;
    // The page the next tick asks for (instrument 0: none).
    int PriorOrdersNextId = 0, PriorTradesNextId = 0;
    TCHAR PriorOrdersNext = 0, PriorTradesNext = 0;
    // The frame's reply address: the connect-server socket's host, address
    // and port, and the frame's token.
    void StampFrameRequest(CBaseMsg& request) const;

    // --- Executions by Date Range (SingleMonitorExport.cpp)
    // A page ('R') of the day being exported; a short page moves to the
    // next instrument at once, after 'X' to the next business day.
    void RequestExportTrades(int startRecordId, TCHAR instrument);
    void OnExportPage(CTradeListRplyMsg& reply);
    // The next business day by the calendar, or the export's end after its
    // last day.
    void ExportNextDate();
    // Each second while an export runs: the page left for this tick, or the
    // end when the link or the login went or no page came for 30 s.
    void CheckExport();
    __time64_t ExportStart = 0, ExportEnd = 0, ExportPageAskedAt = 0;
    CString ExportDay; // "YYYYMMDD"
    bool ExportRunning = false;
    PageAsked ExportAsked;
    int ExportNextId = 0;
    TCHAR ExportNext = 0;
    // --- Attribute legends (SingleMonitorFrameCommands.cpp)
    // The legend of a kind opened, or the open one brought forward.
    void OpenLegend(bool trade);
    // A legend being destroyed lets go of its pointer here.
    void ForgetLegend(const CTmAttribLegendDlg* legend);
    // The open legends (each deletes itself when destroyed); none: null.
    CTmAttribLegendDlg* TradeLegend = nullptr;
    CTmAttribLegendDlg* OrderLegend = nullptr;
    // The modal dialogs of the view's commands while they run, each cleared
    // when its dialog has closed; a close of the window ends them with
    // Cancel.
    CTmOrderChangeDlg* ChangeDialog = nullptr;
    CDialog* SelectedTradesDialog = nullptr; // Maintain Selected's
    CDialog* AllocationDialog = nullptr;
    void EndOpenDialogs();
    // The price action bar, made at its first showing, hidden between.
    std::unique_ptr<CTmActionDlg> ActionBar;
    // The registered account names.
    std::set<CString> Registered;

    CTmOtBar TabBar;
    CTmInstBar InstBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnInstrumentBar();
    afx_msg void OnUpdateInstrumentBar(CCmdUI* pCmdUI);
    // The legends go with the window.
    afx_msg void OnDestroy();
    afx_msg void OnTradeLegend() { OpenLegend(true); }
    afx_msg void OnOrderLegend() { OpenLegend(false); }
    DECLARE_MESSAGE_MAP()

private:
    void ApplyOpenerFilter(int orderColumn, int tradeColumn, const CString& value);
    // Unsaved filter changes (asked about on a close), then both parts of
    // the view's settings; a window closed by the user leaves the first
    // part for the next new window.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;

    CGlobal* m_global = nullptr;
    bool m_programClose = false;
};

// Kind 156's classes into the window class table: the trade monitor
// replaces its stand-in. Called by the program before start-up.
void InstallTradeMonitorWindow();
