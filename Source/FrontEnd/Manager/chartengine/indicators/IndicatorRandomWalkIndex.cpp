// The random walk index: the high and low moves against a random walk of average true ranges.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 81,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().RandomWalkIndex(c.cursor, c.input, c.ind.Int(1), c.ind.name); },
    .outputs = {{L" High", true, nullptr, 0, &rows::TwicePeriods}, {L" Low", true, L" Low", kSeriesLine, &rows::TwicePeriods}},
    .title = L" High",
    .titleWithName = true,
};

} // namespace

CIndicatorRandomWalkIndex::CIndicatorRandomWalkIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
