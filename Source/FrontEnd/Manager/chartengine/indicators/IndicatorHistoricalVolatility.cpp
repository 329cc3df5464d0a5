// Historical volatility: the deviation of the base-10 log returns over Periods records, times Standard Dev and the root
// of Bar History.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

// Runs the volatility of CIndex over one source and scales the result by a user factor, through a
// table row whose slots 1, 2 and 3 hold Periods, Bar History and that factor for both the checks
// and the run.
const IndicatorRow kRow{
    .typeCode = 61,
    .params = {{3, L""}, {9, L"30"}, {35, L"365"}, {25, L"2"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 1; }, L"Invalid Bar History for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Real(3) < 0; },
            L"Invalid Standard Deviations for indicator "}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        auto set = CIndex().HistoricalVolatility(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.Int(2), 1, c.ind.name);
        // ScaleField needs a set to work on, so a null result is passed on as it is. A factor of 0
        // gets this far, since only values below 0 are refused.
        if (set)
            ScaleField(*set, c.ind.name, c.ind.Real(3));
        return set;
    },
    .outputs = {rows::Own(&rows::Periods)},
};

} // namespace

CIndicatorHistoricalVolatility::CIndicatorHistoricalVolatility(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
