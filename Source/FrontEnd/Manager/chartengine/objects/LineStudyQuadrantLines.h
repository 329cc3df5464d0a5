// CLineStudyQuadrantLines (type 10, "QuadrantLines").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/PriceSpanStudy.h"

// Five levels dividing the span's high-low range in quarters: the highest
// high, the quarters (the midpoint with the study's own pen, the others
// dotted) and the lowest low. Always drawn with GDI.
class CLineStudyQuadrantLines : public CPriceSpanStudy {
public:
    CLineStudyQuadrantLines(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyQuadrantLines(std::shared_ptr<CCOL> source) : CPriceSpanStudy(std::move(source), 5) {}

    void DrawLevels(CDC* dc, const StudyBand& rect);

protected:
    void DrawShape(CDC* dc, StudyBand& rect) override { DrawLevels(dc, rect); }
};
