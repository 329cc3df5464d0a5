// CQELChartView: the one view of the chart program. It owns the chart
// request and reply records, the active bar that live quotes fold into,
// the mouse modes and display options, and the chart control (CQELTChart)
// it creates as its child. The requests go out through the hub link (the
// main frame); the frame hands back every chart reply, quote reply and
// quote.
//
// Its work is split by subject: ChartViewWindow.cpp (window, timer, presses,
// cursors, menus), ChartRequests.cpp (symbol and kind switches),
// ChartReplies.cpp (bars from replies), ChartLiveBars.cpp (quotes; their
// common trade inline in ChartLiveQuote.h).
#pragma once

#include "FrontEnd/Chart/ChartHubLink.h"
#include "FrontEnd/Chart/ChartDialogs.h"
#include "FrontEnd/Chart/ChartSeries.h"
#include "FrontEnd/Chart/plot/QELTChart.h"
#include "FrontEnd/Chart/ChartCommandDialogs.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyTable.h"
#include "FrontEnd/Manager/core/station/StationCfg.h"
#include "FrontEnd/Manager/net/SpreadRow.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteItem.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/View.h"

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <memory>
#include <vector>

class CQELMainFrame;
class CQELDebugWindow;
// The colour dialog from `colour`; true on OK, with the chosen colour.
bool RunChartColourDialog(COLORREF& colour);
class CQELTrendLineData;

// The chart's read-out values (title strip and last-tick box).
struct ChartReadouts {
    double last = 0, high = 0, low = 0, open = 0;
    int volume = 0, lastSize = 0, bidSize = 0, askSize = 0;
    double bid = 0, ask = 0;
    char tick = '?';
    CStringA time;
};

// The view's modes a quote is taken by, side by side in one object (a base
// of the view): the common quote reads them in one word (ChartLiveBars.cpp).
struct ChartQuoteModes {
    bool m_bReady = false;
    bool m_bFirstQuote = false;
    bool m_bSpread = false;
    bool m_bOverlay = false;
    bool m_bTimeRange = false;
    bool m_bBarLine = false;
    bool m_bPercent = false;
    bool m_bOverlayLeft = true;
};

class CQELChartView : public CView, public ChartQuoteModes {
    DECLARE_DYNCREATE(CQELChartView)
public:
    static constexpr int ChartTick = 6, ChartIntraday = 11, ChartDaily = 12;
    static constexpr UINT UpdateTimerId = 2;
    static constexpr UINT ReplyWaitTimerId = 3;
    static constexpr UINT ReplyWaitMs = 10000;
    static constexpr int LeastRequestItems = 402;
    // The most points a reply or a tick chart keeps (the oldest go first).
    static constexpr int MaxPoints = 100000;
    static constexpr double NoLine = -99999999.0;

    CQELChartView();
    ~CQELChartView() override;

    // --- the frame's calls
    void SetHubLink(CChartHubLink* link) { m_pHub = link; }
    void UpdateChartWithReplySnap(CChartRplyMsg& reply);
    void UpdateChartWithRplyQuote(CQuoteRplyMsg& reply);
    // Inline into its caller, the frame's message handler (ChartLiveQuote.h):
    // the common trade is taken there with no call; any other goes the whole
    // way.
    [[gnu::always_inline]] inline void UpdateChartWithQuote(const CQuoteMsg& quote);
    void UpdateSpreadNotification();
    // The hub did not answer the chart request in time: the chart-kind
    // commands work again.
    void OnReplyWaitOver();

    // --- requests (ChartRequests.cpp)
    void SwitchChartSymbol(const CString& symbol, const CString& exchange, bool sendLink, bool force,
                           bool markModified);
    void SwitchToBar();
    void SwitchToDay();
    void SwitchToLine();
    // After a new login to the hub (the link was lost): the chart shown is
    // asked for again with its quotes, since the hub holds nothing of it.
    void RenewChartRequests();
    bool ApplySymbolsUpdate(int mode, const CString& symbol);
    bool LoadSpread(const CString& name);
    bool CheckSpread(const CString& name);
    bool ValidateChartRequest(CChartRqstMsg& request) const;
    bool IsMultiUnitPeriod() const { return !(m_chartRqst.Granularity == 1 && m_chartRqst.Interval <= 1); }
    bool IsKnownSpread(const CString& name) const;
    int GetRequestItemCount() const;

