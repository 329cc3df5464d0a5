/*
 * Keeps the shared machinery of the indicators: parameter slots, source columns, extra outputs,
 * error reports and the update of dependants. A calculation is gated by PrepareParameters, which
 * lets it go on, opens the properties dialog or reports a cycle. Source columns then come from
 * GetSourceField, which calculates a source indicator before reading it, and Calculated closes the
 * pass. Series refer to one another by name, through paramTexts and ownerName, so the cycle check,
 * the clean-up after an error and the walk over dependants all compare names. The control's
 * m_CalculatingIndicators and m_ErrorBoxShown flags are shared by the indicators on a chart and
 * keep passes and message boxes from nesting.
 */
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/analysis/Field.h"
#include "FrontEnd/Manager/chartengine/indicators/IndPropDlg.h"
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClass.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/Gdiplus.h"

#include <algorithm>
#include <map>
#include <utility>

using qel::chart::kNullValue;

namespace {

// The map is built on the first call, so a type can be registered during static initialisation of
// another source file, whatever the order.
std::map<int, CIndicator::Maker>& Makers()
{
    static std::map<int, CIndicator::Maker> makers;
    return makers;
}

// Kinds 2 to 7 are positions in kKinds: Symbol, the four Source entries and Volume, whose values
// are series names and not numbers or average types.
bool IsTextKind(int kind) { return kind >= 2 && kind <= 7; }

struct KindText {
    const wchar_t* name;
    const wchar_t* help;
};

constexpr const wchar_t* kSourceHelp = L"Calculations are based upon the source field. A source field can be the "
                                       L"open, high, low, close, volume or any other available series";

// The position in this table is the kind code that SetParamInfo stores, so 9 is Periods and 25 is
// Standard Dev. Add new kinds at the end: one inserted earlier shifts the codes after it, and the
// range in IsTextKind with them.
constexpr KindText kKinds[] = {
    {L"MA Type", L"The moving average type used for smoothing the indicator"},
    {L"%D MA Type", L"The %D moving average type used for smoothing the indicator"},
    {L"Symbol", L"A Symbol is a group of high, low and close series that are displayed as a candle or bar chart"},
    {L"Source", kSourceHelp},
    {L"Source 1", kSourceHelp},
    {L"Source 2", L"The second source field. A source field can be the open, high, low, close, volume or any other "
                  L"available series"},
    {L"Source 3", L"The third source field. A source field can be the open, high, low, close, volume or any other "
                  L"available series"},
    {L"Volume", L"This indicator requires a volume field for calculation"},
    {L"Points or Percent", L"Determines the indicator output scale in points or percent"},
    {L"Periods", L"The number of bars to use for calculating the indicator"},
    {L"Cycle 1", L"The first cycle for the multi-step indicator calculations"},
    {L"Cycle 2", L"The second cycle for the multi-step indicator calculations"},
    {L"Cycle 3", L"The third cycle for the multi-step indicator calculations"},
    {L"Short Term", L"The short term smoothing parameter"},
    {L"Long Term", L"The long term smoothing parameter"},
    {L"Rate of Chg", L"Rate of change is expressed as momentum / close(t-n) * 100"},
    {L"%K Periods", L"Number of bars used in the stochastic calculation"},
    {L"%K Slowing", L"Controls smoothing of %K, where 1 is a fast stochastic and 3 is a slow stochastic"},
    {L"%D Smooth", L"Number of bars used in the stochastic double smoothing"},
    {L"%K Smooth", L"Number of bars used in the stochastic smoothing"},
    {L"%D Dbl Smooth", L"Controls the smoothing of %D"},
    {L"%D Periods", L"Number of bars used for calculating the average of %D"},
    {L"%K Dbl Smooth", L"Controls the smoothing of %K"},
    {L"Short Cycle", L"The short cycle smoothing parameter"},
    {L"Long Cycle", L"The long cycle smoothing parameter"},
    {L"Standard Dev", L"A statistic used as a measure of the dispersion or variation in a distribution"},
    {L"R2 Scale", L"The r-squared (coefficient of determination) scale"},
    {L"Min AF", L"Minimum acceleration factor"},
    {L"Max AF", L"Maximum acceleration factor"},
    {L"Shift", L"The percent of shift to move a series above or below another indicator"},
    {L"Factor", L"Keltner Factor"},
    {L"Signal Periods", L"The number of bars used for the MACD signal series"},
    {L"Limit Move Value", L"The point value of a limit move (futures only)"},
    {L"Minimum Tick Value", L"The dollar value of the move of the smallest tick"},
    {L"Levels", L"The level of smoothing periods to use in this calculation"},
    {L"Bar History", L"The number of bars to use in the historical calculation (e.g. 365)"},
    {L"Overbought zone", L"Value for overbought zone"},
    {L"Oversold zone", L"Value for oversold zone"},
};
constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));

} // namespace

