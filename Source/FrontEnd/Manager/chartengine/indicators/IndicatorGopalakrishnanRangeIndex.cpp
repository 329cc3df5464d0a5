// The Gopalakrishnan range index: log10 of the range of Periods + 1 bars over log10 of Periods.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 76,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) {
        return CIndex().GopalakrishnanRangeIndex(c.cursor, c.input, c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = &rows::PeriodsPlus3,
};

} // namespace

CIndicatorGopalakrishnanRangeIndex::CIndicatorGopalakrishnanRangeIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
