// The time series moving average: the end point of the least-squares line over Periods records.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

using namespace qel::chart;

namespace {

// A table row drives the base class, and its run step fits the line through CMovingAverage.
// Periods has to be 2 or more, unlike the plain averages that accept 1, because a least-squares
// line through a single point has no defined slope.
const IndicatorRow kRow{
    .typeCode = 2,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{&rows::PeriodsAtHalf}, {&rows::PeriodsBelow2, rows::kInvalidPeriods2}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        // Parameter 0 is the source, so the numeric parameters start at index 1.
        return CMovingAverage().TimeSeriesMovingAverage(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::TwicePeriods)},
    .window = &rows::PeriodsPlus1,
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorTimeSeriesMovingAverage::CIndicatorTimeSeriesMovingAverage(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
