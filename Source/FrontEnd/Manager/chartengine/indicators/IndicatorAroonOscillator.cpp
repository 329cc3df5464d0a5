// The Aroon oscillator: Aroon up less Aroon down.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// Runs the same library calculation as the Aroon lines and picks a different column from its
// result. With 14 periods, a high on the newest bar and a low 7 bars back give 100 less 50, so 50.
const IndicatorRow kRow{
    .typeCode = 26,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::Bar(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return COscillator().Aroon(c.cursor, c.input, c.ind.Int(1)); },
    .outputs = {{L"Aroon Oscillator", false, nullptr, 0, &rows::Periods}},
    .window = &rows::PeriodsPlus1,
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorAroonOscillator::CIndicatorAroonOscillator(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
