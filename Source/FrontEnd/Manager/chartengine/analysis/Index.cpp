/*
 * Computes price and volume indicators over records 1 to n, n being the cursor's record count, and
 * returns them as a CRecordset the caller owns, or null where arguments are refused. A full
 * calculation finds its input columns by name, may build helper columns through CGeneral,
 * CMovingAverage or COscillator, and fills new columns record by record. LastCommodityChannel,
 * MomentumStep and TwiggsStep work out the newest record alone; the latter two continue from
 * averages that StochasticMomentumIndex and TwiggsMoneyFlow leave as of record n - 1. Both paths
 * share small helpers, and the short one passes intermediate values through CField::Stored where
 * the full one writes them to a column.
 */
#include "FrontEnd/Manager/chartengine/analysis/Index.h"

#include "FrontEnd/Manager/chartengine/analysis/AnalysisDates.h"
#include "FrontEnd/Manager/chartengine/analysis/AnalysisParts.h"
#include "FrontEnd/Manager/chartengine/analysis/General.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"
#include "FrontEnd/Manager/chartengine/analysis/OscillatorParts.h"
#include "FrontEnd/Manager/chartengine/analysis/TAKIT.h"

#include <algorithm>
#include <array>
#include <cmath>

using analysis::Average;
using analysis::NewColumn;
using analysis::OwnCode;
using analysis::SetOf;
using analysis::TakeField;

namespace {

// The input must hold a column of this name, because the result of GetField is dereferenced at
// once. The reference points into the input and is good only as long as the input lives.
const CField& Column(const CRecordset& input, const wchar_t* name) { return *input.GetField(CString(name)); }

// Gives the same value as CGeneral::Typical: only the first two addends are swapped, which does
// not change a floating-point sum.
[[gnu::always_inline]] inline double Typical(const CField& h, const CField& l, const CField& c, int r)
{
    return (h.GetValue(r) + l.GetValue(r) + c.GetValue(r)) / 3;
}

// Sets records 1 to last of a column to 0.
void ZeroLead(CField& out, int last)
{
    // The second bound matters when last lies beyond the column, as 2 * periods - 1 does in
    // RandomWalkIndex once the period exceeds half the records.
    for (int r = 1; r <= last && r <= out.GetRecordCount(); ++r)
        out.SetValue(r, 0);
}

} // namespace

// Weighs rising against falling typical prices over the periods records ending at r, summing the
// window anew for each r. Every record of the window is compared with the one before it, so the
// first result is at periods + 1: with 14 periods, record 15 uses records 2 to 15 and reads record
// 1 for the first comparison.
std::unique_ptr<CRecordset> CIndex::MoneyFlowIndex(CNavigator& cursor, const CRecordset& input, int periods,
    const CString& name)
{
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    if (periods < 1 || periods > n)
        return nullptr;
    const CField &h = Column(input, L"High"), &l = Column(input, L"Low"), &c = Column(input, L"Close");
    const CField& v = Column(input, L"Volume");
    auto out = NewColumn(n, name);
    for (int r = periods + 1; r <= n; ++r) {
        double positive = 0, negative = 0;
        for (int k = r - periods + 1; k <= r; ++k) {
            const double tp = Typical(h, l, c, k), before = Typical(h, l, c, k - 1);
            // A volume below 1 counts as 1, so a price move on a bar without volume still adds to
            // the flow.
            const double flow = std::max(1.0, v.GetValue(k)) * tp;
            if (tp > before)
                positive += flow;
            else if (tp < before)
                negative += flow;
        }
        // A window whose flow only rose is 100 and one that only fell is 0;
        // a window without any flow (no change) keeps 0.
        if (negative == 0 && positive != 0)
            out->SetValue(r, 100);
        else if (negative != 0)
            out->SetValue(r, StrengthIndex(positive, negative));
    }
    return SetOf(std::move(out));
}

