// The chart control's series and indicator management: adding series and
// indicators by code, indicator parameters, look-ups by name, value and
// date, crossovers, colours and visibility, and whole-chart clearing.
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/objects/COL.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using qel::chart::kNullInt;
using qel::chart::kNullValue;

namespace {

// The position in this table is the type code, so entries must not be moved or inserted: code
// elsewhere tests the numbers directly, such as 83 for VWAP. The size of 89 goes with the limit of
// 88 in GetIndicatorTypeName and AddIndicator.
const wchar_t* const kIndicatorNames[89] = {L"SMA", L"EMA", L"TSMA", L"TMA", L"VMA",
    L"Volatility Index Dynamic Average", L"Welles Wilder Smoothing", L"WMA", L"Williams %R",
    L"Williams Accumulation Distribution", L"Volume Oscillator", L"Vertical Horizontal Filter",
    L"Ultimate Oscillator", L"True Range", L"TRIX", L"Rainbow Oscillator", L"Price Oscillator", L"Parabolic SAR",
    L"Momentum Oscillator", L"MACD", L"Ease of Movement", L"Directional Movement System",
    L"Detrended Price Oscillator", L"Chande Momentum Oscillator", L"Chaikin Volatility", L"Aroon",
    L"Aroon Oscillator", L"Linear Regression R2", L"Linear Regression Forecast", L"Linear Regression Slope",
    L"Linear Regression Intercept", L"Price Volume Trend", L"Performance Index", L"Commodity Channel Index",
    L"Chaikin Money Flow", L"Weighted Close", L"Volume Rate of Change", L"Typical Price", L"Standard Deviation",
    L"Price Rate of Change", L"Median Price", L"High Minus Low", L"Bollinger Bands", L"Fractal Chaos Bands",
    L"High Low Bands", L"Moving Average Envelope", L"Swing Index", L"Accumulative Swing Index",
    L"Comparative Relative Strength", L"Mass Index", L"Money Flow Index", L"Negative Volume Index",
    L"On Balance Volume", L"Positive Volume Index", L"Relative Strength Index", L"Trade Volume Index",
    L"Stochastic Oscillator", L"Stochastic Momentum Index", L"Fractal Chaos Oscillator",
    L"Prime Number Oscillator", L"Prime Number Bands", L"Historical Volatility", L"MACD Histogram",
    L"Elder Ray Bull Power", L"Elder Ray Bear Power", L"Elder Force Index", L"Elder Thermometer",
    L"Ehler Fisher Transform", L"Keltner Channel", L"Market Facilitation Index", L"Schaff Trend Cycle", L"QStick",
    L"Stoller Average Range Channel", L"Center Of Gravity", L"Coppock Curve", L"Chande Forecast Oscillator",
    L"Gopalakrishnan Range Index", L"Intraday Momentum Index", L"Klinger Volume Oscillator",
    L"Pretty Good Oscillator", L"RAVI", L"Random Walk Index", L"Twiggs Money Flow", L"VWAP", L"", L"Pivot Lines",
    L"Camarilla Pivot Lines", L"", L""};

} // namespace

// With an owner view the text goes to the view and IDOK comes back whatever the user does; the
// message box is reached only without one.
int CPriceChartCtrl::ShowError(const CString& text)
{
    CWnd* parent = m_pOwnerView != nullptr ? m_pOwnerView->GetOwnerWindow() : nullptr;
    if (m_pOwnerView != nullptr) {
        m_pOwnerView->ShowChartError(text);
        return IDOK;
    }
    return ShowAppMessageBox(parent, text, L"Chart Error", MB_OK | MB_ICONWARNING);
}

// Series marks are not reset one by one: taking a new pass start makes the older ones out of date
// at once. Overlays are handled apart, in ClearOverlayCalcFlags.
void CPriceChartCtrl::ClearCalcFlags()
{
    // A new pass: every mark made in an earlier one reads as not calculated.
    m_CalcPassStart = CSeries::NewCalcPass();
    // Keeps the generation, change count and record count as they stand at the start of the pass.
    m_PassCount = PassCount{true, true, CSeries::Generation(), CSeries::CountChanges(), GetRecordCount()};
}

// Overlays carry a plain flag, so each one is visited, including those on panels not in use.
void CPriceChartCtrl::ClearOverlayCalcFlags()
{
    for (CChartPanel* p : m_Panels) {
        for (auto& o : p->overlays)
            o->SetCalculated(false);
    }
}

