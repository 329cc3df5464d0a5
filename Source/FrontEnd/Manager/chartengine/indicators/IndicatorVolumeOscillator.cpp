// The volume oscillator: the Short Term less the Long Term average of a volume, in points or percent.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// The row feeds one volume column and two period lengths to COscillator::VolumeOscillator. The
// Long Term period governs the lead and the window, being at least as long as the Short Term one:
// 9 and 21 give a lead of 21 and a window of 22. Equal periods pass the first check.
const IndicatorRow kRow{
    .typeCode = 10,
    .params = {{7, L""}, {13, L"9"}, {14, L"21"}, {8, L"Points"}},
    .checks = {{[](const CIndicatorClass& ind, int) { return ind.Int(1) > ind.Int(2) || ind.Int(1) < 1; },
                   L"Invalid Short Term Period for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 8; },
            L"Invalid Long Term Period (min 8) for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(3) != 1 && ind.Int(3) != 2; },
            L"Invalid Points or Percent for indicator "}},
    .sources = {{0, nullptr, L"Volume"}},
    .run = [](const IndicatorCall& c) {
        // Parameter 3 is shown as text, such as Points, but read here as a number that the checks
        // limit to 1 or 2.
        return COscillator().VolumeOscillator(
            c.cursor, *c.fields[0], c.ind.Int(1), c.ind.Int(2), c.ind.Int(3), c.ind.name);
    },
    .outputs = {rows::Own([](const CIndicatorClass& ind) { return ind.Int(2); })},
    .window = [](const CIndicatorClass& ind) { return ind.Int(2) + 1; },
};

} // namespace

CIndicatorVolumeOscillator::CIndicatorVolumeOscillator(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
