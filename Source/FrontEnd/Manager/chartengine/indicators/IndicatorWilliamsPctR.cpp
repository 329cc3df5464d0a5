// Williams %R: where the close lies below the highest high of Periods bars, 0 to -100.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// Two routes lead to the value: the run step computes the whole column, and the newest step
// computes the last record alone from a shorter window. Neither carries sums, since the range is
// read anew from the bars. With Periods 14 the full window is 31 records.
const IndicatorRow kRow{
    .typeCode = 8,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kHigh, rows::kLow, rows::kClose},
    .dateSource = 2,
    .run = [](const IndicatorCall& c) { return COscillator().WilliamsPctR(c.cursor, c.input, c.ind.Int(1), c.ind.name); },
    .outputs = {rows::Own(&rows::Periods)},
    .window = [](const CIndicatorClass& ind) { return 2 * ind.Int(1) + 3; },
    .newest = [](const IndicatorUpdate& u, double* lines) {
        // The columns come in the order of the row's sources: high, low, close.
        const std::vector<const CField*>& f = u.call.fields;
        // The value is written to lines[0], the row's single output, and the result of the call is
        // passed back as the step's own.
        return COscillator::LastWilliamsPctR(*f[0], *f[1], *f[2], u.call.ind.Int(1), lines[0], u.older);
    },
    .newestWindow = &rows::PeriodsPlus1,
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorWilliamsPctR::CIndicatorWilliamsPctR(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
