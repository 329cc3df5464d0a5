// Live bars: every quote of the chart's symbol moves the read-outs and the
// active bar, the newest point; a quote of a new bar period closes it and
// opens the next. The series are written from the active bar at a bar
// change and by the update timer, at most once a timer period.
#include "FrontEnd/Chart/ChartView.h"

#include "Platform/Core/ShortText.h"
#include "Platform/Core/WallSecond.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {
using chartlive::HasLast;
using chartlive::TickOf;

// The quote's symbol (before any "@") is `want`; nothing is copied.
[[gnu::always_inline]] inline bool IsSymbol(const CStringA& sym, const CStringA& want)
{
    const std::string& s = sym.Std();
    const std::string& w = want.Std();
    if (s.size() < w.size()) [[unlikely]]
        return false;
    return qel::SameStringBytes(s, w, w.size()) && (s.size() == w.size() || s[w.size()] == '@');
}

bool HasLast(const CQuoteMsg& quote) { return HasLast(quote.Valid1); }

char TickOf(const CQuoteMsg& quote, double previous, char previousTick)
{
    return TickOf(quote.LastTick, quote.LastPrice, previous, previousTick);
}

// The trade's size, else the extended-hours trade's, else -1 (chosen without
// a branch).
int SizeOf(const CQuoteMsg& quote)
{
    return std::max(quote.LastSize > -1 ? quote.LastSize : quote.ExtLastSize, -1);
}
} // namespace

CString CQELChartView::QuoteKey() const { return FullSymbolOf(CString(m_chartRqst.Sym), m_chartRqst.Exch); }

void CQELChartView::UpdateChartWithAnyQuote(const CQuoteMsg& received)
{
    try {
        const CQuoteMsg& quote = received;
        // A chart not ready, feeds the station may not show, a time range,
        // a spread and an overlay are the rare cases, tried in one test;
        // the chart's own trades run straight on.
        if ((m_chart.GetSafeHwnd() == nullptr) | !m_bReady | (quote.ExchangeId != 127) | m_bTimeRange | m_bSpread
            | m_bOverlay) [[unlikely]] {
            if (!TakeRareQuote(quote))
                return;
        }
        if (!IsSymbol(quote.Sym, m_chartRqst.Sym)
            || (m_chartRqst.Exch != '*' && m_chartRqst.Exch != 0 && quote.QuoteSource != m_chartRqst.Exch)) [[unlikely]]
            return;
        // What the fold reads of the quote is read once, here; the sizes
        // below only after the time is kept (a call the compiler cannot see
        // through, which would have them kept on the stack).
        const bool hasLast = HasLast(quote);
        const int size = SizeOf(quote);
        // The quote's time against the read-out's and the last quote's
        // (read once for both).
        const std::string& time = quote.UpdateTime.Std();
        const bool sameTime = time.empty() || qel::SameString(time, m_main.time.Std());
        const bool sameClock = qel::SameString(time, m_strQuoteClock.Std());
        if (!sameTime) [[unlikely]]
            m_main.time = quote.UpdateTime;
        TakeMainReadouts(quote, hasLast, size);
        UpdateChartWithQuoteNormal(quote, false, hasLast, size, sameClock);
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in UpdateChartWithQuote!");
    }
}

// A quote met by one of the rare cases: false when it is not taken, or
// taken as a spread's leg or the overlay's; true when it goes on as one of
// the chart's own.
bool CQELChartView::TakeRareQuote(const CQuoteMsg& quote)
{
    if (m_chart.GetSafeHwnd() == nullptr || !m_bReady)
        return false;
    if (quote.ExchangeId != 127 && !Permitted(quote.ExchangeId))
        return false;
    if (m_bTimeRange && OutsideTimeRange(quote))
        return false;
    if (m_bSpread) {
        UpdateSpreadWithQuote(quote);
        return false;
    }
    if (m_bOverlay && IsOverlayQuote(quote)) {
        UpdateOverlayWithQuote(quote);
        return false;
    }
    return true;
}

