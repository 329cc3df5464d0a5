// Lambert's commodity channel index of the typical price.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

// The constant row gives CIndicatorClass what is special to this indicator: the full calculation
// through CIndex, the checks on Periods and a separate calculation of the newest value alone. Both
// calculations take Periods from parameter 1. The leading record count rounds 1.8 Periods up in
// whole numbers: 14 gives (252 + 9) / 10 = 26, and 5 gives exactly 9.
const IndicatorRow kRow{
    .typeCode = 33,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::Bar(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().CommodityChannelIndex(c.cursor, c.input, c.ind.Int(1), c.ind.name); },
    // The records whose zero-based index is below 1.8 Periods.
    .outputs = {rows::Own([](const CIndicatorClass& ind) { return (18 * ind.Int(1) + 9) / 10; })},
    .window = &rows::ThricePeriodsPlus1,
    .newest = [](const IndicatorUpdate& u, double* lines) {
        const std::vector<const CField*>& f = u.call.fields;
        // Field 0 takes no part in the newest value.
        return CIndex::LastCommodityChannel(*f[1], *f[2], *f[3], u.call.ind.Int(1), lines[0], u.older);
    },
    .newestWindow = &rows::TwicePeriods,
    .appendAlone = &rows::WindowAlone,
};

} // namespace

CIndicatorCommodityChannelIndex::CIndicatorCommodityChannelIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
