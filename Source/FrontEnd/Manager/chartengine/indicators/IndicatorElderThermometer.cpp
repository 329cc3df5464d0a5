// The Elder thermometer: the larger of the high's and the low's move out of the bar before.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 66,
    .params = {{2, L""}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().ElderThermometer(c.cursor, c.input, c.ind.name); },
    .outputs = {rows::Own([](const CIndicatorClass&) { return 7; })},
    .window = [](const CIndicatorClass&) { return 2; },
};

} // namespace

CIndicatorElderThermometer::CIndicatorElderThermometer(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
