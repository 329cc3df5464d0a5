// The median price of each bar: the mean of its high and low.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/General.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 40,
    .params = {{2, L""}},
    .sources = {rows::kHigh, rows::kLow},
    .run = [](const IndicatorCall& c) { return CGeneral().MedianPrice(c.cursor, c.input, c.ind.name); },
    .outputs = {rows::Own(&rows::NoLead)},
    .window = [](const CIndicatorClass&) { return 3; },
};

} // namespace

CIndicatorMedian::CIndicatorMedian(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
