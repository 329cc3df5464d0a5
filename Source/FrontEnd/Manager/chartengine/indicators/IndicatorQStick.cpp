// QStick: the average of high less low over Periods bars.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

// Periods sits at position 1 and the average type at position 2, where the text default Simple is
// read as a number through Int. Both are passed to QStick after the bar input, in that order.
const IndicatorRow kRow{
    .typeCode = 71,
    .params = {{2, L""}, {9, L"14"}, {0, L"Simple"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().QStick(c.cursor, c.input, c.ind.Int(1), c.ind.Int(2), c.ind.name); },
    .outputs = {rows::Own(&rows::Periods)},
    .window = &rows::PeriodsPlus4,
};

} // namespace

CIndicatorQStick::CIndicatorQStick(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
