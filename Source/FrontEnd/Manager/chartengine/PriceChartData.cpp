// The chart control's data access: series by name, records, dates, the
// visible range, selection and the appearance setters.
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include <algorithm>

using qel::chart::kNullValue;

// The panel of a series, else of a symbol marker, else of a line study of
// the name: a series wins over an object of the same name in an earlier panel.
int CPriceChartCtrl::PanelOfSeries(const CString& name) const
{
    const int n = static_cast<int>(m_Panels.size());
    for (int i = 0; i < n; ++i) {
        if (m_Panels[i]->FindSeriesIndex(name) >= 0)
            return i;
    }
    for (int i = 0; i < n; ++i) {
        const auto& objects = m_Panels[i]->objects;
        if (std::any_of(objects.begin(), objects.end(), [&](const CCO* o) { return o->name == name; }))
            return i;
    }
    for (int i = 0; i < n; ++i) {
        const auto& studies = m_Panels[i]->lineStudies;
        if (std::any_of(studies.begin(), studies.end(), [&](const auto& l) { return l->name == name; }))
            return i;
    }
    return -1;
}

// A marker or a line study of the name is enough for a match, so a panel returned here does not
// prove that a series of that name exists in it.
CChartPanel* CPriceChartCtrl::GetPanelOfSeries(const CString& name) const
{
    const int i = PanelOfSeries(name);
    return i < 0 ? nullptr : m_Panels[i];
}

// The first match in panel order wins, and null stands for an unknown name. The getters and
// setters below test for it and fall back to a default or do nothing.
CSeries* CPriceChartCtrl::FindSeriesByName(const CString& name) const
{
    // One pass: the live bar looks its five series up at every trade. Any
    // panel: a series made before its panel is in use takes values too.
    for (const CChartPanel* p : m_Panels) {
        if (const int i = p->FindSeriesIndex(name); i >= 0)
            return p->seriesList[i];
    }
    return nullptr;
}

// Rebuilds the flat list that GetRecordCount and HasRecords read, so that neither has to ask
// CountsRecords about each series again. Panels not in use are listed too: both readers test inUse
// themselves at every call, so a panel may go in or out of use without a rebuild.
void CPriceChartCtrl::ListCountingSeries() const
{
    CountingList& list = m_Counting;
    list.runs.clear();
    list.series.clear();
    for (const CChartPanel* p : m_Panels) {
        const size_t begin = list.series.size();
        for (const CSeries* s : p->seriesList) {
            if (CountsRecords(*s))
                list.series.push_back(s);
        }
        // A run stores only its end, since the next one begins there: two series from one panel
        // and three from a later one give ends 2 and 5. A panel that adds no series gets no run.
        if (list.series.size() != begin)
            list.runs.push_back({p, list.series.size()});
    }
    // These three counters stamp the state the list was built from. A later difference in one of
    // them means that the list may no longer match the panels.
    list.generation = CSeries::Generation();
    list.layoutChanges = m_LayoutChanges;
    list.kindChanges = SeriesKind::Changes();
}

