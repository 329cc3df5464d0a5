// A series: one named line of (JDate, value) records in a chart panel, with
// the colours, pen and flags it is drawn with and a y-scale of its own.
// CSeriesStandard draws lines (502) and volume bars (503), CSeriesStock
// bars (500), candles (501) and high-low-close bars (506).
#pragma once

#include "FrontEnd/Manager/chartengine/ChartTypes.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Geometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

class CDC;
class CPen;
struct GpPen;
class CChartPanel;
class CPriceChartCtrl;

// A series' parameter store: it reads as the container it holds, and every
// access that may write it (an element or an iterator taken from a store
// that is not const, an assignment, a resize) counts a change first. What
// was worked out from the parameters stands while the count does.
template <typename T> class CountedParams {
public:
    using value_type = typename T::value_type;
    using size_type = typename T::size_type;
    using iterator = typename T::iterator;
    using const_iterator = typename T::const_iterator;

    CountedParams() = default;
    CountedParams(const CountedParams&) = delete;
    CountedParams& operator=(const CountedParams&) = delete;
    CountedParams& operator=(const T& items)
    {
        Edit() = items;
        return *this;
    }
    CountedParams& operator=(T&& items)
    {
        Edit() = std::move(items);
        return *this;
    }

    const T& Items() const { return m_items; }
    operator const T&() const { return m_items; }
    const value_type& operator[](size_type i) const { return m_items[i]; }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    size_type size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    friend bool operator==(const CountedParams& a, const T& b) { return a.m_items == b; }

    T& Edit()
    {
        ++m_changes;
        return m_items;
    }
    value_type& operator[](size_type i) { return Edit()[i]; }
    iterator begin() { return Edit().begin(); }
    iterator end() { return Edit().end(); }
    template <typename... A> void assign(A&&... a) { Edit().assign(std::forward<A>(a)...); }
    template <typename... A> void resize(A&&... a) { Edit().resize(std::forward<A>(a)...); }
    template <typename V> void push_back(V&& v) { Edit().push_back(std::forward<V>(v)); }
    void fill(const value_type& v) { Edit().fill(v); }

    // The accesses that may have written the store.
    unsigned long long Changes() const { return m_changes; }

private:
    T m_items{};
    unsigned long long m_changes = 0;
};

// A series' indicator code (-1 for none): read as the int it holds, every
// assignment counted first (all series together). What was worked out from
// the codes of a chart's series stands while the count does.
class SeriesKind {
public:
    explicit SeriesKind(int value) : m_value(value) {}
    SeriesKind(const SeriesKind&) = delete;
    SeriesKind& operator=(int value)
    {
        ++s_changes;
        m_value = value;
        return *this;
    }
    SeriesKind& operator=(const SeriesKind& other) { return *this = other.m_value; }
    operator int() const { return m_value; }
    // The assignments of every series' code.
    static unsigned long long Changes() { return s_changes; }

private:
    int m_value;
    static inline unsigned long long s_changes = 0;
};

class CSeries {
public:
    CSeries();
    CSeries(const CString& name, int seriesType, int componentCount, CChartPanel* panel);
    virtual ~CSeries();
    CSeries(const CSeries&) = delete;
    // Counts every series made and destroyed (all charts): a pointer kept
    // while it is unchanged still points at a live series.
    static unsigned long long Generation() { return s_generation; }
    // Counts every change of a series' record count made through its own
    // methods (AddValue, AppendRecords, ClearValues; all charts).
    static unsigned long long CountChanges() { return s_countChanges; }
    // Counts the changes of this series' records made through its own
    // methods other than a new value of its newest record (records added,
    // removed or redated, an older record's value edited): a copy of the
    // records taken while it and their count stand differs from them at
    // most in the newest value.
    unsigned long long ChangesBeforeNewest() const { return m_changesBeforeNewest; }
    // Counts a change made to the records themselves (a chart file's loader
    // filling a series in place).
    static void NoteCountChange() { ++s_countChanges; }

private:
    static inline unsigned long long s_generation = 0;
    static inline unsigned long long s_countChanges = 0;
    // The calculation clock (1 before any pass opens) and the time of the
    // series' calculated mark: 0 for none.
    static inline unsigned long long s_calcClock = 1;
    unsigned long long m_calcMark = 0;

public:
    CSeries& operator=(const CSeries&) = delete;

