/*
 * Splits the high-low range of the covered span into four equal parts and draws the five bounding
 * levels.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudyQuadrantLines.h"

#include "Platform/Gui/Dc.h"

CLineStudyQuadrantLines::CLineStudyQuadrantLines(COLORREF colour, const CString& name, CChartPanel* panel)
    : CPriceSpanStudy(colour, name, panel, 10, L"QuadrantLines", 5)
{
}

void CLineStudyQuadrantLines::DrawLevels(CDC* dc, const StudyBand& rect)
{
    double hh = 0, ll = 0;
    if (dc == nullptr || owner == nullptr || !SpanRange(rect, &hh, &ll))
        return;
    // A high of 120 and a low of 100 give q = 5 and levels 120, 115, 110, 105 and 100.
    const double q = (hh - ll) * 0.25;
    DrawLevelLines(dc, rect, {hh, hh - q, hh - 2 * q, hh - 3 * q, ll}, 2, false);
}
