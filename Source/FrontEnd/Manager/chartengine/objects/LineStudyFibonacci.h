// The Fibonacci studies on the corner-handle protocol: retracements (type
// 7), arcs (type 5) and time zones (type 8).
#pragma once

#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

#include <array>

// One drawn line or square of a study: rows, then columns.
struct StudyLineRecord {
    double yStart = 0, yEnd = 0;
    int xStart = 0, xEnd = 0;
};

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
