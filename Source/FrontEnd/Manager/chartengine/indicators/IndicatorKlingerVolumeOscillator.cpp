// The Klinger volume oscillator: the short less the long average of the signed volume.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <algorithm>

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 78,
    .params = {{2, L""}, {31, L"14"}, {23, L"8"}, {24, L"12"}, {0, L"Simple"}},
    .checks = {{&rows::PeriodsBelow1, L"Invalid Signal Periods for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 1; }, L"Invalid Short Cycle for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(3) < 1 || ind.Int(3) < ind.Int(2); },
            L"Invalid Long Cycle for indicator "}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) {
        return COscillator().KlingerVolumeOscillator(c.cursor, c.input, c.ind.Int(1), c.ind.Int(2), c.ind.Int(3),
            c.ind.Int(4), c.ind.name);
    },
    .outputs = {rows::Own(&rows::TwicePeriods)},
    .window = [](const CIndicatorClass& ind) { return ind.Int(1) + std::max(ind.Int(2), ind.Int(3)) + 1; },
};

} // namespace

CIndicatorKlingerVolumeOscillator::CIndicatorKlingerVolumeOscillator(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
