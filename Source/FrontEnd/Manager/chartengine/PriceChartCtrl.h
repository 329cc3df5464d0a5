// CPriceChartCtrl: the chart control, one child window that draws a whole
// chart. It owns 25 panels stacked from the top (CChartPanel), the date axis
// below them (CCalendarPanel), the series in the panels and a back buffer:
// every paint draws the whole chart into the buffer and copies it to the
// window in one blit. The owning view (CChartOwner) configures it, feeds
// records by series name and calls Update.
#pragma once

#include "FrontEnd/Manager/chartengine/CalendarPanel.h"
#include "FrontEnd/Manager/chartengine/ChartOwner.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/ValueView.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Wnd.h"

#include <array>
#include <chrono>
#include <memory>
#include <set>
#include <vector>

// Pixel helpers of the panels, price styles and the freehand study.
void DrawVerticalGradient(CDC* dc, COLORREF a, COLORREF b, const CRect& rect, int from, int to);
void DrawVerticalGradientBars(CDC* dc, COLORREF colour, const CRect& rect);
void DrawSmoothLine(CDC* dc, int x1, int y1, int x2, int y2, COLORREF colour);

class CIndicatorCustom;

class CPriceChartCtrl : public CWnd {
    DECLARE_DYNCREATE(CPriceChartCtrl)
public:
    CPriceChartCtrl();
    ~CPriceChartCtrl() override;

    // Panels and geometry.
    int AddPanel();
    void RemovePanelAt(int index);
    void ScalePanelHeights(int height);
    void RecalcLayout();
    BOOL ResizeToLayout();
    int GetUsedPanelCount() const;
    int GetPanelCount() const { return GetUsedPanelCount(); }
    int GetPanelBelowY(int y) const;
    int GetPanelAtY(int y) const;
    int GetTopPanel() const { return GetPanelBelowY(-1); }
    int GetBottomPanel() const;
    int GetPanelTop(int i) const;
    int GetPanelBottom(int i) const;
    void SetPanelTop(int i, int y);
    void SetPanelBottom(int i, int y);
    int GetVisibleSpan() const { return m_LastVisible - m_FirstVisible; }
    int GetVisibleRecordCount() const { return GetVisibleSpan(); }

    // Recalculation and painting.
    void Recalculate(bool noLengthCheck, bool evenWhileButtonDown);
    void Update() { Recalculate(false, false); }
    void Redraw();
    void RequestRedraw();
    void PaintChart(CDC* dc);
    void BlitToWindow(const CRect& rect);
    void FreePanels(bool all);
    void ResetChart();
    bool IsBusy() const;

