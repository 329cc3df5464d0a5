// Bars from chart replies: each item of a reply becomes one point of the
// price and volume series, the newest item the active bar that live quotes
// update; an overlay pair or a spread's two legs are merged into one chart
// first. Replies carry no request id: one is taken only when it answers the
// request that went out (symbol, granularity, interval).
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartDataWindow.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Core/WallSecond.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <ctime>

namespace {
constexpr COLORREF LineGreen = 0xFF00;
// The overlay's candles and the volumes carry no time label.
const CStringA NoLabel;

CStringA BaseSymbol(const CStringA& sym)
{
    const int at = sym.Find('@');
    return at >= 0 ? sym.Left(at) : sym;
}

int DecimalsOf(int priceDisplay) { return priceDisplay > 10 && priceDisplay < 20 ? priceDisplay - 10 : 0; }

// The fields a chart request and its replies share, from one to the other.
template <class To, class From> void CopySharedFields(To& to, const From& from)
{
    to.Exch = from.Exch;
    to.RqstFields = from.RqstFields;
    to.Duration = from.Duration;
    to.StartTime = from.StartTime;
    to.EndTime = from.EndTime;
    to.Granularity = from.Granularity;
    to.Interval = from.Interval;
    to.MinItems = from.MinItems;
    to.RqstType = from.RqstType;
}

// The reply's request fields into a request.
void TakeRequestFields(CChartRqstMsg& to, const CChartRplyMsg& from)
{
    CopySharedFields(to, from);
    to.Interval = std::max(from.Interval, 1);
    to.RecordId = from.RecordId;
}

void CopyRequestFields(CChartRplyMsg& to, const CChartRplyMsg& from)
{
    CopySharedFields(to, from);
    to.Sym = from.Sym;
    to.QuoteEntitlement0 = from.QuoteEntitlement0;
    to.PriceDisplay = from.PriceDisplay;
}

} // namespace

void AnswerRequest(CChartRplyMsg& reply, const CChartRqstMsg& request)
{
    CopySharedFields(reply, request);
    reply.Sym = request.Sym;
    reply.RecordId = request.RecordId;
}

