// The Keltner channel: Shift average true ranges about the moving average of MA Type of a symbol's close; no middle
// line.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 68,
    .params = {{2, L""}, {9, L"14"}, {29, L"1.1"}, {0, L"Simple"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods},
        {[](const CIndicatorClass& ind, int) { return NoAverage(ind, 3, true); }, rows::kInvalidAverage}},
    .sources = {{0, L".open", L"Open"}, {0, L".high", L"High"}, {0, L".low", L"Low"}, {0, L".close", L"Close"}},
    .dateSource = 3,
    .run = [](const IndicatorCall& c) {
        return CBands().KeltnerChannel(c.cursor, c.input, c.ind.Int(1), c.ind.Real(2), c.ind.Int(3), c.ind.name);
    },
    .outputs = {{L" Top", true, nullptr, 0, &rows::PeriodsPlus1},
        {L" Bottom", true, L" Bottom", kSeriesLine, &rows::PeriodsPlus1}},
    .title = L" Top",
    .titleWithName = true,
    .window = &rows::PeriodsPlus1,
};

} // namespace

CIndicatorKeltnerChannel::CIndicatorKeltnerChannel(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
