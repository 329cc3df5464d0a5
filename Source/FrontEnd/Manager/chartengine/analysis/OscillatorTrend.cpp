// The trend and cycle oscillators of COscillator.
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include "FrontEnd/Manager/chartengine/analysis/AnalysisParts.h"
#include "FrontEnd/Manager/chartengine/analysis/General.h"
#include "FrontEnd/Manager/chartengine/analysis/LinearRegression.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/OscillatorParts.h"

#include <algorithm>
#include <cmath>
#include <vector>

using analysis::Average;
using analysis::NewColumn;
using analysis::OwnCode;
using analysis::SetOf;
using analysis::TakeField;

// The factor grows by the minimum while it is below the maximum (so it can
// pass it by less than one step); the SAR is not limited by the previous
// records' highs or lows.
std::unique_ptr<CRecordset> COscillator::ParabolicSAR(CNavigator& cursor, const CField& high, const CField& low,
    double minimumAF, double maximumAF, const CString& name)
{
    // The loop keeps the state of one open trend: the last SAR, the extremes eph and epl, and the
    // factor in use. Each record first moves the SAR toward the old extreme, then tests for a
    // reversal. With fewer than two records there is no direction to start from, so the column
    // goes back as it was made.
    const int n = cursor.GetRecordCount();
    auto out = NewColumn(n, name);
    if (n >= 2) {
        // The first direction compares the change of the highs with that of the lows, and a tie
        // counts as up. Highs 10 then 12 with lows 9 then 10 give 2 >= 1, so the walk starts up
        // with the SAR at 9, the first low.
        bool up = high.GetValue(2) - high.GetValue(1) >= low.GetValue(2) - low.GetValue(1);
        double sar = up ? low.GetValue(1) : high.GetValue(1);
        double eph = high.GetValue(1), epl = low.GetValue(1);
        // Two factors are kept because a new extreme at record r must raise the factor for r + 1
        // only; af is what record r uses, and afNext is copied into it at the end of the pass.
        double af = minimumAF, afNext = minimumAF;
        for (int r = 2; r <= n; ++r) {
            const double h = high.GetValue(r), l = low.GetValue(r);
            double next = 0;
            if (up) {
                // The extreme is taken before this record's high can replace it, so the step uses
                // earlier records only. From SAR 9, extreme 10 and factor 0.02, a high of 12 still
                // gives 9 + 0.02 * 1 = 9.02; the 12 and the raised factor count from the next
                // record.
                const double extreme = eph;
                if (h > eph) {
                    eph = h;
                    if (afNext < maximumAF)
                        afNext += minimumAF;
                }
                next = sar + af * (extreme - sar);
                // A low strictly below the new SAR ends the up trend; a low equal to it does not.
                // The SAR then jumps to the extreme of the trend just ended, and the factor
                // restarts at the minimum.
                if (next > l) {
                    up = false;
                    next = extreme;
                    afNext = minimumAF;
                    // The down branch never reads eph, so the 0 is only a placeholder: the switch
                    // back to up sets eph from that record's high before it is compared again.
                    eph = 0;
                    epl = l;
                }
            } else {
                const double extreme = epl;
                if (l < epl) {
                    epl = l;
                    if (afNext < maximumAF)
                        afNext += minimumAF;
                }
                next = sar + af * (extreme - sar);
                // The mirror of the up branch: a high strictly above the SAR turns the trend, the
                // old low extreme becomes the SAR, and epl is a placeholder until the next turn
                // down sets it.
                if (h > next) {
                    up = true;
                    next = extreme;
                    afNext = minimumAF;
                    epl = 0;
                    eph = h;
                }
            }
            out->SetValue(r, next);
            sar = next;
            af = afNext;
        }
    }
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Values start at record 2, since each one needs the close before it; DirectionalMovementSystem
// and PrettyGoodOscillator smooth this column.
std::unique_ptr<CRecordset> COscillator::TrueRange(CNavigator& cursor, const CRecordset& input, const CString& name)
{
    const int n = cursor.GetRecordCount();
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    const CField& c = *input.GetField(CString(L"Close"));
    auto out = NewColumn(n, name);
    // The lambda gets one reader for each field listed after it, in the same order, so h, l, c at
    // the end must stay in step with high, low, close.
    analysis::RunOver(n, [&](auto high, auto low, auto close) {
        for (int r = 2; r <= n; ++r) {
            const double before = close(r - 1);
            const double range = std::max(high(r) - low(r), 0.0);
            // The largest of three distances counts, so a gap from the last close is included. A
            // close of 10 followed by low 11 and high 12 gives 1, 2 and 1, so the true range is 2.
            out->SetValue(r, std::max({std::fabs(before - low(r)), std::fabs(high(r) - before), range}));
        }
    }, h, l, c);
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Wilder's system with whole-number percentages; the smoothed sums start
// at record p + 1 from their first p records, ADX from 0 at record p.
std::unique_ptr<CRecordset> COscillator::DirectionalMovementSystem(CNavigator& cursor, const CRecordset& input,
    int periods)
{
    // The path is: true range and one-sided moves, their smoothed sums, the two DI percentages, DX
    // from their difference, then ADX and ADXR. Each stage rounds before the next one reads it, so
    // moving or dropping a floor changes all the later columns.
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const int p = periods;
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    auto trSet = TrueRange(cursor, input, CString(L"TR"));
    CField upDmi(n, CString(L"UpDMI")), dnDmi(n, CString(L"DnDMI"));
    analysis::RunOver(n, [&](auto high, auto low) {
        for (int r = 2; r <= n; ++r) {
            // Only the larger of the two moves counts, and equal moves count for neither side. A
            // high going from 10 to 13 with a low going from 8 to 7 gives up 3 and down 1, so
            // UpDMI is 3 and DnDMI is 0.
            const double up = high(r) - high(r - 1), down = low(r - 1) - low(r);
            const double upMove = up > 0 ? up : 0, downMove = down > 0 ? down : 0;
            upDmi.SetValue(r, up > down ? upMove : 0);
            dnDmi.SetValue(r, down > up ? downMove : 0);
        }
    }, h, l);
    CMovingAverage average;
    // The true range and the moves have no value at record 1: their sums
    // start from record 2.
    auto trSum = TakeField(*average.WellesWilderSmoothing(*trSet->GetField(CString(L"TR")), p, CString(L"TRSum"), 2),
        CString(L"TRSum"), n);
    // upSum and dnSum below are references into these two sets, so the sets must live until the DI
    // loop is done; TRSum was taken out of its set because it is returned.
    auto upSumSet = average.WellesWilderSmoothing(upDmi, p, CString(L"DM+Sum"), 2);
    auto dnSumSet = average.WellesWilderSmoothing(dnDmi, p, CString(L"DM-Sum"), 2);
    const CField& upSum = *upSumSet->GetField(CString(L"DM+Sum"));
    const CField& dnSum = *dnSumSet->GetField(CString(L"DM-Sum"));
    auto diPlus = NewColumn(n, CString(L"DI+"));
    auto diMinus = NewColumn(n, CString(L"DI-"));
    auto dx = NewColumn(n, CString(L"DX"));
    analysis::RunOver(n, [&](auto ranges, auto ups, auto downs) {
        for (int r = 2; r <= n; ++r) {
            // A zero range would be a divisor of zero; such a record keeps the initial values of
            // DI+, DI- and DX.
            const double range = ranges(r);
            if (range == 0)
                continue;
            // With sums of 3 up and 1 down over a range of 12, DI+ is 25 and DI- is 8 (8.33
            // rounded down); DX is then 100 * 17 / 33 = 51.5, rounded down to 51.
            const double plus = std::floor(100 * ups(r) / range);
            const double minus = std::floor(100 * downs(r) / range);
            diPlus->SetValue(r, plus);
            diMinus->SetValue(r, minus);
            // The test on the sum keeps the division away from 0 / 0 when both DIs are 0; equal
            // DIs give a DX of 0.
            const bool apart = std::fabs(plus - minus) > 0 && plus + minus > 0;
            dx->SetValue(r, apart ? std::floor(100 * std::fabs(plus - minus) / (plus + minus)) : 0);
        }
    }, *trSum, upSum, dnSum);
    auto adx = NewColumn(n, CString(L"ADX"));
    auto adxr = NewColumn(n, CString(L"ADXR"));
    // ADX smooths DX from 0 at record p; ADXR is the mean of two neighbouring
    // ADX records, rounded down, plus a half.
    for (int r = p + 1; r <= n; ++r) {
        // The half before floor rounds to the nearest whole number. With p = 14, an ADX of 0 at
        // record p and a DX of 51, the first value is floor(3.64 + 0.5) = 4. Each record needs the
        // rounded one before it, so the loop must run upward.
        adx->SetValue(r, std::floor((dx->GetValue(r) + adx->GetValue(r - 1) * (p - 1)) / p + 0.5));
        // This reads the ADX written just above. Neighbours 0 and 4 give floor(2) + 0.5 = 2.5, so
        // the value ends in a half.
        adxr->SetValue(r, std::floor((adx->GetValue(r - 1) + adx->GetValue(r)) / 2) + 0.5);
    }
    cursor.MoveFirst();
    return SetOf(std::move(adx), std::move(adxr), std::move(dx), std::move(trSum), std::move(diMinus),
        std::move(diPlus));
}

namespace {

// The highest high and lowest low of records from..to and their first
// records, each walk starting at `start` (its record `at`): a record takes
// the place only when strictly beyond.
struct AroonWalk {
    double highest, lowest;
    // Record numbers, not distances; AroonOf turns them into ages by subtracting them from r.
    int dh, dl;
};
AroonWalk WalkAroon(const CField& h, const CField& l, int from, int to, double startHigh, double startLow, int at)
{
    AroonWalk w{startHigh, startLow, at, at};
    for (int k = from; k <= to; ++k) {
        // Going upward with a strict test keeps the oldest of equal highs among the walked
        // records, while a tie with the start value leaves the start record in place.
        if (h.GetValue(k) > w.highest) {
            w.highest = h.GetValue(k);
            w.dh = k;
        }
        if (l.GetValue(k) < w.lowest) {
            w.lowest = l.GetValue(k);
            w.dl = k;
        }
    }
    return w;
}

// Maps the age of each extreme to a percentage: 100 when it is at r itself, 0 when it is periods
// records back. With 14 periods, r = 20 and the high at record 17, the age is 3 and up is 100 * 11
// / 14 = 78.57.
void AroonOf(int periods, int r, int dh, int dl, double& up, double& down)
{
    up = 100.0 * (periods - (r - dh)) / periods;
    down = 100.0 * (periods - (r - dl)) / periods;
}

// Covers periods + 1 records, r included. The walk starts from r, so a tie between r and an older
// record goes to r. It needs r > periods, or the walk would begin before record 1; both callers
// see to that.
void AroonAt(const CField& h, const CField& l, int periods, int r, double& up, double& down)
{
    const AroonWalk w = WalkAroon(h, l, r - periods, r - 1, h.GetValue(r), l.GetValue(r), r);
    AroonOf(periods, r, w.dh, w.dl, up, down);
}

} // namespace

// Gives the values Aroon would write at the newest record, without building columns. With a store
// in older, the extremes of the earlier records are kept between calls, and a call then compares
// only the newest record with them.
bool COscillator::LastAroon(const CField& high, const CField& low, int periods, double& up, double& down,
    CKeptOlder* older)
{
    const int n = high.GetRecordCount();
    periods = analysis::Span(periods, n);
    // The window needs periods records before the newest one, and both columns must have the same
    // count because one record number indexes both. On false, up and down are left untouched.
    if (periods < 1 || n < periods + 1 || low.GetRecordCount() != n)
        return false;
    if (older == nullptr) {
        AroonAt(high, low, periods, n, up, down);
        return true;
    }
    // The walk over the records before the newest, started at the first of
    // them: the newest record, where AroonAt's walk starts, stands unless
    // one of them is strictly beyond it, and then the first such extreme.
    if (!older->valid) {
        const int first = n - periods;
        const AroonWalk w = WalkAroon(high, low, first + 1, n - 1, high.GetValue(first), low.GetValue(first), first);
        // The kept values rest on records n - periods to n - 1 alone, so they hold while those
        // records, the count and the period stay the same; a change of the newest record does not
        // touch them.
        older->At(3);
        older->values[0] = w.highest;
        older->values[1] = w.lowest;
        older->values[2] = w.dh;
        older->values[3] = w.dl;
    }
    const double* kept = older->values.data();
    // A NaN that starts the walk is never replaced, as every comparison with it is false, and it
    // would hide the later records. AroonAt starts from the newest record instead, so the full
    // walk decides here.
    if (std::isnan(kept[0]) || std::isnan(kept[1])) {
        AroonAt(high, low, periods, n, up, down);
        return true;
    }
    // The strict tests repeat AroonAt's rule for ties. If the kept high is 12 at record 17 and the
    // newest high is also 12, dh is n and up is 100.
    const int dh = kept[0] > high.GetValue(n) ? static_cast<int>(kept[2]) : n;
    const int dl = kept[1] < low.GetValue(n) ? static_cast<int>(kept[3]) : n;
    AroonOf(periods, n, dh, dl, up, down);
    return true;
}

std::unique_ptr<CRecordset> COscillator::Aroon(CNavigator& cursor, const CRecordset& input, int periods)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    auto up = NewColumn(n, CString(L"Aroon Up"));
    auto down = NewColumn(n, CString(L"Aroon Down"));
    auto oscillator = NewColumn(n, CString(L"Aroon Oscillator"));
    // Record periods + 1 is the first with a full window, and the ones before it keep their
    // initial value. A period longer than the records leaves the loop with nothing to do.
    for (int r = periods + 1; r <= n; ++r) {
        double aroonUp = 0, aroonDown = 0;
        AroonAt(h, l, periods, r, aroonUp, aroonDown);
        up->SetValue(r, aroonUp);
        down->SetValue(r, aroonDown);
        oscillator->SetValue(r, aroonUp - aroonDown);
    }
    return SetOf(std::move(up), std::move(down), std::move(oscillator));
}

// Every level subtracts the same average of the source over the levels
// (over k records for VIDYA), so for the other codes the result is
// (q - 1) / q (X - A). With more levels than records every level still
// counts, in the sum and in the divisor; an average over more than the
// records is the one over n + 1, made once for all of them.
std::unique_ptr<CRecordset> COscillator::RainbowOscillator(CNavigator& cursor, const CField& x, int levels, int type,
    const CString& name)
{
    // The type is tested before any averaging, so a code OwnCode does not accept gives null and no
    // partly filled column.
    if (levels < 1 || !OwnCode(type))
        return nullptr;
    const int n = cursor.GetRecordCount();
    CField source(n, CString(L"x"));
    for (int r = 1; r <= n; ++r)
        source.SetValue(r, x.GetValue(r));
    auto out = NewColumn(n, name);
    std::unique_ptr<CField> level;
    int levelPeriods = 0;
    for (int k = 2; k <= levels; ++k) {
        const int periods = analysis::Span(type == 5 ? k : levels, n);
        // The average is made again only when its period changes. For codes other than 5 that is
        // once for all levels; for 5 it is once per k until Span's limit makes the periods equal.
        if (level == nullptr || periods != levelPeriods) {
            level = Average(cursor, source, periods, type, n);
            levelPeriods = periods;
        }
        for (int r = 1; r <= n; ++r)
            out->SetValue(r, out->GetValue(r) + source.GetValue(r) - level->GetValue(r));
    }
    // The loop above ran levels - 1 times, yet the divisor is levels. With 4 levels, a source of
    // 10 and an average of 8, the sum is 3 * 2 = 6 and the result 1.5. A single level has no pass
    // at all and gives 0.
    for (int r = 1; r <= n; ++r)
        out->SetValue(r, out->GetValue(r) / levels);
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> COscillator::FractalChaosOscillator(CNavigator& cursor, const CRecordset& input,
    const CString& name)
{
    const int n = cursor.GetRecordCount();
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    auto out = NewColumn(n, CString(L"FR"));
    // A window of five records ends at r and tests its middle, r - 2. The mark is written at r,
    // where the two later records are first known.
    for (int r = 5; r <= n; ++r) {
        const double h3 = h.GetValue(r - 2), l3 = l.GetValue(r - 2);
        // Strict against the earlier two and not strict against the later two, so a flat top is
        // marked once. Highs 1, 2, 5, 5, 3 mark the first 5; one record later the second 5 fails
        // against its equal neighbour.
        if (h3 > h.GetValue(r - 4) && h3 > h.GetValue(r - 3) && h3 >= h.GetValue(r - 1) && h3 >= h.GetValue(r))
            out->SetValue(r, 1);
        // This comes second, so a record whose middle is both a high and a low fractal ends up
        // with -1.
        if (l3 < l.GetValue(r - 4) && l3 < l.GetValue(r - 3) && l3 <= l.GetValue(r - 1) && l3 <= l.GetValue(r))
            out->SetValue(r, -1);
    }
    out->SetFieldName(name);
    return SetOf(std::move(out));
}

// Records without a prime at or below their base (below 2) are left at 0;
// prices whose integer part lies beyond a billion (a search past 32 bits)
// are null.
std::unique_ptr<CRecordset> COscillator::PrimeNumberOscillator(CNavigator& cursor, const CField& x, const CString& name)
{
    const int n = cursor.GetRecordCount();
    CGeneral general;
    auto out = NewColumn(n, name);
    long long lo = 0, hi = 0;
    for (int r = 1; r <= n; ++r) {
        const double whole = std::trunc(x.GetValue(r));
        // The test is written as a negation so that NaN, for which both comparisons are false,
        // also gives null and never reaches the cast to an integer.
        if (!(whole > -1e9 && whole < 1e9)) {
            out->SetValue(r, kAnalysisNull);
            continue;
        }
        long long v = static_cast<long long>(whole);
        // One-digit values are scaled up first: 7 is searched as 70 and 1 as 10. Zero stays 0 and
        // negative values stay negative, so the next test skips them.
        if (v < 10)
            v *= 10;
        if (v < 2)
            continue;
        // v is at least 2 here and 2 is prime, so this search always sets lo; a value of an
        // earlier record cannot remain in it.
        for (long long k = v; k >= 2; --k) {
            if (general.IsPrime(static_cast<int>(k))) {
                lo = k;
                break;
            }
        }
        // For every v of 2 or more there is a prime from v to 2v - 1 (Bertrand's postulate), so hi
        // is always set too. With v below a billion the bound stays under two billion and fits the
        // cast to int.
        for (long long k = v; k <= 2 * v - 1; ++k) {
            if (general.IsPrime(static_cast<int>(k))) {
                hi = k;
                break;
            }
        }
        // The result is the signed distance to the nearer prime, with ties to the lower one. 24
        // lies between 23 and 29 and gives 1, 28 gives -1, 26 is 3 from both and gives 3, and a
        // prime gives 0.
        out->SetValue(r, static_cast<double>(std::llabs(v - lo) > std::llabs(v - hi) ? v - hi : v - lo));
    }
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> COscillator::ElderRay(CNavigator& cursor, const CRecordset& input, int periods, int type,
    int unused)
{
    (void)unused;
    // A period below 1 falls back to 13 here, where most of the other oscillators return null.
    if (periods < 1)
        periods = 13;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    CMovingAverage average;
    auto set = average.MovingAverageByType(cursor, *input.GetField(CString(L"Close")), periods, type, CString(L"ema"));
    // MovingAverageByType can return no set; that is passed on as null before the set is read.
    if (!set)
        return nullptr;
    const CField& e = *set->GetField(CString(L"ema"));
    const CField& h = *input.GetField(CString(L"High"));
    const CField& l = *input.GetField(CString(L"Low"));
    auto bull = NewColumn(n, CString(L"Bull Power"));
    auto bear = NewColumn(n, CString(L"Bear Power"));
    for (int r = periods + 1; r <= n; ++r) {
        bull->SetValue(r, h.GetValue(r) - e.GetValue(r));
        bear->SetValue(r, e.GetValue(r) - l.GetValue(r));
    }
    return SetOf(std::move(bull), std::move(bear));
}

std::unique_ptr<CRecordset> COscillator::EhlerFisherTransform(CNavigator& cursor, const CRecordset& input, int periods,
    const CString& name)
{
    // A period below 1 becomes 10 and is no error.
    if (periods < 1)
        periods = 10;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    CGeneral general;
    auto priceSet = general.MedianPrice(cursor, input, CString(L"price"));
    const CField& price = *priceSet->GetField(CString(L"price"));
    auto out = NewColumn(n, name);
    auto trigger = NewColumn(n, name + L" Trigger");
    // Both carry over from record to record: v is the smoothed position in the range, f the last
    // output. The loop therefore has to run from record 1 upward.
    double v = 0, f = 0;
    for (int r = 1; r <= n; ++r) {
        // The range of the median over the periods + 1 records ending at r.
        double hi = price.GetValue(r), lo = hi;
        // Before a full window exists hi and lo stay equal, which takes the branch that sets v to
        // 0, so these first records come out as 0.
        if (r > periods) {
            analysis::ForWindow(price, r - periods, r, [&](double m) {
                hi = std::max(hi, m);
                lo = std::min(lo, m);
            });
        }
        if (hi != lo) {
            // The position in the range is shifted to -0.5 .. 0.5 and blended with the last v. A
            // price at the top adds 0.33: from v = 0 the results are 0.33, then 0.33 + 0.67 * 0.33
            // = 0.5511, and a long run at the top creeps toward 1.
            v = 0.66 * ((price.GetValue(r) - lo) / (hi - lo) - 0.5) + 0.67 * v;
            // At v = 1 the logarithm below would divide by zero, and beyond it the argument would
            // be negative. Anything past 0.99 on either side is therefore set to 0.999 with its
            // sign.
            if (v > 0.99)
                v = 0.999;
            if (v < -0.99)
                v = -0.999;
        } else {
            // A flat window has no position and would divide by zero. Resetting v drops the
            // earlier trend, while the output still fades by half at each record through f.
            v = 0;
        }
        const double next = 0.5 * std::log10((1 + v) / (1 - v)) + 0.5 * f;
        out->SetValue(r, next);
        // The trigger is the output one record earlier, so it must be written before f takes the
        // new value; at record 1 it is 0.
        trigger->SetValue(r, f);
        f = next;
    }
    return SetOf(std::move(out), std::move(trigger));
}

namespace {

// 100 (y - lowest) / range over the period, the previous value where the
// range is 0, then halved toward it.
void Stochastic(CNavigator& cursor, const CField& y, int periods, CField& smoothed)
{
    // SchaffTrendCycle runs this twice, the second time on the result of the first. k and d start
    // at 0, and record 1 of smoothed is not written.
    const int n = cursor.GetRecordCount();
    CGeneral general;
    auto maxSet = general.MaxOverPeriod(cursor, y, periods, CString(L"maxh"));
    auto minSet = general.MinOverPeriod(cursor, y, periods, CString(L"minl"));
    const CField& mx = *maxSet->GetField(CString(L"maxh"));
    const CField& mn = *minSet->GetField(CString(L"minl"));
    double k = 0, d = 0;
    for (int r = 2; r <= n; ++r) {
        const double range = mx.GetValue(r) - mn.GetValue(r);
        // A flat window would divide by zero, so k keeps its last value and d goes on moving
        // toward it.
        if (range > 0)
            k = 100 * (y.GetValue(r) - mn.GetValue(r)) / range;
        // Each record closes half the distance: with k held at 100, d goes 50, 75, 87.5.
        d += 0.5 * (k - d);
        smoothed.SetValue(r, d);
    }
}

} // namespace

std::unique_ptr<CRecordset> COscillator::SchaffTrendCycle(CNavigator& cursor, const CRecordset& input, int periods,
    int shortCycle, int longCycle, int type, const CString& name)
{
    if (periods < 1)
        return nullptr;
    analysis::MacdColumns lines;
    // The cycles are passed long before short, and only the difference line is used afterwards. A
    // false result means there is no line to read, so it has to be tested before lines.line is
    // dereferenced.
    if (!analysis::MacdLines(cursor, *input.GetField(CString(L"Close")), 2, longCycle, shortCycle, type, CString(L"x"),
            lines))
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    shortCycle = analysis::Span(shortCycle, n);
    longCycle = analysis::Span(longCycle, n);
    CField d1(n, CString(L"D1"));
    // The first pass must fill d1 completely before the second reads it, since the second looks
    // for highs and lows over windows of d1.
    Stochastic(cursor, *lines.line, periods, d1);
    auto out = NewColumn(n, name);
    Stochastic(cursor, d1, periods, *out);
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

// Over the p records up to r, weight 1 on r.
std::unique_ptr<CRecordset> COscillator::CenterOfGravity(CNavigator& cursor, const CField& x, int periods,
    const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    auto out = NewColumn(n, name);
    for (int r = periods + 1; r <= n; ++r) {
        // Records r - 1 down to r - p + 1 weighted 2 .. p; record r is not in it.
        double weighted = 0, sum = 0;
        for (int j = 1; j <= periods - 1; ++j) {
            const double v = x.GetValue(r - j);
            weighted += (j + 1) * v;
            sum += v;
        }
        // With 3 periods and two earlier values of 10, weighted is 2 * 10 + 3 * 10 = 50 and sum is
        // 20, so the result is -2.5. Larger recent values pull it toward -2, larger old ones
        // toward -3.
        out->SetValue(r, -weighted / sum);
    }
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> COscillator::CoppockCurve(CNavigator& cursor, const CField& x, const CString& name)
{
    const int n = cursor.GetRecordCount();
    CGeneral general;
    // Both columns are named x, but each lives in its own set, so the lookups below cannot mix
    // them up. a and b refer into these sets, which must outlive the loop.
    auto r14 = general.PriceROC(cursor, x, 14, CString(L"x"));
    auto r11 = general.PriceROC(cursor, x, 11, CString(L"x"));
    const CField& a = *r14->GetField(CString(L"x"));
    const CField& b = *r11->GetField(CString(L"x"));
    // A rate of change from a missing price has no value: null, and out of
    // the weighted average's windows.
    const auto missing = [&](int r, int back) { return r > back && x.GetValue(r - back) == kAnalysisNull; };
    CField sum(n, CString(L"x"));
    for (int r = 1; r <= n; ++r) {
        const double ra = a.GetValue(r), rb = b.GetValue(r);
        const bool none = x.GetValue(r) == kAnalysisNull || missing(r, 14) || missing(r, 11) || ra == kAnalysisNull
            || rb == kAnalysisNull;
        sum.SetValue(r, none ? kAnalysisNull : ra + rb);
    }
    auto weighted = CMovingAverage::AverageOfValues(cursor, sum, 1, 10, 7, name);
    cursor.MoveFirst();
    return weighted;
}

std::unique_ptr<CRecordset> COscillator::ChandeForecastOscillator(CNavigator& cursor, const CField& x, int periods,
    const CString& name)
{
    CLinearRegression regression;
    // The regression gets the period as the caller gave it, and its null for an unusable one ends
    // the method before Span is applied.
    auto set = regression.Regression(cursor, x, periods);
    if (!set)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const CField& forecast = *set->GetField(CString(L"Forecast"));
    auto out = NewColumn(n, name);
    // The gap between price and forecast as a percentage of the price: 50 against a forecast of 49
    // gives 2, and a price under its forecast gives a negative value.
    for (int r = periods + 1; r <= n; ++r)
        out->SetValue(r, 100 * (x.GetValue(r) - forecast.GetValue(r)) / x.GetValue(r));
    cursor.MoveFirst();
    return SetOf(std::move(out));
}

std::unique_ptr<CRecordset> COscillator::KlingerVolumeOscillator(CNavigator& cursor, const CRecordset& input,
    int signalPeriods, int longCycle, int shortCycle, int type, const CString& name)
{
    const int n = cursor.GetRecordCount();
    signalPeriods = analysis::Span(signalPeriods, n);
    longCycle = analysis::Span(longCycle, n);
    shortCycle = analysis::Span(shortCycle, n);
    CGeneral general;
    auto tpSet = general.TypicalPrice(cursor, input, CString(L"x"));
    const CField& tp = *tpSet->GetField(CString(L"x"));
    const CField& v = *input.GetField(CString(L"Volume"));
    CField sv(n, CString(L"sv"));
    // Volume takes the sign of the typical price's move, and an unchanged price counts as a rise.
    // The walk starts at record 2 because record 1 has nothing before it to compare with.
    for (int r = 2; r <= n; ++r)
        sv.SetValue(r, tp.GetValue(r) >= tp.GetValue(r - 1) ? v.GetValue(r) : -v.GetValue(r));
    analysis::MacdColumns lines;
    if (!analysis::MacdLines(cursor, sv, signalPeriods, longCycle, shortCycle, type, name, lines))
        return nullptr;
    cursor.MoveFirst();
    // The oscillator is the MACD line of the signed volume; only that column is moved out, and
    // whatever else lines holds ends with this method.
    return SetOf(std::move(lines.line));
}

std::unique_ptr<CRecordset> COscillator::PrettyGoodOscillator(CNavigator& cursor, const CRecordset& input, int periods,
    const CString& name)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    periods = analysis::Span(periods, n);
    const CField& c = *input.GetField(CString(L"Close"));
    CMovingAverage average;
    // TakeField takes the average out of the temporary set, which is gone at the end of this
    // statement, so a must own its column.
    auto a = TakeField(*average.SimpleMovingAverage(cursor, c, periods, CString(L"x")), CString(L"x"), n);
    auto trSet = TrueRange(cursor, input, CString(L"x"));
    auto e = TakeField(*average.ExponentialMovingAverage(cursor, *trSet->GetField(CString(L"x")), periods, CString(L"x")),
        CString(L"x"), n);
    auto out = NewColumn(n, name);
    // The distance of the close from its average, measured in smoothed true ranges: close 12,
    // average 10 and a smoothed range of 4 give 0.5. Records up to periods keep their initial
    // value.
    for (int r = periods + 1; r <= n; ++r)
        out->SetValue(r, (c.GetValue(r) - a->GetValue(r)) / e->GetValue(r));
    cursor.MoveFirst();
    return SetOf(std::move(out));
}
