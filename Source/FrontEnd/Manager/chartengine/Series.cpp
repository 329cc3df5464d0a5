/*
 * Keeps a series' records and, beside them, a largest value, change counters and the lowest index
 * at which the display copy is out of date. The methods here that change records lower that index,
 * and UpdateDisplayRecords then copies only from it onward and has the panel lay itself out again.
 * The y-scale is either taken from the panel or measured over the visible display records, so the
 * copy must be current before a scale is computed, and the scale before ValueToY or HitAt is used.
 */
#include "FrontEnd/Manager/chartengine/Series.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using qel::chart::IsDrawable;
using qel::chart::kNullInt;
using qel::chart::kNullValue;

CSeries::CSeries()
{
    ++s_generation;
    ResetDefaults();
}

CSeries::CSeries(const CString& name_, int seriesType_, int componentCount_, CChartPanel* panel_)
    : componentCount(componentCount_), seriesType(seriesType_), name(name_), panel(panel_)
{
    ++s_generation;
    ResetDefaults();
}

CSeries::~CSeries() { ++s_generation; }

// Leaves the records, name, panel, owner and series type alone. The parameter stores and the
// indicator code count these writes as changes even when the values stay the same, so anything
// worked out from them counts as outdated afterwards.
void CSeries::ResetDefaults()
{
    selectable = visible = true;
    upColor = downColor = static_cast<COLORREF>(-1);
    m_calcMark = 0;
    selected = false;
    scaleMax = scaleMin = 0;
    shareScale = true;
    lineColor = 0x0040FF40;
    lineWidth = 1;
    lineStyle = 0;
    dialogRequested = false;
    title.Empty();
    ownerName.Empty();
    paramsConfirmed = removePending = false;
    paramKinds.fill(-1);
    for (CString& t : paramDefaults)
        t.Empty();
    indicatorType = -1;
}

void CSeries::SetOwner(CPriceChartCtrl* control)
{
    owner = control;
    isBound = true;
}

// An owner set through SetOwner wins over the panel's; the result is null when the series has
// neither.
CPriceChartCtrl* CSeries::Chart() const
{
    if (owner != nullptr)
        return owner;
    return panel != nullptr ? panel->owner : nullptr;
}

bool CSeries::IsCalculated() const
{
    if (m_calcMark == 0 || markStands)
        return m_calcMark != 0;
    const CPriceChartCtrl* c = Chart();
    // With a pass opened at 5, a mark made during it holds at least 5 and reads as calculated;
    // once the next pass opens at 6, a mark of 5 no longer does.
    return c == nullptr || m_calcMark >= c->m_CalcPassStart;
}

double CSeries::LargestValue() const
{
    // An edit that overwrites the largest value only sets the stale flag, so the full scan waits
    // until somebody asks. It starts from 0, so a series of negative values gives 0.
    if (m_largestStale) {
        m_largest = 0;
        for (const ChartRecord& r : records) {
            if (IsDrawable(r.value) && r.value > m_largest)
                m_largest = r.value;
        }
        m_largestStale = false;
    }
    return m_largest;
}

