// A volume against the mean of the Periods volumes before it; no alert check.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

using namespace qel::chart;

namespace {

// Each volume is compared with the Periods volumes before it, itself left out. That is why the
// window is one record more than Periods: 15 for the default 14, the newest volume and the 14 it
// is measured against.
const IndicatorRow kRow{
    .typeCode = 88,
    .params = {{7, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .datesFirst = true,
    .datesFull = true,
    .run = [](const IndicatorCall& c) {
        return CMovingAverage().RelativeToPriorAverage(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .alerts = false,
    .window = &rows::PeriodsPlus1,
};

} // namespace

CIndicatorRelativeVolume::CIndicatorRelativeVolume(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