    // Series and records.
    int AddSeriesToPanel(const CString& name, int type, int panel, bool atFront, COLORREF color);
    int AddOverlay(const CString& name, int panel, COLORREF color)
    {
        return AddSeriesToPanel(name, kSeriesOverlay, panel, true, color);
    }
    void CreateSeriesInPanel(int panel, int type, const CString& name, bool atFront);
    void AddSeriesValue(const CString& name, double jdate, double value, bool atFront, bool skipAlertCheck);
    void AppendValue(const CString& name, double jdate, double value) { AddSeriesValue(name, jdate, value, false, true); }
    void TouchSeries(const CString& name, double jdate, double value);
    void AddOHLCRecord(const CString& prefix, int month, int day, int year, double open, double high, double low,
        double close);
    void AddOverlayValue(const CString& name, double jdate, double value, bool atFront);
    void EditOverlayValueByDate(const CString& name, double jdate, double value);
    COverlay* FindOverlay(const CString& name) const;
    void EditValueByDate(const CString& name, double jdate, double value);
    // The same for a series already looked up (FindSeriesByName); without
    // a series nothing changes, the chart is not marked either.
    void EditValueByDate(CSeries* series, double jdate, double value)
    {
        if (series == nullptr)
            return;
        EditRecordByDate(series, jdate, value, !m_AlertLines.empty());
        m_DataChanged = true;
        m_Changed = true;
        m_LastValueOnly = true;
    }
    // The records of one date in several series at once, as `count` calls
    // of the form above (values[k] into series[k], a null series skipped):
    // the live bar's open, high, low, close and volume at each trade.
    void EditValuesByDate(CSeries* const* series, const double* values, int count, double jdate)
    {
        // One loop each way: without alert lines no edit asks for them.
        if (m_AlertLines.empty()) {
#pragma GCC unroll 8
            for (int k = 0; k < count; ++k)
                if (series[k] != nullptr)
                    series[k]->SetValueByDate(jdate, values[k]);
        } else {
            for (int k = 0; k < count; ++k)
                EditRecordByDate(series[k], jdate, values[k], true);
        }
        m_DataChanged = true;
        m_Changed = true;
        m_LastValueOnly = true;
    }
    void EditValue(const CString& name, int record, double value);
    void ClearSeriesValues(const CString& name);
    void RemoveSeries(const CString& name);
    void RemoveLineStudies(int panel, const CString& symbol);
    // After new chart data: every study of every panel that has no dates yet
    // takes them from the records under its pixels.
    void StoreLineStudyDates();
    double GetValue(const CString& name, int record) const;
    double GetValueByDate(const CString& name, double jdate) const;
    double GetJDate(const CString& name, int record, bool clamp) const;
    int RecordCount() const { return GetRecordCount(); }
    int GetRecordCount() const;
    // GetRecordCount() > 0, read up to the first series that gives the
    // count a record (the live bar asks at every trade).
    bool HasRecords() const;
    // The record count of a calculation pass (ClearCalcFlags opens one,
    // Recalculate's ends with its indicators): GetRecordCount walked once,
    // then kept while no series is made or destroyed and no series' record
    // count changes through its methods (an indicator writing its lines).
    // Outside a pass, GetRecordCount.
    int PassRecordCount() const
    {
        const PassCount& pass = m_PassCount;
        if (pass.open && pass.known && pass.generation == CSeries::Generation()
            && pass.countChanges == CSeries::CountChanges())
            return pass.n;
        return CountPassRecords();
    }
    // A series of a panel in use gives the record count its records but for
    // an indicator's own.
    static bool CountsRecords(const CSeries& s) { return s.indicatorType == -1; }
    int GetSeriesType(const CString& name) const;
    void SetSeriesType(const CString& name, int type);
    int GetSeriesLineStyle(const CString& name) const;
    int GetSeriesLineWidth(const CString& name) const;
    void SetSeriesLineStyle(const CString& name, int style);
    void SetSeriesThickLine(const CString& name);
    std::vector<CSeries*> GetLineAndIndicatorSeries() const;

    // Look-ups by name: the in-use panels from the top, each list in order.
    int PanelOfSeries(const CString& name) const;
    CChartPanel* GetPanelOfSeries(const CString& name) const;
    CSeries* FindSeriesByName(const CString& name) const;

    // The visible range.
    void ScrollBack(int n);
    void ScrollForward(int n);
    void ZoomIn(int n);
    void ZoomOut(int n);
    void ShowAllRecords();

    // Input (PriceChartMouse.cpp): tool starters, panel scales, moves.
    static double WheelStep(double range);
    void BeginTrendLine(const CString& name) { BeginLineStudy(2, name); }
    void BeginHorizontalLine(const CString& name) { BeginLineStudy(14, name); }
    void BeginVerticalLine(const CString& name) { BeginLineStudy(15, name); }
    void BeginLineStudy(int type, const CString& name);
    void BeginSelectData();
    void BeginTextArea(const CString& name);
    void SetPanelScale(int i, double maxValue, double minValue);
    void ResetPanelScale(int i);
    void MoveSeriesToPanel(const CString& name, int panel);
    // A copy of another chart's line study in this chart's panel 0, placed
    // by its anchor dates; false when panel 0 is not in use.
    bool AddLinkedLineStudy(const CCOL& source);
    void DeleteSelection(const CString& name);
    // The caret of a text area being edited: shown 200 ms after it moved.
    void ShowTextCaret(int x, int y);
    void HideTextCaret();
    void SetDelayedEvent(UINT id, UINT ms, const CString& objectName);
    int GetChartId() const { return m_PanelUnderMouse; }

    void UnselectAll();
    int GetSelectedCount() const;

