// CLineStudySpeedLines (type 3, "SpeedLines").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/FanStudy.h"

// Three lines from the first anchor to the plot's right edge, steered by
// the thirds of the anchors' height (CFanStudy::LineEnds), then the line
// between the anchors.
class CLineStudySpeedLines : public CFanStudy {
public:
    CLineStudySpeedLines(COLORREF colour, const CString& name, CChartPanel* panel) : CFanStudy(colour, name, panel, 3, L"SpeedLines") {}
    explicit CLineStudySpeedLines(std::shared_ptr<CCOL> source) : CFanStudy(std::move(source)) {}
};
