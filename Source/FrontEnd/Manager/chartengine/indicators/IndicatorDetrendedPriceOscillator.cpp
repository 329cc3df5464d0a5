// The detrended price oscillator: a source less its moving average of MA Type shifted back half Periods and one.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 22,
    .params = {{3, L""}, {9, L"14"}, {0, L"Simple"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods},
        {[](const CIndicatorClass& ind, int) { return NoAverage(ind, 2, false); }, rows::kInvalidAverage}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        return COscillator().DetrendedPriceOscillator(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.Int(2), c.ind.name);
    },
    .outputs = {rows::Own(&rows::TwicePeriods)},
    .window = &rows::TwicePeriodsPlus4,
    .appendAlone = &rows::FiniteAverageAlone<2>,
};

} // namespace

CIndicatorDetrendedPriceOscillator::CIndicatorDetrendedPriceOscillator(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
