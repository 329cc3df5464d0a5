#include "FrontEnd/Manager/chartengine/indicators/IndicatorClass.h"

#include "Platform/Core/ShortText.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

using qel::chart::IndicatorCall;
using qel::chart::IndicatorOutput;
using qel::chart::IndicatorRow;
using qel::chart::IndicatorSource;
using qel::chart::IndicatorUpdate;
using qel::chart::kNullValue;

namespace {

// The live series' check flag, cleared however the calculation that set it
// is left.
struct CheckedWhileHere {
    bool& flag;
    ~CheckedWhileHere() { flag = false; }
};

double Finite(double v) { return std::isfinite(v) ? v : kNullValue; }

CString FieldName(const IndicatorOutput& out, const CString& name)
{
    if (out.field == nullptr)
        return name;
    return out.withName ? name + out.field : CString(out.field);
}

// The nulls a row adds after the leads: the source band and the record
// after one written as exactly 0.
[[gnu::always_inline]] inline double RowNulls(const IndicatorRow& row, double v, const CField* source, int i, double before)
{
    if (v == kNullValue)
        return v;
    if (row.nullAfterZero && before == 0)
        return kNullValue;
    if (row.sourceBand && source != nullptr) {
        const double s = source->GetValue(i);
        if (s > 0 && (v > 2 * s || v < 0.5 * s))
            return kNullValue;
    }
    return v;
}

// A formula's value (values[0]) as the own line takes it: NaN fails it
// (false), and the formula gives the own line alone, the others stay null.
[[gnu::always_inline]] inline bool FormulaValue(double* values, size_t lines)
{
    if (std::isnan(values[0]))
        return false;
    values[0] = Finite(values[0]);
    for (size_t k = 1; k < lines; ++k)
        values[k] = kNullValue;
    return true;
}

} // namespace

CIndicatorClass::CIndicatorClass(const CString& name_, CChartPanel* panel_, const IndicatorRow& row_)
    : CIndicator(name_, panel_, row_.typeCode, static_cast<int>(row_.params.size())), row(row_)
{
}

void CIndicatorClass::SetParamDefaults()
{
    // Run before every calculation of a row whose first default is empty:
    // only what differs is set again.
    for (size_t i = 0; i < row.params.size() && i < paramKinds.size(); ++i) {
        const qel::chart::IndicatorParam& p = row.params[i];
        if (std::as_const(paramKinds)[i] != p.kind || !qel::SameText(std::as_const(paramDefaults)[i].Std(), p.defaultText))
            SetParamInfo(static_cast<int>(i), p.kind, CString(p.defaultText));
    }
}

CString qel::chart::SymbolOfSeries(const CString& series)
{
    const std::wstring& s = series.Std();
    const size_t from = s.find_first_not_of(L'.');
    if (from == std::wstring::npos)
        return CString();
    const size_t to = s.find(L'.', from);
    return CString(s.substr(from, to == std::wstring::npos ? std::wstring::npos : to - from).c_str());
}

CString CIndicatorClass::SourceName(const IndicatorSource& source) const
{
    CString s = source.ofSeries ? qel::chart::SymbolOfSeries(Text(source.param)) : Text(source.param);
    if (source.suffix != nullptr)
        s += source.suffix;
    return s;
}

const CSeries* CIndicatorClass::FindDateSeries() const
{
    if (row.dateSeries != nullptr)
        return FindSeries(SourceName(*row.dateSeries));
    return row.sources.empty() ? nullptr : FindSeries(SourceName(row.sources[static_cast<size_t>(row.dateSource)]));
}

bool CIndicatorClass::RunChecks(int n)
{
    for (const qel::chart::IndicatorCheck& check : row.checks) {
        if (!check.fails(*this, n))
            continue;
        if (check.message != nullptr)
            ReportError(check.withName ? CString(check.message) + name : CString(check.message));
        return false;
    }
    return true;
}

bool CIndicatorClass::CopySources(int n, int window, CRecordset& input, std::vector<const CField*>& fields)
{
    // The full calculation copies only the sources its operation reads.
    const size_t copied = window == 0 && row.fullSources != nullptr ? row.fullSources(*this) : row.sources.size();
    for (size_t k = 0; k < row.sources.size(); ++k) {
        const IndicatorSource& source = row.sources[k];
        const CString series = SourceName(source);
        std::unique_ptr<CField> field = GetSourceField(CString(source.field), series, n, window, k < copied);
        if (source.checked ? !CheckSourceField(field.get(), series) : field == nullptr)
            return false;
        fields.push_back(input.AddField(std::move(field)));
    }
    return true;
}

// In line, as the other steps of a repeat live edit below.
[[gnu::always_inline]] inline bool CIndicatorClass::ChecksStand(CPriceChartCtrl* c, int& n) const
{
    const Passed& p = m_passed;
    if (!p.valid || c == nullptr || c != p.chart || dialogRequested || DialogActive || FixRequested
        || ParamCount != p.ParamCount || ParamChanges() != p.params)
        return false;
    n = c->PassRecordCount();
    return n == p.n;
}