    // Virtual slots, in order.
    virtual int Calculate() { return 0; }
    virtual void OnRButtonUp(CPoint) {}
    virtual void OnLButtonDblClk(CPoint) {}
    virtual void SetOwner(CPriceChartCtrl* control);
    virtual void DrawSelection(CDC* dc) { (void)dc; }
    virtual void OnMouseMove(CPoint) {}
    virtual void OnLButtonUp(CPoint) {}
    virtual void OnLButtonDown(CPoint) {}
    virtual void Paint(CDC* dc) { (void)dc; }

    void ResetDefaults();

    int GetCount() const { return static_cast<int>(records.size()); }
    void AddValue(double jdate, double value, bool atFront)
    {
        if (atFront) {
            InsertFirst(jdate, value);
            return;
        }
        NoteValue(value);
        records.push_back(ChartRecord{jdate, value});
        ++s_countChanges;
        AppendedRecords(records.size() - 1);
    }
    // Records record(0) to record(count - 1) appended at the end in that
    // order, as AddValue appends them one by one.
    template <typename F> void AppendRecords(size_t count, F&& record)
    {
        const size_t first = records.size();
        ChartRecord* const out = AppendRoom(count);
        double largest = m_largest;
        for (size_t i = 0; i < count; ++i) {
            const ChartRecord r = record(i);
            largest = Larger(largest, r.value);
            out[i] = r;
        }
        AppendEnded(first, count, largest);
    }
    // Records appended from a column of count values dated by as many
    // records: record i takes the JDate of dates[i] and values[i], or the
    // null value below record `from`, where dates[i] holds the null value
    // and for a value beyond the largest double in size (an infinity, NaN);
    // as AppendRecords appends them.
    void AppendColumn(size_t count, const ChartRecord* dates, const double* values, size_t from);
    // Record i takes the value; the old value (0 for no such record).
    double EditValue(int i, double value)
    {
        if (i < 0 || i >= GetCount())
            return 0;
        return StoreValue(static_cast<size_t>(i), value);
    }
    // The same for an index known to hold a record (GetIndexByDate's); in
    // line, as the live bar's edits and the indicators' newest records take it.
    [[gnu::always_inline]] double StoreValue(size_t i, double value)
    {
        const double old = records[i].value;
        // The same value, bit for bit, changes nothing: the live bar's open,
        // and its high and low at most trades.
        if (std::bit_cast<std::uint64_t>(old) == std::bit_cast<std::uint64_t>(value))
            return old;
        records[i].value = value;
        if (i + 1 != records.size())
            ++m_changesBeforeNewest;
        if (old >= m_largest)
            m_largestStale = true;
        NoteValue(value);
        // Seldom lowered by the newest record's edits after the first.
        if (i < changedFrom) [[unlikely]]
            changedFrom = i;
        return old;
    }
    double EditValueByDate(double jdate, double value);
    void EditJDate(int i, double jdate);
    double GetValueAt(int i) const;
    double GetValueByDate(double jdate) const;
    // The record of the date, kNullInt for none. The newest record first:
    // the live bar edits it trade after trade.
    int GetIndexByDate(double jdate) const
    {
        if (NewestIsFirstOf(jdate))
            return static_cast<int>(records.size() - 1);
        return FindIndexByDate(jdate);
    }
    // Whether the newest record is the first of the date.
    bool NewestIsFirstOf(double jdate) const
    {
        const size_t n = records.size();
        if (n >= 2)
            return records[n - 1].jdate == jdate && records[n - 2].jdate < jdate;
        return n == 1 && records[0].jdate == jdate;
    }
    // EditValue of GetIndexByDate's record, nothing without one.
    void SetValueByDate(double jdate, double value)
    {
        if (NewestIsFirstOf(jdate)) {
            StoreValue(records.size() - 1, value);
            return;
        }
        const int i = FindIndexByDate(jdate);
        if (i >= 0)
            StoreValue(static_cast<size_t>(i), value);
    }
    int FindIndexByDate(double jdate) const;
    double GetJDateAt(int i, bool clamp) const;
    void ClearValues();
    // Copies the records that changed since the last copy into the display
    // records and, outside the control's recalculation pass (which rescales
    // each panel once), has the panel recompute its scale and positions.
    void UpdateDisplayRecords();

    CSeries* FindSeries(const CString& seriesName) const;
    CSeries* FindSiblingSeries(const CString& word) const;

    void RecalcScale();
    void ComputeOwnScale();
    double ValueToFraction(double v) const;
    double ValueToY(double value) const;
    // ValueToY's linear mapping read once for a loop over many values (the
    // same arithmetic); false on a semi-log scale, where ValueToY serves.
    struct YMap {
        double lo, range, h, top;
        double operator()(double v) const { return h - (v - lo) / range * h + top + 2; }
    };
    bool LinearYMap(YMap* map) const;
    bool SemiLog() const;

