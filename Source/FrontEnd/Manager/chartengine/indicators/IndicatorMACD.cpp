// The MACD: the Short Cycle less the Long Cycle moving average of MA Type
// of a source, its signal over Signal Periods, and as a bar series the
// histogram of the source's symbol's close with exponential averages.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

using namespace qel::chart;

namespace {

double Histogram(double line, double signal)
{
    return line == kAnalysisNull || signal == kAnalysisNull ? kAnalysisNull : line - signal;
}

// The exponential averages a full calculation carries for the newest record.
COscillator::MacdAverages Carried(const std::vector<double>& carried)
{
    if (carried.size() != 7 || carried[6] == 0)
        return {};
    return {carried[0], carried[1], carried[2], carried[3], carried[4], carried[5], true};
}

void Carry(std::vector<double>& carried, const COscillator::MacdAverages& a)
{
    carried.assign({a.shortAverage, a.longAverage, a.signal, a.shortFactor, a.longFactor, a.signalFactor,
        a.valid ? 1.0 : 0.0});
}

double LastRecord(const CField& x) { return x.GetValue(x.GetRecordCount()); }

// The symbol's bar members of the Source series' symbol, after the Source.
const IndicatorSource kSymbolMembers[] = {{0, L".open", L"Open", true, true}, {0, L".high", L"High", true, true},
    {0, L".low", L"Low", true, true}, {0, L".close", L"Close", true, true}};

// The histogram is the Source's own line less its signal: the Source is
// the symbol's close (SourceName of the close member equals the Source's
// text: no leading "." and the text from its first "." is ".close") and
// the averages exponential. Nothing is made; a live edit reads it only after
// the parameters changed (the newest hook keeps its answer).
bool HistogramOfTheLines(const CIndicatorClass& ind)
{
    constexpr std::wstring_view close = L".close";
    const std::wstring& source = ind.Text(0).Std();
    const size_t dot = source.find(L'.');
    return ind.Int(4) == 1 && dot != 0 && dot != std::wstring::npos && std::wstring_view(source).substr(dot) == close;
}

// The histogram of the symbol's close over the columns handed, as
// name + " Histogram".
void AddHistogram(const IndicatorCall& c, CRecordset& set)
{
    const CIndicatorClass& ind = c.ind;
    auto bars = COscillator().MACDHistogram(c.cursor, c.input, ind.Int(3), ind.Int(1), ind.Int(2), ind.name);
    if (bars == nullptr)
        return;
    if (std::unique_ptr<CField> histogram = bars->RemoveField(ind.name)) {
        histogram->SetFieldName(ind.name + L" Histogram");
        set.AddField(std::move(histogram));
    }
}

// Over the window of the update of the newest record alone: the lines from
// the Source's newest lines window records alone (the columns handed over
// hold the longer histogram window), as columns of the handed length whose
// last record is theirs.
std::unique_ptr<CRecordset> LinesOverTheirWindow(const IndicatorCall& c)
{
    const CIndicatorClass& ind = c.ind;
    const CField& source = *c.fields[0];
    const int records = source.GetRecordCount();
    const int size = std::min(MacdLinesWindow(ind), records);
    const int skipped = records - size;
    CRecordset input;
    CNavigator cursor;
    const CField& x = *input.AddField(
        std::make_unique<CField>(size, source.GetFieldName(), [&](int r) { return source.GetValue(skipped + r + 1); }));
    cursor.SetRecordset(&input);
    const std::unique_ptr<CRecordset> lines
        = COscillator().MACD(cursor, x, ind.Int(3), ind.Int(1), ind.Int(2), ind.Int(4), ind.name);
    if (lines == nullptr)
        return nullptr;
    auto set = std::make_unique<CRecordset>();
    for (const CString& field : {ind.name, ind.name + L"Signal"}) {
        if (const CField* f = lines->FindField(field))
            set->AddField(std::make_unique<CField>(
                records, field, [&](int r) { return r < skipped ? 0.0 : f->GetValue(r - skipped + 1); }));
    }
    return set;
}

// The lines of the Source with MA Type, and the histogram of the symbol's
// close with exponential averages (the close's line less its signal).
std::unique_ptr<CRecordset> MacdWithHistogram(const IndicatorCall& c)
{
    const CIndicatorClass& ind = c.ind;
    if (c.overWindow) {
        auto set = LinesOverTheirWindow(c);
        if (set != nullptr)
            AddHistogram(c, *set);
        return set;
    }
    COscillator::MacdAverages averages;
    // The lines are those of the close already: their histogram is taken
    // with them, not calculated a second time from the close's column.
    const bool ownLines = HistogramOfTheLines(ind);
    const CString histogramName = ownLines ? ind.name + L" Histogram" : CString();
    auto set = COscillator().MACD(c.cursor, *c.fields[0], ind.Int(3), ind.Int(1), ind.Int(2), ind.Int(4), ind.name,
        &averages, ownLines ? &histogramName : nullptr);
    Carry(c.carried, averages);
    if (set != nullptr && !ownLines)
        AddHistogram(c, *set);
    return set;
}

// The newest hook's lines from the newest record x of the Source: the
// exponential MACD of the close continues the averages the full calculation
// left after the record before. What the hook keeps (kept) is valid only
// after it gave its values, which it does only for the lines' histogram,
// and only while the parameters stand: the Source's text is not read again.
bool NewestLines(const CIndicatorClass& ind, bool kept, double x, double* lines)
{
    const COscillator::MacdAverages before = Carried(ind.carried);
    if (!before.valid || !(kept || HistogramOfTheLines(ind)))
        return false;
    COscillator::MacdStep(before, x, lines[0], lines[1]);
    lines[2] = Histogram(lines[0], lines[1]);
    return true;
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
    .sources = {rows::kSource, kSymbolMembers[0], kSymbolMembers[1], kSymbolMembers[2], kSymbolMembers[3]},
    .run = &MacdWithHistogram,
    // The exponential lines of the close read the Source alone; another
    // Source or type takes the histogram from the symbol's close.
    .fullSources = [](const CIndicatorClass& ind) { return HistogramOfTheLines(ind) ? 1 : ind.row.sources.size(); },
    .outputs = {rows::Own(&rows::Periods),
        {L"Signal", true, L" Signal", kSeriesLine,
            [](const CIndicatorClass& ind) { return static_cast<int>(std::ceil(2.25 * ind.Int(1))); }},
        {L" Histogram", true, L" Histogram", kSeriesVolume,
            [](const CIndicatorClass& ind) { return ind.Int(1) + ind.Int(2) + 1; }}},
    .title = L"MACD",
    // The exponential lines of the close give their histogram with them:
    // the lines' window. Otherwise the histogram's, the longer, whose newest
    // records the lines take theirs from.
    .window = [](const CIndicatorClass& ind) {
        return HistogramOfTheLines(ind) ? MacdLinesWindow(ind) : MacdHistogramWindow(ind);
    },
    // The exponential MACD of the close continues the averages the full
    // calculation left after the record before; other Sources and types
    // run the operations over the window.
    .newest = [](const IndicatorUpdate& u, double* lines) {
        return NewestLines(u.call.ind, u.older != nullptr && u.older->valid, LastRecord(u.source), lines);
    },
    .newestWindow = [](const CIndicatorClass&) { return 1; },
    // The hook reads the Source alone; the symbol's members serve the
    // histogram of another Source, which the hook leaves to the window.
    .newestSources = 1,
    .repeat = [](const IndicatorRepeat& r, double* lines) {
        return NewestLines(r.ind, r.older.valid, r.block[r.size - 1], lines);
    },
    // After an appended bar the averages take the bar before it in. Only
    // the exponential lines of the close carry them; another Source or type
    // (whose histogram of the close is exponential all the same) would take
    // the bar's records from the window, which does not give the full
    // calculation's values: it calculates fully.
    .advance = [](CIndicatorClass& ind, const std::vector<const CField*>& fields) {
        const COscillator::MacdAverages before = Carried(ind.carried);
        if (!before.valid || !HistogramOfTheLines(ind))
            return false;
        double line = 0, signal = 0;
        Carry(ind.carried, COscillator::MacdStep(before, LastRecord(*fields[0]), line, signal));
        return true;
    },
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

int MacdHistogramWindow(const CIndicatorClass& ind) { return 3 * (std::max(ind.Int(1), ind.Int(2)) + ind.Int(3) + 1); }

int MacdLinesWindow(const CIndicatorClass& ind) { return 2 * (std::max(ind.Int(1), ind.Int(2)) + ind.Int(3)) + 2; }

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
    HasColor2 = HasColor3 = true;
    extraColorLabel1 = L"Histogram Color";
    extraColorLabel2 = L"Signal Color";
    lineColor = 0x55CF7F;
    extraColor1 = 0x1D5EBF;
    extraColor2 = 0xCF5F55;
}

void CIndicatorMACD::BeforeChecks() { ClampMacdCycles(*this); }

int CIndicatorMACD::CalculateAfresh()
{
    // A repeat live edit makes no series: it is taken before this.
    // The signal line's series, found once while no series is made or destroyed.
    const auto signal = [this] { return FoundSeries().lines[1]; };
    const bool hadSignal = signal() != nullptr;
    const int result = CIndicatorClass::CalculateAfresh();
    // The lines made by this calculation take the indicator's colours.
    if (!hadSignal && signal() != nullptr)
        ApplyOutputColors();
    return result;
}

void CIndicatorMACD::ApplyOutputColors()
{
    CPriceChartCtrl* c = Chart();
    if (c == nullptr)
        return;
    c->SetSeriesColor(name, lineColor);
    c->SetSeriesColor(name + L" Histogram", extraColor1);
    c->SetSeriesColor(name + L" Signal", extraColor2);
}