void CSeries::AppendColumn(size_t count, const ChartRecord* dates, const double* values, size_t from)
{
    const size_t first = records.size();
    // This may move the series' own records to new storage before the dates are read, so dates
    // must not point into this series.
    ChartRecord* const out = AppendRoom(count);
    constexpr double largestDouble = std::numeric_limits<double>::max();
    // Keeps the null-filled lead within the room just made when the column is shorter than its
    // first valid record.
    from = std::min(from, count);
    // Null records are never the largest value.
    for (size_t i = 0; i < from; ++i)
        out[i] = ChartRecord{dates[i].jdate, kNullValue};
    double largest = m_largest;
    size_t i = from;
#if defined(__SSE2__)
    // Two records at a time: the same selections as the records one by one
    // below, the largest value kept lane by lane. Each lane's value only
    // grows from the largest value before, which is never negative, so the
    // larger of the two lanes is the largest value the records one by one
    // would give.
    const __m128d null = _mm_set1_pd(kNullValue), bound = _mm_set1_pd(largestDouble);
    // Clears only the sign bit, giving the absolute value. The comparison with the largest double
    // then fails for infinities and for NaN, so both become null.
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
    // a where the lane's mask is set, else b (the compiler's own selects
    // become branches lane by lane here).
    const auto select = [](__m128d mask, __m128d a, __m128d b) {
        return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
    };
    __m128d lanes = _mm_set1_pd(largest);
    for (; i + 2 <= count; i += 2) {
        // Each load takes one whole record, JDate in the low lane and value in the high one, so
        // this relies on the two being adjacent doubles.
        const __m128d a = _mm_loadu_pd(&dates[i].jdate), b = _mm_loadu_pd(&dates[i + 1].jdate);
        __m128d v = _mm_loadu_pd(values + i);
        const __m128d kept
            = _mm_and_pd(_mm_cmpneq_pd(_mm_unpackhi_pd(a, b), null), _mm_cmple_pd(_mm_and_pd(v, magnitude), bound));
        v = select(kept, v, null);
        lanes = select(_mm_and_pd(_mm_cmpgt_pd(v, lanes), _mm_cmpneq_pd(v, null)), v, lanes);
        _mm_storeu_pd(&out[i].jdate, _mm_unpacklo_pd(a, v));
        _mm_storeu_pd(&out[i + 1].jdate, _mm_shuffle_pd(b, v, 2));
    }
    double lane[2];
    _mm_storeu_pd(lane, lanes);
    largest = lane[1] > lane[0] ? lane[1] : lane[0];
#endif
    // Takes what the paired loop left, or everything after the lead without SSE2. With count 5 and
    // from 2, records 2 and 3 go as a pair and record 4 comes here.
    for (; i < count; ++i) {
        const double v = values[i];
        const bool kept = (dates[i].value != kNullValue) & (std::fabs(v) <= largestDouble);
        const ChartRecord r{dates[i].jdate, kept ? v : kNullValue};
        largest = Larger(largest, r.value);
        out[i] = r;
    }
    AppendEnded(first, count, largest);
}

void CSeries::InsertFirst(double jdate, double value)
{
    NoteValue(value);
    records.insert(records.begin(), ChartRecord{jdate, value});
    ++s_countChanges;
    // Every older record has moved up by one index, so the whole display copy is out of date.
    AppendedRecords(0);
}

void CSeries::AppendedRecords(size_t first)
{
    ++m_changesBeforeNewest;
    changedFrom = std::min(changedFrom, first);
    CPriceChartCtrl* c = Chart();
    // Outside an indicator calculation, the end of the visible range moves to this series' record
    // count, so the newest record comes into view.
    if (c != nullptr && !c->m_CalculatingIndicators)
        c->m_LastVisible = GetCount();
}

double CSeries::EditValueByDate(double jdate, double value)
{
    const int i = GetIndexByDate(jdate);
    // A missing date returns 0, which a caller cannot tell from an old value of 0.
    if (i == kNullInt)
        return 0;
    return EditValue(i, value);
}

void CSeries::EditJDate(int i, double jdate)
{
    if (i >= 0 && i < GetCount()) {
        records[i].jdate = jdate;
        // Counted for the newest record too, unlike a value edit, because a copy may differ from
        // the records only in the newest value.
        ++m_changesBeforeNewest;
        changedFrom = std::min(changedFrom, static_cast<size_t>(i));
    }
}

double CSeries::GetValueAt(int i) const { return i < 0 || i >= GetCount() ? kNullValue : records[i].value; }

double CSeries::GetValueByDate(double jdate) const
{
    const int i = GetIndexByDate(jdate);
    return i == kNullInt ? kNullValue : records[i].value;
}

int CSeries::FindIndexByDate(double jdate) const
{
    // A scan from the front needs no date order and finds the first of duplicate dates. The match
    // is exact, with no tolerance.
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].jdate == jdate)
            return static_cast<int>(i);
    }
    return kNullInt;
}

double CSeries::GetJDateAt(int i, bool clamp) const
{
    if (records.empty())
        return kNullValue;
    // An index past the end gives the last date whatever clamp says; only a negative index depends
    // on it.
    if (i >= GetCount())
        return records.back().jdate;
    if (i < 0)
        return clamp ? records.front().jdate : kNullValue;
    return records[i].jdate;
}

void CSeries::ClearValues()
{
    if (!records.empty())
        ++s_countChanges;
    ++m_changesBeforeNewest;
    records.clear();
    // Cleared here because UpdateDisplayRecords returns early on an empty series and would leave
    // the old copy standing.
    displayRecords.clear();
    changedFrom = 0;
    m_largest = 0;
    m_largestStale = false;
}

