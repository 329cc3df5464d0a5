/*
 * Works out a pane's value range and converts between values and y, and between record positions
 * and x. UpdatePositions is the entry point after a change: it refreshes the range first, then has
 * the series, studies, order lines and notes place themselves. The y conversions share that stored
 * range, plain or log10, while the x conversions read the control's width, margins and x table.
 * Mouse and timer events are passed on to the pane's items, and the free functions at the end
 * produce dates, colours, scale steps and label texts.
 */
#include "FrontEnd/Manager/chartengine/ChartPanel.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/objects/StudyProtocol.h"

#include <algorithm>
#include <cmath>

using qel::chart::IsDrawable;

namespace {

// std::trunc(a) == std::trunc(b): by the integer conversion where both fit
// in one (a conversion each, not std::trunc's steps each).
bool SameWholePart(double a, double b)
{
    // Below this bound a double fits a long long, so the conversion is defined. Larger values,
    // infinities and NaN take the std::trunc path, where NaN equals nothing. 99.2 and 99.9 share a
    // whole part.
    constexpr double kFits = 4e18;
    if (std::fabs(a) < kFits && std::fabs(b) < kFits)
        return static_cast<long long>(a) == static_cast<long long>(b);
    return std::trunc(a) == std::trunc(b);
}

} // namespace

bool CChartPanel::SemiLogApplies() const
{
    // The minimum is tested again although semiLog was set with a positive one: the margin added
    // later in UpdateScaleRange can bring minValue to 0 or below, where logMin is not a finite
    // number.
    return owner != nullptr && owner->m_ScaleType == 1 && minValue > 0 && semiLog;
}

void CChartPanel::WidenedRange(double* maxV, double* minV) const { RangeOf(SemiLogApplies(), maxV, minV); }

void CChartPanel::RangeOf(bool semiLogScale, double* maxV, double* minV) const
{
    // In semi-log the bounds are log10 values, so whatever is compared with them must be a
    // logarithm too.
    double hi = semiLogScale ? logMax : maxValue;
    double lo = semiLogScale ? logMin : minValue;
    // Equal bounds must be spread before use, since callers divide by hi - lo.
    qel::chart::WidenFlatRange(&hi, &lo);
    *maxV = hi;
    *minV = lo;
}

double CChartPanel::ValueToFraction(double v) const
{
    double hi = 0, lo = 0;
    WidenedRange(&hi, &lo);
    // The result is not clamped: a value outside the range gives a fraction below 0 or above 1. In
    // semi-log the caller passes log10 of the price.
    return (v - lo) / (hi - lo);
}

double CChartPanel::FractionToValue(double f) const
{
    double hi = 0, lo = 0;
    WidenedRange(&hi, &lo);
    // In semi-log this returns a log10 value, which YToValue raises back to a price.
    return lo + f * (hi - lo);
}

CChartPanel::YMap CChartPanel::ValueYMap() const
{
    // The title strip is kept out of the plot. With top 0, bottom 200, inset 20 and range 10 to
    // 20, H is 180 and the base row 200, so the value 15 maps to 200 - 0.5 x 180 = 110.
    const double H = std::trunc(bottom - top) - titleInset;
    // The scale's kind read once for its range and the bottom's rule.
    const bool semiLogScale = SemiLogApplies();
    double hi = 0, lo = 0;
    RangeOf(semiLogScale, &hi, &lo);
    return {top + titleInset + H, H, lo, hi - lo, bottom, semiLogScale};
}

double CChartPanel::YMap::operator()(double value) const
{
    // ValueToFraction's quotient, over the range as RangeOf widens it.
    const double f = ((semiLog ? std::log10(value) : value) - low) / span;
    // In semi-log a value landing in the lowest 5 pixels or below is pulled to the bottom; that
    // includes 0, whose logarithm is minus infinity. On a plain scale a value under the range
    // keeps its y beyond the bottom.
    double y = base - f * height;
    if (semiLog && y > bottom - 5)
        y = bottom;
    // A point on the bottom row is lifted one pixel to stay inside the pane, so the range's
    // minimum lands on 199 when bottom is 200.
    if (SameWholePart(y, bottom))
        return bottom - 1;
    return y;
}

double CChartPanel::ValueToY(double value) const { return ValueYMap()(value); }

