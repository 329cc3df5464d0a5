// Ease of movement: the midpoint's move per box ratio, averaged over Periods bars.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// Periods stands in parameter 2 here, because the volume source takes slot 1 between the symbol
// and the period. The row therefore brings its own checks, and the calculation reads Periods from
// slot 2 and the average type from slot 3.
int Periods(const CIndicatorClass& ind) { return ind.Int(2); }

// With Periods at 8, a chart of 7 records is refused and one of 8 is accepted; the window is 9.
const IndicatorRow kRow{
    .typeCode = 20,
    .params = {{2, L""}, {7, L""}, {9, L"8"}, {0, L"Simple"}},
    .checks = {{[](const CIndicatorClass& ind, int n) { return n < ind.Int(2); }},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 1; }, rows::kInvalidPeriods},
        {[](const CIndicatorClass& ind, int) { return NoAverage(ind, 3, false); }, rows::kInvalidAverage}},
    .sources = {rows::kHigh, rows::kLow, rows::kClose, rows::kVolume},
    .run = [](const IndicatorCall& c) {
        return COscillator().EaseOfMovement(c.cursor, c.input, c.ind.Int(2), c.ind.Int(3), c.ind.name);
    },
    .outputs = {rows::Own(&Periods)},
    .window = [](const CIndicatorClass& ind) { return ind.Int(2) + 1; },
};

} // namespace

CIndicatorEaseOfMovement::CIndicatorEaseOfMovement(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
