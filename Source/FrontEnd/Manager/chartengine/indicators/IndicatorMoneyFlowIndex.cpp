// The money flow index: the share of rising typical-price flow over Periods bars.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

// Hands the four prices of the bar and its volume to CIndex through a table row whose Periods
// stands in slot 2, not in slot 1 as for momentum, so it brings its own reader of that slot.
int Periods(const CIndicatorClass& ind) { return ind.Int(2); }

// With the default of 14, 13 records are refused and 14 pass, and the window is 14 + 3 = 17.
const IndicatorRow kRow{
    .typeCode = 50,
    .params = {{2, L""}, {7, L""}, {9, L"14"}},
    .checks = {{[](const CIndicatorClass& ind, int n) { return n < ind.Int(2); }},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 2; }, rows::kInvalidPeriods2}},
    .sources = {rows::kOpen, rows::kHigh, rows::kLow, rows::kClose, rows::kVolume},
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().MoneyFlowIndex(c.cursor, c.input, c.ind.Int(2), c.ind.name); },
    .outputs = {rows::Own(&Periods)},
    .window = [](const CIndicatorClass& ind) { return ind.Int(2) + 3; },
};

} // namespace

CIndicatorMoneyFlowIndex::CIndicatorMoneyFlowIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
