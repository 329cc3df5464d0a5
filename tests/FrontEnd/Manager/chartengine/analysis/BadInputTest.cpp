// Periods, codes and columns as a damaged chart file may give them: every
// operation answers without a crash, and refuses what it cannot average.
#include "AnalysisFixture.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"
#include "FrontEnd/Manager/chartengine/analysis/General.h"
#include "FrontEnd/Manager/chartengine/analysis/Index.h"
#include "FrontEnd/Manager/chartengine/analysis/LinearRegression.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

namespace {

// Drives the analysis operations with periods, average codes and columns that make little sense,
// and checks how each one answers. Rows() puts the operations behind one signature, and the flags
// in each Row say which arguments must give a null record set. The tests walk that table with
// their own input, from damaged bars down to no records at all. A null answer counts as a refusal,
// while a set that does come back goes through ExpectReadable, which wants finite values
// throughout. An operation added to the table runs in the period and column tests, and in the code
// test if it is marked as taking a code.
const CString kOut(L"out");

using Operation = std::function<std::unique_ptr<CRecordset>(CNavigator&, CRecordset&, CField&, int period, int code)>;

// One operation and the refusals expected of it. The flags steer the checks and the choice of
// code; they are not passed to the operation.
struct Row {
    const char* name;
    // Each lambda uses the arguments its operation needs and leaves the others unnamed. Operations
    // over several price columns work from the record set, those over a single column from the
    // field.
    Operation run;
    // True means that a period of 0 or less must give null. False demands nothing: ElderRay,
    // Fisher and FractalChaosBands do take the period, but may answer a bad one with a set as long
    // as its values are finite.
    bool refusesPeriodsBelowOne;
    // False where the lambda drops the code. Bad codes would prove nothing there, so the code test
    // skips the row.
    bool takesCode;
    // Splits the code takers on code 6, Wilder smoothing: MACD must answer it with a set,
    // Bollinger must refuse it. It is read only for rows with takesCode set.
    bool acceptsCodeSix; // through MovingAverageByType
};

// The calculators are locals, so the lambdas capture them by value; references would dangle once
// the table is returned. Each lambda holds its own copies, and mutable lets it call methods that
// change them. What a copy keeps lasts from call to call within one table, and a new call of
// Rows() starts afresh.
std::vector<Row> Rows()
{
    CMovingAverage ma;
    CGeneral g;
    CLinearRegression lr;
    COscillator o;
    CBands b;
    CIndex i;
    // Copied into the VWAP lambda, so anything the operation writes to them stays in that row and
    // reaches no other.
    double spv = 0, sv = 0;
    // Some lambdas shape the period before passing it on. Ultimate turns 30 into 30, 2, 30 but
    // hands -1 to all three places, so a bad period still arrives as a bad one. PriceOscillator
    // makes the second period one shorter (30 and 29) unless the period is 2 or less. Rainbow caps
    // it at 20, so 45 and INT_MAX both run as 20.
    return {
        {"MovingAverageByType", [=](CNavigator& c, CRecordset&, CField& x, int p, int m) mutable { return ma.MovingAverageByType(c, x, p, m, kOut); }, true, true, true},
        {"Simple", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return ma.SimpleMovingAverage(c, x, p, kOut); }, true, false, false},
        {"Exponential", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return ma.ExponentialMovingAverage(c, x, p, kOut); }, true, false, false},
        {"TimeSeries", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return ma.TimeSeriesMovingAverage(c, x, p, kOut); }, true, false, false},
        {"Triangular", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return ma.TriangularMovingAverage(c, x, p, kOut); }, true, false, false},
        {"Weighted", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return ma.WeightedMovingAverage(c, x, p, kOut); }, true, false, false},
        {"VIDYA", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return ma.VIDYA(c, x, p, 0.65, kOut); }, true, false, false},
        {"Wilder", [=](CNavigator&, CRecordset&, CField& x, int p, int) mutable { return ma.WellesWilderSmoothing(x, p, kOut); }, true, false, false},
        {"RelativeToPrior", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return ma.RelativeToPriorAverage(c, x, p, kOut); }, true, false, false},
        {"VolumeROC", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return g.VolumeROC(c, x, p, kOut); }, true, false, false},
        {"PriceROC", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return g.PriceROC(c, x, p, kOut); }, true, false, false},
        {"StandardDeviation", [=](CNavigator& c, CRecordset&, CField& x, int p, int m) mutable { return g.StandardDeviation(c, x, p, 2, m, kOut); }, true, true, false},
        {"MaxOverPeriod", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return g.MaxOverPeriod(c, x, p, kOut); }, true, false, false},
        {"MinOverPeriod", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return g.MinOverPeriod(c, x, p, kOut); }, true, false, false},
        {"Regression", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return lr.Regression(c, x, p); }, true, false, false},
        {"CMO", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return o.ChandeMomentumOscillator(c, x, p, kOut); }, true, false, false},
        {"Momentum", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return o.Momentum(c, x, p, kOut); }, true, false, false},
        {"TRIX", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return o.TRIX(c, x, p, kOut); }, true, false, false},
        {"Ultimate", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return o.UltimateOscillator(c, s, p, p > 0 ? 2 : p, p, kOut); }, true, false, false},
        {"VHF", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return o.VerticalHorizontalFilter(c, x, p, kOut); }, true, false, false},
        {"WilliamsPctR", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return o.WilliamsPctR(c, s, p, kOut); }, true, false, false},
        {"VolumeOscillator", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return o.VolumeOscillator(c, x, p, p, 2, kOut); }, true, false, false},
        {"ChaikinVolatility", [=](CNavigator& c, CRecordset& s, CField&, int p, int m) mutable { return o.ChaikinVolatility(c, s, p, p, m, kOut); }, true, true, false},
        {"Stochastic", [=](CNavigator& c, CRecordset& s, CField&, int p, int m) mutable { return o.StochasticOscillator(c, s, p, 3, p, m); }, true, true, false},
        {"PriceOscillator", [=](CNavigator& c, CRecordset&, CField& x, int p, int m) mutable { return o.PriceOscillator(c, x, p, p > 2 ? p - 1 : p, m, kOut); }, true, true, false},
        {"MACD", [=](CNavigator& c, CRecordset&, CField& x, int p, int m) mutable { return o.MACD(c, x, p, p, p, m, kOut); }, true, true, true},
        {"MACDHistogram", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return o.MACDHistogram(c, s, p, p, p, kOut); }, true, false, false},
        {"EaseOfMovement", [=](CNavigator& c, CRecordset& s, CField&, int p, int m) mutable { return o.EaseOfMovement(c, s, p, m, kOut); }, true, true, false},
        {"DPO", [=](CNavigator& c, CRecordset&, CField& x, int p, int m) mutable { return o.DetrendedPriceOscillator(c, x, p, m, kOut); }, true, true, false},
        {"DMS", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return o.DirectionalMovementSystem(c, s, p); }, true, false, false},
        {"Aroon", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return o.Aroon(c, s, p); }, true, false, false},
        {"Rainbow", [=](CNavigator& c, CRecordset&, CField& x, int p, int m) mutable { return o.RainbowOscillator(c, x, p > 20 ? 20 : p, m, kOut); }, true, true, false},
        {"ElderRay", [=](CNavigator& c, CRecordset& s, CField&, int p, int m) mutable { return o.ElderRay(c, s, p, m, 0); }, false, true, true},
        {"Fisher", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return o.EhlerFisherTransform(c, s, p, kOut); }, false, false, false},
        {"Schaff", [=](CNavigator& c, CRecordset& s, CField&, int p, int m) mutable { return o.SchaffTrendCycle(c, s, p, p, p, m, kOut); }, true, true, true},
        {"CenterOfGravity", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return o.CenterOfGravity(c, x, p, kOut); }, true, false, false},
        {"ChandeForecast", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return o.ChandeForecastOscillator(c, x, p, kOut); }, true, false, false},
        {"Klinger", [=](CNavigator& c, CRecordset& s, CField&, int p, int m) mutable { return o.KlingerVolumeOscillator(c, s, p, p, p, m, kOut); }, true, true, true},
        {"PrettyGood", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return o.PrettyGoodOscillator(c, s, p, kOut); }, true, false, false},
        {"Bollinger", [=](CNavigator& c, CRecordset&, CField& x, int p, int m) mutable { return b.BollingerBands(c, x, p, 2, m); }, true, true, false},
        {"Envelope", [=](CNavigator& c, CRecordset&, CField& x, int p, int m) mutable { return b.MovingAverageEnvelope(c, x, p, m, 5); }, true, true, false},
        {"HighLowBands", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return b.HighLowBands(c, *s.GetField(CString(L"High")), *s.GetField(CString(L"Low")), *s.GetField(CString(L"Close")), p); }, true, false, false},
        {"FractalChaosBands", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return b.FractalChaosBands(c, s, p); }, false, false, false},
        {"Keltner", [=](CNavigator& c, CRecordset& s, CField&, int p, int m) mutable { return b.KeltnerChannel(c, s, p, 2, m, kOut); }, true, true, true},
        {"MFI", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return i.MoneyFlowIndex(c, s, p, kOut); }, true, false, false},
        {"RSI", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return i.RelativeStrengthIndex(c, x, p, kOut); }, true, false, false},
        {"Mass", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return i.MassIndex(c, s, p, kOut); }, true, false, false},
        {"ChaikinMoneyFlow", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return i.ChaikinMoneyFlow(c, s, p, kOut); }, true, false, false},
        {"CCI", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return i.CommodityChannelIndex(c, s, p, kOut); }, true, false, false},
        {"SMI", [=](CNavigator& c, CRecordset& s, CField&, int p, int m) mutable { return i.StochasticMomentumIndex(c, s, p, p, p, p, m, m); }, true, true, false},
        {"HistoricalVolatility", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return i.HistoricalVolatility(c, x, p, 365, 1, kOut); }, true, false, false},
        {"QStick", [=](CNavigator& c, CRecordset& s, CField&, int p, int m) mutable { return i.QStick(c, s, p, m, kOut); }, true, true, true},
        {"Gopalakrishnan", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return i.GopalakrishnanRangeIndex(c, s, p, kOut); }, true, false, false},
        {"RAVI", [=](CNavigator& c, CRecordset&, CField& x, int p, int) mutable { return i.RAVI(c, x, p, p, kOut); }, true, false, false},
        {"RandomWalk", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return i.RandomWalkIndex(c, s, p, kOut); }, true, false, false},
        {"Twiggs", [=](CNavigator& c, CRecordset& s, CField&, int p, int) mutable { return i.TwiggsMoneyFlow(c, s, p, kOut); }, true, false, false},
        // Operations without a period, run for their input only.
        {"Variable", [=](CNavigator& c, CRecordset&, CField& x, int, int) mutable { return ma.VariableMovingAverage(c, x, kOut); }, false, false, false},
        {"SAR", [=](CNavigator& c, CRecordset& s, CField&, int, int) mutable { return o.ParabolicSAR(c, *s.GetField(CString(L"High")), *s.GetField(CString(L"Low")), 0.02, 0.2, kOut); }, false, false, false},
        {"PrimeOscillator", [=](CNavigator& c, CRecordset&, CField& x, int, int) mutable { return o.PrimeNumberOscillator(c, x, kOut); }, false, false, false},
        {"PrimeBands", [=](CNavigator& c, CRecordset& s, CField&, int, int) mutable { return b.PrimeNumberBands(c, *s.GetField(CString(L"High")), *s.GetField(CString(L"Low"))); }, false, false, false},
        {"Pivots", [=](CNavigator& c, CRecordset& s, CField& x, int, int) mutable { return b.CamarillaPivotLines(c, s, x); }, false, false, false},
        {"Swing", [=](CNavigator& c, CRecordset& s, CField&, int, int) mutable { return i.AccumulativeSwingIndex(c, s, 3, kOut); }, false, false, false},
        {"VWAP", [=](CNavigator& c, CRecordset& s, CField& x, int, int) mutable { return i.VWAP(c, s, 0, x, spv, sv, kOut); }, false, false, false},
        {"Coppock", [=](CNavigator& c, CRecordset&, CField& x, int, int) mutable { return o.CoppockCurve(c, x, kOut); }, false, false, false},
    };
}