bool CIndicatorClass::PassesAgain(CPriceChartCtrl* c, int& n)
{
    if (!ChecksStand(c, n))
        return false;
    // What the preparation sets when it passes.
    c->m_CalculatingIndicators = true;
    return true;
}

[[gnu::always_inline]] inline bool CIndicatorClass::RepeatStands(int& n)
{
    const Repeat& r = m_repeat;
    const Again& a = m_again;
    if (!r.valid || !a.valid || owner != r.chart || dialogRequested || DialogActive || FixRequested
        || ParamCount != m_passed.ParamCount
        || CSeries::Generation() + ParamChanges() + ChangesBeforeNewest() != r.changes)
        return false;
    const CPriceChartCtrl& c = *r.chart;
    if (!c.m_LastValueOnly || GetCount() != a.ownCount || lastCalcJDate != a.lastCalcJDate)
        return false;
    n = c.PassRecordCount();
    if (n != a.n || (r.named && !qel::SameText(m_live.name.Std(), name.Std())))
        return false;
    // The series made or destroyed stand: those kept are live.
    unsigned long long changes = 0;
    if (!r.datesAmongSources) {
        const CSeries& dates = *a.dates;
        if (dates.GetCount() != a.dateCount)
            return false;
        changes = dates.ChangesBeforeNewest();
    }
    for (const Repeat::Source& source : r.sources) {
        // A source indicator would be calculated first.
        const CSeries& s = *source.series;
        const ChartRecord* kept = s.records.data();
        if (s.seriesType == kSeriesIndicator || kept != source.kept || s.GetCount() != source.count)
            return false;
        changes += s.ChangesBeforeNewest();
        // Written before the changes are known to stand: should they not,
        // whatever reads the column next fills it again.
        RewriteNewest(source, kept);
    }
    // Those the newest hook does not read: only that they stand where and
    // as long as they were.
    for (const Repeat::Held& held : r.held) {
        const CSeries& s = *held.series;
        if (s.seriesType == kSeriesIndicator || s.records.data() != held.kept || s.GetCount() != held.count)
            return false;
    }
    return changes == r.sourceChanges;
}

[[gnu::always_inline]] inline bool CIndicatorClass::RepeatedHere(int& result)
{
    int n = 0;
    if (!RepeatStands(n))
        return false;
    CPriceChartCtrl* c = m_repeat.chart;
    // What the preparation sets when it passes.
    c->m_CalculatingIndicators = true;
    if (!(c->m_AlertLines.empty() ? RepeatStep(*c, n) : UpdateChecked(*c, n, m_passed.params, m_repeat.plain))) {
        // The update failed: neither the repeat nor UpdateAgain tries it
        // again; the calculation goes the full way.
        m_repeat.valid = false;
        m_again.valid = false;
        return false;
    }
    if (m_repeat.pen)
        ApplyPen();
    result = Calculated(c->m_CalculatingIndicators);
    return true;
}

