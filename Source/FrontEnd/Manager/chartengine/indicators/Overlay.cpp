#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

using qel::chart::IsDrawable;

COverlay::COverlay()
{
    seriesType = kSeriesOverlay;
    markStands = true;
}

COverlay::COverlay(const CString& name_, CChartPanel* panel_) : CSeries(name_, kSeriesOverlay, 1, panel_)
{
    owner = panel_ != nullptr ? panel_->owner : nullptr;
    markStands = true;
}

int COverlay::PositionOfDate(double d) const
{
    const auto after = std::upper_bound(records.begin(), records.end(), d,
        [](double date, const ChartRecord& r) { return date < r.jdate; });
    return static_cast<int>(after - records.begin()) - 1;
}

int COverlay::Calculate()
{
    CPriceChartCtrl* c = Chart();
    if (IsCalculated() || records.empty() || c == nullptr || panel == nullptr)
        return 0;
    const CSeries* close = c->FindSeriesByName(c->GetSymbol() + L".close");
    if (close == nullptr)
        return 0;
    const int first = std::max(0, c->m_FirstVisible);
    const int end = std::min(c->m_LastVisible, close->GetCount());
    if (first >= end)
        return 0;
    const double e = close->records[static_cast<size_t>(first)].jdate;
    const double m = close->records[static_cast<size_t>(end - 1)].jdate;
    if (!IsDrawable(e) || !IsDrawable(m) || e > m)
        return 0;
    // The overlay's records over the visible dates; one that ends before
    // them has its last record alone.
    const int n = GetCount();
    // From the record that stands at the first visible date (its own or the
    // last before) to the one at the last.
    const int to = PositionOfDate(m);
    const int from = std::max(0, PositionOfDate(e));
    if (to >= 0 && n >= 2) {
        double lo = DBL_MAX, hi = -DBL_MAX;
        bool any = false;
        for (int i = std::max(0, from); i <= to; ++i) {
            const double v = records[static_cast<size_t>(i)].value;
            if (!IsDrawable(v))
                continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            any = true;
        }
        const double last = records.back().value;
        if (IsDrawable(last) && any) {
            lo = std::min(lo, last);
            hi = std::max(hi, last);
        }
        if (any) {
            overlayMin = lo - (hi - lo) / 10;
            overlayMax = hi + (hi - lo) / 10;
        }
        double cLo = DBL_MAX, cHi = -DBL_MAX;
        bool closes = false;
        for (int i = first; i < end; ++i) {
            const double v = close->records[static_cast<size_t>(i)].value;
            if (!IsDrawable(v))
                continue;
            cLo = std::min(cLo, v);
            cHi = std::max(cHi, v);
            closes = true;
        }
        if (closes) {
            mainMin = cLo - (cHi - cLo) / 10;
            mainMax = cHi + (cHi - cLo) / 10;
        }
    }
    // Each visible record takes the overlay record of its date or the last
    // one before it: never a later one.
    // The dates rise with i, so the record found for one is where the search
    // for the next begins: one walk over both.
    points.clear();
    YMap linear{};
    const bool isLinear = LinearYMap(&linear);
    CChartPanel::XMap xs{};
    const bool plainX = panel->LinearXMap(&xs);
    // Plain: both mappings linear, the loop free of calls to them.
    const auto walk = [&](auto plain) {
        int j = PositionOfDate(e);
        int p = 1;
        for (int i = first; i < end; ++i, ++p) {
            const double date = close->records[static_cast<size_t>(i)].jdate;
            if (j >= 0 && records[static_cast<size_t>(j)].jdate > date)
                j = PositionOfDate(date); // a date out of order: searched afresh
            while (j + 1 < n && records[static_cast<size_t>(j + 1)].jdate <= date)
                ++j;
            if (j < 0)
                continue;
            const double u = records[static_cast<size_t>(j)].value;
            if (!IsDrawable(u))
                continue;
            const double scaled = ScaleToMain(u);
            const double x = decltype(plain)::value || plainX ? xs(p) : panel->RecordToX(p);
            AddToColumn(points, ColumnOf(x), decltype(plain)::value || isLinear ? linear(scaled) : ValueToY(scaled));
        }
    };
    if (isLinear && plainX)
        walk(std::true_type{});
    else
        walk(std::false_type{});
    SetCalculated(true);
    return 0;
}

void COverlay::Paint(CDC* dc)
{
    CPriceChartCtrl* c = Chart();
    if (!visible || !IsCalculated() || records.empty() || c == nullptr || panel == nullptr)
        return;
    CPen pen;
    pen.CreatePen(lineStyle, lineWidth, lineColor);
    CPen* old = dc->SelectObject(&pen);
    BeginClip(dc);
    // ValueToY holds the panel's title height already.
    DrawColumnLine(dc, points, lineColor, lineWidth, c->m_LineUpDown == 0 && c->m_SmoothLines && c->m_AntiAliasedLines);
    EndClip(dc);
    dc->SelectObject(old);
}
