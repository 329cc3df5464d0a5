// Chande's momentum oscillator over Periods changes.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// Nine changes span ten records, since each needs the record before it. With no advance hook here,
// an appended bar is calculated from the window alone only while appendAlone agrees; otherwise the
// full calculation runs.
const IndicatorRow kRow{
    .typeCode = 23,
    .params = {{3, L""}, {9, L"9"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        // Runs over all records or just the window; Int(1) is the second parameter, by default 9.
        return COscillator().ChandeMomentumOscillator(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = &rows::PeriodsPlus1,
    .appendAlone = &rows::WindowAlone,
};

} // namespace

// The base reads type code 23 and a parameter count of 2 from the row.
CIndicatorChandeMomentumOscillator::CIndicatorChandeMomentumOscillator(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
