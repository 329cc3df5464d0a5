// The fractal chaos oscillator: +1 on the record that confirms a fractal high, -1 on a fractal low.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 58,
    .params = {{2, L""}, {9, L"10"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kHigh, rows::kLow},
    .run = [](const IndicatorCall& c) { return COscillator().FractalChaosOscillator(c.cursor, c.input, c.ind.name); },
    .outputs = {rows::Own(&rows::Periods)},
    .window = &rows::PeriodsPlus1,
};

} // namespace

CIndicatorFractalChaosOscillator::CIndicatorFractalChaosOscillator(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
