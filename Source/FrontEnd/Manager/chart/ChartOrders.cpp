// The chart view's orders and executions: the trader's working orders of
// the chart's symbol as order lines in the price panel, the executions as
// buy and sell markers on their bars, and the position box.
#include "FrontEnd/Manager/chart/ChartView.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartOrder.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/Series.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/OrderSymbolIndex.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <memory>

namespace {
constexpr int MarkerBuy = 1, MarkerSell = 2;

bool IsBuySide(char side) { return side == 'B' || side == 'C' || side == 'M'; }

bool KnownInstrument(char instrument)
{
    return instrument == 'E' || instrument == 'F' || instrument == 'O' || instrument == 'X';
}
} // namespace

namespace chartwindow {
__time64_t ExecutionBarTime(const CStringA& tradeTime, int period, bool halfHour)
{
    if (tradeTime.GetLength() < 14)
        return 0;
    const __time64_t t = DateTimeStringToTime((tradeTime.Left(12) + "00").GetString());
    if (t == 0)
        return 0;
    CLiveBar bar;
    bar.Start(t, PeriodToBarLength(period), false, halfHour);
    return bar.StartTime;
}

int FindRecordByHalves(const CSeries* series, double jdate)
{
    if (series == nullptr)
        return -1;
    int low = 0, high = series->GetCount() - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const double at = series->records[middle].jdate;
        if (at == jdate)
            return middle;
        if (at < jdate)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}
} // namespace chartwindow

bool CChartView::OrdersAndTradesShown() const
{
    const CGlobal* global = Global();
    return global != nullptr && !global->ManagerMode && global->LoginProgressDlg == nullptr;
}

CChartPanel* CChartView::PricePanel() const { return Chart.GetPanelOfSeries(Symbol + _T(".high")); }

void CChartView::ApplyOrderSettings()
{
    Chart.m_ShowOrders = Settings.ShowOrders;
    Chart.m_EnableOrderChange = Settings.EnableOrderChange;
    Chart.m_ConfirmOrderChange = Settings.ConfirmOrderChange;
}

void CChartView::RefreshOrderLines()
{
    OrderLinesPending = false;
    CGlobal* global = Global();
    CChartPanel* panel = PricePanel();
    if (!Settings.ShowOrders || panel == nullptr || !OrdersAndTradesShown() || QuoteRecord == nullptr
        || !global->Cache.IsOrderListDone('E'))
        return;
    const char instrument = QuoteRecord->Instrument;
    if (!KnownInstrument(instrument))
        return;
    panel->orderLines.clear();
    for (COrderUpdateItem* order : qel::cache::OrdersOfSymbol(global->Cache, instrument, CStringA(Symbol)))
        AddOrderLine(order);
    ++OrderLineBuilds;
    if (Chart.GetSafeHwnd() != nullptr) {
        Chart.Update();
        Chart.Redraw();
    }
}

void CChartView::AddOrderLine(COrderUpdateItem* order)
{
    if (order == nullptr || QuoteRecord == nullptr || chartwindow::IsDoneOrderStatus(order->Status) || CString(order->Sym) != Symbol
        || order->Instrument != QuoteRecord->Instrument || order->Qty < 1
        || order->PriceType == OrderLineUnnamedType)
        return;
    CChartPanel* panel = PricePanel();
    if (panel == nullptr)
        return;
    auto line = std::make_shared<ChartOrder>(panel, order);
    line->SetOwner(&Chart);
    line->PlaceAtPrice();
    panel->orderLines.push_back(line);
}

void CChartView::ShowAllExecutions()
{
    CGlobal* global = Global();
    if (!Settings.ShowExes || chartwindow::IsDailyPeriod(Period) || !OrdersAndTradesShown() || QuoteRecord == nullptr
        || !global->Cache.IsTradeListDone('E'))
        return;
    const int i = qel::cache::TradeMapIndex(QuoteRecord->Instrument);
    if (i < 0)
        return;
    auto& trades = global->Cache.m_mapTrades[i];
    for (POSITION pos = trades.GetStartPosition(); pos != nullptr;) {
        int id = 0;
        CTradeUpdateItem* trade = nullptr;
        trades.GetNextAssoc(pos, id, trade);
        AddExecutionMarker(trade);
    }
}

