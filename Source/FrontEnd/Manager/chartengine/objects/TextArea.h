// CTextArea: a typed note on a chart panel, anchored by record positions and
// values; new lines at each carriage return. A new note takes typing at
// once; the next release in its panel ends it. A placed note is selected and
// dragged by its box and reported as object type 504 with its name. The
// watermark is a note drawn centred near the top in the large font.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/Geometry.h"

#include <memory>

class CDC;
class CBitmap;
class CChartPanel;
class CPriceChartCtrl;

class CTextArea {
public:
    // A note at the pixel (x, y) of the panel.
    CTextArea(double x, double y, CChartPanel* panel);
    // A finished note read from a chart file, at the pixel (x, y), added to
    // the panel's notes: a click selects it rather than typing into it.
    static CTextArea* AddStored(double x, double y, CChartPanel* panel);
    virtual ~CTextArea();
    CTextArea(const CTextArea&) = delete;
    CTextArea& operator=(const CTextArea&) = delete;

    // Draws the note, measures its box, places the caret while typing.
    void Paint(CDC* dc);
    // A typed character: 8 removes the last, 13 starts a line, 32 to 127 are
    // added; others change nothing.
    void OnChar(UINT ch);
    void OnLButtonDown(CPoint point);
    void OnMouseMove(CPoint point);
    // Starts or ends typing, drops a drag, selects or unselects.
    void OnLButtonUp(CPoint point);
    void OnRButtonUp();
    void OnLButtonDblClk(CPoint point);
    // The box's pixels to record positions and values, and back (snapped).
    void StoreAnchors();
    // The pixels from the record positions and values.
    void UpdatePixels();
    // The panel's re-layout.
    void UpdatePosition() { UpdatePixels(); }
    // Whether the point lies strictly inside the box.
    bool Inside(CPoint point) const { return x1 < point.x && point.x < x2 && y1 < point.y && point.y < y2; }

    int layer = 1;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The box's left and right record positions and top and bottom values.
    double startRecord = 0, endRecord = 0, startValue = 0, endValue = 0;
    bool placed = false;
    bool editing = false;
    bool backgroundSaved = false;
    bool dragging = false;
    bool selected = false;
    bool selectable = true;
    bool watermark = false;
    int buttonState = 0;
    // The point of the last press on the note (the creation point before
    // one: the chart files keep it).
    double startX = 0, startY = 0;
    int fontSize = 0;
    CRect frameRect, dragRect, textRect;
    CString text;
    COLORREF color = 0;
    CChartPanel* panel = nullptr;
    CString name;
    CPriceChartCtrl* owner = nullptr;
    // Kept for the chart files' XML form.
    bool readOnly = false;
    bool centred = false;

private:
    void SaveBackground();
    void PutBackground();
    std::unique_ptr<CDC> backgroundDC;
    std::unique_ptr<CBitmap> background;
    CBitmap* previousBitmap = nullptr;
    CRect backgroundRect;
};