// Adds or subtracts the whole volume of a record according to the last price change larger than
// minimumTick. With a tick of 0.5, changes of +1, +0.2 and -0.6 on volumes 100, 50 and 30 give
// totals of 100, 150 and 120.
std::unique_ptr<CRecordset> CIndex::TradeVolumeIndex(CNavigator& cursor, const CField& price, const CField& volume,
    double minimumTick, const CString& name)
{
    const int n = cursor.GetRecordCount();
    auto out = NewColumn(n, name);
    // Kept from record to record: a change within the tick, or exactly equal to it, leaves the
    // direction as it was. Until the first larger change it is 0 and the total stays 0.
    int direction = 0;
    double total = 0;
    for (int r = 2; r <= n; ++r) {
        const double change = price.GetValue(r) - price.GetValue(r - 1);
        if (change > minimumTick)
            direction = 1;
        else if (change < -minimumTick)
            direction = -1;
        total += direction * volume.GetValue(r);
        out->SetValue(r, total);
    }
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> CIndex::SwingIndex(CNavigator& cursor, const CRecordset& input, double limitMove,
    const CString& name)
{
    // Written as a negated comparison so that a NaN limit is refused along with zero and negative
    // ones; the limit is a divisor below.
    if (!(limitMove > 0))
        return nullptr;
    const int n = cursor.GetRecordCount();
    const CField &o = Column(input, L"Open"), &h = Column(input, L"High"), &l = Column(input, L"Low");
    const CField& c = Column(input, L"Close");
    TAKIT takit;
    auto out = NewColumn(n, name);
    // Declared outside the loop, so a record that meets none of the three cases below, as on a tie
    // between the largest distances, works with the range of the record before.
    double range = 0;
    for (int r = 2; r <= n; ++r) {
        const double cp = c.GetValue(r - 1), op = o.GetValue(r - 1);
        const double u = std::fabs(h.GetValue(r) - cp), v = std::fabs(l.GetValue(r) - cp);
        const double w = std::fabs(h.GetValue(r) - l.GetValue(r));
        const double k = takit.MaxValue(u, v);
        // The largest of the three distances picks the formula. With a close and open before of
        // 10, a high of 12 and a low of 10.5, u is 2, v is 0.5 and w is 1.5, so the range is 2 -
        // 0.25 + 0 = 1.75.
        if (u > v && u > w)
            range = u - v / 2 + std::fabs(cp - op) / 4;
        else if (u < v && v > w)
            range = v - u / 2 + std::fabs(cp - op) / 4;
        else if (u < w && v < w)
            range = w + std::fabs(cp - op) / 4;
        const double now = c.GetValue(r);
        // The range is the divisor, so a record without a positive one gets 0.
        out->SetValue(r, range > 0
                ? 50 * ((now - cp) + (now - o.GetValue(r)) / 2 + (cp - op) / 4) / range * k / limitMove
                : 0);
    }
    return SetOf(std::move(out));
}

// Running total of SwingIndex. A limit that SwingIndex refuses gives null here too.
std::unique_ptr<CRecordset> CIndex::AccumulativeSwingIndex(CNavigator& cursor, const CRecordset& input,
    double limitMove, const CString& name)
{
    auto swing = SwingIndex(cursor, input, limitMove, CString(L"SI"));
    if (!swing)
        return nullptr;
    const int n = cursor.GetRecordCount();
    const CField& si = *swing->GetField(CString(L"SI"));
    auto out = NewColumn(n, name);
    // The total is read back from the output column, so it builds on the values as stored and
    // starts from what the new column holds at record 1.
    for (int r = 2; r <= n; ++r)
        out->SetValue(r, out->GetValue(r - 1) + si.GetValue(r));
    return SetOf(std::move(out));
}


// Seeds the average gain and loss from the first periods changes, then carries them forward one
// record at a time with WilderStep. With 14 periods, the changes of records 2 to 15 form the seed
// and the first value is written at record 16.
std::unique_ptr<CRecordset> CIndex::RelativeStrengthIndex(CNavigator& cursor, const CField& x, int periods,
    const CString& name, StrengthAverages* averages)
{
    // Reset before any return, so a refused period or too few records leaves the caller with
    // default averages and not those of an earlier call.
    if (averages)
        *averages = StrengthAverages{};
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const int p = periods;
    auto out = NewColumn(n, name);
    if (p + 1 <= n) {
        double gains = 0, losses = 0;
        for (int k = 2; k <= p + 1; ++k) {
            const double now = x.GetValue(k), before = x.GetValue(k - 1);
            if (now > before)
                gains += now - before;
            else if (now < before)
                losses += before - now;
        }
        // Plain means over p changes. An unchanged price adds to neither sum but still counts in
        // the divisor.
        double au = gains / p, ad = losses / p;
        for (int r = p + 2; r <= n; ++r) {
            // Taken before WilderStep runs for record n, so the caller gets the averages that go
            // into the newest record. They are set only if n is at least p + 2.
            if (r == n && averages)
                *averages = StrengthAverages{au, ad, true};
            out->SetValue(r, WilderStep(au, ad, x.GetValue(r), x.GetValue(r - 1), p));
        }
    }
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> CIndex::ComparativeRelativeStrength(CNavigator& cursor, const CField& x1, const CField& x2,
    const CString& name)
{
    const int n = cursor.GetRecordCount();
    auto out = NewColumn(n, name);
    for (int r = 1; r <= n; ++r) {
        const double q = x1.GetValue(r) / x2.GetValue(r);
        // A ratio of exactly 1 is stored as kAnalysisNull, so code that reads this column must
        // expect the null value where both fields are equal.
        out->SetValue(r, q == 1 ? kAnalysisNull : q);
    }
    return SetOf(std::move(out));
}

// Takes ownership of output and returns it inside the set. A column passed in keeps its own name,
// and its record 1 is the starting value of the sum; name is used only when a new column is made.
std::unique_ptr<CRecordset> CIndex::PriceVolumeTrend(CNavigator& cursor, const CField& price, const CField& volume,
    const CString& name, std::unique_ptr<CField> output)
{
    const int n = cursor.GetRecordCount();
    if (!output)
        output = NewColumn(n, name);
    // Also bounded by the output's own length, since a column passed in may be shorter than the
    // cursor's record count.
    for (int r = 2; r <= n && r <= output->GetRecordCount(); ++r) {
        const double before = price.GetValue(r - 1);
        // Adds the volume times the relative price change: a move from 50 to 51 on a volume of
        // 1000 adds 1000 * 1 / 50 = 20.
        output->SetValue(r, output->GetValue(r - 1) + volume.GetValue(r) * (price.GetValue(r) - before) / before);
    }
    return SetOf(std::move(output));
}

namespace {

// Shared by the positive and negative volume index. counts receives the volume of a record and of
// the one before and decides whether the price change of that record is compounded into the value;
// otherwise the value is repeated. From 1, a counted move from 50 to 55 gives 1.1, and a further
// counted move from 55 to 66 gives 1.32.
template <typename Counts>
std::unique_ptr<CRecordset> VolumeIndex(const CNavigator& cursor, const CField& price, const CField& volume,
    const CString& name, Counts counts)
{
    const int n = cursor.GetRecordCount();
    auto out = NewColumn(n, name);
    double value = 1.0;
    if (n >= 1)
        out->SetValue(1, value);
    for (int r = 2; r <= n; ++r) {
        if (counts(volume.GetValue(r), volume.GetValue(r - 1))) {
            const double before = price.GetValue(r - 1);
            value += value * (price.GetValue(r) - before) / before;
        }
        out->SetValue(r, value);
    }
    return SetOf(std::move(out));
}

} // namespace

// Only records with a higher volume than the one before move the value. An equal volume moves
// neither this index nor NegativeVolumeIndex, as both comparisons are strict.
std::unique_ptr<CRecordset> CIndex::PositiveVolumeIndex(CNavigator& cursor, const CField& price, const CField& volume,
    const CString& name)
{
    return VolumeIndex(cursor, price, volume, name, [](double now, double before) { return now > before; });
}

std::unique_ptr<CRecordset> CIndex::NegativeVolumeIndex(CNavigator& cursor, const CField& price, const CField& volume,
    const CString& name)
{
    return VolumeIndex(cursor, price, volume, name, [](double now, double before) { return now < before; });
}

// Percentage change from a fixed base: the given one, or the price of record 1 if there is none.
// With a base of 40, a price of 50 gives 25. The loop starts at record 2, so record 1 is not
// written even when a base is given.
std::unique_ptr<CRecordset> CIndex::PerformanceIndex(CNavigator& cursor, const CField& price, const CString& name,
    std::optional<double> base)
{
    const int n = cursor.GetRecordCount();
    const double b = base ? *base : price.GetValue(1);
    auto out = NewColumn(n, name);
    for (int r = 2; r <= n; ++r)
        out->SetValue(r, 100 * (price.GetValue(r) - b) / b);
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> CIndex::OnBalanceVolume(CNavigator& cursor, const CField& price, const CField& volume,
    const CString& name)
{
    const int n = cursor.GetRecordCount();
    auto out = NewColumn(n, name);
    double total = 0;
    for (int r = 2; r <= n; ++r) {
        const double now = price.GetValue(r), before = price.GetValue(r - 1);
        // The whole volume goes with the direction of the price, however small the move. An equal
        // price leaves the total alone, and it is written again for that record.
        if (now > before)
            total += volume.GetValue(r);
        else if (now < before)
            total -= volume.GetValue(r);
        out->SetValue(r, total);
    }
    return SetOf(std::move(out));
}

// Sums, over periods records, the ratio of a 9-period exponential average of High minus Low to the
// same average taken of itself. Where the range is steady each ratio is near 1 and the sum near
// periods; a widening range lifts it above that.
std::unique_ptr<CRecordset> CIndex::MassIndex(CNavigator& cursor, const CRecordset& input, int periods,
    const CString& name)
{
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    if (periods < 1 || periods > n)
        return nullptr;
    CGeneral general;
    // The name given to each helper calculation must be the one looked up in its set. hml, e1Set
    // and e2Set own the columns that the later lines refer to.
    auto hml = general.HighMinusLow(cursor, input, CString(L"HML"));
    CMovingAverage average;
    auto e1Set = average.ExponentialMovingAverage(cursor, *hml->GetField(CString(L"HML")), 9, CString(L"EMA"));
    const CField& e1 = *e1Set->GetField(CString(L"EMA"));
    auto e2Set = average.ExponentialMovingAverage(cursor, e1, 9, CString(L"EMA"));
    const CField& e2 = *e2Set->GetField(CString(L"EMA"));
    auto out = NewColumn(n, name);
    // The first window, ending at 2 * periods, begins at record periods + 1. If 2 * periods
    // exceeds n, the loop writes nothing.
    for (int r = 2 * periods; r <= n; ++r) {
        double sum = 0;
        for (int k = r - periods + 1; k <= r; ++k)
            sum += e1.GetValue(k) / e2.GetValue(k);
        out->SetValue(r, sum);
    }
    return SetOf(std::move(out));
}

// Divides the volume weighted by close location by the plain volume, both summed over the periods
// records ending at r. The result is thus a ratio of sums and not a mean of the bars' own ratios.
std::unique_ptr<CRecordset> CIndex::ChaikinMoneyFlow(CNavigator& cursor, const CRecordset& input, int periods,
    const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const CField &h = Column(input, L"High"), &l = Column(input, L"Low"), &c = Column(input, L"Close");
    const CField& v = Column(input, L"Volume");
    auto out = NewColumn(n, name);
    for (int r = periods + 1; r <= n; ++r) {
        double flow = 0, volumes = 0;
        for (int k = r; k >= r - periods + 1; --k) {
            const double range = h.GetValue(k) - l.GetValue(k);
            // Distance from the low less distance from the high. For a high of 12, a low of 10 and
            // a close of 11.5 it is 1.5 - 0.5 = 1, and divided by the range of 2 it gives 0.5; a
            // close at the high gives 1 and one at the low -1.
            const double location = (c.GetValue(k) - l.GetValue(k)) - (h.GetValue(k) - c.GetValue(k));
            // Each bar's own close location: a bar whose high equals its low
            // counts 0 (its volume stays in the divisor), as does a close at
            // mid-range; neither takes another bar's value.
            const double m = range != 0 ? location / range : 0;
            flow += v.GetValue(k) * m;
            volumes += v.GetValue(k);
        }
        out->SetValue(r, flow / volumes);
    }
    return SetOf(std::move(out));
}

namespace {

// None of the momentum averages is null (each compared, no branch between them).
bool NoneNull(const CIndex::MomentumAverages& a)
{
    return (a.centred != kAnalysisNull) & (a.centredTwice != kAnalysisNull) & (a.range != kAnalysisNull)
        & (a.rangeTwice != kAnalysisNull) & (a.k != kAnalysisNull) & (a.d != kAnalysisNull);
}

// Whether %K has a value: half the range is not 0 and the centred close
// does not sit at its top; otherwise %K repeats the value written last.
bool MomentumKDefined(double centred, double half) { return half != 0 && centred != half; }

// The index of a record from its typical price, the window's mean and the
// sum of the distances from it.
double ChannelIndex(double tp, double mean, double distances, int periods)
{
    // With a typical price of 105, a mean of 100, distances of 40 and 20 periods, the deviation is
    // 2 and the index 5 / (0.015 * 2), about 166.7.
    const double deviation = distances / periods;
    return (tp - mean) / (0.015 * deviation);
}

// The sum of the distances of x[0] to x[count - 1] from mean, added in that
// order as the full calculation's window adds them; four a step, each
// distance independent of the sum so far.
double DistancesFrom(const double* x, size_t count, double mean)
{
    double sum = 0;
    size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        const double a = std::fabs(x[k] - mean), b = std::fabs(x[k + 1] - mean);
        const double c = std::fabs(x[k + 2] - mean), d = std::fabs(x[k + 3] - mean);
        // Added one by one on purpose: summing a + b and c + d first would round differently, and
        // the result could differ from the full calculation's in the last digits.
        sum += a;
        sum += b;
        sum += c;
        sum += d;
    }
    for (; k < count; ++k)
        sum += std::fabs(x[k] - mean);
    return sum;
}

// The Twiggs accumulation of a record (before: the close before it).
double TwiggsAccumulation(double high, double low, double now, double before, double volume)
{
    const double trh = std::max(high, before), trl = std::min(low, before);
    const double range = trh == trl ? 0.001 : trh - trl;
    // For a high of 12, a low of 11, a close before of 10, a close of 11.5 and a volume of 100,
    // trl is 10 and trh 12, which gives (1.5 - 0.5) / 2 * 100 = 50.
    return ((now - trl) - (trh - now)) / range * volume;
}

} // namespace

// Runs in three passes: typical prices, their simple moving average, and the distances of each
// window from the average at its last record. The first value is at record 2 * periods, the same
// bound that LastCommodityChannel checks, so a change to one must be made in both.
std::unique_ptr<CRecordset> CIndex::CommodityChannelIndex(CNavigator& cursor, const CRecordset& input, int periods,
    const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    CGeneral general;
    auto tpSet = general.TypicalPrice(cursor, input, CString(L"TP"));
    const CField& tp = *tpSet->GetField(CString(L"TP"));
    CMovingAverage average;
    auto maSet = average.SimpleMovingAverage(cursor, tp, periods, CString(L"TPMA"));
    const CField& tpma = *maSet->GetField(CString(L"TPMA"));
    auto out = NewColumn(n, name);
    struct Deviation {
        double mean, sum;
    };
    // The deviation runs over the Periods + 1 typical prices i - Periods .. i
    // and is divided by Periods.
    analysis::FoldWindows(tp, periods + 1, 2 * periods, n, [&](int r) { return Deviation{tpma.GetValue(r), 0.0}; },
        [](Deviation& a, double v) { a.sum += std::fabs(v - a.mean); },
        [&](int r, const Deviation& a) { out->SetValue(r, ChannelIndex(tp.GetValue(r), a.mean, a.sum, periods)); });
    return SetOf(std::move(out));
}

// Gives the index of the newest record without building columns. It returns false and leaves value
// alone when the period is out of range, there are fewer than 2 * periods records or the columns
// differ in length; the caller then needs CommodityChannelIndex. With older, the part of the
// window before the newest record can be reused between calls.
bool CIndex::LastCommodityChannel(const CField& high, const CField& low, const CField& close, int periods, double& value,
    CKeptOlder* older)
{
    // Bounds the local array: at 256 periods it holds 256 older prices, the newest one and the
    // sum, which is kMost + 2 slots.
    constexpr int kMost = 256;
    const int n = high.GetRecordCount();
    periods = analysis::Span(periods, n);
    if (periods < 1 || periods > kMost || n < 2 * periods || low.GetRecordCount() != n || close.GetRecordCount() != n)
        return false;
    // The typical prices of records n - Periods .. n (the deviation's
    // window) as their columns keep them, and the sum of those the mean adds
    // before the newest: slots 0 to Periods - 1 hold the older records, the
    // newest comes after them, the sum after it.
    const auto typical = [&](int k) {
        const int r = n - periods + k;
        return CField::Stored(CGeneral::Typical(high.GetValue(r), low.GetValue(r), close.GetValue(r)));
    };
    const size_t last = static_cast<size_t>(periods);
    std::array<double, kMost + 2> own;
    double* tp = own.data();
    if (older != nullptr) {
        // last + 1 is the highest slot used below. The pointer to the values is taken, and valid
        // is read, only after this call.
        older->At(last + 1);
        tp = older->values.data();
    }
    if (older == nullptr || !older->valid) {
        double sum = 0;
        for (size_t k = 0; k < last; ++k) {
            tp[k] = typical(static_cast<int>(k));
            // Slot 0 belongs to the deviation's window of periods + 1 prices but not to the mean
            // of periods. With 3 periods, the mean uses slots 1 to 3 and the distances run over
            // slots 0 to 3.
            if (k > 0)
                sum += tp[k];
        }
        tp[last + 1] = sum;
    }
    // Worked out on every call, even when the older slots are reused, so a changed newest bar is
    // picked up.
    tp[last] = typical(periods);
    // Rounded as the average's column would hold it, since the full calculation reads its mean
    // back from such a column.
    const double mean = CField::Stored((tp[last + 1] + tp[last]) / periods);
    value = ChannelIndex(tp[last], mean, DistancesFrom(tp, last + 1, mean), periods);
    return true;
}

// The first smoothing averages s + 1 records; a close at the top of the
// smoothed range repeats the value before.
CIndex::MomentumAverages CIndex::MomentumStep(const MomentumAverages& b, const CField& high, const CField& low,
    const CField& close, int kPeriods, double& d, double& k, CKeptOlder* older)
{
    // b holds the averages as of the record before the newest and is not changed. The result is a
    // copy moved on by one record, so the step can be repeated from the same b while the newest
    // bar changes.
    const int n = close.GetRecordCount();
    MomentumAverages a = b;
    // Without a full window or with columns of unequal length, d and k stay untouched; the caller
    // has to look at valid before using them.
    if (kPeriods < 1 || n < kPeriods + 1 || high.GetRecordCount() != n || low.GetRecordCount() != n) {
        a.valid = false;
        return a;
    }
    // The window covers kPeriods + 1 records, as MaxOverPeriod and MinOverPeriod do. The last
    // argument, 0 or 1, keeps the high's and the low's entries in older apart.
    const double hhv = analysis::NewestWindowExtreme<true>(high, n - kPeriods, n, older, 0);
    const double llv = analysis::NewestWindowExtreme<false>(low, n - kPeriods, n, older, 1);
    const double range = CField::Stored(hhv - llv), centred = CField::Stored(close.GetValue(n) - (hhv + llv) / 2);
    // A factor of 0 marks a stage without an average, whose input passes through unchanged.
    const auto smooth = [](double before, double x, double factor) {
        return factor == 0 ? x : CField::Stored(CMovingAverage::ExponentialStep(before, x, factor));
    };
    // The order matters: each second smoothing takes the first smoothing's new value for this
    // record, not the one in b.
    a.centred = smooth(b.centred, centred, b.smoothing);
    a.centredTwice = smooth(b.centredTwice, a.centred, b.doubleSmoothing);
    a.range = smooth(b.range, range, b.smoothing);
    a.rangeTwice = smooth(b.rangeTwice, a.range, b.doubleSmoothing);
    double last = b.k;
    // With a centred value of 1.5 and a range of 10, half is 5 and %K is 30. When the test fails,
    // %K stays at b.k.
    if (const double half = a.rangeTwice / 2; MomentumKDefined(a.centredTwice, half))
        last = 100 * a.centredTwice / half;
    a.k = CField::Stored(last);
    a.d = smooth(b.d, a.k, b.dFactor);
    k = a.k;
    d = a.d;
    // Once false, valid stays false through later steps, so the averages must be seeded again by a
    // full calculation.
    a.valid = a.valid && NoneNull(a);
    return a;
}

// Takes the close's distance from the middle of the high-low range and that range itself, smooths
// both twice and forms %K from their quotient; %D is an average of %K. dType is checked only if
// dPeriods is above 1, because otherwise no %D column is made.
std::unique_ptr<CRecordset> CIndex::StochasticMomentumIndex(CNavigator& cursor, const CRecordset& input, int kPeriods,
    int kSmoothing, int kDoubleSmoothing, int dPeriods, int smoothingType, int dType, MomentumAverages* averages)
{
    if (kPeriods < 1 || !OwnCode(smoothingType) || (dPeriods > 1 && !OwnCode(dType)))
        return nullptr;
    const int n = cursor.GetRecordCount();
    kPeriods = analysis::Span(kPeriods, n);
    kSmoothing = analysis::Span(kSmoothing, n);
    kDoubleSmoothing = analysis::Span(kDoubleSmoothing, n);
    dPeriods = analysis::Span(dPeriods, n);
    CGeneral general;
    auto hhvSet = general.MaxOverPeriod(cursor, Column(input, L"High"), kPeriods, CString(L"HHV"));
    auto llvSet = general.MinOverPeriod(cursor, Column(input, L"Low"), kPeriods, CString(L"LLV"));
    const CField& hhv = *hhvSet->GetField(CString(L"HHV"));
    const CField& llv = *llvSet->GetField(CString(L"LLV"));
    const CField& c = Column(input, L"Close");
    auto hhll = NewColumn(n, CString(L"HHLL"));
    auto chhll = NewColumn(n, CString(L"CHHLL"));
    for (int r = 1; r <= n; ++r) {
        hhll->SetValue(r, hhv.GetValue(r) - llv.GetValue(r));
        chhll->SetValue(r, c.GetValue(r) - (hhv.GetValue(r) + llv.GetValue(r)) / 2);
    }
    // Replaces the column by its average but keeps the name. A period of 1 or less leaves the
    // column as it is.
    const auto smooth = [&](std::unique_ptr<CField>& column, int periods) {
        if (periods > 1) {
            auto averaged = Average(cursor, *column, periods, smoothingType, n);
            averaged->SetFieldName(column->GetFieldName());
            column = std::move(averaged);
        }
    };
    // The first smoothing averages one record more than its parameter.
    smooth(chhll, analysis::Span(kSmoothing + 1, n));
    // Has to be read between the two smoothings, as the second replaces the column; the same goes
    // for rangeOnce. Both are the first-stage averages that MomentumStep continues from.
    const double centredOnce = chhll->GetValue(n - 1);
    smooth(chhll, kDoubleSmoothing);
    smooth(hhll, analysis::Span(kSmoothing + 1, n));
    const double rangeOnce = hhll->GetValue(n - 1);
    smooth(hhll, kDoubleSmoothing);
    auto k = NewColumn(n, CString(L"%K"));
    // Repeated for records where %K is undefined; 0 until the first defined one.
    double last = 0;
    for (int r = kPeriods + 1; r <= n; ++r) {
        const double half = hhll->GetValue(r) / 2, centred = chhll->GetValue(r);
        if (MomentumKDefined(centred, half))
            last = 100 * centred / half;
        k->SetValue(r, last);
    }
    auto result = std::make_unique<CRecordset>();
    // Without an average, the state's %D is %K itself, which matches how MomentumStep passes %K
    // through for a factor of 0.
    double dBefore = k->GetValue(n - 1);
    if (dPeriods > 1) {
        auto d = Average(cursor, *k, dPeriods, dType, n);
        d->SetFieldName(CString(L"%D"));
        dBefore = d->GetValue(n - 1);
        result->AddField(std::move(d));
    }
    if (averages != nullptr) {
        // The exponential averages' factors as ExponentialOver takes their
        // periods over n records (0 for a stage without an average); each
        // seed before record n - 1.
        bool seeded = n >= 2 && kPeriods + 1 <= n - 1;
        // Returns the factor and, as a side effect, clears seeded when the average's period
        // reaches past record n - 2. All three calls must therefore come before valid is set. A
        // period of 3 gives 2 / 4 = 0.5.
        const auto factor = [&](int periods, bool applies) {
            if (!applies)
                return 0.0;
            const int p = periods < n ? periods : n;
            seeded = seeded && p <= n - 2;
            return 2.0 / (p + 1);
        };
        MomentumAverages& a = *averages;
        a.smoothing = factor(analysis::Span(kSmoothing + 1, n), kSmoothing + 1 > 1);
        a.doubleSmoothing = factor(kDoubleSmoothing, kDoubleSmoothing > 1);
        a.dFactor = factor(dPeriods, dPeriods > 1);
        a.centred = centredOnce;
        a.centredTwice = chhll->GetValue(n - 1);
        a.range = rangeOnce;
        a.rangeTwice = hhll->GetValue(n - 1);
        a.k = k->GetValue(n - 1);
        a.d = dBefore;
        // MomentumStep can only continue exponential averages, so code 1 is required of every
        // stage that averages; a stage without an average may have another code.
        a.valid = seeded && (smoothingType == 1 || (kSmoothing + 1 <= 1 && kDoubleSmoothing <= 1))
            && (dPeriods <= 1 || dType == 1);
        a.valid = a.valid && NoneNull(a);
    }
    // Moves k away, so the reads of k above must come first. %D, if present, stands before %K in
    // the result.
    result->AddField(std::move(k));
    cursor.MoveFirst();
    return result;
}

// Standard deviation of the base 10 logarithms of successive price ratios, scaled by the square
// root of barHistory. With a deviation of 0.01 and a barHistory of 256, the result is 0.01 * 16 =
// 0.16.
std::unique_ptr<CRecordset> CIndex::HistoricalVolatility(CNavigator& cursor, const CField& x, int periods,
    int barHistory, int deviations, const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto temp = NewColumn(n, CString(L"TEMP"));
    for (int r = 2; r <= n; ++r)
        temp->SetValue(r, std::log10(x.GetValue(r) / x.GetValue(r - 1)));
    CGeneral general;
    auto sdSet = general.StandardDeviation(cursor, *temp, periods, deviations, 0, CString(L"SD"));
    const CField& sd = *sdSet->GetField(CString(L"SD"));
    const double scale = std::sqrt(static_cast<double>(barHistory));
    // Reuses temp for the result. This is possible only now, after StandardDeviation has read the
    // logarithms from it; sd lives in its own set.
    for (int r = 2; r <= n; ++r)
        temp->SetValue(r, sd.GetValue(r) * scale);
    temp->SetFieldName(name);
    cursor.MoveFirst();
    return SetOf(std::move(temp));
}

std::unique_ptr<CRecordset> CIndex::ElderForceIndex(CNavigator& cursor, const CRecordset& input, const CString& name)
{
    const int n = cursor.GetRecordCount();
    const CField &c = Column(input, L"Close"), &v = Column(input, L"Volume");
    auto out = NewColumn(n, name);
    for (int r = 2; r <= n; ++r)
        out->SetValue(r, v.GetValue(r) * (c.GetValue(r - 1) - c.GetValue(r)) / 1000000);
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> CIndex::ElderThermometer(CNavigator& cursor, const CRecordset& input, const CString& name)
{
    const int n = cursor.GetRecordCount();
    const CField &h = Column(input, L"High"), &l = Column(input, L"Low");
    auto out = NewColumn(n, name);
    // The larger of the two moves, whatever their direction: highs of 10 and 12 with lows of 8 and
    // 9 give max(2, 1) = 2.
    for (int r = 2; r <= n; ++r)
        out->SetValue(r, std::max(std::fabs(h.GetValue(r) - h.GetValue(r - 1)), std::fabs(l.GetValue(r - 1) - l.GetValue(r))));
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> CIndex::MarketFacilitationIndex(CNavigator& cursor, const CRecordset& input,
    const CString& name)
{
    const int n = cursor.GetRecordCount();
    const CField &h = Column(input, L"High"), &l = Column(input, L"Low"), &v = Column(input, L"Volume");
    auto out = NewColumn(n, name);
    // Range per 100,000,000 of volume: a range of 2 on a volume of 50,000,000 gives 2 / 0.5 = 4.
    for (int r = 2; r <= n; ++r)
        out->SetValue(r, (h.GetValue(r) - l.GetValue(r)) / (v.GetValue(r) / 100000000));
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> CIndex::QStick(CNavigator& cursor, const CRecordset& input, int periods, int type,
    const CString& name)
{
    if (periods < 1 || type < 0 || type > 7)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const CField &h = Column(input, L"High"), &l = Column(input, L"Low");
    CField d(n, CString(L"x"));
    for (int r = 1; r <= n; ++r)
        d.SetValue(r, h.GetValue(r) - l.GetValue(r));
    auto out = Average(cursor, d, periods, type, n);
    out->SetFieldName(name);
    return SetOf(std::move(out));
}

// Logarithm of the range between highest high and lowest low, divided by the logarithm of the
// period. With 10 periods, a range of 100 gives 2 / 1 = 2.
std::unique_ptr<CRecordset> CIndex::GopalakrishnanRangeIndex(CNavigator& cursor, const CRecordset& input, int periods,
    const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    CGeneral general;
    auto maxSet = general.MaxOverPeriod(cursor, Column(input, L"High"), periods, CString(L"maxh"));
    auto minSet = general.MinOverPeriod(cursor, Column(input, L"Low"), periods, CString(L"minl"));
    const CField& mx = *maxSet->GetField(CString(L"maxh"));
    const CField& mn = *minSet->GetField(CString(L"minl"));
    auto out = NewColumn(n, name);
    const double scale = std::log10(static_cast<double>(periods));
    for (int r = 1; r <= n; ++r)
        out->SetValue(r, std::log10(mx.GetValue(r) - mn.GetValue(r)) / scale);
    // Must follow the loop, which also writes records 1 to periods, where the extremes have no
    // full window yet.
    ZeroLead(*out, periods);
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> CIndex::IntradayMomentumIndex(CNavigator& cursor, const CRecordset& input,
    const CString& name)
{
    const int n = cursor.GetRecordCount();
    const CField &o = Column(input, L"Open"), &c = Column(input, L"Close");
    auto out = NewColumn(n, name);
    // Both sums run on from record 2 and are never reset, so each value reflects the whole history
    // up to its record. Bodies of +2, -1 and +1 give 100, 66.7 and 75.
    double up = 0, down = 0;
    for (int r = 2; r <= n; ++r) {
        if (c.GetValue(r) > o.GetValue(r))
            up += c.GetValue(r) - o.GetValue(r);
        else
            down += o.GetValue(r) - c.GetValue(r);
        out->SetValue(r, 100 * up / (up + down));
    }
    return SetOf(std::move(out));
}

// On VIDYA averages (scale 0.65).
std::unique_ptr<CRecordset> CIndex::RAVI(CNavigator& cursor, const CField& x, int shortPeriods, int longPeriods,
    const CString& name)
{
    if (shortPeriods < 1 || longPeriods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    shortPeriods = analysis::Span(shortPeriods, n);
    longPeriods = analysis::Span(longPeriods, n);
    CMovingAverage average;
    auto shortSet = average.VIDYA(cursor, x, shortPeriods, 0.65, CString(L"x"));
    auto longSet = average.VIDYA(cursor, x, longPeriods, 0.65, CString(L"x"));
    const CField& as = *shortSet->GetField(CString(L"x"));
    const CField& ag = *longSet->GetField(CString(L"x"));
    auto out = NewColumn(n, name);
    // The gap between the averages as a percentage of the long one, without sign: 102 against 100
    // gives 2, and so does 98.
    for (int r = 1; r <= n; ++r)
        out->SetValue(r, 100 * std::fabs(as.GetValue(r) - ag.GetValue(r)) / ag.GetValue(r));
    ZeroLead(*out, longPeriods);
    return SetOf(std::move(out));
}

// The largest (H[r] - L[k]) / (ATR[k] sqrt(r - k)) over the look-backs k,
// each scaled by the average true range of its own record; the low side
// likewise.
std::unique_ptr<CRecordset> CIndex::RandomWalkIndex(CNavigator& cursor, const CRecordset& input, int periods,
    const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const CField &h = Column(input, L"High"), &l = Column(input, L"Low");
    COscillator oscillator;
    auto trSet = oscillator.TrueRange(cursor, input, CString(L"x"));
    CMovingAverage average;
    auto atrSet = average.SimpleMovingAverage(cursor, *trSet->GetField(CString(L"x")), periods, CString(L"x"));
    const CField& atr = *atrSet->GetField(CString(L"x"));
    auto high = NewColumn(n, name + L" High");
    auto low = NewColumn(n, name + L" Low");
    for (int r = periods; r <= n; ++r) {
        // True only for a period of 1, which has no look-back; without this the starting value of
        // -HUGE_VAL would be written.
        if (r - 1 < r - periods + 1)
            continue;
        double bestHigh = -HUGE_VAL, bestLow = -HUGE_VAL;
        for (int k = r - 1; k >= r - periods + 1; --k) {
            // The square root of the distance in records makes near and far look-backs comparable:
            // 4 records back with an average range of 1.5, the scale is 3.
            const double scale = atr.GetValue(k) * std::sqrt(static_cast<double>(r - k));
            bestHigh = std::max(bestHigh, (h.GetValue(r) - l.GetValue(k)) / scale);
            bestLow = std::max(bestLow, (h.GetValue(k) - l.GetValue(r)) / scale);
        }
        high->SetValue(r, bestHigh);
        low->SetValue(r, bestLow);
    }
    // The first record kept, 2 * periods, looks back no further than record periods + 1.
    ZeroLead(*high, 2 * periods - 1);
    ZeroLead(*low, 2 * periods - 1);
    return SetOf(std::move(high), std::move(low));
}

// Moves the averages in a on to a new record and returns that record's money flow. Since a is
// changed in place, a second call for the same record needs a copy of the averages from before the
// first.
double CIndex::TwiggsStep(TwiggsAverages& a, double high, double low, double close, double before, double volume)
{
    const double x = CField::Stored(TwiggsAccumulation(high, low, close, before, volume));
    a.accumulation = CField::Stored(CMovingAverage::ExponentialStep(a.accumulation, x, a.factor));
    a.volume = CField::Stored(CMovingAverage::ExponentialStep(a.volume, volume, a.factor));
    a.valid = a.valid && a.accumulation != kAnalysisNull && a.volume != kAnalysisNull;
    return CField::Stored(a.accumulation / a.volume);
}

std::unique_ptr<CRecordset> CIndex::TwiggsMoneyFlow(CNavigator& cursor, const CRecordset& input, int periods,
    const CString& name, TwiggsAverages* averages)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const CField &h = Column(input, L"High"), &l = Column(input, L"Low"), &c = Column(input, L"Close");
    const CField& v = Column(input, L"Volume");
    // Record 1 has no close before it, so its accumulation is not computed.
    CField ad(n, CString(L"x"));
    for (int r = 2; r <= n; ++r)
        ad.SetValue(r, TwiggsAccumulation(h.GetValue(r), l.GetValue(r), c.GetValue(r), c.GetValue(r - 1), v.GetValue(r)));
    CMovingAverage average;
    auto evSet = average.ExponentialMovingAverage(cursor, v, periods, CString(L"x"));
    auto eaSet = average.ExponentialMovingAverage(cursor, ad, periods, CString(L"x"));
    const CField& ev = *evSet->GetField(CString(L"x"));
    const CField& ea = *eaSet->GetField(CString(L"x"));
    auto out = NewColumn(n, name);
    for (int r = 2; r <= n; ++r)
        out->SetValue(r, ea.GetValue(r) / ev.GetValue(r));
    ZeroLead(*out, periods);
    if (averages != nullptr) {
        // The averages' period as ExponentialOver takes it over n records.
        const int p = periods < n ? periods : n;
        // Together with the averages at record n - 1, this lets TwiggsStep work out record n. A
        // period of 19 gives 2 / 20 = 0.1.
        averages->factor = 2.0 / (p + 1);
        averages->accumulation = ea.GetValue(n - 1);
        averages->volume = ev.GetValue(n - 1);
        // Valid only if the period ends by record n - 2, the condition StochasticMomentumIndex
        // also sets for its averages.
        averages->valid = n >= 2 && p <= n - 2 && averages->accumulation != kAnalysisNull && averages->volume != kAnalysisNull;
    }
    return SetOf(std::move(out));
}

// Volume-weighted mean of the typical price since the start of the day: 10 on a volume of 100,
// then 12 on 300, gives 4600 / 400 = 11.5. sumPriceVolume and sumVolume receive the running sums
// up to record n - 1 and are left alone if there are fewer than two records.
std::unique_ptr<CRecordset> CIndex::VWAP(CNavigator& cursor, const CRecordset& input, int unused, const CField& dates,
    double& sumPriceVolume, double& sumVolume, const CString& name)
{
    (void)unused;
    const int n = cursor.GetRecordCount();
    const CField &h = Column(input, L"High"), &l = Column(input, L"Low"), &c = Column(input, L"Close");
    const CField& v = Column(input, L"Volume");
    auto out = NewColumn(n, name);
    const int dateCount = dates.GetRecordCount();
    double sv = 0, spv = 0, beforeLastSpv = 0, beforeLastSv = 0;
    long long day = 0;
    bool dated = false;
    analysis::RunOver(n, [&](auto high, auto low, auto close, auto volumes) {
        for (int r = 1; r <= n; ++r) {
            // The null value (a record beyond the date column) is no date.
            const std::optional<long long> number
                = analysis::JDateDayNumber(r <= dateCount ? dates.GetValue(r) : kAnalysisNull);
            if (number) {
                // The sums restart when the day number changes. The first date found does not
                // reset them, so undated records before it stay included, and a later undated
                // record counts towards the current day.
                if (dated && *number != day)
                    sv = spv = 0;
                day = *number;
                dated = true;
            }
            const double volume = std::max(1.0, volumes(r));
            sv += volume;
            spv += volume * ((high(r) + low(r) + close(r)) / 3);
            if (sv != 0)
                out->SetValue(r, spv / sv);
            // Taken after record n - 1 has been added and before record n is looked at. If record
            // n opens a new day, these sums still belong to the day before.
            if (r == n - 1) {
                beforeLastSpv = spv;
                beforeLastSv = sv;
            }
        }
    }, h, l, c, v);
    if (n >= 2) {
        sumPriceVolume = beforeLastSpv;
        sumVolume = beforeLastSv;
    }
    return SetOf(std::move(out));
}