void CIndicatorClass::NoteRepeat(const CPriceChartCtrl& c)
{
    Repeat& r = m_repeat;
    const Again& a = m_again;
    r.valid = false;
    if (!a.valid || !m_passed.valid || owner != &c || m_filledFrom.size() != m_live.sources.size()
        || m_windowFields.size() != m_filledFrom.size())
        return;
    r.chart = owner;
    r.changes = a.generation + a.params + a.ownChanges;
    r.sources.clear();
    r.held.clear();
    r.sourceChanges = 0;
    r.datesAmongSources = false;
    // The sources the newest hook reads, when a hook that gives no values
    // has the window filled afresh (it reads more records than the hook).
    const size_t read = row.newest != nullptr && row.newestSources > 0 && m_plan.records != m_plan.window
        ? std::min(static_cast<size_t>(row.newestSources), m_filledFrom.size()) : m_filledFrom.size();
    for (size_t k = 0; k < m_filledFrom.size(); ++k) {
        const FilledFrom& from = m_filledFrom[k];
        const SourceWindow& w = from.window;
        if (k >= read) {
            // A held series that is also a source read (the MACD's close) is
            // checked with it: where and as long as it was, and no indicator.
            const bool checked = std::any_of(r.sources.begin(), r.sources.end(), [&](const Repeat::Source& source) {
                return source.series == from.series && source.kept == w.kept && source.count == from.count;
            });
            if (!checked)
                r.held.push_back(Repeat::Held{from.series, w.kept, from.count});
            continue;
        }
        // A fill of the newest records alone holds the window's newest
        // record inside it (FillTaken, which m_again needs).
        double* slot = const_cast<CField*>(m_windowFields[k])->Slot(w.size);
        if (!from.newestAlone || slot == nullptr || w.size < 1 || !w.Holds(w.size - 1))
            return;
        r.sources.push_back(Repeat::Source{
            from.series, w.kept, from.count, slot, static_cast<size_t>(w.RecordOf(w.size - 1)), w.fill});
        r.sourceChanges += from.changes;
        r.datesAmongSources = r.datesAmongSources
            || (from.series == a.dates && from.count == a.dateCount && from.changes == a.dateChanges);
    }
    if (!r.datesAmongSources)
        r.sourceChanges += a.dateChanges;
    r.plain = a.n - 1 >= m_plan.longestLead && !row.nullAfterZero && !row.sourceBand;
    r.lines = row.outputs.size();
    if (m_lines.size() != r.lines || r.lines == 0 || m_live.lines.size() != r.lines || m_plan.leads.size() != r.lines
        || m_windowFields.empty())
        return;
    r.values = m_lines.data();
    // The kept column stands while m_again does: its block with it.
    const CField& first = *m_windowFields[0];
    r.block = first.Window(1, first.GetRecordCount());
    r.size = first.GetRecordCount();
    r.formula = row.formula != nullptr;
    r.pen = row.penStyle >= 0 || row.penWidth > 0;
    r.hook = row.repeat != nullptr && (r.formula || (m_older.valid && m_olderParams == m_passed.params))
        && r.block != nullptr && r.size >= 1 ? row.repeat : nullptr;
    if (r.hook != nullptr)
        r.handed.emplace(qel::chart::IndicatorRepeat{*this, r.block, r.size, 0.0, m_older});
    r.named = std::any_of(
        row.outputs.begin(), row.outputs.end(), [](const IndicatorOutput& out) { return out.suffix != nullptr; });
    r.valid = true;
}

int CIndicatorClass::Calculate()
{
    if (int result = 0; RepeatedHere(result))
        return result;
    return CalculateAfresh();
}

int CIndicatorClass::CalculateAfresh()
{
    m_repeat.valid = false;
    CPriceChartCtrl* c = Chart();
    int n = 0;
    if (PassesAgain(c, n)) {
        if (UpdateAgain(*c, n)) {
            ApplyPen();
            return Calculated(c);
        }
    } else {
        m_passed.valid = false;
        if (!PrepareParameters())
            return 0;
        c = Chart();
        if (c == nullptr)
            return 0;
        n = c->PassRecordCount();
        if (n == 0)
            return 0;
        // A chart file may have stored fewer parameters than the class has.
        const size_t count = static_cast<size_t>(ParamCount);
        if (paramTexts.size() < count || paramKindList.size() < count || paramValues.size() < count)
            return 0;
        BeforeChecks();
        if (!RunChecks(n))
            return 0;
        m_passed = Passed{true, ParamChanges(), c, n, ParamCount};
    }
    if (row.newBarOnly && lastCalcJDate != 0 && GetCount() == n) {
        const CSeries* dates = FindDateSeries();
        if (dates != nullptr && dates->GetCount() >= n && dates->records[static_cast<size_t>(n - 1)].jdate == lastCalcJDate)
            return CIndicator::Calculate();
    }
    // The series are checked once for the rest of the calculation.
    CheckedWhileHere checked{m_liveChecked};
    FoundSeries();
    m_liveChecked = true;
    if (row.datesFirst) {
        const CSeries* dates = Found().dates;
        if (dates == nullptr || (row.datesFull && dates->GetCount() < n))
            return 0;
    }
    if (const CSeries* dates = Found().dates; dates != nullptr
        && ((LiveEdit(*dates, n) && UpdateNewest(*dates, n)) || (AppendedBar(*dates, n) && AppendNewest(*dates, n)))) {
        ApplyPen();
        return CIndicator::Calculate();
    }
    CRecordset input;
    std::vector<const CField*> fields;
    if (!CopySources(n, 0, input, fields))
        return 0;
    // Found again: calculating a source indicator may have changed the series.
    const CSeries* dates = FindDateSeries();
    if (dates == nullptr || row.run == nullptr)
        return 0;
    CNavigator cursor;
    cursor.SetRecordset(&input);
    const std::unique_ptr<CRecordset> result = row.run(IndicatorCall{cursor, input, fields, *this, carried});
    WriteOutputs(result.get(), fields.empty() ? nullptr : fields[0], *dates, n);
    m_carriedFrom = CarriedFrom();
    ApplyPen();
    return CIndicator::Calculate();
}

CIndicatorClass::CarriedSources CIndicatorClass::CarriedFrom() const
{
    CarriedSources from{CSeries::Generation(), 0};
    for (const CSeries* s : Found().sources)
        from.changes += s != nullptr ? s->ChangesBeforeNewest() : 0;
    return from;
}

