// The stochastic oscillator: %K, where the close lies in the range of %K
// Periods bars, averaged over %K Slowing bars, and %D, its average, drawn
// dotted; the paint draws the Overbought and Oversold zones across the panel.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Field.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

using namespace qel::chart;

namespace {

bool Outside100(int v) { return v < 0 || v > 100; }

// A value of 0 or below, or above 100, is null: the operation leaves 0
// where it has no value (a close at the lowest low shows as a gap too).
void NullOutside100(CRecordset& set, const wchar_t* name)
{
    CField* f = set.FindField(CString(name));
    if (f == nullptr)
        return;
    for (int k = 1; k <= f->GetRecordCount(); ++k) {
        const double v = f->GetValue(k);
        if (v != kAnalysisNull && (v <= 0 || v > 100))
            f->SetValue(k, kAnalysisNull);
    }
}

const IndicatorRow kRow{
    .typeCode = 56,
    .params = {{2, L""}, {16, L"9"}, {17, L"3"}, {21, L"9"}, {0, L"Simple"}, {36, L"80"}, {37, L"20"}},
    .checks = {{&rows::PeriodsBelow1, L"Invalid %K Periods for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(2) < 1; },
            L"Invalid %K Slowing Periods (min 1) for indicator "},
        {[](const CIndicatorClass& ind, int) { return ind.Int(3) < 1; }, L"Invalid %D Periods for indicator "},
        {[](const CIndicatorClass& ind, int) { return NoAverage(ind, 4, false); }, rows::kInvalidAverage},
        {[](const CIndicatorClass& ind, int) { return Outside100(ind.Int(5)); }, L"Invalid Overbought Zone for indicator "},
        {[](const CIndicatorClass& ind, int) { return Outside100(ind.Int(6)) || ind.Int(6) > ind.Int(5); },
            L"Invalid Oversold Zone for indicator "}},
    .sources = {rows::kHigh, rows::kLow, rows::kClose},
    .dateSource = 2,
    .run = [](const IndicatorCall& c) {
        auto set =
            COscillator().StochasticOscillator(c.cursor, c.input, c.ind.Int(1), c.ind.Int(2), c.ind.Int(3), c.ind.Int(4));
        if (set != nullptr) {
            NullOutside100(*set, L"%K");
            NullOutside100(*set, L"%D");
        }
        return set;
    },
    .outputs = {{L"%D", false, nullptr, 0, [](const CIndicatorClass& ind) { return ind.Int(3); }},
        {L"%K", false, L" %K", kSeriesLine, &rows::Periods}},
    .title = L" %D",
    .titleWithName = true,
    .penStyle = 2,
};

} // namespace

CIndicatorStochasticOscillator::CIndicatorStochasticOscillator(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}

int CIndicatorStochasticOscillator::Calculate()
{
    // A chart file written before the zones existed holds five parameters.
    if (paramTexts.size() == 5) {
        paramTexts.resize(7);
        paramKindList.resize(7);
        paramValues.resize(7);
        SetParamInfo(5, 36, CString(L"80"));
        SetParamInfo(6, 37, CString(L"20"));
        paramKindList[5] = 80;
        paramKindList[6] = 20;
        paramTexts[5] = L"80";
        paramTexts[6] = L"20";
    }
    return CIndicatorClass::Calculate();
}
