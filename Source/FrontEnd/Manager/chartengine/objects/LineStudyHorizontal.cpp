/*
 * Keeps a horizontal line across the whole plot at one row, with its value shown in a label and on
 * the price scale. The placement band and the final anchors use the same plot edges and the
 * pointer's row, so the line lands where the band showed it. Paint refreshes x1 and x2 from the
 * plot each time, so only the row carries the study's position.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudyHorizontal.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

using qel::chart::kNullValue;

CLineStudyHorizontal::CLineStudyHorizontal(COLORREF colour, const CString& name, CChartPanel* panel)
    : CStraightLineStudy(colour, name, panel, 14, L"Horizontal")
{
}

int CLineStudyHorizontal::GetPlotLeft() const { return owner != nullptr ? StudyDraw::PlotLeft(*owner) : 0; }
int CLineStudyHorizontal::GetPlotRight() const { return owner != nullptr ? StudyDraw::PlotRight(*owner) : 0; }

StudyBand CLineStudyHorizontal::PlacementBand(CPoint point) const
{
    return {GetPlotLeft(), point.y, GetPlotRight(), point.y};
}

void CLineStudyHorizontal::PlaceAnchors(CPoint point)
{
    x1 = GetPlotLeft();
    x2 = GetPlotRight();
    y1 = y2 = point.y;
}

void CLineStudyHorizontal::ShowLabel(bool atPointer)
{
    // A label not tied to the pointer appears only while the mouse is on the line, and then shows
    // the line's own value at y1.
    if (owner == nullptr || panel == nullptr || (!atPointer && !OnStudy()))
        return;
    const CPoint m = MousePoint();
    CString text;
    text.Format(L"%.*f", owner->m_Decimals, panel->YToValue(atPointer ? m.y : y1));
    ShowLabelBox(text, creating ? m.x + 12 : m.x, creating ? m.x + 12 : m.x + 14);
}

void CLineStudyHorizontal::Paint(CDC* dc)
{
    if (creating || dc == nullptr || owner == nullptr || panel == nullptr)
        return;
    CPen pen(penStyle, penWidth, color);
    CPen* oldPen = dc->SelectObject(&pen);
    if (value1 == kNullValue)
        y1 = y2 = 0;
    // Taken anew at each paint so that the line follows a resized plot.
    x1 = GetPlotLeft();
    x2 = GetPlotRight();
    StudyDraw::Line(dc, owner, x1, y1, x2, y2, color, penWidth);
    StudyDraw::ScaleValueBox(dc, *owner, *panel, y1, color);
    dc->SelectObject(oldPen);
    if (selected)
        PaintHandles(dc);
}

void CLineStudyHorizontal::PaintHandles(CDC* dc) const
{
    StudyDraw::Handle(dc, CRect(x1, y1 - 3, x1 + 6, y1 + 3), color);
    // With ends at 0 and 800 these squares centre on 200, 400 and 600, while the end squares lie
    // wholly inside the line.
    for (const int q : {(x1 + x2) / 4, (x1 + x2) / 2, 3 * (x1 + x2) / 4})
        StudyDraw::Handle(dc, CRect(q - 3, y1 - 3, q + 3, y1 + 3), color);
    StudyDraw::Handle(dc, CRect(x2 - 6, y2 - 3, x2, y2 + 3), color);
}
