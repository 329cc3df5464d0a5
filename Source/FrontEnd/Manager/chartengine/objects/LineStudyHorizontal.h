// CLineStudyHorizontal (type 14, "Horizontal"): one value across the plot,
// placed with one press and release and moved by dragging; a label beside
// the pointer shows the value while placing, dragging and 250 ms after the
// pointer came to rest on the line, and a box on the price scale shows it
// always. The chart window's order line derives from it.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/StraightLineStudy.h"

class CLineStudyHorizontal : public CStraightLineStudy {
public:
    CLineStudyHorizontal(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyHorizontal(std::shared_ptr<CCOL> source) : CStraightLineStudy(std::move(source)) {}

    void Paint(CDC* dc) override;
    void ShowLabel(bool atPointer) override;
    int GetPlotLeft() const;
    int GetPlotRight() const;

protected:
    // The five handle squares of a selected line along its row.
    void PaintHandles(CDC* dc) const;
    StudyBand PlacementBand(CPoint point) const override;
    void PlaceAnchors(CPoint point) override;
};
