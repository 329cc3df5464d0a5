// The Stoller average range channel: Shift average true ranges about the average of the close; no middle line.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 72,
    .params = {{2, L""}, {9, L"14"}, {29, L"1.1"}, {0, L"Simple"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::Bar(),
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

CIndicatorSTARC::CIndicatorSTARC(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