double CChartPanel::YToValue(double y) const
{
    const double H = std::trunc(bottom - top - titleInset);
    // A pane no taller than its title strip has no plot to divide by.
    if (H <= 0)
        return minValue;
    // Inverts ValueYMap: with top 0, bottom 200 and inset 20, y 110 gives 1 - 90 / 180 = 0.5. The
    // one-pixel lift at the bottom is not undone, so the minimum does not come back exactly.
    const double f = 1 - (y - top - titleInset) / H;
    if (SemiLogApplies()) {
        const double v = FractionToValue(f);
        return maxValue > 0 ? std::pow(10.0, v) : 0;
    }
    return FractionToValue(f);
}

namespace {

// The plain mapping of record positions: equal spacing over the plot.
CChartPanel::XMap PlainXMap(const CPriceChartCtrl& c)
{
    const int count = c.GetVisibleSpan();
    // Position 1 sits at the left offset. A width of 1000 less a margin of 50 and a scale of 50,
    // over 90 records, gives spacing 10 and puts position 3 at x 20. An empty span gives spacing 0
    // instead of a division by zero.
    return {count > 0 ? static_cast<double>(c.m_Width - c.m_RightMargin - c.m_ScaleWidth) / count : 0,
        c.m_ScaleAlignment == 1 ? c.m_ScaleWidth + 5.0 : 0.0};
}

} // namespace

bool CChartPanel::LinearXMap(XMap* map) const
{
    // On false the caller's map is left untouched, so it must not be used.
    if (owner == nullptr || owner->m_PriceStyle != 0)
        return false;
    *map = PlainXMap(*owner);
    return true;
}

double CChartPanel::RecordToX(int p, bool allowNegative) const
{
    if (owner == nullptr)
        return 0;
    const CPriceChartCtrl& c = *owner;
    if (p < 0 && !allowNegative)
        return 0;
    // The table is 0-based and positions are 1-based, hence p - 1. An entry of 0 or less counts as
    // not placed and falls through to even spacing.
    if (c.m_PriceStyle != 0 && p > 0 && p < static_cast<int>(c.m_XTable.size()) && c.m_XTable[p - 1] > 0)
        return c.m_XTable[p - 1];
    return PlainXMap(c)(p);
}

double CChartPanel::XToRecord(double x) const
{
    // The result is a 0-based offset from the first visible record, one less than the position
    // RecordToX takes: at spacing 10, position 3 lies at x 20 and x 20 gives 2. -1 means no
    // record.
    if (owner == nullptr)
        return -1;
    const CPriceChartCtrl& c = *owner;
    if (c.m_PriceStyle != 0 && c.m_XTable.size() >= 2) {
        for (size_t i = 0; i < c.m_XTable.size(); ++i) {
            // Finds the first interval containing x, which relies on ascending entries. With
            // entries 10, 20, 30 both x 15 and x 20 give 1, and x 31 gives -1.
            if (i == 0 ? c.m_XTable[0] >= x : (c.m_XTable[i - 1] <= x && x <= c.m_XTable[i]))
                return static_cast<double>(i);
        }
        return -1;
    }
    // Takes off the same left offset that PlainXMap adds; the two must change together.
    if (c.m_ScaleAlignment == 1)
        x -= c.m_ScaleWidth + 5;
    const int count = c.GetVisibleSpan();
    const double spacing = count > 0 ? static_cast<double>(c.m_Width - c.m_RightMargin - c.m_ScaleWidth) / count : 0;
    if (spacing <= 0)
        return -1; // nothing visible
    // Rounds to the nearest record: at spacing 10, x 24 gives 2 and x 25 gives 3. There is no
    // clamping, so an x outside the plot gives a negative or too large index.
    return std::floor(x / spacing + 0.5);
}

bool CChartPanel::HoldsVolume() const
{
    for (const CSeries* s : seriesList) {
        if (s->name.Find(L".volume") >= 0 || s->name == L"volume")
            return true;
    }
    return false;
}

