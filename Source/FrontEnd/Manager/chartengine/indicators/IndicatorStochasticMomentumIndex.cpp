// The stochastic momentum index: the close's distance from the middle of the range, double smoothed; %D drawn dotted.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Field.h"
#include "FrontEnd/Manager/chartengine/analysis/Index.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <memory>

using namespace qel::chart;

namespace {

CIndex::MomentumAverages Carried(const std::vector<double>& v)
{
    if (v.size() != 10 || v[9] == 0)
        return {};
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], true};
}

void Carry(std::vector<double>& v, const CIndex::MomentumAverages& a)
{
    v.assign({a.centred, a.centredTwice, a.range, a.rangeTwice, a.k, a.d, a.smoothing, a.doubleSmoothing, a.dFactor,
        a.valid ? 1.0 : 0.0});
}

const IndicatorRow kRow{
    .typeCode = 57,
    .params = {{2, L""}, {16, L"13"}, {19, L"25"}, {22, L"2"}, {21, L"9"}, {0, L"Exponential"},
        {1, L"Exponential"}},
    .checks = {{&rows::PeriodsBelow1, L"Invalid %K Periods for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 1; }, L"Invalid %K Smoothing Periods for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(3) < 1; },
            L"Invalid %K Double Smoothing Periods for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(4) < 1; }, L"Invalid %D Periods for indicator "}},
    .sources = {rows::kHigh, rows::kLow, rows::kClose},
    .dateSource = 2,
    .run = [](const IndicatorCall& c) {
        CIndex::MomentumAverages averages;
        auto set = CIndex().StochasticMomentumIndex(c.cursor, c.input, c.ind.Int(1), c.ind.Int(2), c.ind.Int(3),
            c.ind.Int(4), c.ind.Int(5), c.ind.Int(6), &averages);
        Carry(c.carried, averages);
        // With %D Periods 1 the operation gives no %D: the own line is %K.
        if (set != nullptr && set->FindField(CString(L"%D")) == nullptr) {
            if (const CField* k = set->FindField(CString(L"%K")); k != nullptr) {
                auto d = std::make_unique<CField>(k->GetRecordCount(), CString(L"%D"));
                d->CopyRecords(1, *k, 1, k->GetRecordCount());
                set->AddField(std::move(d));
            }
        }
        return set;
    },
    .outputs = {{L"%D", false, nullptr, 0, &rows::TwicePeriods}, {L"%K", false, L" %K", kSeriesLine, &rows::TwicePeriods}},
    .title = L" %D",
    .titleWithName = true,
    .penStyle = 2,
    .window = [](const CIndicatorClass& ind) { return 5 * (ind.Int(1) + ind.Int(2) + ind.Int(3) + ind.Int(4) + 1); },
    // The exponential index's newest record continues the averages the full
    // calculation left after the record before, over the newest %K Periods
    // bars and the one before them; other types run the operation over the window.
    .newest = [](const IndicatorUpdate& u, double* lines) {
        const CIndex::MomentumAverages before = Carried(u.call.carried);
        if (!before.valid)
            return false;
        const std::vector<const CField*>& f = u.call.fields;
        return CIndex::MomentumStep(before, *f[0], *f[1], *f[2], u.call.ind.Int(1), lines[0], lines[1], u.older)
            .valid;
    },
    .newestWindow = [](const CIndicatorClass& ind) { return ind.Int(1) + 1; },
    // After an appended bar the averages take the bar before it in.
    .advance = [](CIndicatorClass& ind, const std::vector<const CField*>& f) {
        const CIndex::MomentumAverages before = Carried(ind.carried);
        if (before.valid) {
            double d = 0, k = 0;
            Carry(ind.carried, CIndex::MomentumStep(before, *f[0], *f[1], *f[2], ind.Int(1), d, k));
        }
        return true;
    },
};

} // namespace

CIndicatorStochasticMomentumIndex::CIndicatorStochasticMomentumIndex(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
