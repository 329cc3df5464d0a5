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
    // The newest three records, the sum continued from the own record three
    // before the newest.
    .window = [](const CIndicatorClass&) { return 3; },
    .formula = [](const CIndicatorClass& ind, const IndicatorUpdate& u) {
        const size_t n = ind.records.size();
        auto running = std::make_unique<CField>(3, ind.name);
        for (int k = 0; k < 3; ++k)
            running->SetValue(k + 1, ind.records[n - 3 + static_cast<size_t>(k)].value);
        const auto set = CIndex().PriceVolumeTrend(u.call.cursor, *u.call.fields[0], *u.call.fields[1], ind.name,
            std::move(running));
        return set->GetValue(ind.name, 3);
    },
};

} // namespace

CIndicatorPriceVolumeTrend::CIndicatorPriceVolumeTrend(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