bool CIndicatorClass::LiveEdit(const CSeries& dates, int n) const
{
    const CPriceChartCtrl* c = Chart();
    return c != nullptr && c->m_LastValueOnly && (row.window != nullptr || row.formula != nullptr) &&
        lastCalcJDate != 0 && dates.GetCount() >= n && dates.records[static_cast<size_t>(n - 1)].jdate == lastCalcJDate;
}

const CIndicatorClass::LiveSeries& CIndicatorClass::FindLiveSeries(const CPriceChartCtrl* c, unsigned long long params) const
{
    const auto textsStand = [this] {
        for (size_t k = 0; k < m_live.params.size(); ++k) {
            const size_t p = static_cast<size_t>(m_live.params[k]);
            if (p >= paramTexts.size() || !qel::SameText(paramTexts[p].Std(), m_live.texts[k].Std()))
                return false;
        }
        return true;
    };
    // LiveStands failed: found here, the parameters changed since.
    if (LiveFoundHere(c) && textsStand()) {
        m_live.paramChanges = params;
        return m_live;
    }
    m_live.valid = false;
    m_repeat.valid = false;
    m_live.params.clear();
    m_live.texts.clear();
    const auto naming = [this](const IndicatorSource& source) {
        if (std::find(m_live.params.begin(), m_live.params.end(), source.param) != m_live.params.end())
            return;
        m_live.params.push_back(source.param);
        const size_t p = static_cast<size_t>(source.param);
        m_live.texts.push_back(p < paramTexts.size() ? paramTexts[p] : CString());
    };
    for (const IndicatorSource& source : row.sources)
        naming(source);
    if (row.dateSeries != nullptr)
        naming(*row.dateSeries);
    m_live.sources.clear();
    for (const IndicatorSource& source : row.sources)
        m_live.sources.push_back(FindSeries(SourceName(source)));
    m_live.dates = FindDateSeries();
    m_live.lines.clear();
    m_live.extraLines = false;
    for (const IndicatorOutput& out : row.outputs) {
        CSeries* own = const_cast<CIndicatorClass*>(this);
        m_live.lines.push_back(out.suffix == nullptr ? own : c != nullptr ? c->FindSeriesByName(name + out.suffix) : nullptr);
        m_live.extraLines = m_live.extraLines || (out.suffix != nullptr && m_live.lines.back() != nullptr);
    }
    m_live.generation = CSeries::Generation();
    m_live.chart = c;
    m_live.name = name;
    m_live.paramChanges = params;
    m_live.valid = true;
    return m_live;
}

const CIndicatorClass::NewestPlan& CIndicatorClass::Plan()
{
    const unsigned long long params = ParamChanges();
    if (m_plan.valid && m_plan.params == params)
        return m_plan;
    const int window = row.window != nullptr ? row.window(*this) : 0;
    m_plan.window = window;
    m_plan.records = window >= 1 && row.newest != nullptr && row.newestWindow != nullptr && !row.sourceBand
        ? std::clamp(row.newestWindow(*this), 1, window) : window;
    m_plan.leads.clear();
    m_plan.longestLead = std::numeric_limits<int>::min();
    for (const IndicatorOutput& out : row.outputs) {
        m_plan.leads.push_back(out.lead(*this));
        m_plan.longestLead = std::max(m_plan.longestLead, m_plan.leads.back());
    }
    m_plan.params = params;
    m_plan.valid = true;
    return m_plan;
}

bool CIndicatorClass::FillWindow(int n, int window)
{
    const LiveSeries& live = Found();
    const size_t count = row.sources.size();
    const unsigned long long generation = CSeries::Generation();
    for (CSeries* s : live.sources)
        CalculateSource(*s);
    // A source indicator's calculation may have made or removed series.
    if (CSeries::Generation() != generation)
        return false;
    const int size = window > 0 && window < n ? window : n;
    const auto filled = [generation, n, window](const CSeries& s, const SourceWindow& w) {
        const int count = s.GetCount();
        const bool newestAlone = w.size > 0 && w.inside == w.size && w.offset + w.size == count && w.fillAt >= 0
            && w.fillAt + 1 < count;
        return FilledFrom{&s, generation, s.ChangesBeforeNewest(), count, n, window, w, newestAlone};
    };
    if (m_windowFields.size() != count || m_windowFields.empty() || m_windowFields[0]->GetRecordCount() != size) {
        m_older.valid = false;
        m_again.valid = false;
        m_window = std::make_unique<CRecordset>();
        m_windowCall.emplace(IndicatorCall{m_windowCursor, *m_window, m_windowFields, *this, carried});
        m_windowFields.clear();
        m_filledFrom.clear();
        for (size_t k = 0; k < count; ++k) {
            const SourceWindow w = SourceWindowOf(*live.sources[k], n, window);
            m_windowFields.push_back(m_window->AddField(w.Column(CString(row.sources[k].field))));
            m_filledFrom.push_back(filled(*live.sources[k], w));
        }
        return true;
    }
    m_filledFrom.resize(count);
    for (size_t k = 0; k < count; ++k) {
        const CSeries& s = *live.sources[k];
        if (RefillNewest(k, s, generation, n, window))
            continue;
        // An older record of the window may have changed.
        m_older.valid = false;
        m_again.valid = false;
        const SourceWindow w = SourceWindowOf(s, n, window);
        w.Rewrite(*const_cast<CField*>(m_windowFields[k]));
        m_filledFrom[k] = filled(s, w);
    }
    return true;
}

