// The custom indicator: the values its host hands the chart control, one
// per record, laid over the dates of the top panel's first series.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include "Platform/Core/DebugOutput.h"

#include <algorithm>

using qel::chart::kNullValue;

// Values handed over by the host are stored first and become dated records only when the indicator
// is calculated. Each call that adds a parameter claims the next slot through NewParameter and
// fills one of three parallel lists, while SetData replaces or extends the stored values.
// Calculate then pairs value i with date i of the top panel's first series.
CIndicatorCustom::CIndicatorCustom(const CString& name, CChartPanel* panel) : CIndicator(name, panel, 84, 0)
{
    // Room for every parameter the host may add; one "Source" text to begin with.
    paramTexts.Edit().reserve(kMaxCustomParameters);
    paramValues.Edit().reserve(kMaxCustomParameters);
    paramKindList.Edit().reserve(kMaxCustomParameters);
    AddTextParameter(3, CString());
}

// Claims the next slot and grows all three lists to the same length, so that one index fits each
// of them whatever the kind. At the limit it reports an error and returns -1 with the lists
// unchanged.
int CIndicatorCustom::NewParameter(int kind)
{
    const int slot = CustomParamCount();
    if (slot >= kMaxCustomParameters) {
        CString message;
        message.Format(L"Index out of bounds. Maximum %d custom parameters allowed.", kMaxCustomParameters);
        ReportError(message);
        return -1;
    }
    paramKinds[static_cast<size_t>(slot)] = kind;
    const size_t size = static_cast<size_t>(slot) + 1;
    paramTexts.resize(size);
    paramValues.resize(size, 0);
    paramKindList.resize(size, 0);
    return slot;
}

// Returns the parameter count after the addition, not the index of the slot filled, or -1 when
// there is no room.
template <class Set> int CIndicatorCustom::AddParameter(int kind, Set set)
{
    const int slot = NewParameter(kind);
    if (slot < 0)
        return -1;
    set(static_cast<size_t>(slot));
    return CustomParamCount();
}

int CIndicatorCustom::AddTextParameter(int kind, const CString& text)
{
    return AddParameter(kind, [&](size_t slot) { paramTexts[slot] = text; });
}

int CIndicatorCustom::AddIntegerParameter(int kind, int16_t value)
{
    return AddParameter(kind, [&](size_t slot) { paramKindList[slot] = value; });
}

int CIndicatorCustom::AddRealParameter(int kind, double value)
{
    return AddParameter(kind, [&](size_t slot) { paramValues[slot] = value; });
}

// A null pointer with a count above zero is refused before the old values are cleared, so they
// survive the failed call. A count of zero without append empties the store.
int CIndicatorCustom::SetData(const double* values, size_t count, bool append)
{
    if (values == nullptr && count > 0)
        return -1;
    if (!append)
        customData.clear();
    if (count > 0)
        customData.insert(customData.end(), values, values + count);
    return 1;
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
        // With 5 dates and 3 host values, records 3 and 4 become null; host values beyond the
        // dates are not used.
        value = static_cast<size_t>(i) < customData.size() ? customData[static_cast<size_t>(i)] : kNullValue;
        AddValue(dates->records[static_cast<size_t>(i)].jdate, value, false);
    }
    if (count > 0) {
        // The alert check compares the newest value with that of the previous calculation, so the
        // first calculation only stores its value.
        if (LastValuesValid)
            c->CheckAlertLines(name, value, LastValues[0]);
        LastValues[0] = value;
        LastValuesValid = true;
    }
    return CIndicator::Calculate();
}