    // --- replies (ChartReplies.cpp)
    void ProcessChartReply(CChartRplyMsg& reply);
    bool AddItemToSeries(CChartItem* item, bool fromReply, bool overlay);
    // What adding an item reads of the view and the chart, fixed while a
    // reply's items are added: read once for all of them.
    struct SeriesAdd {
        bool bars = false;       // multi-unit periods: the readouts kept
        bool resetTicks = false; // the ticks counted from no item
        int granularity = 0;
        int overlayTarget = -1;  // the overlay's series (looked up for an overlay)
        COLORREF volume = 0;     // the volume points' colour, unless
        bool colourVolumes = false; // coloured by the bar's direction
    };
    SeriesAdd SeriesAddOf(bool overlay) const;
    bool AddItemToSeries(const SeriesAdd& add, CChartItem* item, bool fromReply, bool overlay);
    std::time_t BarStartTime(const CStringA& time) const;
    void CompleteItemTime(CChartItem& item);

    // --- live bars (ChartLiveBars.cpp)
    // Inline into its three callers (the chart's own quotes, the overlay's
    // and the spread's), all in ChartLiveBars.cpp: it runs for every trade.
    // `hasLast` and `size` are the quote's trade and its size (negative
    // when it carries none), `sameClock` its time against the last quote's
    // (SameClock), all read before the read-outs are written.
    [[gnu::always_inline]] inline void UpdateChartWithQuoteNormal(const CQuoteMsg& quote, bool overlay, bool hasLast,
                                                                  int size, bool sameClock);
    // The quote's time of day is the last quote's (m_strQuoteClock).
    bool SameClock(const CQuoteMsg& quote) const;
    bool TakeRareQuote(const CQuoteMsg& quote);
    // Any quote the common case of UpdateChartWithQuote does not take.
    void UpdateChartWithAnyQuote(const CQuoteMsg& quote);
    // Inline into both, in ChartLiveQuote.h: the read-outs of the chart's
    // own quote, and its trade folded into the active bar.
    [[gnu::always_inline]] inline void TakeMainReadouts(const CQuoteMsg& quote, bool hasLast, int size);
    [[gnu::always_inline]] inline void FoldIntoActiveBar(double last, int size, int volume, bool bars);
    void UpdateSpreadWithQuote(const CQuoteMsg& quote);
    bool IsOverlayQuote(const CQuoteMsg& quote) const;
    void UpdateOverlayWithQuote(const CQuoteMsg& quote);
    bool OutsideTimeRange(const CQuoteMsg& quote) const;
    bool CloseActiveBar(double price, bool overlay, std::time_t start);
    void TakeQuoteDate(std::time_t second);
    void TakeQuoteTime(const CStringA& clock, bool changed);
    void StartNewActiveBar();
    void UpdateLastBar();
    void UpdateLastBarOverlay();
    void UpdateLastBarLine(bool overlay);
    void UpdateOutOfOrderBar(double price, bool overlay);
    void UpdateOutOfOrderLine(double price, bool overlay);

    // --- labels and value texts (ChartLabels.cpp)
    void OnGetAxisLabelTChart(int axis, int series, int index, CString& label);
    CString GetSymbolTitle() const;
    CString GetMonthName(int month) const;
    CString GetPeriodText() const;
    CString FormatThousands(unsigned value, bool thousands, unsigned threshold) const;
    CString FormatDecimal(double value, bool comma, int decimals) const;
    // A price as the chart's price texts show it: General's price options
    // (DecPrices, Precision, MinPrecision, Parentheses) with the symbol's
    // decimals, comma-grouped when `comma`.
    CString FormatPriceText(double value, bool comma) const;
    CString FormatLocaleDate(std::time_t time) const;
    std::time_t GetNextBuildTime(const CStringA& time);
    CString NormalizePriceText(const CString& text) const;
    // The first run of digits of a number's text with the user's thousands
    // separator between each group of three, counted from the right.
    CString GroupThousands(const CString& text) const;

    // --- settings and chart files (ChartSettings.cpp)
    // The start-up choice of file and section, then the view settings.
    void TakeSettingsLocation();
    void LoadViewSettings();
    void LoadStudies();
    void LoadLines();
    void LoadSectionPos();
    void LoadRequestDialogSettings(const CString& section, const CString& file);
    bool SaveSettings(const CString& section, const CString& file);
    // Saving (the save kinds: 1 the window's section, 2 the chart file).
    int SaveChart();
    int SaveChartAs();
    // Writes the chart file and clears the mark (0); a failed write is told
    // and keeps the mark (2).
    int FinishChartSave();
    bool SaveChartSettings(int kind);
    bool WriteSavedKeys(int kind);
    int PromptSaveOnClose();
    void PromptSave();
    // What the main frame writes when its window closes or a layout is
    // saved: the chart into its section, or the mark of its chart file.
    bool SaveWorkspace();
    // The window's section ("Chart-%d") and the settings path of the frame.
    CString FrameSection() const;

    // --- loading (ChartLoading.cpp)
    void LoadChartFile(bool announce);
    void LoadFromSection(const CString& symbolText);
    bool IsKnownSpreadName(const CString& name) const { return IsKnownSpread(name); }
    void LoadSpreadNames();

