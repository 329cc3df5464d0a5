// The Elder force index: the volume times the close's fall from the bar before, in millions.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 65,
    .params = {{2, L""}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().ElderForceIndex(c.cursor, c.input, c.ind.name); },
    .outputs = {rows::Own([](const CIndicatorClass&) { return 7; })},
    .window = [](const CIndicatorClass&) { return 3; },
};

} // namespace

CIndicatorElderForceIndex::CIndicatorElderForceIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
