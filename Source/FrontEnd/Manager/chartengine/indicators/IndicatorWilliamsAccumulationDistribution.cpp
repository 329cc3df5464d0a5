// The Williams accumulation/distribution: a running total of the close's move out of the true range.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 9,
    .params = {{2, L""}},
    .sources = {rows::kHigh, rows::kLow, rows::kClose},
    .dateSource = 2,
    .run = [](const IndicatorCall& c) {
        return COscillator().WilliamsAccumulationDistribution(c.cursor, c.input, c.ind.name);
    },
    .outputs = {rows::Own(&rows::NoLead)},
};

} // namespace

CIndicatorWilliamsAccumulationDistribution::CIndicatorWilliamsAccumulationDistribution(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
