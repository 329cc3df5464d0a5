// The volatility index dynamic average: smoothed by R2 Scale times the R-squared of the regression over Periods
// records.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/LinearRegression.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

#include <cmath>

using namespace qel::chart;

namespace {

// The full calculation runs CMovingAverage::VIDYA over the source, while the formula step derives
// just the newest value from the indicator's own value before it.
const IndicatorRow kRow{
    .typeCode = 5,
    .params = {{3, L""}, {9, L"14"}, {26, L"0.65"}},
    .checks = {{&rows::PeriodsAtHalf}, {&rows::PeriodsBelow1, rows::kInvalidPeriods},
        {[](const CIndicatorClass& ind, int) { return ind.Real(2) < 0.1 || ind.Real(2) > 0.95; },
            L"Invalid R2 Scale (0.1 to 0.95) for indicator "}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        return CMovingAverage().VIDYA(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.Real(2), c.ind.name);
    },
    .outputs = {rows::Own(&rows::TwicePeriods)},
    .window = &rows::PeriodsPlus1,
    .formula = [](const CIndicatorClass& ind, const IndicatorUpdate& u) {
        // The regression is run afresh on the update's source records, and only its last R-squared
        // is used.
        const auto line = CLinearRegression().Regression(u.call.cursor, u.source, ind.Int(1));
        const int last = u.source.GetRecordCount();
        const double r2 = line ? line->GetValue(CString(L"RSquared"), last) : 0;
        // A missing or null R-squared gives k = 0, which repeats the value before.
        const double k = ind.Real(2) * (r2 == kAnalysisNull ? 0 : r2);
        // With scale 0.65 and R-squared 0.8, k is 0.52; from 100 before and a source of 110 the
        // result is 48 + 57.2 = 105.2.
        return (1 - k) * u.ownBefore + k * u.source.GetValue(last);
    },
};

} // namespace

CIndicatorVIDYA::CIndicatorVIDYA(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
