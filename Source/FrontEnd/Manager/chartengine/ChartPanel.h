// One horizontal pane of the chart control: its series, overlays, objects,
// line studies, order lines, text areas and reference levels; its y-scale
// and the mapping of values to y and record positions to x. The mapping and
// the label texts are free of drawing; the painters are ChartPanelPaint.cpp.
#pragma once

#include "FrontEnd/Manager/chartengine/ChartObjectList.h"
#include "FrontEnd/Manager/chartengine/ChartObjects.h"
#include "FrontEnd/Manager/chartengine/Series.h"

#include <memory>
#include <vector>

class CDC;
class CPriceChartCtrl;

struct ChartLevel {
    double value = 0;
    int kind = 0;
    bool used = false;
};

// A horizontal line the chart files keep: its value and a tag.
struct ChartHorizontalLine {
    double value = 0;
    CString tag;
};

class CChartPanel {
public:
    CChartPanel() = default;
    virtual ~CChartPanel() = default;
    CChartPanel(const CChartPanel&) = delete;
    CChartPanel& operator=(const CChartPanel&) = delete;

    void SetOwner(CPriceChartCtrl* control)
    {
        owner = control;
        bound = true;
    }
    void Invalidate() { dirty = true; }

    double ValueToY(double value) const;
    double YToValue(double y) const;
    double RecordToX(int position, bool allowNegative = false) const;
    // RecordToX's mapping read once for a loop over positions from 1 (the
    // same arithmetic); false when a price style's x table places them.
    struct XMap {
        double spacing, left;
        double operator()(int p) const { return (p - 1) * spacing + left; }
    };
    bool LinearXMap(XMap* map) const;
    // ValueToY's mapping read once for a loop over values (the same
    // arithmetic): the plot's rows, the scale's kind and its range.
    struct YMap {
        double base, height, low, span, bottom;
        bool semiLog;
        double operator()(double value) const;
    };
    YMap ValueYMap() const;
    double XToRecord(double x) const;
    double ValueToFraction(double v) const;
    double FractionToValue(double f) const;
    void UpdateScaleRange();
    void UpdatePositions();
    CSeries* FindSeries(const CString& name) const;
    int FindSeriesIndex(const CString& name) const;
    int RemoveSeries(const CString& name);
    int RemoveSeries(CSeries* series);
    void RenumberSeries();
    int GetMaxRecordCount() const;
    int GetMinInt() const { return static_cast<int>(minValue); }
    // Reuses the first line whose value is -1.0, else appends.
    void AddHorizontalLine(double value, const CString& tag)
    {
        for (ChartHorizontalLine& h : horizontalLines) {
            if (h.value == -1.0) {
                h = {value, tag};
                return;
            }
        }
        horizontalLines.push_back({value, tag});
    }
    void AddLevel(double value, int kind);
    void RemoveLevel(double value);
    void ClearLevels();
    bool SemiLogApplies() const;

    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnMouseMove(CPoint point);
    void OnLButtonDblClk(CPoint point);
    void OnRButtonUp(CPoint point);
    void OnTimer(const CString& name, UINT id);

    // Painting (ChartPanelPaint.cpp).
    void Paint(CDC* dc);
    void PaintFrontLayer(CDC* dc);
    CRect PaintScale(CDC* dc, bool flag);
    void PaintPositionBox(CDC* dc);
    void PaintTitles(CDC* dc, int decimals);
    // Red under the mouse (at cursor, or where the system has it).
    void DrawCloseButton(CDC* dc, const CPoint* cursor = nullptr);

    // Whether a series of the panel is the volume ("volume" or ".volume").
    bool HoldsVolume() const;
    // The plot's value range with equal bounds widened (a flat series).
    void WidenedRange(double* maxV, double* minV) const;
    // The same for the scale's kind given (SemiLogApplies).
    void RangeOf(bool semiLogScale, double* maxV, double* minV) const;

    int titleInset = 0;
    CRect panelRect;
    CRect scaleRect;
    CRect closeRect;
    bool closeHot = false; // the close button was last drawn red
    CSeries* activeSeries = nullptr;
    int16_t fixedScale = 0;
    CPriceChartCtrl* owner = nullptr;
    bool bound = false;
    bool dirty = true;
    int index = 0;
    double logMax = 0, logMin = 0;
    double maxValue = 0, minValue = 0;
    double bottom = 0, top = 0;
    bool inUse = false;
    bool semiLog = false;
    bool hasWatermark = false;
    bool holdsClose = false; // the close series' own scale set it
    std::vector<CSeries*> seriesList;
    std::vector<std::shared_ptr<COverlay>> overlays;
    // The value boxes and markers (a run's markers may be kept compact).
    CChartObjectList objects;
    std::vector<std::shared_ptr<CCOL>> lineStudies;
    std::vector<std::shared_ptr<CCOL>> orderLines;
    std::vector<CTextArea*> textAreas;
    std::vector<ChartLevel> levels;
    std::vector<ChartHorizontalLine> horizontalLines;

private:
    void PaintOffHours(CDC* dc);
    void PaintBackground(CDC* dc, const CRect& rect);
    void PaintLayer(CDC* dc, int layer);
};

// Free helpers of the panels.
double GetRecordX(int position, const CPriceChartCtrl* control);
double GetRecordJDate(int position, const CPriceChartCtrl* control);
COLORREF BlendColor(COLORREF a, COLORREF b, double t);
// The colour moved toward mid grey 127 by t (0 none, 1 grey), each channel
// truncated: c - (c - 127) x t when the mean of the channels is above 127,
// else c + (127 - c) x t. Both names give the same shade.
COLORREF ToneTowardGray(COLORREF colour, double t);
COLORREF BlendToGray(COLORREF color, double t);
// The label step of the y-scale: the first label and the step.
bool NiceScaleStep(double low, double high, int count, double* first, double* step);
// The y-scale's label of a volume value: "999", "3 k", "1,234.57 k".
CString FormatVolumeLabel(double v);
CString FormatIndicatorPeriod(const CSeries& series);
// The title of a series in the title line (empty: not drawn) and its value.
CString SeriesTitleText(const CSeries& series, const CPriceChartCtrl& control, int decimals, bool* isClose);
// The position box's two texts and colours.
struct PositionTexts {
    CString pnl;
    COLORREF pnlColor = 0;
    CString position;
    COLORREF positionColor = 0;
};
PositionTexts FormatPositionTexts(double pnl, double avgPrice, int quantity, COLORREF textColor);
// The off-hours runs of the visible records as (first, last) positions
// (1-based): a time before 09:30 or from 16:00 starts one, 09:30 to 16:00 ends it.
std::vector<std::pair<int, int>> OffHoursRuns(const std::vector<double>& jdates);