    // Appearance and symbol.
    void SetHorzGrid(int v);
    void SetVertGrid(int v);
    int GetScaleAlignment() const { return m_ScaleAlignment; }
    void SetScaleAlignment(int v);
    int GetScaleType() const { return m_ScaleType; }
    void SetLinearScale();
    void SetSemiLogScale();
    COLORREF GetBackColor() const { return m_BackColor; }
    void SetBackColor(COLORREF c);
    COLORREF GetAxisColor() const { return m_AxisColor; }
    void SetAxisColor(COLORREF c);
    COLORREF GetGridColor() const { return m_GridColor; }
    void SetGridColor(COLORREF c);
    COLORREF GetUpColor() const { return m_UpColor; }
    void SetUpColor(COLORREF c);
    COLORREF GetDownColor() const { return m_DownColor; }
    void SetDownColor(COLORREF c);
    COLORREF GetLineStudyColor() const { return m_LineStudyColor; }
    // The colour of a study or note the user places: the remembered one
    // while the switch is on, else the default blue. The remembered colour
    // stays kept while it is not used: turned on again, it colours the next.
    COLORREF NewObjectColor() const { return m_RememberLineStudy ? m_LineStudyColor : RGB(32, 32, 255); }
    void SetLineStudyColor(COLORREF c)
    {
        m_LineStudyColor = c;
        m_Changed = true;
    }
    COLORREF GetValueBoxColor() const { return m_ValueBoxColor; }
    void SetValueBoxColor(COLORREF c)
    {
        m_ValueBoxColor = c;
        m_Changed = true;
    }
    COLORREF GetExtraColor() const { return m_ExtraColor; }
    void SetExtraColor(COLORREF c)
    {
        m_ExtraColor = c;
        m_Changed = true;
    }
    bool GetSmoothLines() const { return m_SmoothLines; }
    void EnableSmoothLines()
    {
        m_SmoothLines = true;
        Update();
    }
    CString GetSymbol() const { return m_Symbol; }
    void SetSymbol(const CString& text)
    {
        m_Symbol = text;
        m_Changed = true;
    }
    void SetSuspendRecalc(bool suspend) { m_SuspendRecalc = suspend; }
    // Options (PriceChartOptions.cpp): the value as given and, for modes,
    // the working flag (mode 1) the painters and handlers read.
    void SetMouseWheelZoom(int flag) { m_MouseWheelZoom = flag; }
    void SetRememberLineStudy(bool flag) { m_RememberLineStudy = flag; }
    void SetMarketHoursBackground(bool flag) { m_MarketHoursBackground = flag; }
    void SetDragAxisToZoom(bool flag) { m_DragAxisToZoom = flag; }
    void SetDragChartAreaToScroll(bool flag) { m_DragChartAreaToScroll = flag; }
    void SetShowIndicatorValue(bool flag) { m_ShowIndicatorValue = flag; }
    void SetDrawCandleBoxes(bool flag) { m_DrawCandleBoxes = flag; }
    void SetShowLegend(bool flag) { m_ShowLegend = flag; }
    void SetCrossHairsAlways(int flag) { m_CrossHairsAfterPaint = flag; }
    void SetCrossHairs(int flag);
    void SetCrossHairsPrice(int flag);
    void SetInfoPanel(int mode);
    int GetInfoPanel() const { return m_InfoPanelMode; }
    void SetLineUpDown(int mode);
    void SetSectionSeparators(int mode);
    void ResetSectionSeparatorColor();
    void SetRealTimeXLabels(int mode);
    void SetDisplayTitles(int mode);
    void SetDecimals(int n);
    int GetDecimals() const { return m_Decimals; }
    void UseNarrowRightMargin();
    int GetRightMargin() const { return m_RightMargin; }
    void EnableVolumeBarStyle();
    void AllowUnequalSeriesLength() { m_IgnoreLengthMismatch = 1; }
    void SetBackGradientColor1(COLORREF c) { m_BackGradientTop = c; }
    void SetBackGradientColor2(COLORREF c) { m_BackGradientBottom = c; }
    void SetDarvasBoxes(int flag);
    bool GetDarvasBoxes() const { return m_DarvasBoxes != 0; }
    // The percent (1 for 1%); GetDarvasPercent gives the fraction held.
    void SetDarvasPercent(double percent);
    double GetDarvasPercent() const { return m_DarvasPct; }
    void SetPeriodCode(int code);
    int GetPeriodCode() const { return m_PeriodCode; }
    // The cursor id of the current mouse action, shown at once rather than
    // at the next cursor query (a press that starts a drag holds the mouse).
    void ShowCursorNow(int id);
    void SetFontSize(int size);
    int GetFontSize() const { return m_FontSize; }
    void SetPriceStyle(int style);
    int GetPriceStyle() const { return m_PriceStyle; }
    void SetPriceStyleFlag(int mode);
    void SetPriceStyleParam(int i, double value);
    double GetPriceStyleParam(int i) const;
    bool IsChanged() const { return m_Changed; }
    void SetChanged(bool changed) { m_Changed = changed; }
    int GetFirstVisibleRecord() const { return m_FirstVisible + 1; }
    void SetFirstVisibleRecord(int n, bool recalculate);
    int GetLastVisibleRecord() const { return m_LastVisible; }
    void SetLastVisibleRecord(int n);
    void AddPanelLevel(int i, double value, int kind);
    void RemovePanelLevel(int i, double value);
    void ClearPanelLevels(int i);
    void SetPositionInfo(int showPosition, int gradient, double profitLoss, double averagePrice, int quantity);
    void ClearDrawings();
    void Refresh();
    int GetXForRecord(int position) const;
    int GetYForValue(int i, double value) const;
    double GetValueAtY(int y) const;
    // Series and indicators (PriceChartIndicators.cpp).
    int ShowError(const CString& text);
    int AddSeries(const CString& name, int seriesType, int panelIndex);
    // The indicator dialog state the owning view is told of.
    void NotifyDialogOpened();
    // Every series counts as not calculated; sources calculate on demand.
    void ClearCalcFlags();
    void ClearCalculatedFlags() { ClearCalcFlags(); }
    void ClearOverlayCalcFlags();
    void NotifyDialogClosed();
    void NotifyDialogCancelled();
    void NotifyDialogApplied();
    // The first series of the name in the panels in use; null when none.
    CSeries* FindUsedSeries(const CString& name) const;
    // Opens the named indicator's properties dialog through a recalculation.
    void ShowIndicatorProperties(const CString& name);
    // Selects the named series and double-clicks it at the last double-click point.
    void OpenSeriesProperties(const CString& name);
    // -1 for a colour means the control's own up or down colour.
    void SetSeriesUpDownColors(const CString& name, COLORREF upColour, COLORREF downColour);
    void SetSeriesShareScale(const CString& name, bool share);
    // Record n (1-based) of the first series of the first panel in use with one.
    void SetRecordJDate(int n, double jdate);
    int AddIndicator(int typeCode, const CString& name, int panelIndex, bool userAdded);
    static CString GetIndicatorTypeName(int typeCode);
    CIndicator* FindIndicator(const CString& name) const;
    int GetIndicatorType(const CString& name) const;
    CString GetIndicatorParamText(const CString& name, int i) const;
    double GetIndicatorParamDouble(const CString& name, int i) const;
    int16_t GetIndicatorParamInt(const CString& name, int i) const;
    void SetIndicatorParamText(const CString& name, int i, const CString& text);
    void SetIndicatorParamDouble(const CString& name, int i, double value);
    void SetIndicatorParamInt(const CString& name, int i, int16_t value);
    void ChangeIndicatorSymbol(const CString& newSymbol);
    int GetSeriesCount() const;
    CString GetSeriesName(int n) const;
    COLORREF GetSeriesColor(const CString& name) const;
    void SetSeriesColor(const CString& name, COLORREF colour);
    bool GetSeriesVisible(const CString& name) const;
    void SetSeriesVisible(const CString& name, bool visible);
    int GetVWAPCount() const;
    double GetSeriesMax(const CString& name, bool visibleOnly) const;
    double GetSeriesMin(const CString& name, bool ignoreZero, bool visibleOnly) const;
    int GetRecordByJDate(double jdate) const;
    int GetNearestRecord(double jdate) const;
    int GetCrossoverRecord(int fromRecord, const CString& name1, const CString& name2);
    double GetCrossoverValue(int fromRecord, const CString& name1, const CString& name2);
    void ClearAllValues();
    // A parameter or the values of a custom indicator (type 84) given by
    // its name; -1 when there is none of that name.
    int AddCustomParamText(const CString& name, int kind, const CString& text);
    int AddCustomParamInt(const CString& name, int kind, int16_t value);
    int AddCustomParamDouble(const CString& name, int kind, double value);
    int SetCustomData(const CString& name, const std::vector<double>& values, bool append);
    // Objects and alert lines (PriceChartObjects.cpp).
    void AddSymbolObject(int panelIndex, double value, int record, int kind, const CString& name, const CString& text);
    // The same with the texts already in the markers' own form (no copy on
    // the heap for short ones: a chart may place thousands at once).
    void AddSymbolObject(
        int panelIndex, double value, int record, int kind, const CObjectText& name, const CObjectText& text);
    // The same without a name or text, which the caller writes straight
    // into the marker returned (none when the panel is not in use): a text
    // just written is not read again for a copy.
    CCO* AddSymbolObject(int panelIndex, double value, int record, int kind);
    void AddSymbolObjectByText(int panelIndex, double value, int record, int kind, const CString& name,
        const CString& text, const CString& typeText);
    void BeginSymbolObject(int kind, const CString& name, const CString& text);
    void RemoveSymbolObject(const CString& name);
    void RemoveAllSymbolObjects();
    void RemoveObject(int type, const CString& name);
    std::shared_ptr<CCOL> FindLineStudy(const CString& name) const;
    int GetLineStudyType(const CString& name) const;
    int GetObjectFillStyle(int type, const CString& name);
    void SetObjectFillStyle(int type, const CString& name, int style);
    void AddTrendLine(int panelIndex, double startValue, int startRecord, double endValue, int endRecord,
        const CString& name);
    CString GetSelectedObjectName() const;
    int GetSelectedObjectType() const;
    int GetObjectCount(int type) const;
    COLORREF GetObjectColor(int type, const CString& name) const;
    void SetObjectColor(int type, const CString& name, COLORREF colour);
    bool GetObjectSelectable(int type, const CString& name) const;
    void SetObjectSelectable(int type, const CString& name, bool selectable);
    CString GetObjectText(int type, const CString& name) const;
    void SetObjectText(int type, const CString& name, const CString& text);
    int GetObjectZOrder(int type, const CString& name) const;
    void SetObjectZOrder(int type, const CString& name, int layer);
    int GetLineStyle(int type, const CString& name) const;
    void SetLineStyle(int type, const CString& name, int style);
    int GetLineWidth(int type, const CString& name) const;
    void SetLineWidth(int type, const CString& name, int width);
    // Start record, end record, start value and end value of the first match;
    // -987654321 each where there is none.
    struct ObjectPosition {
        int startRecord = -987654321, endRecord = -987654321;
        double startValue = -987654321, endValue = -987654321;
    };
    ObjectPosition GetObjectPosition(int type, const CString& name) const;
    int GetObjectStartRecord(int type, const CString& name) const { return GetObjectPosition(type, name).startRecord; }
    int GetObjectEndRecord(int type, const CString& name) const { return GetObjectPosition(type, name).endRecord; }
    double GetObjectStartValue(int type, const CString& name) const { return GetObjectPosition(type, name).startValue; }
    double GetObjectEndValue(int type, const CString& name) const { return GetObjectPosition(type, name).endValue; }
    void SetObjectPosition(int type, const CString& name, int startRecord, double startValue, int endRecord,
        double endValue);
    bool IsObjectSelected(const CString& name) const;
    void SetAlertLine(const CString& lineName, const CString& seriesName, int onRise, int onFall, int once);
    CString GetAlertSeries(const CString& lineName) const;
    int GetAlertFlags(const CString& lineName) const;
    void RemoveAlertLine(const CString& lineName, const CString& seriesName);
    void CheckAlertLines(const CString& seriesName, double newValue, double oldValue);
    // The record of the date takes the value (nothing without a series or
    // a record of that date); the alert lines are checked against an edit
    // that replaced a value.
    void EditRecordByDate(CSeries* series, double jdate, double value, bool alerts)
    {
        if (series == nullptr)
            return;
        const int i = series->GetIndexByDate(jdate);
        if (i == qel::chart::kNullInt)
            return;
        const double old = series->StoreValue(static_cast<size_t>(i), value);
        if (alerts)
            CheckAlertLines(series->name, value, old);
    }
    struct AlertLine {
        CString lineName, seriesName;
        bool onRise = false, onFall = false, once = false;
    };
    std::vector<AlertLine> m_AlertLines;
    CString m_NewSymbolName, m_NewSymbolText;
    int m_NewSymbolType = 1;
    // Drawing outside the panels (PriceChartDrawing.cpp).
    void DrawCrossHairs(CPoint point, bool redrawPrevious);
    void EraseCrossHairs();
    CString CrossHairPriceText(double v) const;
    void PaintScaleValues(CDC* dc, const CRect& rect);
    // False when nothing was drawn (no such series, or off its panel).
    bool DrawLastTickBox(const CString& seriesName, double price, int direction);
    void RepaintPanelScale(int i);
    // 0 written; 3 the pixels could not be read; 4 not a regular file or a
    // write failed; 5 no name; 6 no picture.
    int SaveImage(const CString& fileName);
    int m_ScaleBoxesDrawn = 0;
    CPoint m_LastTickArrowTip;
    // The debug log: a file in the program's log folder, appended to.
    void WriteDebugLog(const CString& text);
    void AddWatermark(int panel, const CString& text, COLORREF color);

