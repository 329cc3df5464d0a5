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
#include "FrontEnd/Manager/framework/controls/PopupText.h"
#include "FrontEnd/Manager/framework/controls/QelTabCtrl.h"
#include "Platform/Gui/FormView.h"
// Context menus, symbol tabs, line studies and alerts:
#include "Platform/Gui/Ole.h"

#include <map>
#include <vector>

#include <map>

class CChartFrame;
class CChartPanel;
class COrderUpdateItem;
class CTradeUpdateItem;
class CChartRplyMsg;
class CQuoteInfo;
class CQuoteMsg;
class CQuoteRplyMsg;
class CFamilyContext;
class CCOL;
class CComboBox;
class CDialog;
class CSeries;
class CChartTriggeredDlg;
class CSwListFrame;
namespace chartwindow {
struct ExecutionRun; // the executions' markers (ChartOrder.h)
}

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
    // False when a key could not be written.
    bool Save(const CString& section, const CString& ini) const;
};

// A template section ("PriceChart-0") holds the defaults of new windows.
bool IsTemplateSection(const CString& section);
// The chart file of a section: the section with ".scx"; outside a template
// section "PriceChart" becomes the layout's name when it is a plain base
// name (no folder, "..", or control characters).
CString ChartFileName(const CString& section, const CString& layoutName);
// The current layout's name: its file name without folder and extension.
CString LayoutName(const CFamilyContext* global);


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
    // False when the section or the chart file could not be written.
    bool SaveSettings(bool templateToo);
    void RepositionControls();
    int GetRequestCount() const;
    // The toolbar's eight period buttons shown by "IntervalBtns", the
    // indicator box back on its place.
    void ShowIntervalButtons();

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

    // --- Settings dialog, chart data dialog and chart files (ChartSettingsCommand.cpp,
    // ChartDataDlg.cpp, ChartFiles.cpp)
    // The settings, the chart data dialog and the chart file commands
    // (enabling and handling); false for any other command.
    bool OnSettingsDataFileCommand(UINT id, int code, void* extra);
    void OnChartSettings();
    // The colours, grid, axis and behaviour settings into the control.
    void PushControlSettings();
    // The chart data dialog for all records or the visible (selected) ones;
    // OK updates the chart.
    void ShowChartData(bool allRecords);
    void LoadChart(const CString& path);
    bool SaveChart(const CString& path);
    bool SaveAsBitmap(const CString& path);
    bool SaveCurrentAsDefault();
    // The bars read, or -1 when the file could not be opened.
    int ImportCsvChart(const CString& path);
    // Releases the symbol's quote subscription and forgets its record.
    void ReleaseQuote();
    // The file dialog's path; empty when cancelled.
    CString AskFilePath(bool open, LPCTSTR extension, LPCTSTR filter);
    // The previous-close level while the setting is on and a quote is kept.
    void AddPreviousCloseLevel();
    LOGFONT LabelLogFont() const;
    void SetLabelFont(LOGFONT font);
    // --- Indicators and overlays (ChartIndicators.cpp)
    // The indicator list (headings with item data -1, indicators with their
    // type codes, "Volume" 503), its first row selected.
    void FillIndicatorList(CComboBox& box) const;
    static bool IsPricePanelIndicator(int type);
    void AddIndicator(int type, const CString& name);
    CString MakeUniqueSeriesName(const CString& base) const;
    void OnIndicatorDialogCancelled();
    void OnIndicatorDialogDone();
    void DeleteSeries();
    void DeleteAllIndicators();
    void ColorSeries();
    void DeleteOverlay();
    void DeleteAllOverlays();
    void ColorObject(int type);
    // A panel's close box: its series go, but the volume while a VWAP needs it.
    void RemovePanelSeries(int panel);
    void AddOverlayFromPicker();
    void AddDarvasBoxes();
    void AddIndicatorFromToolbar();
    bool HandleIndicatorCommand(UINT id, int code, void* extra);
    // A picker run through the application's modal runner.
    INT_PTR RunPicker(CDialog& dialog);
    void OnChartDialogOpened() override;
    void OnChartDialogClosed() override;
    void OnChartDialogCancelled() override;
    void OnChartRestoreLastVisible() override;
    // The visible range goes back at once, or when the open dialog closes.
    void OnChartDialogApplied() override;
    void OnChartButtonUp() override;
    void OnChartObjectEvent(int typeCode, const CString& name, int flag) override;
    // The name of the object last right-clicked.
    CString ContextName;
    CString PendingIndicatorName, CancelledIndicatorName;
    bool AddingIndicator = false, IndicatorCancelled = false, IndicatorDialogOpen = false, RestoreDeferred = false;
    int RememberedLastVisible = 0;
    bool WasAtEnd = false;
    // --- Periods, styles and tools (ChartStyles.cpp)
    // The control's 3D style, price-style parameters and price style of
    // PriceStyle, then a recalculation and a repaint.
    void ApplyPriceStyle();
    // "Off" 0, "Fixed" 1, "Floating" 2: the view's and the control's mode,
    // the info panel shown for 1 and 2.
    void SetInfoPanelMode(int mode);
    // The name of a new line study of `type`: its type name, then with the
    // first free number from 2 on.
    CString MakeLineStudyName(int type) const;
    // Starts placing a new line study of `type` under its new name.
    void BeginTool(int type);
    // A line study just drawn in the first panel: a copy, placed by its
    // dates and values, goes into the first panel of every other chart
    // window of this window's link group (none without a group).
    void OnChartLineStudyFinished(const CCOL& study) override;
    void ResetYScales();
    // The period box's confirmed choice: its period, every indicator and
    // overlay calculated afresh, the data asked for again.
    void OnPeriodBoxChosen();
    // The price-style, info-panel, tool, y-scale and box commands and their
    // states; false for another id.
    bool OnStyleCmdMsg(UINT id, int code, void* extra);
    // The price style, 0 standard to 8 Heikin Ashi.
    int PriceStyle = 0;
    // --- Orders and executions on the chart (ChartOrders.cpp)
    // Price type 29 (no name in the protocol) gets no order line.
    static constexpr int OrderLineUnnamedType = 29;
    void RefreshOrderLines();
    void AddOrderLine(COrderUpdateItem* order);
    // The markers removed and every execution placed again (pending ones
    // too): after a correction, a trade list page or a login.
    void ShowExecutionsAfresh();
    void ShowAllExecutions();
    void PlacePendingExecutions();
    void AddExecutionMarker(CTradeUpdateItem* trade);
    void AddExecutionMarker(CTradeUpdateItem* trade, chartwindow::ExecutionRun& run);
    void UpdatePositionBox();
    // After a chart reply of the symbol: the lines again, with `full` data
    // the markers anew, then the pending executions.
    void ShowOrdersOnNewData(bool full);
    // The three order-line flags into the control.
    void ApplyOrderSettings();
    // Not in manager mode, nor while the login's loading window is up.
    bool OrdersAndTradesShown() const;
    // Markers are placed: "ShowExes" on, an intraday period, the shared
    // gates, a quote record and its instrument's trade list complete.
    bool ExecutionsShown() const;
    // The price panel's order lines go (a new symbol, the lines switched off).
    void DropOrderLines();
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
    // The cross-hairs' price above 3000, as the application abbreviates.
    CString FormatAbbrevNumber(double value) override;
    // The quote record's average daily volume (in thousands) for the close
    // series' title; false without a quote record.
    bool GetAverageDailyVolume(int* adv) override;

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
    // Registered on the view at its first update.
    COleDropTarget DropTarget;
    // The hints' pop-up, at the chart's top right corner for 5 seconds.
    CPopupText PopupText;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // --- Context menus, symbol tabs and chart helpers (ChartContext.cpp)
    static constexpr UINT CrossHairsOffMessage = 1135;
    void OnChartRightClick(int typeCode, const CString& name) override;
    void OnChartContextMenu() override;
    void OnChartButtonDown() override;
    void OnChartPanelPainted(int panelIndex) override { RefreshLastPriceBox(panelIndex); }
    // The pop-up of menu 388 for the code at the screen point.
    void ShowObjectMenu(int typeCode, const CString& name, CPoint screen);
    // The "Chart" pop-up of menu 573 at the screen point.
    void ShowChartMenu(CPoint screen);
    void AddSymbolTab(const CString& symbol);
    void SaveSymbolTabs();
    void LoadSymbolTabs();
    void SortSymbolTabs();
    void ShowTabMenu(int tab, CPoint screen);
    void RemoveTab();
    void RemoveAllTabs();
    // The chart switches to the symbol a dropped text names; false when it
    // names none.
    bool DropSymbolText(const CString& text);
    // A command id of the hot key table's ranges run as its row says; every
    // WM_COMMAND of the view is looked up before its normal routing.
    void RunHotKey(UINT id);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OpenOrderEntry(UINT command);
    bool CanOpenOrderEntry() const;
    void UpdateDescription();
    void RefreshLastPriceBox(int panelIndex);
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

    // --- Line studies and price alerts (ChartAlerts.cpp)
    // The selected object, else the context name; `type` its study type
    // (14 a horizontal line), 0 when none.
    CString TargetLine(int* type) const;
    void DeleteLineStudy();
    void DeleteAllLineStudies(bool chartSymbolOnly);
    void EditAlert();
    void RemoveAlert();
    void ShowTriggeredAlert(const CString& line, const CString& series, int direction, double value, double lineValue);
    void OnChartAlertFired(const CString& line, const CString& series, int direction, double value,
        double lineValue) override
    {
        ShowTriggeredAlert(line, series, direction, value, lineValue);
    }
    // A triggered window going away leaves the map (and LastTriggered).
    void ForgetTriggeredAlert(CChartTriggeredDlg* dialog);
    void CloseTriggeredAlerts();

    bool LineStudyCommandEnabled(UINT id) const;
    void RunLineStudyCommand(UINT id);
    // The frame, which owns the view's pop-ups (the view without one).
    CWnd* MenuOwner();

    // Context menus, symbol tabs, line studies and alerts:
    int CurrentTab = -1;
    double OpenLineValue = 0;
    std::map<CString, CChartTriggeredDlg*> TriggeredAlerts;
    CChartTriggeredDlg* LastTriggered = nullptr;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // Context menus, symbol tabs, line studies and alerts:
    afx_msg void OnDestroy();
    afx_msg LRESULT OnCrossHairsOff(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTabRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    // Runs the commands of the context menus, tabs, order windows, line
    // studies and alerts; false for any other id.
    bool OnContextCommand(UINT nID, int nCode, void* pExtra);
    DECLARE_MESSAGE_MAP()

private:
    CFamilyContext* Global() const;
    CString Ini() const;
    CString Section() const;
    bool HasRecords() const;
    // HasRecords, from the close the live bar edits when it holds a record
    // (the price series are kept, see KeepPriceSeries).
    bool ChartHasRecords() const;
    // The open stock watch windows of the frame's link group (none below
    // group 1).
    std::vector<CSwListFrame*> LinkedWatchlists() const;
    void AddPriceValue(const CString& suffix, double jdate, double value, bool atFront);
    void HandleCommand(UINT id);
    bool CommandEnabled(UINT id) const;
    // Indicators and overlays (ChartIndicators.cpp).
    afx_msg LRESULT OnRemoveCancelledIndicator(WPARAM, LPARAM);
    void RestoreLastVisible();
    int CurrentPanel() const;
    CSeries* ContextSeries() const;
    std::shared_ptr<CCOL> ContextLineStudy() const;
    void UpdateVolumeFlag();
    bool CanDeleteSeries() const;
    bool CanColorSeries() const;
    bool HasIndicators() const;
    bool PickColour(COLORREF initial, COLORREF& chosen);
    void ReleaseOverlayQuote(const CString& name);
    bool IndicatorCommandEnabled(UINT id) const;
    bool m_created = false;
    // A trade of an overlay's symbol moves the overlay's newest value.
    void OnOverlayTrade(const CQuoteMsg& trade);
    // The time of a trade's minute today (0 for a short time text). The
    // inline members here are defined and used in ChartLive.cpp only.
    inline __time64_t TradeMinute(const CFamilyContext& global, const CStringA& hms);
    // TradeMinute past its kept second and minute: the date and the
    // minute's time made again where they changed.
    __time64_t MakeTradeMinute(__time64_t now, const CStringA& hms);
    // Whether a message's symbol is the chart's, the price series kept
    // (KeepPriceSeries) first.
    inline bool IsChartSymbol(const CStringA& sym);
    // A trade of the symbol outside the live bar: a new bar, or its own
    // older bar.
    void TradeOutsideLiveBar(const CQuoteMsg& msg);
    // A trade inside the live bar: the bar and its five records, the price
    // series kept.
    inline void EditLiveBar(const CQuoteMsg& msg, bool extended);
    // UpdateLastBar with the trade's minute already made.
    bool UpdateLastBarAt(const CQuoteMsg& msg, __time64_t minute, const CFamilyContext* global);
    // The trade minute's time, kept while trades stay in one minute.
    __time64_t m_dateAt = 0, m_minuteTime = 0;
    CStringA m_today, m_minuteText;
    // The five price series (open, high, low, close, volume) of the symbol
    // looked up, and whether any panel shows an overlay; kept while
    // CSeries::Generation() and the symbol stay the same.
    void FindPriceSeries();
    // FindPriceSeries when the generation or the symbol changed.
    inline void KeepPriceSeries();
    CString m_names[5], m_namesOf;
    // The symbol as bytes while it is ASCII (no NUL).
    CStringA m_symbolNarrow;
    bool m_symbolAscii = false;
    CSeries* m_series[5] = {};
    unsigned long long m_seriesGeneration = 0;
    bool m_hasOverlays = true;
};
