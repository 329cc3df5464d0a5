/*
 * Calculates price bands and levels as new columns, numbered from record 1 like the columns they
 * are read from. Most of the calculations take an average from CMovingAverage and set an edge on
 * either side of it; the cursor gives the record count, and some of them move it. The two pivot
 * calculations instead share ScanPreviousDay, which reduces the bars to one day's figures, and
 * LevelColumns, which spreads each level over the last day's bars. CBands has no fields, so the
 * only thing carried from call to call is the sum in the caller's CKeptOlder.
 */
#include "FrontEnd/Manager/chartengine/analysis/Bands.h"

#include "FrontEnd/Manager/chartengine/analysis/AnalysisDates.h"
#include "FrontEnd/Manager/chartengine/analysis/AnalysisParts.h"
#include "FrontEnd/Manager/chartengine/analysis/General.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <utility>

using analysis::NewColumn;
using analysis::SetOf;
using analysis::TakeField;

// Works out the newest record alone, from the sum in older when that is valid and from the window
// itself otherwise. Nothing in older tells which column or period its sum belongs to, so the
// caller must clear valid when either changes. On false, median, top and bottom stay as they were.
bool CBands::LastBollinger(const CField& x, int periods, double deviations, int type, double& median, double& top,
    double& bottom, CKeptOlder* older)
{
    const int n = x.GetRecordCount();
    if (older != nullptr && older->valid && !older->values.empty()) {
        // Window gives null for an empty column, because record 1 then lies beyond n; the full
        // calculation below refuses that case. Once there is a block, the answer of
        // LastBollingerKept is final, a refusal included.
        if (const double* block = x.Window(1, n))
            return LastBollingerKept(block, n, periods, deviations, type, *older, median, top, bottom);
    }
    periods = analysis::Span(periods, n);
    // The first band stands at record periods + 1, so 20 periods need at least 21 records. The
    // negated range also refuses a NaN, which fails both comparisons.
    if (type != 0 || periods < 1 || periods >= n || !(deviations >= 0 && deviations <= 100))
        return false;
    // The median as its column keeps it.
    const double mean = CField::Stored(analysis::NewestWindowSum(x, periods, n, older, 0) / periods);
    // First and last record are both n, so only the newest pair of bands is asked for. The
    // distances are taken from the stored mean, just as BollingerBands takes them from its median
    // column; an unrounded shortcut here could make the two differ.
    analysis::SquaredDeviationsFrom(x, [mean](int) { return mean; }, periods, n, n,
        [&](int, double sum) { Band(mean, sum, periods, deviations, bottom, top); });
    median = mean;
    return true;
}

std::unique_ptr<CRecordset> CBands::BollingerBands(CNavigator& cursor, const CField& x, int periods,
    double deviations, int type)
{
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    // Other type codes without an average are caught below, when MovingAverageByType gives no set.
    // Here periods may equal n, which LastBollinger refuses: the set is then returned with no
    // bands in it.
    if (type == 6 || periods < 1 || periods > n || !(deviations >= 0 && deviations <= 100))
        return nullptr;
    CMovingAverage average;
    const CString medianName(L"Bollinger Band Median");
    auto set = average.MovingAverageByType(cursor, x, periods, type, medianName);
    if (!set)
        return nullptr;
    const CField& m = *set->GetField(medianName);
    auto bottom = NewColumn(n, CString(L"Bollinger Band Bottom"));
    auto top = NewColumn(n, CString(L"Bollinger Band Top"));
    // With 3 periods and 10 records the bands fill records 4 to 10, and records 1 to 3 keep the 0
    // of a new column.
    analysis::SquaredDeviations(x, m, periods, periods + 1, n, [&](int i, double sum) {
        double low = 0, high = 0;
        // Band takes the bottom before the top. With a mean of 10, a sum of 12, 3 periods and 2
        // deviations, the root of 12 / 3 is 2, so low is 6 and high is 14.
        Band(m.GetValue(i), sum, periods, deviations, low, high);
        bottom->SetValue(i, low);
        top->SetValue(i, high);
    });
    // The bands join the average's own set, so the caller gets the median column with them.
    set->AddField(std::move(bottom));
    set->AddField(std::move(top));
    cursor.SetPosition(n + 1);
    return set;
}