    // --- the window (ChartViewWindow.cpp)
    void OnUpdateTimer();
    // --- display (ChartDisplay.cpp)
    bool InitUpdateChartProperties();
    bool UpdateChartProperties(bool clearTools = false);
    void UpdateXRange(int mode);
    void SetLeftAxisMinMax();
    void FitZoomToData();
    void SetZoomFromCount(int count);
    void Zoom(bool zoomIn, bool apply);
    void UpdateSeriesDisplay();
    void UpdateWindowTitle();
    void PlaceChartBelowTitle();
    void SetTitleFont(const CString& face, int size, bool bold, bool italic);
    void RemoveOverlay();
    // The box at the plot's lower right corner while the view is not at
    // the right end; the hover flag follows the mouse (drawn on `dc`, or
    // on the chart's own DC).
    void DrawCornerBox(int x, int y, bool force, CDC* dc = nullptr);
    CRect CornerBoxRect() const;
    void EnableChartHotKeys(bool on);
    void SetWindowDataView(const CStringA& timeLabel, int index);
    // "%s (%s)": the data window's base caption and the main series' title.
    CString DataWindowCaption() const;
    void ShowDataWindow();
    // The title strip's text (the title options) and its height.
    CString TitleStripText() const;
    // --- repaint, older history and trend-line placement (ChartRepaint.cpp)
    void DoChartRepaint();
    void ReplaceTrendLines();
    bool IsRangeLoaded(const CString& startTime, const CString& endTime) const;
    void GetMoreDataLeft(int count, int waiting);
    void ExtendLinesToLastPoint();
    void LogChartRequest(const CChartRqstMsg* request);
    void StepRepaintBuffer(bool up);
    void DeregisterChartQuote();
    void DeregisterSpreadLegs();
    void DeregisterPair2();
    void DeregisterOverlayPair();
    void RecalcStudies();
    void OnMouseDownTChart(int button, int shift, int x, int y);
    void OnLeftPress(int shift, int x, int y);
    void OnRightPress(int shift, int x, int y);
    // --- what the view draws over the painted chart (ChartOverlays.cpp)
    struct PeriodMark {
        int index; // the point where a period starts
        CString text; // its label (empty: a separator without one)
    };
    void OnAfterDrawTChart(CDC& dc);
    // The visible points' first index and end (one past the last drawn).
    void VisiblePoints(int& start, int& end) const;
    // The period separators over the visible points, with their labels.
    std::vector<PeriodMark> PeriodMarks(int start, int end) const;
    // The first date label at the left edge.
    CString FirstDateLabel(int start) const;
    // A price below 1 stands for the last price.
    void DrawLastTickMark(double price, int section);
    // The box of a horizontal line being dragged: the line's own value, as
    // its section's scale holds it (a percent in percent mode), any sign.
    void DrawLineValueMark(double value, int section);
    // Where the last-tick box of a price goes on `dc`: false when the price
    // is not in view. `plotted`: the value is on the scale as drawn, not a
    // price still to be turned into a percent.
    struct LastTickPlace {
        int x0 = 0, y = 0; // the value axis and the price's height
        CString text;
        CRect box;
    };
    bool PlaceLastTick(double price, int section, bool plotted, CDC& dc, LastTickPlace& place) const;
    void DrawValueBox(double value, int section, bool plotted);
    static void PaintLastTick(CDC& dc, const LastTickPlace& place);
    void ComputeFibonacci();
    bool IsValueInView(double value) const;
    // As IsValueInView for a value already on the price scale as drawn.
    bool IsPlottedValueInView(double plotted) const;
    // The y of a reference line: 0 in percent mode.
    double ReferenceLineValue(double value) const { return m_bPercent ? 0 : value; }
    // --- trend lines shared between chart programs (ChartTrendShare.cpp)
    void LoadTrendLines();
    // Makes the mutex "VelmoraChart" and owns the trend lines, unless another
    // program holds it already. A mutex that cannot be made leaves the view
    // the owner: it keeps the file, so that no edit is lost.
    void TakeChartMutex();
    void WriteTrendLineFile();
    void OnTrendLineMessage(const CString& text);
    void SendTrendLineList();
    void MergeTrendLineList(const CString& text);
    void NotifyTrendLineChange(char action, int index, const std::vector<int>& list = {});
    void FillTrendRecord(CQELTrendLineData& record, const PlotLine& line) const;
    int NewTrendLineId();
    void SendTrendText(const CString& text);
    int m_nNextTrendLineId = 0;
    // The view holds the stored set of trend lines (it read the file as
    // owner, found none, or asked the owner for it): only then does an
    // owner write the file at the close.
    bool m_bTrendSetHeld = false;
    void OnTrendDraw();
    void OnTrendDelete();
    void OnTrendDeleteAll();
    // --- the view's commands, hot keys and drops (ChartCommands.cpp)
    // Opens a chart file in place of the chart shown.
    void OpenChartFile(const CString& path);
    // Dropped files (only one chart file opens) and a dropped text (a
    // drag-and-drop record whose symbol the chart switches to).
    void DropFiles(const std::vector<CString>& paths);
    void DropText(const CString& text);
    // A hot key row's special action (its action code); false when the
    // chart has none for it.
    bool HotKeySpecialAction(int code);
    void StepMargin(int step); // 0 back to 0.10, 1 up, -1 down
    void OnOpenChartFile();
    // The chart-file dialog to open or to save (OK and the path); the
    // current folder is kept.
    bool RunChartFileDialog(bool open, CString& path);
    void OnZoomIn() { Zoom(true, true); }
    void OnZoomOut() { Zoom(false, true); }
    void OnMarginReset() { StepMargin(0); }
    void OnMarginUp() { StepMargin(1); }
    void OnMarginDown() { StepMargin(-1); }
    void OnBufferUp() { StepRepaintBuffer(true); }
    void OnBufferDown() { StepRepaintBuffer(false); }
    void OnPageLeft();
    void OnPageRight();
    void OnToLatest();
    // To the newest point, as a click on the corner box does.
    void OnEdgeFix();
    void OnHLineMode();
    void OnRectMode();
    void OnFiboMode();
    void OnFiboOff();
    void OnZoomMode();
    void OnDeleteSeries();
    void OnDeleteTool();
    void OnOverlaySymbol();
    // The open-file dialog (OK and the chosen path), replaceable in tests.
    std::function<bool(CString&)> RunOpenDialog;
    // Whether a dropped symbol's price becomes the trade point (the frame's option).
    bool m_bDropPrice = true;
    // --- commands with dialogs, update rules, hot keys, context menu (ChartViewCommands.cpp, ChartContextMenu.cpp)
    CHotKeyTable m_hotKeys;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The hot key row a command id names (its primary or secondary key),
    // acted on when it is a special row; false when the id is no hot key's.
    bool HotKeyCommand(UINT id);
    // Dropped files and text, as the drop target hands them over.
    BOOL DropData(COleDataObject& data);
    void ShowChartContextMenu(int x, int y, bool withMainMenu);
    // Fills the chart's context menu (the same items ShowChartContextMenu
    // tracks).
    bool BuildChartContextMenu(CMenu& popup, bool withMainMenu);
    // The colour dialog (OK and the colour), replaceable in tests.
    std::function<bool(COLORREF&)> RunColourDialog = RunChartColourDialog;
    // Any other modal dialog of the commands (its result), replaceable in tests.
    std::function<INT_PTR(CDialog&)> RunCommandDialog = [](CDialog& dialog) { return dialog.DoModal(); };
    void OnStartChartProgram();
    void OnChartDialog();
    void OnSaveAsDefault();
    void OnChartSettings();
    void OnChartProperties();
    void OnDataViewDialog();
    void OnStudyDialog();
    void OnAddSymbolDialog();
    void OnPivotPoints();
    void OnSeriesColour();
    void OnAxesColour();
    void OnToolColour();
    void OnTrendColour();
    void OnRemoveStudy();
    void OnSectionDown() { MoveContextSection(1); }
    void OnSectionUp() { MoveContextSection(-1); }
    void MoveContextSection(int step);
    void OnBarStyle(UINT id);
    void OnBarsAsLine();
    void OnUpdateCommand(CCmdUI* pCmdUI);
    void OnUpdateBarStyle(CCmdUI* pCmdUI);
    void OnUpdateNoRule(CCmdUI*) {}
    void OnSaveCommand() { SaveChart(); }
    void OnSaveAsCommand() { SaveChartAs(); }
    void OnDebugWindow();
    // Whether the debug window is open; once it is closed the view logs no
    // more lines.
    bool DebugWindowOpen();
    void OnControlFit();
    void OnControlRepaint() { m_chart.Repaint(); }
    void OnVertGridToggle();
    // the horizontal grid (32910) and the data window's kinds (32852 to 32854)
    void OnHorzGridToggle();
    void OnDataWindowKind(UINT id);
    void OnUpdateDataWindowKind(CCmdUI* pCmdUI);
    // A press inside the range band (control coordinates): its points go to
    // the Fibonacci levels or to the data view.
    void TakeRectangleRange(const CRect& band);
    std::unique_ptr<CQELDlgPivot> m_pivot;
    // The rectangle the cross lines stay inside (control coordinates).
    CRect m_rcChart{0, 0, 0, 0};
    // The pen colours given to trend lines on this chart, by record id.
    std::map<int, COLORREF> m_trendPens;
    // The read-out at the top of a section for one of its series, and all
    // of them drawn.
    CString SectionReadout(int series) const;
    void DrawSectionReadouts(CDC& dc);
    // --- the chart control's mouse and tool events (ChartMouse.cpp)
    void OnMouseMoveTChart(int shift, int x, int y);
    void OnMouseUpTChart(int button, int shift, int x, int y);
    void OnToolNewLineTChart();
    void OnToolDragStartTChart();
    void OnToolDragEndTChart();
    void OnGetPointColorTChart(int series, int index, COLORREF& colour);
    // The inverted cross lines (control coordinates); drawing one again
    // at the same place restores every pixel.
    void DrawCrossLineY(int y, CDC* dc);
    void DrawCrossLineX(int x, CDC* dc);
    void PlaceHorizontalLine(int y);
    void SnapTrendLine(int index);
    // True when a mode was active.
    bool CancelMouseModes();
    // The cursor resource the modes ask for (0 the framework's own, -1 the
    // wait cursor).
    int CursorForModes() const;
    // Fills the view's context menu for a point (client coordinates);
    // returns false when no menu is shown there.
    bool BuildViewContextMenu(CMenu& popup, int x);
    void AddDebugLine(const CString& line, bool show = false);
    // The frame's caption (UpdateWindowTitle sets it).
    CString WindowTitle() const;
    void SetChartTitle();
    CString SymbolEntryRequest(WPARAM wParam, int& mode) const;
    // --- the frame's toolbar and status bar, the data window, the series
    // bookkeeping (MainFrameBars.cpp, ChartDataWindow.cpp, ChartSeries.cpp)
    // Marks the chart modified when the toolbar is docked at another side
    // than when the settings were read.
    void CheckToolbarDockChanged();
    // Shows toolbar button `id` pressed or released (WM_USER+3 to the frame).
    void PressToolbarButton(UINT id, bool pressed);
    // The frame's chart-kind box follows the chart type.
    void SelectChartKindItem();
    // A press in the plot: the floating data window opens, moves to the
    // press (control coordinates) unless it lies there already, and shows
    // the point under it.
    void OpenDataWindowAt(int x, int y);
    // The data view of the main series' points `first` to `last`.
    void ShowDataView(int first, int last);
    // The caption and the rows of points `first` to `last` of the main
    // series; false when the range holds none.
    bool FillDataView(CQELDlgDataView& dialog, int first, int last);
    std::unique_ptr<CQELDlgDataView> m_dataView;
    int m_nDataWindowIndex = -1; // the point the data window shows
    CQELSeries m_series;