// Outside the chart's time range: the quote's time of day (its first six
// characters) before the range's start or after its end.
bool CQELChartView::OutsideTimeRange(const CQuoteMsg& quote) const
{
    return !quote.UpdateTime.IsEmpty()
           && (quote.UpdateTime.Left(6) < m_strRangeStart.Left(6) || quote.UpdateTime.Left(6) > m_strRangeEnd.Left(6));
}

bool CQELChartView::IsOverlayQuote(const CQuoteMsg& quote) const { return IsSymbol(quote.Sym, CStringA(m_strOverlaySym)); }

// A quote of the overlay's symbol: its read-outs, then its bar.
void CQELChartView::UpdateOverlayWithQuote(const CQuoteMsg& quote)
{
    m_overlayQuote.Sym = quote.Sym;
    m_overlayQuote.Exchange = quote.QuoteSource;
    if (!quote.UpdateTime.IsEmpty())
        m_overlay.time = quote.UpdateTime;
    if (HasLast(quote)) {
        m_overlay.tick = TickOf(quote, m_overlay.last, m_overlay.tick);
        m_overlay.last = quote.LastPrice;
    }
    if ((quote.Valid1 & CQuoteMsg::BidValid) != 0)
        m_overlay.bid = quote.BidPrice;
    if ((quote.Valid1 & CQuoteMsg::AskValid) != 0)
        m_overlay.ask = quote.AskPrice;
    if ((quote.Valid1 & CQuoteMsg::HighValid) != 0)
        m_overlay.high = quote.HighPrice;
    if ((quote.Valid1 & CQuoteMsg::LowValid) != 0)
        m_overlay.low = quote.LowPrice;
    if ((quote.Valid1 & CQuoteMsg::OpenValid) != 0)
        m_overlay.open = quote.OpenPrice;
    UpdateChartWithQuoteNormal(quote, true, HasLast(quote), SizeOf(quote), SameClock(quote));
}

// A quote of either leg of the spread: the leg's prices, then the spread's
// value folded in as a quote of its own.
void CQELChartView::UpdateSpreadWithQuote(const CQuoteMsg& quote)
{
    CString leg1, leg1Exch, leg2, leg2Exch;
    SplitSymbolExchange(m_strSpreadLeg1, leg1, leg1Exch);
    SplitSymbolExchange(m_strSpreadLeg2, leg2, leg2Exch);
    const bool first = LegAnswered(CStringA(leg1), CStringA(leg1Exch), quote.Sym, quote.QuoteSource);
    if (!first && !LegAnswered(CStringA(leg2), CStringA(leg2Exch), quote.Sym, quote.QuoteSource))
        return;
    CQuoteItem& leg = first ? m_legQuote1 : m_legQuote2;
    BYTE& mask = first ? m_legMask1 : m_legMask2;
    leg.Sym = first ? CStringA(leg1) : CStringA(leg2);
    leg.Exchange = quote.QuoteSource;
    const auto take = [&](BYTE bits, double value, double& into) {
        if ((quote.Valid1 & bits) != 0) {
            into = value;
            mask |= quote.Valid1 & bits;
        }
    };
    take(CQuoteMsg::LastValid | CQuoteMsg::ExtTradeValid, quote.LastPrice, leg.LastPrice);
    take(CQuoteMsg::BidValid, quote.BidPrice, leg.BidPrice);
    take(CQuoteMsg::AskValid, quote.AskPrice, leg.AskPrice);
    take(CQuoteMsg::HighValid, quote.HighPrice, leg.HighPrice);
    take(CQuoteMsg::LowValid, quote.LowPrice, leg.LowPrice);
    take(CQuoteMsg::OpenValid, quote.OpenPrice, leg.OpenPrice);
    m_nLegUpdate = first ? 0 : 1;
    if (m_nL1Replies == 1)
        return;
    CQuoteMsg spread(quote);
    const double value =
        m_spread.Compute(SpreadPrice(m_legQuote1, m_spread.Data1), SpreadPrice(m_legQuote2, m_spread.Data2));
    spread.Sym = CStringA(leg1) + ":" + CStringA(leg2);
    spread.QuoteSource = '*';
    spread.LastPrice = spread.HighPrice = spread.LowPrice = spread.OpenPrice = value;
    spread.Valid1 |= CQuoteMsg::LastValid;
    spread.LastSize = spread.BidSize = spread.AskSize = 0;
    spread.ExtLastSize = -1;
    m_main.last = value;
    m_main.bid = leg.BidPrice;
    m_main.ask = leg.AskPrice;
    m_main.lastSize = m_main.bidSize = m_main.askSize = 0;
    m_dNetChange = m_main.last - m_dPrevClose;
    UpdateChartWithQuoteNormal(spread, false, HasLast(spread), SizeOf(spread), SameClock(spread));
}

