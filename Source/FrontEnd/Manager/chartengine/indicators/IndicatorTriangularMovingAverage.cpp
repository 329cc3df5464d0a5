// The triangular moving average: a mean over r records of the means over q records.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 3,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{&rows::PeriodsAtHalf}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        return CMovingAverage().TriangularMovingAverage(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::TwicePeriods)},
    // The first pass starts at record Periods + 1 of the window too: the
    // newest value needs Periods + L2 records.
    .window = [](const CIndicatorClass& ind) { return 2 * ind.Int(1) + 2; },
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorTriangularMovingAverage::CIndicatorTriangularMovingAverage(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
