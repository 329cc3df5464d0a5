// The simple moving average of a volume series over Periods records.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

using namespace qel::chart;

namespace {

// The average needs Periods volumes, its own record's included. With the default 14 the first 13
// records therefore have no value, which is the lead, and the newest value needs just the last 14,
// which is the window.
const IndicatorRow kRow{
    .typeCode = 87,
    .params = {{7, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .datesFirst = true,
    .datesFull = true,
    .run = [](const IndicatorCall& c) {
        return CMovingAverage().SimpleMovingAverage(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::PeriodsLess1)},
    .window = &rows::Periods,
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorSMAVolume::CIndicatorSMAVolume(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
