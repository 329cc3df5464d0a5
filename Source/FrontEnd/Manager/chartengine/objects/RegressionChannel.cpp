/*
 * Fits a line to the closes of a span and draws it with a parallel line on each side, at a
 * distance the derived class supplies through HalfWidth. DrawChannel finds the series, cuts the
 * span, fits, asks for the width and only then draws, so a failure at any step leaves the previous
 * line records in place. Handles and AnchorRows read those records, not the fit.
 */
#include "FrontEnd/Manager/chartengine/objects/RegressionChannel.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

#include <cmath>
#include <optional>

bool FitRegression(const CSeries& series, int first, int last, RegressionLine* line)
{
    // Two steps are the least that work, as the slope is divided by n - 1. Record last stays out
    // of the sums but must exist.
    const int n = last - first;
    if (n < 2 || first < 0 || last >= series.GetCount())
        return false;
    // t = 1 .. n over the closes of records first .. last - 1.
    double sT = 0, sU = 0, sTT = 0, sTU = 0;
    for (int i = 1; i <= n; ++i) {
        const double u = series.GetValueAt(first + i - 1);
        sT += i;
        sU += u;
        sTT += static_cast<double>(i) * i;
        sTU += i * u;
    }
    // For closes 1, 2, 3 the sums are sT 6, sU 6, sTT 14 and sTU 14, so b = (14 - 12) / (14 - 12)
    // = 1. Then start = 2 - 1 * 1 = 1 and slope = 3 / 2 = 1.5, giving 1, 2.5, 4 and 5.5 at steps 0
    // to 3.
    const double b = (sTU - sT * sU / n) / (sTT - sT * sT / n);
    line->start = (1.0 / n) * sU - std::trunc(n * 0.5) * b;
    line->slope = ((n * b + line->start) - line->start) / (n - 1);
    return std::isfinite(line->slope) && std::isfinite(line->start);
}

CRegressionChannel::CRegressionChannel(COLORREF colour, const CString& name, CChartPanel* panel, int code, const wchar_t* text)
    : CPriceSpanStudy(colour, name, panel, code, text, 3)
{
}

// The inverting raster mode is what marks a call as a band drawing.
void CRegressionChannel::DrawShape(CDC* dc, StudyBand& rect) { DrawChannel(dc, rect, dc->GetROP2() == R2_NOT); }

void CRegressionChannel::DrawChannel(CDC* dc, const StudyBand& rect, bool band)
{
    if (dc == nullptr || owner == nullptr || panel == nullptr)
        return;
    const CSeries* close = FindPriceSeries(L"close");
    const CSeries* high = FindPriceSeries(L"high");
    const CSeries* low = FindPriceSeries(L"low");
    int first = 0, last = 0;
    RegressionLine fit;
    if (close == nullptr || high == nullptr || low == nullptr || !Span(rect, {close, high, low}, &first, &last)
        || !FitRegression(*close, first, last, &fit))
        return;
    const double w = HalfWidth(*high, *low, first, last, fit);
    if (!std::isfinite(w))
        return;
    const int n = last - first;
    CPen dotted(PS_DOT, penWidth, color);
    CPen* oldPen = dc->SelectObject(&dotted);
    {
        // Two paths are needed because one path has one pen. Both stroke at the end of this block,
        // the middle line first, since locals are destroyed in reverse order.
        std::optional<StudyDraw::SmoothPath> outer, middle;
        if (!band && StudyDraw::Smooth(dc, owner)) {
            outer.emplace(dc, color, penWidth, true);
            middle.emplace(dc, color, penWidth, false);
        }
        // Lower, middle, upper: the middle with the DC's previous pen.
        const double offsets[3] = {-w, 0, w};
        for (int line = 0; line < 3; ++line) {
            const double off = offsets[line];
            StudyDraw::SmoothPath* path = line == 1 ? (middle ? &*middle : nullptr) : (outer ? &*outer : nullptr);
            if (line == 1)
                dc->SelectObject(oldPen);
            double xa = RecordX(first), ya = panel->ValueToY(fit.At(0) + off);
            const double yStart = ya;
            // Each record gets its own segment, so the line follows the panel's value scale even
            // where that is not linear. The last end point stays in xa and ya for the record
            // below.
            for (int k = 1; k <= n; ++k) {
                const double xb = RecordX(first + k), yb = panel->ValueToY(fit.At(k) + off);
                StudyDraw::Segment(dc, path, xa, ya, xb, yb);
                xa = xb, ya = yb;
            }
            if (line == 1)
                dc->SelectObject(&dotted);
            lines[line] = {yStart, ya, ToPixel(RecordX(first)), ToPixel(xa)};
        }
    }
    linesDrawn = true;
    DrawBoundaries(dc, std::min(rect.x1, rect.x2), std::max(rect.x1, rect.x2));
    dc->SelectObject(oldPen);
}

std::array<StudyHandle, 4> CRegressionChannel::Handles() const
{
    const StudyLineRecord &lower = lines[0], &upper = lines[2];
    return {{{double(x1), upper.yStart, 2}, {double(x2), upper.yEnd, 3}, {double(x2), lower.yEnd, 5}, {double(x1), lower.yStart, 4}}};
}

bool CRegressionChannel::OnHandleCursorZone(CPoint point) const { return HandleAt(point) != 0; }

void CRegressionChannel::AnchorRows()
{
    if (!linesDrawn)
        return;
    const StudyLineRecord &lower = lines[0], &upper = lines[2];
    // Rows grow downwards, so a larger row means the line at +w starts below the one at -w on
    // screen. The anchors then swap lines, and y1 still comes from the line that starts on top.
    if (upper.yStart > lower.yStart) {
        y1 = ToPixel(lower.yStart);
        y2 = ToPixel(upper.yEnd);
    } else {
        y1 = ToPixel(upper.yStart);
        y2 = ToPixel(lower.yEnd);
    }
}