// Every value reads as a number or the null value.
void ExpectReadable(const CRecordset* set, const char* what)
{
    // Null is a refusal and has nothing to read; whether refusing was right is for the caller to
    // check.
    if (!set)
        return;
    // Fields and records both count from 1.
    for (int f = 1; f <= set->GetFieldCount(); ++f) {
        const CField* field = set->GetFieldAt(f);
        // Runs one record past each end on purpose: 0 and count + 1 lie outside the column and
        // must still read as finite. A column of no records is therefore read at 0 and 1. The null
        // value passes too, being an ordinary finite number.
        for (int r = 0; r <= field->GetRecordCount() + 1; ++r)
            EXPECT_TRUE(std::isfinite(field->GetValue(r))) << what;
    }
}

// Prices with a null record, a NaN, a zero and an infinity among them.
void AddDamagedBars(AnalysisInput& in, int n)
{
    // Needs n of at least 12, since the last damaged value goes to index 11.
    std::vector<double> values;
    // Gives a small repeating pattern between 8 and 16: record 14 has 10 + 0 - 2 = 8, record 27
    // has 10 + 6 - 0 = 16.
    for (int r = 1; r <= n; ++r)
        values.push_back(10 + (r % 7) - (r % 3));
    // The indexes here count from 0 and records from 1, so the damage lands in records 3, 6, 9 and
    // 12. The undamaged records between and after them let an operation start, meet a bad value
    // and carry on.
    values[2] = kAnalysisNull;
    values[5] = std::nan("");
    values[8] = 0;
    values[11] = HUGE_VAL;
    // All five columns get the same values, so the bars are flat as well: high minus low is 0 in
    // every undamaged record, and so is close minus open.
    for (const wchar_t* name : {L"Close", L"Open", L"High", L"Low", L"Volume"})
        in.Add(name, values);
}

} // namespace

