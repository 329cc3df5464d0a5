// CLineStudyFibonacciRetracements (type 7, "FibonacciRetracements").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

#include <array>

// Seven levels between the anchors' prices and a closing line at the
// second, from the first anchor's x to near the plot's right edge.
class CLineStudyFibonacciRetracements : public CCornerStudy {
public:
    CLineStudyFibonacciRetracements(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyFibonacciRetracements(std::shared_ptr<CCOL> source) : CCornerStudy(std::move(source)) {}

    void MoveAnchor(bool force) override;
    void Paint(CDC* dc) override;
    bool HitTest() const override;
    void DrawLevels(CDC* dc, const StudyBand& rect);
    // Level i's ratio: its level value when set, else 0.618 of the one before
    // (1.618 before the first).
    double Ratio(int i) const;
    // Whether the labels count from the second anchor.
    bool CountsFromSecond() const;
    // A level's percentage as its label shows it: "38.2%".
    static CString LevelPercent(double ratio, bool fromSecond);

    std::array<StudyLineRecord, 7> levelLines{};

protected:
    void DrawShape(CDC* dc, StudyBand& rect) override { DrawLevels(dc, rect); }
};
