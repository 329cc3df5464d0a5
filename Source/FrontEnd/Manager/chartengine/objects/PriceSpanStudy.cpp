/*
 * Maps the columns between two anchors to a range of records, reads prices over that range and
 * draws horizontal levels across it. Each drawing overwrites the line records and sets linesDrawn;
 * hit testing and the anchor rows then work from those records rather than from prices. A drawing
 * therefore has to come before MoveAnchor can take its rows from the levels.
 */
#include "FrontEnd/Manager/chartengine/objects/PriceSpanStudy.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

CPriceSpanStudy::CPriceSpanStudy(COLORREF colour, const CString& name_, CChartPanel* panel_, int code, const wchar_t* text, int lineCount)
    : CCornerStudy(colour, name_, panel_, code, text), lines(static_cast<size_t>(lineCount))
{
}

CPriceSpanStudy::CPriceSpanStudy(std::shared_ptr<CCOL> source, int lineCount)
    : CCornerStudy(std::move(source)), lines(static_cast<size_t>(lineCount))
{
}

CSeries* CPriceSpanStudy::FindPriceSeries(const CString& field) const
{
    if (panel == nullptr)
        return nullptr;
    // The first dotted name settles the answer, even if the lookup then finds nothing. A name such
    // as "A.B.close" yields the symbol "A.B", because the split is at the last dot.
    for (const CSeries* s : panel->seriesList) {
        const int dot = s->name.ReverseFind(L'.');
        if (dot >= 0)
            return panel->FindSeries(s->name.Left(dot) + L"." + field);
    }
    return nullptr;
}

int CPriceSpanStudy::RecordAt(int x) const
{
    if (panel == nullptr || owner == nullptr)
        return 0;
    const double r = panel->XToRecord(x) + owner->m_FirstVisible;
    // The clamp comes before the cast, since converting a double outside int's range is undefined.
    // A non-finite position becomes record 0.
    return std::isfinite(r) ? static_cast<int>(std::clamp(r, 0.0, 1e9)) : 0;
}

double CPriceSpanStudy::RecordX(int j) const
{
    // Reverses RecordAt's offset, with 1 added because RecordToX counts visible records from 1:
    // record 100 with m_FirstVisible at 100 is passed as 1.
    return panel->RecordToX(j - owner->m_FirstVisible + 1, true);
}

bool CPriceSpanStudy::Span(const StudyBand& rect, std::initializer_list<const CSeries*> series, int* first, int* last) const
{
    int count = INT_MAX;
    for (const CSeries* s : series)
        count = std::min(count, s->GetCount());
    // Both ends are cut to count - 1, so they index each series given. With counts of 50 and 48,
    // columns over records 40 and 60 give 40 to 47; columns wholly past the data give the last
    // record twice.
    if (count <= 0)
        return false;
    *first = std::min(RecordAt(std::min(rect.x1, rect.x2)), count - 1);
    *last = std::max(*first, std::min(RecordAt(std::max(rect.x1, rect.x2)), count - 1));
    return true;
}

bool SpanHighLow(const CSeries& high, const CSeries& low, int first, int last, double* hh, double* ll)
{
    const int h = high.GetCount();
    if (first < 0 || first >= h)
        return false;
    *hh = high.GetValueAt(first);
    for (int j = first + 1; j <= last && j < h; ++j)
        *hh = std::max(*hh, high.GetValueAt(j));
    *ll = *hh;
    // The lows may be shorter than the highs, so both ends are cut to their last index. An empty
    // low series makes the start -1, the loop never runs and *ll keeps the highest high.
    const int l = low.GetCount();
    for (int j = std::min(first, l - 1), end = std::min(last, l - 1); j >= 0 && j <= end; ++j)
        *ll = std::min(*ll, low.GetValueAt(j));
    return true;
}

bool CPriceSpanStudy::SpanRange(const StudyBand& rect, double* hh, double* ll) const
{
    const CSeries* high = FindPriceSeries(L"high");
    const CSeries* low = high != nullptr ? FindPriceSeries(L"low") : nullptr;
    int first = 0, last = 0;
    if (low == nullptr || !Span(rect, {high}, &first, &last))
        return false;
    return SpanHighLow(*high, *low, first, last, hh, ll);
}

void CPriceSpanStudy::DrawLevelLines(CDC* dc, const StudyBand& rect, std::initializer_list<double> values, int ownPen, bool smoothAllowed)
{
    const int left = std::min(rect.x1, rect.x2), right = std::max(rect.x1, rect.x2);
    CPen dotted(PS_DOT, penWidth, color);
    CPen* oldPen = dc->SelectObject(&dotted);
    {
        // The path strokes what it gathered when it is destroyed, so this block must close before
        // the boundaries are drawn and the pen is restored.
        std::optional<StudyDraw::SmoothPath> path;
        if (smoothAllowed && StudyDraw::Smooth(dc, owner))
            path.emplace(dc, color, penWidth, true);
        size_t k = 0;
        for (const double v : values) {
            const int y = ToPixel(panel->ValueToY(v));
            // The pen swap shows on the GDI route only; a smooth path draws all its levels with
            // its own pen.
            const bool own = static_cast<int>(k) == ownPen;
            if (own)
                dc->SelectObject(oldPen);
            StudyDraw::Segment(dc, path ? &*path : nullptr, left, y, right, y);
            if (own)
                dc->SelectObject(&dotted);
            // A level beyond the size given to the constructor is drawn but not recorded, so it
            // cannot be hit.
            if (k < lines.size())
                lines[k] = {double(y), double(y), left, right};
            ++k;
        }
    }
    linesDrawn = true;
    DrawBoundaries(dc, left, right);
    dc->SelectObject(oldPen);
}

void CPriceSpanStudy::AnchorRows()
{
    if (!linesDrawn || lines.empty())
        return;
    y1 = ToPixel(lines.front().yStart);
    y2 = ToPixel(lines.back().yEnd);
}

void CPriceSpanStudy::MoveAnchor(bool force)
{
    if (owner == nullptr || panel == nullptr)
        return;
    // The base runs first because the rows set by AnchorRows have to be the final ones.
    CCornerStudy::MoveAnchor(force);
    AnchorRows();
}

bool CPriceSpanStudy::HitTest() const
{
    if (HitTestBox())
        return true;
    const CPoint m = MousePoint();
    return std::any_of(lines.begin(), lines.end(), [&](const StudyLineRecord& l) {
        return HitSegment(m.x, m.y, l.xStart, l.yStart, l.xEnd, l.yEnd);
    });
}

void CPriceSpanStudy::DrawBoundaries(CDC* dc, int left, int right) const
{
    if (!creating && dragMode != 1)
        return;
    const int top = ToPixel(panel->top), bottom = ToPixel(panel->bottom);
    for (const int x : {left, right}) {
        dc->MoveTo(x, top);
        dc->LineTo(x, bottom);
    }
}
