// The vertical horizontal filter over Periods records.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// The base class works from this row, whose run step sends one source column and Periods to
// COscillator. The window spans two lengths of Periods and three records more, so 14 gives 31,
// while the lead depends on Periods alone.
const IndicatorRow kRow{
    .typeCode = 11,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        return COscillator().VerticalHorizontalFilter(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = [](const CIndicatorClass& ind) { return 2 * ind.Int(1) + 3; },
};

} // namespace

// Adds no state of its own; the behaviour comes from the row.
CIndicatorVerticalHorizontalFilter::CIndicatorVerticalHorizontalFilter(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