    void BeginClip(CDC* dc);
    void EndClip(CDC* dc);

    bool isNewOutput = false;
    COLORREF upColor = static_cast<COLORREF>(-1);
    COLORREF downColor = static_cast<COLORREF>(-1);
    // Whether the series was calculated in the calculation pass its chart
    // has open. A mark holds the time it was made on a clock of all charts,
    // and a chart opens a pass (ClearCalcFlags) by taking the clock's next
    // time, with no walk over its series: a mark made before the chart's
    // pass opened reads as not calculated. A mark reads against the pass
    // last opened on the chart the series is on now (series move between
    // the panels of one chart only); one off any chart reads as marked.
    bool IsCalculated() const;
    void SetCalculated(bool calculated) { m_calcMark = calculated ? s_calcClock : 0; }
    // The time a chart's new pass opens at: later than every mark made
    // before, on any chart.
    static unsigned long long NewCalcPass() { return ++s_calcClock; }
    // An overlay's mark stands until it is cleared (the chart clears its
    // overlays' marks apart, ClearOverlayCalcFlags), as does one off a chart.
    bool markStands = false;
    // Beside the records: the record count's list reads the code, and the
    // count itself the records (GetRecordCount).
    SeriesKind indicatorType{-1};
    std::vector<ChartRecord> records;
    CountedParams<std::array<int, 10>> paramKinds;
    CountedParams<std::array<CString, 10>> paramDefaults;
    CountedParams<std::vector<double>> paramValues;
    CountedParams<std::vector<int16_t>> paramKindList;
    CountedParams<std::vector<CString>> paramTexts;
    // The changes of the five parameter stores together (each only grows).
    unsigned long long ParamChanges() const
    {
        return paramKinds.Changes() + paramDefaults.Changes() + paramValues.Changes() + paramKindList.Changes()
            + paramTexts.Changes();
    }
    CString ownerName;
    bool removePending = false;
    bool dialogRequested = false;
    bool isBound = false;
    int componentCount = 1;
    bool shareScale = true;
    double logScaleMax = 0;
    double logScaleMin = 0;
    double scaleMax = 0;
    double scaleMin = 0;
    bool paramsConfirmed = false;
    bool selected = false;
    bool selectable = true;
    bool visible = true;
    int seriesType = 0;
    CString name;
    CString title;
    CChartPanel* panel = nullptr;
    std::vector<ChartRecord> displayRecords;
    COLORREF lineColor = 0x0040FF40;
    COLORREF extraColor1 = 0;
    COLORREF extraColor2 = 0;
    bool HasColor2 = false;
    bool HasColor3 = false;
    CString extraColorLabel1 = L"Resistance Color";
    CString extraColorLabel2 = L"Support Color";
    int lineWidth = 1;
    int lineStyle = 0;
    CRect titleRect;
    CPriceChartCtrl* owner = nullptr;
    int savedDC = 0;
    int position = 0; // its place in the panel's list

    // The first record the display copy lacks or holds stale.
    size_t changedFrom = 0;
    // The largest drawable value of the records (0 when none is above 0),
    // kept as records come so that the layout need not scan them all.
    double LargestValue() const;

private:
    // What AddValue notes after appending, for records from `first` on.
    void AppendedRecords(size_t first);
    // Room for count records at the end, the room grown as push_back grows
    // it (for appends of a few at a time); the first of them. Sized before
    // the records are written through the pointer: a push_back of each
    // would test the room and store the size at every record, and keep the
    // largest value out of a register.
    ChartRecord* AppendRoom(size_t count)
    {
        const size_t first = records.size();
        if (records.capacity() < first + count)
            records.reserve(std::max(first + count, 2 * records.capacity()));
        records.resize(first + count);
        return records.data() + first;
    }
    // After count records appended from `first` on: the largest value they
    // left and what AddValue notes.
    void AppendEnded(size_t first, size_t count, double largest)
    {
        m_largest = largest;
        if (count > 0) {
            ++s_countChanges;
            AppendedRecords(first);
        }
    }
    // AddValue's record before all others.
    void InsertFirst(double jdate, double value);
    // The largest value is never negative: the null value never passes the
    // first test, which most values fail. Above it, only an infinity is not
    // drawable (no NaN passes the first test).
    static double Larger(double largest, double v)
    {
        const bool larger = (v > largest) & (v <= std::numeric_limits<double>::max()) & (v != qel::chart::kNullValue);
        return larger ? v : largest;
    }
    // Larger's first test alone before the rest: a value edited or added in
    // place is seldom a new largest.
    void NoteValue(double v)
    {
        if (v > m_largest) [[unlikely]]
            m_largest = Larger(m_largest, v);
    }
    mutable double m_largest = 0;
    mutable bool m_largestStale = false;
    unsigned long long m_changesBeforeNewest = 0;

protected:
    CPriceChartCtrl* Chart() const;
    bool HitAt(CPoint point, double* y) const;
    // A press on the series sets the control's series-hit flag; true when
    // the series is selected and starts a drag (the caller names what moves).
    bool StartDrag(bool hit);
    // A release: a selected series reports it; a hit selects the series
    // alone, a miss unselects it while anything is selected. False when
    // nothing changed.
    bool FollowRelease(bool hit, int typeCode);
    // A move over a selected series: on its line the hand cursor (mouse
    // state 2), off it back to idle.
    void FollowHover(CPoint point);
    void ReportRightClick();
};