void CChartPanel::UpdateScaleRange()
{
    // A fixed scale keeps the range it was given, as does a panel without an owner.
    if (!bound || fixedScale != 0 || owner == nullptr)
        return;
    CPriceChartCtrl& c = *owner;
    // The bounds start inverted so that the first drawable value replaces both; -1e9 left in
    // maxValue later means that nothing was found.
    maxValue = -1e9;
    minValue = 1e9;
    for (const CSeries* s : seriesList) {
        const int n = std::min(s->GetCount(), c.m_LastVisible);
        if (n <= 0)
            continue;
        // This writes to the control, not to a copy, so the series and panels handled afterwards
        // see the lowered first record.
        if (c.m_FirstVisible > n)
            c.m_FirstVisible = n;
        for (int i = std::max(0, c.m_FirstVisible); i < n; ++i) {
            const double v = s->records[i].value;
            if (!IsDrawable(v))
                continue;
            maxValue = std::max(maxValue, v);
            minValue = std::min(minValue, v);
        }
    }
    // Visible chart orders stretch the range, so that their lines fall inside the plot even when
    // the price is far away.
    for (const auto& line : orderLines) {
        if (line && line->IsChartOrder() && line->IsShown() && IsDrawable(line->DisplayPrice())) {
            maxValue = std::max(maxValue, line->DisplayPrice());
            minValue = std::min(minValue, line->DisplayPrice());
        }
    }
    // Decided before the margins are added, from the raw minimum, and only for a panel that holds
    // a close series.
    semiLog = false;
    if (c.m_ScaleType == 1 && minValue > 0) {
        for (const CSeries* s : seriesList) {
            if (s->name.Find(L".close") >= 0)
                semiLog = true;
        }
    }
    if (maxValue == -1e9) {
        maxValue = 1;
        minValue = 0;
    }
    const bool volume = HoldsVolume();
    // Volume is measured from 0, so its lower bound is fixed there and gets no margin below.
    if (volume)
        minValue = 0;
    // Both margins use the range before widening. 100 to 200 becomes 90 to 210, or 90 to 217.5
    // with a watermark; a volume panel up to 200 becomes 0 to 220.
    const double R = maxValue - minValue;
    maxValue += R * (hasWatermark ? 0.175 : 0.1);
    if (!volume)
        minValue -= R * 0.1;
    // Taken last so that the logs match the widened bounds. SemiLogApplies keeps them from being
    // used when minValue is not positive.
    logMax = std::log10(maxValue);
    logMin = std::log10(minValue);
}

void CChartPanel::UpdatePositions()
{
    // Must run before the rest: ValueToY below reads this range, and with an old one the order
    // lines would lie at wrong heights.
    UpdateScaleRange();
    for (CSeries* s : seriesList)
        s->RecalcScale();
    for (auto& o : overlays)
        o->RecalcScale();
    for (auto& l : lineStudies)
        l->UpdateAnchorPixels();
    // An order line lies across the plot at its price.
    for (auto& l : orderLines) {
        if (l->IsChartOrder() && owner != nullptr) {
            l->x1 = StudyDraw::PlotLeft(*owner);
            l->x2 = StudyDraw::PlotRight(*owner);
            l->y1 = l->y2 = ToPixel(ValueToY(l->DisplayPrice()));
        } else {
            l->UpdateAnchorPixels();
        }
    }
    for (CTextArea* t : textAreas)
        t->UpdatePosition();
    for (CCO* o : objects)
        o->UpdatePosition();
}

CSeries* CChartPanel::FindSeries(const CString& name) const
{
    const int i = FindSeriesIndex(name);
    return i < 0 ? nullptr : seriesList[i];
}

int CChartPanel::FindSeriesIndex(const CString& name) const
{
    // Names of one chart share the symbol and differ at the end: compared
    // from the last character, without a library call for these short texts.
    const int length = name.GetLength();
    const wchar_t* wanted = name.GetString();
    for (size_t i = 0; i < seriesList.size(); ++i) {
        const CString& own = seriesList[i]->name;
        if (own.GetLength() != length)
            continue;
        const wchar_t* text = own.GetString();
        // The lengths are equal here, so k running below 0 means a full match. The comparison is
        // case-sensitive, and an empty name matches the first series whose name is empty.
        int k = length - 1;
        while (k >= 0 && text[k] == wanted[k])
            --k;
        if (k < 0)
            return static_cast<int>(i);
    }
    return -1;
}

// An unknown name becomes a null pointer, which the overload ignores, returning the unchanged
// count.
int CChartPanel::RemoveSeries(const CString& name) { return RemoveSeries(FindSeries(name)); }

