// The indicator framework at scale, each figure a ratio to a hand-written
// baseline measured in turns in the same iterations:
//   Recalc10    a recalculation of ten indicators over 100,000 bars on the
//               chart control (each source copied into a column, the
//               analysis library's operation, the output appended to the
//               indicator's records in one block) against the same library calls on
//               columns prepared once, the result read back into a
//               vector: at most 1.3
//   Paint       painting an indicator and an overlay (its mapping onto the
//               closes' range included) of 100,000 records, all visible,
//               into a 1,000-pixel plot against a hand-written loop
//               drawing the same column means through the same DC: at
//               most 1.5
// The allocation counter shows that nothing is allocated per record. The
// indicators are stand-ins of the framework's classes here, calculating
// through the library as the indicator set does.
#include "AllocationCount.h"
#include "Offscreen.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/analysis/Field.h"
#include "FrontEnd/Manager/chartengine/analysis/Index.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "Platform/Gui/WinApp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using qel::bench::Clock;
using qel::bench::Seconds;

constexpr int kBars = 100000;
constexpr int kWidth = 1000;
constexpr int kHeight = 600;

// The library operation of an indicator: which, and its periods.
struct Operation {
    int kind; // 0 SMA, 1 EMA, 2 WMA, 3 RSI
    int periods;
};
constexpr Operation kOperations[10] = {{0, 10}, {0, 50}, {1, 10}, {1, 50}, {2, 10}, {2, 50}, {3, 14}, {3, 28},
    {0, 200}, {1, 200}};

std::unique_ptr<CRecordset> Run(const Operation& op, CNavigator& cursor, const CField& source, const CString& name)
{
    switch (op.kind) {
    case 0:
        return CMovingAverage().SimpleMovingAverage(cursor, source, op.periods, name);
    case 1:
        return CMovingAverage().ExponentialMovingAverage(cursor, source, op.periods, name);
    case 2:
        return CMovingAverage().WeightedMovingAverage(cursor, source, op.periods, name);
    default:
        return CIndex().RelativeStrengthIndex(cursor, source, op.periods, name);
    }
}

// A source and periods, as the indicator set's classes have them.
class CBenchIndicator : public CIndicator {
public:
    CBenchIndicator(const CString& name, CChartPanel* panel, Operation op) : CIndicator(name, panel, 0, 2), m_op(op)
    {
        paramTexts[0] = L"IBM.close";
        paramKindList[1] = static_cast<int16_t>(op.periods);
    }
    void SetParamDefaults() override
    {
        SetParamInfo(0, 3, L"CLOSE");
        SetParamInfo(1, 9, L"14");
    }
    int Calculate() override
    {
        if (!PrepareParameters())
            return 0;
        const int n = Chart()->RecordCount();
        auto field = GetSourceField(L"Source", paramTexts[0], n);
        if (!CheckSourceField(field.get(), paramTexts[0]))
            return 0;
        CRecordset input;
        const CField* source = input.AddField(std::move(field));
        CNavigator cursor;
        cursor.SetRecordset(&input);
        const std::unique_ptr<CRecordset> result = Run(m_op, cursor, *source, name);
        const CField* out = result != nullptr ? result->FindField(name) : nullptr;
        ClearValues();
        const CSeries* dates = FindSeries(paramTexts[0]);
        if (out == nullptr || dates == nullptr)
            return 0;
        // Appended in one block, as the indicator classes write their outputs.
        const ChartRecord* d = dates->records.data();
        const int count = std::min(n, dates->GetCount());
        AppendRecords(static_cast<size_t>(count),
            [&](size_t i) { return ChartRecord{d[i].jdate, out->GetValue(static_cast<int>(i) + 1)}; });
        return CIndicator::Calculate();
    }

private:
    Operation m_op;
};

struct Bars {
    std::vector<double> jd, close, other;
};

const Bars& Walk()
{
    static const Bars bars = [] {
        Bars b;
        unsigned state = 12345;
        double price = 100, second = 40;
        for (int i = 0; i < kBars; ++i) {
            state = state * 1103515245u + 12345u;
            price += (static_cast<double>((state >> 8) % 2001) - 1000) / 10000;
            second += (static_cast<double>((state >> 4) % 2001) - 1000) / 20000;
            b.jd.push_back(2460000.5 + i / 390 + (570.0 + i % 390) / 1440);
            b.close.push_back(price);
            b.other.push_back(second);
        }
        return b;
    }();
    return bars;
}