    // Chart files (files/): the whole chart, the general and the object
    // template; 1 done, -1 not (a missing file silently).
    int SaveFile(const CString& path);
    int LoadFile(const CString& path);
    int SaveGeneralTemplate(const CString& path);
    int LoadGeneralTemplate(const CString& path);
    int SaveObjectTemplate(const CString& path);
    int LoadObjectTemplate(const CString& path);
    // Settings the chart files keep that nothing paints yet.
    COLORREF m_ReservedColor1 = 0, m_ReservedColor2 = 0;
    int m_ReservedSetting = 0;
    // The price-style flag (SetPriceStyleFlag; the chart files' 3D style):
    // while set, the price styles and the candles draw gradient bodies. Off
    // until the window's style commands or a chart file set it.
    int m_ThreeDStyleMode = 0;
    bool m_ThreeDStyle = false;

    static double ToJDate(int year, int month, int day, int hour, int minute, int second);
    static double ToJDateMs(int year, int month, int day, int hour, int minute, int second, int ms);
    static CString FormatJDate(double jdate);
    static CString NewObjectKey();

    // Events to the owning view.
    void NotifyRightClick(int typeCode, const CString& name);
    void NotifyObjectEvent(int typeCode, const CString& name, int flag);
    void NotifyOwnerView(int panelIndex);
    void NotifyVisibleRangeChanged();
    void NotifyButtonDown();
    void NotifyButtonUp();
    void NotifyDragEnd();
    void NotifyContextMenu();
    // The hooks the objects and indicators call while the pointer is on
    // them, when selected and at a double click when selected: they take
    // the object's name and do nothing with it.
    void NotifyObjectHover(const CString& name) { (void)name; }
    void NotifyObjectSelected(const CString& name) { (void)name; }
    void NotifyObjectDblClick(const CString& name) { (void)name; }
    // An alert line crossed by its series: the owning view shows or updates
    // its triggered-alert dialog for the line.
    void NotifyAlertFired(const CString& line, const CString& series, int direction, double value,
                          double lineValue);

