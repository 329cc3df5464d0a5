// CChartView: the chart window's view over form 561: the symbol tab bar
// (1708) along the bottom and the chart engine's control CPriceChartCtrl
// (1029, a member) over the rest. It keeps the chart's symbol, period and
// style, asks for the symbol's bars (ChartData.cpp), keeps the newest bar
// live from the trades (ChartLive.cpp), and runs the navigation, period
// and style commands (ChartCommands.cpp). Its settings live in the frame's
// section "PriceChart-%d" of the window-state file, its whole chart in the
// chart file named after that section with ".scx".
#pragma once

#include "FrontEnd/Manager/chart/ChartPeriods.h"
#include "FrontEnd/Manager/chartengine/ChartOwner.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelTabCtrl.h"
#include "Platform/Gui/FormView.h"

#include <map>

class CChartFrame;
class CChartPanel;
class COrderUpdateItem;
class CTradeUpdateItem;
class CChartRplyMsg;
class CQuoteInfo;
class CQuoteMsg;
class CQuoteRplyMsg;
class CGlobal;

// One member per key of the window's section.
struct CChartSettings {
    COLORREF Back1 = RGB(12, 12, 12), Back2 = RGB(12, 12, 12), Axis = RGB(230, 230, 230), Grid = RGB(45, 45, 45),
             Watermark = RGB(92, 92, 92), BarUp = RGB(64, 255, 64), BarDown = RGB(255, 72, 72);
    bool ShowLastTickBox = true, LastTickUpdown = true, HorzGrid = true, VertGrid = true, LeftAxis = false,
         PrevDayCloseLine = true, OpenLine = false, InfoPanel = true, ShowIndicatorValue = false,
         DrawCandleBoxes = false, ShowLegend = true, ShowOrders = false, EnableOrderChange = false,
         ConfirmOrderChange = true, AntiAliased = false, PnlLineOnly = false, ShowAdv = false, LineUpDown = false,
         TimeRange = true, SectionSep = true, TabBar = true, SortTabs = true, ScrollNewBar = false,
         ShowExes = false, PctChange = false, WatermarkOn = false, IntervalBtns = false, PosInfo = false,
         PnlGrad = false, MousewheelZoom = false, CrossHairs = false, CrossHairsPrice = false,
         RememberLineStudy = false, MarketHoursBackground = false, DragAxisToZoom = false,
         DragChartAreaToScroll = false;
    int InfoPanelMode = 0, LabelFontSize = 70, LabelFontWeight = 0, LabelFontItalic = 0, FontSize = 24;
    COLORREF LineStudyColor = RGB(32, 32, 255), PrevCloseColor = RGB(64, 255, 64), OpenColor = RGB(64, 255, 64),
             PnlLineColor = RGB(32, 64, 255);
    double DarvasPct = 1.0;
    CString RangeStart = _T("093000"), RangeEnd = _T("160000"), LabelFontName = _T("Microsoft Sans Serif");

    // Every key of `section` in `ini`; missing keys keep their defaults, a
    // colour's empty text is black, a black background RGB(1, 0, 0).
    void Load(const CString& section, const CString& ini);
    void Save(const CString& section, const CString& ini) const;
};

// A template section ("PriceChart-0") holds the defaults of new windows.
bool IsTemplateSection(const CString& section);
// The chart file of a section: the section with ".scx"; outside a template
// section "PriceChart" becomes the layout's name when it is a plain base
// name (no folder, "..", or control characters).
CString ChartFileName(const CString& section, const CString& layoutName);
// The current layout's name: its file name without folder and extension.
CString LayoutName(const CGlobal* global);

class CChartView : public CFormView, public CChartOwner {
    DECLARE_DYNCREATE(CChartView)
public:
    static constexpr int LeastRequestCount = 1500;
    static constexpr int DefaultVisible = 25;

    CChartView();
    ~CChartView() override;

    void OnInitialUpdate() override;

    // --- Settings (ChartView.cpp)
    void LoadSettings();
    void ApplySettings();
    void SaveSettings(bool templateToo);
    void RepositionControls();
    int GetRequestCount() const;

