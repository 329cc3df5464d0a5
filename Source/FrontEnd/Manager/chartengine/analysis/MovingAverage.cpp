#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

#include "FrontEnd/Manager/chartengine/analysis/AnalysisParts.h"
#include "FrontEnd/Manager/chartengine/analysis/LinearRegression.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <algorithm>
#include <cmath>

using analysis::NewColumn;
using analysis::SetOf;
using analysis::WindowMean;

std::unique_ptr<CRecordset> CMovingAverage::MovingAverageByType(CNavigator& cursor, const CField& source, int periods,
    int type, const CString& name)
{
    if (periods < 1)
        return nullptr;
    switch (type) {
    case 0: return SimpleMovingAverage(cursor, source, periods, name);
    case 1: return ExponentialMovingAverage(cursor, source, periods, name);
    case 2: return TimeSeriesMovingAverage(cursor, source, periods, name);
    case 3: return TriangularMovingAverage(cursor, source, periods, name);
    case 4: return VariableMovingAverage(cursor, source, name);
    case 5: return VIDYA(cursor, source, periods, 0.65, name);
    case 6: return WellesWilderSmoothing(source, periods, name);
    case 7: return WeightedMovingAverage(cursor, source, periods, name);
    default: return nullptr;
    }
}

std::unique_ptr<CRecordset> CMovingAverage::SimpleMovingAverage(CNavigator& cursor, const CField& source, int periods,
    const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    analysis::WindowMeans(source, periods, periods, n, [&out](int i, double mean) { out->SetValue(i, mean); });
    return SetOf(std::move(out));
}

bool CMovingAverage::LastSimple(const CField& x, int periods, double& value, CKeptOlder* older)
{
    const int n = x.GetRecordCount();
    if (older != nullptr && older->valid && !older->values.empty()) {
        if (const double* block = x.Window(1, n))
            return LastSimpleKept(block, n, periods, *older, value);
    }
    periods = analysis::Span(periods, n);
    if (periods < 1 || periods > n)
        return false;
    value = analysis::NewestWindowSum(x, periods, n, older, 0) / periods;
    return true;
}

namespace {

// An exponential average running over records from..n of x: seeded at record
// `seed` (p records from `from`, p the period but at most the records there
// are) with their mean, then value (1 - k) + x k. The seed reads no record
// after it, so a value never changes when a later record comes.
struct Exponential {
    int seed = 0;
    double k = 0;
    double value = 0;
    CField* out = nullptr;

    Exponential(const CField& x, int from, int n, int periods, CField& column) : out(&column)
    {
        const int m = n - from + 1;
        const int p = periods < m ? periods : m;
        seed = from + p - 1;
        k = 2.0 / (p + 1);
        value = analysis::WindowMean(x, from, seed);
        out->SetValue(seed, value);
    }
    void Step(int i, double v)
    {
        value = CMovingAverage::ExponentialStep(value, v, k);
        out->SetValue(i, value);
    }
};

} // namespace

namespace analysis {

void ExponentialOver(const CField& x, int from, int n, int periods, CField& out)
{
    if (from < 1 || from > n || periods < 1)
        return;
    Exponential a(x, from, n, periods, out);
    RunOver(n, [&](auto y) {
        for (int i = a.seed + 1; i <= n; ++i)
            a.Step(i, y(i));
    }, x);
}

void ExponentialPair(const CField& x, int n, int periodsA, CField& a, int periodsB, CField& b)
{
    if (n < 1 || periodsA < 1 || periodsB < 1)
        return;
    Exponential ea(x, 1, n, periodsA, a), eb(x, 1, n, periodsB, b);
    // The two run side by side from the later seed; each value is the one
    // it would have alone.
    const int both = std::max(ea.seed, eb.seed);
    RunOver(n, [&](auto y) {
        for (int i = ea.seed + 1; i <= both; ++i)
            ea.Step(i, y(i));
        for (int i = eb.seed + 1; i <= both; ++i)
            eb.Step(i, y(i));
        for (int i = both + 1; i <= n; ++i) {
            const double v = y(i);
            ea.Step(i, v);
            eb.Step(i, v);
        }
    }, x);
}

} // namespace analysis

