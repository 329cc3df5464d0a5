// Wilder's accumulative swing index: the running sum of the swing index from record 2.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

// Each params pair is a kind from the kKinds table and its default text. Slot 1 is thus the Limit
// Move Value, 12 at first, which both the check and run read as Real(1); 0 and negative values are
// refused.
const IndicatorRow kRow{
    .typeCode = 47,
    .params = {{2, L""}, {32, L"12"}},
    .checks = {{[](const CIndicatorClass& ind, int) { return ind.Real(1) <= 0; }, L"Invalid Limit Move Value for indicator "}},
    .sources = rows::Bar(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().AccumulativeSwingIndex(c.cursor, c.input, c.ind.Real(1), c.ind.name); },
    .outputs = {rows::Own(&rows::NoLead)},
};

} // namespace

CIndicatorAccumulativeSwingIndex::CIndicatorAccumulativeSwingIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