TEST(AnalysisBadInput, PeriodsOutsideTheRecords)
{
    // One input serves all rows and periods, so an operation that changed its source columns would
    // pass the change on to those after it.
    AnalysisInput in;
    AddDamagedBars(in, 30);
    for (const Row& row : Rows()) {
        // Chosen around the edges: 29, 30 and 31 straddle the 30 records, 1 and 2 are the shortest
        // windows, and INT_MIN and INT_MAX catch arithmetic such as period + 1 done in int before
        // the range is checked.
        for (int period : {0, -1, INT_MIN, 1, 2, 29, 30, 31, 45, INT_MAX}) {
            // Code 1 is one that every code taker must accept, so a null answer to a bad period
            // cannot be blamed on the code.
            const int code = row.takesCode ? 1 : 0;
            // An operation may leave the cursor past the last record, as VIDYA does, so each run
            // is given the same start.
            in.cursor.MoveFirst();
            auto set = row.run(in.cursor, in.set, in.Field(L"Close"), period, code);
            // Covers 0, -1 and INT_MIN. For periods beyond the records nothing is demanded here:
            // null and a readable set are both accepted.
            if (period < 1 && row.refusesPeriodsBelowOne) {
                EXPECT_EQ(set, nullptr) << row.name << " period " << period;
            }
            ExpectReadable(set.get(), row.name);
        }
    }
}

