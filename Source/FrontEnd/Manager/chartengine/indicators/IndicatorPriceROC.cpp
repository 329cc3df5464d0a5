// The price rate of change over Periods records, in percent.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/General.h"

using namespace qel::chart;

namespace {

// The row describes the whole indicator: one source, Periods at position 1 and one output line. It
// names a window but no formula of its own, so .run holds the only calculation call, and a change
// there needs the window looked at too.
const IndicatorRow kRow{
    .typeCode = 39,
    .params = {{3, L""}, {9, L"12"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) { return CGeneral().PriceROC(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name); },
    .outputs = {rows::Own(&rows::Periods)},
    .window = &rows::PeriodsPlus4,
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorPriceROC::CIndicatorPriceROC(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