    CQELTChart& Chart() { return m_chart; }
    // Today's date "%Y%m%d" when a quote arrives (the local clock).
    std::function<CStringA()> QuoteDate;
    // Runs the chart dialog (modal by default); its result.
    std::function<INT_PTR(CQELDlgBaseData&)> RunDialog = [](CQELDlgBaseData& dialog) { return dialog.DoModal(); };

    // --- state (names as the rest of the program uses them)
    CQELMainFrame* m_pMainFrame = nullptr;
    CChartHubLink* m_pHub = nullptr;
    CQELDebugWindow* m_pDebugLog = nullptr;
    // The debug window on the screen (made by command 32832) and its lines;
    // without a main frame the view keeps the lines itself.
    CWnd m_debugFrame;
    CListBox m_debugList;
    CQELDebugWindow m_debugLines;
    bool m_bDebugShown = false;
    CQELDlgBaseData m_dlgBaseData;
    CQELDlgChartProp m_dlgChartProp;
    CStationCfg m_stationCfg;
    bool m_bChartMutexOwner = true;
    HANDLE m_hChartMutex = nullptr;

    CQuoteMsg m_quote;
    CChartRqstMsg m_chartRqst;
    CChartRqstMsg m_switchRqst;
    std::unique_ptr<CChartRplyMsg> m_heldReply;
    std::unique_ptr<CChartRplyMsg> m_overlayReply;
    int m_nHeldReplies = 0;
    // The requests that went out, by symbol: a reply is taken only when it
    // answers one of them.
    std::vector<CChartRqstMsg> m_sentRqsts;
    CChartItem m_activeBar, m_overlayBar, m_lastBar;
    int m_nMainTicks = 0, m_nOverlayTicks = 0;
    std::time_t m_tActiveStart = 0;
    CStringA m_strStartMinute; // the minute whose bar start is m_tStartOfMinute
    CStringA m_strQuoteDate, m_strQuoteClock, m_strQuoteTime; // the last quote's date, clock and both
    std::time_t m_tDateSecond = 0;
    std::time_t m_tStartOfMinute = 0;
    CQuoteItem m_symbolQuote;
    CQuoteItem m_legQuote1, m_legQuote2;
    CQuoteItem m_overlayQuote; // the overlay symbol's quote: its snapshot, then its live symbol and exchange
    BYTE m_legMask1 = 0, m_legMask2 = 0;
    int m_nLegUpdate = 0;
    double m_dLegPrice1 = -1, m_dLegPrice2 = -1, m_dLegPrev1 = -1, m_dLegPrev2 = -1;
    std::unique_ptr<CQuoteItem> m_heldQuoteItem;
    int m_nL1Replies = 0;
    CSpreadRow m_spread;