class CSeriesStandard : public CSeries {
public:
    CSeriesStandard(const CString& name, int seriesType, CChartPanel* panel);
    void Paint(CDC* dc) override;
    void DrawSelection(CDC* dc) override;
    void OnLButtonUp(CPoint point) override;
    void OnLButtonDown(CPoint point) override;
    void OnRButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;

    CPriceChartCtrl* chart = nullptr;
};

class CSeriesStock : public CSeries {
public:
    CSeriesStock(const CString& name, int seriesType, CChartPanel* panel);
    void Paint(CDC* dc) override;
    void DrawSelection(CDC* dc) override;
    void OnLButtonUp(CPoint point) override;
    void OnLButtonDown(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnRButtonUp(CPoint point) override;
    // The press and release band: from 10 px above the high to 10 px below
    // the low for a price series with its high and low, else 10 px about
    // the value.
    bool HitBand(CPoint point) const;
    // The Darvas boxes over the visible records, placed by the panel's x
    // mapping (a price style's x table when one is drawn).
    void PaintDarvasBoxes(CDC* dc);
    // A candle body shaded from its colour at the left to dark grey at the
    // right, topped by a line in its colour.
    void GradientBody(CDC* dc, const CRect& rect, COLORREF color, CPen* linePen);

    double tickHalfWidth = 0;
    CPriceChartCtrl* chart = nullptr;

private:
    void PaintBars(CDC* dc);
    void PaintCandles(CDC* dc);
};

// Bar width and half spacing of the line and volume painters for a plot
// width and visible count (the line width when nothing is visible).
struct BarMeasure {
    int width = 1;
    double halfSpacing = 0;
};
BarMeasure MeasureBars(int plotWidth, int visible, int lineWidth);
// The inverting selection marks of a selected series along the values of
// valueSeries, at least 45 px apart; drawn twice they are gone.
void SelectionMarks(CDC* dc, const CSeries& s, const CPriceChartCtrl& c, const CSeries& valueSeries);
// A pixel column of a line: the sum and count of the y values on it.
struct PixelColumn {
    int x;
    double sum;
    int count;
};
// Joins the columns, in increasing x, each at its mean y: with GDI+ when
// smooth (smoothPen, or a pen 1.75 times the width), else with the pen
// selected in the DC.
void DrawColumnLine(CDC* dc, const std::vector<PixelColumn>& columns, COLORREF colour, int width, bool smooth,
    GpPen* smoothPen = nullptr);
// Adds y to the column of x (the columns come in increasing x).
[[gnu::always_inline]] inline void AddToColumn(std::vector<PixelColumn>& columns, int x, double y)
{
    if (!columns.empty() && columns.back().x == x) {
        columns.back().sum += y;
        ++columns.back().count;
    } else {
        columns.push_back({x, y, 1});
    }
}
// The pixel column of x: x rounded half away from zero as std::lround does,
// without its library call in a loop over every record (the truncation and
// the remainder are exact below 2^52; farther values take lround itself).
inline int ColumnOf(double x)
{
    if (!(x > -4503599627370496.0 && x < 4503599627370496.0))
        return static_cast<int>(std::lround(x));
    long long i = static_cast<long long>(x);
    const double rest = x - static_cast<double>(i);
    if (rest >= 0.5)
        ++i;
    else if (rest <= -0.5)
        --i;
    return static_cast<int>(i);
}
// Whether a coordinate is a pixel a drawing can take (an int with room for
// the few pixels added to it): not a bad record's NaN or far-off place.
inline bool FitsPixel(double v) { return v > -1e9 && v < 1e9; }
// The candle half width after the parity rule against the bar gap.
int CandleHalfWidth(int halfWidth, int gap);
