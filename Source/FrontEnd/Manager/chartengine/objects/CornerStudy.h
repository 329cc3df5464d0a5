// The corner-handle protocol of the studies that span a rectangle between
// their anchors (Fibonacci retracements, arcs and time zones; the fans,
// shapes and channels build on it too): placement in three steps, five
// drag modes (1 the whole study, 2 to 5 its corners) with an inverted band,
// the hover event, the cursors over handles and body, the reports to the
// chart window. A study feeds it DrawShape (its drawing for a rectangle,
// the band included), HitTest and Paint.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/StudyProtocol.h"

#include <array>

// One drawn line or square of a study: rows, then columns.
struct StudyLineRecord {
    double yStart = 0, yEnd = 0;
    int xStart = 0, xEnd = 0;
};

// A handle: its centre and the drag mode a press near it starts.
struct StudyHandle {
    double x = 0, y = 0;
    int mode = 0;
};

class CCornerStudy : public CStudyProtocol {
public:
    CCornerStudy(COLORREF colour, const CString& name, CChartPanel* panel, int typeCode, const wchar_t* typeName);
    explicit CCornerStudy(std::shared_ptr<CCOL> source);

    void OnCreateStep(int step, CPoint point) override;
    void OnTimer(const CString& name, UINT id) override { (void)name, (void)id; }
    void OnLButtonDblClk(CPoint point) override;
    void OnMouseMove(CPoint point) override;

    // Whether the control's mouse position is on the study.
    virtual bool HitTest() const = 0;
    // The drag mode a press at point starts: the first corner whose 15-px
    // zone holds it, else 1 on the study, else 0 (the mode stays).
    int CornerMode(CPoint point) const;
    // The mode of the first handle whose 15-px zone holds point, else 0.
    int HandleAt(CPoint point) const;
    // The band of a drag in mode 2 to 5 (and the anchors, moved at once).
    StudyBand CornerBand(CPoint point);

    // The four handles in the order a press tests them: by default the
    // corners (X1, Y1) 2, (X2, Y1) 3, (X2, Y2) 5, (X1, Y2) 4.
    virtual std::array<StudyHandle, 4> Handles() const;

    int dragMode = 0;

protected:
    // Whether the pointer shows the handle cursor at point: 8 px around
    // three corners, 5 px around the lower-left one.
    virtual bool OnHandleCursorZone(CPoint point) const;
    // The study drawn for the rectangle (left/top the first anchor); the
    // band when the DC inverts. A study may square the rectangle in place.
    virtual void DrawShape(CDC* dc, StudyBand& rect) = 0;
    // Whether the band's left moves to X1 + 5 when the pointer is left of X1.
    virtual bool AdjustsBandLeft() const { return true; }
    // Whether the band is drawn inside BeginClip (the arcs clip themselves).
    virtual bool ClipsBand() const { return true; }
    bool IsHit() const override { return HitTest(); }
    void ChooseDragMode(CPoint point) override;
    void ClearDragModes() override { dragMode = 0; }
    void OnReleaseStart() override { dragMode = 0; }
    bool BandDrawn() const override { return drawnLine.x2 > 0; }
    // Paint inside the panel's clip with the regions of the inset box: the
    // study's shape for its anchors, and the handles when selected.
    void PaintClipped(CDC* dc);
    // Whether the inner hit region is the ellipse inscribed in the box.
    virtual bool EllipticInnerRegion() const { return false; }
    // The cursor over a handle of a selected study.
    virtual int HandleCursor() const { return 4209; }
    // The four 6-px handles of a selected study.
    void PaintCornerHandles(CDC* dc) const;
    // The hit regions: the anchors' rectangle, and inside it a rectangle
    // inset by 5 px or the inscribed ellipse.
    void SetBoxRegions(bool ellipticInner);

    // The band step on a window DC in R2_NOT: the shown band drawn again (to
    // erase it), update, AfterBandUpdate, the new band drawn.
    void ShowBand(const std::function<void()>& update);
    // Between the erase and the new band (a study that turns may turn here).
    virtual void AfterBandUpdate() {}

private:
    // The mouse move's steps apart from its hit test: the handle cursor,
    // the hover armed, the hover ended, a drag step.
    void ChooseCursor(CPoint point, bool hit);
    void StartHover();
    void EndHover();
    void DragStep(CPoint point);
};
