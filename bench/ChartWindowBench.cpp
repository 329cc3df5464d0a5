// The chart window's hot paths, each beside a hand-written baseline of the
// same work in the same run:
//   LiveTrades  10,000 trades into a 1,500-bar chart through the view's
//               OnQuoteUpdate (one edit of the five price series each, no
//               paint), against an update of the newest record of five
//               arrays found by halves: target 3.
//   ChartReply  a 1,500-bar reply through OnChartReply, against an append of
//               the same records to the five series with one
//               recalculation: target 2.
//   OrderUpdates 1,000 order updates of other symbols through the frame and
//               its refresh tick, with 10,000 orders cached and five on GLDX
//               (the order lines shown), against a scan of the five: target 3.
//   ShowAllExecutions 2,000 executions of GLDX placed on the 1,500-bar
//               chart, against a search by halves of each one's bar among
//               the chart's dates: target 2.
#include "Offscreen.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartOrder.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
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
// Number of one-minute bars, and the record count that the benchmarks check before they time
// anything.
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
    // Steps back one minute per bar; the last, i = 1499, is 24 hours and 59 minutes before the
    // newest, at 14:01 on 9 January.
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

// Brings the program up far enough to have one GLDX chart window open and filled. The order in the
// constructor matters: working folder, toolkit and common controls, then the global object with
// its clock, then the chart window's installation and templates, and OpenChart after those. If no
// chart frame or view comes out, it returns early with View null, which the benchmarks check
// before use. Reply is a member because ChartReply sends it again in every turn.
struct Window {
    Window()
    {
        // mkdtemp writes over the six X's, so the path has to be a writable array. If it fails,
        // the working folder is left as it was.
        char folder[] = "/tmp/qel-chartwindowbench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        InitCommonControls(); // the form's tab bar
        Global = std::make_unique<CGlobal>();
        const __time64_t now = DateTimeStringToTime(NewestBar);
        // Stops the program's clock at the newest bar's time, so the run does not depend on the
        // real date.
        Global->NowFn = [now] { return now; };
        InstallChartWindow();
        RegisterStandInTemplates(App, *Global);
        Global->OpenChart(0, _T("GLDX"));
        // An empty list gives null, and so does a last frame of another class.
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
    // Built on the first call and shared by the four benchmarks, so what one leaves in the chart
    // is what the next one starts with.
    static Window window;
    return window;
}

// Prices cycle from 30.00 to 30.12 and sizes from 1 to 9. The time 15:00:30 lies in the minute of
// the newest bar, so the trades belong to that bar.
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
    // The chart numbers its records from 1, the array from 0.
    for (int i = 0; i < Bars; ++i)
        dates[i] = w.View->Chart.GetJDate(L"GLDX.close", i + 1, false);
    const double live = w.View->LiveStart;
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (CQuoteMsg& m : trades)
            w.View->OnQuoteUpdate(&m);
        measured += Seconds(start);
        // The flag is reset by hand, outside both timed parts, so that the next turn starts from
        // the same state.
        w.Frame->RepaintPending = false;
        start = Clock::now();
        double high = 0, low = 1e9, close = 0, volume = 0;
        for (const CQuoteMsg& m : trades) {
            high = std::max(high, m.LastPrice);
            low = std::min(low, m.LastPrice);
            close = m.LastPrice;
            volume += m.LastSize;
            // Finds the first date that is not before live. If all dates are earlier, the position
            // equals Bars and nothing is written.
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

// Both halves load the same 1,500 bars into the same chart. The hand-written one clears it first
// and leaves as many records as it found, so later benchmarks still pass their check of the count.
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
        // Recalculation is held back over the 7,500 appends, so it is done once at the end and not
        // for every value.
        chart.SetSuspendRecalc(true);
        // The reply is newest first, so walking it from its last item appends the dates in rising
        // order. GetPrevChartItem goes on from the position that GetLastChartItem set.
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

// The cache of a trader with many orders: 10,000, five of them on GLDX; the
// order and trade lists are in and the window shows orders and executions.
struct Business {
    // Goes through w.View without a test, so callers have to rule out a null view before they ask
    // for TheBusiness.
    explicit Business(Window& w) : window(w)
    {
        CBaseCache& cache = w.Global->Cache;
        w.Global->ManagerMode = false;
        cache.OrderListState('E')[1] = true;
        cache.TradeListState('E')[1] = true;
        quote.Sym = "GLDX";
        quote.Instrument = 'E';
        // The view gets a bare pointer to this member, so the destructor has to take it back.
        w.View->QuoteRecord = &quote;
        w.View->Settings.ShowOrders = w.View->Settings.ShowExes = true;
        w.View->ApplyOrderSettings();
        for (int i = 0; i < 10000; ++i) {
            COrderUpdateMsg update;
            update.RecordId = i + 1;
            update.Acct = "ACC1";
            update.Side = 'B';
            update.Qty = 100;
            update.LvsQty = 100;
            update.PriceType = 5;
            update.LmtPrice = 30;
            update.Status = 13;
            // Orders 0 to 4 are on GLDX, the rest on S names that repeat every 2,000: orders 5 and
            // 2005 are both on S5.
            update.Sym = i < 5 ? CStringA("GLDX") : CStringA("S") + CStringA(std::to_string(i % 2000).c_str());
            update.Instrument = 'E';
            COrderUpdateItem* record = cache.StoreOrderUpdate(update, 'E');
            if (i < 5)
                gldx.push_back(record);
            else if (updates.size() < 1000) {
                // Both vectors grow together, so one index means the same order in each. They hold
                // orders 5 to 1004, none of them on GLDX.
                updates.push_back(update);
                records.push_back(record);
            }
        }
        const __time64_t newest = DateTimeStringToTime(NewestBar);
        for (int i = 0; i < 2000; ++i) {
            CTradeUpdateMsg trade;
            trade.RecordId = i + 1;
            trade.Acct = "ACC1";
            trade.Sym = "GLDX";
            trade.Side = i % 2 == 0 ? 'B' : 'S';
            trade.Qty = 100;
            trade.ExecPrice = 30.1;
            // The 17 seconds put a trade inside a minute and not on a bar's own time, so its bar
            // has to be worked out. With 2,000 trades on 1,500 bars, trade 1500 falls on the
            // newest bar again, like trade 0.
            trade.TradeTime = TimeToDateTimeString(newest - static_cast<__time64_t>(i % Bars) * 60 + 17);
            trade.Instrument = 'E';
            trade.Action = 'A';
            cache.StoreTradeUpdate(trade);
        }
    }
    // The static Window is complete before the static Business is, so it is destroyed later, and
    // the view is still there to have its pointer reset.
    ~Business()
    {
        if (window.View != nullptr)
            window.View->QuoteRecord = nullptr;
    }
    Window& window;
    CQuoteInfo quote;
    std::vector<COrderUpdateItem*> gldx, records;
    std::vector<COrderUpdateMsg> updates;
};

Business& TheBusiness()
{
    // The first caller pays for storing 10,000 orders and 2,000 trades, so it has to be called
    // ahead of a timed loop.
    static Business business(TheWindow());
    return business;
}

void OrderUpdates(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr || w.View->Chart.GetRecordCount() != Bars) {
        state.SkipWithError("no chart window with its bars");
        return;
    }
    Business& b = TheBusiness();
    w.View->RefreshOrderLines();
    // The measurement presumes order lines on the chart that the updates could disturb; any count
    // but five ends the benchmark.
    if (w.View->PricePanel() == nullptr || w.View->PricePanel()->orderLines.size() != 5) {
        state.SkipWithError("the five order lines are not shown");
        return;
    }
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (size_t i = 0; i < b.updates.size(); ++i) {
            // The cached record travels in the LPARAM beside the update it was stored from. A tick
            // follows each message, so the cost of a refresh check is counted 1,000 times a turn.
            w.Frame->OnUpdateMsg(&b.updates[i], reinterpret_cast<LPARAM>(b.records[i]));
            w.Frame->OnBlinkTimer();
        }
        measured += Seconds(start);
        start = Clock::now();
        int working = 0;
        // Makes 5,000 checks a turn. None of them counts, because the updates are for other
        // symbols, so working stays 0.
        for (size_t i = 0; i < b.updates.size(); ++i)
            for (const COrderUpdateItem* o : b.gldx)
                working += o->Status != 5 && o->Qty > 0 && o->Sym == b.updates[i].Sym ? 1 : 0;
        baseline += Seconds(start);
        benchmark::DoNotOptimize(working);
    }
    qel::bench::ReportTurns(state, measured, baseline, 3.0);
}
BENCHMARK(OrderUpdates)->Unit(benchmark::kMillisecond);