namespace {

CChartItem* NewItem(const CStringA& time, double high, double low, double open, double close, int volume)
{
    auto* item = new CChartItem;
    item->HighPrice = high;
    item->LowPrice = low;
    item->OpenPrice = open;
    item->ClosePrice = close;
    item->Volume = volume;
    item->DateTime = time;
    item->Extra = 1;
    return item;
}

CStringA TimeKey(const CChartItem& item) { return item.DateTime.Left(12); }

// Whether a chart reply answers the request a spread's leg is asked under:
// the leg split into its symbol and exchange as the request is.
bool AnswersLeg(const CString& leg, const CChartRplyMsg& reply)
{
    CString symbol, exchange;
    SplitSymbolExchange(leg, symbol, exchange);
    const char exch = static_cast<char>(exchange.IsEmpty() ? '*' : exchange[0]);
    return BaseSymbol(reply.Sym) == CStringA(symbol) && (reply.Exch == 0 || reply.Exch == exch);
}

// The time of day now, "hhmmss".
CStringA ClockNow()
{
    const std::time_t now = qel::WallSecond();
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H%M%S", &local);
    return text;
}

// Whether a full time (twelve characters) is of the date of the last full
// time kept.
[[gnu::always_inline]] inline bool OnKeptDate(const CStringA& kept, const CStringA& full)
{
    return kept.GetLength() == 12 && kept.Std().compare(0, 8, full.Std(), 0, 8) == 0;
}

// An item's time completed, the last full time before it kept in
// `lastFull`: a daily chart's (`daily`) is kept as it is. Of a minute or
// tick chart, an HHMM time reads only the date of the one kept; a full time
// of another date than the one kept is kept (a reply of one day copies
// one), cut to twelve characters first when it has seconds.
[[gnu::noinline]] void CompleteOtherTime(CStringA& time, CStringA& lastFull, bool daily)
{
    if (daily) {
        lastFull = time;
        return;
    }
    const auto keep = [&lastFull](const CStringA& full) {
        if (!OnKeptDate(lastFull, full))
            lastFull = full;
    };
    if (time.GetLength() == 4) {
        time = (lastFull.GetLength() == 12 ? lastFull.Left(8) : CStringA("00000000")) + time;
    } else if (time.GetLength() == 12) {
        keep(time);
    } else if (time.GetLength() == 14) {
        time.Std().resize(12);
        keep(time);
    }
}

// An item's time completed (CompleteItemTime) on a chart of granularity
// `g`, the last full time kept in `lastFull`. Inline into a reply's loop,
// which completes each of its items.
[[gnu::always_inline]] inline void CompleteTime(CChartItem& item, int g, CStringA& lastFull)
{
    if (g > 8)
        return;
    // A full time of the date kept (of a minute or tick chart: a reply's
    // every item but the first of each day) has nothing to complete: it
    // leaves before any other work.
    if (g <= 4 && item.DateTime.GetLength() == 12 && OnKeptDate(lastFull, item.DateTime))
        return;
    CompleteOtherTime(item.DateTime, lastFull, g >= 5);
}

// The key an item's time is ordered by in a walk of its list: its first
// twelve characters; a time of day ("hhmm") reads the date of the last full
// time before it in the list (`lastFull`), as the chart completes it.
CStringA WalkKey(const CChartItem& item, CStringA& lastFull)
{
    if (item.DateTime.GetLength() == 4)
        return (lastFull.GetLength() == 12 ? lastFull.Left(8) : CStringA("00000000")) + item.DateTime;
    const CStringA key = TimeKey(item);
    if (key.GetLength() == 12)
        lastFull = key;
    return key;
}

// The walk of two item lists from their newest items (both newest first):
// `take` gets each step's main and other item (either may be the one that
// stands alone: `mainNewer` or `otherNewer`). It ends when either list runs
// out, so that no time stands twice.
template <class Take> void WalkByTime(const CChartRplyMsg& main, const CChartRplyMsg& other, Take take)
{
    int i = 0, j = 0;
    CStringA fullA, fullB;
    while (i < main.Items.GetCount() && j < other.Items.GetCount()) {
        const CChartItem& a = *main.Items.At(i);
        const CChartItem& b = *other.Items.At(j);
        // Each list's last full time before its current item.
        CStringA keptA = fullA, keptB = fullB;
        const CStringA ka = WalkKey(a, keptA), kb = WalkKey(b, keptB);
        if (ka == kb) {
            take(a, b, 0);
            ++i;
            ++j;
            fullA = keptA;
            fullB = keptB;
        } else if (ka > kb) {
            take(a, b, 1);
            ++i;
            fullA = keptA;
        } else {
            take(a, b, 2);
            ++j;
            fullB = keptB;
        }
    }
}
} // namespace

bool CQELChartView::Permitted(int entitlement) const
{
    if (entitlement == 127)
        return true;
    if (entitlement < 0 || entitlement > 127)
        return false;
    return m_stationCfg.GetExchangeAccess(entitlement);
}

bool CQELChartView::AnswersSentRequest(const CChartRplyMsg& reply) const
{
    const CStringA sym = BaseSymbol(reply.Sym);
    for (const CChartRqstMsg& sent : m_sentRqsts)
        if (BaseSymbol(sent.Sym) == sym && sent.Granularity == reply.Granularity && sent.Interval == reply.Interval)
            return true;
    return false;
}

void CQELChartView::ResetReadouts(ChartReadouts& readouts) { readouts = ChartReadouts(); }

