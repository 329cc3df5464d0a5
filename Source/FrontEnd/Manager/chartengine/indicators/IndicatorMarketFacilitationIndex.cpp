// The market facilitation index: the range per hundred million of volume.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

// Hands the bar and volume columns to CIndex through a table row; there is no number for the user
// to set, so the row has no checks, and its output and window use the constants 2 and 3.
const IndicatorRow kRow{
    .typeCode = 69,
    .params = {{2, L""}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) { return CIndex().MarketFacilitationIndex(c.cursor, c.input, c.ind.name); },
    .outputs = {rows::Own([](const CIndicatorClass&) { return 2; })},
    .window = [](const CIndicatorClass&) { return 3; },
};

} // namespace

CIndicatorMarketFacilitationIndex::CIndicatorMarketFacilitationIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