    // Where the chart's settings live (the frame's place until the view's
    // first update says otherwise).
    CString m_strSettingsFile = L".\\$QelLast.ini";
    CString m_strSettingsSection = L"Chart-0";
    CString m_strFrameSection; // the main frame's window section when the view was first shown
    CString m_strDescription;
    CString m_strDecimalSep, m_strThousandSep; // the user's locale's, read at construction
    CString m_strSpreadName, m_strSpreadLeg1, m_strSpreadLeg1Exch, m_strSpreadLeg2, m_strSpreadLeg2Exch;
    CString m_strPrevSpreadLeg1, m_strPrevSpreadLeg2;
    CString m_strOverlaySym, m_strOverlayExch;
    CString m_strTrendSymbol, m_strPendingTrendSymbol;
    CStringA m_strToday; // "%Y%m%d", set when the view starts
    CStringA m_strDateMarker, m_strLastFullTime;

    bool m_bModified = false;
    int m_nChartType = ChartTick;
    int m_nBarType = 0;
    COLORREF m_clrOverlay = RGB(50, 50, 50);
    CStringA m_strRangeStart, m_strRangeEnd;
    bool m_bDrawTitle = true;
    // --- the section's display keys (the key table of SaveSettings)
    bool m_bShowTitle = true, m_bShowMenu = true, m_bShowStatus = false;
    bool m_bShowLastTickBox = true;
    bool m_bUseComma = true, m_bUseVolumeColor = true, m_bDrawBorders = true;
    double m_dZoomInc = 0.2;
    bool m_bColonInTime = false, m_bDailyLine = true, m_bDateLabel = true;
    bool m_bTabstop = false, m_bTopmost = false;
    bool m_bShowSectionValue = true, m_bSnapCrossHair = true, m_bPrevDayCloseLine = true, m_bExtendTrendlines = false;
    bool m_bDsLive = true, m_bBsLive = true, m_bTsLive = true;
    int m_nDsLastCntl = 0, m_nBsLastCntl = 0, m_nTsLastCntl = 0;
    int m_nDataView = 1, m_nDataViewX = 0, m_nDataViewY = 0;
    int m_nStartDayHour = 8, m_nStartDayMin = 30, m_nEndDayHour = 16, m_nEndDayMin = 30;
    int m_nTheme = 0;
    bool m_bGeneral[7] = {true, true, true, false, false, true, true};
    COLORREF m_clrVertAxis = RGB(255, 255, 255), m_clrHorzAxis = RGB(255, 255, 255), m_clrGrid = RGB(47, 47, 47);
    COLORREF m_clrChartBack = RGB(0, 0, 0), m_clrMain = RGB(0, 255, 0), m_clrVolume = RGB(0, 255, 255);
    COLORREF m_clrBarUp = RGB(0, 255, 0), m_clrBarDown = RGB(255, 0, 0), m_clrBarEven = RGB(255, 255, 255);
    COLORREF m_clrPrevDayLine = RGB(0, 255, 0), m_clrTradePtLine = RGB(0, 128, 255);
    bool m_bHorzGrid = true, m_bVertGrid = true;
    int m_nPointSize = 8, m_nBoldItalic = 0;
    CString m_strFaceName = L"Arial";
    CString m_strTitleFace = L"Arial";
    int m_nTitlePointSize = 8;
    bool m_bTitleBold = false, m_bTitleItalic = false;
    int m_nTitleHeight = 16;
    bool m_bSizeHundreds = true, m_bVolThousands = true;
    unsigned m_nVolThreshold = 1000000;
    bool m_bHotKeysEnabled = false, m_bHotKeysOn = false;
    int m_nHotKeyMode = 2;
    bool m_bHotKeyOverride = true;
    bool m_bMessages = false; // failures also shown in a message box
    bool m_bParentheses = false; // General's Parentheses: negative prices wrapped
    int m_nPrecision = 2;        // General's Precision: price decimals without DecPrices
    bool m_bDecPrices = true;    // General's DecPrices: prices with the symbol's own decimals
    bool m_bMinPrecision = false; // General's MinPrecision: up to six decimals, trailing zeros dropped
    bool m_bDense = false;
    CString m_strLastAxisLabel;
    CString m_strKindText;
    CString m_strQuoteKey, m_strChartKey;
    double m_dZoomMin = 0.001, m_dZoomMax = 3000;
    bool m_bCornerHover = false;
    COLORREF m_clrLastCorner = CLR_INVALID;
    CPoint m_ptMouse{-1, -1}; // the last mouse position over the chart
    double m_dFittedHigh = 0; // the value the label margin was last fitted to
    int m_nFittedDecimals = -1;
    bool m_bLabelFirst = true; // the caption begins with the series' title
    // The data window (least form: its values and caption).
    CQELDataWindow* m_pDataWindow = nullptr;
    std::unique_ptr<CQELDataWindow> m_dataWindow;
    // The locale's date order: 0 month-day-year, 1 day-month-year,
    // 2 year-month-day, 3 year-day-month, -1 none; read once.
    int m_nDateOrder = 0;
    // The save-file dialog (OK and the chosen path), replaceable in tests.
    std::function<bool(CString&)> RunSaveDialog;
    // The question before closing (the box's answer), replaceable in tests.
    std::function<int(const CString& text, UINT style)> AskQuestion;
    int m_nChartKind = ChartTick, m_nChartKindBarType = 0, m_nChartKindUnits = 1, m_nChartKindPercent = 0;
    int m_nPendingChartKind = ChartTick, m_nPendingBarType = 0, m_nPendingUnits = 1, m_nPendingPercent = 0;
    int m_nSavedIntradayUnits = 1, m_nSavedDailyUnits = 1;
    int m_nBsInterval = 1;     // BS_Interval: minutes per bar of the bar dialog
    int m_nDsIntervalCntl = 0; // DS_IntervalCntl: 0 day, 1 week, 2 month
    int m_nWaitingSnap = 0;
    bool m_bMainChanged = false, m_bOverlayChanged = false;
    int m_nRedrawChoice = 1;
    COLORREF m_clrBackground = RGB(255, 255, 255);
    int m_nPriceDecimals = 0;
    int m_nOverlayDecimals = 0; // the overlay symbol's, from its quote reply
    int m_nEntitlement = 127;

