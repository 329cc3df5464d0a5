// The mass index: the sum over Periods bars of the ratio of the range's two 9-bar exponential averages.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 49,
    .params = {{2, L""}, {9, L"8"}},
    .checks = {{&rows::FewerRecordsThanPeriods},
        {[](const CIndicatorClass& ind, int) { return ind.Int(1) < 4; }, L"Invalid Periods (min 4) for indicator "}},
    .sources = {rows::kHigh, rows::kLow},
    .dateSeries = &rows::kClose,
    .run = [](const IndicatorCall& c) { return CIndex().MassIndex(c.cursor, c.input, c.ind.Int(1), c.ind.name); },
    .outputs = {rows::Own([](const CIndicatorClass& ind) { return 3 * ind.Int(1); })},
    .window = [](const CIndicatorClass& ind) { return 3 * (ind.Int(1) + 15); },
};

} // namespace

CIndicatorMassIndex::CIndicatorMassIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
