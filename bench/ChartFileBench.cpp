// The chart files at scale, each figure a ratio to a hand-written baseline
// measured in the same run over the same records:
//   SaveChart  the whole chart (four series of 100,000 records, ten
//              indicators with two parameters each, 50 line studies) written
//              into its bytes, against a loop writing the same series
//              records and data records into the same buffer: at most 2
//   LoadChart  those bytes read back into the chart (the checking pass and
//              the building pass, the control's reset included), against a
//              loop reading the same records' values and dates into the
//              same series; both sides end with the same update of the
//              control (its scales and display records): at most 2
#include "Offscreen.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/files/PriceChartSerializer.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudies.h"
#include "Platform/Gui/WinApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

using qel::bench::Clock;
using qel::bench::Seconds;

constexpr int kRecords = 100000;
const wchar_t* const kSeries[4] = {L"IBM.open", L"IBM.high", L"IBM.low", L"IBM.close"};

class Chart {
public:
    Chart()
    {
        qel::gui::EnsureToolkit();
        host.CreateEx(0, nullptr, L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, nullptr, nullptr);
        chart.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 600), &host, 1);
        chart.m_IgnoreLengthMismatch = 1;
        chart.SetSymbol(L"IBM");
        chart.AddPanel();
        for (const wchar_t* s : kSeries)
            chart.AddSeriesToPanel(s, kSeriesLine, 0, false, 0);
        chart.SetSuspendRecalc(true);
        double jd = CPriceChartCtrl::ToJDate(2020, 1, 2, 9, 30, 0);
        for (int i = 0; i < kRecords; ++i, jd += 1.0 / 1440) {
            for (int k = 0; k < 4; ++k)
                chart.FindSeriesByName(kSeries[k])->records.push_back({jd, 100 + k + (i % 97) * 0.01});
        }
        chart.AddPanel();
        for (int i = 0; i < 10; ++i) {
            CString name;
            name.Format(L"SMA %d", i + 1);
            chart.AddIndicator(0, name, 1, true);
            CIndicator* sma = chart.FindIndicator(name);
            sma->paramTexts = {L"IBM.close", L"Simple"};
            sma->paramValues = {0, 0};
            sma->paramKindList = {static_cast<int16_t>(10 + i), 0};
        }
        for (int i = 0; i < 50; ++i) {
            CString name;
            name.Format(L"Trend Line %d", i + 1);
            auto study = CreateLineStudy(2, RGB(32, 32, 255), name, chart.m_Panels[0]);
            study->recIndex1 = i + 1;
            study->recIndex2 = i + 101;
            study->symbolTag = L"IBM";
            study->SetOwner(&chart);
            study->StoreRecordDates();
            chart.m_Panels[0]->lineStudies.push_back(study);
        }
        chart.SetSuspendRecalc(false);
        chart.m_LastVisible = kRecords;
        chart.Update();
    }
    CWnd host;
    CPriceChartCtrl chart;
};

Chart& TheChart()
{
    static Chart chart;
    return chart;
}

// The series records and data records written by hand.
void WriteByHand(const CPriceChartCtrl& c, std::string& out)
{
    out.clear();
    for (const wchar_t* s : kSeries) {
        const CSeries* series = c.FindSeriesByName(s);
        const std::size_t at = out.size();
        out.resize(at + 648 + series->records.size() * 16);
        std::memset(&out[at], 0, 648);
        char* p = &out[at + 648];
        for (const ChartRecord& r : series->records) {
            std::memcpy(p, &r.value, 8);
            std::memcpy(p + 8, &r.jdate, 8);
            p += 16;
        }
    }
}

void ReadByHand(const std::string& in, CPriceChartCtrl& c)
{
    std::size_t at = 0;
    for (const wchar_t* s : kSeries) {
        CSeries* series = c.FindSeriesByName(s);
        series->records.clear();
        series->records.reserve(kRecords);
        at += 648;
        for (int i = 0; i < kRecords; ++i, at += 16) {
            ChartRecord r;
            std::memcpy(&r.value, &in[at], 8);
            std::memcpy(&r.jdate, &in[at + 8], 8);
            series->records.push_back(r);
        }
    }
}

void SaveChart(benchmark::State& state)
{
    CPriceChartCtrl& c = TheChart().chart;
    std::string bytes, byHandBytes;
    double measured = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        SaveChartBytes(&c, 0, &bytes);
        benchmark::DoNotOptimize(bytes.data());
        measured += Seconds(start);
        start = Clock::now();
        WriteByHand(c, byHandBytes);
        benchmark::DoNotOptimize(byHandBytes.data());
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, measured, byHand, 2.0);
}
BENCHMARK(SaveChart)->Unit(benchmark::kMillisecond);

void LoadChart(benchmark::State& state)
{
    CPriceChartCtrl& c = TheChart().chart;
    std::string bytes, byHandBytes;
    SaveChartBytes(&c, 0, &bytes);
    WriteByHand(c, byHandBytes);
    double measured = 0, byHand = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (LoadChartBytes(&c, L"bench.scx", bytes, 1) != 1)
            state.SkipWithError("the chart did not load");
        measured += Seconds(start);
        start = Clock::now();
        ReadByHand(byHandBytes, c);
        c.m_DataChanged = true;
        c.Update();
        byHand += Seconds(start);
    }
    qel::bench::ReportTurns(state, measured, byHand, 2.0);
}
BENCHMARK(LoadChart)->Unit(benchmark::kMillisecond);

} // namespace