TEST(AnalysisBadInput, CodesWithoutAnAverage)
{
    AnalysisInput in;
    AddDamagedBars(in, 30);
    for (const Row& row : Rows()) {
        if (!row.takesCode)
            continue;
        // Only 6 names an average in this list, and just some operations take it; the other three
        // must be refused by every row that takes a code.
        for (int code : {6, 8, -1, INT_MAX}) {
            in.cursor.MoveFirst();
            // Period 5 fits well inside the 30 records, so a refusal can only come from the code.
            auto set = row.run(in.cursor, in.set, in.Field(L"Close"), 5, code);
            // For Bollinger all four codes land in this branch. For MACD code 6 goes to the other
            // one, where the set must exist but its values are not looked at.
            if (code != 6 || !row.acceptsCodeSix) {
                EXPECT_EQ(set, nullptr) << row.name << " code " << code;
            } else {
                EXPECT_NE(set, nullptr) << row.name << " code 6";
            }
        }
        // The codes each code taker must answer with a set, despite the damaged bars. The cursor
        // is not moved back in this loop, so an operation starts wherever the run before left it
        // and must still give a readable result.
        for (int code : {0, 1, 2, 3, 4, 5, 7}) {
            auto set = row.run(in.cursor, in.set, in.Field(L"Close"), 5, code);
            EXPECT_NE(set, nullptr) << row.name << " code " << code;
            ExpectReadable(set.get(), row.name);
        }
    }
}

TEST(AnalysisBadInput, EmptyAndMissingColumns)
{
    // No records at all, one record, and a record set without the named price columns.
    for (int n : {0, 1, 2}) {
        AnalysisInput in;
        // Close is the only column, holding 5 in each record. The lambdas for HighLowBands, SAR
        // and PrimeBands dereference what GetField returns for High and Low, so they rely on it
        // giving a field even for a name the set lacks.
        in.Add(L"Close", std::vector<double>(static_cast<std::size_t>(n), 5));
        for (const Row& row : Rows()) {
            // Period 1 fits as soon as there is a record, while 3 is longer than any of the three
            // inputs.
            for (int period : {1, 3}) {
                // No answer is demanded, so an operation may refuse or return a set, even one
                // without records, provided that it reads as finite.
                auto set = row.run(in.cursor, in.set, in.Field(L"Close"), period, 0);
                ExpectReadable(set.get(), row.name);
            }
        }
    }
    // A cursor bound to nothing counts no records.
    CNavigator unbound;
    // Goes one step further than n = 0 above: the set has no columns at all, the cursor was never
    // given a set, and the field has neither records nor a name.
    CRecordset none;
    CField empty(0, CString());
    for (const Row& row : Rows())
        ExpectReadable(row.run(unbound, none, empty, 3, 0).get(), row.name);
}
