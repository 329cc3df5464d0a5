/*
 * Derives simple series from price or volume columns: combined prices, rates of change, deviations
 * and extremes over a period, along with the prime test that PrimeNumberBands uses. The combined
 * prices run through PerRecord and the extremes through OverPeriod, each method supplying only its
 * formula or comparison. Calculations over a period begin at record periods + 1 and leave the
 * earlier records at the 0 of a new column. Nothing is kept between calls.
 */
#include "FrontEnd/Manager/chartengine/analysis/General.h"

#include "FrontEnd/Manager/chartengine/analysis/AnalysisParts.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

#include <cmath>

using analysis::NewColumn;
using analysis::SetOf;

namespace {

// Calls price with high, low and close, in that order, for each record. The result goes through
// SetValue, so an infinity or NaN is kept as null.
template <typename Price>
std::unique_ptr<CRecordset> PerRecord(CNavigator& cursor, const CRecordset& input, const CString& name, Price price)
{
    const int n = cursor.GetRecordCount();
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    const CField& c = *input.GetField(CString(L"Close"));
    auto out = NewColumn(n, name);
    for (int i = 1; i <= n; ++i)
        out->SetValue(i, price(h.GetValue(i), l.GetValue(i), c.GetValue(i)));
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// better(v, best) says whether v replaces the best so far. The cursor is only read here, while
// PerRecord and the rate calculations move it to the first record.
template <typename Better>
std::unique_ptr<CRecordset> OverPeriod(const CNavigator& cursor, const CField& x, int periods, const CString& name,
    Better better)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    // With 3 periods the first result stands at record 4 and covers records 1 to 4. The oldest of
    // them is the starting value, so the window below begins one record later.
    for (int i = periods + 1; i <= n; ++i) {
        // The N + 1 records i - N .. i.
        double best = x.GetValue(i - periods);
        analysis::ForWindow(x, i - periods + 1, i, [&](double v) { best = better(v, best) ? v : best; });
        out->SetValue(i, best);
    }
    return SetOf(std::move(out));
}

} // namespace

std::unique_ptr<CRecordset> CGeneral::HighMinusLow(CNavigator& cursor, const CRecordset& input, const CString& name)
{
    return PerRecord(cursor, input, name, [](double h, double l, double) { return h - l; });
}

std::unique_ptr<CRecordset> CGeneral::MedianPrice(CNavigator& cursor, const CRecordset& input, const CString& name)
{
    return PerRecord(cursor, input, name, [](double h, double l, double) { return (l + h) * 0.5; });
}

std::unique_ptr<CRecordset> CGeneral::TypicalPrice(CNavigator& cursor, const CRecordset& input, const CString& name)
{
    // Typical is passed by address, so it has to remain callable with three doubles and without an
    // object.
    return PerRecord(cursor, input, name, &CGeneral::Typical);
}

std::unique_ptr<CRecordset> CGeneral::WeightedClose(CNavigator& cursor, const CRecordset& input, const CString& name)
{
    // The close counts twice: a high of 12, a low of 8 and a close of 11 give 42 * 0.25 = 10.5.
    return PerRecord(cursor, input, name, [](double h, double l, double c) { return (l + h + 2 * c) * 0.25; });
}

std::unique_ptr<CRecordset> CGeneral::VolumeROC(CNavigator& cursor, const CField& x, int periods, const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    // Lives outside the loop so that a record whose base is 0 repeats the last rate, or 0 before
    // there is one. A rise from 200 to 250 gives 25.
    double r = 0;
    for (int i = periods + 1; i <= n; ++i) {
        const double base = x.GetValue(i - periods);
        if (base != 0)
            r = (x.GetValue(i) - base) / base * 100;
        out->SetValue(i, r);
    }
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> CGeneral::PriceROC(CNavigator& cursor, const CField& x, int periods, const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    for (int i = periods + 1; i <= n; ++i) {
        const double base = x.GetValue(i - periods);
        // No test for a base of 0, unlike VolumeROC: the division then gives an infinity or NaN,
        // which SetValue keeps as null, so the record has no value.
        out->SetValue(i, (x.GetValue(i) - base) / base * 100);
    }
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> CGeneral::StandardDeviation(CNavigator& cursor, const CField& x, int periods,
    int deviations, int type, const CString& name)
{
    if (periods < 1 || type == 6)
        return nullptr;
    CMovingAverage average;
    auto set = average.MovingAverageByType(cursor, x, periods, type, CString(L"Temp"));
    if (!set)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const CField& m = *set->GetField(CString(L"Temp"));
    auto out = NewColumn(n, name);
    // A sum of 12 over 3 periods with 2 deviations gives 2 * 2 = 4. The average remains in the
    // returned set as Temp, ahead of this column.
    analysis::SquaredDeviations(x, m, periods, periods + 1, n,
        [&](int i, double sum) { out->SetValue(i, deviations * std::sqrt(sum / periods)); });
    set->AddField(std::move(out));
    cursor.SetPosition(n + 1);
    return set;
}

std::unique_ptr<CRecordset> CGeneral::MaxOverPeriod(CNavigator& cursor, const CField& x, int periods,
    const CString& name)
{
    return OverPeriod(cursor, x, periods, name, [](double v, double best) { return v > best; });
}

std::unique_ptr<CRecordset> CGeneral::MinOverPeriod(CNavigator& cursor, const CField& x, int periods,
    const CString& name)
{
    return OverPeriod(cursor, x, periods, name, [](double v, double best) { return v < best; });
}

// Every number below 4 passes: 2 and 3, and also 1, 0 and the negative ones.
bool CGeneral::IsPrime(int a) const
{
    if (a < 4)
        return true;
    if (a % 2 == 0 || a % 3 == 0)
        return false;
    // The added 1 guards the root against rounding down: for 49 the limit is 8, so 7 is tried. For
    // 5 and 7 it is 3, and the loop does not run.
    const int limit = static_cast<int>(std::sqrt(static_cast<double>(a)) + 1);
    int step = 2;
    // With multiples of 2 and 3 gone, only 5, 7, 11, 13, 17 and so on need trying, by steps of 2
    // and 4 in turn. d must advance before step changes, or 7 would be missed.
    for (int d = 5; d <= limit; d += step, step = 6 - step) {
        if (a % d == 0)
            return false;
    }
    return true;
}