// Gives the largest number of records held by a counting series in a panel in use, or 0 when there
// is none.
int CPriceChartCtrl::GetRecordCount() const
{
    const CountingList& list = CountingSeries();
    // Four series a step, each with a largest of its own: the chains of
    // loads and comparisons run side by side. Every series listed counts
    // its records, compared by the bytes they take (the count once, at the
    // end).
    const auto counted = [](const CSeries* s) {
        // The distance in bytes between the two ends of the vector orders the series just as their
        // counts would, and it saves a division by the record size for each series.
        const std::vector<ChartRecord>& r = s->records;
        return static_cast<size_t>(reinterpret_cast<const char*>(r.data() + r.size()) - reinterpret_cast<const char*>(r.data()));
    };
    size_t a = 0, b = 0, d = 0, e = 0;
    const auto largest = [&](const CSeries* const* p, const CSeries* const* end) {
        // Steps through whole groups of four and leaves the rest to the loop below: with 10
        // series, 10 / 4 * 4 is 8, so two steps are made here and the last two series are compared
        // into a.
        for (const CSeries* const* fours = p + static_cast<size_t>(end - p) / 4 * 4; p != fours; p += 4) {
            a = std::max(a, counted(p[0]));
            b = std::max(b, counted(p[1]));
            d = std::max(d, counted(p[2]));
            e = std::max(e, counted(p[3]));
        }
        for (; p != end; ++p)
            a = std::max(a, counted(*p));
    };
    const CSeries* const* series = list.series.data();
    // Every listed panel in use (the common case): the list in one run.
    bool allInUse = true;
    // With no runs at all this stays true, and the empty list then yields 0.
    for (const CountingList::Run& run : list.runs)
        allInUse = allInUse && run.panel->inUse;
    if (allInUse) {
        largest(series, series + list.series.size());
    } else {
        const CSeries* const* p = series;
        for (const CountingList::Run& run : list.runs) {
            const CSeries* const* end = series + run.end;
            if (run.panel->inUse)
                largest(p, end);
            // Moves on past a skipped panel as well. Otherwise the next run would start with the
            // series of the panel not in use and count them.
            p = end;
        }
    }
    // The largest of the four partial results is the largest of all. The division is exact because
    // a vector spans whole records.
    return static_cast<int>(std::max(std::max(a, b), std::max(d, e)) / sizeof(ChartRecord));
}

// Walks the same runs as GetRecordCount but stops at the first series that holds a record, so it
// is the cheaper question when the number itself is not needed.
bool CPriceChartCtrl::HasRecords() const
{
    const CountingList& list = CountingSeries();
    size_t begin = 0;
    for (const CountingList::Run& run : list.runs) {
        if (run.panel->inUse) {
            for (size_t k = begin; k < run.end; ++k) {
                if (!list.series[k]->records.empty())
                    return true;
            }
        }
        // Needed for skipped panels too, as a run's first index is known only from the end of the
        // one before.
        begin = run.end;
    }
    return false;
}

// Within an open pass the count is worked out once and reused until a series counter moves.
// Outside a pass nothing is cached and each call counts anew.
int CPriceChartCtrl::CountPassRecords() const
{
    PassCount& pass = m_PassCount;
    if (!pass.open)
        return GetRecordCount();
    if (!pass.known || pass.generation != CSeries::Generation() || pass.countChanges != CSeries::CountChanges()) {
        pass.n = GetRecordCount();
        pass.generation = CSeries::Generation();
        pass.countChanges = CSeries::CountChanges();
        pass.known = true;
    }
    return pass.n;
}

// Returns the index of the panel really used, which may differ from the one asked for, or -1 when
// there is no panel to take the series. The colour is applied to a new overlay only.
int CPriceChartCtrl::AddSeriesToPanel(const CString& name, int type, int panel, bool atFront, COLORREF color)
{
    if (m_Panels.empty())
        return -1;
    const int k = GetUsedPanelCount();
    // A panel outside those in use is replaced by the last one in use: with three in use, both -1
    // and 7 become 2. With none in use, panel 0 is taken.
    if (panel < 0 || panel > k - 1) {
        panel = k > 0 ? k - 1 : 0;
        // All 25 in use and another asked for: a new panel, which there is not.
        if (panel > 23 && AddPanel() == -1)
            return -1;
    }
    if (panel >= kPanelCount)
        return -1;
    CChartPanel* p = m_Panels[panel];
    p->SetOwner(this);
    // Overlays live in a list of their own, apart from seriesList. Asking again for one the panel
    // already has leaves it untouched, its colour included, and still returns the panel.
    if (type == kSeriesOverlay) {
        for (auto& o : p->overlays) {
            if (o->name == name)
                return panel;
        }
        auto overlay = std::make_shared<COverlay>(name, p);
        overlay->lineColor = color;
        overlay->SetOwner(this);
        p->overlays.push_back(overlay);
        return panel;
    }
    CreateSeriesInPanel(panel, type, name, atFront);
    return panel;
}

