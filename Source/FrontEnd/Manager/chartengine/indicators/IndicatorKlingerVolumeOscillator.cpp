// The Klinger volume oscillator: the short less the long average of the signed volume.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"


using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 78,
    .params = {{2, L""}, {31, L"14"}, {23, L"8"}, {24, L"12"}, {0, L"Simple"}},
    .checks = {{&rows::PeriodsBelow1, L"Invalid Signal Periods for indicator "},
        rows::kShortCycle, rows::kLongCycle},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) {
        // The library takes the long cycle before the short one.
        return COscillator().KlingerVolumeOscillator(c.cursor, c.input, c.ind.Int(1), c.ind.Int(3), c.ind.Int(2),
            c.ind.Int(4), c.ind.name);
    },
    .outputs = {rows::Own(&rows::TwicePeriods)},
    .window = [](const CIndicatorClass& ind) { return rows::PeriodsAndLargerCycle(ind) + 1; },
};

} // namespace

CIndicatorKlingerVolumeOscillator::CIndicatorKlingerVolumeOscillator(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
