// The Coppock curve: the 10-record weighted average of the 14- and 11-record rates of change; its first records show 0.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 74,
    .params = {{3, L""}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) { return COscillator().CoppockCurve(c.cursor, *c.fields[0], c.ind.name); },
    .outputs = {rows::Own(&rows::NoLead)},
    .window = [](const CIndicatorClass&) { return 25; },
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorCoppockCurve::CIndicatorCoppockCurve(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
