// The least forms of the chart's drawing objects and studies that the
// control and its panels hold: chart objects (CCO), line objects (CCOL),
// text areas; the indicators and overlays are in indicators/. They carry the members and virtual
// slots the panels call and do nothing yet; the drawing objects and the
// indicator framework grow them.
#pragma once

#include "FrontEnd/Manager/chartengine/Series.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Geometry.h"

class CDC;
class CChartPanel;
class CPriceChartCtrl;

// A chart object (symbol markers, the value box).
class CCO {
public:
    virtual ~CCO() = default;
    virtual void SetOwner(CPriceChartCtrl* control);
    virtual CRect GetBoxRect() { return CRect(0, 0, 0, 0); }
    virtual void PaintBox(CDC* dc) { (void)dc; }
    virtual void RefreshBox() { shown = true; }
    virtual void UpdatePosition() {}
    virtual void DrawSelection(CDC* dc) { (void)dc; }
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonUp(CPoint) {}
    virtual void OnMouseMove(CPoint) {}
    virtual void OnLButtonDblClk(CPoint) {}
    virtual void OnRButtonUp(CPoint) {}
    virtual void OnTimer(const CString& name, UINT id) { (void)name, (void)id; }

    CPriceChartCtrl* owner = nullptr;
    CString key;
    bool bound = false;
    bool shown = false;
    CString name;
    CString text;
    int kind = 0;
    bool selected = false;
    bool selectable = true;
    int layer = 1;
    // Start and end position (record, value) and their pixels.
    double startRecord = 0, startValue = 0, endRecord = 0, endValue = 0;
    CPoint startPixel, endPixel;
    // The box: where it goes, where it was last drawn (-1: nowhere) and
    // the rectangle being drawn.
    CRect boxRect{0, 0, 0, 0};
    CRect lastRect{-1, -1, -1, -1};
    CRect currentRect{0, 0, 0, 0};
};

// A symbol marker (buy, sell, exit ... kinds 1 to 7): a bitmap and a
// text at a record and value. The drawing objects grow it.
class CSymbolObject : public CCO {
public:
    CSymbolObject(double x, double y, int bitmapId, const CString& typeText, const CString& name, const CString& text,
        CChartPanel* panel);
    int bitmapId = 0;
    CString typeText;
    CChartPanel* panel = nullptr;
};

// The bitmap resource and type text of a marker kind (none outside 1 to 7).
void SymbolKind(int kind, int* bitmapId, CString* typeText);

// A line object: line studies and order lines.
class CCOL {
public:
    virtual ~CCOL() = default;
    virtual void SetOwner(CPriceChartCtrl* control);
    virtual void Paint(CDC* dc) { (void)dc; }
    virtual void UpdateAnchorPixels() {}
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonUp(CPoint) {}
    virtual void OnMouseMove(CPoint) {}
    virtual void OnLButtonDblClk(CPoint) {}
    virtual void OnRButtonUp(CPoint) {}
    virtual void OnTimer(const CString& name, UINT id) { (void)name, (void)id; }
    // Order lines (ChartOrder) answer whether they are shown and their price.
    virtual bool IsChartOrder() const { return false; }
    virtual bool IsShown() const { return false; }
    virtual double DisplayPrice() const { return 0; }

    CPriceChartCtrl* owner = nullptr;
    CChartPanel* panel = nullptr;
    CString key;
    int studyType = 0;
    CString name;
    CString symbolTag;
    COLORREF color = 0;
    int penWidth = 1;
    int penStyle = 0;
    int fillStyle = 0;
    int layer = 1;
    bool selected = false;
    bool selectable = true;
    CRect hitRect;
    CRect titleRect;
    // The two anchors: record, value, JDate, and their pixels.
    int anchorRecord[2] = {0, 0};
    double anchorValue[2] = {0, 0};
    double anchorJDate[2] = {0, 0};
    CPoint anchorPixel[2];
};

// A text annotation.
class CTextArea {
public:
    CTextArea(double x, double y, CChartPanel* panel);
    virtual ~CTextArea() = default;
    virtual void Measure() {}
    virtual void Paint(CDC* dc) { (void)dc; }
    virtual void UpdatePosition() {}
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonUp(CPoint) {}
    virtual void OnMouseMove(CPoint) {}
    virtual void OnLButtonDblClk(CPoint) {}
    virtual void OnRButtonUp() {}
    virtual void OnChar(UINT ch) { (void)ch; }

    CChartPanel* panel = nullptr;
    CString name;
    CString text;
    COLORREF color = 0;
    bool readOnly = false;
    bool selectable = true;
    bool watermark = false;
    bool centred = false;
    bool selected = false;
    int layer = 1;
    double startX = 0, startY = 0;
    // Start and end record and value, and their pixels.
    double startRecord = 0, startValue = 0, endRecord = 0, endValue = 0;
    CPoint startPixel, endPixel;
};
