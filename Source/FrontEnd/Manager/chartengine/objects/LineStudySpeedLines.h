// CLineStudySpeedLines (type 3, "SpeedLines").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/FanStudy.h"

// Three lines from the first anchor to the plot's right edge, steered by
// the thirds of the anchors' height: line k ends where the line through
// (left, top + k * h) and (right, bottom + 15) meets the edge, h being a
// third of the height in whole pixels. Then the line between the anchors.
class CLineStudySpeedLines : public CFanStudy {
public:
    CLineStudySpeedLines(COLORREF colour, const CString& name, CChartPanel* panel) : CFanStudy(colour, name, panel, 3, L"SpeedLines") {}
    explicit CLineStudySpeedLines(std::shared_ptr<CCOL> source) : CFanStudy(std::move(source)) {}

    std::array<double, 3> Fractions() const override { return {1.0 / 3, 2.0 / 3, 1}; }
    std::array<double, 3> LineEnds(const StudyBand& rect, double edge) const override
    {
        const int h = (rect.y2 - rect.y1) / 3;
        const double low = rect.y2 + 15.0;
        std::array<double, 3> ends{};
        for (int k = 0; k < 3; ++k) {
            const double start = rect.y1 + k * h;
            ends[static_cast<size_t>(k)] = start + (edge - rect.x1) * ((start - low) / (rect.x1 - rect.x2));
        }
        return ends;
    }
};
