// The performance index: the percent change of a source against its first record.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

#include <cmath>

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 32,
    .params = {{3, L""}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) { return CIndex().PerformanceIndex(c.cursor, *c.fields[0], c.ind.name); },
    .outputs = {rows::Own(&rows::NoLead)},
    // The newest four records against the first record of the whole source,
    // of whatever sign (a null one there calculates fully).
    .window = [](const CIndicatorClass&) { return 4; },
    .formula = [](const CIndicatorClass& ind, const IndicatorUpdate& u) {
        const CSeries* source = ind.FindSeries(ind.Text(0));
        const double base = source != nullptr && source->GetCount() > 0 ? source->records[0].value : kNullValue;
        if (base == kNullValue)
            return std::nan("");
        const auto set = CIndex().PerformanceIndex(u.call.cursor, u.source, ind.name, base);
        return set->GetValue(ind.name, 4);
    },
};

} // namespace

CIndicatorPerformanceIndex::CIndicatorPerformanceIndex(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
