// Aroon up and down: how long since the highest high and the lowest low of Periods + 1 bars.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// Periods sits in slot 1 and starts at 14. The window is one bar longer because an extreme may lie
// a full 14 bars back, which takes 15 bars to see. Up has no suffix and is the indicator's own
// series, while Down goes to an extra line.
const IndicatorRow kRow{
    .typeCode = 25,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::Bar(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return COscillator().Aroon(c.cursor, c.input, c.ind.Int(1)); },
    .outputs = {{L"Aroon Up", false, nullptr, 0, &rows::Periods},
        {L"Aroon Down", false, L" Down", kSeriesLine, &rows::Periods}},
    .title = L" Up",
    .titleWithName = true,
    .window = &rows::PeriodsPlus1,
    .newest = [](const IndicatorUpdate& u, double* lines) {
        // The results go into lines in the order of outputs, Up and then Down, so the two must be
        // reordered together.
        return COscillator::LastAroon(*u.call.fields[1], *u.call.fields[2], u.call.ind.Int(1), lines[0], lines[1],
            u.older);
    },
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorAroon::CIndicatorAroon(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
