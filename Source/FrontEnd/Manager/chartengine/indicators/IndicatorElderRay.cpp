// Elder ray bull power (the high less the average of the close) and bear
// power (the average less the low), drawn five pixels wide.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

using namespace qel::chart;

namespace {

// Both powers come from one operation; each class reads its own.
IndicatorRow ElderRayRow(int typeCode, const wchar_t* field)
{
    return IndicatorRow{
        .typeCode = typeCode,
        .params = {{2, L""}, {9, L"14"}, {0, L"Simple"}},
        .checks = {{&rows::FewerRecordsThanPeriods}, {&rows::PeriodsBelow1, rows::kInvalidPeriods}},
        .sources = rows::Bar(),
        .dateSource = 3,
        .run = [](const IndicatorCall& c) { return COscillator().ElderRay(c.cursor, c.input, c.ind.Int(1), c.ind.Int(2), 0); },
        .outputs = {{field, false, nullptr, 0, &rows::Periods}},
        .penWidth = 5,
        .window = &rows::PeriodsPlus1,
    };
}

const IndicatorRow kBull = ElderRayRow(63, L"Bull Power");
const IndicatorRow kBear = ElderRayRow(64, L"Bear Power");

} // namespace

CIndicatorElderRayBullPower::CIndicatorElderRayBullPower(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kBull)
{
}

CIndicatorElderRayBearPower::CIndicatorElderRayBearPower(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kBear)
{
}