void CQELChartView::UpdateChartWithReplySnap(CChartRplyMsg& reply)
{
    // The wait for the history is over.
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    AddDebugLine(L"Update Chart With Reply Snap Called");
    if (!AnswersSentRequest(reply)) {
        AddDebugLine(L"Chart reply dropped: not the request's");
        return;
    }
    if (GetSafeHwnd() != nullptr)
        KillTimer(ReplyWaitTimerId);
    auto copy = std::make_unique<CChartRplyMsg>();
    CopyRequestFields(*copy, reply);
    copy->Time = reply.Time;
    copy->RecordId = reply.RecordId;
    // The items move over: the copy owns them from here.
    const int count = std::min(reply.Items.GetCount(), CChartItem::MaxPerReply);
    for (int i = 0; i < count; ++i)
        copy->AddChartItem(new CChartItem(*reply.Items.At(i)));
    const int before = m_chart.GetPointCount(0);
    if (m_bOverlay || m_bSpread) {
        if (!m_heldReply) {
            m_heldReply = std::move(copy);
            m_nHeldReplies = 1;
            return;
        }
        std::unique_ptr<CChartRplyMsg> held = std::move(m_heldReply);
        m_nHeldReplies = 0;
        if (m_bOverlay)
            MergeOverlay(*held, *copy);
        else
            MergeSpread(*held, *copy);
    } else {
        m_heldReply.reset();
        m_nHeldReplies = 0;
        ProcessChartReply(*copy);
    }
    m_nLastPointCount = std::max(before, m_chart.GetPointCount(0));
    // Levels shown are worked out again over the new bars (a chart without
    // levels keeps none).
    if (m_bFibo)
        ComputeFibonacci();
}

void CQELChartView::MergeOverlay(CChartRplyMsg& held, CChartRplyMsg& reply)
{
    const bool heldIsOverlay = BaseSymbol(held.Sym) == CStringA(m_strOverlaySym);
    CChartRplyMsg& main = heldIsOverlay ? reply : held;
    CChartRplyMsg& other = heldIsOverlay ? held : reply;
    CChartRplyMsg merged;
    CopyRequestFields(merged, main);
    m_overlayReply = std::make_unique<CChartRplyMsg>();
    WalkByTime(main, other, [&](const CChartItem& a, const CChartItem& b, int which) {
        if (which == 0) {
            merged.AddChartItem(NewItem(a.DateTime, a.HighPrice, a.LowPrice, a.OpenPrice, a.ClosePrice, a.Volume));
            m_overlayReply->AddChartItem(NewItem(a.DateTime, b.HighPrice, b.LowPrice, b.OpenPrice, b.ClosePrice, 0));
        } else if (which == 1) {
            merged.AddChartItem(NewItem(a.DateTime, a.HighPrice, a.LowPrice, a.OpenPrice, a.ClosePrice, a.Volume));
            m_overlayReply->AddChartItem(NewItem(a.DateTime, b.ClosePrice, b.ClosePrice, b.ClosePrice, b.ClosePrice, 0));
        } else {
            merged.AddChartItem(NewItem(b.DateTime, a.ClosePrice, a.ClosePrice, a.ClosePrice, a.ClosePrice, 0));
            m_overlayReply->AddChartItem(NewItem(b.DateTime, b.HighPrice, b.LowPrice, b.OpenPrice, b.ClosePrice, 0));
        }
    });
    ProcessChartReply(merged);
    m_overlayReply.reset();
}

void CQELChartView::MergeSpread(CChartRplyMsg& first, CChartRplyMsg& second)
{
    // The reply held is leg 1's, unless only the other answers the request
    // leg 1 was asked under (its symbol, and its exchange when the reply
    // names one).
    const bool firstIsLeg1 = !(AnswersLeg(m_strSpreadLeg1, second) && !AnswersLeg(m_strSpreadLeg1, first));
    CChartRplyMsg& leg1 = firstIsLeg1 ? first : second;
    CChartRplyMsg& leg2 = firstIsLeg1 ? second : first;
    CChartRplyMsg merged;
    CopyRequestFields(merged, leg2);
    merged.Sym = CStringA(m_strSpreadName);
    const auto quoteOf = [](const CChartItem& item) {
        CQuoteItem quote;
        quote.LastPrice = item.ClosePrice;
        quote.HighPrice = item.HighPrice;
        quote.LowPrice = item.LowPrice;
        quote.OpenPrice = item.OpenPrice;
        quote.ClosePrice = item.ClosePrice;
        return quote;
    };
    WalkByTime(leg1, leg2, [&](const CChartItem& a, const CChartItem& b, int which) {
        const double value = m_spread.Compute(SpreadPrice(quoteOf(a), m_spread.Data1), SpreadPrice(quoteOf(b), m_spread.Data2));
        merged.AddChartItem(NewItem(which == 2 ? b.DateTime : a.DateTime, value, value, value, value, 0));
    });
    ProcessChartReply(merged);
}