int CChartPanel::RemoveSeries(CSeries* series)
{
    // Only a series found in this panel's list is deleted, so a null or foreign pointer is
    // harmless to pass. The return value is the number of series left, not a success flag.
    const auto it = std::find(seriesList.begin(), seriesList.end(), series);
    if (series != nullptr && it != seriesList.end()) {
        const auto i = it - seriesList.begin();
        CSeries* s = seriesList[i];
        // The panel's and the control's pointers to this series are dropped before the delete, as
        // they would otherwise dangle.
        if (activeSeries == s)
            activeSeries = nullptr;
        if (owner != nullptr && owner->m_CloseSeries == s)
            owner->m_CloseSeries = nullptr;
        s->name.Empty();
        seriesList.erase(seriesList.begin() + i);
        delete s;
        RenumberSeries();
    }
    return static_cast<int>(seriesList.size());
}

void CChartPanel::RenumberSeries()
{
    // Keeps each series' position equal to its index in the list, which an erase shifts.
    for (size_t i = 0; i < seriesList.size(); ++i)
        seriesList[i]->position = static_cast<int>(i);
}

int CChartPanel::GetMaxRecordCount() const
{
    int n = 0;
    for (const CSeries* s : seriesList)
        n = std::max(n, s->GetCount());
    return n;
}

void CChartPanel::AddLevel(double value, int kind)
{
    // Removed levels stay in the vector as free slots, and these are refilled before it grows.
    // Readers must therefore check used, and the order of the levels is not the order of adding.
    for (ChartLevel& l : levels) {
        if (!l.used) {
            l = ChartLevel{value, kind, true};
            return;
        }
    }
    levels.push_back(ChartLevel{value, kind, true});
}

void CChartPanel::RemoveLevel(double value)
{
    for (ChartLevel& l : levels) {
        // Exact comparison of doubles: pass the very value that was added. Duplicates of it are
        // freed together.
        if (l.used && l.value == value)
            l.used = false;
    }
}

void CChartPanel::ClearLevels()
{
    for (ChartLevel& l : levels)
        l.used = false;
}

void CChartPanel::OnLButtonDown(CPoint point)
{
    CPriceChartCtrl* c = owner;
    // Remembers the drag list and mouse state before the series see the press, so that their
    // changes can be undone below.
    const size_t dragged = c != nullptr ? c->m_DragSeriesNames.size() : 0;
    const int seriesState = c != nullptr ? c->m_SeriesMouseState : 0;
    // Indexing reads the size afresh at each step, so a handler that changes the list does not
    // leave a stale iterator.
    for (size_t i = 0; i < seriesList.size(); ++i)
        seriesList[i]->OnLButtonDown(point);
    for (CCO* o : objects)
        o->OnLButtonDown(point);
    bool objectTook = false;
    for (auto& l : lineStudies) {
        l->OnLButtonDown(point);
        // A selected study takes the press only while an object is being placed.
        objectTook = objectTook || (l->selected && c != nullptr && c->m_PlacingObject);
    }
    // A line's handler may rebuild the list: each line is held for its call.
    for (const auto& l : std::vector(orderLines))
        l->OnLButtonDown(point);
    for (CTextArea* t : textAreas) {
        const bool wasDragging = t->dragging;
        t->OnLButtonDown(point);
        // Only a drag begun by this press counts, not one already under way.
        objectTook = objectTook || (t->dragging && !wasDragging);
    }
    // A study or a note pressed over a selected series takes the press
    // alone: the series it unselected does not move with it.
    if (objectTook && c != nullptr && c->m_DragSeriesNames.size() > dragged) {
        // Cuts off the names the series appended during this press: with one name before and two
        // after, the first stays.
        c->m_DragSeriesNames.resize(dragged);
        c->m_SeriesMouseState = seriesState;
    }
}

void CChartPanel::OnLButtonUp(CPoint point)
{
    // Cleared before the handlers run, so none of them sees the series of the finished press as
    // active.
    activeSeries = nullptr;
    for (auto& l : lineStudies)
        l->OnLButtonUp(point);
    for (const auto& l : std::vector(orderLines))
        l->OnLButtonUp(point);
    for (size_t i = 0; i < seriesList.size(); ++i)
        seriesList[i]->OnLButtonUp(point);
    for (CCO* o : objects)
        o->OnLButtonUp(point);
    for (CTextArea* t : textAreas)
        t->OnLButtonUp(point);
}