void CChartView::PlacePendingExecutions()
{
    CGlobal* global = Global();
    if (global == nullptr || PendingExecutions.empty())
        return;
    for (auto it = PendingExecutions.begin(); it != PendingExecutions.end();) {
        const auto [id, instrument] = *it++;
        const int i = qel::cache::TradeMapIndex(instrument);
        CTradeUpdateItem* trade = nullptr;
        // A trade the cache no longer holds is forgotten.
        if (i < 0 || !global->Cache.m_mapTrades[i].Lookup(id, trade) || trade == nullptr)
            PendingExecutions.erase(id);
        else
            AddExecutionMarker(trade);
    }
}

void CChartView::AddExecutionMarker(CTradeUpdateItem* trade)
{
    if (trade == nullptr || QuoteRecord == nullptr || CString(trade->Sym) != Symbol
        || trade->Instrument != QuoteRecord->Instrument || trade->Qty < 1)
        return;
    ++ExecutionCount;
    const CGlobal* global = Global();
    const __time64_t barTime =
        chartwindow::ExecutionBarTime(trade->TradeTime, Period, global != nullptr && global->HalfHourBars);
    const int record = barTime == 0 ? -1
                                    : chartwindow::FindRecordByHalves(Chart.FindSeriesByName(Symbol + _T(".close")),
                                          TimeToJDate(barTime));
    if (record < 0) {
        PendingExecutions[trade->RecordId] = trade->Instrument;
        return;
    }
    double value = trade->ExecPrice;
    if (Settings.PctChange) {
        const double close = QuoteRecord->ClosePrice;
        value = close != 0 ? (value - close) / close * 100 : 0;
    }
    CString name, text;
    name.Format(_T("Trade_%d"), ExecutionCount);
    text.Format(_T("%d @ %.2lf"), trade->Qty, value);
    Chart.AddSymbolObject(Chart.PanelOfSeries(Symbol + _T(".high")), value, record + 1,
        IsBuySide(trade->Side) ? MarkerBuy : MarkerSell, name, text);
    PendingExecutions.erase(trade->RecordId);
}

void CChartView::ShowOrdersOnNewData(bool full)
{
    RefreshOrderLines();
    if (full) {
        bool markers = false;
        for (const CChartPanel* p : Chart.m_Panels)
            markers = markers || !p->objects.empty();
        if (markers)
            Chart.RemoveAllSymbolObjects();
        // Every execution is tried again: those of another symbol leave.
        PendingExecutions.clear();
        ShowAllExecutions();
    } else {
        PlacePendingExecutions();
    }
}

void CChartView::UpdatePositionBox()
{
    int quantity = 0;
    double pnl = 0, average = 0;
    PositionRecord = nullptr;
    CGlobal* global = Global();
    if (QuoteRecord != nullptr && global != nullptr) {
        CString key = Symbol + _T("-");
        key += static_cast<TCHAR>(QuoteRecord->Instrument);
        CItemInfo* position = nullptr;
        if (global->Cache.m_mapSymbolItemInfo.Lookup(key, position) && position != nullptr) {
            // Looked up at each call: the recalculation makes the records anew.
            PositionRecord = position;
            // The accounts' positions in the symbol together: the average
            // price weighted by each position's quantity.
            double cost = 0;
            for (POSITION pos = position->Positions.GetHeadPosition(); pos != nullptr;) {
                const CPositionItemEx* each = position->Positions.GetNext(pos);
                if (each == nullptr)
                    continue;
                quantity += each->Position;
                pnl += each->TotalPl;
                cost += each->Position * each->PosAvgPrice;
                if (average == 0)
                    average = each->PosAvgPrice;
            }
            if (quantity != 0)
                average = cost / quantity;
        }
    }
    Chart.SetPositionInfo(Settings.PosInfo ? 1 : 0, Settings.PnlGrad ? 1 : 0, pnl, average, quantity);
}
