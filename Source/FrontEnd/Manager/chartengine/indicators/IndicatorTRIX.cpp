// TRIX: the one-record percent change of a triple exponential average over Periods records.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// The indicator is a table row given to the base class, whose run step sends the single source
// column and Periods to COscillator::TRIX. Smoothing three times needs a long run-up, so lead and
// window grow with Periods: 8 gives a lead of 32 and a window of 63.
const IndicatorRow kRow{
    .typeCode = 14,
    .params = {{3, L""}, {9, L"8"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) { return COscillator().TRIX(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name); },
    .outputs = {rows::Own([](const CIndicatorClass& ind) { return 4 * ind.Int(1); })},
    .window = [](const CIndicatorClass& ind) { return 7 * ind.Int(1) + 7; },
};

} // namespace

CIndicatorTRIX::CIndicatorTRIX(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