std::unique_ptr<CRecordset> CBands::MovingAverageEnvelope(CNavigator& cursor, const CField& x, int periods, int type,
    double percent)
{
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    if (type == 6 || periods < 1 || n < periods || !(percent >= 0 && percent <= 100))
        return nullptr;
    CMovingAverage average;
    auto set = average.MovingAverageByType(cursor, x, periods, type, CString(L"Temp"));
    if (!set)
        return nullptr;
    // The average stays in the returned set under this name, beside the two envelope columns.
    const CField& m = *set->GetField(CString(L"Temp"));
    // A percent of 5 gives 0.05, so an average of 200 has its edges at 210 and 190.
    const double f = percent / 100;
    auto top = NewColumn(n, CString(L"Envelope Top"));
    auto bottom = NewColumn(n, CString(L"Envelope Bottom"));
    for (int i = 1; i <= n; ++i) {
        top->SetValue(i, m.GetValue(i) + m.GetValue(i) * f);
        bottom->SetValue(i, m.GetValue(i) - m.GetValue(i) * f);
    }
    set->AddField(std::move(top));
    set->AddField(std::move(bottom));
    cursor.SetPosition(n + 1);
    return set;
}

std::unique_ptr<CRecordset> CBands::HighLowBands(CNavigator& cursor, const CField& high, const CField& low,
    const CField& close, int periods)
{
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    // The median below runs over half the period in whole numbers: 6 gives 3, the smallest it can
    // be, and 7 gives 3 as well.
    if (periods < 6 || periods > n)
        return nullptr;
    CMovingAverage average;
    const CString x(L"x");
    // All three averages are made under the working name x, by which TakeField finds them; the
    // names the caller sees are set afterwards.
    auto top = TakeField(*average.VIDYA(cursor, high, periods, 0.8, x), x, n);
    auto median = TakeField(*average.VIDYA(cursor, close, periods / 2, 0.8, x), x, n);
    auto bottom = TakeField(*average.VIDYA(cursor, low, periods, 0.8, x), x, n);
    top->SetFieldName(CString(L"High Low Bands Top"));
    median->SetFieldName(CString(L"High Low Bands Median"));
    bottom->SetFieldName(CString(L"High Low Bands Bottom"));
    // This leaves the cursor on the first record, where BollingerBands and MovingAverageEnvelope
    // leave it past the last.
    cursor.MoveFirst();
    return SetOf(std::move(top), std::move(median), std::move(bottom));
}

std::unique_ptr<CRecordset> CBands::FractalChaosBands(CNavigator& cursor, const CRecordset& input, int periods)
{
    // A period below 1 is replaced by 100 here, not refused as in the other calculations.
    if (periods < 1)
        periods = 100;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    CField hl3(n, CString(L"x"));
    for (int i = 1; i <= n; ++i)
        hl3.SetValue(i, (h.GetValue(i) + l.GetValue(i)) / 3);
    CMovingAverage average;
    auto aSet = average.SimpleMovingAverage(cursor, hl3, periods, CString(L"x"));
    const CField& a = *aSet->GetField(CString(L"x"));
    // The shifted copies: 0 below record 5.
    const auto shifted = [n](const CField& y, int i, int back) { return i >= 5 && i <= n ? y.GetValue(i - back) : 0.0; };
    auto upper = NewColumn(n, CString(L"Fractal High"));
    auto lower = NewColumn(n, CString(L"Fractal Low"));
    upper->SetValue(1, a.GetValue(1));
    for (int i = 2; i <= n; ++i) {
        // h1 to h4 run from the oldest record, i - 4, to i - 1, and record i completes the five.
        // The candidate is the middle one, h3 or l3, so a fractal shows two records after its bar.
        const double h1 = shifted(h, i, 4), h2 = shifted(h, i, 3), h3 = shifted(h, i, 2), h4 = shifted(h, i, 1);
        const double l1 = shifted(l, i, 4), l2 = shifted(l, i, 3), l3 = shifted(l, i, 2), l4 = shifted(l, i, 1);
        const double mh = h3 + a.GetValue(i), ml = l3;
        double fr = 0;
        // Strict against the older pair but not the newer one, so the first of two equal highs
        // wins: 3, 4, 7, 7, 5 makes a fractal of the first 7, and one record later the second 7
        // fails against it. A high fractal is tested first and leaves the low untested.
        if (h3 > h1 && h3 > h2 && h3 >= h4 && h3 >= h.GetValue(i))
            fr = mh;
        else if (l3 < l1 && l3 < l2 && l3 <= l4 && l3 <= l.GetValue(i))
            fr = ml;
        // fr tells which side was chosen; a side that does not match it repeats its level from the
        // record before. In records 2 to 4 the shifted lows are 0, so ml equals fr and the lower
        // side is written as 0.
        upper->SetValue(i, mh == fr ? h3 : upper->GetValue(i - 1));
        lower->SetValue(i, ml == fr ? l3 : lower->GetValue(i - 1));
    }
    // A level still at 0 means none has been found yet and becomes null. Record 1 is left as it
    // is.
    for (int i = 2; i <= n; ++i) {
        if (upper->GetValue(i) == 0)
            upper->SetValue(i, kAnalysisNull);
        if (lower->GetValue(i) == 0)
            lower->SetValue(i, kAnalysisNull);
    }
    return SetOf(std::move(upper), std::move(lower));
}

