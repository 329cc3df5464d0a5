// What the speed lines and the Fibonacci fan share: three lines from the
// first anchor through the second anchor's x at fractions of the anchors'
// height, each to the plot's right edge, and the segment between the
// anchors. The lines pass through the anchors, so the fan keeps its shape
// as the chart scrolls. The mouse protocol is the corner-handle one.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

class CFanStudy : public CCornerStudy {
public:
    CFanStudy(COLORREF colour, const CString& name, CChartPanel* panel, int typeCode, const wchar_t* typeName);
    explicit CFanStudy(std::shared_ptr<CCOL> source) : CCornerStudy(std::move(source)) {}

    // The fan for the rectangle (left/top the first anchor); band: drawn
    // inverted with the DC's pen. Anchors sharing an x draw nothing.
    void DrawFan(CDC* dc, const StudyBand& rect, bool band);
    bool HitTest() const override;
    void Paint(CDC* dc) override { PaintClipped(dc); }
    // The fractions of the anchors' height the three lines pass through.
    virtual std::array<double, 3> Fractions() const = 0;
    // The y of each line at the plot's right edge `edge`: by default the
    // lines through the second anchor's x at Fractions() of the height.
    virtual std::array<double, 3> LineEnds(const StudyBand& rect, double edge) const;

    std::array<StudyLineRecord, 3> fanLines{};

protected:
    void DrawShape(CDC* dc, StudyBand& rect) override;
};
