// Chande's range action verification index over the Short Cycle and Long Cycle averages.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

// Here the short cycle comes first, at position 1, and the long one second, the reverse of the
// price oscillator's row. Equal cycles pass the checks. With the defaults 8 and 14 the output's
// lead is 2 * 14 = 28 records and the window 8 + 14 + 3 = 25.
const IndicatorRow kRow{
    .typeCode = 80,
    .params = {{3, L""}, {23, L"8"}, {24, L"14"}},
    .checks = {{[](const CIndicatorClass& ind, int) { return ind.Int(1) < 1; }, L"Invalid Short Cycle for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 1 || ind.Int(2) < ind.Int(1); },
            L"Invalid Long Cycle for indicator "}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        return CIndex().RAVI(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.Int(2), c.ind.name);
    },
    .outputs = {rows::Own([](const CIndicatorClass& ind) { return 2 * ind.Int(2); })},
    .window = [](const CIndicatorClass& ind) { return ind.Int(1) + ind.Int(2) + 3; },
};

} // namespace

CIndicatorRAVI::CIndicatorRAVI(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