// Does nothing but set m_Changed when the panel index is out of range or the type is none of the
// five handled here.
void CPriceChartCtrl::CreateSeriesInPanel(int panel, int type, const CString& name, bool atFront)
{
    m_Changed = true;
    if (panel < 0 || panel >= static_cast<int>(m_Panels.size()))
        return;
    CChartPanel* p = m_Panels[panel];
    CSeries* s = nullptr;
    if (type == kSeriesStock || type == kSeriesCandle || type == kSeriesStockHLC)
        s = new CSeriesStock(name, type, p);
    else if (type == kSeriesLine || type == kSeriesVolume)
        s = new CSeriesStandard(name, type, p);
    if (s == nullptr)
        return;
    // Inserting at the front shifts the position of every series already in the panel, which is
    // why the series are renumbered at the end.
    if (atFront)
        p->seriesList.insert(p->seriesList.begin(), s);
    else
        p->seriesList.push_back(s);
    s->SetOwner(this);
    p->RenumberSeries();
}

void CPriceChartCtrl::AddSeriesValue(const CString& name, double jdate, double value, bool atFront, bool skipAlert)
{
    // Limits the width of the visible range by moving its left edge: with a maximum of 200, a
    // range of 100 to 400 becomes 200 to 400. A maximum of 0 or less means no limit.
    if (m_MaxVisible > 0 && m_LastVisible - m_FirstVisible > m_MaxVisible)
        m_FirstVisible = m_LastVisible - m_MaxVisible;
    CSeries* s = FindSeriesByName(name);
    if (s == nullptr)
        return;
    // The alert check needs a value before this one: none on a first value,
    // and an older record put in front crosses nothing.
    const bool hadValue = s->GetCount() > 0;
    // Has to be read before AddValue, after which the last record may be the new one. The 0 is
    // only a filler: without an earlier value the alert check below is not made.
    const double previous = hadValue ? s->GetValueAt(s->GetCount() - 1) : 0;
    s->AddValue(jdate, value, atFront);
    if (!skipAlert && hadValue && !atFront)
        CheckAlertLines(name, value, previous);
    // Appends alone since the last pass: nothing else changed before them.
    m_AppendedOnly = !atFront && !m_InsertingRecords && (m_AppendedOnly || !m_DataChanged);
    // Must follow the line above, which reads the old flag: set earlier, the first append to
    // unchanged data would no longer count as append-only. While records are being inserted the
    // flag keeps its value.
    if (!m_InsertingRecords)
        m_DataChanged = true;
    m_Changed = true;
    m_LastValueOnly = false;
}

// Raises the flags that a new value would raise but stores nothing. The date and the value are
// ignored, and an unknown name changes no flag.
void CPriceChartCtrl::TouchSeries(const CString& name, double jdate, double value)
{
    (void)jdate, (void)value;
    if (FindSeriesByName(name) == nullptr)
        return;
    if (!m_InsertingRecords)
        m_DataChanged = true;
    m_Changed = true;
    m_LastValueOnly = false;
}

void CPriceChartCtrl::AddOHLCRecord(const CString& prefix, int month, int day, int year, double open, double high,
    double low, double close)
{
    // The fixed time of 12:30:00 gives the four values of a day exactly the same date, whatever
    // time they were received.
    const double jdate = ToJDate(year, month, day, 12, 30, 0);
    // The four series must already exist under the prefix, as in "X.open" for the prefix "X". A
    // missing one is passed over without an error, and the alert check is skipped for all four.
    AddSeriesValue(prefix + L".open", jdate, open, false, true);
    AddSeriesValue(prefix + L".high", jdate, high, false, true);
    AddSeriesValue(prefix + L".low", jdate, low, false, true);
    AddSeriesValue(prefix + L".close", jdate, close, false, true);
}

// Looks only in panels in use, unlike FindSeriesByName, which searches every panel.
COverlay* CPriceChartCtrl::FindOverlay(const CString& name) const
{
    for (const CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        for (const auto& o : p->overlays) {
            if (o->name == name)
                return o.get();
        }
    }
    return nullptr;
}

