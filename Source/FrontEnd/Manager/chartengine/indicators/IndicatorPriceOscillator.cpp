// The price oscillator: the Short Cycle less the Long Cycle moving average of MA Type, in percent of the long one.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// Position 1 holds the long cycle and position 2 the short one. The checks keep long at 3 or more
// and short from 2 up to long - 1, so 3 and 2 are the smallest pair accepted and equal cycles are
// refused. The default long cycle of 22 gives a window of 24 records.
const IndicatorRow kRow{
    .typeCode = 16,
    .params = {{3, L""}, {24, L"22"}, {23, L"14"}, {0, L"Simple"}},
    .checks = {{[](const CIndicatorClass& ind, int) { return ind.Int(1) < 3; }, L"Invalid Long Cycle for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 2 || ind.Int(2) >= ind.Int(1); },
            L"Invalid Short Cycle for indicator "},
        {[](const CIndicatorClass& ind, int) { return NoAverage(ind, 3, false); }, rows::kInvalidAverage}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        // Long goes before short here, as in .params; both are read through Int, so swapping them
        // would still compile.
        return COscillator().PriceOscillator(
            c.cursor, *c.fields[0], c.ind.Int(1), c.ind.Int(2), c.ind.Int(3), c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = [](const CIndicatorClass& ind) { return ind.Int(1) + 2; },
};

} // namespace

CIndicatorPriceOscillator::CIndicatorPriceOscillator(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
