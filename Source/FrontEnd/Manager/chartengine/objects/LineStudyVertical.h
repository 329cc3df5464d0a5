// CLineStudyVertical (type 15, "Vertical"): one record across the chart,
// placed with one press and release and moved by dragging; a label beside
// the pointer shows the record's date and time while placing, dragging and
// 250 ms after the pointer came to rest on the line.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/StraightLineStudy.h"

class CLineStudyVertical : public CStraightLineStudy {
public:
    CLineStudyVertical(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyVertical(std::shared_ptr<CCOL> source) : CStraightLineStudy(std::move(source)) {}

    void Paint(CDC* dc) override;
    void ShowLabel(bool atPointer) override;

protected:
    StudyBand PlacementBand(CPoint point) const override;
    void PlaceAnchors(CPoint point) override;
    void CommitBand() override;
};
