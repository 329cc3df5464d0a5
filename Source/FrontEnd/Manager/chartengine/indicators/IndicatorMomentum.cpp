// Momentum: 100 times a source over its value Periods records before.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// Ties one source column and a Periods setting to the momentum of COscillator through a table row,
// which the constructor hands to CIndicatorClass.
const IndicatorRow kRow{
    .typeCode = 18,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        // The only entry of sources arrives as fields[0], and Periods is slot 1 of params.
        return COscillator().Momentum(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::PeriodsPlus1)},
    .window = &rows::TwicePeriodsPlus4,
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorMomentum::CIndicatorMomentum(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
