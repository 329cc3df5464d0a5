// Wilder's relative strength index over Periods records; the record after one of exactly 0 is null.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 54,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        return CIndex().RelativeStrengthIndex(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::PeriodsPlus1)},
    .nullAfterZero = true,
};

} // namespace

CIndicatorRelativeStrengthIndex::CIndicatorRelativeStrengthIndex(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
