/*
 * Draws a retracement as seven dotted horizontal levels with value and percentage labels, and
 * hit-tests the same levels. DrawLevels takes each level's ratio from Ratio, turns it into a row
 * between the anchors, and records the row in levelLines, which HitTest later reads instead of
 * recomputing anything. Levels can therefore be hit only after a draw has filled the records.
 * DrawLevels also writes x2, so the right end follows the label width and not the second anchor.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudyFibonacciRetracements.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>

using qel::chart::kNullValue;

CLineStudyFibonacciRetracements::CLineStudyFibonacciRetracements(COLORREF colour, const CString& name, CChartPanel* panel)
    : CCornerStudy(colour, name, panel, 7, L"FibonacciRetracements")
{
}

double CLineStudyFibonacciRetracements::Ratio(int i) const
{
    // Each unset level builds on the one before it, so the loop must run from 0 and setting one
    // level shifts the unset ones after it. With no values set the ratios are about 1, 0.618,
    // 0.382 and so on; with only level 0 set to 2, level 1 becomes 1.236.
    double r = 1.618;
    for (int k = 0; k <= i; ++k) {
        const double v = k < static_cast<int>(levelValues.size()) ? levelValues[k] : kNullValue;
        r = v != kNullValue ? v : r * 0.618;
    }
    return r;
}

bool CLineStudyFibonacciRetracements::CountsFromSecond() const
{
    // Rising values reverse the percentages; with fewer than two values the labels count from the
    // first anchor.
    return levelValues.size() > 1 && levelValues[1] > levelValues[0];
}

CString CLineStudyFibonacciRetracements::LevelPercent(double ratio, bool fromSecond)
{
    // A ratio outside 0 to 1 still draws at its own row, but its label stops at 0% or 100%. Ratio
    // 0.618 reads 61.8% counted from the second anchor and 38.2% otherwise.
    const double m = std::clamp(ratio, 0.0, 1.0);
    CString text;
    text.Format(L"%.1f%%", fromSecond ? 100 * m : 100 * (1 - m));
    return text;
}

void CLineStudyFibonacciRetracements::MoveAnchor(bool force)
{
    if (owner == nullptr || panel == nullptr)
        return;
    // The base runs first because x2 is overwritten below.
    CCornerStudy::MoveAnchor(force);
    const CPriceChartCtrl& c = *owner;
    // The lines end near the plot's right edge, not at the second anchor.
    x2 = c.m_ScaleAlignment == 1 ? c.m_Width : c.m_Width - c.m_ScaleWidth - 35;
}

void CLineStudyFibonacciRetracements::DrawLevels(CDC* dc, const StudyBand& r)
{
    if (dc == nullptr || owner == nullptr || panel == nullptr)
        return;
    CPriceChartCtrl& c = *owner;
    const int left = r.x1, top = r.y1, bottom = r.y2;
    CPen pen(PS_DOT, penWidth, color);
    CPen* oldPen = dc->SelectObject(&pen);
    CFont* oldFont = dc->SelectObject(c.GetScaleFont());
    const COLORREF oldText = dc->SetTextColor(color);
    // Only an inverting band that is not a whole-study move shows the diagonal between the
    // anchors.
    if (dc->GetROP2() == R2_NOT && dragMode != 1) {
        dc->MoveTo(r.x2, bottom);
        dc->LineTo(left, top);
    }
    const int plotRight = StudyDraw::PlotRight(c);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    // Room for the labels is estimated from the top value's text: an average width of 6 gives w =
    // 8, so "123.45" reserves 8 * (6 + 5) = 88 px, and the lines end 123 px before the plot's
    // right edge.
    const int w = static_cast<int>(tm.tmAveCharWidth * 1.2 + 1);
    CString topText;
    topText.Format(L"%.*f", 2, panel->YToValue(top));
    const int lineEnd = plotRight - 35 - w * (topText.GetLength() + 5);
    x2 = lineEnd;
    // GDI text ignores the R2_NOT mode, so a label drawn in a band could not be erased by drawing
    // it again.
    const bool labels = dragMode == 0 && !creating;
    const bool fromSecond = CountsFromSecond();
    const int decimals = std::clamp(c.m_Decimals, 0, 6);
    for (int i = 0; i < 7; ++i) {
        const double ratio = Ratio(i);
        // Ratio 1 falls on the first anchor's row and ratio 0 on the second's: with top 100 and
        // bottom 300, 0.618 gives 176.4.
        const double y = top + (1 - ratio) * (bottom - top);
        const int iy = ToPixel(y);
        dc->MoveTo(left, iy);
        dc->LineTo(lineEnd, iy);
        levelLines[i] = {y, y, left, lineEnd};
        if (labels) {
            // The value is read at the whole pixel row the label is placed by, 6 px below the
            // box's top.
            const int row = ToPixel(y - 6);
            CString text;
            text.Format(L"%.*f (", decimals, panel->YToValue(row + 6));
            text += LevelPercent(ratio, fromSecond) + L")";
            CRect box(lineEnd + 5, row, lineEnd + 100, row + 20);
            dc->DrawText(text, &box, DT_WORDBREAK);
        }
    }
    if (labels) {
        CString text;
        text.Format(L"%.*f", decimals, panel->YToValue(bottom));
        text += fromSecond ? L" (0%)" : L" (100%)";
        CRect box(lineEnd + 5, bottom - 6, lineEnd + 100, bottom + 14);
        dc->DrawText(text, &box, DT_WORDBREAK);
    }
    dc->MoveTo(left, bottom);
    dc->LineTo(lineEnd, bottom);
    dc->SetTextColor(oldText);
    // The pen is a local object, so it must be out of the DC before it is destroyed.
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

void CLineStudyFibonacciRetracements::Paint(CDC* dc) { PaintClipped(dc); }

bool CLineStudyFibonacciRetracements::HitTest() const
{
    if (HitTestBox())
        return true;
    const CPoint m = MousePoint();
    const StudyLineRecord& first = levelLines[0];
    // The shared-column shortcut below holds only if all records are horizontal and have the same
    // ends; otherwise each is tested as a segment.
    const bool rows = std::all_of(levelLines.begin(), levelLines.end(), [&](const StudyLineRecord& l) {
        return l.yStart == l.yEnd && l.xStart == first.xStart && l.xEnd == first.xEnd;
    });
    if (!rows) {
        return std::any_of(levelLines.begin(), levelLines.end(), [&](const StudyLineRecord& l) {
            return HitSegment(m.x, m.y, l.xStart, l.yStart, l.xEnd, l.yEnd);
        });
    }
    // Level rows between the same ends, as the levels are drawn: the
    // segment test with its slope of 0, the columns tested once.
    const double mx = m.x, my = m.y;
    const double left = std::min(first.xStart, first.xEnd), right = std::max(first.xStart, first.xEnd);
    // Records that were never drawn are all zero and end here without a hit.
    if (left == right)
        return false;
    const bool inColumns = left <= mx && mx <= right, between = left < mx && mx < right;
    return std::any_of(levelLines.begin(), levelLines.end(), [&](const StudyLineRecord& l) {
        const double y = l.yStart;
        if (!(y <= my && my <= y) && !inColumns)
            return false;
        // The limit is exclusive: a level at row 200 takes mouse rows 191 to 209.
        const double d = my - y;
        return (d > -10 && d < 10) || (between && y > my - 10 && y < my + 10);
    });
}
