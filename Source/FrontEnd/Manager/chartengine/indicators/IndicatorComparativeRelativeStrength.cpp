// Comparative relative strength: Source 1 over Source 2; a ratio of exactly 1 is null.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

// The row describes a ratio of two series to CIndicatorClass, and the constructor does no more
// than pass it on. Source 1 arrives as field 0 and Source 2 as field 1, so their order decides
// which one is divided by the other.
const IndicatorRow kRow{
    .typeCode = 48,
    .params = {{4, L""}, {5, L""}},
    .checks = {{&rows::SameSources, L"Source 1 cannot be the same as Source 2", false}},
    .sources = {{0, nullptr, L"Source1"}, {1, nullptr, L"Source2"}},
    .run = [](const IndicatorCall& c) {
        // The check on equal sources keeps a series from being divided by itself.
        return CIndex().ComparativeRelativeStrength(c.cursor, *c.fields[0], *c.fields[1], c.ind.name);
    },
    .outputs = {rows::Own(&rows::NoLead)},
    .window = [](const CIndicatorClass&) { return 3; },
};

} // namespace

CIndicatorComparativeRelativeStrength::CIndicatorComparativeRelativeStrength(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
