// Wilder's true range of each bar from the second on.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// The row takes no number from the user and so has no checks; its run step hands high, low and
// close to COscillator::TrueRange. The lead is 2 because a true range needs the close of the bar
// before.
const IndicatorRow kRow{
    .typeCode = 13,
    .params = {{2, L""}},
    .sources = {rows::kHigh, rows::kLow, rows::kClose},
    .dateSource = 2,
    .run = [](const IndicatorCall& c) { return COscillator().TrueRange(c.cursor, c.input, c.ind.name); },
    .outputs = {rows::Own([](const CIndicatorClass&) { return 2; })},
    .window = [](const CIndicatorClass&) { return 3; },
};

} // namespace

CIndicatorTrueRange::CIndicatorTrueRange(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
