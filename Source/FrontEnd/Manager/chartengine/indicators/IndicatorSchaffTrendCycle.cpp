// The Schaff trend cycle: a stochastic of the MACD line, smoothed by halves, taken twice.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <algorithm>

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 70,
    .params = {{2, L""}, {9, L"14"}, {23, L"8"}, {24, L"16"}, {0, L"16"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 1; }, L"Invalid Short Cycle for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(3) < 1 || ind.Int(3) < ind.Int(2); },
            L"Invalid Long Cycle for indicator "}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) {
        return COscillator().SchaffTrendCycle(c.cursor, c.input, c.ind.Int(1), c.ind.Int(2), c.ind.Int(3), c.ind.Int(4),
            c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = [](const CIndicatorClass& ind) { return 2 * (ind.Int(1) + std::max(ind.Int(2), ind.Int(3))) + 1; },
};

} // namespace

CIndicatorSchaffTrendCycle::CIndicatorSchaffTrendCycle(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
