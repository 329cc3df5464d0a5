// The prime number oscillator: the signed distance of a source to its nearest prime.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 59,
    .params = {{3, L""}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        return COscillator().PrimeNumberOscillator(c.cursor, *c.fields[0], c.ind.name);
    },
    .outputs = {rows::Own(&rows::NoLead)},
    .window = [](const CIndicatorClass&) { return 4; },
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorPrimeNumberOscillator::CIndicatorPrimeNumberOscillator(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
