// The Chaikin money flow: volume weighted by where the close lies in the bar's range, over Periods bars.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

// Volume takes slot 1 here, which moves Periods to slot 2, so this row needs its own reader.
int Periods(const CIndicatorClass& ind) { return ind.Int(2); }

// The two checks also read slot 2 directly. With the default of 14, 13 records are too few and 14
// are enough, and the window is 17 records. Volume is the last of the five sources.
const IndicatorRow kRow{
    .typeCode = 34,
    .params = {{2, L""}, {7, L""}, {9, L"14"}},
    .checks = {{[](const CIndicatorClass& ind, int n) { return n < ind.Int(2); }},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 1; }, rows::kInvalidPeriods}},
    .sources = {rows::kOpen, rows::kHigh, rows::kLow, rows::kClose, rows::kVolume},
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().ChaikinMoneyFlow(c.cursor, c.input, c.ind.Int(2), c.ind.name); },
    .outputs = {rows::Own(&Periods)},
    .window = [](const CIndicatorClass& ind) { return ind.Int(2) + 3; },
};

} // namespace

CIndicatorChaikinMoneyFlow::CIndicatorChaikinMoneyFlow(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