// The parameter count is held to 0 to 10, so 12 becomes 10 and -1 becomes 0. The three vectors get
// one entry per parameter, and their empty first text is what later makes PrepareParameters ask
// for entry.
CIndicator::CIndicator(const CString& name_, CChartPanel* panel_, int indicatorCode, int paramCount_)
    : CSeries(name_, kSeriesIndicator, 1, panel_)
{
    owner = panel_ != nullptr ? panel_->owner : nullptr;
    // Made outside a calculation, the indicator leaves the control's
    // calculation state as it found it.
    const bool calculating = owner != nullptr && owner->m_CalculatingIndicators;
    ResetCalcState();
    if (owner != nullptr)
        owner->m_CalculatingIndicators = calculating;
    ParamCount = std::clamp(paramCount_, 0, 10);
    paramTexts.assign(static_cast<size_t>(ParamCount), CString());
    paramValues.assign(static_cast<size_t>(ParamCount), 0.0);
    paramKindList.assign(static_cast<size_t>(ParamCount), 0);
    indicatorType = indicatorCode;
    GdipCreatePen1(0xFF008000, 1, UnitPixel, &SmoothPen);
}

CIndicator::~CIndicator()
{
    DeletePropertiesDialog();
    if (SmoothPen != nullptr)
        GdipDeletePen(SmoothPen);
}

CPriceChartCtrl* CIndicator::Control() const { return Chart(); }

// Registering a code again replaces its earlier maker.
void CIndicator::RegisterType(int typeCode, Maker maker) { Makers()[typeCode] = std::move(maker); }

// A registered maker wins over the built-in class of the same code, and a code known to neither
// gives a plain base with no parameters. An empty maker is passed over, since calling an empty
// std::function throws.
CIndicator* CIndicator::Create(int typeCode, const CString& name_, CChartPanel* panel_)
{
    const auto it = Makers().find(typeCode);
    if (it != Makers().end() && it->second)
        return it->second(name_, panel_);
    if (CIndicator* made = qel::chart::MakeIndicatorClass(typeCode, name_, panel_))
        return made;
    return new CIndicator(name_, panel_, typeCode);
}

int CIndicator::Calculate() { return Calculated(Control()); }

int CIndicator::Calculated(CPriceChartCtrl* c)
{
    // Stands in for the control's flag when there is no chart, so the in-line overload still has a
    // variable to clear and the indicator is still marked calculated.
    bool off = false;
    return Calculated(c != nullptr ? c->m_CalculatingIndicators : off);
}

// The slot is checked against the size of paramKinds, not ParamCount, and one outside it is
// ignored.
void CIndicator::SetParamInfo(int slot, int kind, const CString& defaultText)
{
    if (slot < 0 || slot >= static_cast<int>(paramKinds.size()))
        return;
    paramKinds[static_cast<size_t>(slot)] = kind;
    paramDefaults[static_cast<size_t>(slot)] = defaultText;
}

// Leaves the control's calculation flag raised. Calculated lowers it at the end of a pass, and the
// constructor puts back the value it saved.
void CIndicator::ResetCalcState()
{
    if (CPriceChartCtrl* c = Control())
        c->m_CalculatingIndicators = true;
    Dialog = nullptr; // forgotten, not deleted
    ResetDefaults();
    DialogActive = FixRequested = SourceGuard = false;
    SetCalculated(false);
}

void CIndicator::DeletePropertiesDialog()
{
    delete Dialog;
    Dialog = nullptr;
}

// Raises the calculation flag and leaves lowering it to Calculated. An empty default in slot 0 is
// the sign that SetParamDefaults has yet to run, so a class that has parameters must give slot 0 a
// default text or have its defaults set again on each call.
bool CIndicator::PrepareParameters()
{
    if (CPriceChartCtrl* c = Control())
        c->m_CalculatingIndicators = true;
    // Read, not written: a write access would count a change of the parameters.
    if (std::as_const(paramDefaults)[0].IsEmpty())
        SetParamDefaults();
    // Confirmed parameters change how errors appear: GetSourceField stays silent about a missing
    // source, and ReportError may offer to fix or remove the indicator.
    if (dialogRequested)
        paramsConfirmed = true;
    // With the dialog active the entries are taken as given and just the cycle check is left.
    // HasCircularReference runs even when FixRequested is set, and it empties the entry at fault.
    if (DialogActive) {
        if (!HasCircularReference() || FixRequested)
            return true;
        ReportError(name + L" has a circular reference to another indicator");
        return false;
    }
    // Slot 0 holds a text kind in the indicator set's classes: an empty text
    // there marks parameters never entered. An indicator without parameters,
    // or whose first is of another kind, has nothing to enter first.
    const bool entered = EntryCount() == 0 || !IsTextKind(std::as_const(paramKinds)[0]) ||
        (!paramTexts.empty() && !std::as_const(paramTexts)[0].IsEmpty());
    // For example, a first slot of kind 3 with an empty text opens the dialog, while a first slot
    // of kind 9 passes straight on.
    if (entered && !FixRequested && !dialogRequested)
        return true;
    ShowPropertiesDialog();
    return false;
}

