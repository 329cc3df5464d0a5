// CLineStudyVertical (type 15, "Vertical"): one record across the chart,
// placed with one press and release and moved by dragging; a label beside
// the pointer shows the record's date and time while placing, dragging and
// 250 ms after the pointer came to rest on the line.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/TwoPointStudy.h"

class CLineStudyVertical : public CTwoPointStudy {
public:
    CLineStudyVertical(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyVertical(std::shared_ptr<CCOL> source) : CTwoPointStudy(std::move(source)) {}

    void OnTimer(const CString& name, UINT id) override;
    void Paint(CDC* dc) override;
    void ShowLabel(bool atPointer);

protected:
    StudyBand PlacementBand(CPoint point) const override;
    bool PlacementStarted() const override { return startY > 0; }
    void RecordPress(CPoint point) override { startY = point.y; }
    void PlaceAnchors(CPoint point) override;
    unsigned HoverDelay() const override { return 250; }
    void ChooseDragMode(CPoint point) override;
    StudyBand DragBand(CPoint point) override { return PlacementBand(point); }
    void CommitBand() override;
    void BeforePlacementBand() override;
    void AfterBand() override { ShowLabel(true); }
};
