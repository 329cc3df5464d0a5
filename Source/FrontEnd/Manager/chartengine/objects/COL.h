// CCOL: the base of every line study and of the chart window's order lines.
// Two anchors, each kept three ways: pixels on the control (x1, y1, x2,
// y2), a 1-based record position with a value in the panel's scale, and a
// date that survives scrolling, zooming and new data.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Geometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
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
    // The dates of the records at RecIndex1 and RecIndex2 (a null date
    // leaves that anchor's date): for a study restored from its record
    // positions alone, as the XML form stores it.
    void StoreRecordDates();
    // The pixels again from the dates and values (after a scroll or zoom).
    void UpdateAnchorPixels();
    // Whether the mouse lies within 10 px of the segment (measured upright).
    bool HitTestLine(double ax, double ay, double bx, double by) const
    {
        const CPoint m = MousePoint();
        return HitSegment(m.x, m.y, ax, ay, bx, by);
    }
    // The same for the point (mx, my): the ends are ordered for the bands,
    // so a segment given bottom to top is hit along its length.
    static bool HitSegment(double mx, double my, double ax, double ay, double bx, double by)
    {
        const double top = ay < by ? ay : by, bottom = ay < by ? by : ay;
        const double left = ax < bx ? ax : bx, right = ax < bx ? bx : ax;
        // Outside both ranges no test below can hit.
        if (!(top <= my && my <= bottom) && !(left <= mx && mx <= right))
            return false;
        // A vertical segment has no slope: its own band test decides.
        if (ax == bx)
            return ax > mx - 10 && ax < mx + 10 && top < my && my < bottom;
        const bool band = ay == by && ay > my - 10 && ay < my + 10 && left < mx && mx < right;
        const double m = ay == by ? 0 : (ay - by) / (ax - bx);
        const double d = my - (ay - m * ax + m * mx);
        return (d > -10 && d < 10) || band;
    }
    // Whether the mouse lies between the outer and inner regions or near a corner.
    bool HitTestBox() const;

    // What every mouse move reads comes first, together.
    const CPoint* mouse = nullptr; // the control's mouse position, bound by SetOwner
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    bool creating = false;
    bool selected = false;
    bool selectable = true;
    bool hasOwner = false;
    // The pointer rests on the study (its hover event armed).
    bool hovering = false;
    CPriceChartCtrl* owner = nullptr;
    CString key;
    int tag = 0;
    std::vector<double> levelValues;
    int savedDC = 0;
    CRgn outerRegion, innerRegion;
    // The outer region's bounding box where a study keeps it (empty: not
    // kept): the hit test asks the region only for a point inside it.
    CRect outerBox;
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
    COLORREF color = RGB(64, 255, 64);
    // The chart symbol the study was drawn for (empty: every symbol).
    CString symbolTag;
    CString name;
    // Where the control's own right-click test finds the line, and where the
    // panel wrote its name in the title line.
    CRect hitRect;
    CRect titleRect;

protected:
    // The mouse position the hit tests read: the control's current one
    // (bound by SetOwner; read at every mouse move, so kept at hand).
    CPoint MousePoint() const { return mouse != nullptr ? *mouse : OwnerMousePoint(); }
    CPoint OwnerMousePoint() const;
    void CopyFrom(const CCOL& source);
};

// A pixel from a mapping result: NaN to 0 and far values held inside int.
// In line: every object's placing turns its mapped x and y into pixels.
inline int ToPixel(double v)
{
    constexpr double kFar = 1e8;
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -kFar, kFar));
}

// A record position from a mapping result (or a date far from the data),
// kept where an int holds it.
inline int ToRecord(double v) { return ToPixel(v); }
