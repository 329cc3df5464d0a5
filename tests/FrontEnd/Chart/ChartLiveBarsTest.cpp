/*
 * Feeds trades and snapshots to a chart view and checks what becomes of them in its bars,
 * read-outs and redraws. Most tests start from a history reply or, for a spread, from a snapshot
 * of both legs, and then send quotes through UpdateChartWithQuote. A taken trade shows at once in
 * m_main and m_activeBar, while the newest plotted candle is read after OnUpdateTimer has run. The
 * order of the quotes matters throughout, because the view keeps the last price, direction, time
 * and bar from one quote to the next. The parameterised suite at the end sends one and the same
 * trade under different view modes.
 */
#include "ChartTestSupport.h"

#include "FrontEnd/Chart/ChartCommandDialogs.h"
#include "FrontEnd/Chart/ChartResource.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

namespace {

// Quotes carry only a time of day and the view puts the date in front of it, so the bars in the
// replies must be dated 20261217 for a quote to meet them.
class ChartLiveBars : public ChartViewTest {
protected:
    // A five-minute chart of GLDX whose newest bar is 10:00 today.
    void FiveMinuteChart()
    {
        // The symbol decides which quotes the chart takes as its own, and '*' lets in a quote of
        // any exchange.
        View->m_chartRqst.Sym = "GLDX";
        View->m_chartRqst.Exch = '*';
        // The 3 is the granularity and the 5 the interval, the same pair that the overlay test
        // sets by hand for its five-minute bars. The bar's numbers are open, high, low and close.
        ShowReply("GLDX", 3, 5, CQELChartView::ChartIntraday, {{"202612171000", 10, 11, 9, 10}});
        ASSERT_EQ(View->Chart().GetPointCount(0), 1);
    }
};

TEST_F(ChartLiveBars, QuotesFallIntoTheBarOfTheirPeriod)
{
    // A bar covers its start up to, but not including, the start of the next one. With five
    // minutes from 10:00:00, the trade at 10:04:59 still belongs to the first bar, 10:05:00 opens
    // the second, and 10:05:59 stays in it.
    FiveMinuteChart();
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100459", 10.2));
    EXPECT_EQ(View->Chart().GetPointCount(0), 1);
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100500", 10.4));
    EXPECT_EQ(View->Chart().GetPointCount(0), 2);
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100559", 10.6));
    EXPECT_EQ(View->Chart().GetPointCount(0), 2);
    // The newest candle is read after a timer tick, as quotes do not redraw the chart one by one
    // unless the chart properties say so.
    View->OnUpdateTimer();
    const PlotPoint* last = View->Chart().GetPoint(0, 1);
    // The new bar opens at its own first trade, 10.4, and not at the 10.2 the bar before it closed
    // at.
    EXPECT_DOUBLE_EQ(last->open, 10.4);
    EXPECT_DOUBLE_EQ(last->close, 10.6);
    EXPECT_DOUBLE_EQ(last->high, 10.6);
    // The bar that closed took the 10:04:59 trade.
    EXPECT_DOUBLE_EQ(View->Chart().GetPoint(0, 0)->close, 10.2);
}

TEST_F(ChartLiveBars, AfterYesterdaysBarTheFirstQuoteOpensABar)
{
    View->m_chartRqst.Sym = "GLDX";
    // The newest bar is 15:55 of the day before, so none of today's quotes can belong to it.
    ShowReply("GLDX", 3, 5, CQELChartView::ChartIntraday, {{"202612161555", 10, 11, 9, 10}});
    // The flag stands after a reply that ends on an earlier day. It makes the next trade open a
    // bar, and that trade clears it, so the ones after it are placed by their time again.
    EXPECT_TRUE(View->m_bFirstQuote);
    View->UpdateChartWithQuote(TradeQuote("GLDX", "093001", 10.5));
    EXPECT_EQ(View->Chart().GetPointCount(0), 2);
    EXPECT_FALSE(View->m_bFirstQuote);
}

TEST_F(ChartLiveBars, DailyQuotesMoveHighLowAndCloseAndAddTheSize)
{
    View->m_chartRqst.Sym = "GLDX";
    // A daily bar is dated without a time of day, and its last number is the volume, here 1000.
    ShowReply("GLDX", 5, 1, CQELChartView::ChartDaily, {{"20261217", 10, 11, 9, 10.5, 1000}});
    // 11.5 lifts the high from 11, 8.5 lowers the low from 9, and 10.0 comes last and so becomes
    // the close. The sizes add up on top of the reply's volume: 1000 + 100 + 200 + 300 = 1600.
    for (auto [price, size] : {std::pair{11.5, 100}, {8.5, 200}, {10.0, 300}})
        View->UpdateChartWithQuote(TradeQuote("GLDX", "120000", price, size));
    View->OnUpdateTimer();
    ASSERT_EQ(View->Chart().GetPointCount(0), 1);
    const PlotPoint* bar = View->Chart().GetPoint(0, 0);
    // Trades leave the open of a bar that came with the reply as it was.
    EXPECT_DOUBLE_EQ(bar->open, 10);
    EXPECT_DOUBLE_EQ(bar->high, 11.5);
    EXPECT_DOUBLE_EQ(bar->low, 8.5);
    EXPECT_DOUBLE_EQ(bar->close, 10.0);
    // Series 1 holds the volume, and a volume point keeps its value in close.
    EXPECT_DOUBLE_EQ(View->Chart().GetPoint(1, 0)->close, 1600);
}

TEST_F(ChartLiveBars, AnUnknownDirectionWithAnEqualLastKeepsTheDirection)
{
    FiveMinuteChart();
    // With no direction of its own, a trade gets one by comparison with the last price: 10.5 is
    // above the reply's close of 10, so up.
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100100", 10.5));
    EXPECT_EQ(View->m_main.tick, 'U');
    // An equal price says nothing about direction, so the 'U' has to survive. Comparing with "not
    // above" would turn it to 'D' here.
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100101", 10.5));
    EXPECT_EQ(View->m_main.tick, 'U');
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100102", 10.4));
    EXPECT_EQ(View->m_main.tick, 'D');
}

TEST_F(ChartLiveBars, PercentModeWithoutAPreviousCloseWritesZero)
{
    FiveMinuteChart();
    View->m_bPercent = true;
    // Percent mode measures prices against the previous close. With a previous close of 0 there is
    // nothing to divide by, and the candle must get 0 rather than an infinite or undefined value.
    View->m_dPrevClose = 0;
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100100", 10.5));
    View->OnUpdateTimer();
    const PlotPoint* bar = View->Chart().GetPoint(0, 0);
    // The zeros are those of the plotted point. The active bar itself goes on holding plain prices
    // in percent mode, as the "percent" case of ChartLiveModes shows.
    EXPECT_DOUBLE_EQ(bar->open, 0);
    EXPECT_DOUBLE_EQ(bar->high, 0);
    EXPECT_DOUBLE_EQ(bar->close, 0);
}

TEST_F(ChartLiveBars, ATickChartAddsAPointAQuoteThenHoldsNoValue)
{
    View->m_chartRqst.Sym = "GLDX";
    ShowReply("GLDX", 1, 1, CQELChartView::ChartTick, {{"202612171000", 10, 10, 10, 10}});
    ASSERT_EQ(View->Chart().GetPointCount(0), 1);
    // On a tick chart time does not group trades: each of the two quotes adds a point of its own,
    // which makes 1 + 2 = 3.
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100001", 10.1));
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100002", 10.2));
    EXPECT_EQ(View->Chart().GetPointCount(0), 3);
    EXPECT_DOUBLE_EQ(View->Chart().GetPoint(0, 2)->close, 10.2);
    // Once its point is added, a tick's price must not linger in the active bar. There -1 stands
    // for "no value".
    EXPECT_DOUBLE_EQ(View->m_activeBar.ClosePrice, -1.0);
    EXPECT_DOUBLE_EQ(View->m_activeBar.HighPrice, -1.0);
}

TEST_F(ChartLiveBars, ALateOverlayQuoteUpdatesThePointBeforeTheLast)
{
    // No reply is shown in this test, so the overlay, chart type, granularity and interval are set
    // by hand, before InitUpdateChartProperties is called.
    View->m_bOverlay = true;
    View->m_strOverlaySym = L"OVR";
    View->m_chartRqst.Sym = "GLDX";
    View->m_nChartType = CQELChartView::ChartIntraday;
    View->m_chartRqst.Granularity = 3;
    View->m_chartRqst.Interval = 5;
    View->InitUpdateChartProperties();
    CQELTChart& chart = View->Chart();
    // The overlay has a series of its own, found by name, so its candles are counted and updated
    // apart from those of the main symbol in series 0.
    const int ol = chart.FindSeriesIndex(L"OL");
    // Both series get two candles: point 0 stands for the bar before the active one and point 1
    // for the active bar.
    chart.AddCandle(0, 0, 10, 11, 9, 10);
    chart.AddCandle(0, 1, 10, 11, 9, 10);
    chart.AddCandle(ol, 0, 50, 51, 49, 50);
    chart.AddCandle(ol, 1, 50, 51, 49, 50);
    chart.SetShown(true);
    // The active bar starts at 10:05:00. A quote at 10:03:00 lies before that, so it belongs to
    // point 0 although point 1 already exists.
    View->m_tActiveStart = View->BarStartTime("20261217100500");
    View->m_nOverlayTicks = 1;
    View->UpdateChartWithQuote(TradeQuote("OVR", "100300", 52));
    // 52 becomes the close of the earlier candle and also its high, which was 51. The newest
    // candle keeps its 50, and no candle is added for a late quote.
    EXPECT_DOUBLE_EQ(chart.GetPoint(ol, 0)->close, 52);
    EXPECT_DOUBLE_EQ(chart.GetPoint(ol, 0)->high, 52);
    EXPECT_DOUBLE_EQ(chart.GetPoint(ol, 1)->close, 50);
    EXPECT_EQ(chart.GetPointCount(ol), 2);
}

// GLDX minus SLVX in one-minute candles from the legs' snapshot at 14:30
// (GLDX at `gldx`, SLVX at `slvx`).
void ShowGldxSpread(CQELChartView& view, double gldx, double slvx)
{
    // The definition has to be written before LoadSpread can find it by its name.
    ASSERT_TRUE(WriteGldxSpread(L"GLDSPR"));
    ASSERT_TRUE(view.LoadSpread(L"GLDSPR"));
    // A spread gets no history reply here, so the type, granularity and interval are set directly
    // to make one-minute bars.
    view.m_nChartType = CQELChartView::ChartIntraday;
    view.m_chartRqst.Granularity = 3;
    view.m_chartRqst.Interval = 1;
    CQuoteRplyMsg snapshot;
    // Both legs come in one snapshot, so that a later quote of a single leg has a price of the
    // other to be set against.
    for (auto [sym, last] : {std::pair{"GLDX", gldx}, std::pair{"SLVX", slvx}}) {
        auto* item = new CQuoteItem;
        item->Sym = sym;
        item->LastPrice = last;
        item->ClosePrice = last;
        item->LastTime = "143000";
        snapshot.AddQuoteItem(item);
    }
    // The snapshot opens the first bar at gldx - slvx, for example 30 - 20 = 10.
    view.UpdateChartWithRplyQuote(snapshot);
    ASSERT_EQ(view.Chart().GetPointCount(0), 1);
}

TEST_F(ChartLiveBars, ALateLegQuoteOfASpreadMeetsTheOtherLegsPriceAtTheBarsClose)
{
    ShowGldxSpread(*View, 30, 20);
    CQELTChart& chart = View->Chart();
    ASSERT_EQ(chart.GetPointCount(0), 1);
    // Each call sends a trade of one leg only; the view supplies the other leg's price from what
    // it remembers.
    const auto quote = [&](const char* sym, const char* time, double last) {
        View->UpdateChartWithQuote(TradeQuote(sym, time, last));
    };
    quote("SLVX", "143010", 20.5); // 9.5 in the 14:30 bar
    quote("GLDX", "143100", 31);   // opens 14:31 at 10.5
    ASSERT_EQ(chart.GetPointCount(0), 2);
    EXPECT_DOUBLE_EQ(chart.GetPoint(0, 0)->close, 9.5);
    // SLVX at 21 late for 14:30: against GLDX's 30 at that bar's close,
    // not the 31 that opened the new bar.
    quote("SLVX", "143050", 21);
    // 30 - 21 = 9, where the newer GLDX price would have given 31 - 21 = 10. The low follows,
    // since 9 is below the 9.5 reached before.
    EXPECT_DOUBLE_EQ(chart.GetPoint(0, 0)->close, 9);
    EXPECT_DOUBLE_EQ(chart.GetPoint(0, 0)->low, 9);
    // GLDX at 30.5 late for 14:30: against SLVX's 21, now its close there.
    quote("GLDX", "143055", 30.5);
    // 30.5 - 21 = 9.5. Had the late 21 not been kept as SLVX's close of that bar, the older 20.5
    // would give 10.
    EXPECT_DOUBLE_EQ(chart.GetPoint(0, 0)->close, 9.5);
    EXPECT_EQ(chart.GetPointCount(0), 2);
}

TEST_F(ChartLiveBars, ASpreadBelowZeroKeepsItsCandlesOpenHighAndLow)
{
    // 20 - 30 = -10 opens the bar. Prices of a spread may be negative, so a high or low below zero
    // must not be mistaken for one that is not set yet.
    ShowGldxSpread(*View, 20, 30); // -10
    // Each trade moves one leg and meets the other's latest price: 21 - 30 = -9, then 21 - 32 =
    // -11, then 22 - 32 = -10.
    for (auto [sym, time, last] : {std::tuple{"GLDX", "143010", 21.0}, // -9
                                   {"SLVX", "143020", 32.0},            // -11
                                   {"GLDX", "143030", 22.0}})           // -10
        View->UpdateChartWithQuote(TradeQuote(sym, time, last));
    View->OnUpdateTimer();
    ASSERT_EQ(View->Chart().GetPointCount(0), 1);
    const PlotPoint* bar = View->Chart().GetPoint(0, 0);
    EXPECT_DOUBLE_EQ(bar->open, -10);
    // Of -10, -9, -11 and -10 the high is the one nearest to zero. A high that started from 0
    // would never come down to -9.
    EXPECT_DOUBLE_EQ(bar->high, -9);
    EXPECT_DOUBLE_EQ(bar->low, -11);
    EXPECT_DOUBLE_EQ(bar->close, -10);
}

TEST_F(ChartLiveBars, ASpreadOfOneSymbolOnTwoExchangesTakesEachQuoteForItsOwnLeg)
{
    // The legs share the symbol and differ only in the exchange after the dot. Multiplying by 1
    // leaves the plain difference N - Q as the spread.
    CSpreadRow row;
    row.Name = L"GLDNQ";
    row.Symbol1 = L"GLDX.N";
    row.Symbol2 = L"GLDX.Q";
    row.Operator = CSpreadRow::Minus;
    row.ResultOperation = CSpreadRow::MultiplyBy;
    row.Constant = 1;
    ASSERT_TRUE(CSpreadRow::WriteDefinitions({row}));
    ASSERT_TRUE(View->LoadSpread(L"GLDNQ"));
    View->m_nChartType = CQELChartView::ChartIntraday;
    View->m_chartRqst.Granularity = 3;
    View->m_chartRqst.Interval = 1;
    CQuoteRplyMsg snapshot;
    // Both items are called GLDX, so the exchange is all that tells which leg a price is for: 30 -
    // 29 = 1.
    for (auto [exchange, last] : {std::pair{'N', 30.0}, std::pair{'Q', 29.0}}) {
        auto* item = new CQuoteItem;
        item->Sym = "GLDX";
        item->Exchange = exchange;
        item->LastPrice = item->ClosePrice = last;
        item->LastTime = "143000";
        snapshot.AddQuoteItem(item);
    }
    View->UpdateChartWithRplyQuote(snapshot);
    ASSERT_DOUBLE_EQ(View->m_main.last, 1);
    CQuoteMsg fromQ = TradeQuote("GLDX", "143010", 28);
    // A live quote names its exchange in QuoteSource. Taken for leg Q, 28 gives 30 - 28 = 2.
    fromQ.QuoteSource = 'Q';
    View->UpdateChartWithQuote(fromQ);
    EXPECT_DOUBLE_EQ(View->m_main.last, 2);
    CQuoteMsg fromN = TradeQuote("GLDX", "143020", 31);
    // Leg N moves to 31 and meets the 28 that Q kept: 31 - 28 = 3.
    fromN.QuoteSource = 'N';
    View->UpdateChartWithQuote(fromN);
    EXPECT_DOUBLE_EQ(View->m_main.last, 3);
    // A third exchange answers neither leg.
    CQuoteMsg fromP = TradeQuote("GLDX", "143030", 50);
    // Had 50 been taken for a leg, the spread would be 50 - 28 = 22 or 31 - 50 = -19. It has to
    // stay at 3.
    fromP.QuoteSource = 'P';
    View->UpdateChartWithQuote(fromP);
    EXPECT_DOUBLE_EQ(View->m_main.last, 3);
}

TEST_F(ChartLiveBars, ALastPriceIsTakenOnEitherTradeFlagAndBelowZeroToo)
{
    // A plain chart's trade: flags, price, and whether it becomes the last.
    struct Case {
        BYTE valid;
        double last;
        bool taken;
    };
    for (const Case& c : {Case{CQuoteMsg::LastValid, 10.5, true}, Case{CQuoteMsg::ExtTradeValid, 10.5, true},
                          Case{CQuoteMsg::LastValid, -2.5, true}, Case{CQuoteMsg::BidValid, 10.5, false}}) {
        // The chart is shown afresh for each case, so no case builds on the bar of the one before.
        FiveMinuteChart();
        // A known last price of 10 makes a refused trade visible: it leaves exactly this value.
        View->m_main.last = 10;
        CQuoteMsg quote = TradeQuote("GLDX", "100100", c.last);
        // Assigned and not or-ed, so that the flag of the case is the only one set and whatever
        // TradeQuote put there does not count.
        quote.Valid1 = c.valid;
        View->UpdateChartWithQuote(quote);
        // BYTE would be streamed as a character, hence the int in the message.
        EXPECT_DOUBLE_EQ(View->m_main.last, c.taken ? c.last : 10) << int(c.valid) << " " << c.last;
    }
    // A spread leg's trade on the extended-hours flag moves the spread.
    ShowGldxSpread(*View, 30, 20);
    CQuoteMsg leg = TradeQuote("SLVX", "143010", 21);
    leg.Valid1 = CQuoteMsg::ExtTradeValid;
    View->UpdateChartWithQuote(leg);
    // 30 - 21 = 9, so the leg's price was used although LastValid was not set.
    EXPECT_DOUBLE_EQ(View->m_main.last, 9);
}

TEST_F(ChartLiveBars, AnOverlayQuoteFillsTheOverlaysReadOutsWithWhatItCarries)
{
    FiveMinuteChart();
    View->m_bOverlay = true;
    View->m_strOverlaySym = L"OVR";
    // Each quote follows the one before; a price without its validity bit
    // keeps the read-out.
    const struct {
        // The first five prices are what the quote carries, the next five what the read-outs must
        // show afterwards. A 1 marks a price sent without its bit: were the bit ignored, the 1
        // would show up in the read-out.
        BYTE valid;
        double bid, ask, high, low, open;
        double readBid, readAsk, readHigh, readLow, readOpen;
    } cases[] = {
        {CQuoteMsg::BidValid | CQuoteMsg::AskValid | CQuoteMsg::HighValid | CQuoteMsg::LowValid
             | CQuoteMsg::OpenValid,
         50, 51, 53, 48, 49, 50, 51, 53, 48, 49},
        {0, 1, 1, 1, 1, 1, 50, 51, 53, 48, 49},
        {CQuoteMsg::HighValid, 1, 1, 54, 1, 1, 50, 51, 54, 48, 49},
        {CQuoteMsg::LowValid | CQuoteMsg::OpenValid, 1, 1, 1, 47, 47.5, 50, 51, 54, 47, 47.5},
    };
    for (const auto& c : cases) {
        CQuoteMsg quote = TradeQuote("OVR", "100100", 50.5);
        // The bits are added to those of the trade, so each quote still brings its last price of
        // 50.5.
        quote.Valid1 |= c.valid;
        quote.BidPrice = c.bid;
        quote.AskPrice = c.ask;
        quote.HighPrice = c.high;
        quote.LowPrice = c.low;
        quote.OpenPrice = c.open;
        View->UpdateChartWithQuote(quote);
        // The overlay has read-outs of its own in m_overlay, beside those of the main symbol in
        // m_main.
        const ChartReadouts& read = View->m_overlay;
        EXPECT_DOUBLE_EQ(read.last, 50.5);
        EXPECT_EQ(std::make_tuple(read.bid, read.ask, read.high, read.low, read.open),
                  std::make_tuple(c.readBid, c.readAsk, c.readHigh, c.readLow, c.readOpen))
            << int(c.valid);
    }
    // The main symbol's read-outs stay.
    EXPECT_DOUBLE_EQ(View->m_main.high, 11);
}

TEST_F(ChartLiveBars, RedrawingOnEveryQuoteMovesTheLastTickBoxWithEachTrade)
{
    FiveMinuteChart();
    Parent.ShowWindow(SW_SHOW);
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100100", 10.2));
    View->OnUpdateTimer();
    CQELTChart& chart = View->Chart();
    // The box is centred on the pixel row of the last price. One pixel of tolerance allows for
    // rounding in the rectangle's centre.
    ASSERT_NEAR(View->m_rcLastTick.CenterPoint().y, chart.YOf(0, 10.2), 1);
    // The chart properties answered with the first redraw choice.
    View->RunCommandDialog = [this](CDialog& dialog) {
        // The dialog is created without a modal loop, so the handler can press its buttons itself
        // and nothing waits for a user.
        if (!dialog.Create(CQELChartPropDlg::IDD, &Parent))
            return static_cast<INT_PTR>(IDCANCEL);
        // Read before the click below changes it: the dialog must open showing that the chart
        // redraws with the timer's choice, not on each quote. Otherwise the handler answers with a
        // cancel.
        const bool shownChoice = dialog.IsDlgButtonChecked(CQELChartPropDlg::RedrawWithChartRadio) == BST_CHECKED;
        dialog.SendDlgItemMessage(CQELChartPropDlg::RedrawEachQuoteRadio, BM_CLICK);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        // A dialog made with Create is modeless and has to be destroyed by whoever created it.
        dialog.DestroyWindow();
        return static_cast<INT_PTR>(shownChoice ? IDOK : IDCANCEL);
    };
    View->SendMessage(WM_COMMAND, ID_CHART_PROPERTIES);
    EXPECT_EQ(View->m_dlgChartProp.m_nRedrawChoice, 0);
    // No timer tick between the trades: each one draws the box itself.
    for (const double last : {10.8, 9.4}) {
        // 10.8 and 9.4 lie on either side of the 10.2 drawn before, so the box has to move up and
        // then down.
        View->UpdateChartWithQuote(TradeQuote("GLDX", "100101", last));
        EXPECT_NEAR(View->m_rcLastTick.CenterPoint().y, chart.YOf(0, last), 1) << last;
    }
}

TEST_F(ChartLiveBars, TenQuotesInOneTimerPeriodRedrawOnce)
{
    FiveMinuteChart();
    // Showing the reply may already have redrawn the chart, so the count is compared with its
    // value from here.
    const int before = View->m_nRedraws;
    for (int i = 0; i < 10; ++i)
        View->UpdateChartWithQuote(TradeQuote("GLDX", "100100", 10 + i * 0.01));
    // The first tick draws what the ten quotes, 10.00 to 10.09, left behind. The second finds
    // nothing new and must not draw, which gives one redraw for the two ticks.
    View->OnUpdateTimer();
    View->OnUpdateTimer();
    EXPECT_EQ(View->m_nRedraws, before + 1);
}

TEST_F(ChartLiveBars, TheReadOutsKeepWhatAQuoteDoesNotCarry)
{
    // Each quote follows the one before; -1 and a missing validity bit keep
    // the read-out, an extended-hours size stands in for a missing size.
    using Sizes = std::tuple<int, int, int>; // last, bid, ask
    using Prices = std::tuple<double, double>; // bid, ask
    FiveMinuteChart();
    // In the third case the last size is missing, so the extended-hours 40 takes its place. In the
    // fourth the last size is 0, which is a size like any other, so it is shown and the 60 is not.
    // The expected values carry over from case to case, so the order of the rows matters.
    const struct {
        int extSize;
        Sizes sizes;
        BYTE valid;
        Prices prices;
        Sizes readSizes;
        Prices readPrices;
    } cases[] = {
        {-1, {100, 5, 7}, CQuoteMsg::BidValid | CQuoteMsg::AskValid, {10.1, 10.3}, {100, 5, 7}, {10.1, 10.3}},
        {-1, {-1, -1, -1}, 0, {9.0, 9.0}, {100, 5, 7}, {10.1, 10.3}},
        {40, {-1, 8, -1}, CQuoteMsg::BidValid, {10.0, 9.0}, {40, 8, 7}, {10.0, 10.3}},
        {60, {0, -1, 0}, CQuoteMsg::AskValid, {9.0, 10.4}, {0, 8, 0}, {10.0, 10.4}},
        // Any negative size is none, not only -1.
        {-1, {50, -2, 3}, 0, {9.0, 9.0}, {50, 8, 3}, {10.0, 10.4}},
    };
    // The cases are taken by reference, because the address of c is compared below to leave out
    // the first one. A copy would never match it.
    for (const auto& c : cases) {
        const int volume = View->m_activeBar.Volume;
        CQuoteMsg quote = TradeQuote("GLDX", "100100", 10.2);
        // The order last, bid, ask must be the same here, in the table and in the read-outs
        // compared below.
        std::tie(quote.LastSize, quote.BidSize, quote.AskSize) = c.sizes;
        std::tie(quote.BidPrice, quote.AskPrice) = c.prices;
        quote.ExtLastSize = c.extSize;
        quote.Valid1 |= c.valid;
        View->UpdateChartWithQuote(quote);
        const ChartReadouts& read = View->m_main;
        EXPECT_EQ(Sizes(read.lastSize, read.bidSize, read.askSize), c.readSizes) << std::get<0>(c.sizes);
        EXPECT_EQ(Prices(read.bid, read.ask), c.readPrices) << std::get<0>(c.sizes);
        // After the bar's first trade, a quote's size adds to its volume; one
        // without any size adds nothing.
        if (&c != &cases[0]) {
            // A quote counts as sized if either size is above -1. For {0, ...} with 60 that holds,
            // yet the volume grows by the 0 of the last size and not by 60.
            const bool sized = std::max(std::get<0>(c.sizes), c.extSize) > -1;
            EXPECT_EQ(View->m_activeBar.Volume - volume, sized ? std::get<0>(c.readSizes) : 0) << c.extSize;
        }
    }
}

TEST_F(ChartLiveBars, QuotesAtTheLastQuotesTimeAreTakenAsAnyOther)
{
    // After a first trade, quotes at the same time of day: trades of the
    // chart's symbol, with or without a suffix, an extended-hours trade
    // among them and one below 0, fold into the bar; a quote without a
    // trade, or a trade of another symbol, does not.
    FiveMinuteChart();
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100100", 10.2));
    // The symbol must match as a whole up to an '@' suffix: GLDXY is longer, GLD shorter and GLDY
    // differs in its last letter, and none of them is taken.
    const struct {
        const char* sym;
        BYTE valid;
        double last;
        bool taken;
    } cases[] = {
        {"GLDX", CQuoteMsg::LastValid, 11.4, true},      {"GLDX@Q", CQuoteMsg::LastValid, 11.6, true},
        {"GLDX", CQuoteMsg::BidValid, 12, false},        {"GLDX", CQuoteMsg::ExtTradeValid, 8.8, true},
        {"GLDX", CQuoteMsg::LastValid, -1, true},        {"GLDXY", CQuoteMsg::LastValid, 12, false},
        {"GLDY", CQuoteMsg::LastValid, 7, false},        {"GLD", CQuoteMsg::LastValid, 12, false},
        {"GLDX", CQuoteMsg::LastValid, 10.1, true},
    };
    // The bar is the reply's newest, 9 to 11.
    double high = View->m_activeBar.HighPrice, low = View->m_activeBar.LowPrice, close = 10.2;
    // The trades at 11.4 and 8.8 prove something only if they go beyond the bar, so its range is
    // checked first.
    ASSERT_LT(high, 11.4);
    ASSERT_GT(low, 8.8);
    for (const auto& c : cases) {
        CQuoteMsg quote = TradeQuote(c.sym, "100100", c.last);
        // The flag replaces those of the trade. The bid-only row therefore carries a last price of
        // 12 that must not be used.
        quote.Valid1 = c.valid;
        quote.BidPrice = 10;
        const int volume = View->m_activeBar.Volume;
        View->UpdateChartWithQuote(quote);
        // The expected bar is kept alongside the view's: the high goes 11, 11.4, 11.6, the low 9,
        // 8.8, -1, and the close ends at 10.1. The -1 is a real price here, not a missing one.
        if (c.taken) {
            high = std::max(high, c.last);
            low = std::min(low, c.last);
            close = c.last;
        }
        EXPECT_DOUBLE_EQ(View->m_main.last, close) << c.sym << ' ' << c.last;
        EXPECT_DOUBLE_EQ(View->m_activeBar.HighPrice, high) << c.sym << ' ' << c.last;
        EXPECT_DOUBLE_EQ(View->m_activeBar.LowPrice, low) << c.sym << ' ' << c.last;
        EXPECT_DOUBLE_EQ(View->m_activeBar.ClosePrice, close) << c.sym << ' ' << c.last;
        // A taken trade adds its size of 100; a refused one must leave the volume alone too.
        EXPECT_EQ(View->m_activeBar.Volume - volume, c.taken ? 100 : 0) << c.sym << ' ' << c.last;
    }
    EXPECT_EQ(View->Chart().GetPointCount(0), 1);
}

TEST_F(ChartLiveBars, ATradesFeedSourceAndOwnDirectionAreTakenAsTheQuoteGivesThem)
{
    // After a first trade at 10.2, a trade at 10.6 at the same time of day:
    // the quote's feed and source against the chart's, and its own
    // direction over the one its price shows.
    FiveMinuteChart();
    // Feed 127 is the last one accepted, with -1 and 128 just outside the range. The price rises
    // from 10.2 to 10.6, so an unknown direction reads 'U', while a 'D' or 'E' from the quote
    // itself wins over the price.
    const struct {
        const char* what;
        int feed;
        char source, chartExchange, tick;
        bool taken;
        char shownTick;
    } cases[] = {
        {"any feed's source", 127, 'Q', '*', '?', true, 'U'},
        {"no exchange asked for", 127, 'Q', 0, '?', true, 'U'},
        {"the exchange asked for", 127, 'N', 'N', '?', true, 'U'},
        {"another exchange", 127, 'Q', 'N', '?', false, 'U'},
        {"a feed out of range", -1, '*', '*', '?', false, 'U'},
        {"a feed past the last", 128, '*', '*', '?', false, 'U'},
        {"its own direction down", 127, '*', '*', 'D', true, 'D'},
        {"its own direction even", 127, '*', '*', 'E', true, 'E'},
    };
    for (const auto& c : cases) {
        // Set back to '*' first, or the 'N' of an earlier case could keep out the trade that
        // resets the price to 10.2.
        View->m_chartRqst.Exch = '*';
        View->UpdateChartWithQuote(TradeQuote("GLDX", "100100", 10.2));
        // Falling back from 10.6 to 10.2 turns the direction down, so it is put to 'U' again for
        // every case.
        View->m_main.tick = 'U';
        // The case's exchange is set only after the resetting trade, so it applies to the trade
        // under test alone.
        View->m_chartRqst.Exch = c.chartExchange;
        const int volume = View->m_activeBar.Volume;
        CQuoteMsg quote = TradeQuote("GLDX", "100100", 10.6, 100, c.tick);
        quote.ExchangeId = c.feed;
        quote.QuoteSource = c.source;
        View->UpdateChartWithQuote(quote);
        EXPECT_DOUBLE_EQ(View->m_main.last, c.taken ? 10.6 : 10.2) << c.what;
        EXPECT_DOUBLE_EQ(View->m_activeBar.ClosePrice, c.taken ? 10.6 : 10.2) << c.what;
        EXPECT_EQ(View->m_activeBar.Volume - volume, c.taken ? 100 : 0) << c.what;
        EXPECT_EQ(View->m_main.tick, c.shownTick) << c.what;
    }
}

TEST_F(ChartLiveBars, AQuoteTimeApartFromTheReadOutsOrTheLastQuotesIsTakenAgain)
{
    // The read-out's time or the last quote's time of day no longer the
    // quote's, in its first or its last character or in its length: the
    // read-out shows the quote's time again, and the quote's time and the
    // bar's are built from it.
    FiveMinuteChart();
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100100", 10.2));
    // The first three rows spoil the time shown, the last three the remembered time of day.
    // "10010" and "1001000" differ in length only, so comparing just the characters both have in
    // common would miss them.
    const struct {
        const char* shown;
        const char* clock;
    } cases[] = {
        {"000100", "100100"}, {"100109", "100100"}, {"10010", "100100"},
        {"100100", "000100"}, {"100100", "100109"}, {"100100", "1001000"},
    };
    for (const auto& c : cases) {
        View->m_main.time = c.shown;
        View->m_strQuoteClock = c.clock;
        // The full time is spoiled along with the clock it was built from, so a stale clock that
        // went unnoticed would leave a wrong time here and in the bar.
        View->m_strQuoteTime = CStringA("20261217") + c.clock;
        View->UpdateChartWithQuote(TradeQuote("GLDX", "100100", 10.3));
        EXPECT_EQ(View->m_main.time, "100100") << c.shown << ' ' << c.clock;
        EXPECT_EQ(View->m_strQuoteClock, "100100") << c.shown << ' ' << c.clock;
        EXPECT_EQ(View->m_strQuoteTime, "20261217100100") << c.shown << ' ' << c.clock;
        EXPECT_EQ(View->m_activeBar.DateTime, "20261217100100") << c.shown << ' ' << c.clock;
        EXPECT_DOUBLE_EQ(View->m_main.last, 10.3) << c.shown << ' ' << c.clock;
    }
    EXPECT_EQ(View->Chart().GetPointCount(0), 1);
}

TEST_F(ChartLiveBars, AChartsTimeRangeLeavesOutTheQuotesOutsideIt)
{
    FiveMinuteChart();
    View->m_bTimeRange = true;
    View->m_strRangeStart = "093000";
    View->m_strRangeEnd = "160000";
    // Both ends belong to the range: 09:30:00 and 16:00:00 are taken, one second further out is
    // not. A quote without a time is taken as well. The refused price of 20 lies far above the
    // bar's 11, so it would show in the high.
    const struct {
        const char* time;
        double last;
        bool taken;
    } cases[] = {
        {"092959", 20, false}, {"093000", 10.1, true}, {"155959", 10.2, true},
        {"160000", 10.3, true}, {"160001", 20, false}, {"", 10.4, true},
    };
    for (const auto& c : cases) {
        const double before = View->m_main.last;
        View->UpdateChartWithQuote(TradeQuote("GLDX", c.time, c.last));
        EXPECT_DOUBLE_EQ(View->m_main.last, c.taken ? c.last : before) << c.time;
    }
    // Nor did their prices reach the bar.
    EXPECT_LT(View->m_activeBar.HighPrice, 20);
}

TEST_F(ChartLiveBars, ABarsTimeFollowsTheQuotesDayAndTimeOfDay)
{
    FiveMinuteChart();
    // The second trade differs from the first only in the last digit of its time, and the bar's
    // time has to follow that too.
    for (const char* time : {"100100", "100101"}) {
        View->UpdateChartWithQuote(TradeQuote("GLDX", time, 10.1));
        EXPECT_EQ(View->m_activeBar.DateTime, CStringA("20261217") + time);
    }
    EXPECT_EQ(View->Chart().GetPointCount(0), 1);
    // Past midnight the date is asked for again once the clock's second
    // moves on: the same time of day is of the new day, a bar of its own.
    View->QuoteDate = [] { return CStringA("20261218"); };
    // m_tDateSecond remembers the second in which the date was last asked for. Setting it to 0
    // makes it differ from the clock's, so the next quote calls QuoteDate again.
    View->m_tDateSecond = 0;
    // The time of day is that of the quote before, so only the new date can open the second bar.
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100101", 10.3));
    EXPECT_EQ(View->m_strQuoteTime, "20261218100101");
    EXPECT_EQ(View->Chart().GetPointCount(0), 2);
    EXPECT_EQ(View->m_main.time, "100101");
}

TEST_F(ChartLiveBars, QuotesOfOtherSymbolsOrBeforeTheChartIsReadyChangeNothing)
{
    FiveMinuteChart();
    // 10:06 lies in the bar after the reply's, so taking any of these quotes would raise the point
    // count to 2.
    View->UpdateChartWithQuote(TradeQuote("MSFT", "100600", 99));
    // A symbol of 100,000 letters must simply not match. The temporary string lives until the end
    // of the statement, so its pointer is valid during the call.
    View->UpdateChartWithQuote(TradeQuote(CStringA('G', 100000).GetString(), "100600", 99));
    EXPECT_EQ(View->Chart().GetPointCount(0), 1);
    View->m_bReady = false;
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100600", 12));
    EXPECT_EQ(View->Chart().GetPointCount(0), 1);
}

// A trade at the last quote's time of day after a first trade, with one of
// the view's modes set: each mode the common quote reads in one word is told
// apart, and the modes beside them in that word leave the trade to the bar.
struct ModeCase {
    // The text serves three times: as the row's label, in failure messages and, with its spaces
    // replaced, as the test's name, so it must be unique.
    const char* mode;
    // A plain function pointer, which is why the lambdas in the table capture nothing and get the
    // view as an argument.
    void (*set)(CQELChartView&);
    double last, open, high, low, close; // the read-out and the active bar after
    double overlayLast;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// ModeCase. Without it, failures would show the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.mode; }

// The fixture gets its chart helper from ChartLiveBars and its parameter from the interface class,
// so both kinds of test share one set-up.
class ChartLiveModes : public ChartLiveBars, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ChartLiveModes, ATradeAtTheLastQuotesTimeMeetsTheChartsModes)
{
    const ModeCase& c = GetParam();
    FiveMinuteChart();
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100100", 10.2));
    // The mode is set after the first trade, so that trade is always taken normally and 10.2 is
    // the price a refused second trade leaves behind.
    c.set(*View);
    View->UpdateChartWithQuote(TradeQuote("GLDX", "100100", 10.6));
    EXPECT_DOUBLE_EQ(View->m_main.last, c.last);
    const CChartItem& bar = View->m_activeBar;
    EXPECT_DOUBLE_EQ(bar.OpenPrice, c.open);
    EXPECT_DOUBLE_EQ(bar.HighPrice, c.high);
    EXPECT_DOUBLE_EQ(bar.LowPrice, c.low);
    EXPECT_DOUBLE_EQ(bar.ClosePrice, c.close);
    EXPECT_DOUBLE_EQ(View->m_overlay.last, c.overlayLast);
}

// The bar is the reply's newest (10, 11, 9, 10) with the first trade at 10.2.
INSTANTIATE_TEST_SUITE_P(
    EachMode, ChartLiveModes,
    ::testing::Values(
        ModeCase{"none", [](CQELChartView&) {}, 10.6, 10, 11, 9, 10.6, 0},
        ModeCase{"not ready", [](CQELChartView& v) { v.m_bReady = false; }, 10.2, 10, 11, 9, 10.2, 0},
        // A chart waiting for its first quote opens a bar at it.
        ModeCase{"first quote", [](CQELChartView& v) { v.m_bFirstQuote = true; }, 10.6, 10.6, 10.6, 10.6, 10.6, 0},
        // A spread's chart takes only its legs' quotes.
        ModeCase{"spread", [](CQELChartView& v) { v.m_bSpread = true; }, 10.2, 10, 11, 9, 10.2, 0},
        ModeCase{"overlay",
                 [](CQELChartView& v) {
                     v.m_bOverlay = true;
                     // The overlay has the chart's own symbol here. The trade then goes to the
                     // overlay's read-out, 10.6, and the main symbol's read-out and bar keep 10.2.
                     v.m_strOverlaySym = L"GLDX";
                 },
                 10.2, 10, 11, 9, 10.2, 10.6},
        ModeCase{"time range",
                 [](CQELChartView& v) {
                     v.m_bTimeRange = true;
                     v.m_strRangeStart = "093000";
                     // The range ends a minute before the trade at 10:01:00, so the trade is left
                     // out.
                     v.m_strRangeEnd = "100000";
                 },
                 10.2, 10, 11, 9, 10.2, 0},
        ModeCase{"bar line", [](CQELChartView& v) { v.m_bBarLine = true; }, 10.6, 10, 11, 9, 10.6, 0},
        ModeCase{"percent", [](CQELChartView& v) { v.m_bPercent = true; }, 10.6, 10, 11, 9, 10.6, 0},
        ModeCase{"overlay on the right", [](CQELChartView& v) { v.m_bOverlayLeft = false; }, 10.6, 10, 11, 9, 10.6,
                 0}),
    [](const ::testing::TestParamInfo<ModeCase>& info) {
        // Test names may hold only letters, digits and underscores, so "not ready" becomes
        // "not_ready".
        std::string name = info.param.mode;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
