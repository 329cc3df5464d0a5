// The Twiggs money flow: the true-range accumulation's exponential average over the volume's.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Index.h"

using namespace qel::chart;

namespace {

CIndex::TwiggsAverages Carried(const std::vector<double>& carried)
{
    if (carried.size() != 4 || carried[3] == 0)
        return {};
    return {carried[0], carried[1], carried[2], true};
}

// The record of the last of the columns (open, high, low, close, volume)
// after the averages before it.
double Step(CIndex::TwiggsAverages& a, const std::vector<const CField*>& f)
{
    const int n = f[3]->GetRecordCount();
    return CIndex::TwiggsStep(a, f[1]->GetValue(n), f[2]->GetValue(n), f[3]->GetValue(n), f[3]->GetValue(n - 1),
        f[4]->GetValue(n));
}

const IndicatorRow kRow{
    .typeCode = 82,
    .params = {{2, L""}, {9, L"14"}},
    .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
    .sources = rows::BarVolume(),
    .dateSource = 3,
    .run = [](const IndicatorCall& c) {
        CIndex::TwiggsAverages averages;
        auto set = CIndex().TwiggsMoneyFlow(c.cursor, c.input, c.ind.Int(1), c.ind.name, &averages);
        c.carried = {averages.accumulation, averages.volume, averages.factor, averages.valid ? 1.0 : 0.0};
        return set;
    },
    .outputs = {rows::Own(&rows::Periods)},
    .window = [](const CIndicatorClass& ind) { return 7 * ind.Int(1) + 6; },
    // The newest record continues the exponential averages the full
    // calculation left after the record before.
    .newest = [](const IndicatorUpdate& u, double* lines) {
        CIndex::TwiggsAverages a = Carried(u.call.carried);
        if (!a.valid)
            return false;
        lines[0] = Step(a, u.call.fields);
        return true;
    },
    .newestWindow = [](const CIndicatorClass&) { return 2; },
    .advance = [](CIndicatorClass& ind, const std::vector<const CField*>& fields) {
        CIndex::TwiggsAverages a = Carried(ind.carried);
        if (a.valid) {
            Step(a, fields);
            ind.carried = {a.accumulation, a.volume, a.factor, a.valid ? 1.0 : 0.0};
        }
        return true;
    },
};

} // namespace

CIndicatorTwiggsMoneyFlow::CIndicatorTwiggsMoneyFlow(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
