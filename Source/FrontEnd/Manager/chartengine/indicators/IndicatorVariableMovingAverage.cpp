// The variable moving average, weighted by the nine-change momentum; Periods sets the lead. A value outside half to
// twice the source before it (a source above 0) is null.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <cmath>

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 4,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{[](const CIndicatorClass& ind, int n) { return ind.Int(1) >= n / 3; }},
        {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        return CMovingAverage().VariableMovingAverage(c.cursor, *c.fields[0], c.ind.name);
    },
    .outputs = {rows::Own([](const CIndicatorClass& ind) { return 3 * ind.Int(1); })},
    .sourceBand = true,
    // The newest value weighs with the same nine changes as the full
    // calculation: the momentum of the newest ten records.
    .window = [](const CIndicatorClass&) { return 10; },
    .formula = [](const CIndicatorClass&, const IndicatorUpdate& u) {
        const auto cmo = COscillator().ChandeMomentumOscillator(u.call.cursor, u.source, 9, CString(L"CMO"));
        const int last = u.source.GetRecordCount();
        const double v = cmo ? cmo->GetValue(CString(L"CMO"), last) : kAnalysisNull;
        const double w = v == kAnalysisNull ? 0 : std::fabs(v / 100);
        return (1 - w) * u.ownBefore + w * u.source.GetValue(last);
    },
};

} // namespace

CIndicatorVariableMovingAverage::CIndicatorVariableMovingAverage(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
