// The performance index: the percent change of a source against its first record.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 32,
    .params = {{3, L""}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) { return CIndex().PerformanceIndex(c.cursor, *c.fields[0], c.ind.name, -1); },
    .outputs = {rows::Own(&rows::NoLead)},
};

} // namespace

CIndicatorPerformanceIndex::CIndicatorPerformanceIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