    double m_dPrevClose = 0, m_dOverlayPrevClose = 0, m_dTodayValue = 0, m_dNetChange = 0;
    double m_dPrevDayLine = NoLine, m_dTradePoint = NoLine;
    ChartReadouts m_main, m_overlay;

    int m_nPointCounter = 0;
    double m_dRightEdge = 0;
    bool m_bAtRightEnd = true;
    int m_nOldestRecordId = 0;
    CStringA m_strOldestId;
    int m_nLastPointCount = 0;
    int m_nAddedItems = 0; // the items the last reply added

    // Mouse and drawing state.
    int m_nMouseDownX = 0, m_nGrabX = 0, m_nGrabY = 0;
    bool m_bButtonDown = false, m_bPressInPlot = false, m_bAxisDrag = false, m_bFollowLast = true;
    bool m_bRectMode = false, m_bRectFirstCorner = false, m_bRectDrag = false, m_bInRect = false;
    bool m_bZoomMode = false, m_bHLineMode = false, m_bSectionDrag = false, m_bToolDragging = false;
    bool m_bTrendPress = false, m_bDataReceived = false;
    bool m_bOverValueAxis = false, m_bOverTimeAxis = false;
    int m_nHoverSection = -1, m_nDragToolLine = -1, m_nMenuSection = -1, m_nMenuTool = -1, m_nMenuSeries = -1;
    CRect m_rcZoom{-1, -1, -1, -1};
    bool m_bFiboMode = false, m_bFibo = false, m_bFiboFromHigh = false;
    CRect m_rcReadoutX{0, 0, 0, 0}, m_rcReadoutY{0, 0, 0, 0}; // the cross-hair's value boxes
    static constexpr double LeastMargin = -0.4; // the top/bottom margin shrinks while above it
    static constexpr int ScrollStep = 7;         // points a drag of the time axis scrolls
    int m_nFiboStart = 0, m_nFiboEnd = 0;
    double m_dFiboPrices[5] = {0, 0, 0, 0, 0}, m_dFiboLevels[5] = {0, 0, 0, 0, 0};
    CRect m_rcLastTick{0, 0, 0, 0}; // the last-tick box as drawn (control coordinates)
    bool m_bEcho = false;           // the frame's echo option: the trade-point line shows
    int m_nTimerPeriodMs = 100;
    int m_nRedraws = 0; // timer ticks that wrote the chart

