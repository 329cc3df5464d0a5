// What the pivot and Camarilla lines share: the previous day's levels laid
// over the newest day's bars, the level lines coloured from the
// indicator's colours after every calculation.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/analysis/Field.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <algorithm>
#include <memory>

namespace qel::chart {

std::unique_ptr<CField> JDateField(const CIndicatorClass& ind, const IndicatorSource& source, int n)
{
    const CSeries* s = ind.FindSeries(ind.SourceName(source));
    const int dated = s != nullptr ? std::min(n, s->GetCount()) : 0;
    const ChartRecord* records = s != nullptr ? s->records.data() : nullptr;
    // Every date there: read in place (a null date stays null).
    if (dated == n && n > 0)
        return std::make_unique<CField>(n, CString(L"JDate"), &records->jdate, CIndicator::kRecordStride, kAnalysisNull);
    return std::make_unique<CField>(n, CString(L"JDate"),
        [dated, records](int k) { return k < dated ? records[k].jdate : kAnalysisNull; });
}

std::unique_ptr<CRecordset> SpreadOverNewestDay(std::unique_ptr<CRecordset> levels, int n)
{
    if (levels == nullptr)
        return levels;
    auto spread = std::make_unique<CRecordset>();
    for (int f = 1; f <= levels->GetFieldCount(); ++f) {
        const CField& day = *levels->GetFieldAt(f);
        const int k = std::min(day.GetRecordCount(), n);
        // Record r (from 1) of the spread is record r - (n - k) of the day,
        // records 1 to k of the day read from one block.
        const int lead = n - k;
        const double* block = k > 0 ? day.Window(1, k) : nullptr;
        spread->AddField(std::make_unique<CField>(n, day.GetFieldName(),
            [block, lead](int i) { return i >= lead && block != nullptr ? block[i - lead] : kAnalysisNull; }));
    }
    return spread;
}

} // namespace qel::chart

CIndicatorDayLevels::CIndicatorDayLevels(const CString& name, CChartPanel* panel, const qel::chart::IndicatorRow& row,
    std::vector<Level> levels, bool oncePerPass)
    : CIndicatorClass(name, panel, row), m_Levels(std::move(levels)), m_OncePerPass(oncePerPass)
{
    lineColor = 0xE6E6E6;
    extraColor1 = 0x00FF00;
    extraColor2 = 0x0000FF;
    HasColor2 = HasColor3 = true;
}

int CIndicatorDayLevels::Calculate()
{
    // Calculated already in this pass (as another indicator's source) with
    // the same newest bar: nothing changes.
    if (m_OncePerPass && IsCalculated()) {
        const CSeries* dates = FindDateSeries();
        if (dates != nullptr && dates->GetCount() > 0 && dates->records.back().jdate == lastCalcJDate)
            return CIndicator::Calculate();
    }
    const int result = CIndicatorClass::Calculate();
    ApplyOutputColors();
    return result;
}

void CIndicatorDayLevels::ApplyOutputColors()
{
    CPriceChartCtrl* c = Chart();
    if (c == nullptr)
        return;
    for (const Level& level : m_Levels)
        c->SetSeriesColor(name + level.suffix, BlendColor(lineColor, level.support ? extraColor2 : extraColor1, level.fraction));
}
