// CLineStudyFreehand (type 13, "Freehand").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

#include <vector>

// A free line: one point per mouse move while the button is held, joined in
// order (a point with x 0 ends a stroke). The points' bounding box is the
// anchors; the points follow the first anchor when the chart scrolls or
// zooms, translated, never scaled. Selected by a press in the box, moved as
// a whole, never resized. The points live in memory only.
class CLineStudyFreehand : public CCornerStudy {
public:
    CLineStudyFreehand(COLORREF colour, const CString& name, CChartPanel* panel);
    // A clone takes the points with their origin and bounding box.
    explicit CLineStudyFreehand(std::shared_ptr<CCOL> source);

    void OnCreateStep(int step, CPoint point) override;
    // The base's record positions, values and dates; a placed study then
    // brings its points in line with the first anchor.
    void MoveAnchor(bool force) override;
    void Paint(CDC* dc) override;
    // Whether the mouse lies in the points' bounding box (bounds included).
    bool HitTest() const override;
    // The points moved by the first anchor's shift since they were last in
    // line with it, and the bounding box again.
    void AlignPoints();

    std::vector<CPoint> points;
    CPoint origin;
    CPoint lastPoint;
    // The points' bounding box.
    int maxX = 0, maxY = 0, minX = 1000000000, minY = 1000000000;

protected:
    void ChooseDragMode(CPoint point) override;
    // The band is the moved box.
    void DrawShape(CDC* dc, StudyBand& rect) override;
    bool AdjustsBandLeft() const override { return false; }
    // The arrow over the corners: they do not resize.
    int HandleCursor() const override { return 0; }

private:
    void Extend(CPoint p);
};
