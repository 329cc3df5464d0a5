// The price volume trend: the running sum of the volume times the percent change of the price.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 31,
    .params = {{3, L""}, {7, L""}},
    .checks = {{&rows::SameSources, rows::kSameSource, false}},
    .sources = {rows::kSource, rows::kVolume},
    .run = [](const IndicatorCall& c) {
        return CIndex().PriceVolumeTrend(c.cursor, *c.fields[0], *c.fields[1], c.ind.name, nullptr);
    },
    .outputs = {rows::Own(&rows::NoLead)},
};

} // namespace

CIndicatorPriceVolumeTrend::CIndicatorPriceVolumeTrend(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
