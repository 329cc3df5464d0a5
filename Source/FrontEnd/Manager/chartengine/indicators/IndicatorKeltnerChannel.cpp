// The Keltner channel: Shift average true ranges about the moving average of MA Type of a symbol's close; no middle
// line.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"

using namespace qel::chart;

namespace qel::chart {

// Builds the table row of a two-line channel about a moving average, so that one set of
// parameters, sources and outputs can serve under different type codes, with the check of MA Type
// left to the caller's choice.
IndicatorRow KeltnerRow(int typeCode, bool checksAverage)
{
    IndicatorRow row{
        .typeCode = typeCode,
        .params = {{2, L""}, {9, L"14"}, {29, L"1.1"}, {0, L"Simple"}},
        .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
        .sources = rows::Bar(),
        .dateSource = 3,
        .run = [](const IndicatorCall& c) {
            // MA Type is slot 3 here, in the NoAverage check and in FiniteAverageAlone<3>; moving
            // it in params means changing all three.
            return CBands().KeltnerChannel(c.cursor, c.input, c.ind.Int(1), c.ind.Real(2), c.ind.Int(3), c.ind.name);
        },
        .outputs = {{L" Top", true, nullptr, 0, &rows::PeriodsPlus1},
            {L" Bottom", true, L" Bottom", kSeriesLine, &rows::PeriodsPlus1}},
        .title = L" Top",
        .titleWithName = true,
        .window = &rows::PeriodsPlus1,
        .appendAlone = &rows::FiniteAverageAlone<3>,
    };
    // Appended last, so the record count and Periods checks keep their places before it.
    if (checksAverage)
        row.checks.push_back({[](const CIndicatorClass& ind, int) { return NoAverage(ind, 3, true); }, rows::kInvalidAverage});
    return row;
}

} // namespace qel::chart

namespace {

const IndicatorRow kRow = KeltnerRow(68, true);

} // namespace

CIndicatorKeltnerChannel::CIndicatorKeltnerChannel(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