namespace {

// The integer part, times 10 below 10; nothing beyond a billion.
bool PrimeBase(double price, long long& v)
{
    const double whole = std::trunc(price);
    // A NaN fails this test too. The bound also keeps the upward search of PrimeNumberBands, which
    // stays below twice the value, within the range of an int.
    if (!(whole > -1e9 && whole < 1e9))
        return false;
    v = static_cast<long long>(whole);
    // 1.2345 becomes 10 and 57.9 stays 57. Negative values are multiplied as well and can leave
    // the int range, hence the long long.
    if (v < 10)
        v *= 10;
    return true;
}

} // namespace

std::unique_ptr<CRecordset> CBands::PrimeNumberBands(CNavigator& cursor, const CField& high, const CField& low)
{
    const int n = cursor.GetRecordCount();
    CGeneral general;
    auto top = NewColumn(n, CString(L"Prime Bands Top"));
    auto bottom = NewColumn(n, CString(L"Prime Bands Bottom"));
    // Kept across records: when PrimeBase refuses a price, the record repeats the last edge found,
    // or 0 if there was none.
    long long prev = 0, next = 0, v = 0, w = 0;
    for (int i = 1; i <= n; ++i) {
        // Any value of 3 or less counts as prime: a start of 0 or below is
        // its own bottom, a negative start its own top.
        if (PrimeBase(low.GetValue(i), v)) {
            // Searches down for the bottom: a low of 57 passes 56, 55 and 54 and ends at 53.
            long long k = v;
            while (k > 3 && !general.IsPrime(static_cast<int>(k)))
                --k;
            prev = k;
        }
        if (PrimeBase(high.GetValue(i), w)) {
            if (w < 0)
                next = w;
            // Searches up for the top: a high of 57 gives 59. For a positive w there is always a
            // prime before 2 * w; for a negative one the loop does not run.
            for (long long k = w; k < 2 * w; ++k) {
                if (general.IsPrime(static_cast<int>(k))) {
                    next = k;
                    break;
                }
            }
        }
        bottom->SetValue(i, static_cast<double>(prev));
        top->SetValue(i, static_cast<double>(next));
    }
    return SetOf(std::move(top), std::move(bottom));
}

std::unique_ptr<CRecordset> CBands::KeltnerChannel(CNavigator& cursor, const CRecordset& input, int periods,
    double multiplier, int type, const CString& name)
{
    // Code 6 is accepted here, unlike in the Bollinger bands and the envelope.
    if (periods < 1 || type < 0 || type > 7)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    COscillator oscillator;
    auto trSet = oscillator.TrueRange(cursor, input, CString(L"atr"));
    CMovingAverage average;
    auto atrSet = average.SimpleMovingAverage(cursor, *trSet->GetField(CString(L"atr")), periods, CString(L"atr"));
    const CField& atr = *atrSet->GetField(CString(L"atr"));
    const CString medianName = name + L" Median";
    auto mSet = average.MovingAverageByType(cursor, *input.GetField(CString(L"Close")), periods, type, medianName);
    const CField& m = *mSet->GetField(medianName);
    auto top = NewColumn(n, name + L" Top");
    auto bottom = NewColumn(n, name + L" Bottom");
    for (int i = 1; i <= n; ++i) {
        // With a median of 50, an averaged true range of 2 and a multiplier of 1.5, the edges are
        // 53 and 47. The median itself is not part of the result.
        top->SetValue(i, m.GetValue(i) + multiplier * atr.GetValue(i));
        bottom->SetValue(i, m.GetValue(i) - multiplier * atr.GetValue(i));
    }
    return SetOf(std::move(top), std::move(bottom));
}

