// Welles Wilder's smoothing over Periods records; the newest value after a live edit moves the record before it by a
// Periods-th of the change.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 6,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{&rows::PeriodsAtHalf}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        return CMovingAverage().WellesWilderSmoothing(*c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::TwicePeriods)},
    .window = [](const CIndicatorClass&) { return 1; },
    .formula = [](const CIndicatorClass& ind, const IndicatorUpdate& u) {
        return u.ownBefore + (u.source.GetValue(1) - u.ownBefore) / ind.Int(1);
    },
};

} // namespace

CIndicatorWellesWilderSmoothing::CIndicatorWellesWilderSmoothing(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
