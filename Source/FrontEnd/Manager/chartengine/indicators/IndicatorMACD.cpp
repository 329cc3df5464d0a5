// The MACD: the Short Cycle less the Long Cycle moving average of MA Type
// of a source, its signal over Signal Periods, and its histogram (line less
// signal) as a bar series.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <algorithm>
#include <cmath>

using namespace qel::chart;

namespace {

std::unique_ptr<CRecordset> MacdWithHistogram(const IndicatorCall& c)
{
    const CIndicatorClass& ind = c.ind;
    auto set = COscillator().MACD(c.cursor, *c.fields[0], ind.Int(3), ind.Int(1), ind.Int(2), ind.Int(4), ind.name);
    if (!set)
        return set;
    const CField* line = set->FindField(ind.name);
    const CField* signal = set->FindField(ind.name + L"Signal");
    if (line == nullptr || signal == nullptr)
        return set;
    const int n = line->GetRecordCount();
    auto histogram = std::make_unique<CField>(n, ind.name + L" Histogram");
    for (int k = 1; k <= n; ++k) {
        const double a = line->GetValue(k), b = signal->GetValue(k);
        histogram->SetValue(k, a == kAnalysisNull || b == kAnalysisNull ? kAnalysisNull : a - b);
    }
    set->AddField(std::move(histogram));
    return set;
}

std::vector<IndicatorCheck> MacdRowChecks()
{
    std::vector<IndicatorCheck> checks = MacdChecks();
    checks.push_back({[](const CIndicatorClass& ind, int) { return NoAverage(ind, 4, true); }, rows::kInvalidAverage});
    return checks;
}

const IndicatorRow kRow{
    .typeCode = 19,
    .params = {{3, L""}, {24, L"26"}, {23, L"13"}, {31, L"9"}, {0, L"Exponential"}},
    .checks = MacdRowChecks(),
    .sources = {rows::kSource},
    .run = &MacdWithHistogram,
    .outputs = {rows::Own(&rows::Periods),
        {L"Signal", true, L" Signal", kSeriesLine,
            [](const CIndicatorClass& ind) { return static_cast<int>(std::ceil(2.25 * ind.Int(1))); }},
        {L" Histogram", true, L" Histogram", kSeriesVolume,
            [](const CIndicatorClass& ind) { return ind.Int(1) + ind.Int(2) + 1; }}},
    .title = L"MACD",
    .window = [](const CIndicatorClass& ind) { return 2 * (std::max(ind.Int(1), ind.Int(2)) + ind.Int(3)) + 2; },
};

} // namespace

namespace qel::chart {

void ClampMacdCycles(CIndicatorClass& ind)
{
    for (int slot = 1; slot <= 3; ++slot) {
        int16_t& v = ind.paramKindList[static_cast<size_t>(slot)];
        v = std::clamp<int16_t>(v, 0, 500);
    }
}

const std::vector<IndicatorCheck>& MacdChecks()
{
    static const std::vector<IndicatorCheck> checks{
        {[](const CIndicatorClass& ind, int) { return ind.Int(1) < 1; }, L"Invalid Long Cycle for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) == ind.Int(3); },
            L"Signal Periods cannot be the same as Short Cycle", false},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 1; }, L"Invalid Short Cycle for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(3) < 1; }, L"Invalid Signal Periods for indicator "},
    };
    return checks;
}

} // namespace qel::chart

CIndicatorMACD::CIndicatorMACD(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow)
{
    hasColor2 = hasColor3 = true;
    color2Label = L"Histogram Color";
    color3Label = L"Signal Color";
    lineColor = 0x55CF7F;
    color2 = 0x1D5EBF;
    color3 = 0xCF5F55;
}

void CIndicatorMACD::BeforeChecks() { ClampMacdCycles(*this); }

int CIndicatorMACD::Calculate()
{
    CPriceChartCtrl* c = Chart();
    const bool hadSignal = c != nullptr && c->FindSeriesByName(name + L" Signal") != nullptr;
    const int result = CIndicatorClass::Calculate();
    // The lines made by this calculation take the indicator's colours.
    if (!hadSignal && c != nullptr && c->FindSeriesByName(name + L" Signal") != nullptr)
        ApplyOutputColors();
    return result;
}

void CIndicatorMACD::ApplyOutputColors()
{
    CPriceChartCtrl* c = Chart();
    if (c == nullptr)
        return;
    c->SetSeriesColor(name, lineColor);
    c->SetSeriesColor(name + L" Histogram", color2);
    c->SetSeriesColor(name + L" Signal", color3);
}
