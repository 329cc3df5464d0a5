// CLineStudySpeedLines (type 3, "SpeedLines").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/FanStudy.h"

// Three lines from the first anchor through the second anchor's x at the
// thirds of the anchors' height.
class CLineStudySpeedLines : public CFanStudy {
public:
    CLineStudySpeedLines(COLORREF colour, const CString& name, CChartPanel* panel) : CFanStudy(colour, name, panel, 3, L"SpeedLines") {}
    explicit CLineStudySpeedLines(std::shared_ptr<CCOL> source) : CFanStudy(std::move(source)) {}

    std::array<double, 3> Fractions() const override { return {1.0 / 3, 2.0 / 3, 1}; }
};