// In line: a repeat live edit refills each source's newest record.
[[gnu::always_inline]] inline bool CIndicatorClass::RefillNewest(
    size_t k, const CSeries& s, unsigned long long generation, int n, int window)
{
    return FillTaken(m_filledFrom[k], generation, n, window) && RefillTakenNewest(k, s);
}

[[gnu::always_inline]] inline bool CIndicatorClass::TakenStands(size_t k, const CSeries& s) const
{
    const FilledFrom& from = m_filledFrom[k];
    return from.series == &s && from.changes == s.ChangesBeforeNewest() && from.count == s.GetCount()
        && from.window.kept == s.records.data();
}

[[gnu::always_inline]] inline bool CIndicatorClass::RefillTakenNewest(size_t k, const CSeries& s)
{
    if (!TakenStands(k, s))
        return false;
    // Only the newest record may differ from the last fill: the window and
    // its fill stand.
    RewriteNewest(k);
    return true;
}

bool CIndicatorClass::NewestValues(const CSeries& dates, int n, std::vector<double>& values)
{
    const NewestPlan& plan = Plan();
    const int window = plan.window;
    // A chart shorter than the window, or sources or an own series without
    // the records before the newest, calculate fully: a window of zeros
    // would write a wrong newest value.
    if (window < 1 || window > n || GetCount() < n - 1 || n < 2)
        return false;
    // A row that continues what the full calculation carried calculates
    // fully once an older record of a source has changed since (a late
    // trade for an older bar): the carried values no longer describe it.
    if (row.advance != nullptr && !CarriedStands())
        return false;
    const LiveSeries& live = Found();
    for (const CSeries* s : live.sources) {
        if (s == nullptr || s->GetCount() < n)
            return false;
    }
    const double ownBefore = records[static_cast<size_t>(n - 2)].value;
    if (row.formula != nullptr && ownBefore == kNullValue)
        return false;
    // The newest hook reads only its own newest records.
    const int records = plan.records;
    if (live.sources.empty() || !FillWindow(n, records))
        return false;
    return NewestLines(dates, n, ownBefore, values, ParamChanges());
}

[[gnu::always_inline]] inline bool CIndicatorClass::NewestLines(
    const CSeries& dates, int n, double ownBefore, std::vector<double>& values, unsigned long long params, bool plain)
{
    const size_t lines = row.outputs.size();
    // The kept values refilled, not made again.
    if (values.size() != lines)
        values.resize(lines);
    bool stored = false;
    if (!RowValues(n, ownBefore, values.data(), lines, params, stored))
        return false;
    const bool undated = dates.records[static_cast<size_t>(n - 1)].value == kNullValue;
    for (size_t k = 0; k < lines; ++k)
        values[k] = TakenValue(k, values[k], stored, undated, plain, n, ownBefore);
    return true;
}

[[gnu::always_inline]] inline double CIndicatorClass::TakenValue(
    size_t k, double v, bool stored, bool undated, bool plain, int n, double ownBefore) const
{
    // As a column keeps them: a value kept is finite.
    if (stored)
        v = CField::Stored(v);
    // Past every line's lead (plain) only an undated newest record nulls it.
    if (undated || (!plain && n - 1 < m_plan.leads[k]))
        v = kNullValue;
    // Without the row's nulls RowNulls gives every value as it is.
    if (!plain && k == 0 && (row.nullAfterZero || row.sourceBand)) {
        const CField& source = *m_windowFields[0];
        v = RowNulls(row, v, &source, source.GetRecordCount() - 1, ownBefore);
    }
    return v;
}

[[gnu::always_inline]] inline bool CIndicatorClass::RowValues(
    int n, double ownBefore, double* values, size_t lines, unsigned long long params, bool& stored)
{
    // While m_again stands the window has not been made again since the
    // cursor was bound to it here, and its columns stand: bound to it still,
    // the cursor counts their records and is only moved back to the first.
    if (m_again.valid && m_windowCursor.GetRecordset() == m_window.get())
        m_windowCursor.MoveFirst();
    else
        m_windowCursor.SetRecordset(m_window.get());
    const IndicatorCall& call = *m_windowCall;
    if (row.formula != nullptr) {
        // The formula continues the own record before: a null one fails it.
        if (ownBefore == kNullValue)
            return false;
        values[0] = row.formula(*this, IndicatorUpdate{call, *m_windowFields[0], ownBefore});
        return FormulaValue(values, lines);
    }
    // The hook is handed null values: a line it does not write stays null.
    for (size_t k = 0; k < lines; ++k)
        values[k] = kNullValue;
    if (row.newest != nullptr && NewestHook(call, ownBefore, values, params)) {
        stored = true;
        return true;
    }
    return WindowValues(n, values, lines);
}

