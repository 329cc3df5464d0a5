// Wilder's parabolic stop and reverse, drawn dotted.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// The row is all the constructor hands on, and its lambdas read parameters by position in .params:
// 1 is the minimum step, 2 the maximum. The checks ask for !(x > 0) rather than x <= 0, so a NaN
// is refused along with zero and negatives.
const IndicatorRow kRow{
    .typeCode = 17,
    .params = {{2, L""}, {27, L"0.02"}, {28, L"0.2"}},
    .checks = {{[](const CIndicatorClass& ind, int) { return !(ind.Real(1) > 0); }, L"Invalid Min AF for indicator "},
        {[](const CIndicatorClass& ind, int) { return !(ind.Real(2) > 0); }, L"Invalid Max AF for indicator "}},
    .sources = {rows::kHigh, rows::kLow},
    .run = [](const IndicatorCall& c) {
        // The fields follow the order of .sources, so 0 is the high and 1 the low.
        return COscillator().ParabolicSAR(c.cursor, *c.fields[0], *c.fields[1], c.ind.Real(1), c.ind.Real(2), c.ind.name);
    },
    .outputs = {rows::Own([](const CIndicatorClass&) { return 2; })},
    .penStyle = 2,
};

} // namespace

CIndicatorParabolicSAR::CIndicatorParabolicSAR(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