void CSeries::UpdateDisplayRecords()
{
    if (records.empty())
        return;
    // Falls back to a full copy when the records shrank or the index lies beyond the copy, which
    // also keeps the iterators below in range. Normally little is copied: with 100 records shown
    // and one appended, the index is 100 and one record is copied.
    if (displayRecords.size() > records.size() || changedFrom > displayRecords.size())
        changedFrom = 0;
    displayRecords.resize(records.size());
    std::copy(records.begin() + static_cast<std::ptrdiff_t>(changedFrom), records.end(),
        displayRecords.begin() + static_cast<std::ptrdiff_t>(changedFrom));
    changedFrom = records.size();
    CPriceChartCtrl* c = Chart();
    if (panel != nullptr && (c == nullptr || !c->m_InDisplayPass))
        panel->UpdatePositions();
}

CSeries* CSeries::FindSeries(const CString& seriesName) const
{
    CPriceChartCtrl* c = Chart();
    if (c == nullptr)
        return panel != nullptr ? panel->FindSeries(seriesName) : nullptr;
    const int p = c->PanelOfSeries(seriesName);
    if (p < 0)
        return nullptr;
    const int i = c->m_Panels[p]->FindSeriesIndex(seriesName);
    return i < 0 ? nullptr : c->m_Panels[p]->seriesList[i];
}

CSeries* CSeries::FindSiblingSeries(const CString& word) const
{
    // The last dot is used, so a name with earlier dots keeps them: "A.B.close" with "high" looks
    // for "A.B.high".
    const int dot = name.ReverseFind(L'.');
    if (dot < 0)
        return nullptr;
    return FindSeries(name.Left(dot) + L"." + word);
}

void CSeries::RecalcScale()
{
    if (panel != nullptr && (panel->fixedScale != 0 || shareScale)) {
        scaleMax = panel->maxValue;
        scaleMin = panel->minValue;
        logScaleMax = panel->logMax;
        logScaleMin = panel->logMin;
        return;
    }
    ComputeOwnScale();
}

namespace {

// Measures the drawable values from the first visible record up to, but not including, the last
// visible index. With none, the starting values 0 and 1e12 remain, a maximum below the minimum.
void OwnRange(CSeries& s, const CPriceChartCtrl* c)
{
    s.scaleMax = 0;
    s.scaleMin = 1e12;
    s.logScaleMax = 0;
    s.logScaleMin = 1e12;
    const int first = c != nullptr ? c->m_FirstVisible : 0;
    const int end = std::min(static_cast<int>(s.displayRecords.size()),
        c != nullptr ? c->m_LastVisible : static_cast<int>(s.displayRecords.size()));
    bool any = false;
    for (int i = std::max(first, 0); i < end; ++i) {
        const double v = s.displayRecords[i].value;
        if (!IsDrawable(v))
            continue;
        any = true;
        s.scaleMin = std::min(s.scaleMin, v);
        s.scaleMax = std::max(s.scaleMax, v);
    }
    if (!any)
        return;
    // A tenth of the range is added at each end: values from 10 to 20 give a scale from 9 to 21.
    // The logarithms are taken after this, so they include the margin.
    const double m = (s.scaleMax - s.scaleMin) * 0.1;
    s.scaleMax += m;
    s.scaleMin -= m;
    s.logScaleMax = std::log10(s.scaleMax);
    s.logScaleMin = std::log10(s.scaleMin);
}

} // namespace

// A close series takes its scale from its high and low siblings so that whole bars fit, and this
// also rewrites the siblings' scales. Highs of 12 to 20 and lows of 8 to 18 put all three on 7 to
// 20.8.
void CSeries::ComputeOwnScale()
{
    CPriceChartCtrl* c = Chart();
    if (name.Find(L".close") >= 0) {
        scaleMax = 0, scaleMin = 1e12, logScaleMax = 0, logScaleMin = 1e12;
        CSeries* high = FindSiblingSeries(L"high");
        CSeries* low = FindSiblingSeries(L"low");
        if (high != nullptr)
            OwnRange(*high, c);
        if (low != nullptr)
            OwnRange(*low, c);
        if (high != nullptr && low != nullptr) {
            high->scaleMin = low->scaleMin, high->logScaleMin = low->logScaleMin;
            low->scaleMax = high->scaleMax, low->logScaleMax = high->logScaleMax;
        }
        scaleMax = high != nullptr ? high->scaleMax : 0;
        logScaleMax = high != nullptr ? high->logScaleMax : 0;
        scaleMin = low != nullptr ? low->scaleMin : 0;
        logScaleMin = low != nullptr ? low->logScaleMin : 0;
        if (panel != nullptr)
            panel->holdsClose = true;
        return;
    }
    OwnRange(*this, c);
}