void CChartPanel::OnMouseMove(CPoint point)
{
    for (size_t i = 0; i < seriesList.size(); ++i)
        seriesList[i]->OnMouseMove(point);
    for (CCO* o : objects)
        o->OnMouseMove(point);
    for (auto& l : lineStudies)
        l->OnMouseMove(point);
    for (const auto& l : std::vector(orderLines))
        l->OnMouseMove(point);
    for (CTextArea* t : textAreas)
        t->OnMouseMove(point);
}

void CChartPanel::OnLButtonDblClk(CPoint point)
{
    for (size_t i = 0; i < seriesList.size(); ++i)
        seriesList[i]->OnLButtonDblClk(point);
    for (CCO* o : objects)
        o->OnLButtonDblClk(point);
    for (auto& l : lineStudies)
        l->OnLButtonDblClk(point);
    for (const auto& l : std::vector(orderLines))
        l->OnLButtonDblClk(point);
    for (CTextArea* t : textAreas)
        t->OnLButtonDblClk(point);
}

void CChartPanel::OnRButtonUp(CPoint point)
{
    // An exception from a handler ends the pass: the items after it miss this event, and the
    // caller is not told.
    try {
        for (size_t i = 0; i < seriesList.size(); ++i)
            seriesList[i]->OnRButtonUp(point);
        for (CCO* o : objects)
            o->OnRButtonUp(point);
        for (auto& l : lineStudies)
            l->OnRButtonUp(point);
        for (const auto& l : std::vector(orderLines))
            l->OnRButtonUp(point);
        for (CTextArea* t : textAreas)
            t->OnRButtonUp();
    } catch (...) {
    }
}

void CChartPanel::OnTimer(const CString& name, UINT id)
{
    for (CCO* o : objects)
        o->OnTimer(name, id);
    // Order lines and series hear no timers: an order line shows no hover label.
    for (auto& l : lineStudies)
        l->OnTimer(name, id);
}

// ------------------------------------------------------------------ free helpers

double GetRecordX(int position, const CPriceChartCtrl* control)
{
    // Unlike RecordToX, this takes the table entry as it stands, even when it is 0 or less.
    if (control->m_PriceStyle != 0 && position > 0 && position <= static_cast<int>(control->m_XTable.size())
        && position < static_cast<int>(control->m_XTable.size()))
        return control->m_XTable[position - 1];
    if (control->m_Panels.empty())
        return 0;
    return control->m_Panels[0]->RecordToX(position, false);
}

double GetRecordJDate(int position, const CPriceChartCtrl* control)
{
    const CPriceChartCtrl& c = *control;
    if (c.m_Panels.empty() || c.m_Panels[0]->seriesList.empty())
        return 0;
    // With a price style, the column is turned into its x and then back into a record offset.
    // Style 3 adds one pixel to get past the boundary two intervals share: with entries 10, 20,
    // 30, position 1 gives offset 1 from x 20 but 2 from x 21.
    if (c.m_PriceStyle != 0 && !c.m_XTable.empty() && position >= 0 && position < static_cast<int>(c.m_XTable.size()))
        position = static_cast<int>(
            c.m_Panels[0]->XToRecord(c.m_XTable[position] + (c.m_PriceStyle == 3 ? 1 : 0)));
    int k = c.m_FirstVisible + position;
    // An index outside the data falls back to record 0, so the caller gets the first record's
    // date; a returned 0 means there are no records to ask.
    if (k < 0 || k > c.RecordCount())
        k = 0;
    const CSeries* s = c.m_Panels[0]->seriesList[0];
    if (s->records.empty())
        return 0;
    if (k >= s->GetCount())
        k = 0;
    return s->records[k].jdate;
}

COLORREF BlendColor(COLORREF a, COLORREF b, double t)
{
    // Keeps the channels between the two colours, whatever t is passed. The results are truncated:
    // 10 and 15 at 0.5 give 12.
    t = std::clamp(t, 0.0, 1.0);
    const int r = static_cast<int>(GetRValue8(a) + (GetRValue8(b) - GetRValue8(a)) * t);
    const int g = static_cast<int>(GetGValue8(a) + (GetGValue8(b) - GetGValue8(a)) * t);
    const int bl = static_cast<int>(GetBValue8(a) + (GetBValue8(b) - GetBValue8(a)) * t);
    return RGB(r, g, bl);
}