bool CIndicatorClass::WindowValues(int n, double* values, size_t lines)
{
    const int window = m_plan.window;
    std::fill_n(values, lines, kNullValue);
    if (m_plan.records != window && !FillWindow(n, window))
        return false;
    m_windowCursor.SetRecordset(m_window.get());
    // What the operation over the window carries is not the full
    // calculation's. The columns it was handed are filled afresh next time.
    m_filledFrom.clear();
    m_again.valid = false;
    std::vector<double> windowCarried;
    const std::unique_ptr<CRecordset> result
        = row.run(IndicatorCall{m_windowCursor, *m_window, m_windowFields, *this, windowCarried, true});
    for (size_t k = 0; k < lines && result; ++k) {
        if (const CField* f = result->FindField(FieldName(row.outputs[k], name)))
            values[k] = Finite(f->GetValue(window));
    }
    return true;
}

[[gnu::always_inline]] inline bool CIndicatorClass::NewestHook(
    const IndicatorCall& call, double ownBefore, double* lines, unsigned long long params)
{
    if (m_olderParams != params) {
        m_older.valid = false;
        m_olderParams = params;
    }
    // A hook that gave its values has made what it keeps.
    m_older.valid = row.newest(IndicatorUpdate{call, *call.fields[0], ownBefore, &m_older}, lines);
    return m_older.valid;
}

bool CIndicatorClass::UpdateNewest(const CSeries& dates, int n)
{
    m_again.valid = false;
    std::vector<double>& values = m_lines;
    if (GetCount() < n || !NewestValues(dates, n, values))
        return false;
    WriteNewest(values, *Chart(), Found());
    // Read by the next live edit while all this stands.
    m_again = Again{true, CSeries::Generation(), ParamChanges(), ChangesBeforeNewest(), dates.ChangesBeforeNewest(),
        &dates, n, GetCount(), dates.GetCount(), lastCalcJDate, m_plan.records};
    // Each source's fill taken as a refill of the newest record needs, once:
    // a later fill clears m_again.
    for (const FilledFrom& from : m_filledFrom)
        m_again.valid = m_again.valid && FillTaken(from, m_again.generation, n, m_again.window);
    return true;
}

bool CIndicatorClass::UpdateAgain(CPriceChartCtrl& c, int n)
{
    const Again& a = m_again;
    // What the checks that have just passed again compared ParamChanges with.
    const unsigned long long params = m_passed.params;
    if (!a.valid || !c.m_LastValueOnly || a.n != n || a.generation != CSeries::Generation()
        || a.params != params || a.ownChanges != ChangesBeforeNewest() || a.ownCount != GetCount()
        || a.lastCalcJDate != lastCalcJDate || a.window != m_plan.records)
        return false;
    const LiveSeries& live = FoundSeries(&c, params);
    const CSeries& dates = *a.dates;
    if (live.dates != a.dates || a.dateChanges != dates.ChangesBeforeNewest() || a.dateCount != dates.GetCount()
        || live.sources.size() != m_windowFields.size() || m_filledFrom.size() != live.sources.size())
        return false;
    for (size_t k = 0; k < live.sources.size(); ++k) {
        // A source indicator would be calculated first.
        const CSeries* s = live.sources[k];
        if (s == nullptr || s->seriesType == kSeriesIndicator || !TakenStands(k, *s))
            return false;
    }
    for (size_t k = 0; k < live.sources.size(); ++k)
        RewriteNewest(k);
    if (!UpdateChecked(c, n, params))
        return false;
    NoteRepeat(c);
    return true;
}

[[gnu::always_inline]] inline bool CIndicatorClass::UpdateChecked(
    CPriceChartCtrl& c, int n, unsigned long long params, bool plain)
{
    const double ownBefore = records[static_cast<size_t>(n - 2)].value;
    if (row.formula != nullptr && ownBefore == kNullValue)
        return false;
    CheckedWhileHere checked{m_liveChecked};
    m_liveChecked = true;
    const bool written = NewestLines(*m_again.dates, n, ownBefore, m_lines, params, plain);
    if (written)
        WriteNewest(m_lines, c, m_live);
    return written;
}

template <class Value>
[[gnu::always_inline]] inline void CIndicatorClass::WriteLines(
    CPriceChartCtrl& c, const LiveSeries& live, size_t lines, const Value& value)
{
    const double jdate = lastCalcJDate;
    CSeries* const* series = live.lines.data();
    for (size_t k = 0; k < lines; ++k) {
        if (CSeries* s = series[k])
            EditNewest(*s, value(k), jdate);
    }
    if (live.extraLines)
        c.m_Changed = true;
}