void CPriceChartCtrl::NotifyDialogOpened()
{
    // The flag is set before the view is told, so a handler in the view that asks the chart
    // already finds the dialog marked open.
    m_IndicatorDialogOpen = true;
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartDialogOpened();
}

void CPriceChartCtrl::NotifyDialogClosed()
{
    m_IndicatorDialogOpen = false;
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartDialogClosed();
}

// A cancel reaches the view as two calls, cancelled and then closed. The dialog still counts as
// open during the first.
void CPriceChartCtrl::NotifyDialogCancelled()
{
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartDialogCancelled();
    NotifyDialogClosed();
}

// Applying does not close the dialog, so m_IndicatorDialogOpen is left alone.
void CPriceChartCtrl::NotifyDialogApplied()
{
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartDialogApplied();
}

int CPriceChartCtrl::AddSeries(const CString& name, int seriesType, int panelIndex)
{
    return AddSeriesToPanel(name, seriesType, panelIndex, false, 0xDC00);
}

// A code outside 0 to 88 gives an empty name instead of reading past the table.
CString CPriceChartCtrl::GetIndicatorTypeName(int typeCode)
{
    return typeCode >= 0 && typeCode <= 88 ? CString(kIndicatorNames[typeCode]) : CString();
}

// Returns 1 when the indicator was added and 0 when not. A bad type code or a name in use is
// reported through ShowError, a bad panel index is not.
int CPriceChartCtrl::AddIndicator(int typeCode, const CString& name, int panelIndex, bool userAdded)
{
    // Names are keys across all panels, in use or not, and plain series count as well. A bulk load
    // skips the search, so whoever loads must supply unique names: with a duplicate, FindIndicator
    // returns the first one it meets.
    if (!m_BulkLoad) {
        for (const CChartPanel* p : m_Panels) {
            for (const CSeries* s : p->seriesList) {
                if (s->name == name) {
                    ShowError(L"Key not unique");
                    return 0;
                }
            }
        }
    }
    if (typeCode < 0 || typeCode > 88) {
        ShowError(L"Invalid technical indicator");
        return 0;
    }
    // The index may come from a chart file: one outside the panels makes nothing.
    if (panelIndex < 0 || panelIndex >= static_cast<int>(m_Panels.size()))
        return 0;
    CChartPanel* panel = m_Panels[panelIndex];
    CIndicator* indicator = CIndicator::Create(typeCode, name, panel);
    // The indicator must be in the list before RenumberSeries runs, so that it is numbered with
    // the others.
    panel->seriesList.push_back(indicator);
    panel->RenumberSeries();
    indicator->SetOwner(this);
    indicator->paramsConfirmed = userAdded;
    // These flags only record that work is due. Recalculate is not called here, so several
    // indicators can be added before one calculation.
    m_DataChanged = true;
    m_Changed = true;
    m_LastValueOnly = false;
    return 1;
}

// Looks through all panels, also those not in use, unlike FindUsedSeries. A plain series with the
// same name is passed over, because the series type is tested first.
CIndicator* CPriceChartCtrl::FindIndicator(const CString& name) const
{
    for (const CChartPanel* p : m_Panels) {
        for (CSeries* s : p->seriesList) {
            if (s->seriesType == kSeriesIndicator && s->name == name)
                return dynamic_cast<CIndicator*>(s);
        }
    }
    return nullptr;
}

// Answers for any series in a used panel, not just indicators. A result of -1 also stands for a
// name that was not found.
int CPriceChartCtrl::GetIndicatorType(const CString& name) const
{
    for (const CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        if (const CSeries* s = p->FindSeries(name))
            return s->indicatorType;
    }
    return -1;
}

// Parameters are numbered from 1 for the caller, so i = 1 reads paramTexts[0]. An unknown name or
// a number past the end gives an empty text, which cannot be told from a parameter that is empty.
CString CPriceChartCtrl::GetIndicatorParamText(const CString& name, int i) const
{
    const CIndicator* ind = FindIndicator(name);
    if (ind == nullptr || static_cast<int16_t>(i) < 1 || i > static_cast<int>(ind->paramTexts.size()))
        return CString();
    return ind->paramTexts[i - 1];
}

// A missing indicator or parameter reads as 0, the same as a stored 0; check with FindIndicator
// where the difference matters.
double CPriceChartCtrl::GetIndicatorParamDouble(const CString& name, int i) const
{
    const CIndicator* ind = FindIndicator(name);
    if (ind == nullptr || static_cast<int16_t>(i) < 1 || i > static_cast<int>(ind->paramValues.size()))
        return 0;
    return ind->paramValues[i - 1];
}

