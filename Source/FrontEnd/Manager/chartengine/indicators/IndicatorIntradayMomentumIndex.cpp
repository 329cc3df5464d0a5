// The intraday momentum index: the share of rising bodies in all bodies from the second bar on.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 77,
    .params = {{2, L""}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().IntradayMomentumIndex(c.cursor, c.input, c.ind.name); },
    .outputs = {rows::Own([](const CIndicatorClass&) { return 3; })},
};

} // namespace

CIndicatorIntradayMomentumIndex::CIndicatorIntradayMomentumIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
