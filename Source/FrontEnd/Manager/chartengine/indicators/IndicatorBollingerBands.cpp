// Bollinger bands: the moving average of MA Type over Periods records and Standard Dev deviations about it.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"

using namespace qel::chart;

namespace {

// The slots are source, Periods, Standard Dev and MA Type, and the lambdas read them by number, so
// reordering params means changing each Int and Real index. Deviations from 0 to 10 are accepted
// with both ends included; at 0 the three lines coincide.
const IndicatorRow kRow{
    .typeCode = 42,
    .params = {{3, L""}, {9, L"14"}, {25, L"2"}, {0, L"Simple"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods},
        {[](const CIndicatorClass& ind, int) { return ind.Real(2) < 0 || ind.Real(2) > 10; },
            L"Invalid Standard Deviations for indicator "},
        {[](const CIndicatorClass& ind, int) { return NoAverage(ind, 3, false); }, rows::kInvalidAverage}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        // There is a single source, so its column is fields[0]. Slot 3 is shown as a name such as
        // Simple but read here as a number code.
        return CBands().BollingerBands(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.Real(2), c.ind.Int(3));
    },
    .outputs = {{L"Bollinger Band Median", false, nullptr, 0, &rows::Periods},
        {L"Bollinger Band Top", false, L" Top", kSeriesLine, &rows::Periods},
        {L"Bollinger Band Bottom", false, L" Bottom", kSeriesLine, &rows::Periods}},
    .window = &rows::PeriodsPlus1,
    .newest = [](const IndicatorUpdate& u, double* lines) {
        // Fills median, top and bottom in the order of outputs.
        const CIndicatorClass& ind = u.call.ind;
        return CBands::LastBollinger(u.source, ind.Int(1), ind.Real(2), ind.Int(3), lines[0], lines[1], lines[2],
            u.older);
    },
    .repeat = [](const IndicatorRepeat& r, double* lines) {
        // Works from a block of values instead of a source window, but must read the same slots
        // and fill the lines in the same order as newest.
        const CIndicatorClass& ind = r.ind;
        return CBands::LastBollingerKept(r.block, r.size, ind.Int(1), ind.Real(2), ind.Int(3), r.older, lines[0],
            lines[1], lines[2]);
    },
    .appendAlone = &rows::FiniteAverageAlone<3>,
};

} // namespace

CIndicatorBollingerBands::CIndicatorBollingerBands(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}
