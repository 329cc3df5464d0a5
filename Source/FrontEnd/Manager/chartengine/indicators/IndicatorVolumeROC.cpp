// The volume rate of change over Periods records, in percent.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/General.h"

using namespace qel::chart;

namespace {

// The row passes a volume column and Periods to CGeneral::VolumeROC. Its source entry names Volume
// directly instead of using the shared volume source of the other rows. Periods of 14 makes the
// window 31 records.
const IndicatorRow kRow{
    .typeCode = 36,
    .params = {{7, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {{0, nullptr, L"Volume"}},
    .run = [](const IndicatorCall& c) {
        // Periods is at least 1 under the row's second check.
        return CGeneral().VolumeROC(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name);
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = [](const CIndicatorClass& ind) { return 2 * ind.Int(1) + 3; },
};

} // namespace

CIndicatorVolumeROC::CIndicatorVolumeROC(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