class Chart {
public:
    explicit Chart(int indicators)
    {
        qel::gui::EnsureToolkit();
        host.CreateEx(0, nullptr, L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
        chart.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 1);
        chart.m_IgnoreLengthMismatch = 1;
        chart.m_RightMargin = 10;
        chart.SetSymbol(L"IBM");
        chart.AddPanel();
        chart.AddSeriesToPanel(L"IBM.close", kSeriesLine, 0, false, 0x00DC00);
        const Bars& b = Walk();
        chart.SetSuspendRecalc(true);
        for (int i = 0; i < kBars; ++i)
            chart.AppendValue(L"IBM.close", b.jd[static_cast<size_t>(i)], b.close[static_cast<size_t>(i)]);
        for (int k = 0; k < indicators; ++k) {
            auto* ind = new CBenchIndicator(L"IND" + std::to_wstring(k), chart.m_Panels[0], kOperations[k]);
            chart.m_Panels[0]->seriesList.push_back(ind);
            ind->SetOwner(&chart);
            this->indicators.push_back(ind);
        }
        chart.m_Panels[0]->RenumberSeries();
        chart.SetSuspendRecalc(false);
        chart.m_LastVisible = kBars;
        chart.m_FirstVisible = 0;
        chart.m_DataChanged = true;
        chart.Update();
        dc = std::make_unique<CClientDC>(&chart);
        chart.m_Painting = true;
        chart.PaintChart(dc.get()); // makes the back buffer
        chart.m_Painting = false;
    }
    ~Chart()
    {
        dc.reset();
        chart.DestroyWindow();
        host.DestroyWindow();
        qel::gui::PumpPending();
    }
    // The indicator part of the control's recalculation pass.
    void Recalculate()
    {
        chart.ClearCalcFlags();
        for (CIndicator* ind : indicators) {
            chart.m_CalculatingIndicators = true;
            ind->Calculate();
            chart.m_CalculatingIndicators = false;
        }
    }

    CWnd host;
    CPriceChartCtrl chart;
    std::vector<CIndicator*> indicators;
    std::unique_ptr<CClientDC> dc;
};

void Recalc10(benchmark::State& state)
{
    Chart c(10);
    // The prepared columns of the baseline: the closes once.
    const Bars& b = Walk();
    CRecordset prepared;
    auto column = std::make_unique<CField>(kBars, CString(L"Close"));
    for (int i = 0; i < kBars; ++i)
        column->SetValue(i + 1, b.close[static_cast<size_t>(i)]);
    const CField* close = prepared.AddField(std::move(column));
    CNavigator cursor;
    cursor.SetRecordset(&prepared);
    std::vector<std::vector<double>> outputs(10, std::vector<double>(kBars));
    const CString name(L"out");
    c.Recalculate();
    if (c.indicators[0]->GetCount() != kBars) {
        state.SkipWithError("the indicators did not calculate");
        return;
    }
    double chart = 0, byHand = 0;
    CAllocationCount allocations(state);
    for (auto _ : state) {
        auto start = Clock::now();
        c.Recalculate();
        chart += Seconds(start);
        start = Clock::now();
        for (int k = 0; k < 10; ++k) {
            cursor.MoveFirst();
            const std::unique_ptr<CRecordset> result = Run(kOperations[k], cursor, *close, name);
            const CField* out = result->FindField(name);
            for (int i = 0; i < kBars; ++i)
                outputs[static_cast<size_t>(k)][static_cast<size_t>(i)] = out->GetValue(i + 1);
        }
        benchmark::DoNotOptimize(outputs.data());
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, chart, byHand, 1.3);
}
BENCHMARK(Recalc10)->Unit(benchmark::kMillisecond);

// The column means joined by lines, clipped to the plot, as the framework
// draws a line.
void DrawColumns(CDC& dc, const std::vector<PixelColumn>& columns, const CRect& plot)
{
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&plot);
    for (size_t j = 0; j + 1 < columns.size(); ++j) {
        dc.MoveTo(columns[j].x, static_cast<int>(columns[j].sum / columns[j].count));
        dc.LineTo(columns[j + 1].x, static_cast<int>(columns[j + 1].sum / columns[j + 1].count));
    }
    dc.RestoreDC(saved);
}