bool CQELChartView::SameClock(const CQuoteMsg& quote) const
{
    return qel::SameString(quote.UpdateTime.Std(), m_strQuoteClock.Std());
}

inline void CQELChartView::UpdateChartWithQuoteNormal(const CQuoteMsg& quote, bool overlay, bool hasLast, int size,
                                                      bool sameClock)
{
    try {
        // The quote's own day: a chart left open past midnight dates the
        // new day's quotes by that day.
        // The date is asked for again when the clock's second moves on; the
        // quote's time and its bar's start when its time of day changes.
        if (const std::time_t second = qel::WallSecond(); second != m_tDateSecond || m_strQuoteDate.IsEmpty())
            [[unlikely]] {
            TakeQuoteDate(second);
            sameClock = SameClock(quote);
        }
        const bool changed = !sameClock;
        const std::size_t timeLength = m_strQuoteTime.Std().size();
        if (changed || m_activeBar.DateTime.Std().size() != timeLength || m_overlayBar.DateTime.Std().size() != timeLength)
            [[unlikely]] TakeQuoteTime(quote.UpdateTime, changed);
        if (m_dlgChartProp.m_nRedrawChoice == 0)
            SetChartTitle();
        if (!m_bSpread && !hasLast) [[unlikely]]
            return;
        const bool bars = IsMultiUnitPeriod();
        bool newBar = false;
        if (bars) [[likely]] {
            // A bar's start changes once a minute at most: the last one is kept.
            const std::time_t start = m_tStartOfMinute;
            if (m_bFirstQuote) [[unlikely]] {
                m_nMainTicks = 0;
                newBar = true;
                m_tActiveStart = start;
            } else if (m_chartRqst.Granularity < 5) [[likely]] {
                if (m_tActiveStart == 0) [[unlikely]]
                    m_tActiveStart = start;
                if (m_chartRqst.Granularity == 3 && start != m_tActiveStart) [[unlikely]] {
                    if (!CloseActiveBar(quote.LastPrice, overlay, start))
                        return;
                    newBar = true;
                }
            }
        }
        const double last = quote.LastPrice;
        if (overlay) {
            if (m_nOverlayTicks < 1 && bars)
                m_overlayBar.HighPrice = m_overlayBar.LowPrice = m_overlayBar.OpenPrice = m_overlayBar.ClosePrice = last;
            if (newBar) {
                const double close = m_activeBar.ClosePrice;
                m_activeBar.HighPrice = m_activeBar.LowPrice = m_activeBar.OpenPrice = close;
                m_activeBar.Volume = 0;
                m_nOverlayTicks = 0;
            }
            m_overlayBar.Volume = 0;
            m_overlayBar.HighPrice = std::max(m_overlayBar.HighPrice, last);
            m_overlayBar.LowPrice = std::min(m_overlayBar.LowPrice, last);
            m_overlayBar.ClosePrice = last;
        } else {
            if (m_nMainTicks < 1 && bars) [[unlikely]] {
                m_activeBar.HighPrice = m_activeBar.LowPrice = m_activeBar.OpenPrice = m_activeBar.ClosePrice = last;
                m_activeBar.Volume = 0;
                m_nMainTicks = 0;
            }
            if (newBar) [[unlikely]] {
                const double close = m_overlayBar.ClosePrice;
                m_overlayBar.HighPrice = m_overlayBar.LowPrice = m_overlayBar.OpenPrice = close;
                m_overlayBar.Volume = 0;
            }
            FoldIntoActiveBar(last, size, m_main.lastSize, bars);
        }
        if (newBar) [[unlikely]]
            StartNewActiveBar();
        ++(overlay ? m_nOverlayTicks : m_nMainTicks);
        if (bars) [[likely]] {
            // The legs' prices at the close of the bar before are theirs
            // before the quote that opened the new bar.
            if (m_bSpread) {
                if (newBar) {
                    m_dLegPrev1 = m_dLegPrice1;
                    m_dLegPrev2 = m_dLegPrice2;
                } else {
                    m_dLegPrice1 = SpreadPrice(m_legQuote1, m_spread.Data1);
                    m_dLegPrice2 = SpreadPrice(m_legQuote2, m_spread.Data2);
                }
            }
            (overlay ? m_bOverlayChanged : m_bMainChanged) = true;
        } else {
            CChartItem& bar = overlay ? m_overlayBar : m_activeBar;
            AddItemToSeries(&bar, false, overlay);
            bar.HighPrice = bar.LowPrice = bar.OpenPrice = bar.ClosePrice = -1.0;
            bar.Volume = 0;
            bar.DateTime.Empty();
        }
        if (m_dlgChartProp.m_nRedrawChoice == 0)
            DrawLastTickMark(0, 0);
        m_bFirstQuote = false;
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in UpdateChartWithQuoteNormal!");
    }
}

