// Camarilla pivot lines: the previous day's pivot and four resistance and
// four support levels about its close, over the newest day's bars.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

using namespace qel::chart;

namespace {

// Builds the entry for one extra line; the suffix sets its series apart from the indicator's own,
// which shows the pivot.
IndicatorOutput Level(const wchar_t* field, const wchar_t* suffix)
{
    return IndicatorOutput{field, false, suffix, kSeriesLine, &rows::NoLead};
}

const IndicatorRow kRow{
    .typeCode = 86,
    .params = {{2, L""}},
    .sources = {rows::kHigh, rows::kLow, rows::kClose},
    .run = [](const IndicatorCall& c) {
        // The dates are taken from the high series at the cursor's record count, so they line up
        // with the input columns. The same count goes to the spread, which lays the levels over
        // the newest day's bars.
        const int n = c.cursor.GetRecordCount();
        const auto dates = JDateField(c.ind, rows::kHigh, n);
        return SpreadOverNewestDay(CBands().CamarillaPivotLines(c.cursor, c.input, *dates), n);
    },
    .outputs = {{L"P", false, nullptr, 0, &rows::NoLead}, Level(L"R1", L" R1"), Level(L"R2", L" R2"),
        Level(L"R3", L" R3"), Level(L"R4", L" R4"), Level(L"S1", L" S1"), Level(L"S2", L" S2"), Level(L"S3", L" S3"),
        Level(L"S4", L" S4")},
    .title = L" P",
    .titleWithName = true,
    .alerts = false,
};

} // namespace

// The eight suffixes repeat those of kRow's extra outputs in the same order, so rename or reorder
// both lists together. The flag is true for the support levels, and P is absent because it is the
// indicator's own series.
CIndicatorCamarillaPivotLines::CIndicatorCamarillaPivotLines(const CString& name, CChartPanel* panel)
    : CIndicatorDayLevels(name, panel, kRow,
          {{L" R1", false, 0.2}, {L" R2", false, 0.4}, {L" R3", false, 0.6}, {L" R4", false, 0.8},
              {L" S1", true, 0.2}, {L" S2", true, 0.4}, {L" S3", true, 0.6}, {L" S4", true, 0.8}},
          true)
{
}
