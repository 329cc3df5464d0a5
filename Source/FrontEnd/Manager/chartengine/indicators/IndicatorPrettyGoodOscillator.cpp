// The pretty good oscillator: the close's distance from its average in average true ranges.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// One call over the bar's sources gives the single output, with Periods at parameter position 1.
// The window grows with it: 5 * 14 + 1 makes 71 records for the default of 14, and a Periods of 1
// still takes 6.
const IndicatorRow kRow{
    .typeCode = 79,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) {
        return COscillator().PrettyGoodOscillator(c.cursor, c.input, c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = [](const CIndicatorClass& ind) { return 5 * ind.Int(1) + 1; },
};

} // namespace

CIndicatorPrettyGoodOscillator::CIndicatorPrettyGoodOscillator(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