void CPriceChartCtrl::AddOverlayValue(const CString& name, double jdate, double value, bool atFront)
{
    COverlay* o = FindOverlay(name);
    if (o == nullptr)
        return;
    const bool calculating = m_CalculatingIndicators;
    m_CalculatingIndicators = true; // an overlay's records do not move the visible range
    o->AddValue(jdate, value, atFront);
    // Goes back to the value found on entry and not simply to false, since the caller may itself
    // be in the middle of calculating indicators.
    m_CalculatingIndicators = calculating;
    m_DataChanged = true;
}

void CPriceChartCtrl::EditOverlayValueByDate(const CString& name, double jdate, double value)
{
    COverlay* o = FindOverlay(name);
    if (o == nullptr)
        return;
    // An overlay can carry an alert line as a series does.
    const int i = o->GetIndexByDate(jdate);
    // The value returned by EditValue goes to the alert check as the previous one, so the edit is
    // made before the check. A date without a record edits nothing, though the flags below are
    // still set.
    if (i != qel::chart::kNullInt && i >= 0 && i < o->GetCount())
        CheckAlertLines(name, value, o->EditValue(i, value));
    m_DataChanged = true;
    m_LastValueOnly = true;
}

void CPriceChartCtrl::EditValueByDate(const CString& name, double jdate, double value)
{
    EditValueByDate(FindSeriesByName(name), jdate, value);
}

// Records are numbered from 1 for callers and from 0 in the series. With 50 records, 1 to 50 are
// accepted and reach indexes 0 to 49, while 0 and 51 edit nothing.
void CPriceChartCtrl::EditValue(const CString& name, int record, double value)
{
    CSeries* s = FindSeriesByName(name);
    if (s == nullptr)
        return;
    if (record - 1 >= 0 && record - 1 < s->GetCount())
        CheckAlertLines(name, value, s->EditValue(record - 1, value));
    m_DataChanged = true;
    m_Changed = true;
    m_LastValueOnly = true;
}

// Empties every series of the name in the panels in use, not just the first one found. The series
// themselves stay in their panels.
void CPriceChartCtrl::ClearSeriesValues(const CString& name)
{
    for (CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        for (CSeries* s : p->seriesList) {
            if (s->name == name)
                s->ClearValues();
        }
    }
    m_DataChanged = true;
    m_CalculatingIndicators = false;
    m_LastValueOnly = false;
}

void CPriceChartCtrl::RemoveSeries(const CString& name)
{
    m_DataChanged = false;
    m_LastValueOnly = false;
    const int index = PanelOfSeries(name);
    if (index < 0)
        return;
    // PanelOfSeries may have matched a marker or a line study only. A null series is turned away
    // by the check at the start of RemoveSeriesObject.
    RemoveSeriesObject(index, m_Panels[index]->FindSeries(name));
}

void CPriceChartCtrl::RemoveSeriesObject(int index, CSeries* series)
{
    if (index < 0 || index >= static_cast<int>(m_Panels.size()) || series == nullptr)
        return;
    CChartPanel* p = m_Panels[index];
    // A result above zero leaves the panel in place and ends here, without an Update. Otherwise
    // the panel itself is given up next.
    if (p->RemoveSeries(series) > 0)
        return;
    // The last panel in use is never removed, even when it is left without series.
    if (GetUsedPanelCount() > 1) {
        // A neighbour takes over the freed height: the panel below is stretched up to this one's
        // top, or, if there is none, the panel before it down to this one's bottom. This must come
        // before RemovePanelAt, as both edges are read from the panel about to go.
        const int below = GetPanelBelowY(static_cast<int>(p->top));
        if (below >= 0)
            m_Panels[below]->top = p->top;
        else if (index > 0)
            m_Panels[index - 1]->bottom = p->bottom;
        RemovePanelAt(index);
    }
    Update();
}

