// The MACD histogram of a symbol's close: the exponential MACD line less
// its signal, drawn as bars from zero.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

const IndicatorRow kRow{
    .typeCode = 62,
    .params = {{2, L""}, {24, L"26"}, {23, L"13"}, {31, L"9"}},
    .checks = MacdChecks(),
    .sources = {{0, L".open", L"Open"}, {0, L".high", L"High"}, {0, L".low", L"Low"}, {0, L".close", L"Close"}},
    .dateSource = 3,
    .run = [](const IndicatorCall& c) {
        return COscillator().MACDHistogram(c.cursor, c.input, c.ind.Int(3), c.ind.Int(1), c.ind.Int(2), c.ind.name);
    },
    .outputs = {rows::Own([](const CIndicatorClass& ind) { return ind.Int(1) + ind.Int(2) + 1; })},
    .window = &MacdHistogramWindow,
};

} // namespace

CIndicatorMACDHistogram::CIndicatorMACDHistogram(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}

void CIndicatorMACDHistogram::BeforeChecks() { ClampMacdCycles(*this); }