COLORREF BlendToGray(COLORREF color, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const int ch[3] = {GetRValue8(color), GetGValue8(color), GetBValue8(color)};
    // The mean decides the formula for the three channels together, not one by one. At t 0.5 a
    // uniform 200 becomes 163 and black becomes 63.
    const bool light = (ch[0] + ch[1] + ch[2]) / 3.0 > 127;
    int out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = light ? static_cast<int>(ch[i] - (ch[i] - 127) * t) : static_cast<int>(ch[i] + (127 - ch[i]) * t);
    return RGB(out[0], out[1], out[2]);
}

bool NiceScaleStep(double low, double high, int count, double* first, double* step)
{
    static const double kSteps[] = {10, 12, 15, 16, 20, 25, 30, 40, 50, 60, 75, 80, 100, 120, 150};
    if (low > high)
        std::swap(low, high);
    // A flat range is widened so that a step exists: 50 becomes 50 to 55, and 0 becomes 0 to 1.
    if (low == high)
        high = low != 0 ? low + std::fabs(low) / 10 : 1;
    const int c = count < 2 ? 1 : count - 1;
    // A range without positive values is worked out as its mirror image and negated at the end:
    // -152 to -103 is solved as 103 to 152 and starts at -156.
    const bool mirrored = high <= 0;
    const double hi = mirrored ? -low : high;
    const double lo = mirrored ? -high : low;
    double s = 0, f = 0;
    // If no step fits, the next pass retries with twice as many intervals; c labels need c - 1 of
    // them at the start.
    for (int pass = 0, n = c; pass < 3; ++pass, n *= 2) {
        const double raw = (hi - lo) / n;
        if (!(raw > 0) || !std::isfinite(raw))
            break;
        // Brings the raw step into 10 to 100 to compare it with the table; g is the power of ten
        // that scales an entry back.
        double h = raw;
        while (h < 10)
            h *= 10;
        while (h > 100)
            h /= 10;
        const double g = raw / h;
        for (double entry : kSteps) {
            if (entry < h - 1e-9)
                continue;
            s = entry * g;
            f = std::floor(lo / s + 1e-9) * s;
            // The steps start at a multiple of s at or below lo and must reach hi. For 103 to 152
            // with 6 labels the raw step is 9.8: step 10 covers 100 to 150 and fails, step 12
            // covers 96 to 156 and is taken.
            if (f + n * s >= hi - 1e-9 * std::fabs(hi)) {
                *first = mirrored ? -(f + n * s) : f;
                *step = s * (n / c);
                return true;
            }
        }
    }
    *first = f;
    *step = s;
    // On failure the outputs hold the last step tried, or 0 and 0 when the range is not finite.
    return false;
}

CString FormatVolumeLabel(double v)
{
    if (!std::isfinite(v))
        return CString(); // no number: no label
    // Lifts a value a hair under a whole number, such as 2.99999999999, before the truncation
    // below.
    v += 1e-10;
    CString digits;
    const bool thousands = v >= 1000;
    // Values beyond an int (or a long long) print their whole part as a
    // double does instead of an undefined conversion.
    if (!thousands && v <= -2147483648.0) {
        digits.Format(L"%.0f", std::trunc(v));
    } else if (!thousands) {
        digits.Format(L"%d", static_cast<int>(v));
    } else if (v < 9e18 && static_cast<long long>(v) % 1000 < 5) {
        // Within 5 above a whole thousand the decimals are dropped: 3004 prints "3 k", 3010 prints
        // "3.01 k".
        digits.Format(L"%lld", static_cast<long long>(v / 1000));
    } else {
        digits.Format(L"%.2f", v / 1000);
    }
    // Group the whole part's digits by three.
    const int dot = digits.Find(L'.');
    int end = dot >= 0 ? dot : digits.GetLength();
    int startDigits = digits.GetLength() > 0 && digits[0] == L'-' ? 1 : 0;
    // Working from the right keeps the remaining insert positions valid. The strict comparison
    // prevents a leading comma, also after a minus sign: -123456 becomes -123,456.
    for (int i = end - 3; i > startDigits; i -= 3)
        digits.Insert(i, L',');
    if (thousands)
        digits += L" k";
    return digits;
}

