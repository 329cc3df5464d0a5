// Ehlers' center of gravity over Periods records.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// The first check has no message, so too few records are not explained to the user, while Periods
// below 1 is. Slot 0 names the one source, read as fields[0], and slot 1 holds Periods, 14 at
// first.
const IndicatorRow kRow{
    .typeCode = 73,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        return COscillator().CenterOfGravity(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = &rows::PeriodsPlus1,
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorCenterOfGravity::CIndicatorCenterOfGravity(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
