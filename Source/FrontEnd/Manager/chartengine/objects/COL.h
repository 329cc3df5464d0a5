// CCOL: the base of every line study and of the chart window's order lines.
// Two anchors, each kept three ways: pixels on the control (x1, y1, x2,
// y2), a 1-based record position with a value in the panel's scale, and a
// date that survives scrolling, zooming and new data.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Geometry.h"

#include <cfloat>
#include <memory>
#include <vector>

class CDC;
class CChartPanel;
class CPriceChartCtrl;

class CCOL {
public:
    // An anchor date not yet taken from the records.
    static constexpr double kUnsetDate = DBL_MIN;

    CCOL();
    // The copy that clones a study into another chart window: type, levels,
    // colour, pen, layer, symbol, values and dates; no key, owner or panel.
    explicit CCOL(std::shared_ptr<CCOL> source);
    // The same without the level values.
    CCOL(const CCOL& source);
    CCOL& operator=(const CCOL&) = delete;
    virtual ~CCOL() = default;

    // The events the panel forwards; empty in the base.
    virtual void OnRButtonUp(CPoint point) { (void)point; }
    virtual void OnCreateStep(int step, CPoint point) { (void)step, (void)point; }
    virtual void OnTimer(const CString& name, UINT id) { (void)name, (void)id; }
    virtual void OnLButtonDblClk(CPoint point) { (void)point; }
    // Pixels to record positions, values and dates, then the pixels snapped
    // back onto the records' x.
    virtual void MoveAnchor(bool force);
    // Drawing between these stays in the panel's plot area.
    virtual void BeginClip(CDC* dc);
    virtual void EndClip(CDC* dc);
    virtual void SetOwner(CPriceChartCtrl* control);
    virtual void OnMouseMove(CPoint point) { (void)point; }
    virtual void OnLButtonUp(CPoint point) { (void)point; }
    virtual void OnLButtonDown(CPoint point) { (void)point; }
    virtual void Paint(CDC* dc) { (void)dc; }
    virtual void DrawHandleBox(CDC* dc, const CRect& rect);

    // Order lines (ChartOrder) answer whether they are shown and their price.
    virtual bool IsChartOrder() const { return false; }
    virtual bool IsShown() const { return false; }
    virtual double DisplayPrice() const { return 0; }

    // Anchors, record positions, values, dates and pen back to a fresh study.
    void Reset();
    void StoreAnchorDates(bool force);
    // The pixels again from the dates and values (after a scroll or zoom).
    void UpdateAnchorPixels();
    // Whether the mouse lies within 10 px of the segment (measured upright).
    bool HitTestLine(double x1, double y1, double x2, double y2) const;
    // Whether the mouse lies between the outer and inner regions or near a corner.
    bool HitTestBox() const;

    CString key;
    int tag = 0;
    std::vector<double> levelValues;
    bool creating = false;
    int savedDC = 0;
    bool hasOwner = false;
    CRgn outerRegion, innerRegion;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double recIndex1 = 0, recIndex2 = 0;
    double value1 = 0, value2 = 0;
    double jDate1 = DBL_MAX, jDate2 = DBL_MAX;
    CString typeName;
    int typeCode = 0;
    int penWidth = 1;
    int penStyle = 0;
    int fillStyle = 0;
    int layer = 1;
    CChartPanel* panel = nullptr;
    bool selected = false;
    bool selectable = true;
    COLORREF color = RGB(64, 255, 64);
    CPriceChartCtrl* owner = nullptr;
    // The chart symbol the study was drawn for (empty: every symbol).
    CString symbolTag;
    CString name;
    // Where the control's own right-click test finds the line, and where the
    // panel wrote its name in the title line.
    CRect hitRect;
    CRect titleRect;

protected:
    // The mouse position the hit tests read: the control's current one.
    CPoint MousePoint() const;
    void CopyFrom(const CCOL& source);
};

// A pixel from a mapping result: NaN to 0 and far values held inside int.
int ToPixel(double v);
