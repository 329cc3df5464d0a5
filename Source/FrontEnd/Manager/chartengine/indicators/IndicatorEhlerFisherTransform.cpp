// Ehlers' Fisher transform of the median price, with its trigger (the record before).
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// A single calculation over the bar's fields yields both the transform and its trigger. The
// outputs send the first to the indicator's own line and the second to a series with the suffix "
// Trigger", both under the same rule for leading records. Periods comes from parameter 1.
const IndicatorRow kRow{
    .typeCode = 67,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::Bar(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) {
        return COscillator().EhlerFisherTransform(c.cursor, c.input, c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::PeriodsPlus2), {L" Trigger", true, L" Trigger", kSeriesLine, &rows::PeriodsPlus2}},
};

} // namespace

CIndicatorEhlerFisherTransform::CIndicatorEhlerFisherTransform(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
