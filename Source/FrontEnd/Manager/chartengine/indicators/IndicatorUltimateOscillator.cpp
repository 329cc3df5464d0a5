// The ultimate oscillator: buying pressure over true range in three cycles, weighed 4, 2 and 1 by position.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <algorithm>

using namespace qel::chart;

namespace {

// The largest of the three cycles sets both the lead and the window of the row below, which the
// constructor passes to the base class. The maximum is taken because the checks only ask for
// cycles of at least 1 and leave their order free. Cycles 7, 14 and 28 give a lead of 28 and a
// window of 31.
int LargestCycle(const CIndicatorClass& ind) { return std::max({ind.Int(1), ind.Int(2), ind.Int(3)}); }

const IndicatorRow kRow{
    .typeCode = 12,
    .params = {{2, L""}, {10, L"7"}, {11, L"14"}, {12, L"28"}},
    .checks = {{&rows::PeriodsBelow1, L"Invalid Cycle 1 for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 1; }, L"Invalid Cycle 2 for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(3) < 1; }, L"Invalid Cycle 3 for indicator "}},
    .sources = {rows::kHigh, rows::kLow, rows::kClose},
    .dateSource = 2,
    .run = [](const IndicatorCall& c) {
        // The cycles go in as entered, unsorted, since their weights follow position.
        return COscillator().UltimateOscillator(c.cursor, c.input, c.ind.Int(1), c.ind.Int(2), c.ind.Int(3), c.ind.name);
    },
    .outputs = {rows::Own(&LargestCycle)},
    .window = [](const CIndicatorClass& ind) { return LargestCycle(ind) + 3; },
};

} // namespace

CIndicatorUltimateOscillator::CIndicatorUltimateOscillator(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