// Works in two ways. Without a symbol it clears all studies of the given panel. With a symbol the
// panel number is ignored and the studies tagged with that symbol go from every panel.
void CPriceChartCtrl::RemoveLineStudies(int panel, const CString& symbol)
{
    if (symbol.IsEmpty()) {
        if (panel >= 0 && panel < static_cast<int>(m_Panels.size()))
            m_Panels[panel]->lineStudies.clear();
    } else {
        for (CChartPanel* p : m_Panels) {
            auto& list = p->lineStudies;
            // remove_if moves the studies to keep to the front in their old order, and erase then
            // cuts off the rest.
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& l) { return l->symbolTag == symbol; }),
                list.end());
        }
    }
    Recalculate(true, false);
    NotifyOwnerView(GetChartId());
}

void CPriceChartCtrl::StoreLineStudyDates()
{
    for (CChartPanel* p : m_Panels)
        for (const auto& l : p->lineStudies)
            l->StoreAnchorDates(false);
}

// The record is numbered from 1. An unknown series gives kNullValue, and the range of the record
// is left to GetValueAt.
double CPriceChartCtrl::GetValue(const CString& name, int record) const
{
    const CSeries* s = FindSeriesByName(name);
    return s == nullptr ? kNullValue : s->GetValueAt(record - 1);
}

double CPriceChartCtrl::GetValueByDate(const CString& name, double jdate) const
{
    const CSeries* s = FindSeriesByName(name);
    return s == nullptr ? kNullValue : s->GetValueByDate(jdate);
}

double CPriceChartCtrl::GetJDate(const CString& name, int record, bool clamp) const
{
    const int i = record - 1;
    // The first pass looks for a series that really holds the record, and the second settles for
    // the nearest end of one. With an empty name and series of 80 and 100 records, record 90 gets
    // its own date from the longer one. With clamp set, the first series met answers at once, here
    // with the date of its 80th record.
    for (int pass = 0; pass < 2; ++pass) {
        const bool clampNow = clamp || pass == 1;
        for (const CChartPanel* p : m_Panels) {
            if (!p->inUse)
                continue;
            for (const CSeries* s : p->seriesList) {
                if (!name.IsEmpty() && s->name != name)
                    continue;
                const int c = s->GetCount();
                // One past the end is clamped to the last date as any later one.
                if ((i >= 0 && i < c) || (clampNow && (i >= c || i < 0))) {
                    // Taking the first or last record of an empty vector is undefined, so an empty
                    // series that is reached while clamping ends the search with kNullValue.
                    if (c == 0)
                        return kNullValue;
                    if (i >= c)
                        return s->records.back().jdate;
                    if (i < 0)
                        return s->records.front().jdate;
                    return s->records[i].jdate;
                }
            }
        }
        // With clamp set the first pass has already accepted any series that matches, so a second
        // one could find nothing more.
        if (clamp)
            break;
    }
    return kNullValue;
}

int CPriceChartCtrl::GetSeriesType(const CString& name) const
{
    const CSeries* s = FindSeriesByName(name);
    return s == nullptr ? -1 : s->seriesType;
}

// Only the type field changes. The object keeps the class that CreateSeriesInPanel chose for it,
// so a CSeriesStandard does not become a CSeriesStock.
void CPriceChartCtrl::SetSeriesType(const CString& name, int type)
{
    if (CSeries* s = FindSeriesByName(name))
        s->seriesType = type;
    m_Changed = true;
    Recalculate(true, false);
}

int CPriceChartCtrl::GetSeriesLineStyle(const CString& name) const
{
    const CSeries* s = FindSeriesByName(name);
    return s == nullptr ? 0 : s->lineStyle;
}

int CPriceChartCtrl::GetSeriesLineWidth(const CString& name) const
{
    const CSeries* s = FindSeriesByName(name);
    return s == nullptr ? 0 : s->lineWidth;
}

void CPriceChartCtrl::SetSeriesLineStyle(const CString& name, int style)
{
    if (CSeries* s = FindSeriesByName(name))
        s->lineStyle = style;
    Recalculate(true, false);
    m_Changed = true;
}

void CPriceChartCtrl::SetSeriesThickLine(const CString& name)
{
    if (CSeries* s = FindSeriesByName(name))
        s->lineWidth = 2;
    Recalculate(true, false);
    m_Changed = true;
}

