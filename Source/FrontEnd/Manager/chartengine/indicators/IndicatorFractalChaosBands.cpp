// Fractal chaos bands: the high of the latest fractal high and the low of the latest fractal low.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 43,
    .params = {{2, L""}, {9, L"10"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {{0, L".high", L"High"}, {0, L".low", L"Low"}},
    .run = [](const IndicatorCall& c) { return CBands().FractalChaosBands(c.cursor, c.input, c.ind.Int(1)); },
    .outputs = {{L"Fractal Low", false, nullptr, 0, &rows::Periods},
        {L"Fractal High", false, L" High", kSeriesLine, &rows::Periods}},
    .title = L" Low",
    .titleWithName = true,
};

} // namespace

CIndicatorFractalChaosBands::CIndicatorFractalChaosBands(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
