// The Twiggs money flow: the true-range accumulation's exponential average over the volume's.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 82,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().TwiggsMoneyFlow(c.cursor, c.input, c.ind.Int(1), c.ind.name); },
    .outputs = {rows::Own(&rows::Periods)},
    .window = [](const CIndicatorClass& ind) { return 7 * ind.Int(1) + 6; },
};

} // namespace

CIndicatorTwiggsMoneyFlow::CIndicatorTwiggsMoneyFlow(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
