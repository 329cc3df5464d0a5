// The frame every indicator class runs: a class gives one row (its
// parameters and defaults, its checks in order, its sources, the library
// call, its outputs with their null leads, its update of the newest record
// after a live edit) and the frame runs the calculation for all of them:
// preparation, checks, source columns, the library operation, the output
// loop with its leads and the alert check of each line's newest value, and
// the update of the newest record alone.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "Platform/Core/ShortText.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class CIndicatorClass;

namespace qel::chart {

struct IndicatorParam {
    int kind;
    // Its length known: the defaults are compared before every calculation.
    std::wstring_view defaultText;
};

// A check of the parameters: fails(indicator, n) true ends the calculation,
// silently when message is null, else reporting the message followed by
// the indicator's name (alone when withName is false).
struct IndicatorCheck {
    bool (*fails)(const CIndicatorClass& ind, int n);
    const wchar_t* message = nullptr;
    bool withName = true;
};

// A source column: the series named by the text of parameter `param`
// (followed by `suffix` for a symbol's member, ".high" and so on), copied
// into a column named `field`. A missing series ends the calculation after
// "Missing source field " unless unchecked (then after the copy's own
// message alone). With ofSeries the text names a series and the member is
// that of its symbol (SymbolOfSeries).
struct IndicatorSource {
    int param;
    const wchar_t* suffix;
    const wchar_t* field;
    bool checked = true;
    bool ofSeries = false;
};

// The symbol of a series name: from its first character that is no "." up
// to the next "." ("SYM" of "SYM.close"; a name without "." is its own).
CString SymbolOfSeries(const CString& series);

// A line: the column read from the operation's result (`field`, after the
// indicator's name when withName is set; the indicator's name alone when
// field is null), the suffix of its extra output series (null: the
// indicator's own series) and that series' type, and its null lead.
struct IndicatorOutput {
    const wchar_t* field;
    bool withName;
    const wchar_t* suffix;
    int seriesType;
    int (*lead)(const CIndicatorClass& ind);
};

// What the operation is handed: the cursor bound to the record set of the
// source columns (in row order, also reachable by position), the indicator,
// and what a full calculation carries to the update of the newest record
// (the RSI's averages before the newest record). overWindow: the columns
// are the window's newest records for the update of the newest record
// alone (a row whose lines take windows of their own narrows them).
struct IndicatorCall {
    CNavigator& cursor;
    CRecordset& input;
    const std::vector<const CField*>& fields;
    const CIndicatorClass& ind;
    std::vector<double>& carried;
    bool overWindow = false;
};

// The newest record after a live edit: `formula` gives the new own value
// from the source columns of the newest `window` records (call, and the
// first of them as source) and the own series' record before the newest
// (NaN: calculate fully instead).
struct IndicatorUpdate {
    const IndicatorCall& call;
    const CField& source;
    double ownBefore;
    // What the newest hook keeps over the window's records before the
    // newest (see CKeptOlder): valid while the window's columns have had
    // only their newest record written again and the parameters stand.
    CKeptOlder* older = nullptr;
};

// What a repeat live edit hands the row's repeat hook: the first source's
// kept window column in one block (block[k]: its record k + 1, of size),
// the own record before the newest and what the newest hook kept.
struct IndicatorRepeat {
    const CIndicatorClass& ind;
    const double* block;
    int size;
    double ownBefore;
    const CKeptOlder& older;
};

struct IndicatorRow {
    int typeCode;
    std::vector<IndicatorParam> params;
    std::vector<IndicatorCheck> checks;
    std::vector<IndicatorSource> sources;
    // The source whose series dates the output records.
    int dateSource = 0;
    // A date series that is no source (only found by name; missing, the
    // calculation ends silently): it takes the place of dateSource.
    const IndicatorSource* dateSeries = nullptr;
    // The date series is looked up before the sources are copied (a
    // missing one ends silently); with datesFull it must hold n records.
    bool datesFirst = false;
    bool datesFull = false;
    std::unique_ptr<CRecordset> (*run)(const IndicatorCall& call) = nullptr;
    // The sources a full calculation's operation reads, from the first
    // (null: all of them). The others are found, a source indicator among
    // them calculated and a missing one reported as for the copy, but
    // their columns hold no records.
    size_t (*fullSources)(const CIndicatorClass& ind) = nullptr;
    std::vector<IndicatorOutput> outputs;
    // The title of the own series: text after the indicator's name when
    // titleWithName is set, the text alone otherwise; none when null.
    const wchar_t* title = nullptr;
    bool titleWithName = false;
    // A record right after one written as exactly 0 is null.
    bool nullAfterZero = false;
    // A value outside half to twice the source column's record i (the
    // record before the output's own, for a source above 0) is null.
    bool sourceBand = false;
    // The alert check of the newest values.
    bool alerts = true;
    // The records are calculated again only once the date series' newest
    // record has a JDate other than the last calculation's (or the own
    // series holds other than the pass's records); until then a
    // calculation leaves them as they stand.
    bool newBarOnly = false;
    // The own line's newest record is null.
    bool nullNewest = false;
    // The own line's pen style and width, set by every calculation that
    // reaches the operation (none when -1 or 0).
    int penStyle = -1;
    int penWidth = 0;
    // The update of the newest record alone: over the newest window(ind)
    // records of each source through the same operation, or, with formula,
    // by it. No window (null, or 0) calculates fully every time.
    int (*window)(const CIndicatorClass& ind) = nullptr;
    double (*formula)(const CIndicatorClass& ind, const IndicatorUpdate& update) = nullptr;
    // A window row's newest record without the operation's columns: the
    // value of each line at the window's last record, as the operation
    // would give it (before the leads and the row's nulls); false runs the
    // operation over the window instead.
    bool (*newest)(const IndicatorUpdate& update, double* lines) = nullptr;
    // The newest records of each source the newest hook reads (at most the
    // window; null: the window).
    int (*newestWindow)(const CIndicatorClass& ind) = nullptr;
    // The sources the newest hook reads, from the first (0: all of them).
    // With newestWindow below the window, a repeat live edit writes and
    // compares only their newest records; a hook that gives no values has
    // every source's window filled afresh.
    int newestSources = 0;
    // The newest hook again at a repeat live edit, once it has given its
    // values (older holds what it kept), or the formula again (its value
    // as lines[0]): the same values from the block, read directly; false
    // (for the formula, NaN too) has them given the usual way. In place of
    // the newest hook it writes every line when it gives its values (a
    // line the newest hook leaves null, as null): the lines are not nulled
    // before it.
    bool (*repeat)(const IndicatorRepeat& r, double* lines) = nullptr;
    // A row whose update continues what the full calculation carried: the
    // carried values moved over the record before a newly appended one
    // (fields: the source columns of the window that ends there); false
    // leaves them and the calculation runs fully. A formula row without it
    // calculates fully on an appended bar. A row with it updates its newest
    // record alone only while CarriedStands(), else calculates fully.
    bool (*advance)(CIndicatorClass& ind, const std::vector<const CField*>& fields) = nullptr;
    // A window row without advance adds a newly appended bar's records
    // alone only where this holds: the operation's newest values read no
    // record before the window (no average carried from the first record),
    // so the window gives the full calculation's values. Null, or false,
    // calculates fully on an appended bar.
    bool (*appendAlone)(const CIndicatorClass& ind) = nullptr;
};

} // namespace qel::chart

