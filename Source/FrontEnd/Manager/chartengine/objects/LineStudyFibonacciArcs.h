// CLineStudyFibonacciArcs (type 5, "FibonacciArcs").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

#include <array>

// Three nested circles on the square built about the anchors' rectangle.
class CLineStudyFibonacciArcs : public CCornerStudy {
public:
    CLineStudyFibonacciArcs(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyFibonacciArcs(std::shared_ptr<CCOL> source) : CCornerStudy(std::move(source)) {}

    void Paint(CDC* dc) override;
    bool HitTest() const override;
    // Squares rect in place; endPoints, when given, start and end the outer arc.
    void DrawArcs(CDC* dc, StudyBand& rect, const CPoint* endPoints, bool band);

    std::array<StudyLineRecord, 4> arcRects{};

protected:
    void DrawShape(CDC* dc, StudyBand& rect) override { DrawArcs(dc, rect, nullptr, true); }
    bool AdjustsBandLeft() const override { return false; }
    bool ClipsBand() const override { return false; }
};
