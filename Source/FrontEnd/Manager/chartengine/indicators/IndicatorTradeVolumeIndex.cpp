// The trade volume index: the volume summed by the direction of the last price move beyond Minimum Tick Value.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 55,
    .params = {{3, L""}, {7, L""}, {33, L"0.25"}},
    .checks = {{[](const CIndicatorClass& ind, int) { return ind.Real(2) <= 0.01 || ind.Real(2) >= 0.9; },
        L"Invalid Minimum Tick Value (0.01 to 0.9) for indicator "}},
    .sources = {rows::kSource, rows::kVolume},
    .run = [](const IndicatorCall& c) {
        return CIndex().TradeVolumeIndex(c.cursor, *c.fields[0], *c.fields[1], c.ind.Real(2), c.ind.name);
    },
    .outputs = {rows::Own(&rows::NoLead)},
};

} // namespace

CIndicatorTradeVolumeIndex::CIndicatorTradeVolumeIndex(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
