// CLineStudyGannFan (type 4, "GannFan").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

// Nine lines out of one corner of a 10 x 10 px anchor box, taking 1x8, 1x4,
// 1x3, 1x2, 1x1, 2x1, 3x1, 4x1 and 8x1 of the box (price by time: 1x1 is the
// box's diagonal, 1x8 the flattest), each reaching 5000 px past the box. The
// fan opens upward from the box's lower-left corner, or downward from its
// upper-left one; it turns when the pointer (or the anchor) comes within
// 30 px of the panel's bottom (up) or top (down). Placed by a press and a
// release; moved as a whole.
class CLineStudyGannFan : public CCornerStudy {
public:
    CLineStudyGannFan(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyGannFan(std::shared_ptr<CCOL> source) : CCornerStudy(std::move(source)) {}

    void OnCreateStep(int step, CPoint point) override;
    // The base's record positions, values and dates; then the box 10 x 10 px
    // from the first anchor again.
    void MoveAnchor(bool force) override;
    void Paint(CDC* dc) override;
    bool HitTest() const override;
    // The fan for the box in the direction it opens now.
    void DrawFan(CDC* dc, const StudyBand& rect);
    // The direction the rule gives now: the pointer's row while placing or
    // dragging, else the first anchor's, against the panel's margins.
    bool DecideUpward() const;

    bool opensUpward = true;
    std::array<StudyLineRecord, 9> fanLines{};

protected:
    void ChooseDragMode(CPoint point) override;
    void DrawShape(CDC* dc, StudyBand& rect) override { DrawFan(dc, rect); }
    // A band step erased in the old direction turns before the new band.
    void AfterBandUpdate() override { opensUpward = DecideUpward(); }
};