void Paint(benchmark::State& state)
{
    Chart c(1);
    CPriceChartCtrl& chart = c.chart;
    const Bars& b = Walk();
    chart.AddOverlay(L"OTHER", 0, 0x00FFFF);
    for (int i = 0; i < kBars; ++i)
        chart.AddOverlayValue(L"OTHER", b.jd[static_cast<size_t>(i)], b.other[static_cast<size_t>(i)], false);
    chart.m_LastVisible = kBars;
    chart.m_FirstVisible = 0;
    chart.m_DataChanged = true;
    chart.Update();
    CIndicator* ind = c.indicators[0];
    COverlay* overlay = chart.FindOverlay(L"OTHER");
    CDC& mem = *chart.GetMemDC();
    if (overlay == nullptr || ind->displayRecords.size() != static_cast<size_t>(kBars)) {
        state.SkipWithError("no indicator or overlay to paint");
        return;
    }
    // The baseline's mapping, read once: the plot's spacing and the two value ranges.
    CChartPanel* panel = chart.m_Panels[0];
    const double spacing = static_cast<double>(chart.m_Width - chart.m_RightMargin - chart.m_ScaleWidth) / kBars;
    const double offset = (chart.m_Width - chart.m_ScaleWidth - chart.m_RightMargin) / static_cast<double>(kBars) * 0.25;
    const double top = panel->titleInset + panel->top + 2;
    const double hInd = std::trunc(panel->bottom - panel->top - 2 - panel->titleInset - 2);
    const double hOverlay = std::trunc(panel->bottom - panel->top - 2 - panel->titleInset);
    const CRect plot(0, static_cast<int>(panel->top), chart.m_Width - chart.m_ScaleWidth, static_cast<int>(panel->bottom));
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, 0x00FFFF);
    std::vector<PixelColumn> columns;
    columns.reserve(kWidth);
    double chartTime = 0, byHand = 0;
    CAllocationCount allocations(state);
    for (auto _ : state) {
        auto start = Clock::now();
        overlay->SetCalculated(false);
        overlay->Calculate();
        overlay->Paint(&mem);
        ind->Paint(&mem);
        chartTime += Seconds(start);

        start = Clock::now();
        CPen* old = mem.SelectObject(&pen);
        // The indicator: each record at its column.
        const double iHi = ind->scaleMax, iLo = ind->scaleMin;
        columns.clear();
        for (int i = 0; i < kBars; ++i) {
            const double v = ind->displayRecords[static_cast<size_t>(i)].value;
            if (v == qel::chart::kNullValue)
                continue;
            const double x = i * spacing + offset;
            AddToColumn(columns, static_cast<int>(std::lround(x)), hInd - (v - iLo) / (iHi - iLo) * hInd + top);
        }
        DrawColumns(mem, columns, plot);
        // The overlay: the record of each date or the last before it, mapped
        // from its range onto the closes'.
        double oLo = 1e300, oHi = -1e300, cLo = 1e300, cHi = -1e300;
        for (int i = 0; i < kBars; ++i) {
            oLo = std::min(oLo, b.other[static_cast<size_t>(i)]), oHi = std::max(oHi, b.other[static_cast<size_t>(i)]);
            cLo = std::min(cLo, b.close[static_cast<size_t>(i)]), cHi = std::max(cHi, b.close[static_cast<size_t>(i)]);
        }
        const double o0 = oLo - (oHi - oLo) / 10, o1 = oHi + (oHi - oLo) / 10;
        const double c0 = cLo - (cHi - cLo) / 10, c1 = cHi + (cHi - cLo) / 10;
        const double sHi = overlay->scaleMax, sLo = overlay->scaleMin;
        columns.clear();
        std::size_t at = 0;
        for (int i = 0; i < kBars; ++i) {
            while (at + 1 < b.jd.size() && b.jd[at + 1] <= b.jd[static_cast<size_t>(i)])
                ++at;
            const double u = (b.other[at] - o0) * (c1 - c0) / (o1 - o0) + c0;
            AddToColumn(columns, static_cast<int>(std::lround(i * spacing)), hOverlay - (u - sLo) / (sHi - sLo) * hOverlay + top);
        }
        DrawColumns(mem, columns, plot);
        mem.SelectObject(old);
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, chartTime, byHand, 1.5);
}
BENCHMARK(Paint)->Unit(benchmark::kMillisecond);

} // namespace
