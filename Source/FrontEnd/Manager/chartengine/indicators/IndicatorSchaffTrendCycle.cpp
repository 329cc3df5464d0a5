// The Schaff trend cycle: a stochastic of the MACD line, smoothed by halves, taken twice.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"


using namespace qel::chart;

namespace {

// Positions 1 to 4 hold Periods, the short cycle, the long cycle and the average type, whose
// default here is the text 16 and not Simple. The checks run over Periods first, then over the two
// cycles.
const IndicatorRow kRow{
    .typeCode = 70,
    .params = {{2, L""}, {9, L"14"}, {23, L"8"}, {24, L"16"}, {0, L"16"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods},
        rows::kShortCycle, rows::kLongCycle},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) {
        // The four numbers go in by position, in the order of .params, so reordering the
        // parameters means changing these indexes as well.
        return COscillator().SchaffTrendCycle(c.cursor, c.input, c.ind.Int(1), c.ind.Int(2), c.ind.Int(3), c.ind.Int(4),
            c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = [](const CIndicatorClass& ind) { return 2 * rows::PeriodsAndLargerCycle(ind) + 1; },
};

} // namespace

CIndicatorSchaffTrendCycle::CIndicatorSchaffTrendCycle(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
