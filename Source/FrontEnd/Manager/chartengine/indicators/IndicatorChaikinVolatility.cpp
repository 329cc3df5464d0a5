// The Chaikin volatility: the change over Rate of Chg bars of the average high-low range.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 24,
    .params = {{2, L""}, {9, L"14"}, {15, L"2"}, {0, L"Simple"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 1; }, L"Invalid Rate of Change for indicator "},
        {[](const CIndicatorClass& ind, int) { return NoAverage(ind, 3, false); }, rows::kInvalidAverage}},
    .sources = rows::Bar(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) {
        return COscillator().ChaikinVolatility(c.cursor, c.input, c.ind.Int(1), c.ind.Int(2), c.ind.Int(3), c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    // The change reaches Rate of Chg averages back: the window holds them all.
    .window = [](const CIndicatorClass& ind) { return 2 * ind.Int(1) + ind.Int(2) + 1; },
};

} // namespace

CIndicatorChaikinVolatility::CIndicatorChaikinVolatility(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