// Not a pure query: on a cycle it empties the first parameter that leads into one. If A reads B
// and B reads A, the check on A clears A's entry for B. The done list is shared by the entries, so
// a source common to two of them is walked once.
bool CIndicator::HasCircularReference()
{
    std::vector<const CSeries*> path, done;
    for (CString& text : paramTexts) {
        if (text.IsEmpty())
            continue;
        CSeries* s = FindSeries(text);
        if (s == nullptr)
            continue;
        path.clear();
        if (LeadsBack(*s, path, done)) {
            text.Empty(); // the entry through which the walk left
            return true;
        }
    }
    return false;
}

// Depth-first walk along source names, true when it comes back to this indicator or runs into
// another cycle. path holds the series now being followed and done those already proven clear.
bool CIndicator::LeadsBack(const CSeries& s, std::vector<const CSeries*>& path, std::vector<const CSeries*>& done)
{
    for (const CString& t : s.paramTexts) {
        if (t == name)
            return true;
    }
    // An extra output belongs to the indicator that fills it, so reading one's own output is a
    // cycle too.
    if (s.ownerName == name)
        return true;
    if (&s == this || std::find(done.begin(), done.end(), &s) != done.end())
        return false;
    // A series met again on the way is a cycle of its own (one a chart file
    // can make): it ends the walk and counts as circular.
    if (std::find(path.begin(), path.end(), &s) != path.end())
        return true;
    path.push_back(&s);
    for (const CString& t : s.paramTexts) {
        if (t.IsEmpty())
            continue;
        const CSeries* next = s.FindSeries(t);
        if (next != nullptr && LeadsBack(*next, path, done))
            return true;
    }
    // Leaving the path before entering done keeps a shared source from counting as a cycle: when B
    // and C both read D, the second visit finds D in done.
    path.pop_back();
    done.push_back(&s);
    return false;
}

// Null means the chart has no such series; an uncopied request returns a column of size 0, which
// still passes CheckSourceField.
std::unique_ptr<CField> CIndicator::GetSourceField(const CString& fieldName, const CString& seriesName, int n,
    int window, bool copied)
{
    CPriceChartCtrl* c = Control();
    CSeries* source = c != nullptr ? FindSeries(seriesName) : nullptr;
    if (source == nullptr) {
        // The box holds the error-box flag as ReportError's do: its message
        // loop starts no pass that would calculate and report again.
        if (c != nullptr && !paramsConfirmed && !c->m_ErrorBoxShown) {
            c->m_ErrorBoxShown = true;
            c->ShowError(L"Invalid source field " + seriesName + L" for indicator " + name);
            c->m_ErrorBoxShown = false;
        }
        return nullptr;
    }
    // Must come before the window is taken, because the window points straight into the source's
    // records, which a calculation may replace.
    CalculateSource(*source);
    if (!copied)
        return std::make_unique<CField>(0, fieldName);
    return SourceWindowOf(*source, n, window).Column(fieldName);
}

// The window borrows the source's records and must be used before they change. With n = 100, a
// window of 15 and 90 source records, offset is 85 and inside is 5: five values are read and the
// other ten come out null through the call operator. A window wholly inside the source is read in
// place.
std::unique_ptr<CField> CIndicator::SourceWindow::Column(const CString& fieldName) const
{
    if (inside < size)
        return std::make_unique<CField>(size, fieldName, *this);
    return std::make_unique<CField>(size, fieldName, &kept[offset].value, kRecordStride, fill);
}

// Takes the same branch as Column, so a column rewritten holds what a new one would.
void CIndicator::SourceWindow::Rewrite(CField& column) const
{
    if (inside < size)
        column.Rewrite(*this);
    else
        column.Rewrite(&kept[offset].value, kRecordStride, fill);
}

bool CIndicator::CheckSourceField(const CField* field, const CString& seriesName)
{
    if (field != nullptr)
        return true;
    displayRecords.push_back(ChartRecord{0, 0});
    ReportError(L"Missing source field " + seriesName + L" for indicator " + name);
    return false;
}