bool CSeries::SemiLog() const
{
    const CPriceChartCtrl* c = Chart();
    // The positive minimum matters because the scale's logarithm has no finite value at or below
    // zero.
    return c != nullptr && c->m_ScaleType == 1 && scaleMin > 0 && panel != nullptr
        && (panel->semiLog || panel->holdsClose);
}

// On a semi-log scale the argument must already be the value's log10, as ValueToY passes it.
double CSeries::ValueToFraction(double v) const
{
    double hi = SemiLog() ? logScaleMax : scaleMax;
    double lo = SemiLog() ? logScaleMin : scaleMin;
    qel::chart::WidenFlatRange(&hi, &lo);
    return (v - lo) / (hi - lo);
}

bool CSeries::LinearYMap(YMap* map) const
{
    // A false return leaves the map unwritten.
    if (panel == nullptr || SemiLog())
        return false;
    const int inset = seriesType == kSeriesLine || seriesType == kSeriesIndicator ? 2 : 0;
    double hi = scaleMax, lo = scaleMin;
    // For a line series with top 100, bottom 322, title inset 20 and scale 0 to 10, the height is
    // 198, so 10 lands on y 122 and 0 on y 320.
    qel::chart::WidenFlatRange(&hi, &lo);
    *map = {lo, hi - lo, std::trunc(panel->bottom - panel->top - 2 - panel->titleInset - inset),
        panel->titleInset + panel->top};
    return true;
}

double CSeries::ValueToY(double value) const
{
    if (panel == nullptr)
        return 0;
    YMap map{};
    if (LinearYMap(&map))
        return map(value);
    const int inset = seriesType == kSeriesLine || seriesType == kSeriesIndicator ? 2 : 0;
    const double h = std::trunc(panel->bottom - panel->top - 2 - panel->titleInset - inset);
    const double r = ValueToFraction(std::log10(value));
    double y = h - r * h + (panel->titleInset + panel->top);
    // On the semi-log path, results in the last 5 pixels snap to the bottom edge. A value of 0,
    // whose logarithm is minus infinity, ends there as well.
    if (y > panel->bottom - 5)
        y = panel->bottom;
    return y + 2;
}

void CSeries::BeginClip(CDC* dc)
{
    CPriceChartCtrl* c = Chart();
    // Saved before the early return so that EndClip has a state to restore in either case. There
    // is one slot, so the calls must pair up and not nest on a series.
    savedDC = dc->SaveDC();
    if (c == nullptr || panel == nullptr)
        return;
    if (c->m_ScaleAlignment == 1)
        dc->ExcludeClipRect(0, static_cast<int>(panel->top), c->m_ScaleWidth, static_cast<int>(panel->bottom));
    else
        dc->ExcludeClipRect(c->m_Width - c->m_ScaleWidth, static_cast<int>(panel->top), c->m_Width,
            static_cast<int>(panel->bottom));
    dc->ExcludeClipRect(0, 0, c->m_Width, static_cast<int>(panel->top));
    dc->ExcludeClipRect(0, static_cast<int>(panel->bottom), c->m_Width, c->m_PanelsHeight + c->m_AxisHeight);
}

void CSeries::EndClip(CDC* dc) { dc->RestoreDC(savedDC); }

bool CSeries::HitAt(CPoint point, double* y) const
{
    const CPriceChartCtrl* c = Chart();
    if (c == nullptr || panel == nullptr)
        return false;
    const double pos = panel->XToRecord(point.x);
    if (pos < 0)
        return false;
    // The panel's position counts from the first visible record, so that offset is added to index
    // the display records.
    const int index = static_cast<int>(pos) + c->m_FirstVisible;
    if (index < 0 || index >= static_cast<int>(displayRecords.size()))
        return false;
    const double v = displayRecords[index].value;
    if (!IsDrawable(v))
        return false;
    *y = ValueToY(v);
    // Only the vertical distance counts: with the line at y 200, a point at 191 hits and one at
    // 190 does not. By now y is written even on a miss, while the earlier returns leave it
    // untouched.
    return std::fabs(*y - point.y) < 10;
}
