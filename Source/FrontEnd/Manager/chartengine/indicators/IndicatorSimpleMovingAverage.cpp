// The simple moving average of a source over Periods records.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

using namespace qel::chart;

namespace {

// The average is reached by three routes: .run over the cursor, .newest from the update's source
// field and .repeat from a plain block of values. They have to agree on the result, or the newest
// value would shift with the route taken.
const IndicatorRow kRow{
    .typeCode = 0,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .datesFirst = true,
    .run = [](const IndicatorCall& c) {
        return CMovingAverage().SimpleMovingAverage(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::PeriodsLess1)},
    .window = &rows::Periods,
    .newest = [](const IndicatorUpdate& u, double* lines) {
        // The value is written to lines[0], the indicator's one line; the return value is passed
        // straight on to the caller.
        return CMovingAverage::LastSimple(u.source, u.call.ind.Int(1), lines[0], u.older);
    },
    .repeat = [](const IndicatorRepeat& r, double* lines) {
        return CMovingAverage::LastSimpleKept(r.block, r.size, r.ind.Int(1), r.older, lines[0]);
    },
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorSimpleMovingAverage::CIndicatorSimpleMovingAverage(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
