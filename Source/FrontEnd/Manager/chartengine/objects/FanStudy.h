// What the speed lines and the Fibonacci fan share: three lines from the
// first anchor to the plot's right edge, steered by the thirds of the
// anchors' height towards 15 px below the second anchor, and the segment
// between the anchors. The mouse protocol is the corner-handle one.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

class CFanStudy : public CCornerStudy {
public:
    CFanStudy(COLORREF colour, const CString& name, CChartPanel* panel, int typeCode, const wchar_t* typeName);
    explicit CFanStudy(std::shared_ptr<CCOL> source) : CCornerStudy(std::move(source)) {}

    // The fan for the rectangle (left/top the first anchor); band: drawn
    // inverted with the DC's pen. Anchors sharing an x draw nothing.
    void DrawFan(CDC* dc, const StudyBand& rect, bool band);
    // On the box or along a drawn line: nothing where nothing is drawn.
    bool HitTest() const override;
    void Paint(CDC* dc) override { PaintClipped(dc); }
    // The y of each line at the plot's right edge `edge`: line k ends where
    // the line through (left, top + k * h) and (right, bottom + 15) meets
    // the edge, h being a third of the height in whole pixels.
    virtual std::array<double, 3> LineEnds(const StudyBand& rect, double edge) const;
    // The plot's right edge: the control's width less the value scale's,
    // whichever side the scale is on.
    double FanEdge() const;

    std::array<StudyLineRecord, 3> fanLines{};

protected:
    void DrawShape(CDC* dc, StudyBand& rect) override;
};
