// The chart window's hot paths, each beside a hand-written baseline of the
// same work in the same run:
//   LiveTrades  10,000 trades into a 1,500-bar chart through the view's
//               OnQuoteUpdate (five EditValueByDate each, no paint), against
//               an update of the newest record of five arrays found by
//               halves: target 3.
//   ChartReply  a 1,500-bar reply through OnChartReply, against an append of
//               the same records to the five series with one
//               recalculation: target 2.
#include "Offscreen.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Bars = 1500;
constexpr int Trades = 10000;
// 10 January 2025, the newest bar at 15:00.
constexpr const char* NewestBar = "20250110150000";

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A reply of `Bars` one-minute bars, newest first, ending at NewestBar.
std::unique_ptr<CChartRplyMsg> MakeReply()
{
    auto reply = std::make_unique<CChartRplyMsg>();
    reply->Sym = "GLDX@*";
    reply->RqstType = '=';
    const __time64_t newest = DateTimeStringToTime(NewestBar);
    for (int i = 0; i < Bars; ++i) {
        auto* item = new CChartItem;
        const double base = 30 + (i % 37) * 0.05;
        item->OpenPrice = base;
        item->HighPrice = base + 0.2;
        item->LowPrice = base - 0.2;
        item->ClosePrice = base + 0.1;
        item->Volume = 100 + i % 50;
        item->DateTime = TimeToDateTimeString(newest - static_cast<__time64_t>(i) * 60);
        reply->AddChartItem(item);
    }
    return reply;
}

struct Window {
    Window()
    {
        char folder[] = "/tmp/qel-chartwindowbench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        InitCommonControls(); // the form's tab bar
        Global = std::make_unique<CGlobal>();
        const __time64_t now = DateTimeStringToTime(NewestBar);
        Global->NowFn = [now] { return now; };
        InstallChartWindow();
        RegisterStandInTemplates(App, *Global);
        Global->OpenChart(0, _T("GLDX"));
        Frame = dynamic_cast<CChartFrame*>(Global->Frames.IsEmpty() ? nullptr : Global->Frames.GetTail());
        if (Frame == nullptr || Frame->View == nullptr)
            return;
        View = Frame->View;
        View->Settings.TimeRange = false;
        Reply = MakeReply();
        View->OnChartReply(Reply.get());
    }
    CWinApp App{_T("ChartWindowBench")};
    std::unique_ptr<CGlobal> Global;
    std::unique_ptr<CChartRplyMsg> Reply;
    CChartFrame* Frame = nullptr;
    CChartView* View = nullptr;
};

Window& TheWindow()
{
    static Window window;
    return window;
}

CQuoteMsg TradeAt(int i)
{
    CQuoteMsg m;
    m.Sym = "GLDX";
    m.QuoteSource = '*';
    m.ExchangeId = 127;
    m.Valid1 = CQuoteMsg::LastValid;
    m.TradeFlags = 0x02;
    m.LastPrice = 30 + (i % 13) * 0.01;
    m.LastSize = 1 + i % 9;
    m.UpdateTime = "150030";
    return m;
}

void LiveTrades(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no chart window");
        return;
    }
    if (w.View->Chart.GetRecordCount() != Bars || !w.View->DataReceived) {
        state.SkipWithError("the reply's bars are not in the chart");
        return;
    }
    std::vector<CQuoteMsg> trades;
    for (int i = 0; i < Trades; ++i)
        trades.push_back(TradeAt(i));
    // The baseline's five arrays of the same records.
    std::vector<double> dates(Bars), values[5];
    for (int k = 0; k < 5; ++k)
        values[k].assign(Bars, 30);
    for (int i = 0; i < Bars; ++i)
        dates[i] = w.View->Chart.GetJDate(L"GLDX.close", i + 1, false);
    const double live = w.View->LiveStart;
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (CQuoteMsg& m : trades)
            w.View->OnQuoteUpdate(&m);
        measured += Seconds(start);
        w.Frame->RepaintPending = false;
        start = Clock::now();
        double high = 0, low = 1e9, close = 0, volume = 0;
        for (const CQuoteMsg& m : trades) {
            high = std::max(high, m.LastPrice);
            low = std::min(low, m.LastPrice);
            close = m.LastPrice;
            volume += m.LastSize;
            const auto at = std::lower_bound(dates.begin(), dates.end(), live) - dates.begin();
            if (at < Bars) {
                values[0][at] = values[0][at];
                values[1][at] = high;
                values[2][at] = low;
                values[3][at] = close;
                values[4][at] = volume;
            }
        }
        baseline += Seconds(start);
        benchmark::DoNotOptimize(values[3].data());
    }
    qel::bench::ReportTurns(state, measured, baseline, 3.0);
}
BENCHMARK(LiveTrades)->Unit(benchmark::kMillisecond);

void ChartReply(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no chart window");
        return;
    }
    CPriceChartCtrl& chart = w.View->Chart;
    if (chart.GetRecordCount() != Bars) {
        state.SkipWithError("the reply's bars are not in the chart");
        return;
    }
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        w.View->OnChartReply(w.Reply.get());
        measured += Seconds(start);
        start = Clock::now();
        chart.ClearAllValues();
        chart.SetSuspendRecalc(true);
        for (CChartItem* item = w.Reply->GetLastChartItem(); item != nullptr; item = w.Reply->GetPrevChartItem()) {
            const double jd = CChartView::TimeToJDate(DateTimeStringToTime(item->DateTime.GetString()));
            chart.AppendValue(L"GLDX.open", jd, item->OpenPrice);
            chart.AppendValue(L"GLDX.high", jd, item->HighPrice);
            chart.AppendValue(L"GLDX.low", jd, item->LowPrice);
            chart.AppendValue(L"GLDX.close", jd, item->ClosePrice);
            chart.AppendValue(L"GLDX.volume", jd, item->Volume);
        }
        chart.SetSuspendRecalc(false);
        chart.Update();
        baseline += Seconds(start);
    }
    qel::bench::ReportTurns(state, measured, baseline, 2.0);
}
BENCHMARK(ChartReply)->Unit(benchmark::kMillisecond);

} // namespace