    std::map<int, std::unique_ptr<CQELTrendLineData>> m_trendLines;
    // A line's index on the control's line tool to its record (not owning);
    // rebuilt by every repaint.
    std::map<int, CQELTrendLineData*> m_toolLines;
    // The x label of a main-series point to its index. A point's label
    // never changes, so a repaint indexes only the points added since the
    // last one; when the series was cut or older points came in front
    // (the first label or the count differ) it is built again.
    std::unordered_map<std::wstring, int> m_labelIndex;
    int m_nLabelIndexed = 0;
    CString m_strLabelIndexFirst, m_strLabelIndexLast;
    // The request for older history (GetMoreDataLeft).
    CChartRqstMsg m_moreRqst;
    CStringA m_strOldestTime; // the oldest loaded point's time
    int m_nPointCount = 0, m_nLastPoint = -1;
    int m_nCrossX = -1, m_nCrossY = -1;
    CMapStringToString m_spreadNames;

protected:
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnSymbolEntry(WPARAM wParam, LPARAM lParam);
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    void ResetReadouts(ChartReadouts& readouts);
    void MergeOverlay(CChartRplyMsg& held, CChartRplyMsg& reply);
    void MergeSpread(CChartRplyMsg& leg1, CChartRplyMsg& leg2);
    bool AnswersSentRequest(const CChartRplyMsg& reply) const;
    void SendRequest(const CChartRqstMsg& request);
    void ReleaseQuote(const CString& fullSymbol);
    // Releases the overlay's quote under the key the frame registered it by.
    void ReleaseOverlayQuote(const CString& overlay);
    // The quotes of the chart asked for with their snapshots: the main
    // symbol's, and the overlay's or the spread's legs with it. The count
    // of snapshot replies starts again, as a new pair of them is due.
    bool RegisterChartQuote(const CString& symbol, const CString& exchange);
    // A price as drawn: itself, or in percent of the previous close in a
    // percent chart. Inline: a reply draws four of each of its bars.
    double PercentOf(double value, bool overlay) const
    {
        if (!m_bPercent)
            return value;
        const double base = overlay ? m_dOverlayPrevClose : m_dPrevClose;
        return base == 0 ? 0 : (value - base) / base * 100;
    }
    CString QuoteKey() const;
    CString FullSymbolOf(const CString& symbol, char exchange) const;
    bool Permitted(int entitlement) const;
    void SetChartKind(int kind);
    // The chart-kind switches' shared steps: the old quote released; the
    // request's common fields, the quote registered and the request sent.
    void ReleaseChartQuote();
    void SendKindRequest(LPCTSTR quoteTag, LPCTSTR from, bool registerQuote = true);
    // The request of the chart shown sent again (and its quote registered
    // when `registerQuote`), from its first item.
    void RequestShownChart(LPCTSTR quoteTag, LPCTSTR from, bool registerQuote);
    void SendLinkMessage(const CString& symbol, char exchange);
    // Loading's shared steps (ChartLoading.cpp).
    void PostSymbolEntry();
    bool TakeChartSymbol(CString symbol);
    void ReadChartRequest(const CString& section, const CString& file, COLORREF overlayDefault);
    void RegisterLoadedQuote(LPCTSTR from);
    void RegisterLoadedChart(LPCTSTR from);
    void TakeLoadedKind();
    // The chart type (and its kind text) the request's period gives.
    void TakeChartTypeOfRequest();
    // The clock's date now, "%Y%m%d" (the view's start date without a clock).
    CStringA Today() const { return QuoteDate ? QuoteDate() : m_strToday; }
    CStringA TodayStart() const { return m_strToday + "000000"; }
    CStringA TodayEnd() const { return m_strToday + "235959"; }

