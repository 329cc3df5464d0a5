// The slope of the least-squares line over Periods records, calculated again when a bar of a new date comes;
// the newest record is null.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/LinearRegression.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 29,
    .params = {{3, L""}, {9, L"9"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow2, rows::kInvalidPeriods2}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) { return CLinearRegression().Regression(c.cursor, *c.fields[0], c.ind.Int(1)); },
    .outputs = {{L"Slope", false, nullptr, 0, &rows::Periods}},
    .newBarOnly = true,
    .nullNewest = true,
};

} // namespace

CIndicatorLinearRegressionSlope::CIndicatorLinearRegressionSlope(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
