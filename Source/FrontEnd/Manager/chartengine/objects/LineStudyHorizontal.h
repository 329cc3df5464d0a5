// CLineStudyHorizontal (type 14, "Horizontal"): one value across the plot,
// placed with one press and release and moved by dragging; a label beside
// the pointer shows the value while placing, dragging and 250 ms after the
// pointer came to rest on the line, and a box on the price scale shows it
// always. The chart window's order line derives from it.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/TwoPointStudy.h"

class CLineStudyHorizontal : public CTwoPointStudy {
public:
    CLineStudyHorizontal(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyHorizontal(std::shared_ptr<CCOL> source) : CTwoPointStudy(std::move(source)) {}

    void OnTimer(const CString& name, UINT id) override;
    void Paint(CDC* dc) override;
    void ShowLabel(bool atPointer);
    int GetPlotLeft() const;
    int GetPlotRight() const;

protected:
    StudyBand PlacementBand(CPoint point) const override;
    bool PlacementStarted() const override { return startY > 0; }
    void RecordPress(CPoint point) override { startY = point.y; }
    void PlaceAnchors(CPoint point) override;
    unsigned HoverDelay() const override { return 250; }
    void ChooseDragMode(CPoint point) override;
    StudyBand DragBand(CPoint point) override { return PlacementBand(point); }
    void BeforePlacementBand() override;
    void AfterBand() override { ShowLabel(true); }
};
