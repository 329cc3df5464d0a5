// CLineStudyFibonacciTimeZones (type 8, "FibonacciTimeZones").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

#include <array>

// Solid lines at both anchors' x and seven dotted ones at fixed fractions
// of the distance between them.
class CLineStudyFibonacciTimeZones : public CCornerStudy {
public:
    CLineStudyFibonacciTimeZones(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyFibonacciTimeZones(std::shared_ptr<CCOL> source) : CCornerStudy(std::move(source)) {}

    void Paint(CDC* dc) override;
    bool HitTest() const override;
    void DrawZones(CDC* dc, const StudyBand& rect);

    std::array<StudyLineRecord, 7> zoneLines{};
    static constexpr std::array<double, 7> kRatios = {0.0557, 0.0902, 0.118, 0.1459, 0.2361, 0.381, 0.618};

protected:
    void DrawShape(CDC* dc, StudyBand& rect) override { DrawZones(dc, rect); }
};
