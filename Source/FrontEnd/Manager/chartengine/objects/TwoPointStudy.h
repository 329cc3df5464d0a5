// The interaction every two-point line study shares (the trend line's
// protocol, also that of the horizontal and vertical lines): placement in
// three steps with an inverted band, the hover delayed event, selection and
// its drag modes with live inverted feedback, and the reports to the chart
// window. A study feeds it its band geometry, its anchor rules and its
// drawing; the studies that span a rectangle use CCornerStudy instead.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/StudyProtocol.h"

class CTwoPointStudy : public CStudyProtocol {
public:
    CTwoPointStudy(COLORREF colour, const CString& name, CChartPanel* panel, int typeCode, const wchar_t* typeName);
    CTwoPointStudy(std::shared_ptr<CCOL> source);

    void OnCreateStep(int step, CPoint point) override;
    void OnLButtonDblClk(CPoint point) override { (void)point; }
    void OnMouseMove(CPoint point) override;

    bool pendingAnchorUpdate = true;
    bool movingLine = false;
    bool draggingAnchor1 = false;
    bool draggingAnchor2 = false;

protected:
    // The band while placing at point (step 2).
    virtual StudyBand PlacementBand(CPoint point) const = 0;
    // Whether step 2 may draw: the press point is known.
    virtual bool PlacementStarted() const { return startX > 0 && startY > 0; }
    // The anchors from the press and the release point (step 3).
    virtual void PlaceAnchors(CPoint point) = 0;
    virtual unsigned HoverDelay() const { return 1000; }
    void ChooseDragMode(CPoint point) override;
    // The band during a drag, moving the anchors where the mode says.
    virtual StudyBand DragBand(CPoint point);
    void ClearDragModes() override { movingLine = draggingAnchor1 = draggingAnchor2 = false; }
    bool IsHit() const override { return OnStudy(); }
    void BeforeReleaseHit() override;
    bool BandDrawn() const override { return drawnLine.x2 != 0 && drawnLine.y2 != 0; }
    // After a band was drawn (the lines show their label).
    virtual void AfterBand() {}
    // At the start of each placement step 2.
    virtual void BeforePlacementBand() {}
    virtual void DrawBand(CDC* dc, const StudyBand& band);
    bool OnStudy() const { return HitTestLine(x1, y1, x2, y2); }
    // The label box beside the pointer (the lines' value or date): left is
    // the box's x, moved right and below the pointer near the top.
    void ShowLabelBox(const CString& text, int left, int leftNearTop);

private:
    void ShowBand(bool copyBack, const std::function<void()>& update);
    // The mouse move's rare steps, apart from its hit test: the hover
    // armed, the hover ended, a drag step.
    void StartHover();
    void EndHover();
    void DragStep(CPoint point);
};
