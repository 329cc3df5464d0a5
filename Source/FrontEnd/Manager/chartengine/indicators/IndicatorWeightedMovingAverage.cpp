// The linearly weighted moving average over Periods records.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

using namespace qel::chart;

namespace {

// The row sends one source column and Periods to CMovingAverage::WeightedMovingAverage. The window
// is sized by Periods because a linearly weighted mean depends on no record older than its own
// span, so nothing has to be carried between calculations.
const IndicatorRow kRow{
    .typeCode = 7,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{&rows::PeriodsAtHalf}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .datesFirst = true,
    .run = [](const IndicatorCall& c) {
        // Index 1 is Periods; index 0 holds the source.
        return CMovingAverage().WeightedMovingAverage(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::TwicePeriods)},
    .window = &rows::PeriodsPlus1,
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorWeightedMovingAverage::CIndicatorWeightedMovingAverage(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
