// The rainbow oscillator: a source less its moving averages of MA Type, over the Levels passes.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// Position 1 holds the number of levels, not a period, and must be at least 2; position 2 is the
// average type, tested by NoAverage before the run. The shared period helpers still serve for the
// lead and the window.
const IndicatorRow kRow{
    .typeCode = 15,
    .params = {{3, L""}, {34, L"9"}, {0, L"Simple"}},
    .checks = {{[](const CIndicatorClass& ind, int) { return ind.Int(1) < 2; },
                   L"Invalid Level (min 2) for indicator "},
        {[](const CIndicatorClass& ind, int) { return NoAverage(ind, 2, false); }, rows::kInvalidAverage}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        // Levels and average type are both read through Int, so their order is not guarded by the
        // compiler.
        return COscillator().RainbowOscillator(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.Int(2), c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = &rows::PeriodsPlus4,
};

} // namespace

CIndicatorRainbowOscillator::CIndicatorRainbowOscillator(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
