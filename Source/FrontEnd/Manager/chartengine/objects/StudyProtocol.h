// What every line study's mouse protocol shares, whether it follows the
// trend line (CTwoPointStudy) or the corner handles (CCornerStudy): the
// press that selects and starts a drag, the release that reports and
// commits the band, the end of placement, the right click; the inverted
// band and the drawing helpers.
#pragma once

#include "FrontEnd/Manager/chartengine/ValueView.h"
#include "FrontEnd/Manager/chartengine/objects/COL.h"

#include <functional>

struct GpGraphics;
struct GpPen;
struct GpPath;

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
// The colour fully opaque as a GDI+ ARGB.
unsigned OpaqueArgb(COLORREF c);
// The control's smooth-drawing switch, which the chart window sets from its
// "UseAntiAliasedLines" setting (the smooth-line option is another value,
// which only the freehand study reads as well).
bool SmoothDrawing(const CPriceChartCtrl* control);
// Whether a study draws on the GDI+ route: smooth drawing on and the DC
// not inverting (a band is always drawn with the DC's pen).
bool Smooth(CDC* dc, const CPriceChartCtrl* control);
// Lines of the GDI+ route gathered in one path (each a figure of its own)
// and drawn once, when the path goes, with an opaque pen of the colour 1.75
// times the width, solid or dotted.
class SmoothPath {
public:
    SmoothPath(CDC* dc, COLORREF colour, int penWidth, bool dotted);
    ~SmoothPath();
    SmoothPath(const SmoothPath&) = delete;
    SmoothPath& operator=(const SmoothPath&) = delete;
    void Add(double x1, double y1, double x2, double y2);
    // A whole ellipse in the box (left, top, width, height).
    void AddEllipseArc(int left, int top, int width, int height);
    // Whether the GDI+ objects were made (else nothing is drawn).
    bool Ready() const { return path != nullptr; }

private:
    GpGraphics* graphics = nullptr;
    GpPen* pen = nullptr;
    GpPath* path = nullptr;
};
// A segment into the path when there is one, else with the DC's pen
// (MoveTo/LineTo, truncated; non-finite values drawn as 0).
void Segment(CDC* dc, SmoothPath* path, double x1, double y1, double x2, double y2);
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

class CStudyProtocol : public CCOL {
public:
    CStudyProtocol(COLORREF colour, const CString& name, CChartPanel* panel, int typeCode, const wchar_t* typeName);
    explicit CStudyProtocol(std::shared_ptr<CCOL> source) : CCOL(std::move(source)) {}

    // Selects the study on a press on it (starting a drag), else unselects it.
    void OnLButtonDown(CPoint point) override;
    // Reports 604 while selected and commits a drawn band.
    void OnLButtonUp(CPoint point) override;
    // Reports the right click 604 while selected.
    void OnRButtonUp(CPoint point) override;

    int buttonState = 0;
    int startX = 0, startY = 0;
    StudyBand newLine;
    StudyBand drawnLine;
    // Whether drawnLine is on the window now (the next band erases it).
    bool bandShown = false;
    CValueView valueView;

    // Whether the control's pointer position lies on the study.
    bool HitAtPointer() const { return IsHit(); }

protected:
    // Whether the control's mouse position is on the study.
    virtual bool IsHit() const = 0;
    // The press point kept as the drag start.
    virtual void RecordPress(CPoint point);
    // The drag mode of a press on the study.
    virtual void ChooseDragMode(CPoint point) = 0;
    virtual void ClearDragModes() = 0;
    // At the start of a release, before the report.
    virtual void OnReleaseStart() {}
    // After the report, before the hit test of the release.
    virtual void BeforeReleaseHit() {}
    // Whether a drag drew a band to commit.
    virtual bool BandDrawn() const = 0;
    // The anchors from the band at the release of a drag.
    virtual void CommitBand();
    // The end of placement step 3, once the anchors are set.
    void FinishPlacement();
    void BindValueView();
};