// The whole-number parameters are kept in paramKindList, despite its name. The kind codes are in
// paramKinds, which ChangeIndicatorSymbol reads.
int16_t CPriceChartCtrl::GetIndicatorParamInt(const CString& name, int i) const
{
    const CIndicator* ind = FindIndicator(name);
    if (ind == nullptr || static_cast<int16_t>(i) < 1 || i > static_cast<int>(ind->paramKindList.size()))
        return 0;
    return ind->paramKindList[i - 1];
}

// Shared by the three setters below; the member pointer chooses which parameter list is written.
// It replaces an existing entry and does not lengthen the list, so a number past the end stores
// nothing and returns false.
template <typename Vector, typename Value>
static bool StoreParam(CIndicator* ind, Vector CSeries::*member, int i, const Value& value)
{
    if (ind == nullptr || static_cast<int16_t>(i) < 1 || i > static_cast<int>((ind->*member).size()))
        return false;
    (ind->*member)[i - 1] = value;
    return true;
}

void CPriceChartCtrl::SetIndicatorParamText(const CString& name, int i, const CString& text)
{
    // The data flags change only when a value was stored, while m_Changed is set in either case.
    // No calculation is started here.
    if (StoreParam(FindIndicator(name), &CIndicator::paramTexts, i, text))
        m_DataChanged = true, m_LastValueOnly = false;
    m_Changed = true;
}

void CPriceChartCtrl::SetIndicatorParamDouble(const CString& name, int i, double value)
{
    if (StoreParam(FindIndicator(name), &CIndicator::paramValues, i, value))
        m_DataChanged = true, m_LastValueOnly = false;
    m_Changed = true;
}

void CPriceChartCtrl::SetIndicatorParamInt(const CString& name, int i, int16_t value)
{
    if (StoreParam(FindIndicator(name), &CIndicator::paramKindList, i, value))
        m_DataChanged = true, m_LastValueOnly = false;
    m_Changed = true;
}

// Moves the indicators to another symbol by rewriting their text parameters. No change flag is set
// and nothing is recalculated, so the caller has to see to both.
void CPriceChartCtrl::ChangeIndicatorSymbol(const CString& newSymbol)
{
    for (CChartPanel* p : m_Panels) {
        for (CSeries* s : p->seriesList) {
            // A negative type marks a plain series, which has no parameters to rewrite.
            if (s->indicatorType < 0)
                continue;
            // Both lengths are tested because the two lists are separate and may differ in size.
            for (size_t k = 0; k < s->paramTexts.size() && k < s->paramKinds.size(); ++k) {
                const int kind = s->paramKinds[k];
                if (kind < 2 || kind > 7)
                    continue;
                CString& text = s->paramTexts[k];
                const int dot = text.ReverseFind(L'.');
                // The part from the last dot on is kept if it has at least three characters after
                // the dot. With the new symbol GBPUSD, EURUSD.close becomes GBPUSD.close. A
                // shorter ending, as in ABC.D, does not count as a field name.
                if (text.Find(L'.', 1) > 0 && dot > 0 && text.GetLength() - dot >= 4)
                    text = newSymbol + text.Mid(dot);
                else if (kind == 2)
                    text = newSymbol;
            }
        }
    }
}

// The first match in panel order wins, and panels not in use are skipped.
CSeries* CPriceChartCtrl::FindUsedSeries(const CString& name) const
{
    for (const CChartPanel* p : m_Panels) {
        if (CSeries* s = p->inUse ? p->FindSeries(name) : nullptr)
            return s;
    }
    return nullptr;
}

void CPriceChartCtrl::ShowIndicatorProperties(const CString& name)
{
    // Both flags must be set before Recalculate below, so that this very pass sees them. The
    // recalculation runs even if the name is unknown.
    if (CSeries* s = FindUsedSeries(name)) {
        s->paramsConfirmed = true;
        s->dialogRequested = true;
    }
    m_DataChanged = true;
    m_LastValueOnly = false;
    Recalculate(false, false);
}

void CPriceChartCtrl::OpenSeriesProperties(const CString& name)
{
    // Does what a double click on the series would do, using the place of the last real double
    // click. The series is selected first.
    if (CSeries* s = FindUsedSeries(name)) {
        s->selected = true;
        s->OnLButtonDblClk(m_LastDblClickPoint);
    }
}