// A quote of another minute's bar than the active one's (`start`): a late
// one of a spread or an overlay goes into the bar before (false); else the
// active bar is written to the series and the next one starts there.
bool CQELChartView::CloseActiveBar(double price, bool overlay, std::time_t start)
{
    if ((m_bSpread || m_bOverlay) && start < m_tActiveStart) {
        if (m_bSpread) {
            // The updating leg's own price against the other leg's at the
            // close of that bar; the updating leg's becomes its close there.
            double& updated = m_nLegUpdate == 0 ? m_dLegPrev1 : m_dLegPrev2;
            updated = m_nLegUpdate == 0 ? SpreadPrice(m_legQuote1, m_spread.Data1)
                                        : SpreadPrice(m_legQuote2, m_spread.Data2);
            const double value = m_spread.Compute(m_dLegPrev1, m_dLegPrev2);
            if (m_bBarLine)
                UpdateOutOfOrderLine(value, false);
            else
                UpdateOutOfOrderBar(value, false);
        } else {
            UpdateOutOfOrderBar(price, overlay);
        }
        return false;
    }
    if (m_bBarLine)
        UpdateLastBarLine(overlay);
    else if (overlay)
        UpdateLastBarOverlay();
    else
        UpdateLastBar();
    m_nMainTicks = m_nOverlayTicks = 0;
    m_tActiveStart = start;
    return true;
}

// The clock's second moved on: the quote date asked for again; a new day
// has the quote's time built again.
void CQELChartView::TakeQuoteDate(std::time_t second)
{
    m_tDateSecond = second;
    const CStringA date = QuoteDate ? QuoteDate() : m_strToday;
    if (date != m_strQuoteDate) {
        m_strQuoteDate = date;
        m_strQuoteClock.Empty();
    }
}

// The quote's time of day changed (`changed`), or a bar's time lost it: the
// quote's date and time, the start of its minute's bar when the minute
// changed too, and the active bars' times.
void CQELChartView::TakeQuoteTime(const CStringA& clock, bool changed)
{
    if (changed) {
        m_strQuoteClock = clock;
        m_strQuoteTime = m_strQuoteDate + clock.Left(6);
        if (m_strStartMinute.Std().compare(0, std::string::npos, m_strQuoteTime.Std(), 0, 12) != 0) {
            m_strStartMinute = m_strQuoteTime.Left(12);
            m_tStartOfMinute = BarStartTime(m_strQuoteTime);
        }
    }
    const CStringA& time = m_strQuoteTime;
    if (changed || m_activeBar.DateTime.GetLength() != time.GetLength())
        m_activeBar.DateTime = time;
    if (changed || m_overlayBar.DateTime.GetLength() != time.GetLength())
        m_overlayBar.DateTime = time;
}