CString FormatIndicatorPeriod(const CSeries& series)
{
    static const int kSecond[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 14, 18, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 33,
        36, 38, 39, 42, 43, 44, 45, 49, 54, 58, 61, 63, 64, 67, 68, 70, 71, 72, 73, 75, 76, 79, 81, 82};
    const int code = series.indicatorType;
    int slot = -1;
    // The code selects which parameter is the period: entry 1 for the listed codes, entry 2 for
    // 20, 34 and 50. Other codes, or a list too short for the entry, give no text.
    if (std::find(std::begin(kSecond), std::end(kSecond), code) != std::end(kSecond))
        slot = 1;
    else if (code == 20 || code == 34 || code == 50)
        slot = 2;
    // The periods are 16-bit integer parameters.
    if (slot < 0 || code < 0 || slot >= static_cast<int>(series.paramKindList.size()))
        return CString();
    CString t;
    t.Format(L" (%d)", static_cast<int>(series.paramKindList[static_cast<size_t>(slot)]));
    return t;
}

CString SeriesTitleText(const CSeries& s, const CPriceChartCtrl& c, int decimals, bool* isClose)
{
    *isClose = false;
    CString text = s.name + FormatIndicatorPeriod(s);
    const int dot = text.ReverseFind(L'.');
    if (dot >= 0 && text.Find(L".vol") < 0) {
        if (dot == 0)
            return CString();
        // Of the dotted names other than volume, only the close is titled, standing for the whole
        // bar: "ABC.close" becomes "ABC", while "ABC.high" returns empty.
        if (s.name.Find(L".close", 1) < 1)
            return CString();
        text = text.Left(dot);
        *isClose = true;
    }
    if (!s.title.IsEmpty())
        text = s.title;
    const int end = std::min(static_cast<int>(s.displayRecords.size()), c.m_LastVisible);
    double v = qel::chart::kNullValue;
    // Walks back from the last visible record over nulls, so a gap at the right edge shows the
    // latest earlier value.
    for (int i = end - 1; i >= 0; --i) {
        if (s.displayRecords[i].value != qel::chart::kNullValue) {
            v = s.displayRecords[i].value;
            break;
        }
    }
    CString value;
    value.Format(L"%.*f", decimals, v);
    // Without a value the title ends after the equals sign, and a number longer than 40 characters
    // is shown as 0.
    if (value == L"-987654321.00" || v == qel::chart::kNullValue)
        value.Empty();
    else if (value.GetLength() > 40)
        value = L"0";
    return text + L" = " + value;
}

PositionTexts FormatPositionTexts(double pnl, double avgPrice, int quantity, COLORREF textColor)
{
    PositionTexts t;
    t.pnl.Format(L"%.2f", pnl);
    t.pnlColor = pnl > 0 ? RGB(64, 255, 64) : (pnl < 0 ? RGB(255, 72, 72) : textColor);
    if (quantity == 0) {
        t.position.Format(L"Flat @ %.2f", avgPrice);
        t.positionColor = textColor;
    } else {
        // The word carries the sign, so the quantity is printed without it: -200 at 15.5 reads
        // "Short 200 @ 15.50".
        t.position.Format(L"%s %d @ %.2f", quantity > 0 ? L"Long" : L"Short", std::abs(quantity), avgPrice);
        t.positionColor = quantity > 0 ? RGB(88, 184, 254) : RGB(255, 72, 72);
    }
    return t;
}

std::vector<std::pair<int, int>> OffHoursRuns(const std::vector<double>& jdates)
{
    std::vector<std::pair<int, int>> runs;
    // 0 means no open run, which works because positions start at 1.
    int start = 0;
    const int n = static_cast<int>(jdates.size());
    for (int p = 1; p <= n; ++p) {
        const CDate d = JDateToCDate(jdates[p - 1]);
        const int t = d.hour * 3600 + d.minute * 60 + d.second;
        const bool regular = t >= 9 * 3600 + 30 * 60 && t <= 16 * 3600;
        if (start == 0) {
            if (t >= 16 * 3600 || t < 9 * 3600 + 30 * 60)
                start = p;
        } else if (regular) {
            // The run includes the regular record that ends it. Times 09:00, 09:29, 09:30, 12:00,
            // 16:00, 16:01 give (1, 3) and (5, 6).
            runs.emplace_back(start, p);
            start = 0;
        }
    }
    // A run still open at the last record is closed there.
    if (start != 0)
        runs.emplace_back(start, n);
    return runs;
}

COLORREF ToneTowardGray(COLORREF colour, double t) { return BlendToGray(colour, t); }