// The result runs from the last panel to the first and, within each, from the last series to the
// first. The pointers are those held by the panels, so they must not be used after a series has
// been removed.
std::vector<CSeries*> CPriceChartCtrl::GetLineAndIndicatorSeries() const
{
    std::vector<CSeries*> out;
    for (auto p = m_Panels.rbegin(); p != m_Panels.rend(); ++p) {
        if (!(*p)->inUse)
            continue;
        for (auto s = (*p)->seriesList.rbegin(); s != (*p)->seriesList.rend(); ++s) {
            if ((*s)->seriesType == kSeriesLine || (*s)->seriesType == kSeriesIndicator)
                out.push_back(*s);
        }
    }
    return out;
}

void CPriceChartCtrl::ScrollBack(int n)
{
    // The visible range must not move under a paint in progress, so scrolling and zooming are
    // dropped meanwhile, not postponed.
    if (m_Painting)
        return;
    // A range of 100 to 300 scrolled by 30 becomes 70 to 270. From 20 to 220 the same step would
    // pass the start, so the range becomes 0 to 200, or ends at the record count if that is less.
    if (m_FirstVisible - n > 0) {
        m_FirstVisible -= n;
        m_LastVisible -= n;
    } else {
        // The width has to be taken before the left edge is set to 0, or the range would grow by
        // the distance scrolled.
        const int width = m_LastVisible - m_FirstVisible;
        m_FirstVisible = 0;
        m_LastVisible = std::min(width, RecordCount());
    }
    Update();
}

void CPriceChartCtrl::ScrollForward(int n)
{
    if (m_Painting)
        return;
    // When the step would pass the last record, only the right edge moves: with 300 records, a
    // range of 100 to 290 scrolled by 30 becomes 100 to 300.
    if (m_LastVisible + n > RecordCount()) {
        m_LastVisible = RecordCount();
        m_FirstVisible = std::max(0, m_FirstVisible);
    } else {
        m_FirstVisible += n;
        m_LastVisible += n;
    }
    Update();
}

void CPriceChartCtrl::ZoomIn(int n)
{
    if (m_Painting)
        return;
    // Each side may lose n records, so more than 2 * n must be visible or the edges would meet:
    // 100 visible records and a step of 10 leave 80, while 20 visible records stay as they are.
    if (m_LastVisible - m_FirstVisible > 2 * n) {
        m_FirstVisible += n;
        // With the right edge at the last record only the left one moves, which keeps the newest
        // record in view.
        if (m_LastVisible < RecordCount())
            m_LastVisible -= n;
    }
    Update();
    NotifyVisibleRangeChanged();
}

void CPriceChartCtrl::ZoomOut(int n)
{
    if (m_Painting)
        return;
    // Both edges move while there is room on the left. The right one may pass the end for a moment
    // and is capped below: 50 to 295 with a step of 10 and 300 records becomes 40 to 300.
    if (m_FirstVisible - n >= 0) {
        m_FirstVisible -= n;
        m_LastVisible += n;
    } else if (m_PriceStyle != 0) {
        // With a price style other than 0 and too little room on the left, the right edge opens
        // first. The left edge goes to 0 only once the right one has reached the last record.
        if (m_LastVisible < RecordCount())
            m_LastVisible += n;
        else
            m_FirstVisible = 0;
    } else {
        m_FirstVisible = 0;
    }
    m_LastVisible = std::min(m_LastVisible, RecordCount());
    Update();
    NotifyVisibleRangeChanged();
}

void CPriceChartCtrl::ShowAllRecords()
{
    m_FirstVisible = 0;
    m_LastVisible = RecordCount();
    Update();
    NotifyVisibleRangeChanged();
}

// Repaints only the panels in which something was selected. std::exchange clears the mark and
// returns its old value, and |= evaluates its right side every time, so no object is skipped once
// one has been found.
void CPriceChartCtrl::UnselectAll()
{
    for (CChartPanel* p : m_Panels) {
        bool any = false;
        for (CSeries* s : p->seriesList)
            any |= std::exchange(s->selected, false);
        for (CCO* o : p->objects)
            any |= std::exchange(o->selected, false);
        for (auto& l : p->lineStudies)
            any |= std::exchange(l->selected, false);
        for (CTextArea* t : p->textAreas)
            any |= std::exchange(t->selected, false);
        if (any)
            p->Invalidate();
    }
}