void ShowAllExecutions(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr || w.View->Chart.GetRecordCount() != Bars) {
        state.SkipWithError("no chart window with its bars");
        return;
    }
    // Called for its effect, which is to put the executions into the cache.
    Business& b = TheBusiness();
    (void)b;
    std::vector<double> dates(Bars);
    for (int i = 0; i < Bars; ++i)
        dates[i] = w.View->Chart.GetJDate(L"GLDX.close", i + 1, false);
    std::vector<double> tradeDates;
    auto& trades = w.Global->Cache.m_mapTrades[0];
    // Bar dates are worked out beforehand, so the baseline times the search alone.
    for (POSITION pos = trades.GetStartPosition(); pos != nullptr;) {
        int id = 0;
        CTradeUpdateItem* trade = nullptr;
        trades.GetNextAssoc(pos, id, trade);
        tradeDates.push_back(
            CChartView::TimeToJDate(chartwindow::ExecutionBarTime(trade->TradeTime, 1, false)));
    }
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        // Done before the clock starts, so that each turn places the executions on an emptied
        // chart and the count after the loop can be compared with 2,000.
        w.View->Chart.RemoveAllSymbolObjects();
        auto start = Clock::now();
        w.View->ShowAllExecutions();
        measured += Seconds(start);
        start = Clock::now();
        long found = 0;
        for (const double d : tradeDates) {
            // lower_bound also stops at the next later date, so equality is tested as well: a hit
            // adds its position, a miss adds -1.
            const auto at = std::lower_bound(dates.begin(), dates.end(), d);
            found += at != dates.end() && *at == d ? at - dates.begin() : -1;
        }
        baseline += Seconds(start);
        benchmark::DoNotOptimize(found);
    }
    if (w.View->PricePanel() == nullptr || w.View->PricePanel()->objects.size() != 2000)
        state.SkipWithError("the executions were not all placed");
    qel::bench::ReportTurns(state, measured, baseline, 2.0);
}
BENCHMARK(ShowAllExecutions)->Unit(benchmark::kMillisecond);

} // namespace
