// The interaction every two-point line study shares (the trend line's
// protocol, also that of the horizontal and vertical lines): placement in
// three steps with an inverted band, the hover delayed event, selection and
// its drag modes with live inverted feedback, and the reports to the chart
// window. A study feeds it its band geometry, its anchor rules and its
// drawing; the studies that span a rectangle use CCornerStudy instead.
#pragma once

#include "FrontEnd/Manager/chartengine/ValueView.h"
#include "FrontEnd/Manager/chartengine/objects/COL.h"

#include <functional>

// Four ints: a line (x1, y1, x2, y2) or a rectangle (left, top, right, bottom).
struct StudyBand {
    int x1 = -987654321, y1 = -987654321, x2 = -987654321, y2 = -987654321;
    void Clear() { x1 = y1 = x2 = y2 = 0; }
};

// The text colour for a box filled with c: the hue turned half a circle at
// the same lightness; greys near the middle get white or black.
COLORREF GetContrastColor(COLORREF c);

// Helpers every line study draws with.
namespace StudyDraw {
// A straight line: GDI+ (high quality, the pen 1.75 times wider) when the
// control's smooth drawing is on and the DC is not inverting, else the DC's pen.
void Line(CDC* dc, const CPriceChartCtrl* control, int x1, int y1, int x2, int y2, COLORREF colour, int penWidth);
// A solid square of the colour over rect (a handle).
void Handle(CDC* dc, const CRect& rect, COLORREF colour);
// The value box on the price scale at row y, as the trend line and the
// horizontal line draw it: "%.2f", or the abbreviated form above 3000.
void ScaleValueBox(CDC* dc, const CPriceChartCtrl& control, const CChartPanel& panel, double y, COLORREF colour);
// The plot's left and right edges for the scale's side.
int PlotLeft(const CPriceChartCtrl& control);
int PlotRight(const CPriceChartCtrl& control);
} // namespace StudyDraw

// Inverted feedback on a window DC of the control, clipped to the study's
// panel: erase draws the last band again, update computes the next, draw
// draws it. The control's window is marked as holding feedback.
void InvertStudyBand(CCOL& study, bool copyBack, const std::function<void(CDC*)>& erase,
    const std::function<void()>& update, const std::function<void(CDC*)>& draw, const StudyBand* shownBand);
// The panel above or below is invalidated where the band's rows cross into it.
void RefreshNeighbourPanels(const CCOL& study, int ySecond, int yFirst);

class CTwoPointStudy : public CCOL {
public:
    CTwoPointStudy(COLORREF colour, const CString& name, CChartPanel* panel, int typeCode, const wchar_t* typeName);
    CTwoPointStudy(std::shared_ptr<CCOL> source);

    void OnRButtonUp(CPoint point) override;
    void OnCreateStep(int step, CPoint point) override;
    void OnLButtonDblClk(CPoint point) override { (void)point; }
    void OnMouseMove(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnLButtonDown(CPoint point) override;

    bool hovering = false;
    bool pendingAnchorUpdate = true;
    bool movingLine = false;
    bool draggingAnchor1 = false;
    bool draggingAnchor2 = false;
    int buttonState = 0;
    CValueView valueView;
    int startX = 0, startY = 0;
    StudyBand newLine;
    StudyBand drawnLine;
    // Whether drawnLine is on the window now (the next band erases it).
    bool bandShown = false;

protected:
    // The band while placing at point (step 2).
    virtual StudyBand PlacementBand(CPoint point) const = 0;
    // Whether step 2 may draw: the press point is known.
    virtual bool PlacementStarted() const { return startX > 0 && startY > 0; }
    virtual void RecordPress(CPoint point);
    // The anchors from the press and the release point (step 3).
    virtual void PlaceAnchors(CPoint point) = 0;
    virtual unsigned HoverDelay() const { return 1000; }
    // The drag mode of a press on the study.
    virtual void ChooseDragMode(CPoint point);
    // The band during a drag, moving the anchors where the mode says.
    virtual StudyBand DragBand(CPoint point);
    // The anchors from the band at the release of a drag.
    virtual void CommitBand();
    virtual void ClearDragModes() { movingLine = draggingAnchor1 = draggingAnchor2 = false; }
    // After a band was drawn (the lines show their label).
    virtual void AfterBand() {}
    // At the start of each placement step 2.
    virtual void BeforePlacementBand() {}
    virtual void DrawBand(CDC* dc, const StudyBand& band);
    bool OnStudy() const { return HitTestLine(x1, y1, x2, y2); }
    // The label box beside the pointer (the lines' value or date): left is
    // the box's x, moved right and below the pointer near the top.
    void ShowLabelBox(const CString& text, int left, int leftNearTop);
    void BindValueView();

private:
    void ShowBand(bool copyBack, const std::function<void()>& update);
};