[[gnu::always_inline]] inline bool CIndicatorClass::RepeatStep(CPriceChartCtrl& c, int n)
{
    const Repeat& r = m_repeat;
    const double ownBefore = records[static_cast<size_t>(n - 2)].value;
    double* const values = r.values;
    const size_t lines = r.lines;
    bool stored = false;
    // The formula's or the newest hook's values read from the block at once
    // (as they give them), else as RowValues has them.
    const auto hooked = [&]() __attribute__((always_inline)) {
        if (r.formula && ownBefore == kNullValue)
            return false;
        // The hook writes every line when it gives its values (see
        // IndicatorRow::repeat); failing, RowValues nulls them again.
        qel::chart::IndicatorRepeat& handed = *m_repeat.handed;
        handed.ownBefore = ownBefore;
        if (!r.hook(handed, values))
            return false;
        stored = !r.formula;
        return stored || FormulaValue(values, lines);
    };
    if (!(r.hook != nullptr && hooked()) && !RowValues(n, ownBefore, values, lines, m_passed.params, stored))
        return false;
    // NewestLines and WriteNewest in one walk over the lines (WriteLines):
    // each value taken, then written to its line's series (the values are
    // not read again). A walk of its own for each way the values are taken.
    const bool plain = r.plain;
    const auto walk = [&](bool undated, bool hooked) __attribute__((always_inline)) {
        WriteLines(c, m_live, lines, [&](size_t k) __attribute__((always_inline)) {
            return TakenValue(k, values[k], hooked, undated, plain, n, ownBefore);
        });
    };
    if (m_again.dates->records[static_cast<size_t>(n - 1)].value == kNullValue) [[unlikely]]
        walk(true, stored);
    else if (stored)
        walk(false, true);
    else
        walk(false, false);
    return true;
}

[[gnu::always_inline]] inline void CIndicatorClass::WriteNewest(
    const std::vector<double>& values, CPriceChartCtrl& c, const LiveSeries& live)
{
    // Read once: the alert check called between the lines writes neither
    // the values nor the rows or series they go to (one per output each).
    const size_t lines = values.size();
    const double* value = values.data();
    const IndicatorOutput* outputs = row.outputs.data();
    CSeries* const* series = live.lines.data();
    if (c.m_AlertLines.empty()) [[likely]] {
        // Nothing to check between the lines.
        WriteLines(c, live, lines, [value](size_t k) { return value[k]; });
        return;
    }
    for (size_t k = 0; k < lines; ++k) {
        if (outputs[k].suffix == nullptr) {
            EditNewest(*this, value[k]);
        } else if (CSeries* s = series[k]) {
            // As the control's edit by date: the line's alert check runs
            // (nothing to check without alert lines).
            const double old = EditNewest(*s, value[k]);
            if (!c.m_AlertLines.empty())
                c.CheckAlertLines(s->name, value[k], old);
            c.m_Changed = true;
        }
    }
}

bool CIndicatorClass::AppendedBar(const CSeries& dates, int n) const
{
    const CPriceChartCtrl* c = Chart();
    if (c == nullptr || !c->m_AppendedOnly || row.window == nullptr
        || (row.advance == nullptr && (row.formula != nullptr || row.appendAlone == nullptr || !row.appendAlone(*this)))
        || lastCalcJDate == 0 || n < 2 || GetCount() != n - 1 || dates.GetCount() != n
        || dates.records[static_cast<size_t>(n - 2)].jdate != lastCalcJDate || dates.changedFrom < static_cast<size_t>(n - 1))
        return false;
    if (paramValues != calcValues || paramKindList != calcKinds || paramTexts != calcTexts)
        return false;
    // The records before the new one as the last calculation read them.
    for (const CSeries* s : Found().sources) {
        if (s == nullptr || s->GetCount() != n || s->changedFrom < static_cast<size_t>(n - 1))
            return false;
    }
    return true;
}

