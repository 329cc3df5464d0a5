// CStraightLineStudy: what the horizontal and vertical lines share on top of
// the two-point protocol: one press and release place them (only the press
// row is kept), the only drag mode moves the line, the band follows the
// pointer across the chart, a label beside the pointer shows while placing
// and dragging, and the hover event (250 ms) shows it when the pointer is
// still on the line.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/TwoPointStudy.h"

class CStraightLineStudy : public CTwoPointStudy {
public:
    using CTwoPointStudy::CTwoPointStudy;

    void OnTimer(const CString& name, UINT id) override;
    // The label box beside the pointer (at the pointer's row or column, else
    // at the line's, and then only while the pointer is on the line).
    virtual void ShowLabel(bool atPointer) = 0;

protected:
    bool PlacementStarted() const override { return startY > 0; }
    void RecordPress(CPoint point) override { startY = point.y; }
    unsigned HoverDelay() const override { return 250; }
    void ChooseDragMode(CPoint point) override;
    StudyBand DragBand(CPoint point) override { return PlacementBand(point); }
    void BeforePlacementBand() override;
    void AfterBand() override { ShowLabel(true); }
};
