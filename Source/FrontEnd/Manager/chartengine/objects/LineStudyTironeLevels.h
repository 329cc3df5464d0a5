// CLineStudyTironeLevels (type 9, "TironeLevels").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/PriceSpanStudy.h"

// Three dotted levels of the span's high-low range: a third below the
// highest high, the midpoint, a third above the lowest low.
class CLineStudyTironeLevels : public CPriceSpanStudy {
public:
    CLineStudyTironeLevels(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyTironeLevels(std::shared_ptr<CCOL> source) : CPriceSpanStudy(std::move(source), 3) {}

    // band: drawn inverted, with GDI only.
    void DrawLevels(CDC* dc, const StudyBand& rect, bool band);

protected:
    void DrawShape(CDC* dc, StudyBand& rect) override;
};