void CQELChartView::ProcessChartReply(CChartRplyMsg& reply)
{
    try {
        m_strStartMinute.Empty();
        m_strQuoteClock.Empty();
        const bool permitted = Permitted(reply.QuoteEntitlement0);
        int count = permitted ? reply.Items.GetCount() : 0;
        CString line;
        line.Format(L"Snap count: %d", reply.Items.GetCount());
        AddDebugLine(line);
        line.Format(L"DataLeft: %d", m_nWaitingSnap);
        AddDebugLine(line);
        line.Format(L"RecordId:%d", reply.RecordId);
        AddDebugLine(line);
        if (!permitted) {
            line.Format(L"Not entitled: %d", reply.QuoteEntitlement0);
            AddDebugLine(line);
        }
        // No older history: the view goes back to the oldest bars it has.
        const auto endOlderHistory = [&] {
            const int w = static_cast<int>(m_chart.GetBottomAxisWidth() * m_dlgChartProp.m_dZoomPointsPerPixel);
            if (m_nWaitingSnap == 1) {
                const int n = m_chart.GetPointCount(0);
                m_dRightEdge = n >= w + 1 ? w : n - 2;
                FitZoomToData();
            } else {
                AddDebugLine(L"Left, Count < 1");
                m_dRightEdge = w;
            }
            UpdateXRange(0);
            m_nWaitingSnap = 0;
            m_bReady = true;
        };
        if (count == 0 && m_nWaitingSnap != 0) {
            endOlderHistory();
            return;
        }
        if (count == 0)
            m_bReady = true;
        if (m_chart.GetSafeHwnd() == nullptr) {
            AddDebugLine(L"Chart Window Handle NULL!");
            return;
        }
        if (m_nWaitingSnap == 0 && permitted && !reply.Sym.IsEmpty()) {
            if (!m_bSpread) {
                m_chartRqst.Sym = reply.Granularity == 1 ? BaseSymbol(reply.Sym)
                                  : m_switchRqst.Sym.IsEmpty() ? BaseSymbol(reply.Sym)
                                                               : m_switchRqst.Sym;
            }
            TakeRequestFields(m_chartRqst, reply);
            if (m_bSpread)
                m_chartRqst.Exch = 0;
        }
        m_nEntitlement = reply.QuoteEntitlement0;
        // The chart's set-up reads the time range too.
        if (!(m_chart.GetSeriesCount() == 0 ? InitUpdateChartProperties() : UpdateChartProperties()))
            return;
        // The newest items first; the oldest beyond the bound are not drawn.
        count = std::min(count, MaxPoints);
        const CStringA rangeStart = m_strRangeStart.Left(4), rangeEnd = m_strRangeEnd.Left(4);
        const bool useRange = m_bTimeRange && m_chartRqst.Granularity < 5;
        const auto outside = [&](CChartItem& item) {
            const CStringA hhmm = item.DateTime.Right(4);
            return hhmm < rangeStart || hhmm > rangeEnd;
        };
        int first = 0;
        if (useRange && count > 0) {
            // Each skipped item is completed in its place as the loop
            // below would: a time of day ("hhmm") after a skipped full
            // time keeps that time's date.
            while (first < count) {
                CChartItem& probe = *reply.Items.At(first);
                CompleteItemTime(probe);
                if (!outside(probe))
                    break;
                ++first;
            }
            m_strLastFullTime.Empty();
            if (first >= count) {
                // No item within the time range: the reply ends as an empty
                // one does.
                if (m_nWaitingSnap != 0) {
                    endOlderHistory();
                    return;
                }
                count = 0;
                first = 0;
                m_bReady = true;
            }
        }
        if (count == 0) {
            m_chart.SetBottomRange(0, 0);
        } else {
            m_chart.SetAutoRepaint(false);
            m_chart.SetXOrder(0, 0);
            m_chart.SetXOrder(1, 0);
            m_nPointCounter = 0;
            m_strDateMarker.Empty();
            CChartItem* newest = reply.Items.At(first);
            if (IsMultiUnitPeriod() && m_nWaitingSnap == 0) {
                AddDebugLine(L"Chart Rply bar Init");
                CChartItem start(*newest);
                CompleteItemTime(start);
                m_strLastFullTime.Empty();
                m_tActiveStart = m_chartRqst.Granularity > 1 ? BarStartTime(start.DateTime) : 0;
                m_activeBar = start;
                m_activeBar.Volume = std::max(newest->Volume, 0);
                m_nMainTicks = 1;
                if (m_overlayReply && first < m_overlayReply->Items.GetCount()) {
                    m_overlayBar = *m_overlayReply->Items.At(first);
                    m_overlayBar.Volume = 0;
                    m_nOverlayTicks = 1;
                }
            }
            m_strLastFullTime.Empty();
            // The items come newest first: each point is written once in
            // its place in front of the points there (older history).
            const int overlay = m_chart.FindSeriesIndex(L"OL");
            for (int series : {0, overlay, 1})
                m_chart.BeginFrontFill(series, count - first);
            int added = 0;
            const SeriesAdd add = SeriesAddOf(m_overlayReply != nullptr);
            for (int i = first; i < count; ++i) {
                CChartItem* item = reply.Items.At(i);
                CompleteTime(*item, m_chartRqst.Granularity, m_strLastFullTime);
                if (useRange && outside(*item))
                    continue;
                if (m_nChartType == ChartTick && item->Volume < 0)
                    item->Volume = 0;
                if (AddItemToSeries(add, item, true, false)) {
                    ++added;
                    if (m_overlayReply && i < m_overlayReply->Items.GetCount())
                        AddItemToSeries(add, m_overlayReply->Items.At(i), true, true);
                }
            }
            if (m_nWaitingSnap == 0)
                m_activeBar.DateTime = newest->DateTime;
            m_nAddedItems = added;
            for (int series : {0, overlay, 1}) {
                if (series < 0)
                    continue;
                m_chart.SetXOrder(series, 1);
                m_chart.EndFrontFill(series);
            }
            if (const PlotPoint* oldest = m_chart.GetPoint(0, 0))
                m_strOldestTime = oldest->label;
            if (m_nWaitingSnap == 0) {
                // Today is the clock's date now: a chart open past midnight
                // compares with the new day, as its live bars are dated.
                m_bFirstQuote = added == 0 || (m_chartRqst.Granularity <= 5 && newest->DateTime.Left(8) != Today());
                m_main.last = newest->ClosePrice;
                m_main.high = newest->HighPrice;
                m_main.low = newest->LowPrice;
                m_main.open = newest->OpenPrice;
                m_main.time = newest->DateTime;
                ResetReadouts(m_overlay);
                m_nMainTicks = m_nOverlayTicks = 1;
            }
        }
        if (count == 0 && m_nWaitingSnap == 0)
            m_bFirstQuote = true;
        if (!permitted || count == 0) {
            ResetReadouts(m_main);
            ResetReadouts(m_overlay);
        }
        if (m_nWaitingSnap != 0 && count > 0) {
            // Older history came in front: the view stays on the bars it
            // showed.
            const int w = static_cast<int>(m_chart.GetBottomAxisWidth() * m_dlgChartProp.m_dZoomPointsPerPixel);
            const int n = m_chart.GetPointCount(0);
            if (m_nOldestRecordId == -1 && m_nWaitingSnap == 2)
                m_dRightEdge = std::max(n - w, w);
            else
                m_dRightEdge = std::max<double>(w, (m_nWaitingSnap == 2 ? m_dRightEdge - w : m_dRightEdge) + m_nAddedItems);
        } else {
            m_dRightEdge = m_chart.GetPointCount(0);
            m_bAtRightEnd = true;
        }
        m_nWaitingSnap = 0;
        // The data window names the chart it shows.
        if (m_pDataWindow != nullptr) {
            m_pDataWindow->caption = DataWindowCaption();
            if (m_pDataWindow->shown)
                m_pDataWindow->Refresh();
        }
        m_chart.SetShown(true);
        m_chart.SetAutoRepaint(false);
        RecalcStudies();
        m_chart.FitLabelMargin(m_main.last, m_pHub != nullptr ? m_pHub->PriceDecimals() : m_nPriceDecimals);
        if (m_chartRqst.Granularity == 1)
            m_bBarLine = false;
        if (count > 0)
            UpdateXRange(0);
        else
            DoChartRepaint();
        m_bDataReceived = true;
        m_bReady = true;
        SetChartTitle();
    } catch (...) {
        AddDebugLine(L"TRY CATCH in reply snap");
        m_bReady = true;
    }
}

