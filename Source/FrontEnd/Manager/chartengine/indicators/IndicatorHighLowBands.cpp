// High-low bands: VIDYA averages of the high, the close (over half Periods) and the low.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"

using namespace qel::chart;

namespace {

// Feeds the high, low and close of a symbol to CBands and shows the result as three series,
// through one table row that the constructor hands to CIndicatorClass; its own Periods check
// refuses 5 and passes 6.
const IndicatorRow kRow{
    .typeCode = 44,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods},
        {[](const CIndicatorClass& ind, int) { return ind.Int(1) < 6; }, L"Invalid Periods (min 6) for indicator "}},
    .sources = {{0, L".high", L"High"}, {0, L".low", L"Low"}, {0, L".close", L"Close"}},
    .dateSource = 2,
    .run = [](const IndicatorCall& c) {
        // The fields stand in the order of sources (high, low, close), so a reordering there must
        // be followed here and in dateSource.
        return CBands().HighLowBands(c.cursor, *c.fields[0], *c.fields[1], *c.fields[2], c.ind.Int(1));
    },
    .outputs = {{L"High Low Bands Median", false, nullptr, 0, &rows::PeriodsPlus1},
        {L"High Low Bands Top", false, L" Top", kSeriesLine, &rows::PeriodsPlus1},
        {L"High Low Bands Bottom", false, L" Bottom", kSeriesLine, &rows::PeriodsPlus1}},
};

} // namespace

CIndicatorHighLowBands::CIndicatorHighLowBands(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
