/*
 * Draws three levels inside the high-low range of the covered span: its midpoint and the two
 * thirds around it.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudyTironeLevels.h"

#include "Platform/Gui/Dc.h"

CLineStudyTironeLevels::CLineStudyTironeLevels(COLORREF colour, const CString& name, CChartPanel* panel)
    : CPriceSpanStudy(colour, name, panel, 9, L"TironeLevels", 3)
{
}

void CLineStudyTironeLevels::DrawLevels(CDC* dc, const StudyBand& rect, bool band)
{
    double hh = 0, ll = 0;
    if (dc == nullptr || owner == nullptr || !SpanRange(rect, &hh, &ll))
        return;
    // A high of 130 and a low of 100 give t = 10 and levels 120, 115 and 110.
    const double t = (hh - ll) / 3;
    DrawLevelLines(dc, rect, {hh - t, (hh - ll) * 0.5 + ll, ll + t}, -1, !band);
}

void CLineStudyTironeLevels::DrawShape(CDC* dc, StudyBand& rect) { DrawLevels(dc, rect, dc->GetROP2() == R2_NOT); }