    // --- Chart data (ChartData.cpp)
    void ChangeSymbol(CString symbol, bool notifyLinks);
    void ReloadChart(bool fromFile, bool request);
    void RequestAllCharts();
    void SendChartRequest(int count, const CString& symbol);
    void PrepareSeries();
    void CreatePriceSeries();
    void RemovePriceSeries(bool all);
    void OnChartReply(CChartRplyMsg* reply);
    bool AddChartItem(const CChartItem& item, const CStringA& limitText, bool atFront);
    // Empties every series of the control.
    void ClearAllSeries();
    // The overlays of every panel.
    std::vector<COverlay*> Overlays() const;
    bool OverlayShows(const CString& symbol) const;
    // The request end: 23:59:59 of the day of the application's clock.
    __time64_t EndOfToday() const;
    static double TimeToJDate(__time64_t t);

    // --- The live last bar (ChartLive.cpp)
    void OnQuoteReply(CQuoteRplyMsg* reply);
    void OnQuoteUpdate(CQuoteMsg* msg);
    bool UpdateLastBar(const CQuoteMsg& msg);
    // Drops the quote record (and the position record) the view keeps.
    void ForgetQuoteRecord();

    // --- Commands (ChartCommands.cpp)
    bool CanScrollBack(int n) const;
    CString GetPeriodText(bool withKind) const;
    void SetPeriod(int period);
    void SetSeriesStyle(int style);
    // The period box shows the view's period.
    void SyncPeriodBox();
    void OnZoomChanged();
    void ShowHint(UINT textId);

    // --- Orders and executions on the chart (ChartOrders.cpp)
    // Price type 29 (no name in the protocol) gets no order line.
    static constexpr int OrderLineUnnamedType = 29;
    void RefreshOrderLines();
    void AddOrderLine(COrderUpdateItem* order);
    void ShowAllExecutions();
    void PlacePendingExecutions();
    void AddExecutionMarker(CTradeUpdateItem* trade);
    void UpdatePositionBox();
    // After a chart reply of the symbol: the lines again, with `full` data
    // the markers anew, then the pending executions.
    void ShowOrdersOnNewData(bool full);
    // The three order-line flags into the control.
    void ApplyOrderSettings();
    // Not in manager mode, nor while the login's loading window is up.
    bool OrdersAndTradesShown() const;
    // The panel of the symbol's ".high" series; null without one.
    CChartPanel* PricePanel() const;
    // Executions whose bar is not in the chart: record id to instrument
    // (looked up again in the cache when tried).
    std::map<int, char> PendingExecutions;
    int ExecutionCount = 0;
    // An order update of the symbol came: the refresh tick rebuilds.
    bool OrderLinesPending = false;
    int OrderLineBuilds = 0;

    // --- CChartOwner
    CWnd* GetOwnerWindow() override { return this; }
    void OnChartVisibleRangeChanged() override { OnZoomChanged(); }

    CChartFrame* Frame = nullptr;
    CQuoteInfo* QuoteRecord = nullptr;   // the cache's; kept from its quote reply
    void* PositionRecord = nullptr;      // looked up when used
    CQelTabCtrl TabBar;
    CPriceChartCtrl Chart;
    int MainPanel = 0;
    bool DataReceived = false;
    CString Symbol, PreviousSymbol;
    int Period = 1;
    int SeriesStyle = kSeriesCandle;
    bool HasVolume = true;
    bool Rebuild = false;
    int RequestCount = LeastRequestCount;
    __time64_t RequestEnd = 0;
    int VisibleCount = 0;
    TCHAR PendingChar = 0;
    bool SelectingData = false;
    int StoredFirst = 0, StoredLast = 0;
    chartwindow::CLiveBar LiveBar;
    double LiveStart = 0, LiveEnd = 0;
    CChartSettings Settings;
    // How often the reply handler dropped items for their time text.
    int DroppedTimeTexts = 0;
    // The last hint shown (tests read it).
    CString LastHint;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CGlobal* Global() const;
    CString Ini() const;
    CString Section() const;
    bool HasRecords() const;
    void AddPriceValue(const CString& suffix, double jdate, double value, bool atFront);
    void HandleCommand(UINT id);
    bool CommandEnabled(UINT id) const;
    bool m_created = false;
    // The trade minute's time, kept while trades stay in one minute.
    __time64_t m_dateAt = 0, m_minuteTime = 0;
    CStringA m_today, m_minuteText;
};