void CQELChartView::StartNewActiveBar()
{
    try {
        if (m_bOverlay)
            AddItemToSeries(&m_overlayBar, false, true);
        AddItemToSeries(&m_activeBar, false, false);
        UpdateXRange(0);
        if (m_pDataWindow != nullptr)
            m_pDataWindow->Refresh();
        m_chart.SetAutoRepaint(false);
        m_bMainChanged = m_bOverlayChanged = false;
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in StartNewActiveBar!");
    }
}

void CQELChartView::UpdateLastBar()
{
    try {
        const int count = m_chart.GetPointCount(0);
        if (count == 0)
            return;
        const CChartItem& bar = m_activeBar;
        const double high = std::max({bar.HighPrice, bar.OpenPrice, bar.ClosePrice});
        const double low = std::min({bar.LowPrice, bar.OpenPrice, bar.ClosePrice});
        m_chart.SetCandle(0, count - 1, PercentOf(bar.OpenPrice, false), PercentOf(high, false), PercentOf(low, false),
                          PercentOf(bar.ClosePrice, false));
        const int volumes = m_chart.GetPointCount(1);
        if (volumes > 0)
            m_chart.SetPointValue(1, volumes - 1, static_cast<double>(static_cast<unsigned>(bar.Volume)));
        const COLORREF colour = m_bOverlay                            ? m_chart.GetSeries(0)->colour
                                : bar.ClosePrice > bar.OpenPrice ? m_chart.BarUpColor
                                : bar.ClosePrice < bar.OpenPrice ? m_chart.BarDownColor
                                                                 : m_chart.BarEvenColor;
        m_chart.SetPointColour(0, count - 1, colour);
        if (m_chart.UseVolumeColor && volumes > 0)
            m_chart.SetPointColour(1, volumes - 1, colour);
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in UpdateLastBar!");
    }
}

void CQELChartView::UpdateLastBarOverlay()
{
    const int series = m_chart.FindSeriesIndex(L"OL");
    const int count = m_chart.GetPointCount(series);
    if (series < 0 || count == 0)
        return;
    const CChartItem& bar = m_overlayBar;
    const double high = std::max({bar.HighPrice, bar.OpenPrice, bar.ClosePrice});
    const double low = std::min({bar.LowPrice, bar.OpenPrice, bar.ClosePrice});
    m_chart.SetCandle(series, count - 1, PercentOf(bar.OpenPrice, true), PercentOf(high, true), PercentOf(low, true),
                      PercentOf(bar.ClosePrice, true));
}

void CQELChartView::UpdateLastBarLine(bool overlay)
{
    const int series = overlay ? m_chart.FindSeriesIndex(L"OL") : 0;
    const int count = m_chart.GetPointCount(series);
    if (series < 0 || count == 0)
        return;
    const CChartItem& bar = overlay ? m_overlayBar : m_activeBar;
    m_chart.SetPointValue(series, count - 1, PercentOf(bar.ClosePrice, overlay));
    const int volumes = m_chart.GetPointCount(1);
    if (volumes > 0)
        m_chart.SetPointValue(1, volumes - 1, static_cast<double>(static_cast<unsigned>(m_activeBar.Volume)));
}

void CQELChartView::UpdateOutOfOrderBar(double price, bool overlay)
{
    const int series = overlay ? m_chart.FindSeriesIndex(L"OL") : 0;
    const int count = m_chart.GetPointCount(series);
    if (series < 0 || count < 2) {
        AddDebugLine(L"TRY CATCH Called in UpdateOutOfOrderBar!");
        return;
    }
    const PlotPoint* p = m_chart.GetPoint(series, count - 2);
    const double v = PercentOf(price, overlay);
    m_chart.SetCandle(series, count - 2, p->open, std::max(p->high, v), std::min(p->low, v), v);
}

void CQELChartView::UpdateOutOfOrderLine(double price, bool overlay)
{
    const int count = m_chart.GetPointCount(0);
    if (count < 2) {
        AddDebugLine(L"TRY CATCH Called in UpdateOutOfOrderLine!");
        return;
    }
    m_chart.SetPointValue(0, count - 2, PercentOf(price, overlay));
}
