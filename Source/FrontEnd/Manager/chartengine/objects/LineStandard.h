// CLineStandard: the trend line (type 2, "TrendLine"): from anchor 1
// through anchor 2 on to the plot's right edge, with the value where it
// meets the price scale.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/TwoPointStudy.h"

class CLineStandard : public CTwoPointStudy {
public:
    CLineStandard(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStandard(std::shared_ptr<CCOL> source) : CTwoPointStudy(std::move(source)) {}

    void OnTimer(const CString& name, UINT id) override { (void)name, (void)id; }
    void Paint(CDC* dc) override;

protected:
    StudyBand PlacementBand(CPoint point) const override { return {startX, startY, point.x, point.y}; }
    void PlaceAnchors(CPoint point) override;
};
