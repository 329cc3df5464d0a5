// The negative volume index: moves with the price on records whose volume fell.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 51,
    .params = {{3, L""}, {7, L""}},
    .checks = {{&rows::SameSources, rows::kSameSource, false}},
    .sources = {rows::kSource, rows::kVolume},
    .run = [](const IndicatorCall& c) {
        return CIndex().NegativeVolumeIndex(c.cursor, *c.fields[0], *c.fields[1], c.ind.name);
    },
    .outputs = {rows::Own(&rows::NoLead)},
};

} // namespace

CIndicatorNegativeVolumeIndex::CIndicatorNegativeVolumeIndex(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
