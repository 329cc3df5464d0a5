// What the error channel and the Raff regression channel share: the
// regression line of the span's closes (FitRegression), drawn solid, and two
// dotted outer lines the half-width above and below.
// The handles sit at the outer lines' ends.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/PriceSpanStudy.h"

// The channel's line over values first..last of a series, at steps k = 0 ..
// n (n = last - first): value(k) = start + k * slope. The least-squares slope
// b of the closes first .. last - 1 against t = 1 .. n; start = their mean
// less trunc(n / 2) b; slope = n b / (n - 1). False for a span of fewer than
// two steps or a non-finite result.
struct RegressionLine {
    double start = 0, slope = 0;
    double At(int k) const { return start + k * slope; }
};
bool FitRegression(const CSeries& series, int first, int last, RegressionLine* line);

class CRegressionChannel : public CPriceSpanStudy {
public:
    CRegressionChannel(COLORREF colour, const CString& name, CChartPanel* panel, int typeCode, const wchar_t* typeName);
    explicit CRegressionChannel(std::shared_ptr<CCOL> source) : CPriceSpanStudy(std::move(source), 3) {}

    // The channel for the band's columns; band: drawn inverted, GDI only.
    // Lines 0 lower, 1 middle, 2 upper.
    void DrawChannel(CDC* dc, const StudyBand& rect, bool band);
    // The half-width for the span and its line.
    virtual double HalfWidth(const CSeries& high, const CSeries& low, int first, int last, const RegressionLine& line) const = 0;

    // Upper line's left (2) and right (3) end, lower line's right (5) and left (4).
    std::array<StudyHandle, 4> Handles() const override;

protected:
    void DrawShape(CDC* dc, StudyBand& rect) override;
    // The handle cursor within the press zones (15 px) of the handles.
    bool OnHandleCursorZone(CPoint point) const override;
    // From the start of the outer line on top to the end of the other.
    void AnchorRows() override;
};
