// The exponential moving average over Periods records; after a live edit the newest value follows from the record
// before it.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

using namespace qel::chart;

namespace {

// The newest value from the own record before and the source's newest.
double Newest(const CIndicatorClass& ind, double before, double x)
{
    const double a = 2.0 / (ind.Int(1) + 1);
    return (1 - a) * before + a * x;
}

const IndicatorRow kRow{
    .typeCode = 1,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{[](const CIndicatorClass& ind, int n) { return ind.Int(1) >= n - 1; }},
        {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .datesFirst = true,
    .run = [](const IndicatorCall& c) {
        return CMovingAverage().ExponentialMovingAverage(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = [](const CIndicatorClass&) { return 1; },
    .formula = [](const CIndicatorClass& ind, const IndicatorUpdate& u) {
        return Newest(ind, u.ownBefore, u.source.GetValue(1));
    },
    .repeat = [](const IndicatorRepeat& r, double* lines) {
        lines[0] = Newest(r.ind, r.ownBefore, r.block[0]);
        return true;
    },
};

} // namespace

CIndicatorExponentialMovingAverage::CIndicatorExponentialMovingAverage(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
