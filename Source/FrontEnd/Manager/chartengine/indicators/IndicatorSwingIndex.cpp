// Wilder's swing index of each bar, with the Limit Move Value.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

// One static row describes the whole indicator, and the constructor only hands it to
// CIndicatorClass. The run step passes the bar columns and the Limit Move Value, parameter 1, to
// CIndex::SwingIndex. Writing the check as !(value > 0) turns away NaN along with zero and
// negatives.
const IndicatorRow kRow{
    .typeCode = 46,
    .params = {{2, L""}, {32, L"12"}},
    .checks = {{[](const CIndicatorClass& ind, int) { return !(ind.Real(1) > 0); }, L"Invalid Limit Move Value for indicator "}},
    .sources = rows::Bar(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().SwingIndex(c.cursor, c.input, c.ind.Real(1), c.ind.name); },
    .outputs = {rows::Own(&rows::NoLead)},
    .window = [](const CIndicatorClass&) { return 3; },
};

} // namespace

CIndicatorSwingIndex::CIndicatorSwingIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