    // The back buffer (tests and the image export read it).
    CDC* GetMemDC() { return m_MemDC.GetSafeHdc() != nullptr ? &m_MemDC : nullptr; }
    // The control's fonts; the scale font once it was made.
    CFont* GetScaleFont() { return m_ScaleFontCreated ? &m_ScaleFont : &m_SmallFont; }
    CFont* GetTitleFont() { return &m_LabelFont; }
    // The notes' font: "Microsoft Sans Serif" at the control's font size,
    // made again whenever that size changed (a setting or a chart file).
    CFont* GetTextFont();

    // Members (the owning view writes those marked owner directly).
    CChartOwner* m_pOwnerView = nullptr;
    // Owner: set while the owner's chart menu is open; no cross-hair is drawn.
    bool m_MenuOpen = false;
    CBrush m_SelectBrush;
    bool m_SmoothLines = false;
    bool m_SuspendRecalc = false;
    bool m_ErrorBoxShown = false;
    double m_BarWidth = 0;
    struct PositionInfo {
        int showBox = 0;
        int showLine = 0; // the glow at the average price (the profit gradient)
        int quantity = 0;
        double pnl = 0;
        double avgPrice = 0;
    } m_PositionInfo;
    int m_MouseWheelZoom = 0;
    int m_CrossHairsAfterPaint = 0;
    COLORREF m_CloseSeriesColor = 0x40FF40;
    CString m_TextFontName = L"Microsoft Sans Serif";
    int m_TextFontSize = 70;
    bool m_ScaleReady = false;
    bool m_EditingText = false;
    bool m_BulkLoad = false;
    bool m_LastValueOnly = false;
    // Since the last calculation pass the records changed only by values
    // appended at the end of series (the indicators may add one bar alone).
    bool m_AppendedOnly = false;
    int m_TargetPanel = -1;
    bool m_CalculatingIndicators = false;
    // PassRecordCount's count and what it was taken under.
    struct PassCount {
        bool open = false;
        bool known = false;
        unsigned long long generation = 0;
        unsigned long long countChanges = 0;
        int n = 0;
    };
    mutable PassCount m_PassCount;
    // PassRecordCount when its count is not kept.
    int CountPassRecords() const;
    // When the calculation pass open now opened (ClearCalcFlags opens the
    // next): the marks of the chart's series made since read as calculated.
    unsigned long long m_CalcPassStart = 1;
    // Counts the panels made and removed and the series moved from one panel
    // to another by the control.
    unsigned long long m_LayoutChanges = 0;
    // The series of every panel, in use or not, panel by panel, that count
    // records (CountsRecords), for the record count: GetRecordCount reads
    // their counts and their panels' inUse, each afresh at every call
    // (loaders write records in place). Made again after a series was made
    // or destroyed (CSeries::Generation), the layout changed or a series'
    // indicator code was set (SeriesKind::Changes: it may be set after the
    // series is made).
    struct CountingList {
        unsigned long long generation = ~0ULL;
        unsigned long long layoutChanges = 0;
        unsigned long long kindChanges = 0;
        // A panel and the end of its run in `series`.
        struct Run {
            const CChartPanel* panel;
            size_t end;
        };
        std::vector<Run> runs;
        std::vector<const CSeries*> series;
    };
    mutable CountingList m_Counting;
    // m_Counting, made again when it is not kept.
    const CountingList& CountingSeries() const
    {
        if (m_Counting.generation != CSeries::Generation() || m_Counting.layoutChanges != m_LayoutChanges
            || m_Counting.kindChanges != SeriesKind::Changes())
            ListCountingSeries();
        return m_Counting;
    }
    void ListCountingSeries() const;
    bool m_ShowValueBox = true;
    CSeries* m_CloseSeries = nullptr;
    std::vector<int> m_CalendarTicks;
    std::set<int> m_MajorTicks;
    int m_CalendarTicksStored = 0; // entries 1..this hold ticks of the last pass
    int m_XTableCount = 0;
    std::vector<double> m_XTable;
    int m_PriceStyle = 0;
    // The column styles' outputs: box tops, bottoms and directions by date.
    std::vector<ChartRecord> m_StyleTops, m_StyleBottoms, m_StyleDirections;
    std::vector<double> m_StyleParams = std::vector<double>(10, 0.0);
    bool m_IndicatorDialogOpen = false;
    int m_PeriodCode = 1;
    bool m_Painting = false;
    bool m_DataChanged = false;
    bool m_RealTimeXLabels = false;
    COLORREF m_LineStudyColor = 0;
    int m_MaxBarWidth = 0;
    double m_HalfBarWidth = 0;
    int m_DragStartX = -1;
    bool m_Changed = false;
    bool m_WindowClean = true;
    CString m_Symbol;
    CChartPanel* m_CurrentPanel = nullptr;
    bool m_MovingObject = false;
    int m_RightMargin = 70;
    int m_Decimals = 2;
    int m_ScaleAlignment = 2;
    bool m_ShowHorzGrid = true;
    bool m_ShowVertGrid = false;
    int m_ScaleType = 2;
    COLORREF m_UpColor = 0, m_DownColor = 0, m_AxisColor = 0, m_BackColor = 0, m_GridColor = 0;
    int m_BarSpacing = 0;
    int m_LastVisible = 0, m_FirstVisible = 0;
    int m_ScaleWidth = 30;
    int m_PanelsHeight = 0, m_Width = 0;
    std::vector<CChartPanel*> m_Panels;
    COLORREF m_ValueBoxColor = 0;
    int m_ButtonState = 1;
    CFont m_SmallFont, m_LabelFont, m_LargeFont;
    CFont m_TextFont;
    int m_TextFontMadeAt = 0; // the font size m_TextFont was made at, 0 before
    std::vector<CString> m_DragSeriesNames;
    int m_MouseMode = 1;
    bool m_BackBufferStale = true;
    CDC m_MemDC;
    CBitmap m_BackBitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CPoint m_LastPoint;
    int m_Cursor = 0;
    bool m_DrawingValueBox = false, m_PlacingObject = false, m_MovingSymbol = false, m_ResizingPanel = false;
    bool m_RememberLineStudy = false, m_MarketHoursBackground = false, m_DragAxisToZoom = false,
         m_DragChartAreaToScroll = false, m_ShowIndicatorValue = false, m_DrawCandleBoxes = false,
         m_ShowLegend = false;
    bool m_ShowOrders = false, m_EnableOrderChange = false, m_ConfirmOrderChange = true, m_AntiAliasedLines = false,
         m_PnlLineOnly = false, m_ShowAdv = false;
    COLORREF m_PrevCloseColor = 0, m_OpenColor = 0, m_PnlLineColor = 0;
    CFont m_ScaleFont;
    LOGFONT m_ScaleLogFont{};
    CString m_LabelFontName;
    int m_LabelFontSize = 11, m_LabelFontWeight = 0, m_LabelFontItalic = 0;
    int m_ScaleTextHeight = 0;
    bool m_ScaleFontCreated = false;
    int m_ValueBoxMode = 0;
    bool m_MouseTracked = false;
    // Option values behind the flags (set by the option setters).
    int m_LineUpDown = 0;
    int m_SectionSeparators = 0;
    COLORREF m_SeparatorColor = 0x00505050;
    int m_DisplayTitles = 1;
    int m_MaxVisible = 0;
    int m_IgnoreLengthMismatch = 0;
    int m_CrossHairs = 0, m_CrossHairsPrice = 0;
    COLORREF m_BackGradientTop = 0, m_BackGradientBottom = 0;
    COLORREF m_LevelColor1 = 0x005AB4FF, m_LevelColor2 = 0x00FF8C5A;
    int m_TitleStripHeight = 0;
    int m_VolumeByPrice = 0;
    COLORREF m_DownOutlineColor = static_cast<COLORREF>(-1), m_UpOutlineColor = static_cast<COLORREF>(-1);
    int m_DarvasBoxes = 0;
    double m_DarvasPct = 0.05;
    COLORREF m_ExtraColor = 0;
    CString m_FontName = L"Microsoft Sans Serif";
    int m_FontSize = 70;
    int m_AxisHeight = 20;
    bool m_Created = false;
    bool m_PlacingLineStudy = false;
    bool m_SelectingData = false;
    int m_PrevFirstVisible = 0;
    CRect m_SelectRect, m_SelectRectShown{0, -1, 0, 0};
    int m_SelectStartX = -1, m_SelectEndX = -1;
    int m_ScrollStartX = -1, m_ScrollDone = 0;
    int m_ScaleDragY = -1, m_ScaleDragPanel = -1;
    CCalendarPanel m_Calendar;
    int m_CrossHairLines[16] = {};
    bool m_InsertingRecords = false;
    int m_ResizePanel = 0;
    CPoint m_PrevPoint;
    // A length mismatch was reported; reported again only after the
    // lengths agreed once.
    bool m_LengthMismatchShown = false;
    // Inside Recalculate's display pass: panels rescale once, afterwards.
    bool m_InDisplayPass = false;
    // A series under the last press (the series' hit tests set it) and
    // the series mouse state: 1 idle, 2 over a selected series, 3 dragging.
    bool m_SeriesHit = false;
    int m_SeriesMouseState = 1;

