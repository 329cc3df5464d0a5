// What the control and its panels hold besides series: the object bases
// CCO and CCOL (objects/), and the least forms of the symbol markers and
// text areas, which carry the members and slots the panels call; the
// indicators and overlays are in indicators/.
#pragma once

#include "FrontEnd/Manager/chartengine/Series.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "FrontEnd/Manager/chartengine/objects/CO.h"
#include "FrontEnd/Manager/chartengine/objects/COL.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Geometry.h"

class CDC;
class CChartPanel;
class CPriceChartCtrl;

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
