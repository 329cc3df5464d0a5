// The moving-average envelope: the average of MA Type over Periods records shifted Shift percent up and down.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"

using namespace qel::chart;

namespace {

// Draws two lines a set percentage away from a moving average of one source, through a table row
// that names the parameters, the checks, the call into CBands and the two series; shifts of
// exactly 0 and 100 both pass the check.
const IndicatorRow kRow{
    .typeCode = 45,
    .params = {{3, L""}, {9, L"14"}, {0, L"Simple"}, {29, L"5"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods},
        {[](const CIndicatorClass& ind, int) { return NoAverage(ind, 2, false); }, rows::kInvalidAverage},
        {[](const CIndicatorClass& ind, int) { return ind.Real(3) < 0 || ind.Real(3) > 100; },
            L"Invalid Band Shift Percentage for indicator "}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        // MA Type is slot 2 and the shift slot 3, the reverse of the Keltner row, which is why the
        // hook below is FiniteAverageAlone<2> and not <3>.
        return CBands().MovingAverageEnvelope(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.Int(2), c.ind.Real(3));
    },
    .outputs = {{L"Envelope Bottom", false, nullptr, 0, &rows::TwicePeriods},
        {L"Envelope Top", false, L" Top", kSeriesLine, &rows::TwicePeriods}},
    .title = L" Bottom",
    .titleWithName = true,
    .window = &rows::PeriodsPlus1,
    .appendAlone = &rows::FiniteAverageAlone<2>,
};

} // namespace

CIndicatorMovingAverageEnvelope::CIndicatorMovingAverageEnvelope(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