namespace {

struct PreviousDay {
    int count = 0; // the last day's bars
    bool found = false;
    double high = -HUGE_VAL; // below any high, negative ones included
    double low = DBL_MAX;
    double close = 0;
};

// The last day's bars and the previous day's high, low and last close: the
// scan goes back from the previous day's last bar, skips bars from 16:00 on
// and ends at another day or at a bar whose hour is at most 9 and whose
// minute is at most 30 (so 08:45 takes part, 08:15 ends it).
PreviousDay ScanPreviousDay(const CNavigator& cursor, const CRecordset& input, const CField& dates)
{
    const int n = cursor.GetRecordCount();
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    const CField& c = *input.GetField(CString(L"Close"));
    PreviousDay out;
    if (n < 1)
        return out;
    const int lastDay = analysis::LocalDayTime(dates.GetValue(n)).day;
    int k = n;
    // Counts the last day's bars and leaves k on the last bar of the day before, or at 0 when all
    // bars share one day; found then stays false.
    while (k >= 1 && analysis::LocalDayTime(dates.GetValue(k)).day == lastDay) {
        ++out.count;
        --k;
    }
    if (k < 1)
        return out;
    const int previousDay = analysis::LocalDayTime(dates.GetValue(k)).day;
    // Read before the loop starts skipping, so this is the close of the day's very last bar, even
    // one from 16:00 on.
    out.close = c.GetValue(k);
    for (; k >= 1; --k) {
        const analysis::DayTime t = analysis::LocalDayTime(dates.GetValue(k));
        // Tested before the day, so late bars of a still earlier day are passed over too and do
        // not end the scan.
        if (t.hour >= 16)
            continue;
        if (t.day != previousDay || (t.hour <= 9 && t.minute <= 30))
            break;
        out.low = std::min(out.low, l.GetValue(k));
        out.high = std::max(out.high, h.GetValue(k));
        out.found = true;
    }
    return out;
}

// Columns of `count` records, records 0 to count holding the level (null
// when the previous day gave none).
std::unique_ptr<CRecordset> LevelColumns(const PreviousDay& day,
    std::initializer_list<std::pair<const wchar_t*, double>> levels)
{
    auto set = std::make_unique<CRecordset>();
    for (const auto& [name, value] : levels) {
        // As long as the last day, not the chart: record 1 belongs to that day's first bar.
        auto column = NewColumn(day.count, CString(name));
        for (int k = 0; k <= day.count; ++k)
            column->SetValue(k, day.found ? value : kAnalysisNull);
        set->AddField(std::move(column));
    }
    return set;
}

} // namespace

std::unique_ptr<CRecordset> CBands::PivotLines(CNavigator& cursor, const CRecordset& input, const CField& dates)
{
    const PreviousDay day = ScanPreviousDay(cursor, input, dates);
    // Without a previous day these figures come from the starting values and mean nothing;
    // LevelColumns then writes null in their place.
    const double p = (day.high + day.low + day.close) / 3;
    const double r1 = 2 * p - day.low, s1 = 2 * p - day.high;
    // For a high of 110, a low of 100 and a close of 105, P is 105, R1 110, S1 100, R2 115 and S2
    // 95.
    const double r2 = r1 + p - s1, s2 = p - (r1 - s1);
    return LevelColumns(day, {{L"P", p}, {L"R1", r1}, {L"R2", r2}, {L"S1", s1}, {L"S2", s2}});
}

std::unique_ptr<CRecordset> CBands::CamarillaPivotLines(CNavigator& cursor, const CRecordset& input,
    const CField& dates)
{
    const PreviousDay day = ScanPreviousDay(cursor, input, dates);
    const double p = (day.high + day.low + day.close) / 3;
    // The levels lie about the close, not about P. With the same 110, 100 and 105, r is 11, so R4
    // is 110.5 and S4 is 99.5.
    const double r = (day.high - day.low) * 1.1;
    const double c = day.close;
    return LevelColumns(day, {{L"P", p}, {L"R1", c + r / 12}, {L"R2", c + r / 6}, {L"R3", c + r / 4},
                                 {L"R4", c + r / 2}, {L"S1", c - r / 12}, {L"S2", c - r / 6}, {L"S3", c - r / 4},
                                 {L"S4", c - r / 2}});
}