// Seeded at record p with the mean of the first p records.
std::unique_ptr<CRecordset> CMovingAverage::ExponentialMovingAverage(CNavigator& cursor, const CField& source,
    int periods, const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    analysis::ExponentialOver(source, 1, n, periods, *out);
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> CMovingAverage::TimeSeriesMovingAverage(CNavigator& cursor, const CField& source,
    int periods, const CString& name)
{
    CLinearRegression regression;
    auto set = regression.Regression(cursor, source, periods);
    if (!set)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    const CField* forecast = set->GetField(CString(L"Forecast"));
    for (int i = 1; i <= n; ++i)
        out->SetValue(i, forecast->GetValue(i));
    set->AddField(std::move(out));
    cursor.MoveFirst();
    return set;
}

// The first pass from its first full window (record L1), so that the
// second, from record N + 1, averages only means of full windows.
std::unique_ptr<CRecordset> CMovingAverage::TriangularMovingAverage(CNavigator& cursor, const CField& source,
    int periods, const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const int l1 = periods % 2 ? (periods + 1) / 2 : periods / 2;
    const int l2 = periods % 2 ? l1 : periods / 2 + 1;
    CField ma1(n, CString(L"MA1"));
    analysis::WindowMeans(source, l1, l1, n, [&ma1](int i, double mean) { ma1.SetValue(i, mean); });
    auto out = NewColumn(n, name);
    analysis::WindowMeans(ma1, l2, periods + 1, n, [&out](int i, double mean) { out->SetValue(i, mean); });
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// From 0 at record 1; a record whose oscillator has no value (a window
// without change) does not move the average.
std::unique_ptr<CRecordset> CMovingAverage::VariableMovingAverage(CNavigator& cursor, const CField& source,
    const CString& name)
{
    COscillator oscillator;
    auto set = oscillator.ChandeMomentumOscillator(cursor, source, 9, CString(L"CMO"));
    const int n = cursor.GetRecordCount();
    auto out = NewColumn(n, name);
    const CField* cmo = set->GetField(CString(L"CMO"));
    if (n >= 1) {
        double value = 0;
        for (int i = 2; i <= n; ++i) {
            const double v = cmo->GetValue(i);
            const double c = v == kAnalysisNull ? 0 : std::fabs(v / 100);
            value = (1 - c) * value + c * source.GetValue(i);
            out->SetValue(i, value);
        }
    }
    set->AddField(std::move(out));
    cursor.MoveFirst();
    return set;
}

std::unique_ptr<CRecordset> CMovingAverage::WeightedMovingAverage(CNavigator& cursor, const CField& source,
    int periods, const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const double d = periods * (periods + 1.0) / 2;
    auto out = NewColumn(n, name);
    struct Weighted {
        int w = 0;
        double sum = 0;
    };
    analysis::FoldWindows(source, periods, periods + 1, n, [](int) { return Weighted{}; },
        [](Weighted& a, double v) { a.sum += ++a.w * v; }, [&](int i, const Weighted& a) { out->SetValue(i, a.sum / d); });
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// out[i] = (1 - r) out[i-1] + r x[i] from record 2, out[1] = 0, with r the
// scale times the R-squared of the regression over the periods at i.
std::unique_ptr<CRecordset> CMovingAverage::VIDYA(CNavigator& cursor, const CField& source, int periods,
    double rsquaredScale, const CString& name)
{
    CLinearRegression regression;
    auto set = regression.Regression(cursor, source, periods);
    if (!set)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    const CField* rsquared = set->GetField(CString(L"RSquared"));
    double value = 0;
    for (int i = 2; i <= n; ++i) {
        const double r = rsquared->GetValue(i) * rsquaredScale;
        value = (1 - r) * value + r * source.GetValue(i);
        out->SetValue(i, value);
    }
    set->AddField(std::move(out));
    cursor.SetPosition(n + 1);
    return set;
}

// Over the records from first on: seeded at record first + N - 1 with the
// mean of the first N of them, then value + (x - value) / N. A price column
// has a value at record 1 and starts there (the seed at record N); the true
// range and the directional moves have none at record 1 and start from 2.
std::unique_ptr<CRecordset> CMovingAverage::WellesWilderSmoothing(const CField& source, int periods, const CString& name,
    int first)
{
    if (periods < 1 || first < 1)
        return nullptr;
    const int n = source.GetRecordCount();
    auto out = NewColumn(n, name);
    // Fewer records than the seed needs (asked without overflow).
    if (n < first || periods > n - first + 1)
        return SetOf(std::move(out));
    const int seed = first + periods - 1;
    double value = WindowMean(source, first, seed);
    out->SetValue(seed, value);
    for (int i = seed + 1; i <= n; ++i) {
        value += (source.GetValue(i) - value) / periods;
        out->SetValue(i, value);
    }
    return SetOf(std::move(out));
}

// x[i] over the mean of the N records before it, from record N (whose
// window takes in record 0, which holds 0).
std::unique_ptr<CRecordset> CMovingAverage::RelativeToPriorAverage(CNavigator& cursor, const CField& source,
    int periods, const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    for (int i = periods; i <= n; ++i) {
        const double m = WindowMean(source, i - periods, i - 1);
        out->SetValue(i, m == 0 ? kAnalysisNull : source.GetValue(i) / m);
    }
    return SetOf(std::move(out));
}

int CMovingAverage::FirstRecord(int type, int periods, int n)
{
    switch (type) {
    case 0: return periods;
    case 1: return periods < n ? periods : (n > 0 ? n : 1);
    case 2:
    case 3:
    case 7: return periods < n ? periods + 1 : n + 1;
    case 6: return periods <= n ? periods : n + 1; // from record 1, seeded at N
    case 4: return 1;
    case 5: return n >= 2 ? 2 : 1;
    default: return n + 1;
    }
}

std::unique_ptr<CField> CMovingAverage::AverageFrom(const CField& source, int first, int periods, int type,
    const CString& name, int* firstValue)
{
    const int n = source.GetRecordCount();
    if (first < 1)
        first = 1;
    const int m = first <= n ? n - first + 1 : 0;
    periods = analysis::Span(periods, m);
    if (type == 1) {
        // Over the records from first on in place: the values of the
        // average over a copy of them.
        if (periods < 1)
            return nullptr;
        auto out = NewColumn(n, name);
        analysis::ExponentialOver(source, first, n, periods, *out);
        if (firstValue)
            *firstValue = first + FirstRecord(type, periods, m) - 1;
        return out;
    }
    CRecordset values;
    CField* part = values.AddField(NewColumn(m, CString(L"x")));
    part->CopyRecords(1, source, first, m);
    CNavigator cursor;
    cursor.SetRecordset(&values);
    CMovingAverage average;
    auto set = average.MovingAverageByType(cursor, *part, periods, type, name);
    if (!set)
        return nullptr;
    const CField* result = set->GetField(name);
    auto out = NewColumn(n, name);
    out->CopyRecords(first, *result, 1, m);
    if (firstValue)
        *firstValue = first + FirstRecord(type, periods, m) - 1;
    return out;
}

std::unique_ptr<CRecordset> CMovingAverage::AverageOfValues(CNavigator& cursor, const CField& source, int first,
    int periods, int type, const CString& name, int* firstValue)
{
    const int n = cursor.GetRecordCount();
    if (first < 1)
        first = 1;
    std::vector<int> at;
    for (int r = first; r <= n; ++r)
        if (source.GetValue(r) != kAnalysisNull)
            at.push_back(r);
    const int m = static_cast<int>(at.size());
    if (first == 1 && m == n) {
        CMovingAverage average;
        auto set = average.MovingAverageByType(cursor, source, periods, type, name);
        if (set && firstValue)
            *firstValue = FirstRecord(type, analysis::Span(periods, n), n);
        return set;
    }
    if (m == 0) {
        if (periods < 1 || type < 0 || type > 7)
            return nullptr;
        auto column = NewColumn(n, name);
        for (int r = first; r <= n; ++r)
            column->SetValue(r, kAnalysisNull);
        if (firstValue)
            *firstValue = n + 1;
        return SetOf(std::move(column));
    }
    CRecordset values;
    CField* part = values.AddField(NewColumn(m, CString(L"x")));
    for (int j = 0; j < m; ++j)
        part->SetValue(j + 1, source.GetValue(at[static_cast<size_t>(j)]));
    CNavigator own;
    own.SetRecordset(&values);
    CMovingAverage average;
    auto set = average.MovingAverageByType(own, *part, periods, type, name);
    if (!set)
        return nullptr;
    auto out = std::make_unique<CRecordset>();
    for (int i = 1; i <= set->GetFieldCount(); ++i) {
        const CField& dense = *set->GetFieldAt(i);
        auto column = NewColumn(n, dense.GetFieldName());
        for (int r = first; r <= n; ++r)
            column->SetValue(r, kAnalysisNull);
        for (int j = 0; j < m; ++j)
            column->SetValue(at[static_cast<size_t>(j)], dense.GetValue(j + 1));
        out->AddField(std::move(column));
    }
    if (firstValue) {
        const int k = FirstRecord(type, analysis::Span(periods, m), m);
        *firstValue = k <= m ? at[static_cast<size_t>(k - 1)] : n + 1;
    }
    return out;
}