class CIndicatorClass : public CIndicator {
public:
    CIndicatorClass(const CString& name, CChartPanel* panel, const qel::chart::IndicatorRow& row);

    void SetParamDefaults() override;
    int Calculate() override;

    // The parameter values as they stand (a chart file may have stored
    // fewer: the calculation never reads past them).
    int Int(int slot) const { return paramKindList[static_cast<size_t>(slot)]; }
    double Real(int slot) const { return paramValues[static_cast<size_t>(slot)]; }
    const CString& Text(int slot) const { return paramTexts[static_cast<size_t>(slot)]; }
    // The series name of a source: the parameter's text, followed by the
    // suffix for a symbol's member.
    CString SourceName(const qel::chart::IndicatorSource& source) const;

    const qel::chart::IndicatorRow& row;
    // The JDate of the newest record at the end of the last full calculation.
    double lastCalcJDate = 0;
    // What the last full calculation's operation left for the update of the
    // newest record.
    std::vector<double> carried;
    // The carried values continue the sources as they stand: no series made
    // or destroyed and no record of a source but its newest changed since
    // they were taken (by the full calculation, or moved over an appended
    // bar). Otherwise they describe records that are no longer there.
    bool CarriedStands() const { return m_carriedFrom == CarriedFrom(); }
    // The parameters the records were calculated with (an appended bar
    // adds its record only while they stand).
    std::vector<double> calcValues;
    std::vector<int16_t> calcKinds;
    std::vector<CString> calcTexts;

protected:
    struct LiveSeries;
    // The calculation but for a repeat live edit (which Calculate takes in
    // line first, see Repeat), out of its line: a class with steps around
    // the full calculation takes them here, and its repeats stay in line.
    [[gnu::noinline]] virtual int CalculateAfresh();
    // The preparation and the checks passed again, as they passed last,
    // while what they read stands (n: the pass's record count); false:
    // they run afresh.
    bool PassesAgain(CPriceChartCtrl* c, int& n);
    // The class's own steps before the checks (the MACD clamps its cycles).
    virtual void BeforeChecks() {}
    // The series whose dates the outputs take.
    const CSeries* FindDateSeries() const;
    // True when the checks pass (a failing one has ended silently or
    // reported its message).
    bool RunChecks(int n);
    // The source columns of the row, of n records, or of the newest window
    // records; empty when a source is missing (after its messages).
    bool CopySources(int n, int window, CRecordset& input, std::vector<const CField*>& fields);
    // The full calculation's output loop over the result (only as many
    // records as the date series holds), the alert check of the newest
    // values and the last JDate.
    void WriteOutputs(const CRecordset* result, const CField* source, const CSeries& dates, int n);
    // The update of the newest record alone; false when it cannot run and
    // the calculation goes on fully.
    bool UpdateNewest(const CSeries& dates, int n);
    // The same update again at the next live edit while what the last one
    // went by stands (see Again): each source's newest record into its kept
    // column, then the row's update; false when it cannot be had so, and
    // the calculation goes on as before.
    bool UpdateAgain(CPriceChartCtrl& c, int n);
    // The newest values into the own series and the lines' series (live:
    // the series found for this calculation, c the chart's).
    void WriteNewest(const std::vector<double>& values, CPriceChartCtrl& c, const LiveSeries& live);
    bool LiveEdit(const CSeries& dates, int n) const;
    // One bar appended since the last calculation and nothing else changed
    // (the sources', the dates' and the own records before it, the
    // parameters): its records are added alone, as a full calculation
    // writes them, with the alert check of the newest values.
    bool AppendedBar(const CSeries& dates, int n) const;
    bool AppendNewest(const CSeries& dates, int n);
    // The newest record's value of each line, after the leads and the row's
    // nulls, from the newest window records; false when it cannot be had.
    bool NewestValues(const CSeries& dates, int n, std::vector<double>& values);
    // Its values from the kept columns once they hold the newest records,
    // with the plan made (ownBefore: the own record before the newest;
    // params: ParamChanges as it stands).
    bool NewestLines(const CSeries& dates, int n, double ownBefore, std::vector<double>& values,
        unsigned long long params, bool plain = false);
    // The row's newest hook, handed what it kept (made afresh after a
    // parameter change).
    bool NewestHook(const qel::chart::IndicatorCall& call, double ownBefore, double* lines, unsigned long long params);
    // The row's values of the lines, before the leads and the row's nulls,
    // from the kept columns: by the formula, the newest hook or, failing
    // those, the operation over the window (WindowValues); false when they
    // cannot be had; stored: they are to be taken as a column keeps them
    // (the newest hook's), else as they are.
    bool RowValues(int n, double ownBefore, double* values, size_t lines, unsigned long long params, bool& stored);
    // The newest value of line k as NewestLines takes it from RowValues's
    // (plain: no lead nulls a line and the row has no nulls of its own;
    // undated: the date series' newest record is null).
    double TakenValue(size_t k, double v, bool stored, bool undated, bool plain, int n, double ownBefore) const;
    [[gnu::noinline]] bool WindowValues(int n, double* values, size_t lines);
    // The series the update of the newest record reads, found by name and
    // kept while no series has been made or destroyed (CSeries::Generation)
    // and the indicator's name and the texts that name the series stand
    // (compared only when the parameters may have been written since):
    // the sources in row order (null: missing), the date series, the lines'
    // series (null: missing).
    struct LiveSeries {
        bool valid = false;
        unsigned long long generation = 0;
        const CPriceChartCtrl* chart = nullptr;
        CString name;
        unsigned long long paramChanges = 0;
        std::vector<int> params;
        std::vector<CString> texts;
        std::vector<CSeries*> sources;
        const CSeries* dates = nullptr;
        std::vector<CSeries*> lines;
        // An extra line (one with a suffix) has its series among them.
        bool extraLines = false;
    };
    const LiveSeries& FoundSeries() const { return FoundSeries(Chart(), ParamChanges()); }
    // The same given the chart and ParamChanges as they stand.
    const LiveSeries& FoundSeries(const CPriceChartCtrl* c, unsigned long long params) const
    {
        return LiveStands(c, params) ? m_live : FindLiveSeries(c, params);
    }
    // The series last found stand as they are: none made or destroyed, the
    // chart, the name and the parameters as they were found under.
    bool LiveStands(const CPriceChartCtrl* c, unsigned long long params) const
    {
        return LiveFoundHere(c) && m_live.paramChanges == params;
    }
    // The same but for the parameters.
    bool LiveFoundHere(const CPriceChartCtrl* c) const
    {
        return m_live.valid && m_live.generation == CSeries::Generation() && m_live.chart == c
            && qel::SameText(m_live.name.Std(), name.Std());
    }
    // FoundSeries when they may not: the texts that name the series
    // compared, or the series found afresh (which ends the repeat below).
    const LiveSeries& FindLiveSeries(const CPriceChartCtrl* c, unsigned long long params) const;
    // The same within one calculation, once FoundSeries has checked them:
    // only the series made or destroyed since are checked.
    const LiveSeries& Found() const
    {
        if (m_liveChecked && m_live.valid && m_live.generation == CSeries::Generation())
            return m_live;
        return FoundSeries();
    }
    // What the update of the newest record reads from the parameters alone,
    // kept while they stand (CSeries::ParamChanges): the row's window (0:
    // none), the newest records the newest hook reads, each line's lead.
    struct NewestPlan {
        bool valid = false;
        unsigned long long params = 0;
        int window = 0;
        int records = 0;
        std::vector<int> leads;
        // The longest of them.
        int longestLead = 0;
    };
    const NewestPlan& Plan();
    // The newest window records of each source into the kept columns (made
    // again only when the window or the sources change); false when a
    // source indicator calculated first has made or destroyed series.
    bool FillWindow(int n, int window);
    // The alert check of the newest values against those of the last pass.
    void CheckNewestAlerts(const double* newest, size_t checked);
    // The row's pen style and width on the own line.
    void ApplyPen()
    {
        if (row.penStyle >= 0)
            lineStyle = row.penStyle;
        if (row.penWidth > 0)
            lineWidth = row.penWidth;
    }
    // Replaces the value of the series' record of the last JDate; the old value.
    double EditNewest(CSeries& s, double value) const { return EditNewest(s, value, lastCalcJDate); }
    // The same given the last JDate, read once for all the lines.
    double EditNewest(CSeries& s, double value, double jdate) const;

private:
    // What the carried values were taken from: CSeries::Generation and the
    // sources' CSeries::ChangesBeforeNewest summed (each only grows).
    struct CarriedSources {
        unsigned long long generation = 0;
        unsigned long long changes = 0;
        bool operator==(const CarriedSources&) const = default;
    };
    CarriedSources CarriedFrom() const;
    CarriedSources m_carriedFrom;
    // What the preparation and the checks last passed under: while the
    // parameters (CSeries::ParamChanges), the chart and the pass's record
    // count stand and no dialog or fix is asked for, they pass again.
    struct Passed {
        bool valid = false;
        unsigned long long params = 0;
        const CPriceChartCtrl* chart = nullptr;
        int n = 0;
        int ParamCount = 0;
    };
    Passed m_passed;
    bool ChecksStand(CPriceChartCtrl* c, int& n) const;
    mutable LiveSeries m_live;
    bool m_liveChecked = false;
    // The source columns of the last window, refilled in place.
    std::unique_ptr<CRecordset> m_window;
    std::vector<const CField*> m_windowFields;
    // What each column was last filled from (SourceWindowOf's n and window,
    // and its window): while the source's records stand but for the newest
    // value (CSeries::ChangesBeforeNewest, its count and its block) and the
    // window ends at its newest record, with the fill read from an older
    // one, only that record is written again.
    struct FilledFrom {
        const CSeries* series = nullptr;
        unsigned long long generation = 0;
        unsigned long long changes = 0;
        int count = 0;
        int n = 0;
        int asked = 0;
        SourceWindow window;
        // The window held the newest records of count with none missing,
        // and the fill was read from a record before the newest.
        bool newestAlone = false;
    };
    std::vector<FilledFrom> m_filledFrom;
    // The newest hook's kept values and the parameters they were made under.
    CKeptOlder m_older;
    unsigned long long m_olderParams = 0;
    // Source k's column given its newest record alone, when only that may
    // differ from its last fill; false leaves it to be filled afresh.
    bool RefillNewest(size_t k, const CSeries& s, unsigned long long generation, int n, int window);
    // A fill of the newest records alone taken under that generation, pass
    // record count and window.
    static bool FillTaken(const FilledFrom& from, unsigned long long generation, int n, int window)
    {
        return from.newestAlone && from.generation == generation && from.n == n && from.asked == window;
    }
    // RefillNewest of a fill known taken under the pass's generation, record
    // count and window: what the series' records may have changed since.
    bool RefillTakenNewest(size_t k, const CSeries& s);
    // The same but for the refill: only the newest record of s may differ
    // from source k's fill.
    bool TakenStands(size_t k, const CSeries& s) const;
    // What the last update of the newest record went by: the series made or
    // destroyed, the parameters, the own and the date series' records before
    // the newest and their counts, the pass's record count and the last JDate;
    // valid while the sources' fills stand as they were then (a fill taken
    // afresh clears it).
    struct Again {
        bool valid = false;
        unsigned long long generation = 0;
        unsigned long long params = 0;
        unsigned long long ownChanges = 0;
        unsigned long long dateChanges = 0;
        const CSeries* dates = nullptr;
        int n = 0;
        int ownCount = 0;
        int dateCount = 0;
        double lastCalcJDate = 0;
        // The window every source's fill was taken for.
        int window = 0;
    };
    Again m_again;
    // What the last UpdateAgain that wrote the newest values compared with
    // beside m_again and m_passed, in the form a repeat reads it: while the
    // state UpdateAgain compares stands (the chart, the checks' flags, the
    // counts) and its own records stand (the fills, m_live, m_passed and
    // m_plan, which only the steps that end it write, or, for m_again,
    // clear), the next UpdateAgain would pass as the last one did.
    struct Repeat {
        bool valid = false;
        // The chart, as the owner Chart() returns.
        CPriceChartCtrl* chart = nullptr;
        // CSeries::Generation, ParamChanges and the own series'
        // ChangesBeforeNewest summed: each only grows, so the sum stands only
        // while all three do (and with the first, the series below live).
        unsigned long long changes = 0;
        // The same for the date series and the sources (the date series
        // once, among the sources when it is one of them).
        unsigned long long sourceChanges = 0;
        // The date series is one of the sources with the count of its fill:
        // its count and changes stand with the source's.
        bool datesAmongSources = false;
        // At the pass's record count no lead nulls a line and the row has
        // no nulls of its own: only an undated newest record nulls them.
        bool plain = false;
        // The row's lines and the store of their newest values (m_lines,
        // sized for them when the repeat was noted and never sized again).
        size_t lines = 0;
        double* values = nullptr;
        // The row's repeat hook and the first source's kept column in one
        // block (the window's records, standing with m_again), when the
        // formula or the newest hook gave the values the repeat was noted
        // after.
        bool (*hook)(const qel::chart::IndicatorRepeat& r, double* lines) = nullptr;
        // The row's repeat hook gives the formula's value.
        bool formula = false;
        // The row sets a pen style or width (ApplyPen writes one).
        bool pen = false;
        const double* block = nullptr;
        int size = 0;
        // What the hook is handed, made with it: each repeat writes the own
        // record before the newest alone.
        std::optional<qel::chart::IndicatorRepeat> handed;
        // A line's series is found by the indicator's name (an extra line,
        // the name followed by its suffix): the name must stand as m_live
        // found them. Without one, the series the update reads are found
        // by the parameters' texts alone, and the update reads the name as
        // it stands.
        bool named = true;
        // Each source, with the records and the count its fill was taken
        // from, and what its newest record is written again by: the place of
        // the newest record of its kept column (m_windowFields', which
        // stand with m_again), the source record that column record holds
        // (the window's newest, inside it) and the window's fill.
        struct Source {
            const CSeries* series = nullptr;
            const ChartRecord* kept = nullptr;
            int count = 0;
            double* slot = nullptr;
            size_t newest = 0;
            double fill = 0;
        };
        std::vector<Source> sources;
        // A source the newest hook does not read (IndicatorRow's
        // newestSources): its column is not written again, and its series
        // only has to stand with the records and the count of its fill.
        struct Held {
            const CSeries* series = nullptr;
            const ChartRecord* kept = nullptr;
            int count = 0;
        };
        std::vector<Held> held;
    };
    mutable Repeat m_repeat;
    // The state read by Repeated stands (n: the pass's record count), each
    // source's newest record written into its kept column as it is found
    // standing.
    bool RepeatStands(int& n);
    // A repeat live edit taken whole: everything PassesAgain and UpdateAgain
    // compare, read against what the last UpdateAgain compared with (see
    // Repeat), then the same update (result: the calculation's). False when
    // it cannot be had so; the calculation then goes on as before.
    bool RepeatedHere(int& result);
    // After an UpdateAgain that wrote the newest values: what it compared with.
    void NoteRepeat(const CPriceChartCtrl& c);
    // UpdateAgain once its checks have passed and each source's newest
    // record is in its kept column: the row's update and the newest values
    // written.
    bool UpdateChecked(CPriceChartCtrl& c, int n, unsigned long long params, bool plain = false);
    // The same for a repeat on a chart without alert lines, in one walk
    // over the lines: each value taken as NewestLines takes it, then
    // written to its line's series as WriteNewest writes it.
    bool RepeatStep(CPriceChartCtrl& c, int n);
    // The newest values written on a chart without alert lines: each line's
    // series (the own series for the own line) takes value(k), and the
    // chart is marked changed once when an extra line was written.
    template <class Value>
    void WriteLines(CPriceChartCtrl& c, const LiveSeries& live, size_t lines, const Value& value);
    // A kept column given its source's newest record again (its fill taken
    // as a refill of the newest record, which stands).
    [[gnu::always_inline]] static void RewriteNewest(CField& column, const SourceWindow& before)
    {
        column.SetValue(before.size, before(before.size - 1));
    }
    void RewriteNewest(size_t k) { RewriteNewest(*const_cast<CField*>(m_windowFields[k]), m_filledFrom[k].window); }
    // The same for a repeat's source, its records read from `kept`.
    [[gnu::always_inline]] static void RewriteNewest(const Repeat::Source& source, const ChartRecord* kept)
    {
        *source.slot = CField::Stored(SourceWindow::Filled(kept[source.newest].value, source.fill));
    }
    CNavigator m_windowCursor;
    // What the formula and the newest hook are handed over the window,
    // made with it.
    std::optional<qel::chart::IndicatorCall> m_windowCall;
    std::vector<double> m_lines;
    NewestPlan m_plan;
};