// Counts the same four kinds of object that UnselectAll clears, in all panels whether in use or
// not. A further selectable kind has to be added to both methods.
int CPriceChartCtrl::GetSelectedCount() const
{
    int n = 0;
    for (const CChartPanel* p : m_Panels) {
        for (const CSeries* s : p->seriesList)
            n += s->selected ? 1 : 0;
        for (const CCO* o : p->objects)
            n += o->selected ? 1 : 0;
        for (const auto& l : p->lineStudies)
            n += l->selected ? 1 : 0;
        for (const CTextArea* t : p->textAreas)
            n += t->selected ? 1 : 0;
    }
    return n;
}

void CPriceChartCtrl::SetHorzGrid(int v)
{
    // Only 1 switches the grid on. Any other value, 2 or -1 included, switches it off.
    m_ShowHorzGrid = v == 1;
    m_Changed = true;
    Recalculate(true, false);
}

void CPriceChartCtrl::SetVertGrid(int v)
{
    m_ShowVertGrid = v == 1;
    m_Changed = true;
    Recalculate(true, false);
    // The grid shows at once (its lines follow the date labels of a paint)
    // on a chart already painted. One not painted yet (its settings pushed
    // as the window opens) gets it with its first paint: painted now, it
    // would have its back buffer before it is shown, and the markers placed
    // meanwhile would each be drawn there as they come.
    if (GetMemDC() != nullptr) {
        Refresh();
    } else {
        EndMouseActions();
        Redraw();
    }
}

void CPriceChartCtrl::SetScaleAlignment(int v)
{
    m_ScaleAlignment = v;
    m_Changed = true;
    Recalculate(true, false);
}

void CPriceChartCtrl::SetLinearScale()
{
    m_ScaleType = 2;
    Recalculate(true, false);
    m_Changed = true;
}

void CPriceChartCtrl::SetSemiLogScale()
{
    m_ScaleType = 1;
    Recalculate(true, false);
    m_Changed = true;
}

// One body serves all the colour setters, so they keep the same order: the colour is stored before
// Recalculate runs, which can therefore work with the new one.
#define QEL_CHART_COLOUR_SETTER(Name, member)                                                                         \
    void CPriceChartCtrl::Name(COLORREF c)                                                                            \
    {                                                                                                                 \
        member = c;                                                                                                   \
        m_Changed = true;                                                                                             \
        Recalculate(true, false);                                                                                     \
    }
QEL_CHART_COLOUR_SETTER(SetBackColor, m_BackColor)
QEL_CHART_COLOUR_SETTER(SetAxisColor, m_AxisColor)
QEL_CHART_COLOUR_SETTER(SetGridColor, m_GridColor)
QEL_CHART_COLOUR_SETTER(SetUpColor, m_UpColor)
QEL_CHART_COLOUR_SETTER(SetDownColor, m_DownColor)
#undef QEL_CHART_COLOUR_SETTER

void CPriceChartCtrl::AddWatermark(int panel, const CString& text, COLORREF color)
{
    // The order of the tests matters: inUse may be read only after the index has been found to be
    // in range.
    if (panel < 0 || panel >= kPanelCount || !m_Panels[panel]->inUse)
        return;
    CChartPanel* p = m_Panels[panel];
    auto* area = new CTextArea(0, 0, p);
    area->name = L"Watermark_1";
    area->color = color;
    area->text = text;
    area->StoreAnchors();
    area->placed = area->backgroundSaved = true;
    area->readOnly = true;
    area->selectable = false;
    area->watermark = true;
    area->centred = true;
    // From here on the panel's list holds the only pointer kept to the new area, and hasWatermark
    // is set together with it so that the two agree.
    p->textAreas.push_back(area);
    p->hasWatermark = true;
    Recalculate(true, false);
}