    CQELTChart m_chart;
    COleDropTarget m_dropTarget;
};

// Splits "SYM.E" into the symbol and its exchange text ("*" when none), and
// "SYM.E.CC" (a country suffix) into "SYM.CC" and "E"; true when an
// exchange was found.
bool SplitSymbolExchange(const CString& full, CString& symbol, CString& exchange);
// Whether a quote of `sym` (a feed after "@" aside) from `source` answers
// a spread leg of `symbol` on `exchange`: a "?" of the leg's symbol stands
// for the quote's exchange character; a leg of no particular exchange ("*")
// takes the quote of any.
bool LegAnswered(CStringA symbol, const CStringA& exchange, const CStringA& sym, char source);
bool LegAnswered(const CStringA& symbol, const CStringA& exchange, const CQuoteItem& item);
// The reverse: the symbol with its exchange character (none: 0), before a
// country suffix; "*" only with `always`.
CString GetFullSymbol(const CString& symbol, char exchange, bool always = false);
// Fills `reply` to answer `request` as a server answers: the symbol,
// exchange and every request field come back.
void AnswerRequest(CChartRplyMsg& reply, const CChartRqstMsg& request);
// A chart time "YYYYMMDDHHMMSS" (a shorter text padded with "0") as a
// local time with the daylight-saving flag left to the system; false when
// a field is not digits or out of its range (a year before 1970).
bool ReadChartTime(const CStringA& time, std::tm& local);
// A path's name after its last "\" or "/".
CString ChartFileName(const CString& path);
// A list text as it travels in a general message and back: "%", "_" and
// "|" percent-escaped first, then "=" as "_" and "~" as "|".
CString EscapeTrendText(const CString& text);
CString UnescapeTrendText(const CString& text);
// A new popup menu with the items of `from`, its sub-menus copied too.
HMENU CopyChartPopup(const CMenu& from);

#include "FrontEnd/Chart/ChartLiveQuote.h"