namespace qel::chart {

// The indicator class of a type code, or null for a code without one here.
CIndicator* MakeIndicatorClass(int typeCode, const CString& name, CChartPanel* panel);

// A moving-average code the operation has no average for: outside 0 to 7
// (a chart file's -1 and 8 among them), or 6 where the operation has no
// Welles Wilder smoothing.
inline bool NoAverage(const CIndicatorClass& ind, int slot, bool hasWilder)
{
    const int code = ind.Int(slot);
    return code < 0 || code > 7 || (code == 6 && !hasWilder);
}


// What many rows share: Periods is parameter 1, the source parameter 0.
namespace rows {

inline const wchar_t* const kInvalidPeriods = L"Invalid Periods for indicator ";
inline const wchar_t* const kInvalidPeriods2 = L"Invalid Periods (min 2) for indicator ";
inline const wchar_t* const kInvalidAverage = L"Invalid Moving Average Type for indicator ";
inline const wchar_t* const kSameSource = L"Source 1 cannot be the same as Source 2\nSource 2 must be a volume series";

inline bool FewerRecordsThanPeriods(const CIndicatorClass& ind, int n) { return n < ind.Int(1); }
inline bool PeriodsAtHalf(const CIndicatorClass& ind, int n) { return ind.Int(1) >= n / 2; }
inline bool PeriodsBelow1(const CIndicatorClass& ind, int) { return ind.Int(1) < 1; }
inline bool PeriodsBelow2(const CIndicatorClass& ind, int) { return ind.Int(1) < 2; }
inline bool SameSources(const CIndicatorClass& ind, int) { return ind.Text(0) == ind.Text(1); }

// An appended bar's records from the window alone (see appendAlone): for
// every parameter value; or for the moving averages over a finite window of
// MA Type (parameter `slot`): simple, time series, triangular and weighted.
inline bool WindowAlone(const CIndicatorClass&) { return true; }
inline bool FiniteAverage(int code) { return code == 0 || code == 2 || code == 3 || code == 7; }
template <int slot> inline bool FiniteAverageAlone(const CIndicatorClass& ind) { return FiniteAverage(ind.Int(slot)); }

inline int NoLead(const CIndicatorClass&) { return 0; }
inline int Periods(const CIndicatorClass& ind) { return ind.Int(1); }
inline int PeriodsLess1(const CIndicatorClass& ind) { return ind.Int(1) - 1; }
inline int PeriodsPlus1(const CIndicatorClass& ind) { return ind.Int(1) + 1; }
inline int TwicePeriods(const CIndicatorClass& ind) { return 2 * ind.Int(1); }
inline int PeriodsPlus4(const CIndicatorClass& ind) { return ind.Int(1) + 4; }
inline int TwicePeriodsPlus4(const CIndicatorClass& ind) { return 2 * ind.Int(1) + 4; }

inline const IndicatorSource kSource{0, nullptr, L"Source"};
inline const IndicatorSource kVolume{1, nullptr, L"Volume"};
// A symbol's members (parameter 0 names the symbol), in the order the
// classes copy and check them.
inline const IndicatorSource kOpen{0, L".open", L"Open"};
inline const IndicatorSource kHigh{0, L".high", L"High"};
inline const IndicatorSource kLow{0, L".low", L"Low"};
inline const IndicatorSource kClose{0, L".close", L"Close"};
inline const IndicatorSource kBarVolume{0, L".volume", L"Volume"};
// ".open" to ".close"; with the volume after them.
inline std::vector<IndicatorSource> Bar() { return {kOpen, kHigh, kLow, kClose}; }
inline std::vector<IndicatorSource> BarVolume() { return {kOpen, kHigh, kLow, kClose, kBarVolume}; }
// Short Cycle (parameter 2) and Long Cycle (3), the long one not below the short.
inline const IndicatorCheck kShortCycle{
    [](const CIndicatorClass& ind, int) { return ind.Int(2) < 1; }, L"Invalid Short Cycle for indicator "};
inline const IndicatorCheck kLongCycle{[](const CIndicatorClass& ind, int) { return ind.Int(3) < 1 || ind.Int(3) < ind.Int(2); },
    L"Invalid Long Cycle for indicator "};
// Periods (parameter 1) and the larger cycle.
inline int PeriodsAndLargerCycle(const CIndicatorClass& ind) { return ind.Int(1) + std::max(ind.Int(2), ind.Int(3)); }
inline int ThricePeriodsPlus1(const CIndicatorClass& ind) { return 3 * (ind.Int(1) + 1); }
inline int PeriodsPlus3(const CIndicatorClass& ind) { return ind.Int(1) + 3; }
inline int PeriodsPlus2(const CIndicatorClass& ind) { return ind.Int(1) + 2; }
// The indicator's own line: the result column of the indicator's name.
inline IndicatorOutput Own(int (*lead)(const CIndicatorClass&))
{
    return IndicatorOutput{nullptr, false, nullptr, 0, lead};
}

} // namespace rows

} // namespace qel::chart
