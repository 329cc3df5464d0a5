// The weighted close of each bar: high, low and twice the close, over four.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/General.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 35,
    .params = {{2, L""}},
    .sources = rows::Bar(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CGeneral().WeightedClose(c.cursor, c.input, c.ind.name); },
    .outputs = {rows::Own(&rows::NoLead)},
    .window = [](const CIndicatorClass&) { return 3; },
};

} // namespace

CIndicatorWeightedClose::CIndicatorWeightedClose(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