void CQELChartView::CompleteItemTime(CChartItem& item) { CompleteTime(item, m_chartRqst.Granularity, m_strLastFullTime); }

CQELChartView::SeriesAdd CQELChartView::SeriesAddOf(bool overlay) const
{
    SeriesAdd add;
    add.bars = IsMultiUnitPeriod();
    add.resetTicks = add.bars && m_nWaitingSnap == 0;
    add.granularity = m_chartRqst.Granularity;
    if (overlay)
        add.overlayTarget = m_chart.FindSeriesIndex(L"OL");
    const PlotSeries* volumes = m_chart.GetSeries(1);
    add.volume = volumes != nullptr ? volumes->colour : RGB(0, 0, 160);
    add.colourVolumes = add.bars && !m_bBarLine && m_chart.UseVolumeColor;
    return add;
}

bool CQELChartView::AddItemToSeries(CChartItem* item, bool fromReply, bool overlay)
{
    return item != nullptr && AddItemToSeries(SeriesAddOf(overlay), item, fromReply, overlay);
}

bool CQELChartView::AddItemToSeries(const SeriesAdd& add, CChartItem* item, bool fromReply, bool overlay)
{
    if (item == nullptr)
        return false;
    try {
        const bool bars = add.bars;
        if (bars) {
            ChartReadouts& readouts = overlay ? m_overlay : m_main;
            readouts.high = item->HighPrice;
            readouts.low = item->LowPrice;
            readouts.open = item->OpenPrice;
            readouts.volume = overlay ? 0 : item->Volume;
        }
        if (m_strDateMarker.IsEmpty())
            m_strDateMarker = item->DateTime;
        if (add.resetTicks)
            (overlay ? m_nOverlayTicks : m_nMainTicks) = 0;
        const int g = add.granularity;
        // Two characters of two times compared in place (day or month), as
        // one word once both times are known to hold them.
        const auto differ = [](const CStringA& a, const CStringA& b, int at) {
            return a.GetLength() < at + 2 || b.GetLength() < at + 2
                   || std::memcmp(a.GetString() + at, b.GetString() + at, 2) != 0;
        };
        if (g <= 4) {
            if (item->DateTime.GetLength() == 14)
                item->DateTime.Std().resize(12);
            if (item->DateTime.GetLength() == 12 && differ(item->DateTime, m_strDateMarker, 6))
                m_strDateMarker = item->DateTime;
        } else if (g <= 8) {
            if (item->DateTime.GetLength() < 8)
                return false;
            item->DateTime.Std().resize(8);
            if (differ(item->DateTime, m_strDateMarker, 4))
                m_strDateMarker = item->DateTime;
        }
        (overlay ? m_bOverlayChanged : m_bMainChanged) = true;
        const int target = overlay ? add.overlayTarget : 0;
        if (target < 0)
            return false;
        double x = 0;
        if (fromReply) {
            x = --m_nPointCounter;
            if (item->Extra > 0)
                m_nOldestRecordId = item->Extra;
            if (!item->ExtraText.IsEmpty())
                m_strOldestId = item->ExtraText;
        } else {
            x = m_chart.GetPointCount(target);
        }
        switch (m_nChartType) {
        case ChartTick:
            m_chart.AddPoint(target, x, PercentOf(item->ClosePrice, overlay), item->DateTime, LineGreen);
            if (overlay)
                return true;
            break;
        case ChartIntraday:
        case ChartDaily: {
            const int index = m_chart.AddCandle(target, x, PercentOf(item->OpenPrice, overlay),
                                                PercentOf(item->HighPrice, overlay), PercentOf(item->LowPrice, overlay),
                                                PercentOf(item->ClosePrice, overlay), overlay ? NoLabel : item->DateTime);
            if (overlay)
                return true;
            if (!m_bOverlay && item->ClosePrice == item->OpenPrice)
                m_chart.SetPointColour(0, index, m_chart.BarEvenColor);
            break;
        }
        default:
            if (overlay)
                return true;
            break;
        }
        COLORREF volume = add.volume;
        if (add.colourVolumes)
            volume = item->ClosePrice > item->OpenPrice   ? m_chart.BarUpColor
                     : item->ClosePrice < item->OpenPrice ? m_chart.BarDownColor
                                                          : m_chart.BarEvenColor;
        m_chart.AddPoint(1, x, static_cast<double>(static_cast<unsigned>(item->Volume)), NoLabel, volume);
        // A live tick chart keeps a bounded number of points: past the
        // bound the oldest tenth goes.
        if (!fromReply && m_chart.GetPointCount(0) > MaxPoints) {
            for (int series = 0; series < m_chart.GetSeriesCount(); ++series) {
                PlotSeries* s = m_chart.GetSeries(series);
                const std::size_t drop = std::min(s->points.size(), static_cast<std::size_t>(MaxPoints / 10));
                s->points.erase(s->points.begin(), s->points.begin() + static_cast<std::ptrdiff_t>(drop));
                m_chart.Renumber(series);
            }
        }
        return true;
    } catch (...) {
        AddDebugLine(L"TRY CATCH BLOCK, Add to series failed!!!");
        return false;
    }
}

