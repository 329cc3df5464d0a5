// CLineStudyGannFan (type 4, "GannFan").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

// A fan out of a 10 x 10 px anchor box: line i (0 to 9) ends at the x the
// box's left plus (i + 3) / 8 of the box's right + 5000 px, 5000 px past the
// box. Downward the ten lines run from the box's upper-left corner; upward
// from its lower-left one, without line 4 and with line 5 at the box's
// diagonal (nine lines). The fan turns when the pointer (or the anchor)
// comes within 30 px of the panel's bottom (up) or top (down). Placed by a
// press and a release; moved as a whole.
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
    std::array<StudyLineRecord, 10> fanLines{};

protected:
    void ChooseDragMode(CPoint point) override;
    void DrawShape(CDC* dc, StudyBand& rect) override { DrawFan(dc, rect); }
    // A band step erased in the old direction turns before the new band.
    void AfterBandUpdate() override { opensUpward = DecideUpward(); }
};