bool CIndicatorClass::AppendNewest(const CSeries& dates, int n)
{
    const size_t lines = row.outputs.size();
    const auto linesReady = [&] {
        for (const CSeries* s : Found().lines) {
            if (s == nullptr || s->GetCount() != n - 1)
                return false;
        }
        return true;
    };
    if (!linesReady())
        return false;
    const std::vector<double> carriedBefore = carried;
    const CarriedSources fromBefore = m_carriedFrom;
    if (row.advance != nullptr) {
        // The carried values move over the bar that was the newest.
        const int window = row.window(*this);
        CRecordset input;
        std::vector<const CField*> fields;
        if (window < 1 || window > n - 1 || !CopySources(n - 1, window, input, fields) || fields.empty()
            || !row.advance(*this, fields)) {
            carried = carriedBefore;
            return false;
        }
        m_carriedFrom = CarriedFrom();
    }
    std::vector<double>& values = m_lines;
    // Found again: a source indicator calculated first may have changed the series.
    if (!NewestValues(dates, n, values) || !linesReady()) {
        carried = carriedBefore;
        m_carriedFrom = fromBefore;
        return false;
    }
    const std::vector<CSeries*>& series = Found().lines;
    const double jdate = dates.records[static_cast<size_t>(n - 1)].jdate;
    std::array<double, 3> newest{kNullValue, kNullValue, kNullValue};
    for (size_t k = 0; k < lines; ++k) {
        series[k]->AddValue(jdate, values[k], false);
        if (k < newest.size())
            newest[k] = values[k];
    }
    CheckNewestAlerts(newest.data(), std::min(lines, newest.size()));
    lastCalcJDate = jdate;
    return true;
}

[[gnu::always_inline]] inline double CIndicatorClass::EditNewest(CSeries& s, double value, double jdate) const
{
    // The newest record is the one of the last JDate but on a series whose
    // dates run otherwise: found from the end, not by a walk from the start.
    // By the size itself, so that StoreValue's test for the newest record
    // is known in line.
    const size_t size = s.records.size();
    if (size > 0 && s.records[size - 1].jdate == jdate)
        return s.StoreValue(size - 1, value);
    return s.EditValueByDate(jdate, value);
}

void CIndicatorClass::WriteOutputs(const CRecordset* result, const CField* source, const CSeries& dates, int n)
{
    const size_t lines = row.outputs.size();
    std::vector<const CField*> columns(lines, nullptr);
    std::vector<CSeries*> series(lines, nullptr);
    std::vector<int> leads(lines, 0);
    for (size_t k = 0; k < lines; ++k) {
        const IndicatorOutput& out = row.outputs[k];
        if (result != nullptr)
            columns[k] = result->FindField(FieldName(out, name));
        leads[k] = out.lead(*this);
        if (out.suffix != nullptr)
            series[k] = GetOutputSeries(name + out.suffix, out.seriesType);
    }
    ClearValues();
    if (row.title != nullptr)
        title = row.titleWithName ? name + row.title : CString(row.title);
    // Only as many records as the date series dates. Line by line, each
    // result column read from one block.
    const int count = std::min(n, dates.GetCount());
    const ChartRecord* d = dates.records.data();
    std::array<double, 3> newest{kNullValue, kNullValue, kNullValue};
    for (size_t k = 0; k < lines; ++k) {
        CSeries* out = k == 0 ? this : series[k];
        if (out == nullptr)
            continue;
        const double* column = columns[k] != nullptr ? columns[k]->Window(1, count) : nullptr;
        const bool rowNulls = k == 0 && (row.nullAfterZero || row.sourceBand || row.nullNewest);
        double before = kNullValue;
        const CField* field = columns[k];
        const int lead = leads[k];
        if (column != nullptr && !rowNulls) {
            // The common line: a block of the result column, without the
            // row's nulls.
            out->AppendColumn(static_cast<size_t>(count), d, column, static_cast<size_t>(std::max(lead, 0)));
            if (k < newest.size() && count > 0)
                newest[k] = out->records.back().value;
            continue;
        }
        out->AppendRecords(static_cast<size_t>(count), [&](size_t at) {
            const int i = static_cast<int>(at);
            double v = kNullValue;
            if (i >= lead && d[i].value != kNullValue) {
                if (column != nullptr)
                    v = Finite(column[i]);
                else if (field != nullptr)
                    v = Finite(field->GetValue(i + 1));
            }
            if (rowNulls) {
                v = RowNulls(row, v, source, i, before);
                before = v;
                if (row.nullNewest && i == n - 1)
                    v = kNullValue;
            }
            return ChartRecord{d[i].jdate, v};
        });
        if (k < newest.size() && count > 0)
            newest[k] = out->records.back().value;
    }
    if (count < n) {
        lastCalcJDate = 0;
        return;
    }
    CheckNewestAlerts(newest.data(), std::min(lines, newest.size()));
    lastCalcJDate = dates.records[static_cast<size_t>(n - 1)].jdate;
    calcValues = paramValues;
    calcKinds = paramKindList;
    calcTexts = paramTexts;
}

void CIndicatorClass::CheckNewestAlerts(const double* newest, size_t checked)
{
    if (!row.alerts)
        return;
    CPriceChartCtrl* c = Chart();
    if (LastValuesValid) {
        for (size_t k = 0; k < checked; ++k) {
            const CString& suffix = row.outputs[k].suffix != nullptr ? CString(row.outputs[k].suffix) : CString();
            c->CheckAlertLines(name + suffix, newest[k], LastValues[k]);
        }
    }
    for (size_t k = 0; k < checked; ++k)
        LastValues[k] = newest[k];
    LastValuesValid = true;
}