    // Input state.
    int m_NewLineStudyType = 2;
    CString m_NewObjectName;
    // The study being placed (also held by its panel's list), from the press
    // that starts a placement until the next one replaces it.
    std::shared_ptr<CCOL> m_pNewLineStudy;
    // One object has armed a hover event; a study's press set the drag.
    bool m_ObjectHovered = false;
    bool m_LineStudyDragging = false;
    CString m_DelayedObjectName;
    // When each delayed event 600 to 699 is due (empty: not armed). Arming
    // again only moves the time; the running timer waits out the rest.
    std::array<std::chrono::steady_clock::time_point, 100> m_DelayedDue{};
    bool m_CaptureHeld = false;
    bool m_RightClickReported = false;
    // While the right button's release is handled, and whether it reported.
    bool m_InRightButtonUp = false;
    bool m_RightButtonUpReported = false;
    int m_PanelUnderMouse = -1;
    int m_InfoPanelMode = 0, m_LineUpDownMode = 0, m_SectionSeparatorsMode = 0, m_RealTimeXLabelsMode = 0,
        m_DisplayTitlesMode = 1, m_VolumeBarStyle = 0;
    CPoint m_LastDblClickPoint;
    // The value box that follows the mouse while the button is held.
    std::unique_ptr<CValueView> m_pValueView;
    void TrackValueView(CPoint point);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT hitTest, UINT message);
    void ShowCurrentCursor();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* newWnd);