void CPriceChartCtrl::SetSeriesUpDownColors(const CString& name, COLORREF upColour, COLORREF downColour)
{
    if (CSeries* s = FindUsedSeries(name)) {
        // Kept as given: the painters read -1 as the control's colour of the time.
        s->upColor = upColour;
        s->downColor = downColour;
    }
    // The chart is marked changed and recalculated even when no series has the name.
    m_Changed = true;
    Recalculate(false, false);
}

void CPriceChartCtrl::SetSeriesShareScale(const CString& name, bool share)
{
    for (CChartPanel* p : m_Panels) { // in use or not
        if (CSeries* s = p->FindSeries(name)) {
            // Nothing is flagged or recalculated here; the caller has to bring the chart up to
            // date.
            s->shareScale = share;
            return;
        }
    }
}

// Record numbers start at 1 and stored records at 0, hence n - 1. The edit is made through the
// first series of the first used panel that has any, and the loop ends there.
void CPriceChartCtrl::SetRecordJDate(int n, double jdate)
{
    for (CChartPanel* p : m_Panels) {
        if (p->inUse && !p->seriesList.empty()) {
            p->seriesList[0]->EditJDate(n - 1, jdate);
            break;
        }
    }
    m_DataChanged = true;
    m_Changed = true;
    m_LastValueOnly = false;
}

int CPriceChartCtrl::GetSeriesCount() const
{
    int n = 0;
    for (const CChartPanel* p : m_Panels)
        n += p->inUse ? static_cast<int>(p->seriesList.size()) : 0;
    return n;
}

// n starts at 0 and runs through the used panels in the order GetSeriesCount adds them up. With
// panels of 3 and 2 series, n = 4 becomes 1 in the second panel, its second series. A negative or
// too large n gives an empty name.
CString CPriceChartCtrl::GetSeriesName(int n) const
{
    for (const CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        if (n >= 0 && n < static_cast<int>(p->seriesList.size()))
            return p->seriesList[n]->name;
        n -= static_cast<int>(p->seriesList.size());
    }
    return CString();
}

// The last match wins here, while FindUsedSeries takes the first. An unknown name gives 0, which
// is also black.
COLORREF CPriceChartCtrl::GetSeriesColor(const CString& name) const
{
    COLORREF c = 0;
    for (const CChartPanel* p : m_Panels) {
        if (const CSeries* s = p->inUse ? p->FindSeries(name) : nullptr)
            c = s->lineColor;
    }
    return c;
}

void CPriceChartCtrl::SetSeriesColor(const CString& name, COLORREF colour)
{
    for (CChartPanel* p : m_Panels) {
        if (CSeries* s = p->inUse ? p->FindSeries(name) : nullptr)
            s->lineColor = colour;
    }
    // The close colour is kept for the control as well, even if no series matched above. Searching
    // from position 1 means that a name starting with .close does not count.
    if (name.Find(L".close", 1) > 0)
        m_CloseSeriesColor = colour;
    m_Changed = true;
}

// Stops at the first match, and recalculates only if there was one.
void CPriceChartCtrl::SetSeriesVisible(const CString& name, bool visible)
{
    for (CChartPanel* p : m_Panels) {
        if (CSeries* s = p->inUse ? p->FindSeries(name) : nullptr) {
            s->visible = visible;
            Recalculate(false, false);
            return;
        }
    }
}

// An unknown name reads as not visible, the same as a hidden series.
bool CPriceChartCtrl::GetSeriesVisible(const CString& name) const
{
    const CSeries* s = FindSeriesByName(name);
    return s != nullptr && s->visible;
}

int CPriceChartCtrl::GetVWAPCount() const
{
    int n = 0;
    for (const CChartPanel* p : m_Panels) {
        for (const CSeries* s : p->seriesList)
            n += p->inUse && s->indicatorType == 83 ? 1 : 0;
    }
    return n;
}

