// The standard deviation of Periods records about the moving average of MA Type, times Standard Dev.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/General.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 38,
    .params = {{3, L""}, {9, L"14"}, {25, L"2"}, {0, L"Simple"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow2, rows::kInvalidPeriods2},
        {[](const CIndicatorClass& ind, int) { return ind.Real(2) < 0 || ind.Real(2) > 10; },
            L"Invalid Standard Deviations (min > 0) for indicator "},
        {[](const CIndicatorClass& ind, int) { return NoAverage(ind, 3, false); }, rows::kInvalidAverage}},
    .sources = {{0, nullptr, L"Source", false}},
    .run = [](const IndicatorCall& c) {
        auto set = CGeneral().StandardDeviation(c.cursor, *c.fields[0], c.ind.Int(1), 1, c.ind.Int(3), c.ind.name);
        if (set)
            ScaleField(*set, c.ind.name, c.ind.Real(2));
        return set;
    },
    .outputs = {rows::Own(&rows::Periods)},
    // Averages with a finite window give the full calculation's value;
    // the others carry every record and calculate fully.
    .window = [](const CIndicatorClass& ind) {
        return rows::FiniteAverage(ind.Int(3)) ? 2 * ind.Int(1) + 4 : 0;
    },
    .appendAlone = &rows::FiniteAverageAlone<3>,
};

} // namespace

CIndicatorStandardDeviation::CIndicatorStandardDeviation(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
