// The custom indicator: the values its host hands the chart control, one
// per record, laid over the dates of the top panel's first series.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include "Platform/Core/DebugOutput.h"

#include <algorithm>

using qel::chart::kNullValue;

CIndicatorCustom::CIndicatorCustom(const CString& name, CChartPanel* panel) : CIndicator(name, panel, 84, 0)
{
    // One "Source" text parameter; the host adds up to eight more.
    paramTexts.assign(1, CString());
    paramValues.assign(1, 0);
    paramKindList.assign(1, 0);
    paramKinds[0] = 3;
}

int CIndicatorCustom::Calculate()
{
    if (!PrepareParameters())
        return 0;
    CPriceChartCtrl* c = Chart();
    if (c == nullptr)
        return 0;
    const int n = c->RecordCount();
    if (n == 0)
        return 0;
    OutputDebugStringW((L"CustomIndicator Need Data: " + name + L"\n").GetString());
    ClearValues();
    // The first series of the topmost visible panel dates the records.
    const int topIndex = c->GetTopPanel();
    const CChartPanel* top = topIndex < 0 ? nullptr : c->m_Panels[static_cast<size_t>(topIndex)];
    const CSeries* dates = top == nullptr || top->seriesList.empty() ? nullptr : top->seriesList.front();
    if (dates == nullptr)
        return 0;
    // Records stop at the end of the date series.
    const int count = std::min(n, dates->GetCount());
    double value = kNullValue;
    for (int i = 0; i < count; ++i) {
        value = static_cast<size_t>(i) < customData.size() ? customData[static_cast<size_t>(i)] : kNullValue;
        AddValue(dates->records[static_cast<size_t>(i)].jdate, value, false);
    }
    if (count > 0) {
        if (LastValuesValid)
            c->CheckAlertLines(name, value, LastValues[0]);
        LastValues[0] = value;
        LastValuesValid = true;
    }
    return CIndicator::Calculate();
}
