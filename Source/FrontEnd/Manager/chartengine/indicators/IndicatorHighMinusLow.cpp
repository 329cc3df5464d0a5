// High minus low of each bar.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/General.h"

using namespace qel::chart;

namespace {

// Hands the high and low columns to CGeneral through a table row; as there is no Periods
// parameter, the row has no checks and its window is a fixed 3.
const IndicatorRow kRow{
    .typeCode = 41,
    .params = {{2, L""}},
    .sources = {rows::kHigh, rows::kLow},
    .run = [](const IndicatorCall& c) { return CGeneral().HighMinusLow(c.cursor, c.input, c.ind.name); },
    .outputs = {rows::Own(&rows::NoLead)},
    .window = [](const CIndicatorClass&) { return 3; },
};

} // namespace

CIndicatorHighMinusLow::CIndicatorHighMinusLow(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