double CPriceChartCtrl::GetSeriesMax(const CString& name, bool visibleOnly) const
{
    const CSeries* s = FindSeriesByName(name);
    if (s == nullptr)
        return kNullValue;
    const int n = s->GetCount();
    // The range includes from and excludes to, and is cut to the series' own length, as the
    // visible window may reach past its data.
    const int from = visibleOnly ? std::max(0, m_FirstVisible) : 0;
    const int to = std::min(n, visibleOnly ? m_LastVisible : n);
    // The search starts from a real value, not from 0, so that a series holding -5 and -3 gives
    // -3. The min with n - 1 keeps the index valid when the window begins after the last record.
    // An empty series gives 0.
    double best = n == 0 ? 0 : s->GetValueAt(visibleOnly ? std::min(from, n - 1) : 0);
    for (int i = from; i < to; ++i)
        best = std::max(best, s->GetValueAt(i));
    return best;
}

double CPriceChartCtrl::GetSeriesMin(const CString& name, bool ignoreZero, bool visibleOnly) const
{
    const CSeries* s = FindSeriesByName(name);
    if (s == nullptr)
        return kNullValue;
    const int n = s->GetCount();
    if (n == 0)
        return 0;
    const int from = visibleOnly ? std::max(0, m_FirstVisible) : 0;
    const int to = std::min(n, visibleOnly ? m_LastVisible : n);
    // With no value to take (every one null, or zero and ignored) the
    // starting bound stands.
    double best = 987654321.0;
    for (int i = from; i < to; ++i) {
        const double v = s->GetValueAt(i);
        // Nulls are skipped in every case, zeros on request: 0, 4, 2 gives 2 with ignoreZero and 0
        // without.
        if (v == kNullValue || (ignoreZero && v == 0))
            continue;
        best = std::min(best, v);
    }
    return best;
}

// The dates are compared for exact equality, so jdate must be a value taken from the records; for
// others there is GetNearestRecord. The result is numbered from 1, or kNullInt if no series has
// the date.
int CPriceChartCtrl::GetRecordByJDate(double jdate) const
{
    for (const CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        for (const CSeries* s : p->seriesList) {
            // Going from the newest record back means that of several equal dates the latest is
            // found.
            for (int i = s->GetCount() - 1; i >= 0; --i) {
                if (s->records[i].jdate == jdate)
                    return i + 1;
            }
        }
    }
    return kNullInt;
}

int CPriceChartCtrl::GetNearestRecord(double jdate) const
{
    // gap and best carry over from one series to the next, so a later series can only improve the
    // result. 0 means that no series gave a record.
    double gap = DBL_MAX, best = DBL_MAX;
    int result = 0;
    for (const CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        for (const CSeries* s : p->seriesList) {
            const int n = s->GetCount();
            if (n < 3)
                continue;
            // The smallest distance between neighbours stands for one record. It also counts back
            // before the data: with a first date of 100 and a gap of 1, date 97 hands -3 to
            // ToRecord.
            for (int i = 1; i < n; ++i)
                gap = std::min(gap, s->records[i].jdate - s->records[i - 1].jdate);
            // A date far before the data (a chart file may hold any
            // double), or a gap of 0 between equal dates, is held where an
            // int holds it.
            if (jdate < s->records[0].jdate)
                return ToRecord((jdate - s->records[0].jdate) / gap);
            // With dates 10, 11, 12 and jdate 11.4, the last record is 0.6 away and only
            // remembered; the one before is 0.4 away, within half the gap, so 2 is returned. For
            // equal distances the later record stays, as the test is strict.
            for (int i = n - 1; i >= 0; --i) {
                const double d = std::fabs(s->records[i].jdate - jdate);
                if (d < best) {
                    best = d;
                    result = i + 1;
                    // Within half the smallest gap no other record is nearer
                    // (within a whole gap the previous one may be).
                    if (d <= gap / 2)
                        return result;
                }
            }
        }
    }
    return result;
}

// Returns the 0-based index of the later of the two records between which the series cross,
// searching backwards, so the latest cross is found. -1 means no cross and -2 a missing series. On
// a result of 0 or more both s1 and s2 are set.
int CPriceChartCtrl::FindCrossover(int fromRecord, const CString& name1, const CString& name2, CSeries** s1,
    CSeries** s2)
{
    *s1 = *s2 = nullptr;
    for (CChartPanel* p : m_Panels) {
        // The test for null keeps the first match, and the two names may be found in different
        // panels.
        if (p->inUse && *s1 == nullptr)
            *s1 = p->FindSeries(name1);
        if (p->inUse && *s2 == nullptr)
            *s2 = p->FindSeries(name2);
    }
    if (*s1 == nullptr) {
        ShowError(L"Cannot find Series 1");
        return -2;
    }
    if (*s2 == nullptr) {
        ShowError(L"Cannot find Series 2");
        return -2;
    }
    // fromRecord is numbered from 1, so the search begins at index fromRecord - 1, cut to the
    // records there are.
    const int m = std::min(GetRecordCount(), fromRecord);
    // Down to d = 1, so that a cross of the first two records is found.
    for (int d = m - 1; d >= 1; --d) {
        const double a = (*s1)->GetValueAt(d), a0 = (*s1)->GetValueAt(d - 1);
        const double b = (*s2)->GetValueAt(d), b0 = (*s2)->GetValueAt(d - 1);
        // All comparisons are strict: a going from 1 to 3 while b stays at 2 is a cross, but a
        // pair with equal values at either record is not.
        if ((a > b && a0 < b0) || (a < b && a0 > b0))
            return d;
    }
    return -1;
}

