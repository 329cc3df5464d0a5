// Pivot lines: the previous day's pivot point with two resistance and two
// support levels over the newest day's bars.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

using namespace qel::chart;

namespace {

// Pivot levels are calculated from high, low and close, then spread over the newest day's bars. P
// is the indicator's own line; the two resistances and two supports are separate line series, each
// named by its suffix.
const IndicatorRow kRow{
    .typeCode = 85,
    .params = {{2, L""}},
    .sources = {rows::kHigh, rows::kLow, rows::kClose},
    .run = [](const IndicatorCall& c) {
        const int n = c.cursor.GetRecordCount();
        // The dates are read for the same n records the cursor holds, so that levels and dates
        // line up record by record.
        const auto dates = JDateField(c.ind, rows::kHigh, n);
        return SpreadOverNewestDay(CBands().PivotLines(c.cursor, c.input, *dates), n);
    },
    .outputs = {{L"P", false, nullptr, 0, &rows::NoLead}, {L"R1", false, L" R1", kSeriesLine, &rows::NoLead},
        {L"R2", false, L" R2", kSeriesLine, &rows::NoLead}, {L"S1", false, L" S1", kSeriesLine, &rows::NoLead},
        {L"S2", false, L" S2", kSeriesLine, &rows::NoLead}},
    .title = L" P",
    .titleWithName = true,
    .alerts = false,
};

} // namespace

// The suffixes repeat those of the row's outputs, so renaming a line means changing both. Supports
// carry true, resistances false.
CIndicatorPivotLines::CIndicatorPivotLines(const CString& name, CChartPanel* panel)
    : CIndicatorDayLevels(name, panel, kRow,
          {{L" R1", false, 0.33}, {L" R2", false, 0.66}, {L" S1", true, 0.33}, {L" S2", true, 0.66}}, false)
{
}