public:
    // Also called by MoveSeriesToPanel with flags -1 and the last point.
    void OnLButtonUp(UINT flags, CPoint point);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

public:
    void OnSizeInternal(int cx, int cy) { OnSize(static_cast<UINT>(-1), cx, cy); }

private:
    void NewPanels();
    void NewValueView();
    bool MakeBackBuffer(CDC* dc, const CRect& client);
    // Refresh's end of a pending mouse action (placing, resizing, selecting,
    // moving, scrolling, a scale drag) and of the value box, without its paint.
    void EndMouseActions();
    void ResetCrossHairLines();
    void ChartError(const CString& text);
    bool OnScaleStrip(CPoint point) const;
    int FirstPanelAt(int y) const;
    int LastPanelAt(int y) const;
    void RestoreWindow();
    // The close buttons the mouse entered or left, drawn again.
    void RefreshCloseButtons(CPoint point);
    void MoveDraggedSeries(int y);
    void RemoveSeriesOfPrefix(const CString& prefix);
    CString SelectedObject(int* type) const;
    CIndicatorCustom* FindCustomIndicator(const CString& name) const;
    // The 0-based record d where the two series crossed between d - 1 and
    // d; -1 when they never did, -2 when a series is missing.
    int FindCrossover(int fromRecord, const CString& name1, const CString& name2, CSeries** s1, CSeries** s2);
    // Removes this series (not any of its name) and its panel when emptied.
    void RemoveSeriesObject(int panelIndex, CSeries* series);
};