int CPriceChartCtrl::GetCrossoverRecord(int fromRecord, const CString& name1, const CString& name2)
{
    CSeries *s1, *s2;
    const int d = FindCrossover(fromRecord, name1, name2, &s1, &s2);
    // The index is turned into a record number from 1. No cross and a missing series both come
    // back as kNullInt.
    return d >= 0 ? d + 1 : kNullInt;
}

double CPriceChartCtrl::GetCrossoverValue(int fromRecord, const CString& name1, const CString& name2)
{
    CSeries *s1, *s2;
    const int d = FindCrossover(fromRecord, name1, name2, &s1, &s2);
    if (d < 0)
        return kNullValue; // nothing crossed: no value
    // s1 and s2 were filled in by FindCrossover, and d is at least 1 here, so d - 1 is a valid
    // index.
    const double a = s1->GetValueAt(d), a0 = s1->GetValueAt(d - 1);
    const double b = s2->GetValueAt(d), b0 = s2->GetValueAt(d - 1);
    const double k1 = a - a0, k2 = b - b0;
    // Equal slopes have no single meeting point and would divide by zero below.
    if (k1 == k2)
        return kNullValue;
    // The value where the straight lines through the two records meet. For a from 1 to 3 and b
    // steady at 2, k1 is 2 and k2 is 0, giving (3 * 0 - 2 * 2) / (0 - 2) = 2.
    return (a * k2 - b * k1) / (k2 - k1);
}

// The series stay in their panels and lose only their values. Drawn objects go from all panels,
// but values are cleared just in those in use.
void CPriceChartCtrl::ClearAllValues()
{
    for (CChartPanel* p : m_Panels) {
        if (p->inUse) {
            for (CSeries* s : p->seriesList)
                s->ClearValues();
        }
        p->objects.DeleteAll();
    }
    m_CalculatingIndicators = false;
    m_DataChanged = true;
    m_LastValueOnly = false;
}

// ---- the custom indicator (type 84): up to nine parameters of its own ----

CIndicatorCustom* CPriceChartCtrl::FindCustomIndicator(const CString& name) const
{
    CIndicator* ind = FindIndicator(name);
    // The type is tested as well as the class, so any other indicator with that name gives null
    // and the methods below return -1.
    return ind != nullptr && ind->indicatorType == 84 ? dynamic_cast<CIndicatorCustom*>(ind) : nullptr;
}

// The custom indicator's parameters are created through these three Add methods;
// SetIndicatorParamText and the other setters can only change entries that exist.
int CPriceChartCtrl::AddCustomParamText(const CString& name, int kind, const CString& text)
{
    CIndicatorCustom* ind = FindCustomIndicator(name);
    return ind != nullptr ? ind->AddTextParameter(kind, text) : -1;
}

int CPriceChartCtrl::AddCustomParamInt(const CString& name, int kind, int16_t value)
{
    CIndicatorCustom* ind = FindCustomIndicator(name);
    return ind != nullptr ? ind->AddIntegerParameter(kind, value) : -1;
}

int CPriceChartCtrl::AddCustomParamDouble(const CString& name, int kind, double value)
{
    CIndicatorCustom* ind = FindCustomIndicator(name);
    return ind != nullptr ? ind->AddRealParameter(kind, value) : -1;
}

// Passes on the whole vector as a pointer and a count, and returns what SetData answers, or -1
// without such an indicator. No change flag is set here.
int CPriceChartCtrl::SetCustomData(const CString& name, const std::vector<double>& values, bool append)
{
    CIndicatorCustom* ind = FindCustomIndicator(name);
    return ind != nullptr ? ind->SetData(values.data(), values.size(), append) : -1;
}
