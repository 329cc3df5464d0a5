// The R-squared of the least-squares line over Periods records.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/LinearRegression.h"

using namespace qel::chart;

namespace {

// Fits a least-squares line through CLinearRegression and shows just the RSquared field of the set
// returned, picked by name; the slope indicator makes the same call and picks Slope, so both
// depend on the field names that Regression gives.
const IndicatorRow kRow{
    .typeCode = 27,
    .params = {{3, L""}, {9, L"9"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow2, rows::kInvalidPeriods2}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) { return CLinearRegression().Regression(c.cursor, *c.fields[0], c.ind.Int(1)); },
    .outputs = {{L"RSquared", false, nullptr, 0, &rows::Periods}},
    .window = &rows::PeriodsPlus4,
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorLinearRegressionRSquared::CIndicatorLinearRegressionRSquared(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
