// Wilder's relative strength index over Periods records; the record after one of exactly 0 is null.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/analysis/Index.h"

#include <cmath>

using namespace qel::chart;

namespace {

// The newest value from the averages the full calculation carried (NaN
// without them), the source's newest record and the one before.
double Newest(const CIndicatorClass& ind, double now, double before)
{
    if (ind.carried.size() < 3 || ind.carried[2] == 0)
        return std::nan("");
    CIndex::StrengthAverages averages{ind.carried[0], ind.carried[1], true};
    return CIndex::StrengthStep(averages, now, before, ind.Int(1));
}

const IndicatorRow kRow{
    .typeCode = 54,
    .params = {{3, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = {rows::kSource},
    .run = [](const IndicatorCall& c) {
        CIndex::StrengthAverages averages;
        auto set = CIndex().RelativeStrengthIndex(c.cursor, *c.fields[0], c.ind.Int(1), c.ind.name, &averages);
        c.carried = {averages.rising, averages.falling, averages.valid ? 1.0 : 0.0};
        return set;
    },
    .outputs = {rows::Own(&rows::PeriodsPlus1)},
    .nullAfterZero = true,
    // The newest value continues Wilder's averages from the record before
    // it, as the full calculation left them, while no older record of the
    // source has changed since (a late trade for an older bar): otherwise
    // every record calculates fully (the frame's test for every row with
    // `advance`). A repeat runs only while the source's older records stand
    // as this update found them.
    .window = [](const CIndicatorClass&) { return 2; },
    .formula = [](const CIndicatorClass& ind, const IndicatorUpdate& u) {
        return Newest(ind, u.source.GetValue(2), u.source.GetValue(1));
    },
    .repeat = [](const IndicatorRepeat& r, double* lines) {
        if (r.size < 2)
            return false;
        lines[0] = Newest(r.ind, r.block[1], r.block[0]);
        return true;
    },
    // After an appended bar the averages take the bar before it in.
    .advance = [](CIndicatorClass& ind, const std::vector<const CField*>& fields) {
        const CField& source = *fields[0];
        if (ind.carried.size() < 3 || ind.carried[2] == 0)
            return false;
        CIndex::StrengthAverages averages{ind.carried[0], ind.carried[1], true};
        CIndex::StrengthStep(averages, source.GetValue(2), source.GetValue(1), ind.Int(1));
        ind.carried = {averages.rising, averages.falling, 1.0};
        return true;
    },
};

} // namespace

CIndicatorRelativeStrengthIndex::CIndicatorRelativeStrengthIndex(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}

// The newest value of a live edit is the one a full calculation would
// write, and it is checked as a full calculation checks it: against the
// alert lines with the previous last value, which it then becomes. A full
// calculation has done so itself (its newest value is the last value, or
// it left no last calculated JDate); an update of the newest record leaves
// the last calculated JDate as it stands.
int CIndicatorRelativeStrengthIndex::Calculate()
{
    const double calculatedAt = lastCalcJDate;
    const int result = CIndicatorClass::Calculate();
    if (result == 0 || calculatedAt == 0 || lastCalcJDate != calculatedAt || GetCount() == 0 || !LastValuesValid)
        return result;
    const double newest = records.back().value;
    const double last = LastValues[0];
    if (newest == last || (std::isnan(newest) && std::isnan(last)))
        return result;
    // Without alert lines there is nothing to check: the value is kept alone.
    // The owner read in line, the panel's only without one (as Chart()).
    if (const CPriceChartCtrl* c = owner != nullptr ? owner : Chart(); c != nullptr && !c->m_AlertLines.empty())
        CheckNewestAlerts(&newest, 1);
    else
        LastValues[0] = newest;
    return result;
}
