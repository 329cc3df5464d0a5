/*
 * Draws, places and drags a line whose only free coordinate is x. Placing, dragging and committing
 * take the column alone and stretch the rows from 0 to the owner's panel height, or to 0 without
 * an owner. Paint resets the rows again, so the line follows a height that changed since it was
 * placed.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudyVertical.h"

#include "FrontEnd/Manager/chartengine/ChartDates.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

using qel::chart::kNullValue;

CLineStudyVertical::CLineStudyVertical(COLORREF colour, const CString& name, CChartPanel* panel)
    : CStraightLineStudy(colour, name, panel, 15, L"Vertical")
{
}

StudyBand CLineStudyVertical::PlacementBand(CPoint point) const
{
    return {point.x, 0, point.x, owner != nullptr ? owner->m_PanelsHeight : 0};
}

void CLineStudyVertical::PlaceAnchors(CPoint point)
{
    x1 = x2 = point.x;
    y1 = 0;
    y2 = owner != nullptr ? owner->m_PanelsHeight : 0;
}

void CLineStudyVertical::CommitBand()
{
    x1 = newLine.x1;
    x2 = newLine.x2;
    y1 = 0;
    y2 = owner != nullptr ? owner->m_PanelsHeight : 0;
}

void CLineStudyVertical::ShowLabel(bool atPointer)
{
    if (owner == nullptr || panel == nullptr || (!atPointer && !OnStudy()))
        return;
    const CPoint m = MousePoint();
    // Adds 1 to the zero-based record position because the lookup counts from 1: position 4 with
    // m_FirstVisible at 100 asks for record 105. The column is the pointer's while placing or
    // dragging, otherwise the line's own.
    const double record = panel->XToRecord(atPointer ? m.x : x1) + 1 + owner->m_FirstVisible;
    const double jdate = owner->GetJDate(CString(), ToPixel(record), false);
    // Beyond the data there is no date to show.
    if (jdate == kNullValue)
        return;
    const JDateFields d = JDateToDateTime(jdate);
    CString text;
    text.Format(L"%02d/%02d/%02d %02d:%02d", d.month, d.day, d.year, d.hour, d.minute);
    ShowLabelBox(text, creating ? m.x + 12 : m.x + 4, creating ? m.x + 12 : m.x + 14);
}

void CLineStudyVertical::Paint(CDC* dc)
{
    if (creating || dc == nullptr || owner == nullptr)
        return;
    const int H = owner->m_PanelsHeight;
    CPen pen(penStyle, penWidth, color);
    CPen* oldPen = dc->SelectObject(&pen);
    // Clipping waits until value1 holds a value.
    const bool clip = value1 != kNullValue;
    if (clip)
        BeginClip(dc);
    y1 = 0;
    y2 = H;
    StudyDraw::Line(dc, owner, x1, y1, x2, y2, color, penWidth);
    if (clip)
        EndClip(dc);
    dc->SelectObject(oldPen);
    if (selected) {
        // The upper handle lies to the right of the line and the lower one to its left, each
        // centred on its end row.
        StudyDraw::Handle(dc, CRect(x1, -3, x1 + 6, 3), color);
        StudyDraw::Handle(dc, CRect(x1 - 6, H - 3, x2, H + 3), color);
    }
}
