/*
 * Computes price and volume oscillators from columns whose records are numbered from 1. The
 * methods that return a record set take the record count from the cursor, fit their periods to it
 * with Span, read the input columns by index and hand the caller a newly built set. Average and
 * MacdLines supply the smoothed columns; MACD and MACDHistogram both build on MacdLines and
 * HistogramOf. A computed result leaves the cursor at record 1, while a null return for bad
 * arguments comes before any work. LastWilliamsPctR stands apart: it needs no cursor, gives one
 * value for the newest record and must agree with WilliamsPctR.
 */
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include "FrontEnd/Manager/chartengine/analysis/AnalysisParts.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/OscillatorParts.h"

#include <algorithm>
#include <cmath>

using analysis::NewColumn;
using analysis::SetOf;
using analysis::TakeField;

namespace analysis {

// MacdLines accepts 6 as well, with its own check of 0 to 7, so the two checks are not
// interchangeable.
bool OwnCode(int type) { return type >= 0 && type <= 7 && type != 6; }

// Moves the value column out of a temporary record set. The column is named "MA" whatever the
// caller's result is called, which is why EaseOfMovement renames it.
std::unique_ptr<CField> Average(CNavigator& cursor, const CField& x, int periods, int type, int n)
{
    CMovingAverage average;
    auto set = average.MovingAverageByType(cursor, x, periods, type, CString(L"MA"));
    if (!set)
        return nullptr;
    // The column is looked up by name, so this has to be the name given to MovingAverageByType
    // above.
    return TakeField(*set, CString(L"MA"), n);
}

// The periods come in the order signal, long, short, all plain ints: swapping the two cycles still
// compiles and turns the sign of the line. With a short average of 52 and a long one of 50 the
// line is 2. A false from the first check leaves out untouched; a false at the end leaves it
// partly filled.
bool MacdLines(CNavigator& cursor, const CField& x, int signalPeriods, int longCycle, int shortCycle, int type,
    const CString& name, MacdColumns& out)
{
    if (signalPeriods < 1 || longCycle < 1 || shortCycle < 1 || type < 0 || type > 7)
        return false;
    const int n = cursor.GetRecordCount();
    signalPeriods = Span(signalPeriods, n);
    longCycle = Span(longCycle, n);
    shortCycle = Span(shortCycle, n);
    std::unique_ptr<CField> shortAverage, longAverage;
    // For type 1 one ExponentialPair call fills both averages, so the two columns have to exist
    // before it.
    if (type == 1) {
        shortAverage = NewColumn(n, CString(L"MA"));
        longAverage = NewColumn(n, CString(L"MA"));
        ExponentialPair(x, n, shortCycle, *shortAverage, longCycle, *longAverage);
    } else {
        shortAverage = Average(cursor, x, shortCycle, type, n);
        longAverage = Average(cursor, x, longCycle, type, n);
    }
    out.line = NewColumn(n, name);
    // The line from the first record where both averages have a value (the
    // records before it hold 0); the signal averages the line from there.
    out.first = std::max(CMovingAverage::FirstRecord(type, shortCycle, n), CMovingAverage::FirstRecord(type, longCycle, n));
    for (int i = out.first; i <= n; ++i)
        out.line->SetValue(i, shortAverage->GetValue(i) - longAverage->GetValue(i));
    // With too few records the line has no value to average. The signal is then a fresh column and
    // signalFirst is n + 1, so a loop that starts there, as in HistogramOf, does not run.
    if (out.first <= n) {
        // The signal is averaged from the line as its column holds it, not from the bare
        // difference. MacdStep matches this by passing its line through CField::Stored before
        // stepping the signal.
        out.signal = CMovingAverage::AverageFrom(*out.line, out.first, signalPeriods, type, name + L"Signal",
            &out.signalFirst);
    } else {
        out.signal = NewColumn(n, name + L"Signal");
        out.signalFirst = n + 1;
    }
    // Handed on because MACD reads both averages at record n - 1 to fill its MacdAverages.
    out.shortAverage = std::move(shortAverage);
    out.longAverage = std::move(longAverage);
    return out.signal != nullptr;
}

} // namespace analysis

using analysis::Average;
using analysis::OwnCode;

