// Wilder's directional movement system: the ADX with DI+ and DI- as whole percentages.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// One calculation over the bar's fields supplies all three lines, which the outputs pick by field
// name. ADX has no suffix and is the indicator's own line; DI+ and DI- go to further series with
// their own suffixes. All three share the same rule for their leading records, and Periods must
// pass both checks first.
const IndicatorRow kRow{
    .typeCode = 21,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::Bar(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return COscillator().DirectionalMovementSystem(c.cursor, c.input, c.ind.Int(1)); },
    .outputs = {{L"ADX", false, nullptr, 0, &rows::Periods}, {L"DI+", false, L" DI+", kSeriesLine, &rows::Periods},
        {L"DI-", false, L" DI-", kSeriesLine, &rows::Periods}},
    .title = L"ADX",
    .window = &rows::ThricePeriodsPlus1,
};

} // namespace

CIndicatorDirectionalMovementSystem::CIndicatorDirectionalMovementSystem(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
