// The typical price of each bar: the mean of its high, low and close.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/General.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 37,
    .params = {{2, L""}},
    .sources = rows::Bar(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CGeneral().TypicalPrice(c.cursor, c.input, c.ind.name); },
    .outputs = {rows::Own(&rows::NoLead)},
    .window = [](const CIndicatorClass&) { return 1; },
};

} // namespace

CIndicatorTypicalPrice::CIndicatorTypicalPrice(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