// Ends in one of four ways: silently, with a plain message, with the parameters reopened for a
// fix, or with the indicator marked for removal.
void CIndicator::ReportError(const CString& text)
{
    CPriceChartCtrl* c = Control();
    if (c == nullptr)
        return;
    // While the user is still editing in the open dialog nothing is reported; errors count once
    // the values are being applied.
    if (Dialog != nullptr && Dialog->IsVisible() && !Applying)
        return;
    // A message box runs its own message loop, which can start another calculation that fails; the
    // flag keeps a second box from opening over the first.
    if (c->m_ErrorBoxShown)
        return;
    c->m_ErrorBoxShown = true;
    c->NotifyDialogOpened();
    if (Dialog != nullptr)
        Dialog->m_Closing = false;
    const CString full = text + L"\nClick OK to fix the problem or click\nCancel to remove " + name;
    // The wording of the message steers what follows: "circular reference" disables the dialog's
    // Cancel, and "remove indicator" goes to removal without asking. Rewording a message can
    // therefore change behaviour.
    CString lower = text;
    lower.MakeLower();
    if (lower.Find(L"circular reference") >= 0 && Dialog != nullptr)
        Dialog->EnableCancel(false);
    if (lower.Find(L"remove indicator") < 0) {
        if (!paramsConfirmed) {
            c->ShowError(text);
            c->m_ErrorBoxShown = false;
            c->NotifyDialogClosed();
            return;
        }
        if (Dialog != nullptr) {
            if (ShowAppMessageBox(c, full, L"Error:", MB_OKCANCEL | MB_ICONWARNING) == IDOK) {
                // Set first, so that PrepareParameters does not accept the entered values and
                // return without opening the dialog. The box flag stays up during the call and
                // silences errors raised inside it.
                FixRequested = true;
                PrepareParameters();
                c->m_ErrorBoxShown = false;
                return;
            }
            Dialog->Hide();
        }
    }
    removePending = true;
    // Removing a series changes the list being walked, so the scan starts afresh after each one.
    // An indicator with two extra outputs takes three scans, the last finding none.
    for (bool removed = true; removed;) {
        removed = false;
        for (CChartPanel* p : c->m_Panels) {
            if (!p->inUse)
                continue;
            for (CSeries* s : p->seriesList) {
                if (s != this && s->ownerName == name) {
                    p->RemoveSeries(s);
                    removed = true;
                    break;
                }
            }
            if (removed)
                break;
        }
    }
    // The indicator itself is just marked here and left to the delayed event, as this method is
    // still running on it.
    c->SetDelayedEvent(3, 500, CString());
    c->m_ErrorBoxShown = false;
    c->NotifyDialogClosed();
}

void CIndicator::ReportError(UINT stringId)
{
    CString text;
    if (stringId < 0x10000)
        text.LoadString(stringId);
    ReportError(text);
}

// The type matters just when the series is made; one found by name is reused as it is. Callers
// must expect null, which comes back without a chart or panel or when the series cannot be added.
CSeries* CIndicator::GetOutputSeries(const CString& outputName, int type)
{
    CPriceChartCtrl* c = Control();
    if (c == nullptr || panel == nullptr)
        return nullptr;
    CSeries* out = c->FindSeriesByName(outputName);
    bool made = false;
    if (out == nullptr) {
        if (c->AddSeries(outputName, type, panel->index) < 0)
            return nullptr;
        out = c->FindSeriesByName(outputName);
        if (out == nullptr)
            return nullptr;
        made = true;
    }
    out->ClearValues();
    // This link is what ReportError follows to remove the outputs and LeadsBack to detect a cycle
    // through them.
    out->ownerName = name;
    out->isNewOutput = made;
    return out;
}

// Works depth first: each dependant is calculated before its own dependants, so a chain A, B, C is
// updated in that order.
void CIndicator::RecalculateDependants()
{
    CPriceChartCtrl* c = Control();
    if (c == nullptr || WalkingDependants)
        return;
    WalkingDependants = true;
    for (CChartPanel* p : c->m_Panels) {
        // Indexed, with the size read again each time, because a dependant's calculation may add
        // output series to this list, which would invalidate iterators.
        for (size_t i = 0; i < p->seriesList.size(); ++i) {
            auto* s = dynamic_cast<CIndicator*>(p->seriesList[i]);
            // One whose own dependants are being walked is calculated by that
            // walk: reaching it again is a cycle.
            if (s == nullptr || s == this || s->WalkingDependants)
                continue;
            for (const CString& t : s->paramTexts) {
                if (t == name) {
                    s->Calculate();
                    s->RecalculateDependants();
                }
            }
        }
    }
    WalkingDependants = false;
}

CString CIndicator::GetParamKindName(int kind)
{
    return kind >= 0 && kind < kKindCount ? CString(kKinds[kind].name) : CString();
}

CString CIndicator::GetParamHelpText(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(paramKinds.size()))
        return CString();
    // The help goes by the kind stored in the slot, not by the slot number: slot 1 holding kind 9
    // gives the text for Periods.
    const int kind = paramKinds[static_cast<size_t>(slot)];
    return kind >= 0 && kind < kKindCount ? CString(kKinds[kind].help) : CString();
}