// Weighs the sum of rises against the sum of falls over the last periods changes, giving 100 when
// all changes are rises and -100 when all are falls. For periods 3 and the values 10, 12, 11, 14,
// record 4 has up 5 and down 1, so 100 * 4 / 6 = 66.67.
std::unique_ptr<CRecordset> COscillator::ChandeMomentumOscillator(CNavigator& cursor, const CField& x, int periods,
    const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    // The window's first change reads record r - periods, so periods + 1 is the earliest record
    // with a full window.
    for (int r = periods + 1; r <= n; ++r) {
        double up = 0, down = 0;
        for (int k = r - periods + 1; k <= r; ++k) {
            const double now = x.GetValue(k), before = x.GetValue(k - 1);
            if (now > before)
                up += now - before;
            else if (now < before)
                down += before - now;
        }
        // A window without any change would divide 0 by 0, so it is marked null instead.
        out->SetValue(r, up + down == 0 ? kAnalysisNull : 100 * (up - down) / (up + down));
    }
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Gives the value as a percentage of the one periods records earlier: from 50 to 55 is 110, and an
// unchanged value is 100.
std::unique_ptr<CRecordset> COscillator::Momentum(CNavigator& cursor, const CField& x, int periods, const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    // Output starts one record after the first that has a base: with periods 3 the first value is
    // at record 5, measured against record 2.
    for (int r = periods + 2; r <= n; ++r) {
        const double base = x.GetValue(r - periods);
        out->SetValue(r, 100 * (x.GetValue(r) - base) / base + 100);
    }
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Smooths x exponentially three times and gives the percent change of the last average from one
// record to the next; a step from 50 to 51 gives 2.
std::unique_ptr<CRecordset> COscillator::TRIX(CNavigator& cursor, const CField& x, int periods, const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    // Each average starts where the one it averages has its first value,
    // so that no leading 0 enters it; a null record stays null throughout.
    int first = 1;
    // The variable first is handed in as the start and receives the start of the new average, so
    // these three calls depend on their order.
    auto e1 = CMovingAverage::AverageOfValues(cursor, x, first, periods, 1, CString(L"EMA1"), &first);
    auto e2 = CMovingAverage::AverageOfValues(cursor, *e1->GetField(CString(L"EMA1")), first, periods, 1,
        CString(L"EMA2"), &first);
    auto e3 = CMovingAverage::AverageOfValues(cursor, *e2->GetField(CString(L"EMA2")), first, periods, 1,
        CString(L"EMA3"), &first);
    const CField& e = *e3->GetField(CString(L"EMA3"));
    auto out = NewColumn(n, name);
    bool hasBefore = false;
    double before = 0;
    for (int r = first; r <= n; ++r) {
        const double now = e.GetValue(r);
        // A null record does not replace before, so the next value is compared with the latest one
        // that was not null.
        if (now == kAnalysisNull) {
            out->SetValue(r, kAnalysisNull);
            continue;
        }
        // The first value has nothing to be compared with, and a before of 0 cannot be divided by;
        // in both cases the record keeps what the new column held.
        if (hasBefore && before != 0)
            out->SetValue(r, 100 * (now - before) / before);
        before = now;
        hasBefore = true;
    }
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Blends three window ratios with weights 4, 2 and 1, cycle1 counting most. Ratios of 0.5, 0.6 and
// 0.4 give 100 * (2 + 1.2 + 0.4) / 7 = 51.43.
std::unique_ptr<CRecordset> COscillator::UltimateOscillator(CNavigator& cursor, const CRecordset& input, int cycle1,
    int cycle2, int cycle3, const CString& name)
{
    if (cycle1 < 1 || cycle2 < 1 || cycle3 < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    cycle1 = analysis::Span(cycle1, n);
    cycle2 = analysis::Span(cycle2, n);
    cycle3 = analysis::Span(cycle3, n);
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    const CField& c = *input.GetField(CString(L"Close"));
    // Both lambdas read the close of record k - 1, so k must be at least 2. A gap from the
    // previous close counts as part of the pressure and of the range.
    const auto bp = [&](int k) { return c.GetValue(k) - std::min(l.GetValue(k), c.GetValue(k - 1)); };
    const auto tr = [&](int k) {
        const double before = c.GetValue(k - 1);
        return std::max({h.GetValue(k) - l.GetValue(k), h.GetValue(k) - before, before - l.GetValue(k)});
    };
    // Sums first and divides once, so records with a wide range weigh more than they would in a
    // mean of single ratios.
    const auto ratio = [&](int r, int cycle) {
        double pressure = 0, range = 0;
        for (int k = r - cycle + 1; k <= r; ++k) {
            pressure += bp(k);
            range += tr(k);
        }
        return pressure / range;
    };
    auto out = NewColumn(n, name);
    // The longest cycle sets the start for all three ratios; the extra 1 keeps k - 1 at record 1
    // or above.
    for (int r = std::max({cycle1, cycle2, cycle3}) + 1; r <= n; ++r)
        out->SetValue(r, 100 * (4 * ratio(r, cycle1) + 2 * ratio(r, cycle2) + ratio(r, cycle3)) / 7);
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Divides the spread of the window by the sum of its absolute changes: near 1 for a steady trend,
// near 0 for back-and-forth movement. For periods 3 and 10, 12, 11, 14, record 4 has a spread of
// 14 - 11 = 3 and changes of 2 + 1 + 3 = 6, giving 0.5.
std::unique_ptr<CRecordset> COscillator::VerticalHorizontalFilter(CNavigator& cursor, const CField& x, int periods,
    const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    for (int r = periods + 1; r <= n; ++r) {
        double highest = x.GetValue(r), lowest = highest, sum = 0;
        for (int k = r - periods + 1; k <= r; ++k) {
            const double v = x.GetValue(k);
            if (v < lowest)
                lowest = v;
            else if (v > highest)
                highest = v;
            // The change into the window's oldest record is counted too, although the value before
            // it takes no part in highest and lowest.
            sum += std::fabs(v - x.GetValue(k - 1));
        }
        out->SetValue(r, std::fabs((highest - lowest) / sum));
    }
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

namespace {

// The highest starts from the oldest record of the window and the lowest from the newest. The
// starts matter when a value is NaN: std::max and std::min keep a NaN they start with but pass
// over one met later. LastWilliamsPctR relies on exactly this order.
double WilliamsAt(const CField& h, const CField& l, const CField& c, int periods, int r)
{
    double highest = h.GetValue(r - periods + 1), lowest = l.GetValue(r);
    for (int k = r - periods + 1; k <= r; ++k) {
        highest = std::max(highest, h.GetValue(k));
        lowest = std::min(lowest, l.GetValue(k));
    }
    // With a highest of 20, a lowest of 10 and a close of 17 this is -100 * 3 / 10 = -30.
    return analysis::WilliamsValue(highest, lowest, c.GetValue(r));
}

} // namespace

std::unique_ptr<CRecordset> COscillator::WilliamsPctR(CNavigator& cursor, const CRecordset& input, int periods,
    const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    const CField& c = *input.GetField(CString(L"Close"));
    auto out = NewColumn(n, name);
    for (int r = periods + 1; r <= n; ++r)
        out->SetValue(r, WilliamsAt(h, l, c, periods, r));
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Gives the newest value without walking the whole window again when older already holds the
// extremes of the records before it. The newest record is joined in afterwards and never stored in
// older, so it may change between calls.
bool COscillator::LastWilliamsPctR(const CField& high, const CField& low, const CField& close, int periods, double& value,
    CKeptOlder* older)
{
    const int n = high.GetRecordCount();
    periods = analysis::Span(periods, n);
    // WilliamsPctR writes its first value at record periods + 1, so with fewer records the newest
    // one has none.
    if (periods < 1 || n < periods + 1 || low.GetRecordCount() != n || close.GetRecordCount() != n)
        return false;
    // With periods 1 the window is the newest record alone, which leaves no earlier record whose
    // extremes could be kept.
    if (older == nullptr || periods < 2) {
        value = WilliamsAt(high, low, close, periods, n);
        return true;
    }
    // WilliamsAt's running highest before the newest record, and the first
    // lowest of the records before it: the newest low, where WilliamsAt's
    // walk starts, stands unless one of them is below it.
    older->At(1);
    // These are references, so the loop below writes straight into older and a later call can
    // reuse the results.
    double& highest = older->values[0];
    double& lowest = older->values[1];
    if (!older->valid) {
        highest = high.GetValue(n - periods + 1);
        lowest = low.GetValue(n - periods + 1);
        for (int k = n - periods + 1; k < n; ++k) {
            highest = std::max(highest, high.GetValue(k));
            lowest = std::min(lowest, low.GetValue(k));
        }
    }
    // The kept lowest starts from the oldest record, so a NaN there sticks, while WilliamsAt
    // starts from the newest low and would pass over it. The full walk is then needed to get the
    // same value.
    if (std::isnan(lowest)) {
        value = WilliamsAt(high, low, close, periods, n);
        return true;
    }
    const double newestLow = low.GetValue(n);
    // The comparison is written so that a NaN newest low wins, as it does in WilliamsAt, where the
    // walk starts from it.
    const double h = std::max(highest, high.GetValue(n)), l = lowest < newestLow ? lowest : newestLow;
    value = analysis::WilliamsValue(h, l, close.GetValue(n));
    return true;
}

// Keeps a running total over the whole column, so changing one early record shifts every later
// value.
std::unique_ptr<CRecordset> COscillator::WilliamsAccumulationDistribution(CNavigator& cursor, const CRecordset& input,
    const CString& name)
{
    const int n = cursor.GetRecordCount();
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    const CField& c = *input.GetField(CString(L"Close"));
    auto out = NewColumn(n, name);
    double total = 0;
    for (int r = 2; r <= n; ++r) {
        const double now = c.GetValue(r), before = c.GetValue(r - 1);
        const double trh = std::max(before, h.GetValue(r)), trl = std::min(before, l.GetValue(r));
        // On a rise the distance up from the lower of low and previous close is added; on a fall
        // the distance down from the higher of high and previous close is taken off. With a
        // previous close of 10, high 12 and low 9, a close of 11 adds 2 and a close of 9 subtracts
        // 3. An unchanged close leaves the total alone.
        total += now > before ? now - trl : now < before ? now - trh : 0;
        out->SetValue(r, total);
    }
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Here the short period comes before the long one, the reverse of PriceOscillator and MACD.
std::unique_ptr<CRecordset> COscillator::VolumeOscillator(CNavigator& cursor, const CField& volume, int shortTerm,
    int longTerm, int kind, const CString& name)
{
    if (shortTerm < 1 || longTerm < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    shortTerm = analysis::Span(shortTerm, n);
    longTerm = analysis::Span(longTerm, n);
    CMovingAverage average;
    auto s1 = average.SimpleMovingAverage(cursor, volume, shortTerm, CString(L"MA1"));
    auto s2 = average.SimpleMovingAverage(cursor, volume, longTerm, CString(L"MA2"));
    const CField& a1 = *s1->GetField(CString(L"MA1"));
    const CField& a2 = *s2->GetField(CString(L"MA2"));
    auto out = NewColumn(n, name);
    // Declared outside the loop on purpose for kind 2: a record whose long average is not above 0
    // repeats the previous value. Averages of 150 and 120 give 30 for kind 1 and 25 for kind 2;
    // any other kind gives 0.
    double value = 0;
    for (int r = 1; r <= n; ++r) {
        if (kind == 1)
            value = a1.GetValue(r) - a2.GetValue(r);
        else if (kind == 2 && a2.GetValue(r) > 0)
            value = 100 * (a1.GetValue(r) - a2.GetValue(r)) / a2.GetValue(r);
        else if (kind != 2)
            value = 0;
        out->SetValue(r, value);
    }
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Averages the high-low range and gives its percent change over rateOfChange records; an average
// going from 4 to 5 gives 25.
std::unique_ptr<CRecordset> COscillator::ChaikinVolatility(CNavigator& cursor, const CRecordset& input, int periods,
    int rateOfChange, int type, const CString& name)
{
    if (periods < 1 || rateOfChange < 1 || !OwnCode(type))
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    rateOfChange = analysis::Span(rateOfChange, n);
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    CField hl(n, CString(L"HL"));
    for (int r = 1; r <= n; ++r)
        hl.SetValue(r, h.GetValue(r) - l.GetValue(r));
    // The result is used without a null check, so periods and type have to be screened before this
    // call.
    auto a = Average(cursor, hl, periods, type, n);
    auto out = NewColumn(n, name);
    double value = 0;
    for (int r = rateOfChange + 1; r <= n; ++r) {
        const double before = a->GetValue(r - rateOfChange), now = a->GetValue(r);
        // An average of 0 on either side gives no new value, and the record repeats the last one,
        // or 0 at the start.
        if (before != 0 && now != 0)
            value = 100 * (now - before) / before;
        out->SetValue(r, value);
    }
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Places the close within the window's range, optionally smooths that into %K, then averages %K
// into %D. With a highest of 20, a lowest of 10 and a close of 17 the raw value is 70.
std::unique_ptr<CRecordset> COscillator::StochasticOscillator(CNavigator& cursor, const CRecordset& input, int kPeriods,
    int kSlowing, int dPeriods, int type)
{
    if (kPeriods < 1 || dPeriods < 1 || !OwnCode(type))
        return nullptr;
    const int n = cursor.GetRecordCount();
    kPeriods = analysis::Span(kPeriods, n);
    kSlowing = analysis::Span(kSlowing, n);
    dPeriods = analysis::Span(dPeriods, n);
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    const CField& c = *input.GetField(CString(L"Close"));
    auto raw = NewColumn(n, CString(L"%K"));
    analysis::WindowRanges(h, l, kPeriods, kPeriods + 1, n, [&](int r, double highest, double lowest) {
        const double close = c.GetValue(r);
        const bool missing = close == kAnalysisNull || highest == kAnalysisNull || lowest == kAnalysisNull;
        raw->SetValue(r, missing ? kAnalysisNull : 100 * (close - lowest) / (highest - lowest));
    });
    // A record without a value (a missing price, a flat range) is null in
    // %K and %D and stays out of their averages.
    std::unique_ptr<CRecordset> result;
    // kSlowing is not refused when it is 0 or below; the raw column then becomes %K itself. The
    // move is confined to the other branch because the averaging here still reads raw.
    if (kSlowing > 0)
        result = CMovingAverage::AverageOfValues(cursor, *raw, 1, kSlowing, type, CString(L"%K"));
    else
        result = SetOf(std::move(raw));
    auto d = CMovingAverage::AverageOfValues(cursor, *result->GetField(CString(L"%K")), 1, dPeriods, type,
        CString(L"%D"));
    // Added last, so %D follows %K and whatever other columns the slowing average brought.
    result->AddField(TakeField(*d, CString(L"%D"), n));
    cursor.MoveFirst();
    return result;
}

std::unique_ptr<CRecordset> COscillator::PriceOscillator(CNavigator& cursor, const CField& x, int longCycle,
    int shortCycle, int type, const CString& name)
{
    if (longCycle < 1 || shortCycle < 1 || !OwnCode(type))
        return nullptr;
    // Compares the cycles as passed, before Span changes them. Callers have to tell this empty set
    // from the null pointer that bad arguments give.
    if (!(shortCycle < longCycle))
        return std::make_unique<CRecordset>();
    const int n = cursor.GetRecordCount();
    longCycle = analysis::Span(longCycle, n);
    shortCycle = analysis::Span(shortCycle, n);
    auto al = Average(cursor, x, longCycle, type, n);
    auto as = Average(cursor, x, shortCycle, type, n);
    auto out = NewColumn(n, name);
    // Percent of the long average: 52 against 50 gives 4.
    for (int r = longCycle + 1; r <= n; ++r)
        out->SetValue(r, 100 * (as->GetValue(r) - al->GetValue(r)) / al->GetValue(r));
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

namespace {

// The exponential average's factor over n records from `from` (its period
// at most the records there are) and its seed.
double ExponentialFactor(int periods, int from, int n, int& seed)
{
    // For periods 9 from record 5 of 20, m is 16, so the seed is record 13 and the factor 2 / 10 =
    // 0.2. With only 10 records m is 6, so p drops to 6, the seed to record 10 and the factor
    // becomes 2 / 7.
    const int m = n - from + 1;
    const int p = periods < m ? periods : m;
    seed = from + p - 1;
    return 2.0 / (p + 1);
}

} // namespace

namespace {
// The line less its signal from the signal's first record (0 before it).
std::unique_ptr<CField> HistogramOf(const analysis::MacdColumns& lines, int n, const CString& name)
{
    auto out = NewColumn(n, name);
    for (int r = lines.signalFirst; r <= n; ++r)
        out->SetValue(r, lines.line->GetValue(r) - lines.signal->GetValue(r));
    return out;
}
} // namespace

// Besides the columns it can fill averages with the state after record n - 1, from which MacdStep
// recomputes the newest record alone.
std::unique_ptr<CRecordset> COscillator::MACD(CNavigator& cursor, const CField& x, int signalPeriods, int longCycle,
    int shortCycle, int type, const CString& name, MacdAverages* averages, const CString* histogramName)
{
    analysis::MacdColumns lines;
    if (!analysis::MacdLines(cursor, x, signalPeriods, longCycle, shortCycle, type, name, lines))
        return nullptr;
    if (averages != nullptr) {
        // As MacdLines spans the periods and the exponential average seeds.
        const int n = cursor.GetRecordCount();
        int shortSeed = 0, longSeed = 0, signalSeed = 0;
        MacdAverages& a = *averages;
        a.shortFactor = ExponentialFactor(analysis::Span(shortCycle, n), 1, n, shortSeed);
        a.longFactor = ExponentialFactor(analysis::Span(longCycle, n), 1, n, longSeed);
        // The signal sees only the m records from lines.first on, so its period is fitted to n and
        // then to m, and its seed is counted from lines.first.
        const int m = n - lines.first + 1;
        a.signalFactor = ExponentialFactor(analysis::Span(analysis::Span(signalPeriods, n), m), lines.first, n, signalSeed);
        a.shortAverage = lines.shortAverage->GetValue(n - 1);
        a.longAverage = lines.longAverage->GetValue(n - 1);
        a.signal = lines.signal->GetValue(n - 1);
        // Record n - 1 must lie past all three seeds. If lines.first is 26 and signalPeriods 9,
        // the signal's seed is record 34, so valid needs n of at least 36. Other average types do
        // not advance by ExponentialStep and stay invalid.
        a.valid = type == 1 && n >= 2 && std::max({shortSeed, longSeed, signalSeed}) <= n - 2 && a.shortAverage != kAnalysisNull
            && a.longAverage != kAnalysisNull && a.signal != kAnalysisNull;
    }
    cursor.MoveFirst();
    if (histogramName != nullptr) {
        // The histogram has to be built before the moves below empty lines.
        auto histogram = HistogramOf(lines, cursor.GetRecordCount(), *histogramName);
        return SetOf(std::move(lines.line), std::move(lines.signal), std::move(histogram));
    }
    return SetOf(std::move(lines.line), std::move(lines.signal));
}

// Fixes type 1 and the Close column, and returns the histogram alone; the line and signal are
// dropped with lines.
std::unique_ptr<CRecordset> COscillator::MACDHistogram(CNavigator& cursor, const CRecordset& input, int signalPeriods,
    int longCycle, int shortCycle, const CString& name)
{
    analysis::MacdColumns lines;
    if (!analysis::MacdLines(cursor, *input.GetField(CString(L"Close")), signalPeriods, longCycle, shortCycle, 1, name, lines))
        return nullptr;
    auto out = HistogramOf(lines, cursor.GetRecordCount(), name);
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Divides the move of the high-low midpoint by volume per unit of range, then averages the result.
// A midpoint going from 10.5 to 11 with high 12, low 10 and volume 10000 has a box of 5000, giving
// 10000 * 0.5 / 5000 = 1.
std::unique_ptr<CRecordset> COscillator::EaseOfMovement(CNavigator& cursor, const CRecordset& input, int periods,
    int type, const CString& name)
{
    if (periods < 1 || !OwnCode(type))
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    const CField& v = *input.GetField(CString(L"Volume"));
    CField raw(n, CString(L"raw"));
    // A record whose high equals its low keeps the box ratio of the latest
    // earlier record with a range, record 1 included.
    double box = n >= 1 && h.GetValue(1) != l.GetValue(1) ? v.GetValue(1) / (h.GetValue(1) - l.GetValue(1)) : 0;
    for (int r = 2; r <= n; ++r) {
        const double move = (l.GetValue(r) + h.GetValue(r)) / 2 - (l.GetValue(r - 1) + h.GetValue(r - 1)) / 2;
        // A record with a range but no volume sets box to 0, so it and any flat records right
        // after it count 0.
        if (h.GetValue(r) != l.GetValue(r))
            box = v.GetValue(r) / (h.GetValue(r) - l.GetValue(r));
        // Without a range yet there is no box ratio: the record counts 0.
        raw.SetValue(r, box != 0 ? 10000 * move / box : 0);
    }
    auto out = Average(cursor, raw, periods, type, n);
    out->SetFieldName(name);
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// X[r] less the average floor(p / 2) + 1 records earlier, from record p + 1.
std::unique_ptr<CRecordset> COscillator::DetrendedPriceOscillator(CNavigator& cursor, const CField& x, int periods,
    int type, const CString& name)
{
    if (periods < 1 || !OwnCode(type))
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto a = Average(cursor, x, periods, type, n);
    auto out = NewColumn(n, name);
    // The first values subtract average records that are still 0.
    for (int r = periods + 1; r <= n; ++r)
        out->SetValue(r, x.GetValue(r) - a->GetValue(r - periods / 2 - 1));
    cursor.MoveFirst();
    return SetOf(std::move(out));
}