std::time_t CQELChartView::BarStartTime(const CStringA& time) const
{
    if (time.IsEmpty())
        return 0;
    std::tm parts{};
    if (!ReadChartTime(time, parts))
        return 0;
    const int minute = parts.tm_min;
    if (m_chartRqst.Granularity != 3)
        return std::mktime(&parts);
    // A minute bar starts at a whole minute, a multiple of the interval.
    parts.tm_sec = 0;
    const int interval = std::max(m_chartRqst.Interval, 1);
    parts.tm_min = interval > 60 ? 0 : minute - minute % interval;
    return std::mktime(&parts);
}

void CQELChartView::UpdateChartWithRplyQuote(CQuoteRplyMsg& reply)
{
    if (reply.GetQuoteItemCount() <= 0)
        return;
    const CQuoteItem* first = reply.GetFirstQuoteItem();
    if (first == nullptr)
        return;
    AddDebugLine(L"Quote Reply called1:" + CString(first->Sym.Left(64)));
    if (!Permitted(first->ExchangeId))
        return;
    std::vector<CQuoteItem> items;
    for (const CQuoteItem* item = first; item != nullptr && items.size() < 2; item = reply.GetNextQuoteItem()) {
        items.push_back(*item);
        // An item without a time is of now.
        if (items.back().LastTime.IsEmpty())
            items.back().LastTime = ClockNow();
    }
    if (m_bOverlay || m_bSpread) {
        if (m_nL1Replies == 0 && items.size() < 2) {
            m_heldQuoteItem = std::make_unique<CQuoteItem>(items.front());
            m_nL1Replies = 1;
            return;
        }
        if (m_nL1Replies == 1 && m_heldQuoteItem) {
            items.insert(items.begin(), *m_heldQuoteItem);
            m_heldQuoteItem.reset();
            m_nL1Replies = 2;
        } else if (m_nL1Replies >= 2) {
            AddDebugLine(L"m_nL1Replies Error.");
            return;
        }
    }
    if (m_bSpread) {
        m_legQuote1 = CQuoteItem();
        m_legQuote2 = CQuoteItem();
        if (items.size() < 2) {
            AddDebugLine(L"Spread Request Error.");
            m_bReady = true;
            DeregisterSpreadLegs();
            DeregisterPair2();
            return;
        }
        for (const CQuoteItem& item : items) {
            CString symbol, exchange;
            for (int leg = 0; leg < 2; ++leg) {
                SplitSymbolExchange(leg == 0 ? m_strSpreadLeg1 : m_strSpreadLeg2, symbol, exchange);
                if (LegAnswered(CStringA(symbol), CStringA(exchange), item))
                    (leg == 0 ? m_legQuote1 : m_legQuote2) = item;
            }
        }
        CSpreadRow row;
        if (!row.LoadByName(m_strSpreadName)) {
            AfxMessageBox(qel::gui::LoadResourceString(IDS_SPREAD_MISSING), MB_OK);
            m_bReady = true;
            return;
        }
        m_spread = row;
        m_main.last = m_spread.Compute(SpreadPrice(m_legQuote1, m_spread.Data1), SpreadPrice(m_legQuote2, m_spread.Data2));
        m_quote.LastPrice = m_main.last;
        m_dPrevClose = m_spread.Compute(m_legQuote1.ClosePrice, m_legQuote2.ClosePrice);
        m_dNetChange = m_main.last - m_dPrevClose;
        m_nPriceDecimals = DecimalsOf(items.front().PriceDisplay);
        CString description;
        description.Format(qel::gui::LoadResourceString(IDS_SPREAD_DESCRIPTION), m_strSpreadName.GetString());
        m_strDescription = description;
        m_dLegPrice1 = m_dLegPrev1 = SpreadPrice(m_legQuote1, m_spread.Data1);
        m_dLegPrice2 = m_dLegPrev2 = SpreadPrice(m_legQuote2, m_spread.Data2);
        if (m_bBarLine)
            return;
        // The chart request's every field, so that the chart request keeps
        // them when it takes the reply's.
        CChartRplyMsg bar;
        AnswerRequest(bar, m_chartRqst);
        bar.Sym = CStringA(m_strSpreadName);
        CStringA time = items.front().LastTime.Left(4);
        const double v = m_main.last;
        bar.AddChartItem(NewItem(Today() + time, v, v, v, v, 0));
        ProcessChartReply(bar);
        return;
    }
    const CQuoteItem* main = &items.front();
    if (m_bOverlay) {
        m_legQuote1 = CQuoteItem();
        m_legQuote2 = CQuoteItem();
        if (items.size() < 2) {
            AddDebugLine(L"Overlay Request Error.");
            m_bReady = true;
            return;
        }
        for (const CQuoteItem& item : items) {
            if (BaseSymbol(item.Sym) == CStringA(m_strOverlaySym)) {
                m_overlayQuote = item;
                const double last = item.LastPrice;
                m_overlayBar.HighPrice = m_bBarLine ? last : item.HighPrice;
                m_overlayBar.LowPrice = m_bBarLine ? last : item.LowPrice;
                m_overlayBar.OpenPrice = m_bBarLine ? last : item.OpenPrice;
                m_overlayBar.ClosePrice = m_bBarLine ? last : item.ClosePrice;
                m_overlayBar.DateTime = Today() + item.LastTime.Left(4);
                m_overlayBar.Volume = 0;
                m_dOverlayPrevClose = item.ClosePrice;
                m_nOverlayDecimals = DecimalsOf(item.PriceDisplay);
            } else {
                main = &item;
            }
        }
        m_nOverlayTicks = 1;
    }
    m_symbolQuote = *main;
    m_main.last = main->LastPrice;
    // The last-tick box shows the snapshot's last price until a trade comes.
    m_quote.LastPrice = m_main.last;
    m_nPriceDecimals = DecimalsOf(main->PriceDisplay);
    m_dPrevClose = main->ClosePrice;
    m_dNetChange = m_main.last - m_dPrevClose;
    m_nEntitlement = main->ExchangeId;
    m_strDescription = CString(main->Text1.Left(255));
    SetChartTitle();
    AddDebugLine(L"Quote Reply called2");
}
